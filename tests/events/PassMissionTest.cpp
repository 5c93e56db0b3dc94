// The pass missions along their roads: the login's load request, the server's mission list and the
// replacement rows drawn for an expired period, the match-end banners, the mission popup's rows, the
// clears a mission pays and the communication switch that turns it all off.
#include "PassFixture.h"

#include "pf/Device.h"
#include "pf/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

using namespace passtest;

namespace
{

// Holds the decoded parts of an outgoing 115/5 request that the tests compare. The defaults
// matter: a packet too short to decode leaves zeros and an empty ids list, which the size checks
// in the tests then report.
struct Sent115
{
    std::uint8_t group = 0, period = 0;
    std::uint64_t end = 0;
    std::vector<std::uint32_t> ids;
};

// Reads the group at byte 6, the period at byte 7, the end time at bytes 8 to 15 and 4-byte
// mission ids from byte 16 on, so a request for three missions takes 16 + 12 = 28 bytes. Numbers
// are copied with memcpy because a byte buffer promises no alignment for wider types; they are
// read in the host's byte order.
Sent115 ReadReset(const PassFixture::Bytes& b)
{
    Sent115 r;
    if (b.size() < 16)
        return r;
    r.group = b[6];
    r.period = b[7];
    std::memcpy(&r.end, b.data() + 8, 8);
    // A trailing piece shorter than four bytes is dropped: 30 bytes still give three ids and the
    // last two bytes are ignored.
    for (std::size_t at = 16; at + 4 <= b.size(); at += 4)
    {
        std::uint32_t id = 0;
        std::memcpy(&id, b.data() + at, 4);
        r.ids.push_back(id);
    }
    return r;
}

// The field order serves twice: the brace lists in the tests rely on it, and Missions writes the
// fields in the same order. They are written one by one, 8 + 4 + 2 + 8 = 22 bytes a row, so the
// padding of the struct never reaches the packet.
struct Row
{
    std::uint64_t seq;
    std::uint32_t id;
    std::uint16_t count;
    std::int64_t end;
};

class PassMissionTest : public PassFixture
{
protected:
    void SetUp() override
    {
        PassFixture::SetUp();
        now = EventMgr::getInstance()->GetServerTime();
        // The manager is touched before the packet log is emptied, so anything its first use might
        // send cannot count in a test.
        MissionMgr::GetInstance();
        sent.Take();
    }
    // The server's mission list (197/2) for periods 0-2 of group 0.
    void Missions(const std::vector<Row>& period1, const std::vector<Row>& period2)
    {
        testsupport::PacketWriter w;
        w.U8(197).U8(2).U8(0).U32(3);
        // The rows of period 1 and period 2 follow each other with no separator, so both lists
        // must keep the length the header promises; the callers here pass three rows for each.
        for (const auto* rows : {&period1, &period2})
            for (const Row& r : *rows)
                w.U64(r.seq).U32(r.id).U16(r.count).I64(r.end);
        Receive(w.Bytes());
    }
    // Gives three missions with consecutive ids and one common end: Three(201, t) holds 201, 202
    // and 203. The sequence numbers are 1 to 3 every time, so the lists of both periods share
    // them.
    std::vector<Row> Three(std::uint32_t first, std::int64_t end, std::uint16_t count = 0)
    {
        return {{1, first, count, end}, {2, first + 1, count, end}, {3, first + 2, count, end}};
    }
    static void OpenEvent(int id)
    {
        EventInfor info;
        info.iEvent = id;
        // The window opens a minute in the past and closes an hour ahead of the server's present
        // time, so the event is running as soon as it is stored.
        const std::int64_t t = EventMgr::getInstance()->GetServerTime();
        info.llStartTime = t - 60;
        info.llEndTime = t + 3600;
        EventMgr::getInstance()->SetEventInfor(info);
    }
    // Shows the popup before fetching it, so a test has to deliver its missions and open its
    // events first if the rows are to reflect them.
    UIPopupPassMission* Popup()
    {
        mediator->Show(Tag::UIPopupPassMission, true);
        return UI<UIPopupPassMission>(Tag::UIPopupPassMission);
    }

    std::int64_t now = 0;
};

TEST_F(PassMissionTest, TheLoginLoadAsksForEveryPeriodsCount)
{
    MissionMgr::GetInstance()->LoadMission(0);
    const auto loads = Sent(115, 2);
    ASSERT_EQ(loads.size(), 1u);
    // The whole packet is compared, so a field of another width, another order or an extra byte
    // fails, not just a wrong value.
    const Bytes expected = {115, 2, 0x09, 0x03, 0, 0, 0, 4, 0, 3, 3, 0};
    EXPECT_EQ(loads[0], expected);
}

TEST_F(PassMissionTest, AnExpiredPeriodDrawsDistinctCandidatesInAscendingOrder)
{
    std::vector<std::uint32_t> first;
    // The second run repeats the first from the same seed; equal ids show that no other source of
    // chance takes part in the draw.
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        // Seeding has to come before the list arrives, because receiving an expired mission draws
        // the replacements at once.
        pf::Random::Get().SeedShared(20261229);
        // Only the middle record is moved into the past. The last one keeps now + 3600, which lets
        // the test tell the period's end from the expired mission's end, and period 2 ends at
        // another time so that the two cannot be confused.
        std::vector<Row> period1 = Three(101, now + 3600);
        period1[1].end = now - 1; // one mission of period 1 has run out
        Missions(period1, Three(201, now + 7200));
        const auto resets = Sent(115, 5);
        ASSERT_EQ(resets.size(), 1u) << "one request, for period 1 only";
        const Sent115 r = ReadReset(resets[0]);
        EXPECT_EQ(r.group, 0);
        EXPECT_EQ(r.period, 1);
        EXPECT_EQ(r.end, static_cast<std::uint64_t>(now + 3600)) << "the period's end, from its last record";
        ASSERT_EQ(r.ids.size(), 3u);
        // is_sorted accepts equal neighbours, so the set's size is checked as well: 101, 101, 104
        // would pass the first check and fail the second.
        EXPECT_TRUE(std::is_sorted(r.ids.begin(), r.ids.end()));
        EXPECT_EQ(std::set<std::uint32_t>(r.ids.begin(), r.ids.end()).size(), 3u);
        for (std::uint32_t id : r.ids)
            EXPECT_TRUE(id >= 101 && id <= 105) << id;
        if (run == 0)
            first = r.ids;
        else
            EXPECT_EQ(r.ids, first) << "the shared generator's seed decides the draw";
    }
}

TEST_F(PassMissionTest, MoreMissionsThanCandidatesDrawEveryCandidateOnce)
{
    MissionGroup* group = MissionMgr::GetInstance()->GetMissions(0);
    ASSERT_NE(group, nullptr);
    // Seven expired missions go in with ids 101 to 105 and then 101 and 102 again. Only five
    // different candidates exist, so the draw has to stop at five ids although seven places ask
    // for one.
    for (int k = 0; k < 7; ++k)
        group->AddMission(101 + k % 5, k, 0, now - 5);
    group->ResetMissionbyPeriod();
    const auto resets = Sent(115, 5);
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(ReadReset(resets[0]).ids, (std::vector<std::uint32_t>{101, 102, 103, 104, 105}));
}

TEST_F(PassMissionTest, TheCommunicationSwitchSendsNothing)
{
    Missions(Three(101, now + 3600), Three(201, now + 3600));
    // The missions are loaded while the switch is still open and the log is emptied afterwards.
    // The later silence therefore comes from the switch, not from an empty mission list.
    sent.Take();
    OpenEvent(EVENT_COMMUNICATION_OFF);
    MissionMgr::GetInstance()->LoadMission(0);
    EXPECT_EQ(MissionMgr::GetInstance()->GetMissions(0), nullptr);
    MissionMgr::GetInstance()->OccurEvent(1, 3);
    pf::SceneNode* node = pf::SceneNode::create();
    node->setContentSize(pf::Extent2(960, 540));
    MissionMgr::GetInstance()->CallMissionUpdateUI(node);
    EXPECT_EQ(node->getChildrenCount(), 0u);
    // Taken by opcode alone, so a count request, a reward request or a replacement request would
    // each fail here.
    EXPECT_TRUE(sent.TakeOpcode(115).empty());
}

TEST_F(PassMissionTest, UpdatedMissionsStandAsBannersAtTheRightEdgeThenLeave)
{
    Missions(Three(101, now + 3600), Three(201, now + 3600));
    // Kills advance the kill missions of both periods (types 1: rows 101 and 201).
    MissionMgr::GetInstance()->OccurEvent(1, 2);
    // The reference keeps the node alive for the test, whatever the scene does with it.
    pf::Ref<pf::SceneNode> node(pf::SceneNode::create());
    node->setContentSize(pf::Extent2(960, 540));
    // The banners move and leave over time, so their parent has to stand in the running scene for
    // AdvanceTime to reach them.
    pf::Stage::Get().getRunningScene()->addChild(node.get());
    MissionMgr::GetInstance()->CallMissionUpdateUI(node.get());
    ASSERT_EQ(node->getChildrenCount(), 2u);
    // After 3.5 s the banners have come to rest at x = 960 - 150 = 810, the first 50 above the
    // second.
    rig.AdvanceTime(3.5f);
    const pf::SceneNode* a = node->getChildren()[0];
    const pf::SceneNode* b = node->getChildren()[1];
    EXPECT_FLOAT_EQ(a->getPositionX(), 960.0f - 150.0f);
    EXPECT_FLOAT_EQ(b->getPositionX(), 960.0f - 150.0f);
    EXPECT_FLOAT_EQ(a->getPositionY() - b->getPositionY(), 50.0f);
    // A second match end shows nothing new: the banners were drawn.
    MissionMgr::GetInstance()->CallMissionUpdateUI(node.get());
    EXPECT_EQ(node->getChildrenCount(), 2u);
    // 3.5 s + 11 s = 14.5 s since the banners were made, just past their 14 s.
    rig.AdvanceTime(11.0f);
    EXPECT_EQ(node->getChildrenCount(), 0u) << "gone after 14 s";
    node->removeFromParent();
}

TEST_F(PassMissionTest, ThePopupRowShowsProgressAndTurnsComplete)
{
    Missions({{1, 101, 2, now + 3600}, {2, 102, 0, now + 3600}, {3, 103, 0, now + 3600}},
             Three(201, now + 3600));
    UIPopupPassMission* popup = Popup();
    ASSERT_EQ(popup->GetRows().size(), 6u);
    // The pointer is kept across the refresh below, so the test also relies on the popup updating
    // its rows in place instead of building new ones.
    PassMissionItem* kill = popup->GetRows()[0];
    // The full bar is 305 wide and the goal is 5, so 2 kills give 305 * 2 / 5 = 122.
    EXPECT_FLOAT_EQ(kill->GetBarFront()->getTextureRect().size.width, 122.0f);
    EXPECT_EQ(kill->GetCountLabel()->getString(), "( 2 / 5 )");
    EXPECT_FALSE(kill->IsShownComplete());
    EXPECT_FALSE(kill->GetCheck()->isVisible());
    // Three more kills reach the goal: the reward is asked for and the row turns on refresh.
    MissionMgr::GetInstance()->OccurEvent(1, 3);
    EXPECT_EQ(Sent(115, 1).size(), 1u) << "the reward asked for once";
    // The open row turns only when the popup hears of the change, so the notice is sent by hand
    // before the row is read again.
    mediator->Notify(PassUIEvent::PassMissionsChanged, pf::Variant(false));
    EXPECT_TRUE(kill->IsShownComplete());
    EXPECT_EQ(kill->GetBadge()->getTextureRect(), pf::Rect2(520, 810, 130, 130));
    EXPECT_TRUE(kill->GetCheck()->isVisible());
    EXPECT_FLOAT_EQ(kill->GetBarFront()->getTextureRect().size.width, 305.0f);
    EXPECT_EQ(kill->GetCountLabel()->getString(), "( 5 / 5 )");
}

TEST_F(PassMissionTest, TheDoubleRewardEventMarksPeriodOneRowsOnly)
{
    OpenEvent(UIPopupPassMission::kDoubleRewardEvent);
    Missions(Three(101, now + 3600), Three(201, now + 3600));
    UIPopupPassMission* popup = Popup();
    ASSERT_EQ(popup->GetRows().size(), 6u);
    // The rows of period 1 come first, so indices 0 to 2 show the doubled reward and 3 to 5 the
    // plain one.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(popup->GetRows()[i]->GetRewardLabel()->getString(), i < 3 ? "2" : "1") << i;
}

TEST_F(PassMissionTest, AMissionWithAGoalOfZeroShowsAFullBarAndIsComplete)
{
    MissionGroup* group = MissionMgr::GetInstance()->GetMissions(0);
    ASSERT_NE(group, nullptr);
    Missions(Three(101, now + 3600), Three(201, now + 3600));
    // Row 900 of the table has a goal of 0; it takes the first place of period 1.
    std::vector<Mission>& period1 = group->GetMissionListByPeriod(1);
    // The list is emptied through the reference after the server's missions arrived; the other way
    // round they would stand beside row 900. AddMission files the mission by its table row, and
    // the size check confirms it landed in this very list.
    period1.clear();
    group->AddMission(900, 9, 0, now + 3600);
    ASSERT_EQ(period1.size(), 1u);
    UIPopupPassMission* popup = Popup();
    PassMissionItem* row = popup->GetRows()[0];
    // Progress over goal would be 0 / 0 here, so the row needs a rule of its own: a goal of zero
    // counts as reached and the bar takes its full 305.
    EXPECT_FLOAT_EQ(row->GetBarFront()->getTextureRect().size.width, 305.0f);
    EXPECT_TRUE(row->IsShownComplete());
    EXPECT_EQ(row->GetBadge()->getTextureRect(), pf::Rect2(520, 810, 130, 130));
    // A refresh works out the width again, so the zero goal has to hold there as well as when the
    // row is first filled.
    mediator->Notify(PassUIEvent::PassMissionsChanged, pf::Variant(false));
    EXPECT_FLOAT_EQ(row->GetBarFront()->getTextureRect().size.width, 305.0f);
}

TEST_F(PassMissionTest, AMissionsClearsSaturateAtEighty)
{
    Record(kLongSeason, 78);
    testsupport::PacketWriter w;
    // The packet grants 200 clears on top of 78. The sum of 278 would wrap to 22 in a byte, so the
    // limit has to apply before the value is narrowed.
    w.U8(197).U8(1).U8(100).U8(200);
    Receive(w.Bytes());
    EXPECT_EQ(PassMgr::GetInstance()->GetUserPassInfo().btClearCount, 80) << "not 22: no wrap past a byte";
    // The count is set back below the limit to try the direct call as well: 78 + 4 = 82 is cut to
    // 80.
    PassMgr::GetInstance()->GetUserPassInfo().btClearCount = 78;
    PassMgr::GetInstance()->IncreaseClearCount(4);
    EXPECT_EQ(PassMgr::GetInstance()->GetUserPassInfo().btClearCount, 80);
}

TEST_F(PassMissionTest, OpeningThePassWindowRenewsExpiredMissions)
{
    std::vector<Row> period2 = Three(201, now + 3600);
    Missions(Three(101, now + 3600), period2);
    sent.Take();
    // The missions end at now + 3600, so at now + 5000 both periods have been over for 1400 s. The
    // clock moves only after the list arrived, which leaves the renewal to the opening of the
    // window.
    EventMgr::getInstance()->SetServerTime(now + 5000);
    Record(kLongSeason, 0);
    Open();
    const auto resets = Sent(115, 5);
    ASSERT_EQ(resets.size(), 2u) << "periods 1 and 2 have run out";
    EXPECT_EQ(ReadReset(resets[0]).period, 1);
    EXPECT_EQ(ReadReset(resets[1]).period, 2);
}

} // namespace
