// The capture arena with clouds (slot 21, map type 21): each team's bottle in a corner with four cans
// around it, six jump pads, and 33 see-through clouds above the middle.
#pragma once

#include "Map/MapRouteTable.h"

#include <string>
#include <unordered_set>

class MapObject;

namespace Map20
{

constexpr int kObjectCount = 179;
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

// The cloud model names, filled by Load.
extern std::unordered_set<std::string> cloudMeshes;

void Load();
// The per-object step: the pads, the see-through clouds and bottle layers, and the two team bottles of
// the capture mode.
void DoExtraProcess(MapObject* object, int row);
// Hands both team bottles met while loading back to the capture mode, team 0 first.
void Reset();
// Stores the row of the team's bottle (team 0 Sarn, team 1 Tormo; other teams change nothing, logged).
void SetTeamBottleIndex(unsigned short team, int row);

// Rows of the team bottles, 5 and 7 once the slot is built.
extern int teamBottleIndex[2];

// Can home places (team 0 or 1, can 0-3), world units; the zero vector otherwise. The reference stays
// valid for the program's life.
const pf::Float3& GetSarnCanPos(unsigned char team, unsigned char can);
// The team's bottle box (min x, max x, min y, max y, min z, max z); null for a team other than 0 and 1.
const float* GetSarnBottleSize(unsigned short team);

// Fixed bot routes (Map20Routes.cpp): the entry [team][route][step], stable for the program's life; a zero
// point ends the route; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);

} // namespace Map20
