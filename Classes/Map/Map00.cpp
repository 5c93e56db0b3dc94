#include "Map/Map00.h"

#include "System/MapLoadSystem.h"

namespace Map00
{

void Load()
{
    MapLoadSystem::InitSkyBox(16, "01");
}

} // namespace Map00
