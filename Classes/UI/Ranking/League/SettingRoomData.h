// The league setting room's state: what the league server's room messages last said about the coming
// match and the two teams. It lives for the whole run; the next room opening overwrites it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace LeagueMatch
{
namespace SettingRoom
{

constexpr int kMemberCount = 5;
constexpr int kTeamCount = 2;
constexpr std::size_t kNameBytes = 37;
constexpr std::size_t kChatBytes = 61;
// Text bytes a chat line keeps, the terminator excluded.
constexpr std::size_t kChatTextBytes = kChatBytes - 1;

// One team of five; member i of every array is the same person.
struct TeamInfo
{
    std::uint32_t uUserSeq[kMemberCount];
    std::uint8_t btChar[kMemberCount];
    std::uint8_t btWeapon0[kMemberCount];
    std::uint8_t btWeapon1[kMemberCount];
    std::uint8_t btWeapon5[kMemberCount];
    char szName[kMemberCount][kNameBytes];
    char szClanName[kMemberCount][kNameBytes];
    std::uint8_t btGrade[kMemberCount];
};

extern std::uint8_t g_selectCharTime;
extern std::uint8_t g_selectWeaponTime;
extern std::uint8_t g_selectCharRemainTime;
extern std::uint8_t g_selectWeaponRemainTime;
extern std::uint32_t g_index;
extern std::uint8_t g_map;
extern std::uint8_t g_mode;
// 0 or 1: the index of the local player's team in g_teamInfos.
extern std::uint8_t g_team;
extern TeamInfo g_teamInfos[kTeamCount];
// Zero-terminated, at most 60 bytes of text.
extern char g_chatBuffer[kChatBytes];

// Member 0 of the own team is the local player.
TeamInfo& MyTeam();
std::uint32_t MySequence();
// Member 1-4 of the own team with that sequence (the first), or -1.
int FindMateBySequence(std::uint32_t sequence);
// Both teams' hero picks back to none.
void ClearHeroPicks();
// Member 0's weapon slot of an item type (0, 1 or 5), or none for another type.
std::uint8_t* MyWeaponSlot(int itemType);
// Puts text into g_chatBuffer: zeroed first, then at most 60 bytes, never splitting a UTF-8 sequence.
void SetChatText(const char* text);
// Initial values, as at program start.
void ResetState();

} // namespace SettingRoom
} // namespace LeagueMatch
