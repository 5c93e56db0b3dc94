// A clan record of the clan manager: the values the item checks touch.
#pragma once

#include <cstdint>

struct GuildRecord
{
    unsigned int uGuildNo = 0; // 0: no clan
    // Unlocked items: primary, secondary, costume slots 0-4 (1-64), costume slots 0-4 (65-128), grenades.
    std::uint64_t ulUnlock[13] = {};
};
