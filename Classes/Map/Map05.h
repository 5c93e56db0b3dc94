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

// Fixed bot routes for the map without a way-point graph: [team][route][step], all zero (no step)
// until the map's routes are set; a test may set them.
extern MapRoute::MoveTable aiMovePoints;
// The entry, stable for the program's life; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);
// Patrol points [row][step], zero until set; null outside the table.
extern MapRoute::PatrolTable aiPatrolPoints;
const pf::Float3* GetAIPatrolPoint(unsigned char row, unsigned char step);

} // namespace Map05
