// The town dispatcher's league messages: regions, season state, the queue and the league login.
#include "Town/TownScene.h"

#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPingCheck.h"
#include "Network/TCPSocketManager.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Town/League/LeagueMatchGuideUI.h"
#include "UI/Town/League/LeagueMatchRegionSelectUI.h"

#include "pf/Device.h"

#include <vector>

namespace
{
using Tag = UITag::Town;
constexpr const char* kLogTag = "TownScene";
constexpr int kGameTag = 2;
constexpr int kLeagueTag = 8;
// Region byte, IPv4 and port.
constexpr std::uint64_t kRegionRecordBytes = 7;
constexpr std::int32_t kLeagueLoginMessageMode = 17;
constexpr int kLeagueLoginFailedText = 5;

bool IsLeagueRegionUIDisplayed()
{
    return TownScene::mediator && TownScene::mediator->IsDisplayed(UITag::Town::LeagueMatchRegionSelect);
}

void DisconnectLeague()
{
    if (TCPSocketManager* sockets = Cloud::NetData::GetTCPSocketManager())
        sockets->disconnect(kLeagueTag);
}
} // namespace

void TownScene::RecvPingResult(int tag)
{
    // While the region window is open the answer belongs to one of its probes.
    if (IsLeagueRegionUIDisplayed())
    {
        mediator->Notify(LeagueMatchEvent::RegionPingAnswered, pf::Variant(static_cast<std::int32_t>(tag)));
        return;
    }
    SystemPingCheck::Receive();
    UIEvent::Notify(this, mediator, TownHUDEvent::PingMeasured, {pf::Variant(SystemPingCheck::GetPing())});
}

void TownScene::RecvLeagueRegionList(const char* data, int length, int position)
{
    CloseLoadingPopup();
    std::int32_t count = 0;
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
    for (auto& region : regions)
        if (GetDataFromPacket(region.btRegion, data, position, length) ||
            GetDataFromPacket(region.uAddress, data, position, length) ||
            GetDataFromPacket(region.usPort, data, position, length))
            return;
    if (!mediator)
        return;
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
    if (GetDataFromPacket(region, data, position, length) ||
        GetDataFromPacket(value, data, position, length) ||
        GetDataFromPacket(leagueByte, data, position, length) ||
        GetDataFromPacket(showGuide, data, position, length))
        return;
    MyClientData& me = *Common::GetMyClientData();
    me.btStarRegion = region;
    me.usStarValue = value;
    me.btStarValue = leagueByte;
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
    UIEvent::Notify(this, mediator, LeagueMatchEvent::ConnectLeagueServer,
                    {pf::Variant(address), pf::Variant(static_cast<std::int32_t>(port))});
}

void TownScene::RecvLeagueServerLoginResult(const char* data, int length, int position)
{
    char result = 0;
    if (GetDataFromPacket(result, data, position, length))
        return;
    if (result == 1)
    {
        bool combo = false;
        if (GetDataFromPacket(combo, data, position, length))
            return;
        Common::GetMyClientData()->btComboMatch = combo ? 1 : 0;
        Cloud::NetData::SetSelectedNetTag(kLeagueTag);
        return;
    }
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

// The failure popup comes with the town's popups.
void TownScene::OpenPopupLeagueMatchWaitingFailed(std::uint8_t) {}

// The penalty, reward-state, season-reward and battle-royale messages are read by the league and
// battle-royale flows that fill them.
void TownScene::RecvLeaguePenalty(const char*, int, int) {}
void TownScene::RecvLeagueRewardState(const char*, int, int) {}
void TownScene::RecvLeagueSeasonReward(const char*, int, int) {}
void TownScene::RecvBattleRoyalJoinResult(const char*, int, int) {}
void TownScene::RecvBattleRoyalServerLoginResult(const char*, int, int) {}
