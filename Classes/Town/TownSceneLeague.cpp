// The town dispatcher's league and battle-royale messages: regions, season state, the queue, the
// league login, penalties and season rewards; the battle-royale join and login.
#include "Town/TownScene.h"

#include "App/CommonFunc.h"
#include "Cloud/GameData.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketReceive.h"
#include "Network/SystemPingCheck.h"
#include "Network/TCPSocketManager.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Ranking/League/LeagueMatchGuideUI.h"
#include "UI/Ranking/League/LeagueMatchRegionSelectUI.h"
#include "UI/Ranking/League/LeagueMatchSeasonReward.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Device.h"

#include <string>
#include <vector>

namespace
{
using Tag = UITag::Town;
constexpr const char* kLogTag = "TownScene";
// Tags name the sockets: the game server, the league server and, below, the battle-royale server.
// SetSelectedNetTag switches between them after a login succeeds or fails.
constexpr int kGameTag = 2;
constexpr int kLeagueTag = 8;
// Region byte, IPv4 and port.
constexpr std::uint64_t kRegionRecordBytes = 7;
// The battle-royale refusals and login failures below use this same mode, so a failed login of
// either kind finds the other's message and does not put a second one over it.
constexpr std::int32_t kLeagueLoginMessageMode = 17;
constexpr int kLeagueLoginFailedText = 5;
constexpr int kWaitingFailedFullText = 298;
constexpr int kWaitingFailedClosedText = 299;
constexpr int kWaitingFailedIcon = 3;
constexpr std::uint8_t kSeasonRewardShown = 2;
constexpr int kBattleRoyalTag = 5;
constexpr float kKeepAliveSeconds = 30.0f;
constexpr int kKeepAliveOpcode = 79;
// Results 1 and 2 carry no rate byte, so reading one for them would fail and end the handler
// before its message.
constexpr std::uint8_t kFirstResultWithRate = 3;
// Refusals of the battle-royale join shown in the message box (5, 7 and 9 act otherwise).
struct Refusal
{
    std::uint8_t result;
    int text;
};
constexpr Refusal kBattleRoyalRefusals[] = {{1, 60}, {2, 56}, {3, 61}, {4, 62}, {6, 64}, {8, 66}, {10, 59}};

bool IsLeagueRegionUIDisplayed()
{
    return TownScene::mediator && TownScene::mediator->IsDisplayed(UITag::Town::LeagueMatchRegionSelect);
}

void DisconnectLeague()
{
    // Without a socket manager there is nothing to disconnect, so the callers need no check of
    // their own.
    if (TCPSocketManager* sockets = Cloud::NetData::GetTCPSocketManager())
        sockets->disconnect(kLeagueTag);
}
} // namespace

void TownScene::RecvPingResult(int tag)
{
    // While the region window is open the answer belongs to one of its probes.
    if (IsLeagueRegionUIDisplayed())
    {
        // The tag tells the window which probe was answered. The town's own ping measurement is
        // left untouched in that case.
        mediator->Notify(LeagueMatchEvent::RegionPingAnswered, pf::Variant(static_cast<std::int32_t>(tag)));
        return;
    }
    SystemPingCheck::Receive();
    UIEvent::Notify(this, mediator, TownHUDEvent::PingMeasured, {pf::Variant(SystemPingCheck::GetPing())});
}

void TownScene::RecvLeagueRegionList(const char* data, int length, int position)
{
    // Closed before parsing, so that even a malformed list does not leave the loading popup in
    // place.
    CloseLoadingPopup();
    std::int32_t count = 0;
    // GetDataFromPacket returns true when a value cannot be read, so the chains of reads in these
    // handlers stop at the first one that fails.
    if (GetDataFromPacket(count, data, position, length))
        return;
    // The count sizes nothing until the records it claims are all there.
    if (count < 0 || !RecordsFit(static_cast<std::uint64_t>(count), kRegionRecordBytes, position, length))
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "league region list: %d regions do not fit",
                                 static_cast<int>(count));
        return;
    }
    std::vector<LeagueMatch::RegionSelect::RegionData> regions(static_cast<std::size_t>(count));
    // The window is opened only after the whole list has been read. A count of zero is valid and
    // opens it with an empty list.
    for (auto& region : regions)
        if (GetDataFromPacket(region.btRegion, data, position, length) ||
            GetDataFromPacket(region.uAddress, data, position, length) ||
            GetDataFromPacket(region.usPort, data, position, length))
            return;
    if (!mediator)
        return;
    // The window has to exist and be shown before it receives the regions.
    mediator->EnsureUI(Tag::LeagueMatchRegionSelect);
    mediator->Show(Tag::LeagueMatchRegionSelect, true);
    mediator->SetLeagueMatchRegion(regions);
}

void TownScene::RecvLeagueSeasonInfo(const char* data, int length, int position)
{
    std::uint8_t region = 0;
    std::uint16_t value = 0;
    std::uint8_t leagueByte = 0;
    bool showGuide = false;
    // The four values are read before one is stored, so a short message leaves the previous
    // season's data as it was.
    if (GetDataFromPacket(region, data, position, length) ||
        GetDataFromPacket(value, data, position, length) ||
        GetDataFromPacket(leagueByte, data, position, length) ||
        GetDataFromPacket(showGuide, data, position, length))
        return;
    MyClientData& me = *Common::GetMyClientData();
    me.btStarRegion = region;
    me.usStarValue = value;
    me.btStarValue = leagueByte;
    // The message does not carry these values, so they are reset rather than kept from the earlier
    // season state.
    me.btLeagueGrade = 0;
    me.usLeagueRating = 0;
    for (int i = 0; i < 3; ++i)
        me.iLeagueRecord[i] = 0;
    me.btLeagueValue[0] = 0;
    me.btLeagueValue[1] = 0;
    CloseLoadingPopup();
    if (showGuide)
        LeagueMatch::LeagueMatchGuideUI::openUI(this, 0, LeagueMatch::LeagueMatchGuideUI::kRegistZOrder,
                                                nullptr);
}

void TownScene::RecvLeagueWaitingStart()
{
    if (!mediator)
        return;
    mediator->EnsureUI(Tag::UILeagueMatchWaiting);
    // A waiting window that is already up is hidden first, so that the Show at the end starts from
    // a hidden window. The old league connection is dropped in between.
    mediator->Hide(Tag::UILeagueMatchWaiting);
    DisconnectLeague();
    CloseLoadingPopup();
    mediator->Show(Tag::UILeagueMatchWaiting, true);
}

void TownScene::RecvLeagueWaitingFailed(const char* data, int length, int position)
{
    std::uint8_t reason = 0;
    if (GetDataFromPacket(reason, data, position, length))
        return;
    // HasUI is asked first because a failure may arrive before the waiting window was made. The
    // clean-up below runs for an unknown reason too, though that reason opens no popup.
    if (mediator && mediator->HasUI(Tag::UILeagueMatchWaiting))
        mediator->Hide(Tag::UILeagueMatchWaiting);
    DisconnectLeague();
    CloseLoadingPopup();
    OpenPopupLeagueMatchWaitingFailed(reason);
}

void TownScene::RecvLeagueServerAddress(const char* data, int length, int position)
{
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    if (GetDataFromPacket(address, data, position, length) || GetDataFromPacket(port, data, position, length))
        return;
    if (!mediator)
        return;
    // The connection is left to the receiver of the event. The port is widened to 32 bits signed,
    // which holds the full range up to 65535.
    UIEvent::Notify(this, mediator, LeagueMatchEvent::ConnectLeagueServer,
                    {pf::Variant(address), pf::Variant(static_cast<std::int32_t>(port))});
}

void TownScene::RecvLeagueServerLoginResult(const char* data, int length, int position)
{
    char result = 0;
    if (GetDataFromPacket(result, data, position, length))
        return;
    // One means accepted. The league socket is selected only after the combo flag has been read
    // and stored.
    if (result == 1)
    {
        bool combo = false;
        if (GetDataFromPacket(combo, data, position, length))
            return;
        Common::GetMyClientData()->btComboMatch = combo ? 1 : 0;
        Cloud::NetData::SetSelectedNetTag(kLeagueTag);
        return;
    }
    // The message is skipped while one of this mode is already up, but the disconnect and the
    // return to the game socket below happen either way.
    if (Cloud::NetData::GetLobbyMessageMode() != kLeagueLoginMessageMode)
    {
        DEBUGLOG("GS_C_LEAGUE_SERVER_LOGIN_RESULT", true);
        SetMessageOn(ReferenceManager::Language.GetString(kLeagueLoginFailedText), kLeagueLoginMessageMode,
                     false, false, true);
    }
    DisconnectLeague();
    Cloud::NetData::SetSelectedNetTag(kGameTag);
}

void TownScene::RecvLeagueWaitingCount(const char* data, int length, int position)
{
    std::uint8_t count = 0;
    if (GetDataFromPacket(count, data, position, length) || !mediator)
        return;
    mediator->Notify(LeagueMatchEvent::LeagueWaitingUserCount, pf::Variant(count));
}

void TownScene::OpenPopupLeagueMatchWaitingFailed(std::uint8_t reason)
{
    int text = 0;
    switch (reason)
    {
    case 1:
        text = kWaitingFailedFullText;
        break;
    case 2:
        text = kLeagueLoginFailedText;
        break;
    case 3:
        text = kWaitingFailedClosedText;
        break;
    default:
        // An unknown reason shows nothing, so no popup appears with text 0.
        return;
    }
    AlertPopupUI::OpenAlertPopup(this, ReferenceManager::Language.GetString(text), nullptr,
                                 kWaitingFailedIcon);
}

void TownScene::RecvLeaguePenalty(const char* data, int length, int position)
{
    MyClientData& me = *Common::GetMyClientData();
    std::uint8_t leaveCount = 0, leaveWarning = 0;
    std::int64_t penaltyEnd = 0;
    if (GetDataFromPacket(leaveCount, data, position, length))
        return;
    // Each value is stored as soon as it is read, unlike in RecvLeagueSeasonInfo. A message that
    // ends early keeps the values already read but does not notify the HUD.
    me.btPenalty[0] = leaveCount;
    if (GetDataFromPacket(leaveWarning, data, position, length))
        return;
    me.btPenalty[1] = leaveWarning;
    if (GetDataFromPacket(penaltyEnd, data, position, length))
        return;
    me.llPenaltyTime = penaltyEnd;
    if (mediator)
        UIEvent::Notify(this, mediator, TownUIEvent::LeagueSeasonReceived, {});
}

void TownScene::RecvLeagueRewardState(const char* data, int length, int position)
{
    std::uint8_t state = 0;
    if (GetDataFromPacket(state, data, position, length))
        return;
    // RecvLeagueSeasonReward writes the same field, setting it to 2 once a result has come in.
    Common::GetMyClientData()->btStarReward = state;
    if (mediator)
        UIEvent::Notify(this, mediator, TownUIEvent::LeagueStateReceived, {});
}

void TownScene::RecvLeagueSeasonReward(const char* data, int length, int position)
{
    std::uint16_t finalPoint = 0, point = 0;
    std::uint8_t rankMedal = 0, count = 0;
    if (GetDataFromPacket(finalPoint, data, position, length) ||
        GetDataFromPacket(rankMedal, data, position, length) ||
        GetDataFromPacket(point, data, position, length) || GetDataFromPacket(count, data, position, length))
        return;
    // The count is checked against the bytes left before it sizes the vector or touches the client
    // data.
    if (!RecordsFit(count, sizeof(LeagueMatch::Reward::Data), position, length))
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "league season reward: %u rewards do not fit", static_cast<unsigned>(count));
        return;
    }
    MyClientData& me = *Common::GetMyClientData();
    // Of the two point values only this one goes into the client data; the final point and the
    // medal are handed to the window alone.
    me.usLeagueRating = point;
    me.btStarReward = kSeasonRewardShown;
    CloseLoadingPopup();
    // One popup for the town: a later season's result fills the one already made.
    LeagueMatch::SeasonReward* window = nullptr;
    for (pf::SceneNode* child : getChildren())
        if ((window = dynamic_cast<LeagueMatch::SeasonReward*>(child)) != nullptr)
            break;
    if (!window)
    {
        window = UIFactory::CreateUI<LeagueMatch::SeasonReward>();
        if (!window)
            return;
        // The window's own order is passed on, because the scene should not replace the order it
        // was created with.
        addChild(window, window->getLocalZOrder());
    }
    std::vector<LeagueMatch::Reward::Data> rewards(count);
    for (auto& reward : rewards)
        if (GetDataFromPacket(reward.btType, data, position, length) ||
            GetDataFromPacket(reward.btSeason, data, position, length) ||
            GetDataFromPacket(reward.usAmount, data, position, length))
            return;
    // The window is filled before it is shown, so an earlier season's rewards do not appear first.
    window->GetReward(finalPoint, rankMedal, std::move(rewards));
    window->Show(true);
}

void TownScene::RecvBattleRoyalJoinResult(const char* data, int length, int position)
{
    std::uint8_t result = 0;
    if (GetDataFromPacket(result, data, position, length))
        return;
    if (Cloud::GameData::GetIsDebugFlag())
        DEBUGLOG("BR Join Failed : " + std::to_string(result), true);
    if (result == 0)
    {
        // Accepted: the address matters only while the join request still waits.
        if (!UtilGUI::IsVisibleReconnectUI(this))
            return;
        std::uint16_t maxUsers = 0, port = 0;
        std::uint32_t address = 0;
        if (GetDataFromPacket(maxUsers, data, position, length))
            return;
        Cloud::GameData::SetBattleRoyalMaxUserCount(maxUsers);
        if (GetDataFromPacket(address, data, position, length) ||
            GetDataFromPacket(port, data, position, length))
            return;
        TCPSocketManager* sockets = Cloud::NetData::GetTCPSocketManager();
        if (!sockets)
            return;
        const std::string testHost = SystemPacketReceive::TestModeHost();
        // A test host replaces the address from the message, but the port still comes from the
        // message. Both branches use the same tag and the same keep-alive of 30 seconds with
        // opcode 79.
        if (!testHost.empty())
            sockets->createSocket(testHost, port, kBattleRoyalTag, kKeepAliveSeconds, kKeepAliveOpcode);
        else
            sockets->createSocket(static_cast<std::uint64_t>(address), port, kBattleRoyalTag,
                                  kKeepAliveSeconds, kKeepAliveOpcode);
        // Acceptance leaves the loading popup alone, since the login to the new server is still to
        // come; the refusals below close it.
        return;
    }
    CloseLoadingPopup();
    if (result >= kFirstResultWithRate)
    {
        std::uint8_t rate = 0;
        if (GetDataFromPacket(rate, data, position, length))
            return;
        ResetBRSrvUseRate(rate);
    }
    const auto text = [](int id) { return ReferenceManager::Language.GetString(id); };
    // Captures nothing and looks the lobby up when it is called, because the popup may run it long
    // after this handler has returned.
    const auto backToTitle = []()
    {
        if (LobbyScene* title = Common::GetLobbyScene())
            title->BackToIntro(nullptr);
    };
    switch (result)
    {
    case 5:
    case 7:
        // These two refusals lead back to the title: 5 shows text 63 and 7 shows text 65.
        ShowDisconnectPopup(text(result == 5 ? 63 : 65), DISCONNECT_POPUP_NORMAL, backToTitle);
        break;
    case 9:
        if (mediator)
            UIEvent::Notify(this, mediator, TownUIEvent::BattleRoyalServerFull, {});
        break;
    default:
        // The table is searched by result, so result 4 shows text 62. A result without an entry,
        // such as 11, shows no message, although its rate byte has been read and applied.
        for (const auto& refusal : kBattleRoyalRefusals)
            if (refusal.result == result)
                SetMessageOn(text(refusal.text), kLeagueLoginMessageMode, false, false, true);
        break;
    }
}

void TownScene::RecvBattleRoyalServerLoginResult(const char* data, int length, int position)
{
    char result = 0;
    if (GetDataFromPacket(result, data, position, length))
        return;
    // Works like the league login with the battle-royale socket in its place, but reads no further
    // value on success.
    if (result == 1)
    {
        Cloud::NetData::SetSelectedNetTag(kBattleRoyalTag);
        return;
    }
    if (Cloud::NetData::GetLobbyMessageMode() != kLeagueLoginMessageMode)
    {
        DEBUGLOG("GS_C_BATTLE_ROYAL_SERVER_LOGIN_RESULT", true);
        SetMessageOn(ReferenceManager::Language.GetString(kLeagueLoginFailedText), kLeagueLoginMessageMode,
                     false, false, true);
    }
    // The refused socket is closed and the game socket selected again, so that the town goes on
    // with its own server.
    if (TCPSocketManager* sockets = Cloud::NetData::GetTCPSocketManager())
        sockets->disconnect(kBattleRoyalTag);
    Cloud::NetData::SetSelectedNetTag(kGameTag);
}
