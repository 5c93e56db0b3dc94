#include "Map/Map04.h"

#include "System/MapLoadSystem.h"

namespace Map04
{

void Load()
{
    MapLoadSystem::InitSkyBox(3, "04");
}

void Reset() {}

} // namespace Map04
