#include "System/Grenade.h"

namespace Grenade
{

bool IsSkin(unsigned char kind)
{
    return kind == 6 || kind == 7 || kind == 9;
}

namespace CoolTimeSystem
{
void Update(GameScene&, UserInfor&) {}
} // namespace CoolTimeSystem

} // namespace Grenade
