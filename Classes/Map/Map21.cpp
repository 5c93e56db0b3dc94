#include "Map/Map21.h"

#include "System/MapLoadSystem.h"

namespace Map21
{

void Load()
{
    MapLoadSystem::InitSkyBox(22, "18");
}

} // namespace Map21
