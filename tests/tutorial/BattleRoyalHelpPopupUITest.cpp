// The battle-royale help overlay: opened by itself once per player, the real weapon panel hidden
// while it is open whoever opened it, its own pictures and holes, and both blocks right to left
// for Arabic.
#include "HelpFixture.h"

#include "UI/Help/BattleRoyalHelpPopupUI.h"

#include "pf/Device.h"
#include "pf/Draw.h"
#include "pf/Extras.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Drives the battle-royale overlay through the scene's own opener, the in-battle menu and a direct
// openUI call, then reads the outcome from the node tree, the stored player flag and the draw log.
// Each test starts in mode 6 with a plain layer under the weapon panel's tag, so its visibility
// shows whether the overlay hid it. The overlay stays a child of the scene after closing, so the
// tests ask isOpenedFlag, not merely whether it exists.
class BattleRoyalHelpPopupUITest : public helptest::HelpFixture
{
protected:
    void SetUp() override
    {
        HelpFixture::SetUp();
        Cloud::MapData::SetMode(6);
        // The HUD's weapon panel, as the battle's weapon HUD hangs it.
        panel = pf::LayerNode::create();
        // The same tag is used again inside the overlay for its picture of the panel; the two have
        // different parents, so a lookup on the scene finds this one.
        scene->addChild(panel, 301, BattleRoyalHelpPopupUI::kTagWeaponPanel);
    }
    BattleRoyalHelpPopupUI* Help() const
    {
        return dynamic_cast<BattleRoyalHelpPopupUI*>(
            scene->getChildByTag(BattleRoyalHelpPopupUI::kRegistTag));
    }
    static pf::Button* BackButton(BattleRoyalHelpPopupUI& help)
    {
        // Looks at direct children only. The pictured weapon slots are buttons too, but they are
        // children of the picture and so cannot be mistaken for the back button.
        for (pf::SceneNode* child : help.getChildren())
            if (auto* button = dynamic_cast<pf::Button*>(child))
                return button;
        return nullptr;
    }
    static std::string Number(const pf::SceneNode* marker)
    {
        return static_cast<const pf::Label*>(marker->getChildByTag(0))->getString();
    }

    pf::LayerNode* panel = nullptr;
};

TEST_F(BattleRoyalHelpPopupUITest, ItOpensByItselfOnceAndHidesTheRealWeaponPanelWhileOpen)
{
    // The flag is cleared first, so mode 1 is what keeps the overlay from opening here; the unset
    // preference below shows that a refused call does not use up the one opening.
    Common::myClientData.bPlayGuideBR = false;
    Cloud::MapData::SetMode(1);
    scene->OpenBattleRoyalHelpPopupUI();
    EXPECT_EQ(Help(), nullptr) << "only in battle royale";
    EXPECT_FALSE(rig.Prefs().GetBool("PBR", false));

    Cloud::MapData::SetMode(6);
    scene->OpenBattleRoyalHelpPopupUI();
    BattleRoyalHelpPopupUI* help = Help();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isOpenedFlag());
    EXPECT_EQ(help->getLocalZOrder(), 610);
    EXPECT_TRUE(Common::myClientData.bPlayGuideBR);
    EXPECT_TRUE(rig.Prefs().GetBool("PBR", false));
    EXPECT_FALSE(panel->isVisible());
    const int clicks = Clicks();
    pf::Button* back = BackButton(*help);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getPosition(), pf::Float2(20, 60));
    rig.Click(back);
    EXPECT_FALSE(help->isOpenedFlag());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(Clicks(), clicks) << "no sound";

    scene->OpenBattleRoyalHelpPopupUI();
    EXPECT_FALSE(help->isOpenedFlag()) << "once per player";

    // From the menu (and closed by the back key) the real panel comes back just as well.
    UIPopupIngameMenu* menu = MakeMenu();
    ASSERT_NE(menu, nullptr);
    menu->Show(true);
    menu->CallbackHelp();
    // The menu brings back the same object although the flag is set, so the pointer from the first
    // opening is still good.
    EXPECT_EQ(Help(), help);
    EXPECT_TRUE(help->isOpenedFlag());
    EXPECT_EQ(help->getPreviousWindowTag(), 0);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(scene->processBackKeyRelease());
    EXPECT_FALSE(help->isOpenedFlag());
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(BattleRoyalHelpPopupUITest, ItDrawsTheWeaponPanelAndTheButtonsBesideFourHoles)
{
    BattleRoyalHelpPopupUI* help = BattleRoyalHelpPopupUI::openUI(scene, 0, 610);
    ASSERT_NE(help, nullptr);
    auto* darkening = dynamic_cast<pf::MaskNode*>(help->getChildren().front());
    ASSERT_NE(darkening, nullptr);
    EXPECT_TRUE(darkening->isInverted());
    ASSERT_EQ(darkening->getStencil()->getChildrenCount(), 4u);
    // Rectangles are x, y, width, height from the bottom-left of the 960 by 540 design: the first
    // spans y 355 to 540 and so touches the top edge, the third x 570 to 960 and touches the right
    // one.
    const std::vector<pf::Rect2> holes = {pf::Rect2(0, 355, 140, 185), pf::Rect2(264.5f, 440, 297, 100),
                                          pf::Rect2(570, 440, 390, 100), pf::Rect2(765, 323.5f, 110, 53)};
    for (std::size_t i = 0; i < holes.size(); ++i)
        EXPECT_EQ(darkening->getStencil()->getChildren()[i]->getBoundingBox(), holes[i]) << i;

    // The picture of the weapon panel takes the real one's name and tag, at the top-right corner.
    pf::SceneNode* picture = help->getChildByTag(BattleRoyalHelpPopupUI::kTagWeaponPanel);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getName(), "UIWeapon");
    EXPECT_EQ(picture->getPosition(), pf::Float2(952, 532));
    // Children are read by index below, so their order in the picture matters: the two slots,
    // reload, then the item.
    ASSERT_GE(picture->getChildrenCount(), 4u);
    auto* slot0 = dynamic_cast<pf::Button*>(picture->getChildren()[0]);
    auto* slot1 = dynamic_cast<pf::Button*>(picture->getChildren()[1]);
    auto* reload = dynamic_cast<pf::Button*>(picture->getChildren()[2]);
    auto* item = dynamic_cast<pf::Button*>(picture->getChildren()[3]);
    ASSERT_TRUE(slot0 && slot1 && reload && item);
    EXPECT_EQ(slot1->getPosition(), pf::Float2(-154, 0));
    EXPECT_EQ(slot0->getOpacity(), 100) << "the slot not in use";
    EXPECT_EQ(slot1->getOpacity(), 255);
    EXPECT_EQ(reload->getPosition(), pf::Float2(-154 - 73, -96));
    EXPECT_EQ(item->getPosition(), pf::Float2(-300, 0));
    for (pf::Button* button : {slot0, slot1, reload, item})
        EXPECT_FALSE(button->isTouchEnabled());

    // Fourteen pointing markers, then the fourteen of the blocks.
    std::vector<std::string> numbers;
    for (const auto& marker : help->GetNumSprites())
        numbers.push_back(Number(marker.get()));
    // Creation order, not numeric order. Index 5 therefore carries "8" and index 9 carries "6",
    // and the blocks begin at index 14; with ten entries in block A, block B begins at 24.
    const std::vector<std::string> expected = {"1",  "2",  "3",  "4",  "9",  "8",  "7",  "10", "5", "6",
                                               "11", "12", "13", "14", "1",  "2",  "3",  "4",  "5", "6",
                                               "7",  "8",  "9",  "10", "11", "12", "13", "14"};
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(help->GetNumSprites()[5]->getParent(), slot0);
    EXPECT_EQ(help->GetNumSprites()[5]->getPosition(), pf::Float2(13, 77));
    EXPECT_EQ(help->GetNumSprites()[9]->getParent(), item);
    EXPECT_EQ(help->GetNumSprites()[9]->getPosition(), pf::Float2(20, -10));
    // Block B starts level with its own start, beside block A.
    const pf::SceneNode* firstOfB = help->GetNumSprites()[24].get();
    EXPECT_EQ(firstOfB->getPosition(), pf::Float2(470, 390));
    EXPECT_EQ(help->GetNumSprites()[14]->getPosition(), pf::Float2(170, 380));

    // The draw log has to hold a frame drawn with the overlay open before the holes can be read;
    // they are recorded on the darkening layer, the mask's own child.
    rig.Advance();
    const pf::DrawLog::Frame& frame = rig.Draw().LastFrame();
    const pf::DrawItem* dark = nullptr;
    for (const pf::DrawItem& drawn : frame.items)
        if (drawn.node == darkening->getChildren().front())
            dark = &drawn;
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->holes, holes);
    help->closeUISelf(scene);
}

TEST_F(BattleRoyalHelpPopupUITest, InArabicBothBlocksRunRightToLeft)
{
    // Has to come before openUI, because the label blocks are built during the opening and take
    // their direction then.
    pf::DeviceInfo::Get().SetLanguage(HelpPopupBaseUI::kRightToLeftLanguage);
    BattleRoyalHelpPopupUI* help = BattleRoyalHelpPopupUI::openUI(scene, 0, 610);
    ASSERT_NE(help, nullptr);
    std::vector<pf::SceneNode*> containers;
    for (pf::SceneNode* child : help->getChildren())
        if (child->getTag() == HelpPopupBaseUI::kTagLabelEntry)
            containers.push_back(child);
    // Right-to-left entries share the tag kTagLabelEntry instead of counting up from it, so the
    // equality test above gathers both blocks.
    ASSERT_EQ(containers.size(), 14u);
    for (std::size_t i = 0; i < containers.size(); ++i)
    {
        SCOPED_TRACE(i);
        auto* label = dynamic_cast<pf::Label*>(containers[i]->getChildByTag(HelpPopupBaseUI::kTagLabelText));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getHorizontalAlignment(), pf::TextHAlignment::Right);
        // Text begins 10 left of its block's start: 160 for the first ten entries, 460 for the
        // last four.
        const float x = i < 10 ? 170.0f - 10.0f : 470.0f - 10.0f;
        EXPECT_FLOAT_EQ(label->getPositionX(), x) << (i < 10 ? "block A" : "block B");
    }
    help->closeUISelf(scene);
}

} // namespace
