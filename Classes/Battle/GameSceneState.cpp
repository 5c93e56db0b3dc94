// The state step the movement runs before it moves a user: the jump start, the end of a push, the
// forced leap and a bot's arrival at its target.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/GameData.h"
#include "Common/UserInfor.h"
#include "System/MapWayPoint.h"
#include "UtilFunction/UtilAI.h"
#include "UtilFunction/UtilChar.h"

#include "pf/Model3D.h"

#include <cmath>

namespace
{

constexpr unsigned int kMove = 1, kJump = 2, kJumpReady = 32, kDeadOrFrozen = 8208, kLeap = 131072;
// Bot action bits: arrived, heading for a route way point, heading for a chosen way point.
constexpr unsigned char kArrived = 1, kToRoutePoint = 8, kToChosenPoint = 16;
constexpr unsigned char kWayActions = kArrived | kToRoutePoint | kToChosenPoint;
constexpr unsigned char kLastRouteStep = 10;
// The bot's route bytes: patrol, route, step, and the previous, current and final way point.
constexpr int kRoutePatrol = 0, kRouteNumber = 1, kRouteStep = 2, kPrevWayPoint = 3, kCurWayPoint = 4,
              kDestWayPoint = 5;
constexpr float kJumpStartSeconds = 0.1f;
// Arrival: within 3 units of a point on x and on z, whatever the height.
constexpr float kArrivalReach = 3.0f;

bool Arrived(const pf::Float3& target, const pf::Float3& at)
{
    return std::fabs(target.x - at.x) <= kArrivalReach && std::fabs(target.z - at.z) <= kArrivalReach;
}

bool IsZero(const pf::Float3& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

void SetWayAction(UserInfor& bot, unsigned char action)
{
    bot.btAIAction = static_cast<unsigned char>((bot.btAIAction & ~kWayActions) | action);
}

} // namespace

void GameScene::StepTowardWayPoint(UserInfor& bot, const KV_WAY_POINT::WayPoint& current, unsigned char dest)
{
    const KV_WAY_POINT::WayPoint* next = current.GetNextWayPointByDest(dest);
    if (!next)
        return;
    bot.vMoveTarget = next->m_vPosition;
    bot.btAIAvoidDir = 0; // a new leg starts without the old side step
    bot.btAIRoute[kPrevWayPoint] = current.m_byIndex;
    bot.btAIRoute[kCurWayPoint] = next->m_byIndex;
    bot.btAIRoute[kDestWayPoint] = dest;
    OnMotion(&bot, kMove);
    UtilAI::SendAIMove(bot, next->m_vPosition);
}

void GameScene::UpdateBotWayPoint(UserInfor& bot)
{
    if (const KV_WAY_POINT::MapWayPoint* graph = UtilAI::GetCurrentGraph())
    {
        const KV_WAY_POINT::WayPoint* current = graph->GetWayPoint(bot.btAIRoute[kCurWayPoint]);
        if (UtilChar::IsInAIAction(bot, kToRoutePoint))
        {
            const KV_WAY_POINT::WayPoint* dest =
                UtilAI::GetAIWayPoint(bot.btTeam, bot.btAIRoute[kRouteNumber], bot.btAIRoute[kRouteStep],
                                      bot.btAIRoute[kRoutePatrol] != 0);
            if (dest && current)
            {
                if (current == dest)
                    SetWayAction(bot, kArrived);
                else
                {
                    SetWayAction(bot, kToChosenPoint);
                    StepTowardWayPoint(bot, *current, dest->m_byIndex);
                }
            }
        }
        else if (UtilChar::IsInAIAction(bot, kToChosenPoint))
        {
            const unsigned char dest = bot.btAIRoute[kDestWayPoint];
            if (current && graph->GetWayPoint(dest))
            {
                if (current->m_byIndex == dest)
                    SetWayAction(bot, kArrived);
                else
                    StepTowardWayPoint(bot, *current, dest);
            }
        }
    }
    // Without a graph the bot walked to a fixed move point with bit 1 set.
    if (UtilChar::IsInAIAction(bot, kArrived) && bot.btAIRoute[kRouteStep] <= kLastRouteStep)
        UtilAI::SetNextAIMovePoint(*this, &bot);
}

void GameScene::updateState(UserInfor* user, float)
{
    if (!user || !user->pCharModel || UtilChar::IsInState(*user, kDeadOrFrozen))
        return;
    const pf::Float3 at = user->pCharModel->getPosition3D();
    if (UtilChar::IsInState(*user, kJumpReady) && user->fMotionTime > kJumpStartSeconds)
    {
        user->bLaunch = true;
        if (pf::SceneNode* board = user->pSkillEffectNode[UserInfor::kJumpEffectNode])
        {
            board->setPosition3D(at);
            board->setVisible(true);
            if (auto* action = static_cast<pf::Action*>(board->getUserData()))
            {
                board->stopAction(action);
                board->runAction(action);
            }
        }
        OnMotion(user, kJump);
        GameSoundMgr::s_inst.Play("jump.ogg", at, GameSoundMgr::kRangeBattle);
    }
    if (!IsZero(user->vPushVelocity) && Arrived(user->vPushTarget, user->vPosition))
    {
        user->vPushVelocity = pf::Float3{};
        if (pf::SceneNode* pull = user->pSkillEffectNode[UserInfor::kPullEffectNode])
            pull->setVisible(false);
        if (UtilChar::IsMy(*user))
            SendMove(*user);
    }
    if (UtilChar::IsInState(*user, kLeap))
    {
        if (UtilChar::IsMy(*user))
            SendMove(*user);
        if (IsZero(user->vLeapDir))
            user->uState &= ~kLeap;
    }
    if (!user->bIsPlayer && Arrived(user->vMoveTarget, at))
    {
        if (UtilChar::IsInState(*user, kMove))
            OffMotion(user, kMove);
        if (UtilChar::IsMyControlAI(*user))
            UpdateBotWayPoint(*user);
    }
}
