#include "Map/Map26.h"

#include "System/MapLoadSystem.h"

namespace Map26
{

void Load()
{
    MapLoadSystem::InitSkyBox(25, "25");
}

void Reset() {}

MapRoute::MoveTable aiMovePoints;

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    return MapRoute::MoveEntry(aiMovePoints, team, route, step);
}

} // namespace Map26
