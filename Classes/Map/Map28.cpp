#include "Map/Map28.h"

#include "System/MapLoadSystem.h"

namespace Map28
{

void Load()
{
    MapLoadSystem::InitSkyBox(26, "04");
}

void Reset() {}

bool IsInWater(const pf::Float3&)
{
    return false;
}

} // namespace Map28
