/*
 * Holds two complete sets of bot routes and patrol points for the same arena, one for game mode 4
 * and one for mode 5. The getters build both sets on their first call, then read the current mode
 * on each call to choose the set to look in. In other modes they return null. Points lie at height
 * 0, and many recur across routes and patrol rows, so that a patrol can often start where a route
 * ends.
 */
#include "Cloud/MapData.h"
#include "Map/Map07.h"
#include "Map/MapRouteTable.h"

namespace Map07
{
namespace
{

using MapRoute::SetRoute;

// Kill the devil: routes 2 and 3 repeat routes 0 and 1.
MapRoute::MoveTable MakeDevilTable()
{
    MapRoute::MoveTable t;
    // Passes around the origin, from {-5, 0, -7} to {5, 0, 5}. A point at exactly {0, 0, 0} would
    // read as the end of the route, while {0, 0, 10} is an ordinary point because its z is not
    // zero.
    SetRoute(t.point[0][0], {{-60, 0, -70},
                             {-45, 0, -55},
                             {-30, 0, -40},
                             {-16, 0, -40},
                             {-16, 0, -20},
                             {-5, 0, -7},
                             {5, 0, 5},
                             {0, 0, 10},
                             {-19, 0, 25}});
    // Meets route 0 near its end: both contain {-19, 0, 25} and {0, 0, 10}, in opposite order.
    SetRoute(t.point[0][1], {{-60, 0, 40}, {-40, 0, 30}, {-19, 0, 25}, {-1, 0, 15}, {0, 0, 10}});
    SetRoute(t.point[1][0], {{60, 0, 70},
                             {50, 0, 50},
                             {50, 0, 10},
                             {50, 0, -24},
                             {30, 0, -30},
                             {16, 0, -35},
                             {21, 0, -20},
                             {21, 0, -7},
                             {-1, 0, -7},
                             {0, 0, 10}});
    SetRoute(t.point[1][1],
             {{60, 0, -40}, {45, 0, -50}, {24, 0, -68}, {-16, 0, -55}, {-16, 0, -40}, {16, 0, -35}});
    // Must follow the SetRoute calls above, whose points it copies. Whole rows are copied, unused
    // steps included, so route 2 ends where route 0 does and route 3 where route 1 does.
    for (int team = 0; team < MapRoute::kTeams; ++team)
        for (int step = 0; step < MapRoute::kSteps; ++step)
        {
            t.point[team][2][step] = t.point[team][0][step];
            t.point[team][3][step] = t.point[team][1][step];
        }
    return t;
}

// The table for mode 5. Unlike the mode 4 table it has four routes of its own for each team, so
// nothing is copied. Team 0 starts at x -60 or -50 and team 1 at x 60.
MapRoute::MoveTable MakeFreeTable()
{
    MapRoute::MoveTable t;
    SetRoute(t.point[0][0], {{-60, 0, -70},
                             {-30, 0, -60},
                             {0, 0, -50},
                             {24, 0, -68},
                             {50, 0, -50},
                             {50, 0, -24},
                             {50, 0, 10},
                             {0, 0, 10}});
    SetRoute(t.point[0][1],
             {{-60, 0, 40}, {-40, 0, 20}, {-19, 0, 25}, {-1, 0, -7}, {21, 0, -7}, {30, 0, 30}, {60, 0, 60}});
    SetRoute(t.point[0][2], {{-50, 0, 0}, {-16, 0, -40}, {16, 0, -35}, {50, 0, -24}});
    SetRoute(
        t.point[0][3],
        {{-60, 0, -20}, {-40, 0, -30}, {-16, 0, -55}, {24, 0, -68}, {40, 0, -40}, {21, 0, -7}, {0, 0, 10}});
    SetRoute(t.point[1][0], {{60, 0, 70}, {30, 0, 40}, {0, 0, 10}, {-19, 0, 25}});
    // The routes differ in length: this one has three points and ends at step 3, while route 2
    // below has eight.
    SetRoute(t.point[1][1], {{60, 0, -40}, {50, 0, -24}, {16, 0, -35}});
    SetRoute(t.point[1][2], {{60, 0, 20},
                             {50, 0, 10},
                             {21, 0, -7},
                             {-1, 0, -7},
                             {-16, 0, -40},
                             {-16, 0, -55},
                             {-40, 0, -60},
                             {-60, 0, -70}});
    SetRoute(t.point[1][3], {{60, 0, 0}, {30, 0, 0}, {0, 0, 10}});
    return t;
}

// Patrol rows for mode 4, ten points each. Row 0 starts at {-19, 0, 25}, where team 0's route 0
// ends, and row 1 at {0, 0, 10}, where team 0's route 1 and team 1's route 0 end.
MapRoute::PatrolTable MakeDevilPatrol()
{
    MapRoute::PatrolTable t;
    SetRoute(t.point[0], {{-19, 0, 25},
                          {-40, 0, 30},
                          {-50, 0, 0},
                          {-40, 0, -30},
                          {-16, 0, -40},
                          {16, 0, -35},
                          {50, 0, -24},
                          {50, 0, 10},
                          {21, 0, -7},
                          {0, 0, 10}});
    // Has the ends of row 0 swapped, running from {0, 0, 10} to {-19, 0, 25}.
    SetRoute(t.point[1], {{0, 0, 10},
                          {50, 0, 10},
                          {50, 0, -24},
                          {16, 0, -35},
                          {-16, 0, -40},
                          {-16, 0, -55},
                          {24, 0, -68},
                          {21, 0, -7},
                          {-1, 0, -7},
                          {-19, 0, 25}});
    SetRoute(t.point[2], {{24, 0, -68},
                          {0, 0, -50},
                          {-30, 0, -60},
                          {-60, 0, -70},
                          {-60, 0, -20},
                          {-50, 0, 0},
                          {-60, 0, 40},
                          {-19, 0, 25},
                          {0, 0, 10},
                          {21, 0, -7}});
    SetRoute(t.point[3], {{50, 0, 10},
                          {60, 0, 20},
                          {60, 0, 60},
                          {30, 0, 40},
                          {0, 0, 10},
                          {-19, 0, 25},
                          {-40, 0, 20},
                          {-16, 0, -40},
                          {16, 0, -35},
                          {50, 0, -24}});
    return t;
}

// Patrol rows for mode 5. Row 0 starts at the end of team 1's route 2, row 1 at the end of team
// 0's route 1, and row 2 at {0, 0, 10}, where three of the routes end.
MapRoute::PatrolTable MakeFreePatrol()
{
    MapRoute::PatrolTable t;
    // The first seven points are those of team 0's route 0 in this mode; the patrol then goes on
    // through {30, 0, 40} instead of straight to {0, 0, 10}.
    SetRoute(t.point[0], {{-60, 0, -70},
                          {-30, 0, -60},
                          {0, 0, -50},
                          {24, 0, -68},
                          {50, 0, -50},
                          {50, 0, -24},
                          {50, 0, 10},
                          {30, 0, 40},
                          {0, 0, 10},
                          {-19, 0, 25}});
    SetRoute(t.point[1], {{60, 0, 60},
                          {30, 0, 30},
                          {21, 0, -7},
                          {-1, 0, -7},
                          {-16, 0, -40},
                          {-40, 0, -30},
                          {-60, 0, -20},
                          {-60, 0, 40}});
    SetRoute(t.point[2], {{0, 0, 10},
                          {-19, 0, 25},
                          {-40, 0, 20},
                          {-50, 0, 0},
                          {-40, 0, -30},
                          {-16, 0, -55},
                          {24, 0, -68},
                          {40, 0, -40},
                          {50, 0, -24},
                          {50, 0, 10}});
    SetRoute(t.point[3], {{-16, 0, -40},
                          {16, 0, -35},
                          {50, 0, -24},
                          {60, 0, 0},
                          {60, 0, 20},
                          {30, 0, 40},
                          {0, 0, 10},
                          {-19, 0, 25},
                          {-60, 0, 40}});
    return t;
}

// Groups the route tables of both modes so that one static object builds them together. The member
// initialisers do the filling, which also lets a const object be declared without an initialiser.
struct MoveTables
{
    MapRoute::MoveTable devil = MakeDevilTable();
    MapRoute::MoveTable free = MakeFreeTable();
};

struct PatrolTables
{
    MapRoute::PatrolTable devil = MakeDevilPatrol();
    MapRoute::PatrolTable free = MakeFreePatrol();
};

} // namespace

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    // Built before the mode is looked at, so even a call that returns null fills both tables. A
    // later change of mode needs no rebuild, and pointers given out earlier keep pointing at the
    // former mode's points.
    static const MoveTables tables;
    switch (Cloud::MapData::GetMode())
    {
    case 4:
        return MapRoute::MoveEntry(tables.devil, team, route, step);
    case 5:
        return MapRoute::MoveEntry(tables.free, team, route, step);
    default:
        return nullptr;
    }
}

const pf::Float3* GetAIPatrolPoint(unsigned char route, unsigned char step)
{
    static const PatrolTables tables;
    // Read anew on each call, so a patrol in progress switches to the other set as soon as the
    // mode changes.
    switch (Cloud::MapData::GetMode())
    {
    case 4:
        return MapRoute::PatrolEntry(tables.devil, route, step);
    case 5:
        return MapRoute::PatrolEntry(tables.free, route, step);
    default:
        return nullptr;
    }
}

} // namespace Map07
