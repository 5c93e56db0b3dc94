// An escort arena (slot 14).
#pragma once

#include "pf/Math.h"

class MapObject;

namespace Map12
{

constexpr int kObjectCount = 85;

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

} // namespace Map12
