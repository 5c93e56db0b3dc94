/*
 * Checks the layout arithmetic of the small widgets: a container that lines up its children in a
 * row or column, a strip of page dots, and an amount with its currency icon; a key label is
 * checked to come back null. Each test keeps a rig alive while it builds nodes of known size and
 * compares positions, anchors and content sizes with values worked out by hand. The container lays
 * itself out as children come and go, while hiding a child needs an explicit call.
 */
#include "UI/Foundation/AlignNode.h"
#include "UI/Foundation/KeyLabel.h"
#include "UI/Foundation/MoneyLabel.h"
#include "UI/Foundation/PageIconWidget.h"

#include "pf/Assets.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The content size is given before scaling, so a box of 40 x 20 at scale 0.5 takes up 20 x 10.
pf::SceneNode* Box(float w, float h, float scale = 1.0f)
{
    pf::SceneNode* node = pf::SceneNode::create();
    node->setContentSize(pf::Extent2(w, h));
    node->setScale(scale);
    return node;
}

struct Placed
{
    pf::Float2 position;
    pf::Float2 anchor;
};

struct AlignCase
{
    const char* name;
    AlignNode::Direction direction;
    AlignNode::Alignment alignment;
    pf::Extent2 size;
    std::vector<Placed> children; // for boxes 40 x 20 and 60 x 30, margin 10
};

// In a row the width is 40 + 10 + 60 = 110, with the margin between the boxes only, and the height
// is that of the taller box, 30. The second box starts at 50, or has its centre at 50 + 30 = 80. A
// column is filled from the top: the height is 20 + 10 + 30 = 60, the first box hangs from 60 and
// the second from 60 - 20 - 10 = 30.
const AlignCase kAlignCases[] = {
    {"row_middle_left",
     AlignNode::HORIZONTAL,
     AlignNode::ALIGN_DEFAULT,
     {110, 30},
     {{{0, 15}, {0, 0.5f}}, {{50, 15}, {0, 0.5f}}}},
    {"row_bottom",
     AlignNode::HORIZONTAL,
     AlignNode::ALIGN_BOTTOM,
     {110, 30},
     {{{0, 0}, {0, 0}}, {{50, 0}, {0, 0}}}},
    {"row_top",
     AlignNode::HORIZONTAL,
     AlignNode::ALIGN_TOP,
     {110, 30},
     {{{0, 30}, {0, 1}}, {{50, 30}, {0, 1}}}},
    {"row_centre",
     AlignNode::HORIZONTAL,
     AlignNode::ALIGN_CENTER,
     {110, 30},
     {{{20, 15}, {0.5f, 0.5f}}, {{80, 15}, {0.5f, 0.5f}}}},
    {"column_centre",
     AlignNode::VERTICAL,
     AlignNode::ALIGN_DEFAULT,
     {60, 60},
     {{{30, 60}, {0.5f, 1}}, {{30, 30}, {0.5f, 1}}}},
    {"column_left",
     AlignNode::VERTICAL,
     AlignNode::ALIGN_LEFT,
     {60, 60},
     {{{0, 60}, {0, 1}}, {{0, 30}, {0, 1}}}},
    {"column_right",
     AlignNode::VERTICAL,
     AlignNode::ALIGN_RIGHT,
     {60, 60},
     {{{60, 60}, {1, 1}}, {{60, 30}, {1, 1}}}},
};

class AlignNodeLayoutTest : public ::testing::TestWithParam<AlignCase>
{
protected:
    pf::test::Rig m_rig;
};

TEST_P(AlignNodeLayoutTest, PlacesTheVisibleChildren)
{
    const AlignCase& c = GetParam();
    AlignNode* node = AlignNode::create(c.direction, c.alignment, 10.0f);
    pf::SceneNode* a = Box(40, 20);
    pf::SceneNode* b = Box(60, 30);
    node->addChild(a);
    node->addChild(b);
    // No layout call comes before this: adding a child is enough to place the children and set the
    // size.
    EXPECT_EQ(node->getContentSize(), c.size);
    pf::SceneNode* kids[] = {a, b};
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(kids[i]->getPosition(), c.children[i].position) << "child " << i;
        EXPECT_EQ(kids[i]->getAnchorPoint(), c.children[i].anchor) << "child " << i;
    }
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(AlignNode, AlignNodeLayoutTest, ::testing::ValuesIn(kAlignCases),
                         [](const ::testing::TestParamInfo<AlignCase>& info) { return info.param.name; });

TEST(AlignNodeTest, HiddenChildKeepsItsSlotUntilLaidOutAgain)
{
    pf::test::Rig rig;
    AlignNode* row = AlignNode::create(AlignNode::HORIZONTAL, AlignNode::ALIGN_DEFAULT, 10.0f);
    pf::SceneNode* a = Box(40, 20);
    pf::SceneNode* b = Box(60, 30);
    row->addChild(a);
    row->addChild(b, 0, 5);
    a->setVisible(false);
    // Hiding does not lay out again, so the second box still stands at 40 + 10 = 50 until
    // RepositionChildren skips the hidden one and moves it to 0.
    EXPECT_EQ(b->getPositionX(), 50.0f);
    row->RepositionChildren();
    EXPECT_EQ(b->getPositionX(), 0.0f);
    EXPECT_EQ(row->getContentSize(), pf::Extent2(60, 30));

    // Removing (by tag too) lays out again.
    a->setVisible(true);
    // Showing the first box changes no positions either; the new size of 40 x 20 comes from the
    // removal.
    row->removeChildByTag(5);
    EXPECT_EQ(row->getContentSize(), pf::Extent2(40, 20));
    row->removeAllChildren();
    EXPECT_EQ(row->getContentSize(), pf::Extent2(0, 0));
}

TEST(AlignNodeTest, ScaleCountsExceptForTheCentredHalfWidth)
{
    pf::test::Rig rig;
    AlignNode* row = AlignNode::create(AlignNode::HORIZONTAL, AlignNode::ALIGN_CENTER, 0.0f);
    pf::SceneNode* a = Box(40, 20, 0.5f);
    pf::SceneNode* b = Box(10, 10);
    row->addChild(a);
    row->addChild(b);
    // The scaled sizes add up: 20 + 10 = 30 wide, 10 high. The offset to a box's centre uses the
    // unscaled half width, so the first box lands at 40 / 2 = 20 and not at 10. The second starts
    // at the scaled end, 20, plus 5, which is 25.
    EXPECT_EQ(row->getContentSize(), pf::Extent2(30, 10));
    EXPECT_EQ(a->getPosition(), pf::Float2(20, 5));
    EXPECT_EQ(b->getPosition(), pf::Float2(25, 5));
}

TEST(AlignNodeTest, ColumnTakesTheLastNonZeroWidth)
{
    pf::test::Rig rig;
    AlignNode* column = AlignNode::create(AlignNode::VERTICAL, AlignNode::ALIGN_DEFAULT, 5.0f);
    column->addChild(Box(50, 10));
    column->addChild(Box(30, 10, 2.0f));
    pf::SceneNode* zero = Box(0, 10);
    column->addChild(zero);
    // The widths are 50, then 30 x 2 = 60, then 0, which is passed over so that 60 stays. The
    // heights are 10 + 5 + 20 + 5 + 10 = 50, leaving the last box's top at 10; its x is half of
    // 60.
    EXPECT_EQ(column->getContentSize(), pf::Extent2(60, 50));
    EXPECT_EQ(zero->getPosition(), pf::Float2(30, 10));
}

// Takes the rig just to make sure that the caller has one. The textures are registered before the
// widget is made, because its layout depends on their sizes.
PageIconWidget* MakeDots(pf::test::Rig& rig)
{
    (void)rig;
    pf::TextureBook::Get().Register("dot_off.png", pf::Extent2(20, 20));
    pf::TextureBook::Get().Register("dot_on.png", pf::Extent2(24, 24));
    PageIconWidget::CustomInfor info{"dot_off.png", "dot_on.png", 1.0f, 10.0f};
    return PageIconWidget::Create(&info);
}

TEST(PageIconWidgetTest, DotsAreCentredAroundTheMiddle)
{
    pf::test::Rig rig;
    PageIconWidget* dots = MakeDots(rig);
    ASSERT_NE(dots, nullptr);
    // Five icons are made in advance, but the width stays 0 until a page count is set.
    EXPECT_EQ(dots->GetCreatedIconCount(), 5);
    EXPECT_EQ(dots->getContentSize(), pf::Extent2(0, 20));

    dots->SetUsePageCount(3);
    // Three dots of 20 with two gaps of 10 give 80, and the centres are 30 apart starting at 10.
    // The larger active picture, 24 wide, does not count in the layout.
    EXPECT_EQ(dots->getContentSize(), pf::Extent2(80, 20));
    const float expectedX[] = {10, 40, 70};
    for (int i = 0; i < 3; ++i)
    {
        pf::SceneNode* icon = dots->getChildByTag(i);
        EXPECT_TRUE(icon->isVisible());
        EXPECT_FLOAT_EQ(icon->getPositionX(), expectedX[i]);
        EXPECT_FLOAT_EQ(icon->getPositionY(), 10.0f);
    }
    EXPECT_FALSE(dots->getChildByTag(3)->isVisible());

    // Every dot holds both pictures, and the active index decides which one shows. An index of -1
    // leaves no dot active, and asking for a dot that does not exist gives null.
    dots->SetActivePageIdx(1);
    EXPECT_TRUE(dots->GetIconSprite(0, PageIconWidget::ICON_INACTIVE)->isVisible());
    EXPECT_FALSE(dots->GetIconSprite(0, PageIconWidget::ICON_ACTIVE)->isVisible());
    EXPECT_FALSE(dots->GetIconSprite(1, PageIconWidget::ICON_INACTIVE)->isVisible());
    EXPECT_TRUE(dots->GetIconSprite(1, PageIconWidget::ICON_ACTIVE)->isVisible());
    dots->SetActivePageIdx(-1);
    EXPECT_FALSE(dots->GetIconSprite(1, PageIconWidget::ICON_ACTIVE)->isVisible());
    EXPECT_EQ(dots->GetIconSprite(9, PageIconWidget::ICON_ACTIVE), nullptr);
}

TEST(PageIconWidgetTest, MoreIconsAreMadeAndNoneDropped)
{
    pf::test::Rig rig;
    PageIconWidget* dots = MakeDots(rig);
    // Two more icons are added to the first five, tagged with their index like the others.
    dots->SetUsePageCount(7);
    EXPECT_EQ(dots->GetCreatedIconCount(), 7);
    ASSERT_NE(dots->getChildByTag(6), nullptr);
    EXPECT_TRUE(dots->getChildByTag(6)->isVisible());
    dots->SetUsePageCount(2);
    // Going back to two pages hides the surplus icons and keeps them as children, so a caller must
    // check visibility and not the child count.
    EXPECT_EQ(dots->getChildrenCount(), 7u);
    for (int i = 2; i < 7; ++i)
        EXPECT_FALSE(dots->getChildByTag(i)->isVisible()) << i;
    EXPECT_EQ(PageIconWidget::Create(nullptr), nullptr);
}

TEST(MoneyLabelTest, IconAndAmount)
{
    pf::test::Rig rig;
    // A value outside the known money types is refused instead of being used to look up an icon.
    EXPECT_EQ(MoneyLabel::create(static_cast<MoneyLabel::eMoneyType>(3), 100), nullptr);

    MoneyLabel* money = MoneyLabel::create(MoneyLabel::MONEY_GOLD, 1500);
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->getAmountLabel()->getString(), "x1500");
    EXPECT_EQ(money->getIcon()->getTextureRect(), pf::Rect2(260, 680, 130, 130));
    // 130 wide scaled to 30 on both sides.
    EXPECT_EQ(money->getIcon()->getContentSize(), pf::Extent2(30, 30));
    const pf::Rect2 label = money->getAmountLabel()->getBoundingBox();
    // The label starts after the 30 wide icon and a gap of 5, and its middle lies on the widget's
    // own zero line. The total width therefore follows the length of the amount.
    EXPECT_FLOAT_EQ(label.minX(), 35.0f);
    EXPECT_FLOAT_EQ(label.midY(), 0.0f);
    EXPECT_FLOAT_EQ(money->getContentSize().width, 35.0f + label.size.width);
    EXPECT_FLOAT_EQ(money->getContentSize().height, 30.0f);
}

TEST(MoneyLabelTest, MissingIconAtlasMakesNone)
{
    pf::test::Rig rig;
    // Without the icon's texture no widget is made, so callers have to be ready for null even with
    // a valid type.
    pf::AssetRules::Get().MarkMissing("ui6_a8.pvr.ccz");
    EXPECT_EQ(MoneyLabel::create(MoneyLabel::MONEY_DIAMOND, 1), nullptr);
}

TEST(KeyLabelTest, IsNeverMade)
{
    pf::test::Rig rig;
    // Both calls give null, one with a key number and text and one without, so code that uses this
    // label must cope with not getting one.
    EXPECT_EQ(KeyLabel::create(1004, "OK", true), nullptr);
    EXPECT_EQ(KeyLabel::create(0, "", false), nullptr);
}

} // namespace
