/*
 * Provides this arena's bot walks and the escort snail's road. The walks are built once, on the
 * first request, and team 1's are derived from team 0's, so only team 0's are edited by hand.
 */
#include "Map/Map03.h"
#include "Map/MapRouteTable.h"

namespace Map03
{
namespace
{

using MapRoute::SetRoute;

MapRoute::MoveTable MakeMoveTable()
{
    MapRoute::MoveTable t;
    // Team 0 starts on the -z side near its bottle; team 1 walks the same routes turned half round.
    SetRoute(t.point[0][0], {{-60, 0, -190}, {-75, 0, -120}, {-40, 0, -60}, {-38, 0, 5}, {-70, 0, 64}});
    SetRoute(t.point[0][1], {{-20, 0, -200}, {-39, 0, -107}, {-64, 0, -59}, {-76, 0, 5}, {-40, 0, 125}});
    SetRoute(t.point[0][2], {{-100, 0, -170}, {-110, 0, -90}, {-95, 0, 0}, {-84, 0, 90}, {-83, 0, 176}});
    SetRoute(t.point[0][3], {{10, 0, -180}, {0, 0, -100}, {-20, 0, -30}, {-10, 0, 40}, {-39, 0, 176}});
    for (int route = 0; route < MapRoute::kRoutes; ++route)
        for (int step = 0; step < MapRoute::kSteps; ++step)
        {
            // Half a turn about the y axis negates x and z: (-60, 0, -190) becomes (60, 0, 190).
            // Zero points still compare as zero, since -0.0f equals 0, so a route ends at the same
            // step for both teams.
            const pf::Float3& p = t.point[0][route][step];
            t.point[1][route][step] = pf::Float3(-p.x, p.y, -p.z);
        }
    return t;
}

} // namespace

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    static const MapRoute::MoveTable table = MakeMoveTable();
    return MapRoute::MoveEntry(table, team, route, step);
}

std::vector<pf::Float3> GetSnailMovePoint()
{
    // Each leg changes either x or z, so the road turns only at right angles.
    return {{83, 0, 205},   {83, 0, 176.5f}, {39.6f, 0, 176.5f}, {39.6f, 0, 125},  {76.5f, 0, 125},
            {76.5f, 0, 64}, {37.5f, 0, 64},  {37.5f, 0, 5.2f},   {75.1f, 0, 5.2f}, {75.1f, 0, -59},
            {39, 0, -59},   {39, 0, -107},   {64, 0, -107},      {64, 0, -197.5f}};
}

} // namespace Map03
