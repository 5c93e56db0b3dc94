// The manager's moves along its two sequences, its callbacks, kill points and the cut scene.
#include "tutorial/TutorialFixture.h"

#include "Cloud/CameraData.h"

#include "pf/Sound.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/World3D.h"

namespace
{

using testsupport::TutorialFixture;
using TouchEventType = pf::Widget::TouchEventType;

class TutorialMgrTest : public TutorialFixture
{
};

// A wait of no kind never ends by itself.
std::string Waiting(int count)
{
    // The comma goes before each step but the first, so Waiting(2) gives {"k": "wait"},{"k":
    // "wait"} and Waiting(0) an empty string.
    std::string out;
    for (int i = 0; i < count; ++i)
        out += std::string(i ? "," : "") + R"({"k": "wait"})";
    return out;
}

// A move leaves a mark that turns further NextTutorial() calls into no-ops until the next Update()
// clears it. Traced: 0 to 1, second call lost, update, 1 to 2, last call lost.
TEST_F(TutorialMgrTest, TheMainSequenceMovesAtMostOnceAnUpdate)
{
    Start(MainList(Waiting(4)));
    g_TutorialMgr.Update(0.1f);
    g_TutorialMgr.NextTutorial(0);
    g_TutorialMgr.NextTutorial(0);
    EXPECT_EQ(g_TutorialMgr.m_nMainIndex, 1);
    g_TutorialMgr.Update(0.1f);
    g_TutorialMgr.NextTutorial(0);
    EXPECT_EQ(g_TutorialMgr.m_nMainIndex, 2) << "the next update clears the mark";
    // Between two updates a second call after a move is lost.
    g_TutorialMgr.NextTutorial(0);
    EXPECT_EQ(g_TutorialMgr.m_nMainIndex, 2);
}

// The main and the thread list each have their own index and their own move per update. The first
// update runs the thread step, which sets the window to 0..4 and moves the main index to 1, and in
// the same update the thread's first delay ends, giving thread index 1.
TEST_F(TutorialMgrTest, AThreadStepMovesInTheUpdateThatOpensItsWindow)
{
    Start(R"({"tutorial_info": [[{"k": "thread", "s": {"start_seq": 0, "end_seq": 4}}, {"k": "wait"}],
                                [{"k": "delay"}, {"k": "delay"}, {"k": "wait"}]]})");
    g_TutorialMgr.Update(0.1f);
    EXPECT_EQ(g_TutorialMgr.m_nMainIndex, 1);
    EXPECT_EQ(g_TutorialMgr.m_nThreadStart, 0);
    EXPECT_EQ(g_TutorialMgr.m_nThreadEnd, 4);
    EXPECT_EQ(g_TutorialMgr.m_nThreadIndex, 1) << "the thread moves though the main list moved";
    g_TutorialMgr.Update(0.1f);
    EXPECT_EQ(g_TutorialMgr.m_nThreadIndex, 2);
    // The window reaches to 4 but the list stops at index 2, so it is the wait step that holds the
    // thread here.
    g_TutorialMgr.Update(0.1f);
    EXPECT_EQ(g_TutorialMgr.m_nThreadIndex, 2) << "the wait step waits";
    EXPECT_EQ(g_TutorialMgr.m_nMainIndex, 1);
}

TEST_F(TutorialMgrTest, AClosedThreadWindowRunsNoThreadStep)
{
    Start(R"({"tutorial_info": [[{"k": "wait"}], [{"k": "delay"}]]})");
    EXPECT_EQ(g_TutorialMgr.m_nThreadStart, -1);
    EXPECT_EQ(g_TutorialMgr.m_nThreadEnd, -1);
    // A delay without "during" ends on its first run, as the thread list in the test above shows,
    // so an index still at 0 after three updates means the step was not run.
    Steps(3);
    EXPECT_EQ(g_TutorialMgr.m_nThreadIndex, 0);
}

TEST_F(TutorialMgrTest, KillPointsStopAtTheGoalAndStillRedraw)
{
    Start(MainList(Waiting(1)));
    auto* label = dynamic_cast<pf::Label*>(Node("killpoint_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "0 / 6");
    for (int i = 0; i < 6; ++i)
        g_TutorialMgr.AddKillPoint();
    EXPECT_EQ(label->getString(), "6 / 6");
    // Blanked so that the redraw of the seventh call can be seen; the text would otherwise read "6
    // / 6" with or without it.
    label->setString("");
    g_TutorialMgr.AddKillPoint();
    EXPECT_EQ(g_TutorialMgr.m_nKillPoint, 6);
    EXPECT_EQ(label->getString(), "6 / 6");
}

TEST_F(TutorialMgrTest, SkippingTheCutSceneSkipsTheStepsThereAreAndGoesOnAt43)
{
    std::string steps = R"({"k": "sound", "s": {"sub_type": "bgm", "sound_name": "intro_music"}})";
    // The fixed "0" before the number yields intro_01 to intro_09 and fits one digit only;
    // intro_10 stays outside the loop and serves as the control further down.
    for (int i = 1; i <= 9; ++i)
        steps += ",{\"k\": \"action\", \"s\": {\"target_ui\": \"intro_0" + std::to_string(i) +
                 "\", \"during\": 5}}";
    Start(MainList(steps));
    ASSERT_EQ(g_TutorialMgr.GetMainSeq().size(), 10u);
    Steps(1);
    EXPECT_EQ(rig.Audio().CurrentMusic(), "intro_music.mp3");
    EXPECT_TRUE(g_TutorialMgr.IsCutScene());
    g_TutorialMgr.SkipCutScene();
    // The target index is fixed and not clipped to the script: ten steps are loaded, yet the index
    // lands on 43, where there is no step to run.
    EXPECT_EQ(g_TutorialMgr.m_nMainIndex, 43);
    EXPECT_FALSE(rig.Audio().MusicPlaying()) << "a skipped sound step stops the music";
    for (int i = 1; i <= 9; ++i)
    {
        pf::SceneNode* picture = Node(("intro_0" + std::to_string(i)).c_str());
        ASSERT_NE(picture, nullptr) << i;
        EXPECT_FALSE(picture->isVisible()) << i;
    }
    EXPECT_TRUE(Node("intro_10")->isVisible()) << "no step named it";
    Steps(2);
    EXPECT_EQ(g_TutorialMgr.m_nMainIndex, 43) << "past the end nothing runs";
}

TEST_F(TutorialMgrTest, TheCutSceneIsTheFirst43Steps)
{
    const struct
    {
        int index;
        bool cutScene;
    } cases[] = {{0, true}, {42, true}, {43, false}, {60, false}};
    for (const auto& c : cases)
    {
        // The answer depends on the index alone, so no script is started; 42 and 43 are the two
        // sides of the boundary.
        g_TutorialMgr.m_nMainIndex = c.index;
        EXPECT_EQ(g_TutorialMgr.IsCutScene(), c.cutScene) << c.index;
    }
}

TEST_F(TutorialMgrTest, NamesKeepTheirFirstEntry)
{
    Start(MainList(Waiting(1)));
    pf::SceneNode* first = Node("skip_button");
    ASSERT_NE(first, nullptr);
    pf::Ref<pf::SceneNode> second(pf::SceneNode::create());
    // Three entries that must be refused: a name already taken, an empty name and a null node. An
    // overwrite would hand later steps a different node under the same name.
    g_TutorialMgr.AddToNodeMap("skip_button", second.get());
    g_TutorialMgr.AddToNodeMap("", second.get());
    g_TutorialMgr.AddToNodeMap("other", nullptr);
    EXPECT_EQ(Node("skip_button"), first);
    EXPECT_EQ(Node(""), nullptr);
    EXPECT_EQ(Node("other"), nullptr);
    EXPECT_EQ(Node("Skip_button"), nullptr) << "exact names only";

    UserInfor* player = g_TutorialMgr.GetUserInforFromMap("my_character");
    ASSERT_NE(player, nullptr);
    g_TutorialMgr.AddToUserInfoMap("my_character", g_TutorialMgr.GetUserInforFromMap("bot_01"));
    g_TutorialMgr.AddToUserInfoMap("ghost", nullptr);
    EXPECT_EQ(g_TutorialMgr.GetUserInforFromMap("my_character"), player);
    EXPECT_EQ(g_TutorialMgr.GetUserInforFromMap("ghost"), nullptr);
}

TEST_F(TutorialMgrTest, AStraightAheadPointIsTheScreenCentre)
{
    pf::Ref<pf::ViewCamera> camera(pf::ViewCamera::createPerspective(60.0f, 960.0f / 540.0f, 0.5f, 1000.0f));
    camera->setPosition3D(pf::Float3(3, 4, 5));
    Cloud::CameraData::SetCamera(camera.get());
    // The camera is unrotated at (3, 4, 5) and looks down negative z, so this point lies 25 units
    // straight ahead and lands on half of 960 by 540, which is (480, 270).
    const pf::Float2 centre = Convert(pf::Float3(3, 4, -20));
    EXPECT_NEAR(centre.x, 480.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 270.0f, 1e-3f);
    const pf::Float2 above = Convert(pf::Float3(3, 6, -20));
    EXPECT_GT(above.y, 270.0f) << "the origin is at the bottom left";
    // The camera belongs to a local reference, so the shared pointer is cleared before the test
    // returns.
    Cloud::CameraData::SetCamera(nullptr);
}

TEST_F(TutorialMgrTest, TheNextButtonEndsTheWaitOnlyWhenItIsTheTarget)
{
    Start(MainList(R"({"k": "wait_touch", "s": {"target_ui": "wait_button"}}, {"k": "wait"})"));
    auto* next = dynamic_cast<pf::Button*>(Node("wait_button"));
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isVisible());
    Steps(2);
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(g_TutorialMgr.m_pWaitTouchTarget, next);
    EXPECT_EQ(g_TutorialMgr.m_nMainIndex, 0) << "the step waits for the touch";

    // Each call misses one condition: the first has the right node but the wrong event, the second
    // the right event but the wrong node.
    g_TutorialMgr.WaitTouchCallback(next, TouchEventType::Began);
    g_TutorialMgr.WaitTouchCallback(Node("skip_button"), TouchEventType::Ended);
    EXPECT_EQ(g_TutorialMgr.m_nMainIndex, 0);

    g_TutorialMgr.Update(0.0f);
    rig.Click(next);
    EXPECT_FALSE(next->isVisible());
    EXPECT_EQ(g_TutorialMgr.m_pWaitTouchTarget, nullptr);
    EXPECT_EQ(g_TutorialMgr.m_nMainIndex, 1);
}

TEST_F(TutorialMgrTest, TheSkipButtonEndsTheCurrentStep)
{
    // Delays of 100 s cannot run out within these few steps, so a change of index comes from the
    // skip paths.
    Start(MainList(
        R"({"k": "delay", "s": {"during": 100}}, {"k": "delay", "s": {"during": 100}}, {"k": "wait"})"));
    auto* skip = dynamic_cast<pf::Button*>(Node("skip_button"));
    ASSERT_NE(skip, nullptr);
    Steps(1);
    g_TutorialMgr.SkipCallback(skip, TouchEventType::Ended);
    EXPECT_EQ(g_TutorialMgr.m_nMainIndex, 0) << "a hidden button does nothing";

    g_TutorialMgr.ShowSkipButton(true);
    rig.Click(skip);
    EXPECT_FALSE(skip->isVisible());
    EXPECT_EQ(g_TutorialMgr.m_nMainIndex, 1);

    // While any touch moves the script the button stays; the key of the same effect needs it shown.
    Steps(1);
    g_TutorialMgr.m_bSkipByTouch = true;
    g_TutorialMgr.ShowSkipButton(true);
    // A code other than kSkipKeyCode is ignored even while the button is shown.
    g_TutorialMgr.SkipCallbackbyKeyBoard(141, nullptr);
    EXPECT_EQ(g_TutorialMgr.m_nMainIndex, 1);
    g_TutorialMgr.SkipCallbackbyKeyBoard(TutorialMgr::kSkipKeyCode, nullptr);
    EXPECT_TRUE(skip->isVisible());
    EXPECT_EQ(g_TutorialMgr.m_nMainIndex, 2);

    // At the end of the main sequence nothing moves.
    g_TutorialMgr.m_nMainIndex = 3;
    g_TutorialMgr.NextTutorial();
    g_TutorialMgr.SkipCallback(skip, TouchEventType::Ended);
    EXPECT_EQ(g_TutorialMgr.m_nMainIndex, 3);
}

TEST_F(TutorialMgrTest, TheStartValuesAndTheClearedFlags)
{
    // Dirtied before Start() so the checks below show that Initialize() resets them and does not
    // lean on a fresh manager.
    g_TutorialMgr.m_bEnableMove = g_TutorialMgr.m_bSkipByTouch = g_TutorialMgr.m_bAutoAttackRotate = true;
    g_TutorialMgr.m_nThreadStart = 2;
    Start(MainList(Waiting(1)));
    EXPECT_EQ(g_TutorialMgr.m_pScene, scene.get());
    EXPECT_EQ(g_TutorialMgr.m_vStartPos, pf::Float3(-4, 0, -140));
    EXPECT_EQ(g_TutorialMgr.m_vStartDir, pf::Float3(0, 0, 1));
    EXPECT_TRUE(g_TutorialMgr.m_bEnablePump);
    EXPECT_TRUE(g_TutorialMgr.m_bEnemyRespawn);
    EXPECT_EQ(g_TutorialMgr.m_nKillTarget, 6);
    EXPECT_FALSE(g_TutorialMgr.m_bEnableMove);
    EXPECT_FALSE(g_TutorialMgr.m_bSkipByTouch);
    EXPECT_FALSE(g_TutorialMgr.m_bAutoAttackRotate);
    EXPECT_EQ(g_TutorialMgr.m_nThreadStart, -1);

    // Release() also undoes what Initialize() sets: the pump flag goes off and the start position
    // returns to its default. Of the values checked here, m_nKillTarget alone survives.
    g_TutorialMgr.Release();
    EXPECT_EQ(g_TutorialMgr.m_pScene, nullptr);
    EXPECT_TRUE(g_TutorialMgr.GetMainSeq().empty());
    EXPECT_EQ(Node("white_layercolor"), nullptr);
    EXPECT_FALSE(g_TutorialMgr.m_bEnablePump);
    EXPECT_EQ(g_TutorialMgr.m_vStartPos, pf::Float3());
    EXPECT_EQ(g_TutorialMgr.m_nKillTarget, 6) << "the goal stays";
}

} // namespace
