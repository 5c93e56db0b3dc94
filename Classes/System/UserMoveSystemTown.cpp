// The town's movement step: the battle's collision and jump rules at speed 1, with the riding toy's
// drive axes, the balloon's slow rise and the jumping toy's long jump; no skills, modes or wind.
#include "System/UserMoveSystem.h"

#include "Cloud/MapData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/EffectMgr.h"
#include "Map/Map14.h"
#include "Map/VillageGridMgr.h"
#include "Network/SystemPacketSend.h"
#include "System/CharStatusCalculator.h"
#include "System/TownCamera.h"
#include "Town/TownScene.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilTeam.h"

#include "pf/Model3D.h"

#include <cmath>

namespace UserMoveSystem
{

namespace
{

constexpr TAG_TOY kToyRide = static_cast<TAG_TOY>(1);
constexpr TAG_TOY kToyBalloon = static_cast<TAG_TOY>(2);
constexpr TAG_TOY kToyJumping = static_cast<TAG_TOY>(3);

// The town always walks on its own slot, whatever match the map type last named.
constexpr unsigned char kTownSlot = 18;
constexpr float kTownFloor = -50.0f;
constexpr float kCeilingGap = 0.01f;
// Unit of the air clock fAirTime. In a fall the vertical speed grows by one for each 0.12 s of it,
// and setting the clock to minus one unit makes a short hang before the fall.
constexpr float kClockUnit = 0.12f;
// The normal rise runs from clock 0 to 0.36. Leaving out the dt term, both rising formulas in
// CalculateVelocity lie on one line: 3 at 0, 1 at 0.24 and 0 at 0.36, so there is no jolt at the
// knee.
constexpr float kRiseEnd = 0.36f;
constexpr float kRiseKnee = 0.24f;
constexpr float kBalloonRise = 9.0f;
constexpr float kBalloonEnd = 12.0f;
constexpr float kBalloonLift = 0.5f;
constexpr float kToyJumpEnd = 0.9f;

// Exact comparison without a tolerance: the smallest leftover in a push or launch vector still
// counts as motion.
bool IsZero(const pf::Float3& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

pf::Float3 Flat(const pf::Float3& v)
{
    return pf::Float3{v.x, 0.0f, v.z};
}

// Gate for what is reported to the server: jump spots and falls are handled on the device that
// drives the user.
bool DrivenHere(const UserInfor& user)
{
    return UtilChar::IsMy(user) || UtilChar::IsMyControlAI(user);
}

// The horizontal drive direction of one step.
pf::Float3 DriveDirection(const UserInfor& user)
{
    // The launch vector is used as it stands, neither flattened here nor brought to unit length.
    if (UtilChar::IsInState(user, kStateDead))
        return user.vLaunchVelocity;
    // Users that are not players ignore the input axes and head straight for vMoveTarget at unit
    // length. Height is dropped first, so a higher target does not slow them.
    if (!user.bIsPlayer)
        return Flat(user.vMoveTarget - user.vPosition).normalized();
    pf::Float3 d;
    if (UtilChar::IsToyState(user, kToyRide))
        d = user.vToyForward * user.fMoveInput[1] - user.vToySide * user.fMoveInput[0];
    else if (user.pCharModel != nullptr)
    {
        // The model's axes are flattened before normalizing, so a tilted model walks at full
        // speed. The sum is not normalized: two full axes give a longer step than one.
        const pf::Matrix4 world = user.pCharModel->getNodeToWorldTransform();
        d = Flat(world.back()).normalized() * user.fMoveInput[1] +
            Flat(world.right()).normalized() * user.fMoveInput[0];
    }
    // The toy's vectors are not flattened above, so their height is removed here.
    d.y = 0.0f;
    return d;
}

} // namespace

// True means no step for this user. Members of the local client's team and users under a push are
// stepped even while invisible; others need to be visible.
bool IsUpdatePositionSkip(TownScene&, UserInfor& user)
{
    if (UtilTeam::IsSameTeam(&user, UserInfoManager::MyClient) || !IsZero(user.vPushVelocity))
        return false;
    return !user.bVisible;
}

void UpdatePosition(TownScene& town, UserInfor& user, float dt)
{
    if (user.pCharModel == nullptr || IsUpdatePositionSkip(town, user))
        return;
    // Runs before the position is saved and the moving flag is read, so what it changes counts for
    // this step and is not smoothed as movement.
    town.updateState(&user, dt);
    const pf::Float3 before = user.vPosition;
    // A pull alone does not move a town user.
    const bool moved = UtilChar::IsInState(user, kStateMoving);
    if (moved)
        Move(town, user, dt);
    // Called for a standing user too; the moved flag tells it which case it has.
    if (user.bSmoothDraw)
        SmoothDrawnModel(user, before, moved);
    if (UtilChar::IsMy(user))
        if (VillageGridMgr* grid = Cloud::MapData::GetVillageGridManager())
            grid->OnUpdatedPosition(dt);
}

// One step: velocity, then collision, then the outcomes in order of precedence: low step, jump
// spot, landing, ceiling. What falls through is checked for lost ground and stored. The order
// matters because the landing and the blocked ceiling store the position themselves and return.
void Move(TownScene& town, UserInfor& user, float dt)
{
    if (UtilChar::IsInState(user, kStateNoMove))
        return;
    // A dead body moves just while a launch or a push carries it.
    if (UtilChar::IsInState(user, kStateDead) && IsZero(user.vLaunchVelocity) && IsZero(user.vPushVelocity))
        return;
    bool jumping = IsJumping(user);
    const bool moving = IsMoving(user);
    pf::Float3 velocity = CalculateVelocity(jumping, moving, 1.0f, town, user, dt);

    CollisionData collision;
    pf::Float3 newPos = CalculateMovePosition(collision, jumping, velocity, town, user);
    // In the air a landing is what counts as ground, on foot it is standing; the test for walking
    // off an edge below relies on this.
    user.bOnGround = jumping ? collision.m_bLanded : collision.m_bStanding;
    const pf::Float3 old = user.vPosition;
    const bool mine = UtilChar::IsMy(user);

    // A low edge is climbed straight up: from (3, 0, 5) with a step top of 0.4 the user goes to
    // (3, 0.4, 5), and the way forward is left to later steps. Clearing m_bBlocked keeps the later
    // branches from treating the edge as a wall.
    if (moving && !collision.m_bLanded && !collision.m_bCeiling && collision.m_bBlocked &&
        collision.m_fStepHeight > 0.0f)
    {
        collision.m_bBlocked = false;
        newPos = pf::Float3{old.x, collision.m_fStepTop, old.z};
    }

    if (!IsZero(collision.m_vJumpTarget) && !collision.m_bCeiling)
    {
        ProcessJumpingSpot(collision, newPos, town, user);
    }
    else if (collision.m_bLanded)
    {
        // The height snaps to the ground found, while a wall hit in the same step cancels the
        // sideways part. This branch returns before PostProcessMovePosition, so it moves the
        // camera itself.
        newPos.y = collision.m_fGroundY;
        if (collision.m_bBlocked)
        {
            newPos.x = old.x;
            newPos.z = old.z;
        }
        user.vPosition = newPos;
        if (UtilChar::IsToyState(user, kToyJumping))
            town.OffMotionToy(&user, kStateJump);
        else
            town.OffMotion(&user, kStateJump);
        if (mine)
            TownCamera::SetCameraPos(town, true);
        return;
    }
    else if (collision.m_bCeiling)
    {
        // The position is at the feet, so the body height is taken off and the head ends 0.01
        // below the ceiling.
        newPos.y = collision.m_fCeilingY - kBodyHeight - kCeilingGap;
        if (collision.m_bBlocked)
        {
            newPos.x = old.x;
            newPos.z = old.z;
            user.vPosition = newPos;
            if (mine)
                TownCamera::SetCameraPos(town, true);
            return;
        }
    }

    // Walking off an edge enters the jump state with bLaunch false and the clock at zero, which
    // selects the falling branch of CalculateVelocity and skips the rise.
    if (!user.bOnGround && !jumping && !UtilChar::IsInState(user, kStateDeadOrIce))
    {
        user.bLaunch = false;
        user.fAirTime = 0.0f;
        town.OnMotion(&user, kStateJump, false, 0.0f);
    }
    // A blocked non-player on foot keeps its old position, whereas a player still takes the
    // position the collision gave.
    if (collision.m_bBlocked && !user.bIsPlayer && !jumping)
        return;

    CantEscapeTownRoom(newPos, user);
    // Taken before the new position is stored; afterwards the difference would be zero and the
    // camera would not follow.
    const pf::Float3 delta = newPos - user.vPosition;
    user.vPosition = newPos;
    PostProcessMovePosition(delta, town, user);
}

// Builds the sideways part from drive and launch and the vertical part from the air clock. It also
// changes the user: when a rise ends it clears bLaunch and resets fAirTime, so call it once per
// step.
pf::Float3 CalculateVelocity(bool& jumping, bool moving, float speed, TownScene& town, UserInfor& user,
                             float dt)
{
    pf::Float3 velocity;
    if (moving)
    {
        const pf::Float3 d = DriveDirection(user);
        // A launched player keeps the launch direction and steers on top: launch (1, 0, 0) at
        // value 4 with drive (0, 0, 1) at speed 1 gives (4, 0, 1). Others follow their drive
        // direction at the launch value.
        if (user.fLaunchValue > 0.0f)
            velocity =
                user.bIsPlayer ? user.vLaunchVelocity * user.fLaunchValue + d * speed : d * user.fLaunchValue;
        else
            velocity = d * speed;
    }
    if (!jumping)
        return velocity;

    const float f = CharStatusCalculator::GetJumpSpeed(user);
    const float t = user.fAirTime;
    if (!user.bLaunch)
    {
        // A negative clock holds the height. From zero on the fall speeds up without a cap: at
        // 0.24 it is 2 plus dt times the jump speed.
        velocity.y = t < 0.0f ? 0.0f : velocity.y - (t / kClockUnit + dt * f);
        ProcessFallingDead(town, user);
    }
    else if (UtilChar::IsToyState(user, kToyBalloon))
    {
        // The balloon climbs until clock 9, hovers until 12, then is taken off and the fall starts
        // from zero, without a hang.
        if (t > kBalloonEnd)
        {
            town.OffMotionBalloon(&user);
            user.bLaunch = false;
            user.fAirTime = 0.0f;
        }
        else if (t <= kBalloonRise)
            velocity.y += dt + kBalloonLift;
        else
            velocity.y = 0.0f;
    }
    else if (UtilChar::IsToyState(user, kToyJumping))
    {
        // At 60 steps a second this gives 7.2 at the start, 3.2 at 0.5 and 0 at 0.9, so the long
        // jump ends at its peak.
        if (t <= kToyJumpEnd)
            velocity.y += (7.2f - 8.0f * t) * dt * 60.0f;
        else
        {
            user.bLaunch = false;
            user.fAirTime = -kClockUnit;
        }
    }
    else if (t > kRiseEnd)
    {
        user.bLaunch = false;
        user.fAirTime = -kClockUnit;
    }
    else if (t <= kRiseKnee)
        velocity.y += (3.0f - t / kClockUnit) + dt * f;
    else
        velocity.y += ((t - 0.48f) / -kClockUnit - 1.0f) + dt * f;
    return velocity;
}

pf::Float3 CalculateMovePosition(CollisionData& collision, bool jumping, const pf::Float3& velocity,
                                 TownScene& town, UserInfor& user)
{
    const pf::Float3 newPos = CollideWithMap(collision, jumping, velocity, user, kTownSlot);
    // Hitting a ceiling ends a balloon ride early. The clock is set after OffMotionBalloon, so
    // this value stands whatever that call does to it.
    if (collision.m_bCeiling)
    {
        if (UtilChar::IsToyState(user, kToyBalloon))
            town.OffMotionBalloon(&user);
        user.fAirTime = -kClockUnit;
    }
    return newPos;
}

// Puts the user on the spot's jump and reports the same values to the server. newPos is left as it
// is, so Move still stores this step's position and the flight begins with the next velocity.
void ProcessJumpingSpot(CollisionData& collision, pf::Float3& newPos, TownScene& town, UserInfor& user)
{
    if (!DrivenHere(user) || UtilChar::IsInState(user, kStateDeadOrIce))
        return;
    user.vMoveTarget = collision.m_vJumpTarget;
    user.vLaunchVelocity = collision.m_vJumpDir;
    user.bLaunch = true;
    if (pf::SceneNode* effect = user.pSkillEffectNode[UserInfor::kJumpEffectNode])
    {
        effect->setPosition3D(newPos);
        EffectManager::PlayEffect(effect, newPos);
    }
    town.OnMotion(&user, kStateJump, false, 0.0f);
    town.OnMotion(&user, kStateJumpSpot, false, 0.0f);
    // Set after both OnMotion calls so that the spot's values stand. The clock need not start at
    // zero: a jump time of 0.12 enters the normal rise at 2 instead of 3.
    user.fLaunchValue = collision.m_fJumpSpeed;
    user.fAirTime = collision.m_fJumpTime;
    const pf::Float3 facing =
        user.pCharModel != nullptr ? user.pCharModel->getNodeToWorldTransform().back() : pf::Float3::ZERO;
    SystemPacketSend::UsedJumpStandPlacedOnTheMap(user, newPos, facing, collision.m_vJumpTarget,
                                                  collision.m_vJumpDir, collision.m_fJumpTime,
                                                  collision.m_fJumpSpeed);
}

// Returns true when a fall was reported. It changes nothing on the user, so falling steps below
// the height keep reporting until the user is dead with sHP at -1.
bool ProcessFallingDead(TownScene&, UserInfor& user)
{
    if (!DrivenHere(user) || user.vPosition.y > kFallOutHeight)
        return false;
    if (UtilChar::IsInState(user, kStateDead) && user.sHP == -1)
        return false;
    SystemPacketSend::Fall();
    return true;
}

void PostProcessMovePosition(const pf::Float3& delta, TownScene& town, UserInfor& user)
{
    if (!UtilChar::IsMy(user))
        return;
    // The camera follows real movement, while the music check below runs on each call for the own
    // user.
    if (!IsZero(delta))
        TownCamera::SetCameraPos(town, true);
    Map14::CheckAndThenPlayBGMTownTheme(user);
    // The threshold is the float epsilon, so rounding noise in the height does not refresh the map
    // sprites.
    if (std::fabs(delta.y) > 1.1920929e-7f)
        town.UpdateMapSpriteHeightLevel();
}

// Reports and does not correct: the caller stores pos either way. A height of exactly -50 is still
// inside.
void CantEscapeTownRoom(const pf::Float3& pos, const UserInfor& user)
{
    if (!UtilChar::IsMy(user) || Cloud::MapData::GetTownScene() == nullptr)
        return;
    if (pos.y < kTownFloor)
        SystemPacketSend::FallTown();
}

} // namespace UserMoveSystem
