/*
 * Converts total experience into a grade and the progress within it. The table holds the cost of
 * each step, not running totals, so the functions add up steps from grade 0: 20, 48 and 88 put the
 * starts of grades 1, 2 and 3 at 20, 68 and 156.
 */
#include "UtilFunction/UtilGrade.h"

#include "Common/MyClientData.h"

namespace UtilGrade
{

const unsigned int kGradeSteps[kTopGrade + 1] = {
    20,   48,   88,   128,  176,  228,  284,  344,  404,  468,  536,  604,  676,
    748,  824,  904,  984,  1064, 1148, 1236, 1320, 1412, 1500, 1592, 1688, 1784,
    1880, 1976, 2076, 2176, 2280, 2384, 2488, 2596, 2704, 2812, 0,
};

unsigned char GetGrade(unsigned int experience)
{
    unsigned int total = 0;
    for (unsigned char g = 0; g < kTopGrade; ++g)
    {
        total += kGradeSteps[g];
        // Strict, so reaching a threshold exactly already gives the next grade: 19 is grade 0, 20
        // is grade 1.
        if (total > experience)
            return g;
    }
    return kTopGrade;
}

unsigned char GetGrade(const GameRecord& record)
{
    return GetGrade(record.uExp);
}

bool IsCheckedAboveGradeInMyRecord(unsigned char grade)
{
    const MyClientData* data = Common::GetMyClientData();
    for (const GameRecord& record : data->stRecord)
        if (record.btChar != 0 && GetGrade(record) >= grade)
            return true;
    return false;
}

unsigned int GetNextGradeToNeededExp(unsigned char grade)
{
    return grade >= kTopGrade ? 0 : kGradeSteps[grade];
}

unsigned int GetNextGradeToNeededTotalExp(unsigned char grade)
{
    // Clamping keeps the loop inside the table.
    const unsigned char last = grade > kTopGrade ? kTopGrade : grade;
    unsigned int total = 0;
    for (unsigned char g = 0; g < last; ++g)
        total += kGradeSteps[g];
    return total;
}

unsigned int GetGainedDeltaExpFromCurrentGrade(unsigned int experience)
{
    const unsigned char grade = GetGrade(experience);
    if (grade >= kTopGrade)
        return experience;
    return experience - GetNextGradeToNeededTotalExp(grade);
}

float GetNextGradeRatioFromCurrentExp(unsigned int experience)
{
    const unsigned char grade = GetGrade(experience);
    // Returns before the division, as the top grade's step is 0. Below it, experience 100 is grade
    // 2 with 32 of 88 gained, about 0.36.
    if (grade >= kTopGrade)
        return 1.0f;
    return static_cast<float>(GetGainedDeltaExpFromCurrentGrade(experience)) /
           static_cast<float>(kGradeSteps[grade]);
}

} // namespace UtilGrade
