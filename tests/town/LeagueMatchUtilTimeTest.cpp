// The league's clock on the server time: its two-hour open windows in UTC+9 and the season's end
// and next start, whatever the machine's zone; and when the league region may change.
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Ranking/LeagueMatchUtil.h"

#include "pf/Device.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>

namespace
{

// 2026-12-10 00:00:00 UTC.
constexpr std::int64_t kDecember10 = 1796860800;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 86400;

// The server clock and the season are set by hand in each case, so the results depend on neither
// the real date nor the season of a live client.
class LeagueMatchUtilTimeTest : public ::testing::Test
{
public:
    // The time offset belongs to the shared event manager and outlives the test, so it is put back
    // to 0 here.
    ~LeagueMatchUtilTimeTest() override { EventMgr::getInstance()->SetServerTimeOffset(0); }
    static void At(std::int64_t seconds) { EventMgr::getInstance()->SetServerTime(seconds); }
    // The league functions read the season's year from usLeagueSeason and its month from
    // btStarValue, whatever that name suggests; months count from 1.
    static MyClientData Season(std::uint16_t year, std::uint8_t month)
    {
        MyClientData me;
        me.usLeagueSeason = year;
        me.btStarValue = month;
        return me;
    }

    pf::test::Rig rig;
};

TEST_F(LeagueMatchUtilTimeTest, OpenWindowsAndTheRestUntilTheNext)
{
    // The constant is midnight UTC, which is 09:00 in UTC+9, so one hour later the 10:00 window
    // opens. A window includes its first second and excludes its last hour mark: 11:59:59 is open,
    // 12:00 is closed with two hours to go until 14:00.
    const struct
    {
        const char* name;
        std::int64_t utc;
        bool open;
        std::int64_t rest;
    } rows[] = {
        {"09:00", kDecember10, false, kHour},
        {"10:00", kDecember10 + kHour, true, 0},
        {"11:59:59", kDecember10 + 3 * kHour - 1, true, 0},
        {"12:00", kDecember10 + 3 * kHour, false, 2 * kHour},
        {"22:00", kDecember10 + 13 * kHour, true, 0},
        {"23:59:59", kDecember10 + 15 * kHour - 1, true, 0},
        {"midnight", kDecember10 + 15 * kHour, false, 2 * kHour},
        {"01:59:59: whole minutes", kDecember10 + 17 * kHour - 1, false, 60},
        {"09:30:30: whole minutes", kDecember10 + 30 * 60 + 30, false, 30 * 60},
        {"02:00", kDecember10 + 17 * kHour, true, 0},
        {"before 1970 on the server", -kHour, false, 2 * kHour},
    };
    // The rest is counted from the whole minute, dropping the seconds: at 09:30:30 it is 30
    // minutes, not 29 and a half, and one second before 02:00 it is still 60. While a window is
    // open it is 0.
    MyClientData me = Season(2026, 12);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        At(row.utc);
        EXPECT_EQ(LeagueMatchUtil::IsLeagueMatchOpenTime(), row.open);
        EXPECT_EQ(LeagueMatchUtil::CalcLeagueMatchRestOpenTime(me), row.rest);
    }
}

TEST_F(LeagueMatchUtilTimeTest, SeasonEndAndNextStart)
{
    // A season ends on the 28th at 04:00 and the next starts on the 1st of the following month at
    // 10:00, both in UTC+9. From 10 December 09:00 to the end is therefore 17 days and 19 hours.
    const std::int64_t end = 1798398000;          // 2026-12-28 04:00 UTC+9
    const std::int64_t decemberOpen = 1796086800; // 2026-12-01 10:00 UTC+9
    const std::int64_t januaryOpen = 1798765200;  // 2027-01-01 10:00 UTC+9
    // Before the season's own month has opened, the next start is that opening, one day away here,
    // and not January's. Times already past give 0 rather than a negative number, and so do the
    // months 0 and 13.
    const struct
    {
        const char* name;
        std::uint16_t year;
        std::uint8_t month;
        std::int64_t utc;
        std::int64_t toEnd, toNext;
    } rows[] = {
        {"mid-season", 2026, 12, kDecember10, 17 * kDay + 19 * kHour, januaryOpen - kDecember10},
        {"a second before the end", 2026, 12, end - 1, 1, januaryOpen - end + 1},
        {"at the end", 2026, 12, end, 0, januaryOpen - end},
        {"before the month opens", 2026, 12, decemberOpen - kDay, end - decemberOpen + kDay, kDay},
        {"after the next month opened", 2026, 12, januaryOpen, 0, 0},
        // 2024-02-28 04:00 UTC+9 less an hour; 2024-03-01 10:00 UTC+9 comes after the 29th.
        {"leap year", 2024, 2, 1709060400 - kHour, kHour, 2 * kDay + 7 * kHour},
        {"month 0", 2026, 0, kDecember10, 0, 0},
        {"month 13", 2026, 13, kDecember10, 0, 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        At(row.utc);
        MyClientData me = Season(row.year, row.month);
        EXPECT_EQ(LeagueMatchUtil::CalcLeagueMatchSeasonEndTime(me), row.toEnd);
        EXPECT_EQ(LeagueMatchUtil::CalcLeagueMatchSeasonNextOpenTime(me), row.toNext);
    }
}

// The same rules with the machine in zones that change their clocks in March 2018.
class LeagueMatchUtilZoneTest : public ::testing::TestWithParam<const char*>
{
public:
    LeagueMatchUtilZoneTest() : rig(Options(GetParam())) {}
    ~LeagueMatchUtilZoneTest() override { EventMgr::getInstance()->SetServerTimeOffset(0); }
    // Static because it is called while the rig member is still being constructed, so the zone is
    // already set when the rig starts.
    static pf::test::RigOptions Options(const char* zone)
    {
        pf::test::RigOptions options;
        options.tz = zone;
        return options;
    }

    pf::test::Rig rig;
};

TEST_P(LeagueMatchUtilZoneTest, ServerTimeAndSeasonGiveOpenRestEndAndNext)
{
    // In 2018 New York changed its clocks on 11 March and Berlin on 25 March, so the spans from 10
    // March to the season's end cross the change. Arithmetic in local time would be an hour off
    // there; the expected values are plain differences of UTC seconds.
    const std::int64_t march10 = 1520640000;     // 2018-03-10 00:00 UTC
    const std::int64_t marchEnd = 1522177200;    // 2018-03-28 04:00 UTC+9
    const std::int64_t aprilOpen = 1522544400;   // 2018-04-01 10:00 UTC+9
    const std::int64_t december5 = 1543968000;   // 2018-12-05 00:00 UTC
    const std::int64_t decemberEnd = 1545937200; // 2018-12-28 04:00 UTC+9
    const std::int64_t januaryOpen = 1546304400; // 2019-01-01 10:00 UTC+9
    // The rest stays in whole minutes, so a second before 17:00 UTC gives 60, while the times to
    // the end and to the next start are exact to the second. The December row checks that the next
    // start rolls over into January 2019.
    const struct
    {
        const char* name;
        std::int64_t utc;
        std::uint8_t month;
        bool open;
        std::int64_t rest, toEnd, toNext;
    } rows[] = {
        {"16:59:59 UTC, 01:59 UTC+9", march10 + 17 * kHour - 1, 3, false, 60,
         marchEnd - (march10 + 17 * kHour - 1), aprilOpen - (march10 + 17 * kHour - 1)},
        {"17:00 UTC, 02:00 UTC+9", march10 + 17 * kHour, 3, true, 0, marchEnd - (march10 + 17 * kHour),
         aprilOpen - (march10 + 17 * kHour)},
        {"18:30 UTC, 03:30 UTC+9", march10 + 18 * kHour + 1800, 3, true, 0,
         marchEnd - (march10 + 18 * kHour + 1800), aprilOpen - (march10 + 18 * kHour + 1800)},
        {"19:00 UTC, 04:00 UTC+9", march10 + 19 * kHour, 3, false, 7200, marchEnd - (march10 + 19 * kHour),
         aprilOpen - (march10 + 19 * kHour)},
        {"13:00 UTC, 22:00 UTC+9", march10 + 13 * kHour, 3, true, 0, marchEnd - (march10 + 13 * kHour),
         aprilOpen - (march10 + 13 * kHour)},
        {"15:00 UTC, 00:00 UTC+9 of the next day", march10 + 15 * kHour, 3, false, 7200,
         marchEnd - (march10 + 15 * kHour), aprilOpen - (march10 + 15 * kHour)},
        {"an hour before the season ends", marchEnd - kHour, 3, true, 0, 3600, aprilOpen - marchEnd + kHour},
        {"the season's end", marchEnd, 3, false, 7200, 0, aprilOpen - marchEnd},
        {"December: the next season opens in January", december5, 12, false, kHour, decemberEnd - december5,
         januaryOpen - december5},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EventMgr::getInstance()->SetServerTime(row.utc);
        MyClientData me;
        me.btStarSeasonState = 1;
        me.usLeagueSeason = 2018;
        me.btStarValue = row.month;
        EXPECT_EQ(LeagueMatchUtil::IsLeagueMatchOpenTime(), row.open);
        EXPECT_EQ(LeagueMatchUtil::CalcLeagueMatchRestOpenTime(me), row.rest);
        EXPECT_EQ(LeagueMatchUtil::CalcLeagueMatchSeasonEndTime(me), row.toEnd);
        EXPECT_EQ(LeagueMatchUtil::CalcLeagueMatchSeasonNextOpenTime(me), row.toNext);
    }
}

// The last zone is a POSIX rule string: UTC+1 with summer time from the last Sunday of March to
// the last Sunday of October, written out so that it needs no zone database.
INSTANTIATE_TEST_SUITE_P(Zones, LeagueMatchUtilZoneTest,
                         ::testing::Values("UTC", "Europe/Berlin", "America/New_York",
                                           "CET-1CEST,M3.5.0,M10.5.0/3"),
                         [](const ::testing::TestParamInfo<const char*>& info)
                         {
                             // Test names may hold only letters, digits and underscores, so other
                             // characters are replaced: Europe/Berlin becomes Europe_Berlin. The
                             // cast is there because isalnum is undefined for negative char
                             // values.
                             std::string name;
                             for (const char* c = info.param; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST_F(LeagueMatchUtilTimeTest, RegionChangesBetweenSeasonsOrBeforeTheFirstGame)
{
    // State 2, between seasons, allows the change whatever the number of games. In states 1 and 3
    // it is allowed only while the first entry of the league record, the games played, is 0.
    const struct
    {
        const char* name;
        std::uint8_t state;
        int games;
        bool can;
    } rows[] = {
        {"between seasons after 30 games", 2, 30, true}, {"in a season before any game", 1, 0, true},
        {"in a season after a game", 1, 1, false},       {"state 3 after a game", 3, 1, false},
        {"state 3 before any game", 3, 0, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        MyClientData me = Season(2026, 12);
        me.btStarSeasonState = row.state;
        me.iLeagueRecord[0] = row.games;
        // Wins and losses do not count.
        me.iLeagueRecord[1] = me.iLeagueRecord[2] = 7;
        EXPECT_EQ(LeagueMatchUtil::CanChangeRegion(me), row.can);
    }
}

} // namespace
