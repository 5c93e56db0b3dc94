// A tutorial battle as the title starts one for a new player: the battle scene made and pushed over
// a title, the sample tables loaded, the account's controls at their default places.
#pragma once

#include "App/CommonFunc.h"
#include "App/FrameworkScene.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Common/UserInfor.h"
#include "Guide/TutorialMgr.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "UI/Foundation/UIMediatorGame.h"
#include "support/BattleStatics.h"
#include "support/OfflineServerRig.h"

#include "pf/Prefs.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Widgets.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport
{

class TutorialBattleFixture : public ::testing::Test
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
        // The cast walks and fires by the sample tables, as in the game.
        ASSERT_TRUE(ReferenceManager::Item.Initialize());
        ASSERT_TRUE(ReferenceManager::Character.Initialize());
        // The account's settings as a new player's start-up leaves them: the controls at their
        // default places, the view turning at speed 1.
        savedAccount = *Common::GetMyClientData();
        Common::MyClient::ResetAllButtonPosition(false);
        Common::GetMyClientData()->fCameraSpeed = 1.0f;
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
        ReferenceManager::Item.Release();
        ReferenceManager::Character.Release();
        *Common::GetMyClientData() = savedAccount;
    }

    // The battle made and pushed the way the title does for the tutorial, on the sample story or
    // the one the test wrote.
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
    // The same on a main list of the test's own.
    GameScene* Start(const std::string& mainList)
    {
        if (!rig.WriteFixture(TutorialMgr::kScriptFile, "{\"tutorial_info\": [[" + mainList + "]]}"))
            return nullptr;
        return Start();
    }
    static pf::SceneNode* Node(const char* name) { return g_TutorialMgr.GetNodeFromNodeMap(name); }
    static pf::Button* Button(const char* name) { return dynamic_cast<pf::Button*>(Node(name)); }
    static UserInfor& User(const char* name) { return *g_TutorialMgr.GetUserInforFromMap(name); }

    pf::test::Rig rig;
    testsupport::BattleStatics statics;
    testsupport::OfflineServerRig server;
    pf::ScreenRoot* bottom = nullptr;
    pf::Ref<LobbyScene> title;
    pf::Ref<FrameworkScene> host;
    MyClientData savedAccount;
};

} // namespace testsupport
