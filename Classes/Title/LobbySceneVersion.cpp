// The version server's answer: maintenance, update demand, or the notice and the game server list.
#include "Title/LobbyScene.h"

#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/NetData.h"
#include "Cloud/WorldInfor.h"
#include "Network/PingMgr.h"
#include "Network/ServerInfo.h"
#include "Network/ServerListMgr.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Lobby/LobbyPopups.h"
#include "UI/Lobby/ServerMaintenancePopupUI.h"
#include "pf/Host.h"
#include "pf/Stage.h"

#include <cstdint>
#include <string>

namespace
{
constexpr std::uint8_t kOpVersionInfo = 1;
constexpr std::uint8_t kOpLoginResult = 2;
constexpr std::uint8_t kOpStartGame = 8;
constexpr std::uint8_t kOpEnterTown = 13;
constexpr std::uint8_t kOpEnterCustomTown = 14;
constexpr std::uint8_t kOpServerEnd = 58;
constexpr std::uint8_t kOpReturnTown = 65;
constexpr std::uint8_t kOpReturnCustomTown = 66;
constexpr std::uint8_t kOpKeyAgreement = 90;
constexpr std::uint8_t kOpDisconnect = 93;
constexpr std::uint8_t kOpDisconnectDataServer = 231;
constexpr std::uint8_t kOpLeaveBattleRoyal = 247;
constexpr std::uint8_t kOpAccountReissue = 116;
constexpr std::uint8_t kOpCloseClient = 117;
constexpr std::uint8_t kOpGuestReset = 118;
// The limit itself still counts as normal service: state 30000 goes on to the build check, 30001
// opens the maintenance popup.
constexpr std::uint16_t kMaintenanceAbove = 30000;
constexpr std::uint16_t kTestServiceUpTo = 237;
constexpr std::uint16_t kClientBuild = 238;
constexpr int kTagInspectPopup = 10;
constexpr int kZInspectPopup = 20;
constexpr int kTagUpdatePopup = 58;
// The notice buffer, terminator included.
constexpr std::size_t kNoticeCapacity = 484;
constexpr std::uint8_t kWorldWithoutList = 1;
constexpr std::uint8_t kPickableState = 3;

// The longest prefix of at most max bytes that does not cut a UTF-8 sequence.
std::size_t Utf8Prefix(const std::string& text, std::size_t max)
{
    // Past this return text[max] exists, so the loop below can look at the first byte that would
    // be cut off.
    if (text.size() <= max)
        return text.size();
    std::size_t end = max;
    // Steps back while the byte at the cut continues a character. With max 483 and a three-byte
    // character at 482 to 484, byte 483 is a continuation and byte 482 is not, so the prefix ends
    // at 482 and the character is dropped whole.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return end;
}
} // namespace

// True means the opcode belongs here, not that its message could be read. False lets
// HandleOwnPacket try the account and then the mail handlers.
bool LobbyScene::HandleLoginRoadPacket(int tag, const char* data, int length, std::uint8_t opcode,
                                       int position)
{
    switch (opcode)
    {
    case kOpVersionInfo:
        RecvVersionInfo(data, length, position);
        return true;
    case kOpLoginResult:
        RecvLoginResult(tag, data, length, position);
        return true;
    // The four town entries share one handler, which is given the opcode to tell them apart.
    case kOpEnterTown:
    case kOpEnterCustomTown:
    case kOpReturnTown:
    case kOpReturnCustomTown:
        RecvEnterTown(opcode, data, length, position);
        return true;
    case kOpStartGame:
        RecvStartGame(data, length, position);
        return true;
    case kOpServerEnd:
        RecvServerEnd();
        return true;
    case kOpDisconnect:
        RecvDisconnect(data, length, position);
        return true;
    case kOpDisconnectDataServer:
        RecvDisconnectDataServer();
        return true;
    case kOpLeaveBattleRoyal:
        RecvLeaveBattleRoyal(data, length, position);
        return true;
    case kOpKeyAgreement:
        RecvKeyAgreement(tag, data, length, position);
        return true;
    case kOpAccountReissue:
        RecvAccountReissue(data, length, position);
        return true;
    case kOpCloseClient:
        pf::Stage::Get().end();
        return true;
    case kOpGuestReset:
        ForgetGuestAndLeave();
        return true;
    default:
        return false;
    }
}

// The answer takes one of three ways: maintenance, update demand, or notice and server list.
// Fields are read in wire order through one running position. A message that ends early leaves the
// method at that point, and what was already stored stays.
void LobbyScene::RecvVersionInfo(const char* data, int length, int position)
{
    // The hub hands the body length, so nothing is subtracted here.
    CloseLoadingOverlay();
    std::uint16_t state = 0, valueB = 0, required = 0, valueD = 0, valueE = 0, valueF = 0;
    // The reads stop at the first failure. Only state and required are used later; the other four
    // are read to move position past them.
    if (GetDataFromPacket(state, data, position, length) ||
        GetDataFromPacket(valueB, data, position, length) ||
        GetDataFromPacket(required, data, position, length) ||
        GetDataFromPacket(valueD, data, position, length) ||
        GetDataFromPacket(valueE, data, position, length) ||
        GetDataFromPacket(valueF, data, position, length))
        return;
    // Index 0 stands for the ways out that never reach ChooseServer, so no choice from an earlier
    // list survives.
    Cloud::NetData::SetSelectServerIndex(0);

    if (state > kMaintenanceAbove)
    {
        // The three bytes are read into locals first, so a message cut short here leaves the
        // stored time untouched.
        std::int8_t day = 0, hour = 0, minute = 0;
        if (GetDataFromPacket(reinterpret_cast<char&>(day), data, position, length) ||
            GetDataFromPacket(reinterpret_cast<char&>(hour), data, position, length) ||
            GetDataFromPacket(reinterpret_cast<char&>(minute), data, position, length))
            return;
        std::int8_t* time = Cloud::NetData::GetTimeInformation();
        time[4] = day;
        time[5] = hour;
        time[6] = minute;
        // A popup still open from an earlier answer is reused; a missing or closed one is replaced
        // by a newly opened one.
        auto* popup = dynamic_cast<ServerInspectPopupUI*>(getChildByTag(kTagInspectPopup));
        Cloud::GUIData::SetServerInspectorPopupUI(popup);
        if (popup == nullptr || !popup->isOpened())
            Cloud::GUIData::SetServerInspectorPopupUI(ServerInspectPopupUI::openUI(this, 0, kZInspectPopup));
        SetInspectShown(true);
        ShowRemainedServerOpenTime();
        return;
    }

    // A required build of 238 passes, 239 demands the update. The return skips the server list, so
    // no channel can be picked from this answer.
    if (required > kClientBuild)
    {
        Cloud::GameData::SetIsLobbyNeedUpdate(true);
        auto* popup = dynamic_cast<UpdatePopupUI*>(getChildByTag(kTagUpdatePopup));
        // Created only when no child carries the tag, so a repeated demand shows the same popup
        // again.
        if (popup == nullptr && (popup = UIFactory::CreateUI<UpdatePopupUI>()) != nullptr)
        {
            popup->setTag(kTagUpdatePopup);
            addChild(popup);
        }
        SetUpdatePopup(popup);
        if (popup != nullptr)
            popup->Show(true);
        SetInspectShown(false);
        return;
    }

    std::uint16_t noticeLength = 0;
    if (GetDataFromPacket(noticeLength, data, position, length))
        return;
    // Sized to the announced length, not to the buffer: the whole notice must be consumed for
    // position to reach the server list behind it.
    std::string notice(noticeLength, '\0');
    if (noticeLength > 0 && GetDataFromPacket(notice.data(), noticeLength, data, position, length))
        return;
    // Kept whole up to the buffer, cut on a character boundary, zero-filled to its size.
    notice.resize(Utf8Prefix(notice, kNoticeCapacity - 1));
    // At most 483 bytes of text are left at this point, so filling up to 484 leaves at least one
    // terminating zero.
    notice.resize(kNoticeCapacity, '\0');
    Cloud::NetData::SetNoticeString(notice);
    // This only ever sets the flag; BackToIntro clears it.
    if (state <= kTestServiceUpTo)
        Cloud::GameData::SetIsTest(true);

    // The world record keeps the block's leading bytes as far as they came.
    WorldInfor* world = Cloud::NetData::GetWorldInformation();
    // Remembered before the list is read, because position moves on while byteAt still needs the
    // start of the block.
    const int blockStart = position;
    const bool listed = ServerListMgr::ReadServerListBlock(*this, data, position, length);
    const auto byteAt = [&](int offset) { return static_cast<std::uint8_t>(data[blockStart + offset]); };
    if (blockStart < length)
        world->btWorldState = static_cast<std::int8_t>(byteAt(0));
    // The counts need three bytes of the block. When they are missing, or the first byte is 1, the
    // record keeps its earlier counts.
    if (blockStart + 2 < length && byteAt(0) != kWorldWithoutList)
    {
        world->btSlotCount = byteAt(1);
        world->btRecordCount = byteAt(2);
    }
    // Checked only after the world record is filled, so a block that gave no list still updates
    // the record but leads to no server choice.
    if (!listed)
        return;

    std::uint8_t optimise = 0, cross = 0;
    // Both flags are read before either is stored, so a missing second one changes neither.
    if (GetDataFromPacket(optimise, data, position, length) ||
        GetDataFromPacket(cross, data, position, length))
        return;
    Cloud::GameData::SetIsOptimizeTest(optimise != 0);
    Cloud::NetData::SetCrossPlatformMatchFlag(cross);
    // Must run before ChooseServer: it may empty the list and refill it with the servers for this
    // device, and an index chosen earlier could then point at another server.
    ResetCrossFlatformChannelServerList();

    ChooseServer();
    pf::GameServiceKit& service = pf::GameServiceKit::Get();
    if (service.IsSignedIn())
        service.GetMyScore("Victory", 2, 0);
    // The flag may still be set from an earlier answer that demanded an update; the channel list
    // then stays closed. In the tutorial SelectChannel also starts the match.
    if (!Cloud::GameData::GetIsLobbyNeedUpdate())
        SelectChannel();
    SetInspectShown(false);
}

// Picks the index in order of preference: the previous region, then the first user server, then
// the fastest ping.
void LobbyScene::ChooseServer()
{
    if (const std::uint8_t region = Cloud::NetData::GetPreviousRegion(); region != 0)
    {
        Cloud::NetData::SetSelectServerIndex(ServerListMgr::GetMinUserServerIndexByRegion(region));
        return;
    }
    // Index 0 counts as no result here, so the ping decides even if the first entry was meant.
    int index = ServerListMgr::GetFirstUserServerIndex();
    if (index == 0)
    {
        int fastest = PingMgr::GetFastPingServerIndex(ServerListMgr::GetServerIPList(true));
        if (fastest < 0)
            fastest = 0;
        const ServerInfo info = ServerListMgr::GetServerInfo(fastest);
        // A fastest server in region 2 leads to the index its region yields, not necessarily to
        // that server itself. Region 0 is looked up only when the kind is 3; otherwise index 0 is
        // taken.
        index = (info.btKind == kPickableState || info.btRegion != 0)
                    ? ServerListMgr::GetMinUserServerIndexByRegion(info.btRegion)
                    : 0;
    }
    Cloud::NetData::SetSelectServerIndex(index);
}
