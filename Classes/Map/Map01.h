// The first arena (slot 0).
#pragma once

#include "pf/Math.h"

class MapObject;

namespace Map01
{

constexpr int kObjectCount = 90;

// The map's tables, one entry per placed object in load order.
extern const char* const meshNames[];
extern const float angles[];
extern const pf::Float3 positions[];
extern const bool skipOpacity[];
extern const bool isBase[];
extern const bool skipCollision[];
extern const bool camCollision[];

void Load();
// The per-object callback: the bottle of the fill-the-bottle mode and the hidden collision model.
void DoExtraProcess(MapObject* object, int index);
// Hands the bottle glass and bottle met while loading back to the fill-the-bottle mode.
void Reset();

// Rows of the bottle glass and of the bottle; -1 until the callback meets them.
extern int sarnBottleCollisionIndex;
extern int sarnSpriteIndex;

// Fixed bot routes: the entry [team][route][step], stable for the program's life; a zero point ends the
// route; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);
// Patrol points [route][step]; null outside the table.
const pf::Float3* GetAIPatrolPoint(unsigned char route, unsigned char step);

} // namespace Map01
