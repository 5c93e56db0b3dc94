// The damage rate by distance with its colours, the shot damage and the skill damage.
#include "Battle/GameScene.h"

#include "Cloud/GameData.h"
#include "Common/UserInfor.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "support/OfflineServerRig.h"

#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

namespace
{

// Hit kinds as the scene takes them. The first two go through the distance rate, the two melee
// ones skip it, and a value outside the four, such as the 5 used below, yields no damage.
constexpr unsigned char kBody = 1, kHead = 2, kMeleeBody = 3, kMeleeHead = 4;

// Each test puts the fixture's one gun into the shooter's slot by address, so a field changed
// after Shooter() takes effect on the next call. GoogleTest builds a new fixture for each test, so
// those changes do not carry over.
class ShotDamageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene = new GameScene();
        // Starts from zeros so that pellets, charge and weapon type stay off until a test sets
        // them.
        std::memset(&gun, 0, sizeof gun);
        gun.m_nDamage = 100;
        gun.m_fHeadShotDamageRate = 2.0f;
        // Four bounds split the distance into bands: up to 10 the near rate 0.5, from 10 to 20 a
        // rise to 1, from 20 to 40 full damage, from 40 to 60 a fall toward 0.6, and from 60 on
        // half of that, 0.3.
        gun.m_fLimitedRangeMin = 10.0f;
        gun.m_fAttackRangeMin = 20.0f;
        gun.m_fAttackRangeMax = 40.0f;
        gun.m_fLimitedRangeMax = 60.0f;
        gun.m_fOutRangeDamageRateMin = 0.5f;
        gun.m_fOutRangeDamageRateMax = 0.6f;
        // The scoped-shot test measures the time since the skill against this clock.
        Cloud::GameData::SetGameTime(100.0f);
    }
    void TearDown() override { scene->release(); }

    UserInfor& Shooter(unsigned char hero = 1)
    {
        UserInfor& user = rig.AddUser(1, 0, hero);
        user.pWeaponData[0] = &gun;
        user.btCurWeaponSlot = 0;
        return user;
    }

    testsupport::OfflineServerRig rig; // hero h: skill damage 2h, arguments h / 10
    GameScene* scene = nullptr;
    StWeaponData gun{};
};

TEST_F(ShotDamageTest, RateColourAndExtraByDistance)
{
    UserInfor& user = Shooter();
    const pf::Rgba8 yellow(255, 255, 0, 255), red(251, 5, 5, 255), orange(255, 192, 0, 255),
        lightBlue(129, 218, 245, 255), grey(pf::Rgb8::GRAY);
    const struct
    {
        float distance;
        unsigned char kind;
        // Inside a sloping band the rate is linear: 15 is halfway from 10 to 20, so 0.5 + 0.5 x
        // 0.5 = 0.75, and 50 is halfway from 40 to 60, so 1 - 0.4 x 0.5 = 0.8.
        float rate;
        pf::Rgba8 colour;
        // Above 1 just inside the full band. At exactly 40 the rate is still 1, but colour and
        // extra are already those of a plain hit. NaN compares false with each bound and is
        // expected to end as a plain full-rate hit.
        float extra;
    } rows[] = {
        {5.0f, kBody, 0.5f, yellow, 1.0f},
        {15.0f, kBody, 0.75f, yellow, 1.0f},
        {30.0f, kBody, 1.0f, orange, 1.3f},
        {30.0f, kHead, 1.0f, lightBlue, 1.5f},
        {50.0f, kHead, 0.8f, red, 1.0f},
        {70.0f, kBody, 0.3f, grey, 1.0f},
        {10.0f, kBody, 0.5f, yellow, 1.0f},
        {40.0f, kBody, 1.0f, yellow, 1.0f},
        {60.0f, kHead, 0.3f, grey, 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), kBody, 1.0f, yellow, 1.0f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.distance);
        // Start values that no row expects, so an output left unwritten fails the checks.
        pf::Rgba8 colour(0, 0, 0, 0);
        float extra = 0.0f;
        EXPECT_FLOAT_EQ(scene->CalculateShootDamageRateByDist(&user, row.kind, row.distance, colour, extra),
                        row.rate);
        EXPECT_EQ(colour, row.colour);
        EXPECT_FLOAT_EQ(extra, row.extra);
    }
    // For melee the outputs are not written, so a caller has to initialise them itself.
    pf::Rgba8 untouched(1, 2, 3, 4);
    float extra = 7.0f;
    EXPECT_EQ(scene->CalculateShootDamageRateByDist(&user, kMeleeBody, 70.0f, untouched, extra), 1.0f);
    EXPECT_EQ(untouched, pf::Rgba8(1, 2, 3, 4));
    EXPECT_EQ(extra, 7.0f);
}

TEST_F(ShotDamageTest, ShotDamageByKindPelletsAndMinimum)
{
    UserInfor& user = Shooter();
    // The extra factor is not part of this figure: at 30 it is 1.3 for the body, yet the damage
    // stays 100, and the head gets 100 x 2.0 from the weapon's own head rate.
    EXPECT_EQ(scene->CalculateShootDamage(&user, kBody, 30.0f), 100);
    EXPECT_EQ(scene->CalculateShootDamage(&user, kHead, 30.0f), 200);
    EXPECT_EQ(scene->CalculateShootDamage(&user, kBody, 70.0f), 30);
    EXPECT_EQ(scene->CalculateShootDamage(&user, kMeleeHead, 70.0f), 200) << "melee takes no distance rate";
    EXPECT_EQ(scene->CalculateShootDamage(&user, 5, 30.0f), 0);

    // The share per pellet is cut to a whole number: 100 / 8 = 12.5 becomes 12.
    gun.m_byPellets = 8;
    EXPECT_EQ(scene->CalculateShootDamage(&user, kMeleeBody, 30.0f), 12) << "100 / 8 before the distance";
    EXPECT_EQ(scene->CalculateShootDamage(&user, kBody, 15.0f), 9) << "12 x 0.75";

    // Zero pellets means the damage is not divided.
    gun.m_byPellets = 0;
    gun.m_nDamage = 1;
    gun.m_fOutRangeDamageRateMin = 0.4f;
    EXPECT_EQ(scene->CalculateShootDamage(&user, kBody, 5.0f), 1) << "0.4 still reports 1";
    gun.m_nDamage = 0;
    EXPECT_EQ(scene->CalculateShootDamage(&user, kBody, 30.0f), 1);
    EXPECT_EQ(scene->CalculateShootDamage(&user, kMeleeBody, 30.0f), 0) << "melee has no minimum";

    // The minimum of 1 does not apply here; without a hero record the result is 0.
    user.btChar = 0;
    gun.m_nDamage = 100;
    EXPECT_EQ(scene->CalculateShootDamage(&user, kBody, 30.0f), 0) << "no hero record";
}

TEST_F(ShotDamageTest, ChargeScalesRangesAndDamage)
{
    UserInfor& user = Shooter();
    gun.m_byChargeWeapon = 1;
    gun.m_fFullChargeTime = 3.0f;
    // The base is raised to the charge level: 1.5 to the power 0 leaves 100, and 1.5 to the power
    // 3 is 3.375, so 337.5 is cut to 337.
    gun.m_fChargeDamageBase = 1.5f;
    pf::Rgba8 colour;
    float extra = 0.0f;
    user.fWeaponCharge = 0.5f; // level 0: the ranges at a quarter, 5-10 the full band
    EXPECT_FLOAT_EQ(scene->CalculateShootDamageRateByDist(&user, kBody, 7.0f, colour, extra), 1.0f);
    // A quarter of the outer bound 60 is 15, so 16 is already out of range.
    EXPECT_FLOAT_EQ(scene->CalculateShootDamageRateByDist(&user, kBody, 16.0f, colour, extra), 0.3f);
    EXPECT_EQ(scene->CalculateShootDamage(&user, kBody, 7.0f), 100);
    user.fWeaponCharge = 3.0f; // level 3: full ranges, 1.5 cubed
    EXPECT_FLOAT_EQ(scene->CalculateShootDamageRateByDist(&user, kBody, 7.0f, colour, extra), 0.5f);
    EXPECT_EQ(scene->CalculateShootDamage(&user, kBody, 30.0f), 337);
}

TEST_F(ShotDamageTest, HeroSixteensScopedShotsAfterItsSkill)
{
    UserInfor& user = Shooter(16);
    gun.m_byWeaponType = 2;
    // For this hero the first argument is the damage factor while the skill still counts: 100 x
    // 1.5 = 150.
    ReferenceManager::Character.Characters().GetData(16)->m_fArg1 = 1.5f;
    user.fSkillHoldStart = 97.6f;
    EXPECT_EQ(scene->CalculateShootDamage(&user, kBody, 30.0f), 150) << "2.4 s after the start";
    user.fSkillHoldStart = 97.5f;
    EXPECT_EQ(scene->CalculateShootDamage(&user, kBody, 30.0f), 100) << "2.5 s after the start";
}

TEST_F(ShotDamageTest, SkillDamageByRange)
{
    // Hero 3 keeps its range in the first argument and its minimum damage in the second.
    UserInfor& user = Shooter(3);
    // A reference into the table itself, so the edits below reach the next call.
    StCharacterData& hero = *ReferenceManager::Character.Characters().GetData(3);
    hero.m_nSkillDamage = 100;
    hero.m_fArg1 = 10.0f;
    hero.m_fArg2 = 20.0f;
    // Damage falls linearly to nothing at the range: 100 x (1 - 2 / 10) = 80.
    EXPECT_EQ(scene->CalculateSkillDamage(&user, 13, false, 2.0f), 80);
    // The flag multiplies by 1.4: 80 x 1.4 = 112.
    EXPECT_EQ(scene->CalculateSkillDamage(&user, 15, true, 2.0f), 112);
    EXPECT_EQ(scene->CalculateSkillDamage(&user, 27, false, 10.0f), 20) << "at the range: the minimum";
    EXPECT_EQ(scene->CalculateSkillDamage(&user, 13, false, 30.0f), 20);
    EXPECT_EQ(scene->CalculateSkillDamage(&user, 1, false, 30.0f), 100) << "not scaled by range";
    EXPECT_EQ(scene->CalculateSkillDamage(&user, 1, true, 30.0f), 140);

    hero.m_fArg1 = 0.0f;
    EXPECT_EQ(scene->CalculateSkillDamage(&user, 13, false, 0.0f), 20) << "no range: the minimum";
    // The factor is applied after the minimum, so 20 x 1.4 = 28.
    hero.m_fArg1 = -5.0f;
    EXPECT_EQ(scene->CalculateSkillDamage(&user, 13, true, 0.0f), 28);

    // A kind that range does not scale has no minimum either, so 0 stays 0.
    hero.m_nSkillDamage = 0;
    EXPECT_EQ(scene->CalculateSkillDamage(&user, 1, true, 0.0f), 0);
    user.btChar = 29;
    EXPECT_EQ(scene->CalculateSkillDamage(&user, 1, false, 0.0f), 0);
}

} // namespace
