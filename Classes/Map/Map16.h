// The capture map (slot 24, map type 24): a ground between two raised ends, each end with its team's
// bottle in its glass, six jump pads with looping effects.
#pragma once

#include "Map/ArenaMapFiles.h"
#include "Map/MapRouteTable.h"

#include <string>

class MapObject;

namespace Map16
{

constexpr int kObjectCount = 424;
constexpr int kPadCount = 6;

// The map's tables, one row per placed object in load order (row r is list position r).
extern const char* const* const meshNames;
extern const float* const angles;
extern const pf::Float3* const positions;
extern const bool* const skipOpacity;
extern const bool* const isBase;
extern const bool* const skipCollision;
extern const bool* const camCollision;

// The pad tables, by pad "map16_jumping_1_01_b.c3b" to "..._06_b.c3b": its model name, its (pad point,
// target), the direction its effect faces and its jumping time and speed; a pad is known by its whole
// name on whatever row it stands.
extern const std::string jumpingNames[];
extern const pf::Float3 jumpingPoints[][2];
extern const pf::Float3 jumpingSpriteDirs[];
extern const float jumpingValues[][2];
extern const ArenaMapFiles::JumpPads pads;

void Load();
// The per-object callback: the six pads; then the glass shells (see-through for good); else the two
// team bottles of the can mode (team 1's tinted).
void DoExtraProcess(MapObject* object, int index);
// Hands the bottles at the recorded rows back to the can mode.
void Reset();
// Stores the row of the team's bottle; teams other than 0 and 1 change nothing (logged).
void SetTeamBottleIndex(unsigned short team, int index);
// Whether the model name is one of the bottles' glass shells.
bool IsSarnBottleGlass(const std::string& name);

// The rows of team 0's and team 1's bottle, written by every build.
extern int teamBottleIndex[2];

// The home place of can 0-3 of team 0 or 1, stored for the program's life; the origin (logged) for
// anything else.
const pf::Float3& GetSarnCanPos(int team, int can);
// The delivery box of team 0 or 1: min x, max x, min y, max y, min z, max z; null (logged) otherwise.
const float* GetSarnBottleSize(unsigned char team);

// Fixed bot routes (Map16Routes.cpp): the entry [team][route][step], stable for the program's life; a
// zero point ends the route; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);

} // namespace Map16
