// An escort arena with one road (map type 28).
#pragma once

#include "Map/MapRouteTable.h"

#include <vector>

class MapObject;

namespace Map30
{

// The map's tables, one entry per placed object in load order: so far the two team bottles with their
// see-through parts.
constexpr int kObjectCount = 6;
extern const char* const meshNames[];
extern const float angles[];
extern const pf::Float3 positions[];
extern const bool skipOpacity[];
extern const bool isBase[];
extern const bool skipCollision[];
extern const bool camCollision[];

void Load();
// The per-object callback: the see-through bottle parts and the two team bottles of the escort mode.
void DoExtraProcess(MapObject* object, int index);
// Hands both team bottles met while loading back to the escort mode.
void Reset();
// Stores the row of the team's bottle (team 0 Sarn, team 1 Tormo; other teams change nothing, logged).
void SetTeamBottleIndex(unsigned short team, int index);

extern int teamBottleIndex[2];

// The escort road of the first team (six points from the sample map book), a new list on every call;
// the second team walks it negated.
std::vector<pf::Float3> GetSnailMovePoint();

// Fixed bot routes for the map without a way-point graph: [team][route][step], all zero (no step)
// until the map's routes are set; a test may set them.
extern MapRoute::MoveTable aiMovePoints;
// The entry, stable for the program's life; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);

} // namespace Map30
