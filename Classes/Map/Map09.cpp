#include "Map/Map09.h"

#include "System/MapLoadSystem.h"

namespace Map09
{

void Load()
{
    MapLoadSystem::InitSkyBox(11, "08");
}

} // namespace Map09
