// The server's screen switches: entering a town, the server's end and disconnection notices, and
// the two ways out of a battle royale.
#include "LobbyScene.h"

#include "CEffectMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "GameScene.h"
#include "GameSoundMgr.h"
#include "Hero/CEntityObjectMgr.h"
#include "Map/VillageGridMgr.h"
#include "Network/SystemPacketSend.h"
#include "Network/TCPSocketManager.h"
#include "Reference/ReferenceManager.h"
#include "TownScene.h"

#include "pf/Device.h"
#include "pf/Stage.h"

#include <cstdio>

namespace
{
// The opcode decides both the tail of the enter-town packet and the kind of town started.
constexpr std::uint8_t kOpEnterTown = 13;
constexpr std::uint8_t kOpEnterCustomTown = 14;
constexpr std::uint8_t kOpReturnCustomTown = 66;
constexpr unsigned char kLastGuiHero = 27;
constexpr std::uint8_t kReasonKicked = 5;
constexpr int kMessageModeDataServer = 17;
constexpr int kTextDataServerLost = 5;

// The battle-royale grid and the per-screen managers start afresh with each new screen.
void ResetScreenManagers()
{
    if (VillageGridMgr* grid = VillageGridMgr::GetInstance())
        grid->Clear();
    if (CEntityObjectMgr::m_pThis != nullptr)
        CEntityObjectMgr::m_pThis->Initialize();
    if (CEffectMgr::m_pThis != nullptr)
        CEffectMgr::m_pThis->Initialize();
}

// Back from a battle royale to the town beneath it.
void PopBattleRoyal()
{
    // Cleared before the pop, so that nothing finds the battle through MapData while its scene is
    // being taken down.
    Cloud::MapData::SetGameScene(nullptr);
    pf::Stage::Get().popScene();
    GameSoundMgr::s_inst.StopAllEffectsAndPlayBGM("intro.mp3", true);
}
} // namespace

// Reads the packet field by field and starts the town only once every expected field is there.
// GetDataFromPacket returns true on failure, hence the returns. Each value is stored as soon as it
// is read, so a short packet keeps the fields before the gap and the manager reset, but switches
// no screen. With opcode 66, for example, the hero state and the ended match are read, the
// custom-town flag stays as it was, a custom town starts and the clan request for that match
// follows.
void LobbyScene::RecvEnterTown(std::uint8_t opcode, const char* data, int length, int position)
{
    ResetScreenManagers();
    MyClientData& me = *Common::GetMyClientData();
    const bool custom = opcode == kOpEnterCustomTown || opcode == kOpReturnCustomTown;
    std::uint32_t gameTime = 0;
    std::uint8_t hero = 0, stage = 0, map = 0, mode = 0;
    if (GetDataFromPacket(gameTime, data, position, length))
        return;
    Cloud::GameData::SetLobbyGameTime(gameTime);
    if (GetDataFromPacket(hero, data, position, length))
        return;
    me.btCurrentChar = hero;
    // The selection index follows the hero in plain towns only, and only up to 27; hero 28 would
    // still become the current character but leave the selection as it was.
    if (!custom && hero <= kLastGuiHero)
        Cloud::GUIData::SetSelectedCharacterIndex(hero);
    if (GetDataFromPacket(stage, data, position, length))
        return;
    Cloud::MapData::SetStageType(stage);
    if (GetDataFromPacket(map, data, position, length))
        return;
    Cloud::MapData::SetMapType(map);
    if (GetDataFromPacket(mode, data, position, length))
        return;
    Cloud::MapData::SetMode(mode);

    std::uint32_t endedMatch = 0;
    // The tails differ: opcode 14 carries the custom town's number, 13 the hero state alone, and
    // the others the hero state followed by the ended match.
    if (opcode == kOpEnterCustomTown)
    {
        if (GetDataFromPacket(me.uCustomTownNo, data, position, length))
            return;
    }
    else
    {
        if (GetDataFromPacket(me.btHeroState[0], data, position, length))
            return;
        if (opcode != kOpEnterTown && GetDataFromPacket(endedMatch, data, position, length))
            return;
    }

    Cloud::NetData::SetIsSkipUpdate(false);
    // Opcodes other than 13 and 14 leave the flag untouched.
    if (opcode == kOpEnterTown)
        me.btCustomTown[0] = 0;
    else if (opcode == kOpEnterCustomTown)
        me.btCustomTown[0] = 1;
    StartTown(custom ? SCENE_CUSTOM_TOWN : SCENE_TOWN);
    if (opcode != kOpEnterTown && opcode != kOpEnterCustomTown)
        SystemPacketSend::ClanRequestInformationEndMatch(endedMatch);
}

void LobbyScene::RecvServerEnd()
{
    // The flag is set even during a battle, where EndServer is not called here; it is then the
    // only trace of the notice.
    Cloud::NetData::SetIsEndServer(true);
    if (Cloud::MapData::GetGameScene() == nullptr)
        EndServer(false);
}

void LobbyScene::RecvDisconnect(const char* data, int length, int position)
{
    std::uint8_t reason = 0;
    if (GetDataFromPacket(reason, data, position, length))
        return;
    if (reason == kReasonKicked)
    {
        // The town handles the kick when there is one; otherwise this layer does. Other reasons
        // show nothing to the player.
        if (TownScene* town = Cloud::MapData::GetTownScene())
            town->OnDisconnect(3);
        else
            OnDisconnect(3);
    }
    if (Cloud::GameData::GetIsDebugFlag())
    {
        // Large enough: 17 characters of prefix, at most three digits for a byte and the
        // terminator make 21.
        char text[32];
        std::snprintf(text, sizeof text, "[GS_C_DISCONNECT]%u", reason);
        DEBUGLOG(text, true);
    }
}

void LobbyScene::RecvDisconnectDataServer()
{
    // Both conditions are needed, since PopBattleRoyal pops whatever scene is on top and would
    // otherwise remove a screen that is no battle royale.
    if (Cloud::MapData::GetGameScene() == nullptr || !Cloud::GameData::GetIsPlayingBattleRoyal())
        return;
    PopBattleRoyal();
    if (TCPSocketManager* sockets = Cloud::NetData::GetTCPSocketManager())
        sockets->disconnect(kNetBattleRoyal);
    // The battle royale connection has just been closed, so the selected connection goes back to
    // the game server.
    Cloud::NetData::SetSelectedNetTag(kNetGame);
    // Tested after the pop and the disconnect, so an existing message of this mode suppresses only
    // the new message, not the way out.
    if (Cloud::NetData::GetLobbyMessageMode() == kMessageModeDataServer)
        return;
    pf::SysLog::Get().Write(pf::LogPriority::Info, "LobbyScene", "GS_C_DISCONNECT_DATA_SERVER");
    SetMessageOn(ReferenceManager::Language.GetString(kTextDataServerLost), kMessageModeDataServer, false,
                 false, true);
}

void LobbyScene::RecvLeaveBattleRoyal(const char* data, int length, int position)
{
    std::uint8_t unused = 0;
    // The value plays no part, but a packet without this byte is ignored.
    if (GetDataFromPacket(unused, data, position, length))
        return;
    GameScene* battle = Cloud::MapData::GetGameScene();
    if (battle == nullptr || !Cloud::GameData::GetIsPlayingBattleRoyal())
        return;
    // Has to precede the pop: the common UI still hangs on the battle scene and must move to this
    // layer before that scene goes.
    CommonScene::moveCommonUIAll(battle, this);
    PopBattleRoyal();
}
