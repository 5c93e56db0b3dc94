// The league's clock on the server time: its two-hour open windows in UTC+9 and the season's end
// and next start, whatever the machine's zone.
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Ranking/LeagueMatchUtil.h"

#include "pf/Device.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{

// 2026-12-10 00:00:00 UTC.
constexpr std::int64_t kDecember10 = 1796860800;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 86400;

class LeagueMatchUtilTimeTest : public ::testing::Test
{
public:
    ~LeagueMatchUtilTimeTest() override { EventMgr::getInstance()->SetServerTimeOffset(0); }
    static void At(std::int64_t seconds) { EventMgr::getInstance()->SetServerTime(seconds); }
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
        {"01:59:59", kDecember10 + 17 * kHour - 1, false, 1},
        {"02:00", kDecember10 + 17 * kHour, true, 0},
        {"before 1970 on the server", -kHour, false, 2 * kHour},
    };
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
    const std::int64_t end = 1798398000;          // 2026-12-28 04:00 UTC+9
    const std::int64_t decemberOpen = 1796086800; // 2026-12-01 10:00 UTC+9
    const std::int64_t januaryOpen = 1798765200;  // 2027-01-01 10:00 UTC+9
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

} // namespace
