// Record of the tile-map files "tile_map1.dat" to "tile_map6.dat": one tile of a tile-built map.
#pragma once

#include "Reference/DatLayout.h"

#include <cstdint>

#pragma pack(push, 1)
struct Table_Tile_Map
{
    std::int32_t m_nID; // in the town file also the town tile kind 0-4
    std::uint8_t m_byZone;
    std::uint8_t m_byTileType;
    std::uint8_t m_abyReserved[4];
    float m_fPosX; // map units, y up; scaled by the map scale
    float m_fPosY;
    float m_fPosZ;
    std::uint8_t m_byJumpZone1; // 0: none
    float m_fJump1X;            // offset from the target tile, unscaled
    float m_fJump1Y;
    float m_fJump1Z;
    std::uint8_t m_byJumpZone2;
    float m_fJump2X;
    float m_fJump2Y;
    float m_fJump2Z;
};
#pragma pack(pop)

DAT_LAYOUT(Table_Tile_Map, 48, DAT_FIELD(0, m_nID, I32), DAT_FIELD(4, m_byZone, U8),
           DAT_FIELD(5, m_byTileType, U8), DAT_FIELD(6, m_abyReserved, Bytes), DAT_FIELD(10, m_fPosX, F32),
           DAT_FIELD(14, m_fPosY, F32), DAT_FIELD(18, m_fPosZ, F32), DAT_FIELD(22, m_byJumpZone1, U8),
           DAT_FIELD(23, m_fJump1X, F32), DAT_FIELD(27, m_fJump1Y, F32), DAT_FIELD(31, m_fJump1Z, F32),
           DAT_FIELD(35, m_byJumpZone2, U8), DAT_FIELD(36, m_fJump2X, F32), DAT_FIELD(40, m_fJump2Y, F32),
           DAT_FIELD(44, m_fJump2Z, F32));
