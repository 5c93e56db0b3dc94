// Shared lookups of the league match screens, and the league's clock: its daily open windows and
// the season's end and next start, all on the server's clock in UTC+9.
#pragma once

#include <cstdint>
#include <string>

struct MyClientData;

namespace LeagueMatchUtil
{
// The region's name: texts 275-279 for regions 1-5, empty for any other value.
std::string RegionToLanguage(std::uint8_t region);
// The region may change between seasons, or before the first league game of a season.
bool CanChangeRegion(MyClientData& me);

// Open for two hours from 2, 6, 10, 14, 18 and 22 o'clock UTC+9.
bool IsLeagueMatchOpenTime();
// While closed, the time until the next open window in whole minutes (the current seconds do not
// count); 0 while open.
std::int64_t CalcLeagueMatchRestOpenTime(MyClientData& me);
// Seconds to day 28 of the season month, 04:00 UTC+9; 0 when past or the month is not 1-12.
std::int64_t CalcLeagueMatchSeasonEndTime(MyClientData& me);
// Seconds to day 1, 10:00 UTC+9 of the season month, or of the month after it when that is past;
// 0 when both are past or the month is not 1-12.
std::int64_t CalcLeagueMatchSeasonNextOpenTime(MyClientData& me);
} // namespace LeagueMatchUtil
