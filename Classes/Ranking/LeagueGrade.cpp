/*
 * Converts league points to grades through a table filled on first use, and recomputes a rating
 * from a league record. The grade lookups share that table, and IsMatching compares two point
 * values by way of GetGrade. CalculateMMR adds the streak and win-ratio factors to 1, scales the
 * record's rating by the sum and limits the result.
 */
#include "Ranking/LeagueGrade.h"

#include <algorithm>
#include <iterator>

namespace LeagueMatch
{

float CalculateMMRByContinueWinLose(unsigned char continueWin, unsigned char continueLose)
{
    if (continueWin <= 2 || continueLose <= 2)
        return 0.0f;
    if (continueWin < 10)
        return 0.1f;
    if (continueWin < 20)
        return 0.3f;
    if (continueWin < 30)
        return 0.5f;
    if (continueWin < 50)
        return 0.7f;
    return 1.0f;
}

// Upper bounds are inclusive: 50 gives 0, 51 gives 0.05. A percentage of 0 falls in the lowest
// step, -0.3.
float CalculateMMRByWinRatio(unsigned int winPercent)
{
    if (winPercent <= 10)
        return -0.3f;
    if (winPercent <= 30)
        return -0.2f;
    if (winPercent <= 40)
        return -0.1f;
    if (winPercent <= 50)
        return 0.0f;
    if (winPercent <= 70)
        return 0.05f;
    if (winPercent <= 80)
        return 0.1f;
    if (winPercent <= 90)
        return 0.2f;
    return 0.3f;
}

namespace Grade
{
namespace
{
std::vector<GradeInfo> gradeInfors;

// Indexed by grade minus 1. Each run of five repeats the kMinPoints value of its lowest grade:
// grades 6 to 10 get 1100, the minimum of grade 6.
constexpr std::uint16_t kNewSeasonPoints[] = {100,  100,  100,  100,  100,  1100, 1100, 1100, 1100, 1100,
                                              2600, 2600, 2600, 2600, 2600, 4600, 4600, 4600, 4600, 4600};

constexpr std::uint16_t kMinMMR = 100;
constexpr std::uint16_t kMaxMMR = 6600;
// How far apart two grades may lie and still be matched.
constexpr int kMatchingGradeSpan = 4;

// The index is the grade. Values must ascend, because GetGrade searches from the top and takes the
// first minimum that is not above the point.
constexpr std::uint16_t kMinPoints[] = {0,    100,  300,  500,  700,  900,  1100, 1400, 1700, 2000, 2300,
                                        2600, 3000, 3400, 3800, 4200, 4600, 5100, 5600, 6100, 6600};

bool EnsureTable()
{
    if (gradeInfors.empty())
        Initialize();
    return !gradeInfors.empty();
}
} // namespace

void Initialize()
{
    LeagueGrade grade = 0;
    for (std::uint16_t point : kMinPoints)
        gradeInfors.push_back({grade++, point});
}

LeagueGrade GetGrade(unsigned short point)
{
    if (!EnsureTable())
        return kNoGrade;
    if (point >= gradeInfors.back().minPoint)
        return gradeInfors.back().grade;
    // Starts one below the last row, which was tested above, and stops after index 0. For example,
    // 1250 passes over 1400 and stops at 1100, grade 6.
    for (std::size_t i = gradeInfors.size() - 1; i-- > 0;)
        if (point >= gradeInfors[i].minPoint)
            return gradeInfors[i].grade;
    return kNoGrade;
}

std::uint16_t GetMinPointOfGrade(unsigned char grade)
{
    if (!EnsureTable())
        return 0;
    for (const GradeInfo& row : gradeInfors)
        if (row.grade == grade)
            return row.minPoint;
    return 0;
}

bool IsMatching(unsigned short pointA, unsigned short pointB)
{
    const int gradeA = GetGrade(pointA);
    const int gradeB = GetGrade(pointB);
    if (gradeA > gradeB + kMatchingGradeSpan)
        return false;
    // The first test only spares a comparison that would hold anyway, so the order of the points
    // does not matter. Points 1100 and 2600 are grades 6 and 11, five apart, and do not match.
    return gradeB <= kMatchingGradeSpan || gradeA >= gradeB - kMatchingGradeSpan;
}

std::uint16_t GetNewSeasonPointByGrade(unsigned char grade)
{
    // Grade 0 wraps past the table.
    const std::uint8_t index = static_cast<std::uint8_t>(grade - 1);
    return index < std::size(kNewSeasonPoints) ? kNewSeasonPoints[index] : 0;
}

std::uint16_t CalculateMMR(const DB_GameData& record)
{
    const float streak = CalculateMMRByContinueWinLose(record.btContinueWin, record.btContinueLose);
    // Wide, so that wins times 100 cannot wrap; more wins than games give more than 100.
    std::uint64_t winPercent = 0;
    if (record.uWinGame != 0 && record.uTotalGame != 0)
        winPercent = std::uint64_t{record.uWinGame} * 100u / record.uTotalGame;
    // Limited to 100 before narrowing, since the 64-bit quotient may not fit an unsigned int.
    const float ratio =
        CalculateMMRByWinRatio(static_cast<unsigned int>(std::min<std::uint64_t>(winPercent, 100u)));
    // Single precision on purpose, so that ratings agree with the league to the point: 1000 x 0.8
    // gives 799, not 800.
    const float multiplier = streak + ratio + 1.0f;
    const float product = multiplier * static_cast<float>(record.usMMR);
    // Tested before the conversion, because a float beyond the 16-bit range has no defined result
    // there. The multiplier is at least 0.7, so the product is never negative. A rating of 110 at
    // 0.7 gives 77 and is raised to 100.
    if (product > static_cast<float>(kMaxMMR))
        return kMaxMMR;
    const auto whole = static_cast<std::uint16_t>(product);
    return whole < kMinMMR ? kMinMMR : whole;
}
} // namespace Grade
} // namespace LeagueMatch
