// The statue arena.
#pragma once

#include <vector>

class MapObject;

namespace Map22
{

// The statue map objects of slot 29 in table order; the slot's object list owns them.
extern std::vector<MapObject*> statues;

void Load();
void Reset();
// The statue object with this number (an entry of the statue list), or none.
MapObject* GetStatueObject(int index);

} // namespace Map22
