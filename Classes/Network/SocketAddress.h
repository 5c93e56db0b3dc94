// One queued connection request.
#pragma once

#include "Network/AliveCheckInfo.h"

#include <cstdint>
#include <string>

struct SocketAddress
{
    std::string host;          // empty when the numeric address is used
    std::uint64_t address = 0; // IPv4 in host byte order; 0 when the host text is used
    std::int32_t port = 0;
    std::int32_t tag = 0;
    AliveCheckInfo keepAlive;
    // A failed attempt was logged: the retries of the frames after it fail without a word.
    bool failureLogged = false;
};
