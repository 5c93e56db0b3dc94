#include "Map/Map28.h"

#include "Common/UserInfor.h"

#include "System/MapLoadSystem.h"

namespace Map28
{

void Load()
{
    MapLoadSystem::InitSkyBox(26, "04");
}

void Reset() {}

bool IsInWater(const pf::Float3&)
{
    return false;
}

MapRoute::MoveTable aiMovePoints;

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    return MapRoute::MoveEntry(aiMovePoints, team, route, step);
}

bool CheckAIJumpCondition(const UserInfor& bot)
{
    constexpr float kWaterHeight = -5.0f;
    return bot.vPosition.y < kWaterHeight;
}

} // namespace Map28
