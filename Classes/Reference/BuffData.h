// Record of "buff.dat": duration and arguments of the buffs whose values are data.
#pragma once

#include "Reference/DatLayout.h"

#include <cstdint>

#pragma pack(push, 1)

struct StBuffData
{
    std::int32_t m_nBuffId; // the buff kind number
    float m_fDuration;      // seconds
    float m_fArg1;
    float m_fArg2;
};

#pragma pack(pop)

// clang-format off
DAT_LAYOUT(StBuffData, 16,
    DAT_FIELD(0, m_nBuffId, I32),
    DAT_FIELD(4, m_fDuration, F32),
    DAT_FIELD(8, m_fArg1, F32),
    DAT_FIELD(12, m_fArg2, F32));
// clang-format on
