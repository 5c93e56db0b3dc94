// An escort arena with one road (map type 28).
#pragma once

#include "pf/Math.h"

#include <vector>

class MapObject;

namespace Map30
{

// The map's tables, one entry per placed object in load order: the floors, the scenery, and the two team
// bottles (rows 103 and 108) with their see-through parts (rows 104-107).
constexpr int kObjectCount = 109;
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

// The escort road of the first team (six points), a new list on every call; the second team walks it
// negated.
std::vector<pf::Float3> GetSnailMovePoint();

// Fixed bot routes (no way-point graph exists for the arena): the entry [team][route][step], stable for
// the program's life; a zero point ends the route; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);

} // namespace Map30
