// The wind-zone arena.
#pragma once

#include "Map/MapRouteTable.h"

#include "pf/Math.h"

#include <vector>

namespace Map25
{

void Load();
void Reset();

// The boxes in which a fall is slowed, in their order; empty until the map sets them.
const std::vector<pf::Box3>& GetWindZoneVec();
void SetWindZoneVec(std::vector<pf::Box3> zones);

// Fixed bot routes for the map without a way-point graph: [team][route][step], all zero (no step)
// until the map's routes are set; a test may set them.
extern MapRoute::MoveTable aiMovePoints;
// The entry, stable for the program's life; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);

} // namespace Map25
