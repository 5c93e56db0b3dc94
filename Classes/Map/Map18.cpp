#include "Map/Map18.h"

#include "System/MapLoadSystem.h"

namespace Map18
{

void Load()
{
    MapLoadSystem::InitSkyBox(19, "21");
}

} // namespace Map18
