// The container arena with a built-in way-point script (slot 13).
#pragma once

#include "pf/Math.h"

class MapObject;

namespace Map11
{

constexpr int kObjectCount = 225;

// The map's tables, one entry per placed object in load order.
extern const char* const meshNames[];
extern const float angles[];
extern const pf::Float3 positions[];
extern const bool skipOpacity[];
extern const bool isBase[];
extern const bool skipCollision[];
extern const bool camCollision[];

void Load();
// The per-object callback: the hidden collision model.
void DoExtraProcess(MapObject* object, int index);

} // namespace Map11
