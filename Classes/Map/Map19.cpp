#include "Map/Map19.h"

#include "System/MapLoadSystem.h"

namespace Map19
{

void Load()
{
    MapLoadSystem::InitSkyBox(20, "19");
}

void Reset() {}

MapRoute::MoveTable aiMovePoints;

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    return MapRoute::MoveEntry(aiMovePoints, team, route, step);
}

} // namespace Map19
