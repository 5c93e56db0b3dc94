#include "Map/Map04.h"

#include "System/MapLoadSystem.h"

namespace Map04
{

void Load()
{
    MapLoadSystem::InitSkyBox(3, "04");
}

void Reset() {}

MapRoute::MoveTable aiMovePoints;

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    return MapRoute::MoveEntry(aiMovePoints, team, route, step);
}

} // namespace Map04
