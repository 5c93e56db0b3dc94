// An arena (slot 12).
#pragma once

#include "pf/Math.h"

class MapObject;

namespace Map10
{

constexpr int kObjectCount = 148;

// The map's tables, one entry per placed object in load order.
extern const char* const meshNames[];
extern const float angles[];
extern const pf::Float3 positions[];
extern const bool skipOpacity[];
extern const bool isBase[];
extern const bool skipCollision[];
extern const bool camCollision[];

void Load();

} // namespace Map10
