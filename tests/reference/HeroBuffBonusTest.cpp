#include "ReferenceFixture.h"

using reftest::ReferenceTest;
using reftest::SetText;

namespace
{

StCharacterData Hero(std::int32_t number, const char* name, std::int32_t hp)
{
    StCharacterData h{};
    h.m_nHeroNumber = number;
    SetText(h.m_szName, name);
    h.m_nPrice = 1000 * number;
    h.m_byOnSale = 1;
    h.m_nMaxHP = hp;
    h.m_nMaxBarrier = 50;
    h.m_nBarrierRecovery = 10;
    h.m_fBarrierTime1 = 4;
    h.m_fBarrierTime2 = 0.5f;
    h.m_fMoveSpeed = 6;
    h.m_fJumpSpeed = 9;
    h.m_fThrow = 20;
    h.m_nSkillDamage = 40;
    h.m_fSkillCoolTime = 12;
    h.m_fArg1 = 1;
    h.m_fArg2 = 2;
    h.m_fArg3 = 3;
    h.m_fArg4 = 4;
    h.m_fArg5 = 5;
    return h;
}

class HeroTableTest : public ReferenceTest
{
};

TEST_F(HeroTableTest, GettersAnswerForHeroesOneToTwentyEight)
{
    Write<StCharacterData>("character.dat",
                           {Hero(0, "zero", 1), Hero(1, "Wheeler", 150), Hero(28, "Last", 170),
                            Hero(29, "beyond", 2), Hero(3, "Brick", 200)});
    CCharacterRef& c = ReferenceManager::Character;
    ASSERT_TRUE(c.Initialize());
    EXPECT_EQ(c.GetCharName(1), "Wheeler");
    EXPECT_EQ(c.GetPrice(3), 3000);
    EXPECT_EQ(c.IsOnSale(3), 1);
    EXPECT_EQ(c.GetMaxHP(28), 170);
    EXPECT_EQ(c.GetMaxBarrier(1), 50);
    EXPECT_EQ(c.GetBarrierRecovery(1), 10);
    EXPECT_FLOAT_EQ(c.GetBarrierTime1(1), 4);
    EXPECT_FLOAT_EQ(c.GetBarrierTime2(1), 0.5f);
    EXPECT_FLOAT_EQ(c.GetMoveSpeed(1), 6);
    EXPECT_FLOAT_EQ(c.GetJumpSpeed(1), 9);
    EXPECT_FLOAT_EQ(c.GetThrow(1), 20);
    EXPECT_EQ(c.GetSkillDamage(1), 40);
    EXPECT_FLOAT_EQ(c.GetSkillCoolTime(1), 12);
    EXPECT_FLOAT_EQ(c.GetArg1(3), 1);
    EXPECT_FLOAT_EQ(c.GetArg2(3), 2);
    EXPECT_FLOAT_EQ(c.GetArg3(3), 3);
    EXPECT_FLOAT_EQ(c.GetArg4(3), 4);
    EXPECT_FLOAT_EQ(c.GetArg5(3), 5);
    // Outside 1-28 nothing answers, even with a record; inside without a record neither.
    for (std::uint8_t h : {std::uint8_t(0), std::uint8_t(29), std::uint8_t(255), std::uint8_t(2)})
    {
        SCOPED_TRACE(int(h));
        EXPECT_EQ(c.GetCharName(h), "");
        EXPECT_EQ(c.GetMaxHP(h), 0);
        EXPECT_EQ(c.IsOnSale(h), 0);
        EXPECT_EQ(c.GetArg5(h), 0.0f);
    }
}

TEST_F(HeroTableTest, TheServersCopyAnswersAtOnceAndTheFillingInterfaceWorks)
{
    Write<StCharacterData>("character.dat", {Hero(1, "Wheeler", 150)});
    CCharacterRef& c = ReferenceManager::Character;
    ASSERT_TRUE(c.Initialize());
    const std::vector<StCharacterData> fresh = {Hero(1, "Wheeler", 175), Hero(2, "Choo", 140)};
    ASSERT_TRUE(c.Characters().Replace(reinterpret_cast<const std::uint8_t*>(fresh.data()),
                                       fresh.size() * sizeof(StCharacterData), fresh.size()));
    EXPECT_EQ(c.GetMaxHP(1), 175);
    EXPECT_EQ(c.GetCharName(2), "Choo");
    EXPECT_EQ(+c.Characters().GetHeader().m_nRecordSize, 165u);

    CCharacterRef filled;
    ASSERT_NE(filled.AllocChar(165, 1, 165), nullptr);
    filled.InsertChar(0, Hero(7, "Sparky", 130));
    EXPECT_EQ(filled.GetMaxHP(7), 130);
    filled.Release();
    EXPECT_EQ(filled.GetMaxHP(7), 0);
}

TEST_F(HeroTableTest, BuffTable)
{
    Write<StBuffData>("buff.dat",
                      {StBuffData{6, 8, 1.25f, 0}, StBuffData{8, 4, 1, 0.5f}, StBuffData{6, 9, 1.5f, 0}});
    BuffRef& b = ReferenceManager::Buff;
    EXPECT_FALSE(b.IsLoad());
    ASSERT_TRUE(b.Initialize());
    EXPECT_TRUE(b.IsLoad());
    EXPECT_FLOAT_EQ(b.GetfBuffDuration(6), 9); // the later record of the id
    EXPECT_FLOAT_EQ(b.GetfArg1(6), 1.5f);
    EXPECT_FLOAT_EQ(b.GetfArg2(8), 0.5f);
    EXPECT_EQ(b.GetfBuffDuration(7), 0.0f);
    EXPECT_EQ(b.GetfArg1(7), 0.0f);
    EXPECT_EQ(b.GetfArg2(0xFFFFFFFFu), 0.0f);

    BuffRef filled;
    ASSERT_NE(filled.AllocBuffData(16, 1, 16), nullptr);
    filled.InsertBuffData(0, StBuffData{-1, 3, 0, 0});
    EXPECT_FLOAT_EQ(filled.GetfBuffDuration(0xFFFFFFFFu), 3); // the id is the signed key
    ReferenceManager::Release();
    EXPECT_FALSE(b.IsLoad());
}

TEST_F(HeroTableTest, DailyBonusTables)
{
    Write<StDailyBonusItemData>("DailyBonusItem.dat",
                                {StDailyBonusItemData{1, 1, 500}, StDailyBonusItemData{2, 0, 0}});
    Write<StDailyBonusData>(
        "DailyBonus.dat", {StDailyBonusData{1, 1, 0}, StDailyBonusData{2, 0, 1}, StDailyBonusData{3, 2, 9}});
    DailyBonusRef& d = ReferenceManager::DailyBonus;
    ASSERT_TRUE(d.Initialize());
    EXPECT_EQ(d.Days().GetDataCount(), 3);
    const StDailyBonusData* day2 = d.Days().GetData(2);
    ASSERT_NE(day2, nullptr);
    EXPECT_EQ(+day2->m_nFirstReward, 0);
    ASSERT_NE(d.BonusItems().GetData(day2->m_nSecondReward), nullptr);
    EXPECT_EQ(+d.BonusItems().GetData(day2->m_nSecondReward)->m_nAmount, 500);
    ASSERT_NE(d.BonusItems().GetData(2), nullptr);
    EXPECT_EQ(+d.BonusItems().GetData(2)->m_byRewardKind, 0);
    const StDailyBonusData* day3 = d.Days().GetData(3);
    ASSERT_NE(day3, nullptr);
    EXPECT_EQ(d.BonusItems().GetData(day3->m_nSecondReward), nullptr);
    EXPECT_EQ(d.Days().GetData(4), nullptr);

    DailyBonusRef filled;
    ASSERT_NE(filled.AllocDailyBonusItem(9, 1, 9), nullptr);
    ASSERT_NE(filled.AllocDailyBonus(12, 1, 12), nullptr);
    filled.InsertItem(0, StDailyBonusItemData{5, 2, 30});
    filled.InsertItem(0, StDailyBonusData{1, 5, 0});
    const StDailyBonusData* filledDay = filled.Days().GetData(1);
    ASSERT_NE(filledDay, nullptr);
    const StDailyBonusItemData* filledItem = filled.BonusItems().GetData(filledDay->m_nFirstReward);
    ASSERT_NE(filledItem, nullptr);
    EXPECT_EQ(+filledItem->m_nAmount, 30);
    ReferenceManager::Release();
    EXPECT_EQ(d.Days().GetDataCount(), 0);
    EXPECT_EQ(d.BonusItems().GetDataCount(), 0);
}

} // namespace
