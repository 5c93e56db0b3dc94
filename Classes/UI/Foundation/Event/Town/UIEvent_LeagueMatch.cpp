// League matching: the waiting panel, the league connection and the region choice's pings.
#include "BuildSettings.h"
#include "Cloud/GameData.h"
#include "Cloud/NetData.h"
#include "Network/TCPSocketManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/Event/UIEventValues.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Ranking/League/LeagueMatchRegionSelectUI.h"
#include "UI/Ranking/League/UILeagueMatchWaiting.h"

#include <string>

namespace
{
using Tag = UITag::Town;
constexpr UIEventValues::Where kWhere{"jni/../../../Classes/UI/Foundation/Event/Town/UIEvent_LeagueMatch.cpp",
                                      "Notify<LeagueMatchEvent>"};
constexpr int kLeagueTag = 8;
constexpr float kKeepAliveSeconds = 30.0f;
constexpr std::uint8_t kKeepAliveOpcode = 79;

// Runs EnsureUI before the lookup, so the ping events do not depend on some earlier step having
// prepared the region window.
LeagueMatch::RegionSelect::UI* RegionSelect(UIMediatorTown* mediator)
{
    mediator->EnsureUI(Tag::LeagueMatchRegionSelect);
    return mediator->GetValidUI<LeagueMatch::RegionSelect::UI>(Tag::LeagueMatchRegionSelect);
}
} // namespace

namespace UIEvent
{

// There is no shared lookup at the top: each branch that needs a window ensures it first and then
// fetches it. A branch whose values cannot be read returns before touching a window.
template <>
void Notify<LeagueMatchEvent>(TownScene*, UIMediatorTown* mediator, LeagueMatchEvent event,
                              pf::VariantList&& values)
{
    switch (event)
    {
    case LeagueMatchEvent::ConnectLeagueServer:
    {
        // The sender has to pass the address first and the port second, as an unsigned and a
        // signed 32-bit value.
        UIEventValues::CheckCount(values, 2, kWhere, __LINE__);
        std::uint32_t address = 0;
        std::int32_t port = 0;
        if (!UIEventValues::ReadAll(values, kWhere, __LINE__, address, port))
            return;
        mediator->EnsureUI(Tag::UILeagueMatchWaiting);
        // The panel moves to its step before the socket manager is looked up, so it changes even
        // when there is no manager and no connection is started.
        mediator->GetValidUI<UILeagueMatchWaiting>(Tag::UILeagueMatchWaiting)->ChangeStep(2);
        TCPSocketManager* sockets = Cloud::NetData::GetTCPSocketManager();
        if (!sockets)
            return;
        // Test mode goes to the developer host, when one is set.
        const std::string devHost = BuildSettings::kDevHost;
        // Both conditions are needed: test mode with an empty host still uses the address from the
        // event. The port comes from the event in both branches, as do the tag and keep-alive
        // settings from the constants above, so the two calls differ in the host alone.
        if (Cloud::GameData::GetIsTest() && !devHost.empty())
            sockets->createSocket(devHost, port, kLeagueTag, kKeepAliveSeconds, kKeepAliveOpcode);
        else
            sockets->createSocket(address, port, kLeagueTag, kKeepAliveSeconds, kKeepAliveOpcode);
        break;
    }
    // Both events carry one region index, so they share the read and are told apart again
    // afterwards.
    case LeagueMatchEvent::RegionPingConnected:
    case LeagueMatchEvent::RegionPingAnswered:
    {
        UIEventValues::CheckCount(values, 1, kWhere, __LINE__);
        std::int32_t index = 0;
        if (!UIEventValues::ReadAll(values, kWhere, __LINE__, index))
            return;
        if (event == LeagueMatchEvent::RegionPingConnected)
            RegionSelect(mediator)->AcceptPingCheckServer(index);
        else
            RegionSelect(mediator)->ReceivePingCheckServer(index);
        break;
    }
    case LeagueMatchEvent::LeagueWaitingUserCount:
    {
        UIEventValues::CheckCount(values, 1, kWhere, __LINE__);
        // The count travels as one byte, so the panel can be given 0 to 255.
        std::uint8_t count = 0;
        if (!UIEventValues::ReadAll(values, kWhere, __LINE__, count))
            return;
        mediator->EnsureUI(Tag::UILeagueMatchWaiting);
        mediator->GetValidUI<UILeagueMatchWaiting>(Tag::UILeagueMatchWaiting)->SetWaitingUseCount(count);
        break;
    }
    case LeagueMatchEvent::ShakeLeagueWaitingIcon:
        mediator->EnsureUI(Tag::UILeagueMatchWaiting);
        mediator->GetValidUI<UILeagueMatchWaiting>(Tag::UILeagueMatchWaiting)->ShakeWaitingIcon();
        break;
    }
}

} // namespace UIEvent
