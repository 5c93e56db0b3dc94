// Records of the item side tables: town toys, bot items, league costumes, nicknames, item options,
// etc items and class packages.
#pragma once

#include "Reference/DatLayout.h"

#include <cstdint>

#pragma pack(push, 1)

struct stItemTownToy
{
    std::int32_t m_nKey;
    std::uint8_t m_byToyNumber; // 0-7: bit in the owned-toys byte
    std::int32_t m_nNameTextId;
    std::int32_t m_nPrice; // diamonds
};

struct StAIItemData
{
    std::int32_t m_nItemKey; // an "item.dat" key that bots may equip
};

struct StLeagueCostumeData
{
    std::int32_t m_nItemKey;
    std::uint8_t m_byMedalRow;   // 1-12, 0 any
    std::uint8_t m_byMedalGrade; // 0-6
    std::uint8_t m_abyFurtherLimits[7];
    std::uint8_t m_bySeason;

    // The shops read byte 13 as the hero the costume is made for.
    std::uint8_t GetHero() const { return m_bySeason; }
};

struct StNickNameData
{
    std::int32_t m_nKey; // 1 to n without gaps
    std::uint8_t m_byFrontIcon;
    std::uint8_t m_byPlate;
    std::uint8_t m_byBackIcon;
    std::uint8_t m_abyReserved[6];
};

struct StItemOptionData
{
    std::int32_t m_nItemKey;
    std::uint8_t m_abyReserved[6];
    std::uint8_t m_byOptionCount; // options are numbered 1 to this
    std::uint8_t m_byCurrency;
    std::int32_t m_nPrice;
};

struct Table_Item_Etc
{
    std::int32_t m_nKey;
    char m_szNameText[64];
    std::uint8_t m_byEtcType; // 14 heal kit
    std::uint8_t m_byLevel;
    std::uint8_t m_byReserved;
    float m_fUseTime;
    char m_szModelName[64];
    char m_szIconTexture[64];
    std::int32_t m_anIconRect[4];
};

struct StClassPackageRewardSlot
{
    std::int32_t m_nItemKey; // 0: empty slot
    std::uint8_t m_byCount;
};

constexpr int kClassPackageRewardSlots = 22;

struct StClassPackageRewardItemData
{
    std::int32_t m_nKey;
    std::uint8_t m_byPackageNumber;
    std::uint8_t m_byStartGrade;
    std::uint8_t m_byMaxCount;
    StClassPackageRewardSlot m_aSlots[kClassPackageRewardSlots];
};

#pragma pack(pop)

// clang-format off
DAT_LAYOUT(stItemTownToy, 13,
    DAT_FIELD(0, m_nKey, I32),
    DAT_FIELD(4, m_byToyNumber, U8),
    DAT_FIELD(5, m_nNameTextId, I32),
    DAT_FIELD(9, m_nPrice, I32));
// clang-format on

// clang-format off
DAT_LAYOUT(StAIItemData, 4,
    DAT_FIELD(0, m_nItemKey, I32));
// clang-format on

// clang-format off
DAT_LAYOUT(StLeagueCostumeData, 14,
    DAT_FIELD(0, m_nItemKey, I32),
    DAT_FIELD(4, m_byMedalRow, U8),
    DAT_FIELD(5, m_byMedalGrade, U8),
    DAT_FIELD(6, m_abyFurtherLimits, Bytes),
    DAT_FIELD(13, m_bySeason, U8));
// clang-format on

// clang-format off
DAT_LAYOUT(StNickNameData, 13,
    DAT_FIELD(0, m_nKey, I32),
    DAT_FIELD(4, m_byFrontIcon, U8),
    DAT_FIELD(5, m_byPlate, U8),
    DAT_FIELD(6, m_byBackIcon, U8),
    DAT_FIELD(7, m_abyReserved, Bytes));
// clang-format on

// clang-format off
DAT_LAYOUT(StItemOptionData, 16,
    DAT_FIELD(0, m_nItemKey, I32),
    DAT_FIELD(4, m_abyReserved, Bytes),
    DAT_FIELD(10, m_byOptionCount, U8),
    DAT_FIELD(11, m_byCurrency, U8),
    DAT_FIELD(12, m_nPrice, I32));
// clang-format on

// clang-format off
DAT_LAYOUT(Table_Item_Etc, 219,
    DAT_FIELD(0, m_nKey, I32),
    DAT_FIELD(4, m_szNameText, Text),
    DAT_FIELD(68, m_byEtcType, U8),
    DAT_FIELD(69, m_byLevel, U8),
    DAT_FIELD(70, m_byReserved, U8),
    DAT_FIELD(71, m_fUseTime, F32),
    DAT_FIELD(75, m_szModelName, Text),
    DAT_FIELD(139, m_szIconTexture, Text),
    DAT_FIELD(203, m_anIconRect, I32));
// clang-format on

// clang-format off
DAT_LAYOUT(StClassPackageRewardSlot, 5,
    DAT_FIELD(0, m_nItemKey, I32),
    DAT_FIELD(4, m_byCount, U8));
// clang-format on

// clang-format off
DAT_LAYOUT(StClassPackageRewardItemData, 117,
    DAT_FIELD(0, m_nKey, I32),
    DAT_FIELD(4, m_byPackageNumber, U8),
    DAT_FIELD(5, m_byStartGrade, U8),
    DAT_FIELD(6, m_byMaxCount, U8),
    DAT_FIELD(7, m_aSlots, Struct));
// clang-format on
