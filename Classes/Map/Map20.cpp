#include "Map/Map20.h"

#include "System/MapLoadSystem.h"

namespace Map20
{

void Load()
{
    MapLoadSystem::InitSkyBox(21, "20");
}

void Reset() {}

} // namespace Map20
