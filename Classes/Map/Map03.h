// An escort arena (slot 2).
#pragma once

#include "pf/Math.h"

#include <vector>

class MapObject;

namespace Map03
{

constexpr int kObjectCount = 67;

// The map's tables, one entry per placed object in load order.
extern const char* const meshNames[];
extern const float angles[];
extern const pf::Float3 positions[];
extern const bool skipOpacity[];
extern const bool isBase[];
extern const bool skipCollision[];
extern const bool camCollision[];

void Load();
// The per-object callback: the see-through bottle glass and the two team bottles of the escort mode.
void DoExtraProcess(MapObject* object, int index);
// Hands both team bottles met while loading back to the escort mode.
void Reset();
// Stores the row of the team's bottle (team 0 Sarn, team 1 Tormo; other teams are ignored).
void SetTeamBottleIndex(unsigned short team, int index);

extern int teamBottleIndex[2];

// Fixed bot routes (slots 2 and 14): the entry [team][route][step], stable for the program's life; a zero
// point ends the route; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);
// The escort snail's road, a new list on every call.
std::vector<pf::Float3> GetSnailMovePoint();

} // namespace Map03
