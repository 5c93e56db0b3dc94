// The fill-bottle pool arena (slot 17): its see-through pool is both the fill-the-bottle mode's bottle box
// and its fill model.
#pragma once

#include "Map/MapRouteTable.h"

class MapObject;

namespace Map15
{

constexpr int kObjectCount = 200;

// The map's tables, one entry per placed object in load order.
extern const char* const meshNames[];
extern const float angles[];
extern const pf::Float3 positions[];
extern const bool skipOpacity[];
extern const bool isBase[];
extern const bool skipCollision[];
extern const bool camCollision[];

// How the pool's box becomes the bottle box: 3 narrower on each side along x and z, 1 more below and above.
extern const pf::Float3 kPoolBoxExtents;

void Load();
// The per-object step: the pool, drawn see-through and handed to the fill-the-bottle mode.
void DoExtraProcess(MapObject* object, int row);
// Hands the pool to the mode again on a later load of the built slot.
void Reset();

// The pool's row: -1 from the start of every build until its step meets it.
extern int poolMeshIndex;

// Fixed bot routes (Map15Routes.cpp): the entry [team][route][step], stable for the program's life; a zero
// point ends the route; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);
// The patrol loop round the pool [route][step]; null outside the table.
const pf::Float3* GetAIPatrolPoint(unsigned char route, unsigned char step);

} // namespace Map15
