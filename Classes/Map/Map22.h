// The statue arena (map slot 29): 25 statues that can be destroyed during a match.
#pragma once

#include "pf/Math.h"

#include <vector>

class MapObject;

namespace Map22
{

constexpr int kObjectCount = 242;
constexpr int kStatueCount = 25;

// The map's tables, one entry per placed object in load order; rows 0-24 are the statues.
extern const char* const meshNames[];
extern const float angles[];
extern const pf::Float3 positions[];
extern const bool skipOpacity[];
extern const bool isBase[];
extern const bool skipCollision[];
extern const bool camCollision[];

// The statue map objects of slot 29 in table order; the slot's object list owns them. Emptied by every
// load and when the map data are released.
extern std::vector<MapObject*> statues;

// The name holds "statue" as written, anywhere.
bool IsStatueName(const char* name);

void Load();
// The per-object callback: collects every object whose model name holds "statue".
void DoExtraProcess(MapObject* object, int row);
// Makes every statue solid again (and shows a destroyed one's model), then rebuilds the slot's grid.
void Reset();
// The statue object with this number (an entry of the statue list), or none.
MapObject* GetStatueObject(int index);

// Fixed bot routes: the entry [team][route][step], stable for the program's life; a zero point ends
// the route; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);

} // namespace Map22
