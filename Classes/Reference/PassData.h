// Record of "pass.dat": one track of one season, with its reward steps.
#pragma once

#include "Reference/DatLayout.h"

#include <cstdint>

#pragma pack(push, 1)
struct StPassRewardData
{
    std::uint8_t m_byRewardType; // KVPassRewardType
    std::uint8_t m_abyReserved1[3];
    std::int32_t m_nRewardValue; // item number, or the amount of a currency reward
    std::uint16_t m_wCount;
    std::uint8_t m_abyReserved2[2];
};

struct StPassData
{
    std::int32_t m_nID; // one season's records follow in id order: basic, VIP, hero
    std::int32_t m_nSeason;
    std::uint16_t m_wStartYear;
    std::uint8_t m_byStartMonth; // 1-12
    std::uint8_t m_byStartDay;
    std::int32_t m_nDays;
    std::uint8_t m_abyReserved[12];
    std::int32_t m_nTierPrice;   // diamonds for four clears
    std::int32_t m_nPassKind;    // pass type + 1
    std::int32_t m_nRewardCount; // at most 20
    StPassRewardData m_astReward[20];
};
#pragma pack(pop)

DAT_LAYOUT(StPassRewardData, 12, DAT_FIELD(0, m_byRewardType, U8), DAT_FIELD(1, m_abyReserved1, Bytes),
           DAT_FIELD(4, m_nRewardValue, I32), DAT_FIELD(8, m_wCount, U16),
           DAT_FIELD(10, m_abyReserved2, Bytes));

DAT_LAYOUT(StPassData, 280, DAT_FIELD(0, m_nID, I32), DAT_FIELD(4, m_nSeason, I32),
           DAT_FIELD(8, m_wStartYear, U16), DAT_FIELD(10, m_byStartMonth, U8),
           DAT_FIELD(11, m_byStartDay, U8), DAT_FIELD(12, m_nDays, I32), DAT_FIELD(16, m_abyReserved, Bytes),
           DAT_FIELD(28, m_nTierPrice, I32), DAT_FIELD(32, m_nPassKind, I32),
           DAT_FIELD(36, m_nRewardCount, I32), DAT_FIELD(40, m_astReward, Struct));
