#include "Map/Map02.h"

#include "System/MapLoadSystem.h"

namespace Map02
{

void Load()
{
    MapLoadSystem::InitSkyBox(1, "02");
}

} // namespace Map02
