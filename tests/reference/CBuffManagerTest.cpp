#include "Hero/CBuffManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Stands in for the player record: only its list of buff ids is read.
struct FakeUser
{
    std::vector<std::uint32_t> m_setBuffId;
};

class CountingBuff : public CBuff
{
public:
    CountingBuff(std::uint32_t id, EBuffType kind, int& released) : CBuff(id, kind), m_released(released) {}
    void Release() override { ++m_released; }

private:
    int& m_released;
};

TEST(CBuffManagerTest, NewIdsFollowAnIdInUse)
{
    CBuffManager m;
    EXPECT_EQ(m.CalculateNewBuffId(), 1u);
    for (std::uint32_t id : {5u, 6u, 8u})
        ASSERT_TRUE(m.RegisterBuff(new CBuff(id, BUFF_TYPE_STIM_PACK)));
    EXPECT_EQ(m.CalculateNewBuffId(), 7u); // 6 is taken; ids below the smallest are not tried
    auto* dup = new CBuff(6, BUFF_TYPE_STIM_PACK);
    EXPECT_FALSE(m.RegisterBuff(dup));
    delete dup;
    ASSERT_TRUE(m.RegisterBuff(new CBuff(7, BUFF_TYPE_STIM_PACK)));
    EXPECT_EQ(m.CalculateNewBuffId(), 9u);
    ASSERT_TRUE(m.RegisterBuff(new CBuff(0xFFFFFFFFu, BUFF_TYPE_STIM_PACK)));
    EXPECT_EQ(m.CalculateNewBuffId(), 9u);
}

TEST(CBuffManagerTest, FindsTheFirstBuffOfAKindInTheUsersList)
{
    CBuffManager m;
    m.RegisterBuff(new CBuff(1, BUFF_TYPE_COOKER_MAX_BARRIER));
    m.RegisterBuff(new CBuff(2, BUFF_TYPE_ELECTRIC_DEBUFF));
    m.RegisterBuff(new CBuff(3, BUFF_TYPE_COOKER_MAX_BARRIER));
    FakeUser user{{9, 3, 2, 1}}; // 9 is not registered
    EXPECT_EQ(m.FindBuffFromUserBuffList(user, BUFF_TYPE_COOKER_MAX_BARRIER), m.FindBuff(3));
    EXPECT_EQ(m.FindBuffFromUserBuffList(user, BUFF_TYPE_ELECTRIC_DEBUFF), m.FindBuff(2));
    EXPECT_EQ(m.FindBuffFromUserBuffList(user, BUFF_TYPE_STIM_PACK), nullptr);
    EXPECT_EQ(m.FindBuffFromUserBuffList(FakeUser{}, BUFF_TYPE_COOKER_MAX_BARRIER), nullptr);
}

TEST(CBuffManagerTest, DestroyOnlyRegisteredBuffs)
{
    int released = 0;
    CBuffManager m;
    auto* b = new CountingBuff(4, BUFF_TYPE_COOKER_MOVE_SPEED, released);
    ASSERT_TRUE(m.RegisterBuff(b));
    EXPECT_FALSE(m.DestroyBuff(nullptr));
    CountingBuff stranger(4, BUFF_TYPE_COOKER_MOVE_SPEED, released); // same id, other object
    EXPECT_FALSE(m.DestroyBuff(&stranger));
    EXPECT_EQ(released, 0);
    EXPECT_TRUE(m.DestroyBuff(b));
    EXPECT_EQ(released, 1);
    EXPECT_EQ(m.FindBuff(4), nullptr);
    EXPECT_EQ(m.CalculateNewBuffId(), 1u);
    m.RegisterBuff(new CountingBuff(1, BUFF_TYPE_MUSH_SLOW_DEBUFF, released));
    m.Release();
    EXPECT_EQ(released, 2);
    EXPECT_EQ(m.Size(), 0u);
}

} // namespace
