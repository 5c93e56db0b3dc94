#include "Map/Map19.h"

#include "System/MapLoadSystem.h"

namespace Map19
{

void Load()
{
    MapLoadSystem::InitSkyBox(20, "19");
}

void Reset() {}

} // namespace Map19
