/*
 * Holds the bot way points for the two-tower arena and hands them out one at a time by pointer.
 * The first lookup has MakeMoveTable write eight routes, four for each team, into one table, and
 * later lookups read that same table. Points are written as x, height, z. Each route is one list
 * whose order is the order of the steps, so moving an entry changes the path and not just a
 * position.
 */
#include "Map/Map25.h"

namespace Map25
{
namespace
{

using MapRoute::SetWholeRoute;

// Sarn's tower stands round x 0, Tormo's round x 207. Route 0 drops from the top across the gap to the
// other tower's ground; routes 1 and 3 spiral down the own tower's ramps (route 3 stays on its 27.2
// floor), route 2 paces its 81.6 floor. Every route fills all eleven steps and the bot stays at the last.
MapRoute::MoveTable MakeMoveTable()
{
    MapRoute::MoveTable t;
    // Step 0 to step 1 is the drop: height goes from 108.8 to 0 while x moves 61 towards the other
    // tower. From step 4 on, the points circle that tower's ground.
    SetWholeRoute(t.point[0][0], {{31.5f, 108.8f, -4.8f},
                                  {92.5f, 0, -3},
                                  {117.5f, 0, 6},
                                  {117, 0, 3.2f},
                                  {180, 0, -0.5f},
                                  {212.9f, 0, -44},
                                  {230.4f, 0, 31.5f},
                                  {203.7f, 0, 44.8f},
                                  {192.4f, 0, -39.1f},
                                  {227.7f, 0, -36.3f},
                                  {233.6f, 0, 31.6f}});
    // The heights step down 94.4, 81.6, 67.2, 54.4, 40, then straight to 12.8, so the step from 40
    // passes the 27.2 level without a point of its own. The last five points stay at height 0.
    SetWholeRoute(t.point[0][1], {{-29.1f, 94.4f, 55.8f},
                                  {-26.3f, 81.6f, -58.6f},
                                  {30.9f, 67.2f, -56.3f},
                                  {28.5f, 54.4f, 55.7f},
                                  {-26.1f, 40, 55.6f},
                                  {-30.5f, 12.8f, -58.3f},
                                  {-26.9f, 0, -31.7f},
                                  {13.7f, 0, -36.8f},
                                  {14.1f, 0, 39.3f},
                                  {-14.9f, 0, 38},
                                  {-15.4f, 0, -35.6f}});
    // Only the first step descends, from 94.4 to 81.6; every later point keeps height 81.6, which
    // holds the bot on that floor.
    SetWholeRoute(t.point[0][2], {{-29.1f, 94.4f, 55.8f},
                                  {26.9f, 81.6f, 57.3f},
                                  {28.5f, 81.6f, -33.1f},
                                  {-26.9f, 81.6f, -32.3f},
                                  {-24.6f, 81.6f, 29.1f},
                                  {26.6f, 81.6f, 29.6f},
                                  {27.8f, 81.6f, -33.5f},
                                  {-26.8f, 81.6f, -33.5f},
                                  {27.8f, 81.6f, -33.5f},
                                  {30.8f, 81.6f, -22.7f},
                                  {31.9f, 81.6f, 48.7f}});
    // Steps 0 to 4 are the same points as route 1, so a change to that upper descent belongs in
    // both lists. The routes part at step 5, after which this one shuttles between z -24.1 and
    // 48.4.
    SetWholeRoute(t.point[0][3], {{-29.1f, 94.4f, 55.8f},
                                  {-26.3f, 81.6f, -58.6f},
                                  {30.9f, 67.2f, -56.3f},
                                  {28.5f, 54.4f, 55.7f},
                                  {-26.1f, 40, 55.6f},
                                  {-31.1f, 27.2f, -24.8f},
                                  {32, 27.2f, -24.1f},
                                  {29.9f, 27.2f, 48.4f},
                                  {32, 27.2f, -24.1f},
                                  {29.9f, 27.2f, 48.4f},
                                  {32, 27.2f, -24.1f}});
    SetWholeRoute(t.point[1][0], {{176, 108, 4.7f},
                                  {117.5f, 0, 4},
                                  {88.6f, 0, -5},
                                  {91.4f, 0, -2.1f},
                                  {26.6f, 0, 0.2f},
                                  {-7.9f, 0, 42.3f},
                                  {-25.1f, 0, -26.8f},
                                  {14.3f, 0, -39.3f},
                                  {15.2f, 0, 38.6f},
                                  {-14.7f, 0, 38.5f},
                                  {-24.7f, 0, -28.3f}});
    // This is roughly team 0's route 1 turned half round between the towers: x becomes about 207 -
    // x, z changes sign and the heights match. Step 0, for example, turns (-29.1, 55.8) into
    // (236.1, -55.8), against the 236 and -56.7 here. The match is only approximate, so the
    // numbers can't be derived from the other team's list.
    SetWholeRoute(t.point[1][1], {{236, 94.4f, -56.7f},
                                  {233.7f, 81.6f, 56.4f},
                                  {180, 67.2f, 56.5f},
                                  {178.5f, 54.4f, -59},
                                  {236.4f, 40, -57.3f},
                                  {238.1f, 12.8f, 58.1f},
                                  {238.6f, 0, 32.7f},
                                  {191.9f, 0, 36.7f},
                                  {193.3f, 0, -39.1f},
                                  {219.9f, 0, -38.1f},
                                  {221.1f, 0, 38.6f}});
    SetWholeRoute(t.point[1][2], {{236, 94.4f, -56.7f},
                                  {180.6f, 81.6f, -56.3f},
                                  {179.9f, 81.6f, 34.1f},
                                  {234.5f, 81.6f, 33.7f},
                                  {233.3f, 81.6f, -30.3f},
                                  {175.8f, 81.6f, -23.8f},
                                  {175.6f, 81.6f, 22.9f},
                                  {175.8f, 81.6f, -23.8f},
                                  {175.6f, 81.6f, 22.9f},
                                  {175.8f, 81.6f, -23.8f},
                                  {175.9f, 81.6f, 24.2f}});
    // The first five points repeat this team's route 1. Step 5 then comes down from 40 to 27.2 by
    // crossing in x, from 236.4 to 180.9, where team 0's route 3 crosses in z.
    SetWholeRoute(t.point[1][3], {{236, 94.4f, -56.7f},
                                  {233.7f, 81.6f, 56.4f},
                                  {180, 67.2f, 56.5f},
                                  {178.5f, 54.4f, -59},
                                  {236.4f, 40, -57.3f},
                                  {180.9f, 27.2f, -58.5f},
                                  {175.6f, 27.2f, 48.2f},
                                  {175.6f, 27.2f, -47.4f},
                                  {175.6f, 27.2f, 48.2f},
                                  {175.6f, 27.2f, -47.4f},
                                  {175.9f, 27.2f, 48.6f}});
    return t;
}

} // namespace

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    // Being static, the table is built once, on the first call, and outlives it. A plain local
    // would leave the returned pointer dangling.
    static const MapRoute::MoveTable table = MakeMoveTable();
    return MapRoute::MoveEntry(table, team, route, step);
}

} // namespace Map25
