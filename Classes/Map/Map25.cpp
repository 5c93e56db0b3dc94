#include "Map/Map25.h"

#include "System/MapLoadSystem.h"

namespace Map25
{

void Load()
{
    MapLoadSystem::InitSkyBox(23, "25");
}

void Reset() {}

} // namespace Map25
