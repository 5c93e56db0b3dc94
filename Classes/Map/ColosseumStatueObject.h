// A destructible statue of the statue arena (entity kind 15). It takes over one of the map's statue
// models: while it stands the map's model shows and blocks; once the server reports it destroyed, its
// own animated model collapses and the map's model and collision leave the slot.
#pragma once

#include "Hero/CEntityObject.h"

#include "pf/Core.h"

namespace pf
{
class ModelNode;
}
class Animate3DExtends;

class ColosseumStatueObject : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_COLOSSEUM_STATUE;
    static constexpr int kStatueCount = 25;
    static constexpr unsigned char kSlot = 29;
    static constexpr short kMaxHP = 3000;
    // The collapse runs this long before the own model is hidden.
    static constexpr float kCollapseSeconds = 5.0f;
    static constexpr const char* kModelFile = "map22_t1_statue_ani1.c3b";

    enum State : int
    {
        kStanding = 0,
        kCollapsing = 1,
        kDestroyed = 2,
    };

    // The registry's factory for kind 15; null when allocation or Initialize fails.
    static ColosseumStatueObject* Create(pf::LayerNode* layer = nullptr);

    ~ColosseumStatueObject() override;
    bool Initialize() override;
    void Release() override;
    void OnUpdate(float dt) override;
    bool IsLive() override { return m_sHP > 0; }
    bool IsSameTeam(UserInfor* /*user*/) override { return true; }
    bool IsAttackable() override { return false; }
    bool IsAbleToGetHealed() override { return false; }
    bool NeedPlayHurtSprite() const override { return false; }
    void StartDestroyAction() override;

    using CEntityObject::Setup;
    // Binds the object to the map's statue of that number, standing or already destroyed; nothing
    // without such a statue.
    void Setup(int statueIndex, bool destroyed);
    // Takes the statue's map object out of slot 29's collision list and grid.
    void RemoveStatueCollision() const;

    int GetStatueIndex() const { return m_nStatueIndex; }
    int GetStatueState() const { return m_nStatueState; }
    float GetDestroyTime() const { return m_fDestroyTime; }
    pf::ModelNode* GetStatueNode() const { return m_pStatueNode; }

private:
    int m_nStatueIndex = -1;
    float m_fDestroyTime = 0.0f;
    pf::ModelNode* m_pStatueNode = nullptr;
    pf::Ref<Animate3DExtends> m_pDestroyAction;
    int m_nStatueState = kStanding;
};
