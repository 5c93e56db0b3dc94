// A field item the server announces with the start of a match; owned by the dropped-item list until
// the battle takes it over.
#pragma once

#include <cstdint>

struct DropItemInfo
{
    std::uint16_t usItemId = 0;
    std::uint8_t btValue = 0;
    std::int32_t iValue = 0;
    std::uint8_t btValues[3] = {};
    std::int32_t iHolder = 0; // 0: lying on the ground at the position
    float fX = 0.0f;
    float fY = 0.0f;
    float fZ = 0.0f;
};
