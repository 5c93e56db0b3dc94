// The developer tools: stopwatches on the rig's clock and the 2D point.
#include "Common/PPosition.h"
#include "Common/TimeCheckHelper.h"

#include "Cloud/GameData.h"
#include "ScreenFixture.h"

#include "pf/Device.h"
#include "pf/Visual2D.h"

#include <gtest/gtest.h>

namespace
{
// The stopwatch map and the debug flag are static, so the fixture empties the map before and after
// each test and switches the flag off at the end.
class StopwatchTest : public ScreenFixture
{
protected:
    StopwatchTest() { TimeCheckHelper::m_TimeRecordsMap.clear(); }
    ~StopwatchTest() override
    {
        TimeCheckHelper::m_TimeRecordsMap.clear();
        Cloud::GameData::SetIsDebugFlag(false);
    }
    // Moves the rig's clock forward without sleeping, so the intervals are exact and the tests
    // take no real time.
    static void Wait(double seconds) { pf::Clock::Get().Advance(seconds); }
};
} // namespace

// Each unit is cut off, not rounded: 1.2345678 s reads 1 s, 1234 ms and 1234567 us. The nanosecond
// check allows 1000 for the conversion from a double. The second interval brings the total to
// 1.7345678 s, which still reads 1 s.
TEST_F(StopwatchTest, MeasuresIntervalsAndTotalsOnTheSystemClock)
{
    TimeCheckHelper::TimeChecker watch;
    watch.beginTimeCheck();
    Wait(1.2345678);
    watch.endTimeCheck();
    EXPECT_EQ(1, watch.getTimePerSec());
    EXPECT_EQ(1234, watch.getTimePerMiliSec());
    EXPECT_EQ(1234567, watch.getTimePerMicoroSec());
    EXPECT_NEAR(1234567800, watch.getTimePerNanoSec(), 1000);

    watch.beginTimeCheck();
    Wait(0.5);
    watch.endTimeCheck();
    EXPECT_EQ(500, watch.getTimePerMiliSec());
    EXPECT_EQ(1734, watch.getTotalTimePerMiliSec());
    EXPECT_EQ(1, watch.getTotalTimePerSec());
    EXPECT_EQ(2u, watch.getTotalCount());
}

// After a reset the old count of 1 and total of 250 ms can still be read until the next begin sets
// them to zero. Clear drops the totals straight away.
TEST_F(StopwatchTest, ResetWaitsForTheNextBeginWhileClearActsAtOnce)
{
    TimeCheckHelper::TimeChecker watch;
    watch.beginTimeCheck();
    Wait(0.25);
    watch.endTimeCheck();
    watch.resetTotalRecord();
    EXPECT_EQ(1u, watch.getTotalCount());
    EXPECT_EQ(250, watch.getTotalTimePerMiliSec());
    watch.beginTimeCheck();
    EXPECT_EQ(0u, watch.getTotalCount());
    EXPECT_EQ(0, watch.getTotalTimePerNanoSec());

    Wait(0.1);
    watch.endTimeCheck();
    watch.clearTotalRecord();
    EXPECT_EQ(0u, watch.getTotalCount());
    EXPECT_EQ(100, watch.getTimePerMiliSec()); // the last interval stays
}

// The start stamp is zero before the first begin, so the interval equals the clock's current
// reading, and it still counts as one record.
TEST_F(StopwatchTest, AnEndWithoutABeginMeasuresFromZero)
{
    TimeCheckHelper::TimeChecker watch;
    watch.endTimeCheck();
    EXPECT_EQ(pf::Clock::Get().RealNanos(), watch.getTimePerNanoSec());
    EXPECT_EQ(1u, watch.getTotalCount());
}

TEST_F(StopwatchTest, NamedStopwatchesAndTheScreenLog)
{
    auto* label = pf::Label::createWithSystemFont("", "Arial", 12);
    // The log call is given just the screen, so the label has to hang there under this tag to be
    // found.
    screen->addChild(label, 0, CommonScene::kTagLogLabel);
    Cloud::GameData::SetIsDebugFlag(true);

    // get never makes a stopwatch: an unknown name reads the shared empty one.
    EXPECT_EQ(0u, TimeCheckHelper::get("load").getTotalCount());
    EXPECT_TRUE(TimeCheckHelper::m_TimeRecordsMap.empty());

    TimeCheckHelper::beginTimeCheck("load");
    Wait(0.042);
    TimeCheckHelper::TimeChecker& load = TimeCheckHelper::endTimeCheck("load", screen);
    EXPECT_EQ(42, load.getTimePerMiliSec());
    EXPECT_EQ(&load, &TimeCheckHelper::get("load"));

    TimeCheckHelper::beginTimeCheck("draw");
    Wait(0.007);
    TimeCheckHelper::endTimeCheck("draw", nullptr); // no screen, no log line
    // Logs the last interval again without measuring. The draw line appears once in the result,
    // because both calls with a null screen add nothing.
    TimeCheckHelper::DebugLogByTick("draw", screen);
    TimeCheckHelper::DebugLogByTick("draw", nullptr);
    EXPECT_EQ("\nload: 42\ndraw: 7", label->getString());
}

TEST(PPositionTest, PointOperations)
{
    PPosition p;
    EXPECT_EQ(0.0, p[0]);
    EXPECT_EQ(0.0, p[1]);
    // The call operator sets both coordinates and returns the same object, not a copy.
    EXPECT_EQ(&p, &p(3.0, 4.0));
    EXPECT_EQ(3.0, p[0]);
    EXPECT_EQ(4.0, p[1]);
    EXPECT_EQ(4.0, p[7]); // any index but 0 reads y
    EXPECT_DOUBLE_EQ(5.0, p.DistanceFrom(PPosition()));
    EXPECT_TRUE(PPosition(1, 2) == PPosition(1, 2));
    EXPECT_FALSE(PPosition(1, 2) == PPosition(1, 3));
    // Less-than looks at x only.
    EXPECT_FALSE(PPosition(1, 5) < PPosition(1, 2));
    // Points with equal x are equivalent in this ordering even where == tells them apart, so a
    // sorted container keyed on it would treat them as one.
    EXPECT_FALSE(PPosition(1, 2) < PPosition(1, 5));
    EXPECT_TRUE(PPosition(0, 9) < PPosition(1, 2));

    testing::internal::CaptureStdout();
    PPosition(3.25, -12.0).PrintMe();
    // 3.25 lies exactly halfway between two one-decimal values, and the expected text has it going
    // to the even digit, 3.2.
    EXPECT_EQ(" 3.2, -12.0, 0.0, 1.0\n", testing::internal::GetCapturedStdout());
}
