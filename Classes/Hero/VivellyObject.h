// Hero 23's tank (entity kind 9): it appears under its rider 0.36 s after the skill starts, follows the
// rider's model, replaces the rider's weapon and costume, and fires a cannonball at each press of the skill
// button. Only the rider's client aims and reports the explosion's damage; every client shows the shot.
#pragma once

#include "Hero/CEntityObject.h"

#include "pf/Core.h"
#include "pf/Math.h"
#include "pf/Scene.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace pf
{
class Action;
class Billboard;
class ModelNode;
} // namespace pf

enum EVivellyTank_State : std::uint32_t
{
    VIVELLY_TANK_NONE = 0,
    VIVELLY_TANK_IDLE = 1,
    VIVELLY_TANK_RUN = 2,
    VIVELLY_TANK_SHOT = 3,
    VIVELLY_TANK_DESTROY = 4,
};

// The cannonball: a plain node holding the ball model, reused once its flight is over.
class TankBullet : public pf::SceneNode
{
public:
    static constexpr const char* kModelFile = "cannonball1.c3b";
    static constexpr float kFlightTime = 0.33333f;

    // None when the ball model cannot be loaded.
    static TankBullet* Create();
    bool Initialize();
    // From the barrel to the target in the flight time, nose first.
    void Shoot(const pf::Float3& from, const pf::Float3& to);
    void OnUpdate(float dt);
    // Stopped, hidden and out of its parent (the node's reference count keeps release()).
    void ReleaseBall();

    bool IsFlying() const { return m_bFlying; }
    float GetFlyTime() const { return m_fFlyTime; }
    pf::ModelNode* GetBall() const { return m_pSpr3dBall; }

private:
    pf::ModelNode* m_pSpr3dBall = nullptr;
    float m_fFlyTime = 0.0f;
    bool m_bFlying = false;
    std::string m_strFileName = kModelFile;
};

class VivellyObject : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_VIVELLY_TANK;
    static constexpr unsigned char kHero = 23;
    static constexpr const char* kModelFile = "tank1.c3b";
    static constexpr const char* kBarrelBone = "tank1_Point3";
    static constexpr const char* kRiderWeaponBone = "ch02_Bip001 Prop1";
    static constexpr const char* kClipTankIdle = "tank1_idle.c3b";
    static constexpr const char* kClipTankRun = "tank1_run.c3b";
    static constexpr const char* kClipTankShot = "tank1_shot.c3b";
    static constexpr const char* kClipTankSkill = "tank1_skill.c3b";
    static constexpr const char* kClipCharIdle = "ch02_01_idle09.c3b";
    static constexpr const char* kClipCharRun = "ch02_01_run09.c3b";
    static constexpr const char* kClipCharShot = "ch02_01_shot05.c3b";
    static constexpr const char* kShotSound = "skill_effect23_canon.ogg";
    static constexpr const char* kBoomSound = "grenade3.ogg";
    static constexpr const char* kDestroySound = "target_explosion.ogg";
    static constexpr const char* kMuzzleAtlas = "effect21_a8.pvr.ccz";
    static constexpr const char* kBoomAtlas = "effect16_a8.pvr.ccz";
    static constexpr const char* kDieAtlas = "effect7_a4.pvr.ccz";
    static constexpr float kModelScale = 0.4f;
    static constexpr float kCanonDelay = 0.3f;
    static constexpr float kShootDelay = 1.33333f;
    static constexpr float kShootTolerance = 0.001f;
    static constexpr float kSoundRange = 15000.0f;
    static constexpr float kDestroyDelay = 0.2f;
    static constexpr float kMarkTime = 4.0f;
    static constexpr unsigned char kDamageType = 27;
    // The rider's clip runs under this tag, and a copy of the tank clip on the rider model's child 0.
    static constexpr int kTagRiderClip = 2000;

    // The tank with its hidden model, kind 9, full health, clips and destroy flash; null when the
    // allocation or Initialize fails. The layer form adds the model to the layer.
    static VivellyObject* Create();
    static VivellyObject* Create(pf::LayerNode* layer);

    ~VivellyObject() override;
    bool Initialize() override;
    void Release() override;
    void Clear() override;
    void OnUpdate(float dt) override;
    void CreateHPUI() override;
    void UpdateHPUI() override;
    // Also puts the tank under the rider's model when the rider is there.
    void SetOwnerUserSeq(std::uint32_t seq) override;
    void StartDestroyAction() override;

    // The rider's record, looked up by sequence at every read: null once the rider has left.
    UserInfor* getOnwerUserInfo() const { return GetOwnerUserInfo(); }

    // The seven clips, the deploy clip started on the hidden model.
    void CreateAction();
    // The destroy flash on the battle layer.
    void CreateBillboard();
    // The set-up call after the set-up time.
    void StartAction();
    void SetVisibleMesh(bool visible);
    bool IsMeshVisible() const;

    // Tank and rider clips of the state; nothing while not set up, already in it, or the rider is out of
    // its skill.
    void PlayAnim(EVivellyTank_State state);
    void PlayAnim(unsigned char state) { PlayAnim(static_cast<EVivellyTank_State>(state)); }
    // Back to run or idle by the rider's move bit.
    void ResetAnim();
    // One shot when the reload allows; zero vectors are worked out on the rider's client.
    void Shoot(const pf::Float3& normal, const pf::Float3& up);
    // The explosion's damage around the rider's skill target.
    void Damage();
    // The tank follows the rider's model.
    void move();
    void SetRotation();
    void ShowUserWeapon();
    void HideUserWeaponCostume();

    bool CanShootTime();
    // The first user in registry order whose box the ray hits; true with the target and normal.
    bool CheckRay(const pf::Ray3& ray, pf::Float3& target, pf::Float3& normal) const;
    void PlayShoot(UserInfor& rider, pf::Float3 normal, pf::Float3 up);
    void CreateCanonMark(const pf::Float3& position, const pf::Float3& normal, const pf::Float3& up);
    void PlayVivellySkillCircle();
    void PlayShootEffect();
    pf::Billboard* CreateShootBill();
    pf::Billboard* CreateBoomBill();
    void PlayShootSound();
    void PlayBoomSound(const pf::Float3& at);
    pf::Float3 GetTankBarrelPos() const;
    void ShootBullet(const pf::Float3& target);
    TankBullet* CreateBullet();

    std::uint32_t GetState() const { return m_eTankState; }
    void SetState(std::uint32_t state) { m_eTankState = static_cast<EVivellyTank_State>(state); }
    unsigned char GetTeam() const { return m_btTeam; }
    void SetTeam(unsigned char team) { m_btTeam = team; }
    float GetLastShootTime() const { return m_fLastShootTime; }
    const std::vector<TankBullet*>& GetBullets() const { return m_vecBullet; }
    std::size_t GetBoomCount() const { return m_mapBillBoom.size(); }
    pf::Billboard* GetDieBill() const { return m_pBillDie; }

private:
    // The explosion step of the shell stored under the key.
    void Explode(int key);
    pf::Action* GetCharAnim(EVivellyTank_State state) const;
    pf::Action* GetTankAnim(EVivellyTank_State state) const;
    void ReleaseActions();
    void DropDieBill();

    EVivellyTank_State m_eTankState = VIVELLY_TANK_NONE;
    unsigned char m_btTeam = 0;
    float m_fLastShootTime = 0.0f;
    float m_fCanonDelay = kCanonDelay;
    float m_fShootDelay = kShootDelay;
    bool m_bFirstShoot = true;
    pf::Billboard* m_pBillDie = nullptr;
    pf::Action* m_pAniTankIdle = nullptr;
    pf::Action* m_pAniTankRun = nullptr;
    pf::Action* m_pAniTankShot = nullptr;
    pf::Action* m_pAniTankSkill = nullptr;
    pf::Action* m_pAniCharIdle = nullptr;
    pf::Action* m_pAniCharRun = nullptr;
    pf::Action* m_pAniCharShot = nullptr;
    std::vector<TankBullet*> m_vecBullet;
    // Each shell in flight keeps its own key, erased at its own explosion.
    std::unordered_map<int, pf::Billboard*> m_mapBillBoom;
    int m_nNextBoomKey = 0;
    // The surface normal found by the last aim on this client.
    pf::Float3 m_vAimNormal;
    // The model stays alive while no layer holds it.
    pf::Ref<pf::ModelNode> m_model;
};
