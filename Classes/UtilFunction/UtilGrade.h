// A hero's grade (0-36) from its experience.
#pragma once

struct GameRecord;

namespace UtilGrade
{

constexpr unsigned char kTopGrade = 36;
// Experience needed to go from grade g to g + 1 (g = 0-35), then 0 for the top grade.
extern const unsigned int kGradeSteps[kTopGrade + 1];

unsigned char GetGrade(unsigned int experience);
unsigned char GetGrade(const GameRecord& record);
// Some filled record of the account has at least this grade.
bool IsCheckedAboveGradeInMyRecord(unsigned char grade);
// The step from grade to grade + 1; 0 at the top grade and above.
unsigned int GetNextGradeToNeededExp(unsigned char grade);
// The total experience at which grade begins; the top total for grades above the top.
unsigned int GetNextGradeToNeededTotalExp(unsigned char grade);
// Experience gained within the current grade; at the top grade the experience itself.
unsigned int GetGainedDeltaExpFromCurrentGrade(unsigned int experience);
// Progress towards the next grade, 0-1; 1 at the top grade.
float GetNextGradeRatioFromCurrentExp(unsigned int experience);

} // namespace UtilGrade
