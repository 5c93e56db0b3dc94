// Records of the cash-shop files: "Shop_Dia.dat", "Shop_Cash.dat", "Shop_Package.dat", "package_product.dat".
#pragma once

#include "Reference/DatLayout.h"

#include <cstdint>

#pragma pack(push, 1)
// Packed to 69 bytes without padding, so m_nPrice lies at the odd offset 41. Copy such fields by
// value: an ordinary int pointer to one would assume an alignment it lacks.
struct StShopDiaData
{
    std::int32_t m_nID;
    // Holds its place in the record: without these four bytes m_szCode and everything after it
    // would move.
    std::uint8_t m_abyReserved1[4];
    // A code that fills all 32 bytes leaves no room for a terminating zero, so a read must be
    // bounded by the field size.
    char m_szCode[32]; // "AD_GOLD": the gold offer paid by watching a video
    std::uint8_t m_byShopCategory;
    std::int32_t m_nPrice;
    std::uint8_t m_byRewardType;  // ShopProductType
    std::int32_t m_nRewardAmount; // hours for boosts
    std::int32_t m_nBonusAmount;
    std::uint8_t m_abyReserved2[4];
    std::uint8_t m_byShown;
    std::int32_t m_nSortOrder;
    std::uint8_t m_byMostPopular;
    std::uint8_t m_byBestValue;
    std::uint32_t m_nDescTextID;
};

// Not interchangeable with StShopDiaData although many names match: the text is twice as long and
// starts at offset 4, and m_byShown is at 84 instead of 58.
struct StShopCashData
{
    std::int32_t m_nID;
    char m_szCode[64]; // "AD_DIA": the diamond offer paid by watching a video
    std::int32_t m_nDiaAmount;
    std::int32_t m_nBonusDiaAmount;
    std::int32_t m_nEventBonus;
    std::uint8_t m_abyReserved1[4];
    std::uint8_t m_byShown;
    std::int32_t m_nSortOrder;
    std::uint8_t m_byMostPopular;
    std::uint8_t m_byBestValue;
    std::uint32_t m_nDescTextID;
    // Fills the record from offset 95 to its full 163 bytes; an array of records steps by that
    // size.
    std::uint8_t m_abyReserved2[68];
};

// Here the diamond amount comes before the gold amount and the gold boost before the experience
// boost. StShopHeroPackageData has both pairs the other way round, so values must be carried over
// by name, not by position.
struct StShopPackageData
{
    std::int32_t m_nID;
    std::uint8_t m_abyReserved1[32];
    char m_szPackageType[32]; // "package" or "startpackage"
    std::int32_t m_nDiaAmount;
    std::int32_t m_nGoldAmount;
    std::int32_t m_nThirdAmount;
    std::uint8_t m_abyReserved2[8];
    std::int32_t m_nGoldBoostHours;
    std::int32_t m_nExpBoostHours;
    std::uint8_t m_abyReserved3[8];
    std::int32_t m_nPurchaseLimit;
    std::int32_t m_nLimitPeriodHours;
    std::int32_t m_nSaleHours; // after the end of the player's beginner guide
    std::uint8_t m_byShown;
    std::int32_t m_nSortOrder;
    std::uint8_t m_byMostPopular;
    std::uint8_t m_byBestValue;
    std::uint32_t m_nDescTextID;
    std::uint8_t m_abyReserved4[68];
};

// Has no shown flag, sort order or badge bytes, so code that treats the shop records alike cannot
// read those from this one.
struct StShopHeroPackageData
{
    std::int32_t m_nID; // 1-5
    // An odd length: with the four bytes of m_nID it puts m_nTitleTextID at offset 41.
    std::uint8_t m_abyReserved1[37];
    std::uint32_t m_nTitleTextID;
    std::uint8_t m_abyReserved2[12];
    std::int32_t m_nGoldAmount;
    std::int32_t m_nDiaAmount;
    std::int32_t m_nExpBoostHours;
    std::int32_t m_nGoldBoostHours;
    std::int32_t m_nPurchaseLimit;
    std::uint32_t m_nDescTextID;
    std::uint8_t m_abyReserved3[68];
};
#pragma pack(pop)

// Each entry gives a field's offset, name and kind. An offset is the previous one plus that
// field's size, and the last field ends at the record size: 65 + 4 = 69. Changing one field's size
// therefore moves every later offset and the total.
DAT_LAYOUT(StShopDiaData, 69, DAT_FIELD(0, m_nID, I32), DAT_FIELD(4, m_abyReserved1, Bytes),
           DAT_FIELD(8, m_szCode, Text), DAT_FIELD(40, m_byShopCategory, U8), DAT_FIELD(41, m_nPrice, I32),
           DAT_FIELD(45, m_byRewardType, U8), DAT_FIELD(46, m_nRewardAmount, I32),
           DAT_FIELD(50, m_nBonusAmount, I32), DAT_FIELD(54, m_abyReserved2, Bytes),
           DAT_FIELD(58, m_byShown, U8), DAT_FIELD(59, m_nSortOrder, I32), DAT_FIELD(63, m_byMostPopular, U8),
           DAT_FIELD(64, m_byBestValue, U8), DAT_FIELD(65, m_nDescTextID, U32));

// The 64-byte text starting at 4 puts m_nDiaAmount at 68, and the closing reserved bytes end at 95
// + 68 = 163.
DAT_LAYOUT(StShopCashData, 163, DAT_FIELD(0, m_nID, I32), DAT_FIELD(4, m_szCode, Text),
           DAT_FIELD(68, m_nDiaAmount, I32), DAT_FIELD(72, m_nBonusDiaAmount, I32),
           DAT_FIELD(76, m_nEventBonus, I32), DAT_FIELD(80, m_abyReserved1, Bytes),
           DAT_FIELD(84, m_byShown, U8), DAT_FIELD(85, m_nSortOrder, I32), DAT_FIELD(89, m_byMostPopular, U8),
           DAT_FIELD(90, m_byBestValue, U8), DAT_FIELD(91, m_nDescTextID, U32),
           DAT_FIELD(95, m_abyReserved2, Bytes));

// The reserved blocks carry the offsets over their gaps: 4 + 32 = 36, 80 + 8 = 88, 96 + 8 = 104
// and 127 + 68 = 195.
DAT_LAYOUT(StShopPackageData, 195, DAT_FIELD(0, m_nID, I32), DAT_FIELD(4, m_abyReserved1, Bytes),
           DAT_FIELD(36, m_szPackageType, Text), DAT_FIELD(68, m_nDiaAmount, I32),
           DAT_FIELD(72, m_nGoldAmount, I32), DAT_FIELD(76, m_nThirdAmount, I32),
           DAT_FIELD(80, m_abyReserved2, Bytes), DAT_FIELD(88, m_nGoldBoostHours, I32),
           DAT_FIELD(92, m_nExpBoostHours, I32), DAT_FIELD(96, m_abyReserved3, Bytes),
           DAT_FIELD(104, m_nPurchaseLimit, I32), DAT_FIELD(108, m_nLimitPeriodHours, I32),
           DAT_FIELD(112, m_nSaleHours, I32), DAT_FIELD(116, m_byShown, U8),
           DAT_FIELD(117, m_nSortOrder, I32), DAT_FIELD(121, m_byMostPopular, U8),
           DAT_FIELD(122, m_byBestValue, U8), DAT_FIELD(123, m_nDescTextID, U32),
           DAT_FIELD(127, m_abyReserved4, Bytes));

// The gaps are 4 + 37 = 41 and 45 + 12 = 57, and the record ends at 81 + 68 = 149.
DAT_LAYOUT(StShopHeroPackageData, 149, DAT_FIELD(0, m_nID, I32), DAT_FIELD(4, m_abyReserved1, Bytes),
           DAT_FIELD(41, m_nTitleTextID, U32), DAT_FIELD(45, m_abyReserved2, Bytes),
           DAT_FIELD(57, m_nGoldAmount, I32), DAT_FIELD(61, m_nDiaAmount, I32),
           DAT_FIELD(65, m_nExpBoostHours, I32), DAT_FIELD(69, m_nGoldBoostHours, I32),
           DAT_FIELD(73, m_nPurchaseLimit, I32), DAT_FIELD(77, m_nDescTextID, U32),
           DAT_FIELD(81, m_abyReserved3, Bytes));
