/*
 * Checks what UtilWeapon computes from weapon records and from the weapon a user holds. The charge
 * tests share one record from ChargeWeapon and copy it with the charge flag off to show the plain
 * case. The tests on shots and equipment build users by hand, with pointers to local records in
 * their weapon slots. The last test fills the global item tables, checks users against them and
 * releases them again.
 */
#include "UtilFunction/UtilWeapon.h"

#include "Cloud/WeaponData.h"
#include "Common/UserInfor.h"
#include "ItemTableFixture.h"
#include "Reference/ItemData.h"

#include <gtest/gtest.h>

namespace
{

// A full charge of 3 seconds makes each third one second long, and the ranges divide evenly by
// four, so the expected values below are easy to work out.
StWeaponData ChargeWeapon()
{
    StWeaponData w{};
    w.m_byChargeWeapon = 1;
    w.m_fFullChargeTime = 3.0f;
    w.m_fChargeDamageBase = 1.5f;
    w.m_fLimitedRangeMin = 4.0f;
    w.m_fAttackRangeMin = 8.0f;
    w.m_fAttackRangeMax = 40.0f;
    w.m_fLimitedRangeMax = 80.0f;
    w.m_fOutRangeDamageRateMin = 0.2f;
    w.m_fOutRangeDamageRateMax = 0.6f;
    return w;
}

TEST(UtilWeaponTest, ChargeLevelsByThirdsOfTheFullChargeTime)
{
    const StWeaponData w = ChargeWeapon();
    const struct
    {
        // The times sit on and just below the thirds: 1.99 is still level 1 and 2.0 is level 2.
        // Holding on past the full charge stays at level 3.
        float t;
        unsigned char level;
    } cases[] = {{0.0f, 0}, {0.9f, 0}, {1.0f, 1}, {1.99f, 1}, {2.0f, 2}, {2.5f, 2}, {3.0f, 3}, {10.0f, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(UtilWeapon::GetChargedLevelOfWeapon(w, c.t), c.level) << c.t;
    StWeaponData plain = w;
    plain.m_byChargeWeapon = 0;
    EXPECT_EQ(UtilWeapon::GetChargedLevelOfWeapon(plain, 10.0f), 0);
}

TEST(UtilWeaponTest, DamageRateIsTheBaseRaisedToTheLevel)
{
    const StWeaponData w = ChargeWeapon();
    // The base is 1.5 and the exponent is the level, not the time: 2.5 seconds is level 2 and
    // gives 1.5 * 1.5 = 2.25. Level 0 gives 1, which is also the rate of a weapon without charge.
    EXPECT_FLOAT_EQ(UtilWeapon::GetDamageRateByChargedTime(w, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(UtilWeapon::GetDamageRateByChargedTime(w, 1.0f), 1.5f);
    EXPECT_FLOAT_EQ(UtilWeapon::GetDamageRateByChargedTime(w, 2.5f), 2.25f);
    EXPECT_FLOAT_EQ(UtilWeapon::GetDamageRateByChargedTime(w, 3.0f), 3.375f);
    StWeaponData plain = w;
    plain.m_byChargeWeapon = 0;
    EXPECT_FLOAT_EQ(UtilWeapon::GetDamageRateByChargedTime(plain, 3.0f), 1.0f);
}

TEST(UtilWeaponTest, RangesScaleWithTheChargeAndRatesDoNot)
{
    const StWeaponData w = ChargeWeapon();
    float out[6] = {};
    // The outputs come as limited min, limited max, attack min, attack max, then the two rates;
    // all are floats, so the compiler will not notice a swap. Without charge the ranges are a
    // quarter of the record, 80 becoming 20. They reach three quarters at 2 seconds and the full
    // value at 3.
    UtilWeapon::GetCalculatedRangeInfo(out[0], out[1], out[2], out[3], out[4], out[5], w, 0.0f);
    EXPECT_FLOAT_EQ(out[0], 1.0f);  // limited min
    EXPECT_FLOAT_EQ(out[1], 20.0f); // limited max
    EXPECT_FLOAT_EQ(out[2], 2.0f);  // attack min
    EXPECT_FLOAT_EQ(out[3], 10.0f); // attack max
    EXPECT_FLOAT_EQ(out[4], 0.2f);
    EXPECT_FLOAT_EQ(out[5], 0.6f);
    UtilWeapon::GetCalculatedRangeInfo(out[0], out[1], out[2], out[3], out[4], out[5], w, 2.0f);
    EXPECT_FLOAT_EQ(out[1], 60.0f);
    UtilWeapon::GetCalculatedRangeInfo(out[0], out[1], out[2], out[3], out[4], out[5], w, 3.0f);
    EXPECT_FLOAT_EQ(out[1], 80.0f);
    StWeaponData plain = w;
    plain.m_byChargeWeapon = 0;
    // A weapon without charge has its full range at once, even at time 0.
    UtilWeapon::GetCalculatedRangeInfo(out[0], out[1], out[2], out[3], out[4], out[5], plain, 0.0f);
    EXPECT_FLOAT_EQ(out[0], 4.0f);
    EXPECT_FLOAT_EQ(out[3], 40.0f);
}

TEST(UtilWeaponTest, RemainingShotsOfTheWeaponInHand)
{
    StWeaponData rifle{};
    rifle.m_nMagazine = 3;
    StWeaponData knife{};
    knife.m_byWeaponType = 6;
    UserInfor user;
    user.pWeaponData[0] = &rifle;
    // The count is of shots already fired: 2 of 3 leaves one, 3 of 3 leaves none. Slot 0 is used
    // because a new user has it in hand.
    user.btShotCount[0] = 2;
    EXPECT_TRUE(UtilWeapon::CheckRemainedBullet(user));
    user.btShotCount[0] = 3;
    EXPECT_FALSE(UtilWeapon::CheckRemainedBullet(user));
    user.btCurWeaponSlot = 1; // empty slot
    EXPECT_FALSE(UtilWeapon::CheckRemainedBullet(user));
    user.pWeaponData[1] = &knife;
    // The knife's magazine is 0, so 200 shots would fail the comparison; melee weapons must pass
    // without it.
    user.btShotCount[1] = 200;
    EXPECT_TRUE(UtilWeapon::CheckRemainedBullet(user));
    user.btCurWeaponSlot = 2;
    EXPECT_FALSE(UtilWeapon::CheckRemainedBullet(user));

    EXPECT_TRUE(UtilWeapon::IsMeleeWeapon(knife));
    EXPECT_TRUE(UtilWeapon::IsNoReloadingWeapon(knife));
    EXPECT_TRUE(UtilWeapon::IsNoReloadingWeapon(ChargeWeapon()));
    EXPECT_FALSE(UtilWeapon::IsNoReloadingWeapon(rifle));
}

TEST(UtilWeaponTest, EquippedFallsBackToTheDefaultRecord)
{
    StWeaponData rifle{};
    UserInfor user;
    const StWeaponData* fallback = Cloud::WeaponData::GetDefaultWeaponData();
    ASSERT_NE(fallback, nullptr);
    // Without a record in the current slot callers still get a valid pointer, the shared default.
    // The comparisons are by address, so a copy of that record would not do.
    EXPECT_EQ(UtilWeapon::GetEquipped(user), fallback);
    user.pWeaponData[0] = &rifle;
    EXPECT_EQ(UtilWeapon::GetEquipped(user), &rifle);
    EXPECT_EQ(UtilWeapon::GetEquipped(&user), &rifle);
    user.btCurWeaponSlot = 5;
    EXPECT_EQ(UtilWeapon::GetEquipped(user), fallback);
    EXPECT_EQ(UtilWeapon::GetEquipped(static_cast<const UserInfor*>(nullptr)), fallback);
    EXPECT_TRUE(UtilWeapon::IsShadow(114));
    EXPECT_FALSE(UtilWeapon::IsShadow(115));
}

TEST(UtilWeaponTest, ValidWeaponsOfEachSlotFromTheLoadedTable)
{
    // Items (1, 0), (2, 1) and (3, 5) lead the item table with their weapon records; (4, 0) has none.
    itemtables::FillItems({itemtables::MakeItem(10, 1, 0), itemtables::MakeItem(11, 2, 1),
                           itemtables::MakeItem(12, 3, 5), itemtables::MakeItem(13, 4, 0)});
    // The records stand in the same order as the first three items, keys 1 to 3. The fourth item
    // has no partner here, which the last user below relies on.
    StWeaponData weapons[3] = {};
    weapons[0].m_nKey = 1;
    weapons[1].m_nKey = 2;
    weapons[2].m_nKey = 3;
    itemtables::Fill<StWeaponData>({weapons[0], weapons[1], weapons[2]}, &CItemRef::AllocItemWeapon);

    UserInfor user;
    user.btWeapon1 = 1;
    user.btWeapon2 = 2;
    user.btThrow = 3;
    // Slot 0 checks btWeapon1, slot 1 btWeapon2 and slot 5 btThrow. Each must name an item made
    // for that slot, as 1, 2 and 3 do here.
    EXPECT_TRUE(UtilWeapon::IsValidWeapon(user, 0));
    EXPECT_TRUE(UtilWeapon::IsValidWeapon(user, 1));
    EXPECT_TRUE(UtilWeapon::IsValidWeapon(user, 5));

    // All three items exist and have records, but each belongs to another slot: item 2, for
    // example, is made for slot 1 and sits in slot 0.
    UserInfor swapped;
    swapped.btWeapon1 = 2;
    swapped.btWeapon2 = 1;
    swapped.btThrow = 1;
    EXPECT_FALSE(UtilWeapon::IsValidWeapon(swapped, 0));
    EXPECT_FALSE(UtilWeapon::IsValidWeapon(swapped, 1));
    EXPECT_FALSE(UtilWeapon::IsValidWeapon(swapped, 5));

    UserInfor beyond;
    beyond.btWeapon1 = 4; // an item past the weapon records
    EXPECT_FALSE(UtilWeapon::IsValidWeapon(beyond, 0));
    // The tables are global, so they are emptied before the test ends. The same user that passed
    // above now fails, as its item can no longer be found.
    ReferenceManager::Item.Release();
    EXPECT_FALSE(UtilWeapon::IsValidWeapon(user, 0));
}

} // namespace
