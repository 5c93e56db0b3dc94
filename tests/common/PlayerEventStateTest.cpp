/*
 * Checks when an event counts as open and which state it has for the player, with the wall clock
 * held at kNow so that windows and cooldowns can be tested to the second. Event builds a schedule
 * entry and State reads the result back through the EventMgr singleton. A state depends first on
 * the schedule and then, for events that keep player records, on the use limit and the cooldown.
 * The singleton outlives a test, so TearDown deletes it before the runtime is reset.
 */
#include "Events/EventMgr.h"
#include "support/Managers.h"

#include "pf/Device.h"
#include "pf/Runtime.h"

#include <gtest/gtest.h>

namespace
{

constexpr std::int64_t kNow = 1800000000;

class PlayerEventStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pf::Runtime::ResetForTest();
        pf::Clock::Get().SetFake(true);
        pf::Clock::Get().SetWallSeconds(kNow);
    }
    void TearDown() override
    {
        testsupport::DeleteManager(EventMgr::getInstance());
        pf::Runtime::ResetForTest();
    }
    static EventInfor Event(int number, std::int64_t start, std::int64_t end)
    {
        EventInfor info;
        info.iEvent = number;
        info.llStartTime = start;
        info.llEndTime = end;
        return info;
    }
    static unsigned int State(int number)
    {
        return EventMgr::getInstance()->GetPlayerEventState(static_cast<eEVENT_NAME>(number)).GetState();
    }
};

TEST_F(PlayerEventStateTest, OpenWindowAtTheServerTime)
{
    EventMgr* mgr = EventMgr::getInstance();
    mgr->SetEventInfor(Event(23, kNow, kNow + 60));
    mgr->SetEventInfor(Event(24, kNow - 60, kNow));
    EXPECT_TRUE(mgr->IsOpen(EVENT_GENERAL_SALE));
    EXPECT_TRUE(mgr->IsOpen(static_cast<eEVENT_NAME>(24))); // the end second is still inside
    EXPECT_FALSE(mgr->IsOpen(EVENT_GUILD_SALE));            // not scheduled
    // The offset is added to the clock: +60 lands on the end second of event 23, which is still
    // inside, and +61 is past it. With -1 event 23 has not started yet, while event 24 is open
    // again.
    mgr->SetServerTimeOffset(60);
    EXPECT_TRUE(mgr->IsOpen(EVENT_GENERAL_SALE));
    mgr->SetServerTimeOffset(61);
    EXPECT_FALSE(mgr->IsOpen(EVENT_GENERAL_SALE));
    mgr->SetServerTimeOffset(-1);
    EXPECT_FALSE(mgr->IsOpen(EVENT_GENERAL_SALE));
    EXPECT_TRUE(mgr->IsOpen(static_cast<eEVENT_NAME>(24)));
    EXPECT_EQ(mgr->GetEventInfor(EVENT_GUILD_SALE), nullptr);
    ASSERT_NE(mgr->GetEventInfor(EVENT_GENERAL_SALE), nullptr);
    EXPECT_EQ(mgr->GetEventInfor(EVENT_GENERAL_SALE)->llEndTime, kNow + 60);
}

TEST_F(PlayerEventStateTest, StatesOfAnEventWithPlayerRecords)
{
    EventMgr* mgr = EventMgr::getInstance();
    EXPECT_EQ(State(30), PlayerEventState::kClosed); // unknown
    EventInfor plain = Event(30, kNow - 5, kNow + 5);
    mgr->SetEventInfor(plain);
    EXPECT_EQ(State(30), PlayerEventState::kAvailable); // no per-player record kept

    EventInfor counted = Event(31, kNow - 5, kNow + 5);
    counted.bPlayerRecord = true;
    counted.uUseLimit = 3;
    counted.llCoolTime = 100;
    mgr->SetEventInfor(counted);
    EXPECT_EQ(State(31), PlayerEventState::kClosed); // no record of the player
    // The last use is 1000 seconds old and the cooldown 100, so the cooldown is over and the limit
    // of 3 alone decides.
    mgr->SetPlayerEventInfor(PlayerEventInfor{31, 3, kNow - 1000});
    EXPECT_EQ(State(31), PlayerEventState::kUseLimitReached);
    // One use is left, so now the cooldown decides: 99 seconds have passed out of 100.
    mgr->SetPlayerEventInfor(PlayerEventInfor{31, 2, kNow - 99});
    EXPECT_EQ(State(31), PlayerEventState::kCoolDown);
    mgr->SetPlayerEventInfor(PlayerEventInfor{31, 2, kNow - 100});
    EXPECT_EQ(State(31), PlayerEventState::kCoolDown); // passed only after the cooldown's last second
    mgr->SetPlayerEventInfor(PlayerEventInfor{31, 2, kNow - 101});
    EXPECT_EQ(State(31), PlayerEventState::kAvailable);
    EXPECT_TRUE(mgr->GetPlayerEventState(static_cast<eEVENT_NAME>(31)).IsState(8));
    // 8 and 9 share a bit, so IsState must not accept a mere overlap.
    EXPECT_FALSE(PlayerEventState(8).IsState(9));

    // Clearing drops the schedule, so event 31 reads as closed, the same as an unknown number.
    mgr->ClearEvents();
    EXPECT_EQ(State(31), PlayerEventState::kClosed);
}

} // namespace
