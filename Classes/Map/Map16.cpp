/*
 * Loading this map asks MapLoadSystem for the sky box of slot 24, under the name "16".
 */
#include "Map/Map16.h"

#include "System/MapLoadSystem.h"

namespace Map16
{

void Load()
{
    MapLoadSystem::InitSkyBox(24, "16");
}

void Reset() {}

MapRoute::MoveTable aiMovePoints;

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    return MapRoute::MoveEntry(aiMovePoints, team, route, step);
}

} // namespace Map16
