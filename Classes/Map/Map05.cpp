#include "Map/Map05.h"

#include "System/MapLoadSystem.h"

namespace Map05
{

void Load()
{
    MapLoadSystem::InitSkyBox(4, "05");
}

} // namespace Map05
