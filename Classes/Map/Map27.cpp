#include "Map/Map27.h"

#include "System/MapLoadSystem.h"

namespace Map27
{

void Load(unsigned char slot)
{
    MapLoadSystem::InitSkyBox(slot, "27");
}

void CantEscapeWaitingRoom(pf::Float3&) {}

void JumpingRandom(const pf::Float3&, UserInfor&) {}

} // namespace Map27
