/*
 * Sets up only the sky box of slot 12, key "03".
 */
#include "Map/Map10.h"

#include "System/MapLoadSystem.h"

namespace Map10
{

void Load()
{
    MapLoadSystem::InitSkyBox(12, "03");
}

} // namespace Map10
