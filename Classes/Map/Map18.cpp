/*
 * Describes this arena as parallel tables and hands them to the map loader. Row r of the mesh,
 * angle, position and flag tables describes the same object, so a row must be added, removed or
 * moved in all of them together. Load passes the tables on with DoExtraProcess as the callback,
 * which picks out the two jump pads by row and forwards them to the shared pad code. The pad
 * tables are indexed by pad instead, 0 or 1, and are bundled in kPads for that code.
 */
#include "Map/Map18.h"

#include "Map/ArenaMapFiles.h"
#include "System/MapLoadSystem.h"

namespace Map18
{

// The slot given to both loader calls. It differs from the 18 in the mesh names and from the sky
// box name "21", so the three numbers must not be brought into line with each other.
constexpr unsigned char kSlot = 19;

// Rows 124 and 138 hold meshes 1 and 15 against the count.
const char* const meshNames[kObjectCount] = {
    "jumping_1_01_b.c3b",       "jumping_1_02_b.c3b",       "map18_t1_mesh137_cam.c3b",
    "map18_t1_mesh136_cam.c3b", "map18_t1_mesh135_cam.c3b", "map18_t1_mesh134_cam.c3b",
    "map18_t1_mesh133_cam.c3b", "map18_t1_mesh132_cam.c3b", "map18_t1_mesh131_cam.c3b",
    "map18_t1_mesh130_cam.c3b", "map18_t1_mesh129_cam.c3b", "map18_t1_mesh128_cam.c3b",
    "map18_t1_mesh127_cam.c3b", "map18_t1_mesh126_cam.c3b", "map18_t1_mesh125_cam.c3b",
    "map18_t1_mesh124_cam.c3b", "map18_t1_mesh123_cam.c3b", "map18_t1_mesh122_b.c3b",
    "map18_t1_mesh121_b.c3b",   "map18_t1_mesh120_b.c3b",   "map18_t1_mesh119_b.c3b",
    "map18_t1_mesh118_b.c3b",   "map18_t1_mesh117_b.c3b",   "map18_t1_mesh116_b.c3b",
    "map18_t1_mesh115_b.c3b",   "map18_t1_mesh114_b.c3b",   "map18_t1_mesh113_b.c3b",
    "map18_t1_mesh112_cam.c3b", "map18_t1_mesh111_cam.c3b", "map18_t1_mesh110_cam.c3b",
    "map18_t1_mesh109_cam.c3b", "map18_t1_mesh108_cam.c3b", "map18_t1_mesh107_cam.c3b",
    "map18_t1_mesh106_cam.c3b", "map18_t1_mesh105_cam.c3b", "map18_t1_mesh104_cam.c3b",
    "map18_t1_mesh103_cam.c3b", "map18_t1_mesh102_cam.c3b", "map18_t1_mesh101_cam.c3b",
    "map18_t1_mesh100_cam.c3b", "map18_t1_mesh99_cam.c3b",  "map18_t1_mesh98_cam.c3b",
    "map18_t1_mesh97_cam.c3b",  "map18_t1_mesh96_cam.c3b",  "map18_t1_mesh95_cam.c3b",
    "map18_t1_mesh94_cam.c3b",  "map18_t1_mesh93_cam.c3b",  "map18_t1_mesh92_cam.c3b",
    "map18_t1_mesh91_cam.c3b",  "map18_t1_mesh90_cam.c3b",  "map18_t1_mesh89_cam.c3b",
    "map18_t1_mesh88_cam.c3b",  "map18_t1_mesh87_cam.c3b",  "map18_t1_mesh86_cam.c3b",
    "map18_t1_mesh85_cam.c3b",  "map18_t1_mesh84_cam.c3b",  "map18_t1_mesh83_cam.c3b",
    "map18_t1_mesh82_cam.c3b",  "map18_t1_mesh81_cam.c3b",  "map18_t1_mesh80_cam.c3b",
    "map18_t1_mesh79_cam.c3b",  "map18_t1_mesh78_cam.c3b",  "map18_t1_mesh77_cam.c3b",
    "map18_t1_mesh76_cam.c3b",  "map18_t1_mesh75_cam.c3b",  "map18_t1_mesh74_cam.c3b",
    "map18_t1_mesh73_cam.c3b",  "map18_t1_mesh72_cam.c3b",  "map18_t1_mesh71_cam.c3b",
    "map18_t1_mesh70_cam.c3b",  "map18_t1_mesh69_cam.c3b",  "map18_t1_mesh68_cam.c3b",
    "map18_t1_mesh67_cam.c3b",  "map18_t1_mesh66_cam.c3b",  "map18_t1_mesh65_cam.c3b",
    "map18_t1_mesh64_cam.c3b",  "map18_t1_mesh63_cam.c3b",  "map18_t1_mesh62_cam.c3b",
    "map18_t1_mesh61_cam.c3b",  "map18_t1_mesh60_cam.c3b",  "map18_t1_mesh59_cam.c3b",
    "map18_t1_mesh58_cam.c3b",  "map18_t1_mesh57_cam.c3b",  "map18_t1_mesh56_cam.c3b",
    "map18_t1_mesh55_cam.c3b",  "map18_t1_mesh54_cam.c3b",  "map18_t1_mesh53_cam.c3b",
    "map18_t1_mesh52_cam.c3b",  "map18_t1_mesh51_cam.c3b",  "map18_t1_mesh50_cam.c3b",
    "map18_t1_mesh49_cam.c3b",  "map18_t1_mesh48_cam.c3b",  "map18_t1_mesh47_cam.c3b",
    "map18_t1_mesh46_cam.c3b",  "map18_t1_mesh45_cam.c3b",  "map18_t1_mesh44_cam.c3b",
    "map18_t1_mesh43_cam.c3b",  "map18_t1_mesh42_cam.c3b",  "map18_t1_mesh41_cam.c3b",
    "map18_t1_mesh40_cam.c3b",  "map18_t1_mesh39_cam.c3b",  "map18_t1_mesh38_cam.c3b",
    "map18_t1_mesh37_cam.c3b",  "map18_t1_mesh36_cam.c3b",  "map18_t1_mesh35_cam.c3b",
    "map18_t1_mesh34_cam.c3b",  "map18_t1_mesh33_cam.c3b",  "map18_t1_mesh32_cam.c3b",
    "map18_t1_mesh31_cam.c3b",  "map18_t1_mesh30_cam.c3b",  "map18_t1_mesh29_cam.c3b",
    "map18_t1_mesh28_cam.c3b",  "map18_t1_mesh27_cam.c3b",  "map18_t1_mesh26_cam.c3b",
    "map18_t1_mesh25_cam.c3b",  "map18_t1_mesh24_cam.c3b",  "map18_t1_mesh23_cam.c3b",
    "map18_t1_mesh22_cam.c3b",  "map18_t1_mesh21_cam.c3b",  "map18_t1_mesh20_cam.c3b",
    "map18_t1_mesh19_cam.c3b",  "map18_t1_mesh18_b.c3b",    "map18_t1_mesh17_b.c3b",
    "map18_t1_mesh16_b.c3b",    "map18_t1_mesh1_b.c3b",     "map18_t1_mesh14_b.c3b",
    "map18_t1_mesh13_b.c3b",    "map18_t1_mesh12_b.c3b",    "map18_t1_mesh11_b.c3b",
    "map18_t1_mesh10_b.c3b",    "map18_t1_mesh9_b.c3b",     "map18_t1_mesh8_b.c3b",
    "map18_t1_mesh7_b.c3b",     "map18_t1_mesh6_b.c3b",     "map18_t1_mesh5_b.c3b",
    "map18_t1_mesh4_b.c3b",     "map18_t1_mesh3_b.c3b",     "map18_t1_mesh2_b.c3b",
    "map18_t1_mesh15_b.c3b",
};

// The empty braces set every row to 0, so no object has an angle of its own here.
const float angles[kObjectCount] = {};

// Rows pair with meshNames by position alone. A dropped line still compiles: each later mesh takes
// its neighbour's place and the last row becomes zero. Row 124, next to the origin, belongs to
// mesh 1, and row 138, (-235, 105, 150), to mesh 15, so putting those two names back in counting
// order would swap their places. The pads in rows 0 and 1 lie at y -290 and 290, while their pad
// points further down use z -93 and 93, so values cannot be carried over from one table to the
// other.
const pf::Float3 positions[kObjectCount] = {
    {-0.000031f, -290, -0.500732f},
    {0, 290, -0.500763f},
    {640, -140.00002f, -55.00017f},
    {267.48f, -242.092f, -161.127f},
    {-11.563f, 18.932f, -330.476f},
    {602.709f, 117.671f, -247.615f},
    {317.072f, 4.893f, -199.761f},
    {-3.2e-5f, -4.1e-5f, -350},
    {488.499f, -41.534f, -165.229f},
    {-166.245f, -84.821f, -82.1f},
    {42.425f, -166.995f, -313.603f},
    {503.16f, 222.681f, -57.907f},
    {-3.2e-5f, -67.50005f, -352.5f},
    {-162.341f, -62.706f, -281.451f},
    {-58.631f, -138.107f, -150.562f},
    {73.973f, -118.341f, -154.812f},
    {-387.804f, 259.833f, -84.577f},
    {450, 120, 149.99995f},
    {0, 0, 150},
    {0, 0, 150},
    {0, 71.875f, 150},
    {0, -71.875f, 150},
    {572.245f, -122.616f, 150},
    {-152.738f, -101.082f, 150},
    {481.744f, -83.323f, 150},
    {-696.586f, -107.378f, 150},
    {446.552f, 87.137f, 150},
    {-617.989f, -111.084f, -232.972f},
    {292.535f, -299.957f, -337.941f},
    {408.595f, -14.322f, -200.051f},
    {74.193f, 166.702f, -231.326f},
    {737.33f, 179.691f, -40.47f},
    {262.199f, -306.555f, -24.317f},
    {-4.994f, 64.654f, -71.402f},
    {164.073f, -245.247f, -117.693f},
    {-566.172f, 131.591f, -287.988f},
    {32.795f, -220.622f, -91.43f},
    {-522.701f, -296.011f, -36.051f},
    {-221.192f, -219.313f, -56.305f},
    {-407.752f, -205.602f, -335.928f},
    {365.853f, -111.332f, -73.519f},
    {17.912f, 226.684f, -79.042f},
    {356.607f, 90.365f, -107.186f},
    {-426.004f, -283.382f, -119.217f},
    {281.232f, -274.106f, -293.343f},
    {523.186f, -85.489f, -190.031f},
    {-39.141f, 254.811f, -84.489f},
    {-279.529f, -309.545f, -139.711f},
    {-49.314f, -213.861f, -176.897f},
    {429.764f, -295.166f, -233.312f},
    {334.663f, -231.43f, -326.918f},
    {548.56f, -38.806f, -162.864f},
    {-93.181f, -180.995f, -196.662f},
    {-84.17f, -260.009f, -272.949f},
    {564.645f, -31.134f, -325.212f},
    {-769.809f, -79.452f, -302.338f},
    {576.745f, -159.913f, -137.503f},
    {-485.105f, -314.421f, -335.531f},
    {46.294f, 12.793f, -195.319f},
    {-237.557f, 140.107f, -35.531f},
    {-260.817f, 232.167f, -42.256f},
    {-521.631f, 235.78f, -318.601f},
    {-160.86f, 183.732f, -240.887f},
    {-410.648f, -176.682f, -344.357f},
    {-662.492f, 133.738f, -320.963f},
    {620.104f, -245.017f, -226.671f},
    {565.583f, -56.921f, -70.329f},
    {609.987f, -55.81f, -150.574f},
    {-425.896f, -165.559f, -220.35f},
    {-379.086f, 150.447f, -48.642f},
    {651.136f, 213.399f, -317.699f},
    {544.471f, -9.436f, -38.581f},
    {652.916f, -157.179f, -269.587f},
    {-429.18f, 162.6f, -28.715f},
    {114.446f, -111.954f, -342.621f},
    {144.24f, 4.231f, -267.672f},
    {645.451f, 184.444f, -215.539f},
    {80.913f, 117.32f, -283.293f},
    {-189.646f, -79.968f, -28.689f},
    {674.711f, -108.616f, -162.745f},
    {-277.829f, 125.935f, -35.843f},
    {-413.65f, -265.415f, -125.864f},
    {-452.166f, 183.201f, -242.886f},
    {-67.388f, -119.888f, -327.81f},
    {-174.663f, -229.168f, -264.189f},
    {-334.158f, -23.848f, -343.364f},
    {108.413f, 181.207f, -119.307f},
    {-160.053f, 216.477f, -342.279f},
    {583.446f, -15.967f, -219.709f},
    {-505.841f, -155.602f, -55.338f},
    {-687.122f, 165.378f, -201.877f},
    {-480.527f, 237.479f, -326.214f},
    {-621.441f, -45.135f, -77.119f},
    {234.736f, 196.327f, -37.827f},
    {-102.881f, -285.212f, -268.175f},
    {-211.027f, -89.83f, -269.289f},
    {-347.732f, 60.291f, -195.704f},
    {610.546f, 272.409f, -229.802f},
    {-339.322f, 32.938f, -164.416f},
    {321.214f, 277.258f, -129.519f},
    {-303.811f, -317.828f, -132.511f},
    {-350.287f, 35.3f, -132.425f},
    {755, -40.000004f, -19.999956f},
    {-708.186f, -129.416f, -275.457f},
    {155.853f, -318.721f, -216.281f},
    {704.402f, -85.746f, -212.358f},
    {-150.259f, -264.505f, -120.289f},
    {252.836f, 146.904f, -154.124f},
    {-24.651f, -173.619f, -299.978f},
    {474.143f, -103.68f, -26.755f},
    {-547.619f, 67.785f, -202.734f},
    {701.976f, -40.282f, -18.668f},
    {511.177f, -265.34f, -295.122f},
    {-304.694f, -195.31f, -184.722f},
    {-32.443f, 86.522f, -164.165f},
    {64.523f, -133.127f, -238.515f},
    {-752.675f, 214.791f, -235.301f},
    {683.129f, -71.664f, -88.129f},
    {-780.892f, -57.474f, -164.759f},
    {181.248f, 227.192f, -279.301f},
    {-279.468f, 95.344f, -256.916f},
    {280, -329.99997f, 150.00012f},
    {113.564f, -247.606f, 150},
    {389.709f, 186.663f, 150},
    {-0.000011f, 0.000039f, 0},
    {734.025f, 239.101f, 150},
    {-706.916f, -195.221f, 150},
    {-800, 25.00004f, 150.00002f},
    {587.389f, -312.181f, 150},
    {20.716f, 276.747f, 150},
    {-15.975f, 252.321f, 150},
    {-403.616f, -302.998f, 150},
    {-788.473f, -79.979f, 150},
    {114.99997f, -339.99997f, 150.00012f},
    {-282.827f, -172.214f, 150},
    {-134.302f, 217.353f, 150},
    {-640.982f, 142.709f, 150},
    {-73.78f, 53.19f, 150},
    {-235.00002f, 105.00005f, 150.00005f},
};

// All false: no row asks for the opacity exception.
const bool skipOpacity[kObjectCount] = {};

// True for the rows whose mesh name ends in "_b": the two pads, rows 17 to 26 and rows 121 to 138,
// 30 in all. The flag is not worked out from the name, so a renamed or moved mesh needs its entry
// changed by hand.
const bool isBase[kObjectCount] = {
    1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
};

// All false, so no row is marked to skip collision.
const bool skipCollision[kObjectCount] = {};

// The exact opposite of isBase: true for the 109 rows whose mesh name ends in "_cam", rows 2 to 16
// and 27 to 120. Every object has one of the two flags set and never both; keep that when changing
// a row.
const bool camCollision[kObjectCount] = {
    0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// Only rows 0 and 1 are listed; the remaining rows become false. These are the rows where
// meshNames has the two pad models, so moving a pad there means moving its flag here, or
// DoExtraProcess will pass over it.
const bool isJumpingSpot[kObjectCount] = {true, true};
// Spelled the same as the names in rows 0 and 1 of meshNames. The order here sets the pad number,
// and the points, directions and parameters below follow it: entry 0 is the pad at z -93, entry 1
// the one at z 93.
const std::string jumpingSpotNames[kPadCount] = {"jumping_1_01_b.c3b", "jumping_1_02_b.c3b"};
// Both pads throw towards 80 above the middle; the pad points stand just beyond the placed pads.
const pf::Float3 jumpingSpotPoints[kPadCount][2] = {
    {{0, 0.3221779f, -93}, {0, 80, 0}},
    {{0, 0.3221779f, 93}, {0, 80, 0}},
};
// The two directions are opposite along x, at right angles to the throw, which runs along z
// towards the middle.
const pf::Float3 jumpingSpotDirs[kPadCount] = {{-1, 0, 0}, {1, 0, 0}};
// Both pads use the same pair of values, so they behave alike; a change to one pad alone makes the
// two sides uneven.
const float jumpingSpotParams[kPadCount][2] = {{-0.65f, 1.0f}, {-0.65f, 1.0f}};

namespace
{

// Filled by position, so the order of the entries matters. kObjectCount goes with the flags, which
// have one entry per placed object, and kPadCount with the names, points, directions and
// parameters, which have one per pad. Frames and scale are the shared values from ArenaMapFiles.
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

} // namespace

void Load()
{
    // The four flag tables at the end have the same type, so swapping two of them would compile
    // and quietly give objects the wrong flags. DoExtraProcess goes along as the callback, so the
    // pads get their extra step without a separate call from here.
    MapLoadSystem::CreateMapObjects(kSlot, kObjectCount, meshNames, angles, positions, skipOpacity, isBase,
                                    skipCollision, camCollision, DoExtraProcess);
    MapLoadSystem::InitSkyBox(kSlot, "21");
}

// Gets an object and its row in the tables. The row alone decides whether anything happens; the
// object is only passed on.
void DoExtraProcess(MapObject* object, int row)
{
    // The range is tested first because the flag table is read with the row as index, and a row of
    // -1 or kObjectCount would read outside it. Rows 0 and 1 pass, row 2 and the rest return here.
    if (row < 0 || row >= kObjectCount || !isJumpingSpot[row])
        return;
    // The mesh name goes along with the row, since the pad tables are kept by pad and carry the
    // pad's model name, not its row.
    ArenaMapFiles::DoJumpPadStep(kPads, object, row, meshNames[row]);
}

} // namespace Map18
