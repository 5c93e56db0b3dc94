/*
 * Checks the conversion of a local calendar date to seconds since 1970 and the time left in a
 * window of hours. The first depends on the time zone, which each test rig sets; the second is
 * arithmetic on its arguments.
 */
#include "UtilFunction/UtilTime.h"

#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace
{

_SYSTEMTIME Date(std::uint16_t y, std::uint16_t mo, std::uint16_t d, std::uint16_t h, std::uint16_t mi,
                 std::uint16_t s, std::uint16_t dayOfWeek = 0, std::uint16_t ms = 0)
{
    // The day of the week sits between month and day in the struct, so the arguments are not
    // passed on in order.
    return _SYSTEMTIME{y, mo, dayOfWeek, d, h, mi, s, ms};
}

TEST(UtilTimeTest, LocalDateAndTimeToCalendarSeconds)
{
    pf::test::RigOptions options;
    options.tz = "UTC";
    {
        pf::test::Rig rig(options);
        EXPECT_EQ(UtilTime::SystemTimeToTimeT(Date(2020, 2, 29, 12, 0, 0)), 1582977600);
        EXPECT_EQ(UtilTime::SystemTimeToTimeT(Date(2020, 2, 29, 12, 0, 0, 6, 999)), 1582977600)
            << "day of week and milliseconds change nothing";
        EXPECT_EQ(UtilTime::SystemTimeToTimeT(Date(1970, 1, 1, 0, 0, 0)), 0);
    }
    options.tz = "KST-9";
    pf::test::Rig rig(options);
    // In this notation -9 means nine hours ahead of UTC, so local noon comes 32400 seconds
    // earlier.
    EXPECT_EQ(UtilTime::SystemTimeToTimeT(Date(2020, 2, 29, 12, 0, 0)), 1582977600 - 9 * 3600);
}

// Time left in a window of hours: exact inside the 64-bit range, held at its ends outside it.
TEST(UtilTimeTest, RemainSecondsHoldsToTheRange)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int32_t kMaxHours = std::numeric_limits<std::int32_t>::max();
    // The end of the window is held to the range before now is subtracted: kMax plus many hours
    // becomes kMax, and less 1 gives kMax - 1. The difference is held as well: kMin + 3600 - 3601
    // would fall below the range and stays at kMin.
    const struct
    {
        std::int64_t start;
        std::int32_t hours;
        std::int64_t now, left;
    } cases[] = {
        {1000, 2, 1500, 1000 + 7200 - 1500},
        {1000, 0, 1000, 0},
        {1000, -1, 0, 1000 - 3600},
        {kMax, 1, 0, kMax},
        {kMax - 3600, 1, 0, kMax},
        {kMax, kMaxHours, 1, kMax - 1},
        {kMin, -1, 0, kMin},
        {kMin, 1, 3601, kMin},
        {kMin + 3600, 0, 1, kMin + 3599},
        {0, 0, kMin, kMax},
        {0, 0, kMax, -kMax},
        {-1, 0, kMax, kMin},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UtilTime::RemainSeconds(c.start, c.hours, c.now), c.left)
            << c.start << " + " << c.hours << " h - " << c.now;
}

} // namespace
