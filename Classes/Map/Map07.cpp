#include "Map/Map07.h"

#include "System/MapLoadSystem.h"

namespace Map07
{

void Load()
{
    MapLoadSystem::InitSkyBox(5, "06");
}

} // namespace Map07
