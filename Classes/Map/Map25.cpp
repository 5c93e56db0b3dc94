/*
 * Builds an arena with two jump pads and six wind zones from tables indexed by row. Loading
 * empties the wind zone lists and passes the tables to the map loader with a callback; the
 * callback sets up a pad and narrows its box, or hides a wind zone's model and records its row and
 * world box. The recorded rows let a reset hide the zone models again, and the recorded boxes can
 * be read or replaced from outside. Load has to run first: the two lists start empty, and it is
 * the build that fills them.
 */
#include "Map/Map25.h"

#include "Map/ArenaMapFiles.h"
#include "Map/MapLooks.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "System/MapLoadSystem.h"

#include "pf/Model3D.h"

#include <utility>

namespace Map25
{

// The build, the sky box and the lookup in Reset must agree on this number, or Reset would search
// for the recorded rows under another map. It is not the 25 that appears in the model names.
constexpr unsigned char kSlot = 23;
// Reaches the pad step as the last field of kPads, so both pads share it. The inset below is taken
// straight off the world box and does not follow a change of this value.
constexpr float kPadScale = 0.09f;
// The pads' boxes lose this much on each side in x and z, so that only a step onto the middle throws.
constexpr float kPadInset = 4.0f;

// Rows 0-1 are the pads, rows 2-7 the wind zones, the rest scenery.
const char* const meshNames[kObjectCount] = {
    "map25_jumping_1_01_b.c3b",   "map25_jumping_1_02_b.c3b",   "map25_collision04_x.c3b",
    "map25_collision05_x.c3b",    "map25_collision02_x.c3b",    "map25_collision06_x.c3b",
    "map25_collision01_x.c3b",    "map25_collision03_x.c3b",    "map25_t1_mesh340_cam.c3b",
    "map25_t1_mesh339_cam.c3b",   "map25_t1_mesh338_cam.c3b",   "map25_t1_mesh337_cam.c3b",
    "map25_t1_mesh336_cam.c3b",   "map25_t1_mesh335_cam.c3b",   "map25_t1_mesh334_cam.c3b",
    "map25_t1_mesh333_cam.c3b",   "map25_t1_mesh332_cam.c3b",   "map25_t1_mesh331_cam.c3b",
    "map25_t1_mesh330_cam.c3b",   "map25_t1_mesh329_cam.c3b",   "map25_t1_mesh328_cam.c3b",
    "map25_t1_mesh327_cam.c3b",   "map25_t1_mesh326_cam.c3b",   "map25_t1_mesh325_cam.c3b",
    "map25_t1_mesh324_cam.c3b",   "map25_t1_mesh323_cam.c3b",   "map25_t1_mesh322_cam.c3b",
    "map25_t1_mesh321_cam.c3b",   "map25_t1_mesh320_cam.c3b",   "map25_t1_mesh319_cam.c3b",
    "map25_t1_mesh318_cam.c3b",   "map25_t1_mesh317_cam.c3b",   "map25_t1_mesh316_cam_b.c3b",
    "map25_t1_mesh315_cam.c3b",   "map25_t1_mesh314_cam.c3b",   "map25_t1_mesh313_cam.c3b",
    "map25_t1_mesh312_cam.c3b",   "map25_t1_mesh311_cam.c3b",   "map25_t1_mesh310_cam.c3b",
    "map25_t1_mesh309_cam.c3b",   "map25_t1_mesh308_cam.c3b",   "map25_t1_mesh307_cam.c3b",
    "map25_t1_mesh306_cam.c3b",   "map25_t1_mesh305_cam.c3b",   "map25_t1_mesh304_cam.c3b",
    "map25_t1_mesh303_cam.c3b",   "map25_t1_mesh302_cam.c3b",   "map25_t1_mesh301_cam.c3b",
    "map25_t1_mesh300_cam.c3b",   "map25_t1_mesh299_cam.c3b",   "map25_t1_mesh298_cam.c3b",
    "map25_t1_mesh297_cam.c3b",   "map25_t1_mesh296_cam.c3b",   "map25_t1_mesh295_cam.c3b",
    "map25_t1_mesh294_cam.c3b",   "map25_t1_mesh293_cam.c3b",   "map25_t1_mesh292_cam.c3b",
    "map25_t1_mesh291_cam.c3b",   "map25_t1_mesh290_cam.c3b",   "map25_t1_mesh289_cam.c3b",
    "map25_t1_mesh288_cam.c3b",   "map25_t1_mesh287_cam.c3b",   "map25_t1_mesh286_cam.c3b",
    "map25_t1_mesh285_cam.c3b",   "map25_t1_mesh284_cam.c3b",   "map25_t1_mesh283_cam.c3b",
    "map25_t1_mesh282_cam.c3b",   "map25_t1_mesh281_cam.c3b",   "map25_t1_mesh280_cam.c3b",
    "map25_t1_mesh279_cam.c3b",   "map25_t1_mesh278_cam.c3b",   "map25_t1_mesh277_cam.c3b",
    "map25_t1_mesh276_cam.c3b",   "map25_t1_mesh275_cam.c3b",   "map25_t1_mesh274_cam.c3b",
    "map25_t1_mesh273_cam.c3b",   "map25_t1_mesh272_cam.c3b",   "map25_t1_mesh271_cam.c3b",
    "map25_t1_mesh270_cam.c3b",   "map25_t1_mesh269_cam.c3b",   "map25_t1_mesh268_cam.c3b",
    "map25_t1_mesh267_cam.c3b",   "map25_t1_mesh266_cam.c3b",   "map25_t1_mesh265_cam.c3b",
    "map25_t1_mesh264_cam.c3b",   "map25_t1_mesh263_cam.c3b",   "map25_t1_mesh262_cam.c3b",
    "map25_t1_mesh261_cam.c3b",   "map25_t1_mesh260_cam.c3b",   "map25_t1_mesh259_cam.c3b",
    "map25_t1_mesh258_cam.c3b",   "map25_t1_mesh257_cam.c3b",   "map25_t1_mesh256_cam.c3b",
    "map25_t1_mesh255_cam.c3b",   "map25_t1_mesh254_cam.c3b",   "map25_t1_mesh253_cam.c3b",
    "map25_t1_mesh252_cam.c3b",   "map25_t1_mesh251_cam.c3b",   "map25_t1_mesh250_cam.c3b",
    "map25_t1_mesh249_cam.c3b",   "map25_t1_mesh248_cam.c3b",   "map25_t1_mesh247_cam.c3b",
    "map25_t1_mesh246_cam.c3b",   "map25_t1_mesh245_cam.c3b",   "map25_t1_mesh244_cam.c3b",
    "map25_t1_mesh243_cam.c3b",   "map25_t1_mesh242_cam.c3b",   "map25_t1_mesh241_cam.c3b",
    "map25_t1_mesh240_cam.c3b",   "map25_t1_mesh239_cam.c3b",   "map25_t1_mesh238_cam.c3b",
    "map25_t1_mesh237_cam.c3b",   "map25_t1_mesh236_cam.c3b",   "map25_t1_mesh235_cam.c3b",
    "map25_t1_mesh234_cam.c3b",   "map25_t1_mesh233_cam.c3b",   "map25_t1_mesh232_cam.c3b",
    "map25_t1_mesh231_cam.c3b",   "map25_t1_mesh230_cam.c3b",   "map25_t1_mesh229_cam.c3b",
    "map25_t1_mesh228_cam.c3b",   "map25_t1_mesh227_cam.c3b",   "map25_t1_mesh226_cam.c3b",
    "map25_t1_mesh225_cam.c3b",   "map25_t1_mesh224_cam.c3b",   "map25_t1_mesh223_cam.c3b",
    "map25_t1_mesh222_cam.c3b",   "map25_t1_mesh221_cam.c3b",   "map25_t1_mesh220_cam.c3b",
    "map25_t1_mesh219_cam.c3b",   "map25_t1_mesh218_cam.c3b",   "map25_t1_mesh217_cam.c3b",
    "map25_t1_mesh216_cam.c3b",   "map25_t1_mesh215_cam.c3b",   "map25_t1_mesh214_cam.c3b",
    "map25_t1_mesh213_cam.c3b",   "map25_t1_mesh212_cam.c3b",   "map25_t1_mesh211_cam.c3b",
    "map25_t1_mesh210_cam.c3b",   "map25_t1_mesh209_cam.c3b",   "map25_t1_mesh208_cam.c3b",
    "map25_t1_mesh207_cam.c3b",   "map25_t1_mesh206_cam.c3b",   "map25_t1_mesh205_cam.c3b",
    "map25_t1_mesh204_cam.c3b",   "map25_t1_mesh203_cam.c3b",   "map25_t1_mesh202_cam.c3b",
    "map25_t1_mesh201_cam.c3b",   "map25_t1_mesh200_cam.c3b",   "map25_t1_mesh199_cam.c3b",
    "map25_t1_mesh198_cam.c3b",   "map25_t1_mesh197_cam.c3b",   "map25_t1_mesh196_cam.c3b",
    "map25_t1_mesh195_cam.c3b",   "map25_t1_mesh194_cam.c3b",   "map25_t1_mesh193_cam.c3b",
    "map25_t1_mesh192_cam.c3b",   "map25_t1_mesh191_cam.c3b",   "map25_t1_mesh190_cam.c3b",
    "map25_t1_mesh189_cam.c3b",   "map25_t1_mesh188_cam.c3b",   "map25_t1_mesh187_cam.c3b",
    "map25_t1_mesh186_cam.c3b",   "map25_t1_mesh185_cam.c3b",   "map25_t1_mesh184_cam.c3b",
    "map25_t1_mesh183_cam.c3b",   "map25_t1_mesh182_cam.c3b",   "map25_t1_mesh181_cam.c3b",
    "map25_t1_mesh180_cam.c3b",   "map25_t1_mesh179_cam.c3b",   "map25_t1_mesh178_cam.c3b",
    "map25_t1_mesh177_cam.c3b",   "map25_t1_mesh176_cam.c3b",   "map25_t1_mesh175_cam.c3b",
    "map25_t1_mesh174_cam.c3b",   "map25_t1_mesh173_cam.c3b",   "map25_t1_mesh172_cam.c3b",
    "map25_t1_mesh171_cam.c3b",   "map25_t1_mesh170_cam.c3b",   "map25_t1_mesh169_cam.c3b",
    "map25_t1_mesh168_cam.c3b",   "map25_t1_mesh167_cam_b.c3b", "map25_t1_mesh166_cam.c3b",
    "map25_t1_mesh165_cam_b.c3b", "map25_t1_mesh164_cam.c3b",   "map25_t1_mesh163_cam.c3b",
    "map25_t1_mesh162_cam.c3b",   "map25_t1_mesh161_cam.c3b",   "map25_t1_mesh160_cam.c3b",
    "map25_t1_mesh159_cam.c3b",   "map25_t1_mesh158_cam.c3b",   "map25_t1_mesh157_cam.c3b",
    "map25_t1_mesh156_cam.c3b",   "map25_t1_mesh155_cam.c3b",   "map25_t1_mesh154_cam.c3b",
    "map25_t1_mesh153_cam.c3b",   "map25_t1_mesh152_cam.c3b",   "map25_t1_mesh151_cam.c3b",
    "map25_t1_mesh150_cam.c3b",   "map25_t1_mesh149_cam.c3b",   "map25_t1_mesh148_cam.c3b",
    "map25_t1_mesh147_cam.c3b",   "map25_t1_mesh146_cam.c3b",   "map25_t1_mesh145_cam.c3b",
    "map25_t1_mesh144_cam.c3b",   "map25_t1_mesh143_cam.c3b",   "map25_t1_mesh142_cam.c3b",
    "map25_t1_mesh141_cam.c3b",   "map25_t1_mesh140_cam.c3b",   "map25_t1_mesh139_cam.c3b",
    "map25_t1_mesh138_cam.c3b",   "map25_t1_mesh137_cam.c3b",   "map25_t1_mesh136_cam.c3b",
    "map25_t1_mesh135_cam.c3b",   "map25_t1_mesh134_cam.c3b",   "map25_t1_mesh133_cam.c3b",
    "map25_t1_mesh132_cam.c3b",   "map25_t1_mesh131_cam.c3b",   "map25_t1_mesh130_cam.c3b",
    "map25_t1_mesh129_cam.c3b",   "map25_t1_mesh128_cam.c3b",   "map25_t1_mesh127_cam.c3b",
    "map25_t1_mesh126_cam.c3b",   "map25_t1_mesh125_cam.c3b",   "map25_t1_mesh124_cam.c3b",
    "map25_t1_mesh123_cam.c3b",   "map25_t1_mesh122_cam.c3b",   "map25_t1_mesh121_cam.c3b",
    "map25_t1_mesh120_cam.c3b",   "map25_t1_mesh119_cam.c3b",   "map25_t1_mesh118_cam.c3b",
    "map25_t1_mesh117_cam.c3b",   "map25_t1_mesh116_cam.c3b",   "map25_t1_mesh115_cam.c3b",
    "map25_t1_mesh114_cam.c3b",   "map25_t1_mesh113_cam.c3b",   "map25_t1_mesh112_cam.c3b",
    "map25_t1_mesh111_cam.c3b",   "map25_t1_mesh110_cam.c3b",   "map25_t1_mesh109_cam.c3b",
    "map25_t1_mesh108_cam.c3b",   "map25_t1_mesh107_cam.c3b",   "map25_t1_mesh106_cam.c3b",
    "map25_t1_mesh105_cam.c3b",   "map25_t1_mesh104_cam.c3b",   "map25_t1_mesh103_cam.c3b",
    "map25_t1_mesh102_cam.c3b",   "map25_t1_mesh101_cam.c3b",   "map25_t1_mesh100_cam.c3b",
    "map25_t1_mesh99_cam.c3b",    "map25_t1_mesh98_cam.c3b",    "map25_t1_mesh97_cam.c3b",
    "map25_t1_mesh96_cam.c3b",    "map25_t1_mesh95_cam.c3b",    "map25_t1_mesh94_cam.c3b",
    "map25_t1_mesh93_cam.c3b",    "map25_t1_mesh92_cam.c3b",    "map25_t1_mesh91_cam.c3b",
    "map25_t1_mesh90_cam.c3b",    "map25_t1_mesh89_cam.c3b",    "map25_t1_mesh88_cam.c3b",
    "map25_t1_mesh87_cam.c3b",    "map25_t1_mesh86_cam.c3b",    "map25_t1_mesh85_cam.c3b",
    "map25_t1_mesh84_cam.c3b",    "map25_t1_mesh83_cam.c3b",    "map25_t1_mesh82_cam.c3b",
    "map25_t1_mesh81_cam.c3b",    "map25_t1_mesh80_cam.c3b",    "map25_t1_mesh79_cam.c3b",
    "map25_t1_mesh78_cam.c3b",    "map25_t1_mesh77_cam.c3b",    "map25_t1_mesh76_cam.c3b",
    "map25_t1_mesh75_cam.c3b",    "map25_t1_mesh74_cam.c3b",    "map25_t1_mesh73_cam.c3b",
    "map25_t1_mesh72_cam.c3b",    "map25_t1_mesh71_cam.c3b",    "map25_t1_mesh70_cam.c3b",
    "map25_t1_mesh69_cam.c3b",    "map25_t1_mesh68_cam.c3b",    "map25_t1_mesh67_cam.c3b",
    "map25_t1_mesh66_cam.c3b",    "map25_t1_mesh65_cam.c3b",    "map25_t1_mesh64_cam.c3b",
    "map25_t1_mesh63_cam.c3b",    "map25_t1_mesh62_cam.c3b",    "map25_t1_mesh61_cam.c3b",
    "map25_t1_mesh60_cam.c3b",    "map25_t1_mesh59_cam.c3b",    "map25_t1_mesh58_cam.c3b",
    "map25_t1_mesh57_cam.c3b",    "map25_t1_mesh56_cam.c3b",    "map25_t1_mesh55_cam.c3b",
    "map25_t1_mesh54_cam.c3b",    "map25_t1_mesh53_cam.c3b",    "map25_t1_mesh52_cam.c3b",
    "map25_t1_mesh51_cam.c3b",    "map25_t1_mesh50_cam.c3b",    "map25_t1_mesh49_cam.c3b",
    "map25_t1_mesh48_cam.c3b",    "map25_t1_mesh47_cam.c3b",    "map25_t1_mesh46_cam.c3b",
    "map25_t1_mesh45_cam.c3b",    "map25_t1_mesh44_cam.c3b",    "map25_t1_mesh43_cam.c3b",
    "map25_t1_mesh42_cam.c3b",    "map25_t1_mesh41_cam.c3b",    "map25_t1_mesh40_cam.c3b",
    "map25_t1_mesh39_cam.c3b",    "map25_t1_mesh38_cam.c3b",    "map25_t1_mesh37_cam.c3b",
    "map25_t1_mesh36_cam.c3b",    "map25_t1_mesh35_cam.c3b",    "map25_t1_mesh34_cam.c3b",
    "map25_t1_mesh33_cam.c3b",    "map25_t1_mesh32_cam.c3b",    "map25_t1_mesh31_cam.c3b",
    "map25_t1_mesh30_cam.c3b",    "map25_t1_mesh29_cam.c3b",    "map25_t1_mesh28_cam.c3b",
    "map25_t1_mesh27_cam.c3b",    "map25_t1_mesh26_cam.c3b",    "map25_t1_mesh25_cam.c3b",
    "map25_t1_mesh24_cam.c3b",    "map25_t1_mesh23_cam.c3b",    "map25_t1_mesh22_cam.c3b",
    "map25_t1_mesh21_cam.c3b",    "map25_t1_mesh20_cam.c3b",    "map25_t1_mesh19_cam.c3b",
    "map25_t1_mesh18_cam.c3b",    "map25_t1_mesh17_cam.c3b",    "map25_t1_mesh16_cam.c3b",
    "map25_t1_mesh15_cam.c3b",    "map25_t1_mesh14_cam.c3b",    "map25_t1_mesh13_cam.c3b",
    "map25_t1_mesh12_cam.c3b",    "map25_t1_mesh11_cam.c3b",    "map25_t1_mesh10_cam.c3b",
    "map25_t1_mesh9_cam.c3b",     "map25_t1_mesh8_cam.c3b",     "map25_t1_mesh7_cam.c3b",
    "map25_t1_mesh6_cam.c3b",     "map25_t1_mesh5_cam.c3b",     "map25_t1_mesh4_cam.c3b",
    "map25_t1_mesh3_cam.c3b",     "map25_t1_mesh2_cam.c3b",     "map25_t1_mesh1_cam.c3b",
};

// Zero for each row through the empty braces. Wind zones on opposite sides of the arena therefore
// differ by model and position, not by angle.
const float angles[kObjectCount] = {};

// Table units: the world stands at (x, -z, y) * 0.32. Scenery rows the sample book has no model for stand
// below the ground, out of every route.
const pf::Float3 positions[kObjectCount] = {
    {-1.500076f, -12.500378f, -0.503554f},
    {649.4999f, 13.499638f, -0.503547f},
    {324.39996f, -112.7514f, 30.00061f},
    {324.39996f, 112.75073f, 30.00055f},
    {324.40002f, -288.25342f, 30.000626f},
    {324.40002f, 288.25287f, 30.00055f},
    {-202.15103f, -0.000404f, 30.00058f},
    {850.95105f, -0.000381f, 30.000595f},
    {376.389f, 81.392f, 271.841f},
    {63.335f, -1.981f, 254.061f},
    {462.371f, -33.891f, 224.523f},
    {684.099f, -160.75f, 224.809f},
    {393.403f, 108.437f, 31.385f},
    {280.988f, -75.475f, 192.21f},
    {113.509f, -12.168f, 70.104f},
    {115.347f, -94.217f, 130.367f},
    {141.872f, -114.589f, 155.689f},
    {72.874f, 166.957f, 118.156f},
    {570.086f, 76.824f, 65.87f},
    {329.886f, 69.895f, 218.199f},
    {-108.838f, -55.135f, 120.752f},
    {152.715f, 168.099f, 107.332f},
    {537.872f, 101.922f, 162.922f},
    {155.173f, 194.789f, 100.109f},
    {255.041f, -186.365f, 36.711f},
    {729.193f, -192.688f, 36.524f},
    {191.105f, 99.232f, 137.425f},
    {514.977f, -111.582f, 65.774f},
    {636.851f, -165.976f, 227.589f},
    {19.928f, -71.403f, 73.595f},
    {-4.119f, -128.467f, 96.149f},
    {158.12f, -177.598f, 115.016f},
    {648.8f, -0.000411f, 199.99983f},
    {-34.137f, -60.291f, 204.605f},
    {123.471f, -179.498f, 219.726f},
    {182.452f, -44.58f, 25.435f},
    {177.01f, -136.21f, 185.169f},
    {535.282f, 57.412f, 247.274f},
    {482.807f, -114.959f, 40.758f},
    {298.642f, -56.019f, 197.531f},
    {425.007f, 177.472f, 100.992f},
    {157.473f, -145.085f, 108.849f},
    {439.79f, -73.418f, 105.69f},
    {470.961f, -83.278f, 292.047f},
    {402.456f, 174.463f, 146.71f},
    {549.179f, 170.895f, 183.74f},
    {103.726f, -14.258f, 34.347f},
    {471.15f, 11.187f, 278.729f},
    {-34.735f, -102.915f, 91.854f},
    {-97.152f, 141.738f, 297.244f},
    {688.777f, 189.495f, 139.334f},
    {407.783f, -180.724f, 208.355f},
    {-65.959f, -149.669f, 63.819f},
    {729.91f, -105.09f, 125.857f},
    {-71.339f, -151.119f, 77.323f},
    {-136.756f, 176.573f, 135.545f},
    {300.213f, -30.528f, 272.482f},
    {682.091f, 53.461f, 42.523f},
    {266.084f, -172.441f, 26.402f},
    {599.937f, -70.868f, 219.819f},
    {583.725f, -26.119f, 220.077f},
    {157.483f, -68.843f, 107.856f},
    {684.367f, 40.267f, 97.119f},
    {18.392f, -156.176f, 273.709f},
    {-23.692f, -114.446f, 189.726f},
    {524.361f, -40.983f, 152.135f},
    {88.889f, 133.574f, 196.93f},
    {384.177f, -34.992f, 202.445f},
    {69.324f, 173.732f, 238.818f},
    {130.396f, -93.368f, 211.667f},
    {-19.946f, -40.372f, 287.231f},
    {282.325f, -31.916f, 248.284f},
    {742.02f, -68.724f, 121.782f},
    {532.585f, -84.914f, 64.316f},
    {526.378f, -39.174f, 39.745f},
    {737.246f, 184.762f, 194.992f},
    {441.614f, -93.326f, 23.997f},
    {241.174f, -151.894f, 252.339f},
    {219.969f, -17.025f, 38.14f},
    {19.942f, -96.898f, 127.225f},
    {702.743f, -165.093f, 21.877f},
    {237.838f, -161.344f, 232.27f},
    {206.114f, 80.946f, 296.579f},
    {-11.794f, 26.889f, 128.36f},
    {492.096f, -21.374f, 128.185f},
    {-121.05f, 190.07f, 244.286f},
    {-104.814f, -27.911f, 45.018f},
    {225.53f, 34.487f, 147.275f},
    {775.382f, -67.827f, 268.692f},
    {647.659f, 72.294f, 287.178f},
    {42.377f, -71.291f, 195.991f},
    {739.364f, 22.881f, 138.912f},
    {544.664f, -6.72f, 294.693f},
    {-79.787f, 93.374f, 158.4f},
    {35.036f, -8.583f, 221.693f},
    {744.6f, -164.656f, 157.118f},
    {630.091f, -86.751f, 40.165f},
    {754.265f, -181.764f, 61.69f},
    {144.491f, -163.332f, 73.053f},
    {113.572f, -155.803f, 290.703f},
    {702.251f, -72.979f, 109.617f},
    {543.115f, -121.096f, 170.665f},
    {252.819f, -150.728f, 187.315f},
    {244.907f, 149.67f, 140.502f},
    {485.536f, -118.862f, 36.716f},
    {569.586f, -110.347f, 112.587f},
    {458.047f, 68.85f, 264.521f},
    {386.559f, 12.928f, 288.971f},
    {-131.84f, -71.227f, 177.526f},
    {410.067f, -116.257f, 180.928f},
    {87.767f, -177.557f, 145.531f},
    {-135.621f, 101.323f, 105.811f},
    {82.321f, -62.884f, 137.155f},
    {196.387f, -73.994f, 100.926f},
    {445.948f, -160.526f, 274.547f},
    {232.923f, 39.442f, 40.548f},
    {-100.399f, 53.606f, 152.152f},
    {339.263f, 154.349f, 129.108f},
    {644.559f, 38.777f, 263.237f},
    {521.051f, 108.914f, 101.2f},
    {741.567f, -55.607f, 62.091f},
    {-41.574f, 40.74f, 168.117f},
    {104.579f, -165.449f, 70.116f},
    {536.149f, 9.945f, 293.084f},
    {-59.766f, 4.83f, 47.803f},
    {651.761f, 9.95f, 260.121f},
    {596.668f, 148.923f, 47.595f},
    {483.81f, 99.408f, 193.155f},
    {-124.886f, -6.696f, 76.831f},
    {609.059f, 106.793f, 144.964f},
    {4.801f, -186.473f, 266.294f},
    {312.962f, -15.864f, 130.555f},
    {720.2f, 110.039f, 158.732f},
    {259.58f, 161.46f, 232.347f},
    {785.528f, -154.027f, 160.531f},
    {257.786f, -31.291f, 74.746f},
    {158.565f, 153.418f, 130.499f},
    {42.057f, -4.903f, 260.592f},
    {330.987f, 6.955f, 34.848f},
    {526.17f, -89.693f, 277.536f},
    {563.428f, -186.713f, 107.556f},
    {353.353f, -108.372f, 25.103f},
    {711.383f, -3.003f, 65.148f},
    {56.415f, 15.398f, 93.36f},
    {115.099f, 149.595f, 102.968f},
    {-18.446f, -32.949f, 89.908f},
    {221.629f, -168.638f, 58.769f},
    {22.671f, 175.35f, 100.328f},
    {99.451f, -174.733f, 248.944f},
    {604.361f, 144.384f, 203.826f},
    {48.787f, -152.733f, 187.517f},
    {315.798f, -81.508f, 147.059f},
    {705.064f, -76.609f, 173.083f},
    {271.286f, 63.373f, 204.004f},
    {542.581f, -20.931f, 232.627f},
    {446.457f, -128.381f, 140.84f},
    {220.197f, 157.615f, 193.04f},
    {468.939f, -188.685f, 195.295f},
    {409.43f, 98.236f, 87.99f},
    {573.241f, 136.427f, 163.53f},
    {534.49f, -154.286f, 105.369f},
    {258.207f, -27.7f, 200.963f},
    {359.346f, 99.718f, 79.365f},
    {-83.397f, 97.96f, 161.666f},
    {706.249f, 103.174f, 81.544f},
    {287.241f, -160.669f, 159.8f},
    {90.692f, -69.514f, 190.082f},
    {-65.814f, 114.422f, 261.326f},
    {727.7f, -182.626f, 250.695f},
    {-58.388f, -112.857f, 288.769f},
    {304.513f, -192.363f, 287.446f},
    {335.871f, 171.813f, 113.03f},
    {767.941f, 137.789f, 201.611f},
    {-60.061f, 48.539f, 217.721f},
    {218.457f, -30.628f, 89.898f},
    {239.904f, 133.882f, 81.894f},
    {110.414f, 145.715f, 118.799f},
    {689.846f, 164.624f, 237.706f},
    {311.856f, 188.656f, 147.129f},
    {743.364f, -16.264f, 146.84f},
    {142.702f, 63.182f, 49.692f},
    {324.39996f, -0.000404f, 9.999825f},
    {537.288f, -0.135f, 34.316f},
    {0, 0, 0},
    {320.362f, -151.58f, 132.213f},
    {789.846f, -12.438f, 161.95f},
    {691.933f, -123.639f, 89.66f},
    {427.091f, -121.897f, 239.11f},
    {607.868f, -42.776f, 39.264f},
    {743.592f, -146.858f, 233.525f},
    {332.242f, -54.601f, 137.901f},
    {-93.987f, 88.553f, 240.6f},
    {542.76f, -90.624f, 91.246f},
    {242.511f, 144.162f, 77.052f},
    {-130.126f, 176.87f, 58.051f},
    {652.655f, -36.345f, 69.611f},
    {639.832f, -47.676f, 142.12f},
    {83.719f, -36.879f, 179.233f},
    {773.562f, 3.306f, 285.975f},
    {250.086f, 133.889f, 22.338f},
    {550.174f, -33.452f, 171.235f},
    {427.361f, -72.048f, 219.695f},
    {134.356f, 170.545f, 168.245f},
    {206.222f, 113.456f, 223.666f},
    {507.187f, 45.366f, 200.907f},
    {-63.379f, 23.024f, 141.864f},
    {136.585f, 1.052f, 32.947f},
    {347.283f, 149.152f, 274.307f},
    {619.514f, 130.921f, 73.89f},
    {411.918f, -100.547f, 153.25f},
    {490.158f, 162.948f, 219.965f},
    {478.794f, -178.985f, 237.542f},
    {-52.558f, -32.375f, 138.76f},
    {626.453f, 82.816f, 88.297f},
    {652.071f, -123.739f, 141.005f},
    {388.559f, 194.11f, 235.021f},
    {497.317f, -134.51f, 79.514f},
    {682.062f, -198.23f, 62.856f},
    {249.973f, -156.333f, 22.063f},
    {510.952f, 133.592f, 143.579f},
    {411.653f, -25.301f, 96.328f},
    {51.915f, 79.352f, 239.958f},
    {-98.867f, 182.726f, 38.03f},
    {464.274f, -8.319f, 38.547f},
    {70.368f, -31.803f, 298.371f},
    {640.632f, 4.431f, 45.615f},
    {482.866f, -111.795f, 137.624f},
    {108.548f, -121.546f, 89.694f},
    {776.307f, 49.427f, 289.647f},
    {206.57f, -7.921f, 141.239f},
    {670.284f, 30.428f, 138.287f},
    {682.286f, -66.191f, 77.784f},
    {361.272f, 181.336f, 291.832f},
    {637.423f, -92.766f, 101.859f},
    {423.873f, 103.989f, 185.841f},
    {608.995f, -174.598f, 201.999f},
    {353.651f, -192.614f, 108.149f},
    {299.855f, 39.78f, 108.218f},
    {-104.268f, -83.255f, 207.405f},
    {699.971f, 79.118f, 177.381f},
    {736.876f, 89.339f, 286.972f},
    {474.895f, 74.942f, 258.429f},
    {95.747f, -141.623f, 97.229f},
    {681.775f, 197.872f, 80.117f},
    {712.238f, 128.763f, 197.498f},
    {-6.954f, -131.154f, 77.625f},
    {353.871f, -30.363f, 297.8f},
    {97.731f, -147.55f, 60.16f},
    {128.863f, 0.608f, 128.74f},
    {193.715f, -138.737f, 48.773f},
    {39.882f, 74.189f, 125.009f},
    {493.238f, 101.193f, 195.693f},
    {-130.23f, 41.624f, 60.605f},
    {731.877f, 81.01f, 150.595f},
    {715.376f, 186.313f, 183.239f},
    {71.647f, 114.557f, 117.226f},
    {516.908f, -11.671f, 236.952f},
    {147.109f, -0.012f, 47.714f},
    {747.363f, 165.458f, 245.074f},
    {675.829f, -47.732f, 106.984f},
    {208.386f, -117.169f, 187.478f},
    {407.977f, -51.506f, 270.339f},
    {370.658f, 68.43f, 30.284f},
    {123.352f, 63.525f, 33.082f},
    {288.451f, 195.807f, 97.084f},
    {219.089f, -61.035f, 42.066f},
    {-74.13f, 65.765f, 35.706f},
    {758.734f, -165.751f, 227.428f},
    {459.446f, 27.957f, 242.17f},
    {11.69f, -0.35f, 154.443f},
    {277.352f, 76.562f, 229.157f},
    {612.796f, 166.003f, 61.561f},
    {582.307f, 163.548f, 144.927f},
    {628.206f, -116.559f, 116.541f},
    {-108.874f, -196.811f, 285.162f},
    {290.546f, -198.1f, 159.067f},
    {580.696f, 136.991f, 177.608f},
    {203.461f, -156.932f, 199.42f},
    {379.415f, 191.786f, 52.03f},
    {161.99f, 124.645f, 49.399f},
    {90.494f, 72.489f, 263.986f},
    {462.405f, 138.574f, 126.802f},
    {168.063f, -0.636f, 231.446f},
    {488.738f, 50.66f, 298.621f},
    {250.103f, -46.794f, 223.22f},
    {390.426f, -88.862f, 248.533f},
    {580.513f, 101.715f, 33.822f},
    {572.699f, -77.786f, 88.556f},
    {545.661f, 151.069f, 48.255f},
    {500.053f, 95, 224.796f},
    {340.912f, -177.475f, 183.719f},
    {24.622f, -40.702f, 101.91f},
    {76.064f, 97.675f, 42.124f},
    {566.789f, -79.073f, 29.436f},
    {541.678f, -198.64f, 125.006f},
    {569.424f, 164.735f, 50.638f},
    {61.241f, -72.054f, 105.139f},
    {477.092f, 175.736f, 103.869f},
    {47.347f, -59.997f, 21.609f},
    {-62.605f, -134.062f, 226.259f},
    {38.451f, -188.038f, 257.795f},
    {767.8f, 155.429f, 131.674f},
    {274.11f, -26.005f, 194.401f},
    {505.799f, -64.651f, 232.84f},
    {470.558f, -70.389f, 113.252f},
    {33.042f, 51.316f, 32.646f},
    {79.499f, 95.777f, 289.243f},
    {-77.724f, -147.19f, 106.106f},
    {586.863f, 85.227f, 295.566f},
    {670.117f, -97.741f, 64.717f},
    {-21.471f, 36.379f, 167.544f},
    {397.579f, 29.504f, 99.596f},
    {-7.621f, 176.712f, 262.595f},
    {771.261f, -66.269f, 103.733f},
    {643.6f, -152.955f, 55.536f},
    {562.304f, -139.89f, 186.451f},
    {292.497f, 72.682f, 209.509f},
    {339.223f, 77.856f, 62.166f},
    {491.301f, -128.084f, 45.663f},
    {466.797f, 96.953f, 231.91f},
    {478.449f, -141.687f, 120.398f},
    {215.868f, -123.417f, 187.886f},
    {689.748f, -161.279f, 45.962f},
    {281.726f, -79.294f, 266.667f},
    {785.372f, -98.308f, 105.224f},
    {-116.933f, 98.317f, 153.4f},
    {782.489f, 192.805f, 105.492f},
    {273.12f, 104.877f, 46.052f},
    {66.725f, -104.255f, 160.645f},
    {-135.573f, 36.017f, 144.088f},
    {390.216f, -146.229f, 28.033f},
    {-79.027f, 123.475f, 228.822f},
    {-10.213f, 61.762f, 44.073f},
    {395.58f, -67.615f, 188.523f},
    {254.771f, 184.505f, 222.783f},
    {356.878f, -111.701f, 258.078f},
    {244.964f, -165.158f, 53.464f},
    {213.038f, -196.603f, 119.642f},
    {437.561f, -62.837f, 122.749f},
    {593.071f, 59.176f, 229.698f},
    {551.08f, 189.227f, 83.57f},
    {56.135f, -63.889f, 192.431f},
    {42.612f, -119.738f, 258.633f},
    {78.493f, 110.546f, 32.19f},
    {632.582f, -59.742f, 64.418f},
    {107.517f, 187.392f, 175.983f},
    {394.597f, 96.493f, 121.471f},
    {741.343f, -115.866f, 206.079f},
};

// The empty braces make this false for each row, the pads and wind zones included.
const bool skipOpacity[kObjectCount] = {};

// The two pads and the three ground floors.
const bool isBase[kObjectCount] = {
    1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// The wind zones take no part in collisions.
const bool skipCollision[kObjectCount] = {
    0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// Off for rows 0-7, the pads and the wind zones, and on for the scenery from row 8. In the scenery
// the row is 348 minus the mesh number, so mesh340 is row 8 and mesh1 is row 347. The same sum
// finds the flags of the floors in isBase: mesh316, mesh167 and mesh165 are rows 32, 181 and 183.
const bool camCollision[kObjectCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
};

// Only the first two entries are spelled out, and the language sets the rest to false. They stand
// for rows 0 and 1 of meshNames, so this table has to follow if the pads ever move there.
const bool isJumpingSpot[kObjectCount] = {true, true};
// Pad i uses entry i here and in the point, direction and parameter tables, so the four must keep
// one order. The points are in world units, while positions is in table units: pad 0 has x =
// -1.500076 and y = -12.500378 there, and times 0.32 this gives -0.48 and -4.0, the (-0.5, -4) of
// its first point. Pad 1 gives 207.84 and 4.32 against (207.8, 4.3). Moving a pad means changing
// both tables.
const std::string jumpingSpotNames[kPadCount] = {"map25_jumping_1_01_b.c3b", "map25_jumping_1_02_b.c3b"};
// Each pad throws straight up its tower's shaft, so its stored direction stays zero.
const pf::Float3 jumpingSpotPoints[kPadCount][2] = {
    {{-0.5f, 0.3221f, -4}, {-0.5f, 80, -4}},
    {{207.8f, 0.3221f, 4.3f}, {207.8f, 80, 4.3f}},
};
// Unit vectors, one for each pad and opposite to each other along z. They are not the line between
// a pad's two points: those share x and z and differ only in y, from 0.3221 to 80.
const pf::Float3 jumpingSpotDirs[kPadCount] = {{0, 0, -1}, {0, 0, 1}};
// The first index is the pad. Both pads carry the same pair, so a change meant for both has to be
// made twice.
const float jumpingSpotParams[kPadCount][2] = {{-0.45f, 1.0f}, {-0.45f, 1.0f}};

// Entry i is the name at row i + 2 of meshNames, and the numbers in the names do not follow the
// rows: row 2 is collision04 and row 6 is collision01. The zones lie in pairs mirrored about table
// x = 324.4, y = 0: rows 2 and 3 at y = -112.75 and 112.75, rows 4 and 5 at y = -288.25 and
// 288.25, rows 6 and 7 at x = -202.15 and 850.95, each 526.55 away from 324.4.
const std::string windZoneNames[kWindZoneCount] = {
    "map25_collision04_x.c3b", "map25_collision05_x.c3b", "map25_collision02_x.c3b",
    "map25_collision06_x.c3b", "map25_collision01_x.c3b", "map25_collision03_x.c3b",
};

// Entry i belongs to the row in windZoneIndexVec[i] as long as only SetWindZoneAABB has written
// here. SetWindZoneVec replaces the boxes alone, so after it the two lists need not match in
// length or order.
std::vector<pf::Box3> windZoneVec;
// Keeps table rows and not object pointers, so Reset looks the objects up afresh and holds nothing
// that a reload could leave dangling.
std::vector<unsigned short> windZoneIndexVec;

namespace
{

// The pad picture shows in one frame of four.
const ArenaMapFiles::JumpPads kPads = {
    isJumpingSpot,     kObjectCount,    jumpingSpotNames,  kPadCount,
    jumpingSpotPoints, jumpingSpotDirs, jumpingSpotParams, MapLooks::kStillJumpPadFrames,
    kPadScale,
};

// Switches off the model and leaves the object itself as it was; m_bHide is not set. The callback
// uses it at load, and Reset uses it on whatever its lookup returns.
void Hide(MapObject* object)
{
    // The object has to be tested before its model pointer is read. An object without a model has
    // nothing to show, so doing nothing is enough.
    if (object != nullptr && object->m_pSpr3d != nullptr)
        object->m_pSpr3d->setVisible(false);
}

} // namespace

// May run again for a reload. It then drops the recorded zones together with any boxes set through
// SetWindZoneVec, and the build records the zones anew.
void Load()
{
    // Must come before the build, because the callback only appends: without the clearing, a
    // second load would give twelve rows and twelve boxes for six zones, half of the boxes from
    // the earlier build.
    windZoneIndexVec.clear();
    // Cleared together with the rows, so that entry i of both lists comes from the same
    // SetWindZoneAABB call.
    windZoneVec.clear();
    // The build reports its objects back through DoExtraProcess, which is why the lists had to be
    // emptied above. The compiler would not notice two of the bool tables swapped in this call, as
    // they share one type.
    MapLoadSystem::CreateMapObjects(kSlot, kObjectCount, meshNames, angles, positions, skipOpacity, isBase,
                                    skipCollision, camCollision, DoExtraProcess);
    // This text goes with the map25 prefix of the model names, while the first argument is slot
    // 23.
    MapLoadSystem::InitSkyBox(kSlot, "25");
}

// Sorts an object by its table row and name. Rows 0 and 1 are the pads and get the shared pad step
// and a smaller box; rows 2-7 carry a zone name and are hidden and recorded; a scenery name equals
// none of the zone names, so such a row runs through to the end.
void DoExtraProcess(MapObject* object, int row)
{
    // Protects the read of meshNames and the uses of the object below. Row 347 is the last one
    // accepted. A zone dropped here is not recorded, so the lists then simply hold fewer than six
    // entries.
    if (object == nullptr || row < 0 || row >= kObjectCount)
        return;
    // One string serves both the pad step and the comparisons below. Building it from a null
    // pointer would be undefined, so each row of the table must hold a name.
    const std::string name = meshNames[row];
    // A result of zero or more is taken as a pad, so the test must include zero. The pad step
    // stands first in the condition and therefore runs for each row that passed the guard; the
    // model test only protects the narrowing.
    if (ArenaMapFiles::DoJumpPadStep(kPads, object, row, name) >= 0 && object->m_pSpr3d != nullptr)
    {
        // Read after the pad step, so that it measures the pad as that step leaves it. Both
        // corners of the new box are worked out from this one copy.
        const pf::Box3 box = object->m_pSpr3d->getWorldBox();
        // Moves the lower corner in by 4 and the upper corner back by 4 in x and z: a box from x =
        // 0 to 20 becomes 4 to 16, so it loses 8 in all. The y offset is 0 and the height stays. A
        // pad has to be wider than 8 in x and in z, or the lower corner would pass the upper one.
        object->m_pSpr3d->narrowWorldBox(pf::Box3(box.min + pf::Float3(kPadInset, 0, kPadInset),
                                                  box.max - pf::Float3(kPadInset, 0, kPadInset)));
    }
    // Pads reach this loop too, since the block above does not return, but their names equal none
    // of the six. The whole name is compared, ending included, so renaming a zone model means
    // changing meshNames and windZoneNames together.
    for (const std::string& zone : windZoneNames)
        if (name == zone)
        {
            // The zone carries no hidden flag: Reset hides it again whenever the slot is shown.
            Hide(object);
            // Without a model there is no box to take, and then the row is left out as well, which
            // keeps the two lists equally long. The cast loses nothing, because the rows end at
            // 347.
            if (object->m_pSpr3d != nullptr)
                SetWindZoneAABB(*object->m_pSpr3d, static_cast<unsigned short>(row));
            // The six names all differ, so no later one could match.
            return;
        }
}

// Hides the zone models of the latest load again and leaves the boxes and the pads alone. Before a
// load the list of rows is empty and nothing happens, and repeating the call does no harm.
void Reset()
{
    // Each row is turned back into its object by a lookup in the slot at the time of the call.
    // Hide accepts null, so a lookup that yields no object is simply passed over.
    for (unsigned short row : windZoneIndexVec)
        Hide(ArenaMapFiles::RememberedObject(kSlot, row, kObjectCount));
}

// The one place that adds to the wind zone lists, with one row and one box for each call. It does
// not look for duplicates: a row recorded twice keeps two entries until the next Load. The model
// is only read, so hiding it is left to the caller.
void SetWindZoneAABB(const pf::ModelNode& model, unsigned short row)
{
    // Only Reset uses the row; the box stored next is what GetWindZoneVec gives out.
    windZoneIndexVec.push_back(row);
    // The box is a copy in world space as of this moment. If the model is moved later, the stored
    // box stays where it was until it is replaced or recorded anew.
    windZoneVec.push_back(model.getWorldBox());
}

// Gives access to the live list without copying it, and the list is empty before the first load.
// Load and SetWindZoneVec change what the reference shows, and references to single boxes do not
// survive them. A caller that wants to put the present boxes back later has to copy the list first
// and then pass the copy to SetWindZoneVec.
const std::vector<pf::Box3>& GetWindZoneVec()
{
    return windZoneVec;
}

// Replaces all the boxes at once and adds to none. The recorded rows stay as they are, so Reset
// still hides the built models even when the new list is shorter, longer or empty. Call it after
// Load, which would clear whatever was set before.
void SetWindZoneVec(std::vector<pf::Box3> zones)
{
    // The parameter is already this function's own list, so its storage can be taken over without
    // copying the boxes a second time. Passing the result of GetWindZoneVec works too, because
    // that copy is made before the old content is given up.
    windZoneVec = std::move(zones);
}

} // namespace Map25
