// A tutorial battle as the title starts it: the sample script's opening plays to its end, the leave
// warning skips the cut scene and then leaves, and the script's end leaves the battle too.
#include "App/CommonFunc.h"
#include "App/FrameworkScene.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Guide/TutorialMgr.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "UI/Foundation/UIMediatorGame.h"
#include "UI/Game/UIExitWarning.h"
#include "support/BattleStatics.h"
#include "support/OfflineServerRig.h"

#include "pf/Prefs.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <string_view>

namespace
{

class TutorialBattleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UIMediatorGame::ResetTable();
        bottom = pf::ScreenRoot::create();
        rig.Stage().runWithScene(bottom);
        rig.Advance();
        title = pf::Ref<LobbyScene>(pf::Create<LobbyScene>());
        Common::SetLobbyScene(title.get());
        Cloud::NetData::SetIsOffline(false);
        Cloud::GameData::SetIsTutorial(true);
        rig.Prefs().SetBool("NewTTR", true);
        server.AddMe(0, 3);
    }
    void TearDown() override
    {
        if (GameScene* battle = Cloud::MapData::GetGameScene())
            battle->ClearUsers();
        Cloud::MapData::SetGameScene(nullptr);
        Common::SetLobbyScene(nullptr);
        g_TutorialMgr.Clear();
        Cloud::GameData::SetIsTutorial(false);
        title.reset();
        host.reset();
    }

    // The battle made and pushed the way the title does for the tutorial.
    GameScene* Start()
    {
        host = GameScene::createScene();
        if (host.get() == nullptr)
            return nullptr;
        auto* battle = dynamic_cast<GameScene*>(host->getChildByTag(0));
        Cloud::MapData::SetGameScene(battle);
        rig.Stage().pushScene(host.get());
        rig.Advance();
        return battle;
    }
    pf::SceneNode* Node(const char* name) const { return g_TutorialMgr.GetNodeFromNodeMap(name); }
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

    pf::test::Rig rig;
    testsupport::BattleStatics statics;
    testsupport::OfflineServerRig server;
    pf::ScreenRoot* bottom = nullptr;
    pf::Ref<LobbyScene> title;
    pf::Ref<FrameworkScene> host;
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
    EXPECT_TRUE(g_TutorialMgr.IsCutScene());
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
}

TEST_F(TutorialBattleTest, TheEndOfTheScriptLeavesTheBattle)
{
    GameScene* battle = Start();
    ASSERT_NE(battle, nullptr);
    g_TutorialMgr.GameEnd(nullptr);
    EXPECT_EQ(Cloud::GameData::GetGameState(), 3);
    EXPECT_EQ(Cloud::NetData::GetMessageMode(), 1);
    EXPECT_FALSE(Cloud::GameData::GetIsTutorial());
    EXPECT_FALSE(rig.Prefs().GetBool("NewTTR", true));
    EXPECT_EQ(rig.Audio().CurrentMusic(), "intro.mp3");
    rig.Advance();
    EXPECT_EQ(rig.Stage().getRunningScene(), bottom);
}

} // namespace
