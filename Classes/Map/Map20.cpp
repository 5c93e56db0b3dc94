#include "Map/Map20.h"

#include "Map/CanArena.h"
#include "System/MapLoadSystem.h"

namespace Map20
{
namespace
{
CanArena::Arena arena{"Map20", 21, {-1, -1}, {}};
} // namespace

void Load()
{
    CanArena::Load(arena, DoExtraProcess);
    MapLoadSystem::InitSkyBox(21, "20");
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

} // namespace Map20
