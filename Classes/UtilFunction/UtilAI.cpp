#include "UtilFunction/UtilAI.h"

#include "Battle/GameScene.h"
#include "Common/UserInfor.h"
#include "Network/SystemPacketSend.h"
#include "System/MapWayPoint.h"
#include "System/MapWayPointMgr.h"
#include "UtilFunction/UtilChar.h"

namespace UtilAI
{

bool SendAIMove(const UserInfor& bot, const pf::Float3& position)
{
    constexpr unsigned int kJump = 2;
    if (UtilChar::IsInState(bot, kJump))
        return SystemPacketSend::MoveDuringJumpFromAiUser(bot, position);
    return SystemPacketSend::MoveFromAiUser(bot, position);
}

const KV_WAY_POINT::WayPoint* GetAIWayPoint(unsigned char team, unsigned char route, unsigned char step,
                                            bool patrol)
{
    KV_WAY_POINT::MapWayPointMgr* store = KV_WAY_POINT::MapWayPointMgr::GetInstance();
    const KV_WAY_POINT::MapWayPoint* graph = store ? store->GetCurrentMapWayPoint() : nullptr;
    return graph ? graph->GetRouteWayPoint(team, route, step, patrol) : nullptr;
}

void SetNextAIMovePoint(GameScene& scene, UserInfor* bot)
{
    constexpr unsigned char kHeadingForRoute = 8;
    if (!bot)
        return;
    const unsigned char step = ++bot->btAIRoute[2];
    const KV_WAY_POINT::WayPoint* point =
        GetAIWayPoint(bot->btTeam, bot->btAIRoute[1], step, bot->btAIRoute[0] != 0);
    if (!point)
        return;
    bot->btAIAction = kHeadingForRoute;
    bot->vMoveTarget = point->m_vPosition;
    scene.OnMotion(bot, 1, true);
    SendAIMove(*bot, point->m_vPosition);
}

} // namespace UtilAI
