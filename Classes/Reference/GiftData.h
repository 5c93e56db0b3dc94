// Records of "Gift.dat" (event gifts) and "DailyEventGift.dat" (the gift of each day of the daily-gift
// event).
#pragma once

#include "Reference/DatLayout.h"

#include <cstdint>

#pragma pack(push, 1)
struct StGiftData
{
    std::int32_t m_nID;
    std::int32_t m_nType; // 1-8
    std::int32_t m_nAmount;
    float m_fShare; // above 0: a slot of the roulette
};

struct StDailyEventGiftData
{
    std::int32_t m_nDay;
    std::int32_t m_nGiftID;
};
#pragma pack(pop)

DAT_LAYOUT(StGiftData, 16, DAT_FIELD(0, m_nID, I32), DAT_FIELD(4, m_nType, I32), DAT_FIELD(8, m_nAmount, I32),
           DAT_FIELD(12, m_fShare, F32));

DAT_LAYOUT(StDailyEventGiftData, 8, DAT_FIELD(0, m_nDay, I32), DAT_FIELD(4, m_nGiftID, I32));
