/*
 * Keeps the bot waypoints of this map as literal points and answers lookups by team, route and
 * step. The whole table is filled on the first lookup and stays unchanged afterwards, so later
 * calls only index it. Both teams have four routes of seven to ten points. Team 0's lie at
 * negative x and positive z, team 1's at positive x and negative z.
 */
#include "Map/Map28.h"
#include "Map/MapRouteTable.h"

namespace Map28
{
namespace
{

using MapRoute::SetRoute;

// Returns the table by value so that it can initialise a const object. A point of all zeros marks
// the end of a route, so the origin itself must not be used as a waypoint.
MapRoute::MoveTable MakeMoveTable()
{
    MapRoute::MoveTable t;
    // Each team walks its own corner: from the strip along its edge down the lane beside the pools.
    SetRoute(t.point[0][0], {{-96.7f, 0, 185.5f},
                             {-93.9f, 0, 176},
                             {-100.1f, 0, 166.7f},
                             {-94.3f, 0, 157.2f},
                             {-100.6f, 0, 147.9f},
                             {-94.8f, 0, 138.4f},
                             {-101, 0, 129.1f},
                             {-98.2f, 0, 119.6f}});
    // Steps of about 12 along z, against about 9.4 in the route above, carry this one on to z =
    // 77.5 where the other stops at 119.6.
    SetRoute(t.point[0][1], {{-96.7f, 0, 185.3f},
                             {-94, 0, 173.3f},
                             {-100.2f, 0, 161.4f},
                             {-94.5f, 0, 149.3f},
                             {-100.8f, 0, 137.5f},
                             {-95, 0, 125.3f},
                             {-101.3f, 0, 113.5f},
                             {-95.6f, 0, 101.4f},
                             {-101.8f, 0, 89.5f},
                             {-99.1f, 0, 77.5f}});
    // The one route that stays on the strip: x runs from -99.7 to -67.5 while z keeps between 183
    // and 190. Its last point, at 0.6, is the only one in the table off height 0.
    SetRoute(t.point[0][2], {{-99.7f, 0, 186.7f},
                             {-95.1f, 0, 189.6f},
                             {-90.5f, 0, 183.6f},
                             {-85.9f, 0, 189.5f},
                             {-81.3f, 0, 183.4f},
                             {-76.7f, 0, 189.3f},
                             {-72.1f, 0, 183.3f},
                             {-67.5f, 0.6f, 186.2f}});
    // The widest stride of the table: seven points cover z = 184.5 to 75.2, about 18 a step.
    SetRoute(t.point[0][3], {{-89, 0, 184.5f},
                             {-87.7f, 0, 166},
                             {-95.3f, 0, 148.3f},
                             {-91, 0, 129.6f},
                             {-98.6f, 0, 111.9f},
                             {-94.3f, 0, 93.1f},
                             {-98.9f, 0, 75.2f}});
    SetRoute(t.point[1][0], {{99, 0, -185.5f},
                             {96.8f, 0, -171.5f},
                             {103.7f, 0, -158},
                             {98.5f, 0, -143.7f},
                             {105.3f, 0, -130.2f},
                             {100.2f, 0, -116},
                             {107, 0, -102.5f},
                             {101.9f, 0, -88.3f},
                             {105.7f, 0, -74.6f}});
    SetRoute(t.point[1][1], {{102.9f, 0, -182.8f},
                             {100.3f, 0, -170.9f},
                             {106.7f, 0, -159.3f},
                             {101, 0, -147.4f},
                             {107.4f, 0, -135.8f},
                             {101.8f, 0, -123.8f},
                             {108.2f, 0, -112.2f},
                             {102.5f, 0, -100.3f},
                             {108.9f, 0, -88.7f},
                             {106.3f, 0, -76.8f}});
    SetRoute(t.point[1][2], {{106.3f, 0, -184.9f},
                             {103.1f, 0, -169.2f},
                             {108.9f, 0, -153.3f},
                             {102.7f, 0, -137.6f},
                             {108.4f, 0, -121.7f},
                             {102.2f, 0, -106},
                             {108, 0, -90.1f},
                             {104.8f, 0, -74.4f}});
    SetRoute(t.point[1][3], {{104.1f, 0, -186.3f},
                             {101, 0, -176.2f},
                             {106.9f, 0, -166.1f},
                             {100.8f, 0, -156.1f},
                             {106.7f, 0, -145.9f},
                             {100.7f, 0, -135.9f},
                             {106.6f, 0, -125.7f},
                             {100.5f, 0, -115.7f},
                             {103.4f, 0, -105.6f}});
    return t;
}

} // namespace

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    // Static because the returned pointer leads into this table and has to outlive the call; the
    // language runs the initialiser once, on the first call.
    static const MapRoute::MoveTable table = MakeMoveTable();
    return MapRoute::MoveEntry(table, team, route, step);
}

} // namespace Map28
