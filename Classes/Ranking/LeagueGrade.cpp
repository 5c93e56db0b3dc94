#include "Ranking/LeagueGrade.h"

namespace LeagueMatch
{
namespace Grade
{
namespace
{
std::vector<GradeInfo> gradeInfors;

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
} // namespace Grade
} // namespace LeagueMatch
