/*
 * Sets up only the sky box of slot 13, key "11".
 */
#include "Map/Map11.h"

#include "System/MapLoadSystem.h"

namespace Map11
{

void Load()
{
    MapLoadSystem::InitSkyBox(13, "11");
}

} // namespace Map11
