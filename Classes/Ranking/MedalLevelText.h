// The level text shown under a medal's picture, by medal number - 1.
#pragma once

#include <cstddef>

namespace MedalLevelText
{
constexpr std::size_t kCount = 58;
// The text of medal 1-58; empty for any other number and for medals without a level.
const char* Get(unsigned medal);
} // namespace MedalLevelText
