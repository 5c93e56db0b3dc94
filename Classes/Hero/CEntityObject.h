// Base of every object placed in a battle (skill objects, ice blocks, range targets, corpses, statues).
#pragma once

#include "Hero/EEntityObjectType.h"
#include "Hero/EntityObjectInfo.h"

#include "pf/Math.h"

#include <cstdint>
#include <new>

namespace pf
{
class Billboard;
class ImageNode;
class LayerNode;
class ModelNode;
class ViewCamera;
} // namespace pf
struct UserInfor;
class UserInfoManager;
class GameScene;

class CEntityObject
{
public:
    // The hit kind of entity objects in the ray tests.
    static constexpr unsigned char kRayHitKind = 7;
    // The electric debuff's damage kind.
    static constexpr unsigned char kDamageElectric = 22;

    CEntityObject() = default;
    CEntityObject(const CEntityObject&) = delete;
    CEntityObject& operator=(const CEntityObject&) = delete;

    // A new base object after Initialize, or null; the layer form then adds it to the layer.
    static CEntityObject* Create();
    static CEntityObject* Create(pf::LayerNode* layer);

    // ---- virtual operations, in this order ----
    virtual ~CEntityObject() = default;
    virtual bool Initialize();
    // Takes the model out of its parent, then Clear.
    virtual void Release();
    // Every field back to zero, the kind included; subclasses set their kind after Initialize.
    virtual void Clear();
    virtual void OnUpdate(float dt);
    // Called by creators once the placement record and the owner are applied.
    virtual void Setup() {}
    virtual bool IsLive() { return true; }
    // The ray's distance to the box of GetAABB (hit kind 7); needs a camera and a battle, and the box in
    // view unless skipFrustum.
    virtual bool CheckIntersectGetRayDistance(pf::ViewCamera* camera, float& distance, unsigned char& hitKind,
                                              const pf::Ray3& ray, bool skipFrustum);
    // The owner's side against the user's; false for no user or an owner that has gone.
    virtual bool IsSameTeam(UserInfor* user);
    virtual bool IsAttackable() { return true; }
    virtual bool IsAbleToGetHealed() { return true; }
    virtual bool NeedPlayHurtSprite() const { return true; }
    virtual void CreateHPUI() {}
    virtual void UpdateHPUI() {}
    virtual void SetInvisibleObjectByRecon(UserInfor* /*user*/, bool /*on*/) {}
    virtual void SetInvisibleObjectByTeamChange(UserInfor* /*user*/, bool /*on*/) {}
    virtual void ProcessGetHurt(short hp) { m_sHP = hp; }
    // Leaves the registry: released and deleted.
    virtual void DestroyMySelf();
    // The model's world box; empty without a model.
    virtual pf::Box3 GetAABB();
    virtual void SetOwnerUserSeq(std::uint32_t seq) { m_uOwnerUserSeq = seq; }
    virtual void SetObjectInfo(EntityObjectInfo& info) { m_stObjectInfo = info; }
    virtual void StartDestroyAction() {}

    // ---- other operations ----
    // False for a null layer; else the layer is remembered and the model (when there is one) joins it
    // with the layer's camera mask.
    bool SetParentLayer(pf::LayerNode* layer);
    // Kinds that leave the world through an animation: 1, 3, 8, 9, 14 and 15.
    bool CheckDestroyAction() const;
    static bool HasDestroyAction(EEntityObjectType kind);
    // The destroy action when the kind has one, else DestroyMySelf.
    void Destroy();

    // The user of the program's registry whose sequence is the owner's; null outside a battle, without
    // an owner or when none matches.
    UserInfor* GetOwnerUserInfo() const;
    // The same against a given registry, battle or not.
    UserInfor* GetOwnerUserInfo(const UserInfoManager* users) const;

    // The state report of the object's kind, sent in the sender's name; resets m_fStateSendTime.
    void SendChangeStateEntityObject();
    // A hit on the object: the entity damage message, unless the attacker is null, the hit is electric
    // (kind 22) or the object is outside a battle. True when the message left.
    bool SendGetHurt(UserInfor* attacker, unsigned char damageKind, short damage, const pf::Float3& position,
                     float distance);
    bool SendGetHurt(const UserInfor& attacker, unsigned char damageKind, short damage,
                     const pf::Float3& position, float distance);
    // Electric debuff hits only (kind 22), sent in the sender's name.
    bool SendGetHurtDeBuff(unsigned char damageKind, std::uint32_t a, std::uint32_t b);
    // Asks the server to remove the object; it stays until the server's destroy message.
    bool SendDestroyEntityObject();

    // The user the object's messages go out for, looked up by sequence at every read: null once that
    // user has left (its record is freed) or when none was set.
    UserInfor* GetSendUser() const;
    // Whether this client runs the object: the sender (the local player) is there and owns it.
    bool IsOwnersClient() const;
    void SetSendUser(const UserInfor* user);
    std::uint32_t GetSendUserSeq() const { return m_pSendUser; }

    std::uint32_t GetEntityId() const { return m_uEntityId; }
    std::uint32_t GetOwnerUserSeq() const { return m_uOwnerUserSeq; }
    EEntityObjectType GetType() const { return m_eType; }
    void SetType(EEntityObjectType kind) { m_eType = kind; }
    short GetHP() const { return m_sHP; }
    void SetHP(short hp) { m_sHP = hp; }
    short GetMaxHP() const { return m_sMaxHP; }
    void SetMaxHP(short hp) { m_sMaxHP = hp; }
    pf::ModelNode* GetSprite3D() const { return m_pSpr3d; }
    pf::Billboard* GetHPBoard() const { return m_pHPBoard; }
    pf::ImageNode* GetHPGauge() const { return m_pHPGauge; }
    // The model; with a parent layer already set it joins that layer.
    void SetSprite3D(pf::ModelNode* model);
    pf::LayerNode* GetParentLayer() const { return m_pParentLayer; }
    GameScene* GetGameScene() const { return m_pGameScene; }
    void SetGameScene(GameScene* scene) { m_pGameScene = scene; }
    float GetStateSendTime() const { return m_fStateSendTime; }
    void SetStateSendTime(float time) { m_fStateSendTime = time; }
    bool IsElectrified() const { return m_bElectrified != 0; }
    void SetElectrified(bool on) { m_bElectrified = on ? 1 : 0; }
    float GetElectricHitTime() const { return m_fElectricHitTime; }
    void SetElectricHitTime(float time) { m_fElectricHitTime = time; }
    const EntityObjectInfo& GetObjectInfo() const { return m_stObjectInfo; }

    // The model's position and its facing (world direction of its local +z); zero without a model.
    pf::Float3 GetModelPosition() const;
    pf::Float3 GetModelFacing() const;
    // Whether the model exists and is shown.
    bool IsModelVisible() const;

    // ---- the skill objects' health bar ----
    static constexpr const char* kHPAtlas = "ui_a8.pvr.ccz";
    // Background and fill rectangles in the atlas: team 0, then every other team.
    static const pf::Rect2 kHPBackRects[2];
    static const pf::Rect2 kHPBarRects[2];
    // The fill's width for the health: the full width scaled by hp / maxHp, kept within 0 and the full
    // width; no width for a maximum of 0 or less.
    static float HPBarWidth(float fullWidth, short hp, short maxHp);

    // new, Initialize (deleted on failure), the kind, then the layer when one is given.
    template <class T> static T* CreateKind(pf::LayerNode* layer)
    {
        T* object = new (std::nothrow) T();
        if (object == nullptr)
            return nullptr;
        if (!object->Initialize())
        {
            delete object;
            return nullptr;
        }
        object->SetType(T::kType);
        if (layer != nullptr)
            object->SetParentLayer(layer);
        return object;
    }

protected:
    // The health-bar billboard over the model in the team's colours (none for a team other than 0 and
    // 1), and the fill shortened from the right by the health.
    void CreateTeamHPBar(unsigned char team);
    void UpdateTeamHPBar(unsigned char team);

    std::uint32_t m_uEntityId = 0;
    std::uint32_t m_uOwnerUserSeq = 0;
    EEntityObjectType m_eType = ENTITY_OBJECT_NONE;
    short m_sHP = 0;
    short m_sMaxHP = 0;
    pf::Billboard* m_pHPBoard = nullptr;
    pf::ImageNode* m_pHPFrame = nullptr;
    pf::ImageNode* m_pHPGauge = nullptr;
    pf::ModelNode* m_pSpr3d = nullptr;
    pf::LayerNode* m_pParentLayer = nullptr;
    // The sender's user sequence, not a pointer: user records are freed under the object.
    std::uint32_t m_pSendUser = 0;
    GameScene* m_pGameScene = nullptr;
    float m_fStateSendTime = 0.0f;
    unsigned char m_bElectrified = 0;
    float m_fElectricHitTime = 0.0f;
    EntityObjectInfo m_stObjectInfo;

private:
    friend class CEntityObjectMgr;
};
