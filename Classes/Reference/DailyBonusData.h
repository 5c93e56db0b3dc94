// Records of "DailyBonusItem.dat" (the rewards) and "DailyBonus.dat" (the days of the cycle).
#pragma once

#include "Reference/DatLayout.h"

#include <cstdint>

#pragma pack(push, 1)

struct StDailyBonusItemData
{
    std::int32_t m_nKey;
    std::uint8_t m_byRewardKind; // kind k shows reward picture k - 1; 0 no reward
    std::int32_t m_nAmount;
};

struct StDailyBonusData
{
    std::int32_t m_nDay;          // 1 to n
    std::int32_t m_nFirstReward;  // bonus item key, 0 none
    std::int32_t m_nSecondReward; // bonus item key, 0 none
};

#pragma pack(pop)

// clang-format off
DAT_LAYOUT(StDailyBonusItemData, 9,
    DAT_FIELD(0, m_nKey, I32),
    DAT_FIELD(4, m_byRewardKind, U8),
    DAT_FIELD(5, m_nAmount, I32));
// clang-format on

// clang-format off
DAT_LAYOUT(StDailyBonusData, 12,
    DAT_FIELD(0, m_nDay, I32),
    DAT_FIELD(4, m_nFirstReward, I32),
    DAT_FIELD(8, m_nSecondReward, I32));
// clang-format on
