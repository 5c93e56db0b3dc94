/*
 * Holds the bots' can-fetching routes for the capture arena and looks them up by team, route and
 * step. The table is built from literals on the first call and only read afterwards. The turning
 * point of each route repeats a place from GetSarnCanPos, and each team's four routes share one
 * end point.
 */
#include "Map/Map29.h"
#include "Map/MapRouteTable.h"

namespace Map29
{

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    // Every route leaves the team's own bottle, crosses to one of its cans beside the other team's bottle and
    // comes back into its own bottle's box; the points at 46.3 lie on the level over the middle.
    static const MapRoute::MoveTable table = []
    {
        using MapRoute::SetRoute;
        // A zero point ends a route, so a path across the middle must not pass through the exact
        // origin; the points used there are raised or lie to the side.
        MapRoute::MoveTable t;
        // Fetches can 2, at z = 106, and keeps to the ground both ways.
        SetRoute(t.point[0][0], {{-148.6f, 0, -130.3f},
                                 {-100, 0, -90},
                                 {80, 0, 60},
                                 {162, 0, 106},
                                 {80, 0, 40},
                                 {-110, 0, -100},
                                 {-155.1f, 0, -124}});
        // Fetches can 3 and takes the raised middle on the way out and back.
        SetRoute(t.point[0][1], {{-148.6f, 0, -124.1f},
                                 {-90, 0, -60},
                                 {-30, 46.3f, -30},
                                 {162, 0, 91},
                                 {40, 46.3f, 40},
                                 {-40, 46.3f, -20},
                                 {-155.1f, 0, -124}});
        // Fetches can 0. With ten points it is the longest list of this team.
        SetRoute(t.point[0][2], {{-146.4f, 0, -125.2f},
                                 {-100, 0, -40},
                                 {-50, 46.3f, 0},
                                 {60, 0, 120},
                                 {162, 0, 143},
                                 {100, 0, 100},
                                 {20, 46.3f, 20},
                                 {-60, 0, -80},
                                 {-120, 0, -110},
                                 {-155.1f, 0, -124}});
        // Fetches can 3 like route 1, but crosses the middle on the way out and returns along the
        // ground.
        SetRoute(t.point[0][3], {{-144.6f, 0, -128.6f},
                                 {-80, 0, -100},
                                 {0, 46.3f, -50},
                                 {100, 0, -60},
                                 {162, 0, 91},
                                 {100, 0, 20},
                                 {-100, 0, -60},
                                 {-155.1f, 0, -124}});
        // Mirrors team 0's route 0 through the origin, apart from the first and last points: (80,
        // 0, 60) becomes (-80, 0, -60).
        SetRoute(t.point[1][0], {{139, 0, 126.8f},
                                 {100, 0, 90},
                                 {-80, 0, -60},
                                 {-162, 0, -106},
                                 {-80, 0, -40},
                                 {110, 0, 100},
                                 {155, 0, 124.6f}});
        // Fetches can 3, crossing the raised middle both ways.
        SetRoute(t.point[1][1], {{143.4f, 0, 125.2f},
                                 {90, 0, 60},
                                 {30, 46.3f, 30},
                                 {-60, 0, -40},
                                 {-162, 0, -91},
                                 {-100, 0, -60},
                                 {-40, 0, 20},
                                 {-20, 46.3f, 40},
                                 {90, 0, 100},
                                 {155, 0, 124.6f}});
        // Fetches can 0: out over the middle, back on the ground.
        SetRoute(t.point[1][2], {{140.7f, 0, 122.7f},
                                 {100, 0, 40},
                                 {60, 0, 0},
                                 {50, 46.3f, -10},
                                 {-60, 0, -120},
                                 {-162, 0, -143},
                                 {-100, 0, -100},
                                 {60, 0, 80},
                                 {155, 0, 124.6f}});
        // Fetches can 3 the other way round: out on the ground, back over the middle.
        SetRoute(t.point[1][3], {{140.2f, 0, 123.6f},
                                 {80, 0, 100},
                                 {-100, 0, 60},
                                 {-162, 0, -91},
                                 {-100, 0, -20},
                                 {-20, 46.3f, 0},
                                 {30, 46.3f, 50},
                                 {155, 0, 124.6f}});
        // The lambda lets the table be filled by statements and still be const; it runs once.
        return t;
    }();
    return MapRoute::MoveEntry(table, team, route, step);
}

} // namespace Map29
