#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// The local stand-in for the game server in offline play: each function builds the answer the
// server would send, in its exact layout, and delivers it through the same receive path.
namespace SystemOfflinePacket
{

using ReceiveFunction = std::function<bool(int, char*, int)>;

// The message being built; empty between messages.
extern std::vector<char> g_offlineBuffer;
// Where answers go: the title screen's hosting scene binds its receive entry here.
extern ReceiveFunction g_receiveFn;

void SetReceiveFunction(ReceiveFunction fn);

// Hands the buffer on as one message body (no frame header) and empties it first, so a reader
// that triggers the next offline message builds it in an empty buffer.
bool SendOfflinePacket(int32_t tag);

} // namespace SystemOfflinePacket
