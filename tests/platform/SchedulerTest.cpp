/*
 * Exercises timers, per-frame updates and composite actions. The fixture's tests go through nodes
 * on a running screen, so scene state, pausing and clean-up take part; the clear and reuse tests
 * drive a bare Scheduler, calling runTimers and runUpdates themselves. Callbacks record into local
 * vectors and counters, which are compared with the frames or seconds advanced. A timer with
 * interval 0 is due on each pass, which shows at once whether it still runs.
 */
#include "pf/Scheduler.h"
#include "pf/Actions.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

using pf::test::Rig;

// Puts a screen on the stage for each test. Nodes from AddNode belong to the running scene, so
// what is scheduled on them starts with the next frame.
class SchedulerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_screen = pf::ScreenRoot::create();
        rig.Stage().runWithScene(m_screen);
        // The scene change waits for the next frame; a zero-length one makes the screen run
        // without using up any time.
        rig.Advance(0.0f);
    }
    pf::SceneNode* AddNode()
    {
        auto* n = pf::SceneNode::create();
        m_screen->addChild(n);
        return n;
    }
    Rig rig;
    pf::ScreenRoot* m_screen = nullptr;
};

// Counts of calls and the time each call was told it covers, for intervals against frame steps.
TEST_F(SchedulerTest, IntervalTimersFireOncePerIntervalPassed)
{
    struct Case
    {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        float dt;
        int frames;
        std::vector<float> calls; // covered time per call, in order
    };
    // Five half-second frames make 2.5 s, so calls fall at 1 s and 2 s. A 0.35 s frame holds three
    // intervals of 0.1 s and leaves 0.05 s over. A delay of 0.5 s gives a first call covering 0.5
    // s, then one at 1.5 s covering 1 s; the next is due at 2.5 s, past the 2 s run.
    const Case cases[] = {
        {"every second at half-second frames",
         1.0f,
         pf::Scheduler::kRepeatForever,
         0.0f,
         0.5f,
         5,
         {1.0f, 1.0f}},
        {"every frame", 0.0f, pf::Scheduler::kRepeatForever, 0.0f, 0.25f, 3, {0.25f, 0.25f, 0.25f}},
        {"a long frame catches up on each interval",
         0.1f,
         pf::Scheduler::kRepeatForever,
         0.0f,
         0.35f,
         1,
         {0.1f, 0.1f, 0.1f}},
        {"delay first, then the interval", 1.0f, pf::Scheduler::kRepeatForever, 0.5f, 0.5f, 4, {0.5f, 1.0f}},
        {"repeat 2 means three calls", 0.5f, 2, 0.0f, 0.5f, 6, {0.5f, 0.5f, 0.5f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        pf::SceneNode* n = AddNode();
        std::vector<float> calls;
        n->schedule([&](float covered) { calls.push_back(covered); }, c.interval, c.repeat, c.delay, "t");
        rig.AdvanceFrames(c.frames, c.dt);
        ASSERT_EQ(calls.size(), c.calls.size());
        for (std::size_t i = 0; i < calls.size(); ++i)
            EXPECT_NEAR(calls[i], c.calls[i], 1e-5f);
        // The callback holds a reference to this round's calls, so the timer has to go before the
        // vector does.
        n->removeFromParent();
    }
}

// Frame steps of 1/60 s or 0.02 s are not exact in floats; a timer still fires on the frame where
// its time is reached (fifty frames of 0.02 s for one second), and never one frame late.
TEST_F(SchedulerTest, TimersFireOnTheirFrameWithInexactSteps)
{
    for (float dt : {1.0f / 60.0f, 1.0f / 30.0f, 0.02f})
        for (float t : {0.4f, 1.0f, 2.0f, 10.0f})
        {
            SCOPED_TRACE(testing::Message() << t << " s at " << dt << " s frames");
            // Rounded, since an inexact quotient such as 0.4 / 0.02 may fall just under 20 and a
            // plain cast would drop a frame. The counts here all come out even, so frames / 2 is
            // exact: 1 s at 0.02 s gives 50 frames, with the half-time timer due on frames 25 and
            // 50.
            const int frames = static_cast<int>(std::lround(t / dt));
            pf::SceneNode* n = AddNode();
            std::vector<std::uint64_t> once, every;
            n->scheduleOnce([&](float) { once.push_back(rig.Frames()); }, t, "once");
            n->schedule([&](float) { every.push_back(rig.Frames()); }, t / 2, "every");
            const std::uint64_t start = rig.Frames();
            rig.AdvanceFrames(frames, dt);
            EXPECT_EQ(once, std::vector<std::uint64_t>{start + frames});
            EXPECT_EQ(every, (std::vector<std::uint64_t>{start + frames / 2, start + frames}));
            n->removeFromParent();
        }
}

TEST_F(SchedulerTest, OnceByKeyReplacesAndUnschedules)
{
    pf::SceneNode* n = AddNode();
    std::vector<std::string> fired;
    n->scheduleOnce([&](float) { fired.push_back("first"); }, 5.0f, "BR_GAME_END");
    rig.AdvanceTime(3.0f, 0.5f);
    // Scheduling the key again starts the wait over with the new call.
    n->scheduleOnce([&](float) { fired.push_back("second"); }, 5.0f, "BR_GAME_END");
    // Now 7.5 s after the first call was scheduled but only 4.5 s after the second. The first
    // would have fired at 5 s had it not been replaced.
    rig.AdvanceTime(4.5f, 0.5f);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(n->isScheduled("BR_GAME_END"));
    rig.Advance(0.5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(n->isScheduled("BR_GAME_END"));

    n->scheduleOnce([&](float) { fired.push_back("never"); }, 1.0f, "other");
    n->unschedule("other");
    rig.AdvanceTime(2.0f, 0.5f);
    EXPECT_EQ(fired.size(), 1u);
}

// Both timers are due in the same pass and a's was scheduled first, so its callback removes b's
// timer before b gets its turn. Three frames are run to show that neither comes back.
TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndOthers)
{
    pf::SceneNode* a = AddNode();
    pf::SceneNode* b = AddNode();
    int aCalls = 0, bCalls = 0;
    a->schedule(
        [&](float)
        {
            ++aCalls;
            a->unschedule("tick");       // itself, while running
            b->unscheduleAllCallbacks(); // a later entry of the same pass
        },
        0.0f, "tick");
    b->schedule([&](float) { ++bCalls; }, 0.0f, "tick");
    rig.AdvanceFrames(3, 0.5f);
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 0);
}

// Counts its updates and adds up the time they were given, so a test can tell a skipped frame from
// one made up for later.
class Ticker : public pf::SceneNode
{
public:
    void update(float dt) override
    {
        ++updates;
        total += dt;
    }
    int updates = 0;
    float total = 0.0f;
};

TEST_F(SchedulerTest, NodesOutsideTheRunningSceneGetNothing)
{
    // Detached from the start, removed without clean-up, and paused by hand.
    auto* never = pf::Create<Ticker>();
    pf::Ref<Ticker> keepNever(never);
    auto* removed = pf::Create<Ticker>();
    pf::Ref<Ticker> keepRemoved(removed);
    auto* paused = pf::Create<Ticker>();
    int timerCalls = 0;
    for (Ticker* t : {never, removed, paused})
    {
        t->scheduleUpdate();
        t->schedule([&](float) { ++timerCalls; }, 0.0f, "t");
    }
    m_screen->addChild(removed);
    m_screen->addChild(paused);
    rig.Advance(0.5f);
    EXPECT_EQ(never->updates, 0);
    EXPECT_EQ(removed->updates, 1);
    EXPECT_EQ(timerCalls, 2);

    removed->removeFromParentAndCleanup(false);
    paused->pause();
    rig.AdvanceFrames(3, 0.5f);
    EXPECT_EQ(removed->updates, 1);
    EXPECT_EQ(paused->updates, 1);
    EXPECT_EQ(timerCalls, 2);

    // Back in the running scene: a node kept without clean-up picks up again, with no time saved up.
    m_screen->addChild(removed);
    paused->resume();
    rig.Advance(0.5f);
    EXPECT_EQ(removed->updates, 2);
    // Two updates of 0.5 s. The 1.5 s spent outside the scene is not delivered, or the total would
    // be 2.5.
    EXPECT_FLOAT_EQ(removed->total, 1.0f);
    EXPECT_EQ(paused->updates, 2);
    EXPECT_EQ(never->updates, 0);
    EXPECT_EQ(timerCalls, 4);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenSchedulingOrder)
{
    std::vector<std::string> order;
    class Named : public pf::SceneNode
    {
    public:
        Named(std::string n, std::vector<std::string>* o) : m_o(o) { setName(std::move(n)); }
        void update(float) override { m_o->push_back(getName()); }
        std::vector<std::string>* m_o;
    };
    // Lower numbers run first: -5, then the 0s as a before b, then the 1s as c before d, each pair
    // in the order it was scheduled.
    const std::pair<const char*, int> nodes[] = {{"c", 1}, {"a", 0}, {"d", 1}, {"b", 0}, {"first", -5}};
    for (const auto& [name, prio] : nodes)
    {
        auto* n = pf::Create<Named>(name, &order);
        m_screen->addChild(n);
        n->scheduleUpdateWithPriority(prio);
    }
    rig.Advance();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "a", "b", "c", "d"}));
}

TEST_F(SchedulerTest, CleanupStopsTimersAndActionsOfTheWholeSubtree)
{
    pf::Ref<pf::SceneNode> parent(AddNode());
    auto* child = pf::SceneNode::create();
    parent->addChild(child);
    int calls = 0;
    child->schedule([&](float) { ++calls; }, 0.0f, "t");
    parent->removeFromParent(); // with clean-up
    // Added back so that a timer merely waiting outside the scene would fire; zero calls show that
    // clean-up on the parent removed the child's timer too.
    m_screen->addChild(parent.get());
    rig.AdvanceFrames(2, 0.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(child->isScheduled("t"));
}

// Clearing one target leaves the others running; clearing all leaves nothing, and a cleared target
// forgets its pause state.
TEST(SchedulerClearTest, ClearingOneTargetThenAll)
{
    pf::Scheduler s;
    // Each address stands for a target, which is why two variables of equal value make two
    // targets.
    const int first = 0, second = 0;
    int firstCalls = 0, secondCalls = 0;
    s.scheduleUpdate(
        &first, [&](float) { ++firstCalls; }, 0, false);
    s.schedule(
        &first, "t", [&](float) { ++firstCalls; }, 0.0f, pf::Scheduler::kRepeatForever, 0.0f, false);
    s.scheduleUpdate(
        &second, [&](float) { ++secondCalls; }, 0, false);
    s.schedule(
        &second, "t", [&](float) { ++secondCalls; }, 0.0f, pf::Scheduler::kRepeatForever, 0.0f, false);
    s.schedule(
        &second, "u", [&](float) { ++secondCalls; }, 0.0f, pf::Scheduler::kRepeatForever, 0.0f, false);
    s.pauseTarget(&second);
    ASSERT_EQ(s.updateCount(), 2u);
    ASSERT_EQ(s.timerCount(), 3u);

    s.unscheduleAllForTarget(&first);
    EXPECT_FALSE(s.hasUpdate(&first));
    EXPECT_FALSE(s.isScheduled(&first, "t"));
    EXPECT_TRUE(s.hasUpdate(&second));
    EXPECT_TRUE(s.isScheduled(&second, "u"));
    EXPECT_TRUE(s.isTargetPaused(&second));
    s.resumeTarget(&second);
    s.runUpdates(0.1f);
    s.runTimers(0.1f);
    EXPECT_EQ(firstCalls, 0);
    // Each pass runs once: one update and the two timers t and u, both with interval 0, make 3.
    EXPECT_EQ(secondCalls, 3);

    s.pauseTarget(&second);
    s.unscheduleAll();
    EXPECT_EQ(s.updateCount(), 0u);
    EXPECT_EQ(s.timerCount(), 0u);
    EXPECT_FALSE(s.isTargetPaused(&second));
    s.runUpdates(0.1f);
    s.runTimers(0.1f);
    EXPECT_EQ(secondCalls, 3);
    s.unscheduleAll(); // nothing left: a no-op
    s.unscheduleAllForTarget(&first);
    EXPECT_EQ(s.timerCount(), 0u);
}

} // namespace

namespace
{

// Finished timers and emptied targets are used again for later ones: a timer on a used entry waits its
// whole delay, is told the time since it started, and its target starts unpaused with no old timers.
TEST(SchedulerReuseTest, ATimerOnAUsedEntryStartsOver)
{
    pf::Scheduler s;
    const int first = 0, second = 0;
    std::vector<float> firstCalls, secondCalls;
    s.schedule(
        &first, "a long key for the timer of the first target",
        [&](float covered) { firstCalls.push_back(covered); }, 1.0f, 1, 0.0f, false);
    s.schedule(
        &first, "held", [&](float covered) { firstCalls.push_back(covered); }, 10.0f, 0, 0.0f, false);
    // Five steps of 0.5 s reach 2.5 s: the first timer makes its two calls at 1 s and 2 s and is
    // finished, while the 10 s one is still waiting.
    for (int i = 0; i < 5; ++i)
        s.runTimers(0.5f);
    ASSERT_EQ(firstCalls, (std::vector<float>{1.0f, 1.0f}));
    // The target is cleared while paused and with a timer pending, so either would show up below
    // if it carried over to a later target.
    s.pauseTarget(&first);
    s.unscheduleAllForTarget(&first);
    ASSERT_EQ(s.timerCount(), 0u);

    // Interval 0, repeat 0 and delay 1.5 s make a single call; it is told 1.5 s, not the 4 s the
    // scheduler has run by then.
    s.schedule(
        &second, "t", [&](float covered) { secondCalls.push_back(covered); }, 0.0f, 0, 1.5f, false);
    EXPECT_FALSE(s.isTargetPaused(&second));
    EXPECT_FALSE(s.isScheduled(&second, "held"));
    s.runTimers(1.0f);
    EXPECT_TRUE(secondCalls.empty()) << "the delay starts at the new timer";
    s.runTimers(0.5f);
    EXPECT_EQ(secondCalls, (std::vector<float>{1.5f}));

    // The first target again: not paused, none of its old timers.
    s.schedule(
        &first, "t", [&](float covered) { firstCalls.push_back(covered); }, 0.0f, 0, 0.5f, false);
    EXPECT_FALSE(s.isTargetPaused(&first));
    EXPECT_EQ(s.timerCount(), 1u);
    s.runTimers(0.5f);
    EXPECT_EQ(firstCalls, (std::vector<float>{1.0f, 1.0f, 0.5f}));
    EXPECT_EQ(s.timerCount(), 0u);
}

// Sequences and groups of any length, built from a braced list or a list made beforehand, run their
// parts in order or together.
TEST(CompositeLengthTest, ShortAndLongCompositesRunEveryPart)
{
    for (const std::size_t parts : {std::size_t{1}, std::size_t{4}, std::size_t{5}, std::size_t{9}})
    {
        SCOPED_TRACE(parts);
        Rig rig;
        pf::ScreenRoot* screen = pf::ScreenRoot::create();
        rig.Stage().runWithScene(screen);
        pf::SceneNode* node = pf::SceneNode::create();
        screen->addChild(node);
        std::vector<std::size_t> order;
        std::size_t ended = 0;
        std::vector<pf::TimedAction*> steps, together;
        for (std::size_t i = 0; i < parts; ++i)
        {
            // Step i waits 0.1 s and then notes its index, captured by value because i changes. In
            // the group, part i waits 0.1 * (i + 1) s, so the parts end one after another though
            // they start together.
            steps.push_back(pf::Sequence::create(
                {pf::Delay::create(0.1f), pf::Call::create([&order, i] { order.push_back(i); })}));
            together.push_back(pf::Sequence::create({pf::Delay::create(0.1f * static_cast<float>(i + 1)),
                                                     pf::Call::create([&ended] { ++ended; })}));
        }
        pf::Sequence* sequence = pf::Sequence::create(steps);
        pf::Parallel* group = pf::Parallel::create(together);
        EXPECT_EQ(sequence->size(), parts);
        // A sequence lasts the sum of its parts and a group as long as its longest. With 9 parts
        // both give 0.9 s: nine waits of 0.1 s, or the last part's single wait.
        EXPECT_FLOAT_EQ(sequence->getDuration(), 0.1f * static_cast<float>(parts));
        EXPECT_FLOAT_EQ(group->getDuration(), 0.1f * static_cast<float>(parts));
        node->runAction(pf::Parallel::create({sequence, group}));
        // One extra frame of 0.05 s leaves room for rounding at the end.
        rig.AdvanceTime(0.1f * static_cast<float>(parts) + 0.05f, 0.05f);
        std::vector<std::size_t> expected(parts);
        for (std::size_t i = 0; i < parts; ++i)
            expected[i] = i;
        EXPECT_EQ(order, expected);
        EXPECT_EQ(ended, parts);
        EXPECT_EQ(node->getRunningActionCount(), 0u);
    }
}

} // namespace
