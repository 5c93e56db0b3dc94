/*
 * Times one ping at a time: Update stamps and sends it, and Receive measures against that stamp
 * and clears the in-flight mark so that Update can send again.
 */
#include "Network/SystemPingCheck.h"

#include "Network/SystemPacketSend.h"

#include "pf/Device.h"

namespace SystemPingCheck
{
bool g_isCheckStart = false;
bool g_isSend = false;
std::int64_t g_sendPingTime = 0;
std::int64_t g_recvPingTime = 0;
std::int64_t g_ping = 0;

void Start()
{
    g_isCheckStart = true;
    g_isSend = false;
}

void Stop()
{
    g_isCheckStart = false;
}

void Update()
{
    if (!g_isCheckStart || g_isSend)
        return;
    const std::int64_t now = pf::Clock::Get().RealNanos();
    if (now - g_sendPingTime < kIntervalNanos)
        return;
    g_sendPingTime = now;
    g_isSend = true;
    SystemPacketSend::PingCheck();
}

void Receive()
{
    g_recvPingTime = pf::Clock::Get().RealNanos();
    const std::int64_t roundTrip = (g_recvPingTime - g_sendPingTime) / 1000000;
    // Zero counts as no sample yet, so the first is taken whole. Later ones weigh half: 80, 40,
    // then 100 ms give 80, 60, 80.
    g_ping = g_ping != 0 ? (g_ping + roundTrip) / 2 : roundTrip;
    g_isSend = false;
}

std::uint32_t GetPing()
{
    return static_cast<std::uint32_t>(g_ping);
}

void ResetForTest()
{
    g_isCheckStart = false;
    g_isSend = false;
    g_sendPingTime = 0;
    g_recvPingTime = 0;
    g_ping = 0;
}
} // namespace SystemPingCheck
