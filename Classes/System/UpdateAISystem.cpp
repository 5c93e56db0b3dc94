/*
 * Runs one tick of a bot: it picks a destination, then fires or ceases fire, then sprays. Each
 * decision is written into the bot's UserInfor, applied as a motion through the scene and sent out
 * as a packet. The route bytes and action flags in UserInfor carry the decisions from one tick to
 * the next, so the order inside Update matters. Shooting first looks for a user to hit and falls
 * back on a target of the game mode.
 */
#include "System/UpdateAISystem.h"

#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Guide/TutorialSystem.h"
#include "Hero/CBuffManager.h"
#include "Hero/CEntityObjectMgr.h"
#include "Map/Map28.h"
#include "Mode/EscortMode.h"
#include "Mode/KillDevilMode.h"
#include "Mode/ModeMgr.h"
#include "Mode/SprayMode.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ItemData.h"
#include "System/MapWayPoint.h"
#include "UtilFunction/UtilAI.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilModeCommon.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Model3D.h"

#include <cmath>

namespace UpdateAISystem
{
namespace
{

using namespace UtilAI;

constexpr unsigned int kMotionMove = 1, kMotionJump = 2, kMotionShot = 8, kMotionJumpReady = 32;
// 8192 + 16, the ice and dead bits together.
constexpr unsigned int kDeadOrIce = 8208;
// 8192 + 64 + 16.
constexpr unsigned int kNoShotStates = 8272; // dead, reloading, ice-locked
constexpr unsigned char kModeNoBots = 7;
constexpr unsigned char kModeKillDevil = 4;
constexpr unsigned char kModeIceBang = 9;
constexpr unsigned char kModeEscortNight = 11;
constexpr unsigned char kMapWater = 26;
constexpr unsigned char kMapWide = 23;
constexpr unsigned char kGrenadeSlot = 2;
constexpr unsigned char kPlayer = 1;
constexpr unsigned char kFarCountry = 183;
constexpr float kEyeHeight = 4.0f;
constexpr float kSnailAimHeight = 2.0f;
// The snail distances are squared: 3600 means 60 units.
constexpr float kSnailReach = 3600.0f;
constexpr float kSnailNear = 2438.9f;
constexpr float kSnailFacing = 0.5f;
constexpr float kShotIntervalFactor = 1.1f;
constexpr float kShortInterval = 0.2f;

// Prefers the position of the model and falls back on the stored one while the user has no model.
pf::Float3 ModelPosition(const UserInfor& user)
{
    return user.pCharModel ? user.pCharModel->getPosition3D() : user.vPosition;
}

// The model's facing: its normalised back vector.
pf::Float3 Facing(const UserInfor& user)
{
    return user.pCharModel ? user.pCharModel->getNodeToWorldTransform().back().normalized() : pf::Float3{};
}

// Compares axis by axis instead of by angle. Components of unit vectors differ by at most 2, so a
// tolerance of 2 accepts every facing.
bool Within(const pf::Float3& a, const pf::Float3& b, float tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

// No map object stands between the eye and the point.
bool ClearSight(GameScene& scene, const pf::Float3& eye, const pf::Float3& point)
{
    const pf::Float3 to = point - eye;
    float distance = to.length();
    return !scene.SearchNearMapObject(pf::Ray3(eye, to.normalized()), &distance, nullptr, true);
}

// The aimed direction toward a: the straight one with the distance's aim error added.
pf::Float3 AimAt(const pf::Float3& eye, const pf::Float3& a, float squaredDistance)
{
    return ((a - eye).normalized() + GetAIShotOffset(squaredDistance)).normalized();
}

// limit and close are squared distances; facing is the tolerance per axis for Within.
struct Engage
{
    float limit;
    float close;
    float facing;
};

// The lower the grade of a targeted player, the nearer the bot must be. A target of grade 5 gives
// 4900, or 70 units; if it is on team 1 while Sarn leads, 4900 * 0.75 = 3675, about 61 units.
Engage EngageFor(const UserInfor& bot, const UserInfor& target)
{
    // On the wide map, and against targets that are not players, neither grade, score nor country
    // changes the range.
    if (Cloud::MapData::GetMapType() == kMapWide || target.btUserType != kPlayer)
        return {34000.0f, 1600.0f, Cloud::MapData::GetMapType() == kMapWide ? 2.0f : 0.5f};
    Engage e{40000.0f, 1600.0f, 0.34f};
    if (target.btGrade < 3)
        e = {1600.0f, 625.0f, 0.34f};
    else if (target.btGrade <= 6)
        e = {4900.0f, 625.0f, 0.34f};
    else if (target.btGrade <= 10)
        e = {14400.0f, 625.0f, 0.34f};
    else if (target.btGrade <= 14)
        e = {22500.0f, 1600.0f, 0.34f};
    // The side ahead on points engages from nearer, the side behind from farther.
    const unsigned char sarn = Cloud::GameData::GetSarnPoint(), tormo = Cloud::GameData::GetTormoPoint();
    if (sarn > tormo)
        e.limit *= target.btTeam == 1 ? 0.75f : 1.3f;
    else if (tormo > sarn)
        e.limit *= target.btTeam == 1 ? 1.3f : 0.75f;
    if (bot.btCountry == kFarCountry)
        e.limit *= 1.3f;
    return e;
}

// The target rule for one user; true when it became the target.
bool TryTarget(GameScene& scene, UserInfor& bot, UserInfor& user, const pf::Float3& eye,
               const pf::Float3& facing)
{
    if (&user == &bot || !scene.CanAtk(&bot, &user, 3))
        return false;
    // Users under the electric debuff are passed over as targets.
    if (CBuffManager::m_pThis &&
        CBuffManager::m_pThis->CheckBuffFromUserBuffList(user, BUFF_TYPE_ELECTRIC_DEBUFF))
        return false;
    const Engage e = EngageFor(bot, user);
    const pf::Float3 a = ModelPosition(user) + pf::Float3{0.0f, kEyeHeight, 0.0f};
    const float d = eye.distanceSquared(a);
    if (d > e.limit)
        return false;
    // The aim error is already in this direction, so the facing test below judges the scattered
    // shot and not the exact line.
    const pf::Float3 direction = AimAt(eye, a, d);
    // Within the close distance the bot may shoot whichever way it faces; from there to the limit
    // it must roughly face the target.
    if (d >= e.close && !Within(facing, direction, e.facing))
        return false;
    // Sight is checked to the real point, without the aim error, and only for users that passed
    // the tests above.
    if (!ClearSight(scene, eye, a))
        return false;
    ApplyShootState(scene, bot, direction);
    return true;
}

// True when the weapon's delay, stretched by a tenth, is over and bullets remain. A delay of 0.5 s
// gives 0.55 s, so after a shot at 10.0 s the next may come after 10.55 s.
bool ShotReady(const UserInfor& bot)
{
    const StWeaponData* weapon = UtilWeapon::GetEquipped(bot);
    if (weapon == nullptr)
        return false;
    const float interval = weapon->m_fShootDelay * kShotIntervalFactor;
    const float last = bot.fLastShotTime[bot.btCurWeaponSlot < 2 ? bot.btCurWeaponSlot : 0];
    // No wait applies before the first shot (last is 0) or when the interval is under 0.2 s; there
    // the alternating ticks of ShootStateUpdate set the pace.
    const bool cadence =
        !(last > 0.0f) || interval < kShortInterval || Cloud::GameData::GetGameTime() > last + interval;
    return cadence && UtilWeapon::CheckRemainedBullet(bot);
}

// What the mode offers a bot that found no user to shoot.
void ModeTarget(GameScene& scene, UserInfor& bot, const pf::Float3& eye, const pf::Float3& facing)
{
    const unsigned char mode = Cloud::MapData::GetMode();
    if (mode == kModeKillDevil)
    {
        const int sarn = Cloud::GameData::GetSarnPoint(), tormo = Cloud::GameData::GetTormoPoint();
        // The bot's own lead in points, negative when behind. With team 0 at 5 and the other side
        // at 8 it is -3, which selects the longer range; a lead of 3 or more ends the attempt.
        const int lead = bot.btTeam == 0 ? sarn - tormo : tormo - sarn;
        if (lead >= 3)
            return;
        pf::Ray3 ray(eye, facing);
        const float range = lead < -1 ? 4680.0f : 3600.0f;
        if (Mode::Mgr::GetKillDevil()->AIShootTheTargetProcess(ray, facing, scene, kEyeHeight, range, 0.5f))
            ApplyShootState(scene, bot, ray.direction);
    }
    else if (mode == kModeEscortNight)
    {
        // The index is that of the other team: a bot of team 0 aims at snail 1.
        const pf::ModelNode* snail = Mode::Mgr::GetEscort()->GetSnailSprite(bot.btTeam == 0 ? 1 : 0);
        if (snail == nullptr || !snail->isVisible())
            return;
        const pf::Float3 a = snail->getPosition3D() + pf::Float3{0.0f, kSnailAimHeight, 0.0f};
        const float d = eye.distanceSquared(a);
        if (!(d < kSnailReach))
            return;
        const pf::Float3 direction = AimAt(eye, a, d);
        if ((d < kSnailNear || Within(facing, direction, kSnailFacing)) && ClearSight(scene, eye, a))
            ApplyShootState(scene, bot, direction);
    }
    else if (mode == kModeIceBang)
    {
        if (CEntityObjectMgr::m_pThis)
        {
            float range = 1600.0f;
            CEntityObjectMgr::m_pThis->AICanShotEntityObject(&bot, range, ENTITY_OBJECT_ICEBANG_SARN);
        }
    }
}

// The bot heads for the way point nearest p; a new motion only when asked.
void HeadForNearest(GameScene& scene, UserInfor& bot, const KV_WAY_POINT::MapWayPoint& graph,
                    const pf::Float3& p, bool leaveRoute)
{
    const KV_WAY_POINT::WayPoint* nearest = graph.GetNearestWayPoint(p);
    if (nearest == nullptr)
        return;
    // A bot that starts afresh comes from no way point, so the old start of its leg is forgotten.
    if (leaveRoute)
        bot.btAIRoute[kRouteLeaving] = KV_WAY_POINT::kNoWayPoint;
    SetWalkAction(bot, kActionToNearest);
    // The heading index and the target position must name the same point: UpdateWayPoint compares
    // the index, while the position is what gets sent.
    bot.btAIRoute[kRouteHeading] = nearest->m_byIndex;
    bot.vMoveTarget = nearest->m_vPosition;
    bot.btAIAvoidDir = 0;
    if (leaveRoute)
        scene.OnMotion(&bot, kMotionMove, false, 0.0f);
    SendAIMove(bot, nearest->m_vPosition);
}

} // namespace

// A dead or frozen bot does nothing, and the tutorial takes over the whole tick. A blinded bot
// still moves but neither shoots nor sprays, and its spray timer stands still meanwhile.
void Update(GameScene& scene, UserInfor& bot, float step)
{
    if (UtilChar::IsInState(bot, kDeadOrIce) || Cloud::MapData::GetMode() == kModeNoBots)
        return;
    if (Cloud::GameData::GetIsTutorial())
    {
        TutorialSystem::UpdateAI(scene, bot);
        return;
    }
    MoveUpdate(scene, bot);
    if (IsInFlashHit(bot))
        return;
    ShootStateUpdate(scene, bot);
    AISprayUpdate(scene, bot, step);
}

void MoveUpdate(GameScene& scene, UserInfor& bot)
{
    // A map with a way point graph never reaches the fixed points below.
    if (const KV_WAY_POINT::MapWayPoint* graph = GetCurrentGraph())
    {
        UpdateWayPoint(scene, bot, *graph);
        return;
    }
    if (Cloud::MapData::GetMapType() == kMapWater && !UtilChar::IsInState(bot, kMotionJump) &&
        Map28::CheckAIJumpCondition(bot))
        scene.OnMotion(&bot, kMotionJumpReady, false, 0.0f);
    // A bot already on its way keeps its destination, which also avoids sending the same move
    // every tick.
    if (UtilChar::IsInAIAction(bot, kActionAtRoute | kActionNoFixedPoint) ||
        UtilChar::IsInState(bot, kMotionMove))
        return;
    const pf::Float3* point = GetAIMovePos(bot.btTeam, bot.btAIRoute[kRouteNumber], bot.btAIRoute[kRouteStep],
                                           bot.btAIRoute[kRoutePatrol] != 0);
    if (point == nullptr)
        return;
    SetWalkAction(bot, kActionAtRoute);
    bot.vMoveTarget = *point;
    bot.btAIAvoidDir = 0;
    scene.OnMotion(&bot, kMotionMove, false, 0.0f);
    SendAIMove(bot, *point);
}

void UpdateWayPoint(GameScene& scene, UserInfor& bot, const KV_WAY_POINT::MapWayPoint& graph)
{
    const pf::Float3 p = ModelPosition(bot);
    const bool moving = UtilChar::IsInState(bot, kMotionMove);
    // A bot that stands still or has no walking action gets a new motion as well as a new
    // destination.
    if (!moving || !UtilChar::IsInAIAction(bot, kActionWalks))
    {
        HeadForNearest(scene, bot, graph, p, true);
        return;
    }
    // In the air the bot keeps its heading; the checks below resume once the jump is over.
    if (UtilChar::IsInState(bot, kMotionJump))
        return;
    if (UtilChar::IsInAIAction(bot, kActionToNearest))
    {
        const KV_WAY_POINT::WayPoint* nearest = graph.GetNearestWayPoint(p);
        // Only a change of nearest point causes a new heading, so the move is not sent again on
        // every tick.
        if (nearest != nullptr && nearest->m_byIndex != bot.btAIRoute[kRouteHeading])
            HeadForNearest(scene, bot, graph, p, false);
    }
    if (!UtilChar::IsInAIAction(bot, kActionAtRoute | kActionHopping))
        return;
    // Without a starting point there is no corridor to test against.
    const KV_WAY_POINT::WayPoint* leaving = graph.GetWayPoint(bot.btAIRoute[kRouteLeaving]);
    if (leaving == nullptr)
        return;
    const unsigned char heading = bot.btAIRoute[kRouteHeading];
    if (const KV_WAY_POINT::WayPoint* to = graph.GetWayPoint(heading))
    {
        // The corridor stored with the link is preferred; two points without a link get one built
        // from their positions.
        const KV_WAY_POINT::LinkInfor* link = leaving->GetLinkInforByIndex(heading);
        const pf::OBox3 corridor =
            link ? link->m_obbCorridor : KV_WAY_POINT::MakeCorridor(leaving->m_vPosition, to->m_vPosition);
        if (corridor.containsPoint(p))
            return;
    }
    // Reached when the bot stands outside the corridor or when its heading names no way point. The
    // motion keeps running, only the destination changes.
    HeadForNearest(scene, bot, graph, p, false);
}

bool IsInFlashHit(UserInfor& bot)
{
    // A start of 0 means not blinded. With a start of 12.0 and a length of 3.0 the bot is blind up
    // to and including 15.0 s.
    if (!(bot.fFlashStart > 0.0f))
        return false;
    if (Cloud::GameData::GetGameTime() > bot.fFlashStart + bot.fFlashLength)
    {
        bot.fFlashStart = 0.0f;
        bot.fFlashLength = 0.0f;
        return false;
    }
    return true;
}

void ShootStateUpdate(GameScene& scene, UserInfor& bot)
{
    // A push also ends the shot, so a bot being pulled along cannot open fire until the push
    // velocity is zero again.
    if (!bot.vPushVelocity.isZero() || UtilChar::IsInAIAction(bot, kActionShooting))
    {
        // The end is sent only while the shot motion is still on; the action flag goes either way,
        // or the bot would never pick a target again.
        if (UtilChar::IsInState(bot, kMotionShot))
        {
            scene.OffMotion(&bot, kMotionShot);
            SystemPacketSend::ShootEndFromAiUser(bot);
        }
        bot.btAIAction = static_cast<unsigned char>(bot.btAIAction & ~kActionShooting);
        return;
    }
    if (UtilChar::IsInState(bot, kNoShotStates) || bot.btCurWeaponSlot >= kGrenadeSlot || !ShotReady(bot))
        return;
    // Before the drop nobody may attack, bots no more than the player.
    if (UtilModeCommon::IsBattleRoyalWaitingRoom())
        return;
    const pf::Float3 eye = ModelPosition(bot) + pf::Float3{0.0f, kEyeHeight, 0.0f};
    const pf::Float3 facing = Facing(bot);
    bool found = false;
    if (UserInfoManager* users = Manager::User())
        users->ForEachIf(
            [&](UserInfor& user)
            {
                // The first user that passes is taken, not the nearest one; the answer false then
                // tells the walk to stop.
                found = TryTarget(scene, bot, user, eye, facing);
                return !found;
            });
    if (!found)
        ModeTarget(scene, bot, eye, facing);
}

// Starts a shot. The flag set here is what makes the next ShootStateUpdate stop it again, so both
// must change together.
void ApplyShootState(GameScene& scene, UserInfor& bot, const pf::Float3& direction)
{
    bot.btAIAction = static_cast<unsigned char>(bot.btAIAction | kActionShooting);
    bot.vShotDir = direction;
    scene.OnMotion(&bot, kMotionShot, false, 0.0f);
    UtilCharSprite::ApplyRotation(bot.pCharModel, direction);
    SystemPacketSend::ShootStartFromAiUser(bot, direction);
}

void AISprayUpdate(GameScene& scene, UserInfor& bot, float step)
{
    bot.fAISprayTime -= step;
    // Once the time has run out, AIProcessSpray is called on every tick until the timer is set
    // above 0 again.
    if (bot.fAISprayTime > 0.0f)
        return;
    bot.fAISprayTime = 0.0f;
    Mode::Mgr::GetSpray()->AIProcessSpray(scene, bot);
}

} // namespace UpdateAISystem
