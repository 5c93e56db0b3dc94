#include "System/CharStatusCalculator.h"
#include "Cloud/GameData.h"
#include "Common/UserInfor.h"
#include "Hero/CBuffManager.h"
#include "Reference/ReferenceManager.h"
#include "support/OfflineServerRig.h"

#include <gtest/gtest.h>

namespace
{

// A map-wide buff of the maximum-HP kind with a fixed rate.
class MaxHpBuff : public CBuff
{
public:
    MaxHpBuff(float rate) : CBuff(BUFF_TYPE_MAP_MAX_HP, BUFF_TYPE_MAP_MAX_HP), m_fRate(rate) {}
    float GetMaxHpRate() const override { return m_fRate; }

private:
    float m_fRate;
};

class CharStatusCalculatorTest : public ::testing::Test
{
protected:
    testsupport::OfflineServerRig rig; // hero h: HP 100 + h
};

TEST_F(CharStatusCalculatorTest, MaximumHpByHero)
{
    EXPECT_EQ(CharStatusCalculator::GetMaxHP(0, 17), 1);
    EXPECT_EQ(CharStatusCalculator::GetMaxHP(29, 17), 1);
    EXPECT_EQ(CharStatusCalculator::GetMaxHP(7, 17), 107);
    EXPECT_EQ(CharStatusCalculator::GetMaxHP(7, 0), 107);
    Cloud::GameData::SetIsPlayingBattleRoyal(true);
    EXPECT_EQ(CharStatusCalculator::GetMaxHP(7, 17), 207);
    // The table's 32-bit values are held to 16 bits rather than wrapped.
    ReferenceManager::Character.Characters().GetData(7)->m_nMaxHP = 40000;
    EXPECT_EQ(CharStatusCalculator::GetMaxHP(7, 17), 32767);
    ReferenceManager::Character.Characters().GetData(8)->m_nSkillDamage = -50000;
    EXPECT_EQ(CharStatusCalculator::GetSkillDamage(8), -32768);
}

TEST_F(CharStatusCalculatorTest, MapBuffsScaleAUsersMaximumOnce)
{
    UserInfor& user = rig.AddUser(1, 0, 7);
    EXPECT_EQ(CharStatusCalculator::GetMaxHP(user, 17), 107) << "no buff manager";
    CBuffManager buffs;
    EXPECT_EQ(CharStatusCalculator::GetMaxHP(user, 17), 107);
    ASSERT_TRUE(buffs.InsertMapBuff(BUFF_TYPE_MAP_MAX_HP, new MaxHpBuff(1.5f)));
    EXPECT_EQ(CharStatusCalculator::GetMaxHP(user, 17), 160); // 160.5 truncated
    // One buff per kind: a second of the same kind is refused.
    MaxHpBuff* second = new MaxHpBuff(2.0f);
    EXPECT_FALSE(buffs.InsertMapBuff(BUFF_TYPE_MAP_MAX_HP, second));
    delete second;
    buffs.FindMapBuff(BUFF_TYPE_MAP_MAX_HP)->SetExpired(true);
    EXPECT_EQ(CharStatusCalculator::GetMaxHP(user, 17), 107) << "an expired buff no longer counts";
}

TEST_F(CharStatusCalculatorTest, SkillObjectHpComesFromEachHerosOwnArgument)
{
    // Overrides of the rig's table: 13 -> 400, 15 -> 300, 21 -> 350, 23 (second) -> 800, 27 -> 600; hero 26's
    // third argument is 2.6.
    const std::pair<int, short> cases[] = {{13, 400}, {15, 300}, {21, 350}, {23, 800},
                                           {27, 600}, {26, 2},   {1, 0},    {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CharStatusCalculator::GetSkillObjectMaxHP(static_cast<unsigned char>(c.first)), c.second)
            << c.first;
    EXPECT_EQ(CharStatusCalculator::GetMaxBarrier(3), 50);
    EXPECT_EQ(CharStatusCalculator::GetBarrierRecovery(3), 7);
    EXPECT_EQ(CharStatusCalculator::GetSkillDamage(17), 34);
}

} // namespace
