/*
 * Moves one battle user for one step and places the drawn model. UpdatePosition is the entry: it
 * skips hidden opponents, runs Move for a user who is pulled or in a moving state, then eases the
 * model towards the true position. Move takes a distance from CalculateSpeed, turns it into a
 * displacement in CalculateVelocity, has CalculateMovePosition test it against the map, and
 * settles landings, ceilings, steps and obstacles before writing the position. The stages share
 * the user's air clock, launch flag and push velocity, so their order matters: bOnGround from one
 * step decides how the next treats a pull.
 */
#include "System/UserMoveSystem.h"

#include "Battle/GameScene.h"
#include "Battle/ItemManager.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Guide/TutorialSystem.h"
#include "Hero/CBuffManager.h"
#include "Map/VillageGridMgr.h"
#include "Mode/ModeMgr.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "System/CharStatusCalculator.h"
#include "System/GameCamera.h"
#include "UtilFunction/UtilAI.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilTeam.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Model3D.h"

#include <algorithm>
#include <cmath>

namespace UserMoveSystem
{

namespace
{

constexpr unsigned char kModeIceBang = 9;
constexpr unsigned char kMapWind = 23;
constexpr unsigned char kHeroLeaper = 25;
constexpr unsigned char kHeroDasher = 18;
constexpr unsigned char kUserBot = 2;

// Drawn-model smoothing.
constexpr float kDrawOffsetDrop = 112.5f;
// At this distance the proportional shrink equals the fixed one (1.25 * 0.8 * 0.25 = 0.25), so the
// easing has no jump where the two formulas meet.
constexpr float kDrawOffsetNear = 1.2500001f;
constexpr float kDrawOffsetShrink = 0.25000003f;
constexpr float kDrawOffsetRate = 0.79999995f;
constexpr float kDrawOffsetCap = 3.7500002f;

// The jump: a rise of 0.36 s slowing from 3 to 0 units per step, a hang of 0.12 s, then the fall.
constexpr float kRiseEnd = 0.36f;
constexpr float kRiseKnee = 0.24f;
constexpr float kHang = 0.12f;
constexpr float kClockUnit = 0.12f;
// Takes the place of the user's own jump speed in the vertical formulas while the leap bit is set.
constexpr float kLeapFallSpeed = 4.0f;
constexpr float kCeilingGap = 0.01f;

// An exact comparison, so a push or launch velocity counts as ended only once it is cleared to
// zero; a tiny remainder still keeps the user moving.
bool IsZero(const pf::Float3& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

pf::Float3 Flat(const pf::Float3& v)
{
    return pf::Float3{v.x, 0.0f, v.z};
}

void SetShown(pf::SceneNode* node, bool shown)
{
    if (node != nullptr)
        node->setVisible(shown);
}

// The pull ends; the local player reports where it stopped.
void EndPull(GameScene& scene, UserInfor& user)
{
    // Cleared before the report goes out, and a zero here is also what stops Move from ending the
    // same pull twice in one step.
    user.vPushVelocity = pf::Float3{};
    SetShown(user.pSkillEffectNode[UserInfor::kPullEffectNode], false);
    if (UtilChar::IsMy(user))
        scene.SendMove(user);
}

// Draws the model at the true position plus an offset that is worked off step by step. The shrink
// is per call and not scaled by time. With the user standing, an offset of 10 shrinks by 2 to 8,
// while one of 20 would shrink by 4 but is capped to 3.75.
void SmoothDraw(UserInfor& user, const pf::Float3& before, bool moved)
{
    pf::Float3& offset = user.vPosCorrection;
    if (user.bPosCorrection)
    {
        const float g = offset.length();
        if (g > kDrawOffsetDrop)
        {
            // Too far to glide: the model snaps to the true position.
            offset = pf::Float3{};
            user.bPosCorrection = false;
        }
        else
        {
            float h = g > kDrawOffsetNear ? g * kDrawOffsetRate * kDrawOffsetShrink : kDrawOffsetShrink;
            bool shrink = true;
            if (g > kDrawOffsetNear || moved)
            {
                const pf::Float3 movement = user.vPosition - before;
                // Adds the cosine between the movement and the offset, from -1 to 1. Moving
                // towards the drawn model closes the gap faster, moving away slows it: at an
                // offset of 4 straight away, 0.8 - 1 is negative and the offset is left alone this
                // step. The zero test keeps an unmoved user from normalizing a zero vector.
                if (moved && !IsZero(movement))
                    h += movement.normalized().dot(offset.normalized());
                if (!(h > 0.0f))
                    shrink = false;
                h = std::min(h, kDrawOffsetCap);
            }
            if (shrink)
            {
                if (g <= h)
                {
                    // The last piece is no longer than the shrink, so it ends at zero instead of
                    // overshooting to the other side.
                    offset = pf::Float3{};
                    user.bPosCorrection = false;
                }
                else
                {
                    offset = offset - offset.normalized() * h;
                }
            }
        }
    }
    user.pCharModel->setPosition3D(user.vPosition + offset);
}

// The model's horizontal forward and right axes.
void ModelAxes(const UserInfor& user, pf::Float3& forward, pf::Float3& right)
{
    const pf::Matrix4 world = user.pCharModel->getNodeToWorldTransform();
    // The model faces along its back axis. Flattening comes before normalizing, so a tilted model
    // still gives a full-length horizontal direction.
    forward = Flat(world.back()).normalized();
    right = Flat(world.right()).normalized();
}

} // namespace

void SmoothDrawnModel(UserInfor& user, const pf::Float3& before, bool moved)
{
    SmoothDraw(user, before, moved);
}

bool IsUpdatePositionSkip(GameScene&, UserInfor& user)
{
    // Teammates and pulled users are moved even when hidden; other hidden users are left where
    // they are.
    if (UtilTeam::IsSameTeam(&user, UserInfoManager::MyClient) || !IsZero(user.vPushVelocity))
        return false;
    return !user.bVisible;
}

void UpdatePosition(GameScene& scene, UserInfor& user, float dt)
{
    if (user.pCharModel == nullptr || IsUpdatePositionSkip(scene, user))
        return;
    scene.updateState(&user, dt);
    // Kept from before Move so that SmoothDraw can see which way the user really went.
    const pf::Float3 before = user.vPosition;
    bool moved = false;
    if (!IsZero(user.vPushVelocity) || UtilChar::IsInState(user, kStateMoving))
    {
        Move(scene, user, dt);
        moved = true;
        if (UtilTeam::IsSameCustomTeam(user.uUserSeq))
            scene.UpdateCustomTeamPosition(&user);
    }
    else
    {
        // Without a Move call nothing else would update these effects, so a user who stops has
        // them hidden here.
        if (Cloud::MapData::GetMode() == kModeIceBang)
            SetShown(user.pEffectBillboard, false);
        if (Cloud::MapData::GetMapType() == kMapWind)
        {
            user.bWind = false;
            SetShown(user.pWindBillboard, false);
        }
    }
    if (user.bSmoothDraw)
        SmoothDraw(user, before, moved);
    if (UtilChar::IsMy(user))
        if (VillageGridMgr* grid = Cloud::MapData::GetVillageGridManager())
            grid->OnUpdatedPosition(dt);
}

void Move(GameScene& scene, UserInfor& user, float dt)
{
    if (UtilChar::IsInState(user, kStateNoMove))
        return;
    if (UtilChar::IsInState(user, kStateDead) && IsZero(user.vLaunchVelocity) && IsZero(user.vPushVelocity))
        return;
    // A body that has fallen out of the world rests there, its fall-out reported once, rather than
    // falling for ever where nothing respawns it.
    if (UtilChar::IsInState(user, kStateDead) && user.vPosition.y <= kFallOutHeight)
    {
        ProcessFallingDead(scene, user);
        return;
    }
    float speed = 1.0f;
    // False holds the user completely for this step, falling included, because no velocity is
    // worked out.
    if (!CalculateSpeed(speed, scene, user, dt))
        return;
    // CalculateVelocity may change this flag, for a pull or dash for example, and the code below
    // relies on the changed value. The moving flag stays as read here.
    bool jumping = IsJumping(user);
    const bool moving = IsMoving(user);
    pf::Float3 velocity = CalculateVelocity(jumping, moving, speed, scene, user, dt);

    CollisionData collision;
    pf::Float3 newPos = CalculateMovePosition(collision, jumping, velocity, scene, user);
    // In the air only a landing counts as ground contact; otherwise the user must still be
    // standing on something.
    user.bOnGround = jumping ? collision.m_bLanded : collision.m_bStanding;
    const pf::Float3 old = user.vPosition;

    if (moving && !collision.m_bLanded && !collision.m_bCeiling)
    {
        if (collision.m_bBlocked)
        {
            if (!IsZero(user.vPushVelocity) && collision.m_bCancelPull)
                EndPull(scene, user);
            if (collision.m_fStepHeight > 0.0f)
            {
                // A low step is climbed straight up, with no forward progress in this step. From
                // height 10 to a step top of 12 the displacement is (0, 2, 0). Clearing the
                // blocked flag keeps the obstacle handling below from stopping the climb.
                collision.m_bBlocked = false;
                velocity = pf::Float3{0.0f, collision.m_fStepTop - old.y, 0.0f};
                newPos = pf::Float3{old.x, collision.m_fStepTop, old.z};
            }
            else if (!user.bIsPlayer)
            {
                MoveAI(collision, newPos, velocity, speed, scene, user, dt);
            }
        }
        else
        {
            // The way is free again, so the next obstacle starts with no remembered avoiding
            // direction.
            user.btAIAvoidDir = 0;
        }
    }

    const bool mine = UtilChar::IsMy(user);
    // A jumping spot is handled ahead of an ordinary landing, so touching one does not end the
    // jump through the branch below.
    if (!IsZero(collision.m_vJumpTarget) && !collision.m_bCeiling)
    {
        ProcessJumpingSpot(collision, newPos, scene, user);
    }
    else if (collision.m_bLanded)
    {
        newPos.y = collision.m_fGroundY;
        if (collision.m_bBlocked)
        {
            newPos.x = old.x;
            newPos.z = old.z;
        }
        // The position is stored before the jump motion is switched off. This path returns early
        // and so moves the camera itself instead of leaving it to PostProcessMovePosition.
        user.vPosition = newPos;
        scene.OffMotion(&user, kStateJump);
        if (mine)
            GameCamera::SetCameraPos(scene, true);
        return;
    }
    else if (collision.m_bCeiling)
    {
        // Places the top of the body just under the ceiling. Unless a wall blocks as well, the
        // step carries on with this height.
        newPos.y = collision.m_fCeilingY - kBodyHeight - kCeilingGap;
        if (collision.m_bBlocked)
        {
            newPos.x = old.x;
            newPos.z = old.z;
            user.vPosition = newPos;
            if (mine)
                GameCamera::SetCameraPos(scene, true);
            return;
        }
    }

    if (user.btUserType == kUserBot && UtilChar::IsMyControlAI(user))
        UtilAI::SendAIMove(user, newPos);

    // The user has lost the ground without jumping, such as by walking off an edge. A jump state
    // with no launch and a zero air clock makes the fall begin from rest, without the rise.
    if (!user.bOnGround && !jumping && !UtilChar::IsInState(user, kStateDeadOrIce))
    {
        user.bLaunch = false;
        user.fAirTime = 0.0f;
        scene.OnMotion(&user, kStateJump, false, 0.0f);
    }

    if (collision.m_bBlocked)
    {
        // One move message for a pull ended against an obstacle, whatever the record allowed.
        if (!IsZero(user.vPushVelocity))
            EndPull(scene, user);
        // A blocked non-player on the ground keeps its old position. In the air it goes on, so
        // that its height can still change.
        if (!user.bIsPlayer && !jumping)
            return;
    }

    CantEscapeBattleRoyalWaitingRoom(newPos, user);
    CantEscapeSingleTrainingArea(newPos, scene);
    TutorialSystem::PumpMotion(scene, user, newPos);
    Mode::Mgr::GetAssault()->CheckToMovePosition(newPos, &scene, &user);
    Mode::Mgr::GetCaptureSarn()->CheckToMovePosition(newPos, &scene, &user);
    Mode::Mgr::GetKillDevil()->CheckToMovePosition(newPos, &scene, &user);
    Mode::Mgr::GetBomb()->CheckToMovePosition(newPos, &scene, &user);
    ProcessBattleRoyalCorpsePumping(newPos, scene, user);

    // Measured after the area and mode checks, so the follow-up work sees the distance really
    // covered.
    const pf::Float3 delta = newPos - user.vPosition;
    user.vPosition = newPos;
    if (user.bWind)
        ShowWindEffect(user);
    PostProcessMovePosition(delta, scene, user);
}

bool IsJumping(const UserInfor& user)
{
    // A dead body counts as airborne so that it falls; a frozen user does so only while a launch
    // is carrying it.
    if (UtilChar::IsInState(user, kStateJump | kStateDead))
        return true;
    if (UtilChar::IsInState(user, kStateIceLock))
        return !IsZero(user.vLaunchVelocity);
    return false;
}

bool IsMoving(const UserInfor& user)
{
    // Launches, pulls and leaps move a user who gives no movement input.
    if (UtilChar::IsInState(user, kStateMove))
        return true;
    if (!IsZero(user.vLaunchVelocity) || !IsZero(user.vPushVelocity))
        return true;
    return UtilChar::IsInState(user, kStateLeap);
}

bool CalculateSpeed(float& speed, GameScene& scene, UserInfor& user, float dt)
{
    const StWeaponData* weapon = UtilWeapon::GetEquipped(user);
    const unsigned char hero = user.btChar;
    const bool tutorial = Cloud::GameData::GetIsTutorial();
    // Speed is a distance for this step, already multiplied by dt, so later code must not apply dt
    // to it again.
    speed = ReferenceManager::Character.GetMoveSpeed(hero) * dt * weapon->m_fMoveSpeedRate;
    if (tutorial && user.btOrder == 1)
        speed *= 2.0f;

    const float buffed =
        CBuffManager::m_pThis != nullptr ? CBuffManager::m_pThis->CalcBuffedMoveSpeed(user) : 1.0f;
    // During a skill the hero decides the speed, and heroes without a case are held in place.
    // Buffs are left out here except for hero 6.
    if (UtilChar::IsInState(user, kStateSkill))
    {
        switch (hero)
        {
        case 1:
            speed *= tutorial ? 1.4f : ReferenceManager::Character.GetArg2(1);
            break;
        case 3:
            if (tutorial)
                return false;
            speed *= 5.5f;
            break;
        case 4:
            break;
        case 6:
            // Hero 6 stands still for the first 0.8 s of the motion. The previous and current
            // times straddle 0.84 s in one step only, so the move motion is restarted once.
            if (user.fMotionTime <= 0.8f)
                return false;
            speed *= ReferenceManager::Character.GetArg2(6) * buffed;
            if (UtilChar::IsInState(user, kStateMove) && user.fPrevMotionTime < 0.84f &&
                user.fMotionTime >= 0.84f)
                scene.OnMotion(&user, kStateMove, true, 0.0f);
            break;
        case 7:
            // Held during the skill, but a dead or frozen body must still be able to fall or be
            // thrown.
            if (!UtilChar::IsInState(user, kStateDeadOrIce))
                return false;
            break;
        case 11:
            speed *= 5.0f;
            break;
        case kHeroDasher:
            speed *= 8.0f;
            break;
        case 23:
            speed *= 0.8f;
            break;
        case kHeroLeaper:
            speed *= ReferenceManager::Character.GetArg4(kHeroLeaper);
            break;
        default:
            return false;
        }
    }
    else
    {
        const float base = speed;
        float factor =
            buffed *
            (CBuffManager::m_pThis != nullptr ? CBuffManager::m_pThis->CalcMapBuffedMoveSpeed() : 1.0f);
        if (weapon->m_byChargeWeapon != 0 && UtilChar::IsInState(user, kStateCharge))
            factor *= weapon->m_fChargingMoveSpeedRate;
        speed = factor * base;
        if (Cloud::MapData::GetMode() == kModeIceBang)
        {
            if (Mode::IceBang::IsImLastOne(user))
            {
                // The bonus is taken from the unbuffed base: with a base of 1 and a factor of 1.5
                // the result is 1.8, not 1.95.
                speed += 0.3f * base;
                const CBuffManager* buffs = CBuffManager::m_pThis;
                const bool slowedOrFast =
                    buffs != nullptr &&
                    (buffs->FindBuffFromUserBuffList(user, BUFF_TYPE_WHEELLEG_SPEED_UP) != nullptr ||
                     buffs->FindBuffFromUserBuffList(user, BUFF_TYPE_TOTEM_SLOW_DEBUFF) != nullptr);
                SetShown(user.pEffectBillboard,
                         !slowedOrFast && !UtilChar::IsInState(user, kStateJump | kStateDeadOrIce));
            }
            else
            {
                SetShown(user.pEffectBillboard, false);
            }
        }
    }
    // A launch replaces everything computed so far with 19.8 units per second; only the doubling
    // below still applies to it.
    if (user.fLaunchValue > 0.0f)
        speed = dt * 19.8f;
    if (Mode::Bomb::CheckTormoSpeedBuff(user))
        speed *= 2.0f;
    return true;
}

// Returns the displacement for this step. The first matching motion wins, in the order pull, dash,
// launch, leap, leap skill, walk; the jump curve is then added where it applies. The jumping flag
// is rewritten so that Move reads the right collision result.
pf::Float3 CalculateVelocity(bool& jumping, bool moving, float speed, GameScene& scene, UserInfor& user,
                             float dt)
{
    pf::Float3 velocity;
    const bool pulled = !IsZero(user.vPushVelocity);
    const bool dashing = UtilChar::IfSameCharacterTypeAndThenIsUsingSkill(kHeroDasher, user);
    const bool leaping = UtilChar::IfSameCharacterTypeAndThenIsUsingSkill(kHeroLeaper, user);
    if (moving)
    {
        pf::Float3 d;
        if (UtilChar::IsInState(user, kStateDeadOrIce))
        {
            d = user.vLaunchVelocity;
        }
        else if (!user.bIsPlayer)
        {
            // A non-player heads for its target on the flat; height is left to the jump and fall
            // code.
            d = Flat(user.vMoveTarget - user.vPosition).normalized();
        }
        else
        {
            pf::Float3 forward, right;
            ModelAxes(user, forward, right);
            d = forward * user.fMoveInput[1] + right * user.fMoveInput[0];
            d.y = 0.0f;
        }

        if (pulled)
        {
            jumping = false;
            if (leaping)
                scene.OffMotion(&user, kStateSkill);
            // The push velocity is already a distance per step and is not multiplied by speed. A
            // pull that is level or downward keeps its fall only off the ground; on the ground the
            // downward part is dropped.
            pf::Float3 v = user.vPushVelocity;
            if (v.y <= 0.0f)
            {
                user.bLaunch = false;
                if (!user.bOnGround)
                    jumping = true;
                else
                    v.y = 0.0f;
            }
            velocity = v;
        }
        else if (dashing)
        {
            jumping = false;
            pf::Float3 v = user.vDashDir;
            if (v.y > 0.0f)
            {
                jumping = true;
                user.bLaunch = true;
            }
            else
            {
                user.bLaunch = false;
                if (user.bJumpStart)
                    jumping = true;
                else
                    v.y = 0.0f;
            }
            velocity = v * speed;
        }
        else if (user.fLaunchValue > 0.0f)
        {
            // A launched player can still steer, because the input direction is added to the
            // launch. A non-player gets only its direction times the launch value.
            velocity =
                user.bIsPlayer ? user.vLaunchVelocity * user.fLaunchValue + d * speed : d * user.fLaunchValue;
        }
        else if (UtilChar::IsInState(user, kStateLeap))
        {
            const pf::Float3 dir = Flat(user.vLeapDir).normalized();
            user.fLeapTime += dt;
            const float reach = ReferenceManager::Character.GetArg2(kHeroLeaper) * dt * 14.0f;
            velocity.x = dir.x * reach;
            velocity.z = dir.z * reach;
            // The leap rises 3 units in its first step and slows to 0 at 0.54 s, after which it
            // falls ever faster.
            velocity.y = 3.0f - user.fLeapTime / 0.18f;
            user.bLaunch = true;
            if (velocity.y < 0.0f)
            {
                user.bLaunch = false;
                // Forward motion fades during the fall: the factor is 1 at 0.54 s, 0.5 at 1.04 s
                // and 0 from 1.54 s on, where the test stops it from turning backwards.
                const float k = 1.0f - user.fLeapTime + 0.54f;
                velocity.x = k > 0.0f ? velocity.x * k : 0.0f;
                velocity.z = k > 0.0f ? velocity.z * k : 0.0f;
            }
            ProcessFallingDead(scene, user);
            return velocity;
        }
        else if (leaping)
        {
            jumping = false;
            const pf::Float3 back = user.pCharModel->getNodeToWorldTransform().back().normalized();
            // The skill carries the user forward for 0.8 s, climbing in the first half and sinking
            // in the second. After that the displacement is zero.
            if (user.fSkillTime < 0.8f)
            {
                velocity = back * speed;
                jumping = true;
            }
            if (user.fSkillTime < 0.4f)
            {
                velocity.y += dt * 40.0f;
                user.bLaunch = true;
            }
            else if (user.fSkillTime < 0.8f)
            {
                velocity.y -= dt * 40.0f;
                user.bLaunch = false;
            }
        }
        else
        {
            velocity = d * speed;
        }
    }

    // An ordinary leap has already returned above, so this bit matters here only when a pull, dash
    // or launch took precedence over it.
    const bool leapBit = UtilChar::IsInState(user, kStateLeap);
    if ((!pulled && jumping && !dashing && !leaping) || leapBit)
    {
        const float f = leapBit ? kLeapFallSpeed : CharStatusCalculator::GetJumpSpeed(user);
        const float t = user.fAirTime;
        if (user.bLaunch)
        {
            if (t > kRiseEnd)
            {
                user.bLaunch = false;
                // A negative clock makes the hang: vertical speed stays zero until the clock is
                // back at 0, and the fall then starts from there.
                user.fAirTime = -kHang;
            }
            else if (t <= kRiseKnee)
            {
                velocity.y += (3.0f - t / kClockUnit) + dt * f;
            }
            else
            {
                // Continues the same line as the first part of the rise, from 1 at 0.24 s down to
                // 0 at 0.36 s.
                velocity.y += ((t - 0.48f) / -kClockUnit - 1.0f) + dt * f;
            }
        }
        else
        {
            if (t < 0.0f)
            {
                velocity.y = 0.0f;
            }
            else if (!CheckEntryWindZone(velocity, f, user, dt))
            {
                SetShown(user.pWindBillboard, false);
                float clockTerm = t / kClockUnit;
                if (user.bWind)
                {
                    // Out of the zone: the fall starts again from rest.
                    user.bWind = false;
                    user.fAirTime = 0.0f;
                    clockTerm = 0.0f;
                }
                // The fall grows with the air clock: 2 units per step at 0.24 s and 5 at 0.6 s,
                // plus the dt term.
                velocity.y -= clockTerm + dt * f;
            }
            ProcessFallingDead(scene, user);
        }
    }
    return velocity;
}

// Follow-up for the local player only. Move skips it when it returns early, as on a landing.
void PostProcessMovePosition(const pf::Float3& delta, GameScene& scene, UserInfor& user)
{
    if (!UtilChar::IsMy(user))
        return;
    if (Cloud::MapData::GetStageType() != 1 && !UtilChar::IsInState(user, kStateDeadOrIce))
        if (ItemManager* items = Cloud::GameData::GetItemManager())
            items->CheckItemsDistance(user.uUserSeq, user.vPosition);
    if (!IsZero(delta))
        GameCamera::SetCameraPos(scene, true);
    scene.CheckFirePosOnMove3D();
    if (std::fabs(delta.y) > 1.1920929e-7f)
        scene.UpdateMapSpriteHeightLevel();
}

} // namespace UserMoveSystem
