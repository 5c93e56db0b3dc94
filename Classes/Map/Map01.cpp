#include "Map/Map01.h"

#include "System/MapLoadSystem.h"

namespace Map01
{

void Load()
{
    MapLoadSystem::InitSkyBox(0, "01");
}

void Reset() {}

} // namespace Map01
