// Per-slot knowledge of the maps looked up by map slot (0-29).
#pragma once

#include "pf/Math.h"

namespace UtilMap
{

// The spawn point and facing of the current slot (Cloud::MapData::GetMapType) for a team (any non-zero team
// counts as 1) and a position index: the team's base point moved by index x the team's step. False, with both
// outputs untouched, for a slot without an entry. The tutorial slot (16) ignores the team; its indices above
// 6 write nothing but still count as found.
bool GetRespawnPosAndRot(pf::Float3& position, pf::Float3& facing, unsigned char team, unsigned char index);

} // namespace UtilMap
