// The date-time record servers send: eight unsigned 16-bit fields, 16 bytes.
#pragma once

#include <cstdint>

struct _SYSTEMTIME
{
    std::uint16_t wYear;
    std::uint16_t wMonth; // 1-12
    std::uint16_t wDayOfWeek;
    std::uint16_t wDay;
    std::uint16_t wHour;
    std::uint16_t wMinute;
    std::uint16_t wSecond;
    std::uint16_t wMilliseconds;
};

using SYSTEMTIME = _SYSTEMTIME;
