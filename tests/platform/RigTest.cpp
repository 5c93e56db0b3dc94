/*
 * Checks the controlled world a rig sets up: clocks, time zone, random seeds, language, view and a
 * temporary folder. Options are applied on construction, time moves only when the test advances
 * it, and the folder disappears with the rig.
 */
#include "pf/test/Rig.h"
#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Stage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string>

namespace
{

using pf::test::Rig;

TEST(RigTest, EveryRigStartsFromTheSameFixedWorld)
{
    pf::test::RigOptions o;
    o.tz = "JST-9";
    o.language = 9;
    o.deviceSeed = 77;
    o.wallSeconds = 1000;
    int firstRand = 0;
    std::uint32_t firstShared = 0;
    // The first round stores the random values and the second must reproduce them, which shows
    // that each rig seeds both generators anew.
    for (int run = 0; run < 2; ++run)
    {
        Rig rig(o);
        EXPECT_EQ(pf::Clock::Get().WallSeconds(), 1000);
        EXPECT_EQ(pf::Random::Get().DeviceSeed(), 77u);
        EXPECT_EQ(pf::DeviceInfo::Get().Language(), 9);
        // Time 0 is midnight UTC. In POSIX zone strings the sign counts westward, so -9 means nine
        // hours ahead and the local hour is 9.
        const std::time_t t = 0;
        std::tm local{};
        ::localtime_r(&t, &local);
        EXPECT_EQ(local.tm_hour, 9); // the rig's zone, not the machine's
        const int r = std::rand();
        const std::uint32_t s = pf::Random::Get().Shared()();
        if (run == 0)
        {
            firstRand = r;
            firstShared = s;
        }
        EXPECT_EQ(r, firstRand);
        EXPECT_EQ(s, firstShared);
        EXPECT_TRUE(rig.Stage().hasView());
        EXPECT_EQ(rig.Stage().getViewTitle(), "SarnTormo");
        EXPECT_FLOAT_EQ(rig.Stage().getFrameSize().width, 1920.0f);
    }
}

TEST(RigTest, ClocksMoveByEachFrameAndFixturesAreFoundFirst)
{
    std::string dir;
    {
        Rig rig;
        dir = rig.WritableDir();
        const std::int64_t steady = pf::Clock::Get().SteadyNanos();
        // 1.5 seconds in steps of 0.5 makes three frames. The wall clock shows whole seconds, so
        // it moves by just 1.
        rig.AdvanceTime(1.5f, 0.5f);
        EXPECT_EQ(rig.Frames(), 3u);
        EXPECT_EQ(pf::Clock::Get().SteadyNanos() - steady, 1500000000LL);
        EXPECT_EQ(pf::Clock::Get().WallSeconds(), pf::test::RigOptions().wallSeconds + 1);

        ASSERT_TRUE(rig.WriteFixture("ui_json/Sample.json", "{}"));
        EXPECT_EQ(pf::Files::Get().ReadText("ui_json/Sample.json"), std::optional<std::string>("{}"));
        // A path that climbs out of the rig's folder is refused.
        EXPECT_FALSE(rig.WriteFixture("../outside.txt", "x"));
        EXPECT_TRUE(std::filesystem::exists(dir));
    }
    EXPECT_FALSE(std::filesystem::exists(dir)); // removed with the rig
}

TEST(RigTest, AClockAtTheEndOfItsRangeStaysThereAndSaysSoOnce)
{
    Rig rig;
    pf::Clock& clock = pf::Clock::Get();
    // As nanoseconds this is about 9.22e9 seconds, so one step of 1e9 fits while a step of 1e10
    // does not.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    clock.Advance(1e9); // a billion seconds still fits
    EXPECT_LT(clock.RealNanos(), kMax);
    EXPECT_GT(clock.SecondsLeft(), 1e9);
    for (const double step : {1e10, 1e300, std::numeric_limits<double>::infinity()})
    {
        clock.Advance(step);
        EXPECT_EQ(clock.RealNanos(), kMax) << step;
        EXPECT_EQ(clock.SteadyNanos(), kMax) << step;
    }
    clock.Advance(std::numeric_limits<double>::quiet_NaN()); // moves nothing
    EXPECT_EQ(clock.WallSeconds(), kMax / 1000000000LL);
    EXPECT_EQ(clock.SecondsLeft(), 0.0);
    // Three steps ran past the end, but the warning is logged once.
    EXPECT_EQ(rig.Log().Lines(pf::LogPriority::Warn, "Clock").size(), 1u);

    // Setting the time is limited as well: the seconds are capped at what fits when held as
    // nanoseconds.
    clock.SetWallSeconds(kMax);
    EXPECT_EQ(clock.WallSeconds(), kMax / 1000000000LL);
}

} // namespace
