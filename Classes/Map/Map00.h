// The tutorial arena (slot 16).
#pragma once

#include "pf/Math.h"

class MapObject;

namespace Map00
{

constexpr int kObjectCount = 87;

// The map's tables, one entry per placed object in load order.
extern const char* const meshNames[];
extern const float angles[];
extern const pf::Float3 positions[];
extern const bool skipOpacity[];
extern const bool isBase[];
extern const bool skipCollision[];
extern const bool camCollision[];

void Load();
// The per-object callback: the tutorial bottle of the fill-the-bottle mode.
void DoExtraProcess(MapObject* object, int index);

} // namespace Map00
