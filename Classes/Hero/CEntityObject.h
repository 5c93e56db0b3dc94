// Base of every object placed in a battle (skill objects, ice blocks, range targets, corpses, statues).
#pragma once

#include "Hero/EEntityObjectType.h"

#include "pf/Math.h"

#include <cstdint>

namespace pf
{
class ModelNode;
} // namespace pf
struct UserInfor;
class UserInfoManager;

class CEntityObject
{
public:
    CEntityObject() = default;
    virtual ~CEntityObject() = default;
    CEntityObject(const CEntityObject&) = delete;
    CEntityObject& operator=(const CEntityObject&) = delete;

    // A new base object after Initialize, or null.
    static CEntityObject* Create();

    virtual bool Initialize();
    virtual void Release();
    // Every field back to zero, the kind included; subclasses set their kind after Initialize.
    virtual void Clear();
    virtual bool IsLive() { return true; }
    // One step of the object.
    virtual void OnUpdate(float /*step*/) {}
    virtual void ProcessGetHurt(short hp) { m_sHP = hp; }
    virtual void SetOwnerUserSeq(std::uint32_t seq) { m_uOwnerUserSeq = seq; }

    // A hit on the object: the entity damage message with this object's id, unless the hit is electric
    // (type 22) or the object is not alive. True when the message left.
    bool SendGetHurt(const UserInfor& attacker, unsigned char type, short damage, const pf::Float3& position,
                     float value);

    // The user of the registry whose sequence is the owner's; null without an owner or when none matches.
    UserInfor* GetOwnerUserInfo(const UserInfoManager* users) const;

    std::uint32_t GetEntityId() const { return m_uEntityId; }
    std::uint32_t GetOwnerUserSeq() const { return m_uOwnerUserSeq; }
    EEntityObjectType GetType() const { return m_eType; }
    void SetType(EEntityObjectType kind) { m_eType = kind; }
    short GetHP() const { return m_sHP; }
    void SetHP(short hp) { m_sHP = hp; }
    short GetMaxHP() const { return m_sMaxHP; }
    void SetMaxHP(short hp) { m_sMaxHP = hp; }
    // The object's model; not owned here.
    pf::ModelNode* GetSprite3D() const { return m_pSpr3d; }
    void SetSprite3D(pf::ModelNode* model) { m_pSpr3d = model; }

private:
    friend class CEntityObjectMgr;

    std::uint32_t m_uEntityId = 0;
    std::uint32_t m_uOwnerUserSeq = 0;
    EEntityObjectType m_eType = ENTITY_OBJECT_NONE;
    short m_sHP = 0;
    short m_sMaxHP = 0;
    pf::ModelNode* m_pSpr3d = nullptr;
};
