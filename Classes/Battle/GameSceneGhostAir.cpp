// The ghost step onto the map object under the crosshair and the air jump.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/EffectMgr.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "UtilFunction/UtilEffect.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/World3D.h"

#include <limits>

namespace
{
// Runs the per-motion steps of two movement skills. UpdateGhostSkill reads the skill's motion
// clock in two stages: it first hides the local player, then looks for a landing spot along the
// camera's view and either moves the player there or fades the model back in where it stood.
// FindLanding picks the surface and FindRoom checks that a body fits on it, using BlocksBody.
// UpdateAirSkill fills in the launch state of the given user and starts the jump motion. Outside
// single training, both skills report their result by packet.
constexpr unsigned char kBot = 2;
constexpr unsigned char kModeBottle = 0;
constexpr unsigned int kStateMove = 1;
constexpr unsigned int kStateSkill = 256;
constexpr int kMotionJump = 2;
constexpr float kGhostFadeOut = 0.6f;
constexpr float kGhostMove = 0.86f;
constexpr float kGhostFadeInMoved = 1.0f;
constexpr float kGhostFadeInStayed = 0.3f;
// Each blocking object pushes the landing point this far back toward the camera.
constexpr float kGhostBackOff = 3.0f;
// A second move back gives the step up; it also bounds the walk when the direction is degenerate.
constexpr int kGhostMaxBackOffs = 2;
constexpr float kAirClockBattleRoyal = -0.28f;
constexpr float kAirClock = -0.45f;
constexpr float kAirFlySpeed = 0.1f;
constexpr std::uint8_t kOpaque = 255;
// The body box around the point under the feet.
const pf::Float3 kBodyMin{-3.0f, 0.0f, -3.0f};
const pf::Float3 kBodyMax{3.0f, 7.5f, 3.0f};

bool Crossed(float previous, float current, float moment)
{
    // True only in the frame where the clock passes the moment: 0.84 to 0.87 crosses 0.86, while
    // the next frame, starting from 0.87, does not.
    return previous < moment && current >= moment;
}

bool IsZero(const pf::Float3& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

pf::SceneNode* Helmet(const UserInfor& user)
{
    return user.pBodyModel[0];
}

void FadeIn(pf::SceneNode* node, float seconds)
{
    if (node)
        node->runAction(pf::FadeIn::create(seconds));
}

// The nearest top or side the ray enters among the collision objects that are drawn solid (or never
// turn see-through); boxes holding the ray's origin are passed over.
bool FindLanding(CPList* objects, const pf::Ray3& ray, pf::Float3& point, pf::Float3& normal)
{
    if (objects == nullptr)
        return false;
    float nearest = std::numeric_limits<float>::max();
    bool found = false;
    for (CPList::__Position at = objects->GetHeadPosition(); at != nullptr;)
    {
        auto* object = static_cast<MapObject*>(objects->GetNext(at));
        if (object == nullptr || object->m_pSpr3d == nullptr || !object->m_bEnable)
            continue;
        // A partly faded object cannot be landed on unless it is flagged to ignore opacity.
        // BlocksBody has no such test, so the same faded object still takes up room.
        if (object->m_pSpr3d->getOpacity() != kOpaque && !object->m_bSkipOpacity)
            continue;
        const pf::Box3 box = object->m_pSpr3d->getWorldBox();
        if (box.containsPoint(ray.origin))
            continue;
        pf::Float3 hitNormal;
        pf::Float3 hitPoint;
        // nearest is carried from box to box and not reset, so a later object replaces the result
        // only when the ray meets it sooner.
        if (ray.HitBox(box, nearest, &hitNormal, &hitPoint))
        {
            point = hitPoint;
            normal = hitNormal;
            found = true;
        }
    }
    return found;
}

bool BlocksBody(CPList* objects, const pf::Box3& body)
{
    if (objects == nullptr)
        return false;
    for (CPList::__Position at = objects->GetHeadPosition(); at != nullptr;)
    {
        auto* object = static_cast<MapObject*>(objects->GetNext(at));
        if (object == nullptr || object->m_pSpr3d == nullptr || !object->m_bEnable)
            continue;
        if (object->m_pSpr3d->getWorldBox().intersects(body))
            return true;
    }
    return false;
}

// The point the body fits at, moved back along the ray once per blocking object; false once the
// moves back reach the limit.
bool FindRoom(CPList* objects, const pf::Float3& direction, pf::Float3& point)
{
    // With two tries, the spot itself is tested, then one 3 units back. If that is blocked too,
    // the point moves to 6 units back, but the loop ends without testing it and the step fails.
    for (int moves = 0; moves < kGhostMaxBackOffs; ++moves)
    {
        if (!BlocksBody(objects, pf::Box3(point + kBodyMin, point + kBodyMax)))
            return true;
        point = point - direction * kGhostBackOff;
    }
    return false;
}
} // namespace

void GameScene::UpdateGhostSkill(UserInfor* user)
{
    UserInfor* me = UserInfoManager::MyClient;
    if (user == nullptr || me == nullptr)
        return;
    // The flag is cleared below, so the vanishing runs once per skill start even though the time
    // condition stays true afterwards.
    if (user->bGhostSkillStart && user->fPrevMotionTime >= kGhostFadeOut)
    {
        if (me->pCharModel)
        {
            me->pCharModel->setVisible(false);
            // Opacity drops to zero along with visibility because the second stage makes the model
            // visible again and relies on FadeIn to bring it up from nothing.
            me->pCharModel->setOpacity(0);
        }
        if (pf::SceneNode* helmet = Helmet(*me))
            helmet->setOpacity(0);
        UtilEffect::Skill::ShowEffect(*me, pf::Float3{});
        user->bGhostSkillStart = false;
    }
    if (!Crossed(user->fPrevMotionTime, user->fMotionTime, kGhostMove) || user->btUserType == kBot)
        return;

    if (me->pCharModel)
        me->pCharModel->setVisible(true);
    bool moved = false;
    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    CPList* objects = Cloud::MapData::GetMapCollisionObjects(Cloud::MapData::GetMapType());
    if (camera != nullptr)
    {
        const pf::Float3 forward = camera->getNodeToWorldTransform().forward().normalized();
        // The origin is shifted along the view axis itself, so the ray still runs through the
        // centre of the view.
        const pf::Ray3 ray(camera->getPosition3D() - forward * Cloud::CameraData::GetCameraDistanceZ(),
                           forward);
        pf::Float3 ground;
        pf::Float3 normal;
        // World boxes are axis-aligned, so a top face has a normal of exactly 1 in y. When the
        // nearest hit is a side face the step is refused, even if a top face lies behind it.
        if (FindLanding(objects, ray, ground, normal) && normal.y == 1.0f)
        {
            pf::Float3 candidate = ground;
            if (FindRoom(objects, forward, candidate))
            {
                // The height stays the top face's, however far the point moved back.
                me->vPosition = pf::Float3{candidate.x, ground.y, candidate.z};
                moved = true;
            }
        }
    }
    // A failed step only fades the player back in, over 0.3 seconds; the position, the push and
    // the network are left alone.
    if (!moved)
    {
        FadeIn(me->pCharModel, kGhostFadeInStayed);
        FadeIn(Helmet(*me), kGhostFadeInStayed);
        return;
    }

    if (me->pCharModel)
        me->pCharModel->setPosition3D(me->vPosition);
    FadeIn(me->pCharModel, kGhostFadeInMoved);
    FadeIn(Helmet(*me), kGhostFadeInMoved);
    // A push still in progress would go on acting from the new place, so it ends here together
    // with its pull effect.
    if (!IsZero(me->vPushVelocity))
    {
        me->vPushVelocity = pf::Float3{};
        if (pf::SceneNode* pull = me->pSkillEffectNode[UserInfor::kPullEffectNode])
            pull->setVisible(false);
    }
    if (!Mode::SingleTraining::IsIn(this))
        SystemPacketSend::SkillGhost(me->vPosition);

    // Stepping away ends pumping: the flag, the sound, the mark on the model and the other
    // clients' view all have to be brought in line.
    if (Cloud::MapData::GetMode() == kModeBottle && me->bPumping)
    {
        me->bPumping = false;
        const int sound = Cloud::GameData::GetPumpMotionSoundIndex();
        if (sound != -1)
            GameSoundMgr::s_inst.StopEffect(static_cast<std::uint32_t>(sound));
        SystemPacketSend::IsTouchedBottleOnAssaultMode(*me);
        if (me->pCharModel)
            if (pf::SceneNode* mark = me->pCharModel->getChildByTag(kTagModelPumpMark))
                mark->setVisible(false);
        // An exact comparison, not a bit test: the move motion restarts only when no other state
        // bit is set.
        if (me->uState == kStateMove)
            OnMotion(me, static_cast<int>(kStateMove), true, 0.0f);
    }
}

void GameScene::UpdateAirSkill(UserInfor* user)
{
    // The jump belongs to the skill motion's step; a stray call outside it must not launch the user.
    if (user == nullptr || (user->uState & kStateSkill) == 0)
        return;
    user->bLaunch = true;
    user->vLaunchVelocity = pf::Float3{0.0f, 1.0f, 0.0f};
    // The air clock starts below zero, at -0.28 in battle royale and -0.45 elsewhere.
    user->fAirTime = UtilModeCommon::IsBattleRoyal() ? kAirClockBattleRoyal : kAirClock;
    user->vMoveTarget = pf::Float3{};
    user->fLaunchValue = kAirFlySpeed;
    if (pf::SceneNode* effect = user->pSkillEffectNode[UserInfor::kJumpEffectNode])
    {
        effect->setPosition3D(user->vPosition);
        EffectManager::PlayEffect(effect, user->vPosition);
    }
    OnMotion(user, kMotionJump, true, 0.0f);
    if (!Mode::SingleTraining::IsIn(this))
        SystemPacketSend::SkillAir(*user);
}
