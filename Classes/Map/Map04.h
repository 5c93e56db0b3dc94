// A can-capture arena (slot 3, map type 3).
#pragma once

#include "Map/MapRouteTable.h"

class MapObject;

namespace Map04
{

constexpr int kObjectCount = 74;

// The map's tables, one row per placed object in load order (row r is list position r).
extern const char* const* const meshNames;
extern const float* const angles;
extern const pf::Float3* const positions;
extern const bool* const skipOpacity;
extern const bool* const isBase;
extern const bool* const skipCollision;
extern const bool* const camCollision;

void Load();
// The per-object callback: the two team bottles of the can mode (team 1's tinted).
void DoExtraProcess(MapObject* object, int index);
// Hands the bottles at the recorded rows back to the can mode.
void Reset();
// Stores the row of the team's bottle; teams other than 0 and 1 change nothing (logged).
void SetTeamBottleIndex(unsigned short team, int index);

// The rows of team 0's and team 1's bottle, written by every load.
extern int teamBottleIndex[2];

// Can home places (team 0 or 1, can 0-3; the origin otherwise) and team bottle boxes (min x, max x,
// min y, max y, min z, max z; null when there is none), from the sample map book.
pf::Float3 GetSarnCanPos(unsigned char team, unsigned char can);
const float* GetSarnBottleSize(unsigned short team);

// Fixed bot routes for the map without a way-point graph: [team][route][step], all zero (no step)
// until the map's routes are set; a test may set them.
extern MapRoute::MoveTable aiMovePoints;
// The entry, stable for the program's life; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);

} // namespace Map04
