/*
 * Holds four bot routes for each team and looks up single steps of them. The table is filled by
 * MakeMoveTable on the first lookup and kept for all later ones, so the routes need neither
 * Map20::Load nor any set-up call. Points are world positions in the order they are walked, the
 * same units that GetSarnCanPos uses.
 */
#include "Map/Map20.h"

namespace Map20
{
namespace
{

using MapRoute::SetRoute;

// Every route climbs to the three raised points beside its team's cans and comes back; Tormo's points lie
// near Sarn's turned about the middle, not exactly on them. Every route closes with zero steps.
MapRoute::MoveTable MakeMoveTable()
{
    // A step of (0, 0, 0) means the end, so no real point may be exactly that, and a route must
    // leave at least one zero step after its last point.
    MapRoute::MoveTable t;
    // Steps five to seven pass close to three of the team's four cans: (207.5, -145), (207.5,
    // -111.5) and (175, -111.5) in x and z, against cans 2, 3 and 0. All four of this team's
    // routes share those points.
    SetRoute(t.point[0][0], {{-185, 12.8f, 75},
                             {-105, 0, 59.9f},
                             {95, 0, 42.3f},
                             {118.5f, 0, -135},
                             {207.5f, 38.4f, -145},
                             {207.5f, 38.4f, -111.5f},
                             {175, 38.4f, -111.5f},
                             {63, 0, 42.3f},
                             {-112.6f, 0, 64.7f},
                             {-116, 0, 133}});
    SetRoute(t.point[0][1], {{-100, 0, 82},
                             {-100, 0, 60},
                             {70, 0, -45},
                             {70, 0, -144},
                             {207.5f, 38.4f, -145},
                             {207.5f, 38.4f, -111.5f},
                             {175, 38.4f, -111.5f},
                             {63, 0, 42},
                             {-112.5f, 0, 65},
                             {-116, 0, 133}});
    SetRoute(t.point[0][2], {{-127.5f, 0, 36.5f},
                             {-40.5f, 0, -9},
                             {100, 0, -25},
                             {120, 0, -135},
                             {207.5f, 38.4f, -145},
                             {207.5f, 38.4f, -111.5f},
                             {175, 38.4f, -111.5f},
                             {91.5f, 0, -27},
                             {-95.5f, 0, -15.5f},
                             {-116, 0, 133}});
    // Nine points instead of ten: this route swings wide by z -167.6 on the way out and returns by
    // nearly the same place.
    SetRoute(t.point[0][3], {{-105, 0, 59.9f},
                             {-66.6f, 0, -167.6f},
                             {113, 0, -145},
                             {207.5f, 38.4f, -145},
                             {207.5f, 38.4f, -111.5f},
                             {175, 38.4f, -111.5f},
                             {-70.5f, 0, -165.5f},
                             {-95, 0, -11.5f},
                             {-116, 0, 139}});
    // Team 0's route with x and z negated, except the eighth step: (-74, -53) where the exact turn
    // would give (-63, -42.3). A change to one team's route is therefore not carried over by
    // negating the whole list.
    SetRoute(t.point[1][0], {{185, 12.8f, -75},
                             {105, 0, -59.9f},
                             {-95, 0, -42.3f},
                             {-118.5f, 0, 135},
                             {-207.5f, 38.4f, 145},
                             {-207.5f, 38.4f, 111.5f},
                             {-175, 38.4f, 111.5f},
                             {-74, 0, -53},
                             {112.6f, 0, -64.7f},
                             {116, 0, -133}});
    // Differs from the turned route in its fourth and eighth steps.
    SetRoute(t.point[1][1], {{100, 0, -82},
                             {100, 0, -60},
                             {-70, 0, 45},
                             {-85.5f, 0, 144},
                             {-207.5f, 38.4f, 145},
                             {-207.5f, 38.4f, 111.5f},
                             {-175, 38.4f, 111.5f},
                             {-74, 0, -53},
                             {112.5f, 0, -65},
                             {116, 0, -133}});
    // The one route that is an exact turn of its counterpart.
    SetRoute(t.point[1][2], {{127.5f, 0, -36.5f},
                             {40.5f, 0, 9},
                             {-100, 0, 25},
                             {-120, 0, 135},
                             {-207.5f, 38.4f, 145},
                             {-207.5f, 38.4f, 111.5f},
                             {-175, 38.4f, 111.5f},
                             {-91.5f, 0, 27},
                             {95.5f, 0, 15.5f},
                             {116, 0, -133}});
    // Differs in the second, seventh and eighth steps: it goes out and back near z 152, with x on
    // the positive side.
    SetRoute(t.point[1][3], {{105, 0, -59.9f},
                             {110, 0, 152},
                             {-113, 0, 145},
                             {-207.5f, 38.4f, 145},
                             {-207.5f, 38.4f, 111.5f},
                             {-175, 38.4f, 111.5f},
                             {-83, 0, 136},
                             {115, 0, 152},
                             {116, 0, -139}});
    return t;
}

} // namespace

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    // Static, so the pointer handed out stays good after the call; a plain local table would be
    // gone by then. The language makes the first initialisation happen once even if several
    // threads call together.
    static const MapRoute::MoveTable table = MakeMoveTable();
    return MapRoute::MoveEntry(table, team, route, step);
}

} // namespace Map20
