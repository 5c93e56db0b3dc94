// The delay, thread, sound, wait_touch, action and action_ui steps: how long they run, what they
// leave on screen, and what their skip does.
#include "tutorial/TutorialFixture.h"

#include "pf/Sound.h"

#include <functional>
#include <string_view>

namespace
{

using testsupport::TutorialFixture;

// The members are public because the functions in the table below call them from outside the
// class.
class TutorialStepsTest : public TutorialFixture
{
public:
    // Plays of the file since the case began.
    std::size_t EffectsPlayed(const std::string& file) const
    {
        // The recorder is shared and its list keeps growing, so counting starts at the mark and
        // skips the plays of earlier cases.
        std::size_t count = 0;
        const auto& effects = pf::AudioRecorder::Get().Effects();
        for (std::size_t i = played; i < effects.size(); ++i)
            count += std::string_view(effects[i].file) == file ? 1 : 0;
        return count;
    }
    // Index of the first effect that belongs to the current case. Left at 0, it counts everything
    // the recorder holds.
    std::size_t played = 0;
};

// One step on its own, run with a fixed time per run, and the run in which it has to end.
struct StepCase
{
    const char* name;
    std::string step; // one element of the main list, followed by a step that waits
    // Seconds that pass in each run.
    float dt;
    int endsAtRun; // the run that moves the main list on; 0: never within maxRuns
    int maxRuns;
    // Called after all maxRuns runs, not at the moment the step ends; null if the run number says
    // enough.
    std::function<void(TutorialStepsTest&)> after;
};

// Time has to go below zero, not just reach it. With 0.25 s at 0.1 a run, 0.15, 0.05 and -0.05 are
// left, so run 3 ends it. With 0.5 s at 0.25, run 2 leaves exactly 0 and run 3 ends it. The
// repeated effect plays every 0.5 s, which is every second run, so its third play falls on run 6;
// without a count, 8 runs give 4 plays.
const StepCase kStepCases[] = {
    {"a delay of 0 ends at once", R"({"k": "delay", "s": {"during": 0}})", 1.0f / 30, 1, 3, nullptr},
    {"a negative delay too", R"({"k": "delay", "s": {"during": -1}})", 1.0f / 30, 1, 3, nullptr},
    {"a delay ends once its time has gone below zero", R"({"k": "delay", "s": {"during": 0.25}})", 0.1f, 3, 5,
     nullptr},
    {"a delay of exactly its steps runs one more", R"({"k": "delay", "s": {"during": 0.5}})", 0.25f, 3, 5,
     nullptr},
    {"a repeated effect plays each interval and ends with its last play",
     R"({"k": "sound", "s": {"sub_type": "effect", "sound_name": "tick", "loop": true, "interval": 0.5,
                            "loop_count": 3}})",
     0.25f, 6, 10, [](TutorialStepsTest& t) { EXPECT_EQ(t.EffectsPlayed("tick.ogg"), 3u); }},
    {"without a count a repeated effect never ends",
     R"({"k": "sound", "s": {"sound_name": "tick", "loop": true, "interval": 0.5}})", 0.25f, 0, 8,
     [](TutorialStepsTest& t) { EXPECT_EQ(t.EffectsPlayed("tick.ogg"), 4u); }},
    {"a repeated effect with interval 0 plays every run",
     R"({"k": "sound", "s": {"sound_name": "tick", "loop": true, "loop_count": 0}})", 0.1f, 0, 5,
     [](TutorialStepsTest& t) { EXPECT_EQ(t.EffectsPlayed("tick.ogg"), 5u); }},
    {"a single effect plays once and ends", R"({"k": "sound", "s": {"sound_name": "page"}})", 0.1f, 1, 3,
     [](TutorialStepsTest& t) { EXPECT_EQ(t.EffectsPlayed("page.ogg"), 1u); }},
    {"music plays looped and ends", R"({"k": "sound", "s": {"sub_type": "bgm", "sound_name": "theme"}})",
     0.1f, 1, 3,
     [](TutorialStepsTest&)
     {
         // Music is not in the list of effects; the recorder holds it as the current track.
         EXPECT_EQ(pf::AudioRecorder::Get().CurrentMusic(), "theme.mp3");
         EXPECT_TRUE(pf::AudioRecorder::Get().MusicLoops());
     }},
    {"fadein fades the node out and hides it",
     R"({"k": "action", "s": {"sub_type": "fadein", "target_ui": "intro_01", "during": 0.5}})", 0.25f, 3, 5,
     [](TutorialStepsTest& t) { EXPECT_FALSE(t.Node("intro_01")->isVisible()); }},
    {"moveto ends on its destination",
     R"({"k": "action", "s": {"sub_type": "moveto", "target_ui": "move_sprite", "target_pos": "300,200",
                             "during": 0.5}})",
     0.25f, 3, 5,
     [](TutorialStepsTest& t) { EXPECT_EQ(t.Node("move_sprite")->getPosition(), pf::Float2(300, 200)); }},
    {"an action on a name nobody has counts down but never ends",
     R"({"k": "action", "s": {"target_ui": "nothing", "during": 0.1}})", 0.1f, 0, 4, nullptr},
    {"a pulse ends 1.2 s on from its own action", R"({"k": "action_ui", "s": {"name": "jump_black_layer"}})",
     0.25f, 5, 7,
     [](TutorialStepsTest& t)
     {
         // At 0.25 s a run, 1.2 s are passed in run 5, at 1.25 s. By then the node is hidden and
         // its scale is back at 1, compared with a tolerance because the pulse calculates it.
         EXPECT_FALSE(t.Node("jump_black_layer")->isVisible());
         EXPECT_FLOAT_EQ(t.Node("jump_black_layer")->getScale(), 1.0f);
     }},
    {"a pulse of a name nobody has ends at once", R"({"k": "action_ui", "s": {"name": "nothing"}})", 0.1f, 1,
     3, nullptr},
    {"a thread step opens its window and ends", R"({"k": "thread", "s": {"start_seq": 2, "end_seq": 3}})",
     0.1f, 1, 2,
     [](TutorialStepsTest&)
     {
         // The step just sets the two ends and is done in the same run; it does not wait for the
         // thread.
         EXPECT_EQ(g_TutorialMgr.m_nThreadStart, 2);
         EXPECT_EQ(g_TutorialMgr.m_nThreadEnd, 3);
     }},
    {"a wait on a name nobody has waits", R"({"k": "wait_touch", "s": {"target_ui": "nothing"}})", 0.1f, 0, 3,
     [](TutorialStepsTest&) { EXPECT_EQ(g_TutorialMgr.m_pWaitTouchTarget, nullptr); }},
};

TEST_F(TutorialStepsTest, EachStepRunsUntilItEnds)
{
    for (const StepCase& c : kStepCases)
    {
        SCOPED_TRACE(c.name);
        const std::size_t playedBefore = pf::AudioRecorder::Get().Effects().size();
        // The mark is taken before Start, so a sound played while starting would count for this
        // case too.
        played = playedBefore;
        // The bare wait behind the step never ends by itself. It holds the main list at 1, which
        // makes the end of the tested step visible.
        Start(MainList(c.step + R"(, {"k": "wait"})"));
        int endedAt = 0;
        for (int run = 1; run <= c.maxRuns; ++run)
        {
            Steps(1, c.dt);
            // Keeps the first run that finds the list moved on. If none does, 0 stays, which is
            // what endsAtRun holds for steps that never end.
            if (endedAt == 0 && g_TutorialMgr.m_nMainIndex == 1)
                endedAt = run;
        }
        EXPECT_EQ(endedAt, c.endsAtRun);
        // A step that ends must move the list by one and not carry the wait along with it.
        EXPECT_LE(g_TutorialMgr.m_nMainIndex, 1);
        if (c.after)
            c.after(*this);
    }
}

// The target of a moveby is an offset, so the end point is the starting position plus (100, -5).
// Ten seconds are far more than the few runs here, so the move is still under way when the skip
// comes.
TEST_F(TutorialStepsTest, AMoveByEndsOnItsEndPointWhenEndedEarly)
{
    Start(MainList(
        R"({"k": "action", "s": {"sub_type": "moveby", "target_ui": "move_sprite", "target_pos": "100,-5",
                                           "during": 10}}, {"k": "wait"})"));
    pf::SceneNode* hint = Node("move_sprite");
    ASSERT_NE(hint, nullptr);
    // Read before the first run, since the position changes as soon as the step starts.
    const pf::Float2 start = hint->getPosition();
    Steps(3);
    // Somewhere on the way: neither at the start nor at the end. Without this, the jump to the end
    // point below would prove nothing.
    EXPECT_NE(hint->getPosition(), start);
    EXPECT_NE(hint->getPosition(), start + pf::Float2(100, -5));
    // The skip button ends the step through the manager.
    g_TutorialMgr.ShowSkipButton(true);
    rig.Click(dynamic_cast<pf::Button*>(Node("skip_button")));
    EXPECT_EQ(g_TutorialMgr.m_nMainIndex, 1);
    EXPECT_EQ(hint->getPosition(), start + pf::Float2(100, -5));
    // An action still running would carry the node away from its end point in these runs.
    Steps(3);
    EXPECT_EQ(hint->getPosition(), start + pf::Float2(100, -5)) << "the move was stopped";
}

TEST_F(TutorialStepsTest, AWaitBehindAnotherTargetTakesNothingUntilThatOneIsTouched)
{
    // The first wait is skipped with the cut scene and stays waiting; the second finds it there.
    Start(MainList(R"({"k": "wait_touch", "s": {"target_ui": "wait_button"}},
                      {"k": "wait_touch", "s": {"target_ui": "skip_button"}}, {"k": "wait"})"));
    // Skipped on the step itself and not through the manager, so the index does not move and is
    // set by hand in the next line.
    g_TutorialMgr.GetMainSeq()[0]->Skip();
    g_TutorialMgr.m_nMainIndex = 1;
    pf::SceneNode* next = Node("wait_button");
    pf::SceneNode* skip = Node("skip_button");
    EXPECT_TRUE(next->isVisible());
    // The second wait runs but finds the place taken: it neither shows its own button nor replaces
    // the target.
    Steps(2);
    EXPECT_EQ(g_TutorialMgr.m_pWaitTouchTarget, next);
    EXPECT_FALSE(skip->isVisible());
    rig.Click(dynamic_cast<pf::Button*>(next));
    // The index goes from 1 to 2, past the second wait, although its own button was never touched.
    EXPECT_EQ(g_TutorialMgr.m_nMainIndex, 2) << "that touch ends the current step";
    EXPECT_EQ(g_TutorialMgr.m_pWaitTouchTarget, nullptr);
}

// Two waits stand behind the thread step, so that a main list moved on by the touch can be told
// from one that stayed.
TEST_F(TutorialStepsTest, AWaitInAThreadMovesTheMainListNotTheThread)
{
    Start(
        R"({"tutorial_info": [[{"k": "thread", "s": {"start_seq": 0, "end_seq": 4}}, {"k": "wait"}, {"k": "wait"}],
                                [{"k": "wait_touch", "s": {"target_ui": "wait_button"}}, {"k": "wait"}]]})");
    // The first run opens the window and moves the main list to 1; after the second the thread's
    // wait has its target.
    Steps(2);
    pf::SceneNode* next = Node("wait_button");
    ASSERT_EQ(g_TutorialMgr.m_pWaitTouchTarget, next);
    EXPECT_EQ(g_TutorialMgr.m_nMainIndex, 1);
    rig.Click(dynamic_cast<pf::Button*>(next));
    EXPECT_EQ(g_TutorialMgr.m_nMainIndex, 2);
    EXPECT_EQ(g_TutorialMgr.m_nThreadIndex, 0) << "the thread stays at its wait";
    Steps(1);
    EXPECT_TRUE(next->isVisible()) << "and shows its button again";
}

// The window includes both ends: positions 0 to 4 run and the index stops at 5. The last two of
// the seven delays stay untouched, which shows that the window stops the thread and not the end of
// the list.
TEST_F(TutorialStepsTest, AThreadWindowRunsItsPositionsAndThenStops)
{
    std::string thread;
    for (int i = 0; i < 7; ++i)
        thread += std::string(i ? "," : "") + R"({"k": "delay"})";
    Start(R"({"tutorial_info": [[{"k": "thread", "s": {"start_seq": 0, "end_seq": 4}}, {"k": "wait"}], [)" +
          thread + "]]}");
    // More runs than the five positions need, as a delay without a duration ends at once.
    Steps(10);
    EXPECT_EQ(g_TutorialMgr.m_nThreadIndex, 5);
}

TEST_F(TutorialStepsTest, EachKindSkipsToItsLastingEffect)
{
    // Music has to be playing beforehand, or its stopping could not be seen.
    rig.Audio().PlayMusic("old.mp3", true);
    Start(MainList(R"({"k": "sound", "s": {"sound_name": "page"}},
                      {"k": "action", "s": {"sub_type": "moveto", "target_ui": "move_sprite", "during": 3}},
                      {"k": "action_ui", "s": {"name": "rotate_sprite"}},
                      {"k": "wait_touch", "s": {"target_ui": "wait_button"}},
                      {"k": "delay", "s": {"during": 3}},
                      {"k": "thread", "s": {"start_seq": 0, "end_seq": 9}})"));
    // Both nodes are made visible first, so that finding them hidden afterwards is the work of the
    // skip.
    Node("move_sprite")->setVisible(true);
    Node("rotate_sprite")->setVisible(true);
    g_TutorialMgr.SkipCutScene();
    EXPECT_FALSE(rig.Audio().MusicPlaying()) << "an effect step's skip stops the music too";
    EXPECT_EQ(EffectsPlayed("page.ogg"), 0u);
    EXPECT_FALSE(Node("move_sprite")->isVisible());
    EXPECT_FALSE(Node("rotate_sprite")->isVisible());
    EXPECT_TRUE(Node("wait_button")->isVisible());
    EXPECT_EQ(g_TutorialMgr.m_pWaitTouchTarget, Node("wait_button"));
    // -1 stands for no window, though the script asked for 0 to 9.
    EXPECT_EQ(g_TutorialMgr.m_nThreadStart, -1) << "a skipped thread step opens no window";
    // The index goes to the fixed length of the cut scene, even though this list has just six
    // steps.
    EXPECT_EQ(g_TutorialMgr.m_nMainIndex, 43);
}

} // namespace
