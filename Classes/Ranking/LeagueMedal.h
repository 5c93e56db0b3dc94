// The star league's season medals and rewards: the medal ids of each season, the kind of a medal,
// the diamonds paid for a medal already owned, and the currencies each grade earns.
#pragma once

#include "Ranking/LeagueGrade.h"

#include <cstdint>

namespace LeagueMatch
{
namespace Medal
{
// A medal id 0-41, also its bit in an owned-medal set; seasons 1-6 and 7-12 share the ids.
using Type = std::uint64_t;
constexpr Type kNoMedal = ~Type{0};

enum TypeByGrade : std::uint8_t
{
    kGrade1To5 = 0,
    kGrade6To10 = 1,
    kGrade11To15 = 2,
    kGrade16To20 = 3,
    kRank11To100 = 4,
    kRank2To10 = 5,
    kRank1 = 6,
    kNoKind = 7,
};

// The kind of ids 0-41; kNoKind for any other id.
TypeByGrade GetTypeByGrade(Type id);
// Whether the id is one of the season's grade medals, or of its rank medals. A season without
// medals (0, or past 12) has none.
bool IsGradeType(unsigned char season, Type id);
bool IsRankType(unsigned char season, Type id);
} // namespace Medal

// The diamonds paid instead of a medal of that kind the player owns already; 0 past kRank1.
std::uint32_t GetDuplicateMedalReward(Medal::TypeByGrade kind);

namespace Reward
{
// One reward as the season reward message sends it (4 bytes).
struct Data
{
    std::uint8_t btType = 0;
    // For a medal: the season whose medal it is.
    std::uint8_t btSeason = 0;
    // For a medal: its id.
    std::uint16_t usAmount = 0;
};
static_assert(sizeof(Data) == 4, "a season reward entry is 4 bytes on the wire");
constexpr std::uint8_t kTypeDiamond = 1;
constexpr std::uint8_t kTypeGold = 2;
constexpr std::uint8_t kTypeStarCoin = 3;
constexpr std::uint8_t kTypeMedal = 4;

// The duplicate payment of the id's kind.
std::uint32_t GetMedalDuplicateDia(Medal::Type id);
// The season's currencies of a grade; 0 past grade 20.
std::uint32_t GetDia(Grade::LeagueGrade grade);
std::uint32_t GetGold(Grade::LeagueGrade grade);
std::uint32_t GetCoin(Grade::LeagueGrade grade);
// The season's grade medal of the grade's band, with that kind's duplicate payment; grade 0,
// grades past 20 and seasons without a row give kNoMedal and 0.
Medal::Type GetGradeMedal(int& duplicatePayment, Grade::LeagueGrade grade, unsigned char season);
// The season's medal of rank 1, ranks 2-10 or ranks 11-100, with its duplicate payment; any other
// rank and seasons without a row give kNoMedal and 0.
Medal::Type GetRankMedal(int& duplicatePayment, unsigned char rank, unsigned char season);
} // namespace Reward
} // namespace LeagueMatch
