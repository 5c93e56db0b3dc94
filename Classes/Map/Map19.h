// The escort arena (slot 20, map type 20): six jump pads, a road for each team's snail and the two team
// bottles the escort mode fills.
#pragma once

#include "Map/MapRouteTable.h"

#include <string>
#include <vector>

class MapObject;

namespace Map19
{

constexpr int kObjectCount = 141;
constexpr int kPadCount = 6;

// The map's tables, one entry per placed object in load order.
extern const char* const meshNames[];
extern const float angles[];
extern const pf::Float3 positions[];
extern const bool skipOpacity[];
extern const bool isBase[];
extern const bool skipCollision[];
extern const bool camCollision[];

// The pad tables: the rows that carry launch data; by pad, its model name, its (pad point, target), the
// direction its effect lies along, and its two launch parameters.
extern const bool isJumpingSpot[];
extern const std::string jumpingSpotNames[];
extern const pf::Float3 jumpingSpotPoints[][2];
extern const pf::Float3 jumpingSpotDirs[];
extern const float jumpingSpotParams[][2];

void Load();
// The per-object step: the pads, the see-through bottle layers and the two team bottles of the escort
// mode.
void DoExtraProcess(MapObject* object, int row);
// Hands both team bottles met while loading back to the escort mode, team 0 first.
void Reset();
// Stores the row of the team's bottle (team 0 Sarn, team 1 Tormo; other teams change nothing, logged).
void SetTeamBottleIndex(unsigned short team, int row);

// Rows of the team bottles, 9 and 7 once the slot is built.
extern int teamBottleIndex[2];

// The escort road of team 0 or 1 (seven points), a new list on every call; empty for any other team.
std::vector<pf::Float3> GetSnailMovePoint(unsigned char team);

// Fixed bot routes (Map19Routes.cpp): the entry [team][route][step], stable for the program's life; a zero
// point ends the route; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);

} // namespace Map19
