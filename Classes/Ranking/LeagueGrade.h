// The star league's grades: the table that turns a league point value into a grade.
#pragma once

#include <cstdint>
#include <vector>

namespace LeagueMatch
{
namespace Grade
{
using LeagueGrade = std::uint8_t;
// Stands for no grade.
constexpr LeagueGrade kNoGrade = 21;

struct GradeInfo
{
    LeagueGrade grade = 0;
    std::uint16_t minPoint = 0;
};

// Appends the 21 rows; lookups call it while the table is empty.
void Initialize();
// The grade whose minimum point is the largest one not above point.
LeagueGrade GetGrade(unsigned short point);
// 0 for a grade without a row.
std::uint16_t GetMinPointOfGrade(unsigned char grade);
} // namespace Grade
} // namespace LeagueMatch
