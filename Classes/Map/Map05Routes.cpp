/*
 * Holds the bot routes and patrol points of this arena, all at height 0. Two routes per team are
 * typed in and copied to fill the other two, while the four patrol rows are separate lists whose
 * first points mostly pick up where a route ends. Each getter builds its own table on first use
 * and then only looks entries up.
 */
#include "Map/Map05.h"
#include "Map/MapRouteTable.h"

namespace Map05
{
namespace
{

using MapRoute::SetRoute;

MapRoute::MoveTable MakeMoveTable()
{
    MapRoute::MoveTable t;
    // Each team's two ways from its start into the middle; routes 2 and 3 walk them again.
    SetRoute(t.point[0][0], {{98, 0, 57}, {85, 0, 46}, {65, 0, 59}, {27, 0, 59}, {20, 0, 46}, {-20, 0, 45}});
    // Ends at {-18, 0, -33}, the first point of patrol row 0; route 0 ends at {-20, 0, 45}, where
    // patrol row 1 starts. Moving one of these ends means moving its partner.
    SetRoute(t.point[0][1],
             {{100, 0, 20}, {85, 0, 7}, {55, 0, 7}, {43, 0, -6}, {23, 0, 5}, {5, 0, -31}, {-18, 0, -33}});
    // Team 1's routes are typed in separately and are no mirror of team 0's: this one has ten
    // points, team 0's route 0 has six.
    SetRoute(t.point[1][0], {{-74, 0, -40},
                             {-103, 0, -61},
                             {-48, 0, -72},
                             {-48, 0, -62},
                             {-60, 0, -49},
                             {-36, 0, -35},
                             {-31, 0, -59},
                             {20, 0, -59},
                             {20, 0, -47},
                             {-19, 0, -45}});
    SetRoute(
        t.point[1][1],
        {{-102, 0, -32}, {-102, 0, 4}, {-83, 0, 4}, {-68, 0, 17}, {-55, 0, 7}, {-40, 0, 7}, {-22, 0, -9}});
    // Runs after the four SetRoute calls because it copies their result. Copying the full kSteps
    // takes the unused tail along, so a copy ends at the same step as its source.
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
    MapRoute::PatrolTable t;
    // Rows 0 and 1 go with team 0's routes, rows 2 and 3 with team 1's.
    SetRoute(t.point[0], {{-18, 0, -33},
                          {5, 0, -31},
                          {10, 0, -1},
                          {-6, 0, 17},
                          {36, 0, 25},
                          {37, 0, 60},
                          {16, 0, 47},
                          {-20, 0, 45}});
    // Starts where row 0 stops, at {-20, 0, 45}.
    SetRoute(t.point[1], {{-20, 0, 45},
                          {24, 0, 48},
                          {17, 0, 72},
                          {1, 0, 59},
                          {-8, 0, 70},
                          {-75, 0, 71},
                          {-74, 0, 48},
                          {-48, 0, 41},
                          {-42, 0, 20},
                          {-21, 0, 36}});
    SetRoute(t.point[2], {{-19, 0, -45},
                          {20, 0, -51},
                          {10, 0, -71},
                          {52, 0, -72},
                          {38, 0, -55},
                          {38, 0, -40},
                          {17, 0, -19},
                          {5, 0, -31},
                          {-18, 0, -33}});
    // Shares its start with row 1 and its last two points with row 2.
    SetRoute(t.point[3], {{-20, 0, 45},
                          {20, 0, 46},
                          {22, 0, 22},
                          {-6, 0, 17},
                          {-3, 0, 8},
                          {34, 0, 6},
                          {13, 0, -3},
                          {5, 0, -31},
                          {-18, 0, -33}});
    return t;
}

} // namespace

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    // Separate from the patrol table, so asking for one kind of point does not build the other.
    static const MapRoute::MoveTable table = MakeMoveTable();
    return MapRoute::MoveEntry(table, team, route, step);
}

const pf::Float3* GetAIPatrolPoint(unsigned char row, unsigned char step)
{
    static const MapRoute::PatrolTable table = MakePatrolTable();
    return MapRoute::PatrolEntry(table, row, step);
}

} // namespace Map05
