#include "Map/Map18.h"

#include "System/MapLoadSystem.h"

namespace Map18
{

void Load()
{
    MapLoadSystem::InitSkyBox(19, "21");
}

MapRoute::MoveTable aiMovePoints;

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    return MapRoute::MoveEntry(aiMovePoints, team, route, step);
}

} // namespace Map18
