// Per-slot knowledge of the maps looked up by map slot (0-29).
#pragma once

#include "pf/Math.h"

namespace pf
{
class ImageNode;
class Label;
} // namespace pf

namespace UtilMap
{

// The spawn point and facing of the current slot (Cloud::MapData::GetMapType) for a team (any non-zero team
// counts as 1) and a position index: the team's base point moved by index x the team's step. False, with both
// outputs untouched, for a slot without an entry. The tutorial slot (16) ignores the team; its indices above
// 6 write nothing but still count as found.
bool GetRespawnPosAndRot(pf::Float3& position, pf::Float3& facing, unsigned char team, unsigned char index);

// The loading picture of a mode (two slots have their own), or none for modes without one or when the
// texture cannot be loaded.
pf::ImageNode* CreateLoadingImage(unsigned char mode, unsigned char slot);
// The mode's caption at the position, centred, in the second team's colour; none when the mode has no
// caption or the language table lacks its text.
pf::Label* CreateModeTextLabel(unsigned char mode, float fontSize, const pf::Float2& position);

} // namespace UtilMap
