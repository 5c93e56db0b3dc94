/*
 * Holds the placement, jump-pad and bottle data of the escort arena and passes it to the shared
 * map code. Load hands the row tables to MapLoadSystem together with DoExtraProcess, which then
 * gives a row's object to the pad step and the bottle step. Those two work from kPads and
 * kBottles, which bundle the tables here, and the bottle functions share teamBottleIndex through
 * kBottles. Reset deals with bottles met while loading, so it belongs after Load.
 * GetSnailMovePoint stands apart and just copies a road.
 */
#include "Map/Map19.h"

#include "Map/ArenaMapFiles.h"
#include "Map/EscortBottles.h"
#include "System/MapLoadSystem.h"

#include "pf/Device.h"

#include <iterator>

namespace Map19
{

// One higher than the 19 in the model names and in the sky box name; the two numbers are not
// interchangeable.
constexpr unsigned char kSlot = 20;

// Rows 0 and 1 only show the middle pads; rows 139 and 140, standing where they stand, launch. Bottle 01 is
// the second team's, bottle 02 the first team's; "_2" is the fill the escort mode scales.
const char* const meshNames[kObjectCount] = {
    "map19_jumping_1_01_x.c3b",    "map19_jumping_1_04_x.c3b",    "map19_jumping_1_02_b.c3b",
    "map19_jumping_1_05_b.c3b",    "map19_jumping_1_03_b.c3b",    "map19_jumping_1_06_b.c3b",
    "map19_bottle01_1b_s.c3b",     "map19_bottle01_2.c3b",        "map19_bottle01_1a_s.c3b",
    "map19_bottle02_2.c3b",        "map19_bottle02_1b_s.c3b",     "map19_bottle02_1a_s.c3b",
    "map19_t1_mesh121_b.c3b",      "map19_t1_mesh120_cam.c3b",    "map19_t1_mesh119_cam.c3b",
    "map19_t1_mesh118_cam.c3b",    "map19_t1_mesh117_cam.c3b",    "map19_t1_mesh116_cam.c3b",
    "map19_t1_mesh115_cam.c3b",    "map19_t1_mesh114_b.c3b",      "map19_t1_mesh113_cam.c3b",
    "map19_t1_mesh112_b.c3b",      "map19_t1_mesh111_b.c3b",      "map19_t1_mesh110_b.c3b",
    "map19_t1_mesh109_b.c3b",      "map19_t1_mesh108_cam.c3b",    "map19_t1_mesh107_cam.c3b",
    "map19_t1_mesh106_cam.c3b",    "map19_t1_mesh105_cam.c3b",    "map19_t1_mesh104_cam.c3b",
    "map19_t1_mesh103_cam.c3b",    "map19_t1_mesh102_cam.c3b",    "map19_t1_mesh101_cam.c3b",
    "map19_t1_mesh100_cam.c3b",    "map19_t1_mesh99_cam.c3b",     "map19_t1_mesh98_cam.c3b",
    "map19_t1_mesh97_cam.c3b",     "map19_t1_mesh96_cam.c3b",     "map19_t1_mesh95_cam.c3b",
    "map19_t1_mesh94_cam.c3b",     "map19_t1_mesh93_cam.c3b",     "map19_t1_mesh92_cam.c3b",
    "map19_t1_mesh91_cam.c3b",     "map19_t1_mesh90_cam.c3b",     "map19_t1_mesh89_cam.c3b",
    "map19_t1_mesh88_cam.c3b",     "map19_t1_mesh87_cam.c3b",     "map19_t1_mesh86_cam.c3b",
    "map19_t1_mesh85_cam.c3b",     "map19_t1_mesh84_cam.c3b",     "map19_t1_mesh83_cam.c3b",
    "map19_t1_mesh82_b.c3b",       "map19_t1_mesh81_cam.c3b",     "map19_t1_mesh80_cam.c3b",
    "map19_t1_mesh79_cam.c3b",     "map19_t1_mesh78_cam.c3b",     "map19_t1_mesh77_cam.c3b",
    "map19_t1_mesh76_cam.c3b",     "map19_t1_mesh75_cam.c3b",     "map19_t1_mesh74_cam.c3b",
    "map19_t1_mesh73_cam.c3b",     "map19_t1_mesh72_cam.c3b",     "map19_t1_mesh71_cam.c3b",
    "map19_t1_mesh70_cam.c3b",     "map19_t1_mesh69_cam.c3b",     "map19_t1_mesh68_cam.c3b",
    "map19_t1_mesh67_cam.c3b",     "map19_t1_mesh66_cam.c3b",     "map19_t1_mesh65_cam.c3b",
    "map19_t1_mesh64_cam.c3b",     "map19_t1_mesh63_cam.c3b",     "map19_t1_mesh62_cam.c3b",
    "map19_t1_mesh61_cam.c3b",     "map19_t1_mesh60_cam.c3b",     "map19_t1_mesh59_cam.c3b",
    "map19_t1_mesh58_cam.c3b",     "map19_t1_mesh57_cam.c3b",     "map19_t1_mesh56_cam.c3b",
    "map19_t1_mesh55_cam.c3b",     "map19_t1_mesh54_cam.c3b",     "map19_t1_mesh53_cam.c3b",
    "map19_t1_mesh52_cam.c3b",     "map19_t1_mesh51_cam.c3b",     "map19_t1_mesh50_cam.c3b",
    "map19_t1_mesh49_cam.c3b",     "map19_t1_mesh48_cam.c3b",     "map19_t1_mesh47_cam.c3b",
    "map19_t1_mesh46_cam.c3b",     "map19_t1_mesh45_cam.c3b",     "map19_t1_mesh44_cam.c3b",
    "map19_t1_mesh43_cam.c3b",     "map19_t1_mesh42_cam.c3b",     "map19_t1_mesh41_cam.c3b",
    "map19_t1_mesh40_cam.c3b",     "map19_t1_mesh39_cam.c3b",     "map19_t1_mesh38_cam.c3b",
    "map19_t1_mesh37_cam.c3b",     "map19_t1_mesh36_cam.c3b",     "map19_t1_mesh35_cam.c3b",
    "map19_t1_mesh34_b.c3b",       "map19_t1_mesh33_b.c3b",       "map19_t1_mesh32_cam.c3b",
    "map19_t1_mesh31_cam.c3b",     "map19_t1_mesh30_cam.c3b",     "map19_t1_mesh29_cam.c3b",
    "map19_t1_mesh28_cam.c3b",     "map19_t1_mesh27_cam.c3b",     "map19_t1_mesh26_cam.c3b",
    "map19_t1_mesh25_cam.c3b",     "map19_t1_mesh24_cam.c3b",     "map19_t1_mesh23_b.c3b",
    "map19_t1_mesh22_cam.c3b",     "map19_t1_mesh21_cam.c3b",     "map19_t1_mesh20_cam.c3b",
    "map19_t1_mesh19_cam.c3b",     "map19_t1_mesh18_cam.c3b",     "map19_t1_mesh17_cam.c3b",
    "map19_t1_mesh16_cam.c3b",     "map19_t1_mesh15_cam.c3b",     "map19_t1_mesh14_cam.c3b",
    "map19_t1_mesh13_cam.c3b",     "map19_t1_mesh12_cam.c3b",     "map19_t1_mesh11_cam.c3b",
    "map19_t1_mesh10_cam.c3b",     "map19_t1_mesh9_cam.c3b",      "map19_t1_mesh8_cam.c3b",
    "map19_t1_mesh7_cam.c3b",      "map19_t1_mesh6_cam.c3b",      "map19_t1_mesh5_cam.c3b",
    "map19_t1_mesh4_cam.c3b",      "map19_t1_mesh3_b.c3b",        "map19_t1_mesh2_b.c3b",
    "map19_t1_mesh1_b.c3b",        "map19_t1_pipe_mesh6_cam.c3b", "map19_t1_pipe_mesh5_cam.c3b",
    "map19_t1_pipe_mesh3_cam.c3b", "map19_t1_pipe_mesh2_cam.c3b", "map19_t1_pipe_mesh4_cam.c3b",
    "map19_t1_pipe_mesh1_cam.c3b", "map19_collision01.c3b",       "map19_collision02.c3b",
};

// The empty initializer sets all 141 angles to zero. The row tables share one index, so inserting
// or moving a row means the same edit in each of them. A list that is too short still compiles:
// its tail is filled with zero, false or null. These const tables are visible to other sources
// only because the header declares them extern.
const float angles[kObjectCount] = {};

// Table units: the world stands at (x, -z, y) * 0.32. The raised floors and the walls stand at the middle;
// scenery rows the sample book has no model for stand below the ground, out of every route.
const pf::Float3 positions[kObjectCount] = {
    {-80.06459f, -170.64246f, -0.503371f},
    {80.22925f, 170.10342f, -0.503427f},
    {69.83295f, -399.94702f, -0.503334f},
    {-69.48285f, 398.01715f, -0.503464f},
    {400.68802f, -70.1259f, -0.503387f},
    {-399.9074f, 70.499985f, -0.50341f},
    {626.51355f, -170, -106.89613f},
    {646.6986f, -170, -102.733f},
    {646.69867f, -169.99986f, -123.29986f},
    {-169.99976f, 646.6987f, -102.733f},
    {-169.99977f, 626.51355f, -106.89627f},
    {-169.9999f, 646.69867f, -123.30014f},
    {0, 0, -100},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {-400, -550, 60},
    {200, -400, 60},
    {0, 0, -100},
    {150, -100, 60},
    {0, 0, -100},
    {0, 0, -100},
    {0, 0, -100},
    {0, 0, -100},
    {-600, -600, 60},
    {0, -450, 60},
    {600, -300, 60},
    {-50, -150, 60},
    {550, 0, 60},
    {-100, 150, 60},
    {500, 300, 60},
    {-150, 450, 60},
    {450, 600, 60},
    {-200, -500, 60},
    {400, -350, 60},
    {-250, -200, 60},
    {350, -50, 60},
    {-300, 100, 60},
    {300, 250, 60},
    {-350, 400, 60},
    {250, 550, 60},
    {-400, -550, 60},
    {200, -400, 60},
    {-450, -250, 60},
    {150, -100, 60},
    {-500, 50, 60},
    {100, 200, 60},
    {-550, 350, 60},
    {50, 500, 60},
    {-600, -600, 60},
    {0, 0, -100},
    {600, -300, 60},
    {-50, -150, 60},
    {550, 0, 60},
    {-100, 150, 60},
    {500, 300, 60},
    {-150, 450, 60},
    {450, 600, 60},
    {-200, -500, 60},
    {400, -350, 60},
    {-250, -200, 60},
    {350, -50, 60},
    {-300, 100, 60},
    {300, 250, 60},
    {-350, 400, 60},
    {250, 550, 60},
    {-400, -550, 60},
    {200, -400, 60},
    {-450, -250, 60},
    {150, -100, 60},
    {-500, 50, 60},
    {100, 200, 60},
    {-550, 350, 60},
    {50, 500, 60},
    {-600, -600, 60},
    {0, -450, 60},
    {600, -300, 60},
    {-50, -150, 60},
    {550, 0, 60},
    {-100, 150, 60},
    {500, 300, 60},
    {-150, 450, 60},
    {450, 600, 60},
    {-200, -500, 60},
    {400, -350, 60},
    {-250, -200, 60},
    {350, -50, 60},
    {-300, 100, 60},
    {300, 250, 60},
    {-350, 400, 60},
    {250, 550, 60},
    {-400, -550, 60},
    {200, -400, 60},
    {-450, -250, 60},
    {150, -100, 60},
    {-500, 50, 60},
    {100, 200, 60},
    {-550, 350, 60},
    {50, 500, 60},
    {-600, -600, 60},
    {0, -450, 60},
    {600, -300, 60},
    {-50, -150, 60},
    {550, 0, 60},
    {-100, 150, 60},
    {500, 300, 60},
    {-150, 450, 60},
    {450, 600, 60},
    {-200, -500, 60},
    {400, -350, 60},
    {-250, -200, 60},
    {350, -50, 60},
    {-300, 100, 60},
    {300, 250, 60},
    {-350, 400, 60},
    {250, 550, 60},
    {-400, -550, 60},
    {200, -400, 60},
    {-450, -250, 60},
    {150, -100, 60},
    {-500, 50, 60},
    {100, 200, 60},
    {-550, 350, 60},
    {50, 500, 60},
    {-600, -600, 60},
    {0, -450, 60},
    {600, -300, 60},
    {-50, -150, 60},
    {550, 0, 60},
    {-100, 150, 60},
    {500, 300, 60},
    {0, 0, 0},
    {450, 600, 60},
    {-200, -500, 60},
    {400, -350, 60},
    {-250, -200, 60},
    {350, -50, 60},
    {-300, 100, 60},
    {-80.06459f, -170.64246f, -0.503371f},
    {80.22925f, 170.10342f, -0.503427f},
};

// True for rows 6, 8, 10 and 11, the "_s" layers of the two bottles. The fills in rows 7 and 9
// stay false, as do the rows after 11, which the initializer leaves out.
const bool skipOpacity[kObjectCount] = {
    false, false, false, false, false, false, true, false, true, false, true, true,
};

// Set for the rows whose model name ends in "_b" and for the six bottle rows, 6 to 11. Together
// with camCollision it covers each row once, except 0, 1, 139 and 140, which are in neither table.
// For example, row 51 is mesh82_b: 1 here and 0 there.
const bool isBase[kObjectCount] = {
    0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,
};

// Only rows 0 and 1, the visible middle pads. Rows 139 and 140 have the same coordinates and keep
// false, so each of these pads has one row to show and another to collide with; moving a pad means
// moving both.
const bool skipCollision[kObjectCount] = {true, true};

// Set for exactly the rows whose model name ends in "_cam", the pipes in rows 133 to 138 included.
// Renaming a model does not change its flag; this table has to be edited as well.
const bool camCollision[kObjectCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0,
};

// Rows 2 to 5 are pads 2 to 5, rows 139 and 140 pads 0 and 1.
const bool isJumpingSpot[kObjectCount] = {
    0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1,
};
// Pad order differs from row order, so the name is what ties the two together: row 139 is
// "map19_collision01.c3b", entry 0 here, while row 2 is "map19_jumping_1_02_b.c3b", entry 2. Each
// name must equal its meshNames entry exactly, and the points, directions and parameters below
// must keep this same pad order.
const std::string jumpingSpotNames[kPadCount] = {
    "map19_collision01.c3b",    "map19_collision02.c3b",    "map19_jumping_1_02_b.c3b",
    "map19_jumping_1_05_b.c3b", "map19_jumping_1_03_b.c3b", "map19_jumping_1_06_b.c3b",
};
// Pad 5 throws at its own height, the others up onto the raised floors.
const pf::Float3 jumpingSpotPoints[kPadCount][2] = {
    {{-25.5f, 0.3221f, -54.5f}, {-40, 60, -54.5f}}, {{25.5f, 0.3221f, 54.25f}, {40, 60, 54.25f}},
    {{22.5f, 0.3221f, -128}, {22.5f, 40, -102}},    {{-22.25f, 0.3221f, 127.5f}, {-22.25f, 40, 102}},
    {{128, 0.3221f, -22.25f}, {102, 40, -22.25f}},  {{-128, 0.3221f, 22.5f}, {-102, 0.3221f, 22.5f}},
};
// Horizontal unit vectors at right angles to the throw, not along it. Pad 0 throws from x -25.5 to
// x -40, yet its entry points along -z; pad 2 throws towards +z and its entry points along -x.
// Turning a pad's throw therefore means turning its entry here too.
const pf::Float3 jumpingSpotDirs[kPadCount] = {{0, 0, -1}, {0, 0, 1},  {-1, 0, 0},
                                               {1, 0, 0},  {0, 0, -1}, {0, 0, 1}};
// Pads 0 and 1, which rise to 60 over 14.5 across, share one pair. The other four share a second
// pair, with throws of about 26 across, even though pad 5's target is no higher than the pad
// itself.
const float jumpingSpotParams[kPadCount][2] = {
    {-0.25f, 0.4f}, {-0.25f, 0.4f}, {-0.2f, 0.7f}, {-0.2f, 0.7f}, {-0.2f, 0.7f}, {-0.2f, 0.7f},
};

// Indexed by team and referred to by kBottles, so the bottle code works on this very array and not
// on a copy. Until the bottles are met both entries are 0, which is the row of a pad and not of a
// bottle.
int teamBottleIndex[2] = {0, 0};

namespace
{

// Filled by position, so the order must follow the fields of JumpPads. The row flags go with
// kObjectCount and the pad tables with kPadCount; the arrays carry no length of their own here.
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

// The four glass layers are listed by bottle, but the two fills by team, which reverses their
// numbers: team 0 gets bottle02_2 from row 9 and team 1 gets bottle01_2 from row 7. Sorting the
// fills by name would swap the teams' bottles.
const EscortBottles::Bottles kBottles = {
    "Map19",
    kSlot,
    {"map19_bottle01_1a_s.c3b", "map19_bottle01_1b_s.c3b", "map19_bottle02_1a_s.c3b",
     "map19_bottle02_1b_s.c3b"},
    {"map19_bottle02_2.c3b", "map19_bottle01_2.c3b"},
    teamBottleIndex,
    EscortBottles::Glass::NearestDepth,
};

// Each road climbs 32 once and ends beside its own team's bottle.
const pf::Float3 kRoads[2][7] = {
    {{210, 0, -163},
     {55, 0, -163},
     {55, 0, -54},
     {-41.5f, 0, -54},
     {-41.5f, 32, -54},
     {-54.5f, 32, -54},
     {-54.5f, 32, 206}},
    {{-163, 0, 210},
     {-163, 0, 54},
     {41.5f, 0, 54},
     {41.5f, 32, 54},
     {54, 32, 54},
     {54, 32, -54.5f},
     {206, 32, -54.5f}},
};

} // namespace

void Load()
{
    // The tables go in as bare arrays, so kObjectCount is the only bound the loader receives; each
    // must hold that many entries. DoExtraProcess is passed as a callback, which is how the pads
    // and bottles get their own handling without a call from here.
    MapLoadSystem::CreateMapObjects(kSlot, kObjectCount, meshNames, angles, positions, skipOpacity, isBase,
                                    skipCollision, camCollision, DoExtraProcess);
    MapLoadSystem::InitSkyBox(kSlot, "19");
}

void DoExtraProcess(MapObject* object, int row)
{
    // Must come before the lookups below: row is signed and indexes meshNames directly, so only 0
    // to 140 may pass. A null object or a row outside that range is dropped without a log entry.
    if (object == nullptr || row < 0 || row >= kObjectCount)
        return;
    // Called for ordinary scenery as well, since isJumpingSpot and the name tell the step whether
    // the row is a pad. Row 4 is flagged and named "map19_jumping_1_03_b.c3b", so it is pad 4; row
    // 0 looks like a pad but is not flagged.
    ArenaMapFiles::DoJumpPadStep(kPads, object, row, meshNames[row]);
    // Also gets each valid row, with the name as the key: row 9 carries team 0's fill, row 6 one
    // of the glass layers.
    EscortBottles::DoExtraProcess(kBottles, meshNames[row], object, row);
}

void Reset()
{
    // Passing the same kBottles as the per-object step lets this find the rows recorded in
    // teamBottleIndex during loading.
    EscortBottles::Reset(kBottles);
}

void SetTeamBottleIndex(unsigned short team, int row)
{
    // Neither argument is checked here; the team check and its log entry are left to the bottle
    // code, which writes the row into teamBottleIndex through kBottles.
    EscortBottles::SetTeamBottleIndex(kBottles, team, row);
}

std::vector<pf::Float3> GetSnailMovePoint(unsigned char team)
{
    // The team is unsigned and kRoads has two rows, so this one test keeps the index in range.
    if (team > 1)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, "Map19", "GetSnailMovePoint: team %u has no road",
                                 static_cast<unsigned int>(team));
        // An empty list is the failure result, so a caller has to test for it before taking a
        // first or last point.
        return {};
    }
    // Copies the seven points in travel order, so the caller may change its list without touching
    // kRoads. Team 0 starts at (210, 0, -163), rises from 0 to 32 on the spot at x -41.5, and ends
    // at (-54.5, 32, 206). Its bottle in row 9 works out at about (-54.4, 32.9, 206.9) in world
    // units, so moving a bottle means moving the road's end as well.
    return std::vector<pf::Float3>(std::begin(kRoads[team]), std::end(kRoads[team]));
}

} // namespace Map19
