#include "Map/Map26.h"

#include "System/MapLoadSystem.h"

namespace Map26
{

void Load()
{
    MapLoadSystem::InitSkyBox(25, "25");
}

void Reset() {}

} // namespace Map26
