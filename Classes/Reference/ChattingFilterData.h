// Record of "ChattingFilters.dat": one forbidden word of the chat and name filter.
#pragma once

#include "Reference/DatLayout.h"

#include <cstdint>

#pragma pack(push, 1)
struct StChattingFilterData
{
    std::int32_t m_nID; // 0..n-1
    char m_szWord[64];
};
#pragma pack(pop)

DAT_LAYOUT(StChattingFilterData, 68, DAT_FIELD(0, m_nID, I32), DAT_FIELD(4, m_szWord, Text));
