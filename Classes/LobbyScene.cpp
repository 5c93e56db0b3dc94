/*
 * Builds the title layer inside its hosting scene and brings the shared client state to a fresh
 * start. createScene makes the pair and points the offline server's answers at the host; init
 * registers the layer, clears the Cloud state, loads settings and starts the packet managers. The
 * destructor undoes the registration and the binding, each only while this layer still owns it,
 * because two title layers can overlap for a while.
 */
#include "LobbyScene.h"

#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Cloud/WorldInfor.h"
#include "Common/MyClient.h"
#include "CommonFunc.h"
#include "FrameworkScene.h"
#include "Network/SystemOfflinePacket.h"
#include "UtilFunction/UtilManager.h"
#include "pf/Device.h"
#include "pf/Prefs.h"

#include <cstdint>
#include <cstdlib>

bool LobbyScene::mailMapReleaseFree = false;

namespace
{
// The hosting scene the offline server answers into, so that its end can unbind it.
const FrameworkScene* g_offlineHost = nullptr;
// Starts of the title are counted up to this.
constexpr int kAccessCountLimit = 2;
constexpr int kTargets = 7;
constexpr unsigned short kBattleRoyalMaxUsers = 100;
} // namespace

FrameworkScene* LobbyScene::createScene(bool offline)
{
    std::srand(static_cast<unsigned>(pf::Clock::Get().WallSeconds()));
    Cloud::NetData::SetIsOffline(offline);

    auto* layer = new LobbyScene();
    FrameworkScene* scene = FrameworkScene::createScene(layer, SCENE_TYPE_LOBBY);
    if (!scene)
    {
        // Drops the reference that new gave. m_pHost is still null here, so the destructor leaves
        // an earlier title's offline binding in place.
        layer->release();
        return nullptr;
    }
    layer->setTag(0);
    layer->autorelease();
    layer->m_pHost = scene;

    g_offlineHost = scene;
    // The lambda holds a bare scene pointer, so the binding must be gone before that scene is.
    // g_offlineHost records whose binding it is: after a newer title has bound itself, the older
    // one's destructor sees a different host and leaves the callback alone.
    SystemOfflinePacket::SetReceiveFunction([scene](int tag, char* body, int length)
                                            { return scene->OnReceive(tag, body, length); });
    return scene;
}

LobbyScene::~LobbyScene()
{
    // A title screen that a newer one has replaced leaves the newer one's managers alone: the old
    // one goes when the stack is emptied, after the new one has registered.
    if (Common::ForgetLobbyScene(this))
        UtilManager::ReleaseAllManagers();
    // The offline server must not answer into a hosting scene that has gone.
    if (m_pHost && g_offlineHost == m_pHost)
    {
        SystemOfflinePacket::SetReceiveFunction(nullptr);
        g_offlineHost = nullptr;
    }
}

bool LobbyScene::init()
{
    if (!CommonScene::init())
        return false;
    Common::SetLobbyScene(this);
    // Must come before the settings are read: the reset zeroes the previous region and the access
    // count, which the next lines fill from the stored values.
    ResetLobbyState();

    pf::Prefs& prefs = pf::Prefs::Get();
    Cloud::NetData::SetPreviousRegion(static_cast<std::uint8_t>(prefs.GetInt("Reg", 0)));
    const int access = prefs.GetInt("ACCESS_COUNT", 0);
    // The count published is the one before this start: 0 on the first, 1 on the second, and 2
    // from the third on, when the stored value no longer grows.
    Cloud::NetData::SetAccessCount(access);
    if (access < kAccessCountLimit)
        prefs.SetInt("ACCESS_COUNT", access + 1);

    Common::MyClient::ResetWeaponData();
    Common::MyClient::LoadConfig();

    UtilManager::RegisterAllManagers();
    UtilManager::InitializeAllManagers();
    return true;
}

void LobbyScene::ResetLobbyState()
{
    Cloud::GameData::SetLobbyGameTime(0);
    Cloud::GameData::SetLobbySnailGameTime(0);
    Cloud::GameData::SetIsLobbyNeedUpdate(false);
    Cloud::GameData::SetSarnPoint(0);
    Cloud::GameData::SetTormoPoint(0);
    for (int t = 0; t < kTargets; ++t)
    {
        const auto target = static_cast<unsigned char>(t);
        // Target 0 gets type 0 and targets 1 to 6 get type 1.
        Cloud::GameData::SetTargetType(target, t == 0 ? 0 : 1);
        Cloud::GameData::SetTargetCurrentPoint(target, 0);
        Cloud::GameData::SetTargetHP(target, 0);
    }
    Cloud::GameData::SetIsCharacterTormoBottleTouched(false);
    Cloud::GameData::SetIsCharacterSarnBottleTouched(false);
    Cloud::GameData::SetBottleFillPoint(0);
    Cloud::GameData::SetPartyInviteUserSequence(0);
    Cloud::GameData::SetPartyMasterUserSequence(0);
    Cloud::GameData::SetFriendRoomInviteUserSequence(0);
    Cloud::GameData::SetBattleRoyalMaxUserCount(kBattleRoyalMaxUsers);

    // These are bare pointers to earlier screens. Other handlers test them for null to decide
    // which screen is showing, so a stale one would mislead them.
    Cloud::MapData::SetGameScene(nullptr);
    Cloud::MapData::SetTownScene(nullptr);
    Cloud::MapData::SetLoadingScene(nullptr);

    Cloud::NetData::SetLobbyMessageMode(0);
    Cloud::NetData::SetPreviousRegion(0);
    Cloud::NetData::SetAccessCount(0);
    Cloud::NetData::SetSelectServerIndex(0);
    Cloud::NetData::SetIsConnect(false);
    Cloud::NetData::SetIsEndServer(false);
    Cloud::NetData::SetIsExitOffline(false);
    Cloud::NetData::SetIsSkipUpdate(false);
    Cloud::NetData::SetJoinToday(0);
    Cloud::NetData::SetLoginCount(0);
    Cloud::NetData::SetLobbyResetTime(0.0f);
    Cloud::NetData::SetLobbyOneSecondsUpdateTime(0.0f);
    if (WorldInfor* world = Cloud::NetData::GetWorldInformation())
        world->Clear();
    Cloud::NetData::SetDisconnectListenerController(nullptr);
}

void LobbyScene::StartGame_Offline() {}
