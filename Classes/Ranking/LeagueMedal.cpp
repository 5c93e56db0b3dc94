/*
 * Turns a league grade or rank and a season into a medal id, the diamonds paid if that medal is
 * already owned, and the currencies of a grade. Two tables built at compile time work in opposite
 * directions: kMedalTable goes from season and kind to id, kKindTable from id back to kind. The
 * kind links them, as it also indexes the duplicate payments. Lookups check their index first, so
 * out-of-range input ends in zero, false, kNoKind or kNoMedal instead of a read past a table.
 */
#include "Ranking/LeagueMedal.h"

#include <array>
#include <cstddef>

namespace LeagueMatch
{
namespace
{
// Row 0 plus seasons 1-12, so that a season number indexes its row directly.
constexpr std::size_t kSeasonRows = 13;
constexpr std::size_t kKindsPerSeason = 7;
// Kinds 0-3 are grade medals and kinds 4-6 rank medals; IsGradeType and IsRankType split a row at
// this value, so the enum must keep the grade kinds first.
constexpr std::size_t kGradeKinds = 4;
constexpr std::size_t kSeasonsPerHalf = 6;
constexpr std::size_t kMedalIds = kSeasonsPerHalf * kKindsPerSeason;
// Grades 0-20; grade 0 earns currencies but has no medal.
constexpr std::size_t kGradeCount = 21;
// Each band of five grades has its own grade medal.
constexpr unsigned kGradesPerBand = 5;
constexpr unsigned kLastMedalRank = 100;
constexpr unsigned kLastTopTenRank = 10;

using SeasonMedals = std::array<Medal::Type, kKindsPerSeason>;

// Row 0 holds no medal; seasons 7-12 reuse the ids of seasons 1-6.
constexpr std::array<SeasonMedals, kSeasonRows> MakeMedalTable()
{
    std::array<SeasonMedals, kSeasonRows> table{};
    for (std::size_t kind = 0; kind < kKindsPerSeason; ++kind)
        table[0][kind] = Medal::kNoMedal;
    // Season 8, kind 6 gives ((8 - 1) % 6) * 7 + 6 = 13, the same id as season 2, kind 6.
    for (std::size_t season = 1; season < kSeasonRows; ++season)
        for (std::size_t kind = 0; kind < kKindsPerSeason; ++kind)
            table[season][kind] = ((season - 1) % kSeasonsPerHalf) * kKindsPerSeason + kind;
    return table;
}
constexpr std::array<SeasonMedals, kSeasonRows> kMedalTable = MakeMedalTable();

constexpr std::array<Medal::TypeByGrade, kMedalIds> MakeKindTable()
{
    std::array<Medal::TypeByGrade, kMedalIds> table{};
    // Undoes the numbering of MakeMedalTable: id 13 gives 13 % 7 = 6, which is kRank1. Both must
    // use the same kinds per season.
    for (std::size_t id = 0; id < kMedalIds; ++id)
        table[id] = static_cast<Medal::TypeByGrade>(id % kKindsPerSeason);
    return table;
}
constexpr std::array<Medal::TypeByGrade, kMedalIds> kKindTable = MakeKindTable();

// Indexed by Medal::TypeByGrade, so reordering that enum would shift the payments.
constexpr std::uint32_t kDuplicateDia[kKindsPerSeason] = {10, 20, 50, 100, 100, 200, 300};

// Indexed by grade. Grade 0 stands alone, then each band of five shares one amount: grades 1-5
// earn 40, grades 16-20 earn 100.
constexpr std::uint32_t kGradeDia[kGradeCount] = {20, 40, 40, 40, 40, 40,  60,  60,  60,  60, 60,
                                                  80, 80, 80, 80, 80, 100, 100, 100, 100, 100};
constexpr std::uint32_t kGradeGold[kGradeCount] = {300, 400, 400, 400, 400, 400,  600,  600,  600,  600, 600,
                                                   800, 800, 800, 800, 800, 1000, 1000, 1000, 1000, 1000};
// Unlike diamonds and gold, this rises with every grade: by 40 within grades 1-5, by 100 within
// the later bands, and by more at each band's start, as from 400 to 600 at grade 6.
constexpr std::uint32_t kGradeCoin[kGradeCount] = {200,  240,  280,  320,  360,  400,  600,
                                                   700,  800,  900,  1000, 1300, 1400, 1500,
                                                   1600, 1700, 2100, 2200, 2300, 2400, 2500};

// The season's row; none for a season the table has no row for.
const SeasonMedals* SeasonRow(unsigned char season)
{
    return season < kSeasonRows ? &kMedalTable[season] : nullptr;
}

// Searches the kinds from firstKind up to, but not including, endKind. The caller keeps endKind
// within kKindsPerSeason.
bool RowHolds(unsigned char season, Medal::Type id, std::size_t firstKind, std::size_t endKind)
{
    // The no-medal value fills row 0 but is no medal of it.
    const SeasonMedals* row = SeasonRow(season);
    if (!row || id == Medal::kNoMedal)
        return false;
    for (std::size_t kind = firstKind; kind < endKind; ++kind)
        if ((*row)[kind] == id)
            return true;
    return false;
}

// The kind must be below kKindsPerSeason, since it indexes the row unchecked; GetGradeMedal passes
// 0-3 and GetRankMedal 4-6.
Medal::Type MedalOfKind(int& duplicatePayment, unsigned char season, Medal::TypeByGrade kind)
{
    const SeasonMedals* row = SeasonRow(season);
    if (!row)
    {
        duplicatePayment = 0;
        return Medal::kNoMedal;
    }
    duplicatePayment = static_cast<int>(GetDuplicateMedalReward(kind));
    return (*row)[kind];
}

std::uint32_t PerGrade(const std::uint32_t (&table)[kGradeCount], Grade::LeagueGrade grade)
{
    return grade < kGradeCount ? table[grade] : 0;
}
} // namespace

namespace Medal
{
TypeByGrade GetTypeByGrade(Type id)
{
    return id < kMedalIds ? kKindTable[id] : kNoKind;
}

bool IsGradeType(unsigned char season, Type id)
{
    return RowHolds(season, id, 0, kGradeKinds);
}

bool IsRankType(unsigned char season, Type id)
{
    return RowHolds(season, id, kGradeKinds, kKindsPerSeason);
}
} // namespace Medal

std::uint32_t GetDuplicateMedalReward(Medal::TypeByGrade kind)
{
    return kind < kKindsPerSeason ? kDuplicateDia[kind] : 0;
}

namespace Reward
{
std::uint32_t GetMedalDuplicateDia(Medal::Type id)
{
    return GetDuplicateMedalReward(Medal::GetTypeByGrade(id));
}

std::uint32_t GetDia(Grade::LeagueGrade grade)
{
    return PerGrade(kGradeDia, grade);
}

std::uint32_t GetGold(Grade::LeagueGrade grade)
{
    return PerGrade(kGradeGold, grade);
}

std::uint32_t GetCoin(Grade::LeagueGrade grade)
{
    return PerGrade(kGradeCoin, grade);
}

Medal::Type GetGradeMedal(int& duplicatePayment, Grade::LeagueGrade grade, unsigned char season)
{
    if (grade == 0 || grade >= kGradeCount)
    {
        duplicatePayment = 0;
        return Medal::kNoMedal;
    }
    // Grades 1-5 give 0 and grade 6 gives (6 - 1) / 5 = 1. Grade 0 has to be turned away above,
    // because subtracting 1 from it leaves no valid band.
    const auto kind = static_cast<Medal::TypeByGrade>((grade - 1) / kGradesPerBand);
    return MedalOfKind(duplicatePayment, season, kind);
}

Medal::Type GetRankMedal(int& duplicatePayment, unsigned char rank, unsigned char season)
{
    if (rank == 0 || rank > kLastMedalRank)
    {
        duplicatePayment = 0;
        return Medal::kNoMedal;
    }
    // The tests run from the best rank down, so rank 1 is taken before the top-ten test, which it
    // would also pass.
    const Medal::TypeByGrade kind = rank == 1                 ? Medal::kRank1
                                    : rank <= kLastTopTenRank ? Medal::kRank2To10
                                                              : Medal::kRank11To100;
    return MedalOfKind(duplicatePayment, season, kind);
}
} // namespace Reward
} // namespace LeagueMatch
