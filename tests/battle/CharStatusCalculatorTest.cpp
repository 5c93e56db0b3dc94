/*
 * Checks the hero, weapon and buff arithmetic of CharStatusCalculator and CBuffManager against
 * hand-made tables. The first fixture works on the rig's hero table. The second replaces that
 * table with 28 rows whose numbers encode hero and argument, so an expected value can be worked
 * out from those two numbers alone. Game mode, tutorial flag, clock and reference tables are
 * process-wide and reach the calculator without being passed in, so a test must set them before
 * the call and they outlast it unless reset. A user's buffs take two steps: registration in the
 * manager, then the id in the user's own set.
 */
#include "System/CharStatusCalculator.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CBuffManager.h"
#include "Mode/ModeMgr.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "support/OfflineServerRig.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace
{

// A map-wide buff of the maximum-HP kind with a fixed rate.
class MaxHpBuff : public CBuff
{
public:
    MaxHpBuff(float rate) : m_fRate(rate)
    {
        m_dwBuffId = BUFF_TYPE_MAP_MAX_HP;
        m_eType = BUFF_TYPE_MAP_MAX_HP;
    }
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
    // Heroes 0 and 29 lie just outside the valid range 1-28. They yield 1 rather than 0, and no
    // table row is needed for them.
    EXPECT_EQ(CharStatusCalculator::GetMaxHP(0, 17), 1);
    EXPECT_EQ(CharStatusCalculator::GetMaxHP(29, 17), 1);
    EXPECT_EQ(CharStatusCalculator::GetMaxHP(7, 17), 107);
    EXPECT_EQ(CharStatusCalculator::GetMaxHP(7, 0), 107);
    Cloud::GameData::SetIsPlayingBattleRoyal(true);
    // Battle royal raises the maximum by 100: 107 becomes 207.
    EXPECT_EQ(CharStatusCalculator::GetMaxHP(7, 17), 207);
    // The table's 32-bit values are held to 16 bits rather than wrapped.
    ReferenceManager::Character.Characters().GetData(7)->m_nMaxHP = 40000;
    // Battle royal is still on, so the limit has to hold for the raised value too. Cut to 16 bits
    // unclamped, 40000 would come out as -25536.
    EXPECT_EQ(CharStatusCalculator::GetMaxHP(7, 17), 32767);
    // The lower end of the same rule: unclamped, -50000 would wrap to the positive 15536.
    ReferenceManager::Character.Characters().GetData(8)->m_nSkillDamage = -50000;
    EXPECT_EQ(CharStatusCalculator::GetSkillDamage(8), -32768);
}

TEST_F(CharStatusCalculatorTest, MapBuffsScaleAUsersMaximumOnce)
{
    UserInfor& user = rig.AddUser(1, 0, 7);
    // This check must come before the manager below is constructed, because it covers the
    // calculator running with none in existence.
    EXPECT_EQ(CharStatusCalculator::GetMaxHP(user, 17), 107) << "no buff manager";
    // The manager is never handed to the calculator; constructing it is enough for it to be found.
    // While it is empty the factor stays 1.
    CBuffManager buffs;
    EXPECT_EQ(CharStatusCalculator::GetMaxHP(user, 17), 107);
    // An accepted buff belongs to the manager, so the test does not delete it.
    ASSERT_TRUE(buffs.InsertMapBuff(BUFF_TYPE_MAP_MAX_HP, new MaxHpBuff(1.5f)));
    // Applying the rate twice would give 107 x 1.5 x 1.5 = 240 instead.
    EXPECT_EQ(CharStatusCalculator::GetMaxHP(user, 17), 160); // 160.5 truncated
    // One buff per kind: a second of the same kind is refused.
    MaxHpBuff* second = new MaxHpBuff(2.0f);
    EXPECT_FALSE(buffs.InsertMapBuff(BUFF_TYPE_MAP_MAX_HP, second));
    // A refused buff stays with the caller, who has to free it.
    delete second;
    // The expired buff is still registered and can still be found; the flag alone takes it out of
    // the calculation.
    buffs.FindMapBuff(BUFF_TYPE_MAP_MAX_HP)->SetExpired(true);
    EXPECT_EQ(CharStatusCalculator::GetMaxHP(user, 17), 107) << "an expired buff no longer counts";
}

TEST_F(CharStatusCalculatorTest, SkillObjectHpComesFromEachHerosOwnArgument)
{
    // Overrides of the rig's table: 13 -> 400, 15 -> 300, 21 -> 350, 23 (second) -> 800, 27 -> 600; hero 26's
    // third argument is 2.6.
    const std::pair<int, short> cases[] = {{13, 400}, {15, 300}, {21, 350}, {23, 800},
                                           {27, 600}, {26, 2},   {1, 0},    {0, 0}};
    // Heroes 1 and 0 show the fallback of 0, and hero 26 shows that a fractional argument is
    // truncated: 2.6 gives 2.
    for (const auto& c : cases)
        EXPECT_EQ(CharStatusCalculator::GetSkillObjectMaxHP(static_cast<unsigned char>(c.first)), c.second)
            << c.first;
    EXPECT_EQ(CharStatusCalculator::GetMaxBarrier(3), 50);
    EXPECT_EQ(CharStatusCalculator::GetBarrierRecovery(3), 7);
    EXPECT_EQ(CharStatusCalculator::GetSkillDamage(17), 34);
}

} // namespace

namespace
{

// Values for a user's uState. Each is a single bit, and the tests below set one at a time.
constexpr unsigned int kJump = 2, kSkill = 256;

// A buff of any kind with fixed rates.
class RateBuff : public CBuff
{
public:
    // The id is separate from the kind, so two buffs of one kind can be registered side by side
    // under different ids. The default attack rate of 1 leaves attack speed products unchanged.
    RateBuff(std::uint32_t id, EBuffType kind, float move, float attack = 1.0f)
        : m_fMove(move), m_fAttack(attack)
    {
        m_dwBuffId = id;
        m_eType = kind;
    }
    float GetMoveSpeedRate() const override { return m_fMove; }
    // The weapon type is ignored, so any dependence on the weapon seen in a test comes from the
    // manager and not from this buff.
    float GetAttackSpeedRate(eWeaponDataType) const override { return m_fAttack; }

private:
    float m_fMove;
    float m_fAttack;
};

// Hero h's argument k (1-5) is h + k / 10, so every value tells which argument it came from.
StCharacterData ArgHero(int h)
{
    // Value-initialised, so a column not assigned below reads as 0.
    StCharacterData r{};
    r.m_nHeroNumber = h;
    r.m_nMaxHP = 100 + h;
    r.m_nMaxBarrier = 40 + h;
    r.m_fMoveSpeed = 6.0f;
    r.m_fJumpSpeed = 9.0f;
    // The two columns start from different bases so that a mix-up shows: hero 5 has 25 here and 15
    // as cool time.
    r.m_fThrow = 20.0f + static_cast<float>(h);
    r.m_fSkillCoolTime = 10.0f + static_cast<float>(h);
    r.m_fBarrierTime1 = 4.0f;
    r.m_fBarrierTime2 = 0.5f;
    const float base = static_cast<float>(h);
    r.m_fArg1 = base + 0.1f;
    r.m_fArg2 = base + 0.2f;
    r.m_fArg3 = base + 0.3f;
    r.m_fArg4 = base + 0.4f;
    r.m_fArg5 = base + 0.5f;
    return r;
}

// The value ArgHero stored for argument k, so Arg(6, 2) is 6.2. A k of 0 means the hero has no
// such argument and gives 0, not the bare hero number. The largest valid k is 5.
float Arg(int hero, int k)
{
    const float tenths[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    return k == 0 ? 0.0f : static_cast<float>(hero) + tenths[k];
}

class HeroValuesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These flags are static and may still be set from an earlier test; MaximumHpByHero, for
        // one, turns battle royal on.
        Cloud::GameData::SetIsTutorial(false);
        Cloud::GameData::SetIsPlayingBattleRoyal(false);
        Cloud::MapData::SetMode(0);
        Cloud::CharData::SetBladeContinuousSkillCool(false);
        std::vector<StCharacterData> heroes;
        for (int h = 1; h <= 28; ++h)
            heroes.push_back(ArgHero(h));
        // The table takes raw bytes, so the byte size must equal the row count times the size of
        // one row.
        ReferenceManager::Character.Characters().Replace(reinterpret_cast<const std::uint8_t*>(heroes.data()),
                                                         heroes.size() * sizeof(StCharacterData),
                                                         heroes.size());
        std::memset(&rifle, 0, sizeof rifle);
        // With the table's move speed of 6 this gives every hero a base speed of 3 while the rifle
        // is in hand.
        rifle.m_fMoveSpeedRate = 0.5f;
        rifle.m_fShootDelay = 0.2f;
        rifle.m_byWeaponType = 2;
        user.btChar = 1;
        // The user points at the fixture's rifle, so a test that changes a rifle field changes
        // what the calculator reads for this user.
        user.pWeaponData[0] = &rifle;
    }
    void TearDown() override
    {
        // The made-up rows must not reach tests that run later in the same process.
        ReferenceManager::Character.Release();
        ReferenceManager::Buff.Release();
        Cloud::GameData::SetIsTutorial(false);
        Cloud::MapData::SetMode(0);
        Cloud::CharData::SetBladeContinuousSkillCool(false);
        Cloud::GameData::SetGameTime(0.0f);
    }
    // Registers the buff under its id; false (the buff freed) when the id is taken.
    bool Insert(CBuff* buff)
    {
        if (buffs.InsertBuff(buff->GetBuffId(), buff))
            return true;
        delete buff;
        return false;
    }

    // Members are destroyed in reverse order: the user goes before the rifle it points to, and the
    // manager goes last. Unlike in the first fixture, a manager exists for the whole of each test.
    CBuffManager buffs;
    StWeaponData rifle{};
    UserInfor user;
};

// The argument number behind each skill value, hero by hero (0: the hero has none). Ranges of heroes 1,
// 11 and 18 are their rate x 36.
struct HeroArgs
{
    // Apart from hero, each column holds an argument number, not a value. Hero 26 has objectHp 3,
    // so its expected HP is 26.3 truncated to 26.
    int hero, holding, moveRate, range, minDamage, invoke, objectHp, detect, attack;
};
// Every hero from 1 to 28 has a row. All-zero rows such as those of heroes 2 and 5 matter as well:
// they fail if a hero gains a value it should not have.
constexpr HeroArgs kHeroArgs[] = {
    {1, 4, 2, 3, 0, 0, 0, 0, 0},  {2, 0, 0, 0, 0, 0, 0, 0, 0},  {3, 0, 3, 1, 2, 0, 0, 0, 0},
    {4, 2, 0, 0, 0, 0, 0, 0, 0},  {5, 0, 0, 0, 0, 0, 0, 0, 0},  {6, 1, 2, 0, 0, 0, 0, 0, 0},
    {7, 0, 0, 1, 2, 3, 0, 0, 0},  {8, 2, 0, 0, 0, 0, 0, 0, 0},  {9, 0, 0, 1, 0, 0, 0, 0, 0},
    {10, 0, 0, 1, 0, 0, 0, 0, 0}, {11, 0, 2, 1, 0, 0, 0, 0, 0}, {12, 1, 0, 0, 0, 0, 0, 0, 0},
    {13, 0, 0, 0, 0, 0, 1, 2, 3}, {14, 2, 1, 0, 0, 0, 0, 0, 0}, {15, 2, 0, 0, 0, 0, 1, 0, 0},
    {16, 0, 0, 0, 0, 0, 0, 0, 0}, {17, 1, 0, 0, 0, 0, 0, 0, 0}, {18, 0, 3, 2, 0, 0, 0, 0, 0},
    {19, 1, 0, 0, 0, 0, 0, 0, 0}, {20, 1, 0, 0, 0, 5, 0, 0, 0}, {21, 0, 0, 0, 0, 0, 1, 2, 3},
    {22, 1, 4, 0, 0, 0, 0, 0, 0}, {23, 1, 5, 4, 3, 0, 2, 0, 0}, {24, 1, 0, 2, 0, 0, 0, 0, 0},
    {25, 0, 4, 1, 0, 0, 0, 0, 0}, {26, 2, 0, 1, 0, 0, 3, 1, 5}, {27, 5, 0, 0, 0, 0, 1, 0, 0},
    {28, 0, 0, 0, 0, 0, 0, 0, 0},
};

TEST_F(HeroValuesTest, EachHerosSkillValuesComeFromItsOwnArgument)
{
    namespace C = CharStatusCalculator;
    for (const HeroArgs& row : kHeroArgs)
    {
        SCOPED_TRACE(row.hero);
        const auto hero = static_cast<unsigned char>(row.hero);
        // The overloads that take a user find the hero through this field, so it has to follow the
        // loop.
        user.btChar = hero;
        // For these three the range argument is a rate: hero 18 has 18.2, hence a range of 18.2 x
        // 36 = 655.2. The others store the range itself and report a rate of 1.
        const bool rated = row.hero == 1 || row.hero == 11 || row.hero == 18;
        EXPECT_FLOAT_EQ(C::GetSkillHoldingTime(hero), Arg(row.hero, row.holding));
        EXPECT_FLOAT_EQ(C::GetSkillHoldingTime(user), Arg(row.hero, row.holding));
        EXPECT_FLOAT_EQ(C::GetSkillMoveSpeedRate(hero), Arg(row.hero, row.moveRate));
        EXPECT_FLOAT_EQ(C::GetSkillRangeRate(hero), rated ? Arg(row.hero, row.range) : 1.0f);
        EXPECT_FLOAT_EQ(C::GetSkillRange(hero), Arg(row.hero, row.range) * (rated ? 36.0f : 1.0f));
        EXPECT_FLOAT_EQ(C::GetSkillRange(user), C::GetSkillRange(hero));
        // Truncated, not rounded, as shown by the cast: hero 23's third argument 23.3 gives 23.
        EXPECT_EQ(C::GetSkillMinDamage(hero), static_cast<short>(Arg(row.hero, row.minDamage)));
        EXPECT_FLOAT_EQ(C::GetSkillInvokeTime(user), Arg(row.hero, row.invoke));
        EXPECT_EQ(C::GetSkillObjectMaxHP(hero), static_cast<short>(Arg(row.hero, row.objectHp)));
        EXPECT_FLOAT_EQ(C::GetSkillObjectDetectRange(hero), Arg(row.hero, row.detect));
        EXPECT_FLOAT_EQ(C::GetSkillObjectAttackRange(user), Arg(row.hero, row.attack));
        // Hero 13 is the only one with a delay, 13.4 from its fourth argument.
        EXPECT_FLOAT_EQ(C::GetSkillObjectShootDelayTime(user), row.hero == 13 ? Arg(13, 4) : 0.0f);
        // The plain table values.
        EXPECT_FLOAT_EQ(C::GetThrowSpeed(hero), 20.0f + static_cast<float>(row.hero));
        EXPECT_FLOAT_EQ(C::GetSkillCoolTime(user), 10.0f + static_cast<float>(row.hero));
        EXPECT_FLOAT_EQ(C::GetJumpSpeed(user), 9.0f);
        EXPECT_FLOAT_EQ(C::GetBarrierRecoverStartTime(hero), 4.0f);
        EXPECT_FLOAT_EQ(C::GetBarrierRecoverTick(hero), 0.5f);
    }
    // Outside 1-28 every value is 0 (and the HP 1).
    for (unsigned char hero : {0, 29})
    {
        EXPECT_EQ(C::GetMaxHP(hero, 0), 1);
        EXPECT_FLOAT_EQ(C::GetSkillHoldingTime(hero), 0.0f);
        EXPECT_FLOAT_EQ(C::GetSkillRange(hero), 0.0f);
        EXPECT_FLOAT_EQ(C::GetMoveSpeed(hero), 0.0f);
        EXPECT_FLOAT_EQ(C::GetSkillCoolTime(hero), 0.0f);
    }
}

TEST_F(HeroValuesTest, TutorialRatesBladesCoolTimeAndHealDelay)
{
    namespace C = CharStatusCalculator;
    Cloud::GameData::SetIsTutorial(true);
    // Outside the tutorial hero 1 would get 1.2 from its second argument; the tutorial replaces
    // the table value.
    EXPECT_FLOAT_EQ(C::GetSkillMoveSpeedRate(1), 1.4f);
    // These four have a non-zero rate in kHeroArgs, so a 0 here can only come from the tutorial
    // rule.
    for (unsigned char hero : {3, 6, 14, 25})
        EXPECT_FLOAT_EQ(C::GetSkillMoveSpeedRate(hero), 0.0f) << int(hero);
    Cloud::GameData::SetIsTutorial(false);

    Cloud::CharData::SetBladeContinuousSkillCool(true);
    // The flag swaps the table's cool time of 28 for the hero's first argument, 18.1.
    EXPECT_FLOAT_EQ(C::GetSkillCoolTime(18), Arg(18, 1));
    EXPECT_FLOAT_EQ(C::GetSkillCoolTime(17), 27.0f) << "only hero 18 switches";
    // The user is hero 1 here, yet the delay is hero 20's second argument, 20.2: the value does
    // not depend on the user's own hero.
    EXPECT_FLOAT_EQ(C::GetMagoHealDelayTime(user), Arg(20, 2));
}

TEST_F(HeroValuesTest, BuffHoldingTimesByType)
{
    // Three rows are reserved first, then filled by index; the last argument is the total size in
    // bytes.
    ASSERT_NE(ReferenceManager::Buff.AllocBuffData(sizeof(StBuffData), 3, 3 * sizeof(StBuffData)), nullptr);
    ReferenceManager::Buff.InsertBuffData(0, StBuffData{6, 7.5f, 0, 0});
    // The third value, 25.9, is the argument that the food barrier check further down adds to the
    // barrier.
    ReferenceManager::Buff.InsertBuffData(1, StBuffData{7, 8.5f, 25.9f, 0});
    ReferenceManager::Buff.InsertBuffData(2, StBuffData{8, 9.5f, 0, 0});
    const std::pair<EBuffType, float> cases[] = {
        {BUFF_TYPE_WHEELLEG_SPEED_UP, Arg(14, 2)}, {BUFF_TYPE_STIM_PACK, Arg(22, 1)},
        {BUFF_TYPE_ELECTRIC_DEBUFF, Arg(17, 1)},   {BUFF_TYPE_TOTEM_SLOW_DEBUFF, Arg(20, 3)},
        {BUFF_TYPE_DAMAGE_REDUCTION, 10.0f},       {BUFF_TYPE_COOKER_MOVE_SPEED, 7.5f},
        {BUFF_TYPE_COOKER_MAX_BARRIER, 8.5f},      {BUFF_TYPE_MUSH_SLOW_DEBUFF, 9.5f},
        {BUFF_TYPE_MAP_MOVE_SPEED, 0.0f},          {BUFF_TYPE_NONE, 0.0f},
    };
    // The user stays hero 1 throughout, so the times taken from heroes 14, 22, 17 and 20 follow
    // the buff's kind and not its carrier.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CharStatusCalculator::GetBuffHoldingTime(user, c.first), c.second) << c.first;

    // The food barrier: (barrier + truncated argument) x weight 1, only while the user carries it.
    user.btChar = 5;
    EXPECT_EQ(CharStatusCalculator::GetMaxBarrier(user), 45);
    ASSERT_TRUE(Insert(new RateBuff(3, BUFF_TYPE_COOKER_MAX_BARRIER, 1.0f)));
    user.setBuffId.insert(3);
    // Hero 5 has 40 + 5 = 45, and 25.9 is truncated to 25, which makes 70.
    EXPECT_EQ(CharStatusCalculator::GetMaxBarrier(user), 70);
}

TEST_F(HeroValuesTest, BuffProductsCountEachKindOnceAndSkipExpiredOnes)
{
    ASSERT_TRUE(Insert(new RateBuff(1, BUFF_TYPE_WHEELLEG_SPEED_UP, 1.5f, 0.8f)));
    // Same kind as id 1 but with clearly different rates, so the result reveals which of the two
    // was used.
    ASSERT_TRUE(Insert(new RateBuff(2, BUFF_TYPE_WHEELLEG_SPEED_UP, 3.0f, 0.1f)));
    ASSERT_TRUE(Insert(new RateBuff(3, BUFF_TYPE_TOTEM_SLOW_DEBUFF, 0.5f, -2.0f)));
    ASSERT_TRUE(Insert(new RateBuff(4, BUFF_TYPE_MUSH_SLOW_DEBUFF, 0.1f, 0.1f)));
    buffs.FindBuff(4)->SetExpired(true);
    EXPECT_FLOAT_EQ(buffs.CalcBuffedMoveSpeed(user), 1.0f) << "no ids on the user";
    // Id 99 was never registered and has to be skipped without effect.
    user.setBuffId = {1, 3, 4, 99};
    // 1.5 x 0.5 from ids 1 and 3; the expired id 4 would have pulled the product down to 0.075.
    EXPECT_FLOAT_EQ(buffs.CalcBuffedMoveSpeed(user), 0.75f);
    EXPECT_FLOAT_EQ(buffs.CalcBuffedAttackSpeed(user), 0.8f) << "a rate of 0 or less counts as 1";
    EXPECT_TRUE(buffs.CheckBuffFromUserBuffList(user, BUFF_TYPE_TOTEM_SLOW_DEBUFF));
    EXPECT_FALSE(buffs.CheckBuffFromUserBuffList(user, BUFF_TYPE_STIM_PACK));
    // Two of one kind: the product takes one of them, never both.
    user.setBuffId = {1, 2};
    const float both = buffs.CalcBuffedMoveSpeed(user);
    // Which of the two wins is left open. Multiplying both would give 4.5. Exact comparison works
    // because 1.5 and 3.0 have exact float representations.
    EXPECT_TRUE(both == 1.5f || both == 3.0f) << both;
    // Attack speed asks only for the weapon in slot 0 or 1.
    user.setBuffId = {1};
    user.btCurWeaponSlot = 2;
    EXPECT_FLOAT_EQ(buffs.CalcBuffedAttackSpeed(user), 1.0f);
    user.btCurWeaponSlot = 0;
    // The rate multiplies the delay, so a rate below 1 means faster fire: 0.2 s becomes 0.16 s.
    EXPECT_FLOAT_EQ(CharStatusCalculator::GetShootDelay(user), 0.2f * 0.8f);

    // Map buffs need no id in the user's set; being registered for their kind is enough.
    ASSERT_TRUE(
        buffs.InsertMapBuff(BUFF_TYPE_MAP_MOVE_SPEED, new RateBuff(9, BUFF_TYPE_MAP_MOVE_SPEED, 1.2f)));
    ASSERT_TRUE(buffs.InsertMapBuff(BUFF_TYPE_MAP_ATTACK_SPEED,
                                    new RateBuff(11, BUFF_TYPE_MAP_ATTACK_SPEED, 1.0f, 0.5f)));
    EXPECT_FLOAT_EQ(buffs.CalcMapBuffedMoveSpeed(), 1.2f);
    EXPECT_FLOAT_EQ(buffs.CalcMapBuffedAttackSpeed(user), 0.5f);
    // User and map factors multiply: 0.2 x 0.8 x 0.5 = 0.08 s.
    EXPECT_FLOAT_EQ(CharStatusCalculator::GetShootDelay(user), 0.2f * 0.8f * 0.5f);
}

TEST_F(HeroValuesTest, MoveSpeedByWeaponSkillFlightBuffsAndMode)
{
    namespace C = CharStatusCalculator;
    user.btChar = 1; // speed 6, rifle 0.5: base 3
    ASSERT_TRUE(Insert(new RateBuff(1, BUFF_TYPE_TOTEM_SLOW_DEBUFF, 0.5f)));
    ASSERT_TRUE(
        buffs.InsertMapBuff(BUFF_TYPE_MAP_MOVE_SPEED, new RateBuff(9, BUFF_TYPE_MAP_MOVE_SPEED, 2.0f)));
    user.setBuffId = {1};
    EXPECT_FLOAT_EQ(C::GetMoveSpeed(user), 3.0f * 0.5f * 2.0f);

    Cloud::GameData::SetIsTutorial(true);
    user.btOrder = 1;
    EXPECT_FLOAT_EQ(C::GetMoveSpeed(user), 6.0f) << "the tutorial's first user runs twice as fast";
    user.uState = kSkill;
    EXPECT_FLOAT_EQ(C::GetMoveSpeed(user), 6.0f * 1.4f) << "the skill rate, without buffs";
    user.btChar = 3;
    EXPECT_FLOAT_EQ(C::GetMoveSpeed(user), 0.0f) << "every other hero stands in the tutorial's skill";
    Cloud::GameData::SetIsTutorial(false);
    user.btOrder = 0;

    // Hero 6 stands still for the first 0.8 s of its skill, then takes the buffs too.
    user.btChar = 6;
    // The boundary itself still counts as standing. The skill state set earlier is still on, as
    // this rule needs.
    user.fMotionTime = 0.8f;
    EXPECT_FLOAT_EQ(C::GetMoveSpeed(user), 0.0f);
    user.fMotionTime = 0.81f;
    // 3 x 6.2 x 0.5 x 2 = 18.6, so unlike in the tutorial the user and map buffs both apply.
    EXPECT_FLOAT_EQ(C::GetMoveSpeed(user), 3.0f * Arg(6, 2) * 0.5f * 2.0f);

    // A skill jump flies at 19.8 whatever the buffs; the skill state comes first.
    user.btChar = 16;
    // A non-zero launch value marks the jump. It stays set for both checks, so only the state
    // decides between 0 and 19.8.
    user.fLaunchValue = 0.1f;
    EXPECT_FLOAT_EQ(C::GetMoveSpeed(user), 0.0f) << "hero 16 has no skill move rate";
    user.uState = 0;
    EXPECT_FLOAT_EQ(C::GetMoveSpeed(user), 19.8f);
}

TEST_F(HeroValuesTest, TheLastUnfrozenPlayerRunsFasterAndShowsItsMarker)
{
    // The mode counts the users held by the global manager, so this test allocates its users there
    // instead of using the fixture's.
    Manager::Initialize();
    UserInfor& me = *Manager::User()->AllocUser(1);
    UserInfor& mate = *Manager::User()->AllocUser(2);
    UserInfor& enemy = *Manager::User()->AllocUser(3);
    enemy.btTeam = 1;
    for (UserInfor* u : {&me, &mate, &enemy})
    {
        u->btChar = 1;
        u->pWeaponData[0] = &rifle;
        u->btCurWeaponSlot = 0;
        u->pEffectBillboard = pf::Billboard::create();
        // Balanced by the release at the end of the test.
        u->pEffectBillboard->retain();
        u->pEffectBillboard->setVisible(true);
    }
    Cloud::MapData::SetMode(9);
    // Marks the team mate as frozen. This has to happen before the count below, because the speed
    // calculation works from the stored count.
    mate.uState = 8192;
    // The battle scene recounts the freeze mode's alive users at every freeze, thaw and respawn.
    Mode::Mgr::GetIceBang()->CalcAliveCount();
    // The bonus is 30% of the hero's full speed 6, not of the rifle-reduced 3: 3 + 1.8 = 4.8.
    EXPECT_FLOAT_EQ(CharStatusCalculator::GetMoveSpeed(me), 3.0f + 6.0f * 0.3f);
    EXPECT_TRUE(me.pEffectBillboard->isVisible());
    me.uState = kJump;
    // Called for its side effect: computing the speed also updates the marker's visibility.
    CharStatusCalculator::GetMoveSpeed(me);
    EXPECT_FALSE(me.pEffectBillboard->isVisible()) << "hidden while jumping";
    me.uState = 0;
    // With a rate of 1 the buff leaves the speed alone; its kind is what hides the marker.
    ASSERT_TRUE(Insert(new RateBuff(1, BUFF_TYPE_WHEELLEG_SPEED_UP, 1.0f)));
    me.setBuffId = {1};
    CharStatusCalculator::GetMoveSpeed(me);
    EXPECT_FALSE(me.pEffectBillboard->isVisible()) << "hidden under a speed buff";
    // Not the last one: no bonus, marker hidden.
    mate.uState = 0;
    // Without a recount after the thaw, the mode would still work from the old number of alive
    // users.
    Mode::Mgr::GetIceBang()->CalcAliveCount();
    EXPECT_FLOAT_EQ(CharStatusCalculator::GetMoveSpeed(mate), 3.0f);
    EXPECT_FALSE(mate.pEffectBillboard->isVisible());
    // Outside the freeze mode nothing changes.
    Cloud::MapData::SetMode(0);
    EXPECT_FLOAT_EQ(CharStatusCalculator::GetMoveSpeed(enemy), 3.0f);
    // This marker was made visible at the start and is left alone, which shows that the calculator
    // touches it only in the freeze mode.
    EXPECT_TRUE(enemy.pEffectBillboard->isVisible());
    // Must come before Finalize, while the users are still there to reach the markers through.
    for (UserInfor* u : {&me, &mate, &enemy})
        u->pEffectBillboard->release();
    Manager::Finalize();
}

TEST_F(HeroValuesTest, SkillDamageFactorsByHeroWeaponAndTime)
{
    namespace C = CharStatusCalculator;
    user.btChar = 16;
    Cloud::GameData::SetGameTime(2.0f);
    // A start time of 0 means no skill. Taken as a real start, the 2.0 s elapsed would fall inside
    // the window tested next.
    EXPECT_FLOAT_EQ(C::GetSkillAdditionalDamageRate(user), 1.0f) << "no skill has started yet";
    user.fSkillHoldStart = 10.0f;
    Cloud::GameData::SetGameTime(12.4f);
    // 2.4 s after the start the factor is 16.1; at 2.6 s it is back to 1, so the window closes
    // between the two.
    EXPECT_FLOAT_EQ(C::GetSkillAdditionalDamageRate(user), Arg(16, 1));
    Cloud::GameData::SetGameTime(12.6f);
    EXPECT_FLOAT_EQ(C::GetSkillAdditionalDamageRate(user), 1.0f);

    user.btChar = 4;
    EXPECT_FLOAT_EQ(C::GetSkillAdditionalDamageRate(user), 1.0f);
    user.bHeroSkill = true; // hero 4's lasting skill flag
    user.uState = kSkill;
    EXPECT_FLOAT_EQ(C::GetSkillAdditionalDamageRate(user), Arg(4, 1));

    user.btChar = 8;
    rifle.m_byWeaponType = 6;
    user.pCharModel = pf::ModelNode::create();
    user.pCharModel->retain();
    // At the model's initial opacity there is no bonus, even with the weapon type already set to
    // 6.
    EXPECT_FLOAT_EQ(C::GetSkillAdditionalDamageRate(user), 1.0f);
    user.pCharModel->setOpacity(100);
    // Once the model is partly transparent, hero 8's first argument applies: 8.1.
    EXPECT_FLOAT_EQ(C::GetSkillAdditionalDamageRate(user), Arg(8, 1));
    user.pCharModel->release();
    // Cleared so that the user does not keep a pointer to the released model.
    user.pCharModel = nullptr;

    // Weapon values of the weapon in hand, the default row without one.
    rifle.m_fHeadShotDamageRate = 2.5f;
    rifle.m_byPellets = 9;
    EXPECT_FLOAT_EQ(C::GetHeadShotDamageRate(user), 2.5f);
    EXPECT_EQ(C::GetShotGunBullet(user), 9);
    EXPECT_FLOAT_EQ(C::GetBodyShotDamageRate(user), 1.0f);
    // The fixture puts no weapon in slot 2, so the rifle's 2.5 no longer applies.
    user.btCurWeaponSlot = 2;
    EXPECT_FLOAT_EQ(C::GetHeadShotDamageRate(user), 0.0f);
    EXPECT_FLOAT_EQ(C::GetReloadSpeedRate(user), 1.0f);
}

} // namespace
