#include "pf/Stage.h"
#include "pf/Device.h"
#include "pf/Scene.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using pf::test::Rig;

// A screen that records its life-cycle hooks and counts its per-frame updates.
class TraceScreen : public pf::ScreenRoot
{
public:
    TraceScreen(std::string name, std::vector<std::string>* trace) : m_trace(trace)
    {
        setName(std::move(name));
    }
    void onEnter() override
    {
        pf::ScreenRoot::onEnter();
        m_trace->push_back(getName() + ".enter");
    }
    void onExit() override
    {
        m_trace->push_back(getName() + ".exit");
        pf::ScreenRoot::onExit();
    }
    void cleanup() override
    {
        m_trace->push_back(getName() + ".cleanup");
        pf::ScreenRoot::cleanup();
    }
    void update(float dt) override
    {
        ++updates;
        if (onUpdate)
            onUpdate(dt);
    }
    int updates = 0;
    std::function<void(float)> onUpdate;

private:
    std::vector<std::string>* m_trace;
};

TraceScreen* MakeScreen(const std::string& name, std::vector<std::string>* trace)
{
    return pf::Create<TraceScreen>(name, trace);
}

// The loading screen replaces itself from its own update once more than 1 s has passed; with
// 0.5 s frames that is the third frame, and the new screen runs from the fourth.
TEST(StageTest, ReplaceFromInsideUpdateTakesEffectNextFrame)
{
    std::vector<std::string> trace; // outlives the rig, whose teardown runs the last exit hooks
    Rig rig;
    pf::Ref<TraceScreen> loading(MakeScreen("loading", &trace));
    pf::Ref<TraceScreen> battle(MakeScreen("battle", &trace));
    battle->scheduleUpdate(); // built before it runs: waits until it enters
    float elapsed = 0.0f;
    int switchFrame = 0;
    loading->onUpdate = [&](float dt)
    {
        elapsed += dt;
        if (switchFrame == 0 && elapsed > 1.0f)
        {
            switchFrame = static_cast<int>(rig.Frames());
            rig.Stage().replaceScene(battle.get());
            // Until the next frame the old screen is still the running one.
            EXPECT_EQ(rig.Stage().getRunningScene(), loading.get());
        }
    };
    loading->scheduleUpdate();
    rig.Stage().runWithScene(loading.get());
    EXPECT_EQ(rig.Stage().getRunningScene(), nullptr);

    rig.AdvanceFrames(3, 0.5f);
    EXPECT_EQ(switchFrame, 3);
    EXPECT_EQ(rig.Stage().getRunningScene(), loading.get());
    EXPECT_EQ(battle->updates, 0);

    rig.Advance(0.5f);
    EXPECT_EQ(rig.Stage().getRunningScene(), battle.get());
    EXPECT_EQ(battle->updates, 1);
    EXPECT_EQ(loading->updates, 3);
    EXPECT_EQ(rig.Stage().getStackDepth(), 1u);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"loading.enter", "loading.exit", "loading.cleanup", "battle.enter"}));
}

TEST(StageTest, StackOperationsApplyInOrderAtTheNextFrame)
{
    struct Case
    {
        const char* name;
        std::function<void(pf::Stage&, TraceScreen* b, TraceScreen* c)> ops;
        std::vector<std::string> running; // names on the stack, bottom first, after the frame
        std::vector<std::string> trace;
    };
    const std::vector<Case> cases = {
        {"push keeps the lower screen, paused",
         [](pf::Stage& s, TraceScreen* b, TraceScreen*) { s.pushScene(b); },
         {"a", "b"},
         {"a.exit", "b.enter"}},
        {"pop returns to the lower screen and cleans up the popped one",
         [](pf::Stage& s, TraceScreen* b, TraceScreen*)
         {
             s.pushScene(b);
             s.popScene();
         },
         {"a"},
         {}},
        {"replace cleans up the replaced screen",
         [](pf::Stage& s, TraceScreen* b, TraceScreen*) { s.replaceScene(b); },
         {"b"},
         {"a.exit", "a.cleanup", "b.enter"}},
        {"empty then push starts over (title to title)",
         [](pf::Stage& s, TraceScreen* b, TraceScreen*)
         {
             s.emptyStack();
             s.pushScene(b);
         },
         {"b"},
         {"a.exit", "a.cleanup", "b.enter"}},
        {"push then replace: only the last screen enters",
         [](pf::Stage& s, TraceScreen* b, TraceScreen* c)
         {
             s.pushScene(b);
             s.replaceScene(c);
         },
         {"a", "c"},
         {"a.exit", "c.enter"}},
        {"pop of the only screen leaves an empty stack",
         [](pf::Stage& s, TraceScreen*, TraceScreen*) { s.popScene(); },
         {},
         {"a.exit", "a.cleanup"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> trace;
        Rig rig;
        rig.Stage().runWithScene(MakeScreen("a", &trace));
        rig.Advance();
        trace.clear();
        c.ops(rig.Stage(), MakeScreen("b", &trace), MakeScreen("c", &trace));
        EXPECT_EQ(rig.Stage().getStackDepth(), 1u); // nothing moves before the next frame
        rig.Advance();
        std::vector<std::string> names;
        for (const auto& s : rig.Stage().getStack())
            names.push_back(s->getName());
        EXPECT_EQ(names, c.running);
        EXPECT_EQ(trace, c.trace);
    }
}

TEST(StageTest, ScreenBeneathGetsNoUpdatesOrTimersUntilItRunsAgain)
{
    std::vector<std::string> trace; // outlives the rig, whose teardown runs the last exit hooks
    Rig rig;
    pf::Ref<TraceScreen> title(MakeScreen("title", &trace));
    int ticks = 0;
    title->scheduleUpdate();
    title->schedule([&](float) { ++ticks; }, 0.5f, "tick");
    rig.Stage().runWithScene(title.get());
    rig.AdvanceFrames(2, 0.5f);
    EXPECT_EQ(title->updates, 2);
    EXPECT_EQ(ticks, 2);

    rig.Stage().pushScene(MakeScreen("town", &trace));
    rig.AdvanceFrames(4, 0.5f);
    EXPECT_EQ(title->updates, 2);
    EXPECT_EQ(ticks, 2);

    rig.Stage().popScene();
    rig.AdvanceFrames(2, 0.5f);
    EXPECT_EQ(title->updates, 4);
    EXPECT_EQ(ticks, 4);
}

TEST(StageTest, StoppedLoopRunsNothingButTheClockMoves)
{
    std::vector<std::string> trace; // outlives the rig, whose teardown runs the last exit hooks
    Rig rig;
    TraceScreen* s = MakeScreen("a", &trace);
    s->scheduleUpdate();
    rig.Stage().runWithScene(s);
    rig.Advance();
    const std::int64_t before = pf::Clock::Get().SteadyNanos();
    rig.Stage().stopAnimation();
    rig.AdvanceFrames(5, 0.5f);
    EXPECT_EQ(s->updates, 1);
    EXPECT_EQ(pf::Clock::Get().SteadyNanos() - before, 2500000000LL);
    rig.Stage().startAnimation();
    rig.Advance();
    EXPECT_EQ(s->updates, 2);
}

// A change that needs a scene and gets none is logged under its own name and changes nothing.
TEST(StageTest, SceneChangesWithoutASceneAreLoggedAndIgnored)
{
    std::vector<std::string> trace;
    Rig rig;
    rig.Stage().runWithScene(MakeScreen("a", &trace));
    rig.Advance();
    rig.Log().Clear();
    rig.Stage().runWithScene(nullptr);
    rig.Stage().pushScene(nullptr);
    rig.Stage().replaceScene(nullptr);
    EXPECT_FALSE(rig.Stage().hasPendingChange());
    for (const char* text :
         {"Stage::runWithScene: no scene", "Stage::pushScene: no scene", "Stage::replaceScene: no scene"})
        EXPECT_TRUE(rig.Log().Contains(text)) << text;
    rig.Advance();
    EXPECT_EQ(rig.Stage().getRunningScene()->getName(), "a");
}

TEST(StageTest, DesignResolutionPolicyFollowsTheFrameShape)
{
    struct Case
    {
        pf::Extent2 frame;
        pf::ResolutionPolicy policy;
        pf::Extent2 visible;
    };
    const Case cases[] = {
        {{1920, 1080}, pf::ResolutionPolicy::FixedHeight, {960, 540}},  // exactly 16:9
        {{2400, 1080}, pf::ResolutionPolicy::FixedHeight, {1200, 540}}, // wider: more width shows
        {{1024, 768}, pf::ResolutionPolicy::FixedWidth, {960, 720}},    // narrower: more height shows
        // A hair narrower than 16:9 but within the 0.0001 allowance, then just outside it.
        {{17777, 10000}, pf::ResolutionPolicy::FixedHeight, {17777 * 540 / 10000.0f, 540}},
        {{17776, 10000}, pf::ResolutionPolicy::FixedWidth, {960, 10000 * 960 / 17776.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        pf::test::RigOptions o;
        o.frame = c.frame;
        Rig rig(o);
        EXPECT_EQ(rig.Stage().getResolutionPolicy(), c.policy);
        EXPECT_FLOAT_EQ(rig.Stage().getVisibleSize().width, c.visible.width);
        EXPECT_FLOAT_EQ(rig.Stage().getVisibleSize().height, c.visible.height);
        // A tap at the bottom-left pixel of the view is the design origin.
        const pf::Float2 p = rig.Stage().viewToDesign({0.0f, c.frame.height});
        EXPECT_FLOAT_EQ(p.x, 0.0f);
        EXPECT_FLOAT_EQ(p.y, 0.0f);
    }
}

} // namespace
