#include "Map/Map15.h"

#include "System/MapLoadSystem.h"

namespace Map15
{

void Load()
{
    MapLoadSystem::InitSkyBox(17, "15");
}

void Reset() {}

} // namespace Map15
