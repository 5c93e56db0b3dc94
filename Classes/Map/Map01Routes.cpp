/*
 * Holds the first arena's fixed bot walks and patrol rounds and hands out single points of them.
 * Each table is built once, on the first call of its getter, and is not changed afterwards, so a
 * returned pointer stays usable for as long as the program runs. The getters pass their indices on
 * to the shared route helpers, which answer null for places outside the table.
 */
#include "Map/Map01.h"
#include "Map/MapRouteTable.h"

namespace Map01
{
namespace
{

using MapRoute::SetRoute;

MapRoute::MoveTable MakeMoveTable()
{
    MapRoute::MoveTable t;
    // Each team leaves its own side and ends near the middle of the map.
    SetRoute(t.point[0][0], {{-119.1f, 0, 59.74f},
                             {-83.46f, 0, 162.49f},
                             {-41.58f, 0, 169.43f},
                             {-18.52f, 0, 281.5f},
                             {-37.38f, 0, 356.14f}});
    SetRoute(t.point[0][1], {{-150.2f, 0, 118.4f},
                             {-121.8f, 0, 214.3f},
                             {-70.5f, 0, 252.1f},
                             {-58.2f, 0, 322.7f},
                             {-10.4f, 0, 371.2f}});
    SetRoute(t.point[1][0], {{217.12f, 0, 208.25f},
                             {163.17f, 0, 161.82f},
                             {98.68f, 0, 161.66f},
                             {72.82f, 0, 279.12f},
                             {-26.01f, 0, 355.06f}});
    SetRoute(t.point[1][1], {{251.3f, 0, 262.8f},
                             {208.5f, 0, 301.2f},
                             {151.7f, 0, 322.4f},
                             {90.2f, 0, 351.6f},
                             {21.3f, 0, 381.1f}});
    // Routes 2 and 3 repeat routes 0 and 1, so all four route numbers give a walk: team 1, route
    // 2, step 0 is (217.12, 0, 208.25), the same as in its route 0. Copying all kSteps entries,
    // not just the five listed, carries the end of the route over too.
    for (int team = 0; team < MapRoute::kTeams; ++team)
        for (int step = 0; step < MapRoute::kSteps; ++step)
        {
            t.point[team][2][step] = t.point[team][0][step];
            t.point[team][3][step] = t.point[team][1][step];
        }
    return t;
}

MapRoute::PatrolTable MakePatrolTable()
{
    // All patrol points share this height, so they differ in x and z only.
    constexpr float h = 0.0005385904f;
    MapRoute::PatrolTable t;
    SetRoute(t.point[0], {{32.726128f, h, 370.0264f},
                          {38.637f, h, 416.39432f},
                          {-20.45478f, h, 393.62473f},
                          {-22.393175f, h, 355.70883f}});
    SetRoute(t.point[1], {{-41.2f, h, 331.5f}, {-8.7f, h, 309.4f}, {27.9f, h, 333.8f}, {3.6f, h, 358.2f}});
    SetRoute(t.point[2], {{61.4f, h, 395.1f}, {18.2f, h, 432.7f}, {-33.5f, h, 421.9f}, {-6.1f, h, 382.4f}});
    SetRoute(t.point[3], {{-52.8f, h, 372.6f}, {-27.3f, h, 418.5f}, {12.9f, h, 401.3f}, {-4.4f, h, 347.2f}});
    return t;
}

} // namespace

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    static const MapRoute::MoveTable table = MakeMoveTable();
    return MapRoute::MoveEntry(table, team, route, step);
}

const pf::Float3* GetAIPatrolPoint(unsigned char route, unsigned char step)
{
    static const MapRoute::PatrolTable table = MakePatrolTable();
    return MapRoute::PatrolEntry(table, route, step);
}

} // namespace Map01
