#include "Map/Map05.h"

#include "System/MapLoadSystem.h"

namespace Map05
{

void Load()
{
    MapLoadSystem::InitSkyBox(4, "05");
}

MapRoute::MoveTable aiMovePoints;

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    return MapRoute::MoveEntry(aiMovePoints, team, route, step);
}

MapRoute::PatrolTable aiPatrolPoints;

const pf::Float3* GetAIPatrolPoint(unsigned char row, unsigned char step)
{
    return MapRoute::PatrolEntry(aiPatrolPoints, row, step);
}

} // namespace Map05
