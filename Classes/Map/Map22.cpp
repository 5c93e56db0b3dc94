#include "Map/Map22.h"

#include "System/MapLoadSystem.h"

namespace Map22
{

void Load()
{
    MapLoadSystem::InitSkyBox(29, "22");
}

void Reset() {}

MapObject* GetStatueObject(int)
{
    return nullptr;
}

} // namespace Map22
