// The free-for-all arena (slot 5).
#pragma once

#include "pf/Math.h"

class MapObject;

namespace Map07
{

constexpr int kObjectCount = 44;

// The map's tables, one entry per placed object in load order.
extern const char* const meshNames[];
extern const float angles[];
extern const pf::Float3 positions[];
extern const bool skipOpacity[];
extern const bool isBase[];
extern const bool skipCollision[];
extern const bool camCollision[];

void Load();

// Fixed bot routes: the entry [team][route][step], stable for the program's life; a zero point ends the
// route; null for indices outside the table and in game modes other than 4 and 5.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);
// Patrol points [route][step]; null outside the table and in game modes other than 4 and 5.
const pf::Float3* GetAIPatrolPoint(unsigned char route, unsigned char step);

} // namespace Map07
