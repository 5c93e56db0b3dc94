// One record of each item, weapon, hero, buff and daily-bonus table written byte by byte at the offsets
// of its file layout, independent of the record declarations, then read back through the loaded table.
#include "Reference/BuffRef.h"
#include "Reference/CCharacterRef.h"
#include "Reference/CItemRef.h"
#include "Reference/DailyBonusRef.h"
#include "Reference/LanguageRef.h"
#include "TempDatDir.h"

#include "pf/Device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using reftest::ByteRecord;

namespace
{

// Offsets and sizes in these tests are plain numbers on purpose. Taking them from sizeof or
// offsetof would make a test agree with whatever the structs declare, and a moved field would go
// unnoticed.
class RecordLayoutTest : public ::testing::Test
{
protected:
    void Write(const char* name, const ByteRecord& rec) { ASSERT_TRUE(m_dir.WriteBytes(name, {rec})); }

    // The item owner's thirteen files, each holding the one record given (or an empty table).
    void WriteItemFiles(const std::vector<std::pair<const char*, ByteRecord>>& records)
    {
        // The second value is the record size that goes into the header. All thirteen files are
        // written even when a test needs just one, because the item owner stops loading at the
        // first file it can't open and Initialize would fail.
        const std::pair<const char*, std::size_t> files[] = {
            {"item.dat", 238},          {"item_town_toy.dat", 13}, {"ai_item.dat", 4},
            {"league_costume.dat", 14}, {"weapon.dat", 120},       {"grenade.dat", 108},
            {"item_etc.dat", 219},      {"nickname.dat", 13},      {"option_info.dat", 16},
            {"grenade_extra.dat", 17},  {"ClassPackage.dat", 117}, {"blending_info.dat", 263},
            {"weapon_effect.dat", 85}};
        for (const auto& file : files)
        {
            // Collects the records given for this file, in the caller's order, so one name may
            // appear several times. A name that isn't in the list above matches nothing and its
            // record is dropped silently, leaving that table empty.
            std::vector<ByteRecord> recs;
            for (const auto& r : records)
                if (std::string(r.first) == file.first)
                    recs.push_back(r.second);
            testsupport::DatWriter w;
            for (const ByteRecord& r : recs)
                r.AddTo(w);
            // Record size, record count and data size. Two weapon effects give 85, 2 and 170; a
            // file without records still states its record size, with 0 and 0.
            w.Header(file.second, recs.size(), recs.size() * file.second);
            ASSERT_TRUE(m_dir.Write(file.first, w)) << file.first;
        }
        // Loads into the same m_item each time. A second call rewrites all thirteen files, so a
        // table named only in the first call has an empty file by then.
        ASSERT_TRUE(m_item.Initialize());
    }

    reftest::TempDatDir m_dir;
    // A separate owner for each test rather than the shared ReferenceManager::Item, so no test
    // sees records loaded by another.
    CItemRef m_item;
};

TEST_F(RecordLayoutTest, ItemRecord)
{
    // The layout has no padding. The name fills 64 bytes from 8 to 71, the attribute byte at 82 is
    // followed directly by a four-byte integer at 83, and the flag at 237 is the last of the 238
    // bytes.
    ByteRecord rec(238);
    rec.I32(0, 501)
        .I32(4, 17)
        .Text(8, "Bubble Rifle")
        .U8(72, 2)
        .U8(73, 4)
        .I32(74, 1200)
        .I32(78, 35)
        .U8(82, 3);
    // Both texts are 64 bytes wide: 91 + 64 = 155 is where the sale kind starts, and 157 + 64 =
    // 221 is where the icon rectangle starts.
    rec.I32(83, 900).I32(87, 6).Text(91, "mesh_head17").U8(155, 3).U8(156, 23).Text(157, "icons_head.png");
    rec.I32(221, 10).I32(225, 20).I32(229, 30).I32(233, 40).U8(237, 1);
    WriteItemFiles({{"item.dat", rec}});

    // Finding the record at all proves the item number at offset 4 and the type at offset 72,
    // which is why neither has an expectation of its own below.
    const StItemData* item = m_item.GetItemByNumType(17, 2);
    ASSERT_NE(item, nullptr);
    // The unary plus passes a copy. EXPECT_EQ takes its arguments by reference, which must not
    // bind to a packed field at an unaligned offset, and single bytes become int and are printed
    // as numbers instead of characters.
    EXPECT_EQ(+item->m_nKey, 501);
    EXPECT_STREQ(item->m_szName, "Bubble Rifle");
    EXPECT_EQ(+item->m_byCurrency, 4);
    EXPECT_EQ(+item->m_nPrice, 1200);
    EXPECT_EQ(+item->m_nDiscountPercent, 35);
    EXPECT_EQ(+item->m_byAttribute, 3);
    EXPECT_EQ(+item->m_nClanPrice, 900);
    EXPECT_EQ(+item->m_nClanShopOrder, 6);
    EXPECT_STREQ(item->m_szModelName, "mesh_head17");
    EXPECT_EQ(+item->m_bySaleKind, 3);
    EXPECT_EQ(+item->m_byEvent, 23);
    EXPECT_STREQ(item->m_szIconTexture, "icons_head.png");
    EXPECT_EQ(+item->m_anIconRect[0], 10);
    EXPECT_EQ(+item->m_anIconRect[1], 20);
    EXPECT_EQ(+item->m_anIconRect[2], 30);
    EXPECT_EQ(+item->m_anIconRect[3], 40);
    EXPECT_EQ(+item->m_byHasOptions, 1);
}

TEST_F(RecordLayoutTest, WeaponRecord)
{
    // The item shares number 9 and type 1 with the weapon but has key 700 instead of 70, so the
    // key expected below shows that the weapon's own record was returned.
    ByteRecord item(238);
    item.I32(0, 700).I32(4, 9).U8(72, 1);
    ByteRecord w(120);
    w.I32(0, 70).I32(4, 9).U8(8, 1).U8(9, 6).U8(10, 4).I32(11, 45).F32(15, 1.5f).F32(19, 0.25f).F32(23,
                                                                                                    1.25f);
    // Bytes 40 to 59, 65 to 68 and 79 to 82 are left unset here and have no expectation, so this
    // test doesn't pin down what they hold.
    w.U8(27, 1).F32(28, 2.5f).F32(32, 3.5f).F32(36, 4.5f).F32(60, 0.75f).U8(64, 2).U8(69, 8).U8(70, 1);
    w.I32(71, 30).F32(75, 7.5f).U8(83, 1).F32(84, 3.0f).F32(88, 1.125f).F32(92, 0.5f).F32(96, 10.0f);
    w.F32(100, 20.0f).F32(104, 30.0f).F32(108, 40.0f).F32(112, 0.375f).F32(116, 0.625f);
    WriteItemFiles({{"item.dat", item}, {"weapon.dat", w}});

    const StWeaponData* weapon = m_item.GetWeaponByNumType(9, 1);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(+weapon->m_nKey, 70);
    EXPECT_EQ(+weapon->m_nItemNumber, 9);
    EXPECT_EQ(+weapon->m_byItemType, 1);
    EXPECT_EQ(+weapon->m_byWeaponType, 6);
    EXPECT_EQ(+weapon->m_byAnimationType, 4);
    EXPECT_EQ(+weapon->m_nDamage, 45);
    // Exact comparison of floats works because every value chosen here is a sum of powers of two,
    // such as 0.375 = 0.25 + 0.125, and so is stored without rounding.
    EXPECT_EQ(+weapon->m_fHeadShotDamageRate, 1.5f);
    EXPECT_EQ(+weapon->m_fShootDelay, 0.25f);
    EXPECT_EQ(+weapon->m_fReloadSpeedRate, 1.25f);
    EXPECT_EQ(+weapon->m_byReZoomAfterReload, 1);
    EXPECT_EQ(+weapon->m_fSpreadStand, 2.5f);
    EXPECT_EQ(+weapon->m_fAimSpreadShoot, 3.5f);
    EXPECT_EQ(+weapon->m_fAimSpreadMove, 4.5f);
    EXPECT_EQ(+weapon->m_fMoveSpeedRate, 0.75f);
    EXPECT_EQ(+weapon->m_byZoom, 2);
    EXPECT_EQ(+weapon->m_byPellets, 8);
    EXPECT_EQ(+weapon->m_byCrosshairForm, 1);
    EXPECT_EQ(+weapon->m_nMagazine, 30);
    EXPECT_EQ(+weapon->m_fMeleeReach, 7.5f);
    EXPECT_EQ(+weapon->m_byChargeWeapon, 1);
    EXPECT_EQ(+weapon->m_fFullChargeTime, 3.0f);
    EXPECT_EQ(+weapon->m_fChargeDamageBase, 1.125f);
    EXPECT_EQ(+weapon->m_fChargingMoveSpeedRate, 0.5f);
    // On disk the attack range lies between the two limits: limited minimum at 96, attack minimum
    // at 100, attack maximum at 104, limited maximum at 108. The rising values 10 to 40 would
    // expose a swapped pair.
    EXPECT_EQ(+weapon->m_fLimitedRangeMin, 10.0f);
    EXPECT_EQ(+weapon->m_fAttackRangeMin, 20.0f);
    EXPECT_EQ(+weapon->m_fAttackRangeMax, 30.0f);
    EXPECT_EQ(+weapon->m_fLimitedRangeMax, 40.0f);
    EXPECT_EQ(+weapon->m_fOutRangeDamageRateMin, 0.375f);
    EXPECT_EQ(+weapon->m_fOutRangeDamageRateMax, 0.625f);
}

TEST_F(RecordLayoutTest, GrenadeAndGrenadeExtraRecords)
{
    ByteRecord g(108);
    // The first field checked after the key starts at 68; bytes 4 to 67, 89 to 90 and 94 to 96 are
    // left unset. The byte fields count up from 2 to 11, so a shift by one byte changes the value
    // read.
    g.I32(0, 3).F32(68, 625.0f).F32(72, 0.5f).F32(76, 18.0f).F32(80, 2.5f).U8(84, 2).U8(85, 3).U8(86, 4);
    g.U8(87, 5).U8(88, 6).U8(91, 7).U8(92, 8).U8(93, 9).U8(97, 10).U8(98, 11).F32(99, 45.0f).F32(103, 6.0f);
    g.U8(107, 2);
    ByteRecord extra(17);
    // The 99 sits in a byte that no expectation reads. It separates the key from the three floats,
    // which start at the odd offset 5 and end at 17; a float read from offset 4 would come out
    // wrong.
    extra.I32(0, 3).U8(4, 99).F32(5, 0.5f).F32(9, 6.0f).F32(13, 1.5f);
    WriteItemFiles({{"grenade.dat", g}, {"grenade_extra.dat", extra}});

    const StGrenadeData* grenade = m_item.Grenades().GetData(3);
    ASSERT_NE(grenade, nullptr);
    EXPECT_EQ(+grenade->m_fEffectArea, 625.0f);
    EXPECT_EQ(+grenade->m_fBounceDamping, 0.5f);
    EXPECT_EQ(+grenade->m_fThrowSpeed, 18.0f);
    EXPECT_EQ(+grenade->m_fFuseTime, 2.5f);
    EXPECT_EQ(+grenade->m_byPerItemCount, 2);
    EXPECT_EQ(+grenade->m_byTouchTeam, 3);
    EXPECT_EQ(+grenade->m_byTouchEnemy, 4);
    EXPECT_EQ(+grenade->m_byExplodeOnObject, 5);
    EXPECT_EQ(+grenade->m_byExplodeOnPlayer, 6);
    EXPECT_EQ(+grenade->m_byExplodeOnRangeTarget, 7);
    EXPECT_EQ(+grenade->m_byAffectTeam, 8);
    EXPECT_EQ(+grenade->m_byAffectEnemy, 9);
    EXPECT_EQ(+grenade->m_byAffectModeObject, 10);
    EXPECT_EQ(+grenade->m_byAffectMode4Target, 11);
    EXPECT_EQ(+grenade->m_fFlashAngle, 45.0f);
    EXPECT_EQ(+grenade->m_fCoolTime, 6.0f);
    EXPECT_EQ(+grenade->m_byEffectKind, 2);

    const StGrenadeExtraData* e = m_item.GetGrenadeExtra(3);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(+e->m_fGrowTime, 0.5f);
    EXPECT_EQ(+e->m_fHoldTime, 6.0f);
    EXPECT_EQ(+e->m_fFadeTime, 1.5f);
}

TEST_F(RecordLayoutTest, WeaponEffectAndBlendingRecords)
{
    ByteRecord effect(85);
    // A base key of 0 at offset 5 means the record inherits from nothing, so its own muzzle point
    // and sound name are the ones expected.
    effect.I32(0, 801).U8(4, 6).I32(5, 0).F32(9, 1.5f).F32(13, 2.5f).F32(17, 3.5f).Text(21, "icegun");
    ByteRecord blend(263);
    // Four 64-byte mesh names follow the three bytes, at 7, 71, 135 and 199, and the last ends at
    // 263, the record size.
    blend.I32(0, 801).U8(4, 2).U8(5, 1).U8(6, 3).Text(7, "glass").Text(71, "visor").Text(135, "ring");
    blend.Text(199, "fin");
    WriteItemFiles({{"weapon_effect.dat", effect}, {"blending_info.dat", blend}});

    const StWeaponEffect* e = m_item.GetWeaponEffectByItemKey(801);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(m_item.GetWeaponCartridgeType(801), 6);
    EXPECT_EQ(+e->m_vMuzzlePoint.x, 1.5f);
    EXPECT_EQ(+e->m_vMuzzlePoint.y, 2.5f);
    EXPECT_EQ(+e->m_vMuzzlePoint.z, 3.5f);
    EXPECT_EQ(m_item.RecursiveFindBaseWeaponSound(801), "icegun");

    // The base key sits between the cartridge type and the muzzle point.
    ByteRecord child(85);
    // The child names 802 as its base and still sets a muzzle x of 1. The shot point expected is
    // the base's 9, 8, 7, so the base wins over the child's own point, while the cartridge type
    // stays the child's own 1.
    child.I32(0, 801).U8(4, 1).I32(5, 802).F32(9, 1.0f);
    ByteRecord base(85);
    base.I32(0, 802).F32(9, 9.0f).F32(13, 8.0f).F32(17, 7.0f).Text(21, "base");
    // Both records go into one file, child first, so the base must be found by key and not by
    // position. No pointer taken from the first load is used after this reload.
    WriteItemFiles({{"weapon_effect.dat", child}, {"weapon_effect.dat", base}});
    EXPECT_EQ(m_item.GetWeaponCartridgeType(801), 1);
    const DatVec3 inherited = m_item.GetWeaponShotPoint(801);
    EXPECT_EQ(inherited.x, 9.0f);
    EXPECT_EQ(inherited.y, 8.0f);
    EXPECT_EQ(inherited.z, 7.0f);
    EXPECT_EQ(m_item.RecursiveFindBaseWeaponSound(801), "base");

    WriteItemFiles({{"blending_info.dat", blend}});
    const StBlendingInfo* b = m_item.GetBlendingInfo(801);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(+b->m_byChildIndex, 2);
    EXPECT_EQ(+b->m_byAlphaTestShader, 1);
    EXPECT_EQ(+b->m_byKeepLighting, 3);
    // The names come back in file order, so a swap of two name fields would fail here even though
    // all four texts were read.
    EXPECT_EQ(CItemRef::GetBlendingTargetMeshes(b),
              (std::vector<std::string>{"glass", "visor", "ring", "fin"}));
}

TEST_F(RecordLayoutTest, SideTableRecords)
{
    ByteRecord toy(13);
    // The byte at 4 is what GetTownToyItem looks up, so the test asks for 5 and not for the key
    // 61.
    toy.I32(0, 61).U8(4, 5).I32(5, 7001).I32(9, 40);
    ByteRecord ai(4);
    // The record is nothing but an item key. GetAIEquipItemNumByItemType(2) can give 17 only
    // through item 501, whose record below carries type 2 and number 17.
    ai.I32(0, 501);
    ByteRecord costume(14);
    // The further limits are seven bytes from 6 to 12. Setting just the first and the last checks
    // both ends of the array, with the season right behind it at 13.
    costume.I32(0, 501).U8(4, 9).U8(5, 4).U8(6, 1).U8(12, 7).U8(13, 3);
    ByteRecord nick(13);
    nick.I32(0, 1).U8(4, 2).U8(5, 3).U8(6, 4);
    ByteRecord option(16);
    option.I32(0, 501).U8(10, 6).U8(11, 1).I32(12, 250);
    ByteRecord etc(219);
    // Key and type are both 14, so this record can't show which of the two a lookup used. The
    // texts take 64 bytes each, at 4, 75 and 139, and byte 70 is left unset.
    etc.I32(0, 14).Text(4, "kit").U8(68, 14).U8(69, 2).F32(71, 1.5f).Text(75, "br_kit").Text(139, "br.png");
    etc.I32(203, 1).I32(207, 2).I32(211, 3).I32(215, 4);
    // Seven leading bytes and 22 reward slots of five bytes, a four-byte item key and a one-byte
    // count: 7 + 22 * 5 = 117. The last slot, index 21, has its key at 7 + 105 = 112 and its count
    // at 116.
    ByteRecord package(117);
    package.I32(0, 3)
        .U8(4, 20)
        .U8(5, 12)
        .U8(6, 2)
        .I32(7, 501)
        .U8(11, 4)
        .I32(7 + 5 * 21, 501)
        .U8(11 + 5 * 21, 9);
    ByteRecord item(238);
    item.I32(0, 501).I32(4, 17).U8(72, 2);
    WriteItemFiles({{"item.dat", item},
                    {"item_town_toy.dat", toy},
                    {"ai_item.dat", ai},
                    {"league_costume.dat", costume},
                    {"nickname.dat", nick},
                    {"option_info.dat", option},
                    {"item_etc.dat", etc},
                    {"ClassPackage.dat", package}});

    const stItemTownToy* t = m_item.GetTownToyItem(5);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(+t->m_nKey, 61);
    EXPECT_EQ(+t->m_nNameTextId, 7001);
    EXPECT_EQ(+t->m_nPrice, 40);
    EXPECT_EQ(m_item.GetAIEquipItemNumByItemType(2), 17);

    const StLeagueCostumeData* c = m_item.LeagueCostumes().GetData(501);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(+c->m_byMedalRow, 9);
    EXPECT_EQ(+c->m_byMedalGrade, 4);
    EXPECT_EQ(+c->m_abyFurtherLimits[0], 1);
    EXPECT_EQ(+c->m_abyFurtherLimits[6], 7);
    EXPECT_EQ(+c->m_bySeason, 3);

    const StNickNameData* n = m_item.NickNames().GetData(1);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(+n->m_byFrontIcon, 2);
    EXPECT_EQ(+n->m_byPlate, 3);
    EXPECT_EQ(+n->m_byBackIcon, 4);

    const StItemOptionData* o = m_item.ItemOptions().GetData(501);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(+o->m_byOptionCount, 6);
    EXPECT_EQ(+o->m_byCurrency, 1);
    EXPECT_EQ(+o->m_nPrice, 250);

    const Table_Item_Etc* e = m_item.ItemEtcs().GetData(14);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(m_item.GetItemEtcCntByItemType(14), 1);
    EXPECT_EQ(+e->m_byLevel, 2);
    EXPECT_EQ(+e->m_fUseTime, 1.5f);
    EXPECT_STREQ(e->m_szModelName, "br_kit");
    EXPECT_STREQ(e->m_szIconTexture, "br.png");
    EXPECT_EQ(+e->m_anIconRect[0], 1);
    EXPECT_EQ(+e->m_anIconRect[3], 4);

    // Class packages are asked for by the byte at offset 4, here 20, and not by the record key 3.
    EXPECT_EQ(m_item.GetStartGradeClassPackage(20), 12);
    EXPECT_EQ(m_item.GetMaxCountClassPackage(20), 2);
    EXPECT_EQ(m_item.GetRewardCountClassPackageItem(20, 0), 4);
    EXPECT_EQ(m_item.GetRewardCountClassPackageItem(20, 21), 9);
    CItemRef::ClassPackageRewards rewards;
    m_item.GetItemsByClassPackageReward(rewards, 22);
    // Only slots 0 and 21 were filled, yet 22 entries are expected: the list keeps one place per
    // slot, so an index into it is also the slot number.
    ASSERT_EQ(rewards[20].size(), 22u);
    ASSERT_NE(rewards[20][21], nullptr);
    // The slot stores item key 501. Reading number 17 from the entry shows that the key was
    // resolved to the record loaded from item.dat.
    EXPECT_EQ(+rewards[20][21]->m_nItemNumber, 17);
}

TEST_F(RecordLayoutTest, HeroRecord)
{
    ByteRecord h(165);
    // The sale flag at 72 is a single byte, so every field from 73 on is unaligned. The last value
    // checked ends at 133 of 165 bytes; the rest of the record is left unset.
    h.I32(0, 7).Text(4, "Sparky").I32(68, 3000).U8(72, 1).I32(73, 150).I32(77, 60).I32(81, 12).F32(85, 4.0f);
    h.F32(89, 0.5f).F32(93, 6.5f).F32(97, 9.25f).F32(101, 20.5f).I32(105, 44).F32(109, 12.5f);
    h.F32(113, 1.0f).F32(117, 2.0f).F32(121, 3.0f).F32(125, 4.0f).F32(129, 5.0f);
    Write("character.dat", h);
    CCharacterRef heroes;
    ASSERT_TRUE(heroes.Initialize());
    EXPECT_EQ(heroes.GetCharName(7), "Sparky");
    EXPECT_EQ(heroes.GetPrice(7), 3000);
    EXPECT_EQ(heroes.IsOnSale(7), 1);
    EXPECT_EQ(heroes.GetMaxHP(7), 150);
    EXPECT_EQ(heroes.GetMaxBarrier(7), 60);
    EXPECT_EQ(heroes.GetBarrierRecovery(7), 12);
    EXPECT_EQ(heroes.GetBarrierTime1(7), 4.0f);
    EXPECT_EQ(heroes.GetBarrierTime2(7), 0.5f);
    EXPECT_EQ(heroes.GetMoveSpeed(7), 6.5f);
    EXPECT_EQ(heroes.GetJumpSpeed(7), 9.25f);
    EXPECT_EQ(heroes.GetThrow(7), 20.5f);
    EXPECT_EQ(heroes.GetSkillDamage(7), 44);
    EXPECT_EQ(heroes.GetSkillCoolTime(7), 12.5f);
    EXPECT_EQ(heroes.GetArg1(7), 1.0f);
    EXPECT_EQ(heroes.GetArg2(7), 2.0f);
    EXPECT_EQ(heroes.GetArg3(7), 3.0f);
    EXPECT_EQ(heroes.GetArg4(7), 4.0f);
    EXPECT_EQ(heroes.GetArg5(7), 5.0f);
}

TEST_F(RecordLayoutTest, BuffAndDailyBonusRecords)
{
    ByteRecord buff(16);
    buff.I32(0, 8).F32(4, 4.5f).F32(8, 0.25f).F32(12, 0.75f);
    Write("buff.dat", buff);
    BuffRef buffs;
    ASSERT_TRUE(buffs.Initialize());
    EXPECT_EQ(buffs.GetfBuffDuration(8), 4.5f);
    EXPECT_EQ(buffs.GetfArg1(8), 0.25f);
    EXPECT_EQ(buffs.GetfArg2(8), 0.75f);

    ByteRecord reward(9);
    reward.I32(0, 31).U8(4, 3).I32(5, 500);
    ByteRecord day(12);
    // The two reward fields hold keys into DailyBonusItem.dat. The first is 0 and is expected back
    // unchanged; the second, 31, is followed to its record below.
    day.I32(0, 2).I32(4, 0).I32(8, 31);
    // Both files must exist before Initialize, which reads the reward items first and doesn't go
    // on to the days if that fails.
    Write("DailyBonusItem.dat", reward);
    Write("DailyBonus.dat", day);
    DailyBonusRef bonus;
    ASSERT_TRUE(bonus.Initialize());
    const StDailyBonusData* d = bonus.Days().GetData(2);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(+d->m_nFirstReward, 0);
    EXPECT_EQ(+d->m_nSecondReward, 31);
    const StDailyBonusItemData* r = bonus.BonusItems().GetData(d->m_nSecondReward);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(+r->m_byRewardKind, 3);
    EXPECT_EQ(+r->m_nAmount, 500);
}

// Warning lines that name the file, among those of the table reader.
std::vector<std::string> WarningsAbout(const std::string& file)
{
    std::vector<std::string> found;
    // Matching is by substring, so "DailyBonus" finds warnings about DailyBonus.dat and
    // DailyBonusItem.dat alike. The log is shared by the whole process, so callers clear it before
    // the load they want to judge.
    for (const auto& line : pf::SysLog::Get().All())
        if (line.priority == pf::LogPriority::Warn && line.text.find(file) != std::string::npos)
            found.push_back(line.text);
    return found;
}

TEST_F(RecordLayoutTest, AHeaderRecordSizeOfAnotherVersionLoadsWithOneWarning)
{
    pf::SysLog::Get().Clear();
    ByteRecord buff(16);
    buff.I32(0, 6).F32(4, 8.0f);
    testsupport::DatWriter w;
    buff.AddTo(w);
    // The same buffer is reused with only the key changed, so both records carry the duration 8.
    // AddTo must already have copied the bytes of the first one.
    buff.I32(0, 7).AddTo(w);
    // The file really holds 2 * 16 = 32 bytes while the header claims 40. Stepping by the stated
    // 20 would start the second record four bytes too late, on its duration instead of its key;
    // finding key 7 shows that the declared size of 16 is used.
    w.Header(20, 2, 40); // as a tool with a 20-byte record writes it
    ASSERT_TRUE(m_dir.Write("buff.dat", w));
    BuffRef buffs;
    ASSERT_TRUE(buffs.Initialize());
    EXPECT_EQ(buffs.GetfBuffDuration(6), 8.0f);
    EXPECT_EQ(buffs.GetfBuffDuration(7), 8.0f);
    const auto lines = WarningsAbout("buff.dat");
    // One warning for the file, not one for each of its two records, and it must name both the
    // stated and the declared size.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("20"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("16"), std::string::npos) << lines[0];

    pf::SysLog::Get().Clear();
    Write("DailyBonusItem.dat", ByteRecord(9).I32(0, 1));
    Write("DailyBonus.dat", ByteRecord(12).I32(0, 1));
    DailyBonusRef matching;
    ASSERT_TRUE(matching.Initialize());
    EXPECT_TRUE(WarningsAbout("DailyBonus").empty()); // sizes that agree say nothing

    // create_directories returns false when the folder already exists, so this assertion relies on
    // the test's folder being new.
    ASSERT_TRUE(std::filesystem::create_directories(m_dir.Dir() + "/language"));
    StLanguage text{};
    text.m_nID = 1;
    testsupport::DatWriter lang;
    lang.Add(text);
    // The header states 1024 for a record that is 1028 bytes long. The load still has to succeed,
    // with a single warning that gives the path including its subfolder.
    lang.Header(1024, 1, 1024);
    ASSERT_TRUE(m_dir.Write("language/language_en.dat", lang));
    LanguageRef language;
    ASSERT_TRUE(language.LoadLanguage(0));
    const auto langLines = WarningsAbout("language/language_en.dat");
    ASSERT_EQ(langLines.size(), 1u);
    EXPECT_NE(langLines[0].find("1024"), std::string::npos) << langLines[0];
    EXPECT_NE(langLines[0].find("1028"), std::string::npos) << langLines[0];
}

} // namespace
