// The mission store against the sample mission table: group 0's periods, the missions it files and
// the communication switch that turns the missions off.
#include "Events/MissionMgr.h"
#include "Events/EventMgr.h"
#include "Reference/ReferenceManager.h"
#include "support/Managers.h"

#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{

class MissionMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The table is loaded first because the missions are built from its rows. Release then
        // drops any store left from earlier, so GetInstance in the test body starts from this
        // table.
        ASSERT_TRUE(ReferenceManager::Mission.Initialize());
        MissionMgr::Release();
    }
    void TearDown() override
    {
        // The store goes before the event manager and the table, the reverse of the order in which
        // the tests bring them up.
        MissionMgr::Release();
        // The events and their server time go with the manager.
        testsupport::DeleteManager(EventMgr::getInstance());
        ReferenceManager::Mission.Release();
    }

    pf::test::Rig rig;
};

TEST_F(MissionMgrTest, OnlyGroupZeroWithThreeMissionsInPeriodsOneAndTwo)
{
    MissionGroup* group = MissionMgr::GetInstance()->GetMissions(0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(MissionMgr::GetInstance()->GetMissions(1), nullptr);
    // Indexed by period, 0 to 4. Period 0 has candidates in the table, five of them, yet files no
    // mission, so a candidate list alone does not imply a mission list.
    const int counts[] = {0, 3, 3, 0, 0};
    for (std::uint8_t period = 0; period < 5; ++period)
        EXPECT_EQ(group->GetMissionCountByPeriod(period), counts[period]) << int(period);
    EXPECT_EQ(group->GetMaxPeriod(), 2u) << "the lists of periods 1 and 2 are made";
    // The sample rows of group 0, by period, in ascending id order.
    EXPECT_EQ(group->GetCandidates(0), (std::vector<std::uint32_t>{1001, 1002, 1003, 1015, 1016}));
    EXPECT_EQ(group->GetCandidates(1), (std::vector<std::uint32_t>{1004, 1005, 1008, 1009, 1010}));
    // Valid periods stop at 3, so the end time 99 is dropped and reading period 4 gives 0 instead
    // of touching memory past the array.
    group->SetEndTime(99, 4);
    EXPECT_EQ(group->GetEndTimeByPeriod(4), 0) << "there is no fifth period";
}

TEST_F(MissionMgrTest, AMissionFromItsTableRow)
{
    MissionGroup* group = MissionMgr::GetInstance()->GetMissions(0);
    ASSERT_NE(group, nullptr);
    struct
    {
        std::uint16_t count;
        std::uint16_t shown;
        // Each row is the incoming count, the count shown and whether the mission is complete. The
        // goal is 10, so 3 stays 3, 10 completes it exactly, and 12 is cut to 10.
        bool complete;
    } const rows[] = {{3, 3, false}, {10, 10, true}, {12, 10, true}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.count);
        // Building the group already filed three missions in period 1; clearing them makes index 0
        // the mission added below, and keeps one row from seeing the previous one.
        group->GetMissionListByPeriod(1).clear();
        group->AddMission(1004, 555, row.count, 1234); // goal 10, period 1, 4 clears
        ASSERT_EQ(group->GetMissionListByPeriod(1).size(), 1u);
        const Mission& mission = group->GetMissionListByPeriod(1)[0];
        EXPECT_EQ(mission.GetTableSeq(), 555u);
        EXPECT_EQ(mission.GetType(), 4u);
        EXPECT_EQ(mission.GetCount(), 10);
        EXPECT_EQ(mission.GetReward(), 100);
        EXPECT_EQ(mission.GetRewardCount(), 4u);
        EXPECT_EQ(mission.GetEndTime(), 1234);
        EXPECT_TRUE(mission.IsActive());
        EXPECT_EQ(mission.GetCurrentCount(), row.shown);
        EXPECT_EQ(mission.IsComplete(), row.complete);
        EXPECT_EQ(mission.IsReceiveReward(), row.complete)
            << "a mission that arrives complete is not paid again";
    }
    group->AddMission(424242, 1, 0, 0);
    EXPECT_EQ(group->GetMissionListByPeriod(1).size(), 1u) << "an id the table does not know is dropped";
}

TEST_F(MissionMgrTest, TheCommunicationSwitchTurnsTheMissionsOff)
{
    EventInfor off;
    off.iEvent = EVENT_COMMUNICATION_OFF;
    // The largest end time keeps the switch from expiring, whatever the server time is when the
    // missions are asked for.
    off.llEndTime = std::numeric_limits<std::int64_t>::max();
    EventMgr::getInstance()->AddEventList(off, true);
    EXPECT_EQ(MissionMgr::GetInstance()->GetMissions(0), nullptr);
    EventMgr::getInstance()->ClearEvents();
    EXPECT_NE(MissionMgr::GetInstance()->GetMissions(0), nullptr) << "built once the switch is off again";
}

} // namespace

TEST_F(MissionMgrTest, AnEventCountsTowardMatchingMissionsUntilTheGoal)
{
    // Time 1000 lies between the end times used below, 500 and 2000, so the third mission has run
    // out and the other two are still open.
    EventMgr::getInstance()->SetServerTime(1000);
    MissionGroup* group = MissionMgr::GetInstance()->GetMissions(0);
    ASSERT_NE(group, nullptr);
    // This is a reference to the group's own list, so the counts that OccurEvent changes can be
    // read through it. The three local missions are copied in and stay untouched.
    std::vector<Mission>& list = group->GetMissionListByPeriod(1);
    list.clear();
    Mission kills, assists, expired;
    // The missions differ in the third argument (1, 2, 1), which is matched against the event, and
    // in the last (2000, 2000, 500), the end time. The goal is 5 in all three.
    kills.SetData(1, 11, 1, 5, 1, 1, 100, 1, 2000);
    assists.SetData(2, 12, 2, 5, 1, 1, 100, 1, 2000);
    expired.SetData(3, 13, 1, 5, 1, 1, 100, 1, 500);
    list = {kills, assists, expired};

    MissionMgr::GetInstance()->OccurEvent(1, 3);
    EXPECT_EQ(list[0].GetCurrentCount(), 3);
    EXPECT_TRUE(list[0].IsUpdate());
    EXPECT_FALSE(list[0].IsReceiveReward());
    EXPECT_EQ(list[1].GetCurrentCount(), 0);
    EXPECT_FALSE(list[1].IsUpdate());
    EXPECT_EQ(list[2].GetCurrentCount(), 0);

    // Past the goal the count stops there and the reward is claimed once.
    MissionMgr::GetInstance()->OccurEvent(1, 4);
    // 3 + 4 would be 7, but the count stops at the goal of 5.
    EXPECT_EQ(list[0].GetCurrentCount(), 5);
    EXPECT_TRUE(list[0].IsComplete());
    EXPECT_TRUE(list[0].IsReceiveReward());
    MissionMgr::GetInstance()->OccurEvent(1, 1);
    EXPECT_EQ(list[0].GetCurrentCount(), 5);
}
