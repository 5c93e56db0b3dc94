/*
 * Holds the fixed routes of both teams and serves single points of them. The first request builds
 * the whole table, and later requests read that same table. The points vary in their first and
 * third components and keep the second at zero, unlike the arena's position table, which varies
 * the first two.
 */
#include "Map/Map22.h"
#include "Map/MapRouteTable.h"

namespace Map22
{
namespace
{

using MapRoute::SetRoute;

// Fills point[team][route] one route at a time, four routes for each of two teams. Route 0 has
// eight points and the others nine, so a caller should walk until the route's end and not for a
// fixed count.
MapRoute::MoveTable MakeMoveTable()
{
    MapRoute::MoveTable t;
    // Each team's routes run from the middle out to the far side among the statues; the other team's
    // half is the same turned about the middle, but for one point.
    SetRoute(t.point[0][0], {{74, 0, -4},
                             {90, 0, 5},
                             {100, 0, 15},
                             {110, 0, 22},
                             {125, 0, 28},
                             {135, 0, 38},
                             {142, 0, 47},
                             {147.7f, 0, 55}});
    SetRoute(t.point[0][1], {{20, 0, 76.6f},
                             {35, 0, 65},
                             {50, 0, 50},
                             {58, 0, 30},
                             {60, 0, 5},
                             {75, 0, -10},
                             {86, 0, -22},
                             {95.1f, 0, -30.6f},
                             {150.1f, 0, 26.4f}});
    SetRoute(t.point[0][2], {{105.1f, 0, 83.7f},
                             {115, 0, 80},
                             {125, 0, 75},
                             {133, 0, 68},
                             {140, 0, 60},
                             {145, 0, 52},
                             {148, 0, 45},
                             {146, 0, 38},
                             {141.9f, 0, 32.9f}});
    SetRoute(t.point[0][3], {{27.8f, 0, -6.7f},
                             {45, 0, 0},
                             {60, 0, 2},
                             {76, 0, -2},
                             {95, 0, -15},
                             {115, 0, -20},
                             {130, 0, -15},
                             {140, 0, -5},
                             {143.2f, 0, 11.6f}});
    // Team 1 repeats team 0 step by step with x and z negated: (74, 0, -4) becomes (-74, 0, 4). A
    // change to one half needs the same change in the other.
    SetRoute(t.point[1][0], {{-74, 0, 4},
                             {-90, 0, -5},
                             {-100, 0, -15},
                             {-110, 0, -22},
                             {-125, 0, -28},
                             {-135, 0, -38},
                             {-142, 0, -47},
                             {-147.7f, 0, -55}});
    // Step 7 here is the point that does not follow the turn: z is -30.6 for both teams.
    SetRoute(t.point[1][1], {{-20, 0, -76.6f},
                             {-35, 0, -65},
                             {-50, 0, -50},
                             {-58, 0, -30},
                             {-60, 0, -5},
                             {-75, 0, 10},
                             {-86, 0, 22},
                             {-95.1f, 0, -30.6f},
                             {-150.1f, 0, -26.4f}});
    SetRoute(t.point[1][2], {{-105.1f, 0, -83.7f},
                             {-115, 0, -80},
                             {-125, 0, -75},
                             {-133, 0, -68},
                             {-140, 0, -60},
                             {-145, 0, -52},
                             {-148, 0, -45},
                             {-146, 0, -38},
                             {-141.9f, 0, -32.9f}});
    SetRoute(t.point[1][3], {{-27.8f, 0, 6.7f},
                             {-45, 0, 0},
                             {-60, 0, -2},
                             {-76, 0, 2},
                             {-95, 0, 15},
                             {-115, 0, 20},
                             {-130, 0, 15},
                             {-140, 0, 5},
                             {-143.2f, 0, -11.6f}});
    return t;
}

} // namespace

// The indices are unsigned, so a caller's -1 arrives here as 255.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    // A static local is built on the first call and, since C++11, only once even when several
    // threads arrive together. Nothing changes it afterwards, which is why callers may keep the
    // returned pointer.
    static const MapRoute::MoveTable table = MakeMoveTable();
    return MapRoute::MoveEntry(table, team, route, step);
}

} // namespace Map22
