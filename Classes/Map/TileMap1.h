// The tile types 18-33 of the second tile-built battle-royale map: each type's models with their local
// positions and flags, type 18's spawn box and the spawn points of types 19-33. Every lookup gives 0 or
// null for any other type.
#pragma once

#include "pf/Math.h"

#include <vector>

namespace TILE_MAP1
{

constexpr unsigned char kFirstType = 18;
constexpr unsigned char kTypeCount = 16;

int GetTileMeshCount(unsigned char type);
const char* const* GetTileMeshFileName(unsigned char type);
// Positions in model axes, third component down; placing turns them into (x, -z, y) x the map scale.
const pf::Float3* GetTileMeshPos(unsigned char type);
const bool* GetTileMeshColSkip(unsigned char type);
const bool* GetTileMeshSkipOp(unsigned char type);
const bool* GetTileMeshBase(unsigned char type);
const bool* GetTileMeshCamCol(unsigned char type);
const bool* GetTileMeshJumping(unsigned char type);
// Type 18 only.
const bool* GetTileSpawnBox(unsigned char type);
// Types 19-33 only: world offsets (y up) from the tile's world position, neither scaled nor turned.
const std::vector<pf::Float3>* GetTileSpawnPos(unsigned char type);

} // namespace TILE_MAP1
