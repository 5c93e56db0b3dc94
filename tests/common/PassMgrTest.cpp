// The pass store against the sample pass table's current season: the record, claimed bits and the
// unclaimed-reward mark.
#include "Events/PassMgr.h"
#include "Reference/ReferenceManager.h"

#include "pf/test/Rig.h"

#include <gtest/gtest.h>

namespace
{

// 2026-12-26 12:00 in UTC+9: inside the sample's season 12.
constexpr std::int64_t kSampleNow = 1798210800 + 12 * 3600;

// The season table, the isSeasonSetting flag and the manager are all global, so a leftover from
// one test would decide the next. Both SetUp and TearDown therefore clear the flag, and the
// manager is rebuilt for each test.
class PassMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the flag is cleared before the table loads, the season is chosen from
        // the loaded table, and the old manager is dropped last so that the new instance starts
        // with that season in place.
        isSeasonSetting = false;
        ASSERT_TRUE(ReferenceManager::Pass.Initialize());
        ASSERT_TRUE(ReferenceManager::Pass.SettingCurrentSeason(kSampleNow));
        PassMgr::Release();
        pass = PassMgr::GetInstance();
        basic = PassMgr::GetRewardCount(PASS_TYPE_BASIC);
        hero = PassMgr::GetRewardCount(PASS_TYPE_HERO);
        // The step counts must be positive because the cases shift by hero - 1, which would be a
        // negative shift for an empty track.
        ASSERT_GT(basic, 0);
        ASSERT_GT(hero, 0);
    }
    void TearDown() override
    {
        PassMgr::Release();
        ReferenceManager::Pass.Release();
        isSeasonSetting = false;
    }
    // Builds a mask with one claimed bit per step: 5 steps give 0b11111, or 31. Shifting a 32-bit
    // value by 32 is undefined, so counts from 32 up take the full mask directly.
    static std::uint32_t AllSteps(int count) { return count >= 32 ? ~0u : (1u << count) - 1u; }

    pf::test::Rig rig;
    PassMgr* pass = nullptr;
    int basic = 0;
    int hero = 0;
};

} // namespace

TEST_F(PassMgrTest, UnclaimedUnlockedStepsMarkThePass)
{
    // The first step opens at 4 clears (3 opens nothing) and the second at 8, so with 8 clears and
    // VIP bits 1 the second VIP step is unclaimed. The last hero row clears just the top bit of a
    // full mask, which catches a loop that ends one step early.
    const struct
    {
        const char* name;
        std::uint8_t clears;
        std::uint32_t basicBits, vipBits, heroBits;
        bool expected;
    } cases[] = {
        {"nothing unlocked", 3, 0, 0, 0, false},
        {"first basic step", 4, 0, 0, 0, true},
        {"first steps claimed", 4, 1, 1, 1, false},
        {"a VIP step", 8, AllSteps(basic), 1, AllSteps(hero), true},
        {"the last hero step", 80, AllSteps(basic), AllSteps(basic), AllSteps(hero) & ~(1u << (hero - 1)),
         true},
        {"all claimed", 80, AllSteps(basic), AllSteps(basic), AllSteps(hero), false},
        {"a stored count above 80 is repaired", 200, AllSteps(basic), AllSteps(basic), AllSteps(hero), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A manager keeps the first record it is given, so each case needs a fresh one. Without
        // this the clear count of the first row would serve all the rows.
        PassMgr::Release();
        pass = PassMgr::GetInstance();
        UserPassInfo info;
        info.btClearCount = c.clears;
        pass->SetUserPassInfo(info);
        pass->SetRewardState(PASS_TYPE_BASIC, c.basicBits);
        pass->SetRewardState(PASS_TYPE_VIP, c.vipBits);
        pass->SetRewardState(PASS_TYPE_HERO, c.heroBits);
        EXPECT_EQ(pass->IsGetItem(), c.expected);
        EXPECT_LE(pass->GetUserPassInfo().btClearCount, PassMgr::kMaxClearCount);
    }
}

TEST_F(PassMgrTest, RecordAndClearCount)
{
    UserPassInfo first;
    first.btClearCount = 78;
    pass->SetUserPassInfo(first);
    UserPassInfo second;
    second.btClearCount = 5;
    pass->SetUserPassInfo(second);
    EXPECT_EQ(pass->GetUserPassInfo().btClearCount, 78) << "a second record is ignored";
    // 78 + 4 would be 82, so the count stops at 80. The second call starts at the cap and must
    // leave it there.
    pass->IncreaseClearCount(4);
    EXPECT_EQ(pass->GetUserPassInfo().btClearCount, 80);
    pass->IncreaseClearCount(4);
    EXPECT_EQ(pass->GetUserPassInfo().btClearCount, 80);
    // Pass types run from 0 to 2. A write to type 3 must be dropped, not land beyond the stored
    // masks, and step 40 lies outside a 32-bit mask, so reading it gives false.
    pass->SetRewardState(3, ~0u);
    EXPECT_FALSE(pass->GetRewardState(3, 0)) << "no fourth pass";
    EXPECT_FALSE(pass->GetRewardState(PASS_TYPE_BASIC, 40));
}

TEST_F(PassMgrTest, TheCurrentSeasonOfEveryTrack)
{
    EXPECT_EQ(pass->GetSeasonData(PASS_TYPE_BASIC).usSeason, 12);
    EXPECT_EQ(pass->GetSeasonData(PASS_TYPE_VIP).usSeason, 12) << "the VIP pass shares the basic header";
    // An unknown type such as 7 falls back to the basic header.
    EXPECT_EQ(pass->GetSeasonData(7).usSeason, 12);
    EXPECT_EQ(pass->GetSeasonData(PASS_TYPE_HERO).usSeason, 7) << "the hero the hero pass is about";
    EXPECT_EQ(pass->GetSeasonData(PASS_TYPE_BASIC).btStartMonth, 12);
    // The outer index is the pass type and the inner one the step, counted from zero: entry 3
    // carries btStep 3.
    const auto& rewards = pass->GetSeasonReward();
    ASSERT_EQ(rewards.size(), 3u);
    ASSERT_EQ(rewards[PASS_TYPE_BASIC].size(), 5u);
    EXPECT_EQ(rewards[PASS_TYPE_BASIC][3].btStep, 3);
    EXPECT_EQ(rewards[PASS_TYPE_BASIC][3].btType, 5);
    EXPECT_EQ(rewards[PASS_TYPE_BASIC][3].usCount, 3);
    EXPECT_EQ(rewards[PASS_TYPE_HERO].size(), 3u);
    // 1 December 2026 00:00 in UTC+9, then 62 days.
    EXPECT_EQ(pass->GetSeasonEndTime(), 1796050800 + 62 * 86400);

    struct
    {
        std::uint8_t type;
        std::uint32_t number;
        bool listed;
    } const items[] = {
        {101, 1, true},   {100, 3, true},  {102, 2, true},  {5, 2, true},
        {20, 500, false}, {21, 50, false}, {101, 2, false}, {4, 1, true},
    };
    for (const auto& item : items)
        EXPECT_EQ(pass->IsCurrentSeasonItem(item.type, item.number), item.listed)
            << int(item.type) << "/" << item.number;
    // The number is cut to its low byte before the comparison: 300 - 256 = 44, which matches the
    // entry just inserted.
    pass->InsertRewardEquipList(101, 44);
    EXPECT_TRUE(pass->IsCurrentSeasonItem(101, 300)) << "numbers are taken as bytes";
}

TEST_F(PassMgrTest, ASeasonResetTakesTheNextRecordOnce)
{
    UserPassInfo first;
    first.btClearCount = 9;
    pass->SetUserPassInfo(first);
    // The reset opens the store for one more record: 20 replaces 9, and 30 is then ignored like
    // any second record.
    pass->ResetSeasonData();
    EXPECT_TRUE(pass->GetNeedUpdateUI());
    UserPassInfo second;
    second.btClearCount = 20;
    pass->SetUserPassInfo(second);
    UserPassInfo third;
    third.btClearCount = 30;
    pass->SetUserPassInfo(third);
    EXPECT_EQ(pass->GetUserPassInfo().btClearCount, 20);

    // Without a current season the reset empties the season.
    PassMgr::Release();
    // Loading the table again without SettingCurrentSeason leaves no current season, which is the
    // state the reset below has to cope with.
    ReferenceManager::Pass.Release();
    isSeasonSetting = false;
    ASSERT_TRUE(ReferenceManager::Pass.Initialize());
    pass = PassMgr::GetInstance();
    pass->ResetSeasonData();
    EXPECT_EQ(pass->GetSeasonData(PASS_TYPE_BASIC).usSeason, 0);
    EXPECT_TRUE(pass->GetSeasonReward()[PASS_TYPE_BASIC].empty());
    ASSERT_TRUE(ReferenceManager::Pass.SettingCurrentSeason(kSampleNow));
    EXPECT_EQ(PassMgr::GetInstance()->GetSeasonData(PASS_TYPE_BASIC).usSeason, 12)
        << "the manager looks for the season again until it finds one";
}
