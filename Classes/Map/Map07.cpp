/*
 * Describes the free-for-all arena as parallel tables indexed by placed object, 43 ordinary pieces
 * followed by one base piece. Load passes the tables to MapLoadSystem for slot 5 and then sets up
 * that slot's sky box.
 */
#include "Map/Map07.h"

#include "System/MapLoadSystem.h"

namespace Map07
{

// Row r names mesh r + 2 up to row 42, mesh44; mesh1_b comes last, in row 43. The other tables
// depend on this order.
const char* const meshNames[kObjectCount] = {
    "map07_t1_mesh2_cam.c3b",  "map07_t1_mesh3_cam.c3b",  "map07_t1_mesh4_cam.c3b",
    "map07_t1_mesh5_cam.c3b",  "map07_t1_mesh6_cam.c3b",  "map07_t1_mesh7_cam.c3b",
    "map07_t1_mesh8_cam.c3b",  "map07_t1_mesh9_cam.c3b",  "map07_t1_mesh10_cam.c3b",
    "map07_t1_mesh11_cam.c3b", "map07_t1_mesh12_cam.c3b", "map07_t1_mesh13_cam.c3b",
    "map07_t1_mesh14_cam.c3b", "map07_t1_mesh15_cam.c3b", "map07_t1_mesh16_cam.c3b",
    "map07_t1_mesh17_cam.c3b", "map07_t1_mesh18_cam.c3b", "map07_t1_mesh19_cam.c3b",
    "map07_t1_mesh20_cam.c3b", "map07_t1_mesh21_cam.c3b", "map07_t1_mesh22_cam.c3b",
    "map07_t1_mesh23_cam.c3b", "map07_t1_mesh24_cam.c3b", "map07_t1_mesh25_cam.c3b",
    "map07_t1_mesh26_cam.c3b", "map07_t1_mesh27_cam.c3b", "map07_t1_mesh28_cam.c3b",
    "map07_t1_mesh29_cam.c3b", "map07_t1_mesh30_cam.c3b", "map07_t1_mesh31_cam.c3b",
    "map07_t1_mesh32_cam.c3b", "map07_t1_mesh33_cam.c3b", "map07_t1_mesh34_cam.c3b",
    "map07_t1_mesh35_cam.c3b", "map07_t1_mesh36_cam.c3b", "map07_t1_mesh37_cam.c3b",
    "map07_t1_mesh38_cam.c3b", "map07_t1_mesh39_cam.c3b", "map07_t1_mesh40_cam.c3b",
    "map07_t1_mesh41_cam.c3b", "map07_t1_mesh42_cam.c3b", "map07_t1_mesh43_cam.c3b",
    "map07_t1_mesh44_cam.c3b", "map07_t1_mesh1_b.c3b",
};

const float angles[kObjectCount] = {};

// Rows 0 to 42 form a grid of ten per line with a spacing of 40: x is -180 + 40 * (r % 10) and y
// is -180 + 40 * (r / 10). Row 42 therefore stands at x -180 + 80 = -100 and y -180 + 160 = -20.
// The base piece in row 43 leaves the grid and sits at the origin.
const pf::Float3 positions[kObjectCount] = {
    {-180, -180, 0}, {-140, -180, 0}, {-100, -180, 0}, {-60, -180, 0},  {-20, -180, 0},  {20, -180, 0},
    {60, -180, 0},   {100, -180, 0},  {140, -180, 0},  {180, -180, 0},  {-180, -140, 0}, {-140, -140, 0},
    {-100, -140, 0}, {-60, -140, 0},  {-20, -140, 0},  {20, -140, 0},   {60, -140, 0},   {100, -140, 0},
    {140, -140, 0},  {180, -140, 0},  {-180, -100, 0}, {-140, -100, 0}, {-100, -100, 0}, {-60, -100, 0},
    {-20, -100, 0},  {20, -100, 0},   {60, -100, 0},   {100, -100, 0},  {140, -100, 0},  {180, -100, 0},
    {-180, -60, 0},  {-140, -60, 0},  {-100, -60, 0},  {-60, -60, 0},   {-20, -60, 0},   {20, -60, 0},
    {60, -60, 0},    {100, -60, 0},   {140, -60, 0},   {180, -60, 0},   {-180, -20, 0},  {-140, -20, 0},
    {-100, -20, 0},  {0, 0, 0},
};

const bool skipOpacity[kObjectCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// Marks row 43, the mesh1_b model, alone.
const bool isBase[kObjectCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
};

const bool skipCollision[kObjectCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// The reverse of isBase: the 43 grid pieces are set and the base piece is not.
const bool camCollision[kObjectCount] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,
};

void Load()
{
    // No callback, so the tables alone describe the objects. The slot number is repeated in the
    // next call, and the two must stay equal.
    MapLoadSystem::CreateMapObjects(5, kObjectCount, meshNames, angles, positions, skipOpacity, isBase,
                                    skipCollision, camCollision, nullptr);
    MapLoadSystem::InitSkyBox(5, "06");
}

} // namespace Map07
