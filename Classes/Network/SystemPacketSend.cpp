/*
 * Carries client messages from typed values to a connection, and builds the login, ping, guest and
 * digest messages on top of that path. AddPacketData appends to the manager's send buffer and
 * SendPacket flushes it as one frame, while the builders chain their fields on a SendWriter in
 * wire order. SendCompleteGameData enables the digest report, which HashCodeCheckUpdate then paces
 * through a shared timestamp. A separate seconds counter backs IsNetworkStable.
 */
#include "Network/SystemPacketSend.h"

#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSendWriter.h"
#include "Network/TCPSocketManager.h"
#include "Reference/CHashCodeMgr.h"

#include "pf/Device.h"

#include <string>

namespace
{
constexpr int kGameServerTag = 2;
// One nanosecond short of 15 s: a gap of 14999999999 is not yet due, one of 15000000000 is.
constexpr std::int64_t kDigestPeriodNanos = 14999999999; // a report is due when more time has passed
constexpr float kStableReceiveSeconds = 2.0f;
} // namespace

bool SystemPacketSend::hashCheckStart = false;
// Starting from 0, the first report falls due once the clock itself reads more than one period.
std::int64_t SystemPacketSend::g_sendHashCodeTime = 0;
float SystemPacketSend::s_fPacketReceiveTime = 0.0f;

// ---- send path

template <class T> bool SystemPacketSend::AddPacketData(T value)
{
    TCPSocketManager* manager = Cloud::NetData::GetTCPSocketManager();
    return manager != nullptr && manager->GetSendManager().AddValue(value);
}

// The template body is visible only in this file, so other files link against these instances; a
// new value type needs a line here and an extern line in the header.
template bool SystemPacketSend::AddPacketData<unsigned char>(unsigned char);
template bool SystemPacketSend::AddPacketData<bool>(bool);
template bool SystemPacketSend::AddPacketData<short>(short);
template bool SystemPacketSend::AddPacketData<unsigned short>(unsigned short);
template bool SystemPacketSend::AddPacketData<int>(int);
template bool SystemPacketSend::AddPacketData<unsigned int>(unsigned int);
template bool SystemPacketSend::AddPacketData<float>(float);
template bool SystemPacketSend::AddPacketData<unsigned long>(unsigned long);

bool SystemPacketSend::SendPacket()
{
    return SendPacket(Cloud::NetData::GetSelectedNetTag());
}

bool SystemPacketSend::SendPacket(int tag)
{
    TCPSocketManager* manager = Cloud::NetData::GetTCPSocketManager();
    if (manager == nullptr)
        return false;
    return manager->SendPacket(tag);
}

// ---- login and housekeeping

bool SystemPacketSend::RequestLogin(int tag, const std::string& cookie, const std::string& publicKey)
{
    const MyClientData& account = *Common::GetMyClientData();
    SendWriter out(1);
    if (tag == kGameServerTag)
    {
        out.U8(account.btPlatform[0])
            .U8(account.btPlatform[1])
            .Str32(cookie)
            .Text(account.szPlatformID, SendWriter::kAccountIdWidth)
            .Text(account.szNickname, SendWriter::kNameWidth)
            .U8(account.btCountry);
    }
    else
    {
        // The cookie is ignored on this branch; the user sequence stands for the account.
        out.U32(account.uUserSeq);
    }
    return out.Str8(publicKey).Send(tag);
}

bool SystemPacketSend::PingCheck()
{
    if (OfflineRule::Drops())
        return false;
    return SendWriter(4).Send();
}

bool SystemPacketSend::GuestUpdate(const std::string& accountId, const std::string& nickname,
                                   unsigned char kind)
{
    return SendWriter(15)
        .Text(accountId, SendWriter::kAccountIdWidth)
        .Text(nickname, SendWriter::kNameWidth)
        .U8(kind)
        .Send();
}

bool SystemPacketSend::SendCompleteGameData(int tag)
{
    // Set before the send and whatever its result, so digest reports may begin even if this
    // message did not leave.
    hashCheckStart = true;
    return SendWriter(208).Send(tag);
}

bool SystemPacketSend::HashCodeCheck()
{
    // These tests precede the digest so that it is generated only when a report can go out; a user
    // sequence of 0 counts as not yet known.
    if (!hashCheckStart || OfflineRule::IsOffline() || Cloud::NetData::GetTCPSocketManager() == nullptr ||
        Common::GetMyClientData()->uUserSeq == 0)
        return false;
    std::string digest;
    g_HashCodeMgr.GenerateWeaponCharacterHashCode(digest);
    return SendWriter(209).Str32(digest).Send(kGameServerTag);
}

bool SystemPacketSend::HashCodeCheckUpdate()
{
    const std::int64_t now = pf::Clock::Get().RealNanos();
    if (now - g_sendHashCodeTime <= kDigestPeriodNanos)
        return false;
    // Due even when nothing is sent now: the next report waits a whole period.
    g_sendHashCodeTime = now;
    // False can therefore also mean that a due report was held back, not just that the period is
    // still running.
    return HashCodeCheck();
}

void SystemPacketSend::UpdatePacketReceiveTime(float seconds)
{
    s_fPacketReceiveTime += seconds;
}

void SystemPacketSend::ResetPacketReceiveTime()
{
    s_fPacketReceiveTime = 0.0f;
}

bool SystemPacketSend::IsNetworkStable()
{
    // Exactly 2.0 still counts as stable; beyond that the answer stays false until
    // ResetPacketReceiveTime sets the counter back to zero.
    return s_fPacketReceiveTime <= kStableReceiveSeconds;
}
