// Which message family owns each client opcode. Each family's builders live in their own file of
// SystemPacketSend; an opcode that two families share names both, and the sub-opcode or the fields
// that follow tell their builders apart.
#pragma once

#include <cstddef>
#include <cstdint>

enum class SendFamily : std::uint8_t
{
    None,
    Housekeeping, // login, game-data acknowledgement, digest report, latency probe, guest data
    Lobby,        // account, lobby and town
    Social,       // friends, parties and friend-match rooms
    Shop,         // shop, inventory, packages and pass
    Clan,         // clan and clan match
    Ranking,      // rankings, mail, missions and events
    Match,        // match entry, respawn and movement
    Shoot,        // shooting, hits and damage
    Skill,        // skills, entity objects and buffs
    Item,         // items, grenades and mode objectives
    BattleRoyal,  // battle royale and bomb mode
    League,       // league matches
    Developer,    // developer commands
};

struct SendOpcodeOwner
{
    std::uint8_t opcode;
    SendFamily family;
    // The second family of a shared opcode, else None.
    SendFamily alsoFamily;
    // Sub-opcodes in use, as text; empty when the message has none.
    const char* subOpcodes;
};

namespace SendOpcodeMap
{

using F = SendFamily;

constexpr SendOpcodeOwner kOwners[] = {
    {1, F::Housekeeping, F::None, ""},
    {2, F::Lobby, F::None, ""},
    {3, F::Social, F::Clan, ""},         // user report; clan-mark report
    {4, F::Housekeeping, F::League, ""}, // probe on the selected connection; league region probes
    {6, F::Lobby, F::None, "1-3"},
    {9, F::Item, F::None, ""},
    {10, F::BattleRoyal, F::None, ""},
    {11, F::Shop, F::None, ""},
    {12, F::Lobby, F::None, ""},
    {13, F::Shop, F::None, ""},
    {14, F::Lobby, F::None, ""},
    {15, F::Housekeeping, F::None, ""},
    {16, F::Lobby, F::None, ""},
    {17, F::Lobby, F::None, ""},
    {18, F::Item, F::None, ""},
    {19, F::Item, F::None, ""},
    {20, F::BattleRoyal, F::None, ""},
    {21, F::Shop, F::None, ""},
    {22, F::Match, F::None, ""},
    {24, F::Shoot, F::None, ""},
    {25, F::Shoot, F::None, ""},
    {26, F::Shoot, F::None, ""},
    {28, F::Item, F::None, ""},
    {29, F::Item, F::Skill, "0 item, 1 skill"},
    {30, F::Match, F::None, ""},
    {31, F::Shoot, F::None, ""},
    {32, F::Match, F::None, ""},
    {33, F::Item, F::None, ""},
    {34, F::Item, F::None, ""},
    {35, F::Match, F::None, ""},
    {36, F::Match, F::None, ""},
    {37, F::Shoot, F::None, ""},
    {38, F::Shoot, F::None, ""},
    {39, F::Shoot, F::None, ""},
    {40, F::Lobby, F::None, ""},
    {41, F::Match, F::Skill, ""}, // jump stand; air skill
    {42, F::Match, F::None, ""},
    {43, F::Match, F::None, ""},
    {44, F::Match, F::None, ""},
    {45, F::Lobby, F::None, ""},
    {46, F::Shop, F::None, ""},
    {47, F::Match, F::None, ""},
    {48, F::Match, F::None, ""},
    {49, F::BattleRoyal, F::None, ""},
    {50, F::BattleRoyal, F::None, ""},
    {51, F::BattleRoyal, F::None, ""},
    {52, F::BattleRoyal, F::None, ""},
    {53, F::Shoot, F::None, ""},
    {54, F::Shoot, F::None, ""},
    {55, F::Shoot, F::None, ""},
    {56, F::Item, F::None, ""},
    {57, F::Item, F::None, ""},
    {58, F::Skill, F::None, "0-1"},
    {59, F::Social, F::None, ""},
    {60, F::Match, F::None, ""},
    {61, F::Match, F::None, ""},
    {62, F::Social, F::None, ""},
    {63, F::Skill, F::None, ""},
    {64, F::Match, F::None, ""},
    {65, F::Social, F::Match, ""}, // party entry; battle-royale duo entry
    {66, F::Match, F::None, ""},
    {67, F::Skill, F::None, ""},
    {68, F::Match, F::None, ""},
    {69, F::Match, F::None, ""},
    {70, F::Ranking, F::None, ""},
    {71, F::Match, F::None, ""},
    {72, F::Lobby, F::None, ""},
    {74, F::Shop, F::None, ""},
    {75, F::Shop, F::None, ""},
    {76, F::Shop, F::None, ""},
    {77, F::Match, F::None, ""},
    {78, F::Item, F::None, ""},
    {80, F::Social, F::None, ""},
    {81, F::Social, F::None, ""},
    {82, F::Social, F::None, ""},
    {83, F::Social, F::None, ""},
    {84, F::Social, F::None, ""},
    {85, F::Social, F::None, ""},
    {86, F::Social, F::None, ""},
    {87, F::Ranking, F::None, ""},
    {88, F::Skill, F::None, "1-2"},
    {89, F::Match, F::None, ""},
    {90, F::Ranking, F::None, ""},
    {92, F::Shop, F::None, "1-2"},
    {93, F::BattleRoyal, F::None, ""},
    {94, F::BattleRoyal, F::None, ""},
    {95, F::Skill, F::None, ""},
    {96, F::Ranking, F::None, ""},
    {98, F::Shop, F::None, ""},
    {100, F::Shoot, F::None, ""},
    {102, F::Skill, F::None, ""},
    {105, F::Shoot, F::None, ""},
    {106, F::Shoot, F::None, ""},
    {107, F::League, F::None, ""},
    {108, F::League, F::None, ""},
    {109, F::League, F::None, ""},
    {110, F::League, F::None, ""},
    {111, F::League, F::None, "1, 5"},
    {112, F::League, F::None, ""},
    {113, F::League, F::None, ""},
    {114, F::Shop, F::None, "0, 2, 4, 5"},
    {115, F::Ranking, F::None, "1-5"},
    {116, F::Lobby, F::None, ""},
    {117, F::Skill, F::None, "0-1"},
    {118, F::Ranking, F::None, "1"},
    {123, F::Match, F::None, ""},
    {124, F::Clan, F::None, ""},
    {179, F::Item, F::None, ""},
    {180, F::Item, F::None, ""},
    {181, F::Item, F::None, ""},
    {182, F::Shoot, F::None, ""},
    {183, F::Developer, F::None, "0-20"},
    {184, F::Shoot, F::None, ""},
    {185, F::Shoot, F::None, ""},
    {186, F::Shoot, F::None, ""},
    {187, F::Item, F::None, ""},
    {188, F::Item, F::None, ""},
    {189, F::Clan, F::None, ""},
    {190, F::Clan, F::None, "1-3"},
    {191, F::Clan, F::None, ""},
    {192, F::Clan, F::None, "0, 6"},
    {193, F::Clan, F::None, ""},
    {194, F::Clan, F::None, ""},
    {195, F::Clan, F::None, ""},
    {196, F::Clan, F::None, ""},
    {197, F::Clan, F::None, ""},
    {198, F::Clan, F::None, ""},
    {199, F::Clan, F::None, ""},
    {200, F::Clan, F::None, ""},
    {201, F::Clan, F::None, ""},
    {202, F::Clan, F::None, "0-5, 12-13, 15"},
    {203, F::Clan, F::None, ""},
    {204, F::Ranking, F::None, ""},
    {205, F::Clan, F::None, ""},
    {206, F::Clan, F::None, ""},
    {207, F::Ranking, F::None, ""},
    {208, F::Housekeeping, F::None, ""},
    {209, F::Housekeeping, F::None, ""},
    {210, F::Clan, F::None, ""},
    {212, F::Clan, F::None, ""},
    {213, F::Clan, F::None, ""},
    {214, F::Ranking, F::None, ""},
    {215, F::Clan, F::None, ""},
    {216, F::Social, F::None, "0-6"},
    {217, F::Clan, F::None, ""},
    {218, F::Clan, F::None, ""},
    {219, F::Clan, F::None, ""},
    {220, F::Clan, F::None, ""},
    {222, F::Match, F::None, "1-2"},
    {230, F::Clan, F::None, ""},
    {231, F::Clan, F::None, ""},
    {232, F::Skill, F::None, ""},
    {233, F::Skill, F::None, ""},
    {234, F::Shoot, F::None, ""},
    {235, F::Skill, F::None, ""},
    {236, F::Lobby, F::None, ""},
    {237, F::Lobby, F::None, ""},
    {238, F::Lobby, F::None, ""},
    {239, F::Lobby, F::None, ""},
    {240, F::Ranking, F::None, "1-6"},
    {241, F::Social, F::None, "1-5, 121-122"},
    {242, F::Ranking, F::None, "1"},
    {243, F::Lobby, F::None, ""},
    {244, F::Lobby, F::None, ""},
    {245, F::Shop, F::None, ""},
    {246, F::BattleRoyal, F::None, "1-10"},
    {247, F::Lobby, F::None, "0-3"},
    {249, F::Lobby, F::None, ""},
    {250, F::Lobby, F::None, ""},
    {251, F::Lobby, F::None, "1-2"},
    {252, F::Lobby, F::None, ""},
};

constexpr std::size_t kOwnerCount = sizeof(kOwners) / sizeof(kOwners[0]);

constexpr bool StrictlyAscending()
{
    for (std::size_t i = 1; i < kOwnerCount; ++i)
        if (kOwners[i - 1].opcode >= kOwners[i].opcode)
            return false;
    return true;
}
static_assert(StrictlyAscending(), "each opcode is listed once, in ascending order");

// The entry of the opcode, or null for an opcode no client message uses.
const SendOpcodeOwner* Find(std::uint8_t opcode);
// A short name of the family, as log lines show it.
const char* FamilyName(SendFamily family);

} // namespace SendOpcodeMap
