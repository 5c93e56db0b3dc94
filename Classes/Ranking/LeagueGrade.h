// The star league's grades: the table that turns a league point value into a grade, the matching
// and new-season rules on grades, and the rating recomputed from a league record.
#pragma once

#include <cstdint>
#include <vector>

namespace LeagueMatch
{
// A player's league record as the rating rule reads it.
struct DB_GameData
{
    std::uint16_t usMMR = 0;
    std::uint32_t uTotalGame = 0;
    std::uint32_t uWinGame = 0;
    std::uint8_t btContinueWin = 0;
    std::uint8_t btContinueLose = 0;
};

// The rating's streak factor: 0 unless both streak counts are above 2.
float CalculateMMRByContinueWinLose(unsigned char continueWin, unsigned char continueLose);
// The rating's factor of a win percentage (may lie above 100).
float CalculateMMRByWinRatio(unsigned int winPercent);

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
// Grades at most four apart match; below grade 5 of the second point there is no lower limit.
bool IsMatching(unsigned short pointA, unsigned short pointB);
// The point a grade restarts the season with: the lowest point of its band of five grades; 0 for
// grade 0 and grades past 20.
std::uint16_t GetNewSeasonPointByGrade(unsigned char grade);
// The record's rating times (1 + streak factor + win-ratio factor), in single precision, within
// 100..6600.
std::uint16_t CalculateMMR(const DB_GameData& record);
} // namespace Grade
} // namespace LeagueMatch
