// The help overlay framework on a small owner window: lifting widgets above the overlay and putting
// them back, markers shown while open, the label blocks in both directions and the back button.
#include "HelpFixture.h"

#include "Reference/ReferenceManager.h"
#include "UI/Foundation/HelpPopupBaseUI.h"

#include "pf/Device.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{

// An overlay that lifts what the test hands it.
class OwnerHelp : public HelpPopupBaseUI
{
public:
    static constexpr int kRegistTag = 9100;

    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup; }
    int getRegistZOrder() override { return 700; }
    const char* getUIClassName() override { return "OwnerHelp"; }
    // Counts instead of closing, so a press can be observed and the test decides when to call
    // closeUISelf.
    void backButtonCallback() override { ++backs; }
    void onOpenHelpPopupUI(CommonScene*) override
    {
        ++opens;
        // Null goes through both overloads first; the casts choose the overload, since a bare
        // nullptr would fit either. The opening test then expects three moved nodes, not five.
        ChangeParent(static_cast<pf::SceneNode*>(nullptr), false);
        ChangeParent(static_cast<pf::Button*>(nullptr), true);
        for (pf::SceneNode* node : nodes)
            ChangeParent(node, false);
        // The buttons are handed over with true; while lifted they take no taps, which the opening
        // test checks by clicking both.
        for (pf::Button* button : buttons)
            ChangeParent(button, true);
    }
    void onCloseHelpPopupUI(CommonScene*) override { ++closes; }

    static OwnerHelp* Make()
    {
        // Construct is given a factory and its result is cast back to the derived type. BuildOwner
        // checks the result for null before use, and the new overlay still has to be added to the
        // scene.
        return static_cast<OwnerHelp*>(Construct([] { return new OwnerHelp(); }, nullptr));
    }

    // Plain pointers read anew at every opening, so the lists can be filled once and serve several
    // rounds; the widgets must outlive them.
    std::vector<pf::SceneNode*> nodes;
    std::vector<pf::Button*> buttons;
    int backs = 0, opens = 0, closes = 0;
};

// Exercises the overlay framework with OwnerHelp over a small owner panel. BuildOwner makes the
// panel and its widgets, hands them to the overlay and leaves it closed; openUISelf then runs the
// hook that lifts them and closeUISelf returns them. The remaining tests call the marker, label
// and back button builders directly and compare positions, tags and sizes with values worked out
// by hand. Every test calls BuildOwner first, as help is null before that.
class HelpPopupBaseUITest : public helptest::HelpFixture
{
protected:
    // The owner: a moved and scaled panel holding a picture and two buttons, one switched off.
    void BuildOwner()
    {
        owner = pf::Panel::create();
        owner->setContentSize(pf::Extent2(400, 300));
        owner->setPosition(pf::Float2(200, 100));
        // With the scale, distances inside the owner and in the scene differ: picture and live
        // button are 70 by 60 apart here but 105 by 90 in the scene. Lifting a widget without
        // converting its position would show.
        owner->setScale(1.5f);
        scene->addChild(owner, 5);
        picture = pf::ImageNode::create("ui_a8.pvr.ccz", pf::Rect2(0, 0, 40, 40));
        owner->addChild(picture, 3, 78);
        picture->setPosition(pf::Float2(30, 20));
        live = pf::Button::create("button_w_a8.pvr.ccz");
        owner->addChild(live, 7, 77);
        live->setPosition(pf::Float2(100, 80));
        live->addTouchEventListener(
            [this](pf::SceneNode*, pf::Widget::TouchEventType t)
            {
                // One click passes through several touch phases; counting only Ended makes it one
                // tap.
                if (t == pf::Widget::TouchEventType::Ended)
                    ++liveTaps;
            });
        locked = pf::Button::create("button_w_a8.pvr.ccz");
        owner->addChild(locked, 2, 79);
        locked->setPosition(pf::Float2(200, 80));
        locked->addTouchEventListener(
            [this](pf::SceneNode*, pf::Widget::TouchEventType t)
            {
                if (t == pf::Widget::TouchEventType::Ended)
                    ++lockedTaps;
            });
        locked->setTouchEnabled(false); // as a window switches a button off while it may not be used
        help = OwnerHelp::Make();
        ASSERT_NE(help, nullptr);
        scene->addChild(help, 700, OwnerHelp::kRegistTag);
        help->setVisible(false);
        help->nodes = {picture};
        help->buttons = {live, locked};
    }

    static pf::Float2 World(const pf::SceneNode* node)
    {
        // A position is given in the parent's space, so the parent converts it. The node must have
        // a parent.
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    static void ExpectNear(const pf::Float2& a, const pf::Float2& b)
    {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
    }

    pf::Panel* owner = nullptr;
    pf::ImageNode* picture = nullptr;
    pf::Button* live = nullptr;
    pf::Button* locked = nullptr;
    OwnerHelp* help = nullptr;
    int liveTaps = 0, lockedTaps = 0;
};

TEST_F(HelpPopupBaseUITest, OpeningLiftsTheWidgetsAndClosingPutsThemBackEveryTime)
{
    BuildOwner();
    pf::ImageNode* onWidget = help->AddNumberSprite(live, 1, pf::Float2(5, 5));
    pf::ImageNode* onOverlay = help->AddNumberSprite(help, 2, pf::Float2(50, 50));
    ASSERT_NE(onWidget, nullptr);
    ASSERT_NE(onOverlay, nullptr);
    struct Place
    {
        pf::SceneNode* node;
        pf::Float2 world;
        int z, tag;
    };
    // World places are taken before the first opening and serve both rounds, so any drift from a
    // round trip adds up and shows.
    const std::vector<Place> places = {
        {picture, World(picture), 3, 78}, {live, World(live), 7, 77}, {locked, World(locked), 2, 79}};

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        help->openUISelf(scene, 0, 700);
        EXPECT_EQ(help->opens, round + 1);
        ASSERT_EQ(help->GetMovedNodes().size(), 3u) << "null widgets are ignored";
        for (const Place& p : places)
        {
            EXPECT_EQ(p.node->getParent(), help);
            ExpectNear(World(p.node), p.world);
            EXPECT_EQ(p.node->getLocalZOrder(), p.z);
            EXPECT_EQ(p.node->getTag(), p.tag);
        }
        EXPECT_TRUE(onWidget->isVisible());
        EXPECT_TRUE(onOverlay->isVisible());
        EXPECT_EQ(onWidget->getParent(), live) << "a marker on a lifted widget moves with it";
        rig.Click(live);
        rig.Click(locked);
        // The live button is tapped once after each closing, so the count is 0 during the first
        // opening and 1 during the second.
        EXPECT_EQ(liveTaps, round);
        EXPECT_EQ(lockedTaps, 0);

        help->closeUISelf(scene);
        EXPECT_EQ(help->closes, round + 1);
        // Both lists must be empty after closing, or the next opening would begin with leftovers
        // and count more than three nodes.
        EXPECT_TRUE(help->GetMovedNodes().empty());
        EXPECT_TRUE(help->GetTouchOffButtons().empty());
        for (const Place& p : places)
        {
            EXPECT_EQ(p.node->getParent(), owner);
            ExpectNear(World(p.node), p.world);
            EXPECT_EQ(p.node->getLocalZOrder(), p.z);
            EXPECT_EQ(p.node->getTag(), p.tag);
        }
        EXPECT_FALSE(onWidget->isVisible());
        EXPECT_FALSE(onOverlay->isVisible());
        rig.Click(live);
        rig.Click(locked);
        EXPECT_EQ(liveTaps, round + 1) << "the lifted button reacts again";
        EXPECT_FALSE(locked->isTouchEnabled()) << "a button that was off before stays off";
        EXPECT_EQ(lockedTaps, 0);
    }
    // Closing a closed overlay undoes nothing twice.
    help->closeUISelf(scene);
    EXPECT_EQ(help->closes, 2);
}

TEST_F(HelpPopupBaseUITest, MarkersOneByOneAndPartsWithoutAParent)
{
    BuildOwner();
    for (int n : {4, 5, 6})
        help->AddNumberSprite(help, n, pf::Float2(10.0f * n, 20));
    // Three markers exist, so 0 to 2 are valid and -1 and 3 are refused. The index follows
    // creation order and is not the number drawn: index 0 is the marker showing 4.
    struct Case
    {
        int index;
        bool result;
    } cases[] = {{-1, false}, {0, true}, {2, true}, {3, false}};
    for (const Case& c : cases)
        EXPECT_EQ(help->SetVisibleNumSprite(c.index, false), c.result) << c.index;
    EXPECT_FALSE(help->GetNumSprites()[0]->isVisible());
    EXPECT_TRUE(help->GetNumSprites()[1]->isVisible());

    pf::ImageNode* badge = help->AddNumberSprite(nullptr, 7, pf::Float2(3, 4));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getParent(), nullptr);
    EXPECT_EQ(help->GetNumSprites().size(), 4u);
    // The 45 by 45 picture at scale 0.6 is 27 across, so half of it is 13.5; the label block tests
    // use that half as their offset.
    EXPECT_FLOAT_EQ(badge->getScale(), 0.6f);
    EXPECT_EQ(badge->getTextureRect(), pf::Rect2(700, 260, 45, 45));
    auto* number = dynamic_cast<pf::Label*>(badge->getChildByTag(0));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), "7");
    EXPECT_EQ(number->getTextColor(), pf::Rgba8(18, 121, 0, 255));
    EXPECT_EQ(number->getPosition(), pf::Float2(22.5f, 22.5f));

    pf::Label* label = help->AddCustomLabel(nullptr, "text", pf::Float2(1, 2), pf::Extent2::ZERO);
    EXPECT_EQ(label->getParent(), nullptr);
    EXPECT_EQ(label->getAnchorPoint(), pf::Float2(0, 1));
    EXPECT_EQ(label->getTextColor(), pf::Rgba8(pf::Rgb8::SARN, 255));
    EXPECT_FLOAT_EQ(label->getFontSize(), 35.0f);

    pf::Button* back = help->AddBackButton(nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getParent(), nullptr);
    EXPECT_EQ(back->getContentSize(), pf::Extent2(84, 78));
    EXPECT_EQ(back->getPosition(), pf::Float2(960 - 100, 540 - 54));
    EXPECT_EQ(back->getLocalZOrder(), 1);
    help->addChild(back, 1);
    help->openUISelf(scene, 0, 700);
    rig.Click(back);
    EXPECT_EQ(help->backs, 1);
    help->closeUISelf(scene);
}

// Marker number and position of each entry of a left-to-right block, in container order.
struct Entry
{
    std::string number;
    pf::Float2 marker;
    pf::Float2 label;
};

std::vector<Entry> Entries(pf::SceneNode* parent)
{
    std::vector<Entry> out;
    for (pf::SceneNode* container : parent->getChildren())
    {
        // Block entries carry kTagLabelEntry or more; lower tags are other children. An entry
        // lacking its number or text is dropped too, so the caller's size check fails.
        if (container->getTag() < HelpPopupBaseUI::kTagLabelEntry)
            continue;
        pf::SceneNode* marker = container->getChildByTag(HelpPopupBaseUI::kTagLabelNumber);
        pf::SceneNode* label = container->getChildByTag(HelpPopupBaseUI::kTagLabelText);
        if (marker == nullptr || label == nullptr)
            continue;
        out.push_back({static_cast<pf::Label*>(marker->getChildByTag(0))->getString(), marker->getPosition(),
                       label->getPosition()});
    }
    return out;
}

TEST_F(HelpPopupBaseUITest, AColumnBreakStartsTheSecondColumnAtTheStartHeight)
{
    BuildOwner();
    // Filled out of order: laid out in rising numbers all the same.
    std::map<int, int> labels;
    for (int n : {5, 1, 4, 2, 3})
        labels[n] = 30010 + n;
    // A row is one spacing and one text line: 15 + 25 = 40 downwards.
    const float spacing = 15, size = 20, lineHeight = 1.25f * size;
    struct Case
    {
        // Number of the entry that opens the second column. 0 means no break, 1 has no effect as
        // there is nothing above it, and 4 leaves 1 to 3 in the first column.
        int breakAt;
        int firstOfSecond; // ordinal from 0, or 5 for none
    } cases[] = {{0, 5}, {1, 5}, {4, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.breakAt);
        pf::SceneNode* parent = pf::SceneNode::create();
        help->addChild(parent);
        pf::Float2 at(230, 415);
        help->AddLanguageLabel(labels, parent, at, spacing, size, pf::Extent2::ZERO, c.breakAt, 130);
        const std::vector<Entry> entries = Entries(parent);
        ASSERT_EQ(entries.size(), 5u);
        for (int i = 0; i < 5; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(parent->getChildren()[i]->getTag(), HelpPopupBaseUI::kTagLabelEntry + i);
            EXPECT_EQ(entries[i].number, std::to_string(i + 1));
            const bool second = i >= c.firstOfSecond;
            // With the break at 4, ordinal 3 is row 0 at (360, 415) and ordinal 4 is row 1 at
            // (360, 375); 360 is the start 230 plus the column step 130.
            const int row = second ? i - c.firstOfSecond : i;
            const pf::Float2 marker(second ? 360.0f : 230.0f, 415.0f - row * (spacing + lineHeight));
            EXPECT_EQ(entries[i].marker, marker);
            // The text's top-left corner 10 right of the marker's top-right corner.
            EXPECT_EQ(entries[i].label, marker + pf::Float2(13.5f + 10.0f, 13.5f));
            auto* label = static_cast<pf::Label*>(
                parent->getChildren()[i]->getChildByTag(HelpPopupBaseUI::kTagLabelText));
            EXPECT_EQ(label->getString(), ReferenceManager::Language.GetString(30011 + i));
            EXPECT_FLOAT_EQ(label->getFontSize(), size);
        }
        // Rows in the last column decide where the position ends: two rows after the break give
        // (360, 335), five without one give (230, 215).
        const int rows = c.firstOfSecond == 5 ? 5 : 5 - c.firstOfSecond;
        EXPECT_EQ(at,
                  pf::Float2(c.firstOfSecond == 5 ? 230.0f : 360.0f, 415.0f - rows * (spacing + lineHeight)))
            << "the caller's position is advanced";
        help->removeChild(parent);
    }
    pf::Float2 at(10, 10);
    help->AddLanguageLabel({}, help, at, 5, 20, pf::Extent2::ZERO, 0, 0);
    EXPECT_EQ(at, pf::Float2(10, 10)) << "an empty block lays out nothing";
}

TEST_F(HelpPopupBaseUITest, ArabicLaysTheBlockOutRightToLeftInOneColumnAsWideAsTheWidest)
{
    BuildOwner();
    // Entries 1 and 2 need different texts, or a swap between them would go unnoticed.
    ASSERT_STRNE(ReferenceManager::Language.GetString(30011), ReferenceManager::Language.GetString(30017));
    pf::DeviceInfo::Get().SetLanguage(HelpPopupBaseUI::kRightToLeftLanguage);
    const std::map<int, int> labels = {{3, 30013}, {1, 30011}, {2, 30017}};
    pf::SceneNode* parent = pf::SceneNode::create();
    help->addChild(parent);
    pf::Float2 at(500, 300);
    help->AddLanguageLabel(labels, parent, at, 12, 20, pf::Extent2::ZERO, 2, 130);
    EXPECT_EQ(at, pf::Float2(500, 300)) << "the caller's start is unchanged";

    float widest = 0;
    // Mirrors the expected text width: half the font size, here 10, per byte, taken over the
    // longest text. Every label gets that width, so the right edges line up.
    for (const auto& entry : labels)
        widest = std::max(
            widest,
            0.5f * 20 *
                static_cast<float>(std::string(ReferenceManager::Language.GetString(entry.second)).size()));
    ASSERT_EQ(parent->getChildrenCount(), 3u);
    // Starts half a marker above the start, then each label takes off its own height first and the
    // spacing 12 afterwards: for labels 25 high the first two positions are 288.5 and 251.5.
    float y = 300 + 13.5f;
    int number = 1;
    for (pf::SceneNode* container : parent->getChildren())
    {
        SCOPED_TRACE(number);
        EXPECT_EQ(container->getTag(), HelpPopupBaseUI::kTagLabelEntry);
        auto* label = dynamic_cast<pf::Label*>(container->getChildByTag(HelpPopupBaseUI::kTagLabelText));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), ReferenceManager::Language.GetString(labels.at(number)));
        EXPECT_EQ(label->getHorizontalAlignment(), pf::TextHAlignment::Right);
        EXPECT_FLOAT_EQ(label->getContentSize().width, widest);
        y -= label->getContentSize().height;
        EXPECT_EQ(label->getPosition(), pf::Float2(490, y)) << "one column, the break has no effect";
        y -= 12;
        pf::ImageNode* marker = nullptr;
        for (pf::SceneNode* child : container->getChildren())
            if (child != label)
                marker = dynamic_cast<pf::ImageNode*>(child);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(static_cast<pf::Label*>(marker->getChildByTag(0))->getString(), std::to_string(number));
        EXPECT_EQ(marker->getAnchorPoint(), pf::Float2(0, 0));
        // The number stands right of its text: the label runs from 490 to 490 + widest, and the
        // marker begins 10 further on, with both bottoms level.
        EXPECT_EQ(marker->getPosition(), pf::Float2(500 + widest, label->getPositionY()));
        EXPECT_FLOAT_EQ(marker->getPositionX() - (label->getPositionX() + widest), 10.0f);
        ++number;
    }
}

} // namespace
