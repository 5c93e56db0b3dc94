/*
 * Moves client-controlled bots along their routes and computes their aim error. A selected
 * way-point graph answers point lookups first; without one, points come from a slot's fixture
 * tables and then from the map classes. SetNextAIMovePoint ties this together: it advances the
 * step in btAIRoute, looks up the point, restarts the route when the step has none, then walks the
 * bot and reports the move. Graph and fixed points share the index translation in
 * ConvertRealAIPathIndex, so a route number means the same in both.
 */
#include "UtilFunction/UtilAI.h"

#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Common/UserInfor.h"
#include "Map/Map01.h"
#include "Map/Map02.h"
#include "Map/Map03.h"
#include "Map/Map04.h"
#include "Map/Map05.h"
#include "Map/Map07.h"
#include "Map/Map15.h"
#include "Map/Map16.h"
#include "Map/Map18.h"
#include "Map/Map19.h"
#include "Map/Map20.h"
#include "Map/Map21.h"
#include "Map/Map22.h"
#include "Map/Map25.h"
#include "Map/Map26.h"
#include "Map/Map28.h"
#include "Map/Map29.h"
#include "Map/Map30.h"
#include "Network/SystemPacketSend.h"
#include "System/MapWayPoint.h"
#include "System/MapWayPointMgr.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Device.h"

#include <cstdlib>

namespace UtilAI
{
namespace
{

constexpr unsigned int kMotionMove = 1, kMotionJump = 2;

// Lookups return its address, so it has to outlive their callers' use of the pointer.
const pf::Float3 kZero{};

// The compare is exact: a fixed route point at the origin reads as the end of the route, so no
// real step may sit there.
bool IsZero(const pf::Float3& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

// The point of a graph's way point, the zero vector for none.
const pf::Float3* WayPointPosition(const KV_WAY_POINT::MapWayPoint& graph, unsigned char index)
{
    const KV_WAY_POINT::WayPoint* point = graph.GetWayPoint(index);
    return point ? &point->m_vPosition : &kZero;
}

struct SlotRoutes
{
    const MapRoute::MoveTable* moves = nullptr;
    const MapRoute::PatrolTable* patrols = nullptr;
};
SlotRoutes slotRoutes[Cloud::MapData::kMapSlotCount];

const SlotRoutes* FixtureRoutes(unsigned char mapType)
{
    return mapType < Cloud::MapData::kMapSlotCount ? &slotRoutes[mapType] : nullptr;
}

// Expects team and route as ConvertRealAIPathIndex leaves them. Map types and class numbers
// differ: type 5 reads Map07, and types 2 and 14 share Map03.
const pf::Float3* MapMovePoint(unsigned char mapType, unsigned char team, unsigned char route,
                               unsigned char step)
{
    if (const SlotRoutes* fixture = FixtureRoutes(mapType))
        if (fixture->moves != nullptr)
            return MapRoute::MoveEntry(*fixture->moves, team, route, step);
    switch (mapType)
    {
    case 0:
        return Map01::GetAIMovePoint(team, route, step);
    case 1:
        return Map02::GetAIMovePoint(team, route, step);
    case 2:
    case 14:
        return Map03::GetAIMovePoint(team, route, step);
    case 3:
        return Map04::GetAIMovePoint(team, route, step);
    case 4:
        return Map05::GetAIMovePoint(team, route, step);
    case 5:
        return Map07::GetAIMovePoint(team, route, step);
    case 17:
        return Map15::GetAIMovePoint(team, route, step);
    case 19:
        return Map18::GetAIMovePoint(team, route, step);
    case 20:
        return Map19::GetAIMovePoint(team, route, step);
    case 21:
        return Map20::GetAIMovePoint(team, route, step);
    case 22:
        return Map21::GetAIMovePoint(team, route, step);
    case 23:
        return Map25::GetAIMovePoint(team, route, step);
    case 24:
        return Map16::GetAIMovePoint(team, route, step);
    case 25:
        return Map26::GetAIMovePoint(team, route, step);
    case 26:
        return Map28::GetAIMovePoint(team, route, step);
    case 27:
        return Map29::GetAIMovePoint(team, route, step);
    case 28:
        return Map30::GetAIMovePoint(team, route, step);
    case 29:
        return Map22::GetAIMovePoint(team, route, step);
    default:
        return nullptr;
    }
}

// A route starts again: its first number for maps whose bots patrol, pick from all four, or from the
// own or other team's four.
void PickRoute(UserInfor& bot, unsigned char mapType)
{
    // The base flips sides: a bot that finished route 5 gets base 0, one that finished route 2
    // gets base 4.
    const unsigned char base = bot.btAIRoute[kRouteNumber] > 3 ? 0 : 4;
    switch (mapType)
    {
    case 0:
    case 4:
    case 5:
    case 17:
        // Each side uses two patrol rows, hence the remainder of 2. With base 4 a team 0 bot gets
        // route 4 or 5, which reads row 0 or 1.
        bot.btAIRoute[kRouteNumber] = static_cast<unsigned char>(base + std::rand() % 2);
        bot.btAIRoute[kRoutePatrol] = 1;
        break;
    case 3:
    case 20:
    case 21:
    case 22:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
        bot.btAIRoute[kRouteNumber] = static_cast<unsigned char>(std::rand() % 4);
        break;
    default:
        bot.btAIRoute[kRouteNumber] = static_cast<unsigned char>(base + std::rand() % 4);
        break;
    }
}

// Stores and sends the same point, so the local bot and the reported one head for the same place.
void Walk(GameScene& scene, UserInfor& bot, const pf::Float3& point)
{
    bot.vMoveTarget = point;
    bot.btAIAvoidDir = 0;
    scene.OnMotion(&bot, kMotionMove, false, 0.0f);
    SendAIMove(bot, point);
}

} // namespace

void SetWalkAction(UserInfor& bot, unsigned char action)
{
    // Setting kActionHopping on the value 3 (at route and shooting) gives 18: shooting stays and
    // hopping replaces at route.
    bot.btAIAction = static_cast<unsigned char>((bot.btAIAction & ~kActionWalks) | action);
}

KV_WAY_POINT::MapWayPoint* GetCurrentGraph()
{
    KV_WAY_POINT::MapWayPointMgr* store = KV_WAY_POINT::MapWayPointMgr::GetInstance();
    return store ? store->GetCurrentMapWayPoint() : nullptr;
}

bool SendAIMove(const UserInfor& bot, const pf::Float3& position)
{
    if (UtilChar::IsInState(bot, kMotionJump))
        return SystemPacketSend::MoveDuringJumpFromAiUser(bot, position);
    return SystemPacketSend::MoveFromAiUser(bot, position);
}

// Changes team and route in place, possibly even when it returns false, so callers must drop both
// on failure. Team 0 with route 5 becomes team 1 with route 1, and as a patrol it reads row 1;
// team 0 with route 1 as a patrol reads row 3.
bool ConvertRealAIPathIndex(unsigned char& team, unsigned char& route, unsigned char step, bool patrol)
{
    if (team > 1 || step > kLastStep)
        return false;
    // This comes before the side swap, so in free-for-all routes 4-7 still read the table of team
    // 1.
    if (UtilModeCommon::IsFreeForAll())
        team = 0;
    if (route > 3)
    {
        route = static_cast<unsigned char>(route - 4);
        team = team == 0 ? 1 : 0;
        // Numbers from 8 up are still above 3 after the subtraction and have no table.
        if (route > 3)
            return false;
    }
    if (!patrol)
        return true;
    if (team == 0)
        route = static_cast<unsigned char>(route + 2);
    return route < KV_WAY_POINT::kPatrolRows;
}

const KV_WAY_POINT::WayPoint* GetAIWayPoint(unsigned char team, unsigned char route, unsigned char step,
                                            bool patrol)
{
    if (!ConvertRealAIPathIndex(team, route, step, patrol))
        return nullptr;
    const KV_WAY_POINT::MapWayPoint* graph = GetCurrentGraph();
    if (graph == nullptr)
        return nullptr;
    const unsigned char index = patrol ? graph->m_byPatrol[route][step] : graph->m_byRoute[team][route][step];
    // An invalid index marks a step the route does not have; the null makes SetNextAIMovePoint
    // start again at step 0.
    return KV_WAY_POINT::IsInValidWayPointIndex(index) ? nullptr : graph->GetWayPoint(index);
}

// The row is the translated one, not a bot's route number. A selected graph decides alone: a step
// it lacks gives the zero vector and does not fall through to the fixed points.
const pf::Float3* GetPatrolPosition(unsigned char row, unsigned char step)
{
    if (const KV_WAY_POINT::MapWayPoint* graph = GetCurrentGraph())
    {
        if (row >= KV_WAY_POINT::kPatrolRows || step >= KV_WAY_POINT::kSteps)
            return &kZero;
        return WayPointPosition(*graph, graph->m_byPatrol[row][step]);
    }
    if (const SlotRoutes* fixture = FixtureRoutes(Cloud::MapData::GetMapType()))
        if (fixture->patrols != nullptr)
            return MapRoute::PatrolEntry(*fixture->patrols, row, step);
    switch (Cloud::MapData::GetMapType())
    {
    case 0:
        return Map01::GetAIPatrolPoint(row, step);
    case 4:
        return Map05::GetAIPatrolPoint(row, step);
    case 5:
        return Map07::GetAIPatrolPoint(row, step);
    case 17:
        return Map15::GetAIPatrolPoint(row, step);
    default:
        return nullptr;
    }
}

const pf::Float3* GetAIMovePos(unsigned char team, unsigned char route, unsigned char step, bool patrol)
{
    if (!ConvertRealAIPathIndex(team, route, step, patrol))
        return nullptr;
    // The translation has already folded the team into the row, so the team is not passed on.
    if (patrol)
        return GetPatrolPosition(route, step);
    if (const KV_WAY_POINT::MapWayPoint* graph = GetCurrentGraph())
        return WayPointPosition(*graph, graph->m_byRoute[team][route][step]);
    return MapMovePoint(Cloud::MapData::GetMapType(), team, route, step);
}

// False covers two outcomes: there is no point to go to, or the bot does walk, but only to a way
// point in between. In the second case kRouteTarget still names the way point of the route step.
bool SetNextAIMovePoint(GameScene& scene, UserInfor* bot)
{
    if (bot == nullptr)
        return false;
    unsigned char* r = bot->btAIRoute;
    // The step stays advanced even when the call returns false further down.
    ++r[kRouteStep];
    pf::Float3 destination;
    if (const KV_WAY_POINT::MapWayPoint* graph = GetCurrentGraph())
    {
        // The way point last walked to is the start of this leg; it must be saved before
        // kRouteHeading is overwritten.
        r[kRouteLeaving] = r[kRouteHeading];
        if (GetAIWayPoint(bot->btTeam, r[kRouteNumber], r[kRouteStep], r[kRoutePatrol] != 0) == nullptr)
        {
            r[kRouteStep] = 0;
            if (graph->m_bUsePatrol)
            {
                r[kRoutePatrol] = 1;
                // The side swaps here as well: route 6 becomes 0 or 1, route 2 becomes 4 or 5.
                // Without m_bUsePatrol the same route repeats from step 0.
                r[kRouteNumber] = static_cast<unsigned char>((r[kRouteNumber] < 4 ? 4 : 0) + std::rand() % 2);
            }
        }
        const KV_WAY_POINT::WayPoint* target =
            GetAIWayPoint(bot->btTeam, r[kRouteNumber], r[kRouteStep], r[kRoutePatrol] != 0);
        if (target == nullptr)
            return false;
        const KV_WAY_POINT::WayPoint* leaving = graph->GetWayPoint(r[kRouteLeaving]);
        const KV_WAY_POINT::WayPoint* hop =
            leaving ? leaving->GetNextWayPointByDest(target->m_byIndex) : nullptr;
        // A next way point other than the target means the bot has to pass through it first. If
        // leaving 3 for 9 yields 7, heading becomes 7 and target 9.
        if (hop != nullptr && hop != target)
        {
            SetWalkAction(*bot, kActionHopping);
            r[kRouteLeaving] = leaving->m_byIndex;
            r[kRouteHeading] = hop->m_byIndex;
            r[kRouteTarget] = target->m_byIndex;
            Walk(scene, *bot, hop->m_vPosition);
            return false;
        }
        // Reached also when the way point being left is unknown; the bot then walks straight to
        // the target.
        r[kRouteHeading] = target->m_byIndex;
        r[kRouteTarget] = target->m_byIndex;
        destination = target->m_vPosition;
    }
    else
    {
        const pf::Float3* point =
            GetAIMovePos(bot->btTeam, r[kRouteNumber], r[kRouteStep], r[kRoutePatrol] != 0);
        if (point == nullptr)
            return false;
        // Null above means that no table can answer, while zero means that the route has ended,
        // and only the latter restarts it.
        if (IsZero(*point))
        {
            r[kRouteStep] = 0;
            PickRoute(*bot, Cloud::MapData::GetMapType());
            // Must follow PickRoute, which can switch the patrol flag as well as the route number.
            point = GetAIMovePos(bot->btTeam, r[kRouteNumber], r[kRouteStep], r[kRoutePatrol] != 0);
            if (point == nullptr)
                return false;
        }
        destination = *point;
    }
    Walk(scene, *bot, destination);
    return true;
}

pf::Float3 GetAIShotOffset(float squaredDistance)
{
    // The limits are squared distances: 3600, 12100 and 22500 stand for 60, 110 and 150. A target
    // at distance 100 gives 10000, so each axis gets 12.5 to 22.5 times 0.005, about 0.0625 to
    // 0.1125, with a random sign. No axis is ever without error, as the smallest range starts at
    // 3.5.
    float low = 3.5f, high = 12.5f;
    if (squaredDistance < 3600.0f)
        low = 17.5f, high = 27.5f;
    else if (squaredDistance < 12100.0f)
        low = 12.5f, high = 22.5f;
    else if (squaredDistance < 22500.0f)
        low = 7.5f, high = 17.5f;
    constexpr float kScale = 0.005f;
    float axis[3];
    for (float& value : axis)
    {
        // 24 random bits: a number in [0, 1) that never rounds up to 1.
        const float u = static_cast<float>(pf::Random::Get().Shared()() >> 8) * (1.0f / 16777216.0f);
        value = (low + (high - low) * u) * kScale;
        if (std::rand() % 2 != 0)
            value = -value;
    }
    return pf::Float3{axis[0], axis[1], axis[2]};
}

void SetSlotRoutes(unsigned char slot, const MapRoute::MoveTable* moves, const MapRoute::PatrolTable* patrols)
{
    // Both pointers are replaced together, so a null also clears a table set earlier. Slots out of
    // range are ignored.
    if (slot < Cloud::MapData::kMapSlotCount)
        slotRoutes[slot] = SlotRoutes{moves, patrols};
}

void ResetSlotRoutes()
{
    for (SlotRoutes& routes : slotRoutes)
        routes = SlotRoutes();
}

} // namespace UtilAI
