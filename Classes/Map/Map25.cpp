#include "Map/Map25.h"

#include "System/MapLoadSystem.h"

#include <utility>

namespace Map25
{

namespace
{
std::vector<pf::Box3> s_vecWindZone;
}

void Load()
{
    MapLoadSystem::InitSkyBox(23, "25");
}

void Reset() {}

// Read on every falling step, so it is handed out by reference rather than copied.
const std::vector<pf::Box3>& GetWindZoneVec()
{
    return s_vecWindZone;
}

void SetWindZoneVec(std::vector<pf::Box3> zones)
{
    s_vecWindZone = std::move(zones);
}

MapRoute::MoveTable aiMovePoints;

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    return MapRoute::MoveEntry(aiMovePoints, team, route, step);
}

} // namespace Map25
