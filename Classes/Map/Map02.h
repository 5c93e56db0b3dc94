// The jump-pad arena (slot 1).
#pragma once

#include "pf/Math.h"

namespace pf
{
class SceneNode;
}
class MapObject;

namespace Map02
{

constexpr int kObjectCount = 114;

// The map's tables, one entry per placed object in load order.
extern const char* const meshNames[];
extern const float angles[];
extern const pf::Float3 positions[];
extern const bool skipOpacity[];
extern const bool isBase[];
extern const bool skipCollision[];
extern const bool camCollision[];

void Load();
// The per-object callback: the eleven jump pads and the two waterfalls.
void DoExtraProcess(MapObject* object, int index);

// The four waterfall sprites (two per waterfall model).
extern pf::SceneNode* waterFall[4];

// Fixed bot routes: the entry [team][route][step], stable for the program's life; a zero point ends the
// route; null for indices outside the table and in game modes other than 1 and 5.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);

} // namespace Map02
