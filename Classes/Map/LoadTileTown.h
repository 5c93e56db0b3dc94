// The five town tile types (0-4) of the town map: each type's meshes with their origins within the
// tile and their flags. Every getter gives 0 or null for any other type.
#pragma once

#include "pf/Math.h"

namespace LoadTileTown
{

constexpr int kTypeCount = 5;

int GetTownMeshCount(int type);
const char* const* GetTownMeshFileName(int type);
// Origins in map units, in the table's axes; placing turns them into (x, -z, y) x the map scale.
const pf::Float3* GetTownMeshPos(int type);
const unsigned char* GetTownMeshColSkip(int type);
const unsigned char* GetTownMeshSkipOp(int type);
const unsigned char* GetTownMeshBase(int type);
const unsigned char* GetTownMeshCamCol(int type);
const unsigned char* GetTownSpawnBox(int type);
const unsigned char* GetTownMeshJumping(int type);

} // namespace LoadTileTown
