#include "Map/Map27.h"

#include "Cloud/MapData.h"
#include "System/MapLoadSystem.h"

namespace Map27
{

void Load(unsigned char slot)
{
    MapLoadSystem::InitSkyBox(slot, "27");
}

void CantEscapeWaitingRoom(pf::Float3&) {}

void JumpingRandom(const pf::Float3&, UserInfor&) {}

void AddBattleRoyalRespawnList(unsigned char zone, const pf::Float3& position)
{
    (*Cloud::MapData::GetBattleRoyalRespawnPositions())[zone].push_back(position);
}

} // namespace Map27
