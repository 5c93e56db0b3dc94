// A tutorial battle as the title starts it: the sample script's opening plays to its end, the leave
// warning skips the cut scene and then leaves, and the script's end leaves the battle too.
#include "tutorial/TutorialBattleFixture.h"

#include "Cloud/CameraData.h"
#include "Common/UserInfoManager.h"
#include "UI/Game/UIExitWarning.h"

#include "pf/Sound.h"
#include "pf/Visual2D.h"

#include <cmath>
#include <string_view>

namespace
{

class TutorialBattleTest : public testsupport::TutorialBattleFixture
{
protected:
    std::size_t Plays(std::string_view file)
    {
        std::size_t count = 0;
        for (const auto& effect : rig.Audio().Effects())
            count += std::string_view(effect.file) == file ? 1 : 0;
        return count;
    }
    UIExitWarning* OpenLeaveWarning(GameScene& battle)
    {
        auto* exit = dynamic_cast<pf::Button*>(Node("exit_btn"));
        if (exit == nullptr)
            return nullptr;
        battle.menuExitCallback(exit, pf::Widget::TouchEventType::Ended);
        // Made anew each time: the newest shown one.
        UIExitWarning* shown = nullptr;
        for (pf::SceneNode* child : battle.getChildren())
            if (auto* warning = dynamic_cast<UIExitWarning*>(child);
                warning != nullptr && warning->isVisible())
                shown = warning;
        return shown;
    }
    static std::string Text(UIExitWarning& warning)
    {
        return warning.Get<pf::Label>("DescLabel")->getString();
    }
};

TEST_F(TutorialBattleTest, TheOpeningPlaysFromTheWhiteLayerToTheFirstPicture)
{
    GameScene* battle = Start();
    ASSERT_NE(battle, nullptr);
    ASSERT_GE(g_TutorialMgr.GetMainSeq().size(), static_cast<std::size_t>(TutorialMgr::kCutSceneSteps));
    pf::SceneNode* white = Node("white_layercolor");
    pf::SceneNode* first = Node("intro_01");
    ASSERT_TRUE(white && first);
    EXPECT_TRUE(white->isVisible());
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(white->getParent(), battle);
    EXPECT_GT(white->getLocalZOrder(), first->getLocalZOrder());
    EXPECT_TRUE(g_TutorialMgr.IsCutScene());

    rig.AdvanceTime(0.5f);
    EXPECT_EQ(rig.Audio().CurrentMusic(), "tutorial_intro.mp3");
    rig.AdvanceTime(2.5f);
    EXPECT_FALSE(white->isVisible()) << "the white layer has faded away";
    EXPECT_TRUE(first->isVisible());
    rig.AdvanceTime(2.0f);
    EXPECT_EQ(Plays("page.ogg"), 1u);
    EXPECT_FALSE(first->isVisible()) << "the first page has turned";
    EXPECT_TRUE(Node("intro_02")->isVisible());

    // The pages turn by themselves; the black layer goes last and the Next button waits over the battle.
    rig.AdvanceTime(40.0f);
    EXPECT_FALSE(Node("black_bg_layercolor")->isVisible());
    auto* next = dynamic_cast<pf::Button*>(Node("wait_button"));
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(g_TutorialMgr.m_pWaitTouchTarget, next);
    EXPECT_EQ(Node("intro_06")->getPosition().y, 270.0f) << "the sixth picture slid up onto the screen";
    EXPECT_FALSE(g_TutorialMgr.IsCutScene()) << "the opening is over; Next begins the lessons";
    EXPECT_FALSE(Node("skip_button")->isVisible());
    EXPECT_FALSE(Node("move_sprite")->isVisible());
    rig.Click(next);
    rig.AdvanceTime(0.2f);
    EXPECT_FALSE(g_TutorialMgr.IsCutScene());
    EXPECT_EQ(rig.Audio().CurrentMusic(), "tutorial_battle.mp3");
}

TEST_F(TutorialBattleTest, TheLeaveWarningSkipsTheCutSceneFirstAndThenLeaves)
{
    GameScene* battle = Start();
    ASSERT_NE(battle, nullptr);
    rig.AdvanceTime(1.0f);
    UIExitWarning* warning = OpenLeaveWarning(*battle);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(Text(*warning), ReferenceManager::Language.GetString(542));
    rig.Click(warning->Get<pf::Button>("OKButton"));
    rig.AdvanceTime(0.5f);
    EXPECT_FALSE(g_TutorialMgr.IsCutScene());
    EXPECT_GE(g_TutorialMgr.m_nMainIndex, TutorialMgr::kCutSceneSteps);
    EXPECT_FALSE(Node("white_layercolor")->isVisible());
    EXPECT_FALSE(Node("intro_01")->isVisible());
    EXPECT_FALSE(Node("black_bg_layercolor")->isVisible());
    EXPECT_TRUE(Cloud::GameData::GetIsTutorial());
    EXPECT_EQ(rig.Stage().getRunningScene(), host.get());

    warning = OpenLeaveWarning(*battle);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(Text(*warning), ReferenceManager::Language.GetString(529));
    rig.Click(warning->Get<pf::Button>("OKButton"));
    rig.Advance();
    EXPECT_FALSE(Cloud::GameData::GetIsTutorial());
    EXPECT_FALSE(rig.Prefs().GetBool("NewTTR", true));
    EXPECT_EQ(rig.Stage().getRunningScene(), bottom);
    rig.Prefs().ReloadFromDisk();
    EXPECT_FALSE(rig.Prefs().GetBool("NewTTR", true)) << "stored at once, as a process ended now finds it";
}

// Skipping the opening leaves nothing of it in the way: the Next button waits alone, and after it
// each lesson needs its own action, the stick walking the player.
TEST_F(TutorialBattleTest, AfterASkippedOpeningEachLessonWaitsForItsOwnAction)
{
    GameScene* battle = Start();
    ASSERT_NE(battle, nullptr);
    rig.AdvanceTime(2.0f);
    UIExitWarning* warning = OpenLeaveWarning(*battle);
    ASSERT_NE(warning, nullptr);
    rig.Click(warning->Get<pf::Button>("OKButton"));
    rig.AdvanceTime(1.0f);
    ASSERT_FALSE(g_TutorialMgr.IsCutScene());
    EXPECT_FALSE(Node("skip_button")->isVisible()) << "the opening's skip button went with it";

    auto* next = dynamic_cast<pf::Button*>(Node("wait_button"));
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isVisible());
    EXPECT_FALSE(Node("move_sprite")->isVisible()) << "no lesson starts under the Next button";
    rig.Click(next);
    rig.AdvanceTime(0.5f);
    EXPECT_FALSE(next->isVisible());
    EXPECT_EQ(rig.Audio().CurrentMusic(), "tutorial_battle.mp3");

    // The move lesson: the stick pushed up walks the player.
    ASSERT_TRUE(Node("move_sprite")->isVisible());
    UserInfor* me = UserInfoManager::MyClient;
    ASSERT_NE(me, nullptr);
    const pf::Float3 from = me->vPosition;
    rig.TouchBegin(0, {150, 150});
    rig.TouchMove(0, {150, 220});
    rig.AdvanceTime(1.5f);
    rig.TouchEnd(0, {150, 220});
    const float walked = std::hypot(me->vPosition.x - from.x, me->vPosition.z - from.z);
    EXPECT_GT(walked, 1.0f) << "the stick moves the player";

    // The turn lesson waits for a turn, however long the player waits.
    for (int i = 0; i < 40 && !Node("rotate_sprite")->isVisible(); ++i)
        rig.AdvanceTime(0.25f);
    ASSERT_TRUE(Node("rotate_sprite")->isVisible());
    rig.AdvanceTime(5.0f);
    EXPECT_TRUE(Node("rotate_sprite")->isVisible()) << "no turn, no end of the lesson";
    const float yaw = Cloud::CameraData::GetCameraAngleX();
    rig.TouchBegin(1, {700, 270});
    for (int i = 1; i <= 6; ++i)
    {
        rig.AdvanceTime(0.25f);
        rig.TouchMove(1, {700.0f + 15.0f * static_cast<float>(i), 270});
    }
    rig.TouchEnd(1, {790, 270});
    rig.AdvanceTime(0.5f);
    EXPECT_NE(Cloud::CameraData::GetCameraAngleX(), yaw) << "the drag turned the view";
    EXPECT_FALSE(Node("rotate_sprite")->isVisible()) << "the turn ended the lesson";

    // The jump lesson waits for the jump button.
    for (int i = 0; i < 40 && !Node("jump_black_layer")->isVisible(); ++i)
        rig.AdvanceTime(0.25f);
    ASSERT_TRUE(Node("jump_black_layer")->isVisible());
    rig.AdvanceTime(3.0f);
    EXPECT_TRUE(Node("jump_black_layer")->isVisible()) << "no jump, no end of the lesson";
    auto* jump = dynamic_cast<pf::Button*>(Node("jump_btn"));
    ASSERT_NE(jump, nullptr);
    rig.Click(jump);
    rig.AdvanceTime(0.5f);
    EXPECT_FALSE(Node("jump_black_layer")->isVisible()) << "the jump ended the lesson";
}

// The skip gives every step of the opening its lasting effect, the one the story goes on at too.
TEST_F(TutorialBattleTest, SkippingTheOpeningSkipsTheStepItGoesOnAt)
{
    std::string story;
    for (int i = 0; i < TutorialMgr::kCutSceneSteps; ++i)
        story += R"({"k": "delay", "s": {"during": 30}},)";
    // Its skip hides the picture; running it only starts a slow move.
    story +=
        R"({"k": "action", "s": {"sub_type": "moveto", "target_ui": "intro_01", "target_pos": "0,0", "during": 30}},
                {"k": "wait"})";
    GameScene* battle = Start(story);
    ASSERT_NE(battle, nullptr);
    rig.AdvanceTime(1.0f);
    ASSERT_TRUE(Node("intro_01")->isVisible());
    UIExitWarning* warning = OpenLeaveWarning(*battle);
    ASSERT_NE(warning, nullptr);
    rig.Click(warning->Get<pf::Button>("OKButton"));
    rig.AdvanceTime(0.5f);
    EXPECT_EQ(g_TutorialMgr.m_nMainIndex, TutorialMgr::kCutSceneSteps);
    EXPECT_FALSE(Node("intro_01")->isVisible());
}

TEST_F(TutorialBattleTest, TheEndOfTheScriptLeavesTheBattle)
{
    GameScene* battle = Start();
    ASSERT_NE(battle, nullptr);
    // The markers kept out of the scene, watched past the battle.
    pf::Ref<pf::SceneNode> billboard(Node("dialog_billboard"));
    pf::Ref<pf::SceneNode> mark(g_TutorialMgr.m_pTargetMark1);
    ASSERT_NE(billboard.get(), nullptr);
    ASSERT_NE(mark.get(), nullptr);
    g_TutorialMgr.GameEnd(nullptr);
    EXPECT_EQ(Cloud::GameData::GetGameState(), 3);
    EXPECT_EQ(Cloud::NetData::GetMessageMode(), 1);
    EXPECT_FALSE(Cloud::GameData::GetIsTutorial());
    EXPECT_FALSE(rig.Prefs().GetBool("NewTTR", true));
    EXPECT_EQ(rig.Audio().CurrentMusic(), "intro.mp3");
    rig.Advance();
    EXPECT_EQ(rig.Stage().getRunningScene(), bottom);
    rig.Prefs().ReloadFromDisk();
    EXPECT_FALSE(rig.Prefs().GetBool("NewTTR", true)) << "stored at once, as a process ended now finds it";

    // Once the battle is gone the tutorial keeps nothing of it: no name points into it, and the
    // markers it held are let go rather than kept until the next tutorial or the program's end.
    host.reset();
    EXPECT_EQ(g_TutorialMgr.GetScene(), nullptr);
    EXPECT_EQ(Node("white_layercolor"), nullptr);
    EXPECT_EQ(Node("dialog_billboard"), nullptr);
    EXPECT_EQ(billboard->referenceCount(), 1u);
    EXPECT_EQ(mark->referenceCount(), 1u);
}

} // namespace
