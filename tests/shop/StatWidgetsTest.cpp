// The gun and grenade stat panels: a weapon record in, texts and gauges out, including the tables
// the server may send with values a phone's table never holds.
#include "common/ItemTableFixture.h"

#include "Reference/ReferenceManager.h"
#include "UI/Shop/GrenadeStatWidget.h"
#include "UI/Shop/GunStatWidget.h"
#include "UI/Shop/StatBoxWidget.h"

#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace
{
// Feeds weapon and grenade records to the stat panels and reads back the label texts and the width
// of each gauge's fill. A test builds a record, changes some fields, hands it to Set and looks up
// the result by stat number. Many records hold NaN, zero or huge values, which must still end in
// readable text and a gauge between empty and full. Grenade panels also need a row in the shared
// item table, so those tests fill it before calling Set. The stat box at the end is tested alone,
// from a value and a ratio.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A plain gun that the cases edit. Fields not set here stay zero, so it has no pellets, no charge
// and is not melee. Its numbers give round results: a delay of 0.1 s is 10.00 shots a second, and
// the ranges 15, 30, 60 and 75 divided by 7.5 are 2, 4, 8 and 10.
StWeaponData Gun()
{
    StWeaponData w{};
    w.m_nKey = 1;
    w.m_nItemNumber = 1;
    w.m_byItemType = 0;
    w.m_nDamage = 30;
    w.m_fHeadShotDamageRate = 1.5f;
    w.m_fShootDelay = 0.1f;
    w.m_fReloadSpeedRate = 1.2f;
    w.m_fSpreadStand = 0.5f;
    w.m_fAimSpreadShoot = 4.0f;
    w.m_fMoveSpeedRate = 0.9f;
    w.m_nMagazine = 30;
    w.m_fLimitedRangeMin = 15.0f;
    w.m_fAttackRangeMin = 30.0f;
    w.m_fAttackRangeMax = 60.0f;
    w.m_fLimitedRangeMax = 75.0f;
    return w;
}

class StatWidgetsTest : public ::testing::Test
{
protected:
    // The help texts are compared with this language table, so it is loaded before any test body
    // runs.
    StatWidgetsTest() { ReferenceManager::Language.LoadLanguage(0); }
    // The item table outlives a test, so it is released here to keep one test's grenade rows from
    // reaching the next.
    ~StatWidgetsTest() override { ReferenceManager::Item.Release(); }

    // The stat must be a valid number, since the lookup returns null outside the panel's range and
    // the result is used unchecked.
    std::string Text(const GunStatWidget& panel, int stat) const
    {
        return panel.GetStatDisplayInfo(stat)->pValueLabel->getString();
    }
    // The shown part of a gauge, as a fraction of the fill picture's width.
    static float Fraction(const StatDisplayInfo* info)
    {
        // The fill's length is read from its texture rectangle, so a picture cut to 60 percent of
        // its width gives 0.6.
        return info->pFill->getTextureRect().size.width / StatLayout::kGaugeFillRect.size.width;
    }

    pf::test::Rig rig;
};

struct GunCase
{
    const char* name;
    // Applied to a fresh Gun(), so a case states only what differs from the plain gun.
    std::function<void(StWeaponData&)> edit;
    int stat;
    std::string text;
    float fraction; // of the gauge, < 0: not checked
};

TEST_F(StatWidgetsTest, GunStatsTextsAndGauges)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    // Most gauges keep a base of 0.2 and spread the ratio over the other 0.8: damage 30 out of 158
    // gives about 0.352. A ratio of 0 or NaN therefore shows 0.2, and one above 1 shows a full
    // gauge. The hugely negative move speed is the exception, with an empty gauge at 0.0.
    const GunCase cases[] = {
        {"plain damage", [](StWeaponData&) {}, GunStatWidget::STAT_DAMAGE, "30", 0.2f + 0.8f * 30 / 158.0f},
        {"8 pellets share the damage",
         [](StWeaponData& w)
         {
             w.m_nDamage = 120;
             // The record holds the total of all pellets: 120 over 8 reads 15 x 8, while the gauge
             // still uses 120.
             w.m_byPellets = 8;
         },
         GunStatWidget::STAT_DAMAGE, "15 x 8", 0.2f + 0.8f * 120 / 158.0f},
        {"charged damage is damage x factor cubed",
         [](StWeaponData& w)
         {
             w.m_nDamage = 100;
             w.m_byChargeWeapon = 1;
             // 1.5 cubed is 3.375, so 100 becomes 337.5 and the text drops the fraction. The gauge
             // follows the charged figure, which is past 158 and so fills it.
             w.m_fChargeDamageBase = 1.5f;
         },
         GunStatWidget::STAT_DAMAGE, "100 ~ 337", 1.0f},
        {"charged damage of a NaN factor is 0",
         [](StWeaponData& w)
         {
             w.m_nDamage = 100;
             w.m_byChargeWeapon = 1;
             // The gauge falls to its base of 0.2, although the uncharged 100 alone would give
             // about 0.71: it too follows the charged figure.
             w.m_fChargeDamageBase = kNaN;
         },
         GunStatWidget::STAT_DAMAGE, "100 ~ 0", 0.2f},
        {"charged damage past the int range stops at its top",
         [](StWeaponData& w)
         {
             w.m_nDamage = 100;
             w.m_byChargeWeapon = 1;
             // The product, 1e32, still fits a float but not an int, and converting such a value
             // directly is undefined in C++, so it has to be limited first.
             w.m_fChargeDamageBase = 1e10f;
         },
         GunStatWidget::STAT_DAMAGE, "100 ~ " + std::to_string(kMax), 1.0f},
        {"charge time with the charge picture",
         [](StWeaponData& w)
         {
             w.m_byChargeWeapon = 1;
             // A charge weapon shows its charge time in the magazine's place, so the 30 rounds of
             // the plain gun must not appear.
             w.m_fFullChargeTime = 1.5f;
         },
         GunStatWidget::STAT_MAGAZINE, "1.5", 0.2f + 0.8f * 0.5f},
        {"head shot percent", [](StWeaponData&) {}, GunStatWidget::STAT_HEADSHOT, "150%",
         0.2f + 0.8f * 150 / 230.0f},
        {"head shot NaN", [](StWeaponData& w) { w.m_fHeadShotDamageRate = kNaN; },
         GunStatWidget::STAT_HEADSHOT, "0%", 0.2f},
        {"head shot 1e10", [](StWeaponData& w) { w.m_fHeadShotDamageRate = 1e10f; },
         GunStatWidget::STAT_HEADSHOT, std::to_string(kMax) + "%", 1.0f},
        {"move speed 1e10", [](StWeaponData& w) { w.m_fMoveSpeedRate = 1e10f; },
         GunStatWidget::STAT_MOVE_SPEED, std::to_string(kMax) + "%", 1.0f},
        {"move speed NaN", [](StWeaponData& w) { w.m_fMoveSpeedRate = kNaN; }, GunStatWidget::STAT_MOVE_SPEED,
         "0%", 0.2f},
        {"move speed below the int range", [](StWeaponData& w) { w.m_fMoveSpeedRate = -1e10f; },
         GunStatWidget::STAT_MOVE_SPEED, std::to_string(std::numeric_limits<int>::min()) + "%", 0.0f},
        {"reload 1e10", [](StWeaponData& w) { w.m_fReloadSpeedRate = 1e10f; }, GunStatWidget::STAT_RELOAD,
         "10000000000.00", 1.0f},
        {"fire rate", [](StWeaponData&) {}, GunStatWidget::STAT_FIRE_RATE, "10.00", 0.2f + 0.8f * 0.5f},
        {"no shot interval shows 0", [](StWeaponData& w) { w.m_fShootDelay = 0.0f; },
         GunStatWidget::STAT_FIRE_RATE, "0.00", 0.2f},
        {"a shot interval of 1e10 s", [](StWeaponData& w) { w.m_fShootDelay = 1e10f; },
         GunStatWidget::STAT_FIRE_RATE, "0.00", 0.2f},
        {"no spread at rest shows 0", [](StWeaponData& w) { w.m_fSpreadStand = 0.0f; },
         GunStatWidget::STAT_ACCURACY, "0.00", 0.2f},
        {"no spread while shooting shows 0", [](StWeaponData& w) { w.m_fAimSpreadShoot = 0.0f; },
         GunStatWidget::STAT_STABILITY, "0.00", 0.2f},
        {"NaN spread shows 0", [](StWeaponData& w) { w.m_fAimSpreadShoot = kNaN; },
         GunStatWidget::STAT_STABILITY, "0.00", 0.2f},
        {"range in units of 7.5", [](StWeaponData&) {}, GunStatWidget::STAT_RANGE,
         "2.0       4.0 ~ 8.0       10.0", -1.0f},
        {"melee range is its reach",
         [](StWeaponData& w)
         {
             w.m_byWeaponType = 6;
             // 15 / 7.5 is 2.0. The four range fields of the plain gun are still set and must be
             // ignored for melee.
             w.m_fMeleeReach = 15.0f;
         },
         GunStatWidget::STAT_RANGE, "0.0 ~ 2.0", 0.0f},
    };
    for (const GunCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new panel for each case, so no text or gauge is left over from the one before.
        GunStatWidget* panel = GunStatWidget::create(pf::Extent2(300, 120), GunStatWidget::GUN_STAT_CUBE);
        ASSERT_NE(panel, nullptr);
        StWeaponData w = Gun();
        c.edit(w);
        ASSERT_TRUE(panel->Set(&w));
        EXPECT_EQ(Text(*panel, c.stat), c.text);
        // A negative fraction skips the gauge; the melee case gives 0.0 and is still checked.
        if (c.fraction >= 0.0f)
        {
            EXPECT_NEAR(Fraction(panel->GetStatDisplayInfo(c.stat)), c.fraction, 1e-4f);
        }
        // Scans every stat, not just the one under test, because a bad field could also spoil a
        // text computed from it elsewhere on the panel.
        for (int stat = 0; stat < GunStatWidget::STAT_COUNT; ++stat)
        {
            EXPECT_EQ(Text(*panel, stat).find("inf"), std::string::npos) << stat;
            EXPECT_EQ(Text(*panel, stat).find("nan"), std::string::npos) << stat;
        }
    }
}

// Unlike the other gauges, this one has no base of 0.2: it starts where the best range starts and
// is as wide as that range. Both ends are divided by the far limit less the near limit, 75 - 15 =
// 60 in the first case.
TEST_F(StatWidgetsTest, RangeGaugeSpansTheSweetSpot)
{
    const struct
    {
        const char* name;
        float nearLimit, start, end, farLimit;
        bool melee;
        float left;  // of the full width
        float width; // of the picture's width
    } cases[] = {
        // 30 / 60 = 0.5 and 60 / 60 = 1.
        {"a sweet spot", 15, 30, 60, 75, false, 0.5f, 0.5f},
        // Without a near limit the gauge starts at the left.
        {"no near limit", 0, 30, 45, 90, false, 0.0f, 0.5f},
        // A start below a tenth counts as 0.
        {"a start close to the near limit", 15, 3, 30, 75, false, 0.0f, 0.5f},
        // Far equal to near: nothing to divide by, an empty gauge.
        {"far limit equals near limit", 30, 30, 60, 30, false, 0.0f, 0.0f},
        {"melee", 15, 30, 60, 75, true, 0.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GunStatWidget* panel = GunStatWidget::create(pf::Extent2(300, 120), GunStatWidget::GUN_STAT_CUBE);
        const StatDisplayInfo* range = panel->GetStatDisplayInfo(GunStatWidget::STAT_RANGE);
        StWeaponData w = Gun();
        w.m_fLimitedRangeMin = c.nearLimit;
        w.m_fAttackRangeMin = c.start;
        w.m_fAttackRangeMax = c.end;
        w.m_fLimitedRangeMax = c.farLimit;
        w.m_byWeaponType = c.melee ? 6 : 0;
        ASSERT_TRUE(panel->Set(&w));
        // The fill is moved as well as cut. With left at 0.5 it starts half a full width to the
        // right of its rest position.
        EXPECT_NEAR(range->pFill->getPosition().x, range->vFillRestPos.x + range->sizeFillFull.width * c.left,
                    1e-3f);
        EXPECT_NEAR(Fraction(range), c.width, 1e-4f);
    }
}

TEST_F(StatWidgetsTest, GaugeRulesOfBothPanels)
{
    GunStatWidget* gun = GunStatWidget::create(pf::Extent2(300, 120), GunStatWidget::GUN_STAT_CUBE);
    GrenadeStatWidget* grenade = GrenadeStatWidget::create(pf::Extent2(300, 40));
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(grenade, nullptr);
    // Both pointers are kept through the loop, so each check reads the same entry that SetStatGage
    // has just changed.
    const StatDisplayInfo* g = gun->GetStatDisplayInfo(4);
    const StatDisplayInfo* n = grenade->GetStatDisplayInfo(1);
    // The panels treat small values differently. At 0.05 the gun shows 0.2 + 0.8 x 0.05 = 0.24,
    // while the grenade panel hides its fill; from 0.5 up both give the same width. 7 is held at
    // full, and NaN counts as 0.
    const struct
    {
        float value;
        float gunFraction;
        bool grenadeShown;
        float grenadeFraction;
    } cases[] = {
        {0.0f, 0.2f, false, 0.0f}, {0.05f, 0.24f, false, 0.0f}, {0.5f, 0.6f, true, 0.6f},
        {1.0f, 1.0f, true, 1.0f},  {7.0f, 1.0f, true, 1.0f},    {kNaN, 0.2f, false, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        gun->SetStatGage(4, c.value);
        EXPECT_NEAR(Fraction(g), c.gunFraction, 1e-4f);
        grenade->SetStatGage(1, 0.5f); // shown first, so that hiding is seen
        grenade->SetStatGage(1, c.value);
        EXPECT_EQ(n->pFill->isVisible(), c.grenadeShown);
        // The width of a hidden fill is left open, so it is compared only when the fill is shown.
        if (c.grenadeShown)
        {
            EXPECT_NEAR(Fraction(n), c.grenadeFraction, 1e-4f);
        }
    }
    // Stat numbers outside the panels change nothing and find nothing.
    gun->SetStatGage(9, 1.0f);
    // The gun panel has stats 0 to 8 and the grenade panel 0 to 2, so -1, 9 and 3 lie just
    // outside.
    gun->SetStatGageByMinMax(-1, 0.0f, 1.0f);
    grenade->SetStatGage(3, 1.0f);
    EXPECT_EQ(gun->GetStatDisplayInfoCount(), 9);
    EXPECT_EQ(grenade->GetStatDisplayInfoCount(), 3);
    EXPECT_EQ(gun->GetStatDisplayInfo(9), nullptr);
    EXPECT_EQ(gun->GetStatDisplayInfo(-1), nullptr);
    EXPECT_EQ(grenade->GetStatDisplayInfo(3), nullptr);
    EXPECT_EQ(gun->GetStatHelpString(9), "");
    EXPECT_EQ(grenade->GetStatHelpString(3), "");
    EXPECT_EQ(gun->GetStatHelpString(0), ReferenceManager::Language.GetString(30102));
    EXPECT_EQ(gun->GetStatHelpString(8), ReferenceManager::Language.GetString(30164));
    EXPECT_EQ(grenade->GetStatHelpString(2), ReferenceManager::Language.GetString(30170));
    // The comparisons with GetString would also hold if both sides returned the same filler text,
    // so that text is ruled out here.
    EXPECT_NE(gun->GetStatHelpString(8), "Empty String");
}

TEST_F(StatWidgetsTest, GrenadeStatsFromTheGrenadeRow)
{
    StGrenadeData row{};
    row.m_nGrenadeNumber = 4;
    row.m_fEffectArea = 312.6f;
    row.m_fFuseTime = 2.5f;
    StGrenadeData odd{};
    odd.m_nGrenadeNumber = 5;
    odd.m_fEffectArea = kNaN;
    odd.m_fFuseTime = 1e10f;
    // Both rows go in before Set, which finds its row by matching the weapon's item number with
    // the grenade number.
    itemtables::Fill(std::vector<StGrenadeData>{row, odd}, &CItemRef::AllocItemGrenade);

    GrenadeStatWidget* panel = GrenadeStatWidget::create(pf::Extent2(300, 40));
    StWeaponData w{};
    w.m_byItemType = 5;
    w.m_nItemNumber = 4;
    w.m_nDamage = 110;
    ASSERT_TRUE(panel->Set(&w));
    EXPECT_EQ(panel->GetStatDisplayInfo(0)->pValueLabel->getString(), "110");
    // 312.6 is rounded to 313, not cut to 312. The fuse time of 2.5 reads 2 because a tie goes to
    // the even digit, as in printf.
    EXPECT_EQ(panel->GetStatDisplayInfo(1)->pValueLabel->getString(), "313");
    EXPECT_EQ(panel->GetStatDisplayInfo(2)->pValueLabel->getString(), "2");
    // A gauge of 0.6 means a ratio of one half, since 0.2 + 0.8 x 0.5 = 0.6.
    EXPECT_NEAR(Fraction(panel->GetStatDisplayInfo(0)), 0.6f, 1e-4f);
    EXPECT_NEAR(Fraction(panel->GetStatDisplayInfo(1)), 0.2f + 0.8f * 312.6f / 625.0f, 1e-4f);
    EXPECT_NEAR(Fraction(panel->GetStatDisplayInfo(2)), 0.6f, 1e-4f);

    // A damage of exactly 1 shows no fill.
    w.m_nDamage = 1;
    ASSERT_TRUE(panel->Set(&w));
    EXPECT_FALSE(panel->GetStatDisplayInfo(0)->pFill->isVisible());

    // Switches the same panel to the odd row, so values left from row 4 would show up as failures.
    w.m_nItemNumber = 5;
    ASSERT_TRUE(panel->Set(&w));
    EXPECT_EQ(panel->GetStatDisplayInfo(1)->pValueLabel->getString(), "0");
    EXPECT_FALSE(panel->GetStatDisplayInfo(1)->pFill->isVisible());
    // A float holds 1e10 exactly, so the digits can be compared in full; the gauge stops at 1.
    EXPECT_EQ(panel->GetStatDisplayInfo(2)->pValueLabel->getString(), "10000000000");
    EXPECT_NEAR(Fraction(panel->GetStatDisplayInfo(2)), 1.0f, 1e-4f);
}

TEST_F(StatWidgetsTest, ARecordOfTheOtherKindChangesNothing)
{
    // The table exists but has no rows, so the grenade with number 4 finds nothing to match.
    itemtables::Fill(std::vector<StGrenadeData>{}, &CItemRef::AllocItemGrenade);
    GunStatWidget* gun = GunStatWidget::create(pf::Extent2(300, 120), GunStatWidget::GUN_STAT_VERTICAL);
    GrenadeStatWidget* grenade = GrenadeStatWidget::create(pf::Extent2(300, 40));
    StWeaponData thrown{};
    thrown.m_byItemType = 5;
    thrown.m_nItemNumber = 4;
    thrown.m_nDamage = 110;
    StWeaponData pistol = Gun();
    pistol.m_byItemType = 1;
    StWeaponData costume = Gun();
    costume.m_byItemType = 2;

    EXPECT_FALSE(gun->Set(nullptr));
    EXPECT_FALSE(gun->Set(&thrown));
    EXPECT_FALSE(gun->Set(&costume));
    // The label still has the text it was created with, which shows that the three refused records
    // wrote nothing.
    EXPECT_EQ(gun->GetStatDisplayInfo(1)->pValueLabel->getString(), "TEST");
    // Item types 0 and 1 are both accepted as guns; 2 and 5 are refused.
    EXPECT_TRUE(gun->Set(&pistol));
    EXPECT_EQ(gun->GetStatDisplayInfo(1)->pValueLabel->getString(), "30");

    EXPECT_FALSE(grenade->Set(nullptr));
    EXPECT_FALSE(grenade->Set(&pistol));
    // A grenade without its grenade row.
    EXPECT_FALSE(grenade->Set(&thrown));
    // The damage of 110 is in the weapon record itself, yet it is not shown: a missing grenade row
    // refuses the record before any text is written.
    EXPECT_EQ(grenade->GetStatDisplayInfo(0)->pValueLabel->getString(), "TEST");
}

TEST_F(StatWidgetsTest, StatBoxHidesAtZeroAndFillsByRatio)
{
    StatBoxWidget* box = StatBoxWidget::Create("ui_a8.pvr.ccz", pf::Rect2(0, 0, 40, 40));
    ASSERT_NE(box, nullptr);
    // The full width is taken from a box of the same size as those in the loop, so the expected
    // bars can be given as fractions of it.
    const float full = box->GetBarFullSize().width;
    // Only a value above 0 shows the box, so -3 and NaN hide it. The ratio alone sets the bar: 3
    // is held at 1 and NaN gives an empty bar in a box that is still shown. 2.25 reads 2.2 because
    // the tie goes to the even digit.
    const struct
    {
        float value, ratio;
        bool shown;
        const char* text;
        float width;
    } cases[] = {
        {0.0f, 0.5f, false, "999", 0.0f}, {-3.0f, 0.5f, false, "999", 0.0f}, {2.25f, 0.5f, true, "2.2", 0.5f},
        {7.0f, 3.0f, true, "7.0", 1.0f},  {kNaN, 0.5f, false, "999", 0.0f},  {4.0f, kNaN, true, "4.0", 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        // Hidden cases expect the starting text 999, which a box that had already shown a value
        // would have lost.
        StatBoxWidget* fresh = StatBoxWidget::Create("ui_a8.pvr.ccz", pf::Rect2(0, 0, 40, 40));
        fresh->SetStat(c.value, c.ratio);
        EXPECT_EQ(fresh->isVisible(), c.shown);
        EXPECT_EQ(fresh->GetValueLabel()->getString(), c.text);
        if (c.shown)
        {
            EXPECT_NEAR(fresh->GetBar()->getContentSize().width, full * c.width, 1e-3f);
        }
    }
}

} // namespace
