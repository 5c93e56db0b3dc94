/*
 * Supplies region names, the rule for changing region, and the league's times as seconds counted
 * from the server clock. The daily windows come from the second of the UTC+9 day, taken modulo the
 * window cycle. Season times go the other way: a UTC+9 date is turned into UTC seconds and
 * compared with the server's time.
 */
#include "Ranking/LeagueMatchUtil.h"

#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Reference/ReferenceManager.h"

#include "pf/Device.h"

namespace
{
constexpr int kFirstRegionText = 275;
constexpr std::uint8_t kRegionCount = 5;
constexpr unsigned char kSeasonStateBetween = 2;

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;
// The league's clock runs in UTC+9.
constexpr std::int64_t kZoneOffset = 9 * kHour;
// Windows of two hours every four hours, the first at 02:00.
constexpr std::int64_t kWindowCycle = 4 * kHour;
constexpr std::int64_t kWindowStart = 2 * kHour;
constexpr std::int64_t kWindowLength = 2 * kHour;

// The % operator keeps the sign of the dividend, and times before 02:00 are negative once the
// window start is subtracted. At 01:00, -3600 becomes 10800, which is past the 7200 second window:
// closed.
std::int64_t FloorMod(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t r = value % divisor;
    return r < 0 ? r + divisor : r;
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian), so that no time zone of the
// machine takes part.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    // Years are counted from March, so that the leap day comes last; January and February belong
    // to the year before.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yoe = year - era * 400;
    const std::int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 moves day 0 to 1970-01-01. That date gives
    // era 4 and doe 135080, and so 0.
    return era * 146097 + doe - 719468;
}

// The UTC seconds of that UTC+9 wall time.
std::int64_t LeagueTime(std::int64_t year, unsigned month, unsigned day, std::int64_t hour)
{
    return DaysFromCivil(year, month, day) * kDay + hour * kHour - kZoneOffset;
}

std::int64_t LeagueDaySeconds(std::int64_t now)
{
    return FloorMod(now + kZoneOffset, kDay);
}

bool SeasonMonthValid(const MyClientData& me)
{
    if (me.btStarValue >= 1 && me.btStarValue <= 12)
        return true;
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, "LeagueMatchUtil",
                             "season month %d is not 1-12: no season time", static_cast<int>(me.btStarValue));
    return false;
}
} // namespace

namespace LeagueMatchUtil
{

std::string RegionToLanguage(std::uint8_t region)
{
    if (region < 1 || region > kRegionCount)
        return std::string();
    const char* text = ReferenceManager::Language.GetString(kFirstRegionText + region - 1);
    // A std::string must not be built from a null pointer, so a missing text becomes an empty
    // name.
    return text ? std::string(text) : std::string();
}

bool CanChangeRegion(MyClientData& me)
{
    // The first league record counter is the season's games played.
    return me.btStarSeasonState == kSeasonStateBetween || me.iLeagueRecord[0] == 0;
}

bool IsLeagueMatchOpenTime()
{
    const std::int64_t inCycle =
        FloorMod(LeagueDaySeconds(EventMgr::getInstance()->GetServerTime()) - kWindowStart, kWindowCycle);
    return inCycle < kWindowLength;
}

std::int64_t CalcLeagueMatchRestOpenTime(MyClientData&)
{
    const std::int64_t inCycle =
        FloorMod(LeagueDaySeconds(EventMgr::getInstance()->GetServerTime()) - kWindowStart, kWindowCycle);
    if (inCycle < kWindowLength)
        return 0;
    // Dropping the seconds rounds the wait up to a whole minute. At 04:10:30 inCycle is 7830, cut
    // to 7800, which leaves 6600 seconds: 110 minutes until 06:00.
    return kWindowCycle - (inCycle - inCycle % kMinute);
}

std::int64_t CalcLeagueMatchSeasonEndTime(MyClientData& me)
{
    if (!SeasonMonthValid(me))
        return 0;
    const std::int64_t now = EventMgr::getInstance()->GetServerTime();
    // 04:00 in UTC+9 is 19:00 UTC on the 27th.
    const std::int64_t end = LeagueTime(me.usLeagueSeason, me.btStarValue, 28, 4);
    return end > now ? end - now : 0;
}

std::int64_t CalcLeagueMatchSeasonNextOpenTime(MyClientData& me)
{
    if (!SeasonMonthValid(me))
        return 0;
    const std::int64_t now = EventMgr::getInstance()->GetServerTime();
    const std::int64_t open = LeagueTime(me.usLeagueSeason, me.btStarValue, 1, 10);
    if (open > now)
        return open - now;
    // December is followed by month 1 of the next year.
    const bool december = me.btStarValue == 12;
    const std::int64_t next =
        LeagueTime(me.usLeagueSeason + (december ? 1 : 0), december ? 1u : me.btStarValue + 1u, 1, 10);
    return next > now ? next - now : 0;
}

} // namespace LeagueMatchUtil
