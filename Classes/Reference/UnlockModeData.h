// Records of "UnlockMode.dat" (unlock steps by games played) and "UnlockModeReward.dat" (their rewards).
#pragma once

#include "Reference/DatLayout.h"

#include <cstdint>

#pragma pack(push, 1)
struct StUnlockModeData
{
    std::int32_t m_nStep;       // 1..N in unlock order
    std::uint8_t m_byGameCount; // games played at which the step unlocks; 0: not a step of the guide
    std::uint8_t m_byMode;      // the game mode that unlocks; 255 all modes
    std::uint8_t m_byMap;       // the map slot shown for it; 255 all maps
    std::int32_t m_nRewardKey;  // bit number, from 1, of the guide's reward mask
};

struct StUnlockModeRewardData
{
    std::int32_t m_nID;         // the games-played count of the step that gives it
    std::int32_t m_nHeroNumber; // 1-27, 0 none; the items go to this hero
    std::int32_t m_anItemID[4]; // the weapon, then three costumes; 0 or unknown: nothing
    std::int32_t m_nGold;
    std::int32_t m_nDia;
    std::uint8_t m_abyReserved[8];
};
#pragma pack(pop)

DAT_LAYOUT(StUnlockModeData, 11, DAT_FIELD(0, m_nStep, I32), DAT_FIELD(4, m_byGameCount, U8),
           DAT_FIELD(5, m_byMode, U8), DAT_FIELD(6, m_byMap, U8), DAT_FIELD(7, m_nRewardKey, I32));

DAT_LAYOUT(StUnlockModeRewardData, 40, DAT_FIELD(0, m_nID, I32), DAT_FIELD(4, m_nHeroNumber, I32),
           DAT_FIELD(8, m_anItemID, I32), DAT_FIELD(24, m_nGold, I32), DAT_FIELD(28, m_nDia, I32),
           DAT_FIELD(32, m_abyReserved, Bytes));
