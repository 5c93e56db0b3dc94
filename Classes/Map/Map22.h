// The statue arena.
#pragma once

class MapObject;

namespace Map22
{

void Load();
void Reset();
// The statue object with this index (0-24), or none.
MapObject* GetStatueObject(int index);

} // namespace Map22
