/*
 * Supplies the capture map's bot routes, four for each team, as points looked up by team, route
 * and step. The whole table is built once, on the first lookup, and later calls only read it. Team
 * 1's routes are roughly team 0's turned half round the middle, with x and z changing sign, but
 * both sets are written by hand, so a change to one does not reach the other.
 */
#include "Map/Map16.h"
#include "Map/MapRouteTable.h"

namespace Map16
{

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    // Every route starts on the team's own raised end (19.2 or 54.3) and ends on the ground beside the pad
    // that throws back up onto it. Routes 0 and 1 take the far pad up to the cans at the other end and come
    // back along the ground, route 2 turns just past the middle, route 3 stays in its own half.
    static const MapRoute::MoveTable table = []
    {
        using MapRoute::SetRoute;
        // A zero point ends a route, so no listed point may be exactly (0, 0, 0). Routes that
        // cross the middle at x 0 therefore need z off zero, as in (0, 0, 40).
        MapRoute::MoveTable t;
        // The climb from (185, 0, 0) to (231, 54.3, 0) is the far pad's throw, not a walk. The
        // next point drops to the lower level at 19.2 before the way back.
        SetRoute(t.point[0][0], {{-245.5f, 19.2f, 48.6f},
                                 {-190, 0, 48.6f},
                                 {-100, 0, 20},
                                 {185, 0, 0},
                                 {231, 54.3f, 0},
                                 {242, 19.2f, 48},
                                 {190, 0, 60},
                                 {0, 0, 40},
                                 {-150, 0, 10},
                                 {-192, 0, 0}});
        SetRoute(t.point[0][1], {{-241.1f, 19.2f, 88.8f},
                                 {-190, 0, 88},
                                 {0, 0, 80},
                                 {185, 0, 5},
                                 {231, 54.3f, 0},
                                 {245, 19.2f, -60},
                                 {190, 0, -70},
                                 {0, 0, -60},
                                 {-150, 0, -10},
                                 {-192, 0, 0}});
        // Routes 2 and 3 start on the upper level at 54.3, routes 0 and 1 on the lower at 19.2.
        // This one turns at x 61.
        SetRoute(t.point[0][2], {{-245.8f, 54.3f, -23.8f},
                                 {-190, 0, -40},
                                 {-100, 0, -50},
                                 {0, 0, -40},
                                 {61, 0, -20},
                                 {20, 0, 30},
                                 {-80, 0, 40},
                                 {-150, 0, 10},
                                 {-192.1f, 0, 0}});
        SetRoute(t.point[0][3], {{-245.7f, 54.3f, -23.2f},
                                 {-190, 0, -40},
                                 {-120, 0, -70},
                                 {-60, 0, 0},
                                 {-130, 0, 40},
                                 {-192.1f, 0, 0.1f}});
        // One step shorter than team 0's route 0: it goes from (0, 0, -40) straight to the end,
        // without a point near x 150.
        SetRoute(t.point[1][0], {{250, 19.2f, -48.6f},
                                 {190, 0, -48.6f},
                                 {100, 0, -20},
                                 {-185, 0, 0},
                                 {-231, 54.3f, 0},
                                 {-242, 19.2f, -48},
                                 {-190, 0, -60},
                                 {0, 0, -40},
                                 {192, 0, 0}});
        SetRoute(t.point[1][1], {{239.3f, 19.2f, -88.5f},
                                 {190, 0, -88},
                                 {0, 0, -80},
                                 {-185, 0, -5},
                                 {-231, 54.3f, 0},
                                 {-245, 19.2f, 60},
                                 {-190, 0, 70},
                                 {0, 0, 60},
                                 {150, 0, 10},
                                 {191.9f, 0, 0}});
        SetRoute(t.point[1][2], {{245.5f, 54.3f, 19.5f},
                                 {190, 0, 40},
                                 {100, 0, 50},
                                 {0, 0, 40},
                                 {-63, 0, 20},
                                 {-20, 0, -30},
                                 {80, 0, -40},
                                 {150, 0, -10},
                                 {192.4f, 0, 0}});
        // Has one step more than team 0's route 3, (170, 0, -20), between the turn back and the
        // end.
        SetRoute(t.point[1][3], {{245.6f, 54.3f, 20.8f},
                                 {190, 0, 40},
                                 {120, 0, 70},
                                 {60, 0, 0},
                                 {130, 0, -40},
                                 {170, 0, -20},
                                 {192.4f, 0, 0}});
        return t;
    }();
    // The pointer handed out leads into the static table, so it stays valid after the call.
    return MapRoute::MoveEntry(table, team, route, step);
}

} // namespace Map16
