/*
 * Keeps the setting room's shared values as globals, with small accessors that find the local
 * player's place in them. The accessors read g_team at call time, so it and the team arrays must
 * be filled before the results mean anything. MyTeam and MyWeaponSlot hand out access into
 * g_teamInfos itself, so writes through them change the shared state.
 */
#include "UI/Ranking/League/SettingRoomData.h"

#include <cstring>

namespace LeagueMatch
{
namespace SettingRoom
{

std::uint8_t g_selectCharTime = 30;
std::uint8_t g_selectWeaponTime = 10;
std::uint8_t g_selectCharRemainTime = 0;
std::uint8_t g_selectWeaponRemainTime = 0;
std::uint32_t g_index = 0;
std::uint8_t g_map = 0;
std::uint8_t g_mode = 0;
std::uint8_t g_team = 0;
TeamInfo g_teamInfos[kTeamCount] = {};
char g_chatBuffer[kChatBytes] = {};

TeamInfo& MyTeam()
{
    // g_team is only ever stored as 0 or 1; the mask keeps a stray value inside the array.
    return g_teamInfos[g_team & 1];
}

std::uint32_t MySequence()
{
    return MyTeam().uUserSeq[0];
}

int FindMateBySequence(std::uint32_t sequence)
{
    const TeamInfo& team = MyTeam();
    for (int i = 1; i < kMemberCount; ++i)
        if (team.uUserSeq[i] == sequence)
            return i;
    return -1;
}

void ClearHeroPicks()
{
    for (TeamInfo& team : g_teamInfos)
        std::memset(team.btChar, 0, sizeof team.btChar);
}

std::uint8_t* MyWeaponSlot(int itemType)
{
    TeamInfo& team = MyTeam();
    switch (itemType)
    {
    case 0:
        return &team.btWeapon0[0];
    case 1:
        return &team.btWeapon1[0];
    case 5:
        return &team.btWeapon5[0];
    default:
        return nullptr;
    }
}

void SetChatText(const char* text)
{
    // Zeroing all 61 bytes supplies the terminator, as at most 60 are copied. It happens first, so
    // text must not point into g_chatBuffer.
    std::memset(g_chatBuffer, 0, sizeof g_chatBuffer);
    if (text == nullptr)
        return;
    std::size_t length = strnlen(text, kChatTextBytes + 1);
    if (length > kChatTextBytes)
    {
        // With a three-byte character on bytes 59 to 61, text[60] is a continuation byte, so
        // length drops to 59 and the character is left out whole.
        length = kChatTextBytes;
        // Back off continuation bytes so that the cut falls before a lead byte.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(g_chatBuffer, text, length);
}

void ResetState()
{
    // These values repeat the initialisers at the top and must change with them.
    g_selectCharTime = 30;
    g_selectWeaponTime = 10;
    g_selectCharRemainTime = 0;
    g_selectWeaponRemainTime = 0;
    g_index = 0;
    g_map = 0;
    g_mode = 0;
    g_team = 0;
    std::memset(g_teamInfos, 0, sizeof g_teamInfos);
    std::memset(g_chatBuffer, 0, sizeof g_chatBuffer);
}

} // namespace SettingRoom
} // namespace LeagueMatch
