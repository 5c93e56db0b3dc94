/*
 * Builds the arena of slot 17 from parallel tables and hands its pool model to the assault mode.
 * Load forgets the old pool row and creates the objects; for each one DoExtraProcess compares the
 * row's name with the pool's, and on a match it remembers the row, makes the object see-through,
 * stores its world box and passes model and box to the mode. Reset repeats only the hand-over,
 * with the remembered row and the stored box. It therefore depends on an earlier Load that met a
 * pool with a model; without one it does nothing.
 */
#include "Map/Map15.h"

#include "Map/ArenaMapFiles.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Mode/AssaultMode.h"
#include "Mode/ModeMgr.h"
#include "System/MapLoadSystem.h"

#include <string>

namespace Map15
{

// Shared by Load and Reset: the pool is looked up under the same slot in which its object was
// created, so the two must not drift apart.
constexpr unsigned char kSlot = 17;

// The pool comes first, then the meshes in falling order: the mesh number is 200 minus the row, so
// row 1 is mesh199 and row 199 is mesh1. The row number ties a name to its entries in the six
// tables below, so adding, removing or moving a name means the same change in each of them and in
// kObjectCount. The endings follow the flag tables: _b goes with isBase and _cam with
// camCollision, while the pool's _s_x row is the one set in skipOpacity and skipCollision.
const char* const meshNames[kObjectCount] = {
    "sarnpool_s_x.c3b",           "map15_t1_mesh199_b_cam.c3b", "map15_t1_mesh198_b_cam.c3b",
    "map15_t1_mesh197_b_cam.c3b", "map15_t1_mesh196_cam.c3b",   "map15_t1_mesh195_cam.c3b",
    "map15_t1_mesh194_cam.c3b",   "map15_t1_mesh193_cam.c3b",   "map15_t1_mesh192_cam.c3b",
    "map15_t1_mesh191_cam.c3b",   "map15_t1_mesh190_cam.c3b",   "map15_t1_mesh189_cam.c3b",
    "map15_t1_mesh188_cam.c3b",   "map15_t1_mesh187_cam.c3b",   "map15_t1_mesh186_cam.c3b",
    "map15_t1_mesh185_cam.c3b",   "map15_t1_mesh184_cam.c3b",   "map15_t1_mesh183_cam.c3b",
    "map15_t1_mesh182_cam.c3b",   "map15_t1_mesh181_cam.c3b",   "map15_t1_mesh180_cam.c3b",
    "map15_t1_mesh179_cam.c3b",   "map15_t1_mesh178_cam.c3b",   "map15_t1_mesh177_cam.c3b",
    "map15_t1_mesh176_cam.c3b",   "map15_t1_mesh175_cam.c3b",   "map15_t1_mesh174_cam.c3b",
    "map15_t1_mesh173_cam.c3b",   "map15_t1_mesh172_cam.c3b",   "map15_t1_mesh171_cam.c3b",
    "map15_t1_mesh170_cam.c3b",   "map15_t1_mesh169_cam.c3b",   "map15_t1_mesh168_cam.c3b",
    "map15_t1_mesh167_cam.c3b",   "map15_t1_mesh166_cam.c3b",   "map15_t1_mesh165_cam.c3b",
    "map15_t1_mesh164_cam.c3b",   "map15_t1_mesh163_cam.c3b",   "map15_t1_mesh162_cam.c3b",
    "map15_t1_mesh161_cam.c3b",   "map15_t1_mesh160_cam.c3b",   "map15_t1_mesh159_cam.c3b",
    "map15_t1_mesh158_cam.c3b",   "map15_t1_mesh157_cam.c3b",   "map15_t1_mesh156_cam.c3b",
    "map15_t1_mesh155_cam.c3b",   "map15_t1_mesh154_cam.c3b",   "map15_t1_mesh153_cam.c3b",
    "map15_t1_mesh152_cam.c3b",   "map15_t1_mesh151_cam.c3b",   "map15_t1_mesh150_cam.c3b",
    "map15_t1_mesh149_cam.c3b",   "map15_t1_mesh148_cam.c3b",   "map15_t1_mesh147_cam.c3b",
    "map15_t1_mesh146_cam.c3b",   "map15_t1_mesh145_cam.c3b",   "map15_t1_mesh144_cam.c3b",
    "map15_t1_mesh143_cam.c3b",   "map15_t1_mesh142_cam.c3b",   "map15_t1_mesh141_cam.c3b",
    "map15_t1_mesh140_cam.c3b",   "map15_t1_mesh139_cam.c3b",   "map15_t1_mesh138_cam.c3b",
    "map15_t1_mesh137_cam.c3b",   "map15_t1_mesh136_cam.c3b",   "map15_t1_mesh135_cam.c3b",
    "map15_t1_mesh134_cam.c3b",   "map15_t1_mesh133_cam.c3b",   "map15_t1_mesh132_cam.c3b",
    "map15_t1_mesh131_cam.c3b",   "map15_t1_mesh130_cam.c3b",   "map15_t1_mesh129_cam.c3b",
    "map15_t1_mesh128_cam.c3b",   "map15_t1_mesh127_cam.c3b",   "map15_t1_mesh126_cam.c3b",
    "map15_t1_mesh125_cam.c3b",   "map15_t1_mesh124_cam.c3b",   "map15_t1_mesh123_cam.c3b",
    "map15_t1_mesh122_cam.c3b",   "map15_t1_mesh121_cam.c3b",   "map15_t1_mesh120_cam.c3b",
    "map15_t1_mesh119_cam.c3b",   "map15_t1_mesh118_cam.c3b",   "map15_t1_mesh117_cam.c3b",
    "map15_t1_mesh116_cam.c3b",   "map15_t1_mesh115_cam.c3b",   "map15_t1_mesh114_cam.c3b",
    "map15_t1_mesh113_cam.c3b",   "map15_t1_mesh112_cam.c3b",   "map15_t1_mesh111_cam.c3b",
    "map15_t1_mesh110_cam.c3b",   "map15_t1_mesh109_cam.c3b",   "map15_t1_mesh108_cam.c3b",
    "map15_t1_mesh107_cam.c3b",   "map15_t1_mesh106_b_cam.c3b", "map15_t1_mesh105_cam.c3b",
    "map15_t1_mesh104_cam.c3b",   "map15_t1_mesh103_cam.c3b",   "map15_t1_mesh102_b_cam.c3b",
    "map15_t1_mesh101_cam.c3b",   "map15_t1_mesh100_b_cam.c3b", "map15_t1_mesh99_cam.c3b",
    "map15_t1_mesh98_cam.c3b",    "map15_t1_mesh97_cam.c3b",    "map15_t1_mesh96_cam.c3b",
    "map15_t1_mesh95_cam.c3b",    "map15_t1_mesh94_cam.c3b",    "map15_t1_mesh93_cam.c3b",
    "map15_t1_mesh92_cam.c3b",    "map15_t1_mesh91_cam.c3b",    "map15_t1_mesh90_cam.c3b",
    "map15_t1_mesh89_cam.c3b",    "map15_t1_mesh88_cam.c3b",    "map15_t1_mesh87_cam.c3b",
    "map15_t1_mesh86_cam.c3b",    "map15_t1_mesh85_cam.c3b",    "map15_t1_mesh84_cam.c3b",
    "map15_t1_mesh83_cam.c3b",    "map15_t1_mesh82_cam.c3b",    "map15_t1_mesh81_b_cam.c3b",
    "map15_t1_mesh80_b_cam.c3b",  "map15_t1_mesh79_cam.c3b",    "map15_t1_mesh78_cam.c3b",
    "map15_t1_mesh77_cam.c3b",    "map15_t1_mesh76_cam.c3b",    "map15_t1_mesh75_cam.c3b",
    "map15_t1_mesh74_cam.c3b",    "map15_t1_mesh73_cam.c3b",    "map15_t1_mesh72_cam.c3b",
    "map15_t1_mesh71_cam.c3b",    "map15_t1_mesh70_cam.c3b",    "map15_t1_mesh69_cam.c3b",
    "map15_t1_mesh68_cam.c3b",    "map15_t1_mesh67_cam.c3b",    "map15_t1_mesh66_cam.c3b",
    "map15_t1_mesh65_cam.c3b",    "map15_t1_mesh64_cam.c3b",    "map15_t1_mesh63_cam.c3b",
    "map15_t1_mesh62_cam.c3b",    "map15_t1_mesh61_cam.c3b",    "map15_t1_mesh60_cam.c3b",
    "map15_t1_mesh59_cam.c3b",    "map15_t1_mesh58_cam.c3b",    "map15_t1_mesh57_cam.c3b",
    "map15_t1_mesh56_cam.c3b",    "map15_t1_mesh55_cam.c3b",    "map15_t1_mesh54_cam.c3b",
    "map15_t1_mesh53_cam.c3b",    "map15_t1_mesh52_cam.c3b",    "map15_t1_mesh51_cam.c3b",
    "map15_t1_mesh50_cam.c3b",    "map15_t1_mesh49_cam.c3b",    "map15_t1_mesh48_b_cam.c3b",
    "map15_t1_mesh47_cam.c3b",    "map15_t1_mesh46_cam.c3b",    "map15_t1_mesh45_cam.c3b",
    "map15_t1_mesh44_b_cam.c3b",  "map15_t1_mesh43_cam.c3b",    "map15_t1_mesh42_b_cam.c3b",
    "map15_t1_mesh41_cam.c3b",    "map15_t1_mesh40_cam.c3b",    "map15_t1_mesh39_cam.c3b",
    "map15_t1_mesh38_cam.c3b",    "map15_t1_mesh37_cam.c3b",    "map15_t1_mesh36_cam.c3b",
    "map15_t1_mesh35_cam.c3b",    "map15_t1_mesh34_cam.c3b",    "map15_t1_mesh33_cam.c3b",
    "map15_t1_mesh32_cam.c3b",    "map15_t1_mesh31_cam.c3b",    "map15_t1_mesh30_cam.c3b",
    "map15_t1_mesh29_cam.c3b",    "map15_t1_mesh28_cam.c3b",    "map15_t1_mesh27_cam.c3b",
    "map15_t1_mesh26_cam.c3b",    "map15_t1_mesh25_cam.c3b",    "map15_t1_mesh24_cam.c3b",
    "map15_t1_mesh23_b_cam.c3b",  "map15_t1_mesh22_b_cam.c3b",  "map15_t1_mesh21_cam.c3b",
    "map15_t1_mesh20_b_cam.c3b",  "map15_t1_mesh19_b_cam.c3b",  "map15_t1_mesh18_b_cam.c3b",
    "map15_t1_mesh17_b_cam.c3b",  "map15_t1_mesh16_b_cam.c3b",  "map15_t1_mesh15_b_cam.c3b",
    "map15_t1_mesh14_cam.c3b",    "map15_t1_mesh13_b_cam.c3b",  "map15_t1_mesh12_cam.c3b",
    "map15_t1_mesh11_cam.c3b",    "map15_t1_mesh10_cam.c3b",    "map15_t1_mesh9_cam.c3b",
    "map15_t1_mesh8_cam.c3b",     "map15_t1_mesh7_cam.c3b",     "map15_t1_mesh6_cam.c3b",
    "map15_t1_mesh5_cam.c3b",     "map15_t1_mesh4_cam.c3b",     "map15_t1_mesh3_cam.c3b",
    "map15_t1_mesh2_cam.c3b",     "map15_t1_mesh1_b_cam.c3b",
};

// Every angle is 0, as the empty braces clear the whole array. Mirrored objects therefore differ
// in their position and mesh, not in a turn given here.
const float angles[kObjectCount] = {};

// Mirrored about x = 0 but for the pool and six props; the pool stands just off the line.
const pf::Float3 positions[kObjectCount] = {
    {0.149681f, 359.94183f, 55.500027f},
    {0.000168f, 513.7882f, 27.500854f},
    {0, 669.044f, -88.631f},
    {0.000153f, 369.75006f, 255.00107f},
    {0, 763.564f, -27.662f},
    {529.2492f, 560.00006f, -100.74999f},
    {-669.283f, 635.575f, 192.577f},
    {1297.282f, 426.626f, -111.537f},
    {1201.655f, 49.285f, 66.433f},
    {-1208.001f, 237.757f, -26.493f},
    {-69.474f, 361.921f, 5.518f},
    {-729.849f, 387.545f, -194.037f},
    {383.935f, 758.595f, -62.612f},
    {1146.066f, -5.431f, 244.761f},
    {186.961f, 307.695f, 102.122f},
    {-1065.889f, 529.884f, 79.729f},
    {488.654f, 40.821f, 149.773f},
    {-509.702f, 719.439f, -97.964f},
    {-507.519f, 758.646f, 24.937f},
    {-878.32f, 370.608f, -101.918f},
    {1168.257f, 416.826f, -195.888f},
    {-739.51f, 596.492f, 215.648f},
    {-296.934f, 683.976f, 88.101f},
    {897.561f, 14.545f, -53.189f},
    {-213.004f, 509.79f, 18.029f},
    {1013.774f, 186.144f, 44.168f},
    {-983.362f, 381.172f, 212.865f},
    {-1016.803f, 652.156f, 77.461f},
    {-1140.048f, 31.76f, 229.886f},
    {-775.328f, 630.389f, 89.711f},
    {678.862f, 259.343f, -116.359f},
    {539.479f, 185.493f, 140.048f},
    {-998.307f, 117.98f, 124.761f},
    {990, 77.219f, 128.15f},
    {-529.24884f, 560.00024f, -100.75001f},
    {669.283f, 635.575f, 192.577f},
    {-1297.282f, 426.626f, -111.537f},
    {-1201.655f, 49.285f, 66.433f},
    {1208.001f, 237.757f, -26.493f},
    {69.474f, 361.921f, 5.518f},
    {729.849f, 387.545f, -194.037f},
    {-383.935f, 758.595f, -62.612f},
    {-1146.066f, -5.431f, 244.761f},
    {-186.961f, 307.695f, 102.122f},
    {1065.889f, 529.884f, 79.729f},
    {-488.654f, 40.821f, 149.773f},
    {509.702f, 719.439f, -97.964f},
    {507.519f, 758.646f, 24.937f},
    {878.32f, 370.608f, -101.918f},
    {-1168.257f, 416.826f, -195.888f},
    {739.51f, 596.492f, 215.648f},
    {296.934f, 683.976f, 88.101f},
    {-897.561f, 14.545f, -53.189f},
    {213.004f, 509.79f, 18.029f},
    {-1013.774f, 186.144f, 44.168f},
    {983.362f, 381.172f, 212.865f},
    {1016.803f, 652.156f, 77.461f},
    {1140.048f, 31.76f, 229.886f},
    {775.328f, 630.389f, 89.711f},
    {-678.862f, 259.343f, -116.359f},
    {-539.479f, 185.493f, 140.048f},
    {998.307f, 117.98f, 124.761f},
    {-990, 77.219f, 128.15f},
    {-644.453f, 103.388f, -168.784f},
    {-901.727f, 162.375f, 59.528f},
    {-773.885f, 674.107f, 88.954f},
    {1017.334f, 645.548f, -74.451f},
    {-432.156f, 5.827f, 218.665f},
    {133.502f, 304.614f, -32.153f},
    {-1206.666f, 626.115f, 62.985f},
    {981.541f, 654.629f, -27.661f},
    {-836.911f, 83.777f, 114.389f},
    {-76.85f, 48.755f, 128.817f},
    {-225.225f, 508.1f, 150.745f},
    {-1081.237f, 417.885f, -174.663f},
    {492.123f, 505.246f, 30.539f},
    {-553.552f, 640.718f, 34.916f},
    {-666.8f, 420.42f, 74.715f},
    {-1104.516f, 610.293f, 219.335f},
    {1089.61f, 502.656f, 50.025f},
    {-338.439f, 338.628f, 176.93f},
    {-72.27f, 343.91f, -137.809f},
    {-715.271f, 704.921f, -181.106f},
    {-799.482f, 287.214f, -66.313f},
    {299.852f, 736.836f, -19.521f},
    {441.273f, 202.578f, -39.959f},
    {-271.179f, 489.524f, -150.079f},
    {-783.757f, 573.211f, -100.045f},
    {1350.2388f, 537.1531f, -167.16806f},
    {1274.74f, 114.576f, -104.752f},
    {1131.364f, 62.371f, 117.827f},
    {-497.363f, 748.43f, 49.425f},
    {545.585f, 22.361f, -42.815f},
    {437.464f, 768.012f, 53.351f},
    {-898.969f, 267.195f, -175.087f},
    {-846.082f, 86.926f, -172.104f},
    {-562.662f, 469.403f, 192.125f},
    {-581.719f, 199.823f, -24.141f},
    {41.524f, 664.857f, -70.269f},
    {-565.569f, 69.099f, 89.231f},
    {-45.718f, 373.292f, 86.814f},
    {448.832f, 73.007f, 75.567f},
    {1224.07f, 362.747f, 224.26f},
    {721.456f, 575.893f, -145.299f},
    {697.756f, 86.08f, 179.521f},
    {33.589f, 426.445f, -148.663f},
    {448.567f, 216.01f, 168.747f},
    {1265.337f, 202.002f, 16.148f},
    {117.7926f, 262.42365f, -230.24106f},
    {-825.996f, 491.531f, -77.681f},
    {-738.478f, 256.958f, 55.325f},
    {797.585f, 317.728f, 28.135f},
    {-386.885f, 459.317f, 194.861f},
    {1024.226f, 38.335f, -77.286f},
    {574.929f, 590.899f, 49.03f},
    {-453.739f, 699.841f, 154.485f},
    {1051.078f, 731.79f, 246.603f},
    {375.541f, 22.563f, -62.751f},
    {515.441f, 225.478f, -170.905f},
    {-717.54f, 148.086f, -154.165f},
    {-1296.445f, 17.835f, -84.742f},
    {644.453f, 103.388f, -168.784f},
    {901.727f, 162.375f, 59.528f},
    {773.885f, 674.107f, 88.954f},
    {-1017.334f, 645.548f, -74.451f},
    {432.156f, 5.827f, 218.665f},
    {-133.502f, 304.614f, -32.153f},
    {1206.666f, 626.115f, 62.985f},
    {-981.541f, 654.629f, -27.661f},
    {836.911f, 83.777f, 114.389f},
    {76.85f, 48.755f, 128.817f},
    {225.225f, 508.1f, 150.745f},
    {1081.237f, 417.885f, -174.663f},
    {-492.123f, 505.246f, 30.539f},
    {553.552f, 640.718f, 34.916f},
    {666.8f, 420.42f, 74.715f},
    {1104.516f, 610.293f, 219.335f},
    {-1089.61f, 502.656f, 50.025f},
    {338.439f, 338.628f, 176.93f},
    {72.27f, 343.91f, -137.809f},
    {715.271f, 704.921f, -181.106f},
    {799.482f, 287.214f, -66.313f},
    {-299.852f, 736.836f, -19.521f},
    {-441.273f, 202.578f, -39.959f},
    {271.179f, 489.524f, -150.079f},
    {783.757f, 573.211f, -100.045f},
    {-1350.2383f, 537.15344f, -167.16806f},
    {-1274.74f, 114.576f, -104.752f},
    {-1131.364f, 62.371f, 117.827f},
    {497.363f, 748.43f, 49.425f},
    {-545.585f, 22.361f, -42.815f},
    {-437.464f, 768.012f, 53.351f},
    {898.969f, 267.195f, -175.087f},
    {846.082f, 86.926f, -172.104f},
    {562.662f, 469.403f, 192.125f},
    {581.719f, 199.823f, -24.141f},
    {-41.524f, 664.857f, -70.269f},
    {565.569f, 69.099f, 89.231f},
    {45.718f, 373.292f, 86.814f},
    {-448.832f, 73.007f, 75.567f},
    {-1224.07f, 362.747f, 224.26f},
    {-721.456f, 575.893f, -145.299f},
    {-697.756f, 86.08f, 179.521f},
    {-33.589f, 426.445f, -148.663f},
    {-448.567f, 216.01f, 168.747f},
    {-1265.337f, 202.002f, 16.148f},
    {-117.7926f, 262.42365f, -230.24106f},
    {825.996f, 491.531f, -77.681f},
    {738.478f, 256.958f, 55.325f},
    {-797.585f, 317.728f, 28.135f},
    {386.885f, 459.317f, 194.861f},
    {-1024.226f, 38.335f, -77.286f},
    {-574.929f, 590.899f, 49.03f},
    {453.739f, 699.841f, 154.485f},
    {-1051.078f, 731.79f, 246.603f},
    {-375.541f, 22.563f, -62.751f},
    {-515.441f, 225.478f, -170.905f},
    {717.54f, 148.086f, -154.165f},
    {1296.445f, 17.835f, -84.742f},
    {-109.982f, 558.339f, 79.444f},
    {-626.817f, 14.603f, 248.399f},
    {626.817f, 14.603f, 248.399f},
    {-68.285f, 327.969f, 155.304f},
    {68.285f, 327.969f, 155.304f},
    {-792.198f, 247.021f, -40.042f},
    {792.198f, 247.021f, -40.042f},
    {-0.000053f, -39.744385f, -14.999214f},
    {0.000031f, 0.000061f, 0.000023f},
    {0, 570.369f, 153.495f},
    {-360.062f, 538.608f, 165.606f},
    {-1155.74f, 431.179f, 88.479f},
    {-177.44542f, 783.5083f, -105.00001f},
    {360.062f, 538.608f, 165.606f},
    {1155.74f, 431.179f, 88.479f},
    {177.44542f, 783.5083f, -105.00001f},
    {1011.081f, 685.46f, -37.845f},
    {-488.429f, 740.175f, -178.634f},
    {-842.095f, 17.432f, -166.404f},
    {-920.583f, 401.881f, -165.031f},
    {0.000214f, 690.4827f, 212.5011f},
};

// Only row 0, the pool, is set. It is also the one row that DoExtraProcess makes see-through. If
// the pool moves to another row, this 1 has to move with it, since the callback finds the pool by
// name but this table goes by row.
const bool skipOpacity[kObjectCount] = {
    1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// Set for exactly the rows whose names contain _b, 21 in all. Mirrored rows carry the same flag.
// Rows 63-120 have their mirror images 58 rows further on, so row 94 (mesh106, x = -898.969) and
// row 152 (mesh48, x = 898.969) are both 1. For rows 5-33 the distance is 29, and there both sides
// are 0. Rows 180-185 are three neighbouring pairs, all set. When one side of a pair changes, look
// up the other.
const bool isBase[kObjectCount] = {
    0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
};

// Again only the pool in row 0 is set; the 199 meshes after it are 0.
const bool skipCollision[kObjectCount] = {
    1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// The reverse of the table above: the pool is 0 and the 199 meshes, whose names all end in _cam,
// are 1. A new mesh without that ending would break this match between name and flag.
const bool camCollision[kObjectCount] = {
    0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
};

// Sent along with the box at each hand-over, so the mode gets the same value after a build and
// after a Reset.
const pf::Float3 kPoolBoxExtents(-3, 1, -3);

// Row of the pool in the tables, or -1 while no build has met it. It is written during
// CreateMapObjects, through the callback, and read by Reset.
int poolMeshIndex = -1;

namespace
{

// The pool's box as the build placed it. The mode rescales the fill model's height as the bottle fills
// (to nothing when it is empty), so a later Reset hands this box, not the model's current one.
pf::Box3 builtPoolBox;

// The one place that tells the mode about the pool, used by the build and by Reset so that both
// pass the same things. The box is a separate argument instead of being read from the model here,
// because by the time of a Reset the model's own box may have changed. The model must not be null;
// both callers check that first.
void HandPoolOver(Sprite3DMergeExtend* model, const pf::Box3& box)
{
    Mode::Assault* assault = Mode::Mgr::GetAssault();
    // The box goes in together with the fixed extents, and the model follows in a call of its own.
    // The mode needs both from the same pool, so keep the two calls together.
    assault->SetSarnBottleAABB(box, kPoolBoxExtents);
    assault->SetSarnSprite(model);
}

} // namespace

// Safe to call again for a new build: the pool row is found afresh each time, and the stored box
// is overwritten as soon as a pool with a model turns up.
void Load()
{
    // Must come before CreateMapObjects, because the callback sets the row during that call.
    // Clearing it afterwards would lose the pool and leave Reset with nothing to hand over; not
    // clearing it at all would keep a row from an earlier build if this one met no pool.
    poolMeshIndex = -1;
    // The tables go in side by side and are matched by row. DoExtraProcess is passed as the
    // callback, so the pool is normally known and handed over by the time this call returns.
    MapLoadSystem::CreateMapObjects(kSlot, kObjectCount, meshNames, angles, positions, skipOpacity, isBase,
                                    skipCollision, camCollision, DoExtraProcess);
    MapLoadSystem::InitSkyBox(kSlot, "15");
}

// Acts on the pool alone and leaves every other object as the tables made it. The row is what
// links an object to its name, so it has to be the row of meshNames, counted from 0.
void DoExtraProcess(MapObject* object, int row)
{
    // The row is checked before it is used as an index below. -1 and kObjectCount are both turned
    // away, and so is a missing object.
    if (object == nullptr || row < 0 || row >= kObjectCount)
        return;
    // The table holds char pointers, and comparing two of those would compare addresses. Turning
    // one side into a std::string compares the text. The whole name has to match, so a renamed
    // pool model must be changed here as well as in meshNames.
    if (std::string(meshNames[row]) != "sarnpool_s_x.c3b")
        return;
    // Stored before the model is checked, so a pool whose model did not load is still remembered.
    // Reset makes its own check for the model and stops there in that case.
    poolMeshIndex = row;
    ArenaMapFiles::SetSeeThrough(object, 150);
    // Without a model there is no box to measure and nothing to give to the mode, so the stored
    // box keeps its previous value. Reset does not use it then, as it returns on the same
    // condition.
    if (object->m_pSpr3d == nullptr)
        return;
    // A world box includes the model's position and scale at this moment. It has to be taken
    // before the mode gets the model, because from then on the mode may change the height.
    builtPoolBox = object->m_pSpr3d->getWorldBox();
    HandPoolOver(object->m_pSpr3d, builtPoolBox);
}

// Gives the mode the pool of the last build again without building anything. It changes neither
// the remembered row nor the stored box, so it can be called any number of times between two
// builds.
void Reset()
{
    // Fetches the object by its row instead of keeping a pointer to it, so no pointer to a pool of
    // an earlier build is held here. The row may still be -1 at this point; kObjectCount goes
    // along as the limit for it.
    MapObject* pool = ArenaMapFiles::RememberedObject(kSlot, poolMeshIndex, kObjectCount);
    // Covers both cases in which there is nothing to hand over: no pool object was found, or the
    // object has no model.
    if (pool == nullptr || pool->m_pSpr3d == nullptr)
        return;
    // Uses the box from the build. If the mode had shrunk the model to half its height, measuring
    // now would give a box half as high, and the next fill would start from that wrong size.
    HandPoolOver(pool->m_pSpr3d, builtPoolBox);
}

} // namespace Map15
