// The bomb arena (slot 22): two bomb sites, each a see-through glass plate with its bomb, and a sky that
// follows the scheduled Halloween event.
#pragma once

#include "Map/MapRouteTable.h"

class MapObject;

namespace Map21
{

constexpr int kObjectCount = 407;

// The map's tables, one entry per placed object in load order.
extern const char* const meshNames[];
extern const float angles[];
extern const pf::Float3 positions[];
extern const bool skipOpacity[];
extern const bool isBase[];
extern const bool skipCollision[];
extern const bool camCollision[];

// Builds the slot, takes its sky from the event schedule at that moment and sets the bomb mode's
// explosion cameras; a later load in the same battle needs nothing from the map.
void Load();
// The per-object step: the two site glasses (see-through, their boxes the sites') and the two site bombs.
void DoExtraProcess(MapObject* object, int row);

// Fixed bot routes (Map21Routes.cpp): the entry [team][route][step], stable for the program's life; a zero
// point ends the route; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);

} // namespace Map21
