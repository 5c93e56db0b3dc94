#include "Map/Map22.h"

#include "System/MapLoadSystem.h"

namespace Map22
{

std::vector<MapObject*> statues;

void Load()
{
    MapLoadSystem::InitSkyBox(29, "22");
}

void Reset() {}

MapObject* GetStatueObject(int index)
{
    if (index < 0 || index >= static_cast<int>(statues.size()))
        return nullptr;
    return statues[static_cast<std::size_t>(index)];
}

MapRoute::MoveTable aiMovePoints;

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    return MapRoute::MoveEntry(aiMovePoints, team, route, step);
}

} // namespace Map22
