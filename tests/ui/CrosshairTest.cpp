/*
 * Checks the in-game crosshair window: the dot and four bars at the screen centre, the distance
 * read-out, the reload sprite and the charge ring. The fixture gives the local user one weapon
 * record and opens the window on its scene. Tests then change that record or call the window's
 * setters, and read the nodes back. The window looks its data up through the global local-user
 * pointer, so that pointer has to be set while a test runs. Timed parts move when the rig's clock
 * is advanced, with no real waiting.
 */
#include "UI/Game/InGameCrosshairUI.h"

#include "battle/BattleHudFixture.h"

#include "Reference/ItemData.h"

#include "pf/Extras.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

using Crosshair = InGameCrosshairUI;

// The weapon record belongs to the fixture and the user just points at it, so a test can edit gun
// after the window is open and the next update call sees the new value.
class CrosshairTest : public battletest::BattleHudFixture
{
protected:
    void SetUp() override
    {
        BattleHudFixture::SetUp();
        // Zeroing the whole record gives the fields not set below a known value; the weapon type,
        // for one, starts at 0. The cast to void* tells the compiler that the raw overwrite is
        // intended.
        std::memset(static_cast<void*>(&gun), 0, sizeof gun);
        gun.m_byCrosshairForm = 1;
        // These three ranges drive the read-out's colour: 10 to 50 is the attack range, and 100 is
        // the outer limit.
        gun.m_fLimitedRangeMax = 100.0f;
        gun.m_fAttackRangeMin = 10.0f;
        gun.m_fAttackRangeMax = 50.0f;
        gun.m_fFullChargeTime = 1.5f;
        me = &AddUser(5);
        me->pWeaponData[0] = &gun;
        me->btCurWeaponSlot = 0;
        UserInfoManager::MyClient = me;
        crosshair = Crosshair::openUI(scene);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use both
        // pointers without checking them again.
        ASSERT_NE(crosshair, nullptr);
        aim = crosshair->GetCrossHairUI();
        ASSERT_NE(aim, nullptr);
    }

    void TearDown() override
    {
        // The pointer is static and outlives the test, so it is cleared before the base fixture
        // takes the battle down.
        UserInfoManager::MyClient = nullptr;
        BattleHudFixture::TearDown();
    }

    bool BarsShown() const
    {
        return aim->GetRightBar()->isVisible() && aim->GetLeftBar()->isVisible() &&
               aim->GetUpperBar()->isVisible() && aim->GetLowerBar()->isVisible();
    }
    // Used next to BarsShown: when both give the same answer, the four bars are either all shown
    // or all hidden, and a partly shown mark fails.
    bool AnyBarShown() const
    {
        return aim->GetRightBar()->isVisible() || aim->GetLeftBar()->isVisible() ||
               aim->GetUpperBar()->isVisible() || aim->GetLowerBar()->isVisible();
    }

    StWeaponData gun;
    UserInfor* me = nullptr;
    Crosshair* crosshair = nullptr;
    Crosshair::CrossHairUI* aim = nullptr;
};

TEST_F(CrosshairTest, TheWindowRegistersAndBuildsItsMarkAtTheScreenCentre)
{
    EXPECT_EQ(scene->getChildByTag(131), crosshair);
    EXPECT_EQ(crosshair->getLocalZOrder(), 111);
    EXPECT_EQ(crosshair->getRegistPopupStyle(), 0);
    EXPECT_STREQ(crosshair->getUIClassName(), "InGameCrosshairUI");
    EXPECT_EQ(aim->GetScene(), scene);
    const pf::Stage& stage = pf::Stage::Get();
    // Half the visible size is added to the visible origin, because the visible area need not
    // start at 0, 0.
    const pf::Float2 centre{stage.getVisibleOrigin().x + stage.getVisibleSize().width * 0.5f,
                            stage.getVisibleOrigin().y + stage.getVisibleSize().height * 0.5f};
    EXPECT_EQ(aim->GetCenter(), centre);
    EXPECT_EQ(aim->GetDot()->getPosition(), centre);
    EXPECT_EQ(aim->GetDot()->getTextureRect(), pf::Rect2(690, 1, 3, 3));
    // The angles run clockwise from the right bar: a quarter turn gives the lower bar, a half turn
    // the left and three quarters the upper.
    EXPECT_FLOAT_EQ(aim->GetRightBar()->getRotation(), 0.0f);
    EXPECT_FLOAT_EQ(aim->GetLeftBar()->getRotation(), 180.0f);
    EXPECT_FLOAT_EQ(aim->GetUpperBar()->getRotation(), 270.0f);
    EXPECT_FLOAT_EQ(aim->GetLowerBar()->getRotation(), 90.0f);
    // The read-out's top-left corner 60 right of the right bar's end; its raised place 20 higher.
    EXPECT_EQ(crosshair->GetDistanceNormalPos(), (pf::Float2{centre.x + 14.0f + 60.0f, centre.y}));
    EXPECT_EQ(crosshair->GetDistanceRaisedPos(), (pf::Float2{centre.x + 74.0f, centre.y + 20.0f}));
    // The reload sprite's top-right corner 10 below and left of the centre.
    pf::ImageNode* reload = crosshair->GetReloadSprite();
    ASSERT_NE(reload, nullptr);
    const pf::Rect2 box = reload->getBoundingBox();
    // The y axis points up, so the box's maxY is its top edge, and centre.y - 10 lies below the
    // centre. A tolerance is used because the box is computed from the node's size and placement.
    EXPECT_NEAR(box.maxX(), centre.x - 10.0f, 1e-3f);
    EXPECT_NEAR(box.maxY(), centre.y - 10.0f, 1e-3f);
    EXPECT_FALSE(reload->isVisible());
    ASSERT_NE(crosshair->GetChargeRing(), nullptr);
    EXPECT_FALSE(crosshair->GetChargeRing()->isVisible());
}

// With a gap of 0 the four bars meet at the centre; with 7.5 each moves 7.5 along its own axis and
// keeps the other coordinate.
TEST_F(CrosshairTest, TheGapSpreadsTheBarsFromTheCentre)
{
    const pf::Float2 c = aim->GetCenter();
    for (const float gap : {0.0f, 7.5f})
    {
        aim->SetGap(gap);
        EXPECT_EQ(aim->GetGap(), gap);
        EXPECT_EQ(aim->GetRightBar()->getPosition(), (pf::Float2{c.x + gap, c.y}));
        EXPECT_EQ(aim->GetLeftBar()->getPosition(), (pf::Float2{c.x - gap, c.y}));
        EXPECT_EQ(aim->GetUpperBar()->getPosition(), (pf::Float2{c.x, c.y + gap}));
        EXPECT_EQ(aim->GetLowerBar()->getPosition(), (pf::Float2{c.x, c.y - gap}));
    }
}

// Zoom leaves the dot alone, whatever the flag. Without zoom, flag 1 shows dot and bars, and flag
// 0 hides both. Skill aiming brings the mark back for flag 0, except for hero 19, who still needs
// flag 1.
TEST_F(CrosshairTest, StatesByZoomCrosshairFlagAndSkillAiming)
{
    const struct
    {
        bool zoom;
        unsigned char flag;
        bool skill;
        unsigned char hero;
        bool dot, bars;
    } cases[] = {
        {true, 1, false, 5, true, false}, {true, 0, false, 5, true, false},
        {false, 1, false, 5, true, true}, {false, 0, false, 5, false, false},
        {false, 0, true, 5, true, true},  {false, 0, true, 19, false, false},
        {false, 1, true, 19, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.zoom ? "zoom " : "") + "flag " + std::to_string(c.flag) +
                     (c.skill ? " skill of hero " + std::to_string(c.hero) : ""));
        gun.m_byCrosshairForm = c.flag;
        Cloud::CharData::SetStartSkill(c.skill);
        Common::GetMyClientData()->btCurrentChar = c.hero;
        crosshair->UpdateCrosshair(c.zoom);
        EXPECT_EQ(aim->GetDot()->isVisible(), c.dot);
        EXPECT_EQ(BarsShown(), c.bars);
        EXPECT_EQ(AnyBarShown(), c.bars);
        EXPECT_EQ(crosshair->GetDistanceLabel()->isVisible(), c.dot) << "the read-out follows the dot";
    }
    // The skill flag is static and would carry over into later tests. The last case left the dot
    // and bars shown, so the hide call below starts from a visible mark.
    Cloud::CharData::SetStartSkill(false);

    crosshair->SetCrosshairVisible(false);
    EXPECT_FALSE(crosshair->GetDistanceLabel()->isVisible());
    EXPECT_FALSE(aim->IsVisible());
    EXPECT_FALSE(AnyBarShown());
}

// The texts fit 7.5 units to a metre, rounded to the nearest: 50 / 7.5 = 6.67 reads 7m, and 3.7 /
// 7.5 = 0.49 reads 0m. Red covers 10 to 50 with both ends included, grey starts just above 100,
// and the rest is green, so 9.9 and 100 are green.
TEST_F(CrosshairTest, TheDistanceReadsMetresColouredByTheWeaponsRanges)
{
    const pf::Rgba8 green{132, 255, 0, 255}, red{255, 32, 32, 255}, grey{196, 196, 196, 255};
    const struct
    {
        float distance;
        const char* text;
        pf::Rgba8 color;
    } cases[] = {{75.0f, "10m", green}, {3.7f, "0m", green}, {100.0f, "13m", green}, {100.5f, "13m", grey},
                 {10.0f, "1m", red},    {50.0f, "7m", red},  {9.9f, "1m", green}};
    pf::Label* label = crosshair->GetDistanceLabel();
    for (const auto& c : cases)
    {
        crosshair->SetDistance(c.distance);
        EXPECT_EQ(label->getString(), c.text) << c.distance;
        EXPECT_EQ(label->getTextColor(), c.color) << c.distance;
        EXPECT_EQ(label->getPosition(), crosshair->GetDistanceNormalPos());
    }
    // The loop ran with weapon type 0 from the zeroed record and kept the normal place; type 2
    // lifts the label to the raised one.
    gun.m_byWeaponType = 2;
    crosshair->SetDistance(20.0f);
    EXPECT_EQ(label->getPosition(), crosshair->GetDistanceRaisedPos());
}

TEST_F(CrosshairTest, ColourCodesPaintTheWholeMarkAndUnknownCodesPaintItBlack)
{
    const struct
    {
        int code;
        pf::Rgb8 color;
    } cases[] = {
        {0, {132, 255, 0}}, {1, {255, 32, 32}}, {2, {0, 132, 255}}, {3, {196, 196, 196}}, {5, {0, 0, 0}}};
    for (const auto& c : cases)
    {
        // The cast lets the table pass 5, which has no colour of its own. The window still stores
        // the code as given, although the mark turns black.
        crosshair->SetCrosshairColor(static_cast<Crosshair::CrossHairColorCode>(c.code));
        EXPECT_EQ(crosshair->GetColorCode(), c.code);
        for (const pf::ImageNode* image :
             {aim->GetDot(), aim->GetRightBar(), aim->GetLeftBar(), aim->GetUpperBar(), aim->GetLowerBar()})
            EXPECT_EQ(image->getColor(), c.color) << c.code;
    }
}

// The frames lie five to a row, 70 pixels apart: the sixth starts the second row at (0, 620), and
// the tenth is its fifth column, x = 4 * 70 = 280. Sampling at 0.05, 0.55 and 0.95 s hits the
// middle of a frame, so small rounding in the summed time cannot pick a neighbour.
TEST_F(CrosshairTest, TheReloadAnimationPlaysItsTenFramesAtTheSpeedThenHides)
{
    pf::ImageNode* reload = crosshair->GetReloadSprite();
    crosshair->StartReloadSpriteAni(2.0f); // 0.1 s a frame
    EXPECT_TRUE(crosshair->IsReloadAnimating());
    m_rig.Advance(0.05f);
    EXPECT_TRUE(reload->isVisible());
    EXPECT_EQ(reload->getTextureRect(), pf::Rect2(0, 550, 70, 70));
    m_rig.AdvanceFrames(5, 0.1f); // 0.55 s: the sixth frame
    EXPECT_EQ(reload->getTextureRect(), pf::Rect2(0, 620, 70, 70));
    m_rig.AdvanceFrames(4, 0.1f); // 0.95 s: the last frame
    EXPECT_TRUE(reload->isVisible());
    EXPECT_EQ(reload->getTextureRect(), pf::Rect2(280, 620, 70, 70));
    m_rig.Advance(0.05f);
    EXPECT_FALSE(reload->isVisible()) << "hidden after 1 s";
    EXPECT_FALSE(crosshair->IsReloadAnimating());

    // Stopped halfway: hidden at once; a rate of 0 plays at the normal rate.
    crosshair->StartReloadSpriteAni(0.0f);
    // One second would have ended the run at rate 2; at the normal rate a frame takes 0.2 s, so
    // this is half of the 2 s run.
    m_rig.AdvanceFrames(10, 0.1f);
    EXPECT_TRUE(reload->isVisible());
    crosshair->StopReloadSpriteAni();
    EXPECT_FALSE(reload->isVisible());
    EXPECT_FALSE(crosshair->IsReloadAnimating());
}

TEST_F(CrosshairTest, TheChargeRingFillsOverTheChargeTime)
{
    pf::RingGauge* ring = crosshair->GetChargeRing();
    // A leftover fill of 60 shows that starting begins again from empty: 0.75 s of the weapon's
    // 1.5 s must read 50.
    ring->setPercentage(60.0f);
    crosshair->StartChargeSpriteAni();
    m_rig.Advance(0.75f);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_NEAR(ring->getPercentage(), 50.0f, 1e-3f);
    m_rig.Advance(0.75f);
    EXPECT_EQ(ring->getPercentage(), 100.0f) << "full at the charge time";
    crosshair->StopChargeSpriteAni();
    EXPECT_FALSE(ring->isVisible());
    // Stopping also removes the running action, which could otherwise go on changing the hidden
    // ring.
    EXPECT_EQ(ring->getRunningActionCount(), 0u);
}

} // namespace
