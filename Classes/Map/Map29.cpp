#include "Map/Map29.h"

#include "System/MapLoadSystem.h"

namespace Map29
{

void Load()
{
    MapLoadSystem::InitSkyBox(27, "04");
}

void Reset() {}

MapRoute::MoveTable aiMovePoints;

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    return MapRoute::MoveEntry(aiMovePoints, team, route, step);
}

} // namespace Map29
