// The round trip to the connected game server, measured in the town: a ping every 5 s at most,
// one in flight, and the answers averaged for the town HUD.
#pragma once

#include <cstdint>

namespace SystemPingCheck
{
constexpr std::int64_t kIntervalNanos = 5000000000LL;

extern bool g_isCheckStart;
extern bool g_isSend;
extern std::int64_t g_sendPingTime;
extern std::int64_t g_recvPingTime;
extern std::int64_t g_ping;

// Pinging on, nothing in flight.
void Start();
// Pinging off; a ping in flight stays marked.
void Stop();
// Sends a ping when pinging is on, none is in flight and 5 s have passed since the last send.
void Update();
// Records the answer and folds its round trip into the average.
void Receive();
// The averaged round trip in milliseconds.
std::uint32_t GetPing();

// Every value back to its state at library load. For tests.
void ResetForTest();
} // namespace SystemPingCheck
