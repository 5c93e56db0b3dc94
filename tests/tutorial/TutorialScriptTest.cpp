// "tutorial.json" into the manager's sequences: kinds, settings, lists and what the loader refuses.
#include "tutorial/TutorialFixture.h"

#include "pf/Device.h"

#include <functional>

namespace
{

using testsupport::TutorialFixture;

// The cases share the one global manager, so what a script leaves there is still there for the
// next unless something clears it.
class TutorialScriptTest : public TutorialFixture
{
protected:
    // ReadScript takes no argument: it finds the script by itself, so the text has to be written
    // before the call. Clear comes in between, so that a refused script shows as 0 steps and not
    // as the steps of the case before.
    void Load(const std::string& script)
    {
        WriteScript(script);
        g_TutorialMgr.Clear();
        g_TutorialMgr.ReadScript();
    }
};

// One row of the table: a script, the number of steps it must give, and a closer look at them.
struct ScriptCase
{
    const char* name;
    std::string script;
    // Steps built from the first list of tutorial_info.
    std::size_t mainSteps;
    // Steps built from the lists after the first, added up: lists of 3 and 2 give 5.
    std::size_t threadSteps;
    // Left null where nothing is loaded, as there is no step to look at. An ASSERT in it returns
    // from this function alone, so the later rows still run.
    std::function<void(const TutorialMgr&)> check;
};

// Gives null both for a position past the end and for a step of another kind, so one null check in
// a case proves position and kind together. The step still belongs to the sequence; the pointer
// must not be used after the manager is cleared.
template <class Step>
const Step* At(const std::vector<std::unique_ptr<StTutorialBaseSeq>>& seq, std::size_t i)
{
    return i < seq.size() ? dynamic_cast<const Step*>(seq[i].get()) : nullptr;
}

// Puts the elements into the first inner list, which is the main list, with no thread lists behind
// it. The elements come comma separated and without brackets: "{..}, {..}" becomes [[{..}, {..}]].
std::string Main(const std::string& elements)
{
    return "{\"tutorial_info\": [[" + elements + "]]}";
}

// The order of members inside an element matters in these scripts, because the loader takes them
// as they come: a kind first, then the settings objects that apply to it. Several settings objects
// after one kind are read in turn, which lets a row set a value and then try to change it.
const ScriptCase kCases[] = {
    {"a kind without settings keeps every default", Main(R"({"k": "delay"})"), 1, 0,
     [](const TutorialMgr& m)
     {
         // The element has no settings object at all, so these are the values the step is built
         // with.
         const auto* delay = At<StTutorialDelaySeq>(m.GetMainSeq(), 0);
         ASSERT_NE(delay, nullptr);
         EXPECT_EQ(delay->m_fDuring, 0.0f);
         EXPECT_EQ(delay->m_strName, "");
         EXPECT_EQ(delay->m_nListNum, 0);
     }},
    {"settings before the kind are ignored, two after it both read",
     Main(R"({"a": {"during": 9}, "k": "delay", "b": {"during": 2, "name": "x"}, "c": {"during": 3}})"), 1, 0,
     [](const TutorialMgr& m)
     {
         // The 9 comes before the kind and is lost. Then "b" sets 2 and "x", and "c" replaces the
         // 2 with 3 but has no name, so "x" stays.
         const auto* delay = At<StTutorialDelaySeq>(m.GetMainSeq(), 0);
         ASSERT_NE(delay, nullptr);
         EXPECT_EQ(delay->m_fDuring, 3.0f);
         EXPECT_EQ(delay->m_strName, "x");
     }},
    {"the later of two kinds stays",
     Main(R"({"k": "delay", "s": {"during": 5}, "k2": "sound", "t": {"loop": true}})"), 1, 0,
     [](const TutorialMgr& m)
     {
         // "k2" drops the delay that "k" had made, along with its 5 seconds: the count stays at 1
         // and "t" goes to the sound.
         const auto* sound = At<StTutorialSoundSeq>(m.GetMainSeq(), 0);
         ASSERT_NE(sound, nullptr);
         EXPECT_TRUE(sound->m_bLoop);
     }},
    {"sound suffixes follow the sub type",
     Main(
         R"({"k": "sound", "s": {"sound_name": "a"}}, {"k": "sound", "s": {"sub_type": "effect", "sound_name": "b"}},
             {"k": "sound", "s": {"sub_type": "bgm", "sound_name": "c"}}, {"k": "sound", "s": {"sub_type": "bgm"}})"),
     4, 0,
     [](const TutorialMgr& m)
     {
         // Without a sub type a sound is an effect and gets .ogg, the same as with "effect"; "bgm"
         // gets .mp3. The last element has no sound_name, and its file stays empty instead of
         // becoming a bare ".mp3".
         const char* files[] = {"a.ogg", "b.ogg", "c.mp3", ""};
         const bool music[] = {false, false, true, true};
         for (std::size_t i = 0; i < 4; ++i)
         {
             const auto* sound = At<StTutorialSoundSeq>(m.GetMainSeq(), i);
             ASSERT_NE(sound, nullptr) << i;
             EXPECT_EQ(sound->m_strSoundFile, files[i]) << i;
             EXPECT_EQ(sound->m_bMusic, music[i]) << i;
         }
     }},
    {"point texts read as strtod does",
     Main(R"({"k": "action", "s": {"sub_type": "moveby", "target_pos": "100,20"}},
             {"k": "action", "s": {"sub_type": "moveto", "target_pos": " 5 ,x"}},
             {"k": "action", "s": {"target_pos": "7"}},
             {"k": "wait", "s": {"sub_type": "wait_pos", "pos": "1.5,-2,3e1"}})"),
     4, 0,
     [](const TutorialMgr& m)
     {
         // Blanks before a number are skipped and reading stops at the first character that does
         // not fit. So " 5 ,x" gives 5 for the first part and 0 for "x", and "3e1" is 30.
         const auto* by = At<StTutorialActionSeq>(m.GetMainSeq(), 0);
         const auto* to = At<StTutorialActionSeq>(m.GetMainSeq(), 1);
         const auto* shortText = At<StTutorialActionSeq>(m.GetMainSeq(), 2);
         const auto* wait = At<StTutorialWaitSeq>(m.GetMainSeq(), 3);
         ASSERT_TRUE(by && to && shortText && wait);
         EXPECT_EQ(by->m_eType, StTutorialActionSeq::ACTION_MOVEBY);
         EXPECT_EQ(by->m_vTargetPos, pf::Float2(100, 20));
         EXPECT_EQ(to->m_eType, StTutorialActionSeq::ACTION_MOVETO);
         EXPECT_EQ(to->m_vTargetPos, pf::Float2(5, 0));
         // No sub_type was given here, so this is the kind of action a step starts with.
         EXPECT_EQ(shortText->m_eType, StTutorialActionSeq::ACTION_FADEIN);
         EXPECT_EQ(shortText->m_vTargetPos, pf::Float2(7, 0)) << "missing parts read 0";
         EXPECT_EQ(wait->m_eType, StTutorialWaitSeq::WAIT_POS);
         EXPECT_EQ(wait->m_vPos, pf::Float3(1.5f, -2, 30));
         // The text is kept beside the parsed point, unchanged.
         EXPECT_EQ(wait->m_strPos, "1.5,-2,3e1");
     }},
    {"thread positions run on across lists",
     R"({"tutorial_info": [[{"k": "delay"}],
                            [{"k": "delay"}, {"k": "sound"}, {"k": "delay"}],
                            [{"k": "thread", "s": {"start_seq": 3, "end_seq": 4, "thread_idx": 2}}, {"k": "ui"}]]})",
     1, 5,
     [](const TutorialMgr& m)
     {
         // Positions count through the thread lists as one row. The second list fills 0 to 2, so
         // the third begins at 3: its thread step is at 3 and its ui step at 4.
         const auto* thread = At<StTutorialThreadSeq>(m.GetThreadSeq(), 3);
         const auto* ui = At<StTutorialUISeq>(m.GetThreadSeq(), 4);
         ASSERT_TRUE(thread && ui);
         // The list number is the index in tutorial_info, where the main list is 0. It is not the
         // position in the joined row, which is 3 for this step.
         EXPECT_EQ(thread->m_nListNum, 2);
         EXPECT_EQ(ui->m_nListNum, 2);
         EXPECT_EQ(thread->m_nStartSeq, 3);
         EXPECT_EQ(thread->m_nEndSeq, 4);
         EXPECT_EQ(thread->m_nThreadIdx, 2);
         EXPECT_EQ(m.GetThreadSeq()[0]->m_nListNum, 1);
         EXPECT_EQ(m.GetThreadSeq()[2]->m_nListNum, 1);
     }},
    {"member names are free and other members are ignored",
     Main(R"({"whatever": 3, "x": "no kind", "why": "wait_touch", "list": [1], "f": true,
              "settings here": {"target_ui": "wait_button"}})"),
     1, 0,
     [](const TutorialMgr& m)
     {
         // The value decides, not the member's name: "wait_touch" under "why" makes the step,
         // while "no kind" under "x" is passed over. In the same way the object under "settings
         // here" is read as settings.
         const auto* touch = At<StTutorialWaitTouchSeq>(m.GetMainSeq(), 0);
         ASSERT_NE(touch, nullptr);
         EXPECT_EQ(touch->m_strTargetUI, "wait_button");
     }},
    {"elements without a kind, empty ones and non-objects are skipped",
     Main(R"({}, 5, "delay", [], {"k": "nothing"}, {"s": {"during": 1}}, {"k": "touch"})"), 1, 0,
     [](const TutorialMgr& m) { EXPECT_NE(At<StTutorialTouchSeq>(m.GetMainSeq(), 0), nullptr); }},
    {"every kind and its keywords",
     Main(R"({"k": "ui", "s": {"sub_type": "keylabel", "show": true, "text_id": 12}},
             {"k": "touch", "s": {"sub_type": "skip_by_touching_screen", "enable": true}},
             {"k": "wait", "s": {"sub_type": "wait_enemy_respawn", "count": 4, "target": "bot_04", "during": 2,
                                 "enable": true}},
             {"k": "action_ui", "s": {"name": "jump_btn"}},
             {"k": "character", "s": {"sub_type": "on_motion", "motion": 256, "during": 2.5, "rot": "0,0,1",
                                      "text": "B", "valid_distance": 40, "force_skip": true}},
             {"k": "character", "s": {"sub_type": "dialog", "motion": "none", "slowly": true, "time": 3}})"),
     6, 0,
     [](const TutorialMgr& m)
     {
         const auto& seq = m.GetMainSeq();
         const auto* ui = At<StTutorialUISeq>(seq, 0);
         const auto* touch = At<StTutorialTouchSeq>(seq, 1);
         const auto* wait = At<StTutorialWaitSeq>(seq, 2);
         const auto* pulse = At<StTutorialActionUISeq>(seq, 3);
         const auto* motion = At<StTutorialCharacterSeq>(seq, 4);
         const auto* dialog = At<StTutorialCharacterSeq>(seq, 5);
         // The pointers are used without further checks below, so a step of the wrong kind has to
         // end the check here.
         ASSERT_TRUE(ui && touch && wait && pulse && motion && dialog);
         EXPECT_EQ(ui->m_eType, StTutorialUISeq::UI_KEYLABEL);
         EXPECT_TRUE(ui->m_bShow);
         EXPECT_EQ(ui->m_nTextId, 12);
         EXPECT_EQ(touch->m_eType, StTutorialTouchSeq::TOUCH_SKIP_BY_TOUCHING_SCREEN);
         EXPECT_TRUE(touch->m_bEnable);
         EXPECT_EQ(wait->m_eType, StTutorialWaitSeq::WAIT_ENEMY_RESPAWN);
         EXPECT_EQ(wait->m_nCount, 4);
         EXPECT_EQ(wait->m_strTarget, "bot_04");
         EXPECT_EQ(wait->m_fDuring, 2.0f);
         EXPECT_TRUE(wait->m_bEnable);
         // For this kind "name" fills two fields, the node to pulse and the step's own name.
         EXPECT_EQ(pulse->m_strNodeName, "jump_btn");
         EXPECT_EQ(pulse->m_strName, "jump_btn");
         EXPECT_EQ(motion->m_eType, StTutorialCharacterSeq::CHARACTER_ON_MOTION);
         EXPECT_EQ(motion->m_nMotion, 256);
         EXPECT_EQ(motion->m_fDuring, 2.5f);
         // The remaining time starts out equal to the duration when the script is read, before any
         // run.
         EXPECT_EQ(motion->m_fRemain, 2.5f);
         EXPECT_EQ(motion->m_vRot, pf::Float3(0, 0, 1));
         EXPECT_EQ(motion->m_strText, "B");
         EXPECT_EQ(motion->m_fValidDistance, 40.0f);
         EXPECT_TRUE(motion->m_bForceSkip);
         EXPECT_EQ(dialog->m_eType, StTutorialCharacterSeq::CHARACTER_DIALOG);
         // "motion" takes a number, as the 256 above, or a word; "none" reads as 0.
         EXPECT_EQ(dialog->m_nMotion, 0);
         EXPECT_TRUE(dialog->m_bSlowly);
         EXPECT_EQ(dialog->m_fTime, 3.0f);
         // "time" goes to its own field. The duration was not in the script and keeps this kind's
         // default of 1, unlike a delay, which starts at 0.
         EXPECT_EQ(dialog->m_fDuring, 1.0f);
     }},
    {"unknown keywords: none for ui, wait and touch, kept for action and character",
     Main(R"({"k": "ui", "s": {"sub_type": "label"}, "t": {"sub_type": "Label"}},
             {"k": "wait", "s": {"sub_type": "wait_jump"}, "t": {"sub_type": "jump"}},
             {"k": "touch", "s": {"sub_type": "all"}, "t": {"sub_type": "ALL"}},
             {"k": "action", "s": {"sub_type": "moveto"}, "t": {"sub_type": "fadeout"}},
             {"k": "character", "s": {"sub_type": "jump"}, "t": {"sub_type": "fly"}})"),
     5, 0,
     [](const TutorialMgr& m)
     {
         // Every element sets its sub type twice, and the second word is unknown. Ui, wait and
         // touch drop to none, so the first word does not survive; action and character keep what
         // the first one set.
         const auto& seq = m.GetMainSeq();
         EXPECT_EQ(At<StTutorialUISeq>(seq, 0)->m_eType, StTutorialUISeq::UI_NONE);
         EXPECT_EQ(At<StTutorialWaitSeq>(seq, 1)->m_eType, StTutorialWaitSeq::WAIT_NONE);
         EXPECT_EQ(At<StTutorialTouchSeq>(seq, 2)->m_eType, StTutorialTouchSeq::TOUCH_NONE);
         EXPECT_EQ(At<StTutorialActionSeq>(seq, 3)->m_eType, StTutorialActionSeq::ACTION_MOVETO);
         EXPECT_EQ(At<StTutorialCharacterSeq>(seq, 4)->m_eType, StTutorialCharacterSeq::CHARACTER_JUMP);
     }},
    {"mistyped settings read as absent; flags read false unless true",
     Main(
         R"({"k": "sound", "s": {"sound_name": "a", "interval": 0.5, "loop_count": 3, "loop": true, "stop": true},
                            "t": {"sound_name": 7, "interval": "1", "loop_count": 2.5, "loop": 1, "stop": "true"}},
             {"k": "thread", "s": {"start_seq": 2}, "t": {"start_seq": "3", "end_seq": null}},
             {"k": "action", "s": {"target_ui": "intro_01", "target_pos": "1,2", "during": 2},
                             "t": {"target_ui": ["intro_02"], "target_pos": [3, 4], "during": false}})"),
     3, 0,
     [](const TutorialMgr& m)
     {
         // The first settings object holds good values and the second holds wrong types. A value
         // that is still the first one shows that the wrong one was skipped and not read as 0 or
         // converted.
         const auto& seq = m.GetMainSeq();
         const auto* sound = At<StTutorialSoundSeq>(seq, 0);
         const auto* thread = At<StTutorialThreadSeq>(seq, 1);
         const auto* action = At<StTutorialActionSeq>(seq, 2);
         ASSERT_TRUE(sound && thread && action);
         EXPECT_EQ(sound->m_strSoundFile, "a.ogg");
         EXPECT_EQ(sound->m_fInterval, 0.5f);
         // 2.5 is no whole number, so it is passed over and not cut to 2.
         EXPECT_EQ(sound->m_nLoopCount, 3);
         // Flags differ from the other settings: 1 and "true" are not passed over but read as
         // false, and so undo the true set just before.
         EXPECT_FALSE(sound->m_bLoop);
         EXPECT_FALSE(sound->m_bStop);
         EXPECT_EQ(thread->m_nStartSeq, 2);
         // Null counts as absent and nothing earlier had set the end, which leaves the default of
         // -1.
         EXPECT_EQ(thread->m_nEndSeq, -1);
         EXPECT_EQ(action->m_strTargetUI, "intro_01");
         EXPECT_EQ(action->m_vTargetPos, pf::Float2(1, 2));
         EXPECT_EQ(action->m_fDuring, 2.0f);
     }},
    {"bad JSON loads nothing", R"({"tutorial_info": [[{"k": "delay"}]])", 0, 0, nullptr},
    {"text after the root loads nothing", R"({"tutorial_info": [[{"k": "delay"}]]} x)", 0, 0, nullptr},
    {"a root that is no object loads nothing", R"([[{"k": "delay"}]])", 0, 0, nullptr},
    {"no tutorial_info loads nothing", R"({"tutorial": [[{"k": "delay"}]]})", 0, 0, nullptr},
    {"an empty file loads nothing", "", 0, 0, nullptr},
    {"a tutorial_info that is no list loads nothing", R"({"tutorial_info": {"main": [{"k": "delay"}]}})", 0,
     0, nullptr},
    {"a main list that is no list loads nothing", R"({"tutorial_info": [{"k": "delay"}, [{"k": "delay"}]]})",
     0, 0, nullptr},
    {"a thread list that is no list loads nothing",
     R"({"tutorial_info": [[{"k": "delay"}], [{"k": "delay"}], "thread"]})", 0, 0, nullptr},
};

// Runs the table against the one manager. The counts use EXPECT, so a wrong row is reported by its
// name and the rest still run.
TEST_F(TutorialScriptTest, ScriptsBecomeSteps)
{
    for (const ScriptCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        Load(c.script);
        EXPECT_EQ(g_TutorialMgr.GetMainSeq().size(), c.mainSteps);
        EXPECT_EQ(g_TutorialMgr.GetThreadSeq().size(), c.threadSteps);
        // The closer look waits for both counts to be right, because some checks index the
        // sequences directly. Calling an empty function would throw, so rows without a check are
        // left out first.
        if (c.check && g_TutorialMgr.GetMainSeq().size() == c.mainSteps &&
            g_TutorialMgr.GetThreadSeq().size() == c.threadSteps)
            c.check(g_TutorialMgr);
    }
}

// Three mistyped settings in two steps give one line for the whole load. The log is not cleared
// between loads, so it must hold 1 line after the first and 2 after the second: a new load reports
// again.
TEST_F(TutorialScriptTest, AMistypedSettingIsLoggedOncePerLoad)
{
    // The :: skips the names of the test class and its bases and reaches the helper at the top.
    const std::string script =
        ::Main(R"({"k": "delay", "s": {"during": "1"}}, {"k": "delay", "s": {"during": "2", "name": 3}})");
    for (int load = 1; load <= 2; ++load)
    {
        Load(script);
        EXPECT_EQ(rig.Log().Lines(pf::LogPriority::Warn, "TutorialSeq").size(),
                  static_cast<std::size_t>(load));
    }
}

// Clear and ReadScript are called directly here, since Load would write a script first. The
// warning comes under the manager's tag, while a mistyped setting is logged under "TutorialSeq".
TEST_F(TutorialScriptTest, AMissingScriptRunsWithoutStepsAndSaysSo)
{
    OnlyFixtureFiles();
    g_TutorialMgr.Clear();
    g_TutorialMgr.ReadScript();
    EXPECT_TRUE(g_TutorialMgr.GetMainSeq().empty());
    EXPECT_TRUE(g_TutorialMgr.GetThreadSeq().empty());
    EXPECT_EQ(rig.Log().Lines(pf::LogPriority::Warn, "TutorialMgr").size(), 1u);
}

// A script whose lists are not lists: one clear line, no steps, and the battle still runs its updates.
TEST_F(TutorialScriptTest, ListsThatAreNoListsAreRefusedWithALogLine)
{
    // In turn: no outer list, a main list that is an object, and a thread list that is null. The
    // last has a good main list in front, yet none of its steps may stay.
    const char* const scripts[] = {
        R"({"tutorial_info": 7})",
        R"({"tutorial_info": [{"k": "delay"}]})",
        R"({"tutorial_info": [[{"k": "delay"}], null]})",
    };
    for (const char* script : scripts)
    {
        SCOPED_TRACE(script);
        // Cleared for each script, so that the single line expected below belongs to this one.
        rig.Log().Clear();
        Start(script);
        EXPECT_TRUE(g_TutorialMgr.GetMainSeq().empty());
        EXPECT_TRUE(g_TutorialMgr.GetThreadSeq().empty());
        const auto lines = rig.Log().Lines(pf::LogPriority::Warn, "TutorialMgr");
        // The text of the first line is read next, so an empty result has to end the test here.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("no script"), std::string::npos) << lines[0];
        // With no steps to run, the updates must leave the index at the start and not count past
        // an empty list.
        Steps(3);
        EXPECT_EQ(g_TutorialMgr.m_nMainIndex, 0);
        // Start is called again for the next script, so the users and the steps of this one go
        // first.
        scene->ClearUsers();
        g_TutorialMgr.Clear();
    }
}

// The sample script: its first 43 main steps are the opening cut scene, which runs on the kinds
// that play now.
TEST_F(TutorialScriptTest, TheSampleOpeningIsTheCutScene)
{
    // No script is written before this, so ReadScript takes the sample.
    g_TutorialMgr.Clear();
    g_TutorialMgr.ReadScript();
    const auto& seq = g_TutorialMgr.GetMainSeq();
    // Strictly more, so that every index in the loop exists and at least one step follows the cut
    // scene: 44 steps or more.
    ASSERT_GT(seq.size(), static_cast<std::size_t>(TutorialMgr::kCutSceneSteps));
    for (int i = 0; i < TutorialMgr::kCutSceneSteps; ++i)
    {
        // The casts look at the built step and not at the script's words. Ui, touch, wait and
        // character steps are refused anywhere in the opening; a failure names the position,
        // counted from 0.
        const StTutorialBaseSeq* step = seq[static_cast<std::size_t>(i)].get();
        EXPECT_TRUE(dynamic_cast<const StTutorialUISeq*>(step) == nullptr &&
                    dynamic_cast<const StTutorialTouchSeq*>(step) == nullptr &&
                    dynamic_cast<const StTutorialWaitSeq*>(step) == nullptr &&
                    dynamic_cast<const StTutorialCharacterSeq*>(step) == nullptr)
            << "step " << i;
    }
}

} // namespace
