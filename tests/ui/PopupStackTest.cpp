// The screen base's popup stack: where the dim layer lies, which touches get through, what the back
// key and outside touches close, and the move of the shared windows between screens.
#include "ScreenFixture.h"

#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "support/ParamNames.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

// One button of the test screen. Its anchor is set to (0, 0), so at is its origin corner; at 60 by
// 40 and 100 apart the buttons don't overlap, and a tap can be blocked by the stack but not by a
// neighbour.
struct Named
{
    const char* name;
    int tag;
    int z;
    pf::Float2 at;
    bool popup; // starts hidden, like a closed window
};

// Popups a and c share tag 31 and z 100; b lies above the HUD button.
const Named kNodes[] = {
    {"base", 41, 0, {20, 20}, false}, {"hud", 40, 150, {120, 20}, false}, {"a", 31, 100, {220, 20}, true},
    {"b", 32, 200, {320, 20}, true},  {"c", 31, 100, {420, 20}, true},
};

// Puts the buttons of kNodes on the screen and records clicks by name, so a test can open and
// close popups and then read back where the dim layer lies, what the stack holds and which buttons
// still take a tap. nodes holds plain pointers: a test that lets a node be freed must erase its
// entry before tapping again.
class PopupStackTest : public ScreenFixture
{
protected:
    PopupStackTest()
    {
        for (const Named& n : kNodes)
        {
            auto* button = pf::Button::create();
            button->setScale9Enabled(true);
            button->setContentSize(pf::Extent2(60, 40));
            button->setAnchorPoint(pf::Float2{0, 0});
            button->setPosition(n.at);
            button->setVisible(!n.popup);
            const std::string name = n.name;
            button->addClickEventListener([this, name](pf::SceneNode*) { clicked.push_back(name); });
            screen->addChild(button, n.z, n.tag);
            nodes[name] = button;
        }
    }

    // The popup drawn directly above the visible dim layer; "hidden" or "none" otherwise.
    std::string DimUnder() const
    {
        pf::SceneNode* dim = screen->getChildByTag(CommonScene::kTagDimLayer);
        if (dim == nullptr)
            return "none";
        if (!dim->isVisible())
            return "hidden";
        // Relies on the children being in drawing order. The next sibling must be the popup and
        // share the layer's z: a and c both have z 100, so z alone could not tell them apart. A
        // dim layer that is last, or followed by another node, is misplaced.
        const auto& children = screen->getChildren();
        for (std::size_t i = 0; i + 1 < children.size(); ++i)
        {
            if (children[i] != dim)
                continue;
            for (const auto& [name, node] : nodes)
            {
                if (node == children[i + 1] && node->getLocalZOrder() == dim->getLocalZOrder())
                    return name;
            }
        }
        return "misplaced";
    }

    // Taps every visible node in turn and answers those whose click arrived.
    std::vector<std::string> Clickable()
    {
        clicked.clear();
        // Hidden buttons get a tap as well and are expected to stay silent. The answer follows the
        // order of kNodes, whatever the order of the stack.
        for (const Named& n : kNodes)
            rig.Click(nodes[n.name]);
        return clicked;
    }

    // Names the stack from its front, the newest popup, to the oldest. A popup that is not in
    // nodes adds no name.
    std::vector<std::string> Front() const
    {
        std::vector<std::string> out;
        for (const auto& entry : screen->GetPopupList())
            for (const auto& [name, node] : nodes)
                if (node == entry.m_pPopup)
                    out.push_back(name);
        return out;
    }

    std::map<std::string, pf::Button*> nodes;
    std::vector<std::string> clicked;
};

struct StackCase
{
    const char* name;
    std::function<void(CommonScene&, std::map<std::string, pf::Button*>&)> run;
    std::string dimUnder;
    std::vector<std::string> stack; // newest first
    std::vector<std::string> clickable;
};

// GoogleTest finds this by argument type and prints the case name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const StackCase& c, std::ostream* os)
{
    *os << c.name;
}

class PopupStackTableTest : public PopupStackTest, public ::testing::WithParamInterface<StackCase>
{
};

using Nodes = std::map<std::string, pf::Button*>;

// openPopup takes the node, whether an outside touch closes it, and whether it asks for the dim
// layer. The expected clicks follow one rule: what lies below the front popup is blocked, dimmed
// or not. With a (z 100) in front, base (z 0) is blocked and hud (z 150) still answers; with b (z
// 200) in front, hud and a are blocked too.
const StackCase kStackCases[] = {
    {"nothing open", [](CommonScene&, Nodes&) {}, "none", {}, {"base", "hud"}},
    {"one popup over the dim layer",
     [](CommonScene& s, Nodes& n) { s.openPopup(n["a"], false, true); },
     "a",
     {"a"},
     {"hud", "a"}},
    {"a popup without dim makes the layer but keeps it hidden",
     [](CommonScene& s, Nodes& n) { s.openPopup(n["a"], false, false); },
     "hidden",
     {"a"},
     {"hud", "a"}},
    {"newer popup without dim: the layer stays under the older one",
     [](CommonScene& s, Nodes& n)
     {
         s.openPopup(n["a"], false, true);
         // Input follows b, the newest, while the layer stays with a, the newest that asked for
         // it.
         s.openPopup(n["b"], false, false);
     },
     "a",
     {"b", "a"},
     {"b"}},
    {"closing the newer one gives input back to the older one",
     [](CommonScene& s, Nodes& n)
     {
         s.openPopup(n["a"], false, true);
         s.openPopup(n["b"], false, false);
         s.closePopup(32);
     },
     "a",
     {"a"},
     {"hud", "a"}},
    {"both dimmed: the layer follows the newest that asks for it",
     [](CommonScene& s, Nodes& n)
     {
         s.openPopup(n["a"], false, true);
         s.openPopup(n["b"], false, true);
     },
     "b",
     {"b", "a"},
     {"b"}},
    {"both dimmed, newest closed: the layer goes back under the older",
     [](CommonScene& s, Nodes& n)
     {
         s.openPopup(n["a"], false, true);
         s.openPopup(n["b"], false, true);
         s.closePopup(32);
     },
     "a",
     {"a"},
     {"hud", "a"}},
    {"closing the last popup resumes the screen and hides the layer",
     [](CommonScene& s, Nodes& n)
     {
         s.openPopup(n["a"], false, true);
         // With the stack empty, base can be clicked again. The layer is kept as an invisible
         // child, hence "hidden" and not "none".
         s.closePopup(31);
     },
     "hidden",
     {},
     {"base", "hud"}},
    {"a tag no popup has changes nothing",
     [](CommonScene& s, Nodes& n)
     {
         s.openPopup(n["a"], false, true);
         s.closePopup(99);
     },
     "a",
     {"a"},
     {"hud", "a"}},
    {"opening a popup already on the stack moves it to the front",
     [](CommonScene& s, Nodes& n)
     {
         s.openPopup(n["a"], false, true);
         s.openPopup(n["b"], false, false);
         // Moved, not added twice: the stack has two entries. Now a decides what is blocked, and b
         // at z 200 lies above it, so both answer.
         s.openPopup(n["a"], false, true);
     },
     "a",
     {"a", "b"},
     {"hud", "a", "b"}},
    {"close front after a re-open reaches the other popup",
     [](CommonScene& s, Nodes& n)
     {
         s.openPopup(n["a"], false, true);
         s.openPopup(n["b"], false, false);
         s.openPopup(n["a"], false, true);
         // Closes a, the re-opened one. It was the popup asking for dim, so the layer hides, and b
         // in front blocks hud again.
         s.closePopupFront();
     },
     "hidden",
     {"b"},
     {"b"}},
    {"close front on an empty stack does nothing",
     [](CommonScene& s, Nodes&) { s.closePopupFront(); },
     "none",
     {},
     {"base", "hud"}},
    {"close by tag takes the newest popup of that tag",
     [](CommonScene& s, Nodes& n)
     {
         s.openPopup(n["a"], false, true);
         s.openPopup(n["c"], false, false);
         // a and c share tag 31; c was opened later and goes, which leaves a with its dim layer.
         s.closePopup(31);
     },
     "a",
     {"a"},
     {"hud", "a"}},
    {"close by node leaves another popup of the same tag alone",
     [](CommonScene& s, Nodes& n)
     {
         s.openPopup(n["a"], false, true);
         s.openPopup(n["c"], false, false);
         // Here a lies behind c in the stack, so neither position nor tag can pick the entry, just
         // the node. The one dim request leaves with a.
         s.closePopup(n["a"]);
     },
     "hidden",
     {"c"},
     {"hud", "c"}},
};

TEST_P(PopupStackTableTest, DimLayerStackAndInput)
{
    const StackCase& c = GetParam();
    c.run(*screen, nodes);
    EXPECT_EQ(DimUnder(), c.dimUnder);
    EXPECT_EQ(Front(), c.stack);
    // Tapping leaves the stack as it is: the cases pass false for closing on outside touches, so
    // isPopupOpened can be read afterwards.
    EXPECT_EQ(Clickable(), c.clickable);
    EXPECT_EQ(screen->isPopupOpened(), !c.stack.empty());
}

INSTANTIATE_TEST_SUITE_P(Sequences, PopupStackTableTest, ::testing::ValuesIn(kStackCases),
                         testsupport::CaseName());

TEST_F(PopupStackTest, DimLayerIsBlackAtDimOpacityOverTheVisibleArea)
{
    screen->openPopup(nodes["a"], false, true);
    auto* dim = dynamic_cast<pf::ColorLayer*>(screen->getChildByTag(CommonScene::kTagDimLayer));
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getColorRgba(), pf::Rgba8(0, 0, 0, 178));
    EXPECT_EQ(dim->getContentSize(), pf::Stage::Get().getVisibleSize());
    EXPECT_EQ(dim->getPosition(), pf::Stage::Get().getVisibleOrigin());
    // Made once, then reused.
    screen->closePopup(31);
    // b lies at z 200, so the same node has to move up from z 100 rather than be made anew.
    screen->openPopup(nodes["b"], false, true);
    EXPECT_EQ(screen->getChildByTag(CommonScene::kTagDimLayer), dim);
    EXPECT_EQ(DimUnder(), "b");
}

TEST_F(PopupStackTest, ClosedPopupIsHiddenAndOpenedOneShown)
{
    screen->openPopup(nodes["a"], false, false);
    EXPECT_TRUE(nodes["a"]->isVisible());
    screen->closePopupFront();
    EXPECT_FALSE(nodes["a"]->isVisible());
}

TEST_F(PopupStackTest, PopupTakenOutOfTheTreeWhileOpenIsClosedSafely)
{
    screen->openPopup(nodes["b"], true, true);
    // After this the tree no longer holds b, yet its stack entry remains and must still be found
    // by tag and closed.
    nodes["b"]->removeFromParent();
    rig.Advance(); // the end-of-frame release runs
    screen->closePopup(32);
    EXPECT_FALSE(screen->isPopupOpened());
    // The button may be freed by now, so its pointer leaves the map before later lookups.
    nodes.erase("b");
    clicked.clear();
    rig.Click(nodes["base"]);
    EXPECT_EQ(clicked, (std::vector<std::string>{"base"}));
}

TEST_F(PopupStackTest, OutsideTouchClosesOnlyPopupsThatAskForIt)
{
    // Outside every node: the screen's own handler sees it.
    const pf::Float2 outside{600, 300};
    screen->openPopup(nodes["a"], false, true);
    rig.TouchBegin(1, outside);
    rig.TouchEnd(1, outside);
    EXPECT_EQ(Front(), (std::vector<std::string>{"a"}));

    screen->openPopup(nodes["b"], true, false);
    rig.Click(nodes["b"]); // inside: the popup's own button takes it
    EXPECT_EQ(Front(), (std::vector<std::string>{"b", "a"}));
    // The touch closes b, which asked for it, and stops there: a comes to the front but is not
    // closed by the same touch.
    rig.TouchBegin(1, outside);
    rig.TouchEnd(1, outside);
    EXPECT_EQ(Front(), (std::vector<std::string>{"a"}));
    EXPECT_FALSE(nodes["b"]->isVisible());
}

TEST_F(PopupStackTest, OneTouchOutsideOfSeveralIsEnough)
{
    screen->openPopup(nodes["b"], true, false);
    // The touches are at the middle, at the origin corner and one unit past the right edge; the
    // corner counts as inside.
    const pf::Rect2 area = nodes["b"]->getWorldContentRect();
    pf::Ref<pf::Touch> in(pf::Create<pf::Touch>());
    pf::Ref<pf::Touch> edge(pf::Create<pf::Touch>());
    pf::Ref<pf::Touch> out(pf::Create<pf::Touch>());
    in->setTouchInfo(1, area.center(), {});
    edge->setTouchInfo(2, area.origin, {});
    out->setTouchInfo(3, {area.maxX() + 1, area.midY()}, {});
    EXPECT_FALSE(screen->checkTouchPopupOutSide({in.get(), edge.get()}));
    EXPECT_TRUE(screen->checkTouchPopupOutSide({in.get(), out.get()}));
    screen->closePopup(32);
    // With no popup open there is nothing to be outside of, so the same touch now answers false.
    EXPECT_FALSE(screen->checkTouchPopupOutSide({out.get()}));
}

TEST_F(PopupStackTest, ReturningScreenGetsItsPopupBlockingBack)
{
    screen->openPopup(nodes["b"], false, true);
    // Undoes the blocking that opening b set up, so the result below depends on
    // onEnterTransitionDidFinish putting it back. b lies above base and hud, so b alone should
    // answer.
    pf::EventRouter::Get().resumeListenersForTarget(screen, true); // as if another screen ran meanwhile
    screen->onEnterTransitionDidFinish();
    EXPECT_EQ(Clickable(), (std::vector<std::string>{"b"}));
}

// ---- Back key ----

struct BackCase
{
    const char* name;
    // Children added in this order: tag, z, visible.
    std::vector<std::tuple<int, int, bool>> children;
    bool handled;
    bool inputPopupClosed;
};

void PrintTo(const BackCase& c, std::ostream* os)
{
    *os << c.name;
}

// Built on the bare ScreenFixture: the visible buttons of PopupStackTest would take part in the
// search for the topmost child.
class BackKeyScanTest : public ScreenFixture, public ::testing::WithParamInterface<BackCase>
{
};

// Tag 2 is the input popup. The visible child with the highest z decides: a plain node at 20001
// beats the popup at 20000 and the key is not handled, unless that node is hidden. At equal z the
// later child wins.
const BackCase kBackCases[] = {
    {"no children", {}, false, false},
    {"input popup on top", {{50, 100, true}, {2, 20000, true}}, true, true},
    {"visible plain node above the input popup", {{2, 20000, true}, {50, 20001, true}}, false, false},
    {"hidden node above the input popup does not count", {{2, 20000, true}, {50, 20001, false}}, true, true},
    {"tie: the later child wins (input popup later)", {{50, 20000, true}, {2, 20000, true}}, true, true},
    {"tie: the later child wins (plain node later)", {{2, 20000, true}, {50, 20000, true}}, false, false},
    {"only plain nodes", {{50, 5, true}, {51, 7, true}}, false, false},
};

TEST_P(BackKeyScanTest, TopMostVisibleChildDecides)
{
    const BackCase& c = GetParam();
    pf::SceneNode* input = nullptr;
    for (const auto& [tag, z, visible] : c.children)
    {
        auto* node = pf::SceneNode::create();
        node->setVisible(visible);
        screen->addChild(node, z, tag);
        if (tag == CommonScene::kTagInputPopup)
        {
            input = node;
            // Opened before the later children are added. The popup asks for dim, so a dim layer
            // also lies among the children at its z; in the tie cases the scan must still land on
            // the popup, or on the plain node added after it.
            screen->openPopup(node, true, true);
        }
    }
    rig.KeyRelease(pf::KeyId::Back);
    ASSERT_EQ(screen->backResults.size(), 1u);
    EXPECT_EQ(screen->backResults[0], c.handled);
    if (input != nullptr)
    {
        // Visibility and stack are checked together, so a popup that is hidden but still listed,
        // or the reverse, fails.
        EXPECT_EQ(!input->isVisible(), c.inputPopupClosed);
        EXPECT_EQ(screen->isPopupOpened(), !c.inputPopupClosed);
    }
}

INSTANTIATE_TEST_SUITE_P(Children, BackKeyScanTest, ::testing::ValuesIn(kBackCases), testsupport::CaseName());

// ---- Moving the shared windows ----

class PlainPopup : public IUIPopupBase
{
public:
    bool Initialize() override { return m_bInitialized = IUIPopupBase::Initialize(); }
    void Refresh() override {}
    void FillDefaultPopupInfo() override
    {
        // Differs from the SCENE_GAME of the screen it is moved to, so the kind check after the
        // move can show a change.
        m_iSceneKind = SCENE_TOWN;
        m_bDimBackground = true;
    }
};

TEST_F(ScreenFixture, SharedWindowsMoveWithTheirZOrders)
{
    auto* to = pf::Create<TestScreen>();
    to->kind = SCENE_GAME;
    // retain keeps the new scene alive through the test; the release through to's parent at the
    // end balances it.
    FrameworkScene::createScene(to, SCENE_TYPE_GAME)->retain();

    auto* first = pf::SceneNode::create();
    auto* last = pf::SceneNode::create();
    auto* outside = pf::SceneNode::create();
    auto* zero = pf::SceneNode::create();
    auto* popup = pf::Create<PlainPopup>();
    // Tags 3, 7 and 23 should move, while 0 and 24 lie just outside the range and stay behind.
    screen->addChild(first, 5, 3);
    screen->addChild(last, 300, 23);
    screen->addChild(outside, 7, 24);
    screen->addChild(zero, 8, 0);
    screen->addChild(popup, 40, 7);
    // The test screen is not the town's, so the popup is put on its stack by hand.
    popup->Initialize();
    screen->openPopup(popup, false, true);
    EXPECT_EQ(screen->GetPopupList().size(), 1u);

    CommonScene::moveCommonUIAll(screen, to);

    EXPECT_EQ(to->getChildByTag(3), first);
    EXPECT_EQ(first->getLocalZOrder(), 5);
    EXPECT_EQ(to->getChildByTag(23), last);
    EXPECT_EQ(last->getLocalZOrder(), 300);
    EXPECT_EQ(to->getChildByTag(7), popup);
    EXPECT_EQ(popup->getLocalZOrder(), 40);
    EXPECT_EQ(popup->GetSceneKind(), SCENE_GAME);
    EXPECT_EQ(screen->getChildByTag(24), outside);
    EXPECT_EQ(screen->getChildByTag(0), zero);
    // The old screen keeps no entry for a window that left it; the popup stays open on the new
    // screen, and the dim layer went along.
    EXPECT_TRUE(screen->GetPopupList().empty());
    ASSERT_EQ(to->GetPopupList().size(), 1u);
    EXPECT_EQ(to->GetPopupList().front().m_pPopup, popup);
    EXPECT_TRUE(popup->isVisible());
    ASSERT_NE(to->getChildByTag(CommonScene::kTagDimLayer), nullptr);
    EXPECT_EQ(screen->getChildByTag(CommonScene::kTagDimLayer), nullptr);

    // A null screen on either side moves nothing, so last stays where the first move put it.
    CommonScene::moveCommonUIAll(nullptr, to);
    CommonScene::moveCommonUIAll(screen, nullptr);
    EXPECT_EQ(to->getChildByTag(23), last);
    to->getParent()->release();
}

TEST_F(ScreenFixture, MovedDimLayerIsPlacedForTheNewScreensPopups)
{
    auto* to = pf::Create<TestScreen>();
    FrameworkScene::createScene(to, SCENE_TYPE_TOWN)->retain();
    auto* here = pf::SceneNode::create();
    auto* there = pf::SceneNode::create();
    // Tag 30 lies outside the moved range, so this popup stays while its dim layer goes to the new
    // screen.
    screen->addChild(here, 50, 30);
    to->addChild(there, 70, 31);
    screen->openPopup(here, false, true); // makes the dim layer, tag 1, shown
    pf::SceneNode* dim = screen->getChildByTag(CommonScene::kTagDimLayer);

    CommonScene::moveCommonUIAll(screen, to);

    ASSERT_EQ(to->getChildByTag(CommonScene::kTagDimLayer), dim);
    EXPECT_FALSE(dim->isVisible()); // no popup of the new screen asks for it
    to->openPopup(there, false, true);
    EXPECT_TRUE(dim->isVisible());
    // The moved layer takes the z of there, 70, in place of the 50 it had under here.
    EXPECT_EQ(dim->getLocalZOrder(), 70);
    to->getParent()->release();
}

TEST_F(ScreenFixture, ScreenWithItsOwnDimLayerKeepsOnlyThatOne)
{
    auto* to = pf::Create<TestScreen>();
    FrameworkScene::createScene(to, SCENE_TYPE_TOWN)->retain();
    auto* here = pf::SceneNode::create();
    auto* there = pf::SceneNode::create();
    screen->addChild(here, 50, 30);
    to->addChild(there, 70, 31);
    screen->openPopup(here, false, true);
    to->openPopup(there, false, true);

    CommonScene::moveCommonUIAll(screen, to);
    int dims = 0;
    // Counted by hand, as getChildByTag gives back one node and would not show a second layer.
    for (pf::SceneNode* child : to->getChildren())
        dims += child->getTag() == CommonScene::kTagDimLayer ? 1 : 0;
    EXPECT_EQ(dims, 1);
    to->closePopup(31);
    // With its popup closed the layer must be hidden; the loop looks at each child, so a second
    // layer left visible would fail here.
    for (pf::SceneNode* child : to->getChildren())
    {
        if (child->getTag() == CommonScene::kTagDimLayer)
        {
            EXPECT_FALSE(child->isVisible());
        }
    }
    to->getParent()->release();
}

} // namespace
