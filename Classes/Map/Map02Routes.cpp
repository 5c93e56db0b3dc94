/*
 * Supplies the jump-pad arena's bot routes, with one table for mode 1 and another for mode 5. Both
 * are built together on the first call, whatever the mode, and stay unchanged. The mode is read
 * anew on each call, so the same indices can give another point after a mode change, while
 * pointers handed out before remain valid.
 */
#include "Cloud/MapData.h"
#include "Map/Map02.h"
#include "Map/MapRouteTable.h"

namespace Map02
{
namespace
{

using MapRoute::SetRoute;

// Team deathmatch: each team comes down from its own raised floor and crosses the open ground
// between the two, where the other team's routes cross; the walks keep clear of the centre's pads,
// which would throw the bots back up.
MapRoute::MoveTable MakeTeamTable()
{
    MapRoute::MoveTable t;
    SetRoute(t.point[0][0], {{-100, 0, 40}, {-40, 0, 50}, {0, 0, 60}, {30, 0, 70}});
    SetRoute(t.point[0][1], {{-60, 0, 80}, {20, 0, 45}});
    SetRoute(t.point[0][2], {{-100, 0, 70}, {-30, 0, 70}, {20, 0, 60}});
    SetRoute(t.point[0][3], {{-100, 0, 20}, {-50, 0, 40}, {-10, 0, 80}, {20, 0, 90}, {40, 0, 60}});
    // Team 1's routes are team 0's with x negated: (-100, 0, 40) becomes (100, 0, 40). They are
    // written out by hand, so a change on one side has to be repeated on the other. A step such as
    // (0, 0, 60) does not end a route, since its z is not zero.
    SetRoute(t.point[1][0], {{100, 0, 40}, {40, 0, 50}, {0, 0, 60}, {-30, 0, 70}});
    SetRoute(t.point[1][1], {{60, 0, 80}, {-20, 0, 45}});
    SetRoute(t.point[1][2], {{100, 0, 70}, {30, 0, 70}, {-20, 0, 60}});
    SetRoute(t.point[1][3], {{100, 0, 20}, {50, 0, 40}, {10, 0, 80}, {-20, 0, 90}, {-40, 0, 60}});
    return t;
}

// Free-for-all: longer rounds over every floor.
MapRoute::MoveTable MakeFreeTable()
{
    MapRoute::MoveTable t;
    // The steps at (-16, 0.32, 0), (0, 0.32, 16) and (16, 0.32, 0) match the points of three pads
    // in Map02.cpp, so this round leads over them.
    SetRoute(t.point[0][0], {{-150, 0, -60},
                             {-80, 0, -20},
                             {-16, 0.32f, 0},
                             {0, 0.32f, 16},
                             {16, 0.32f, 0},
                             {80, 0, -20},
                             {150, 0, -60}});
    SetRoute(t.point[0][1],
             {{-99, 90.08f, -219}, {-40, 90.08f, -222}, {40, 90.08f, -222}, {106, 90.08f, -219}});
    SetRoute(t.point[0][2], {{-153, 43.5f, 117}, {161, 43.5f, 117}});
    SetRoute(t.point[0][3], {{-139, 32.43f, 423},
                             {-70, 32.43f, 440},
                             {0, 32.43f, 471},
                             {3.2f, 0.5f, 200},
                             {70, 32.43f, 440},
                             {146, 32.43f, 423}});
    // Here team 1 walks team 0's routes backwards, step for step, instead of mirrored.
    SetRoute(t.point[1][0], {{150, 0, -60},
                             {80, 0, -20},
                             {16, 0.32f, 0},
                             {0, 0.32f, 16},
                             {-16, 0.32f, 0},
                             {-80, 0, -20},
                             {-150, 0, -60}});
    SetRoute(t.point[1][1],
             {{106, 90.08f, -219}, {40, 90.08f, -222}, {-40, 90.08f, -222}, {-99, 90.08f, -219}});
    SetRoute(t.point[1][2], {{161, 43.5f, 117}, {-153, 43.5f, 117}});
    SetRoute(t.point[1][3], {{146, 32.43f, 423},
                             {70, 32.43f, 440},
                             {3.2f, 0.5f, 200},
                             {0, 32.43f, 471},
                             {-70, 32.43f, 440},
                             {-139, 32.43f, 423}});
    return t;
}

struct Tables
{
    // These initialisers build the tables, and they let the getter declare a const Tables without
    // a value.
    MapRoute::MoveTable team = MakeTeamTable();
    MapRoute::MoveTable free = MakeFreeTable();
};

} // namespace

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    static const Tables tables;
    switch (Cloud::MapData::GetMode())
    {
    case 1:
        return MapRoute::MoveEntry(tables.team, team, route, step);
    case 5:
        return MapRoute::MoveEntry(tables.free, team, route, step);
    default:
        return nullptr;
    }
}

} // namespace Map02
