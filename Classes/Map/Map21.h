// The bomb-site arena (slot 22, map type 22).
#pragma once

#include "Map/MapRouteTable.h"

class MapObject;

namespace Map21
{

// Places the site glasses and site bombs from the sample map book, then the explosion cameras.
void Load();
// The per-object callback: the two site boxes (the glasses widened by 5) and the two site bombs.
void DoExtraProcess(MapObject* object, int index);

// Fixed bot routes for the map without a way-point graph: [team][route][step], all zero (no step)
// until the map's routes are set; a test may set them.
extern MapRoute::MoveTable aiMovePoints;
// The entry, stable for the program's life; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);

} // namespace Map21
