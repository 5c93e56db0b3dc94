// Restarting a match on the same battle scene: the next round of a friend match, a restarted offline
// match, the range after a new map, a new bomb round.
#include "Battle/GameScene.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Battle/ItemManager.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/GameSessionData.h"
#include "Common/ItemUtil.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/CEffectMgr.h"
#include "Hero/CBuffManager.h"
#include "Hero/CEntityObjectMgr.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemPacketSend.h"
#include "System/CharStatusCalculator.h"
#include "System/Grenade.h"
#include "System/MapLoadSystem.h"
#include "System/MapObjects.h"
#include "System/ObserverCamera.h"
#include "System/UpdateCounterSystem.h"
#include "Title/LobbyScene.h"
#include "UI/Foundation/UIMediatorGame.h"
#include "UI/Game/UIBuff.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

namespace
{
// Release and Initialize run on the same object, so the singleton stays where it is and only its
// contents start over. Without a manager there is nothing to reset.
void ResetBuffs()
{
    if (CBuffManager::m_pThis == nullptr)
        return;
    CBuffManager::m_pThis->Release();
    CBuffManager::m_pThis->Initialize();
}

// The scene is handed over last, after Initialize, so the manager leaves this function bound to
// the scene that is being restarted.
void ResetEntities(GameScene* scene)
{
    if (CEntityObjectMgr::m_pThis == nullptr)
        return;
    CEntityObjectMgr::m_pThis->Release();
    CEntityObjectMgr::m_pThis->Initialize();
    CEntityObjectMgr::m_pThis->SetGameScene(scene);
}

void ResetEffects()
{
    if (CEffectMgr::m_pThis == nullptr)
        return;
    CEffectMgr::m_pThis->Release();
    CEffectMgr::m_pThis->Initialize();
}

// Makes the next map and mode the current ones before loading, since LoadMap is given the map type
// just stored. Callers read GetMode only after this, otherwise their mode resets would run with
// the mode of the last match.
void LoadNextMapAndMode()
{
    Cloud::MapData::SetMapType(Cloud::MapData::GetNextMapType());
    Cloud::MapData::SetMode(Cloud::MapData::GetNextMode());
    MapLoadSystem::LoadMap(Cloud::MapData::GetMapType());
}

// Items on the map, the pump sound, the buff row, the ranking, the bottles and the kill-feed list.
void ResetFieldAndHud(GameScene& scene)
{
    if (ItemManager* items = Cloud::GameData::GetItemManager())
        items->InitItem();
    const int pumpSound = Cloud::GameData::GetPumpMotionSoundIndex();
    // An index of -1 means there is no sound to stop; cast to unsigned it would become 4294967295.
    if (pumpSound != -1)
        GameSoundMgr::s_inst.StopEffect(static_cast<std::uint32_t>(pumpSound));
    if (UIBuff* buffs = Cloud::GUIData::GetBuffUI())
        buffs->Init();
    scene.ResetSimpleRankingUI();
    scene.ResetBottle(true);
    if (auto* list = dynamic_cast<pf::ListView*>(scene.getChildByTag(GameScene::kTagKillFeedList)))
        list->removeAllItems();
}

// Every window of the match end, so that nothing of the last match shows in the next one.
void HideMatchEndWindows()
{
    if (GameScene::mediator == nullptr)
        return;
    for (const UITag::Game tag :
         {UITag::Game::UIGameEndPopupTrail, UITag::Game::UIGameResult, UITag::Game::UIGameEndLeague})
        if (GameScene::mediator->IsDisplayed(tag))
            GameScene::mediator->Hide(tag);
    GameScene::mediator->Hide(UITag::Game::UIGameEndNormal);
    GameScene::mediator->Hide(UITag::Game::UIGameEndClan);
}

void SendResetUnlessTutorial()
{
    if (!Cloud::GameData::GetIsTutorial())
        SystemPacketSend::ResetGame();
}
} // namespace

// Runs before the users are reset, because ReSpawn takes its current time from the game time: with
// the clock already at 0, the spawn times of the new round count from 0 as well. State 1 is the
// one ProcessBattleRoyalArea requires before it does anything.
void GameScene::ResetClocksAndRoundValues()
{
    Cloud::GameData::SetGameTime(0.0f);
    UpdateCounterSystem::Reset();
    Cloud::GameData::SetAITime(0.0f);
    Cloud::GameData::SetMVPUserIndex(0, 0);
    Cloud::GameData::SetMVPUserIndex(1, 0);
    Cloud::GameData::SetAcquiredEventItemCount(0);
    Cloud::GameData::SetSarnPointInAction(0);
    Cloud::GameData::SetTormoPointInAction(0);
    Cloud::GameData::SetSarnPoint(0);
    Cloud::GameData::SetTormoPoint(0);
    Cloud::GameData::SetSnailSarnPoint(0);
    Cloud::GameData::SetSnailTormoPoint(0);
    Cloud::GameData::SetGameState(1);
    Cloud::GameData::SetPumpMotionStartTime(0.0f);
    Cloud::CharData::SetSkillTime(0.0f);
}

// The order carries the restart: clocks first, then the map and mode, then the mode objects, then
// the users, whose respawn looks up spawn points and so needs the new map loaded.
void GameScene::ResetGame()
{
    GameSessionData::ClearSession();
    UtilModeCommon::ReleaseBattleRoyalMapDatas();
    ResetGrenadeCoolTime(true);
    Grenade::ResetProcessingSmoke();
    ResetClocksAndRoundValues();

    Cloud::InputData::SetIsTouchedMove(false);
    Cloud::InputData::SetJoystickTouchID(-1);
    const pf::Float2 keyPos = Cloud::GUIData::GetMoveKeyPos();
    // The stored position describes the left-hand layout. For the right-hand one x is mirrored: on
    // a screen 1280 wide a stored x of 200 becomes 1080, with y unchanged.
    const pf::Float2 stickPos =
        Common::GetMyClientData()->bMoveKeyDirectionLeft
            ? keyPos
            : pf::Float2{pf::Stage::Get().getVisibleSize().width - keyPos.x, keyPos.y};
    if (pf::ImageNode* back = Cloud::GUIData::GetDirectionBackgroundSprite())
        back->setPosition(stickPos);
    if (pf::ImageNode* knob = Cloud::GUIData::GetDirectionSprite())
        knob->setPosition(stickPos);

    LoadNextMapAndMode();
    const unsigned char mode = Cloud::MapData::GetMode();
    Mode::Mgr::GetAssault()->Reset(this);
    Mode::Mgr::GetEscort()->Reset(this, mode);
    Mode::Mgr::GetCaptureSarn()->Reset(this);
    Mode::Mgr::GetIceBang()->Reset(this);
    Mode::Mgr::GetKillDevil()->Reset(mode, Cloud::MapData::GetMapType());
    Mode::Mgr::GetSpray()->Reset();
    if (!Cloud::NetData::GetIsOffline())
        ObserverCamera::OnOffObserverHud(*this, false);

    GameModeLoad(mode);
    ResetScoreUI();
    ResetFillBottle();
    ClearReservedGameStatusAll();
    ResetBuffs();
    if (UserInfoManager* users = Manager::User())
        users->ForEach([this](UserInfor& user) { ResetUserForRound(user); });
    ResetFieldAndHud(*this);
    HideMatchEndWindows();
    ResetCoolTime(true);
    ResetEntities(this);
    ResetEffects();
    SendResetUnlessTutorial();
    ResetFMatchInfoUI();
    UpdatePossibleJump();
    HideMapLoadingScreen();
    MapObjects::Clear();
    Cloud::GameData::SetSendContribPacketTime(0.0f);
}

// Follows the same path as ResetGame but leaves the joystick, the smoke, the spray mode and the
// spectator HUD alone, and takes each user through ResetUserForBombRound instead of
// ResetUserForRound.
void GameScene::BombModeResetGame(bool sendReset)
{
    GameSessionData::ClearSession();
    UtilModeCommon::ReleaseBattleRoyalMapDatas();
    ResetGrenadeCoolTime(true);
    ResetClocksAndRoundValues();

    LoadNextMapAndMode();
    const unsigned char mode = Cloud::MapData::GetMode();
    Mode::Mgr::GetAssault()->Reset(this);
    Mode::Mgr::GetEscort()->Reset(this, mode);
    Mode::Mgr::GetCaptureSarn()->Reset(this);
    Mode::Mgr::GetIceBang()->Reset(this);
    Mode::Mgr::GetKillDevil()->Reset(mode, Cloud::MapData::GetMapType());

    GameModeLoad(mode);
    if (UserInfoManager* users = Manager::User())
        users->ForEach([this](UserInfor& user) { ResetUserForBombRound(user); });
    ResetScoreUI();
    ResetFillBottle();
    ClearReservedGameStatusAll();
    ResetFieldAndHud(*this);
    HideMatchEndWindows();
    ResetCoolTime(true);
    ResetEntities(this);
    ResetBuffs();
    ResetEffects();
    // The caller can suppress the message; in a tutorial it is not sent even when asked for.
    if (sendReset)
        SendResetUnlessTutorial();
    ResetFMatchInfoUI();
    UpdatePossibleJump();
    HideMapLoadingScreen();
    MapObjects::Clear();
    Cloud::GameData::SetSendContribPacketTime(0.0f);
}

// The map holds plain pointers with a reference for each row, so every row is released before the
// entries go. Clearing straight afterwards leaves a second call nothing to release twice.
void GameScene::ClearReservedGameStatusAll()
{
    std::map<std::uint64_t, pf::Widget*>* rows = Cloud::GUIData::GetReservedGameStatusLayouts();
    if (rows == nullptr || rows->empty())
        return;
    for (auto& entry : *rows)
        if (entry.second != nullptr)
            entry.second->release();
    rows->clear();
}

void GameScene::menuFMatchAskResetCallback(pf::SceneNode*)
{
    // Once the server has ended, the answer leads to the lobby and never to a reset, even when no
    // lobby scene is found. In a guild match the callback does nothing further.
    if (Cloud::NetData::GetIsEndServer())
    {
        if (LobbyScene* lobby = Common::GetLobbyScene())
            lobby->EndServer(false);
        return;
    }
    if (!Cloud::GameData::GetIsPlayingGuildMatch())
        ResetGame();
}

void GameScene::ClearUsers()
{
    if (UserInfoManager* users = Manager::User())
        users->ClearUsers([this](UserInfor& user) { ReleaseUser(&user); });
}

// Zero drops every state bit at once, death and freezing included, so the respawn that follows in
// ResetUserForRound starts without them.
void GameScene::ClearUserRound(UserInfor& user)
{
    user.uState = 0;
    ClearUserSpraysAndItems(user);
}

void GameScene::ClearUserSpraysAndItems(UserInfor& user)
{
    // The loop variable is a reference to the array slot, so the null is written into the array
    // itself and no pointer to a removed model remains. The index returns to 0 along with the
    // emptied slots.
    for (pf::SceneNode*& spray : user.pSprayModel)
    {
        if (spray != nullptr)
            spray->removeFromParent();
        spray = nullptr;
    }
    user.btSprayIndex = 0;
    ItemUtil::ClearUserItems(user);
}
