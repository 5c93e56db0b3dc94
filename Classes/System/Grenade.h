// Grenades and smoke clouds of the battle.
#pragma once

namespace Grenade
{

// Skinned grenade kinds (6, 7 and 9) show no count.
bool IsSkin(unsigned char kind);

} // namespace Grenade
