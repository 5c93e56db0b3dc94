// The tile types 0-17 of the first tile-built battle-royale map: each type's meshes with their local
// offsets and flags. Every accessor gives 0 or null for a type above 17.
#pragma once

#include "pf/Math.h"

namespace TILE_MAP0
{

constexpr unsigned char kTypeCount = 18;

int GetTileMeshCount(unsigned char type);
const char* const* GetTileMeshFileName(unsigned char type);
// Offsets in model axes; placing turns them into (x, -z, y) x the map scale.
const pf::Float3* GetTileMeshPos(unsigned char type);
const bool* GetTileMeshColSkip(unsigned char type);
const bool* GetTileMeshSkipOp(unsigned char type);
const bool* GetTileMeshBase(unsigned char type);
const bool* GetTileMeshCamCol(unsigned char type);
const bool* GetTileSpawnBox(unsigned char type);
const bool* GetTileMeshJumping(unsigned char type);

} // namespace TILE_MAP0
