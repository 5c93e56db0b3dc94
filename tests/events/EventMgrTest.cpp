// The event manager's clock, open test, player state and remaining time, on the rig's clock.
#include "Events/EventMgr.h"

#include "Common/MyClientData.h"
#include "UtilFunction/UtilString.h"
#include "support/Managers.h"

#include "pf/Device.h"
#include "pf/Runtime.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// A midnight on the server clock (a multiple of a day).
constexpr std::int64_t kMidnight = 1800000000 - 1800000000 % 86400;

// Each test gets a freshly reset runtime, a fake clock standing at kMidnight and a default
// account. The event manager is a singleton, so it is deleted after each test; otherwise events
// added by one test would still be scheduled in the next.
class EventMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes before the fake clock is set up, so the clock the test runs on is the
        // one configured here.
        pf::Runtime::ResetForTest();
        pf::Clock::Get().SetFake(true);
        pf::Clock::Get().SetWallSeconds(kMidnight);
        Common::myClientData = MyClientData();
    }
    void TearDown() override
    {
        // The manager goes first, while the runtime it was used with has not yet been reset.
        testsupport::DeleteManager(EventMgr::getInstance());
        Common::myClientData = MyClientData();
        pf::Runtime::ResetForTest();
    }
    static EventMgr& Mgr() { return *EventMgr::getInstance(); }
    // Moves the manager's server time only. The device clock keeps the value from SetUp unless a
    // test sets it too.
    static void At(std::int64_t seconds) { Mgr().SetServerTime(seconds); }
    // Bounds are absolute seconds on the server clock. Fields not set here keep the defaults of
    // EventInfor, so a test switches on the daily window, player record, limit or cooldown itself.
    static EventInfor Event(int id, std::int64_t start, std::int64_t end)
    {
        EventInfor info;
        info.iEvent = id;
        info.llStartTime = start;
        info.llEndTime = end;
        return info;
    }
};

TEST_F(EventMgrTest, OpenTestOverWindowsAndNow)
{
    const std::int64_t day = kMidnight;
    // a and b are seconds into the day, used only when daily is set: 79200 is 22 * 3600 and 7200
    // is 2 * 3600. A start after the end crosses midnight, so 82800 (23:00) and 3600 (01:00) are
    // inside while 43200 (12:00) is not. Both ends of a period count as open: 7200 is inside, 7201
    // is not. The outer period of the daily rows spans days, so only the time of day decides them.
    const struct
    {
        const char* name;
        std::int64_t start, end;
        bool daily;
        unsigned a, b;
        std::int64_t now;
        bool open;
    } cases[] = {
        {"22:00-02:00 at 23:00", day - 86400, day + 86400 * 3, true, 79200, 7200, day + 23 * 3600, true},
        {"22:00-02:00 at 01:00", day - 86400, day + 86400 * 3, true, 79200, 7200, day + 3600, true},
        {"22:00-02:00 at 12:00", day - 86400, day + 86400 * 3, true, 79200, 7200, day + 12 * 3600, false},
        {"22:00-02:00 at 02:00", day - 86400, day + 86400 * 3, true, 79200, 7200, day + 7200, true},
        {"22:00-02:00 at 02:00:01", day - 86400, day + 86400 * 3, true, 79200, 7200, day + 7201, false},
        {"start equals end, all day", day - 86400, day + 86400 * 3, true, 3600, 3600, day + 12 * 3600, true},
        {"10:00-11:00 at 10:30", day - 86400, day + 86400 * 3, true, 36000, 39600, day + 37800, true},
        {"10:00-11:00 at 11:00:01", day - 86400, day + 86400 * 3, true, 36000, 39600, day + 39601, false},
        {"end equals now", day - 60, day + 100, false, 0, 0, day + 100, true},
        {"one past the end", day - 60, day + 100, false, 0, 0, day + 101, false},
        {"start equals now", day + 5, day + 100, false, 0, 0, day + 5, true},
        {"before the start", day + 5, day + 100, false, 0, 0, day + 4, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every row reuses id 40, so it is added with the replace flag; without it the first row's
        // times would stay in force.
        EventInfor info = Event(40, c.start, c.end);
        info.bDailyWindow = c.daily;
        info.uDailyStart = c.a;
        info.uDailyEnd = c.b;
        Mgr().AddEventList(info, true);
        At(c.now);
        EXPECT_EQ(Mgr().IsOpen(static_cast<eEVENT_NAME>(40)), c.open);
        // The event asks for no player record, so the player's state follows the open test alone.
        EXPECT_EQ(Mgr().GetPlayerEventState(static_cast<eEVENT_NAME>(40)).GetState(),
                  c.open ? PlayerEventState::kAvailable : PlayerEventState::kClosed);
    }
    // Id 41 was never added in this test, and an unknown id counts as closed.
    EXPECT_FALSE(Mgr().IsOpen(static_cast<eEVENT_NAME>(41))) << "no record";
    // The cast selects the overload taking a record.
    EXPECT_FALSE(Mgr().IsOpen(static_cast<const EventInfor*>(nullptr)));
}

TEST_F(EventMgrTest, PlayerStateOverLimitCountAndCooldown)
{
    const std::int64_t now = kMidnight + 500;
    // The second row meets both conditions, 3 of 3 uses and 10 s into a 3600 s cooldown, and must
    // report the limit, which therefore takes precedence. The cooldown still holds at exactly 3600
    // s since the last use and ends at 3601.
    const struct
    {
        const char* name;
        bool record;
        unsigned limit, count;
        std::int64_t cooldown, sinceLast;
        unsigned state;
    } cases[] = {
        {"no player record", false, 0, 0, 0, 0, PlayerEventState::kClosed},
        {"limit 3 used 3, before the cooldown", true, 3, 3, 3600, 10, PlayerEventState::kUseLimitReached},
        {"limit 3 used 2", true, 3, 2, 0, 0, PlayerEventState::kAvailable},
        {"limit 0 is unlimited", true, 0, 1000, 0, 0, PlayerEventState::kAvailable},
        {"cooldown 3600 at 3600", true, 0, 1, 3600, 3600, PlayerEventState::kCoolDown},
        {"cooldown 3600 at 3601", true, 0, 1, 3600, 3601, PlayerEventState::kAvailable},
        {"cooldown 0 right after use", true, 0, 1, 0, 0, PlayerEventState::kAvailable},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each row starts from a cleared manager, so its result does not depend on how a second
        // entry for the same id would be handled.
        Mgr().ClearEvents();
        EventInfor info = Event(41, now - 60, now + 60);
        // With this flag the state needs an entry for the player as well: the first row adds none
        // and is closed although now lies inside the event's period.
        info.bPlayerRecord = true;
        info.uUseLimit = c.limit;
        info.llCoolTime = c.cooldown;
        Mgr().AddEventList(info, true);
        if (c.record)
            Mgr().AddPlayerEventList(PlayerEventInfor{41, c.count, now - c.sinceLast});
        At(now);
        const PlayerEventState state = Mgr().GetPlayerEventState(static_cast<eEVENT_NAME>(41));
        EXPECT_EQ(state.GetState(), c.state);
        // IsInState takes several states combined and holds when the current one is among them,
        // while IsState asks about a single state.
        EXPECT_TRUE(state.IsInState(c.state | PlayerEventState::kClosed));
        EXPECT_EQ(state.IsState(PlayerEventState::kAvailable), c.state == PlayerEventState::kAvailable);
    }
}

// The second argument decides what happens to an id already scheduled: false keeps the old record
// and returns false, true replaces it and returns true.
TEST_F(EventMgrTest, ScheduleInsertionKeepsOrReplaces)
{
    EXPECT_TRUE(Mgr().AddEventList(Event(3, 1, 2), false));
    EXPECT_FALSE(Mgr().AddEventList(Event(3, 5, 6), false));
    // The end is still 2, so the refused call changed nothing.
    EXPECT_EQ(Mgr().GetEventInfor(static_cast<eEVENT_NAME>(3))->llEndTime, 2);
    EXPECT_TRUE(Mgr().AddEventList(Event(3, 5, 6), true));
    EXPECT_EQ(Mgr().GetEventInfor(static_cast<eEVENT_NAME>(3))->llEndTime, 6);
    EXPECT_FALSE(Mgr().IsActivationPending());
    // 999 is the id reported while no activation is waiting; adding events must not start one.
    EXPECT_EQ(Mgr().GetPendingEvent(), 999u);
}

TEST_F(EventMgrTest, RemainingTimeText)
{
    const std::int64_t now = kMidnight + 1000;
    // Without seconds a started minute counts as whole: 7170 s is 119.5 minutes, shown as 120, or
    // 2:00. The carry can reach the days, as 86341 s is 1439 minutes and 1 s, giving 1440 and so
    // 1D 0:00. Hours are not padded, and the day part appears only from one day on.
    const struct
    {
        const char* name;
        std::int64_t left;
        bool withSeconds;
        const char* text;
    } cases[] = {
        {"1 h 59 min 30 s, rounded up", 3600 + 59 * 60 + 30, false, "2:00"},
        {"23 h 59 min 1 s, into a day", 23 * 3600 + 59 * 60 + 1, false, "1D 0:00"},
        {"whole minutes stay", 5 * 60, false, "0:05"},
        {"with seconds", 3600 + 2 * 60 + 3, true, "1:02:03"},
        {"days with seconds", 2 * 86400 + 3600 + 5, true, "2D 1:00:05"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Mgr().AddEventList(Event(10, now - 10, now + c.left), true); // an EXP booster counts to its end
        At(now);
        char buffer[64] = {};
        const int n =
            Mgr().GetRemainTimeToString(buffer, sizeof buffer, static_cast<eEVENT_NAME>(10), c.withSeconds);
        EXPECT_STREQ(buffer, c.text);
        // The return value is the length of the text without its terminator.
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.text)));
    }
}

TEST_F(EventMgrTest, NegativeRemainingTimeLeavesTheBufferUntouched)
{
    // Used up, its cooldown long passed: the time since is negative.
    const std::int64_t now = kMidnight + 1000;
    EventInfor info = Event(5, now - 10, now + 1000);
    info.bPlayerRecord = true;
    info.uUseLimit = 1;
    info.llCoolTime = 60;
    Mgr().AddEventList(info, true);
    Mgr().AddPlayerEventList(PlayerEventInfor{5, 1, now - 200});
    At(now);
    const std::tm left = Mgr().GetRemainTime(static_cast<eEVENT_NAME>(5));
    // The last use was 200 s ago with a cooldown of 60 s, so 60 - 200 = -140 s remain, which is -2
    // whole minutes.
    EXPECT_EQ(left.tm_min, -2);
    // Filled beforehand so that even writing an empty string would be noticed.
    char buffer[64] = "kept";
    EXPECT_EQ(Mgr().GetRemainTimeToString(buffer, sizeof buffer, static_cast<eEVENT_NAME>(5), false), 0);
    EXPECT_STREQ(buffer, "kept");
}

TEST_F(EventMgrTest, RemainingTimeOfDailyWindowsAndOtherEvents)
{
    const std::int64_t now = kMidnight + 23 * 3600;
    // The outer period reaches a day either side of 23:00, so both clock times tested below fall
    // inside it.
    EventInfor window = Event(17, now - 86400, now + 86400);
    window.bDailyWindow = true;
    window.uDailyStart = 79200; // 22:00
    window.uDailyEnd = 7200;    // 02:00
    Mgr().AddEventList(window, true);
    Mgr().AddEventList(Event(16, now - 10, now + 5000), true);
    At(now);
    std::tm left = Mgr().GetRemainTime(static_cast<eEVENT_NAME>(17));
    EXPECT_EQ(left.tm_hour, 3) << "to 02:00 tomorrow";
    EXPECT_EQ(left.tm_min, 0);
    left = Mgr().GetRemainTime(static_cast<eEVENT_NAME>(16));
    // Event 16 is running with 5000 s left, yet its remaining time stays zero in every field.
    EXPECT_EQ(left.tm_hour + left.tm_min + left.tm_sec + left.tm_yday, 0) << "not a booster";
    // Only the clock moves. At 12:00 the same record counts to its next opening, 22 - 12 = 10
    // hours, instead of to its end.
    At(kMidnight + 12 * 3600);
    left = Mgr().GetRemainTime(static_cast<eEVENT_NAME>(17));
    EXPECT_EQ(left.tm_hour, 10) << "until the window opens";
}

TEST_F(EventMgrTest, BoosterGrantKeepsEachCounter)
{
    // The duration is split into days, hours and minutes, and the 59 s left over are dropped. The
    // first argument picks gold (true) or EXP (false).
    EventMgr::AddBoosterToMyClientData(true, 86400 + 2 * 3600 + 3 * 60 + 59);
    EventMgr::AddBoosterToMyClientData(false, 90 * 60);
    const MyClientData& me = *Common::GetMyClientData();
    // Read after both grants, so this also shows that the EXP grant left the gold counters alone.
    EXPECT_EQ(me.usGoldBooster[0], 1);
    EXPECT_EQ(me.usGoldBooster[1], 2);
    EXPECT_EQ(me.usGoldBooster[2], 3);
    EXPECT_EQ(me.usExpBooster[0], 0);
    EXPECT_EQ(me.usExpBooster[1], 1);
    EXPECT_EQ(me.usExpBooster[2], 30);
}

TEST_F(EventMgrTest, ServiceTimeCountsOnTheServerClock)
{
    // The device runs an hour behind the server.
    const std::int64_t server = kMidnight + 5000;
    pf::Clock::Get().SetWallSeconds(server - 3600);
    At(server);
    Mgr().AddEventList(Event(23, server - 10, server + 7200), true);
    // Measured on the device clock, the time left would be 7200 + 3600 = 10800 s, so the expected
    // 7200 shows which clock is used.
    EXPECT_EQ(Mgr().GetServiceTimeToString(EVENT_GENERAL_SALE),
              Korvanta::Util::String::TimeStringFromSecondsWithDayHourMin(7200));
    EXPECT_EQ(Mgr().GetServiceTimeToString(static_cast<eEVENT_NAME>(77)), "Wrong Event: 77");
}

} // namespace
