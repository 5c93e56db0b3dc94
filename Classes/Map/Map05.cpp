/*
 * Describes the arena's models as parallel tables, where the same index in each table belongs to
 * the same object. The tables themselves are private to this file and reach others through the
 * constant pointers below them. Load hands the tables to MapLoadSystem and then sets up the sky
 * box for the same slot.
 */
#include "Map/Map05.h"

#include "System/MapLoadSystem.h"

namespace Map05
{
namespace
{

// Row r names mesh 75 - r, so row 7 is mesh68 and the last row, 74, is mesh1_b. A name left out
// would still compile and leave a null pointer in the last row.
const char* const kMeshNames[kObjectCount] = {
    "map05_t1_mesh75.c3b", "map05_t1_mesh74.c3b", "map05_t1_mesh73.c3b",  "map05_t1_mesh72.c3b",
    "map05_t1_mesh71.c3b", "map05_t1_mesh70.c3b", "map05_t1_mesh69.c3b",  "map05_t1_mesh68.c3b",
    "map05_t1_mesh67.c3b", "map05_t1_mesh66.c3b", "map05_t1_mesh65.c3b",  "map05_t1_mesh64.c3b",
    "map05_t1_mesh63.c3b", "map05_t1_mesh62.c3b", "map05_t1_mesh61.c3b",  "map05_t1_mesh60.c3b",
    "map05_t1_mesh59.c3b", "map05_t1_mesh58.c3b", "map05_t1_mesh57.c3b",  "map05_t1_mesh56.c3b",
    "map05_t1_mesh55.c3b", "map05_t1_mesh54.c3b", "map05_t1_mesh53.c3b",  "map05_t1_mesh52.c3b",
    "map05_t1_mesh51.c3b", "map05_t1_mesh50.c3b", "map05_t1_mesh49.c3b",  "map05_t1_mesh48.c3b",
    "map05_t1_mesh47.c3b", "map05_t1_mesh46.c3b", "map05_t1_mesh45.c3b",  "map05_t1_mesh44.c3b",
    "map05_t1_mesh43.c3b", "map05_t1_mesh42.c3b", "map05_t1_mesh41.c3b",  "map05_t1_mesh40.c3b",
    "map05_t1_mesh39.c3b", "map05_t1_mesh38.c3b", "map05_t1_mesh37.c3b",  "map05_t1_mesh36.c3b",
    "map05_t1_mesh35.c3b", "map05_t1_mesh34.c3b", "map05_t1_mesh33.c3b",  "map05_t1_mesh32.c3b",
    "map05_t1_mesh31.c3b", "map05_t1_mesh30.c3b", "map05_t1_mesh29.c3b",  "map05_t1_mesh28.c3b",
    "map05_t1_mesh27.c3b", "map05_t1_mesh26.c3b", "map05_t1_mesh25.c3b",  "map05_t1_mesh24.c3b",
    "map05_t1_mesh23.c3b", "map05_t1_mesh22.c3b", "map05_t1_mesh21.c3b",  "map05_t1_mesh20.c3b",
    "map05_t1_mesh19.c3b", "map05_t1_mesh18.c3b", "map05_t1_mesh17.c3b",  "map05_t1_mesh16.c3b",
    "map05_t1_mesh15.c3b", "map05_t1_mesh14.c3b", "map05_t1_mesh13.c3b",  "map05_t1_mesh12.c3b",
    "map05_t1_mesh11.c3b", "map05_t1_mesh10.c3b", "map05_t1_mesh9.c3b",   "map05_t1_mesh8.c3b",
    "map05_t1_mesh7.c3b",  "map05_t1_mesh6.c3b",  "map05_t1_mesh5.c3b",   "map05_t1_mesh4.c3b",
    "map05_t1_mesh3.c3b",  "map05_t1_mesh2.c3b",  "map05_t1_mesh1_b.c3b",
};

// Empty braces zero the whole array, so no row is turned.
const float kAngles[kObjectCount] = {};

// Every model holds its piece at its own place in the arena.
const pf::Float3 kPositions[kObjectCount] = {};

const bool kSkipOpacity[kObjectCount] = {};

// Only row 74, the mesh1_b model, is a base piece; reordering the names means moving this 1 along.
const bool kIsBase[kObjectCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
};

const bool kSkipCollision[kObjectCount] = {};

const bool kCamCollision[kObjectCount] = {};

// Shared by both calls in Load, so that the objects and the sky box go to the same slot.
constexpr unsigned char kSlot = 4;

} // namespace

// A pointer carries no length, so users of these tables must stop at kObjectCount.
const char* const* const meshNames = kMeshNames;
const float* const angles = kAngles;
const pf::Float3* const positions = kPositions;
const bool* const skipOpacity = kSkipOpacity;
const bool* const isBase = kIsBase;
const bool* const skipCollision = kSkipCollision;
const bool* const camCollision = kCamCollision;

void Load()
{
    // The empty callback means that no row gets extra treatment.
    MapLoadSystem::CreateMapObjects(kSlot, kObjectCount, meshNames, angles, positions, skipOpacity, isBase,
                                    skipCollision, camCollision, MapLoadSystem::ObjectCallback());
    MapLoadSystem::InitSkyBox(kSlot, "05");
}

} // namespace Map05
