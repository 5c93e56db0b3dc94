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

class PassMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        isSeasonSetting = false;
        ASSERT_TRUE(ReferenceManager::Pass.Initialize());
        ASSERT_TRUE(ReferenceManager::Pass.SettingCurrentSeason(kSampleNow));
        PassMgr::Release();
        pass = PassMgr::GetInstance();
        basic = PassMgr::GetRewardCount(PASS_TYPE_BASIC);
        hero = PassMgr::GetRewardCount(PASS_TYPE_HERO);
        ASSERT_GT(basic, 0);
        ASSERT_GT(hero, 0);
    }
    void TearDown() override
    {
        PassMgr::Release();
        ReferenceManager::Pass.Release();
        isSeasonSetting = false;
    }
    static std::uint32_t AllSteps(int count) { return count >= 32 ? ~0u : (1u << count) - 1u; }

    pf::test::Rig rig;
    PassMgr* pass = nullptr;
    int basic = 0;
    int hero = 0;
};

} // namespace

TEST_F(PassMgrTest, UnclaimedUnlockedStepsMarkThePass)
{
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
    pass->IncreaseClearCount(4);
    EXPECT_EQ(pass->GetUserPassInfo().btClearCount, 80);
    pass->IncreaseClearCount(4);
    EXPECT_EQ(pass->GetUserPassInfo().btClearCount, 80);
    pass->SetRewardState(3, ~0u);
    EXPECT_FALSE(pass->GetRewardState(3, 0)) << "no fourth pass";
    EXPECT_FALSE(pass->GetRewardState(PASS_TYPE_BASIC, 40));
}
