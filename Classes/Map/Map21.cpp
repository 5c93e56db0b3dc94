#include "Map/Map21.h"

#include "System/MapLoadSystem.h"

namespace Map21
{

void Load()
{
    MapLoadSystem::InitSkyBox(22, "18");
}

MapRoute::MoveTable aiMovePoints;

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    return MapRoute::MoveEntry(aiMovePoints, team, route, step);
}

} // namespace Map21
