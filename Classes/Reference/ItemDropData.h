// Records of "itemfield_map.dat" (fixed drop points of ordinary maps) and "itemfield_tile.dat" (offsets from
// tiles).
#pragma once

#include "Reference/DatLayout.h"

#include <cstdint>

#pragma pack(push, 1)
struct Table_ItemField_Map
{
    std::int32_t m_nID;
    std::uint8_t m_byMapIndex;
    std::uint8_t m_byGameMode;
    std::uint8_t m_abyReserved[8];
    std::int32_t m_anItemValue[5]; // all below 1: the point offers nothing
    float m_fPosX;
    float m_fPosY;
    float m_fPosZ;
};

struct Table_ItemField_Tile
{
    std::int32_t m_nID;
    std::int32_t m_nTileSelector;
    std::uint8_t m_abyReserved[8];
    std::int32_t m_anItemValue[5];
    float m_fOffsetX; // added to the scaled tile position, unscaled
    float m_fOffsetY;
    float m_fOffsetZ;
};
#pragma pack(pop)

DAT_LAYOUT(Table_ItemField_Map, 46, DAT_FIELD(0, m_nID, I32), DAT_FIELD(4, m_byMapIndex, U8),
           DAT_FIELD(5, m_byGameMode, U8), DAT_FIELD(6, m_abyReserved, Bytes),
           DAT_FIELD(14, m_anItemValue, I32), DAT_FIELD(34, m_fPosX, F32), DAT_FIELD(38, m_fPosY, F32),
           DAT_FIELD(42, m_fPosZ, F32));

DAT_LAYOUT(Table_ItemField_Tile, 48, DAT_FIELD(0, m_nID, I32), DAT_FIELD(4, m_nTileSelector, I32),
           DAT_FIELD(8, m_abyReserved, Bytes), DAT_FIELD(16, m_anItemValue, I32),
           DAT_FIELD(36, m_fOffsetX, F32), DAT_FIELD(40, m_fOffsetY, F32), DAT_FIELD(44, m_fOffsetZ, F32));
