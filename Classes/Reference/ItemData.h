// Records of "item.dat" and "weapon.dat".
#pragma once

#include "Reference/DatLayout.h"

#include <cstdint>

#pragma pack(push, 1)

struct StItemData
{
    std::int32_t m_nKey;
    std::int32_t m_nItemNumber; // number within its item type, from 1
    char m_szName[64];
    std::uint8_t m_byItemType; // eItemType
    std::uint8_t m_byCurrency; // 0 gold, 1 diamonds, 3 gift balance, 4 league points, 5 pass item
    std::int32_t m_nPrice;
    std::int32_t m_nDiscountPercent; // while the item's event runs, sale kind 3
    std::uint8_t m_byAttribute;      // 0 normal, 1 clan, 2 hidden unless owned, 3 league reward
    std::int32_t m_nClanPrice;
    std::int32_t m_nClanShopOrder;
    char m_szModelName[64];
    std::uint8_t m_bySaleKind; // 2 event item, 3 event item with discount
    std::uint8_t m_byEvent;
    char m_szIconTexture[64];
    std::int32_t m_anIconRect[4]; // x, y, width, height in texture pixels
    std::uint8_t m_byHasOptions;
};

// The weapon type byte of a weapon record (0-8).
enum eWeaponDataType : std::uint8_t
{
    WEAPON_DATA_TYPE_MELEE = 6,
};

// Parallel to the leading weapon items of "item.dat": record i belongs to item record i.
struct StWeaponData
{
    std::int32_t m_nKey;
    std::int32_t m_nItemNumber;
    std::uint8_t m_byItemType;
    std::uint8_t m_byWeaponType; // 0-8, 6 melee
    std::uint8_t m_byAnimationType;
    std::int32_t m_nDamage;
    float m_fHeadShotDamageRate;
    float m_fShootDelay;
    float m_fReloadSpeedRate;
    std::uint8_t m_byReZoomAfterReload;
    // Aim gaps by state, not zoomed and zoomed with a scope.
    float m_fSpreadStand;
    float m_fAimSpreadShoot;
    float m_fAimSpreadMove;
    float m_fSpreadJump;
    float m_fZoomSpreadStand;
    float m_fZoomSpreadShoot;
    float m_fZoomSpreadMove;
    float m_fZoomSpreadJump;
    float m_fMoveSpeedRate;
    std::uint8_t m_byZoom;
    std::uint8_t m_abyReserved2[4];
    std::uint8_t m_byPellets;
    std::uint8_t m_byCrosshairForm;
    std::int32_t m_nMagazine;
    float m_fMeleeReach;
    float m_fMeleeRadius; // of the melee sweep, around the point at the reach
    std::uint8_t m_byChargeWeapon;
    float m_fFullChargeTime;
    float m_fChargeDamageBase;
    float m_fChargingMoveSpeedRate;
    float m_fLimitedRangeMin;
    float m_fAttackRangeMin;
    float m_fAttackRangeMax;
    float m_fLimitedRangeMax;
    float m_fOutRangeDamageRateMin;
    float m_fOutRangeDamageRateMax;
};

#pragma pack(pop)

// clang-format off
DAT_LAYOUT(StItemData, 238,
    DAT_FIELD(0, m_nKey, I32),
    DAT_FIELD(4, m_nItemNumber, I32),
    DAT_FIELD(8, m_szName, Text),
    DAT_FIELD(72, m_byItemType, U8),
    DAT_FIELD(73, m_byCurrency, U8),
    DAT_FIELD(74, m_nPrice, I32),
    DAT_FIELD(78, m_nDiscountPercent, I32),
    DAT_FIELD(82, m_byAttribute, U8),
    DAT_FIELD(83, m_nClanPrice, I32),
    DAT_FIELD(87, m_nClanShopOrder, I32),
    DAT_FIELD(91, m_szModelName, Text),
    DAT_FIELD(155, m_bySaleKind, U8),
    DAT_FIELD(156, m_byEvent, U8),
    DAT_FIELD(157, m_szIconTexture, Text),
    DAT_FIELD(221, m_anIconRect, I32),
    DAT_FIELD(237, m_byHasOptions, U8));
// clang-format on

// clang-format off
DAT_LAYOUT(StWeaponData, 120,
    DAT_FIELD(0, m_nKey, I32),
    DAT_FIELD(4, m_nItemNumber, I32),
    DAT_FIELD(8, m_byItemType, U8),
    DAT_FIELD(9, m_byWeaponType, U8),
    DAT_FIELD(10, m_byAnimationType, U8),
    DAT_FIELD(11, m_nDamage, I32),
    DAT_FIELD(15, m_fHeadShotDamageRate, F32),
    DAT_FIELD(19, m_fShootDelay, F32),
    DAT_FIELD(23, m_fReloadSpeedRate, F32),
    DAT_FIELD(27, m_byReZoomAfterReload, U8),
    DAT_FIELD(28, m_fSpreadStand, F32),
    DAT_FIELD(32, m_fAimSpreadShoot, F32),
    DAT_FIELD(36, m_fAimSpreadMove, F32),
    DAT_FIELD(40, m_fSpreadJump, F32),
    DAT_FIELD(44, m_fZoomSpreadStand, F32),
    DAT_FIELD(48, m_fZoomSpreadShoot, F32),
    DAT_FIELD(52, m_fZoomSpreadMove, F32),
    DAT_FIELD(56, m_fZoomSpreadJump, F32),
    DAT_FIELD(60, m_fMoveSpeedRate, F32),
    DAT_FIELD(64, m_byZoom, U8),
    DAT_FIELD(65, m_abyReserved2, Bytes),
    DAT_FIELD(69, m_byPellets, U8),
    DAT_FIELD(70, m_byCrosshairForm, U8),
    DAT_FIELD(71, m_nMagazine, I32),
    DAT_FIELD(75, m_fMeleeReach, F32),
    DAT_FIELD(79, m_fMeleeRadius, F32),
    DAT_FIELD(83, m_byChargeWeapon, U8),
    DAT_FIELD(84, m_fFullChargeTime, F32),
    DAT_FIELD(88, m_fChargeDamageBase, F32),
    DAT_FIELD(92, m_fChargingMoveSpeedRate, F32),
    DAT_FIELD(96, m_fLimitedRangeMin, F32),
    DAT_FIELD(100, m_fAttackRangeMin, F32),
    DAT_FIELD(104, m_fAttackRangeMax, F32),
    DAT_FIELD(108, m_fLimitedRangeMax, F32),
    DAT_FIELD(112, m_fOutRangeDamageRateMin, F32),
    DAT_FIELD(116, m_fOutRangeDamageRateMax, F32));
// clang-format on
