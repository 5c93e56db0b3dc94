#include "Hero/CBuffManager.h"

#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CTotemSlowDebuff.h"
#include "Hero/CWheellegSpeedUpBuff.h"
#include "Hero/ChooChooStimPackBuff.h"
#include "Reference/ItemData.h"
#include "support/TestBuffs.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

using testsupport::InsertBuff;

// The counter belongs to the test and is held by reference, so it can still be read once the buff
// is gone. It must therefore be declared before the manager that holds the buff.
class CountingBuff : public CBuff
{
public:
    CountingBuff(std::uint32_t id, EBuffType type, int& released) : m_released(released)
    {
        m_dwBuffId = id;
        m_eType = type;
    }
    void Release() override { ++m_released; }

private:
    int& m_released;
};

// A buff with fixed rates whose tick, last of all, calls the hook a test gives it: the hook may delete the
// buff.
class ScriptedBuff : public CBuff
{
public:
    ScriptedBuff(std::uint32_t id, EBuffType type, float move = 1.0f, float attack = 1.0f)
        : m_fMove(move), m_fAttack(attack)
    {
        m_dwBuffId = id;
        m_eType = type;
        // Starting at 1.0 lets two ticks of 0.5 bring a buff to exactly 0, with no rounding.
        m_fRemainTime = 1.0f;
    }
    void OnUpdate(float dt) override
    {
        // The base class counts the time down first, so the hook sees the state after this tick.
        // No member may be touched after the hook returns, since the buff may be gone by then.
        CBuff::OnUpdate(dt);
        if (onTick != nullptr)
            (*onTick)(m_dwBuffId);
    }
    float GetMoveSpeedRate() const override { return m_fMove; }
    float GetAttackSpeedRate(eWeaponDataType) const override { return m_fAttack; }

    // Not owned. It points at the test's function object, so a hook assigned after the buff was
    // added still takes effect.
    const std::function<void(std::uint32_t)>* onTick = nullptr;

private:
    float m_fMove;
    float m_fAttack;
};

TEST(CBuffManagerTest, NewIdsFollowAnIdInUse)
{
    CBuffManager m;
    EXPECT_EQ(m.CalculateNewBuffId(), 1u);
    for (std::uint32_t id : {5u, 6u, 8u})
        ASSERT_TRUE(InsertBuff(m, id, BUFF_TYPE_STIM_PACK));
    EXPECT_EQ(m.CalculateNewBuffId(), 7u); // 6 is taken; ids below the smallest are not tried
    // A taken id is refused and changes nothing, so 7 is still free for the next line.
    EXPECT_FALSE(InsertBuff(m, 6, BUFF_TYPE_STIM_PACK));
    ASSERT_TRUE(InsertBuff(m, 7, BUFF_TYPE_STIM_PACK));
    EXPECT_EQ(m.CalculateNewBuffId(), 9u);
    // The highest possible id is now in use. Taking the largest id plus one would wrap to 0, but
    // the search goes up from the smallest: 5, 6, 7 and 8 are taken, so 9 is the answer.
    ASSERT_TRUE(InsertBuff(m, 0xFFFFFFFFu, BUFF_TYPE_STIM_PACK));
    EXPECT_EQ(m.CalculateNewBuffId(), 9u);

    // With 1, 2 and 5 the first gap is 3. With 2 and 3 the search starts at 2 and ends at 4,
    // although 1 is free.
    const std::pair<std::vector<std::uint32_t>, std::uint32_t> cases[] = {{{1, 2, 5}, 3}, {{2, 3}, 4}};
    for (const auto& c : cases)
    {
        CBuffManager n;
        for (std::uint32_t id : c.first)
            ASSERT_TRUE(InsertBuff(n, id, BUFF_TYPE_STIM_PACK));
        EXPECT_EQ(n.CalculateNewBuffId(), c.second);
    }
}

TEST(CBuffManagerTest, FindsTheFirstBuffOfATypeInTheUsersList)
{
    CBuffManager m;
    InsertBuff(m, 1, BUFF_TYPE_COOKER_MAX_BARRIER);
    InsertBuff(m, 2, BUFF_TYPE_ELECTRIC_DEBUFF);
    InsertBuff(m, 3, BUFF_TYPE_COOKER_MAX_BARRIER);
    UserInfor user;
    // The set has no fixed order, so only one of its ids has the barrier type. The result then
    // does not depend on which id is visited first.
    user.setBuffId = {9, 3, 2}; // 9 is not registered; 1 is another user's
    EXPECT_EQ(m.FindBuffFromUserBuffList(user, BUFF_TYPE_COOKER_MAX_BARRIER), m.FindBuff(3));
    EXPECT_EQ(m.FindBuffFromUserBuffList(user, BUFF_TYPE_ELECTRIC_DEBUFF), m.FindBuff(2));
    EXPECT_EQ(m.FindBuffFromUserBuffList(user, BUFF_TYPE_STIM_PACK), nullptr);
    UserInfor bare;
    EXPECT_EQ(m.FindBuffFromUserBuffList(bare, BUFF_TYPE_COOKER_MAX_BARRIER), nullptr);
}

TEST(CBuffManagerTest, DestroyOnlyRegisteredBuffs)
{
    int released = 0;
    CBuffManager m;
    auto* b = new CountingBuff(4, BUFF_TYPE_COOKER_MOVE_SPEED, released);
    ASSERT_TRUE(m.InsertBuff(4, b));
    EXPECT_FALSE(m.DestroyBuff(nullptr));
    // Destroying has to compare the object and not just its id. Otherwise this call would remove
    // the registered buff 4 through a stack object.
    CountingBuff stranger(4, BUFF_TYPE_COOKER_MOVE_SPEED, released); // same id, other object
    EXPECT_FALSE(m.DestroyBuff(&stranger));
    EXPECT_EQ(released, 0);
    EXPECT_TRUE(m.DestroyBuff(b));
    EXPECT_EQ(released, 1);
    EXPECT_EQ(m.FindBuff(4), nullptr);
    // With no buffs left, ids start from 1 again.
    EXPECT_EQ(m.CalculateNewBuffId(), 1u);
    m.InsertBuff(1, new CountingBuff(1, BUFF_TYPE_MUSH_SLOW_DEBUFF, released));
    m.InsertMapBuff(9, new CountingBuff(9, BUFF_TYPE_MAP_MOVE_SPEED, released));
    // One release empties both the ordinary and the map buffs, which takes the count from 1 to 3.
    m.Release();
    EXPECT_EQ(released, 3);
    EXPECT_EQ(m.Size(), 0u);
    EXPECT_EQ(m.FindMapBuff(9), nullptr);
    // A start without a release first loses nothing either.
    m.InsertBuff(2, new CountingBuff(2, BUFF_TYPE_MUSH_SLOW_DEBUFF, released));
    m.Initialize();
    EXPECT_EQ(released, 4);
    EXPECT_EQ(m.FindBuff(2), nullptr);
}

TEST(CBuffManagerTest, CreatesEachTypeUnderItsIdAndNothingElse)
{
    CBuffManager m;
    // Types 1 to 8 get the ids 11 to 18, so below, id 11 is type 1, id 12 is type 2 and id 15 is
    // type 5.
    for (std::uint32_t type = 1; type <= 8; ++type)
    {
        CBuff* buff = m.CreateBuff(10 + type, type);
        ASSERT_NE(buff, nullptr) << type;
        EXPECT_EQ(buff->GetBuffType(), static_cast<EBuffType>(type));
        EXPECT_EQ(buff->GetBuffId(), 10 + type);
        EXPECT_EQ(m.FindBuff(10 + type), buff);
        EXPECT_FALSE(buff->IsExpired());
    }
    EXPECT_NE(dynamic_cast<CWheellegSpeedUpBuff*>(m.FindBuff(11)), nullptr);
    EXPECT_NE(dynamic_cast<ChooChooStimPackBuff*>(m.FindBuff(12)), nullptr);
    EXPECT_FLOAT_EQ(m.FindBuff(15)->GetRemainTime(), 10.0f) << "damage reduction";
    // Type 10 is left out of the refused types here; it is accepted further down as a map buff.
    for (std::uint32_t type : {0u, 9u, 11u, 12u})
        EXPECT_EQ(m.CreateBuff(30 + type, type), nullptr) << type;
    // Asking for type 2 under the id of the type 1 buff must neither replace that buff nor add
    // one, so the size stays at 8.
    EXPECT_EQ(m.CreateBuff(11, 2), nullptr) << "the id is taken";
    EXPECT_NE(dynamic_cast<CWheellegSpeedUpBuff*>(m.FindBuff(11)), nullptr) << "the first buff stays";
    EXPECT_EQ(m.Size(), 8u);
    EXPECT_EQ(m.CreateMapBuff(8), nullptr);
    ASSERT_NE(m.CreateMapBuff(10), nullptr);
    EXPECT_EQ(m.FindMapBuff(10)->GetBuffId(), 10u) << "a map buff's id is its type";
}

// Products of rates over a user's ids: a type counts once (the first met), expired buffs and ids without a
// buff not at all, and types of 16 and above are never held back by the 16-bit mask.
TEST(CBuffManagerTest, RateProducts)
{
    CBuffManager m;
    m.InsertBuff(1, new ScriptedBuff(1, BUFF_TYPE_WHEELLEG_SPEED_UP, 2.0f, 0.5f));
    m.InsertBuff(2, new ScriptedBuff(2, BUFF_TYPE_WHEELLEG_SPEED_UP, 2.0f, 0.5f));
    m.InsertBuff(3, new ScriptedBuff(3, BUFF_TYPE_TOTEM_SLOW_DEBUFF, 0.5f, 0.0f));
    m.InsertBuff(4, new ScriptedBuff(4, BUFF_TYPE_MUSH_SLOW_DEBUFF, 0.1f, 0.1f));
    // If this expired buff were counted, its rates of 0.1 would show up clearly in the products.
    m.FindBuff(4)->SetExpired(true);
    m.InsertBuff(5, new ScriptedBuff(5, static_cast<EBuffType>(16), 3.0f, 3.0f));
    m.InsertBuff(6, new ScriptedBuff(6, static_cast<EBuffType>(16), 3.0f, 3.0f));
    m.InsertBuff(7, new ScriptedBuff(7, static_cast<EBuffType>(20), 1.5f, 1.5f));

    // The scripted buffs ignore the weapon kind, but the manager needs a weapon in the current
    // slot before it asks for an attack rate. The first loop relies on a new user having slot 0
    // selected.
    StWeaponData rifle{};
    rifle.m_byWeaponType = 2;
    struct Case
    {
        std::vector<unsigned int> ids;
        float move;
        float attack;
    };
    // Ids 1 and 2 share type and rates, so either may be met first and the move rate is 2.0, not
    // 4.0. Ids 1 and 3 give 2.0 * 0.5 = 1.0 for moving and 0.5 * 1 for attacking. Ids 5, 6 and 7
    // give 3.0 * 3.0 * 1.5 = 13.5, although 5 and 6 have the same type.
    const Case cases[] = {
        {{}, 1.0f, 1.0f},          {{1, 2}, 2.0f, 0.5f}, // one of a type
        {{1, 3}, 1.0f, 0.5f},                            // two types multiply; a rate of 0 counts as 1
        {{3, 4, 99}, 0.5f, 1.0f},                        // expired and unknown ids count nothing
        {{5, 6, 7}, 13.5f, 13.5f},                       // 16 and above: every one counts
    };
    UserInfor user;
    user.pWeaponData[0] = &rifle;
    for (const Case& c : cases)
    {
        user.setBuffId = std::unordered_set<unsigned int>(c.ids.begin(), c.ids.end());
        SCOPED_TRACE(c.ids.size());
        EXPECT_FLOAT_EQ(m.CalcBuffedMoveSpeed(user), c.move);
        EXPECT_FLOAT_EQ(m.CalcBuffedAttackSpeed(user), c.attack);
    }
    // Outside slots 0 and 1, or without a weapon in the slot, no weapon kind can be asked: 1.0.
    user.setBuffId = {1};
    // Slot 1 is valid but empty, while 2 and 7 are out of range. Buff 1 has an attack rate of 0.5,
    // so a result of 1.0 shows that it was skipped.
    for (unsigned char slot : {1, 2, 7})
    {
        user.btCurWeaponSlot = slot;
        EXPECT_FLOAT_EQ(m.CalcBuffedAttackSpeed(user), 1.0f) << int(slot);
    }
}

TEST(CBuffManagerTest, CancelTakesOneUserOffAWheelBuffAndDestroysOthers)
{
    CBuffManager m;
    UserInfor users[3];
    CBuff* wheel = m.CreateBuff(4, BUFF_TYPE_WHEELLEG_SPEED_UP);
    ASSERT_NE(wheel, nullptr);
    for (unsigned int i = 0; i < 3; ++i)
    {
        // The link is stored on both sides, in the user's id set and in the buff's target list.
        // Cancelling has to undo both for this user and leave the other two linked.
        users[i].uUserSeq = 20 + i;
        users[i].setBuffId.insert(4);
        wheel->AddTargetUserSeq(20 + i);
    }
    EXPECT_TRUE(m.CancelBuffFromUser(&users[1], 4));
    ASSERT_EQ(m.FindBuff(4), wheel);
    EXPECT_EQ(wheel->GetTargetUserSeqs(), (std::vector<std::uint32_t>{20, 22}));
    EXPECT_EQ(users[1].setBuffId.count(4), 0u);
    EXPECT_EQ(users[0].setBuffId.count(4), 1u);
    EXPECT_FALSE(m.CancelBuffFromUser(&users[1], 4)) << "no longer in the user's set";
    EXPECT_FALSE(m.CancelBuffFromUser(nullptr, 4));
    EXPECT_EQ(wheel->GetTargetUserSeqs().size(), 2u);

    // Unlike the wheel buff, a stim pack is destroyed as a whole when one user cancels it.
    CBuff* stim = m.CreateBuff(5, BUFF_TYPE_STIM_PACK);
    ASSERT_NE(stim, nullptr);
    users[0].setBuffId.insert(5);
    EXPECT_TRUE(m.CancelBuffFromUser(&users[0], 5));
    EXPECT_EQ(m.FindBuff(5), nullptr);
    EXPECT_EQ(users[0].setBuffId.count(5), 0u);
    // An id in the set without a buff only leaves the set.
    users[2].setBuffId.insert(77);
    EXPECT_TRUE(m.CancelBuffFromUser(&users[2], 77));
    EXPECT_EQ(users[2].setBuffId.count(77), 0u);
}

class BuffTickTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests reach users through Manager::User(), which needs the services started. The
        // offline flag is static, so it is reset here and again in TearDown to keep one test from
        // changing the next.
        Manager::Initialize();
        Cloud::NetData::SetIsOffline(false);
    }
    void TearDown() override
    {
        // The buffs go while the services and the hook they point to still exist. Members are
        // destroyed in reverse order, so without this call the hook would be gone before the
        // manager.
        m.Release();
        Cloud::NetData::SetIsOffline(false);
        Manager::Finalize();
    }
    ScriptedBuff* Add(std::uint32_t id)
    {
        auto* buff = new ScriptedBuff(id, BUFF_TYPE_TOTEM_SLOW_DEBUFF);
        buff->onTick = &hook;
        EXPECT_TRUE(m.InsertBuff(id, buff));
        return buff;
    }

    CBuffManager m;
    std::vector<std::uint32_t> ticked;
    std::function<void(std::uint32_t)> hook = [this](std::uint32_t id) { ticked.push_back(id); };
};

TEST_F(BuffTickTest, ABuffDestroyingItselfOrAnotherLeavesTheWalkIntact)
{
    for (std::uint32_t id : {1u, 2u, 3u, 4u, 6u})
        Add(id);
    // Buffs 1 to 4 and 6 are already registered, and they see this new hook because they hold a
    // pointer to the fixture's member.
    hook = [this](std::uint32_t id)
    {
        ticked.push_back(id);
        if (id == 2)
        {
            m.DestroyBuff(m.FindBuff(3)); // the next in the walk
            m.DestroyBuff(m.FindBuff(2)); // itself
        }
        else if (id == 4)
        {
            m.DestroyBuff(m.FindBuff(1)); // behind the walk
            Add(5);                       // ahead of it: ticks in this walk
        }
    };
    // A tick of 0.1 leaves 0.9 on each buff, so nothing expires and only the hook removes buffs.
    m.OnUpdate(0.1f);
    // Buff 3 is destroyed before its turn, and buff 5 is added during the tick of 4 and still gets
    // its own. Five buffs less 1, 2 and 3 plus the new 5 leave 4, 5 and 6.
    EXPECT_EQ(ticked, (std::vector<std::uint32_t>{1, 2, 4, 5, 6}));
    EXPECT_EQ(m.Size(), 3u);
}

TEST_F(BuffTickTest, ExpiredBuffsStayOnlineAndGoOffline)
{
    // OnUpdate is given no user, so this one has to be registered with the user manager for the
    // offline cleanup to reach its id set.
    UserInfor* user = Manager::User()->AllocUser(9);
    ScriptedBuff* shortOne = Add(1);
    ScriptedBuff* longOne = Add(2);
    // Four ticks of 0.5 leave 3.0 here, so this buff outlives the test and shows that only expired
    // ones are removed.
    longOne->SetRemainTime(5.0f);
    user->setBuffId = {1, 2};
    m.OnUpdate(0.5f);
    EXPECT_FALSE(shortOne->IsExpired());
    EXPECT_FLOAT_EQ(shortOne->GetRemainTime(), 0.5f);
    m.OnUpdate(0.5f);
    EXPECT_TRUE(shortOne->IsExpired()) << "at 0 the buff expires";
    EXPECT_EQ(m.FindBuff(1), shortOne) << "online it waits for the server's destroy";
    m.OnUpdate(0.5f);
    EXPECT_FLOAT_EQ(shortOne->GetRemainTime(), 0.0f) << "an expired buff no longer counts down";

    Cloud::NetData::SetIsOffline(true);
    // The buff expired two ticks ago while online. The first offline tick removes it and also
    // takes its id out of the user's set.
    m.OnUpdate(0.5f);
    EXPECT_EQ(m.FindBuff(1), nullptr);
    EXPECT_EQ(user->setBuffId, (std::unordered_set<unsigned int>{2}));
    EXPECT_EQ(m.FindBuff(2), longOne);
}

} // namespace
