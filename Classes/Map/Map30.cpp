#include "Map/Map30.h"

#include "System/MapLoadSystem.h"

namespace Map30
{

void Load()
{
    MapLoadSystem::InitSkyBox(28, "15");
}

void Reset() {}

MapRoute::MoveTable aiMovePoints;

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    return MapRoute::MoveEntry(aiMovePoints, team, route, step);
}

} // namespace Map30
