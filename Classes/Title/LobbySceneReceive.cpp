// The title layer's receiver: every message of every connection and every offline answer starts here.
#include "Title/LobbyScene.h"

#include "App/LoadingScene.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Mode/ModeReceivers.h"
#include "Network/CommonMgr.h"
#include "Town/TownScene.h"
#include "UI/Ranking/League/SettingRoomReceiver.h"

#include <array>

namespace
{
// Both opcodes are listed in kOwnOpcodes too. OnReceive consults that table before it calls
// HandleOwnPacket, so a case added to the switch without a table entry would never be reached.
constexpr std::uint8_t kOpLeagueRoom = 136;
constexpr std::uint8_t kOpBombMode = 230;

// The opcodes the title layer reads itself.
constexpr std::array<std::uint8_t, 28> kOwnOpcodes = {1,   2,   8,   13,  14,  58,  65,  66,  67,  81,
                                                      90,  93,  116, 117, 118, 136, 142, 196, 197, 200,
                                                      227, 228, 230, 231, 247, 249, 250, 251};
} // namespace

bool LobbyScene::IsOwnOpcode(std::uint8_t opcode)
{
    for (std::uint8_t own : kOwnOpcodes)
        if (own == opcode)
            return true;
    return false;
}

// Offers a message to one stage after another: the loading screen, the common managers, the
// title's own handlers, then the town or the battle. The result is true on every path, even for a
// message that nobody took.
bool LobbyScene::OnReceive(int tag, const char* data, int length)
{
    // Cleared before the message is held or parsed, so even an unreadable answer stops
    // CheckVersionAnswerTimeout from giving up the connection.
    if (tag == kNetVersion)
        m_bWaitingForVersion = false;
    // Held until the new screen stands, then replayed here in arrival order.
    if (LoadingScene* loading = Cloud::MapData::GetLoadingScene())
    {
        loading->OnReceive(tag, data, length);
        return true;
    }

    int position = 0;
    std::uint8_t opcode = 0;
    // GetDataFromPacket returns true when the read fails. On success position stands behind the
    // opcode, which is where the receivers below start reading.
    if (data == nullptr || GetDataFromPacket(opcode, data, position, length))
        return true;

    // The managers come before the title's table, so one that returns true keeps even a listed
    // opcode from HandleOwnPacket.
    for (CommonMgr* manager : Cloud::GameData::GetCommonManagers())
        if (manager != nullptr && manager->onRecvPacket(tag, data, length, opcode, position))
            return true;

    if (IsOwnOpcode(opcode))
    {
        HandleOwnPacket(tag, data, length, opcode, position);
        return true;
    }

    // The town goes first when both pointers are set, and the battle then gets nothing. With
    // neither, the message is dropped.
    if (TownScene* town = Cloud::MapData::GetTownScene())
        town->PacketReceiveProcess(tag, data, length, opcode, position);
    else if (GameScene* game = Cloud::MapData::GetGameScene())
        game->PacketReceiveProcess(tag, data, length, opcode, position);
    return true;
}

void LobbyScene::HandleOwnPacket(int tag, const char* data, int length, std::uint8_t opcode, int position)
{
    // In the default branch the handlers are tried in turn, and the first to return true ends the
    // chain.
    switch (opcode)
    {
    case kOpLeagueRoom:
        LeagueMatch::SettingRoom::g_leagueMatchSettingRoomReceiver.onRecvPacket(tag, data, length, opcode,
                                                                                position);
        break;
    case kOpBombMode:
        BOMB::g_bombModeReceiver.onRecvPacket(tag, data, length, opcode, position);
        break;
    default:
        // A family this build does not read is consumed: it must not reach the town or battle.
        if (!HandleLoginRoadPacket(tag, data, length, opcode, position) &&
            !HandleAccountPacket(tag, data, length, opcode, position))
            HandleMailFriendPacket(tag, data, length, opcode, position);
        break;
    }
}
