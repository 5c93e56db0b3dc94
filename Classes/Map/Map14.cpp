#include "Map/Map14.h"

#include "System/MapLoadSystem.h"

namespace Map14
{

void Load()
{
    MapLoadSystem::InitSkyBox(18, "14");
}

void CheckAndThenPlayBGMTownTheme(const UserInfor&) {}

void UpdateBGM(float) {}

} // namespace Map14
