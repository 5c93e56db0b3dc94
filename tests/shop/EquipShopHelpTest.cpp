// The equipment shop's two help overlays as the shop builds them: the darkening with its close
// area, the holes and captions at the price icons (the event icon only while event 16 can be
// activated) and at the stat rows, the sounds of opening and closing.
#include "EquipShopFixture.h"

#include "Reference/ReferenceManager.h"
#include "UI/Help/GrenadeShopHelpPopupUI.h"
#include "UI/Help/GunShopHelpPopupUI.h"
#include "UI/Help/ShopHelpParts.h"
#include "UI/Shop/GrenadeStatWidget.h"
#include "UI/Shop/GunStatWidget.h"
#include "UI/Shop/StatDisplayInfo.h"

#include "pf/Extras.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"

#include <string>
#include <vector>

namespace
{

// Finds the two overlays under the town, walks their node trees and compares them in world
// coordinates with the shop's own widgets, so the checks hold wherever the shop places its icons.
// The finders go by node type and child order, and the tests pair holes, captions and rows by
// index, so the order in which an overlay is built matters. One shared check runs with event 16
// open and again without it. The sound test compares counts before and after each step, and the
// last test calls the builder directly with rows of its own.
int Played(const std::string& file)
{
    int n = 0;
    // The count covers everything recorded so far, so callers take it once before a step and
    // compare afterwards.
    for (const auto& e : pf::AudioRecorder::Get().Events(pf::AudioRecorder::Op::PlayEffect))
        n += e.file == file ? 1 : 0;
    return n;
}

class EquipShopHelpTest : public EquipShopFixture
{
public:
    // A missing child and a child of another class both give null, which ExpectHolesAndCaptions
    // asserts against before it uses the overlay.
    GunShopHelpPopupUI* Gun() { return dynamic_cast<GunShopHelpPopupUI*>(town->getChildByTag(54)); }
    GrenadeShopHelpPopupUI* Grenade()
    {
        return dynamic_cast<GrenadeShopHelpPopupUI*>(town->getChildByTag(55));
    }

    // The first mask among the direct children counts; an overlay without one gives null.
    static pf::MaskNode* Darkening(const pf::SceneNode* overlay)
    {
        for (pf::SceneNode* child : overlay->getChildren())
            if (auto* mask = dynamic_cast<pf::MaskNode*>(child))
                return mask;
        return nullptr;
    }
    // Returns the holes in stencil order, the order the tests index by. Without a mask the list is
    // empty, so a size check fails before anything is indexed.
    static std::vector<pf::NineSliceImage*> Holes(const pf::SceneNode* overlay)
    {
        std::vector<pf::NineSliceImage*> out;
        // The cast is unchecked: each child of the stencil has to be a nine-slice image.
        if (pf::MaskNode* mask = Darkening(overlay))
            for (pf::SceneNode* child : mask->getStencil()->getChildren())
                out.push_back(static_cast<pf::NineSliceImage*>(child));
        return out;
    }
    // Only direct children are looked at, in child order, so caption i belongs to hole i.
    static std::vector<pf::Label*> Captions(const pf::SceneNode* overlay)
    {
        std::vector<pf::Label*> out;
        for (pf::SceneNode* child : overlay->getChildren())
            if (auto* label = dynamic_cast<pf::Label*>(child))
                out.push_back(label);
        return out;
    }
    // A node's point at anchor fractions, on screen.
    static pf::Float2 WorldAt(const pf::SceneNode* node, const pf::Float2& at)
    {
        // The fractions are scaled by the node's own size before the conversion: {0.5, 1.0} on a
        // 40 by 20 node is the local point (20, 20), the middle of its top edge.
        const pf::Extent2 size = node->getContentSize();
        return node->convertToWorldSpace(pf::Float2(at.x * size.width, at.y * size.height));
    }
    void ExpectHolesAndCaptions(bool event);
    void PressHelp()
    {
        pf::Button* help = shop->Get<pf::Button>("HelpButton");
        help->sendTouchEvent(pf::Widget::TouchEventType::Began);
        help->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
    // The full-screen button on the darkening.
    static pf::Button* CloseArea(const pf::SceneNode* overlay)
    {
        pf::MaskNode* mask = Darkening(overlay);
        // The button hangs under the mask's first child, not under the mask itself, so a mask
        // without children has to be ruled out before index 0 is read.
        if (mask == nullptr || mask->getChildrenCount() == 0)
            return nullptr;
        for (pf::SceneNode* child : mask->getChildren()[0]->getChildren())
            if (auto* button = dynamic_cast<pf::Button*>(child))
                return button;
        return nullptr;
    }
    static void ExpectNear(const pf::Float2& a, const pf::Float2& b)
    {
        // World positions come out of float arithmetic, so they are compared with a small
        // tolerance instead of exactly.
        EXPECT_NEAR(a.x, b.x, 0.01f);
        EXPECT_NEAR(a.y, b.y, 0.01f);
    }
};

} // namespace

// Four price holes with the event bit, three without; nine gun rows and three grenade rows, each
// with its caption; the holes frame the shop's own widgets where they stand.
void EquipShopHelpTest::ExpectHolesAndCaptions(bool event)
{
    // The event has to be open before the shop is, because the holes are read right after Open
    // with no refresh between.
    if (event)
        OpenEvent(16);
    Open();
    // The event icon stands last in both lists, so a count of 3 simply leaves it out and the other
    // indices stay the same.
    const int prices = event ? 4 : 3;
    const std::vector<int> priceTexts = {30125, 30123, 30168, 30124};
    const char* const icons[] = {"EquipDiaIcon", "EquipGoldIcon", "StarIcon", "EventIcon"};

    // Brings both overlay kinds into one shape, with the expected row count and each row's display
    // entry and help text, so a single loop can check them.
    struct Overlay
    {
        HelpPopupBaseUI* overlay;
        int rows;
        std::vector<const StatDisplayInfo*> info;
        std::vector<std::string> help;
    };
    std::vector<Overlay> overlays;
    {
        Overlay gun{Gun(), 9, {}, {}};
        // A failed ASSERT leaves only this function; both callers have nothing after the call that
        // could run on with a null overlay.
        ASSERT_NE(Gun(), nullptr);
        ASSERT_EQ(Gun()->GetShop(), shop);
        GunStatWidget* panel = Gun()->GetStatPanel();
        ASSERT_NE(panel, nullptr);
        // It has to be the same object as the shop's, since the icon positions read from it below
        // are taken as the ones on screen.
        EXPECT_EQ(panel, shop->GetGunStatWidget());
        for (int i = 0; i < 9; ++i)
        {
            gun.info.push_back(panel->GetStatDisplayInfo(i));
            gun.help.push_back(panel->GetStatHelpString(i));
        }
        overlays.push_back(gun);
        Overlay grenade{Grenade(), 3, {}, {}};
        ASSERT_NE(Grenade(), nullptr);
        GrenadeStatWidget* grenades = Grenade()->GetStatPanel();
        ASSERT_NE(grenades, nullptr);
        EXPECT_EQ(grenades, shop->GetGrenadeStatWidget());
        for (int i = 0; i < 3; ++i)
        {
            grenade.info.push_back(grenades->GetStatDisplayInfo(i));
            grenade.help.push_back(grenades->GetStatHelpString(i));
        }
        overlays.push_back(grenade);
    }
    for (const Overlay& o : overlays)
    {
        SCOPED_TRACE(o.overlay->getUIClassName());
        // The holes and captions already exist while the overlay is still hidden, so all the
        // geometry below is checked without opening it.
        EXPECT_FALSE(o.overlay->isVisible());
        EXPECT_TRUE(o.overlay->GetNumSprites().empty());
        pf::MaskNode* mask = Darkening(o.overlay);
        ASSERT_NE(mask, nullptr);
        EXPECT_TRUE(mask->isInverted());
        // The captions are expected at 11, one above the mask, so that the darkening does not
        // cover them.
        EXPECT_EQ(mask->getLocalZOrder(), 10);
        const pf::Button* area = CloseArea(o.overlay);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->getContentSize(), pf::Stage::Get().getVisibleSize());
        const std::vector<pf::NineSliceImage*> holes = Holes(o.overlay);
        const std::vector<pf::Label*> captions = Captions(o.overlay);
        // Without the event the gun overlay has 3 + 9 = 12 holes and the grenade overlay 3 + 3 =
        // 6. These two asserts also protect the indexing in the loops below.
        ASSERT_EQ(holes.size(), static_cast<std::size_t>(prices + o.rows));
        ASSERT_EQ(captions.size(), holes.size());
        for (int i = 0; i < prices; ++i)
        {
            SCOPED_TRACE(icons[i]);
            const pf::ImageNode* icon = shop->Get<pf::ImageNode>(icons[i]);
            // A price hole shares its icon's centre and size, and its caption hangs below it: the
            // middle of the caption's top edge meets the middle of the hole's bottom edge.
            ExpectNear(WorldAt(holes[i], {0.5f, 0.5f}), WorldAt(icon, {0.5f, 0.5f}));
            EXPECT_EQ(holes[i]->getContentSize(), icon->getContentSize());
            EXPECT_EQ(captions[i]->getString(), ReferenceManager::Language.GetString(priceTexts[i]));
            EXPECT_EQ(captions[i]->getLocalZOrder(), 11);
            ExpectNear(WorldAt(captions[i], {0.5f, 1.0f}), WorldAt(holes[i], {0.5f, 0.0f}));
        }
        for (int i = 0; i < o.rows; ++i)
        {
            SCOPED_TRACE("stat " + std::to_string(i));
            // Stat rows follow the price holes, so with the event row 0 is hole 4.
            const pf::NineSliceImage* hole = holes[prices + i];
            const pf::SceneNode* icon = o.info[i]->pIcon;
            // Two opposite corners in world space fix both place and extent, which also holds if a
            // parent of the icon is scaled.
            ExpectNear(WorldAt(hole, {0.0f, 0.0f}), WorldAt(icon, {0.0f, 0.0f}));
            ExpectNear(WorldAt(hole, {1.0f, 1.0f}), WorldAt(icon, {1.0f, 1.0f}));
            EXPECT_EQ(captions[prices + i]->getString(), o.help[i]);
            // The expected text comes from the panel itself, so the same placeholder on both sides
            // would pass the line above; this check rules it out.
            EXPECT_NE(o.help[i], "Empty String");
            ExpectNear(WorldAt(captions[prices + i], {0.0f, 0.5f}),
                       WorldAt(hole, {1.0f, 0.5f}) + pf::Float2(3.0f, 0.0f));
        }
    }
}

TEST_F(EquipShopHelpTest, WithoutTheEventThreePriceHoles)
{
    ExpectHolesAndCaptions(false);
}

TEST_F(EquipShopHelpTest, WithTheEventFourPriceHoles)
{
    ExpectHolesAndCaptions(true);
}

// The help button opens the overlay of the tab's kind with the popup sound; a tap anywhere closes
// it with the cancel sound, which muted effects keep silent.
TEST_F(EquipShopHelpTest, OpeningAndClosingSounds)
{
    // The table holds one item of type 0 and one of type 5 but none of type 1, so the pistol tab
    // has no item of its own when help is pressed.
    Tables({{101, 1, 0, 0}, {151, 1, 5, 0}});
    Open();
    mediator->Show(Tag::UIEquipShop, true);
    shop->Get<pf::Button>("PistolButton")->sendTouchEvent(pf::Widget::TouchEventType::Began);
    shop->Get<pf::Button>("PistolButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    // Both counts are taken after the tab was pressed, so any sound from opening the shop or
    // changing the tab is already in them.
    const int popups = Played("popup01.ogg");
    const int cancels = Played("cancel01.ogg");
    PressHelp();
    ASSERT_TRUE(Gun()->isOpenedFlag());
    EXPECT_TRUE(Gun()->isVisible());
    EXPECT_EQ(Played("popup01.ogg"), popups + 1);
    rig.Tap(CloseArea(Gun()));
    rig.Advance();
    EXPECT_FALSE(Gun()->isOpenedFlag());
    EXPECT_FALSE(Gun()->isVisible());
    EXPECT_EQ(Played("cancel01.ogg"), cancels + 1);

    // With effects off the overlay must still open and close; both totals stay at the one extra
    // play from the first round.
    Common::GetMyClientData()->bEffectOff = true;
    PressHelp();
    ASSERT_TRUE(Gun()->isOpenedFlag());
    rig.Tap(CloseArea(Gun()));
    rig.Advance();
    EXPECT_FALSE(Gun()->isOpenedFlag());
    EXPECT_EQ(Played("popup01.ogg"), popups + 1);
    EXPECT_EQ(Played("cancel01.ogg"), cancels + 1);
}

// A stat index without a display entry, or an entry without its icon, adds neither hole nor
// caption; a missing shop builds nothing.
TEST_F(EquipShopHelpTest, AStatWithoutItsEntryAddsNothing)
{
    Open();
    // A fresh overlay that the shop did not build, so each hole and caption counted below comes
    // from the Build call in this test.
    GunShopHelpPopupUI* overlay = GunShopHelpPopupUI::create();
    ASSERT_NE(overlay, nullptr);
    const StatDisplayInfo* real = shop->GetGunStatWidget()->GetStatDisplayInfo(0);
    // Only a copy loses its icon; the shop's own entry stays whole and serves rows 0 and 3.
    StatDisplayInfo noIcon = *real;
    noIcon.pIcon = nullptr;
    ShopHelpParts::StatRows rows;
    rows.count = 4;
    rows.info = [&](int i) -> const StatDisplayInfo*
    {
        if (i == 1)
            return nullptr;
        return i == 2 ? &noIcon : real;
    };
    rows.help = [](int i) { return "row " + std::to_string(i); };
    ASSERT_NE(ShopHelpParts::Build(overlay, shop, rows, [] {}), nullptr);
    const std::vector<pf::Label*> captions = Captions(overlay);
    // Three price holes without the event, plus rows 0 and 3.
    ASSERT_EQ(Holes(overlay).size(), 3u + 2u);
    ASSERT_EQ(captions.size(), 5u);
    EXPECT_EQ(captions[3]->getString(), "row 0");
    // Skipped rows leave no gap: row 3 directly follows row 0, so captions still match holes by
    // index but no longer by row number.
    EXPECT_EQ(captions[4]->getString(), "row 3");
    EXPECT_EQ(ShopHelpParts::Build(overlay, nullptr, rows, [] {}), nullptr);
}
