// The jump-pad arena (slot 19): two pads facing each other across the middle, both throwing towards the
// raised stands above it.
#pragma once

#include "Map/MapRouteTable.h"

#include <string>

class MapObject;

namespace Map18
{

constexpr int kObjectCount = 139;
constexpr int kPadCount = 2;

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

// Builds the slot; a later load in the same battle needs nothing from the map.
void Load();
// The per-object step: the two jump pads.
void DoExtraProcess(MapObject* object, int row);

// Fixed bot routes (Map18Routes.cpp): the entry [team][route][step], stable for the program's life; a zero
// point ends the route; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);

} // namespace Map18
