/*
 * Runs a drone that bobs above its owner, picks a user in sight and shoots at alternating
 * intervals. Create builds the model, then the stats and flashes; afterwards OnUpdate drives the
 * drone by m_nState. On the owner's client SearchTarget switches it to shooting, and ShootTarget
 * fires, deals or sends the damage and falls back through LoseTarget. Other clients repeat the
 * movement and play shots on their own clock. The flashes are children of the model with their
 * animation as user data, so Release drops those animations before Clear forgets the pointers.
 */
#include "Hero/PlugObject.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/CEffectMgr.h"
#include "Hero/SkillObjectShot.h"
#include "Map/GridMap.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "System/CharStatusCalculator.h"
#include "System/SystemShotLine.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCollision.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <limits>
#include <string>

namespace
{
constexpr const char* kLogTag = "PlugObject";
constexpr std::uint32_t kLightMask = 1;
constexpr unsigned int kMotionDead = 16;
// The removal's tag: it runs once.
constexpr int kTagDestroy = 0x504C;

// The muzzle flash: three 200 x 200 frames in a row, played once at 0.04 s a frame.
constexpr pf::Rect2 kShotFrames[] = {{0, 0, 200, 200}, {200, 0, 200, 200}, {400, 0, 200, 200}};
const pf::Float2 kShotPivot{100.0f, 100.0f};
constexpr float kShotScale = 0.12f;
constexpr float kShotFrameDelay = 0.04f;
const pf::Float3 kShotAt{0.0f, 0.0f, 10.0f};
constexpr float kShotReach = 10.0f;

// The turret's destroy flash.
constexpr pf::Rect2 kFlashFrames[] = {
    {0, 400, 250, 220}, {250, 400, 250, 220}, {500, 400, 250, 220}, {750, 400, 250, 220}};
const pf::Float2 kFlashPivot{120.0f, 619.0f};
constexpr float kFlashScale = 0.12f;
constexpr float kFlashFrameDelay = 0.05f;

const pf::RgbaF kLineColour{13.0f / 255.0f, 252.0f / 255.0f, 169.0f / 255.0f, 1.0f};

// Kept as strings once, so that a shot's sound allocates nothing.
const std::string& ShotSound()
{
    static const std::string file(PlugObject::kShotSound);
    return file;
}

const std::string& DestroySound()
{
    static const std::string file(PlugObject::kDestroySound);
    return file;
}

pf::Float3 ModelPosition(const UserInfor& user)
{
    return user.pCharModel != nullptr ? user.pCharModel->getPosition3D() : user.vPosition;
}

// The position is the centre of the box, so checkCollision has to allow for half the height when
// it places the drone under something.
pf::Box3 DroneBox(const pf::Float3& at)
{
    const pf::Float3 half{PlugObject::kHalfWidth, PlugObject::kHalfHeight, PlugObject::kHalfWidth};
    return pf::Box3(at - half, at + half);
}
} // namespace

// A model that fails to load does not fail the creation: the drone then has no flashes, and the
// methods that need m_pSpr3d return early.
PlugObject* PlugObject::Create()
{
    PlugObject* drone = CreateKind<PlugObject>(nullptr);
    if (drone == nullptr)
        return nullptr;
    if (pf::ModelNode* model = pf::ModelNode::create(kModelFile))
    {
        drone->m_model = model;
        model->setPosition3D(pf::Float3{});
        model->setRotation3D(pf::Float3{});
        model->setScale(kModelScale);
        model->setLightMask(kLightMask);
        drone->SetSprite3D(model);
    }
    drone->m_nState = kStateHovering;
    drone->m_sDamage = CharStatusCalculator::GetSkillDamage(kHero);
    drone->m_sHP = CharStatusCalculator::GetSkillObjectMaxHP(kHero);
    drone->m_sMaxHP = drone->m_sHP;
    // Both calls hang their flash on the model and do nothing without one, so they have to follow
    // SetSprite3D.
    drone->CreateDroneShootSprite();
    drone->CreateAction();
    return drone;
}

PlugObject* PlugObject::Create(pf::LayerNode* layer)
{
    PlugObject* drone = Create();
    if (drone != nullptr)
        drone->SetParentLayer(layer);
    return drone;
}

// After a Release this finds an empty deque and a null destroy flash, so no animation is released
// twice. The body runs before the m_model member is destroyed.
PlugObject::~PlugObject()
{
    for (pf::Billboard* board : m_dqShootSprite)
        DropAnimation(board);
    DropAnimation(m_pBillDestroy);
    std::deque<pf::Billboard*>().swap(m_dqShootSprite);
}

bool PlugObject::Initialize()
{
    if (!CEntityObject::Initialize())
        return false;
    Clear();
    return true;
}

// Forgets the flash pointers without releasing the animations behind them, so a caller with live
// flashes must pass them to DropAnimation first, as Release does. The first-shot flag and the
// short interval start anew here too.
void PlugObject::Clear()
{
    m_fLastShootTime = 0.0f;
    m_bFirstShoot = true;
    m_bShortInterval = true;
    m_uOwnerUserSeq = 0;
    m_btTeam = 0;
    m_nState = 0;
    m_dwTargetUserSeq = 0;
    m_sDamage = 0;
    m_pBillDestroy = nullptr;
    m_fYPosGap = kRestHeight;
    m_eMoveDirection = PLUG_DRONE_MOVE_DOWN;
    m_vShootPos = pf::Float3{};
    m_dqShootSprite.clear();
}

void PlugObject::Release()
{
    for (pf::Billboard* board : m_dqShootSprite)
        DropAnimation(board);
    DropAnimation(m_pBillDestroy);
    // A pending removal must not call into a drone that is already gone.
    if (m_pSpr3d != nullptr)
        m_pSpr3d->stopActionByTag(kTagDestroy);
    // Comes after the loop and the stopped removal, for it empties the deque and resets the
    // destroy flash that they work on.
    Clear();
    CEntityObject::Release();
    // Let go last, so that the model is still held while the base class releases its part.
    m_model.reset();
}

// Gives up the reference to the animation kept in the board's user data. The action is stopped
// before the release, and the cleared user data makes a second call on the same board do nothing.
void PlugObject::DropAnimation(pf::Billboard* board)
{
    if (board == nullptr)
        return;
    if (auto* action = static_cast<pf::Action*>(board->getUserData()))
    {
        board->stopAction(action);
        board->setUserData(nullptr);
        action->release();
    }
}

void PlugObject::CreateHPUI()
{
    CreateTeamHPBar(m_btTeam);
}

void PlugObject::UpdateHPUI()
{
    UpdateTeamHPBar(m_btTeam);
}

void PlugObject::SetOwnerUserSeq(std::uint32_t seq)
{
    m_uOwnerUserSeq = seq;
    SetOwnerUserInfo();
}

// Looks the owner up just to log a warning when the id is 0 or not in the registry; the result is
// not stored. The methods that need the owner ask getOnwerUserInfo at the time of use.
void PlugObject::SetOwnerUserInfo()
{
    const UserInfoManager* users = Manager::User();
    UserInfor* found = nullptr;
    if (users != nullptr && m_uOwnerUserSeq != 0)
        users->ForEachIf(
            [&](UserInfor& user)
            {
                if (user.uUserSeq != m_uOwnerUserSeq)
                    return true;
                found = &user;
                return false;
            });
    if (found == nullptr)
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "drone %u: owner %u is not in the match",
                                 m_uEntityId, m_uOwnerUserSeq);
}

// Searched anew on each call, so the answer can turn null from one frame to the next when the
// owner leaves; callers have to test it.
UserInfor* PlugObject::getOnwerUserInfo() const
{
    return GetOwnerUserInfo(Manager::User());
}

// Puts the first diffuse texture of the model file's first material on the model. The team is not
// consulted, and if the data, the material or the texture is missing the present texture stays.
void PlugObject::SetMaterialOnTeam()
{
    if (m_pSpr3d == nullptr)
        return;
    const pf::ModelData* data = pf::ModelDataCache::Get().Find(kModelFile);
    const pf::MaterialRecord* material = data != nullptr ? data->MaterialAt(0) : nullptr;
    const pf::TextureRecord* texture =
        material != nullptr ? material->FirstTexture(pf::TextureUsage::Diffuse) : nullptr;
    if (texture != nullptr)
        m_pSpr3d->setTexture(texture->file);
}

pf::Billboard* PlugObject::MakeDestroyFlash()
{
    if (m_pSpr3d == nullptr)
        return nullptr;
    pf::Billboard* flash = CEffectMgr::CreateBillBoard(kFlashAtlas, kFlashFrames, kFlashPivot, kFlashScale, 4,
                                                       kFlashFrameDelay, false);
    if (flash == nullptr)
        return nullptr;
    // Built at the centre of the model's box, in the model's own space; nothing shows it.
    const pf::Float3 centre = m_pSpr3d->getWorldToNodeTransform().transformPoint(GetAABB().center());
    // The box centre is in world space while a child's position is relative to its parent, hence
    // the conversion through the model's inverse transform.
    flash->setPosition3D(centre);
    flash->setVisible(false);
    m_pSpr3d->addChild(flash);
    return flash;
}

// Builds the flash once; a further call keeps the one that is there, so its animation is not lost.
void PlugObject::CreateAction()
{
    if (m_pBillDestroy != nullptr)
        return;
    m_pBillDestroy = MakeDestroyFlash();
}

void PlugObject::StartDestroyAction()
{
    if (m_pSpr3d == nullptr)
    {
        // Nothing to wait on: the drone goes at once rather than stay registered.
        m_nState = kStateDestroyed;
        DestroyMySelf();
        return;
    }
    // The pending action is the guard, not the state: OnUpdate has already set kStateDestroyed
    // when it calls this. Without the test a second call would queue a second DestroyMySelf.
    if (m_pSpr3d->getActionByTag(kTagDestroy) != nullptr)
        return;
    m_nState = kStateDestroyed;
    if (pf::Billboard* flash = MakeDestroyFlash())
    {
        // The old flash was placed when the drone was created. Its animation is released before
        // the pointer moves to the new one, since nothing would reach it afterwards.
        DropAnimation(m_pBillDestroy);
        m_pBillDestroy = flash;
    }
    pf::Action* removal = pf::Sequence::create(
        {pf::Delay::create(kDestroyDelay), pf::Call::create([this] { DestroyMySelf(); })});
    // The tag is how the guard above and Release find this action, whose callback holds a bare
    // pointer to the drone.
    removal->setTag(kTagDestroy);
    m_pSpr3d->runAction(removal);
    m_pSpr3d->setVisible(false);
    m_sHP = 0;
    GameSoundMgr::s_inst.Play(DestroySound(), m_pSpr3d->getPosition3D(), kSoundRange);
}

void PlugObject::ReportState()
{
    // The shooting range has no server to tell.
    if (!Mode::SingleTraining::IsIn(m_pGameScene))
        SendChangeStateEntityObject();
}

// The state and the target are changed before the report, so that it goes out with the drone
// already hovering.
void PlugObject::LoseTarget()
{
    m_nState = kStateHovering;
    m_dwTargetUserSeq = 0;
    ReportState();
}

// Answers and takes the shot in one step: true restarts the interval, so ask only when a shot will
// follow. With the first shot at time t, the next can come just after t + kShortInterval, the
// third just after a further kLongInterval, then short again. Losing a target does not reset this
// rhythm.
bool PlugObject::CanShootTime()
{
    const float now = Cloud::GameData::GetGameTime();
    if (m_bFirstShoot)
        m_bFirstShoot = false;
    else
    {
        const float interval = m_bShortInterval ? kShortInterval : kLongInterval;
        if (!(now > m_fLastShootTime + interval))
            return false;
        // Flipped only when a timed shot is granted; the first shot leaves it alone, so the short
        // interval comes first.
        m_bShortInterval = !m_bShortInterval;
    }
    m_fLastShootTime = now;
    return true;
}

void PlugObject::PlayShootSound()
{
    if (m_pSpr3d != nullptr)
        GameSoundMgr::s_inst.Play(ShotSound(), m_pSpr3d->getPosition3D(), kSoundRange);
}

// Reuses flashes as a ring with the oldest in front. If that one is still visible, the shots
// overlap and a new flash is added; otherwise it plays again and moves to the back. With A hidden
// in front of B, A is shown and the order becomes B, A.
void PlugObject::PlayShootEffect()
{
    if (m_pSpr3d == nullptr)
        return;
    pf::Billboard* oldest = m_dqShootSprite.empty() ? nullptr : m_dqShootSprite.front();
    if (oldest == nullptr || oldest->isVisible())
    {
        CreateDroneShootSprite();
        return;
    }
    oldest->setVisible(true);
    if (auto* animation = static_cast<pf::Action*>(oldest->getUserData()))
    {
        // The same action object is run again each time, so its earlier run has to be off the node
        // first.
        oldest->stopAllActions();
        oldest->runAction(animation);
    }
    m_vShootPos = m_pSpr3d->getPosition3D() + m_pSpr3d->getNodeToWorldTransform().back() * kShotReach;
    // Oldest to the back in place: popping and pushing would free and take the deque's blocks.
    std::rotate(m_dqShootSprite.begin(), m_dqShootSprite.begin() + 1, m_dqShootSprite.end());
}

// The new flash starts playing at once, even the one made during Create, and goes to the back of
// the deque as the newest.
void PlugObject::CreateDroneShootSprite()
{
    if (m_pSpr3d == nullptr)
        return;
    pf::Billboard* flash = CEffectMgr::CreateBillBoard(kShotAtlas, kShotFrames, kShotPivot, kShotScale, 3,
                                                       kShotFrameDelay, false);
    if (flash == nullptr)
        return;
    flash->setVisible(true);
    // Refreshed here and in PlayShootEffect, so each shot's tracer starts from where the drone is
    // now.
    m_vShootPos = m_pSpr3d->getPosition3D() + m_pSpr3d->getNodeToWorldTransform().back() * kShotReach;
    flash->setPosition3D(kShotAt);
    if (auto* animation = static_cast<pf::Action*>(flash->getUserData()))
        flash->runAction(animation);
    m_pSpr3d->addChild(flash);
    if (m_pParentLayer != nullptr)
        flash->setCameraMask(m_pParentLayer->getCameraMask());
    m_dqShootSprite.push_back(flash);
}

// Turns the drone round only at the far end of its present direction. Falling, it passes the rest
// height and goes on until it is kBob below; rising, until it is kBob above. Between the two
// limits the direction holds, so it cannot flicker.
PlugObject::ePlugDrone_Move_Direction
PlugObject::changeMoveDirection(ePlugDrone_Move_Direction direction) const
{
    const UserInfor* owner = getOnwerUserInfo();
    if (m_pSpr3d == nullptr || owner == nullptr)
        return direction;
    const float off = m_pSpr3d->getPosition3D().y - (owner->vPosition.y + kRestHeight);
    if (direction == PLUG_DRONE_MOVE_DOWN && off <= -kBob)
        return PLUG_DRONE_MOVE_UP;
    if (direction == PLUG_DRONE_MOVE_UP && off >= kBob)
        return PLUG_DRONE_MOVE_DOWN;
    return direction;
}

void PlugObject::move(float dt)
{
    const UserInfor* owner = getOnwerUserInfo();
    if (m_pSpr3d == nullptr || owner == nullptr)
        return;
    const float step = m_eMoveDirection == PLUG_DRONE_MOVE_UP ? dt : -dt;
    // The step is the frame time itself, so the gap changes by one unit a second: 0.02 for a frame
    // of 0.02 s.
    SetYPosGap(step);
    const pf::Float3 oldPos = m_pSpr3d->getPosition3D();
    // Taken straight from the owner's position with only the height differing, so the drone
    // follows sideways without lag.
    const pf::Float3 newPos = owner->vPosition + pf::Float3{0.0f, m_fYPosGap, 0.0f};
    m_pSpr3d->setPosition3D(newPos);
    // On a hit checkCollision has already moved the drone and turned it downwards. Taking the step
    // back keeps the gap from growing while something blocks the way.
    if (checkCollision(oldPos, newPos))
        SetYPosGap(-step);
    // Comes last because it measures the height the drone ended at, after any push downwards.
    m_eMoveDirection = changeMoveDirection(m_eMoveDirection);
}

// More than a test: on a hit it also moves the drone and sets its direction. The lambda returns
// true to go on to the next object and false to stop at the first overlap.
bool PlugObject::checkCollision(const pf::Float3& oldPos, const pf::Float3& newPos)
{
    if (m_pSpr3d == nullptr)
        return false;
    pf::Box3 swept = DroneBox(newPos);
    // Covers the old and the new place together, so a fast move cannot jump over a thin object
    // between them.
    swept.merge(DroneBox(oldPos));
    bool hit = false;
    // The first overlapping object puts the drone under it.
    const auto test = [&](const MapObject* object)
    {
        if (object == nullptr || object->m_pSpr3d == nullptr)
            return true;
        const pf::Box3& box = object->m_pSpr3d->getWorldBox();
        if (!box.intersects(swept))
            return true;
        pf::Float3 at = m_pSpr3d->getPosition3D();
        // Leaves the drone's top kCeilingGap below the object. If the object's underside were at
        // 50, the half height 4 and the gap 1, the centre would go to 45 and the top to 49. An
        // overlap from the side is treated the same way.
        at.y = box.min.y - kHalfHeight - kCeilingGap;
        m_pSpr3d->setPosition3D(at);
        m_eMoveDirection = PLUG_DRONE_MOVE_DOWN;
        hit = true;
        return false;
    };
    const unsigned char slot = Cloud::MapData::GetMapType();
    if (Cloud::GameData::GetIsOptimizeTest())
    {
        GridMap* grid = Cloud::MapData::GetGridMap(slot);
        GridMap::sRangeResult range;
        if (grid == nullptr || !grid->calcCellIdxRangeByAABB(swept, range))
            return false;
        // An object can be listed in several cells. The flags make sure it is tested once per
        // call, and they have to be cleared first because the previous call leaves them set.
        grid->clearCheckedFlags();
        for (int row = range.iFirstRow; row <= range.iLastRow; ++row)
            for (int column = range.iFirstCol; column <= range.iLastCol; ++column)
            {
                const GridMap::Cell* cell = grid->getCell(row, column);
                if (cell == nullptr)
                    continue;
                for (MapObject* object : cell->m_listObjects)
                {
                    if (object == nullptr || grid->getCheckedFlag(object))
                        continue;
                    grid->setCheckedFlag(object, true);
                    if (!test(object))
                        return true;
                }
            }
        return hit;
    }
    // No grid is built: every collision object of the slot is a candidate.
    if (CPList* objects = Cloud::MapData::GetMapCollisionObjects(slot))
        for (CPList::__Position at = objects->GetHeadPosition(); at != nullptr;)
            if (!test(static_cast<const MapObject*>(objects->GetNext(at))))
                return true;
    return hit;
}

// The factor is the share of the turn to cover, 0 for none and 1 for all. The result is set as an
// additional transform, apart from the model's own rotation.
void PlugObject::SetDroneTransform(const pf::Quat& from, const pf::Quat& to, float factor)
{
    if (m_pSpr3d != nullptr)
        m_pSpr3d->setAdditionalTransform(pf::Matrix4::Rotation(pf::Quat::Slerp(from, to, factor)));
}

// OnUpdate passes the frame time as the factor, so the drone eases towards the owner's facing: at
// 0.02 s and 90 degrees apart it turns by 1.8 degrees.
void PlugObject::SetNormalStateDroneRotate(float factor)
{
    const UserInfor* owner = getOnwerUserInfo();
    if (m_pSpr3d == nullptr || owner == nullptr || owner->pCharModel == nullptr)
        return;
    SetDroneTransform(pf::Quat::FromMatrix(m_pSpr3d->getNodeToWorldTransform()),
                      pf::Quat::FromMatrix(owner->pCharModel->getNodeToWorldTransform()), factor);
}

void PlugObject::SetShootStateDroneRotate(const pf::Float3& directionIn, float factor)
{
    if (m_pSpr3d == nullptr)
        return;
    const pf::Float3 direction = directionIn.normalized();
    const pf::Matrix4 world = m_pSpr3d->getNodeToWorldTransform();
    const pf::Float3 up = world.up();
    // Two cross products make three axes at right angles. With up (0, 1, 0) and direction (0, 0,
    // 1), right is (1, 0, 0) and upright is (0, 1, 0), which is no turn at all. Swapping the
    // operands would mirror the axes.
    const pf::Float3 right = up.cross(direction).normalized();
    const pf::Float3 upright = direction.cross(right).normalized();
    // A direction along the up axis leaves no side axis: keep the current turn.
    if (direction.isZero() || right.isZero())
        return;
    pf::Matrix4 turn;
    turn.setColumn(0, pf::Float4{right, 0.0f});
    turn.setColumn(1, pf::Float4{upright, 0.0f});
    turn.setColumn(2, pf::Float4{direction, 0.0f});
    SetDroneTransform(pf::Quat::FromMatrix(world), pf::Quat::FromMatrix(turn), factor);
}

// Runs on the owner's client. The walk does not stop at a match, so with several users in range
// and in sight the last one in registry order becomes the target, not the nearest.
bool PlugObject::SearchTarget()
{
    UserInfoManager* users = Manager::User();
    UserInfor* me = GetSendUser();
    if (m_pGameScene == nullptr || m_pSpr3d == nullptr || users == nullptr || me == nullptr)
        return false;
    GameScene& scene = *m_pGameScene;
    const pf::Float3 origin = GetAABB().center();
    const float detect = CharStatusCalculator::GetSkillObjectDetectRange(kHero);
    bool taken = false;
    users->ForEach(
        [&](UserInfor& user)
        {
            // Must stay ahead of the lines below, which read the user's model directly.
            if (!SkillObjectShot::IsCandidate(scene, me, user))
                return;
            const pf::Float3 toward = user.pCharModel->getWorldBox().center() - origin;
            const float distance = toward.length();
            if (!(detect > distance))
                return;
            float sight = distance;
            // A map object on the way to the user blocks the view, so the user is passed over.
            if (scene.SearchNearMapObject(pf::Ray3(origin, toward.normalized()), &sight, nullptr, true))
                return;
            m_dwTargetUserSeq = user.uUserSeq;
            // Not reported here: the other clients hear of the target with the report that follows
            // each shot.
            m_nState = kStateShooting;
            taken = true;
        });
    return taken;
}

// Checks range, then what the line of fire meets, then turns, and only then asks the clock. A
// target that is gone, out of range or covered sends the drone back to hovering, and the next
// update searches again.
void PlugObject::ShootTarget(float dt)
{
    UserInfoManager* users = Manager::User();
    UserInfor* me = GetSendUser();
    if (m_pGameScene == nullptr || m_pSpr3d == nullptr || users == nullptr || me == nullptr)
        return;
    GameScene& scene = *m_pGameScene;
    UserInfor* target = scene.FindUser(m_dwTargetUserSeq);
    const pf::Float3 from = m_pSpr3d->getPosition3D();
    if (target == nullptr || target->pCharModel == nullptr ||
        (target->vPosition - from).length() > CharStatusCalculator::GetSkillObjectAttackRange(*me))
    {
        LoseTarget();
        return;
    }
    const pf::Float3 targetAt = ModelPosition(*target);
    const pf::Float3 origin = GetAABB().center();
    const pf::Float3 direction = (targetAt - from).normalized();
    const pf::Ray3 ray(origin, direction);
    float best = std::numeric_limits<float>::max();
    // The nearest map object comes first, since its distance in best is what the user test then
    // starts from.
    scene.SearchNearMapObject(ray, &best, nullptr, true);

    bool onShield = false;
    // The user found on the ray takes the damage, and that need not be the one being aimed at.
    UserInfor* hit = SkillObjectShot::NearestUserOnRay(scene, me, *users, ray, best, onShield);
    if (hit == nullptr)
    {
        LoseTarget();
        return;
    }
    // The point best units along the ray, relative to the target's model. A point at (3, 12, 40)
    // and a model at (3, 8, 41) give (0, 4, -1).
    pf::Float3 offset = origin + direction * best - targetAt;
    // The height is dropped so that the drone turns level instead of tilting. It turns on frames
    // without a shot as well.
    SetShootStateDroneRotate(pf::Float3{direction.x, 0.0f, direction.z}, kShootTurnRate * dt);
    // Asked only now, with a user on the ray, so that frames without a hit do not use up the
    // interval.
    if (!CanShootTime() || IsElectrified())
        return;
    const unsigned char damageType = onShield ? kDamageShield : scene.GetSecondDamageType(hit);
    PlayShootSound();
    // Has to come before the tracer below, because it brings m_vShootPos up to date.
    PlayShootEffect();
    if (Mode::SingleTraining::IsIn(&scene))
    {
        short hp = 0;
        short barrier = 0;
        // The shooting range settles the hit locally: ProcessDamage supplies the health and
        // barrier values that Damage then takes. Elsewhere the hit goes out as a packet.
        scene.ProcessDamage(hit, m_sDamage, hp, barrier);
        scene.Damage(hit, hp, barrier, kHitKind, &offset, me, 0.0f, 0);
    }
    else if (const UserInfor* owner = getOnwerUserInfo())
        SystemPacketSend::HitUserFromDrone(*owner, damageType, *hit, offset, m_sDamage, m_uEntityId);
    const pf::Float3 lineTo = (target->pCharModel->getWorldBox().center() - m_vShootPos).normalized();
    SystemShotLine::Add(m_vShootPos, m_vShootPos + lineTo * best, kLineColour);
    ReportState();
}

// The owner's client decides on targets, damage and removal; the others only imitate. A destroyed
// drone stops at the top, so nothing moves or fires while its removal is pending.
void PlugObject::OnUpdate(float dt)
{
    CEntityObject::OnUpdate(dt);
    if (m_pGameScene == nullptr || m_nState == kStateDestroyed)
        return;
    // Without its owner the drone stands where it is until the server's destroy.
    if (getOnwerUserInfo() == nullptr)
        return;
    if (IsOwnersClient())
    {
        const UserInfor* me = GetSendUser();
        if (me->btChar != kHero || UtilChar::IsInState(*me, kMotionDead))
        {
            // Set before the request, so the next update returns early and the removal is asked
            // for once.
            m_nState = kStateDestroyed;
            if (Mode::SingleTraining::IsIn(m_pGameScene))
                // May remove the drone at once: nothing of it is read after this.
                StartDestroyAction();
            else
                SendDestroyEntityObject();
            return;
        }
        move(dt);
        if (m_nState == kStateHovering)
        {
            // A new target ends the update, so the first shot comes with the next one at the
            // earliest.
            if (SearchTarget())
                return;
            SetNormalStateDroneRotate(dt);
        }
        else if (m_nState == kStateShooting && !IsElectrified())
            ShootTarget(dt);
        return;
    }
    // Each client moves the drone from its own copy of the owner's position.
    move(dt);
    if (m_nState == kStateHovering)
        SetNormalStateDroneRotate(dt);
    else if (m_nState == kStateShooting && !IsElectrified() && CanShootTime())
    {
        // Sound and flash only: no ray, damage or report. The electrified test stands before
        // CanShootTime, so a stunned drone does not use up its interval.
        PlayShootSound();
        PlayShootEffect();
    }
}
