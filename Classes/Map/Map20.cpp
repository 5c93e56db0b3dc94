#include "Map/Map20.h"

#include "System/MapLoadSystem.h"

namespace Map20
{

void Load()
{
    MapLoadSystem::InitSkyBox(21, "20");
}

void Reset() {}

MapRoute::MoveTable aiMovePoints;

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    return MapRoute::MoveEntry(aiMovePoints, team, route, step);
}

} // namespace Map20
