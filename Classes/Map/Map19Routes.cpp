/*
 * Supplies the escort arena's bot waypoints, four routes for each of two teams, from a table that
 * the first GetAIMovePoint call builds and later calls read. Each route goes from the ground to
 * height 32 once, and the point before that climb lies close to one of the arena's six jump pads.
 * Moving a pad in the map tables therefore means moving the matching points here.
 */
#include "Map/Map19.h"

namespace Map19
{
namespace
{

using MapRoute::SetRoute;

// All four routes of a team leave from one point and run partly along the raised roads at height 32.
MapRoute::MoveTable MakeMoveTable()
{
    // Routes have eight to ten points and all go through SetRoute. A (0, 0, 0) point would cut a
    // route short.
    MapRoute::MoveTable t;
    // Climbs by pad 0, at (-25.5, -54.5) in x and z, visits the end of its own road near z 192,
    // then returns towards the start.
    SetRoute(t.point[0][0], {{208.8f, 0, -164.7f},
                             {60.3f, 0, -164.1f},
                             {55.2f, 0, -58.4f},
                             {-22, 0, -55},
                             {-54.5f, 32, 191.7f},
                             {-54.1f, 32, -25.9f},
                             {51.5f, 0, -89.9f},
                             {57.1f, 0, -158.6f}});
    // Uses pad 4 at x 128 and finishes on the other team's road.
    SetRoute(t.point[0][1], {{208.8f, 0, -164.7f},
                             {191.5f, 0, -50.5f},
                             {130, 0, -23.5f},
                             {-54.5f, 32, -43.5f},
                             {-56, 32, 194.9f},
                             {-51.5f, 32, 44.5f},
                             {47.2f, 32, 28.1f},
                             {54.7f, 32, -45.2f},
                             {185, 32, -60.7f}});
    // Uses pad 2: the point (27.5, 0, -128.5) lies beside the pad at (22.5, -128).
    SetRoute(t.point[0][2], {{208.8f, 0, -164.7f},
                             {59.5f, 0, -166.5f},
                             {53.8f, 0, -140.7f},
                             {27.5f, 0, -128.5f},
                             {20.4f, 32, -45.7f},
                             {-51.4f, 32, -23.1f},
                             {-53.2f, 32, 194.5f},
                             {-56.6f, 32, -73.6f},
                             {114.1f, 0, -72.6f},
                             {168.9f, 0, -158}});
    // Crosses to a corner of the other team's road at x -161, then climbs by pad 1.
    SetRoute(t.point[0][3], {{208.8f, 0, -164.7f},
                             {61.3f, 0, -161.2f},
                             {52, 0, -57.5f},
                             {2, 0, -41.4f},
                             {0.8f, 0, 51.1f},
                             {-161.2f, 0, 58.2f},
                             {20.8f, 0, 54.4f},
                             {60.9f, 32, -52.3f},
                             {59.8f, 0, -159.5f}});
    // Also climbs by pad 1, visits its own road's end near x 195 and returns to the ground.
    SetRoute(t.point[1][0], {{-162.7f, 0, 205.1f},
                             {-164.5f, 0, 54.1f},
                             {21.6f, 0, 55.5f},
                             {54, 32, -48.1f},
                             {194.8f, 32, -54.3f},
                             {57.4f, 32, -54.3f},
                             {50.9f, 32, 19.4f},
                             {3.8f, 0, 53.4f},
                             {-162, 0, 57}});
    // Uses pad 5 at x -128 and ends on team 0's road.
    SetRoute(t.point[1][1], {{-162.7f, 0, 205.1f},
                             {-162.3f, 0, 58.1f},
                             {-131, 0, 22.5f},
                             {-62.5f, 32, 19.8f},
                             {-30.4f, 32, 37.2f},
                             {49.7f, 32, 33.3f},
                             {66.1f, 32, -52.4f},
                             {192.9f, 32, -55.2f},
                             {-52.9f, 32, -33},
                             {-61, 32, 87.5f}});
    // Uses pad 3 and ends near team 0's bottle.
    SetRoute(t.point[1][2], {{-162.7f, 0, 205.1f},
                             {-160.8f, 0, 55.1f},
                             {-44.9f, 0, 57.4f},
                             {-50.1f, 0, 109.2f},
                             {-25.5f, 0, 130.5f},
                             {-7.3f, 32, 41.3f},
                             {53.8f, 32, 29.5f},
                             {35.6f, 32, -43.2f},
                             {-50.4f, 32, -34.7f},
                             {-53.5f, 32, 186.8f}});
    // Climbs late, by pad 0, and drops back to the ground after passing near team 0's bottle.
    SetRoute(t.point[1][3], {{-162.7f, 0, 205.1f},
                             {-7.5f, 0, 200.5f},
                             {-2.4f, 0, 53},
                             {1, 0, -51},
                             {53.3f, 0, -54.5f},
                             {49, 0, -120.5f},
                             {-23, 0, -56},
                             {-55.7f, 32, 188.4f},
                             {-100.6f, 0, 169.4f}});
    return t;
}

} // namespace

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    // A static local, so the table is built once and returned pointers outlive the call.
    static const MapRoute::MoveTable table = MakeMoveTable();
    // Indices go on unchecked; MoveEntry answers null for those outside the table.
    return MapRoute::MoveEntry(table, team, route, step);
}

} // namespace Map19
