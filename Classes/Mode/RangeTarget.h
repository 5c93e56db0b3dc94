// A target of the single-player shooting range (entity kind 7): it lies flat at its place, rises after a
// delay, stands for a while and falls again unless it is shot down first. Its ray test tells the head
// from the body; nobody is its team mate.
#pragma once

#include "Hero/CEntityObject.h"

#include <cstdint>

class RangeTarget : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_RANGE_TARGET;

    enum eState : std::int32_t
    {
        STATE_NEW = 0,
        STATE_WAITING = 1,
        STATE_STANDING = 2,
        STATE_DOWN = 3,
        STATE_DESTROYED = 4,
    };

    static constexpr const char* kNormalModel = "map10_target1.c3b";
    static constexpr const char* kPenaltyModel = "map10_target2.c3b";
    static constexpr const char* kHeadMesh = "map10_target1_collision01";
    static constexpr const char* kBodyMesh = "map10_target1_collision02";
    static constexpr const char* kUpSound = "target_up.ogg";
    static constexpr unsigned char kHitHead = 8;
    static constexpr unsigned char kHitBody = 7;
    // The fill's texture width at full health.
    static constexpr float kHPFillWidth = 61.0f;

    RangeTarget() = default;

    // Maximum and current hit points 1, kind 7, then the layer.
    static RangeTarget* Create(pf::LayerNode* layer = nullptr);

    ~RangeTarget() override = default;
    void OnUpdate(float dt) override;
    void Setup() override {}
    bool IsLive() override;
    bool CheckIntersectGetRayDistance(pf::ViewCamera* camera, float& distance, unsigned char& hitPart,
                                      const pf::Ray3& ray, bool skipFrustum) override;
    bool IsSameTeam(UserInfor*) override { return false; }
    void CreateHPUI() override;
    void UpdateHPUI() override;

    // Gives a new target its model and values; a target that has them keeps them.
    void SetTargetInfo(float upDelay, float upTime, short hitPoints, bool penalty);
    // The model's rotation; the HP frame turns with its z angle.
    void SetRotation3D(const pf::Float3& degrees);
    // Turns the model about y to face the point, keeping its x and z angles.
    void SetLookAt(const pf::Float3& point);
    // A waiting target is down at once; a standing one falls at its next update.
    void ProcessSleep();
    // Shot down: hidden, destroyed.
    void ProcessDead();

    eState GetState() const { return m_eState; }
    bool IsPenalty() const { return m_bPenalty; }
    float GetUpDelay() const { return m_fUpDelay; }
    float GetUpTime() const { return m_fUpTime; }

private:
    float m_fUpDelay = 0.0f;
    float m_fUpTime = 1.0f;
    eState m_eState = STATE_NEW;
    bool m_bPenalty = false;
};
