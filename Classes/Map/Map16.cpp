#include "Map/Map16.h"

#include "System/MapLoadSystem.h"

namespace Map16
{

void Load()
{
    MapLoadSystem::InitSkyBox(24, "16");
}

void Reset() {}

} // namespace Map16
