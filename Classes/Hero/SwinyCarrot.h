// Hero 19's thrown carrot (entity kind 4): it flies, bounces off map objects, falls and leaves a trail
// of points its owner may teleport to.
#pragma once

#include "Hero/CEntityObject.h"

#include "pf/Core.h"
#include "pf/Model3D.h"

#include <vector>

class SwinyCarrot : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_SWINY_CARROT;
    static constexpr const char* kModelFile = "carrot01.c3b";
    // m_nCarrotState.
    static constexpr int kStateCleared = 0;
    static constexpr int kStateActive = 1;
    static constexpr int kStateEnded = 2;
    // The remaining-time bar is this many pixels for this many seconds.
    static constexpr float kBarPixels = 92.0f;
    static constexpr float kBarSeconds = 10.0f;

    // Null when the allocation or the initialisation fails.
    static SwinyCarrot* Create();
    static SwinyCarrot* Create(pf::LayerNode* layer);

    ~SwinyCarrot() override = default;
    bool Initialize() override;
    void Release() override;
    void Clear() override;
    void OnUpdate(float step) override;
    void Setup() override;
    bool IsLive() override { return m_nCarrotState != kStateEnded; }
    bool IsAttackable() override { return false; }
    bool IsAbleToGetHealed() override { return false; }
    void SetObjectInfo(EntityObjectInfo& info) override;

    // One step of the flight; the trail and the end by falling are the owner's.
    void UpdatePosition(float step);
    // The newest trail point where the hero's body fits; false when none does.
    bool GetTeleportPos(pf::Float3& out);
    // The carrot's time ran out.
    void EndSwinnySkill();
    void ShowRemainedSkillTimeUI();

    int GetState() const { return m_nCarrotState; }
    void SetState(int state) { m_nCarrotState = state; }
    float GetRemainTime() const { return m_fRemainTime; }
    void SetRemainTime(float seconds) { m_fRemainTime = seconds; }
    const pf::Float3& GetVelocity() const { return m_vVelocity; }
    const pf::Float3& GetStartPos() const { return m_vStartPos; }
    float GetHeading() const { return m_fHeading; }
    bool IsFlying() const { return m_bFlying != 0; }
    bool IsOutOfBoundary() const { return m_bOutOfBoundary != 0; }
    const std::vector<pf::Float3>& GetTrail() const { return m_vecTrail; }

private:
    // The local player is the carrot's owner.
    bool IsOwnersClient() const;
    // Ended by its owner's side: the cool time at once in the shooting range, else the destroy request.
    void EndByOwner();

    int m_nCarrotState = kStateCleared;
    float m_fRemainTime = 0.0f;
    pf::Float3 m_vVelocity;
    pf::Float3 m_vStartPos;
    float m_fHeading = 0.0f;
    unsigned char m_bFlying = 1;
    std::vector<pf::Float3> m_vecTrail;
    float m_fTrailTime = 0.0f;
    unsigned char m_bOutOfBoundary = 0;
    // The model is kept alive while no layer holds it.
    pf::Ref<pf::ModelNode> m_model;
};
