#include "support/BattleStatics.h"

#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Guide/TutorialMgr.h"
#include "Hero/CBuffManager.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/Skill.h"
#include "Map/GridMap.h"
#include "Map/UtilMap.h"
#include "Map/VillageGridMgr.h"
#include "Mode/AssaultMode.h"
#include "Mode/IceBangMode.h"
#include "Mode/KillDevilMode.h"
#include "Mode/ModeMgr.h"
#include "System/MapLoadSystem.h"
#include "System/MapObjects.h"
#include "System/ObserverCamera.h"
#include "System/RayTestInfo.h"
#include "System/Recoil.h"
#include "System/Spread.h"
#include "System/UpdateCounterSystem.h"
#include "Title/LobbyScene.h"
#include "UI/Foundation/UIMediatorGame.h"
#include "UtilFunction/UtilAnimation.h"

namespace testsupport
{

void BattleStatics::Reset()
{
    delete GameScene::mediator;
    GameScene::mediator = nullptr;

    // The map slots first: the store's reset below forgets their skies without releasing them.
    UtilMap::RemoveAllMapDatas();
    MapLoadSystem::ResetSlotBuilders();
    for (int slot = 0; slot < Cloud::MapData::kMapSlotCount; ++slot)
        Cloud::MapData::GetGridMap(static_cast<unsigned char>(slot))->clear();
    Cloud::MapData::SetAmbientLight(nullptr);

    Cloud::GameData::Init();
    Cloud::GameData::InitEx();
    Cloud::CharData::Init();
    Cloud::GUIData::Init();
    Cloud::GUIData::InitEx();
    // The HUD nodes of an earlier scene are gone with it.
    Cloud::GUIData::SetDirectionBackgroundSprite(nullptr);
    Cloud::GUIData::SetDirectionSprite(nullptr);
    Cloud::InputData::SetChattingButton(nullptr);
    Cloud::InputData::SetShootButton(nullptr);
    Cloud::InputData::Init();
    Cloud::InputData::InitEx();
    Cloud::CameraData::Init();
    // The view the last camera left, which the battle's reset keeps.
    Cloud::CameraData::SetIsCameraFrontAttached(false);
    Cloud::CameraData::SetCameraAngleX(0.0f);
    Cloud::CameraData::SetCameraAngleY(0.0f);
    Cloud::CameraData::SetCameraZoom(0.0f);
    Cloud::MapData::Init();
    Cloud::NetData::ResetForTest();
    Cloud::GameData::SetIsTutorial(false);
    // The login's switch, which the stores' resets keep: a test that chose the list form leaves it.
    Cloud::GameData::SetIsOptimizeTest(true);
    Cloud::GameData::SetGameState(0);
    Cloud::GameData::SetGameTime(0.0f);
    Cloud::GameData::SetAITime(0.0f);
    Cloud::GameData::SetLobbyGameTime(0);
    // The scores outlast the resets above: a match's start sets them.
    Cloud::GameData::SetSarnPoint(0);
    Cloud::GameData::SetTormoPoint(0);
    Cloud::GameData::SetSnailSarnPoint(0);
    Cloud::GameData::SetSnailTormoPoint(0);
    Cloud::MapData::SetGameScene(nullptr);
    Cloud::MapData::SetTownScene(nullptr);
    Cloud::MapData::SetMapType(0);
    Cloud::MapData::SetMode(0);
    Cloud::MapData::SetNextMapType(0);
    Cloud::MapData::SetNextMode(0);
    Cloud::MapData::SetStageType(0);
    Cloud::MapData::ClearDropItemInformations();

    UpdateCounterSystem::Reset();
    Spread::Clear();
    Recoil::Clear();
    MapObjects::Clear();
    ObserverCamera::ClearObserverUserInfoAndViewState(true);
    g_EntityObjectManager.Release();
    g_BuffManager.Release();
    g_BuffManager.SetGameScene(nullptr);
    // A test's own manager takes the pointer with it when it goes.
    CBuffManager::m_pThis = &g_BuffManager;
    g_TutorialMgr.Clear();
    Skill::ResetSkillData();
    // The clips a lobby registered stay for the process; a test starts without them.
    UtilAnimation::ReleaseAnimations();
    if (VillageGridMgr::m_pSingleton != nullptr)
        VillageGridMgr::m_pSingleton->Clear();
    g_vecRayTestInfos.clear();
    Mode::Mgr::GetBomb()->ResetData();
    Mode::Mgr::GetIceBang()->Reset(nullptr);
    Mode::Mgr::GetIceBang()->Release();
    Mode::Mgr::GetEscort()->Reset(nullptr, 0);
    Mode::Mgr::GetEscort()->Release();
    Mode::Mgr::GetAssault()->Reset(nullptr);
    // A loaded map's bottle goes with its battle.
    Mode::Mgr::GetAssault()->Release();
    // The cans and bottles are a test's own nodes: forgotten first, then every can at home.
    Mode::Mgr::GetCaptureSarn()->Release();
    Mode::Mgr::GetCaptureSarn()->Reset(nullptr);
    Mode::Mgr::GetSpray()->Release();
    // Snails are a test's own nodes; the mode's targets and effect pools go with it.
    Mode::Mgr::GetEscort()->SetSnailModel(0, nullptr);
    Mode::Mgr::GetEscort()->SetSnailModel(1, nullptr);
    Mode::Mgr::GetKillDevil()->DeleteAllTargets();
    // The range's round points into its tables.
    Mode::m_pCurSingleShootingGameInfo = nullptr;
    // The modes' notices of this match, cleared by a match's start.
    for (bool* shown :
         {Mode::notifyPoint3, Mode::notifyPoint6, Mode::notifyPoint9, Mode::notifyPoint25,
          Mode::notifyPoint50, Mode::notifyPoint75, Mode::notifyPointFiveOrMore, Mode::notifyPointTenOrMore})
        shown[0] = shown[1] = false;
    UserInfoManager::MyClient = nullptr;
    LobbyScene::mailMapReleaseFree = false;
}

} // namespace testsupport
