// The clan manager's records: a clan, its members, its clan-match teams and a ranking entry.
// The manager owns every record; windows keep plain pointers and look them up again after a message.
#pragma once

#include "Network/SystemTime.h"

#include <cstdint>
#include <map>
#include <string>

// One member of a clan record (all zeros, then the user sequence set).
struct GuildMemberRecord
{
    std::uint32_t uUserSeq = 0;
    std::string strNickname; // at most 36 characters, as the wire block holds
    std::uint32_t uFigureA = 0;
    std::uint32_t uFigureB = 0;
    std::uint32_t uKill = 0;
    std::uint32_t uDeath = 0;
    std::uint32_t uAssist = 0;
    std::uint32_t uWin = 0;
    std::uint32_t uLose = 0;
    std::uint32_t uFigureC = 0;
    std::uint32_t uFigureD = 0;
    std::uint32_t uFigureE = 0;
    std::uint8_t btGrade = 0; // 2 master, 1 sub-master, 0 member
    std::uint32_t uDonation = 0;
    std::uint32_t uFigureF = 0;
    std::uint8_t btCountry = 0;
    _SYSTEMTIME stLastLogout{};
    bool bOnline = false;
};

// One clan. Its members belong to it and go with it.
struct GuildRecord
{
    GuildRecord() = default;
    explicit GuildRecord(unsigned int guildNo) : uGuildNo(guildNo) {}
    GuildRecord(const GuildRecord&) = delete;
    GuildRecord& operator=(const GuildRecord&) = delete;
    ~GuildRecord() { ReleaseMembers(); }

    void ReleaseMembers()
    {
        for (auto& entry : mapMember)
            delete entry.second;
        mapMember.clear();
    }

    unsigned int uGuildNo = 0; // 0: no clan
    std::uint8_t btMarkVersion = 0;
    std::uint8_t btCountry = 0;
    char szName[37] = {};
    char szNewName[37] = {};
    char szMasterName[37] = {};
    char szIntroduce[257] = {};
    std::uint8_t btExtra = 0;
    std::uint32_t uExp = 0;
    std::uint8_t btLevel = 0; // 0-12, shown as level + 1
    std::uint32_t uWin = 0;
    std::uint32_t uLose = 0;
    std::uint32_t uKill = 0;
    std::uint32_t uDeath = 0;
    std::uint32_t uAssist = 0;
    std::uint32_t uLeaguePoint = 0;
    std::uint32_t uMoney = 0;
    bool bJoinBlocked = false;
    bool bJoinRequested = false;
    // Unlocked items: primary, secondary, costume slots 0-4 (1-64), costume slots 0-4 (65-128), grenades.
    std::uint64_t ulUnlock[13] = {};
    std::uint8_t btMemberCount = 0;
    std::map<std::uint32_t, GuildMemberRecord*> mapMember;
};

// One clan-match team: its number (from 1), its leader and five member slots (user sequence, 0 empty;
// slot 0 is the leader's).
struct GuildMatchTeam
{
    std::uint8_t btTeam = 0;
    std::uint32_t uLeader = 0;
    std::uint32_t uMember[5] = {};
};

// One clan ranking entry; the value is a count or a ratio times 100, by sort.
struct TopClanInfor
{
    std::uint32_t uGuildNo = 0;
    std::uint8_t btCountry = 0;
    std::uint8_t btMarkVersion = 0;
    std::uint8_t btLevel = 0;
    char szName[37] = {};
    std::uint32_t uValue = 0;
};

enum TopClanSort : std::uint8_t
{
    TOP_CLAN_SORT_0 = 0,
    TOP_CLAN_SORT_1 = 1,
    TOP_CLAN_SORT_2 = 2,
    TOP_CLAN_SORT_3 = 3,
    TOP_CLAN_SORT_4 = 4,
    TOP_CLAN_SORT_COUNT = 5,
};

// A cached custom clan mark: its version and its texture (one reference held by the cache).
namespace pf
{
class Texture;
}
struct GuildMark
{
    std::uint8_t btVersion = 0;
    pf::Texture* pTexture = nullptr;
};
