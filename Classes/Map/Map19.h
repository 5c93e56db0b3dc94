// An escort arena with a road for each team (map type 20).
#pragma once

#include "Map/MapRouteTable.h"

#include <vector>

class MapObject;

namespace Map19
{

// The map's tables, one entry per placed object in load order: so far the two team bottles with their
// see-through layers.
constexpr int kObjectCount = 6;
extern const char* const meshNames[];
extern const float angles[];
extern const pf::Float3 positions[];
extern const bool skipOpacity[];
extern const bool isBase[];
extern const bool skipCollision[];
extern const bool camCollision[];

void Load();
// The per-object callback: the see-through bottle layers and the two team bottles of the escort mode.
void DoExtraProcess(MapObject* object, int index);
// Hands both team bottles met while loading back to the escort mode.
void Reset();
// Stores the row of the team's bottle (team 0 Sarn, team 1 Tormo; other teams change nothing, logged).
void SetTeamBottleIndex(unsigned short team, int index);

extern int teamBottleIndex[2];

// The escort road of team 0 or 1 (seven points from the sample map book), a new list on every call;
// empty for any other team.
std::vector<pf::Float3> GetSnailMovePoint(unsigned char team);

// Fixed bot routes (Map19Routes.cpp): the entry [team][route][step], stable for the program's life; a zero
// point ends the route; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);

} // namespace Map19
