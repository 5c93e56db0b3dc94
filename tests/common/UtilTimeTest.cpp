#include "UtilFunction/UtilTime.h"

#include "pf/test/Rig.h"

#include <gtest/gtest.h>

namespace
{

_SYSTEMTIME Date(std::uint16_t y, std::uint16_t mo, std::uint16_t d, std::uint16_t h, std::uint16_t mi,
                 std::uint16_t s, std::uint16_t dayOfWeek = 0, std::uint16_t ms = 0)
{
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
    EXPECT_EQ(UtilTime::SystemTimeToTimeT(Date(2020, 2, 29, 12, 0, 0)), 1582977600 - 9 * 3600);
}

} // namespace
