/*
 * Holds the fixed walking paths of the museum's bots, four for each of two teams, and hands them
 * out one step at a time. The points are written out as literals, gathered into one table at the
 * first lookup and only read after that. A bot follows a route by asking for step 0, 1, 2 and so
 * on until a zero point comes back.
 */
#include "Map/Map26.h"
#include "Map/MapRouteTable.h"

namespace Map26
{
namespace
{

using MapRoute::SetRoute;

// No step may stand at (0, 0, 0), because a zero point is what ends a route.
MapRoute::MoveTable MakeMoveTable()
{
    MapRoute::MoveTable t;
    // All on the hall's floor. Team 0 ends in the gap behind the frames of the near wall, team 1 in the
    // one across the hall; the routes keep clear of the frames and of the block in the middle. Team 1's
    // middle points are team 0's turned half a turn.
    SetRoute(t.point[0][0], {{-80, 0, 67.2f},
                             {-75, 0, 45},
                             {-70, 0, 20},
                             {-66, 0, -10},
                             {-60, 0, -40},
                             {-42, 0, -56},
                             {-34.6f, 0, -68}});
    SetRoute(t.point[0][1],
             {{84.9f, 0, -67}, {75, 0, -50}, {35, 0, -50}, {-5, 0, -50}, {-38, 0, -56}, {-33.5f, 0, -68.4f}});
    // A loop of ten points: out along x -70, back past the middle block at x -18, ending about 4
    // units from where it began.
    SetRoute(t.point[0][2], {{-32.7f, 0, -67.2f},
                             {-38, 0, -55},
                             {-65, 0, -45},
                             {-70, 0, -15},
                             {-70, 0, 15},
                             {-40, 0, 35},
                             {-18, 0, 20},
                             {-18, 0, -20},
                             {-40, 0, -55},
                             {-36, 0, -68.7f}});
    SetRoute(t.point[0][3], {{-84.9f, 0, 24.8f},
                             {-75, 0, 10},
                             {-72, 0, -20},
                             {-62, 0, -42},
                             {-45, 0, -52},
                             {-30, 0, -52},
                             {-38, 0, -58},
                             {-36.7f, 0, -68.7f}});
    SetRoute(t.point[1][0], {{79.1f, 0, -68.8f},
                             {75, 0, -45},
                             {70, 0, -20},
                             {66, 0, 10},
                             {60, 0, 40},
                             {42, 0, 56},
                             {32.5f, 0, 68}});
    // The end points are not exact half turns: team 0's start (84.9, -67) would turn into (-84.9,
    // 67), but this route starts at (-84, 66.1).
    SetRoute(t.point[1][1],
             {{-84, 0, 66.1f}, {-75, 0, 50}, {-35, 0, 50}, {5, 0, 50}, {38, 0, 56}, {32.7f, 0, 68.3f}});
    SetRoute(t.point[1][2], {{32.8f, 0, 66.6f},
                             {38, 0, 55},
                             {65, 0, 45},
                             {70, 0, 15},
                             {70, 0, -15},
                             {40, 0, -35},
                             {18, 0, -20},
                             {18, 0, 20},
                             {40, 0, 55},
                             {33.7f, 0, 66.7f}});
    SetRoute(t.point[1][3], {{83.4f, 0, -23.2f},
                             {75, 0, -10},
                             {72, 0, 20},
                             {62, 0, 42},
                             {45, 0, 52},
                             {30, 0, 52},
                             {38, 0, 58},
                             {34.7f, 0, 68.4f}});
    return t;
}

} // namespace

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    // Built once, on the first call; the language makes that initialisation thread-safe. Being
    // static, the table keeps the returned pointers valid between calls.
    static const MapRoute::MoveTable table = MakeMoveTable();
    return MapRoute::MoveEntry(table, team, route, step);
}

} // namespace Map26
