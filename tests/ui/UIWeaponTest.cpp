/*
 * Checks the battle HUD's weapon list: two slot buttons with counts, icon and sliding bullet, and
 * one reload button that follows the selected slot. The fixture writes known values into the
 * global account settings and adds one item row before it builds the widget, because construction
 * reads the settings, and undoes both afterwards. Tests push weapon data with used and reserve
 * counts through the update calls, then read the outcome from child nodes found by tag. Animation
 * moves only when a test advances the rig, so a bullet can be checked at exact points of its path.
 */
#include "UI/Game/UIWeapon.h"

#include "battle/BattleHudFixture.h"

#include "Guide/TutorialMgr.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{

StWeaponData MakeWeapon(int key, int magazine, unsigned char kind = 0)
{
    StWeaponData weapon;
    // Fields not set below read as zero, so a test has just the flags it turns on itself. The cast
    // to void* keeps compilers from warning about a raw write over a class type.
    std::memset(static_cast<void*>(&weapon), 0, sizeof weapon);
    weapon.m_nKey = key;
    weapon.m_nMagazine = magazine;
    weapon.m_byWeaponType = kind;
    // The slide test works from this delay: one leg of the bullet's path lasts 0.4 * 0.5 = 0.2
    // seconds at speed 1.
    weapon.m_fShootDelay = 0.4f;
    return weapon;
}

class UIWeaponTest : public battletest::BattleHudFixture
{
protected:
    // The order matters: the base fixture comes first, then the settings and the item row, and the
    // widget last, so that it is built from known values.
    void SetUp() override
    {
        BattleHudFixture::SetUp();
        MyClientData& account = *Common::GetMyClientData();
        m_savedPlace = account.stGameItemList;
        m_savedDown = account.bGameItemListDirection;
        m_savedAutoReload = account.bAutoReload;
        account.stGameItemList = stKeyUserSetting{100.0f, 50.0f, 0.0f};
        account.bGameItemListDirection = false;
        account.bAutoReload = true;
        // With this flag a shot moves the bullet sprite. One test clears it again to see the
        // bullet stay still.
        rifle.m_byReZoomAfterReload = 1;
        // The flag makes the HUD treat this weapon like a melee one and show no counts, although
        // its magazine is 1.
        charge.m_byChargeWeapon = 1;
        StItemData icon;
        std::memset(static_cast<void*>(&icon), 0, sizeof icon);
        // Only the rifle's key gets a row. The melee weapon stays without one, and the icon test
        // needs that for its fallback case.
        icon.m_nKey = rifle.m_nKey;
        std::strcpy(icon.m_szIconTexture, "icon_weapon.png");
        const std::int32_t rect[4] = {64, 128, 64, 64};
        // Copied as raw bytes, four 32-bit values in the order x, y, width, height.
        std::memcpy(icon.m_anIconRect, rect, sizeof rect);
        // The table gets room for a single row before that row goes in at index 0.
        ReferenceManager::Item.AllocItem(sizeof(StItemData), 1, sizeof(StItemData));
        ReferenceManager::Item.InsertItem(0, icon);
        weapons = std::make_unique<UIWeapon>(scene, scene);
    }

    void TearDown() override
    {
        // The widget goes first, while the scene it was built on and the item table still exist.
        weapons.reset();
        ReferenceManager::Item.Release();
        MyClientData& account = *Common::GetMyClientData();
        account.stGameItemList = m_savedPlace;
        account.bGameItemListDirection = m_savedDown;
        account.bAutoReload = m_savedAutoReload;
        // The tutorial switches are global, so one left on would change what the next test sees.
        g_TutorialMgr.Clear();
        BattleHudFixture::TearDown();
    }

    // The button is used without a null check, so pass slot 0 or 1 only. The node is looked up on
    // each call rather than cached.
    pf::SceneNode* Part(int slot, int tag) const { return weapons->GetSlotButton(slot)->getChildByTag(tag); }
    // Gives null when the tag belongs to a node that is not a label, so use it for the two count
    // texts only.
    pf::Label* Text(int slot, int tag) const { return dynamic_cast<pf::Label*>(Part(slot, tag)); }

    // Three cases the HUD tells apart: a gun with a magazine of 30, a weapon of type 6 without a
    // magazine, and one marked by its charge flag. Each test gets a fresh fixture, so it may
    // change these freely.
    StWeaponData rifle = MakeWeapon(301, 30);
    StWeaponData melee = MakeWeapon(302, 0, 6);
    StWeaponData charge = MakeWeapon(303, 1);
    std::unique_ptr<UIWeapon> weapons;

private:
    stKeyUserSetting m_savedPlace;
    bool m_savedDown = false;
    bool m_savedAutoReload = false;
};

TEST_F(UIWeaponTest, TheListLayerStandsAtTheStoredPlaceWithTheReloadButtonAboveOrBelowSlotZero)
{
    // The second pass changes direction and scale together, so it also shows that the offsets from
    // the stored place shrink with the scale.
    for (const bool down : {false, true})
    {
        SCOPED_TRACE(down ? "down" : "up");
        Common::GetMyClientData()->bGameItemListDirection = down;
        Common::GetMyClientData()->stGameItemList.fScale = down ? 0.5f : 0.0f;
        // A holder of its own keeps the lookup by tag from finding the layer of the fixture's
        // widget, which hangs on the scene.
        pf::LayerNode* holder = pf::LayerNode::create();
        scene->addChild(holder);
        // Built only after the settings are written. The fixture's widget already took its place
        // from the earlier values.
        UIWeapon hud(holder, scene);
        pf::LayerNode* list = hud.GetListLayer();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(holder->getChildByTag(UIWeapon::kTagListLayer), list);
        EXPECT_EQ(list->getName(), "UIWeapon");
        EXPECT_EQ(list->getLocalZOrder(), 301);
        const float scale = down ? 0.5f : 1.0f; // an unset scale counts as 1
        EXPECT_FLOAT_EQ(list->getScale(), scale);
        // The offset is scaled but the stored place is not: scale 1 gives (290, 95), scale 0.5
        // gives (195, 72.5).
        EXPECT_FLOAT_EQ(list->getPositionX(), 100.0f + 190.0f * scale);
        EXPECT_FLOAT_EQ(list->getPositionY(), 50.0f + 45.0f * scale);
        EXPECT_EQ(list->getAnchorPoint(), (pf::Float2{0.0f, 0.0f}));

        for (int slot = 0; slot < 2; ++slot)
        {
            pf::Button* button = hud.GetSlotButton(slot);
            ASSERT_NE(button, nullptr);
            // Slots run to the left in steps of 156, the button width of 146 plus a gap of 10, and
            // slot 0 is drawn above slot 1.
            EXPECT_EQ(button->getPosition(), (pf::Float2{-156.0f * static_cast<float>(slot), 0.0f}));
            EXPECT_EQ(button->getLocalZOrder(), 2 - slot);
            EXPECT_EQ(button->getContentSize().width, 146.0f);
            auto* first = dynamic_cast<pf::Label*>(button->getChildByTag(UIWeapon::kTagLoaded));
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->getString(), "30");
            EXPECT_EQ(hud.GetBulletStartPos(slot), (pf::Float2{43.0f, 22.0f}));
        }
        pf::Button* reload = hud.GetReloadButton();
        ASSERT_NE(reload, nullptr);
        // Half the button's own height is added so that the gap of 6 is measured to its edge, not
        // its centre. Its x of -73 is half the slot width.
        const float half = reload->getContentSize().height * 0.5f;
        EXPECT_FLOAT_EQ(reload->getPositionX(), -73.0f);
        EXPECT_FLOAT_EQ(reload->getPositionY(), down ? -90.0f - 6.0f - half : 6.0f + half);
    }
}

TEST_F(UIWeaponTest, TheCoolSpriteShowsExactlyWhileAutoReloadIsOff)
{
    ASSERT_NE(weapons->GetReloadCoolSprite(), nullptr);
    // The widget was built with auto reload on, so the sprite starts hidden. After the setting
    // changes, SetReloadCoolSpr has to be called to apply it.
    EXPECT_FALSE(weapons->GetReloadCoolSprite()->isVisible());
    Common::GetMyClientData()->bAutoReload = false;
    weapons->SetReloadCoolSpr();
    EXPECT_TRUE(weapons->GetReloadCoolSprite()->isVisible());
}

TEST_F(UIWeaponTest, CountsByUsedAndReserve)
{
    struct Expect
    {
        const char* reserve; // nullptr: reserve count hidden, unlimited mark shown
        float size;
        float lift;
    };
    const struct
    {
        unsigned char reserve;
        // Up to 99 the text keeps size 16; three digits shrink to 14 and drop by 2. MAX belongs to
        // exactly 250, as 251 is a plain number again, and 255 stands for unlimited.
        Expect expect;
    } reserves[] = {{0, {"0", 16, 0}},      {99, {"99", 16, 0}},    {100, {"100", 14, -2}},
                    {250, {"MAX", 12, -3}}, {251, {"251", 14, -2}}, {255, {nullptr, 16, 0}}};
    const struct
    {
        unsigned char used;
        const char* loaded; // nullptr: more used than the magazine holds, nothing changes
    } useds[] = {{0, "30"}, {29, "1"}, {30, "0"}, {31, nullptr}};

    // The slash stays put, so its height serves as the base line for the lift of the reserve text.
    const float slashY = Part(0, UIWeapon::kTagSlash)->getPositionY();
    for (const auto& u : useds)
        for (const auto& r : reserves)
        {
            SCOPED_TRACE("used " + std::to_string(u.used) + " reserve " + std::to_string(r.reserve));
            // Each pair starts from a full rifle with 30 in reserve. Leftovers of the pair before
            // cannot pass as a result, and a refused update has a known state to keep.
            weapons->UpdateBullet(0, &rifle, 0, 30, false);
            weapons->UpdateBullet(0, &rifle, u.used, r.reserve, false);
            const bool changed = u.loaded != nullptr;
            // With 31 used of 30 the whole update is dropped, reserve included, so the starting
            // state is expected.
            const Expect e = changed ? r.expect : Expect{"30", 16, 0};
            EXPECT_EQ(Text(0, UIWeapon::kTagLoaded)->getString(), changed ? u.loaded : "30");
            EXPECT_TRUE(Part(0, UIWeapon::kTagLoaded)->isVisible());
            EXPECT_TRUE(Part(0, UIWeapon::kTagSlash)->isVisible());
            pf::Label* reserve = Text(0, UIWeapon::kTagReserve);
            pf::SceneNode* unlimited = Part(0, UIWeapon::kTagUnlimited);
            if (e.reserve)
            {
                EXPECT_TRUE(reserve->isVisible());
                EXPECT_EQ(reserve->getString(), e.reserve);
                EXPECT_FALSE(unlimited->isVisible());
            }
            else
            {
                EXPECT_FALSE(reserve->isVisible());
                EXPECT_TRUE(unlimited->isVisible());
                // Next to a loaded count the mark takes the reserve's place, small and slightly
                // shifted. Without counts it moves to the slash and grows to 0.9, as the melee
                // test checks.
                EXPECT_EQ(unlimited->getPosition(), (pf::Float2{103.0f + 13.0f, 22.0f - 1.0f}));
                EXPECT_FLOAT_EQ(unlimited->getScale(), 0.6f);
            }
            EXPECT_EQ(reserve->getFontSize(), e.size);
            EXPECT_FLOAT_EQ(reserve->getPositionY(), slashY + e.lift);
            // The mark means zero loaded, 30 - 30. A refused 31 does not bring it up.
            EXPECT_EQ(Part(0, UIWeapon::kTagEmptyMark)->isVisible(), changed && u.used == 30);
            // Only an empty reserve hides the button; a full magazine does not. A refused update
            // keeps the earlier reserve of 30, so the button stays even when the new value was 0.
            const bool reloadable = !(changed && r.reserve == 0);
            EXPECT_EQ(weapons->GetReloadButton()->isVisible(), reloadable);
            EXPECT_EQ(weapons->IsReloadButtonShown(), reloadable);
        }
}

TEST_F(UIWeaponTest, MeleeAndChargeWeaponsShowOnlyTheUnlimitedMark)
{
    for (const StWeaponData* weapon : {&melee, &charge})
    {
        SCOPED_TRACE(weapon->m_nKey);
        // Showing the rifle first makes its counts visible, so the next call really has to hide
        // them.
        weapons->UpdateBullet(0, &rifle, 0, 30, false);
        weapons->UpdateBullet(0, weapon, 0, 30, false);
        pf::SceneNode* unlimited = Part(0, UIWeapon::kTagUnlimited);
        EXPECT_TRUE(unlimited->isVisible());
        EXPECT_EQ(unlimited->getPosition(), Part(0, UIWeapon::kTagSlash)->getPosition());
        EXPECT_FLOAT_EQ(unlimited->getScale(), 0.9f);
        for (int tag :
             {UIWeapon::kTagSlash, UIWeapon::kTagLoaded, UIWeapon::kTagReserve, UIWeapon::kTagEmptyMark})
            EXPECT_FALSE(Part(0, tag)->isVisible()) << tag;
        EXPECT_FALSE(weapons->GetReloadButton()->isVisible());
    }
    // Reloading never empties a weapon without a magazine; a reloading gun reads 0 loaded.
    weapons->UpdateBullet(0, &rifle, 10, 30, true);
    // 10 used of 30 would read 20, but the last argument says a reload is running.
    EXPECT_EQ(Text(0, UIWeapon::kTagLoaded)->getString(), "0");
    EXPECT_TRUE(Part(0, UIWeapon::kTagEmptyMark)->isVisible());
}

TEST_F(UIWeaponTest, TheTutorialGatesTheReloadButtonAndTheSecondSlot)
{
    Cloud::GameData::SetIsTutorial(true);
    weapons->UpdateWeapon(0, &rifle, 5, 30);
    weapons->UpdateWeapon(1, &rifle, 0, 30);
    EXPECT_TRUE(weapons->GetSlotButton(0)->isVisible());
    EXPECT_FALSE(weapons->GetSlotButton(1)->isVisible());
    EXPECT_FALSE(weapons->GetReloadButton()->isVisible());

    // Each switch opens its own part: the reload switch the prompt, the weapon switch the slot.
    g_TutorialMgr.m_bEnableReload = true;
    // Both slots are updated again after a switch changes, because that is when the HUD is
    // expected to pick it up.
    weapons->UpdateWeapon(0, &rifle, 5, 30);
    weapons->UpdateWeapon(1, &rifle, 0, 30);
    EXPECT_FALSE(weapons->GetSlotButton(1)->isVisible());
    EXPECT_TRUE(weapons->GetReloadButton()->isVisible());

    g_TutorialMgr.m_bEnableReload = false;
    g_TutorialMgr.m_bEnableChangeWeapon = true;
    weapons->UpdateWeapon(0, &rifle, 5, 30);
    weapons->UpdateWeapon(1, &rifle, 0, 30);
    EXPECT_TRUE(weapons->GetSlotButton(1)->isVisible());
    EXPECT_FALSE(weapons->GetReloadButton()->isVisible());

    // Without a weapon the slot hides, tutorial or not.
    weapons->UpdateWeapon(1, nullptr, 0, 0);
    EXPECT_FALSE(weapons->GetSlotButton(1)->isVisible());
}

TEST_F(UIWeaponTest, AShownWeaponTakesItsItemIconAndOtherSlotsAreIgnored)
{
    weapons->UpdateWeapon(0, &rifle, 3, 40);
    auto* icon = dynamic_cast<pf::ImageNode*>(Part(0, UIWeapon::kTagIcon));
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->getTexture(), nullptr);
    EXPECT_EQ(icon->getTexture()->getPath(), "icon_weapon.png");
    EXPECT_EQ(icon->getTextureRect(), pf::Rect2(64, 128, 64, 64));
    EXPECT_EQ(Text(0, UIWeapon::kTagLoaded)->getString(), "27");
    EXPECT_EQ(Text(0, UIWeapon::kTagReserve)->getString(), "40");

    // No item row: the icon stays.
    weapons->UpdateWeapon(1, &melee, 0, 0);
    auto* second = dynamic_cast<pf::ImageNode*>(Part(1, UIWeapon::kTagIcon));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getTexture()->getPath(), "basic21_a4.pvr.ccz");

    // The nearest indices outside the two slots. Each of these calls has to turn them away before
    // it reaches a button.
    for (int slot : {-1, 2})
    {
        weapons->UpdateWeapon(slot, &rifle, 0, 0);
        weapons->UpdateBullet(slot, &rifle, 0, 0, false);
        weapons->ShootBullet(slot, &rifle, 1);
        weapons->RunBulletAction(slot);
        weapons->ChangeWeaponType(slot, &rifle);
        weapons->UpdateReloadButton(slot, &rifle);
    }
    // Had a call fallen back to slot 0, its count would read 30 instead of 27.
    EXPECT_EQ(weapons->GetSelectedSlot(), 0);
    EXPECT_EQ(Text(0, UIWeapon::kTagLoaded)->getString(), "27");
}

TEST_F(UIWeaponTest, TheSelectedSlotStandsOutAndTakesTheReloadButton)
{
    weapons->UpdateWeapon(0, &rifle, 0, 30);
    weapons->UpdateWeapon(1, &rifle, 0, 30);
    weapons->ChangeWeaponType(1, &rifle);
    EXPECT_EQ(weapons->GetSelectedSlot(), 1);
    EXPECT_EQ(weapons->GetSlotButton(1)->getOpacity(), 180);
    EXPECT_EQ(weapons->GetSlotButton(0)->getOpacity(), 100);
    // The loop relies on the tags from kTagCountAnchor to kTagUnlimited being consecutive, with a
    // child for each. A gap in the numbering would dereference null here.
    for (int tag = UIWeapon::kTagCountAnchor; tag <= UIWeapon::kTagUnlimited; ++tag)
    {
        EXPECT_EQ(Part(1, tag)->getOpacity(), 255) << tag;
        EXPECT_EQ(Part(0, tag)->getOpacity(), 100) << tag;
    }
    // The reload button moves with the selection: slot 1 stands at -156, and the button keeps its
    // -73 from there.
    EXPECT_FLOAT_EQ(weapons->GetReloadButton()->getPositionX(), -156.0f - 73.0f);
    // Without a weapon nothing changes.
    weapons->ChangeWeaponType(0, nullptr);
    EXPECT_EQ(weapons->GetSelectedSlot(), 1);
}

TEST_F(UIWeaponTest, AShotSlidesTheBulletInFrameTimeByTheSpeed)
{
    for (const float speed : {1.0f, 2.0f})
    {
        SCOPED_TRACE(speed);
        weapons->UpdateWeapon(0, &rifle, 0, 30);
        weapons->ResetBulletSpriteAnimation(0, rifle, speed);
        weapons->ShootBullet(0, &rifle, 1);
        weapons->RunBulletAction(0);
        EXPECT_EQ(Text(0, UIWeapon::kTagLoaded)->getString(), "29");
        pf::SceneNode* bullet = Part(0, UIWeapon::kTagBullet);
        const pf::Float2 start = weapons->GetBulletStartPos(0);
        // The speed multiplies the time, so a larger value means a slower slide: a leg takes 0.2
        // seconds at 1 and 0.4 at 2.
        const float d = 0.4f * 0.5f * speed; // out by 100, back in from 50 left of the start
        m_rig.Advance(d * 0.5f);
        EXPECT_NEAR(bullet->getPositionX(), start.x + 50.0f, 1e-3f);
        // The first step ends the way out at +100. The second is half of the way back, which
        // starts at -50, hence -25.
        m_rig.Advance(d * 0.5f);
        m_rig.Advance(d * 0.5f);
        EXPECT_NEAR(bullet->getPositionX(), start.x - 25.0f, 1e-3f);
        m_rig.Advance(d * 0.5f);
        EXPECT_NEAR(bullet->getPositionX(), start.x, 1e-3f);
        EXPECT_EQ(bullet->getRunningActionCount(), 0u);
        // A new shot starts from the start position again.
        weapons->RunBulletAction(0);
        m_rig.Advance(d * 0.5f);
        EXPECT_NEAR(bullet->getPositionX(), start.x + 50.0f, 1e-3f);
        // The second shot is only halfway out. Stopping it lets the next speed begin with no
        // action running.
        bullet->stopAllActions();
    }
}

TEST_F(UIWeaponTest, AWeaponWithoutTheBulletFlagKeepsItsBulletStill)
{
    rifle.m_byReZoomAfterReload = 0;
    weapons->UpdateWeapon(0, &rifle, 29, 30);
    // The last argument is the total used so far, not the number of shots to take off: 30 of 30
    // leaves 0.
    weapons->ShootBullet(0, &rifle, 30);
    weapons->RunBulletAction(0);
    pf::SceneNode* bullet = Part(0, UIWeapon::kTagBullet);
    // A flagged rifle at speed 1 would have its bullet 50 away from the start by now.
    m_rig.Advance(0.1f);
    EXPECT_EQ(bullet->getPosition(), weapons->GetBulletStartPos(0));
    EXPECT_EQ(bullet->getRunningActionCount(), 0u);
    EXPECT_EQ(Text(0, UIWeapon::kTagLoaded)->getString(), "0");
    EXPECT_TRUE(Part(0, UIWeapon::kTagEmptyMark)->isVisible());
    // More used than the magazine holds leaves the count alone.
    weapons->ShootBullet(0, &rifle, 31);
    EXPECT_EQ(Text(0, UIWeapon::kTagLoaded)->getString(), "0");
}

} // namespace
