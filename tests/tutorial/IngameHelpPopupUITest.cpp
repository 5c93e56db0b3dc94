// The in-battle help overlay: its openers (once by itself after the entity list, by the guide, from
// the menu), what it draws (darkening with three holes, control pictures, twelve markers, one block
// broken before entry 12) and its three ways out (back button, back key, the battle's popup
// clean-up).
#include "HelpFixture.h"

#include "Reference/ReferenceManager.h"
#include "UI/Help/IngameHelpPopupUI.h"
#include "support/PacketWriter.h"
#include "support/ParamNames.h"

#include "pf/Draw.h"
#include "pf/Extras.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using testsupport::PacketWriter;

// Covers the in-battle overlay from its triggers to its closing. Opening is driven by a server
// packet, by ForceOpenInGameHelpPopupUI or by the menu; the overlay is then found in the scene by
// its tag and read through its children, its marker list and the last drawn frame. It is built on
// the first opening and kept in the scene afterwards, so Help() is null before that and
// isOpenedFlag tells open from closed.
class IngameHelpPopupUITest : public helptest::HelpFixture
{
protected:
    IngameHelpPopupUI* Help() const
    {
        return dynamic_cast<IngameHelpPopupUI*>(scene->getChildByTag(IngameHelpPopupUI::kRegistTag));
    }
    // The server's list of entity objects, empty, through the battle dispatcher.
    void EntityList()
    {
        // Kept in a named object because the dispatcher is given a pointer into its bytes. The
        // packet number 244 is both the first byte and an argument.
        const PacketWriter w = PacketWriter().U8(244).U32(0);
        scene->PacketReceiveProcess(2, reinterpret_cast<const char*>(w.Bytes().data()),
                                    static_cast<int>(w.Size()), 244, 1);
    }
    static std::string Number(const pf::SceneNode* marker)
    {
        return static_cast<const pf::Label*>(marker->getChildByTag(0))->getString();
    }
    // Markers made by the overlay for the pictures and holes (not those of the label block).
    static std::vector<pf::ImageNode*> PointingMarkers(const IngameHelpPopupUI& help)
    {
        std::vector<pf::ImageNode*> out;
        // Block markers hang in containers tagged from kTagLabelEntry upwards, so a lower parent
        // tag means a pointing marker. The overlay's own tag and those of its pictures have to
        // stay below that value.
        for (const auto& marker : help.GetNumSprites())
            if (marker->getParent() == nullptr ||
                marker->getParent()->getTag() < HelpPopupBaseUI::kTagLabelEntry)
                out.push_back(marker.get());
        return out;
    }
};

TEST_F(IngameHelpPopupUITest, TheEntityListOpensItByItselfOncePerPlayer)
{
    // Each of the first three rows has one reason against opening. The row that opens comes last,
    // since it leaves a closed overlay in the scene.
    struct Case
    {
        const char* name;
        unsigned char mode, stage;
        bool shownBefore;
        bool opens;
    } cases[] = {
        {"battle royale", 6, 0, false, false},
        {"stage type 1", 1, 1, false, false},
        {"\"PG\" set", 1, 0, true, false},
        {"first opening", 1, 0, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cloud::MapData::SetMode(c.mode);
        Cloud::MapData::SetStageType(c.stage);
        // The flag in memory and the stored "PG" are set together, so the case holds whichever of
        // them the scene reads.
        Common::myClientData.bPlayGuide = c.shownBefore;
        rig.Prefs().SetBool("PG", c.shownBefore);
        EntityList();
        IngameHelpPopupUI* help = Help();
        EXPECT_EQ(help != nullptr && help->isOpenedFlag(), c.opens);
        // Both stay unset when the mode or stage type refuses, so such a battle does not use up
        // the one opening.
        EXPECT_EQ(Common::myClientData.bPlayGuide, c.shownBefore || c.opens);
        EXPECT_EQ(rig.Prefs().GetBool("PG", false), c.shownBefore || c.opens);
        if (help != nullptr)
        {
            EXPECT_EQ(help->getLocalZOrder(), 610);
            EXPECT_EQ(help->getPreviousWindowTag(), 115);
            help->closeUISelf(scene);
        }
    }
    // Once stored, the next list (or the next battle) opens nothing, but the guide still does.
    EntityList();
    // The last case left a mode and stage type that allow the opening, so the stored flag alone
    // holds it back here.
    EXPECT_FALSE(Help()->isOpenedFlag());
    scene->ForceOpenInGameHelpPopupUI();
    EXPECT_TRUE(Help()->isOpenedFlag());
}

TEST_F(IngameHelpPopupUITest, ItDarkensAllButThreeHolesAndNumbersTwelveParts)
{
    scene->ForceOpenInGameHelpPopupUI();
    IngameHelpPopupUI* help = Help();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isOpenedFlag());
    auto* darkening = dynamic_cast<pf::MaskNode*>(help->getChildren().front());
    ASSERT_NE(darkening, nullptr);
    EXPECT_TRUE(darkening->isInverted());
    EXPECT_FLOAT_EQ(darkening->getAlphaThreshold(), 0.0f);
    auto* dark = dynamic_cast<pf::ColorLayer*>(darkening->getChildren().front());
    ASSERT_NE(dark, nullptr);
    // Alpha 204 of 255 is 80 percent, so the battle still shows faintly through the darkening.
    EXPECT_EQ(dark->getColorRgba(), pf::Rgba8(47, 22, 22, 204));
    EXPECT_EQ(dark->getContentSize(), pf::Extent2(960, 540));

    rig.Advance();
    const pf::DrawItem* drawn = nullptr;
    for (const pf::DrawItem& item : rig.Draw().LastFrame().items)
        if (item.node == dark)
            drawn = &item;
    ASSERT_NE(drawn, nullptr);
    // Written as centre minus half the size: the first starts at x = -45, beyond the left screen
    // edge, and shows 0 to 205; the others run from 265 to 565 and from 640 to 960.
    const std::vector<pf::Rect2> holes = {pf::Rect2(80 - 125, 540 - 92.5f - 92.5f, 250, 185),
                                          pf::Rect2(480 - 65 - 150, 440, 300, 100),
                                          pf::Rect2(800 - 160, 440, 320, 100)};
    EXPECT_EQ(drawn->holes, holes);

    // Markers beside the holes and on the pictures, in creation order.
    const std::vector<pf::ImageNode*> markers = PointingMarkers(*help);
    ASSERT_EQ(markers.size(), 12u);
    // The order in which the overlay makes them, which the indices below rely on: index 6 shows 4,
    // index 7 shows 5 and index 10 shows 8.
    const std::vector<std::string> order = {"1", "10", "11", "12", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (std::size_t i = 0; i < markers.size(); ++i)
    {
        EXPECT_EQ(Number(markers[i]), order[i]);
        EXPECT_TRUE(markers[i]->isVisible());
    }
    EXPECT_EQ(markers[0]->getPosition(), pf::Float2(15, 525));
    EXPECT_EQ(markers[3]->getPosition(), pf::Float2(960 - 160, 540 - 190));
    EXPECT_EQ(markers[6]->getPosition(), pf::Float2(960 - 147, 525));
    auto* reload = dynamic_cast<pf::ImageNode*>(markers[7]->getParent());
    ASSERT_NE(reload, nullptr);
    EXPECT_EQ(reload->getPosition(), pf::Float2(880, 437));
    // Anchored at its top centre, the picture hangs down from y 437, just under the hole whose
    // lower edge is at 440.
    EXPECT_EQ(reload->getAnchorPoint(), pf::Float2(0.5f, 1));
    EXPECT_EQ(markers[7]->getPosition(), pf::Float2(10, 55));
    // Marker 8 on the picture inside the second skill button.
    auto* inner = dynamic_cast<pf::ImageNode*>(markers[10]->getParent());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getTextureRect(), pf::Rect2(0, 0, 80, 80));
    EXPECT_EQ(inner->getParent()->getPosition(), pf::Float2(700, 90));
    EXPECT_EQ(inner->getParent()->getOpacity(), 100);

    // The block: entries 1-11 in the first column, 12 at the top of the second.
    std::vector<pf::SceneNode*> entries;
    for (pf::SceneNode* child : help->getChildren())
        if (child->getTag() >= HelpPopupBaseUI::kTagLabelEntry &&
            child->getTag() < HelpPopupBaseUI::kTagLabelEntry + 12)
            entries.push_back(child);
    ASSERT_EQ(entries.size(), 12u);
    const pf::SceneNode* first = entries[0]->getChildByTag(HelpPopupBaseUI::kTagLabelNumber);
    const pf::SceneNode* twelfth = entries[11]->getChildByTag(HelpPopupBaseUI::kTagLabelNumber);
    EXPECT_EQ(first->getPosition(), pf::Float2(230, 270 + 145));
    EXPECT_EQ(twelfth->getPosition(), pf::Float2(360, 270 + 145));
    EXPECT_EQ(Number(twelfth), "12");
    // Rules out the placeholder first; otherwise the comparison below would also pass with a
    // missing text on both sides.
    EXPECT_STRNE(ReferenceManager::Language.GetString(30166), "Empty String");
    EXPECT_EQ(
        static_cast<pf::Label*>(entries[11]->getChildByTag(HelpPopupBaseUI::kTagLabelText))->getString(),
        ReferenceManager::Language.GetString(30166));
    EXPECT_EQ(static_cast<pf::Label*>(entries[5]->getChildByTag(HelpPopupBaseUI::kTagLabelText))->getString(),
              ReferenceManager::Language.GetString(30029));
}

struct Screen
{
    const char* name;
    pf::Extent2 frame;
};

// GoogleTest finds this overload by argument type and prints the screen's name in messages instead
// of the raw bytes.
void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.name;
}

// Adds a screen as parameter while keeping the fixture's set-up and helpers.
class IngameHelpScreenTest : public IngameHelpPopupUITest, public ::testing::WithParamInterface<Screen>
{
};

// Marker 12 names the menu: it stands at the HUD's exit button, which opens the in-battle menu.
TEST_P(IngameHelpScreenTest, TheMenuMarkerStandsAtTheExitButton)
{
    const pf::Extent2 frame = GetParam().frame;
    const pf::Extent2 design(960, 540);
    pf::Stage::Get().setFrameSize(frame);
    // The scaling policy depends on the frame and the design size. Both are set before the HUD and
    // the overlay are built, so their positions are worked out for this screen.
    pf::Stage::Get().setDesignResolutionSize(design, pf::Stage::PolicyFor(frame, design));
    scene->InitControlUI();
    scene->ForceOpenInGameHelpPopupUI();
    ASSERT_NE(Help(), nullptr);
    const pf::SceneNode* exit = scene->getChildByTag(GameScene::kTagExitButton);
    ASSERT_NE(exit, nullptr);
    const pf::Extent2 size = exit->getContentSize();
    // Two opposite corners turned into world space give the real box whatever the anchor, scale or
    // parent.
    const pf::Float2 low = exit->convertToWorldSpace(pf::Float2(0, 0));
    const pf::Float2 high = exit->convertToWorldSpace(pf::Float2(size.width, size.height));
    const pf::ImageNode* menuMarker = nullptr;
    for (pf::ImageNode* marker : PointingMarkers(*Help()))
        if (Number(marker) == "12")
            menuMarker = marker;
    ASSERT_NE(menuMarker, nullptr);
    // The marker's box against the button's: beside it, no more than 10 points away.
    const pf::Extent2 markerSize = menuMarker->getContentSize();
    const pf::Float2 markerLow = menuMarker->convertToWorldSpace(pf::Float2(0, 0));
    const pf::Float2 markerHigh =
        menuMarker->convertToWorldSpace(pf::Float2(markerSize.width, markerSize.height));
    // Distance between the boxes on one axis, 0 where they overlap. A marker ending at x 887
    // beside a button starting at 900 gives 13, which is too far.
    const float gapX = std::max({0.0f, markerLow.x - high.x, low.x - markerHigh.x});
    const float gapY = std::max({0.0f, markerLow.y - high.y, low.y - markerHigh.y});
    EXPECT_LE(std::max(gapX, gapY), 10.0f)
        << "marker from (" << markerLow.x << ", " << markerLow.y << ") to (" << markerHigh.x << ", "
        << markerHigh.y << "), exit button from (" << low.x << ", " << low.y << ") to (" << high.x << ", "
        << high.y << ")";
}

// The first frame has the design's 16:9 shape, the second is wider and the third is narrower, so
// both kinds of mismatch are covered.
INSTANTIATE_TEST_SUITE_P(Screens, IngameHelpScreenTest,
                         ::testing::Values(Screen{"Phone16x9", {1920, 1080}},
                                           Screen{"Phone20x9", {2400, 1080}},
                                           Screen{"Tablet4x3", {2048, 1536}}),
                         testsupport::CaseName{});

TEST_F(IngameHelpPopupUITest, TheBackButtonTheBackKeyAndThePopupCleanUpCloseIt)
{
    Cloud::NetData::SetSelectedNetTag(2);
    struct Way
    {
        const char* name;
        // Click sounds expected from this way of closing.
        int clicks;
    } ways[] = {{"back button", 1}, {"back key", 0}, {"popup clean-up", 0}};
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.name);
        scene->ForceOpenInGameHelpPopupUI();
        IngameHelpPopupUI* help = Help();
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(help->isOpenedFlag());
        // Counted after opening, so any sound made by the opening is left out.
        const int clicks = Clicks();
        const std::string w = way.name;
        if (w == "back button")
        {
            pf::Button* back = nullptr;
            // No break, so the last button among the direct children is taken; the position
            // checked below confirms that it is the back button.
            for (pf::SceneNode* child : help->getChildren())
                if (auto* button = dynamic_cast<pf::Button*>(child))
                    back = button;
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->getPosition(), pf::Float2(30, 50));
            rig.Click(back);
        }
        else if (w == "back key")
            EXPECT_TRUE(scene->processBackKeyRelease());
        else
            scene->CloseIngamePopup();
        EXPECT_FALSE(help->isOpenedFlag());
        EXPECT_EQ(Clicks(), clicks + way.clicks);
        for (const auto& marker : help->GetNumSprites())
            EXPECT_FALSE(marker->isVisible());
    }
    // Muted effects: the back button closes without a sound.
    Common::myClientData.bEffectOff = true;
    scene->ForceOpenInGameHelpPopupUI();
    const int clicks = Clicks();
    // Called directly, without a touch, so the unchanged count concerns the callback itself.
    Help()->backButtonCallback();
    EXPECT_FALSE(Help()->isOpenedFlag());
    EXPECT_EQ(Clicks(), clicks);
}

TEST_F(IngameHelpPopupUITest, OpeningAgainRebuildsNothingAndTheHudTakesTouchesAfterClosing)
{
    bool tapped = false;
    pf::Button* hudButton = pf::Button::create("button_w_a8.pvr.ccz");
    hudButton->setPosition(pf::Float2(700, 150));
    // Once set, tapped stays true, so the check that nothing got through has to come before the
    // first click that is meant to arrive.
    hudButton->addTouchEventListener([&](pf::SceneNode*, pf::Widget::TouchEventType t)
                                     { tapped |= t == pf::Widget::TouchEventType::Ended; });
    scene->addChild(hudButton, 10);

    UIPopupIngameMenu* menu = MakeMenu();
    ASSERT_NE(menu, nullptr);
    menu->Show(true);
    menu->CallbackHelp();
    IngameHelpPopupUI* help = Help();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isOpenedFlag());
    EXPECT_EQ(help->getPreviousWindowTag(), 0);
    // Both counts are taken after the first opening; equal counts after the second show that
    // children and markers are reused, not added again.
    const std::size_t children = help->getChildrenCount();
    const std::size_t markers = help->GetNumSprites().size();
    EXPECT_EQ(markers, 24u) << "twelve pointing, twelve in the block";
    rig.Click(hudButton);
    EXPECT_FALSE(tapped) << "the HUD below takes no touches while the help is open";

    help->backButtonCallback();
    rig.Click(hudButton);
    EXPECT_TRUE(tapped);
    scene->ForceOpenInGameHelpPopupUI();
    EXPECT_EQ(Help(), help);
    EXPECT_EQ(help->getChildrenCount(), children);
    EXPECT_EQ(help->GetNumSprites().size(), markers);
    // Closing hid the markers, so opening again has to show each one.
    for (const auto& marker : help->GetNumSprites())
        EXPECT_TRUE(marker->isVisible());
}

} // namespace
