/*
 * Runs a tank that follows its rider, fires at a target point and is removed again. StartAction
 * waits out the set-up time before moving the state from NONE to IDLE; until then the tank takes
 * no shots and does not follow. Shoot checks the cooldown and PlayShoot settles the target in the
 * rider's vSkillAimDir, which the later steps share. A timed billboard then calls Explode, which
 * deals the damage, while the flying TankBullet is for show. Clips, billboards and bullets are
 * retained by hand, so each needs its matching release. StartDestroyAction sets DESTROY, cancels a
 * pending set-up and delays the real removal.
 */
#include "Hero/VivellyObject.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/CEffectMgr.h"
#include "Hero/CEntityObjectMgr.h"
#include "Mode/EscortMode.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "System/Animate3DExtends.h"
#include "System/CharStatusCalculator.h"
#include "UtilFunction/UtilChar.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <cmath>
#include <limits>
#include <new>

namespace
{
constexpr std::uint32_t kLightMask = 1;
constexpr std::uint16_t kWorldCamera = 2;
// The motion values are separate bits tested with &, so one uState can hold several: 257 is 256 +
// 1, skill and move together.
constexpr unsigned int kMotionMove = 1;
constexpr unsigned int kMotionDead = 16;
constexpr unsigned int kMotionSkill = 256;
constexpr unsigned char kModeCapture = 3;
constexpr unsigned char kModeEscort = 2;
constexpr unsigned char kModeKillDevil = 4;
constexpr unsigned char kModeEscortNight = 11;
// Indexes into the rider's pPropModel; PlayAnim swaps the visibility of these two props in capture
// mode.
constexpr int kCartSlot = 3;
constexpr int kRunCartSlot = 4;
// The rider's body and back costumes.
constexpr int kCostumeBodySlot = 1;
constexpr int kCostumeBackSlot = 2;
// The set-up and the removal run once each.
constexpr int kTagSetup = 0x5653;
// Each tag also serves as a lookup key: StartAction and StartDestroyAction return early when an
// action with their tag is still on the model, and the removal uses kTagSetup to cancel a pending
// set-up.
constexpr int kTagDestroy = 0x5644;
// The tank's own clips, stopped apart from the set-up and the removal.
constexpr int kTagTankClip = 0x5643;

const pf::Float3 kModelPosition{0.0f, 0.0f, -5.0f};
const pf::Float3 kHPBarPosition{0.0f, 30.0f, 0.0f};
const pf::Float3 kMuzzleLift{0.0f, 3.0f, 0.0f};
const pf::Float3 kBoomDrop{0.0f, -10.0f, 0.0f};
const pf::Float3 kLocalHitPoint{0.0f, 5.0f, 0.0f};
const pf::Float3 kUp{0.0f, 1.0f, 0.0f};

constexpr float kMuzzleFrame = 250.0f;
constexpr int kMuzzleFrames = 16;
constexpr float kMuzzleDelay = 0.04f;
constexpr float kMuzzleScale = 0.15f;
constexpr pf::Rect2 kBoomFrames[] = {
    {0, 600, 320, 200}, {320, 600, 320, 200}, {640, 600, 320, 200}, {0, 800, 320, 200}, {320, 800, 320, 200}};
// Five frames at 0.05 s give an explosion of 0.25 s.
constexpr float kBoomDelay = 0.05f;
constexpr float kBoomScale = 0.3f;
constexpr float kBoomGrowScale = 0.4f;
// The cell that follows the five explosion frames in the same atlas: 320 by 200 pixels, third in
// the row at y 800.
constexpr pf::Rect2 kMarkRect{640, 800, 320, 200};
constexpr float kMarkScale = 0.1f;
constexpr float kMarkLift = 0.2f;
constexpr pf::Rect2 kDieFrames[] = {
    {0, 400, 250, 220}, {250, 400, 250, 220}, {500, 400, 250, 220}, {750, 400, 250, 220}};
const pf::Float2 kDiePivot{120.0f, 619.0f};
constexpr float kDieScale = 0.12f;
constexpr float kDieDelay = 0.05f;

// Gives a long-lived string for one of the three sound constants, so no string is built on each
// shot. The test compares addresses, not text: callers must pass the VivellyObject constant
// itself, and any other pointer yields the destroy sound.
const std::string& Sound(const char* file)
{
    static const std::string shot(VivellyObject::kShotSound);
    static const std::string boom(VivellyObject::kBoomSound);
    static const std::string destroy(VivellyObject::kDestroySound);
    if (file == VivellyObject::kShotSound)
        return shot;
    if (file == VivellyObject::kBoomSound)
        return boom;
    return destroy;
}

// An exact comparison is right here, because a zero vector is assigned on purpose to mean "no
// target" or "not given" and is not the result of rounding.
bool IsZero(const pf::Float3& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

// The model's position wins over vPosition, so distances are measured to where the user is drawn;
// vPosition serves when there is no model.
pf::Float3 ModelPosition(const UserInfor& user)
{
    return user.pCharModel != nullptr ? user.pCharModel->getPosition3D() : user.vPosition;
}

// Compares sequence numbers, not pointers, and is false while there is no local client.
bool IsMine(const UserInfor& user)
{
    return UserInfoManager::MyClient != nullptr && UserInfoManager::MyClient->uUserSeq == user.uUserSeq;
}

// A retained clip action of the file's default clip, or none.
pf::Action* MakeClip(const char* file)
{
    Animate3DExtends* clip = Animate3DExtends::create(pf::Clip3D::create(file));
    // This reference belongs to the member that stores the clip, and Drop gives it back.
    if (clip != nullptr)
        clip->retain();
    return clip;
}

// Takes the pointer by reference and nulls it, so dropping the same member twice, as Clear
// followed by CreateAction can do, releases it once.
void Drop(pf::Action*& action)
{
    if (action != nullptr)
        action->release();
    action = nullptr;
}

// Every run uses a clone, so the kept clip stays a template that can be started on several nodes.
// The cast holds for the clip actions made by MakeClip; do not pass other kinds of action. Null
// gives null.
pf::TimedAction* CopyOf(pf::Action* action)
{
    return action != nullptr ? static_cast<pf::TimedAction*>(action->clone()) : nullptr;
}

// The billboard's frames wrapped in show, frames, hide and removal, kept as its user data.
void StoreFrames(pf::Billboard* board, const char* file, const pf::Rect2* rects, int count, float delay)
{
    auto* animation = pf::FrameAnimation::create(delay);
    for (int i = 0; i < count; ++i)
        animation->addFrame(file, rects[i]);
    pf::Action* run = pf::Sequence::create({pf::Show::create(), pf::FramePlayer::create(animation),
                                            pf::Hide::create(), pf::RemoveSelf::create()});
    // User data is a bare pointer that the billboard does not release, so this reference must be
    // returned through DropFrames.
    run->retain();
    board->setUserData(run);
}

// Gives back the reference taken by StoreFrames. The pointer is cleared before the release, so a
// second call finds nothing. It does not stop the animation: one that is already running goes on.
void DropFrames(pf::SceneNode* node)
{
    if (node == nullptr)
        return;
    if (auto* action = static_cast<pf::Action*>(node->getUserData()))
    {
        node->setUserData(nullptr);
        action->release();
    }
}

// Angles in degrees about x, then y, then z (the order of Quat::FromEulerDegrees).
pf::Float3 EulerDegrees(const pf::Quat& q)
{
    constexpr float kDegrees = 57.29577951308232f;
    // For a unit quaternion this is the sine of the middle angle. Rounding can push it slightly
    // past 1, where asin would give NaN, so such values are pinned to plus or minus 90 degrees:
    // 1.0000001 becomes 90.
    const float sinPitch = 2.0f * (q.w * q.y - q.z * q.x);
    const float pitch =
        std::abs(sinPitch) >= 1.0f ? std::copysign(1.5707963f, sinPitch) : std::asin(sinPitch);
    return {std::atan2(2.0f * (q.w * q.x + q.y * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * kDegrees,
            pitch * kDegrees,
            std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * kDegrees};
}

// Runs the billboard's kept animation afresh.
void RunFrames(pf::SceneNode* node)
{
    auto* action = node != nullptr ? static_cast<pf::Action*>(node->getUserData()) : nullptr;
    if (action == nullptr)
        return;
    // Stopped first so that the same action object is not started a second time on the node while
    // it is still running.
    node->stopAction(action);
    node->runAction(action);
}
} // namespace

// ---- TankBullet ----

TankBullet* TankBullet::Create()
{
    auto* bullet = new (std::nothrow) TankBullet();
    if (bullet == nullptr)
        return nullptr;
    // The bullet leaves here without an owner: whoever keeps it must retain it, and one whose
    // Initialize fails is left to the autorelease pool.
    bullet->autorelease();
    return bullet->Initialize() ? bullet : nullptr;
}

bool TankBullet::Initialize()
{
    pf::ModelNode* ball = pf::ModelNode::create(m_strFileName);
    if (ball == nullptr)
        return false;
    ball->setLightMask(kLightMask);
    addChild(ball);
    m_pSpr3dBall = ball;
    // Set after the ball has been added, so that the mask can reach the child as well as this
    // node.
    setCameraMask(kWorldCamera);
    return true;
}

// Starts one flight, also on a bullet used before: the timer and the old movement are reset first.
// The ball is moved by a MoveTo action, while OnUpdate keeps its own clock to end the flight.
void TankBullet::Shoot(const pf::Float3& from, const pf::Float3& to)
{
    m_fFlyTime = 0.0f;
    if (m_pSpr3dBall == nullptr)
        return;
    m_pSpr3dBall->stopAllActions();
    // The axis points from the target back to the muzzle, and the two cross products complete a
    // right-angled frame around it. From (0,0,10) to the origin, d is (0,0,1), x is (1,0,0) and y
    // is (0,1,0): the frame is the identity and only the -90 degree turn about x remains.
    const pf::Float3 d = (from - to).normalized();
    const pf::Float3 x = kUp.cross(d).normalized();
    const pf::Float3 y = d.cross(x).normalized();
    pf::Matrix4 frame;
    frame.setColumn(0, pf::Float4{x.x, x.y, x.z, 0.0f});
    frame.setColumn(1, pf::Float4{y.x, y.y, y.z, 0.0f});
    frame.setColumn(2, pf::Float4{d.x, d.y, d.z, 0.0f});
    m_pSpr3dBall->setRotation3D(EulerDegrees(pf::Quat::FromMatrix(frame).normalized()) +
                                pf::Float3{-90.0f, 0.0f, 0.0f});
    m_pSpr3dBall->setPosition3D(from);
    m_bFlying = true;
    m_pSpr3dBall->setVisible(true);
    setVisible(true);
    m_pSpr3dBall->runAction(pf::MoveTo::create(kFlightTime, to));
}

// Ends the flight by time, not by reaching the target, and frees the bullet for reuse by clearing
// m_bFlying. At exactly kFlightTime it still counts as flying; the first update beyond that hides
// it.
void TankBullet::OnUpdate(float dt)
{
    if (!m_bFlying)
        return;
    m_fFlyTime += dt;
    if (!(m_fFlyTime > kFlightTime))
        return;
    if (m_pSpr3dBall != nullptr)
    {
        m_pSpr3dBall->stopAllActions();
        m_pSpr3dBall->setVisible(false);
    }
    setVisible(false);
    m_bFlying = false;
}

// Takes the bullet out of the scene but does not give back the reference held by m_vecBullet. That
// reference keeps the bullet alive through removeFromParent, so callers release it afterwards.
void TankBullet::ReleaseBall()
{
    if (m_pSpr3dBall != nullptr)
    {
        m_pSpr3dBall->stopAllActions();
        m_pSpr3dBall->setVisible(false);
    }
    if (getParent() != nullptr)
        removeFromParent();
    setVisible(false);
    m_bFlying = false;
}

// ---- VivellyObject ----

VivellyObject* VivellyObject::Create()
{
    // Builds a hidden tank in state NONE with full HP. The model is handed over before
    // CreateAction, which plays the deploy clip on it. A model that fails to load does not fail
    // the creation, so the other methods test m_pSpr3d before using it.
    VivellyObject* tank = CreateKind<VivellyObject>(nullptr);
    if (tank == nullptr)
        return nullptr;
    tank->m_mapBillBoom.reserve(10);
    tank->m_fCanonDelay = kCanonDelay;
    tank->m_fShootDelay = kShootDelay;
    if (pf::ModelNode* model = pf::ModelNode::create(kModelFile))
    {
        // This reference keeps the model alive whatever its parent does; Release lets it go last.
        tank->m_model = model;
        model->setPosition3D(kModelPosition);
        model->setRotation3D(pf::Float3{});
        model->setCameraMask(kWorldCamera);
        model->setScale(kModelScale);
        model->setLightMask(kLightMask);
        model->setVisible(false);
        tank->SetSprite3D(model);
    }
    tank->m_eTankState = VIVELLY_TANK_NONE;
    tank->m_sMaxHP = CharStatusCalculator::GetSkillObjectMaxHP(kHero);
    tank->m_sHP = tank->m_sMaxHP;
    tank->CreateAction();
    tank->CreateBillboard();
    return tank;
}

VivellyObject* VivellyObject::Create(pf::LayerNode* layer)
{
    VivellyObject* tank = Create();
    if (tank != nullptr)
        tank->SetParentLayer(layer);
    return tank;
}

// Covers a tank destroyed without Release. After Release both containers are empty and these loops
// do nothing, so no reference is returned twice.
VivellyObject::~VivellyObject()
{
    for (TankBullet* bullet : m_vecBullet)
    {
        bullet->ReleaseBall();
        bullet->release();
    }
    m_vecBullet.clear();
    for (auto& entry : m_mapBillBoom)
        if (entry.second != nullptr)
        {
            DropFrames(entry.second);
            entry.second->release();
        }
    m_mapBillBoom.clear();
    ReleaseActions();
    DropDieBill();
}

bool VivellyObject::Initialize()
{
    if (!CEntityObject::Initialize())
        return false;
    Clear();
    return true;
}

// Puts the tank back to its blank state and also drops the clips and the removal flash. A cleared
// tank has nothing to play until CreateAction and CreateBillboard run again, as they do at the end
// of Create.
void VivellyObject::Clear()
{
    m_eTankState = VIVELLY_TANK_NONE;
    m_uOwnerUserSeq = 0;
    m_btTeam = 0;
    m_fLastShootTime = 0.0f;
    m_bFirstShoot = true;
    DropDieBill();
    ReleaseActions();
}

void VivellyObject::ReleaseActions()
{
    Drop(m_pAniTankIdle);
    Drop(m_pAniTankRun);
    Drop(m_pAniTankShot);
    Drop(m_pAniTankSkill);
    Drop(m_pAniCharIdle);
    Drop(m_pAniCharRun);
    Drop(m_pAniCharShot);
}

// Gives up the flash and may be called at any time, since the pointer is nulled at the end. The
// stored frames must go before the billboard itself, because they are reached through it.
void VivellyObject::DropDieBill()
{
    if (m_pBillDie == nullptr)
        return;
    // A flash still playing removes itself once it is over.
    if (pf::ActionRunner::Get().numberOfRunningActions(m_pBillDie) == 0 && m_pBillDie->getParent() != nullptr)
        m_pBillDie->removeFromParent();
    DropFrames(m_pBillDie);
    m_pBillDie->release();
    m_pBillDie = nullptr;
}

void VivellyObject::Release()
{
    // Cancels the set-up and removal sequences too: both call back into this object and must not
    // fire after it is gone.
    if (m_pSpr3d != nullptr)
        m_pSpr3d->stopAllActions();
    for (TankBullet* bullet : m_vecBullet)
    {
        bullet->ReleaseBall();
        bullet->release();
    }
    m_vecBullet.clear();
    for (auto& entry : m_mapBillBoom)
    {
        pf::Billboard* board = entry.second;
        // The circle's sequence ends in a call to Explode on this tank, so it has to stop before
        // the tank goes away.
        board->stopAllActions();
        // Its explosion step will not come: it leaves with the tank.
        if (board->getParent() != nullptr)
            board->removeFromParent();
        DropFrames(board);
        board->release();
    }
    m_mapBillBoom.clear();
    CEntityObject::Release();
    // After the base Release, so the model still exists while the base class does its own
    // clearing.
    m_model.reset();
}

// Does nothing without a model or when a bar already exists, so repeated calls do not stack bars.
// The team is read here, so it has to be set first.
void VivellyObject::CreateHPUI()
{
    if (m_pSpr3d == nullptr || m_pHPBoard != nullptr)
        return;
    CreateTeamHPBar(m_btTeam);
    if (m_pHPBoard != nullptr)
        m_pHPBoard->setPosition3D(kHPBarPosition);
}

void VivellyObject::UpdateHPUI()
{
    UpdateTeamHPBar(m_btTeam);
}

// Puts the tank on the rider at once: move does not run until the set-up is over, and the tank
// would otherwise stay at its creation position until then.
void VivellyObject::SetOwnerUserSeq(std::uint32_t seq)
{
    CEntityObject::SetOwnerUserSeq(seq);
    const UserInfor* rider = GetOwnerUserInfo();
    if (rider != nullptr && rider->pCharModel != nullptr && m_pSpr3d != nullptr)
        m_pSpr3d->setPosition3D(rider->pCharModel->getPosition3D());
}

void VivellyObject::CreateAction()
{
    // Returns the references of an earlier call before the members are overwritten.
    ReleaseActions();
    m_pAniTankIdle = MakeClip(kClipTankIdle);
    m_pAniTankRun = MakeClip(kClipTankRun);
    m_pAniTankShot = MakeClip(kClipTankShot);
    m_pAniTankSkill = MakeClip(kClipTankSkill);
    m_pAniCharIdle = MakeClip(kClipCharIdle);
    m_pAniCharRun = MakeClip(kClipCharRun);
    m_pAniCharShot = MakeClip(kClipCharShot);
    if (m_pSpr3d != nullptr && m_pAniTankSkill != nullptr)
    {
        pf::Action* deploy = CopyOf(m_pAniTankSkill);
        // Tagged as a tank clip so that the next PlayAnim replaces it, while the set-up running on
        // the same node is left alone.
        deploy->setTag(kTagTankClip);
        m_pSpr3d->runAction(deploy);
    }
}

// Prepares the removal flash ahead of time. Without a map layer there is none, and
// StartDestroyAction then goes on without it. The 4 must match the number of entries in
// kDieFrames.
void VivellyObject::CreateBillboard()
{
    pf::LayerNode* layer = Cloud::MapData::GetLayer();
    if (layer == nullptr || m_pBillDie != nullptr)
        return;
    pf::Billboard* flash =
        CEffectMgr::CreateBillBoard(kDieAtlas, kDieFrames, kDiePivot, kDieScale, 4, kDieDelay, false);
    if (flash == nullptr)
        return;
    flash->retain();
    layer->addChild(flash);
    flash->setCameraMask(kWorldCamera);
    m_pBillDie = flash;
}

// Schedules the moment the tank becomes usable. A second call while the first is still waiting is
// ignored, so the delay is not restarted.
void VivellyObject::StartAction()
{
    if (m_pSpr3d == nullptr || m_pSpr3d->getActionByTag(kTagSetup) != nullptr)
        return;
    pf::Action* setup = pf::Sequence::create(
        {pf::Delay::create(Cloud::CharData::GetVivellyTimeForSettingTank()), pf::Call::create(
                                                                                 [this]
                                                                                 {
                                                                                     // Set directly, because PlayAnim refuses to leave
                                                                                     // NONE. From here on OnUpdate makes the tank follow
                                                                                     // its rider, and showing the mesh opens the way for
                                                                                     // CanShootTime.
                                                                                     m_eTankState =
                                                                                         VIVELLY_TANK_IDLE;
                                                                                     HideUserWeaponCostume();
                                                                                     SetVisibleMesh(true);
                                                                                 })});
    setup->setTag(kTagSetup);
    m_pSpr3d->runAction(setup);
}

void VivellyObject::SetVisibleMesh(bool visible)
{
    if (m_pSpr3d != nullptr)
        m_pSpr3d->setVisible(visible);
}

bool VivellyObject::IsMeshVisible() const
{
    return IsModelVisible();
}

// Lends the kept clip without a new reference; callers copy it before running it. NONE and DESTROY
// have no clip and give null.
pf::Action* VivellyObject::GetTankAnim(EVivellyTank_State state) const
{
    switch (state)
    {
    case VIVELLY_TANK_IDLE:
        return m_pAniTankIdle;
    case VIVELLY_TANK_RUN:
        return m_pAniTankRun;
    case VIVELLY_TANK_SHOT:
        return m_pAniTankShot;
    default:
        return nullptr;
    }
}

// The rider's counterpart of GetTankAnim, with the same three states and null for the rest.
pf::Action* VivellyObject::GetCharAnim(EVivellyTank_State state) const
{
    switch (state)
    {
    case VIVELLY_TANK_IDLE:
        return m_pAniCharIdle;
    case VIVELLY_TANK_RUN:
        return m_pAniCharRun;
    case VIVELLY_TANK_SHOT:
        return m_pAniCharShot;
    default:
        return nullptr;
    }
}

// Switches tank and rider together to the clips of one state. It does nothing when that state is
// already set, so a clip is not restarted every frame, nor before the set-up ends or while the
// rider is not in the skill motion.
void VivellyObject::PlayAnim(EVivellyTank_State state)
{
    UserInfor* rider = GetOwnerUserInfo();
    if (m_eTankState == state || m_eTankState == VIVELLY_TANK_NONE || rider == nullptr ||
        !UtilChar::IsState(*rider, kMotionSkill))
        return;
    pf::Action* tankClip = GetTankAnim(state);
    // The state changes even if a clip is missing, so the shooting and removal logic does not
    // depend on loaded files.
    m_eTankState = state;
    if (pf::Action* riderClip = GetCharAnim(state))
        if (pf::ModelNode* model = rider->pCharModel)
        {
            // The rider's clip has its own tag, so the model's other actions keep running.
            model->stopActionByTag(kTagRiderClip);
            pf::Action* run = CopyOf(riderClip);
            run->setTag(kTagRiderClip);
            model->runAction(run);
            // The child with tag 0 of the rider's model gets its own copy of the tank clip, so it
            // moves in step with the rider.
            if (pf::SceneNode* child = model->getChildByTag(0))
                if (tankClip != nullptr)
                {
                    child->stopActionByTag(kTagRiderClip);
                    pf::Action* copy = CopyOf(tankClip);
                    copy->setTag(kTagRiderClip);
                    child->runAction(copy);
                }
            // Idling while pumping in capture mode shows the prop in slot 3 and hides the one in
            // slot 4, so that the two are not seen together.
            if (state == VIVELLY_TANK_IDLE && Cloud::MapData::GetMode() == kModeCapture && rider->bPumping)
            {
                if (rider->pPropModel[kCartSlot] != nullptr)
                    rider->pPropModel[kCartSlot]->setVisible(true);
                if (rider->pPropModel[kRunCartSlot] != nullptr)
                    rider->pPropModel[kRunCartSlot]->setVisible(false);
            }
        }
    if (tankClip == nullptr || m_pSpr3d == nullptr)
        return;
    // The set-up and the removal are not clips: they stay.
    m_pSpr3d->stopAllActionsByTag(kTagTankClip);
    // A shot plays once, while idle and run loop until another state replaces them.
    pf::Action* run = state == VIVELLY_TANK_SHOT ? static_cast<pf::Action*>(CopyOf(tankClip))
                                                 : pf::RepeatForever::create(CopyOf(tankClip));
    run->setTag(kTagTankClip);
    m_pSpr3d->runAction(run);
}

void VivellyObject::ResetAnim()
{
    if (m_pSpr3d != nullptr)
        m_pSpr3d->stopAllActionsByTag(kTagTankClip);
    const UserInfor* rider = GetOwnerUserInfo();
    // Tests the move bit alone: with uState 257 the result of & is 1 and the tank runs; with 256
    // it is 0 and the tank idles.
    const bool moving = rider != nullptr && (rider->uState & kMotionMove) != 0;
    PlayAnim(moving ? VIVELLY_TANK_RUN : VIVELLY_TANK_IDLE);
}

// This is more than a question: a true answer records the time and uses up the shot, so call it
// once per shot. A hidden tank cannot shoot, which also covers the whole set-up time.
bool VivellyObject::CanShootTime()
{
    if (!IsModelVisible())
        return false;
    const float now = Cloud::GameData::GetGameTime();
    if (m_bFirstShoot)
    {
        m_bFirstShoot = false;
        m_fLastShootTime = now;
        return true;
    }
    // The tolerance lets a shot come slightly early. With a last shot at 10, a delay of 3 and a
    // tolerance of 0.1, any time above 12.9 would pass and 12.9 itself would not.
    if (now <= m_fLastShootTime + m_fShootDelay - kShootTolerance)
        return false;
    m_fLastShootTime = now;
    return true;
}

void VivellyObject::Shoot(const pf::Float3& normal, const pf::Float3& up)
{
    // DESTROY is tested first, so a tank being removed does not use up a shot in CanShootTime.
    if (m_eTankState == VIVELLY_TANK_DESTROY || !CanShootTime())
        return;
    PlayAnim(VIVELLY_TANK_SHOT);
    if (UserInfor* rider = GetOwnerUserInfo())
        PlayShoot(*rider, normal, up);
}

// Looks for another user's body on the ray. In the callback true means go on to the next user and
// false ends the search, so the first body hit in the list's order is taken. The outputs are
// written on a hit and left untouched otherwise.
bool VivellyObject::CheckRay(const pf::Ray3& ray, pf::Float3& target, pf::Float3& normal) const
{
    UserInfoManager* users = Manager::User();
    if (users == nullptr)
        return false;
    bool found = false;
    users->ForEachIf(
        [&](UserInfor& user)
        {
            // The rider stands inside the tank's own line of fire and must not become the target.
            if (user.uUserSeq == m_uOwnerUserSeq || user.pCharModel == nullptr)
                return true;
            float distance = std::numeric_limits<float>::max();
            pf::Float3 point;
            if (!ray.HitBox(user.pCharModel->getWorldBox(), distance, nullptr, &point))
                return true;
            // The hit point is brought down to the height of the model's position: a hit at (4,
            // 12, 7) on a model at height 2 gives (4, 2, 7). The normal is straight up to match,
            // so the mark lies flat.
            target = pf::Float3{point.x, user.pCharModel->getPosition3D().y, point.z};
            normal = kUp;
            found = true;
            return false;
        });
    return found;
}

// Runs the whole shot. On the rider's own client the aim is computed from the camera and sent out;
// elsewhere vSkillAimDir must already hold the target. A zero normal or up means "not given" and
// is replaced by the value computed here, if there is one.
void VivellyObject::PlayShoot(UserInfor& rider, pf::Float3 normal, pf::Float3 up)
{
    pf::Float3 aimNormal;
    pf::Float3 cameraUp;
    if (IsMine(rider))
    {
        if (pf::ViewCamera* camera = Cloud::CameraData::GetCamera())
        {
            const pf::Matrix4 world = camera->getNodeToWorldTransform();
            const pf::Float3 forward = world.forward().normalized();
            // The ray starts at a point shifted along the view axis by the camera distance, not at
            // the camera itself.
            const pf::Ray3 ray(world.translation() - forward * Cloud::CameraData::GetCameraDistanceZ(),
                               forward);
            pf::Float3 target;
            // Users are tried before the map, so a body on the ray is chosen even if a map object
            // is also on it.
            if (!CheckRay(ray, target, aimNormal))
            {
                float distance = std::numeric_limits<float>::max();
                pf::Float3 hitNormal;
                if (m_pGameScene != nullptr &&
                    m_pGameScene->SearchNearMapObject(ray, &distance, &hitNormal, false))
                {
                    target = ray.origin + forward * distance;
                    aimNormal = hitNormal;
                }
                else
                    target = pf::Float3{};
            }
            rider.vSkillAimDir = target;
            cameraUp = world.up();
            m_vAimNormal = aimNormal;
            // Comes after vSkillAimDir has been set, so the others receive the same point that is
            // used for the mark, the explosion and the damage here.
            SystemPacketSend::SkillVivelly(rider, 1, m_uEntityId, rider.vSkillAimDir, aimNormal, cameraUp);
        }
    }
    // Neither a body nor a map object was hit: no mark, circle, sound or bullet follows.
    if (IsZero(rider.vSkillAimDir))
        return;
    if (IsZero(normal))
        normal = aimNormal;
    if (IsZero(up))
        up = cameraUp;
    CreateCanonMark(rider.vSkillAimDir, normal, up);
    PlayVivellySkillCircle();
    PlayShootEffect();
    PlayShootSound();
    ShootBullet(rider.vSkillAimDir);
}

// Lays a mark on the surface that was hit. It belongs to the layer alone and its sequence does not
// call the tank, so it can outlive it.
void VivellyObject::CreateCanonMark(const pf::Float3& position, const pf::Float3& normal,
                                    const pf::Float3& up)
{
    pf::LayerNode* layer = m_pParentLayer != nullptr ? m_pParentLayer : Cloud::MapData::GetLayer();
    if (layer == nullptr)
        return;
    // Builds the mark's axes from the surface normal, with up deciding its turn on the surface.
    // For normal (0,1,0) and up (0,0,-1), r is (1,0,0) and u is (0,0,-1): the mark lies flat with
    // its top along the view. up must not be parallel to the normal, or the cross product
    // vanishes.
    const pf::Float3 r = up.cross(normal).normalized();
    const pf::Float3 u = normal.cross(r).normalized();
    pf::Matrix4 transform;
    transform.setColumn(0, pf::Float4{r.x, r.y, r.z, 0.0f});
    transform.setColumn(1, pf::Float4{u.x, u.y, u.z, 0.0f});
    transform.setColumn(2, pf::Float4{normal.x, normal.y, normal.z, 0.0f});
    // A small offset along the normal keeps the mark from sharing the surface's depth, where the
    // two would flicker.
    const pf::Float3 lift = normal * kMarkLift;
    transform.setColumn(3, pf::Float4{lift.x, lift.y, lift.z, 1.0f});
    pf::ModelNode* mark = pf::ModelNode::create();
    if (pf::Sprite* sprite = pf::Sprite::create(kBoomAtlas, kMarkRect))
        mark->addChild(sprite);
    mark->setScale(kMarkScale);
    mark->setPosition3D(position);
    mark->setAdditionalTransform(transform);
    mark->setVisible(false);
    mark->setCameraMask(kWorldCamera);
    mark->setLightMask(kLightMask);
    layer->addChild(mark);
    // Waits as long as the circle grows, so the mark appears together with the explosion, then
    // removes itself after kMarkTime.
    mark->runAction(
        pf::Sequence::create({pf::Delay::create(m_fCanonDelay), pf::Show::create(),
                              pf::Delay::create(kMarkTime), pf::Hide::create(), pf::RemoveSelf::create()}));
}

// Starts the growing circle that doubles as the fuse of the shot: after m_fCanonDelay its sequence
// calls Explode. If no billboard can be made, there is no explosion and no damage either.
void VivellyObject::PlayVivellySkillCircle()
{
    pf::Billboard* board = CreateBoomBill();
    if (board == nullptr)
        return;
    // A running number keeps overlapping shots apart. The callback carries this key instead of the
    // pointer, so Explode finds its own billboard, or nothing if the entry is gone.
    const int key = m_nNextBoomKey++;
    m_mapBillBoom.emplace(key, board);
    board->runAction(
        pf::Sequence::create({pf::Show::create(), pf::ScaleTo::create(m_fCanonDelay, kBoomGrowScale),
                              pf::Hide::create(), pf::Call::create([this, key] { Explode(key); })}));
}

// Ends one shot: turns the circle into the explosion, deals the damage and returns the tank to
// idle or run. The target is read from the rider now, not remembered from the moment of firing.
// The billboard's references are returned even when the rider is gone and nothing is played.
void VivellyObject::Explode(int key)
{
    auto entry = m_mapBillBoom.find(key);
    pf::Billboard* board = entry != m_mapBillBoom.end() ? entry->second : nullptr;
    UserInfor* rider = GetOwnerUserInfo();
    bool played = false;
    if (rider != nullptr && !IsZero(rider->vSkillAimDir))
    {
        if (board != nullptr && board->getUserData() != nullptr)
        {
            played = true;
            // The explosion is drawn 10 units below the target, while its sound and damage use the
            // target itself.
            board->setPosition3D(rider->vSkillAimDir + kBoomDrop);
            board->setVisible(true);
            RunFrames(board);
            PlayBoomSound(rider->vSkillAimDir);
        }
        // Only the rider's own client works out the damage, so one explosion is not reported by
        // every client that shows it.
        if (IsMine(*rider))
            Damage();
        ResetAnim();
    }
    // The frame animation holds what it needs; the map lets go of this shell only.
    if (board != nullptr)
    {
        m_mapBillBoom.erase(entry);
        // A played explosion removes itself when its frames are over.
        if (!played && board->getParent() != nullptr)
            board->removeFromParent();
        DropFrames(board);
        board->release();
    }
}

// Applies one explosion around the rider's vSkillAimDir, first to users, then to the special
// target of the mode, then to other entities through the manager.
void VivellyObject::Damage()
{
    GameScene* scene = Cloud::MapData::GetGameScene();
    UserInfor* rider = GetOwnerUserInfo();
    UserInfoManager* users = Manager::User();
    if (scene == nullptr || rider == nullptr || users == nullptr)
        return;
    const pf::Float3 at = rider->vSkillAimDir;
    const float range = CharStatusCalculator::GetSkillRange(*rider);
    // In the tutorial and in single training the damage is applied here directly; in other play it
    // is sent as a packet for each user hit.
    const bool local = Cloud::GameData::GetIsTutorial() || Mode::SingleTraining::IsIn(scene);
    users->ForEach(
        [&](UserInfor& user)
        {
            if (!scene->CanAtkWithoutVisible(rider, &user))
                return;
            // This is a squared distance compared with range as it stands, so range is taken in
            // squared units: a user 5 units away has q = 25. The same q goes on to the damage
            // calculation.
            const float q = (ModelPosition(user) - at).lengthSquared();
            if (q > range)
                return;
            const short damage = scene->CalculateSkillDamage(rider, kDamageType, false, q);
            if (local)
            {
                short hp = 0;
                short barrier = 0;
                scene->ProcessDamage(&user, damage, hp, barrier);
                // A local copy, because the call takes a pointer to the point and the constant
                // must stay unchanged.
                pf::Float3 point = kLocalHitPoint;
                scene->Damage(&user, hp, barrier, kDamageType, &point, rider, 0.0f, 0);
            }
            else
                SystemPacketSend::HitUserFromTank(*rider, kDamageType, user, at, damage, m_uEntityId);
        });
    const unsigned char mode = Cloud::MapData::GetMode();
    if (mode == kModeEscort || mode == kModeEscortNight)
    {
        const Mode::Escort* escort = Mode::Mgr::GetEscort();
        // Picks the snail of the team opposite the rider's: team 0 gets index 1, any other team
        // index 0.
        pf::ModelNode* snail =
            escort != nullptr ? escort->GetSnailSprite(rider->btTeam == 0 ? 1 : 0) : nullptr;
        if (snail != nullptr)
        {
            if (!snail->isVisible())
                return;
            const float q = (snail->getPosition3D() - at).lengthSquared();
            if (q <= range)
            {
                // The snail takes double damage: 150 becomes 300. The product is made in float and
                // cut back to short.
                const short damage = static_cast<short>(
                    static_cast<float>(scene->CalculateSkillDamage(rider, kDamageType, false, q)) * 2.0f);
                if (IsMine(*rider))
                    SystemPacketSend::HitSnail(*rider, kDamageType, kLocalHitPoint, damage, 0.0f);
                else
                    SystemPacketSend::HitSnailFromAiUser(*rider, kDamageType, kLocalHitPoint, damage, 0.0f);
            }
        }
    }
    else if (mode == kModeKillDevil)
        scene->SkillAttackTarget(rider, at);
    if (CEntityObjectMgr::m_pThis != nullptr)
        CEntityObjectMgr::m_pThis->ProcessGetHurtBySkillAttack(rider, at);
}

// Makes a hidden muzzle flash with its frames stored. It is not retained here: the layer owns it,
// and its own sequence removes it after playing.
pf::Billboard* VivellyObject::CreateShootBill()
{
    pf::LayerNode* layer = m_pParentLayer != nullptr ? m_pParentLayer : Cloud::MapData::GetLayer();
    if (layer == nullptr)
        return nullptr;
    pf::Rect2 frames[kMuzzleFrames];
    // Walks the sheet row by row: frame 6 is column 2, row 1, so its cell starts at (500, 250).
    for (int i = 0; i < kMuzzleFrames; ++i)
        frames[i] = pf::Rect2{static_cast<float>(i % 4) * kMuzzleFrame,
                              static_cast<float>(i / 4) * kMuzzleFrame, kMuzzleFrame, kMuzzleFrame};
    pf::Billboard* board = pf::Billboard::create(kMuzzleAtlas, frames[0]);
    if (board == nullptr)
        return nullptr;
    board->setVisible(false);
    board->setAnchorPoint(pf::Float2{0.5f, 0.5f});
    board->setScale(kMuzzleScale);
    layer->addChild(board);
    board->setCameraMask(kWorldCamera);
    StoreFrames(board, kMuzzleAtlas, frames, kMuzzleFrames, kMuzzleDelay);
    return board;
}

void VivellyObject::PlayShootEffect()
{
    pf::Billboard* board = CreateShootBill();
    if (board == nullptr)
        return;
    // Placed before it is shown, so the flash does not appear for a moment at its old position.
    board->setPosition3D(GetTankBarrelPos() + kMuzzleLift);
    board->setVisible(true);
    RunFrames(board);
    // The running animation keeps what it needs; the board holds nothing more.
    DropFrames(board);
}

pf::Billboard* VivellyObject::CreateBoomBill()
{
    pf::LayerNode* layer = m_pParentLayer != nullptr ? m_pParentLayer : Cloud::MapData::GetLayer();
    if (layer == nullptr)
        return nullptr;
    pf::Billboard* board = pf::Billboard::create();
    if (board == nullptr)
        return nullptr;
    board->setAnchorPoint(pf::Float2{0.5f, 0.5f});
    board->setScale(kBoomScale);
    layer->addChild(board);
    board->setCameraMask(kWorldCamera);
    StoreFrames(board, kBoomAtlas, kBoomFrames, 5, kBoomDelay);
    // This extra reference is for m_mapBillBoom and lets the billboard outlive its removal from
    // the layer. Explode, Release or the destructor gives it back.
    board->retain();
    return board;
}

void VivellyObject::PlayShootSound()
{
    if (m_pSpr3d != nullptr)
        GameSoundMgr::s_inst.Play(Sound(kShotSound), m_pSpr3d->getPosition3D(), kSoundRange);
}

void VivellyObject::PlayBoomSound(const pf::Float3& at)
{
    GameSoundMgr::s_inst.Play(Sound(kBoomSound), at, kSoundRange);
}

// World position of the barrel bone, so it includes the tank's present pose and turn. Without a
// model or the bone it is the zero vector.
pf::Float3 VivellyObject::GetTankBarrelPos() const
{
    if (m_pSpr3d == nullptr)
        return pf::Float3{};
    pf::BoneSocket* barrel = m_pSpr3d->getAttachNode(kBarrelBone);
    return barrel != nullptr ? barrel->getNodeToWorldTransform().translation() : pf::Float3{};
}

// Adds one bullet to the pool. The bone is checked first, since without it GetTankBarrelPos would
// start the flight at the origin.
TankBullet* VivellyObject::CreateBullet()
{
    if (m_pSpr3d == nullptr || m_pSpr3d->getAttachNode(kBarrelBone) == nullptr)
        return nullptr;
    TankBullet* bullet = TankBullet::Create();
    if (bullet == nullptr)
        return nullptr;
    // The pool's own reference, separate from the one the scene takes; it keeps a landed bullet
    // available for reuse.
    bullet->retain();
    if (m_pGameScene != nullptr)
        m_pGameScene->addChild(bullet);
    m_vecBullet.push_back(bullet);
    return bullet;
}

// Reuses the first bullet not in flight and makes a new one only when all are busy. The pool
// therefore grows to the largest number in the air at once: two overlapping shots make two
// bullets, and a later one takes the first that has landed.
void VivellyObject::ShootBullet(const pf::Float3& target)
{
    TankBullet* bullet = nullptr;
    for (TankBullet* idle : m_vecBullet)
        if (!idle->IsFlying())
        {
            bullet = idle;
            break;
        }
    if (bullet == nullptr)
        bullet = CreateBullet();
    if (bullet != nullptr && m_eTankState != VIVELLY_TANK_DESTROY)
        bullet->Shoot(GetTankBarrelPos(), target);
}

// Keeps the tank on its rider. It copies the rider's position every update instead of being
// attached, so the tank has its own parent and visibility.
void VivellyObject::move()
{
    const UserInfor* rider = GetOwnerUserInfo();
    if (rider == nullptr || rider->pCharModel == nullptr || m_pSpr3d == nullptr)
        return;
    m_pSpr3d->setPosition3D(rider->pCharModel->getPosition3D());
    SetRotation();
}

void VivellyObject::SetRotation()
{
    const UserInfor* rider = GetOwnerUserInfo();
    if (rider == nullptr || rider->pCharModel == nullptr || m_pSpr3d == nullptr)
        return;
    // Only the turn is taken from the rider's world matrix; its position is handled by move. It
    // goes into the additional transform, so the model's own rotation stays as Create set it.
    const pf::Quat turn = pf::Quat::FromMatrix(rider->pCharModel->getNodeToWorldTransform());
    m_pSpr3d->setAdditionalTransform(pf::Matrix4::Rotation(turn));
}

// Undoes HideUserWeaponCostume and must cover the same parts, or something would stay hidden after
// the tank is gone. Both removal paths call it while the owner can still be looked up.
void VivellyObject::ShowUserWeapon()
{
    UserInfor* rider = GetOwnerUserInfo();
    if (rider == nullptr || rider->pCharModel == nullptr)
        return;
    if (pf::BoneSocket* hand = rider->pCharModel->getAttachNode(kRiderWeaponBone))
        hand->setVisible(true);
    if (rider->pCostumeModel[kCostumeBodySlot] != nullptr)
        rider->pCostumeModel[kCostumeBodySlot]->setVisible(true);
    if (rider->pCostumeModel[kCostumeBackSlot] != nullptr)
        rider->pCostumeModel[kCostumeBackSlot]->setVisible(true);
}

// Hides the weapon hand and the body and back costumes while the rider is in the tank. Slots
// without a costume are skipped.
void VivellyObject::HideUserWeaponCostume()
{
    UserInfor* rider = GetOwnerUserInfo();
    if (rider == nullptr || rider->pCharModel == nullptr)
        return;
    if (pf::BoneSocket* hand = rider->pCharModel->getAttachNode(kRiderWeaponBone))
        hand->setVisible(false);
    if (rider->pCostumeModel[kCostumeBodySlot] != nullptr)
        rider->pCostumeModel[kCostumeBodySlot]->setVisible(false);
    if (rider->pCostumeModel[kCostumeBackSlot] != nullptr)
        rider->pCostumeModel[kCostumeBackSlot]->setVisible(false);
}

// Follows the rider and advances the bullets once the set-up is over. Nothing of this runs in NONE
// or DESTROY, apart from the base update.
void VivellyObject::OnUpdate(float dt)
{
    CEntityObject::OnUpdate(dt);
    if (m_pGameScene == nullptr || m_eTankState == VIVELLY_TANK_NONE || m_eTankState == VIVELLY_TANK_DESTROY)
        return;
    const UserInfor* me = GetSendUser();
    // Only the owner's side decides that the tank must go: when its user has changed to another
    // hero or has the dead bit set.
    if (me != nullptr && me->uUserSeq == m_uOwnerUserSeq &&
        (me->btChar != kHero || (me->uState & kMotionDead) != 0))
    {
        // Set before either path, so the next update returns early and the removal is requested
        // once. StartDestroyAction can still run, because it checks for its own action's tag and
        // not for this state.
        m_eTankState = VIVELLY_TANK_DESTROY;
        if (Mode::SingleTraining::IsIn(m_pGameScene))
            // May remove the tank once its delay is over: nothing of it is read after this.
            StartDestroyAction();
        else
            SendDestroyEntityObject();
        return;
    }
    move();
    for (TankBullet* bullet : m_vecBullet)
        bullet->OnUpdate(dt);
}

// Plays the removal and leads to DestroyMySelf. While the removal action is on the model further
// calls are ignored, so the flash, the sound and the final call are not doubled.
void VivellyObject::StartDestroyAction()
{
    if (m_pSpr3d == nullptr)
    {
        // Nothing to wait on: the tank goes at once.
        m_eTankState = VIVELLY_TANK_DESTROY;
        ShowUserWeapon();
        DestroyMySelf();
        return;
    }
    if (m_pSpr3d->getActionByTag(kTagDestroy) != nullptr)
        return;
    m_eTankState = VIVELLY_TANK_DESTROY;
    // Puts the rider back into ordinary motion, passing 1 when the move bit is set and 0
    // otherwise.
    if (UserInfor* rider = GetOwnerUserInfo())
        if (m_pGameScene != nullptr)
            m_pGameScene->OnMotion(rider, (rider->uState & kMotionMove) != 0 ? 1 : 0, true);
    if (m_pBillDie != nullptr && m_pBillDie->getUserData() != nullptr)
    {
        m_pBillDie->setPosition3D(m_pSpr3d->getPosition3D());
        m_pBillDie->setVisible(true);
        // Clears earlier actions so that the frames and the timed removal start together. The four
        // frames at 0.05 s last 0.2 s, the same as the delay before the flash leaves the layer.
        m_pBillDie->stopAllActions();
        RunFrames(m_pBillDie);
        // Out of the layer once it has played, the tank being gone by then.
        m_pBillDie->runAction(
            pf::Sequence::create({pf::Delay::create(kDieDelay * 4.0f), pf::RemoveSelf::create()}));
    }
    ShowUserWeapon();
    // A set-up still waiting would otherwise turn the state back to IDLE, hide the rider's weapon
    // and show the tank again during its removal.
    m_pSpr3d->stopActionByTag(kTagSetup);
    // The tank is hidden at once but exists for kDestroyDelay more. The callback uses this object,
    // so it relies on Release stopping the model's actions if the tank goes earlier.
    pf::Action* removal = pf::Sequence::create({pf::Hide::create(), pf::Delay::create(kDestroyDelay),
                                                pf::Call::create([this] { DestroyMySelf(); })});
    removal->setTag(kTagDestroy);
    m_pSpr3d->runAction(removal);
    m_sHP = 0;
    GameSoundMgr::s_inst.Play(Sound(kDestroySound), m_pSpr3d->getPosition3D(), kSoundRange);
}
