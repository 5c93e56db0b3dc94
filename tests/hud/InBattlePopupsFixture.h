// A battle scene on a running screen, without its initialisation, with a local player and the
// in-battle menu and options popups: the account record, the tutorial and the event schedule are
// put back afterwards.
#pragma once

#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Events/EventMgr.h"
#include "Guide/TutorialMgr.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Game/UIPopupIngameMenu.h"
#include "UI/Game/UIPopupIngameOptionSetting.h"
#include "support/BattleStatics.h"
#include "support/Managers.h"

#include "pf/Device.h"
#include "pf/Prefs.h"
#include "pf/Scene.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace hudtest
{

// Records the battle's services that the popups call.
class PopupSpyScene : public GameScene
{
public:
    // The overrides only count, so a popup's button can be pressed without opening a confirmation,
    // refreshing the battle's panels or starting a reload. The using declarations below make the
    // popup pointers reachable for the fixture.
    void CallMenu() override { ++leaveConfirmations; }
    void UpdateSettingUI() override { ++settingRefreshes; }
    void CallReload() override { ++reloads; }
    using GameScene::m_pPopupIngameMenu;
    using GameScene::m_pPopupIngameOption;
    using GameScene::m_pUIBRHUD;

    int leaveConfirmations = 0;
    int settingRefreshes = 0;
    int reloads = 0;
};

// Sets up a battle scene with one local player and leaves the popups to the tests, which make them
// with MakeOptions and MakeMenu once the state they need is in place.
class InBattlePopupsFixture : public ::testing::Test
{
protected:
    // The fake wall clock stands at this second, and event times are given relative to it.
    static constexpr std::int64_t kNow = 1800000000;

    void SetUp() override
    {
        // The copy is taken before the sound flags are changed, so TearDown puts back the real
        // values.
        saved = Common::myClientData;
        // Sound must be on for a click to reach the recorder that Clicks reads.
        Common::myClientData.bMusicOff = Common::myClientData.bEffectOff = false;
        Manager::Initialize();
        // The battle stands over another screen, as over the town.
        below = pf::ScreenRoot::create();
        // The lower screen has to be running before the battle is pushed, so that there is a
        // screen to return to when the battle is popped.
        rig.Stage().runWithScene(below);
        rig.Advance();
        root = pf::ScreenRoot::create();
        rig.Stage().pushScene(root);
        rig.Advance();
        scene = new PopupSpyScene();
        root->addChild(scene, 0, 0);
        // The parent now holds the scene, so the reference from new is given up here.
        scene->release();
        Cloud::MapData::SetGameScene(scene);
        Cloud::MapData::SetMode(1);
        me = Manager::User()->AllocUser(7);
        me->uUserSeq = 7;
        me->btWeapon1 = 3;
        UserInfoManager::MyClient = me;
        pf::Clock::Get().SetFake(true);
        pf::Clock::Get().SetWallSeconds(kNow);
    }

    void TearDown() override
    {
        // The pointer leads to a user in the registry, so it is cleared before Manager::Finalize
        // ends the registry.
        UserInfoManager::MyClient = nullptr;
        g_TutorialMgr.Clear();
        testsupport::DeleteManager(EventMgr::getInstance());
        testsupport::BattleStatics::Reset();
        Manager::Finalize();
        Common::myClientData = saved;
    }

    UIPopupIngameOptionSetting* MakeOptions()
    {
        auto* options = UIFactory::CreateUI<UIPopupIngameOptionSetting>();
        if (options == nullptr)
            return nullptr;
        // The popup is both tagged and stored in the scene's member, so code that looks it up
        // either way finds the same one. Null is returned before this if the creation failed, and
        // the caller has to check.
        scene->addChild(options, options->getLocalZOrder(), GameScene::kTagIngameOption);
        scene->m_pPopupIngameOption = options;
        return options;
    }

    UIPopupIngameMenu* MakeMenu()
    {
        auto* menu = UIFactory::CreateUI<UIPopupIngameMenu>();
        if (menu == nullptr)
            return nullptr;
        scene->addChild(menu, menu->getLocalZOrder(), GameScene::kTagIngameMenu);
        scene->m_pPopupIngameMenu = menu;
        return menu;
    }

    // Makes event 22 (the aim-assist switch) open and available to the player.
    static void OpenAimAssistEvent()
    {
        EventInfor info;
        info.iEvent = 22;
        // The event is open from 10 s before to 10 s after the fake time, so this depends on the
        // clock that SetUp has fixed.
        info.llStartTime = kNow - 10;
        info.llEndTime = kNow + 10;
        EventMgr::getInstance()->SetEventInfor(info);
    }

    // The count covers the whole log, not just the calls since the last check.
    int Clicks() const
    {
        const auto& log = pf::AudioRecorder::Get().Log();
        return static_cast<int>(std::count_if(log.begin(), log.end(),
                                              [](const auto& call) { return call.file == "button.ogg"; }));
    }

    pf::test::Rig rig;
    testsupport::BattleStatics statics;
    MyClientData saved;
    pf::ScreenRoot* below = nullptr;
    pf::ScreenRoot* root = nullptr;
    PopupSpyScene* scene = nullptr;
    UserInfor* me = nullptr;
};

} // namespace hudtest
