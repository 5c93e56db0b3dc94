// A can-capture arena (slot 21, map type 21).
#pragma once

#include "Map/MapRouteTable.h"

class MapObject;

namespace Map20
{

void Load();
// The per-object callback: the two team bottles of the can mode.
void DoExtraProcess(MapObject* object, int index);
// Hands both team bottles met while loading back to the can mode.
void Reset();

// Can home places (team 0 or 1, can 0-3; the origin otherwise) and team bottle boxes (min x, max x,
// min y, max y, min z, max z; null when there is none), from the sample map book.
pf::Float3 GetSarnCanPos(unsigned char team, unsigned char can);
const float* GetSarnBottleSize(unsigned short team);

// Fixed bot routes (Map20Routes.cpp): the entry [team][route][step], stable for the program's life; a zero
// point ends the route; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);

} // namespace Map20
