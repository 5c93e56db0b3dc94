// Helpers of the bots this client controls: route indices, route and patrol points from the current
// way-point graph or the map's fixed points, the next route step, move reports and the aim error.
#pragma once

#include "Map/MapRouteTable.h"

#include "pf/Math.h"

class GameScene;
struct UserInfor;
namespace KV_WAY_POINT
{
class WayPoint;
class MapWayPoint;
} // namespace KV_WAY_POINT

namespace UtilAI
{

// Bot action bits of UserInfor::btAIAction; 1, 8 and 16 exclude each other.
constexpr unsigned char kActionAtRoute = 1;
constexpr unsigned char kActionShooting = 2;
constexpr unsigned char kActionNoFixedPoint = 4;
constexpr unsigned char kActionToNearest = 8;
constexpr unsigned char kActionHopping = 16;
constexpr unsigned char kActionWalks = kActionAtRoute | kActionToNearest | kActionHopping;
// Slots of UserInfor::btAIRoute: patrol flag, route number, step, then the way point being left, the one
// walked to now and the one of the route step.
constexpr int kRoutePatrol = 0;
constexpr int kRouteNumber = 1;
constexpr int kRouteStep = 2;
constexpr int kRouteLeaving = 3;
constexpr int kRouteHeading = 4;
constexpr int kRouteTarget = 5;
constexpr unsigned char kLastStep = 10;

// Clears bits 1, 8 and 16 and sets the one given; the other bits stay.
void SetWalkAction(UserInfor& bot, unsigned char action);
// The graph the store has selected, or none.
KV_WAY_POINT::MapWayPoint* GetCurrentGraph();

// Reports the bot's move toward position: the jump form while it jumps.
bool SendAIMove(const UserInfor& bot, const pf::Float3& position);
// Maps a bot's route number to the table it reads: routes 4-7 are the other team's 0-3, free-for-all
// reads team 0, and patrols of team 0 read rows 2 and 3. False for indices no table has.
bool ConvertRealAIPathIndex(unsigned char& team, unsigned char& route, unsigned char step, bool patrol);
// The way point of a route step in the current graph, or none.
const KV_WAY_POINT::WayPoint* GetAIWayPoint(unsigned char team, unsigned char route, unsigned char step,
                                            bool patrol);
// A patrol point: the graph's (the zero vector where the row has no such step) or the map's fixed one;
// null on maps with neither.
const pf::Float3* GetPatrolPosition(unsigned char row, unsigned char step);
// A route step's point; the zero vector means the route has no such step; null when none can exist.
const pf::Float3* GetAIMovePos(unsigned char team, unsigned char route, unsigned char step, bool patrol);
// The bot reached its route step and moves on; true when it walks straight to the next step's point.
bool SetNextAIMovePoint(GameScene& scene, UserInfor* bot);
// The aim error for a target at that squared distance: nearer targets get the larger error.
pf::Float3 GetAIShotOffset(float squaredDistance);

// The route seam: a fixture's move and patrol tables answer for a slot before the slot's map does (either
// may be null: the map answers that one). The caller keeps the tables alive while they are set.
void SetSlotRoutes(unsigned char slot, const MapRoute::MoveTable* moves,
                   const MapRoute::PatrolTable* patrols);
void ResetSlotRoutes();

} // namespace UtilAI
