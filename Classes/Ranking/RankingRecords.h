// The records of the ranking top lists kept in Cloud::CharData, and the emptying of those lists
// (the lists hold the records, their containers do not free them).
#pragma once

#include <cstdint>
#include <list>
#include <vector>

class CPList;

struct TopInfor
{
    std::uint16_t usHero = 0;
    std::uint32_t uUserSeq = 0;
    std::uint32_t uExp = 0;
    std::uint8_t btMedal = 0;
    std::uint8_t btGrade = 0;
    std::uint32_t uKill = 0;
    std::uint32_t uDeath = 0;
    std::uint32_t uAssist = 0;
    std::uint8_t btCostume[5] = {};
    std::uint8_t btWeapon = 0;
    char szNickname[37] = {};
    std::uint8_t btCountry = 0;
};

struct TopBRInfor
{
    std::uint32_t uUserSeq = 0;
    std::uint8_t btMedal = 0;
    std::uint8_t btGrade = 0;
    char szNickname[37] = {};
    std::uint8_t btCountry = 0;
    std::uint16_t usHero = 0;
    std::uint8_t btCostume[5] = {};
    std::uint8_t btWeapon = 0;
    std::uint32_t uScore = 0;
};

struct TopBombInfo
{
    std::uint32_t uUserSeq = 0;
    std::uint8_t btGrade = 0;
    char szNickname[37] = {};
    std::uint8_t btCountry = 0;
    std::uint16_t usHero = 0;
    std::uint8_t btCostume[5] = {};
    std::uint8_t btWeapon = 0;
    std::uint32_t uScore = 0;
};

namespace LeagueMatch
{
namespace Ranking
{
// Kept exactly as the league ranking message sends it.
struct Data
{
    std::uint32_t uUserSeq = 0;
    std::uint8_t btUnused0[12] = {};
    std::uint32_t uGuildNo = 0;
    std::uint16_t usLeaguePoint = 0;
    std::uint8_t btHero = 0;
    std::uint8_t btCountry = 0;
    std::uint8_t btMedal = 0;
    std::uint8_t btWeapon = 0;
    std::uint8_t btCostume[2] = {};
    char szNickname[37] = {};
    char szGuildName[37] = {};
    std::uint8_t btGuildMarkVersion = 0;
    std::uint8_t btUnused1[5] = {};
};
static_assert(sizeof(Data) == 108, "the league ranking record is 108 bytes on the wire");
} // namespace Ranking
} // namespace LeagueMatch

namespace RankingRecords
{
// Each frees the records of its list and leaves it empty.
void ClearHeroList(CPList& list);
void ClearBattleRoyalList(CPList& list);
void ClearBombList(std::vector<TopBombInfo*>& list);
void ClearLeagueList(std::list<LeagueMatch::Ranking::Data*>& list);
// Every top list of Cloud::CharData.
void ClearAll();
} // namespace RankingRecords
