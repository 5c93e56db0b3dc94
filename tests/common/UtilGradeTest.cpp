/*
 * Checks how total experience maps to grades 0 to 36 and back. One group of tests feeds fixed
 * experience values on both sides of a threshold to GetGrade, while others walk the grades, adding
 * up steps or reading a literal table, and compare totals, steps and grades with each other.
 * Further tests cover grades past the top, progress inside a grade, and the search through the
 * player's hero records. That last test works on the global client data, so it resets it before
 * and after; the others keep no state.
 */
#include "UtilFunction/UtilGrade.h"

#include "Common/MyClientData.h"

#include <gtest/gtest.h>

#include <iterator>

namespace
{

// One row of the parameterised test: an experience value and the grade GetGrade must return for
// it.
struct GradeCase
{
    unsigned int experience;
    unsigned char grade;
};

class UtilGradeBoundaryTest : public ::testing::TestWithParam<GradeCase>
{
};

TEST_P(UtilGradeBoundaryTest, GradeOfExperience)
{
    EXPECT_EQ(UtilGrade::GetGrade(GetParam().experience), GetParam().grade);
}

// Values come in pairs around a threshold, such as 19 and 20 for grade 1 or 43579 and 43580 for
// grade 36. The largest unsigned value must still give 36. The name generator uses the experience,
// so two rows with the same experience would clash as test names.
INSTANTIATE_TEST_SUITE_P(Boundaries, UtilGradeBoundaryTest,
                         ::testing::Values(GradeCase{0, 0}, GradeCase{19, 0}, GradeCase{20, 1},
                                           GradeCase{67, 1}, GradeCase{68, 2}, GradeCase{2187, 9},
                                           GradeCase{2188, 10}, GradeCase{40767, 34}, GradeCase{40768, 35},
                                           GradeCase{43579, 35}, GradeCase{43580, 36}, GradeCase{1000000, 36},
                                           GradeCase{0xFFFFFFFFu, 36}),
                         [](const ::testing::TestParamInfo<GradeCase>& info)
                         { return "Experience" + std::to_string(info.param.experience); });

TEST(UtilGradeTest, EveryGradeBeginsAtTheSumOfTheLowerSteps)
{
    unsigned int total = 0;
    for (unsigned char g = 0; g <= UtilGrade::kTopGrade; ++g)
    {
        EXPECT_EQ(UtilGrade::GetNextGradeToNeededTotalExp(g), total) << int(g);
        EXPECT_EQ(UtilGrade::GetGrade(total), g) << int(g);
        // Grade 0 starts at 0, where total - 1 would wrap to 0xFFFFFFFF and yield the top grade
        // instead of a lower one.
        if (total > 0)
        {
            EXPECT_EQ(UtilGrade::GetGrade(total - 1), g - 1) << int(g);
        }
        // Added after the checks, because the step of g leads to g + 1: after grade 0 the total is
        // 20, after grade 1 it is 20 + 48 = 68. The top step is 0, so the last pass leaves 43580.
        total += UtilGrade::GetNextGradeToNeededExp(g);
    }
    EXPECT_EQ(total, 43580u);
    EXPECT_EQ(UtilGrade::kGradeSteps[UtilGrade::kTopGrade], 0u);
}

// Compares against literal totals, so two wrong steps that cancel out in the sum are still caught
// here.
TEST(UtilGradeTest, EveryGradeStartsAtItsTotalOfTheTable)
{
    // (grade, total experience at which it begins) for grades 0-36.
    const struct
    {
        unsigned char grade;
        unsigned int total;
    } table[] = {{0, 0},      {1, 20},     {2, 68},     {3, 156},    {4, 284},    {5, 460},    {6, 688},
                 {7, 972},    {8, 1316},   {9, 1720},   {10, 2188},  {11, 2724},  {12, 3328},  {13, 4004},
                 {14, 4752},  {15, 5576},  {16, 6480},  {17, 7464},  {18, 8528},  {19, 9676},  {20, 10912},
                 {21, 12232}, {22, 13644}, {23, 15144}, {24, 16736}, {25, 18424}, {26, 20208}, {27, 22088},
                 {28, 24064}, {29, 26140}, {30, 28316}, {31, 30596}, {32, 32980}, {33, 35468}, {34, 38064},
                 {35, 40768}, {36, 43580}};
    ASSERT_EQ(std::size(table), 37u);
    for (std::size_t i = 0; i < std::size(table); ++i)
    {
        const auto& row = table[i];
        SCOPED_TRACE(int(row.grade));
        EXPECT_EQ(UtilGrade::GetNextGradeToNeededTotalExp(row.grade), row.total);
        EXPECT_EQ(UtilGrade::GetGrade(row.total), row.grade);
        if (row.grade > 0)
        {
            EXPECT_EQ(UtilGrade::GetGrade(row.total - 1), row.grade - 1);
        }
        // The last row has no successor to subtract from. For the others the step is the gap
        // between totals, for example 68 - 20 = 48 for grade 1.
        if (i + 1 < std::size(table))
        {
            EXPECT_EQ(UtilGrade::GetNextGradeToNeededExp(row.grade), table[i + 1].total - row.total);
        }
    }
}

TEST(UtilGradeTest, StepsAndTotalsAtTheEnds)
{
    EXPECT_EQ(UtilGrade::GetNextGradeToNeededExp(0), 20u);
    EXPECT_EQ(UtilGrade::GetNextGradeToNeededExp(35), 2812u);
    EXPECT_EQ(UtilGrade::GetNextGradeToNeededExp(36), 0u);
    // Grades above 36 act like the top: no further step, and below the total stays at 43580.
    EXPECT_EQ(UtilGrade::GetNextGradeToNeededExp(200), 0u);
    EXPECT_EQ(UtilGrade::GetNextGradeToNeededTotalExp(0), 0u);
    EXPECT_EQ(UtilGrade::GetNextGradeToNeededTotalExp(1), 20u);
    EXPECT_EQ(UtilGrade::GetNextGradeToNeededTotalExp(4), 284u);
    EXPECT_EQ(UtilGrade::GetNextGradeToNeededTotalExp(36), 43580u);
    EXPECT_EQ(UtilGrade::GetNextGradeToNeededTotalExp(255), 43580u);
}

TEST(UtilGradeTest, ProgressWithinAGrade)
{
    EXPECT_EQ(UtilGrade::GetGainedDeltaExpFromCurrentGrade(19), 19u);
    // 44 lies in grade 1, which begins at 20, so 24 is gained; the step is 48, hence the ratio 0.5
    // below.
    EXPECT_EQ(UtilGrade::GetGainedDeltaExpFromCurrentGrade(44), 24u);
    EXPECT_EQ(UtilGrade::GetGainedDeltaExpFromCurrentGrade(43579), 2811u);
    // At the top grade the whole experience counts as gained.
    EXPECT_EQ(UtilGrade::GetGainedDeltaExpFromCurrentGrade(43580), 43580u);
    EXPECT_EQ(UtilGrade::GetGainedDeltaExpFromCurrentGrade(50000), 50000u);
    EXPECT_FLOAT_EQ(UtilGrade::GetNextGradeRatioFromCurrentExp(20), 0.0f);
    EXPECT_FLOAT_EQ(UtilGrade::GetNextGradeRatioFromCurrentExp(44), 0.5f);
    // The top step is 0, so the ratio is fixed at 1 here and cannot come from dividing by the
    // step.
    EXPECT_FLOAT_EQ(UtilGrade::GetNextGradeRatioFromCurrentExp(43580), 1.0f);
}

TEST(UtilGradeTest, GradeAboveInMyRecordsSkipsEmptyRecords)
{
    Common::myClientData = MyClientData();
    GameRecord& empty = Common::GetMyClientData()->stRecord[3];
    empty.uExp = 43580; // grade 36, but the record holds no hero
    EXPECT_FALSE(UtilGrade::IsCheckedAboveGradeInMyRecord(1));
    GameRecord& filled = Common::GetMyClientData()->stRecord[7];
    // A nonzero btChar marks the record as holding a hero. Record 3 keeps its 43580 experience, so
    // the false result for grade 5 also shows that it is still skipped.
    filled.btChar = 8;
    filled.uExp = 284; // grade 4
    EXPECT_EQ(UtilGrade::GetGrade(filled), 4);
    // The comparison includes equality: grade 4 satisfies 4 but not 5.
    EXPECT_TRUE(UtilGrade::IsCheckedAboveGradeInMyRecord(4));
    EXPECT_FALSE(UtilGrade::IsCheckedAboveGradeInMyRecord(5));
    EXPECT_TRUE(UtilGrade::IsCheckedAboveGradeInMyRecord(0));
    Common::myClientData = MyClientData();
}

} // namespace
