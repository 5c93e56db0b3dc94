#include "Cloud/MapData.h"
#include "Map/Map02.h"
#include "Map/MapRouteTable.h"

namespace Map02
{
namespace
{

using MapRoute::SetRoute;

// Team deathmatch: the teams start at the two ends of the lower floor; routes 1-3 climb the raised floors
// that the pads reach.
MapRoute::MoveTable MakeTeamTable()
{
    MapRoute::MoveTable t;
    SetRoute(t.point[0][0], {{-150, 0, -60}, {-80, 0, -20}, {-16, 0.32f, 0}, {0, 0.32f, 60}});
    SetRoute(t.point[0][1], {{-133, 90.08f, -190}, {-60, 90.08f, -222}});
    SetRoute(t.point[0][2], {{-150, 43.5f, 60}, {-153, 43.5f, 117}, {-100, 43.5f, 140}});
    SetRoute(
        t.point[0][3],
        {{-140, 32.43f, 423}, {-70, 32.43f, 440}, {0, 32.43f, 471}, {70, 32.43f, 440}, {146, 32.43f, 423}});
    SetRoute(t.point[1][0], {{150, 0, -60}, {80, 0, -20}, {16, 0.32f, 0}, {0, 0.32f, 60}});
    SetRoute(t.point[1][1], {{133, 90.08f, -190}, {60, 90.08f, -222}});
    SetRoute(t.point[1][2], {{150, 43.5f, 60}, {161, 43.5f, 117}, {100, 43.5f, 140}});
    SetRoute(
        t.point[1][3],
        {{146, 32.43f, 423}, {70, 32.43f, 440}, {0, 32.43f, 471}, {-70, 32.43f, 440}, {-140, 32.43f, 423}});
    return t;
}

// Free-for-all: longer rounds over every floor.
MapRoute::MoveTable MakeFreeTable()
{
    MapRoute::MoveTable t;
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
