// The league's season medals and rewards: medal kinds and their duplicate diamonds, the medals of
// each season (seasons 7-12 reuse the ids of 1-6), and the currencies per grade.
#include "Ranking/LeagueMedal.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{

using namespace LeagueMatch;
using Medal::kNoMedal;

// Medal kinds repeat every seven ids: four grade bands, then ranks 11 to 100, ranks 2 to 10 and
// rank 1. Id 41 is 5 * 7 + 6, so it is a rank 1 medal, and 11 is 7 + 4, the ranks 11 to 100 medal.
// Id 42 is the first past the last set and has no kind, like kNoMedal.
TEST(LeagueMedalTest, KindsAndDuplicatePaymentsOfIds)
{
    const struct
    {
        Medal::Type id;
        Medal::TypeByGrade kind;
        // Diamonds expected for the id. They depend on the kind alone, so ids 0 and 7 both give
        // 10.
        std::uint32_t duplicate;
    } rows[] = {
        {0, Medal::kGrade1To5, 10},     {1, Medal::kGrade6To10, 20},  {2, Medal::kGrade11To15, 50},
        {3, Medal::kGrade16To20, 100},  {6, Medal::kRank1, 300},      {7, Medal::kGrade1To5, 10},
        {11, Medal::kRank11To100, 100}, {12, Medal::kRank2To10, 200}, {13, Medal::kRank1, 300},
        {41, Medal::kRank1, 300},       {42, Medal::kNoKind, 0},      {50, Medal::kNoKind, 0},
        {kNoMedal, Medal::kNoKind, 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(Medal::GetTypeByGrade(row.id), row.kind);
        EXPECT_EQ(Reward::GetMedalDuplicateDia(row.id), row.duplicate);
    }
    EXPECT_EQ(GetDuplicateMedalReward(Medal::kNoKind), 0u);
    // A number that names no kind must give 0, just as kNoKind does.
    EXPECT_EQ(GetDuplicateMedalReward(static_cast<Medal::TypeByGrade>(200)), 0u);
}

// Season s from 1 to 6 holds the ids from (s - 1) * 7 on, so season 2 holds 7 to 13 and season 6
// holds 35 to 41. Season 7 starts over with 0 to 6, which is why id 2 is a grade medal in both 1
// and 7 but not in 2.
TEST(LeagueMedalTest, EachSeasonHoldsItsOwnSevenIds)
{
    const struct
    {
        unsigned char season;
        Medal::Type id;
        // Both false means that the season does not hold the id at all. No row has both true.
        bool grade, rank;
    } rows[] = {
        {1, 2, true, false},    {1, 4, false, true},         {1, 7, false, false},
        {7, 2, true, false},    {2, 2, false, false},        {2, 13, false, true},
        {2, 7, true, false},    {6, 38, true, false},        {12, 41, false, true},
        {12, 35, true, false},  {13, 2, false, false},       {13, 13, false, false},
        {255, 0, false, false}, {1, kNoMedal, false, false}, {0, kNoMedal, false, false},
    };
    for (const auto& row : rows)
    {
        // The cast makes the trace print the season as a number; an unsigned char would be
        // streamed as a character.
        SCOPED_TRACE(testing::Message() << "season " << static_cast<int>(row.season) << " id " << row.id);
        EXPECT_EQ(Medal::IsGradeType(row.season, row.id), row.grade);
        EXPECT_EQ(Medal::IsRankType(row.season, row.id), row.rank);
    }
    // Every real id belongs to exactly one season of each half, none to season 0; and a medal's kind
    // tells grade from rank.
    for (Medal::Type id = 0; id < 42; ++id)
    {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Medal::IsGradeType(0, id));
        EXPECT_FALSE(Medal::IsRankType(0, id));
        int seasons = 0;
        for (unsigned char season = 1; season <= 12; ++season)
            if (Medal::IsGradeType(season, id) || Medal::IsRankType(season, id))
            {
                ++seasons;
                // The comparison relies on the order of the enumeration: the grade kinds come
                // first, up to kGrade16To20, and the rank kinds follow. A new kind put in between
                // would break it.
                EXPECT_EQ(Medal::IsGradeType(season, id), Medal::GetTypeByGrade(id) <= Medal::kGrade16To20);
            }
        // For example, id 13 is counted in seasons 2 and 8.
        EXPECT_EQ(seasons, 2);
    }
}

TEST(LeagueMedalTest, GradeAndRankMedalsOfASeason)
{
    const struct
    {
        const char* name;
        // Chooses the function under test, and so whether value is read as a rank or as a grade.
        bool byRank;
        unsigned char value, season;
        // The first id of the season plus the place of the band. Season 3, grade 12 gives 14 + 2 =
        // 16; season 9 shares the ids of season 3, so grade 16 gives 14 + 3 = 17.
        Medal::Type id;
        int payment;
    } rows[] = {
        {"season 3, grade 12", false, 12, 3, 16, 50},
        {"season 1, grade 1", false, 1, 1, 0, 10},
        {"season 1, grade 5", false, 5, 1, 0, 10},
        {"season 1, grade 6", false, 6, 1, 1, 20},
        {"season 1, grade 20", false, 20, 1, 3, 100},
        {"season 9, grade 16", false, 16, 9, 17, 100},
        {"grade 0", false, 0, 3, kNoMedal, 0},
        {"grade 21", false, 21, 3, kNoMedal, 0},
        {"season 13, grade 12", false, 12, 13, kNoMedal, 0},
        {"season 1, rank 1", true, 1, 1, 6, 300},
        {"season 1, rank 2", true, 2, 1, 5, 200},
        {"season 1, rank 10", true, 10, 1, 5, 200},
        {"season 1, rank 11", true, 11, 1, 4, 100},
        {"season 1, rank 100", true, 100, 1, 4, 100},
        {"season 1, rank 101", true, 101, 1, kNoMedal, 0},
        {"season 1, rank 0", true, 0, 1, kNoMedal, 0},
        {"season 12, rank 1", true, 1, 12, 41, 300},
        {"season 200, rank 1", true, 1, 200, kNoMedal, 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Starts at -1, so the rows that expect 0 prove that the call writes the payment even when
        // it finds no medal.
        int payment = -1;
        const Medal::Type id = row.byRank ? Reward::GetRankMedal(payment, row.value, row.season)
                                          : Reward::GetGradeMedal(payment, row.value, row.season);
        EXPECT_EQ(id, row.id);
        EXPECT_EQ(payment, row.payment);
        if (id != kNoMedal)
        {
            EXPECT_EQ(row.byRank ? Medal::IsRankType(row.season, id) : Medal::IsGradeType(row.season, id),
                      true);
            // The payment handed out with the medal must agree with the one looked up from its id.
            EXPECT_EQ(static_cast<std::uint32_t>(payment), Reward::GetMedalDuplicateDia(id));
        }
    }
    // Season 0 has a row, of no medals; the payment still follows the band.
    int payment = -1;
    // Unlike season 13 in the table above, which pays 0 for the same grade.
    EXPECT_EQ(Reward::GetGradeMedal(payment, 12, 0), kNoMedal);
    EXPECT_EQ(payment, 50);
    EXPECT_EQ(Reward::GetRankMedal(payment, 1, 0), kNoMedal);
    EXPECT_EQ(payment, 300);
}

// Every grade's row of the season reward table, then grades past it.
TEST(LeagueMedalTest, CurrenciesPerGrade)
{
    const struct
    {
        Grade::LeagueGrade grade;
        // Dia and gold change only with the band of five grades, while coin grows with each grade:
        // 40 a step in grades 1 to 5, 100 a step within the later bands. Grade 0 has a row of its
        // own, and 21 is the first grade without one.
        std::uint32_t dia, gold, coin;
    } rows[] = {
        {0, 20, 300, 200},     {1, 40, 400, 240},     {2, 40, 400, 280},     {3, 40, 400, 320},
        {4, 40, 400, 360},     {5, 40, 400, 400},     {6, 60, 600, 600},     {7, 60, 600, 700},
        {8, 60, 600, 800},     {9, 60, 600, 900},     {10, 60, 600, 1000},   {11, 80, 800, 1300},
        {12, 80, 800, 1400},   {13, 80, 800, 1500},   {14, 80, 800, 1600},   {15, 80, 800, 1700},
        {16, 100, 1000, 2100}, {17, 100, 1000, 2200}, {18, 100, 1000, 2300}, {19, 100, 1000, 2400},
        {20, 100, 1000, 2500}, {21, 0, 0, 0},         {255, 0, 0, 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(static_cast<int>(row.grade));
        EXPECT_EQ(Reward::GetDia(row.grade), row.dia);
        EXPECT_EQ(Reward::GetGold(row.grade), row.gold);
        EXPECT_EQ(Reward::GetCoin(row.grade), row.coin);
    }
}

} // namespace
