/*
 * Builds the map of slot 26 from parallel tables and gives its water and see-through pieces their
 * special treatment. Load hands the tables to the map loader, whose per-object callback,
 * DoExtraProcess, picks those pieces out by mesh name and collects the water objects in a shared
 * set. Reset, the point test and the camera test all work from that set, so they give useful
 * answers only after Load. The bot jump test stands apart and looks at nothing but the bot's
 * height.
 */
#include "Map/Map28.h"

#include "Common/UserInfor.h"
#include "Map/MapObject.h"
#include "Map/MapRouteTable.h"
#include "Map/Sprite3DMergeExtend.h"
#include "System/MapLoadSystem.h"

#include <cstring>

namespace Map28
{

// The row number ties all the tables together, so a piece must be added, moved or removed at the
// same row in each of them. From row 13 on the mesh number is 143 minus the row: row 90 is mesh53.
// Rows 11 and 12 break the falling order, with mesh131 before mesh132.
const char* const meshNames[kObjectCount] = {
    "map28_mesh134_x.c3b",        "map28_mesh139_cam_x.c3b",    "map28_mesh140_cam_x.c3b",
    "map28_mesh141_cam_x.c3b",    "map28_mesh142_cam_x.c3b",    "map28_mesh143_cam_x.c3b",
    "map28_mesh135_x.c3b",        "map28_mesh136_x.c3b",        "map28_mesh137_x.c3b",
    "map28_mesh138_x.c3b",        "map28_t1_mesh133_x.c3b",     "map28_t1_mesh131_cam_b.c3b",
    "map28_t1_mesh132_cam_b.c3b", "map28_t1_mesh130_cam.c3b",   "map28_t1_mesh129_cam.c3b",
    "map28_t1_mesh128_cam.c3b",   "map28_t1_mesh127_cam.c3b",   "map28_t1_mesh126_cam.c3b",
    "map28_t1_mesh125_cam_b.c3b", "map28_t1_mesh124_cam_b.c3b", "map28_t1_mesh123_cam_b.c3b",
    "map28_t1_mesh122_cam_b.c3b", "map28_t1_mesh121_cam.c3b",   "map28_t1_mesh120_cam.c3b",
    "map28_t1_mesh119_cam.c3b",   "map28_t1_mesh118_cam.c3b",   "map28_t1_mesh117_cam.c3b",
    "map28_t1_mesh116_cam.c3b",   "map28_t1_mesh115_cam.c3b",   "map28_t1_mesh114_cam.c3b",
    "map28_t1_mesh113_cam.c3b",   "map28_t1_mesh112_cam.c3b",   "map28_t1_mesh111_cam.c3b",
    "map28_t1_mesh110_cam.c3b",   "map28_t1_mesh109_cam.c3b",   "map28_t1_mesh108_cam.c3b",
    "map28_t1_mesh107_cam.c3b",   "map28_t1_mesh106_cam.c3b",   "map28_t1_mesh105_cam.c3b",
    "map28_t1_mesh104_cam.c3b",   "map28_t1_mesh103_cam.c3b",   "map28_t1_mesh102_cam.c3b",
    "map28_t1_mesh101_cam.c3b",   "map28_t1_mesh100_cam.c3b",   "map28_t1_mesh99_cam.c3b",
    "map28_t1_mesh98_cam.c3b",    "map28_t1_mesh97_cam.c3b",    "map28_t1_mesh96_cam.c3b",
    "map28_t1_mesh95_cam.c3b",    "map28_t1_mesh94_cam.c3b",    "map28_t1_mesh93_cam.c3b",
    "map28_t1_mesh92_cam.c3b",    "map28_t1_mesh91_cam.c3b",    "map28_t1_mesh90_cam.c3b",
    "map28_t1_mesh89_cam.c3b",    "map28_t1_mesh88_cam.c3b",    "map28_t1_mesh87_cam.c3b",
    "map28_t1_mesh86_cam.c3b",    "map28_t1_mesh85_cam.c3b",    "map28_t1_mesh84_cam.c3b",
    "map28_t1_mesh83_cam.c3b",    "map28_t1_mesh82_cam.c3b",    "map28_t1_mesh81_cam.c3b",
    "map28_t1_mesh80_cam.c3b",    "map28_t1_mesh79_cam.c3b",    "map28_t1_mesh78_cam.c3b",
    "map28_t1_mesh77_cam.c3b",    "map28_t1_mesh76_cam.c3b",    "map28_t1_mesh75_cam.c3b",
    "map28_t1_mesh74_cam.c3b",    "map28_t1_mesh73_cam.c3b",    "map28_t1_mesh72_cam.c3b",
    "map28_t1_mesh71_cam.c3b",    "map28_t1_mesh70_cam.c3b",    "map28_t1_mesh69_cam.c3b",
    "map28_t1_mesh68_cam.c3b",    "map28_t1_mesh67_cam.c3b",    "map28_t1_mesh66_cam.c3b",
    "map28_t1_mesh65_cam.c3b",    "map28_t1_mesh64_cam.c3b",    "map28_t1_mesh63_cam.c3b",
    "map28_t1_mesh62_cam.c3b",    "map28_t1_mesh61_cam.c3b",    "map28_t1_mesh60_cam.c3b",
    "map28_t1_mesh59_cam.c3b",    "map28_t1_mesh58_cam.c3b",    "map28_t1_mesh57_cam.c3b",
    "map28_t1_mesh56_cam.c3b",    "map28_t1_mesh55_cam.c3b",    "map28_t1_mesh54_cam.c3b",
    "map28_t1_mesh53_cam_b.c3b",  "map28_t1_mesh52_cam_b.c3b",  "map28_t1_mesh51_cam_b.c3b",
    "map28_t1_mesh50_cam_b.c3b",  "map28_t1_mesh49_cam_b.c3b",  "map28_t1_mesh48_cam.c3b",
    "map28_t1_mesh47_cam.c3b",    "map28_t1_mesh46_cam.c3b",    "map28_t1_mesh45_cam.c3b",
    "map28_t1_mesh44_cam.c3b",    "map28_t1_mesh43_cam.c3b",    "map28_t1_mesh42_cam.c3b",
    "map28_t1_mesh41_cam.c3b",    "map28_t1_mesh40_cam.c3b",    "map28_t1_mesh39_cam.c3b",
    "map28_t1_mesh38_cam.c3b",    "map28_t1_mesh37_cam.c3b",    "map28_t1_mesh36_cam.c3b",
    "map28_t1_mesh35_cam.c3b",    "map28_t1_mesh34_cam.c3b",    "map28_t1_mesh33_cam.c3b",
    "map28_t1_mesh32_cam.c3b",    "map28_t1_mesh31_cam.c3b",    "map28_t1_mesh30_cam.c3b",
    "map28_t1_mesh29_cam.c3b",    "map28_t1_mesh28_cam.c3b",    "map28_t1_mesh27_cam.c3b",
    "map28_t1_mesh26_cam.c3b",    "map28_t1_mesh25_cam.c3b",    "map28_t1_mesh24_cam.c3b",
    "map28_t1_mesh23_cam.c3b",    "map28_t1_mesh22_cam.c3b",    "map28_t1_mesh21_cam.c3b",
    "map28_t1_mesh20_cam.c3b",    "map28_t1_mesh19_cam.c3b",    "map28_t1_mesh18_cam.c3b",
    "map28_t1_mesh17_cam.c3b",    "map28_t1_mesh16_cam.c3b",    "map28_t1_mesh15_cam.c3b",
    "map28_t1_mesh14_cam_b.c3b",  "map28_t1_mesh13_cam_b.c3b",  "map28_t1_mesh12_cam_b.c3b",
    "map28_t1_mesh11_cam_b.c3b",  "map28_t1_mesh10_cam_b.c3b",  "map28_t1_mesh9_cam_b.c3b",
    "map28_t1_mesh8_cam_b.c3b",   "map28_t1_mesh7_cam_b.c3b",   "map28_t1_mesh6_cam_b.c3b",
    "map28_t1_mesh5_cam_b.c3b",   "map28_t1_mesh4_cam_b.c3b",   "map28_t1_mesh3_cam_b.c3b",
    "map28_t1_mesh2_cam_b.c3b",   "map28_t1_mesh1_cam_b.c3b",
};

// Empty braces set every entry to zero, so no piece is turned.
const float angles[kObjectCount] = {};

// Each water piece in rows 1-5 has a see-through partner at practically the same first two values,
// in rows 0, 6, 7, 8 and 9; only the third value sets the two apart, such as 27.5 for row 3 and
// 15.15 for row 7. Most later rows form a grid with a spacing of 50, twelve pieces from -275 to
// 275 before the second value steps on. Rows 11, 12, 18 and 19 lie outside that grid.
const pf::Float3 positions[kObjectCount] = {
    {399.9995f, -441.2524f, 190.0001f},
    {399.9995f, -441.2525f, 27.5f},
    {-399.9996f, 441.8672f, 27.4999f},
    {-199.9999f, 169.9999f, 27.5f},
    {0, -30.1197f, 27.5f},
    {228.9262f, -170, 27.5f},
    {-399.9996f, 441.8672f, 189.9999f},
    {-199.9999f, 169.9999f, 15.15f},
    {0, -30.1197f, 15.15f},
    {228.9262f, -170, 15.15f},
    {-275, -250, 0},
    {-390.625f, 570.3125f, 0},
    {-257.8125f, 367.1875f, 0},
    {-225, -250, 0},
    {-175, -250, 0},
    {-125, -250, 0},
    {-75, -250, 0},
    {-25, -250, 0},
    {390.625f, -570.3125f, 0},
    {328.125f, -367.1875f, 0},
    {25, -250, 0},
    {75, -250, 0},
    {125, -250, 0},
    {175, -250, 0},
    {225, -250, 0},
    {275, -250, 0},
    {-275, -200, 0},
    {-225, -200, 0},
    {-175, -200, 0},
    {-125, -200, 0},
    {-75, -200, 0},
    {-25, -200, 0},
    {25, -200, 0},
    {75, -200, 0},
    {125, -200, 0},
    {175, -200, 0},
    {225, -200, 0},
    {275, -200, 0},
    {-275, -150, 0},
    {-225, -150, 0},
    {-175, -150, 0},
    {-125, -150, 0},
    {-75, -150, 0},
    {-25, -150, 0},
    {25, -150, 0},
    {75, -150, 0},
    {125, -150, 0},
    {175, -150, 0},
    {225, -150, 0},
    {275, -150, 0},
    {-275, -100, 0},
    {-225, -100, 0},
    {-175, -100, 0},
    {-125, -100, 0},
    {-75, -100, 0},
    {-25, -100, 0},
    {25, -100, 0},
    {75, -100, 0},
    {125, -100, 0},
    {175, -100, 0},
    {225, -100, 0},
    {275, -100, 0},
    {-275, -50, 0},
    {-225, -50, 0},
    {-175, -50, 0},
    {-125, -50, 0},
    {-75, -50, 0},
    {-25, -50, 0},
    {25, -50, 0},
    {75, -50, 0},
    {125, -50, 0},
    {175, -50, 0},
    {225, -50, 0},
    {275, -50, 0},
    {-275, 0, 0},
    {-225, 0, 0},
    {-175, 0, 0},
    {-125, 0, 0},
    {-75, 0, 0},
    {-25, 0, 0},
    {25, 0, 0},
    {75, 0, 0},
    {125, 0, 0},
    {175, 0, 0},
    {225, 0, 0},
    {275, 0, 0},
    {-275, 50, 0},
    {-225, 50, 0},
    {-175, 50, 0},
    {-125, 50, 0},
    {-75, 50, 0},
    {-25, 50, 0},
    {25, 50, 0},
    {75, 50, 0},
    {125, 50, 0},
    {175, 50, 0},
    {225, 50, 0},
    {275, 50, 0},
    {-275, 100, 0},
    {-225, 100, 0},
    {-175, 100, 0},
    {-125, 100, 0},
    {-75, 100, 0},
    {-25, 100, 0},
    {25, 100, 0},
    {75, 100, 0},
    {125, 100, 0},
    {175, 100, 0},
    {225, 100, 0},
    {275, 100, 0},
    {-275, 150, 0},
    {-225, 150, 0},
    {-175, 150, 0},
    {-125, 150, 0},
    {-75, 150, 0},
    {-25, 150, 0},
    {25, 150, 0},
    {75, 150, 0},
    {125, 150, 0},
    {175, 150, 0},
    {225, 150, 0},
    {275, 150, 0},
    {-275, 200, 0},
    {-225, 200, 0},
    {-175, 200, 0},
    {-125, 200, 0},
    {-75, 200, 0},
    {-25, 200, 0},
    {25, 200, 0},
    {75, 200, 0},
    {125, 200, 0},
    {175, 200, 0},
    {225, 200, 0},
    {275, 200, 0},
    {-275, 250, 0},
    {-225, 250, 0},
    {-175, 250, 0},
    {-125, 250, 0},
    {-75, 250, 0},
    {-25, 250, 0},
    {25, 250, 0},
    {75, 250, 0},
    {125, 250, 0},
};

const bool skipOpacity[kObjectCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// True exactly for the rows whose mesh name ends in _b: 11, 12, 18-21, 90-94 and 129-142. Nothing
// here derives the flag from the name, so both must be changed together.
const bool isBase[kObjectCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
};

// Set for rows 0-10, the ones whose mesh name ends in _x; this takes in all the water and
// see-through pieces.
const bool skipCollision[kObjectCount] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// Set for the rows with _cam in their mesh name. The water rows 1-5 are therefore in for the
// camera although skipCollision is set for them, and CheckCameraCollisionWater can tell them from
// solid pieces.
const bool camCollision[kObjectCount] = {
    0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
};

// Borrowed pointers, not owned. Entries stay until the next Load clears them, so the objects must
// still be alive whenever Reset or IsInWater runs, as both follow the pointers.
std::unordered_set<MapObject*> waterObjects;

namespace
{

constexpr unsigned char kSlot = 26;
// 150 of the 255 a byte can hold, roughly 59 percent.
constexpr std::uint8_t kSeeThroughOpacity = 150;

// These must match the entries of meshNames letter for letter. A mesh renamed in only one of the
// two places loses its treatment without any error.
const char* const kWaterNames[] = {"map28_mesh139_cam_x.c3b", "map28_mesh140_cam_x.c3b",
                                   "map28_mesh141_cam_x.c3b", "map28_mesh142_cam_x.c3b",
                                   "map28_mesh143_cam_x.c3b"};
const char* const kSeeThroughNames[] = {"map28_mesh134_x.c3b", "map28_mesh135_x.c3b", "map28_mesh136_x.c3b",
                                        "map28_mesh137_x.c3b", "map28_mesh138_x.c3b"};

// The array is taken by reference so that N is deduced from it; a name added to either list is
// searched without a count to update.
template <std::size_t N> bool IsOneOf(const char* name, const char* const (&names)[N])
{
    for (const char* candidate : names)
        if (std::strcmp(name, candidate) == 0)
            return true;
    return false;
}

} // namespace

void Load()
{
    // Must come before the objects are created: the callback fills the set during that call, so
    // clearing later would drop the new water, and not clearing would keep pointers from the
    // previous build.
    waterObjects.clear();
    MapLoadSystem::CreateMapObjects(kSlot, kObjectCount, meshNames, angles, positions, skipOpacity, isBase,
                                    skipCollision, camCollision, DoExtraProcess);
    MapLoadSystem::InitSkyBox(kSlot, "04");
}

// Runs as the loader's callback, with the row that also indexes meshNames. Pieces in neither name
// list are left as they are.
void DoExtraProcess(MapObject* object, int row)
{
    if (object == nullptr || row < 0 || row >= kObjectCount)
        return;
    const char* name = meshNames[row];
    Sprite3DMergeExtend* model = object->m_pSpr3d;
    if (IsOneOf(name, kWaterNames))
    {
        // Hidden through the model alone: the hidden flag stays clear, so showing the slot shows the
        // water and the reset hides it again.
        if (model != nullptr)
        {
            // Hidden from the start; Reset restores this same state.
            model->setVisible(false);
            model->setDepthSortNearest(true);
        }
        // Inserted even when the model is null, which is why Reset and IsInWater check the model
        // again. Inserting the same object twice changes nothing.
        waterObjects.insert(object);
    }
    else if (IsOneOf(name, kSeeThroughNames) && model != nullptr)
    {
        model->setOpacity(kSeeThroughOpacity);
        model->setDepthSortNearest(true);
    }
}

// Touches visibility only: the opacity and depth sorting set while loading stay in force, and the
// set keeps its members.
void Reset()
{
    for (MapObject* object : waterObjects)
        if (object->m_pSpr3d != nullptr)
            object->m_pSpr3d->setVisible(false);
}

// Tests the point against the world box of each water piece and stops at the first hit. Visibility
// plays no part, so hidden water counts too. A point exactly on a face of a box is outside, and
// with an empty set the answer is false.
bool IsInWater(const pf::Float3& point)
{
    for (const MapObject* object : waterObjects)
    {
        if (object->m_pSpr3d == nullptr)
            continue;
        const pf::Box3& box = object->m_pSpr3d->getWorldBox();
        // Strict comparisons are false for a NaN coordinate.
        if (box.min.x < point.x && point.x < box.max.x && box.min.y < point.y && point.y < box.max.y &&
            box.min.z < point.z && point.z < box.max.z)
            return true;
    }
    return false;
}

bool CheckCameraCollisionWater(const MapObject* object)
{
    // The set holds non-const pointers, so the const is cast away just to look the address up; the
    // object itself is neither read nor changed. Null gives false, since DoExtraProcess never
    // inserts it.
    return waterObjects.count(const_cast<MapObject*>(object)) != 0;
}

// A fixed height decides here, not the water boxes: a bot at y -5.1 passes, one at exactly -5 does
// not. A bot without a character model never passes.
bool CheckAIJumpCondition(const UserInfor& bot)
{
    constexpr float kWaterHeight = -5.0f;
    return bot.pCharModel != nullptr && bot.pCharModel->getPosition3D().y < kWaterHeight;
}

} // namespace Map28
