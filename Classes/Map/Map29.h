// The capture arena of slot 27 (map type 27): four jump pads with markers, and per team a bottle made of a
// fill model the can mode scales and a see-through shell whose box, widened, takes the delivered cans.
#pragma once

#include "Map/MapRouteTable.h"

#include <string>

class MapObject;
struct UserInfor;

namespace Map29
{

constexpr int kObjectCount = 61;
constexpr int kPadCount = 4;

// The map's tables, one row per placed object in load order (row r is list position r), and the rows
// that may carry a pad.
extern const char* const* const meshNames;
extern const float* const angles;
extern const pf::Float3* const positions;
extern const bool* const skipOpacity;
extern const bool* const isBase;
extern const bool* const skipCollision;
extern const bool* const camCollision;
extern const bool* const isJumpingSpot;

// The margin each shell's box is widened by on every side.
extern float offset;
// The delivery boxes of team 0 and 1 (min x, max x, min y, max y, min z, max z), measured by every build
// and kept after the battle; zero before the first.
extern float size[2][6];
// The rows of team 0's and team 1's fill model, written by every build.
extern int teamBottleIndex[2];

void Load();
// The per-object callback: the pads on the flagged rows, the two shells (measured and see-through), the
// two fill models of the can mode (team 1's tinted).
void DoExtraProcess(MapObject* object, int row);
// Hands the fill models at the recorded rows back to the can mode.
void Reset();
// Stores the row of the team's fill model; teams other than 0 and 1 change nothing (logged).
void SetTeamBottleIndex(unsigned short team, int row);

// The home place of can 0-3 of team 0 or 1, stored for the program's life; the origin (logged) for
// anything else.
const pf::Float3& GetSarnCanPos(int team, int can);
// &size[team]; null (logged) for a team other than 0 and 1.
const float* GetSarnBottleSize(unsigned char team);
// No bot gets ready to jump on this map.
bool CheckAIJumpCondition(const UserInfor& user);

// Fixed bot routes (Map29Routes.cpp): the entry [team][route][step], stable for the program's life; a
// zero point ends the route; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);

} // namespace Map29
