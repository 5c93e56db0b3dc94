#include "System/Grenade.h"

namespace Grenade
{

bool IsSkin(unsigned char kind)
{
    return kind == 6 || kind == 7 || kind == 9;
}

void SetInitGrenadeObject() {}

void ResetProcessingSmoke() {}

void ClearGrenadeInfo() {}

void CheckEntrySmoke(GameScene&, unsigned int) {}

void UpdateSmokeTime(GameScene&, float) {}

namespace CoolTimeSystem
{
void Update(GameScene&, UserInfor&) {}
} // namespace CoolTimeSystem

} // namespace Grenade
