// Records of "grenade.dat", "grenade_extra.dat", "weapon_effect.dat" and "blending_info.dat".
#pragma once

#include "Reference/DatLayout.h"

#include <cstdint>

#pragma pack(push, 1)

// A 3-D point as stored in the tables.
struct DatVec3
{
    float x;
    float y;
    float z;

    bool IsZero() const { return x == 0.0f && y == 0.0f && z == 0.0f; }
};

struct StGrenadeData
{
    std::int32_t m_nGrenadeNumber; // item number of the throwable, 1-9
    std::uint8_t m_abyReserved1[64];
    float m_fEffectArea; // largest squared distance affected
    float m_fBounceDamping;
    float m_fThrowSpeed;
    float m_fFuseTime;
    std::uint8_t m_byPerItemCount;
    std::uint8_t m_byTouchTeam;
    std::uint8_t m_byTouchEnemy;
    std::uint8_t m_byExplodeOnObject;
    std::uint8_t m_byExplodeOnPlayer;
    std::uint8_t m_abyReserved2[2];
    std::uint8_t m_byExplodeOnRangeTarget;
    std::uint8_t m_byAffectTeam;
    std::uint8_t m_byAffectEnemy;
    std::uint8_t m_abyReserved3[3];
    std::uint8_t m_byAffectModeObject;
    std::uint8_t m_byAffectMode4Target;
    float m_fFlashAngle; // degrees
    float m_fCoolTime;
    std::uint8_t m_byEffectKind; // 1 full damage, 2 smoke, else falling with distance
};

struct StGrenadeExtraData
{
    std::int32_t m_nGrenadeNumber;
    std::uint8_t m_byReserved;
    float m_fGrowTime;
    float m_fHoldTime;
    float m_fFadeTime;
};

struct StWeaponEffect
{
    std::int32_t m_nItemKey;
    std::uint8_t m_byCartridgeType; // 1 water, 6 ice, else plain
    std::int32_t m_nBaseItemKey;    // inherits muzzle point and sound; 0 or less none
    DatVec3 m_vMuzzlePoint;         // all zero: empty
    char m_szSoundName[64];         // empty: none
};

constexpr int kBlendingTargetMeshes = 4;

struct StBlendingInfo
{
    std::int32_t m_nItemKey;
    std::uint8_t m_byChildIndex; // 0 the model itself, n its child n
    std::uint8_t m_byAlphaTestShader;
    std::uint8_t m_byKeepLighting;
    char m_aszTargetMeshes[kBlendingTargetMeshes][64];
};

#pragma pack(pop)

// clang-format off
DAT_LAYOUT(StGrenadeData, 108,
    DAT_FIELD(0, m_nGrenadeNumber, I32),
    DAT_FIELD(4, m_abyReserved1, Bytes),
    DAT_FIELD(68, m_fEffectArea, F32),
    DAT_FIELD(72, m_fBounceDamping, F32),
    DAT_FIELD(76, m_fThrowSpeed, F32),
    DAT_FIELD(80, m_fFuseTime, F32),
    DAT_FIELD(84, m_byPerItemCount, U8),
    DAT_FIELD(85, m_byTouchTeam, U8),
    DAT_FIELD(86, m_byTouchEnemy, U8),
    DAT_FIELD(87, m_byExplodeOnObject, U8),
    DAT_FIELD(88, m_byExplodeOnPlayer, U8),
    DAT_FIELD(89, m_abyReserved2, Bytes),
    DAT_FIELD(91, m_byExplodeOnRangeTarget, U8),
    DAT_FIELD(92, m_byAffectTeam, U8),
    DAT_FIELD(93, m_byAffectEnemy, U8),
    DAT_FIELD(94, m_abyReserved3, Bytes),
    DAT_FIELD(97, m_byAffectModeObject, U8),
    DAT_FIELD(98, m_byAffectMode4Target, U8),
    DAT_FIELD(99, m_fFlashAngle, F32),
    DAT_FIELD(103, m_fCoolTime, F32),
    DAT_FIELD(107, m_byEffectKind, U8));
// clang-format on

// clang-format off
DAT_LAYOUT(StGrenadeExtraData, 17,
    DAT_FIELD(0, m_nGrenadeNumber, I32),
    DAT_FIELD(4, m_byReserved, U8),
    DAT_FIELD(5, m_fGrowTime, F32),
    DAT_FIELD(9, m_fHoldTime, F32),
    DAT_FIELD(13, m_fFadeTime, F32));
// clang-format on

// clang-format off
DAT_LAYOUT(StWeaponEffect, 85,
    DAT_FIELD(0, m_nItemKey, I32),
    DAT_FIELD(4, m_byCartridgeType, U8),
    DAT_FIELD(5, m_nBaseItemKey, I32),
    DAT_FIELD(9, m_vMuzzlePoint, F32),
    DAT_FIELD(21, m_szSoundName, Text));
// clang-format on

// clang-format off
DAT_LAYOUT(StBlendingInfo, 263,
    DAT_FIELD(0, m_nItemKey, I32),
    DAT_FIELD(4, m_byChildIndex, U8),
    DAT_FIELD(5, m_byAlphaTestShader, U8),
    DAT_FIELD(6, m_byKeepLighting, U8),
    DAT_FIELD(7, m_aszTargetMeshes, Text));
// clang-format on
