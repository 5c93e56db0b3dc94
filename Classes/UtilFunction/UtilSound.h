// Standard interface sounds.
#pragma once

#include <cstdint>

namespace UtilSound
{

// "button.ogg" as a plain 2D effect; the effect id, or the all-ones value when effects are off.
std::uint32_t PlayButtonClick();

} // namespace UtilSound
