/*
 * Holds the fixed paths bots follow in this arena and answers lookups for single points of them.
 * The approach routes are kept by team, route and step, the loop round the pool by route and step.
 * Only some routes are written out; the builders fill the rest by copying. Each lookup builds its
 * table on its first call and leaves the index checks to MapRoute.
 */
#include "Map/Map15.h"

namespace Map15
{
namespace
{

using MapRoute::SetRoute;

// Both teams leave their side of the pool and meet in the patrol loop round it.
MapRoute::MoveTable MakeMoveTable()
{
    MapRoute::MoveTable t;
    // Team 0 comes from positive x and team 1 from negative x. All four written routes end at
    // (-0.6, 0, 117.5), a point inside the patrol loop.
    SetRoute(t.point[0][0], {{432.1f, 0, 189.8f},
                             {340.2f, 0, 189.8f},
                             {283.2f, 0, 10.8f},
                             {118.1f, 0, 10.8f},
                             {118.1f, 0, 42.8f},
                             {-0.6f, 0, 42.8f},
                             {-0.6f, 0, 117.5f}});
    SetRoute(t.point[0][1], {{439.2f, 0, 91.5f},
                             {396.7f, 0, 117.5f},
                             {324.5f, 0, 117.5f},
                             {282.9f, 0, 43.9f},
                             {228.2f, 0, 43.9f},
                             {228.2f, 0, 10.9f},
                             {118.8f, 0, 10.9f},
                             {118.8f, 0, 43.9f},
                             {-0.6f, 0, 42.8f},
                             {-0.6f, 0, 117.5f}});
    SetRoute(t.point[1][0], {{-434.2f, 0, 188.9f},
                             {-340.3f, 0, 188.9f},
                             {-306.6f, 0, 88.6f},
                             {-265.8f, 0, 13},
                             {-118.2f, 0, 10.4f},
                             {-118.2f, 0, 42.4f},
                             {-0.6f, 0, 42.4f},
                             {-0.6f, 0, 117.5f}});
    SetRoute(t.point[1][1], {{-435.7f, 0, 83.1f},
                             {-403.8f, 0, 106.8f},
                             {-381.9f, 0, 119.4f},
                             {-316.5f, 0, 119.7f},
                             {-287.2f, 0, 12.1f},
                             {-117.9f, 0, 12.1f},
                             {-117.9f, 0, 44.1f},
                             {-0.6f, 0, 42.4f},
                             {-0.6f, 0, 117.5f}});
    // Copies every step, not just the listed points, so routes 2 and 3 end where routes 0 and 1
    // do.
    for (int team = 0; team < MapRoute::kTeams; ++team)
        for (int step = 0; step < MapRoute::kSteps; ++step)
        {
            t.point[team][2][step] = t.point[team][0][step];
            t.point[team][3][step] = t.point[team][1][step];
        }
    return t;
}

// One loop of eight points round the pool: routes 0 and 1 one way, 2 and 3 the other.
MapRoute::PatrolTable MakePatrolTable()
{
    MapRoute::PatrolTable t;
    SetRoute(t.point[0], {{14.4f, 0, 95.2f},
                          {28.5f, 0, 111.6f},
                          {28.5f, 0, 127.2f},
                          {13.4f, 0, 139.9f},
                          {-11.8f, 0, 139.9f},
                          {-26.6f, 0, 126.3f},
                          {-26.6f, 0, 105.9f},
                          {-12, 0, 94.9f}});
    // Step 0 takes old step 7, (-12, 0, 94.9), and step 7 takes old step 0. The 8 and 7 follow the
    // length of the list above and must change with it.
    for (int step = 0; step < 8; ++step)
        t.point[2][step] = t.point[0][7 - step];
    // Must come after the reversal, since route 3 copies route 2.
    for (int step = 0; step < MapRoute::kSteps; ++step)
    {
        t.point[1][step] = t.point[0][step];
        t.point[3][step] = t.point[2][step];
    }
    return t;
}

} // namespace

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    // Static because the caller receives a pointer into the table, which has to outlive the call.
    static const MapRoute::MoveTable table = MakeMoveTable();
    return MapRoute::MoveEntry(table, team, route, step);
}

const pf::Float3* GetAIPatrolPoint(unsigned char route, unsigned char step)
{
    static const MapRoute::PatrolTable table = MakePatrolTable();
    return MapRoute::PatrolEntry(table, route, step);
}

} // namespace Map15
