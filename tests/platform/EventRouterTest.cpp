/*
 * Checks which listeners hear a touch, key, pad or custom event, and in what order, by driving a
 * small scene and comparing a text log. The fixture builds a screen and a popup with one button
 * each, and the buttons, fixed-priority listeners and layers append "name:phase" entries to one
 * shared log, so the log's order is the order of delivery. The table-driven test adjusts the scene
 * through a setup function and then taps one point; the single tests cover drags, multi-touch,
 * keys, focus and listener lifetime. Where a test has several stages it clears the log between
 * them, since entries otherwise pile up.
 */
#include "pf/Input.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Widgets.h"
#include "pf/test/Rig.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using pf::Button;
using pf::EventRouter;
using pf::Float2;
using pf::SceneNode;
using pf::Touch;
using pf::Widget;

// A layer whose own touch and key hooks write into a log.
class RecordingLayer : public pf::LayerNode
{
public:
    // Points at the fixture's log, not a copy, so layer entries interleave with those of buttons.
    // It must be set before the layer hears anything, because the hooks write through it
    // unchecked.
    std::vector<std::string>* log = nullptr;
    std::string name;
    // One inner list for each began call, holding the touch ids in that call. It shows how touches
    // were batched and which were held back, which the text log alone can't tell.
    std::vector<std::vector<int>> beganIds;

    void onTouchesBegan(const std::vector<Touch*>& touches) override
    {
        std::vector<int> ids;
        for (Touch* t : touches)
            ids.push_back(t->getId());
        beganIds.push_back(ids);
        log->push_back(name + ":began");
    }
    void onTouchesMoved(const std::vector<Touch*>&) override { log->push_back(name + ":moved"); }
    void onTouchesEnded(const std::vector<Touch*>&) override { log->push_back(name + ":ended"); }
    void onKeyReleased(pf::KeyId key) override
    {
        // The key goes in as its number, so Back is logged as "layer:key6".
        log->push_back(name + ":key" + std::to_string(static_cast<int>(key)));
    }
};

// The screen base's popup stack: a screen with one button, and a popup above it holding another.
//   scene
//     screen (z 0): button A at (100, 100), 100 x 100
//     popup (z 10): button B at (400, 300), 100 x 100
class RouterFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        scene = pf::ScreenRoot::create();
        rig.Stage().runWithScene(scene);
        rig.Advance();
        screen = SceneNode::create();
        popup = SceneNode::create();
        scene->addChild(screen, 0);
        scene->addChild(popup, 10);
        // Neither screen nor popup is moved, so both buttons' positions can be read as scene
        // coordinates.
        a = MakeButton("A", screen, {100, 100});
        b = MakeButton("B", popup, {400, 300});
    }

    // Makes a 100 x 100 button that logs its own touch phases and hangs it under the parent. With
    // the default z, buttons under the same parent tie and the order of the calls decides which is
    // in front.
    Button* MakeButton(const std::string& name, SceneNode* parent, Float2 at, int z = 0)
    {
        Button* button = Button::create();
        button->setContentSize({100, 100});
        button->setPosition(at);
        // The name is captured by value because the handler outlives this call, while the
        // parameter is just a reference to the caller's string.
        button->addTouchEventListener(
            [this, name](SceneNode*, Widget::TouchEventType type)
            {
                // Indexed by the event type's numeric value, so the words must stay in the enum's
                // order: 0 began, 1 moved, 2 ended, 3 canceled. A new enum value needs a word
                // here, or the lookup runs past the array.
                static const char* names[] = {"began", "moved", "ended", "canceled"};
                log.push_back(name + ":" + names[static_cast<int>(type)]);
            });
        parent->addChild(button, z);
        return button;
    }

    // Registers a single-touch listener that belongs to no node, so pausing nodes doesn't silence
    // it. The claim flag is what its began hook returns: with false it logs the began and hears
    // nothing more of that touch.
    pf::SingleTouchListener* FixedListener(const std::string& name, int priority, bool claim)
    {
        auto* l = pf::SingleTouchListener::create();
        l->onTouchBegan = [this, name, claim](Touch*)
        {
            log.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*) { log.push_back(name + ":ended"); };
        EventRouter::Get().addListenerWithFixedPriority(l, priority);
        return l;
    }

    // The screen base opening a popup: pause the screen and its descendants, resume the popup's
    // ancestors alone, then the popup with its descendants.
    void OpenPopup(SceneNode* node)
    {
        EventRouter& router = EventRouter::Get();
        // This pause has to come first, as it covers the popup too and would undo a resume made
        // before it. With the fixture's tree it silences scene, screen, A, popup and B; the loop
        // then brings back the scene alone and the last call popup and B, leaving screen and A
        // paused.
        router.pauseListenersForTarget(scene, true);
        for (SceneNode* n = node->getParent(); n; n = n->getParent())
            router.resumeListenersForTarget(n, false);
        router.resumeListenersForTarget(node, true);
    }

    // The members are public because the setup lambdas in the case table are not part of the class
    // and reach the nodes, log and helpers through a reference to the fixture.
    pf::test::Rig rig;
    pf::ScreenRoot* scene = nullptr;
    SceneNode* screen = nullptr;
    SceneNode* popup = nullptr;
    Button* a = nullptr;
    Button* b = nullptr;
    std::vector<std::string> log;
};

// One row of the tap table. The expected log must match in full, so an extra entry fails the case
// just as a missing one does, and an empty list means nobody may hear the tap.
struct OrderCase
{
    const char* name;
    std::function<void(RouterFixture&)> setup;
    Float2 at; // a tap there (began and ended)
    std::vector<std::string> expected;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in failure
// messages; without it the struct would be shown as raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << c.name;
}

// Uses WithParamInterface rather than TestWithParam because RouterFixture already derives from
// Test, and a second Test base would make the class ambiguous.
class EventRouterOrderTest : public RouterFixture, public ::testing::WithParamInterface<OrderCase>
{
};

TEST_P(EventRouterOrderTest, TapReachesExpectedListeners)
{
    const OrderCase& c = GetParam();
    // Runs after SetUp, so both buttons already exist and a case only describes its difference
    // from the standard scene.
    c.setup(*this);
    rig.TouchBegin(0, c.at);
    rig.TouchEnd(0, c.at);
    EXPECT_EQ(log, c.expected);
}

// The middle of A. A child placed at (50, 50) inside A's 100 x 100 box lands on this same scene
// point, which is why the nested-button cases can tap here as well.
const Float2 onA{100, 100};
const Float2 onB{400, 300};
const Float2 onBoth{100, 100}; // where B is moved over A

INSTANTIATE_TEST_SUITE_P(
    PopupStack, EventRouterOrderTest,
    ::testing::ValuesIn(std::vector<OrderCase>{
        {"each button takes its own touch", [](RouterFixture&) {}, onA, {"A:began", "A:ended"}},
        {"front-most wins an overlap",
         [](RouterFixture& f) { f.b->setPosition(100, 100); },
         onBoth,
         {"B:began", "B:ended"}},
        {"later sibling wins ties",
         [](RouterFixture& f) {
             // C has the same parent, place and z as A, so being added later is all that puts it
             // in front.
             f.MakeButton("C", f.screen, {100, 100});
         },
         onA,
         {"C:began", "C:ended"}},
        {"lower local z is behind a later sibling's subtree",
         [](RouterFixture& f) {
             // Also added after A, but z -1 puts it behind, so local z outranks the order of
             // adding.
             f.MakeButton("C", f.screen, {100, 100}, -1);
         },
         onA,
         {"A:began", "A:ended"}},
        {"higher global z comes first",
         [](RouterFixture& f)
         {
             // Without this B would win the overlap, as in the front-most case above: its popup
             // has z 10 against the screen's 0. Global z is compared before the position in the
             // tree.
             f.a->setGlobalZOrder(300.0f);
             f.b->setPosition(100, 100);
         },
         onBoth,
         {"A:began", "A:ended"}},
        {"a child is in front of its parent",
         [](RouterFixture& f)
         {
             // The negative z would put it behind a sibling, yet it still beats its parent A for
             // the touch.
             Button* child = f.MakeButton("Child", f.a, {50, 50}, -5);
             child->setContentSize({20, 20});
         },
         onA,
         {"Child:began", "Child:ended"}},
        {"popup blocks the screen's buttons", [](RouterFixture& f) { f.OpenPopup(f.popup); }, onA, {}},
        {"popup's own buttons still work",
         [](RouterFixture& f) { f.OpenPopup(f.popup); },
         onB,
         {"B:began", "B:ended"}},
        {"popup ancestors resumed alone keep their other children paused",
         [](RouterFixture& f)
         {
             // Uses a multi-touch listener on the scene itself. It can hear the tap because A,
             // paused with the screen, no longer consumes it.
             auto* l = pf::MultiTouchListener::create();
             l->onTouchesBegan = [&f](const std::vector<Touch*>&) { f.log.push_back("scene:began"); };
             EventRouter::Get().addListenerWithSceneGraphPriority(l, f.scene);
             // The scene is the popup's ancestor: its own listener comes back, the screen's button not.
             f.OpenPopup(f.popup);
         },
         onA,
         {"scene:began"}},
        {"pausing with descendants blocks a child button",
         [](RouterFixture& f) { EventRouter::Get().pauseListenersForTarget(f.screen, true); },
         onA,
         {}},
        {"pausing without descendants leaves a child button",
         [](RouterFixture& f) { EventRouter::Get().pauseListenersForTarget(f.screen, false); },
         onA,
         {"A:began", "A:ended"}},
        {"paused front listener is skipped for the one behind",
         [](RouterFixture& f)
         {
             // Puts B over A first, so that A's entries can appear in the log just because B is
             // paused and passed over.
             f.b->setPosition(100, 100);
             EventRouter::Get().pauseListenersForTarget(f.b);
         },
         onBoth,
         {"A:began", "A:ended"}},
        {"resume brings a paused button back",
         [](RouterFixture& f)
         {
             // Pauses the whole tree, then resumes the screen's branch alone. A hears the tap
             // although the scene above it is still paused, so a listener's pause state is its own
             // and isn't looked up through its ancestors.
             EventRouter::Get().pauseListenersForTarget(f.scene, true);
             EventRouter::Get().resumeListenersForTarget(f.screen, true);
         },
         onA,
         {"A:began", "A:ended"}},
        {"hidden ancestor: no claim", [](RouterFixture& f) { f.screen->setVisible(false); }, onA, {}},
        {"disabled button: no claim", [](RouterFixture& f) { f.a->setEnabled(false); }, onA, {}},
        {"touch-disabled button: no claim", [](RouterFixture& f) { f.a->setTouchEnabled(false); }, onA, {}},
        {"disabled widget ancestor: no claim",
         [](RouterFixture& f)
         {
             // Inner itself stays enabled and lies under the tap; the empty log shows that a
             // disabled ancestor is enough to stop it, and that A doesn't take the touch in its
             // place.
             Button* inner = f.MakeButton("Inner", f.a, {50, 50});
             f.a->setEnabled(false);
             (void)inner;
         },
         onA,
         {}},
        {"input switch off drops everything",
         [](RouterFixture& f)
         {
             // Would hear the tap before any widget, so its silence shows that the switch works
             // ahead of all priorities.
             f.FixedListener("fixed", -1, true);
             EventRouter::Get().setEnabled(false);
         },
         onA,
         {}},
        {"fixed below 0, widgets, fixed above 0; the widget swallows",
         [](RouterFixture& f)
         {
             // Added out of order on purpose: delivery follows the priority, lowest first, so -2
             // comes before -1 and then the widgets. m2 and m1 claim the touch but don't swallow
             // it, so A still gets it; A does swallow it, so p1 hears nothing.
             f.FixedListener("p1", 1, true);
             f.FixedListener("m1", -1, true);
             f.FixedListener("m2", -2, true);
         },
         onA,
         {"m2:began", "m1:began", "A:began", "m2:ended", "m1:ended", "A:ended"}},
        {"an unclaimed touch reaches fixed listeners above 0",
         [](RouterFixture& f)
         {
             // The tap at (800, 50) lies on neither button. m1 hears began but declines, so the
             // ended entry is p1's alone.
             f.FixedListener("p1", 1, true);
             f.FixedListener("m1", -1, false);
         },
         {800, 50},
         {"m1:began", "p1:began", "p1:ended"}},
        {"a removed button takes nothing", [](RouterFixture& f) { f.a->removeFromParent(); }, onA, {}}}),
    testsupport::CaseName());

TEST_F(RouterFixture, MovedAndEndedGoOnlyToClaimers)
{
    FixedListener("claims", -1, true);
    FixedListener("declines", 2, false);
    // The last argument is the number of moves, hence two "claims:moved" entries. The decliner
    // hears began, since a claim doesn't swallow the touch, but none of what follows.
    rig.Drag(3, {800, 50}, {820, 60}, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"claims:began", "declines:began", "claims:moved", "claims:moved",
                                             "claims:ended"}));
}

TEST_F(RouterFixture, ReleaseOutsideIsCanceledWithoutClick)
{
    int clicks = 0;
    a->addClickEventListener([&clicks](SceneNode*) { ++clicks; });
    // The button keeps the touch it claimed even when the finger leaves it: the move to (300, 100)
    // is still logged, and the release there turns into canceled instead of ended.
    rig.Drag(0, {100, 100}, {300, 100}, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"A:began", "A:moved", "A:canceled"}));
    EXPECT_EQ(clicks, 0);
    log.clear();
    // A release on the button is the counterpart: ended in place of canceled, and one click.
    rig.Click(a);
    EXPECT_EQ(log, (std::vector<std::string>{"A:began", "A:ended"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(RouterFixture, WidgetsConsumeTheirTouchesBeforeSceneMultiTouchListeners)
{
    // The battle layer lies in front of the HUD button and still only sees what the button leaves.
    auto* layer = pf::Create<RecordingLayer>();
    // Both fields are needed before the layer is switched on for touches, as its hooks write to
    // the log without a check.
    layer->log = &log;
    layer->name = "layer";
    layer->setTouchEnabled(true);
    scene->addChild(layer, 50);

    // Sent straight to the router so that two fingers arrive in one batch: touch 1 on A and touch
    // 2 on empty ground. A takes its own and the layer gets the rest, once for each phase.
    EventRouter::Get().handleTouches(pf::TouchPhase::Began, {{1, {100, 100}}, {2, {700, 400}}});
    EventRouter::Get().handleTouches(pf::TouchPhase::Moved, {{1, {105, 100}}, {2, {710, 400}}});
    EventRouter::Get().handleTouches(pf::TouchPhase::Ended, {{1, {105, 100}}, {2, {710, 400}}});
    EXPECT_EQ(log, (std::vector<std::string>{"A:began", "layer:began", "A:moved", "layer:moved", "A:ended",
                                             "layer:ended"}));
    // One began call, holding id 2 alone: the consumed touch is taken out of the list rather than
    // passed along.
    ASSERT_EQ(layer->beganIds.size(), 1u);
    EXPECT_EQ(layer->beganIds[0], std::vector<int>{2});

    // Everything on the button: the layer hears nothing at all.
    log.clear();
    // The only touch is consumed, so the layer isn't called with an empty list either.
    rig.Tap(a);
    EXPECT_EQ(log, (std::vector<std::string>{"A:began", "A:ended"}));

    // A layer with touch off takes no part.
    log.clear();
    layer->setTouchEnabled(false);
    rig.TouchBegin(0, {700, 400});
    rig.TouchEnd(0, {700, 400});
    EXPECT_TRUE(log.empty());
}

TEST_F(RouterFixture, TouchCarriesStartPreviousDeltaAndViewPoints)
{
    std::vector<Touch*> seen;
    Float2 start, previous, delta, view;
    auto* l = pf::SingleTouchListener::create();
    // Must return true, or the moves under test would never reach this listener.
    l->onTouchBegan = [](Touch*) { return true; };
    l->onTouchMoved = [&](Touch* t)
    {
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        delta = t->getDelta();
        view = t->getLocationInView();
    };
    EventRouter::Get().addListenerWithFixedPriority(l, -1);
    rig.TouchBegin(4, {10, 20});
    rig.TouchMove(4, {30, 25});
    // A second move is needed to tell the start from the previous point: the start stays (10, 20),
    // the previous is (30, 25), and the delta is (35 - 30, 40 - 25) = (5, 15).
    rig.TouchMove(4, {35, 40});
    EXPECT_EQ(start, (Float2{10, 20}));
    EXPECT_EQ(previous, (Float2{30, 25}));
    EXPECT_EQ(delta, (Float2{5, 15}));
    // 1920 x 1080 frame over 960 x 540 design: two pixels a point, y from the top.
    EXPECT_EQ(view, rig.Stage().designToView({35, 40}));
    // Worked by hand: x is 35 * 2 = 70, and y is flipped, (540 - 40) * 2 = 1000, which is 1080 -
    // 80.
    EXPECT_EQ(view, (Float2{70, 1080 - 80}));
    rig.TouchEnd(4, {35, 40});
    // The router forgets a touch once it has ended, so its id no longer finds anything.
    EXPECT_EQ(EventRouter::Get().getTouch(4), nullptr);
}

TEST_F(RouterFixture, KeysReachKeyListenersAndKeyboardLayers)
{
    auto* layer = pf::Create<RecordingLayer>();
    layer->log = &log;
    layer->name = "layer";
    // Layers hear no keys by themselves; this joins the layer to the router as a listener tied to
    // its node.
    layer->setKeyboardEnabled(true);
    screen->addChild(layer);
    auto* keys = pf::KeyListener::create();
    keys->onKeyReleased = [this](pf::KeyId k)
    { log.push_back("fixed:key" + std::to_string(static_cast<int>(k))); };
    EventRouter::Get().addListenerWithFixedPriority(keys, -1);

    rig.KeyRelease(pf::KeyId::Back);
    rig.KeyRelease(pf::KeyId::Enter);
    // Both listeners hear each key, so unlike a widget's touch a key isn't swallowed. The fixed
    // listener at -1 comes before the layer.
    EXPECT_EQ(log, (std::vector<std::string>{"fixed:key6", "layer:key6", "fixed:key164", "layer:key164"}));

    log.clear();
    OpenPopup(popup); // the layer sits under the screen: paused
    rig.KeyRelease(pf::KeyId::Back);
    EXPECT_EQ(log, (std::vector<std::string>{"fixed:key6"}));

    log.clear();
    // Here even the fixed listener, which the popup left alone, goes silent.
    EventRouter::Get().setEnabled(false);
    rig.KeyRelease(pf::KeyId::Back);
    EXPECT_TRUE(log.empty());
}

TEST_F(RouterFixture, PadCodesAndCustomEvents)
{
    std::vector<int> codes;
    auto* pad = pf::PadListener::create();
    pad->onKeyUp = [&codes](int code) { codes.push_back(code); };
    EventRouter::Get().addListenerWithFixedPriority(pad, 1);
    rig.Pad(static_cast<int>(pf::KeyId::Confirm));
    rig.Pad(static_cast<int>(pf::KeyId::Cancel));
    // Pad codes arrive as plain integers, with the key ids' own numeric values.
    EXPECT_EQ(codes, (std::vector<int>{1004, 1005}));

    int seen = 0;
    // Adds 1 for the right name and 100 for a wrong one, so a total of 1 proves a single delivery
    // with the right name.
    EventRouter::Get().addCustomListener("frame", [&seen](pf::CustomEvent& e)
                                         { seen += e.name == "frame" ? 1 : 100; });
    EventRouter::Get().setEnabled(false); // not input: still delivered
    EventRouter::Get().dispatchCustomEvent("frame");
    EventRouter::Get().dispatchCustomEvent("other");
    EXPECT_EQ(seen, 1);
    EventRouter::Get().removeCustomListeners("frame");
    EventRouter::Get().dispatchCustomEvent("frame");
    EXPECT_EQ(seen, 1);
}

TEST_F(RouterFixture, ListenersLeaveWithTheirNode)
{
    EventRouter& router = EventRouter::Get();
    // Counts are compared with this baseline because the fixture's two buttons already have
    // listeners of their own.
    const std::size_t before = router.getListenerCount();
    auto* node = SceneNode::create();
    // The extra reference keeps the node alive independently of the pool; the release and the step
    // below then drop both, and the listener must go with the node.
    node->retain();
    router.addListenerWithSceneGraphPriority(pf::MultiTouchListener::create(), node);
    EXPECT_EQ(router.getListenerCount(), before + 1);
    node->release();
    rig.Advance(); // the pool lets go of it too
    EXPECT_EQ(router.getListenerCount(), before);

    // A button removed inside its own handler does not break the dispatch.
    a->addTouchEventListener(
        [](SceneNode* sender, Widget::TouchEventType type)
        {
            // The sender leaves the tree while the router is still delivering to it.
            if (type == Widget::TouchEventType::Began)
                sender->removeFromParent();
        });
    rig.TouchBegin(0, {100, 100});
    rig.TouchEnd(0, {100, 100});
    rig.Advance();
    // One below the baseline: A is gone along with its listener.
    EXPECT_EQ(router.getListenerCount(), before - 1);
}

// A popup that scales in from nothing covers no point until it has a size: its button must not
// take the touches meant for the screen beneath (nor any point at all).
TEST_F(RouterFixture, WidgetScaledToNothingTakesNoTouch)
{
    // Both ways of collapsing are covered: a scale on an ancestor and one on the button itself,
    // and one axis at 0 is already enough.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"popup scale 0", [this] { popup->setScale(0.0f); }},
        {"popup x scale 0", [this] { popup->setScaleX(0.0f); }},
        {"button scale 0", [this] { b->setScale(0.0f); }},
    };
    for (const auto& [name, squash] : cases)
    {
        SCOPED_TRACE(name);
        // The cases share one fixture, so both scales are reset first; otherwise a later case
        // would still run with an earlier one's zero.
        popup->setScale(1.0f);
        b->setScale(1.0f);
        squash();
        log.clear();
        rig.Tap(a);
        // This is where B sits at normal scale. The log must hold A's pair from the tap before it
        // and nothing from here.
        rig.TouchBegin(0, {400, 300});
        rig.TouchEnd(0, {400, 300});
        EXPECT_EQ(log, (std::vector<std::string>{"A:began", "A:ended"}));
    }
}

TEST_F(RouterFixture, SimulatedReleaseAndControllerFocus)
{
    // Calls the widget directly, with no touch and no router in between, and the handlers run all
    // the same.
    b->sendTouchEvent(Widget::TouchEventType::Began);
    b->sendTouchEvent(Widget::TouchEventType::Ended);
    EXPECT_EQ(log, (std::vector<std::string>{"B:began", "B:ended"}));

    std::vector<std::string> changes;
    auto note = [&changes](Widget* lost, Widget* gained)
    { changes.push_back(std::string(lost ? "lost" : "-") + "/" + (gained ? "gained" : "-")); };
    a->setFocusChangedCallback(note);
    b->setFocusChangedCallback(note);
    a->setFocused(true);
    b->requestFocus();
    EXPECT_TRUE(b->isFocused());
    EXPECT_FALSE(a->isFocused());
    EXPECT_EQ(Widget::getCurrentFocusedWidget(), b);
    // Both buttons have the same callback. The first focus has nobody to lose it and is noted
    // once; the move from a to b concerns two widgets and is noted twice.
    EXPECT_EQ(changes, (std::vector<std::string>{"-/gained", "lost/gained", "lost/gained"}));
}

} // namespace
