// Fixed bot routes of the maps that carry no way-point graph: move tables by [team][route][step] and patrol
// tables by [route][step]. A route ends at its first zero point; a route of eleven points has no end.
#pragma once

#include "pf/Math.h"

#include <initializer_list>

namespace MapRoute
{

constexpr int kTeams = 2;
constexpr int kRoutes = 4;
constexpr int kSteps = 11;

struct MoveTable
{
    pf::Float3 point[kTeams][kRoutes][kSteps];
};

struct PatrolTable
{
    pf::Float3 point[kRoutes][kSteps];
};

// Copies at most ten points into the route; the steps after them stay zero.
void SetRoute(pf::Float3 (&route)[kSteps], std::initializer_list<pf::Float3> points);
// The same with up to eleven points, so that a full route fills step 10 too.
void SetWholeRoute(pf::Float3 (&route)[kSteps], std::initializer_list<pf::Float3> points);

// The entry, or null for a team, route or step outside the table (the bot then does not move).
const pf::Float3* MoveEntry(const MoveTable& table, unsigned char team, unsigned char route,
                            unsigned char step);
const pf::Float3* PatrolEntry(const PatrolTable& table, unsigned char route, unsigned char step);

} // namespace MapRoute
