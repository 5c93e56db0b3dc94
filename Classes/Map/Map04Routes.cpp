/*
 * Holds the fixed bot routes of this map as one table indexed by team, route and step. Team 0's
 * four routes are typed in by hand, and team 1's are derived from them by a half turn about the
 * vertical axis through the origin. GetAIMovePoint builds the table on its first call and
 * afterwards only looks entries up.
 */
#include "Map/Map04.h"
#include "Map/MapRouteTable.h"

namespace Map04
{
namespace
{

using MapRoute::SetRoute;

// Turned about the middle; a zero stays a plain zero, so that the end of a route compares as one.
float Turned(float v)
{
    return v == 0.0f ? 0.0f : -v;
}

MapRoute::MoveTable MakeMoveTable()
{
    MapRoute::MoveTable t;
    // Team 0 starts at its own end (x < 0), takes the pads over the top to its cans at the other end and
    // comes back into its bottle's box.
    SetRoute(t.point[0][0], {{-144.994f, 48.22f, -22.17f},
                             {-129.8f, 48.22f, 1.84f},
                             {-38.255f, 103.2648f, -0.5378f},
                             {36.27f, 103.265f, -78.24f},
                             {262.434f, 48.219f, -72.461f},
                             {115.655f, 48.219f, -69.375f},
                             {28.306f, 0, -20.016f},
                             {-60.238f, 0, -72.7f},
                             {-231.95f, 48.219f, -72.3368f},
                             {-245.1156f, 48.2194f, -8}});
    // Starts at x 13.8, near the middle, and runs out along the low level (y 0) before climbing
    // back over the top at y 103.
    SetRoute(t.point[0][1], {{13.8492f, 0, -25.1863f},
                             {59.4952f, 0, -72.131f},
                             {201.58876f, 48.21943f, -71.2214f},
                             {262.3241f, 48.21943f, -45.1288f},
                             {118.92f, 48.22f, 0.3647f},
                             {42.282f, 103.2648f, 0.0551f},
                             {-82.46541f, 103.26479f, -36.7f},
                             {-242.7759f, 48.2194f, -3.4f}});
    SetRoute(t.point[0][2], {{-176.3788f, 48.21943f, 24.27919f},
                             {-122.27f, 48.219f, 1.3f},
                             {-47.4925f, 103.26f, 1.205f},
                             {39.63f, 103.264f, 69.133f},
                             {262.364f, 48.22f, 73.01f},
                             {101.222f, 48.2194f, 71.4661f},
                             {-59.747f, 0, -71.8f},
                             {-232.88f, 48.22f, -73.936f},
                             {-243.8733f, 48.22f, -8.614f}});
    // Out along the low level and back over the top, the reverse of routes 0 and 2.
    SetRoute(t.point[0][3], {{-185.71f, 48.22f, 24.96f},
                             {33.05f, 0, 34.386f},
                             {61.8176f, 0, 71.773f},
                             {228.39f, 48.219f, 66.8875f},
                             {262.14f, 48.2194f, 44.88f},
                             {120.31224f, 48.21943f, 1.3479f},
                             {49.3377f, 103.2648f, 1.52344f},
                             {14.865f, 103.265f, 25.98f},
                             {-215.95f, 48.22f, 27.896f},
                             {-242.139f, 48.2194f, 2.28962f}});
    // Needs team 0's four routes already filled in, since it reads them. Height is kept while x
    // and z change sign: {-245.1156, 48.2194, -8} becomes {245.1156, 48.2194, 8}. Unused steps are
    // turned too, and a zero point stays zero, so both teams' routes end at the same step.
    for (int route = 0; route < MapRoute::kRoutes; ++route)
        for (int step = 0; step < MapRoute::kSteps; ++step)
        {
            const pf::Float3& p = t.point[0][route][step];
            t.point[1][route][step] = pf::Float3(Turned(p.x), p.y, Turned(p.z));
        }
    return t;
}

} // namespace

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    // Built once, on the first call, and kept until the program ends.
    static const MapRoute::MoveTable table = MakeMoveTable();
    return MapRoute::MoveEntry(table, team, route, step);
}

} // namespace Map04
