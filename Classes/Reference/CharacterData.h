// Record of "character.dat", one per hero.
#pragma once

#include "Reference/DatLayout.h"

#include <cstdint>

#pragma pack(push, 1)

// Packed to one byte so that the struct matches the file record of 165 bytes. A field that is
// added, moved or resized needs the same change in the DAT_LAYOUT below, or the build stops.
// CSV_DATA takes a key from a record's first bytes, so the hero number has to stay first.
struct StCharacterData
{
    std::int32_t m_nHeroNumber; // 1-28
    char m_szName[64];
    std::int32_t m_nPrice;
    std::uint8_t m_byOnSale;
    // Follows a one-byte flag at offset 72, so this and the later numbers sit at odd offsets,
    // starting with 73.
    std::int32_t m_nMaxHP;
    std::int32_t m_nMaxBarrier;
    std::int32_t m_nBarrierRecovery;
    float m_fBarrierTime1; // recover start time
    float m_fBarrierTime2; // recover tick
    float m_fMoveSpeed;
    float m_fJumpSpeed;
    float m_fThrow;
    std::int32_t m_nSkillDamage;
    float m_fSkillCoolTime;
    float m_fArg1;
    float m_fArg2;
    float m_fArg3;
    float m_fArg4;
    float m_fArg5;
    // Fills 133 to 164; the layout check allows no gap, so even unused bytes are declared.
    std::uint8_t m_abyReserved[32]; // carried and hashed unchanged
};

#pragma pack(pop)

// clang-format off
DAT_LAYOUT(StCharacterData, 165,
    DAT_FIELD(0, m_nHeroNumber, I32),
    DAT_FIELD(4, m_szName, Text),
    DAT_FIELD(68, m_nPrice, I32),
    DAT_FIELD(72, m_byOnSale, U8),
    DAT_FIELD(73, m_nMaxHP, I32),
    DAT_FIELD(77, m_nMaxBarrier, I32),
    DAT_FIELD(81, m_nBarrierRecovery, I32),
    DAT_FIELD(85, m_fBarrierTime1, F32),
    DAT_FIELD(89, m_fBarrierTime2, F32),
    DAT_FIELD(93, m_fMoveSpeed, F32),
    DAT_FIELD(97, m_fJumpSpeed, F32),
    DAT_FIELD(101, m_fThrow, F32),
    DAT_FIELD(105, m_nSkillDamage, I32),
    DAT_FIELD(109, m_fSkillCoolTime, F32),
    DAT_FIELD(113, m_fArg1, F32),
    DAT_FIELD(117, m_fArg2, F32),
    DAT_FIELD(121, m_fArg3, F32),
    DAT_FIELD(125, m_fArg4, F32),
    DAT_FIELD(129, m_fArg5, F32),
    DAT_FIELD(133, m_abyReserved, Bytes));
// clang-format on
