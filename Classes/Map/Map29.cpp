#include "Map/Map29.h"

#include "Map/CanArena.h"
#include "System/MapLoadSystem.h"

namespace Map29
{
namespace
{
CanArena::Arena arena{"Map29", 27, {-1, -1}, {}};
} // namespace

void Load()
{
    CanArena::Load(arena, DoExtraProcess);
    MapLoadSystem::InitSkyBox(27, "04");
}

void DoExtraProcess(MapObject* object, int index)
{
    CanArena::DoExtraProcess(arena, object, index);
}

void Reset()
{
    CanArena::Reset(arena);
}

pf::Float3 GetSarnCanPos(unsigned char team, unsigned char can)
{
    return CanArena::GetSarnCanPos(arena, team, can);
}

const float* GetSarnBottleSize(unsigned short team)
{
    return CanArena::GetSarnBottleSize(arena, team);
}

MapRoute::MoveTable aiMovePoints;

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    return MapRoute::MoveEntry(aiMovePoints, team, route, step);
}

} // namespace Map29
