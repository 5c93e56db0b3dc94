// An arena of 75 static models (slot 4).
#pragma once

#include "Map/MapRouteTable.h"

namespace Map05
{

constexpr int kObjectCount = 75;

// The map's tables, one row per placed object in load order (row r is list position r).
extern const char* const* const meshNames;
extern const float* const angles;
extern const pf::Float3* const positions;
extern const bool* const skipOpacity;
extern const bool* const isBase;
extern const bool* const skipCollision;
extern const bool* const camCollision;

void Load();

// Fixed bot routes (Map05Routes.cpp): the entry [team][route][step], stable for the program's life; a
// zero point ends the route; null for indices outside the table. Routes 2 and 3 repeat 0 and 1.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);
// The patrol point [row][step], the same way: rows 0 and 1 start where team 0's routes end, row 2 where
// team 1's route 0 ends.
const pf::Float3* GetAIPatrolPoint(unsigned char row, unsigned char step);

} // namespace Map05
