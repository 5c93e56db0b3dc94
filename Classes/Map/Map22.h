// The statue arena.
#pragma once

#include "Map/MapRouteTable.h"

#include <vector>

class MapObject;

namespace Map22
{

// The statue map objects of slot 29 in table order; the slot's object list owns them.
extern std::vector<MapObject*> statues;

void Load();
void Reset();
// The statue object with this number (an entry of the statue list), or none.
MapObject* GetStatueObject(int index);

// Fixed bot routes for the map without a way-point graph: [team][route][step], all zero (no step)
// until the map's routes are set; a test may set them.
extern MapRoute::MoveTable aiMovePoints;
// The entry, stable for the program's life; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);

} // namespace Map22
