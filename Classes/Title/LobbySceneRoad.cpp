// The title's road to the game server, its switches to the battle, the town and back to the intro,
// and what it does when a connection is lost.
#include "Title/LobbyScene.h"

#include "App/CommonFunc.h"
#include "App/FrameworkScene.h"
#include "App/GameSoundMgr.h"
#include "App/LoadingScene.h"
#include "Battle/GameScene.h"
#include "Clan/GuildMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/DevConfig.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Events/MissionMgr.h"
#include "Mode/KillDevilMode.h"
#include "Mode/ModeMgr.h"
#include "Network/ServerListMgr.h"
#include "Network/SystemPacketReceive.h"
#include "Network/SystemPacketSend.h"
#include "Network/SystemPingCheck.h"
#include "Network/TCPSocketManager.h"
#include "Reference/ReferenceManager.h"
#include "System/InputManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Lobby/LobbyPopups.h"
#include "UI/Lobby/UIPopupChannelList.h"
#include "UtilFunction/UtilCrossPlatform.h"
#include "UtilFunction/UtilManager.h"

#include "pf/Device.h"
#include "pf/Input.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <string>
#include <vector>

namespace
{
constexpr int kLostGameServerText = 191;
constexpr int kLostTag3Text = 46;
// The league setting room window of the town.
constexpr int kTagLeagueSettingRoom = 62;

bool IsPlayingClanMatch()
{
    return GuildMgr::IsPlayingGuildMatch();
}

// The town a clan match keeps beneath its battle; the battle's loading took it out of the store.
// It stands just under the top of the stack: under the battle, or under the match's loading, whose
// switch to the battle is still to come when the loading replays a town entry it held.
TownScene* TownBeneath()
{
    const auto& stack = pf::Stage::Get().getStack();
    if (stack.size() < 2)
        return nullptr;
    auto* host = dynamic_cast<FrameworkScene*>(stack[stack.size() - 2].get());
    return host != nullptr ? dynamic_cast<TownScene*>(host->GetLayer()) : nullptr;
}

// Creates a loading screen from the title towards kind and remembers it; none when it cannot be made.
FrameworkScene* CreateLoading(LobbyScene* title, eSceneType kind)
{
    FrameworkScene* host = LoadingScene::createScene(title, kind);
    if (host != nullptr)
        Cloud::MapData::SetLoadingScene(dynamic_cast<LoadingScene*>(host->getChildByTag(0)));
    return host;
}
} // namespace

// ---- The road ----

void LobbyScene::EndGameLogo(pf::SceneNode*)
{
    if (Cloud::NetData::GetIsOffline())
        StartGame_Offline();
    else
        ConnectToVersionServer();
}

void LobbyScene::ConnectToVersionServer()
{
    SystemPacketReceive::CreateSocketManager();
    SystemPacketReceive::ConnectToVersionServer(m_pHost);
    ShowLoadingPopup();
    m_bWaitingForVersion = !Cloud::NetData::GetIsOffline();
    m_llVersionWaitStart = pf::Clock::Get().SteadyNanos();
}

void LobbyScene::CheckVersionAnswerTimeout()
{
    if (!m_bWaitingForVersion)
        return;
    const double waited = static_cast<double>(pf::Clock::Get().SteadyNanos() - m_llVersionWaitStart) / 1e9;
    if (waited < kVersionAnswerTimeout)
        return;
    m_bWaitingForVersion = false;
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, "LobbyScene",
                             "version server: no answer in %.0f s; the connection is given up",
                             static_cast<double>(kVersionAnswerTimeout));
    TCPSocketManager* manager = Cloud::NetData::GetTCPSocketManager();
    TCPSocket* socket = manager != nullptr ? manager->FindSocket(kNetVersion) : nullptr;
    if (socket != nullptr && socket->IsOpen())
    {
        manager->disconnect(kNetVersion); // its notice is the loss below
        return;
    }
    // Never opened (a name still looked up, or attempts that keep failing): the requests go with
    // the manager, and the loss is the same.
    SystemPacketReceive::ReleaseSocketManager();
    OnDisconnect(kNetVersion);
}

void LobbyScene::SelectChannel()
{
    if (m_pChannelList != nullptr)
        m_pChannelList->Show(true);
    if (Cloud::GameData::GetIsTutorial())
        StartGame_Tutorial();
}

void LobbyScene::ConnectToGameServer()
{
    if (!Cloud::NetData::GetIsOffline())
        SystemPacketReceive::ConnectToGameServer();
}

void LobbyScene::SendLoginByPlatform(int tag, const std::string& cookie, const std::string& clientKey,
                                     bool guest)
{
    SetMyClientDataForPlatform(guest);
    SystemPacketSend::RequestLogin(tag, cookie, clientKey);
}

// ---- Switches ----

bool LobbyScene::RefusedWhileLeaving(const char* what) const
{
    // The way back to the intro empties the stage, this title with it: a loading that started from
    // it now would build its screen on a title that is gone.
    if (!m_bLeavingToIntro)
        return false;
    pf::SysLog::Get().Write(pf::LogPriority::Warn, "LobbyScene",
                            std::string(what) + " while leaving for the intro: ignored");
    return true;
}

void LobbyScene::StartGame(pf::SceneNode*)
{
    if (Cloud::MapData::GetGameScene() != nullptr || RefusedWhileLeaving("match start"))
        return;
    mailMapReleaseFree = false;
    pf::Stage& stage = pf::Stage::Get();

    if (Cloud::GameData::GetIsTutorial() || Cloud::NetData::GetIsOffline())
    {
        FrameworkScene* host = GameScene::createScene();
        auto* game = host ? dynamic_cast<GameScene*>(host->getChildByTag(0)) : nullptr;
        if (game == nullptr)
            return;
        Cloud::MapData::SetGameScene(game);
        stage.pushScene(host);
        CommonScene::moveCommonUIAll(this, game);
        return;
    }

    if (TownScene* town = Cloud::MapData::GetTownScene())
    {
        if (!IsPlayingClanMatch())
        {
            // Only a town that exists is popped: popping the title itself would end the game.
            CommonScene::moveCommonUIAll(town, this);
            stage.popScene();
        }
        else
        {
            // A clan match keeps the town beneath, not its users: the match's list replaces them,
            // and only the town lets go of what it made for them.
            town->ClearUsers();
        }
    }
    if (FrameworkScene* loading = CreateLoading(this, SCENE_GAME))
        stage.pushScene(loading);
}

void LobbyScene::StartGame_Offline()
{
    Common::MyClient::initOfflineData();
    const auto hero = static_cast<unsigned char>(
        DevConfig::INT(DevConfig::kKeyOfflineStartCharacter, DevConfig::kDefaultOfflineStartCharacter));
    // The offline server lists the local player with the account's current hero.
    Common::GetMyClientData()->btCurrentChar = hero;
    Cloud::GUIData::SetSelectedCharacterIndex(hero);

    Cloud::GameData::SetLobbyGameTime(0);
    Cloud::GameData::SetLobbySnailGameTime(0);
    Cloud::GameData::SetIsSingle(true);
    Cloud::GameData::SetIsUseCustomTeam(false);
    Cloud::GameData::SetIsTutorial(false);
    Cloud::GameData::SetSarnPoint(0);
    Cloud::GameData::SetTormoPoint(0);
    Cloud::GameData::SetSnailSarnPoint(0);
    Cloud::GameData::SetSnailTormoPoint(0);
    Cloud::GameData::SetGameState(0);
    for (unsigned char team = 0; team < 2; ++team)
    {
        Cloud::GameData::SetSnailHP(team, 0);
        for (unsigned char can = 0; can < 4; ++can)
            Cloud::GameData::SetSarnCanHasUserIndex(team, can, 0);
    }
    Cloud::GameData::SetIsVisibleSnail(false);
    Cloud::GameData::SetIsCharacterTormoBottleTouched(false);
    Cloud::GameData::SetIsCharacterSarnBottleTouched(false);
    Cloud::GameData::SetBottleFillPoint(0);

    Cloud::MapData::SetMapType(static_cast<unsigned char>(
        DevConfig::INT(DevConfig::kKeyOfflineStartMap, DevConfig::kDefaultOfflineStartMap)));
    Cloud::MapData::SetMode(static_cast<unsigned char>(
        DevConfig::INT(DevConfig::kKeyOfflineStartMapMode, DevConfig::kDefaultOfflineStartMapMode)));
    Cloud::MapData::SetStageType(1);

    if (Mode::KillDevil* killDevil = Mode::Mgr::GetKillDevil())
        killDevil->InitializeOnOffline();

    Cloud::NetData::SetIsOffline(true);
    StartGame(nullptr);
}

void LobbyScene::StartGame_Tutorial()
{
    Cloud::MapData::SetMapType(0);
    Cloud::MapData::SetMode(0);
    Cloud::MapData::SetStageType(0);
    StartGame(nullptr);
}

void LobbyScene::StartTown(eSceneType kind)
{
    if ((kind != SCENE_TOWN && kind != SCENE_CUSTOM_TOWN) || RefusedWhileLeaving("town entry"))
        return;
    TownScene* town = Cloud::MapData::GetTownScene();
    GameScene* game = Cloud::MapData::GetGameScene();
    // The town a clan match keeps beneath its battle goes as well: the entry builds a new one.
    if (town == nullptr && game != nullptr)
        town = TownBeneath();
    if (town != nullptr)
        CommonScene::moveCommonUIAll(town, this);
    FrameworkScene* loading = CreateLoading(this, kind);
    if (loading == nullptr)
        return;
    pf::Stage& stage = pf::Stage::Get();
    // A town entry over a running battle ends the battle as leaving it does. Left on the stack
    // beneath the town, the battle would keep its listeners and the shared windows.
    if (game != nullptr)
        game->LeaveForServerTown(this);
    if (town != nullptr)
        stage.replaceScene(loading);
    else
        stage.pushScene(loading);
}

void LobbyScene::BackToIntro(pf::SceneNode*)
{
    // A disconnect reported by the disconnect below would come back here.
    if (m_bLeavingToIntro)
        return;
    m_bLeavingToIntro = true;

    CloseLoadingOverlay();
    // A battle still on the stage runs until the loading scene replaces it: it must not step on the
    // managers released below (the server-ended notice comes here over a live battle).
    if (GameScene* game = Cloud::MapData::GetGameScene())
        game->pauseTree();
    if (TCPSocketManager* manager = Cloud::NetData::GetTCPSocketManager())
        manager->disconnectAll();
    UtilManager::ReleaseAllManagers();
    MissionMgr::Release();
    Cloud::GameData::SetIsTest(false);
    pf::EventRouter::Get().setEnabled(false);
    if (FrameworkScene* loading = LoadingScene::createScene(this, SCENE_LOBBY))
        pf::Stage::Get().replaceScene(loading);
}

void LobbyScene::ExitOfflineMode()
{
    if (Cloud::NetData::GetIsExitOffline())
        BackToIntro(nullptr);
}

void LobbyScene::EndServer(bool drop)
{
    if (Common::GetMyClientData()->btCurrentChar == 0)
        return;
    GameScene* game = Common::GetCurrentGameScene();
    if (game == nullptr)
        return;
    auto* notice = dynamic_cast<LobbyEndGameUI*>(game->getChildByTag(kTagServerEndedNotice));
    if (notice == nullptr)
    {
        notice = pf::Create<LobbyEndGameUI>();
        if (!notice->createUIByProgramer())
            return;
    }
    notice->openUISelf(game, 0, kZServerEndedNotice);
    notice->SetDrop(drop);
}

bool LobbyScene::IsServerForPlatform(int devicePlatform, std::uint8_t platformGroup)
{
    switch (devicePlatform)
    {
    case 0:
        return platformGroup == 0 || platformGroup == 1;
    case 1:
        return platformGroup == 2;
    case 3:
    case 4:
    case 5:
        return platformGroup == 1;
    default:
        return platformGroup == 3;
    }
}

void LobbyScene::ResetCrossFlatformChannelServerList()
{
    if (UtilCrossPlatform::IsCrossPlatform())
        return;
    std::vector<ServerInfo> servers;
    ServerListMgr::CopyServerList(servers);
    ServerListMgr::ResetServerList();
    const int device = pf::DeviceInfo::Get().TargetPlatform();
    for (const ServerInfo& server : servers)
        if (IsServerForPlatform(device, server.btPlatform))
            ServerListMgr::AddServer(server);
}

// ---- Lost connections ----

void LobbyScene::CloseLoadingOverlay()
{
    if (TownScene* town = Cloud::MapData::GetTownScene())
        town->CloseLoadingPopup();
    else
        CloseLoadingPopup();
}

CommonScene* LobbyScene::DisconnectPanelScreen()
{
    // Beneath a running loading screen the title's own panel would be neither seen nor touched.
    if (LoadingScene* loading = Cloud::MapData::GetLoadingScene())
        if (Common::GetCurrentScene() == loading)
            return loading;
    return this;
}

void LobbyScene::PassDisconnectOn(int tag)
{
    if (LoadingScene* loading = Cloud::MapData::GetLoadingScene())
        loading->OnDisconnect(tag);
    if (GameScene* game = Cloud::MapData::GetGameScene())
        game->OnDisconnect(tag);
    if (TownScene* town = Cloud::MapData::GetTownScene())
        town->OnDisconnect(tag);
}

void LobbyScene::OnError(std::uint64_t code, int opcode)
{
    CommonScene::OnError(code, opcode);
    if (code == kErrDisconnected)
        OnDisconnect(1);
}

void LobbyScene::OnDisconnect(int tag)
{
    CommonScene::OnDisconnect(tag);
    CloseLoadingOverlay();

    const auto backToIntro = [this] { BackToIntro(nullptr); };
    bool passOn = true;
    switch (tag)
    {
    case kNetGame:
        if (IsPlayingClanMatch())
            BackToIntro(nullptr);
        else
            DisconnectPanelScreen()->ShowDisconnectPopup(
                ReferenceManager::Language.GetString(kLostGameServerText), DISCONNECT_POPUP_NORMAL,
                backToIntro);
        break;
    case 3:
        DisconnectPanelScreen()->ShowDisconnectPopup(ReferenceManager::Language.GetString(kLostTag3Text),
                                                     DISCONNECT_POPUP_NORMAL, backToIntro);
        break;
    case kNetGuild:
    case kNetBattleRoyal:
        Cloud::NetData::SetSelectedNetTag(kNetGame);
        passOn = false;
        break;
    case kNetVersion:
        m_bWaitingForVersion = false;
        if (ServerListMgr::GetServerCount() != 0)
        {
            passOn = false;
            break;
        }
        Cloud::NetData::SetIsConnect(false);
        DisconnectPanelScreen()->ShowDisconnectPopup(
            ReferenceManager::Language.GetString(kLostGameServerText), DISCONNECT_POPUP_NORMAL,
            [this]
            {
                CloseDisconnectPopup();
                ConnectToVersionServer();
            });
        break;
    case kNetLeague:
        if (TownScene* town = Cloud::MapData::GetTownScene())
        {
            auto* room = dynamic_cast<CommonUI*>(town->getChildByTag(kTagLeagueSettingRoom));
            if (room != nullptr && room->isOpened())
            {
                GameSoundMgr::s_inst.StopAllEffectsAndPlayBGM("BGM_Park01.ogg", true);
                room->closeUISelf(town);
                town->ShowLoadingPopup();
            }
        }
        Cloud::NetData::SetSelectedNetTag(kNetGame);
        passOn = false;
        break;
    default:
        if (tag < kNetFirstLeagueProbe || tag > kNetLastLeagueProbe)
            SystemPingCheck::Stop();
        break;
    }
    if (passOn)
        PassDisconnectOn(tag);
}

// ---- Clan-mark download ----

void LobbyScene::onHttpRequestCompleted(const std::string& requestTag, const pf::Web::HttpResponse& response)
{
    pf::SysLog& log = pf::SysLog::Get();
    constexpr const char* kTag = "LobbyScene";
    if (!requestTag.empty())
        log.Printf(pf::LogPriority::Info, kTag, "%s completed", requestTag.c_str());
    log.Printf(pf::LogPriority::Info, kTag, "response code: %ld", static_cast<long>(response.status));
    if (response.status < 200 || response.status >= 300)
    {
        log.Write(pf::LogPriority::Info, kTag, "response failed");
        log.Printf(pf::LogPriority::Info, kTag, "error buffer: %s", response.errorBuffer.c_str());
        return;
    }
    log.Write(pf::LogPriority::Info, kTag, "Http Test, dump data: ");
    // The picture the bytes hold is made and let go; bytes that hold none say why.
    pf::Image image;
    if (!image.initWithImageData(response.body.data(), response.body.size()))
        log.Printf(pf::LogPriority::Info, kTag, "error buffer: %s", image.getError().c_str());
}
