/*
 * Builds the statue arena from parallel tables and keeps a list of its statue objects so that a
 * reset can make them solid again. Loading empties that list and hands the tables to the map
 * loader together with a callback, and the callback picks out the statue rows by model name and
 * appends their objects. Resetting walks the list, puts each statue back into the slot's collision
 * list and then rebuilds the grid, while lookup by number reads the same list. A load must come
 * first; until then the list is empty, so no statue is restored or found.
 */
#include "Map/Map22.h"

#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/GridMap.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "System/MapLoadSystem.h"

#include <cstring>

namespace Map22
{

// The row number ties the tables together: entry n here, in angles, in positions and in the flag
// tables describes one object, so inserting or moving a row means the same edit in all of them.
// Rows 25-236 run through mesh2 to mesh213 in order, so the row is the mesh number plus 23 (mesh2
// at 25, mesh213 at 236). The last five rows, 237-241, hold the names ending in _b, and there
// mesh215 comes after mesh216 and mesh217.
const char* const meshNames[kObjectCount] = {
    "map22_statue1_cam.c3b",      "map22_statue2_cam.c3b",      "map22_statue3_cam.c3b",
    "map22_statue4_cam.c3b",      "map22_statue5_cam.c3b",      "map22_statue6_cam.c3b",
    "map22_statue7_cam.c3b",      "map22_statue8_cam.c3b",      "map22_statue9_cam.c3b",
    "map22_statue10_cam.c3b",     "map22_statue11_cam.c3b",     "map22_statue12_cam.c3b",
    "map22_statue13_cam.c3b",     "map22_statue14_cam.c3b",     "map22_statue15_cam.c3b",
    "map22_statue16_cam.c3b",     "map22_statue17_cam.c3b",     "map22_statue18_cam.c3b",
    "map22_statue19_cam.c3b",     "map22_statue20_cam.c3b",     "map22_statue21_cam.c3b",
    "map22_statue22_cam.c3b",     "map22_statue23_cam.c3b",     "map22_statue24_cam.c3b",
    "map22_statue25_cam.c3b",     "map22_t1_mesh2_cam.c3b",     "map22_t1_mesh3_cam.c3b",
    "map22_t1_mesh4_cam.c3b",     "map22_t1_mesh5_cam.c3b",     "map22_t1_mesh6_cam.c3b",
    "map22_t1_mesh7_cam.c3b",     "map22_t1_mesh8_cam.c3b",     "map22_t1_mesh9_cam.c3b",
    "map22_t1_mesh10_cam.c3b",    "map22_t1_mesh11_cam.c3b",    "map22_t1_mesh12_cam.c3b",
    "map22_t1_mesh13_cam.c3b",    "map22_t1_mesh14_cam.c3b",    "map22_t1_mesh15_cam.c3b",
    "map22_t1_mesh16_cam.c3b",    "map22_t1_mesh17_cam.c3b",    "map22_t1_mesh18_cam.c3b",
    "map22_t1_mesh19_cam.c3b",    "map22_t1_mesh20_cam.c3b",    "map22_t1_mesh21_cam.c3b",
    "map22_t1_mesh22_cam.c3b",    "map22_t1_mesh23_cam.c3b",    "map22_t1_mesh24_cam.c3b",
    "map22_t1_mesh25_cam.c3b",    "map22_t1_mesh26_cam.c3b",    "map22_t1_mesh27_cam.c3b",
    "map22_t1_mesh28_cam.c3b",    "map22_t1_mesh29_cam.c3b",    "map22_t1_mesh30_cam.c3b",
    "map22_t1_mesh31_cam.c3b",    "map22_t1_mesh32_cam.c3b",    "map22_t1_mesh33_cam.c3b",
    "map22_t1_mesh34_cam.c3b",    "map22_t1_mesh35_cam.c3b",    "map22_t1_mesh36_cam.c3b",
    "map22_t1_mesh37_cam.c3b",    "map22_t1_mesh38_cam.c3b",    "map22_t1_mesh39_cam.c3b",
    "map22_t1_mesh40_cam.c3b",    "map22_t1_mesh41_cam.c3b",    "map22_t1_mesh42_cam.c3b",
    "map22_t1_mesh43_cam.c3b",    "map22_t1_mesh44_cam.c3b",    "map22_t1_mesh45_cam.c3b",
    "map22_t1_mesh46_cam.c3b",    "map22_t1_mesh47_cam.c3b",    "map22_t1_mesh48_cam.c3b",
    "map22_t1_mesh49_cam.c3b",    "map22_t1_mesh50_cam.c3b",    "map22_t1_mesh51_cam.c3b",
    "map22_t1_mesh52_cam.c3b",    "map22_t1_mesh53_cam.c3b",    "map22_t1_mesh54_cam.c3b",
    "map22_t1_mesh55_cam.c3b",    "map22_t1_mesh56_cam.c3b",    "map22_t1_mesh57_cam.c3b",
    "map22_t1_mesh58_cam.c3b",    "map22_t1_mesh59_cam.c3b",    "map22_t1_mesh60_cam.c3b",
    "map22_t1_mesh61_cam.c3b",    "map22_t1_mesh62_cam.c3b",    "map22_t1_mesh63_cam.c3b",
    "map22_t1_mesh64_cam.c3b",    "map22_t1_mesh65_cam.c3b",    "map22_t1_mesh66_cam.c3b",
    "map22_t1_mesh67_cam.c3b",    "map22_t1_mesh68_cam.c3b",    "map22_t1_mesh69_cam.c3b",
    "map22_t1_mesh70_cam.c3b",    "map22_t1_mesh71_cam.c3b",    "map22_t1_mesh72_cam.c3b",
    "map22_t1_mesh73_cam.c3b",    "map22_t1_mesh74_cam.c3b",    "map22_t1_mesh75_cam.c3b",
    "map22_t1_mesh76_cam.c3b",    "map22_t1_mesh77_cam.c3b",    "map22_t1_mesh78_cam.c3b",
    "map22_t1_mesh79_cam.c3b",    "map22_t1_mesh80_cam.c3b",    "map22_t1_mesh81_cam.c3b",
    "map22_t1_mesh82_cam.c3b",    "map22_t1_mesh83_cam.c3b",    "map22_t1_mesh84_cam.c3b",
    "map22_t1_mesh85_cam.c3b",    "map22_t1_mesh86_cam.c3b",    "map22_t1_mesh87_cam.c3b",
    "map22_t1_mesh88_cam.c3b",    "map22_t1_mesh89_cam.c3b",    "map22_t1_mesh90_cam.c3b",
    "map22_t1_mesh91_cam.c3b",    "map22_t1_mesh92_cam.c3b",    "map22_t1_mesh93_cam.c3b",
    "map22_t1_mesh94_cam.c3b",    "map22_t1_mesh95_cam.c3b",    "map22_t1_mesh96_cam.c3b",
    "map22_t1_mesh97_cam.c3b",    "map22_t1_mesh98_cam.c3b",    "map22_t1_mesh99_cam.c3b",
    "map22_t1_mesh100_cam.c3b",   "map22_t1_mesh101_cam.c3b",   "map22_t1_mesh102_cam.c3b",
    "map22_t1_mesh103_cam.c3b",   "map22_t1_mesh104_cam.c3b",   "map22_t1_mesh105_cam.c3b",
    "map22_t1_mesh106_cam.c3b",   "map22_t1_mesh107_cam.c3b",   "map22_t1_mesh108_cam.c3b",
    "map22_t1_mesh109_cam.c3b",   "map22_t1_mesh110_cam.c3b",   "map22_t1_mesh111_cam.c3b",
    "map22_t1_mesh112_cam.c3b",   "map22_t1_mesh113_cam.c3b",   "map22_t1_mesh114_cam.c3b",
    "map22_t1_mesh115_cam.c3b",   "map22_t1_mesh116_cam.c3b",   "map22_t1_mesh117_cam.c3b",
    "map22_t1_mesh118_cam.c3b",   "map22_t1_mesh119_cam.c3b",   "map22_t1_mesh120_cam.c3b",
    "map22_t1_mesh121_cam.c3b",   "map22_t1_mesh122_cam.c3b",   "map22_t1_mesh123_cam.c3b",
    "map22_t1_mesh124_cam.c3b",   "map22_t1_mesh125_cam.c3b",   "map22_t1_mesh126_cam.c3b",
    "map22_t1_mesh127_cam.c3b",   "map22_t1_mesh128_cam.c3b",   "map22_t1_mesh129_cam.c3b",
    "map22_t1_mesh130_cam.c3b",   "map22_t1_mesh131_cam.c3b",   "map22_t1_mesh132_cam.c3b",
    "map22_t1_mesh133_cam.c3b",   "map22_t1_mesh134_cam.c3b",   "map22_t1_mesh135_cam.c3b",
    "map22_t1_mesh136_cam.c3b",   "map22_t1_mesh137_cam.c3b",   "map22_t1_mesh138_cam.c3b",
    "map22_t1_mesh139_cam.c3b",   "map22_t1_mesh140_cam.c3b",   "map22_t1_mesh141_cam.c3b",
    "map22_t1_mesh142_cam.c3b",   "map22_t1_mesh143_cam.c3b",   "map22_t1_mesh144_cam.c3b",
    "map22_t1_mesh145_cam.c3b",   "map22_t1_mesh146_cam.c3b",   "map22_t1_mesh147_cam.c3b",
    "map22_t1_mesh148_cam.c3b",   "map22_t1_mesh149_cam.c3b",   "map22_t1_mesh150_cam.c3b",
    "map22_t1_mesh151_cam.c3b",   "map22_t1_mesh152_cam.c3b",   "map22_t1_mesh153_cam.c3b",
    "map22_t1_mesh154_cam.c3b",   "map22_t1_mesh155_cam.c3b",   "map22_t1_mesh156_cam.c3b",
    "map22_t1_mesh157_cam.c3b",   "map22_t1_mesh158_cam.c3b",   "map22_t1_mesh159_cam.c3b",
    "map22_t1_mesh160_cam.c3b",   "map22_t1_mesh161_cam.c3b",   "map22_t1_mesh162_cam.c3b",
    "map22_t1_mesh163_cam.c3b",   "map22_t1_mesh164_cam.c3b",   "map22_t1_mesh165_cam.c3b",
    "map22_t1_mesh166_cam.c3b",   "map22_t1_mesh167_cam.c3b",   "map22_t1_mesh168_cam.c3b",
    "map22_t1_mesh169_cam.c3b",   "map22_t1_mesh170_cam.c3b",   "map22_t1_mesh171_cam.c3b",
    "map22_t1_mesh172_cam.c3b",   "map22_t1_mesh173_cam.c3b",   "map22_t1_mesh174_cam.c3b",
    "map22_t1_mesh175_cam.c3b",   "map22_t1_mesh176_cam.c3b",   "map22_t1_mesh177_cam.c3b",
    "map22_t1_mesh178_cam.c3b",   "map22_t1_mesh179_cam.c3b",   "map22_t1_mesh180_cam.c3b",
    "map22_t1_mesh181_cam.c3b",   "map22_t1_mesh182_cam.c3b",   "map22_t1_mesh183_cam.c3b",
    "map22_t1_mesh184_cam.c3b",   "map22_t1_mesh185_cam.c3b",   "map22_t1_mesh186_cam.c3b",
    "map22_t1_mesh187_cam.c3b",   "map22_t1_mesh188_cam.c3b",   "map22_t1_mesh189_cam.c3b",
    "map22_t1_mesh190_cam.c3b",   "map22_t1_mesh191_cam.c3b",   "map22_t1_mesh192_cam.c3b",
    "map22_t1_mesh193_cam.c3b",   "map22_t1_mesh194_cam.c3b",   "map22_t1_mesh195_cam.c3b",
    "map22_t1_mesh196_cam.c3b",   "map22_t1_mesh197_cam.c3b",   "map22_t1_mesh198_cam.c3b",
    "map22_t1_mesh199_cam.c3b",   "map22_t1_mesh200_cam.c3b",   "map22_t1_mesh201_cam.c3b",
    "map22_t1_mesh202_cam.c3b",   "map22_t1_mesh203_cam.c3b",   "map22_t1_mesh204_cam.c3b",
    "map22_t1_mesh205_cam.c3b",   "map22_t1_mesh206_cam.c3b",   "map22_t1_mesh207_cam.c3b",
    "map22_t1_mesh208_cam.c3b",   "map22_t1_mesh209_cam.c3b",   "map22_t1_mesh210_cam.c3b",
    "map22_t1_mesh211_cam.c3b",   "map22_t1_mesh212_cam.c3b",   "map22_t1_mesh213_cam.c3b",
    "map22_t1_mesh1_cam_b.c3b",   "map22_t1_mesh214_cam_b.c3b", "map22_t1_mesh216_cam_b.c3b",
    "map22_t1_mesh217_cam_b.c3b", "map22_t1_mesh215_cam_b.c3b",
};

// The empty braces set each of the 242 entries to zero. To turn a single object, the rows before
// it have to be spelled out as well, since values are matched by position.
const float angles[kObjectCount] = {};

// The statue layout maps onto itself under a half turn about the middle: row 1 at (-330, -140) has
// its partner in row 12 at (330, 140), and row 17 stands in the centre. Rows 25-236 form a grid
// with 60 units between neighbours and 16 to a line: with k = row - 25, x is -450 + 60 * (k % 16)
// and y is -390 + 60 * (k / 16). Row 100 gives k = 75, so x = -450 + 660 = 210 and y = -390 + 240
// = -150.
const pf::Float3 positions[kObjectCount] = {
    {-360, 0, 0},    {-330, -140, 0}, {-330, 140, 0},  {-240, -60, 0},  {-260, -250, 0},  {-140, -330, 0},
    {0, -360, 0},    {140, -330, 0},  {60, -240, 0},   {260, -250, 0},  {330, -140, 0},   {360, 0, 0},
    {330, 140, 0},   {240, 60, 0},    {120, -60, 0},   {-60, -120, 0},  {-120, 60, 0},    {0, 0, 0},
    {60, 120, 0},    {-60, 240, 0},   {-260, 250, 0},  {-140, 330, 0},  {0, 360, 0},      {140, 330, 0},
    {260, 250, 0},   {-450, -390, 0}, {-390, -390, 0}, {-330, -390, 0}, {-270, -390, 0},  {-210, -390, 0},
    {-150, -390, 0}, {-90, -390, 0},  {-30, -390, 0},  {30, -390, 0},   {90, -390, 0},    {150, -390, 0},
    {210, -390, 0},  {270, -390, 0},  {330, -390, 0},  {390, -390, 0},  {450, -390, 0},   {-450, -330, 0},
    {-390, -330, 0}, {-330, -330, 0}, {-270, -330, 0}, {-210, -330, 0}, {-150, -330, 0},  {-90, -330, 0},
    {-30, -330, 0},  {30, -330, 0},   {90, -330, 0},   {150, -330, 0},  {210, -330, 0},   {270, -330, 0},
    {330, -330, 0},  {390, -330, 0},  {450, -330, 0},  {-450, -270, 0}, {-390, -270, 0},  {-330, -270, 0},
    {-270, -270, 0}, {-210, -270, 0}, {-150, -270, 0}, {-90, -270, 0},  {-30, -270, 0},   {30, -270, 0},
    {90, -270, 0},   {150, -270, 0},  {210, -270, 0},  {270, -270, 0},  {330, -270, 0},   {390, -270, 0},
    {450, -270, 0},  {-450, -210, 0}, {-390, -210, 0}, {-330, -210, 0}, {-270, -210, 0},  {-210, -210, 0},
    {-150, -210, 0}, {-90, -210, 0},  {-30, -210, 0},  {30, -210, 0},   {90, -210, 0},    {150, -210, 0},
    {210, -210, 0},  {270, -210, 0},  {330, -210, 0},  {390, -210, 0},  {450, -210, 0},   {-450, -150, 0},
    {-390, -150, 0}, {-330, -150, 0}, {-270, -150, 0}, {-210, -150, 0}, {-150, -150, 0},  {-90, -150, 0},
    {-30, -150, 0},  {30, -150, 0},   {90, -150, 0},   {150, -150, 0},  {210, -150, 0},   {270, -150, 0},
    {330, -150, 0},  {390, -150, 0},  {450, -150, 0},  {-450, -90, 0},  {-390, -90, 0},   {-330, -90, 0},
    {-270, -90, 0},  {-210, -90, 0},  {-150, -90, 0},  {-90, -90, 0},   {-30, -90, 0},    {30, -90, 0},
    {90, -90, 0},    {150, -90, 0},   {210, -90, 0},   {270, -90, 0},   {330, -90, 0},    {390, -90, 0},
    {450, -90, 0},   {-450, -30, 0},  {-390, -30, 0},  {-330, -30, 0},  {-270, -30, 0},   {-210, -30, 0},
    {-150, -30, 0},  {-90, -30, 0},   {-30, -30, 0},   {30, -30, 0},    {90, -30, 0},     {150, -30, 0},
    {210, -30, 0},   {270, -30, 0},   {330, -30, 0},   {390, -30, 0},   {450, -30, 0},    {-450, 30, 0},
    {-390, 30, 0},   {-330, 30, 0},   {-270, 30, 0},   {-210, 30, 0},   {-150, 30, 0},    {-90, 30, 0},
    {-30, 30, 0},    {30, 30, 0},     {90, 30, 0},     {150, 30, 0},    {210, 30, 0},     {270, 30, 0},
    {330, 30, 0},    {390, 30, 0},    {450, 30, 0},    {-450, 90, 0},   {-390, 90, 0},    {-330, 90, 0},
    {-270, 90, 0},   {-210, 90, 0},   {-150, 90, 0},   {-90, 90, 0},    {-30, 90, 0},     {30, 90, 0},
    {90, 90, 0},     {150, 90, 0},    {210, 90, 0},    {270, 90, 0},    {330, 90, 0},     {390, 90, 0},
    {450, 90, 0},    {-450, 150, 0},  {-390, 150, 0},  {-330, 150, 0},  {-270, 150, 0},   {-210, 150, 0},
    {-150, 150, 0},  {-90, 150, 0},   {-30, 150, 0},   {30, 150, 0},    {90, 150, 0},     {150, 150, 0},
    {210, 150, 0},   {270, 150, 0},   {330, 150, 0},   {390, 150, 0},   {450, 150, 0},    {-450, 210, 0},
    {-390, 210, 0},  {-330, 210, 0},  {-270, 210, 0},  {-210, 210, 0},  {-150, 210, 0},   {-90, 210, 0},
    {-30, 210, 0},   {30, 210, 0},    {90, 210, 0},    {150, 210, 0},   {210, 210, 0},    {270, 210, 0},
    {330, 210, 0},   {390, 210, 0},   {450, 210, 0},   {-450, 270, 0},  {-390, 270, 0},   {-330, 270, 0},
    {-270, 270, 0},  {-210, 270, 0},  {-150, 270, 0},  {-90, 270, 0},   {-30, 270, 0},    {30, 270, 0},
    {90, 270, 0},    {150, 270, 0},   {210, 270, 0},   {270, 270, 0},   {330, 270, 0},    {390, 270, 0},
    {450, 270, 0},   {-450, 330, 0},  {-390, 330, 0},  {-330, 330, 0},  {-270, 330, 0},   {-210, 330, 0},
    {-150, 330, 0},  {-90, 330, 0},   {-30, 330, 0},   {30, 330, 0},    {90, 330, 0},     {150, 330, 0},
    {210, 330, 0},   {270, 330, 0},   {330, 330, 0},   {390, 330, 0},   {450, 330, 0},    {-450, 390, 0},
    {-390, 390, 0},  {-330, 390, 0},  {-270, 390, 0},  {-412.5f, 0, 0}, {-206.25f, 0, 0}, {0, 0, 0},
    {206.25f, 0, 0}, {412.5f, 0, 0},
};

// Set for the statue rows 0-24 alone. The flag goes by row and not by name, so a statue added at a
// later row needs its own 1 here, even though the name test would collect it anyway.
const bool skipOpacity[kObjectCount] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// Marks rows 237-241, the five _b pieces. They stand in one line along x at y = 0, 206.25 apart,
// from -412.5 to 412.5.
const bool isBase[kObjectCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1,
};

// Zero throughout, so no row, statue or scenery, asks to be left out of collision.
const bool skipCollision[kObjectCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// One throughout. Reset does not read this table when it sets m_bCamCollision on the statues, so a
// different value for a statue row here would not be honoured there.
const bool camCollision[kObjectCount] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
};

// DoExtraProcess fills this list. An index equals the table row as long as the loader reports the
// rows in ascending order and each statue row has an object, because the statues take rows 0-24.
// The pointers are borrowed: nothing here deletes them, so an entry is good only while the slot's
// objects live.
std::vector<MapObject*> statues;

namespace
{
// The build, the sky box and Reset's lists and grid take this one number, so that Reset works on
// the very data that Load filled.
constexpr unsigned char kSlot = 29;
} // namespace

// Membership of the statue list is decided by this text search alone; the row number and the flag
// tables play no part. "map22_statue7_cam.c3b" yields true and "map22_t1_mesh2_cam.c3b" yields
// false. A scenery model must therefore not carry the word in its name, or it would be collected
// and made solid like a statue.
bool IsStatueName(const char* name)
{
    // The null test has to stand first: strstr on a null pointer is undefined, and && skips the
    // search when the test fails. A null name thus counts as no statue.
    return name != nullptr && std::strstr(name, "statue") != nullptr;
}

// Can run again for a reload: the list is refilled during the build, through the callback, so the
// same statue number then leads to the newly built object.
void Load()
{
    // Room for every statue up front, so the build's appends do not move the list.
    if (statues.capacity() < static_cast<std::size_t>(kStatueCount))
        statues.reserve(kStatueCount);
    // Has to happen before the build, since DoExtraProcess only appends: without it a second load
    // would leave 50 entries, the first 25 of them from the earlier build. Clearing keeps the
    // vector's capacity, so the room reserved above remains.
    statues.clear();
    // The four flag tables are all arrays of bool, so two of them swapped here would still
    // compile; keep the order.
    MapLoadSystem::CreateMapObjects(kSlot, kObjectCount, meshNames, angles, positions, skipOpacity, isBase,
                                    skipCollision, camCollision, DoExtraProcess);
    // The text goes with the map22 prefix of the models and differs from the slot number 29; the
    // two are not interchangeable.
    MapLoadSystem::InitSkyBox(kSlot, "22");
}

// The row, not the object, supplies the name that is tested. There is no search for duplicates: an
// object reported twice would be listed twice.
void DoExtraProcess(MapObject* object, int row)
{
    // A null object is dropped without leaving a gap, so the statues after it move down by one:
    // were the object of row 3 missing, the statue of row 4 would get number 3. The row limits
    // protect the table read below; 241 is the last row accepted.
    if (object == nullptr || row < 0 || row >= kObjectCount)
        return;
    // With the present table this holds for rows 0-24 and for no other, which gives kStatueCount
    // entries and stays within the room that Load reserved.
    if (IsStatueName(meshNames[row]))
        statues.push_back(object);
}

// Works on the objects already built and creates none. Running it twice in a row adds no second
// entry to the collision list, because the search then finds each statue. Slot 29 must have its
// map data in place, since both lists and the grid come from there.
void Reset()
{
    // This full object list is only passed on to the grid; the loop below adds to the collision
    // list alone.
    CPList* objects = Cloud::MapData::GetMapObjects(kSlot);
    CPList* collision = Cloud::MapData::GetMapCollisionObjects(kSlot);
    // Statues that are still standing go through the same steps as destroyed ones, so no record of
    // which ones were destroyed is needed.
    for (MapObject* statue : statues)
    {
        statue->m_bCamCollision = true;
        // The search keeps a statue from being entered twice. One that has left the list comes
        // back at its tail, so the order of the list can differ from that of the first build.
        if (collision->Find(statue) == nullptr)
            collision->AddTail(statue);
        // A statue destroyed in the last game collides again; its model must not stay hidden, or the
        // statue would be an invisible wall while the slot stays current.
        if (!statue->m_bHide && statue->m_pSpr3d != nullptr)
            statue->m_pSpr3d->setVisible(true);
    }
    // Comes last on purpose: the grid is given the collision list as it stands now, so the
    // returning statues have to be in it already.
    Cloud::MapData::GetGridMap(kSlot)->initGrid(kSlot, objects, collision);
}

// The number is a position in the list, 0 to 24 after a full load. The pointer still belongs to
// the slot, so fetch it again after a load and do not keep it across one.
MapObject* GetStatueObject(int index)
{
    // Testing against the present size and not against kStatueCount keeps the read in range before
    // the first load and when fewer statues were collected. With 25 entries, 24 is the last number
    // accepted, while 25 and -1 give null.
    if (index < 0 || index >= static_cast<int>(statues.size()))
        return nullptr;
    // The cast is reached only with a number of zero or more, so it cannot wrap round to a huge
    // index.
    return statues[static_cast<std::size_t>(index)];
}

} // namespace Map22
