// A clan record of the clan manager: the values the item checks touch.
#pragma once

#include <cstdint>
#include <string>

struct GuildRecord
{
    unsigned int uGuildNo = 0; // 0: no clan
    // Unlocked items: primary, secondary, costume slots 0-4 (1-64), costume slots 0-4 (65-128), grenades.
    std::uint64_t ulUnlock[13] = {};
};

// One member of a clan record.
struct GuildMemberRecord
{
    std::uint32_t uUserSeq = 0;
    std::string strNickname;
};

// One clan-match team: its number and five member slots (user sequence, 0 empty).
struct GuildMatchTeam
{
    std::uint8_t btTeam = 0;
    std::uint32_t uMember[5] = {};
};
