// An arena with a built-in way-point script (slot 11).
#pragma once

#include "pf/Math.h"

#include <string>

class MapObject;
namespace KV_WAY_POINT
{
class MapWayPoint;
}

namespace Map09
{

constexpr int kObjectCount = 159;

// The map's tables, one entry per placed object in load order.
extern const char* const meshNames[];
extern const float angles[];
extern const pf::Float3 positions[];
extern const bool skipOpacity[];
extern const bool isBase[];
extern const bool skipCollision[];
extern const bool camCollision[];

void Load();
// The per-object callback: hidden collision models, the two pads from the way-point graph's jump stands
// and the see-through glass and walls.
void DoExtraProcess(MapObject* object, int index);
// A pad's jump from the graph's stand named by the pad's model: target, time, speed, direction and the
// sprite at the top of the model's box. Without a graph, a matching way point or its stand the pad stays
// bare.
void SetUpJumpPad(MapObject* object, const std::string& name, const KV_WAY_POINT::MapWayPoint* graph);

} // namespace Map09
