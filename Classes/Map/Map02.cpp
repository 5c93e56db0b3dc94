/*
 * Builds the jump-pad arena from constant tables and sets up its special models. Load hands the
 * tables to the map loader together with DoExtraProcess, which looks up a row's mesh name in two
 * further tables: a pad gets its jump values and a sprite, a waterfall model is hidden and
 * replaced by two animated sprites, and other rows are left as loaded. The seven map tables belong
 * together by row, so a row may be moved only in all seven at once. Pads and waterfalls are found
 * by name and do not depend on the row.
 */
#include "Map/Map02.h"

#include "Map/MapLooks.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/UtilMap.h"
#include "System/MapLoadSystem.h"

#include <string>

namespace Map02
{

// Rows 0-10 are the jump pads, 11 and 12 the waterfall models, 13 a cone, 14-27 the map02_01
// meshes and 28-113 the 86 map02_02 meshes. Pad and waterfall names must match kPads and kFalls
// letter for letter, or the model loads without its extra setup. A missing entry would be a null
// pointer, from which NameAt cannot make a string.
const char* const meshNames[kObjectCount] = {
    "jumping_2_01_b.c3b",    "jumping_2_02_b.c3b",    "jumping_3_01_b.c3b",    "jumping_3_02_b.c3b",
    "jumping_1_03_b.c3b",    "jumping_1_04_b.c3b",    "jumping_1_01_b.c3b",    "jumping_1_05_b.c3b",
    "jumping_2_04_b.c3b",    "jumping_2_03_b.c3b",    "jumping_1_02_b.c3b",    "sarn_01_x.c3b",
    "sarn_02_x.c3b",         "cone_01_x.c3b",         "map02_01_mesh1_b.c3b",  "map02_01_mesh2_b.c3b",
    "map02_01_mesh3_b.c3b",  "map02_01_mesh4_b.c3b",  "map02_01_mesh5_b.c3b",  "map02_01_mesh6_b.c3b",
    "map02_01_mesh7_b.c3b",  "map02_01_mesh8_b.c3b",  "map02_01_mesh9_b.c3b",  "map02_01_mesh10_b.c3b",
    "map02_01_mesh11_b.c3b", "map02_01_mesh12_b.c3b", "map02_01_mesh13_b.c3b", "map02_01_mesh14_b.c3b",
    "map02_02_mesh1.c3b",    "map02_02_mesh2.c3b",    "map02_02_mesh3.c3b",    "map02_02_mesh4.c3b",
    "map02_02_mesh5.c3b",    "map02_02_mesh6.c3b",    "map02_02_mesh7.c3b",    "map02_02_mesh8.c3b",
    "map02_02_mesh9.c3b",    "map02_02_mesh10.c3b",   "map02_02_mesh11.c3b",   "map02_02_mesh12.c3b",
    "map02_02_mesh13.c3b",   "map02_02_mesh14.c3b",   "map02_02_mesh15.c3b",   "map02_02_mesh16.c3b",
    "map02_02_mesh17.c3b",   "map02_02_mesh18.c3b",   "map02_02_mesh19.c3b",   "map02_02_mesh20.c3b",
    "map02_02_mesh21.c3b",   "map02_02_mesh22.c3b",   "map02_02_mesh23.c3b",   "map02_02_mesh24.c3b",
    "map02_02_mesh25.c3b",   "map02_02_mesh26.c3b",   "map02_02_mesh27.c3b",   "map02_02_mesh28.c3b",
    "map02_02_mesh29.c3b",   "map02_02_mesh30.c3b",   "map02_02_mesh31.c3b",   "map02_02_mesh32.c3b",
    "map02_02_mesh33.c3b",   "map02_02_mesh34.c3b",   "map02_02_mesh35.c3b",   "map02_02_mesh36.c3b",
    "map02_02_mesh37.c3b",   "map02_02_mesh38.c3b",   "map02_02_mesh39.c3b",   "map02_02_mesh40.c3b",
    "map02_02_mesh41.c3b",   "map02_02_mesh42.c3b",   "map02_02_mesh43.c3b",   "map02_02_mesh44.c3b",
    "map02_02_mesh45.c3b",   "map02_02_mesh46.c3b",   "map02_02_mesh47.c3b",   "map02_02_mesh48.c3b",
    "map02_02_mesh49.c3b",   "map02_02_mesh50.c3b",   "map02_02_mesh51.c3b",   "map02_02_mesh52.c3b",
    "map02_02_mesh53.c3b",   "map02_02_mesh54.c3b",   "map02_02_mesh55.c3b",   "map02_02_mesh56.c3b",
    "map02_02_mesh57.c3b",   "map02_02_mesh58.c3b",   "map02_02_mesh59.c3b",   "map02_02_mesh60.c3b",
    "map02_02_mesh61.c3b",   "map02_02_mesh62.c3b",   "map02_02_mesh63.c3b",   "map02_02_mesh64.c3b",
    "map02_02_mesh65.c3b",   "map02_02_mesh66.c3b",   "map02_02_mesh67.c3b",   "map02_02_mesh68.c3b",
    "map02_02_mesh69.c3b",   "map02_02_mesh70.c3b",   "map02_02_mesh71.c3b",   "map02_02_mesh72.c3b",
    "map02_02_mesh73.c3b",   "map02_02_mesh74.c3b",   "map02_02_mesh75.c3b",   "map02_02_mesh76.c3b",
    "map02_02_mesh77.c3b",   "map02_02_mesh78.c3b",   "map02_02_mesh79.c3b",   "map02_02_mesh80.c3b",
    "map02_02_mesh81.c3b",   "map02_02_mesh82.c3b",   "map02_02_mesh83.c3b",   "map02_02_mesh84.c3b",
    "map02_02_mesh85.c3b",   "map02_02_mesh86.c3b",
};

// The empty initialiser sets all 114 angles to zero.
const float angles[kObjectCount] = {};

// The six floors with geometry stand at the origin; their boxes give their place.
const pf::Float3 positions[kObjectCount] = {
    {-374.1283f, -351.61813f, -136.59123f},
    {395.6618f, -351.618f, -136.5947f},
    {-309.4726f, -684.949f, -281.0201f},
    {331.0063f, -684.949f, -281.0201f},
    {-50, 0, -0.5068f},
    {50, 0, -0.5068f},
    {0, 50, -0.5068f},
    {10.0181f, 502.9687f, 0.5f},
    {458.654f, 1322.0635f, -100.852f},
    {-437.1206f, 1322.0635f, -100.852f},
    {0, 0, -0.5068f},
    {175.4577f, -685.1651f, -175},
    {-145.8168f, -685.1651f, -175},
    {0, -500, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {180, -540, 0},
    {300, -540, 0},
    {420, -540, 0},
    {540, -540, 0},
    {-540, -420, 0},
    {-420, -420, 0},
    {-300, -420, 0},
    {-180, -420, 0},
    {-315, -315, -10},
    {-245, -315, -10},
    {-175, -315, -10},
    {-105, -315, -10},
    {-35, -315, -10},
    {35, -315, -10},
    {105, -315, -10},
    {175, -315, -10},
    {245, -315, -10},
    {315, -315, -10},
    {-315, -245, -10},
    {-245, -245, -10},
    {-175, -245, -10},
    {-105, -245, -10},
    {-35, -245, -10},
    {35, -245, -10},
    {105, -245, -10},
    {175, -245, -10},
    {245, -245, -10},
    {315, -245, -10},
    {-315, -175, -10},
    {-245, -175, -10},
    {-175, -175, -10},
    {-105, -175, -10},
    {-35, -175, -10},
    {35, -175, -10},
    {105, -175, -10},
    {175, -175, -10},
    {245, -175, -10},
    {315, -175, -10},
    {-315, -105, -10},
    {-245, -105, -10},
    {-175, -105, -10},
    {-105, -105, -10},
    {-35, -105, -10},
    {35, -105, -10},
    {105, -105, -10},
    {175, -105, -10},
    {245, -105, -10},
    {315, -105, -10},
    {-315, -35, -10},
    {-245, -35, -10},
    {-175, -35, -10},
    {-105, -35, -10},
    {-35, -35, -10},
    {35, -35, -10},
    {105, -35, -10},
    {175, -35, -10},
    {245, -35, -10},
    {315, -35, -10},
    {-315, 35, -10},
    {-245, 35, -10},
    {-175, 35, -10},
    {-105, 35, -10},
    {-35, 35, -10},
    {35, 35, -10},
    {105, 35, -10},
    {175, 35, -10},
    {245, 35, -10},
    {315, 35, -10},
    {-315, 105, -10},
    {-245, 105, -10},
    {-175, 105, -10},
    {-105, 105, -10},
    {-35, 105, -10},
    {35, 105, -10},
    {105, 105, -10},
    {175, 105, -10},
    {245, 105, -10},
    {315, 105, -10},
    {-315, 175, -10},
    {-245, 175, -10},
    {-175, 175, -10},
    {-105, 175, -10},
    {-35, 175, -10},
    {35, 175, -10},
    {105, 175, -10},
    {175, 175, -10},
    {245, 175, -10},
    {315, 175, -10},
    {-315, 245, -10},
    {-245, 245, -10},
    {-175, 245, -10},
    {-105, 245, -10},
    {-35, 245, -10},
    {35, 245, -10},
};

// No row sets this flag. In this and the next three tables a line holds 29 rows, the last one 27,
// so row r stands on line r / 29 at place r % 29, both counted from 0: row 28 ends the first line.
const bool skipOpacity[kObjectCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// Set for rows 0-10 and 14-27, the pads and the map02_01 meshes, which are the names ending in _b.
const bool isBase[kObjectCount] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// Set only for rows 11-13, the two waterfall models and the cone.
const bool skipCollision[kObjectCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

const bool camCollision[kObjectCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

namespace
{

// The table name of a row, or empty for a row outside the table.
std::string NameAt(int index)
{
    // A row outside the table gives an empty name, which equals no pad or waterfall name, so
    // DoExtraProcess then does nothing.
    return index >= 0 && index < kObjectCount ? meshNames[index] : std::string();
}

} // namespace

// Filled by DoExtraProcess while the map loads, at the index given by Fall::slot. An entry is null
// until its waterfall model has been met.
pf::SceneNode* waterFall[4] = {nullptr, nullptr, nullptr, nullptr};

namespace
{

// One jump pad's setup, found by mesh name. SetUpPad copies target, time and speed to the map
// object, while point and direction go to the pad's sprite.
struct Pad
{
    const char* name;
    // Also the end point from which the level jump direction is worked out.
    pf::Float3 target;
    // Negative in all eleven rows, from -0.7 to -0.21.
    float time;
    // Zero for jumping_1_02_b.c3b alone.
    float speed;
    // Where the sprite is attached, and the start from which the jump direction is measured.
    pf::Float3 point;
    // Used for the sprite only and need not agree with the jump: jumping_1_01_b.c3b has (-1, 0, 0)
    // here but its jump direction comes out as (0, 0, 1).
    pf::Float3 direction;
};

const Pad kPads[11] = {
    {"jumping_2_01_b.c3b",
     {-133.8906f, 90.08646f, -190.06601f},
     -0.5f,
     0.9f,
     {-119.72107f, 43.870316f, -112.51779f},
     {1, 0, 0}},
    {"jumping_2_02_b.c3b",
     {133.8906f, 90.08646f, -190.06601f},
     -0.5f,
     0.9f,
     {126.611786f, 43.870316f, -112.51777f},
     {1, 0, 0}},
    {"jumping_3_01_b.c3b",
     {185.74173f, 90.08644f, -225.0723f},
     -0.21f,
     4,
     {-99.03122f, 90.08644f, -219.18367f},
     {0, 0, 1}},
    {"jumping_3_02_b.c3b",
     {-185.74173f, 90.08644f, -225.0723f},
     -0.21f,
     4,
     {105.92201f, 90.08644f, -219.18367f},
     {0, 0, -1}},
    {"jumping_1_03_b.c3b", {-216.24503f, 43.548157f, 18.290684f}, -0.5f, 2, {-16, 0.3221771f, 0}, {0, 0, -1}},
    {"jumping_1_04_b.c3b", {216.24503f, 43.548157f, 18.290684f}, -0.5f, 2, {16, 0.3221771f, 0}, {0, 0, 1}},
    {"jumping_1_01_b.c3b", {0, 41.576103f, 123.40913f}, -0.5f, 1.1f, {0, 0.3221771f, 16}, {-1, 0, 0}},
    {"jumping_1_05_b.c3b", {0, 32.43264f, 471.33014f}, -0.6f, 2.7f, {3.2057838f, 0, 160.95f}, {-1, 0, 0}},
    {"jumping_2_04_b.c3b",
     {196.17073f, 43.548157f, 135.83276f},
     -0.7f,
     2.4f,
     {146.76927f, 32.43264f, 423.06033f},
     {1, 0, 0}},
    {"jumping_2_03_b.c3b",
     {-196.17073f, 43.548157f, 135.83276f},
     -0.7f,
     2.4f,
     {-139.87859f, 32.43264f, 423.06033f},
     {1, 0, 0}},
    {"jumping_1_02_b.c3b", {0, 0.3221779f, -0.95456314f}, -0.7f, 0, {0, 0.3221771f, 0}, {1, 0, 0}},
};

// One animated sprite of a waterfall. The two entries of a model share its name and position, have
// opposite up vectors and differ in their anchor.
struct Fall
{
    const char* name;
    // Index into waterFall, so it must be 0-3 and belong to one entry only; a repeated slot would
    // overwrite the earlier pointer.
    int slot;
    pf::Float3 position;
    pf::Float3 up;
    pf::Float2 anchor;
};

const Fall kFalls[4] = {
    {"sarn_02_x.c3b", 0, {-46.661373f, 56, -219.25282f}, {-1, 0, 0}, {-0.5f, 0}},
    {"sarn_02_x.c3b", 1, {-46.661373f, 56, -219.25282f}, {1, 0, 0}, {0, 0}},
    {"sarn_01_x.c3b", 2, {56.14648f, 56, -219.25282f}, {1, 0, 0}, {0.5f, 0}},
    {"sarn_01_x.c3b", 3, {56.14648f, 56, -219.25282f}, {-1, 0, 0}, {0, 0}},
};

// Gives a pad object its jump values and its sprite. The object must not be null, as it is written
// to at once.
void SetUpPad(MapObject* object, const Pad& pad)
{
    object->m_vJumpTarget = pad.target;
    object->m_fJumpTime = pad.time;
    object->m_fJumpSpeed = pad.speed;
    // The std::string makes this a comparison of text; two char pointers would be compared by
    // address.
    const bool still = std::string(pad.name) == "jumping_1_02_b.c3b";
    MapLooks::AttachJumpPadSprite(object, still ? MapLooks::kStillJumpPadFrames : MapLooks::kJumpPadFrames,
                                  pad.point, pad.direction);
    // With a target left at the default point there is no direction to work out, and m_vJumpDir is
    // not touched. All pads in kPads have a target.
    if (pad.target != pf::Float3())
    {
        pf::Float3 dir = pad.target - pad.point;
        // Dropping the height leaves a direction along the ground, which is then brought to length
        // 1. For jumping_1_01_b.c3b, target minus point is about (0, 41.25, 107.41), which becomes
        // (0, 0, 1). Target and point therefore have to differ in x or z.
        dir.y = 0;
        object->m_vJumpDir = dir.normalized();
    }
}

} // namespace

void Load()
{
    // Slot 1 goes to each of these calls, so that objects, light and sky box belong to the same
    // map.
    MapLoadSystem::CreateMapObjects(1, kObjectCount, meshNames, angles, positions, skipOpacity, isBase,
                                    skipCollision, camCollision, DoExtraProcess);
    MapLoadSystem::InitDirectionalLight(1, pf::Float3(738.8323f, -485.39096f, -729.3896f), pf::Color3B::WHITE,
                                        1);
    MapLoadSystem::InitSkyBox(1, "02");
}

// Sets up one row by its mesh name; the index serves only to find that name. The object has to be
// valid for pad and waterfall rows.
void DoExtraProcess(MapObject* object, int index)
{
    const std::string name = NameAt(index);
    for (const Pad& pad : kPads)
        if (name == pad.name)
        {
            SetUpPad(object, pad);
            // No pad name occurs in kFalls, so nothing is left to look for.
            return;
        }
    bool fall = false;
    // There is no early exit here, because both entries of a model are needed: row 11,
    // sarn_01_x.c3b, fills slots 2 and 3, and row 12, sarn_02_x.c3b, fills slots 0 and 1.
    for (const Fall& f : kFalls)
        if (name == f.name)
        {
            // The sprites are placed by the coordinates in kFalls, not by the object's own
            // position, so moving the model's row would leave them where they are.
            waterFall[f.slot] =
                UtilMap::CreateAniSprite3D("effect1_a0.pvr.ccz", MapLooks::kWaterFallFrames, 0.61f,
                                           f.position, pf::Float3(0, -1, 0), f.up, f.anchor);
            fall = true;
        }
    if (fall)
    {
        // The model gives way to its sprites. The flag is set even when the object has no sprite
        // of its own to switch off.
        object->m_bHide = true;
        if (object->m_pSpr3d != nullptr)
            object->m_pSpr3d->setVisible(false);
    }
}

} // namespace Map02
