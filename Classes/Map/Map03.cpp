/*
 * Gives slot 2 its sky box on load; Reset does nothing.
 */
#include "Map/Map03.h"

#include "System/MapLoadSystem.h"

namespace Map03
{

void Load()
{
    MapLoadSystem::InitSkyBox(2, "03");
}

void Reset() {}

} // namespace Map03
