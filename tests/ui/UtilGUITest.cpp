/*
 * Pins the results of the shared UI helpers. Atlas rectangles are plain lookups, so they sit in
 * one table that a single parameterised test walks through. Placement, red dots, rescaling,
 * ready-made nodes, labels and the score board get tests of their own, and those that create nodes
 * set up a rig first. Most expected values are literal numbers, so a change to an atlas layout or
 * a default has to be repeated here.
 */
#include "UtilFunction/UtilGUI.h"

#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "UI/Foundation/CommonUI.h"

#include "pf/Extras.h"
#include "pf/Prefs.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

// One row of the table. Wrapping the call in a function lets helpers with different parameters
// share the table, and runs each lookup inside its own test instead of during static
// initialisation.
struct RectCase
{
    // Also becomes the test's name, so it has to stay unique once its punctuation is replaced.
    const char* name;
    std::function<pf::Rect2()> call;
    pf::Rect2 expected;
};

// The values show how each atlas is cut. Grade 19 is one row down and one column in, as 19 = 18 +
// 1 with 18 to a row. Grade medals share a column in fives, so grade 20 gives (20 - 1) / 5 = 3 and
// x = 240, while the first argument picks the row. Medal cell 21 is 12 + 9, so x = 9 * 80 = 720 on
// the second row. Flags count from 1 with 20 to a row and a row step of 31. Several cases sit just
// past a limit and expect the zero rect.
const RectCase kRectCases[] = {
    {"grade 0", [] { return UtilGUI::GetNormalGradeRect(0); }, {0, 310, 55, 70}},
    {"grade 19", [] { return UtilGUI::GetNormalGradeRect(19); }, {55, 380, 55, 70}},
    {"star grade 18", [] { return UtilGUI::GetStarLeagueGradeRect(18); }, {0, 600, 55, 70}},
    {"star medal 8", [] { return UtilGUI::GetStarLeagueMedalRect(8); }, {80, 80, 80, 80}},
    {"grade medal s1 g5", [] { return UtilGUI::GetStarLeagueGradeMedalRect(1, 5); }, {0, 0, 80, 80}},
    {"grade medal s2 g6", [] { return UtilGUI::GetStarLeagueGradeMedalRect(2, 6); }, {80, 80, 80, 80}},
    {"grade medal s3 g20", [] { return UtilGUI::GetStarLeagueGradeMedalRect(3, 20); }, {240, 160, 80, 80}},
    {"grade medal grade 0", [] { return UtilGUI::GetStarLeagueGradeMedalRect(1, 0); }, pf::Rect2::ZERO},
    {"grade medal grade 21", [] { return UtilGUI::GetStarLeagueGradeMedalRect(1, 21); }, pf::Rect2::ZERO},
    {"rank medal s2 r1", [] { return UtilGUI::GetStarLeagueRankMedalRect(2, 1); }, {480, 80, 80, 80}},
    {"rank medal s1 r10", [] { return UtilGUI::GetStarLeagueRankMedalRect(1, 10); }, {400, 0, 80, 80}},
    {"rank medal s1 r100", [] { return UtilGUI::GetStarLeagueRankMedalRect(1, 100); }, {320, 0, 80, 80}},
    {"rank medal r0", [] { return UtilGUI::GetStarLeagueRankMedalRect(1, 0); }, pf::Rect2::ZERO},
    {"rank medal r101", [] { return UtilGUI::GetStarLeagueRankMedalRect(1, 101); }, pf::Rect2::ZERO},
    {"medal index 0", [] { return UtilGUI::GetMedalRect(0); }, {0, 0, 80, 80}},
    {"medal index 20 (cell 21)", [] { return UtilGUI::GetMedalRect(20); }, {720, 80, 80, 80}},
    {"medal index 57 (cell 33)", [] { return UtilGUI::GetMedalRect(57); }, {720, 160, 80, 80}},
    {"medal index 58 past the table", [] { return UtilGUI::GetMedalRect(58); }, pf::Rect2::ZERO},
    {"medal 0 (index 255)", [] { return UtilGUI::GetMedalRect(static_cast<unsigned char>(0 - 1)); },
     pf::Rect2::ZERO},
    {"hero icon 1", [] { return UtilGUI::GetNormalCharIconRect(1); }, {1, 0, 90, 90}},
    {"hero icon 6", [] { return UtilGUI::GetNormalCharIconRect(6); }, {1, 90, 90, 90}},
    {"flag 1", [] { return UtilGUI::GetFlagRect(1); }, {0, 0, 51, 30}},
    {"flag 21", [] { return UtilGUI::GetFlagRect(21); }, {0, 31, 51, 30}},
    {"flag 20", [] { return UtilGUI::GetFlagRect(20); }, {969, 0, 51, 30}},
    {"guild mark 0", [] { return getDefaultGuildMarkImageRect(0); }, {0, 0, 32, 32}},
    {"guild mark 21", [] { return getDefaultGuildMarkImageRect(21); }, {32, 32, 32, 32}},
    {"guild grade 3", [] { return getGuildGradeImageRect(3); }, {192, 34, 64, 64}},
    {"guild grade 10", [] { return getGuildGradeImageRect(10); }, {0, 98, 64, 64}},
    {"guild grade 12", [] { return getGuildGradeImageRect(12); }, {128, 98, 64, 64}},
    {"reward kind 0", [] { return UtilGUI::GetRewardImageInfo(0).rect; }, {0, 0, 300, 200}},
    {"reward kind 1", [] { return UtilGUI::GetRewardImageInfo(1).rect; }, {0, 400, 300, 200}},
    {"reward kind 2", [] { return UtilGUI::GetRewardImageInfo(2).rect; }, pf::Rect2::ZERO},
};

// Holds no state; it ties the parameter type to the test name used below.
class AtlasRectTest : public ::testing::TestWithParam<RectCase>
{
};

TEST_P(AtlasRectTest, CellOfTheGrid)
{
    const pf::Rect2 r = GetParam().call();
    const pf::Rect2& e = GetParam().expected;
    // Compared one by one so that a failure names the coordinate that is off.
    EXPECT_FLOAT_EQ(r.origin.x, e.origin.x);
    EXPECT_FLOAT_EQ(r.origin.y, e.origin.y);
    EXPECT_FLOAT_EQ(r.size.width, e.size.width);
    EXPECT_FLOAT_EQ(r.size.height, e.size.height);
}

INSTANTIATE_TEST_SUITE_P(UtilGUI, AtlasRectTest, ::testing::ValuesIn(kRectCases),
                         [](const ::testing::TestParamInfo<RectCase>& info)
                         {
                             std::string name = info.param.name;
                             // Test names may hold only letters, digits and underscores, so "flag
                             // 1" becomes "flag_1". The cast is needed because isalnum is
                             // undefined for negative char values.
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(UtilGUITest, RewardPictureFiles)
{
    // Both kinds use the same picture; only the rects in the table above tell them apart, by y = 0
    // and y = 400.
    EXPECT_EQ(UtilGUI::GetRewardImageInfo(0).file, "ui7_a8.pvr.ccz");
    EXPECT_EQ(UtilGUI::GetRewardImageInfo(1).file, "ui7_a8.pvr.ccz");
    EXPECT_EQ(UtilGUI::GetRewardImageInfo(-1).file, "");
}

TEST(UtilGUITest, RelativeMovePosOutsideAndInsideTheBase)
{
    pf::test::Rig rig;
    pf::SceneNode* base = pf::SceneNode::create();
    base->setContentSize(pf::Extent2(50, 20));
    base->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    base->setPosition(100, 100);
    pf::SceneNode* node = pf::SceneNode::create();
    node->setContentSize(pf::Extent2(10, 10));

    // The arguments after the two nodes are a point on the base, an offset, a point on the node
    // that should land there, and whether to work in the base's own space. The base spans 75 to
    // 125 by 90 to 110, so its top centre is (100, 110). The offset makes that (100, 120), and
    // half the node's width comes off x.
    pf::Float2 p = UtilGUI::CalcRelativeMovePos(node, base, pf::Float2(0.5f, 1.0f), pf::Float2(0, 10),
                                                pf::Float2(0.5f, 0.0f), false);
    EXPECT_FLOAT_EQ(p.x, 95.0f);
    EXPECT_FLOAT_EQ(p.y, 120.0f);

    // In the base's own space the base's position and scale do not count; the node's scale does,
    // and the node's own anchor is added back.
    base->setScale(2.0f);
    node->setScale(2.0f);
    node->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    p = UtilGUI::CalcRelativeMovePos(node, base, pf::Float2(1.0f, 1.0f), pf::Float2(-5, -5),
                                     pf::Float2(0.5f, 0.5f), true);
    // The base's corner (50, 20) plus the offset gives (45, 15). The node now measures 20 by 20,
    // so its centre takes off 10 and its own anchor adds the same 10 back.
    EXPECT_FLOAT_EQ(p.x, 45.0f);
    EXPECT_FLOAT_EQ(p.y, 15.0f);

    // Outside it the base's scale enlarges its size about its anchor.
    p = UtilGUI::CalcRelativeMovePos(node, base, pf::Float2(1.0f, 0.0f), pf::Float2::ZERO,
                                     pf::Float2(0.0f, 0.0f), false);
    // At scale 2 the base measures 100 by 40 about (100, 100), which puts its lower right corner
    // at (150, 80). The node's own anchor, half of 20, adds 10 to each coordinate.
    EXPECT_FLOAT_EQ(p.x, 100.0f + 50.0f + 10.0f);
    EXPECT_FLOAT_EQ(p.y, 100.0f - 20.0f + 10.0f);
}

TEST(UtilGUITest, DisplayCentreAndVisibility)
{
    pf::test::Rig rig;
    const pf::Float2 c = UtilGUI::CalculateDisplayCenterPosition(10, -5);
    // The arguments are offsets from the middle of the display, here (480, 270).
    EXPECT_FLOAT_EQ(c.x, 490.0f);
    EXPECT_FLOAT_EQ(c.y, 265.0f);

    pf::SceneNode* parent = pf::SceneNode::create();
    pf::SceneNode* overlay = pf::SceneNode::create();
    // 12 is the tag that IsVisibleReconnectUI looks for under the parent it is given.
    parent->addChild(overlay, 0, 12);
    EXPECT_TRUE(UtilGUI::IsVisibleReconnectUI(parent));
    overlay->setVisible(false);
    EXPECT_FALSE(UtilGUI::IsVisibleReconnectUI(parent));
    // A child that does not exist and a null parent both count as not visible, so callers need no
    // check beforehand.
    EXPECT_FALSE(UtilGUI::IsVisible(13, parent));
    EXPECT_FALSE(UtilGUI::IsVisible(12, nullptr));
}

TEST(UtilGUITest, RedDotIsAttachedOnceAtTheTopRightCorner)
{
    pf::test::Rig rig;
    pf::SceneNode* button = pf::SceneNode::create();
    button->setContentSize(pf::Extent2(100, 40));

    pf::ImageNode* dot = UtilGUI::AttachRedDotIfNotCreated(button, 0.5f);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->getTag(), UtilGUI::kRedDotTag);
    EXPECT_FLOAT_EQ(dot->getScale(), 0.5f);
    EXPECT_EQ(dot->getTextureRect(), pf::Rect2(400, 400, 80, 80));
    // Centre 5 left of and below the corner, whatever the dot's own anchor.
    const pf::Rect2 box = dot->getBoundingBox();
    // The corner is (100, 40). The bounding box is used because it takes in the dot's scale and
    // anchor, which the bare position would not show.
    EXPECT_FLOAT_EQ(box.midX(), 95.0f);
    EXPECT_FLOAT_EQ(box.midY(), 35.0f);

    // A second call returns null, not the dot already there, so its result cannot serve as a
    // lookup. The child count shows that nothing was added.
    EXPECT_EQ(UtilGUI::AttachRedDotIfNotCreated(button, 1.0f), nullptr);
    EXPECT_EQ(button->getChildrenCount(), 1u);

    UtilGUI::SetVisibleRedDot(button, false);
    EXPECT_FALSE(dot->isVisible());
    UtilGUI::DetachRedDot(button);
    // Checked by tag, because the dot pointer may no longer be valid once the node is detached.
    EXPECT_EQ(button->getChildByTag(UtilGUI::kRedDotTag), nullptr);

    // All three calls accept a null button and do nothing.
    EXPECT_EQ(UtilGUI::AttachRedDotIfNotCreated(nullptr, 1.0f), nullptr);
    UtilGUI::DetachRedDot(nullptr);
    UtilGUI::SetVisibleRedDot(nullptr, true);
}

TEST(UtilGUITest, PingColourBands)
{
    // Each band includes its lower limit: up to 99 is green, 100 to 299 orange, and 300 or more
    // red.
    EXPECT_EQ(UtilGUI::GetPingTextColor(99), pf::Rgb8::GREEN);
    EXPECT_EQ(UtilGUI::GetPingTextColor(100), pf::Rgb8::ORANGE);
    EXPECT_EQ(UtilGUI::GetPingTextColor(299), pf::Rgb8::ORANGE);
    EXPECT_EQ(UtilGUI::GetPingTextColor(300), pf::Rgb8::RED);
}

TEST(UtilGUITest, RescaleMovesAndScalesEveryDescendant)
{
    pf::test::Rig rig;
    pf::SceneNode* root = pf::SceneNode::create();
    pf::SceneNode* child = pf::SceneNode::create();
    pf::SceneNode* grandchild = pf::SceneNode::create();
    root->addChild(child);
    child->addChild(grandchild);
    child->setPosition(10, 20);
    grandchild->setPosition(4, 2);
    grandchild->setScale(0.5f);
    root->setPosition(7, 7);

    // Position and scale are multiplied at every level below the root, each in its parent's space.
    // The grandchild goes from 0.5 to 1.0 and from (4, 2) to (8, 4), with no correction for its
    // depth. The root itself is left as it was.
    UtilGUI::ReScaleChildRecursivly(root, 2.0f);
    EXPECT_EQ(root->getPosition(), pf::Float2(7, 7));
    EXPECT_FLOAT_EQ(root->getScale(), 1.0f);
    EXPECT_EQ(child->getPosition(), pf::Float2(20, 40));
    EXPECT_FLOAT_EQ(child->getScale(), 2.0f);
    EXPECT_EQ(grandchild->getPosition(), pf::Float2(8, 4));
    EXPECT_FLOAT_EQ(grandchild->getScale(), 1.0f);
}

TEST(UtilGUITest, PreparedNodes)
{
    pf::test::Rig rig;
    pf::Button* basic = UtilGUI::GenerateBasicButton();
    EXPECT_EQ(basic->getNormalFile(), "button_w_a8.pvr.ccz");
    EXPECT_EQ(basic->getPressedFile(), "button_bg_w_a8.pvr.ccz");
    EXPECT_EQ(basic->getDisabledFile(), "button_bg_w_a8.pvr.ccz");
    EXPECT_EQ(UtilGUI::GenerateLobbyButton()->getPressedFile(), "");
    EXPECT_EQ(UtilGUI::GenerateNewBlueButton()->getNormalFile(), "button_blue_normal.pvr.ccz");
    pf::Button* down = UtilGUI::GenerateDownScaleButton();
    EXPECT_TRUE(down->isScale9Enabled());
    EXPECT_TRUE(down->isPressedActionEnabled());

    pf::NineSliceImage* frame = pf::NineSliceImage::create("x.pvr.ccz");
    frame->setContentSize(pf::Extent2(10, 20));
    // The third argument multiplies the content size, 10 by 20 becoming 20 by 40, and the fourth
    // sets the node's scale. With 2 and 0.5 the two cancel out on screen. The insets are taken as
    // given, and the node comes back so that calls can be chained.
    EXPECT_EQ(UtilGUI::SetCapInsetCustom(frame, pf::Rect2(1, 2, 3, 4), 2.0f, 0.5f), frame);
    EXPECT_EQ(frame->getContentSize(), pf::Extent2(20, 40));
    EXPECT_EQ(frame->getCapInsets(), pf::Rect2(1, 2, 3, 4));
    EXPECT_FLOAT_EQ(frame->getScale(), 0.5f);
    // Null is passed through, so a failed create can be handed straight in.
    EXPECT_EQ(UtilGUI::SetCapInsetCustom(nullptr, pf::Rect2(), 1, 1), nullptr);

    EXPECT_FLOAT_EQ(UtilGUI::GetWarningSprite()->getScale(), 0.4f);
    EXPECT_EQ(UtilGUI::GetBadgeSprite()->getTextureRect(), pf::Rect2(802, 566, 220, 194));

    pf::OffscreenCanvas* canvas = UtilGUI::CreateRenderTexture();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->getPixelsWide(), 100);
    EXPECT_EQ(canvas->getDepthStencilFormat(), pf::DepthStencilFormat::Depth24Stencil8);
    EXPECT_TRUE(canvas->isKeepMatrix());
    EXPECT_TRUE(canvas->isAutoDraw());
    EXPECT_EQ(canvas->getClearFlags(), pf::OffscreenCanvas::kClearColor | pf::OffscreenCanvas::kClearDepth);
    // Alpha 0 leaves the parts that nothing draws on transparent.
    EXPECT_FLOAT_EQ(canvas->getClearColor().a, 0.0f);
    EXPECT_EQ(canvas->getLocalZOrder(), 1);

    EXPECT_EQ(UtilGUI::GetConfirmKeyCode(), 1004);
    EXPECT_EQ(UtilGUI::GetCancelKeyCode(), 1005);
}

TEST(UtilGUITest, HighQualityLabelIsDoubledAndHalvedAndFiltered)
{
    pf::test::Rig rig;
    pf::Label* label = UtilGUI::CreateHighQualitySystemFont(
        "abc", 12.0f, true, pf::Extent2(100, 20), pf::TextHAlignment::Center, pf::TextVAlignment::Top);
    EXPECT_EQ(label->getSystemFontName(), "Arial");
    // Text is laid out at twice the size and shown at half, so it still covers 12 points and 100
    // by 20 but has more pixels to draw from. Font size, dimensions and scale must change
    // together, or the label changes size on screen.
    EXPECT_FLOAT_EQ(label->getFontSize(), 24.0f);
    EXPECT_EQ(label->getDimensions(), pf::Extent2(200, 40));
    EXPECT_FLOAT_EQ(label->getScale(), 0.5f);
    // The third argument decides this: true attaches the shared filter, false leaves the label
    // without one.
    EXPECT_EQ(label->getStringFilter(), CommonUI::GetStringFilterImpl());
    EXPECT_EQ(label->getString(), "abc");
    EXPECT_EQ(UtilGUI::CreateHighQualitySystemFont("x", 10, false, pf::Extent2::ZERO,
                                                   pf::TextHAlignment::Left, pf::TextVAlignment::Top)
                  ->getStringFilter(),
              nullptr);
}

TEST(UtilGUITest, ScoreBoardOnlyInABattle)
{
    pf::test::Rig rig;
    // No chat layer is set yet, and the boards are looked up as its children.
    EXPECT_EQ(UtilGUI::GetScoreBoard(), nullptr);
    // The layer is never added to a scene, so this reference is what keeps it alive during the
    // test.
    pf::Ref<pf::LayerNode> chat(pf::LayerNode::create());
    pf::SceneNode* board = pf::SceneNode::create();
    pf::SceneNode* brBoard = pf::SceneNode::create();
    // The boards are told apart by tag alone: 98 for the ordinary one, 102 for battle royale.
    chat->addChild(board, 0, 98);
    chat->addChild(brBoard, 0, 102);
    Cloud::GUIData::SetMainChattingLayer(chat.get());
    EXPECT_EQ(UtilGUI::GetScoreBoard(), board);

    // Battle royale (mode 6): its own board, and only while the player may attack.
    Cloud::MapData::SetMode(6);
    Cloud::CharData::SetIsPossibleAttack(true);
    EXPECT_EQ(UtilGUI::GetScoreBoard(), brBoard);
    Cloud::CharData::SetIsPossibleAttack(false);
    // The ordinary board is still attached at this point, so null shows that this mode does not
    // fall back to it.
    EXPECT_EQ(UtilGUI::GetScoreBoard(), nullptr);

    Cloud::MapData::SetMode(0);
    // The global pointer is cleared before chat goes out of scope, so it is not left pointing at a
    // released layer.
    Cloud::GUIData::SetMainChattingLayer(nullptr);
}

} // namespace
