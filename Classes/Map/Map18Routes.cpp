/*
 * Supplies fixed bot waypoints for the jump-pad arena, four routes for each of two teams. The
 * first call to GetAIMovePoint builds the whole table through MakeMoveTable and keeps it in a
 * static; that call and the later ones are then plain lookups. A caller follows a route by raising
 * the step from 0 and has to test for both endings, a null pointer and a zero point.
 */
#include "Map/Map18.h"

namespace Map18
{
namespace
{

using MapRoute::SetRoute;
using MapRoute::SetWholeRoute;

// Every route climbs to the raised middle and ends going back and forth on its two stands.
MapRoute::MoveTable MakeMoveTable()
{
    // Points read as (x, height, z). None may be (0, 0, 0), since that would end the route early
    // and hide the steps behind it. The four eleven-point routes go through SetWholeRoute and the
    // four shorter ones through SetRoute, so changing a route's length means checking its helper
    // too.
    MapRoute::MoveTable t;
    // The climb takes one step, from the ground at z 90 to height 120, then drops to a stand at
    // 91.2. The last four points visit each stand twice, about 25 apart in x.
    SetWholeRoute(t.point[0][0], {{212.6f, 0, 62.6f},
                                  {184.3f, 0, 57.9f},
                                  {178, 0, 43},
                                  {94, 0, 28},
                                  {58.6f, 0, 46.5f},
                                  {2.2f, 0, 90},
                                  {1.7f, 120, 23},
                                  {12.7f, 91.2f, -1.9f},
                                  {-12.6f, 91.2f, -1.3f},
                                  {12.7f, 91.2f, -1.9f},
                                  {-12.6f, 91.2f, -1.3f}});
    // Circles the middle on the ground first, out to x -91, and climbs only at the end, from z
    // 90.9 straight to one stand without a point at height 120.
    SetWholeRoute(t.point[0][1], {{212.6f, 0, 62.6f},
                                  {184.3f, 0, 57.9f},
                                  {178, 0, 43},
                                  {94, 0, 28},
                                  {59, 0, -89},
                                  {1.4f, 0, -110},
                                  {-40.2f, 0, -88.7f},
                                  {-91, 0, -62},
                                  {-88.7f, 0, 73},
                                  {2.2f, 0, 90.9f},
                                  {12.7f, 91.2f, -1.9f}});
    // Climbs from the opposite side to route 0, at z -100.
    SetRoute(t.point[0][2], {{255.1f, 0, -65.1f},
                             {185, 0, -66.4f},
                             {167.2f, 0, -47.3f},
                             {74.6f, 0, -56.3f},
                             {3.4f, 0, -100},
                             {-0.6f, 120, -22.8f},
                             {12.7f, 91.2f, -1.9f},
                             {-12.6f, 91.2f, -1.3f},
                             {12.7f, 91.2f, -1.9f}});
    SetWholeRoute(t.point[0][3], {{255.1f, 0, -65.1f},
                                  {185, 0, -66.4f},
                                  {167.2f, 0, -47.3f},
                                  {89.8f, 0, -47.9f},
                                  {85.7f, 0, 37.4f},
                                  {0.9f, 0, 112.5f},
                                  {-90, 0, 64.5f},
                                  {-87.7f, 0, -63.2f},
                                  {-47.3f, 0, -70},
                                  {3.4f, 0, -100},
                                  {-12.6f, 91.2f, -1.3f}});
    SetWholeRoute(t.point[1][0], {{-200.1f, 0, -69.2f},
                                  {-200.8f, 0, -35.1f},
                                  {-155.1f, 0, -23.6f},
                                  {-90.8f, 0, -29.9f},
                                  {-42.2f, 0, -60.8f},
                                  {-0.7f, 0, -92.7f},
                                  {-0.6f, 120, -22.8f},
                                  {-12.6f, 91.2f, -1.3f},
                                  {12.7f, 91.2f, -1.9f},
                                  {-12.6f, 91.2f, -1.3f},
                                  {12.7f, 91.2f, -1.9f}});
    // Crosses the middle in the air: up from z 90 over height 115.2 to the stand at x -12.9, then
    // over height 120 at z -23 before it starts to alternate.
    SetRoute(t.point[1][1], {{-241, 0, 64.9f},
                             {-103, 0, 53.6f},
                             {-3.1f, 0, 90},
                             {0.5f, 115.2f, -0.3f},
                             {-12.9f, 91.2f, 0.3f},
                             {1.7f, 120, -23},
                             {12.7f, 91.2f, -1.9f},
                             {-12.6f, 91.2f, -1.3f},
                             {12.7f, 91.2f, -1.9f},
                             {-12.6f, 91.2f, -1.3f}});
    SetRoute(t.point[1][2], {{-241, 0, 64.9f},
                             {-103, 0, 53.6f},
                             {-1.6f, 0, 109},
                             {87.2f, 0, 37.3f},
                             {85.1f, 0, -65.1f},
                             {-0.7f, 0, -92.7f},
                             {-0.6f, 120, -22.8f},
                             {-12.6f, 91.2f, -1.3f},
                             {12.7f, 91.2f, -1.9f},
                             {-12.6f, 91.2f, -1.3f}});
    // Another ground circuit, through x 87, that reaches a stand only with its last point.
    SetRoute(t.point[1][3], {{-200.1f, 0, -69.2f},
                             {-200.8f, 0, -35.1f},
                             {-155.1f, 0, -23.6f},
                             {-90.8f, 0, -30},
                             {-40.4f, 0, -98},
                             {13, 0, -111.4f},
                             {87, 0, -67.2f},
                             {86.1f, 0, 35.9f},
                             {-3.1f, 0, 90},
                             {-12.6f, 91.2f, -1.3f}});
    return t;
}

} // namespace

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    // Built once, on the first call; later calls reuse it, so the pointers handed out stay valid.
    static const MapRoute::MoveTable table = MakeMoveTable();
    return MapRoute::MoveEntry(table, team, route, step);
}

} // namespace Map18
