/*
 * Lays the arena out from parallel tables and ties the two team bottles to the capture mode. Row i
 * of every by-object table describes the same object; Load passes the tables to MapLoadSystem
 * along with DoExtraProcess, which recognises an object by its row's model name. That step
 * prepares pads, see-through layers and bottles, and stores the bottle rows in teamBottleIndex.
 * Reset reads those rows to hand the bottles over again, so it belongs after a Load. The can and
 * bottle-box getters stand apart: they answer from constants in world units and need no load.
 */
#include "Map/Map20.h"

#include "Map/ArenaMapFiles.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Mode/ModeMgr.h"
#include "System/MapLoadSystem.h"

#include "pf/Device.h"

#include <cstdio>

namespace Map20
{

// Load builds under this slot and Reset looks the bottles up under it, so both have to use the
// same number or Reset would search another map's objects.
constexpr unsigned char kSlot = 21;

// Bottle 01 is the first team's, bottle 02 the second team's; "_1_s" is the see-through layer round it.
const char* const meshNames[kObjectCount] = {
    "map20_jumping_1_04_b.c3b",   "map20_jumping_1_02_b.c3b",   "map20_jumping_1_03_b.c3b",
    "map20_jumping_1_01_b.c3b",   "map20_bottle01_1_s.c3b",     "map20_bottle01_2.c3b",
    "map20_bottle02_1_s.c3b",     "map20_bottle02_2.c3b",       "map20_jumping_1_06_b.c3b",
    "map20_jumping_1_05_b.c3b",   "map20_t1_mesh136_cam_b.c3b", "map20_t1_mesh135_cam_b.c3b",
    "map20_t1_mesh134_cam_b.c3b", "map20_t1_mesh133_cam_b.c3b", "map20_t1_mesh132_cam_b.c3b",
    "map20_t1_mesh131_cam_b.c3b", "map20_t1_mesh130_cam_b.c3b", "map20_t1_mesh129_cam.c3b",
    "map20_t1_mesh128_cam.c3b",   "map20_t1_mesh127_cam.c3b",   "map20_t1_mesh126_cam.c3b",
    "map20_t1_mesh125_cam.c3b",   "map20_t1_mesh124_cam.c3b",   "map20_t1_mesh123_cam.c3b",
    "map20_t1_mesh122_cam.c3b",   "map20_t1_mesh121_cam.c3b",   "map20_t1_mesh120_cam.c3b",
    "map20_t1_mesh119_cam.c3b",   "map20_t1_mesh118_cam.c3b",   "map20_t1_mesh117_cam_b.c3b",
    "map20_t1_mesh116_cam_b.c3b", "map20_t1_mesh115_cam_b.c3b", "map20_t1_mesh114_cam_b.c3b",
    "map20_t1_mesh113_cam_b.c3b", "map20_t1_mesh112_cam_b.c3b", "map20_t1_mesh111_cam.c3b",
    "map20_t1_mesh110_cam.c3b",   "map20_t1_mesh109_cam.c3b",   "map20_t1_mesh108_cam.c3b",
    "map20_t1_mesh107_cam.c3b",   "map20_t1_mesh106_cam.c3b",   "map20_t1_mesh105_cam.c3b",
    "map20_t1_mesh104_cam.c3b",   "map20_t1_mesh103_cam.c3b",   "map20_t1_mesh102_cam.c3b",
    "map20_t1_mesh101_cam.c3b",   "map20_t1_mesh100_cam.c3b",   "map20_t1_mesh99_cam.c3b",
    "map20_t1_mesh98_cam.c3b",    "map20_t1_mesh97_cam.c3b",    "map20_t1_mesh96_cam.c3b",
    "map20_t1_mesh95_cam.c3b",    "map20_t1_mesh94_cam.c3b",    "map20_t1_mesh93_cam.c3b",
    "map20_t1_mesh92_cam.c3b",    "map20_t1_mesh91_cam.c3b",    "map20_t1_mesh90_cam.c3b",
    "map20_t1_mesh89_cam.c3b",    "map20_t1_mesh88_cam.c3b",    "map20_t1_mesh87_cam.c3b",
    "map20_t1_mesh86_cam.c3b",    "map20_t1_mesh85_cam.c3b",    "map20_t1_mesh84_cam.c3b",
    "map20_t1_mesh83_cam.c3b",    "map20_t1_mesh82_cam.c3b",    "map20_t1_mesh81_cam.c3b",
    "map20_t1_mesh80_cam.c3b",    "map20_t1_mesh79_cam.c3b",    "map20_t1_mesh78_cam.c3b",
    "map20_t1_mesh77_cam.c3b",    "map20_t1_mesh76_cam.c3b",    "map20_t1_mesh75_cam.c3b",
    "map20_t1_mesh74_cam.c3b",    "map20_t1_mesh73_cam.c3b",    "map20_t1_mesh72_cam.c3b",
    "map20_t1_mesh71_cam.c3b",    "map20_t1_mesh70_cam.c3b",    "map20_t1_mesh69_cam.c3b",
    "map20_t1_mesh68_cam.c3b",    "map20_t1_mesh67_cam.c3b",    "map20_t1_mesh66_cam.c3b",
    "map20_t1_mesh65_cam.c3b",    "map20_t1_mesh64_cam.c3b",    "map20_t1_mesh63_cam.c3b",
    "map20_t1_mesh62_cam.c3b",    "map20_t1_mesh61_cam.c3b",    "map20_t1_mesh60_cam.c3b",
    "map20_t1_mesh59_cam.c3b",    "map20_t1_mesh58_cam.c3b",    "map20_t1_mesh57_cam.c3b",
    "map20_t1_mesh56_cam.c3b",    "map20_t1_mesh55_cam.c3b",    "map20_t1_mesh54_cam.c3b",
    "map20_t1_mesh53_cam.c3b",    "map20_t1_mesh52_cam.c3b",    "map20_t1_mesh51_cam.c3b",
    "map20_t1_mesh50_cam.c3b",    "map20_t1_mesh49_cam.c3b",    "map20_t1_mesh48_cam.c3b",
    "map20_t1_mesh47_cam.c3b",    "map20_t1_mesh46_cam.c3b",    "map20_t1_mesh45_cam.c3b",
    "map20_t1_mesh44_cam.c3b",    "map20_t1_mesh43_cam.c3b",    "map20_t1_mesh42_cam.c3b",
    "map20_t1_mesh41_cam.c3b",    "map20_t1_mesh40_cam.c3b",    "map20_t1_mesh39_cam.c3b",
    "map20_t1_mesh38_cam.c3b",    "map20_t1_mesh37_cam.c3b",    "map20_t1_mesh36_cam.c3b",
    "map20_t1_mesh35_cam.c3b",    "map20_t1_mesh34_cam.c3b",    "map20_t1_mesh33_cam.c3b",
    "map20_t1_mesh32_cam.c3b",    "map20_t1_mesh31_cam.c3b",    "map20_t1_mesh30_cam.c3b",
    "map20_t1_mesh29_cam.c3b",    "map20_t1_mesh28_cam.c3b",    "map20_t1_mesh27_cam.c3b",
    "map20_t1_mesh26_cam.c3b",    "map20_t1_mesh25_cam.c3b",    "map20_t1_mesh24_cam.c3b",
    "map20_t1_mesh23_cam.c3b",    "map20_t1_mesh22_cam.c3b",    "map20_t1_mesh21_cam.c3b",
    "map20_t1_mesh20_cam.c3b",    "map20_t1_mesh19_cam.c3b",    "map20_t1_mesh18_cam.c3b",
    "map20_t1_mesh17_cam.c3b",    "map20_t1_mesh16_cam.c3b",    "map20_t1_mesh15_cam.c3b",
    "map20_t1_mesh14_cam.c3b",    "map20_t1_mesh13_cam.c3b",    "map20_t1_mesh12_cam.c3b",
    "map20_t1_mesh11_cam.c3b",    "map20_t1_mesh10_cam.c3b",    "map20_t1_mesh9_cam.c3b",
    "map20_t1_mesh8_cam.c3b",     "map20_t1_mesh7_cam.c3b",     "map20_t1_mesh6_cam.c3b",
    "map20_t1_mesh5_cam.c3b",     "map20_t1_mesh4_cam.c3b",     "map20_t1_mesh3_cam.c3b",
    "map20_t1_mesh2_cam.c3b",     "map20_t1_mesh1_cam.c3b",     "map20_mesh33_cam_s.c3b",
    "map20_mesh32_cam_s.c3b",     "map20_mesh31_cam_s.c3b",     "map20_mesh30_cam_s.c3b",
    "map20_mesh29_cam_s.c3b",     "map20_mesh28_cam_s.c3b",     "map20_mesh27_cam_s.c3b",
    "map20_mesh26_cam_s.c3b",     "map20_mesh25_cam_s.c3b",     "map20_mesh24_cam_s.c3b",
    "map20_mesh23_cam_s.c3b",     "map20_mesh22_cam_s.c3b",     "map20_mesh21_cam_s.c3b",
    "map20_mesh20_cam_s.c3b",     "map20_mesh19_cam_s.c3b",     "map20_mesh18_cam_s.c3b",
    "map20_mesh17_cam_s.c3b",     "map20_mesh16_cam_s.c3b",     "map20_mesh15_cam_s.c3b",
    "map20_mesh14_cam_s.c3b",     "map20_mesh13_cam_s.c3b",     "map20_mesh12_cam_s.c3b",
    "map20_mesh11_cam_s.c3b",     "map20_mesh10_cam_s.c3b",     "map20_mesh9_cam_s.c3b",
    "map20_mesh8_cam_s.c3b",      "map20_mesh7_cam_s.c3b",      "map20_mesh6_cam_s.c3b",
    "map20_mesh5_cam_s.c3b",      "map20_mesh4_cam_s.c3b",      "map20_mesh3_cam_s.c3b",
    "map20_mesh2_cam_s.c3b",      "map20_mesh1_cam_s.c3b",
};

// The empty initialiser makes every angle 0, so no row carries a turn of its own. The table still
// needs its full length because it is passed beside the others and read by row. Its external
// linkage comes from the extern declaration in the header; a const at namespace scope would
// otherwise be private to this source file.
const float angles[kObjectCount] = {};

// Table units: the world stands at (x, -z, y) * 0.32. The floors and walls stand at the middle; scenery
// rows the sample book has no model for stand below the ground, out of every route; the clouds hang in
// four layers above the middle.
const pf::Float3 positions[kObjectCount] = {
    {-300, 275, -0.5034f},
    {300, -275, -0.5034f},
    {-300, -275, -0.5034f},
    {300, 275, -0.5034f},
    {-600, 400, -143.2302f},
    {-600.0001f, 399.9999f, -122.663f},
    {600, -400, -143.2302f},
    {599.9999f, -400.0001f, -122.663f},
    {-375, 440, -0.5034f},
    {374.9999f, -440, -0.5034f},
    {0, 0, 0},
    {0, 0, -40},
    {0, 0, -40},
    {0, 0, -120},
    {0, 0, -120},
    {-350, 320, 100},
    {250, 440, 100},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {-500, 40, 100},
    {100, 160, 100},
    {-550, 280, 100},
    {50, 400, 100},
    {-600, -480, 100},
    {0, -360, 100},
    {600, -240, 100},
    {-50, -120, 100},
    {550, 0, 100},
    {-100, 120, 100},
    {500, 240, 100},
    {-150, 360, 100},
    {450, 480, 100},
    {-200, -400, 100},
    {400, -280, 100},
    {-250, -160, 100},
    {350, -40, 100},
    {-300, 80, 100},
    {300, 200, 100},
    {-350, 320, 100},
    {250, 440, 100},
    {-400, -440, 100},
    {200, -320, 100},
    {-450, -200, 100},
    {150, -80, 100},
    {-500, 40, 100},
    {100, 160, 100},
    {-550, 280, 100},
    {50, 400, 100},
    {-600, -480, 100},
    {0, -360, 100},
    {600, -240, 100},
    {-50, -120, 100},
    {550, 0, 100},
    {-100, 120, 100},
    {500, 240, 100},
    {-150, 360, 100},
    {450, 480, 100},
    {-200, -400, 100},
    {400, -280, 100},
    {-250, -160, 100},
    {350, -40, 100},
    {-300, 80, 100},
    {300, 200, 100},
    {-350, 320, 100},
    {250, 440, 100},
    {-400, -440, 100},
    {200, -320, 100},
    {-450, -200, 100},
    {150, -80, 100},
    {-500, 40, 100},
    {100, 160, 100},
    {-550, 280, 100},
    {50, 400, 100},
    {-600, -480, 100},
    {0, -360, 100},
    {600, -240, 100},
    {-50, -120, 100},
    {550, 0, 100},
    {-100, 120, 100},
    {500, 240, 100},
    {-150, 360, 100},
    {450, 480, 100},
    {-200, -400, 100},
    {400, -280, 100},
    {-250, -160, 100},
    {350, -40, 100},
    {-300, 80, 100},
    {300, 200, 100},
    {-350, 320, 100},
    {250, 440, 100},
    {-400, -440, 100},
    {200, -320, 100},
    {-450, -200, 100},
    {150, -80, 100},
    {-500, 40, 100},
    {100, 160, 100},
    {-550, 280, 100},
    {50, 400, 100},
    {-600, -480, 100},
    {0, -360, 100},
    {600, -240, 100},
    {-50, -120, 100},
    {550, 0, 100},
    {-100, 120, 100},
    {500, 240, 100},
    {-150, 360, 100},
    {450, 480, 100},
    {-200, -400, 100},
    {400, -280, 100},
    {-250, -160, 100},
    {350, -40, 100},
    {-300, 80, 100},
    {300, 200, 100},
    {-350, 320, 100},
    {250, 440, 100},
    {-400, -440, 100},
    {200, -320, 100},
    {-450, -200, 100},
    {150, -80, 100},
    {-500, 40, 100},
    {100, 160, 100},
    {-550, 280, 100},
    {50, 400, 100},
    {-600, -480, 100},
    {0, -360, 100},
    {600, -240, 100},
    {-50, -120, 100},
    {550, 0, 100},
    {-100, 120, 100},
    {500, 240, 100},
    {-150, 360, 100},
    {450, 480, 100},
    {-200, -400, 100},
    {400, -280, 100},
    {-250, -160, 100},
    {350, -40, 100},
    {-300, 80, 100},
    {300, 200, 100},
    {-350, 320, 100},
    {250, 440, 100},
    {-400, -440, 100},
    {200, -320, 100},
    {-450, -200, 100},
    {150, -80, 100},
    {-383.33f, -183.33f, -185},
    {-306.664f, -183.33f, -205},
    {-229.998f, -183.33f, -215},
    {-153.332f, -183.33f, -235},
    {-76.666f, -183.33f, -185},
    {0, -183.33f, -205},
    {76.666f, -183.33f, -215},
    {153.332f, -183.33f, -235},
    {229.998f, -183.33f, -185},
    {306.664f, -183.33f, -205},
    {383.33f, -183.33f, -215},
    {-383.33f, 0, -235},
    {-306.664f, 0, -185},
    {-229.998f, 0, -205},
    {-153.332f, 0, -215},
    {-76.666f, 0, -235},
    {0, 0, -185},
    {76.666f, 0, -205},
    {153.332f, 0, -215},
    {229.998f, 0, -235},
    {306.664f, 0, -185},
    {383.33f, 0, -205},
    {-383.33f, 183.33f, -215},
    {-306.664f, 183.33f, -235},
    {-229.998f, 183.33f, -185},
    {-153.332f, 183.33f, -205},
    {-76.666f, 183.33f, -215},
    {0, 183.33f, -235},
    {76.666f, 183.33f, -185},
    {153.332f, 183.33f, -205},
    {229.998f, 183.33f, -215},
    {306.664f, 183.33f, -235},
    {383.33f, 183.33f, -185},
};

// Set for rows 4 and 6, the outer bottle layers, and for rows 146 to 178, the clouds. These are
// exactly the rows that DoExtraProcess passes to SetSeeThrough, so a new see-through model needs
// both its flag here and its name there. Cloud mesh n sits at row 179 - n: mesh 33 at 146, mesh 1
// at 178.
const bool skipOpacity[kObjectCount] = {
    0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
};

// Set for rows 0 to 16 and 29 to 34: the pads, all four bottle models and the meshes whose names
// end in "_cam_b". The two runs are split by rows 17 to 28, plain "_cam" meshes, so inserting a
// row in meshNames shifts the flags unless the same place is opened here.
const bool isBase[kObjectCount] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
    1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// All false: no row asks to be left out of collision, the clouds and see-through bottle layers
// included.
const bool skipCollision[kObjectCount] = {};

// False only for rows 0 to 9, the pads and bottles; every later row is true, including the clouds.
const bool camCollision[kObjectCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
};

// Rows 0 to 3 are pads 0 to 3, rows 8 and 9 pads 4 and 5.
const bool isJumpingSpot[kObjectCount] = {
    1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
// Indexed by pad, not by object row: row 8 and pad 4 both name "map20_jumping_1_06_b.c3b". The
// strings repeat entries of meshNames letter for letter, and DoExtraProcess passes a name from
// that table along with this one, so a renamed model has to change in both places.
const std::string jumpingSpotNames[kPadCount] = {
    "map20_jumping_1_04_b.c3b", "map20_jumping_1_02_b.c3b", "map20_jumping_1_03_b.c3b",
    "map20_jumping_1_01_b.c3b", "map20_jumping_1_06_b.c3b", "map20_jumping_1_05_b.c3b",
};
// Pads 0 to 3 throw up by the middle, pads 4 and 5 out onto the raised can floors.
const pf::Float3 jumpingSpotPoints[kPadCount][2] = {
    {{-96, 0.3221f, 88}, {-96, 80, 81.5f}},         {{96, 0.3221f, -88}, {96, 40, -81.5f}},
    {{-96, 0.3221f, -88}, {-96, 40, -81.5f}},       {{96, 0.3221f, 88}, {96, 80, 81.5f}},
    {{-120, 0.3221f, 140.75f}, {-210, 40, 147.5f}}, {{120, 0.3221f, -140.75f}, {210, 40, -147.5f}},
};
// Unit vectors along one axis. They cannot be worked out from the throw, because they lie across
// it: pad 4 throws from x -120 to x -210 with little change in z, yet its entry points along -z.
// Pad 0 throws up and slightly along z, and its entry points along +x.
const pf::Float3 jumpingSpotDirs[kPadCount] = {{1, 0, 0}, {-1, 0, 0}, {-1, 0, 0},
                                               {1, 0, 0}, {0, 0, -1}, {0, 0, 1}};
// Pads 0 to 3, which throw by the middle, share one pair; pads 4 and 5, which throw out to the
// raised floors, share the other. The order of the two numbers in a pair matters, since both are
// plain floats and a swap would still compile.
const float jumpingSpotParams[kPadCount][2] = {
    {-0.5f, 0.35f}, {-0.5f, 0.35f}, {-0.5f, 0.35f}, {-0.5f, 0.35f}, {-0.3f, 0.9f}, {-0.3f, 0.9f},
};

// A set, so loading the map again inserts the same 33 names without growing it. Its constructor
// and those of jumpingSpotNames run at program start, so Load must not be called from another
// global's constructor.
std::unordered_set<std::string> cloudMeshes;

// Zero is not a marker for "no bottle": it is also the row of pad 0. The entries name bottles only
// after DoExtraProcess has met rows 5 and 7.
int teamBottleIndex[2] = {0, 0};

namespace
{

// Gathers the pad tables for the shared pad step. The initialiser is positional, so its order has
// to follow the members of JumpPads. The first count belongs to the by-row flags, 179 entries, and
// the second to the four by-pad tables, 6 entries each; mixing them up would read past the short
// tables.
const ArenaMapFiles::JumpPads kPads = {
    isJumpingSpot,
    kObjectCount,
    jumpingSpotNames,
    kPadCount,
    jumpingSpotPoints,
    jumpingSpotDirs,
    jumpingSpotParams,
    ArenaMapFiles::kPadFrames,
    ArenaMapFiles::kPadScale,
};

// Shared by loading and Reset, so both give the mode the bottle in the same way. The object must
// not be null; both callers check that first.
void HandOver(unsigned short team, MapObject* object)
{
    // The sprite pointer goes on as it stands, null included, and the object keeps its own pointer
    // to it.
    Mode::Mgr::GetCaptureSarn()->SetSarnSprite(team, object->m_pSpr3d);
}

} // namespace

// Fills the cloud names first, then creates the objects, then sets the sky.
void Load()
{
    // Has to finish before DoExtraProcess is handed over below, or that step would miss clouds in
    // its lookup and leave them without their see-through setting. The bounds are inclusive
    // because the models are numbered from 1 to 33.
    for (int n = 1; n <= 33; ++n)
    {
        // The longest result, "map20_mesh33_cam_s.c3b", takes 22 characters and the closing zero,
        // so 32 leaves room. A much longer pattern would be cut short by snprintf and then match
        // no entry of meshNames.
        char name[32];
        std::snprintf(name, sizeof(name), "map20_mesh%d_cam_s.c3b", n);
        cloudMeshes.insert(name);
    }
    // Four of the tables are bool arrays of the same type, so the compiler cannot notice two of
    // them swapped; their order here decides their meaning. kObjectCount has to equal the length
    // of each table.
    MapLoadSystem::CreateMapObjects(kSlot, kObjectCount, meshNames, angles, positions, skipOpacity, isBase,
                                    skipCollision, camCollision, DoExtraProcess);
    MapLoadSystem::InitSkyBox(kSlot, "20");
}

// Works from the row's name, so an object's treatment follows its model rather than its position
// in the table. The row itself is kept only for the bottles, where Reset needs it later.
void DoExtraProcess(MapObject* object, int row)
{
    // The row is checked before it indexes meshNames, and the null check here is what lets
    // HandOver read the object without one.
    if (object == nullptr || row < 0 || row >= kObjectCount)
        return;
    // Made a std::string so the set lookup and the == tests below compare the text; comparing the
    // raw pointers would compare addresses instead.
    const std::string name = meshNames[row];
    // Called for every row that passes the check, with kPads carrying the flags that mark the pad
    // rows. It stands outside the chain below, whose names include no pad.
    ArenaMapFiles::DoJumpPadStep(kPads, object, row, name);
    // The branches exclude one another, so an object gets at most one of these treatments. Clouds
    // use 150 and the outer bottle layers 120. The inner bottles get no SetSeeThrough call; they
    // are the ones handed to the mode.
    if (cloudMeshes.count(name) != 0)
        ArenaMapFiles::SetSeeThrough(object, 150);
    else if (name == "map20_bottle01_1_s.c3b" || name == "map20_bottle02_1_s.c3b")
        ArenaMapFiles::SetSeeThrough(object, 120);
    else if (name == "map20_bottle01_2.c3b")
    {
        // Row 5 arrives here: its sprite goes to the mode as team 0's, and the row is stored so
        // that Reset can find the object again.
        HandOver(0, object);
        SetTeamBottleIndex(0, row);
    }
    else if (name == "map20_bottle02_2.c3b")
    {
        // Both bottles start from their own model, but only the second team's is tinted. The
        // sprite is checked because this line calls a method on it, unlike the hand-over that
        // follows.
        if (object->m_pSpr3d != nullptr)
            object->m_pSpr3d->setColor(pf::Color3B::TORMO);
        HandOver(1, object);
        SetTeamBottleIndex(1, row);
    }
}

// Repeats only the hand-over. The tint and the stored rows come from loading and are left alone. A
// team whose bottle is not found is passed over and the loop goes on to the next, so one absent
// bottle does not hold back the other.
void Reset()
{
    for (unsigned short team = 0; team < 2; ++team)
        if (MapObject* bottle = ArenaMapFiles::RememberedObject(kSlot, teamBottleIndex[team], kObjectCount))
            HandOver(team, bottle);
}

// Changes the stored row only; the mode is not told, which is why DoExtraProcess calls HandOver as
// well. The row is not checked here, so the caller must pass one inside the tables.
void SetTeamBottleIndex(unsigned short team, int row)
{
    // The type is unsigned, so the upper bound is the only one needed. Anything from 2 up would
    // write past the array, and is logged instead.
    if (team < 2)
        teamBottleIndex[team] = row;
    else
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, "Map20", "SetTeamBottleIndex: team %u is not 0 or 1",
                                 static_cast<unsigned int>(team));
}

// The home places form a near square round the bottle. For team 0 the middle is x (175.5 + 209) /
// 2 = 192.25 and z -128; the other bottle's table row (600, -400) times 0.32 gives x 192, z -128.
// Team 1's entries are the same places with x and z negated, can by can.
const pf::Float3& GetSarnCanPos(unsigned char team, unsigned char can)
{
    // Each team's cans stand round the other team's bottle.
    static const pf::Float3 kCans[2][4] = {
        {{175.5f, 38.4f, -111.5f}, {175.5f, 38.4f, -144.5f}, {209, 38.4f, -144.5f}, {209, 38.4f, -111.5f}},
        {{-175.5f, 38.4f, 111.5f}, {-175.5f, 38.4f, 144.5f}, {-209, 38.4f, 144.5f}, {-209, 38.4f, 111.5f}},
    };
    // Returned for a bad index. No can stands at the origin, so a caller can tell this answer from
    // a real place.
    static const pf::Float3 kNone;
    // Both choices are static objects of the same type, so the result is a reference to one of
    // them and not to a temporary that would end with the call.
    return team < 2 && can < 4 ? kCans[team][can] : kNone;
}

// Each box reaches 12 to either side of its bottle. Team 0's row (-600, 400) times 0.32 gives x
// -192, z 128, hence x from -204 to -180 and z from 116 to 140. Unlike the cans, the box is
// indexed by the bottle's own team.
const float* GetSarnBottleSize(unsigned short team)
{
    // From 7 below to 22 above the cans' height; 31.400002f is 38.4f - 7 in single precision.
    static const float kBoxes[2][6] = {
        {-204, -180, 31.400002f, 60.4f, 116, 140},
        {180, 204, 31.400002f, 60.4f, -140, -116},
    };
    // Points at six floats in static storage, so the caller must not free them and has to test for
    // null before reading.
    return team < 2 ? kBoxes[team] : nullptr;
}

} // namespace Map20
