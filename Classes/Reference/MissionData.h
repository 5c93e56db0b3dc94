// Record of "mission.dat".
#pragma once

#include "Reference/DatLayout.h"

#include <cstdint>

#pragma pack(push, 1)
struct StMissionData
{
    std::uint32_t m_nID;
    std::uint8_t m_byGroup;       // eTagGroup
    std::uint8_t m_byType;        // 1-6; its name is language text 390 + type
    std::uint8_t m_byTargetCount; // complete when the player's count reaches it
    std::uint8_t m_byPeriod;      // eTagPeriod 0-3
    std::uint8_t m_abyReserved[1];
    std::uint8_t m_byRewardKind;
    std::uint16_t m_wRewardNumber;
    std::uint32_t m_nRewardCount;
};
#pragma pack(pop)

DAT_LAYOUT(StMissionData, 16, DAT_FIELD(0, m_nID, U32), DAT_FIELD(4, m_byGroup, U8),
           DAT_FIELD(5, m_byType, U8), DAT_FIELD(6, m_byTargetCount, U8), DAT_FIELD(7, m_byPeriod, U8),
           DAT_FIELD(8, m_abyReserved, Bytes), DAT_FIELD(9, m_byRewardKind, U8),
           DAT_FIELD(10, m_wRewardNumber, U16), DAT_FIELD(12, m_nRewardCount, U32));
