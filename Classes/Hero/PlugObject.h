// Hero 21's drone (entity kind 8): it hovers over its owner with a gentle bob, turns with the owner, and
// fires pairs of shots at an enemy in its detection range and in clear sight. Only the owner's client
// searches, aims and reports; every client moves it with its owner and plays its shots in state 2.
#pragma once

#include "Hero/CEntityObject.h"

#include "pf/Core.h"
#include "pf/Math.h"

#include <deque>

namespace pf
{
class Billboard;
class ModelNode;
} // namespace pf

class PlugObject : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_PLUG_DRONE;
    static constexpr unsigned char kHero = 21;
    static constexpr const char* kModelFile = "drone1.c3b";
    static constexpr const char* kShotSound = "skill_effect21_drone.ogg";
    static constexpr const char* kDestroySound = "target_explosion.ogg";
    static constexpr const char* kShotAtlas = "effect14_a8.pvr.ccz";
    static constexpr const char* kFlashAtlas = "effect7_a4.pvr.ccz";
    static constexpr float kModelScale = 0.3f;
    static constexpr float kSoundRange = 15000.0f;
    static constexpr float kRestHeight = 12.0f;
    static constexpr float kBob = 0.3f;
    // Half the collision box's height; the box spans 3 on either side in x and z.
    static constexpr float kHalfHeight = 1.25f;
    static constexpr float kHalfWidth = 3.0f;
    static constexpr float kCeilingGap = 0.01f;
    static constexpr float kShortInterval = 0.15f;
    static constexpr float kLongInterval = 0.5f;
    static constexpr float kShootTurnRate = 4.0f;
    static constexpr float kDestroyDelay = 0.15f;
    static constexpr unsigned char kHitKind = 25;
    static constexpr unsigned char kDamageShield = 14;

    // m_nState.
    enum State : int
    {
        kStateHovering = 1,
        kStateShooting = 2,
        kStateDestroyed = 3,
    };

    enum ePlugDrone_Move_Direction : int
    {
        PLUG_DRONE_MOVE_UP = 0,
        PLUG_DRONE_MOVE_DOWN = 1,
    };

    // The drone with its model, kind 8, state 1, damage, health, one muzzle flash and the destroy flash;
    // null when the allocation or Initialize fails. The layer form adds the model to the layer.
    static PlugObject* Create();
    static PlugObject* Create(pf::LayerNode* layer);

    ~PlugObject() override;
    bool Initialize() override;
    void Release() override;
    void Clear() override;
    void OnUpdate(float dt) override;
    void CreateHPUI() override;
    void UpdateHPUI() override;
    void SetOwnerUserSeq(std::uint32_t seq) override;
    void StartDestroyAction() override;

    void CreateAction();
    // The first diffuse texture of the model file's first material, for either team.
    void SetMaterialOnTeam();
    // Looks the owner up in the registry; a missing owner is logged (the drone then stands still).
    void SetOwnerUserInfo();
    // The owner's record, looked up by sequence at every call: null once the owner has left.
    UserInfor* getOnwerUserInfo() const;
    // The owner's search (state 1): the last passing user becomes the target; true when one was taken.
    bool SearchTarget();
    // The owner's aim and shot (state 2).
    void ShootTarget(float dt);
    // Whether the rhythm lets a shot go now; an allowed call moves the rhythm on.
    bool CanShootTime();
    void PlayShootSound();
    void PlayShootEffect();
    void CreateDroneShootSprite();
    // The hover over the owner with its bob and the ceiling test.
    void move(float dt);
    void SetYPosGap(float delta) { m_fYPosGap += delta; }
    ePlugDrone_Move_Direction changeMoveDirection(ePlugDrone_Move_Direction direction) const;
    // Whether the box swept from old to new meets a map collision object; then the drone is put just
    // under it and starts sinking.
    bool checkCollision(const pf::Float3& oldPos, const pf::Float3& newPos);
    void SetNormalStateDroneRotate(float factor);
    void SetShootStateDroneRotate(const pf::Float3& direction, float factor);
    void SetDroneTransform(const pf::Quat& from, const pf::Quat& to, float factor);

    int GetState() const { return m_nState; }
    void SetState(int state) { m_nState = state; }
    unsigned char GetTeam() const { return m_btTeam; }
    void SetTeam(unsigned char team) { m_btTeam = team; }
    std::uint32_t GetTargetUserSeq() const { return m_dwTargetUserSeq; }
    short GetDamage() const { return m_sDamage; }
    float GetLastShootTime() const { return m_fLastShootTime; }
    float GetYPosGap() const { return m_fYPosGap; }
    ePlugDrone_Move_Direction GetMoveDirection() const { return m_eMoveDirection; }
    const pf::Float3& GetShootPos() const { return m_vShootPos; }
    pf::Billboard* GetDestroyFlash() const { return m_pBillDestroy; }
    const std::deque<pf::Billboard*>& GetShootSprites() const { return m_dqShootSprite; }

private:
    void ReportState();
    void LoseTarget();
    // Lets go of the kept animation of a billboard made by the effect manager.
    static void DropAnimation(pf::Billboard* board);
    pf::Billboard* MakeDestroyFlash();

    unsigned char m_btTeam = 0;
    int m_nState = 0;
    std::uint32_t m_dwTargetUserSeq = 0;
    short m_sDamage = 0;
    float m_fLastShootTime = 0.0f;
    bool m_bFirstShoot = true;
    bool m_bShortInterval = true;
    pf::Billboard* m_pBillDestroy = nullptr;
    std::deque<pf::Billboard*> m_dqShootSprite;
    // The owner's record is not kept: it is found by m_uOwnerUserSeq at every step.
    pf::Float3 m_vShootPos;
    float m_fYPosGap = kRestHeight;
    ePlugDrone_Move_Direction m_eMoveDirection = PLUG_DRONE_MOVE_DOWN;
    // The model stays alive while no layer holds it.
    pf::Ref<pf::ModelNode> m_model;
};
