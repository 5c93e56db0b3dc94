// Keep-alive settings of one connection.
#pragma once

#include <cstdint>

struct AliveCheckInfo
{
    bool enabled = false;
    float interval = 0.0f; // seconds since the last flush
    std::int32_t opcode = 0;
};
