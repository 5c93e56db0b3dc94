/*
 * Holds the fixed points that bots walk in this arena and hands them out one step at a time. The
 * table is built on the first request, when the route helper copies each list and zeroes the steps
 * behind it, and it is not changed afterwards. A lookup therefore gives a pointer into that one
 * table, and a caller walks a route by raising the step until it reads a zero point.
 */
#include "Map/Map30.h"
#include "Map/MapRouteTable.h"

namespace Map30
{
namespace
{

using MapRoute::SetRoute;

MapRoute::MoveTable MakeMoveTable()
{
    // The eight SetRoute calls write all 2 * 4 * 11 = 88 points, zeros included, so no entry
    // depends on what t held before.
    MapRoute::MoveTable t;
    // All on the ground of each team's own end, along its road's first leg. Team 1's half is team 0's
    // turned half a turn, but for the end of its route 1 and the start of its route 2.
    SetRoute(t.point[0][0], {{148.3f, 0, -59.4f},
                             {150, 0, -35},
                             {152, 0, -10},
                             {154, 0, 15},
                             {155, 0, 40},
                             {156, 0, 62},
                             {157, 0, 86},
                             {157.5f, 0, 110.2f}});
    SetRoute(t.point[0][1], {{158.2f, 0, 108},
                             {140, 0, 100},
                             {120, 0, 95},
                             {100, 0, 90},
                             {110, 0, 75},
                             {130, 0, 68},
                             {145, 0, 62},
                             {158.2f, 0, 59.9f}});
    // Six points fill steps 0 to 5; step 6 reads zero and ends the route.
    SetRoute(t.point[0][2],
             {{159.1f, 0, 43.8f}, {145, 0, 35}, {130, 0, 25}, {135, 0, 15}, {150, 0, 8}, {158.1f, 0, 5.2f}});
    SetRoute(
        t.point[0][3],
        {{172.2f, 0, -60.6f}, {168, 0, -20}, {165, 0, 20}, {162, 0, 55}, {160, 0, 85}, {156.8f, 0, 108}});
    // Both x and z change sign against team 0: (150, 0, -35) there is (-150, 0, 35) here.
    SetRoute(t.point[1][0], {{-148.3f, 0, 59.4f},
                             {-150, 0, 35},
                             {-152, 0, 10},
                             {-154, 0, -15},
                             {-155, 0, -40},
                             {-156, 0, -62},
                             {-157, 0, -86},
                             {-157.5f, 0, -110.2f}});
    SetRoute(t.point[1][1], {{-158.2f, 0, -108},
                             {-140, 0, -100},
                             {-120, 0, -95},
                             {-100, 0, -90},
                             {-110, 0, -75},
                             {-130, 0, -68},
                             {-145, 0, -62},
                             {-18.2f, 0, -59.9f}});
    SetRoute(t.point[1][2], {{-156.7f, 0, -41.6f},
                             {-145, 0, -35},
                             {-130, 0, -25},
                             {-135, 0, -15},
                             {-150, 0, -8},
                             {-158.1f, 0, -5.2f}});
    SetRoute(t.point[1][3], {{-172.2f, 0, 60.6f},
                             {-168, 0, 20},
                             {-165, 0, -20},
                             {-162, 0, -55},
                             {-160, 0, -85},
                             {-156.8f, 0, -108}});
    return t;
}

} // namespace

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    // Built by the first call only; later calls reuse it, so pointers handed out earlier stay
    // valid.
    static const MapRoute::MoveTable table = MakeMoveTable();
    return MapRoute::MoveEntry(table, team, route, step);
}

} // namespace Map30
