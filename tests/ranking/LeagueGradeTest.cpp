// The league's grade rules: grades of points, the matching span, the new-season points and the
// rating recomputed from a league record in single precision.
#include "Ranking/LeagueGrade.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{

using namespace LeagueMatch;

TEST(LeagueGradeTest, GradesOfPointsAndTheirMinimumPoints)
{
    // Pairs on both sides of a limit show that the lower limit belongs to the higher grade: 99 is
    // still grade 0, 100 is grade 1. Grade 20 is open upwards and takes in 65535.
    const struct
    {
        unsigned short point;
        Grade::LeagueGrade grade;
    } grades[] = {{0, 0},    {99, 0},    {100, 1},   {299, 1},   {1399, 6},
                  {1400, 7}, {6599, 19}, {6600, 20}, {65535, 20}};
    for (const auto& row : grades)
    {
        SCOPED_TRACE(row.point);
        EXPECT_EQ(Grade::GetGrade(row.point), row.grade);
    }
    const struct
    {
        unsigned char grade;
        // Grades past 20 have no minimum and give 0, the same answer as grade 0.
        std::uint16_t point;
    } minimums[] = {{0, 0}, {1, 100}, {7, 1400}, {11, 2600}, {20, 6600}, {21, 0}, {255, 0}};
    for (const auto& row : minimums)
    {
        SCOPED_TRACE(static_cast<int>(row.grade));
        EXPECT_EQ(Grade::GetMinPointOfGrade(row.grade), row.point);
    }
    // Each grade's minimum lies in that grade, one point less in the grade below.
    for (unsigned char grade = 1; grade <= 20; ++grade)
    {
        SCOPED_TRACE(static_cast<int>(grade));
        const std::uint16_t minimum = Grade::GetMinPointOfGrade(grade);
        EXPECT_EQ(Grade::GetGrade(minimum), grade);
        EXPECT_EQ(Grade::GetGrade(static_cast<unsigned short>(minimum - 1)), grade - 1);
    }
}

TEST(LeagueGradeTest, MatchingSpansFourGradesWithNoLowerLimitAtTheBottom)
{
    // The distance in grades decides, not in points: 4600 and 6600 match across 2000 points, while
    // 0 and 900 don't because they lie five grades apart. Both orders of a pair are tried.
    const struct
    {
        const char* name;
        unsigned short a, b;
        bool matches;
    } rows[] = {
        {"grades 0 and 4", 0, 700, true},        {"grades 0 and 5", 0, 900, false},
        {"grades 20 and 15", 6600, 4200, false}, {"grades 15 and 20", 4200, 6600, false},
        {"grades 16 and 20", 4600, 6600, true},  {"grades 20 and 16", 6600, 4600, true},
        {"grades 7 and 2", 1400, 300, false},    {"grades 6 and 2", 1100, 300, true},
        {"grades 0 and 9", 0, 2000, false},      {"same grade", 2300, 2500, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Grade::IsMatching(row.a, row.b), row.matches);
    }
}

TEST(LeagueGradeTest, NewSeasonPointIsTheBottomOfTheGradesBand)
{
    // Grades 1 to 5, 6 to 10, 11 to 15 and 16 to 20 each form a band, and a player restarts at the
    // minimum of its lowest grade: grade 15 drops to 2600, the minimum of grade 11. Grade 0 and
    // grades past 20 give 0.
    const struct
    {
        unsigned char grade;
        std::uint16_t point;
    } rows[] = {{0, 0},     {1, 100},   {5, 100},   {6, 1100}, {10, 1100}, {11, 2600},
                {15, 2600}, {16, 4600}, {20, 4600}, {21, 0},   {255, 0}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(static_cast<int>(row.grade));
        EXPECT_EQ(Grade::GetNewSeasonPointByGrade(row.grade), row.point);
    }
}

TEST(LeagueGradeTest, StreakAndWinRatioFactors)
{
    // Both streaks must reach 3 before there is a factor, so 50 wins with 2 losses still give 0.
    // From there the wins choose it in these rows, with steps at 10, 20, 30 and 50.
    const struct
    {
        unsigned char wins, losses;
        float factor;
    } streaks[] = {{2, 50, 0.0f}, {50, 2, 0.0f}, {3, 3, 0.1f},  {9, 3, 0.1f},  {10, 3, 0.3f},   {19, 3, 0.3f},
                   {20, 3, 0.5f}, {30, 3, 0.7f}, {49, 3, 0.7f}, {50, 3, 1.0f}, {255, 255, 1.0f}};
    for (const auto& row : streaks)
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(row.wins) << "/" << static_cast<int>(row.losses));
        // Compared exactly and not within a tolerance, since the rating below depends on the last
        // bit of these values.
        EXPECT_EQ(CalculateMMRByContinueWinLose(row.wins, row.losses), row.factor);
    }
    const struct
    {
        // The upper end of a range belongs to it: 10 percent is still -0.3 and 11 is -0.2. A ratio
        // above 100 gets the top factor.
        unsigned int percent;
        float factor;
    } ratios[] = {{0, -0.3f}, {10, -0.3f}, {11, -0.2f}, {30, -0.2f}, {31, -0.1f}, {40, -0.1f},
                  {41, 0.0f}, {50, 0.0f},  {51, 0.05f}, {70, 0.05f}, {71, 0.1f},  {80, 0.1f},
                  {81, 0.2f}, {90, 0.2f},  {91, 0.3f},  {100, 0.3f}, {250, 0.3f}};
    for (const auto& row : ratios)
    {
        SCOPED_TRACE(row.percent);
        EXPECT_EQ(CalculateMMRByWinRatio(row.percent), row.factor);
    }
}

TEST(LeagueGradeTest, RatingFromTheLeagueRecord)
{
    const struct
    {
        const char* name;
        // In order: rating, games, wins, win streak and lose streak. The new rating is the old one
        // times 1 plus both factors, cut to a whole number and held between 100 and 6600.
        DB_GameData record;
        std::uint16_t rating;
    } rows[] = {
        {"no games: -0.3", {1000, 0, 0, 0, 0}, 700},
        {"all won with a streak: +0.3 +0.3", {1000, 10, 10, 12, 3}, 1600},
        {"a lose streak of 2 gives no streak factor", {1000, 10, 10, 12, 2}, 1300},
        {"30 percent: -0.2", {1000, 10, 3, 0, 0}, 800},
        {"33 percent with streaks of 3: +0.1 -0.1", {1000, 3, 1, 3, 3}, 1000},
        {"single precision: 1000 x (0.1 - 0.3 + 1)", {1000, 0, 0, 3, 3}, 799},
        {"single precision: 3000 x 1.3", {3000, 10, 10, 0, 0}, 3899},
        {"held up to 100", {50, 2, 1, 0, 0}, 100},
        {"held down to 6600", {5000, 10, 10, 50, 3}, 6600},
        {"a rating of 0", {0, 10, 10, 50, 3}, 100},
        {"more wins than games", {1000, 1, 5, 0, 0}, 1300},
        {"wins times 100 past 32 bits", {1000, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0}, 1300},
        {"the largest rating", {65535, 0, 0, 0, 0}, 6600},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Grade::CalculateMMR(row.record), row.rating);
    }
}

} // namespace
