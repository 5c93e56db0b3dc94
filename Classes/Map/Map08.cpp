#include "Map/Map08.h"

#include "System/MapLoadSystem.h"

namespace Map08
{

void Load(unsigned char slot)
{
    MapLoadSystem::InitSkyBox(slot, "07");
}

} // namespace Map08
