#include "pf/Draw.h"
#include "pf/Extras.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Widgets.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using pf::ListView;
using pf::test::Rig;

// A 200 x 100 vertical list at (100, 100) on a running screen, with rows of 200 x 40 and a
// margin of 10.
class ListViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        screen = pf::ScreenRoot::create();
        list = ListView::create();
        list->setContentSize(pf::Extent2(200, 100));
        list->setPosition(100, 100);
        list->setItemsMargin(10.0f);
        screen->addChild(list);
        for (int i = 0; i < 5; ++i)
            list->pushBackCustomItem(Row());
        list->addEventListener(
            [this](pf::SceneNode*, ListView::EventType type)
            {
                events.push_back(
                    std::string(type == ListView::EventType::SelectedItemStart ? "start:" : "end:") +
                    std::to_string(list->getCurSelectedIndex()));
            });
        list->addScrollEventListener(
            [this](pf::SceneNode*, ListView::ScrollEventType type)
            {
                if (type == ListView::ScrollEventType::AutoscrollEnded)
                    ++autoEnded;
            });
        rig.Stage().runWithScene(screen);
        rig.Advance(0.0f);
    }

    static pf::SceneNode* Row()
    {
        auto* row = pf::SceneNode::create();
        row->setContentSize(pf::Extent2(200, 40));
        return row;
    }

    Rig rig;
    pf::ScreenRoot* screen = nullptr;
    ListView* list = nullptr;
    std::vector<std::string> events;
    int autoEnded = 0;
};

TEST_F(ListViewTest, RowsStackFromTheTopWithTheMarginAndTheViewStartsAtTheTop)
{
    // 5 x 40 + 4 x 10 = 240 high; the inner top lies on the view top.
    EXPECT_EQ(list->getInnerContainerSize(), pf::Extent2(200, 240));
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -140.0f);
    EXPECT_FLOAT_EQ(list->getItem(0)->getPositionY(), 200.0f);
    EXPECT_FLOAT_EQ(list->getItem(4)->getPositionY(), 0.0f);
    EXPECT_EQ(list->getIndex(list->getItem(3)), 3);
    EXPECT_EQ(list->getIndex(screen), -1);
    EXPECT_EQ(list->getItem(5), nullptr);
    EXPECT_EQ(list->getItem(-1), nullptr);
}

// A list shows its rows within its view, as the player sees them: every row is drawn cut at the
// view (one wholly out of it shows nothing), and what a row holds is cut with it. A list that lets
// its rows out draws them uncut.
TEST_F(ListViewTest, RowsAreDrawnOnlyWithinTheView)
{
    list->setName("list");
    for (int i = 0; i < 5; ++i)
        list->getItem(i)->setName("row" + std::to_string(i));
    auto* text = pf::SceneNode::create();
    text->setName("text");
    text->setContentSize(pf::Extent2(400, 20));
    list->getItem(1)->addChild(text);
    // Rows at 180, 130, 80, 30 and -20 (40 high): across the top, inside, across the bottom, out, out.
    list->setInnerContainerPosition(pf::Float2(0, -120));
    const pf::Rect2 view(100, 100, 200, 100);
    for (bool clipping : {true, false})
    {
        SCOPED_TRACE(clipping ? "clipping" : "rows let out");
        // A list clips unless told otherwise.
        if (!clipping)
            list->setClippingEnabled(false);
        rig.Advance();
        const pf::DrawLog::Frame& frame = rig.Draw().LastFrame();
        for (int i = 0; i < 5; ++i)
        {
            SCOPED_TRACE(i);
            const pf::DrawItem* row = frame.findByName("row" + std::to_string(i));
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->box, pf::Rect2(100, 180.0f - 50.0f * i, 200, 40)) << "the row's own box";
            EXPECT_EQ(row->cut, clipping);
            if (clipping)
            {
                EXPECT_EQ(row->view, view);
                EXPECT_EQ(row->clip, view) << "the inner strip, within the view";
            }
        }
        const pf::DrawItem* inRow = frame.findByName("text");
        ASSERT_NE(inRow, nullptr);
        EXPECT_EQ(inRow->cut, clipping);
        if (clipping)
        {
            EXPECT_EQ(inRow->view, view);
            EXPECT_EQ(inRow->clip, pf::Rect2(100, 130, 200, 40)) << "its row, within the view";
        }
        const pf::DrawItem* own = frame.findByName("list");
        ASSERT_NE(own, nullptr);
        EXPECT_FALSE(own->cut) << "the list itself is not cut";
    }
}

// A list in a row of another list, bare or under a clipping node, as the player sees it: its rows are
// cut where both views overlap, so a row the outer list scrolled away shows nothing, and what a row
// holds stops there too.
TEST_F(ListViewTest, AListInsideAnotherListIsCutWhereBothViewsOverlap)
{
    for (bool masked : {false, true})
    {
        SCOPED_TRACE(masked ? "under a clipping node" : "bare");
        list->removeAllItems();
        list->setItemsMargin(0.0f);
        // Three rows of 200 x 100 in the outer list: the inner list (or the clipping node holding
        // it) first.
        ListView* inner = ListView::create();
        inner->setContentSize(pf::Extent2(200, 100));
        inner->setItemsMargin(10.0f);
        for (int i = 0; i < 3; ++i)
        {
            pf::SceneNode* row = Row();
            row->setName("inner" + std::to_string(i));
            inner->pushBackCustomItem(row);
        }
        auto* text = pf::SceneNode::create();
        text->setName("text");
        text->setContentSize(pf::Extent2(400, 20));
        inner->getItem(1)->addChild(text);
        if (masked)
        {
            auto* stencil = pf::Panel::create();
            stencil->setContentSize(pf::Extent2(200, 100));
            pf::MaskNode* mask = pf::MaskNode::create(stencil);
            mask->setContentSize(pf::Extent2(200, 100));
            mask->addChild(inner);
            list->pushBackCustomItem(mask);
        }
        else
        {
            list->pushBackCustomItem(inner);
        }
        for (int i = 0; i < 2; ++i)
        {
            pf::SceneNode* row = Row();
            row->setContentSize(pf::Extent2(200, 100));
            list->pushBackCustomItem(row);
        }
        // The outer list scrolled so that the inner list stands at 150-250, half above the outer
        // view (100-200); the inner rows stand at 210, 160 and 110 (40 high), the last one below the
        // inner list's own view.
        list->setInnerContainerPosition(pf::Float2(0, -150));
        rig.Advance();
        ASSERT_EQ(inner->getItem(0)->getNodeToWorldTransform().transformPoint(pf::Float2(0, 0)),
                  pf::Float2(100, 210));
        const pf::Rect2 both(100, 150, 200, 50);
        const pf::DrawLog::Frame& frame = rig.Draw().LastFrame();
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            const pf::DrawItem* row = frame.findByName("inner" + std::to_string(i));
            if (masked && i == 2)
            {
                EXPECT_EQ(row, nullptr) << "wholly outside the stencil";
                continue;
            }
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(row->cut);
            EXPECT_EQ(row->view, both);
            EXPECT_EQ(row->clip, both) << "the inner strip, within both views";
        }
        const pf::DrawItem* inRow = frame.findByName("text");
        ASSERT_NE(inRow, nullptr);
        EXPECT_EQ(inRow->view, both);
        EXPECT_EQ(inRow->clip, pf::Rect2(100, 160, 200, 40)) << "its row, within both views";
    }
}

TEST_F(ListViewTest, ShortListFillsTheViewAndAGravityAlignsAcross)
{
    list->removeAllItems();
    auto* narrow = pf::SceneNode::create();
    narrow->setContentSize(pf::Extent2(50, 40));
    list->setGravity(ListView::Gravity::Right);
    list->pushBackCustomItem(narrow);
    EXPECT_EQ(list->getInnerContainerSize(), pf::Extent2(200, 100));
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0.0f);
    EXPECT_EQ(narrow->getPosition(), pf::Float2(150, 60));
    list->setGravity(ListView::Gravity::CenterHorizontal);
    EXPECT_FLOAT_EQ(narrow->getPositionX(), 75.0f);
}

TEST_F(ListViewTest, TouchOnARowSelectsItAndADragScrollsInstead)
{
    rig.SelectRow(list, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"start:1", "end:1"}));
    events.clear();

    // The row 4 lies below the view: selecting it scrolls it in first.
    rig.SelectRow(list, 4);
    EXPECT_EQ(events, (std::vector<std::string>{"start:4", "end:4"}));
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0.0f);
    events.clear();

    rig.Drag(0, pf::Float2(200, 150), pf::Float2(200, 110));
    EXPECT_EQ(events.size(), 1u) << "a drag starts a selection but does not end it";
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -40.0f);
}

TEST_F(ListViewTest, TouchOnAButtonRowReachesTheList)
{
    auto* button = pf::Button::create();
    button->setContentSize(pf::Extent2(200, 40));
    int clicks = 0;
    button->addClickEventListener([&](pf::SceneNode*) { ++clicks; });
    list->insertCustomItem(button, 0);
    rig.SelectRow(list, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"start:0", "end:0"}));
}

// The list's view clips its rows: a press where a scrolled-out button row lies reaches neither
// the row nor the list; scrolled into the view, the same row takes it.
TEST_F(ListViewTest, RowOutsideTheViewTakesNoTouch)
{
    auto* button = pf::Button::create();
    button->setContentSize(pf::Extent2(200, 40));
    int clicks = 0;
    button->addClickEventListener([&](pf::SceneNode*) { ++clicks; });
    list->pushBackCustomItem(button);
    const int last = static_cast<int>(list->getItemCount()) - 1;
    const pf::Float2 centre = button->convertToWorldSpace(pf::Float2(100, 20));
    ASSERT_LT(centre.y, 100.0f) << "below the view";
    rig.TouchBegin(0, centre);
    rig.TouchEnd(0, centre);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(events.empty());

    rig.SelectRow(list, last);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"start:5", "end:5"}));
}

TEST_F(ListViewTest, IndexSetInCodeSendsBothEventsAndOutOfRangeChangesNothing)
{
    list->setCurSelectedIndex(2);
    list->setCurSelectedIndex(5);
    list->setCurSelectedIndex(-1);
    EXPECT_EQ(events, (std::vector<std::string>{"start:2", "end:2"}));
    EXPECT_EQ(list->getCurSelectedIndex(), 2);
}

TEST_F(ListViewTest, RemovedRowsLeaveTheListByEveryRoad)
{
    list->setCurSelectedIndex(3);
    list->removeItem(1);
    EXPECT_EQ(list->getItemCount(), 4u);
    EXPECT_EQ(list->getCurSelectedIndex(), 2) << "the selected row moved up";
    list->getItem(0)->removeFromParent();
    EXPECT_EQ(list->getItemCount(), 3u);
    list->removeItem(7);
    EXPECT_EQ(list->getItemCount(), 3u);
    EXPECT_EQ(list->getInnerContainerSize().height, 140.0f);
}

TEST_F(ListViewTest, JumpToItemPutsTheItemPointOnTheViewPoint)
{
    // The top of row 2 at the top of the view.
    list->jumpToItem(2, pf::Float2(0, 1), pf::Float2(0, 1));
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -40.0f);
    // Past the end is clamped to the bounds.
    list->jumpToItem(4, pf::Float2(0, 1), pf::Float2(0, 1));
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0.0f);
    list->jumpToTop();
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -140.0f);
}

TEST_F(ListViewTest, AutomaticScrollRunsOnFramesAndEndsOnce)
{
    list->scrollToBottom(1.0f, false);
    EXPECT_TRUE(list->isAutoScrolling());
    rig.AdvanceTime(0.5f, 0.25f);
    EXPECT_NEAR(list->getInnerContainerPosition().y, -70.0f, 0.01f);
    rig.AdvanceTime(0.5f, 0.25f);
    EXPECT_FALSE(list->isAutoScrolling());
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0.0f);
    EXPECT_EQ(autoEnded, 1);

    list->scrollToItem(1, ListView::ItemEdge::Top, 2.0f);
    rig.FinishAutoScroll(list);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -90.0f);
    EXPECT_EQ(autoEnded, 2);
    rig.FinishAutoScroll(list);
    EXPECT_EQ(autoEnded, 2) << "nothing runs any more";

    list->scrollToTop(0.0f, true);
    EXPECT_EQ(autoEnded, 3);
}

// The view shows rows 1 to 3, the first and last of them only in part: a row at or above the
// first comes to the top edge, one at or below the last to the bottom edge, the others stay put.
TEST_F(ListViewTest, ScrollToItemPicksTheEdgeByTheRowsInView)
{
    struct Case
    {
        int index;
        bool moves;
        float innerY;
    };
    const Case cases[] = {{0, true, -140.0f}, {1, true, -90.0f},  {2, false, -60.0f}, {3, true, -50.0f},
                          {4, true, 0.0f},    {5, false, -60.0f}, {-1, false, -60.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        list->setInnerContainerPosition(pf::Float2(0, -60));
        const int ended = autoEnded;
        list->scrollToItem(c.index);
        EXPECT_EQ(list->isAutoScrolling(), c.moves) << "an automatic scroll, not a jump";
        rig.AdvanceTime(ListView::kItemScrollSeconds, 0.05f);
        EXPECT_FALSE(list->isAutoScrolling());
        EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, c.innerY);
        EXPECT_EQ(autoEnded, ended + (c.moves ? 1 : 0));
    }
}

TEST(ListViewHorizontal, RowsRunFromTheLeft)
{
    Rig rig;
    auto* list = ListView::create();
    list->setDirection(ListView::Direction::Horizontal);
    list->setGravity(ListView::Gravity::Bottom);
    list->setContentSize(pf::Extent2(100, 50));
    for (int i = 0; i < 3; ++i)
    {
        auto* cell = pf::SceneNode::create();
        cell->setContentSize(pf::Extent2(40, 20));
        list->pushBackCustomItem(cell);
    }
    EXPECT_EQ(list->getInnerContainerSize(), pf::Extent2(120, 50));
    EXPECT_EQ(list->getItem(2)->getPosition(), pf::Float2(80, 0));
    list->jumpToItem(2, pf::Float2(1, 0), pf::Float2(1, 0));
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, -20.0f);

    // Across, the first cell in view goes to the left edge and the last to the right one.
    list->scrollToItem(0);
    list->finishAutoScroll();
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 0.0f);
    list->scrollToItem(2);
    list->finishAutoScroll();
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, -20.0f);
}

TEST(ValueSliderTest, TouchSendsThePercentChangeAndCodeDoesNot)
{
    Rig rig;
    auto* screen = pf::ScreenRoot::create();
    auto* slider = pf::ValueSlider::create("bar.png", "ball.png");
    slider->setPosition(480, 270);
    screen->addChild(slider);
    rig.Stage().runWithScene(screen);
    rig.Advance(0.0f);
    ASSERT_EQ(slider->getContentSize(), pf::Extent2(256, 256)) << "sized by the lenient bar image";

    std::vector<int> seen;
    slider->addEventListener([&](pf::SceneNode*, pf::ValueSlider::EventType)
                             { seen.push_back(slider->getPercent()); });
    slider->setPercent(30);
    slider->setPercent(130);
    EXPECT_EQ(slider->getPercent(), 100);
    rig.SetSlider(slider, 25);
    rig.SetSlider(slider, 25);
    rig.SetSlider(slider, 0);
    EXPECT_EQ(seen, (std::vector<int>{25, 0})) << "an unchanged percent sends nothing";
}

TEST(PanelTest, InitAndBackground)
{
    Rig rig;
    auto* panel = pf::Panel::create();
    EXPECT_FALSE(panel->isInitialised());
    EXPECT_TRUE(panel->init());
    EXPECT_TRUE(panel->isInitialised());
    EXPECT_EQ(panel->getAnchorPoint(), pf::Float2(0, 0));
    EXPECT_FALSE(panel->isTouchEnabled());
}

} // namespace
