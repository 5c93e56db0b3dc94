/*
 * Holds the bomb arena's bot routes, four for each team, as world points on the ground: every
 * listed point has height 0. MakeMoveTable writes them in walking order on the first lookup, and
 * GetAIMovePoint answers from that one table afterwards. Both ends of the arena have negative z,
 * so the teams' routes cannot be derived from each other by negating coordinates.
 */
#include "Map/Map21.h"

namespace Map21
{
namespace
{

using MapRoute::SetRoute;

// Sarn leave the north end, Tormo the south end; each team has two routes past site B (east) and two
// past site A (west). Every route closes with zero steps, so a bot picks a new one at its end.
MapRoute::MoveTable MakeMoveTable()
{
    // The first index is the team, the second the route. As a zero point ends a route, a listed
    // point must never be all zeros.
    MapRoute::MoveTable t;
    // Reaches the far corner along x 183.9 and comes back by x 253.9, ending near the start.
    SetRoute(t.point[0][0], {{1.2f, 0, -74.9f},
                             {267.3f, 0, -80.7f},
                             {196.8f, 0, -179.9f},
                             {183.9f, 0, -292.1f},
                             {223.7f, 0, -295},
                             {253.9f, 0, -194.9f},
                             {193.5f, 0, -132.8f},
                             {255.5f, 0, -114.2f},
                             {255.8f, 0, -78.9f},
                             {15.7f, 0, -80}});
    // Begins where route 0 ends, at (15.7, -80), and takes the same loop the other way round: down
    // by x 254.1 and back from x 178.7.
    SetRoute(t.point[0][1], {{15.7f, 0, -80},
                             {265.9f, 0, -81.6f},
                             {196, 0, -172.6f},
                             {254.1f, 0, -196},
                             {224.7f, 0, -291.3f},
                             {178.7f, 0, -294.2f},
                             {207.7f, 0, -128.7f},
                             {254, 0, -117.9f},
                             {253.4f, 0, -72.7f},
                             {33.4f, 0, -80.3f}});
    // The shortest route, with eight points. It turns round at (-122.6, -344), goes back over
    // nearly the same ground, and ends at x -250.5 instead of returning to its start.
    SetRoute(t.point[0][2], {{2.8f, 0, -73.3f},
                             {-124, 0, -83.6f},
                             {-138.3f, 0, -206.6f},
                             {-248.4f, 0, -216.4f},
                             {-254.8f, 0, -338.1f},
                             {-122.6f, 0, -344},
                             {-254.6f, 0, -340.3f},
                             {-250.5f, 0, -81.2f}});
    // Goes on from that turning place round a small loop, down to z -420.7 and up again by x
    // -196.5, then returns to the middle.
    SetRoute(t.point[0][3], {{-0.7f, 0, -72.4f},
                             {-253.3f, 0, -80.6f},
                             {-248, 0, -344.9f},
                             {-131.4f, 0, -344},
                             {-131.8f, 0, -420.7f},
                             {-195.6f, 0, -412.7f},
                             {-196.5f, 0, -354.2f},
                             {-255.6f, 0, -342.6f},
                             {-249.1f, 0, -83},
                             {-6.1f, 0, -84}});
    // Circles the eastern site from its outer side, x 254 first and x 189.7 after.
    SetRoute(t.point[1][0], {{26.4f, 0, -462.7f},
                             {85.6f, 0, -461},
                             {88.1f, 0, -306},
                             {227.8f, 0, -295.4f},
                             {254, 0, -194.7f},
                             {189.7f, 0, -198.5f},
                             {162.5f, 0, -292.9f},
                             {92.7f, 0, -301.1f},
                             {90.3f, 0, -461.9f},
                             {38.8f, 0, -482.9f}});
    // The same circle in the other direction, x 199.7 first and x 256.3 after, so the team's two
    // eastern routes come in from different sides.
    SetRoute(t.point[1][1], {{23.6f, 0, -462.5f},
                             {77.5f, 0, -460.4f},
                             {105.1f, 0, -302.4f},
                             {172.6f, 0, -279.2f},
                             {199.7f, 0, -187},
                             {256.3f, 0, -197.2f},
                             {216.4f, 0, -298.6f},
                             {95.6f, 0, -302.1f},
                             {88.5f, 0, -464.6f},
                             {41.3f, 0, -484.2f}});
    // Moves away to z -565.2 before turning north, then rounds the western site from x -128.1 to x
    // -199.3.
    SetRoute(t.point[1][2], {{-14.7f, 0, -466.8f},
                             {-53.2f, 0, -565.2f},
                             {-142.6f, 0, -563.6f},
                             {-128.1f, 0, -346.7f},
                             {-175.6f, 0, -344.6f},
                             {-199.3f, 0, -422.9f},
                             {-148.3f, 0, -436.5f},
                             {-144.8f, 0, -563.2f},
                             {-40.3f, 0, -563},
                             {-21.2f, 0, -464.6f}});
    // Rounds it the opposite way, from x -199.3 to x -127.3, and leaves by the same southern
    // detour.
    SetRoute(t.point[1][3], {{-18.5f, 0, -454.8f},
                             {-30.4f, 0, -563.9f},
                             {-151.6f, 0, -575.1f},
                             {-161, 0, -427.7f},
                             {-199.3f, 0, -407.7f},
                             {-188.5f, 0, -337.8f},
                             {-127.3f, 0, -342.2f},
                             {-139.3f, 0, -564.5f},
                             {-39.4f, 0, -566.7f},
                             {-34.6f, 0, -482.7f}});
    return t;
}

} // namespace

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    // Built once and never changed, which keeps a returned pointer usable between a bot's steps.
    static const MapRoute::MoveTable table = MakeMoveTable();
    return MapRoute::MoveEntry(table, team, route, step);
}

} // namespace Map21
