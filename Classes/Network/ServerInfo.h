// One game server or channel slot of the version server's list.
#pragma once

#include <cstdint>

struct ServerInfo
{
    std::uint8_t btKind = 0; // 3 open game server, 2 empty slot
    std::uint8_t btId = 0;
    std::uint16_t wUsers = 0;
    std::uint16_t wLoad = 0;     // per cent
    std::uint32_t dwAddress = 0; // IPv4, first octet in the most significant byte
    std::uint16_t wPort = 0;
    std::uint8_t btRegion = 0;
    std::uint8_t btPlatform = 0;
    std::uint8_t btChannel = 0; // the channel's number within its region, written by the channel list
};
