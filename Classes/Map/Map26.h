// The spray-mode museum.
#pragma once

#include "Map/MapRouteTable.h"

namespace Map26
{

void Load();
void Reset();

// Fixed bot routes for the map without a way-point graph: [team][route][step], all zero (no step)
// until the map's routes are set; a test may set them.
extern MapRoute::MoveTable aiMovePoints;
// The entry, stable for the program's life; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);

} // namespace Map26
