#include "Map/Map27.h"

#include "System/MapLoadSystem.h"

namespace Map27
{

void Load(unsigned char slot)
{
    MapLoadSystem::InitSkyBox(slot, "27");
}

} // namespace Map27
