#include "Map/Map12.h"

#include "System/MapLoadSystem.h"

namespace Map12
{

void Load()
{
    MapLoadSystem::InitSkyBox(14, "12");
}

void Reset() {}

} // namespace Map12
