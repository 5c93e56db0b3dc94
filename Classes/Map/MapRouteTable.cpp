/*
 * Fills fixed-size bot routes from point lists and looks entries up with bounds checks; the
 * setters differ only in how many points they let through.
 */
#include "Map/MapRouteTable.h"

namespace MapRoute
{

namespace
{

void CopyRoute(pf::Float3 (&route)[kSteps], std::initializer_list<pf::Float3> points, int most)
{
    int step = 0;
    for (const pf::Float3& point : points)
    {
        if (step >= most)
            break;
        route[step++] = point;
    }
    // Overwrites the tail too, so a shorter list leaves no old points: eight points zero steps 8
    // to 10.
    for (; step < kSteps; ++step)
        route[step] = pf::Float3();
}

} // namespace

void SetRoute(pf::Float3 (&route)[kSteps], std::initializer_list<pf::Float3> points)
{
    // Stopping at ten keeps step 10 zero, so a walker always meets an end.
    CopyRoute(route, points, kSteps - 1);
}

void SetWholeRoute(pf::Float3 (&route)[kSteps], std::initializer_list<pf::Float3> points)
{
    CopyRoute(route, points, kSteps);
}

const pf::Float3* MoveEntry(const MoveTable& table, unsigned char team, unsigned char route,
                            unsigned char step)
{
    if (team >= kTeams || route >= kRoutes || step >= kSteps)
        return nullptr;
    return &table.point[team][route][step];
}

const pf::Float3* PatrolEntry(const PatrolTable& table, unsigned char route, unsigned char step)
{
    if (route >= kRoutes || step >= kSteps)
        return nullptr;
    return &table.point[route][step];
}

} // namespace MapRoute
