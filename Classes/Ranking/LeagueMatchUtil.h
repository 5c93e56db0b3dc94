// Shared lookups of the league match screens.
#pragma once

#include <cstdint>
#include <string>

namespace LeagueMatchUtil
{
// The region's name: texts 275-279 for regions 1-5, empty for any other value.
std::string RegionToLanguage(std::uint8_t region);
} // namespace LeagueMatchUtil
