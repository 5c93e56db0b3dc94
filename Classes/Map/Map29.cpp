#include "Map/Map29.h"

#include "System/MapLoadSystem.h"

namespace Map29
{

void Load()
{
    MapLoadSystem::InitSkyBox(27, "04");
}

void Reset() {}

} // namespace Map29
