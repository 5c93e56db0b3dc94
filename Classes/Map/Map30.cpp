#include "Map/Map30.h"

#include "System/MapLoadSystem.h"

namespace Map30
{

void Load()
{
    MapLoadSystem::InitSkyBox(28, "15");
}

void Reset() {}

} // namespace Map30
