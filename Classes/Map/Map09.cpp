/*
 * Describes a map of 159 objects as parallel tables and gives some of them extra treatment while
 * they load. Load passes the tables to MapLoadSystem together with DoExtraProcess, which takes an
 * object and its table row and hides collision models, makes glass see-through or equips a jump
 * pad. The jump data is not in these tables: it comes from the current map's way-point graph,
 * looked up by the pad's model name. That graph has to be in place before Load runs, or the pads
 * get no jump.
 */
#include "Map/Map09.h"

#include "Map/MapLooks.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "System/MapLoadSystem.h"
#include "System/MapWayPoint.h"
#include "System/MapWayPointMgr.h"

#include <string>

namespace Map09
{

// Row order matters to the other tables and to IsPadRow. Rows 0 and 1 are the collision models, 2
// the first pad, 3 to 24 glass, 25 to 30 walls, 31 to 157 the meshes 1 to 127, and 158 the second
// pad. Inserting a name shifts the rows after it in every table.
const char* const meshNames[kObjectCount] = {
    "map09_collision01.c3b",    "map09_collision02.c3b",    "map09_jumping1_b.c3b",
    "map09_glass_mesh1_s.c3b",  "map09_glass_mesh2_s.c3b",  "map09_glass_mesh3_s.c3b",
    "map09_glass_mesh4_s.c3b",  "map09_glass_mesh5_s.c3b",  "map09_glass_mesh6_s.c3b",
    "map09_glass_mesh7_s.c3b",  "map09_glass_mesh8_s.c3b",  "map09_glass_mesh9_s.c3b",
    "map09_glass_mesh10_s.c3b", "map09_glass_mesh11_s.c3b", "map09_glass_mesh12_s.c3b",
    "map09_glass_mesh13_s.c3b", "map09_glass_mesh14_s.c3b", "map09_glass_mesh15_s.c3b",
    "map09_glass_mesh16_s.c3b", "map09_glass_mesh17_s.c3b", "map09_glass_mesh18_s.c3b",
    "map09_glass_mesh19_s.c3b", "map09_glass_mesh20_s.c3b", "map09_glass_mesh21_s.c3b",
    "map09_glass_mesh22_s.c3b", "map09_wall_mesh1_s.c3b",   "map09_wall_mesh2_s.c3b",
    "map09_wall_mesh3_s.c3b",   "map09_wall_mesh4_s.c3b",   "map09_wall_mesh5_s.c3b",
    "map09_wall_mesh6_s.c3b",   "map09_t1_mesh1_b.c3b",     "map09_t1_mesh2_b.c3b",
    "map09_t1_mesh3_b.c3b",     "map09_t1_mesh4_b.c3b",     "map09_t1_mesh5_b.c3b",
    "map09_t1_mesh6_b.c3b",     "map09_t1_mesh7_b.c3b",     "map09_t1_mesh8_b.c3b",
    "map09_t1_mesh9_b.c3b",     "map09_t1_mesh10_b.c3b",    "map09_t1_mesh11_b.c3b",
    "map09_t1_mesh12_b.c3b",    "map09_t1_mesh13_b.c3b",    "map09_t1_mesh14_b.c3b",
    "map09_t1_mesh15_b.c3b",    "map09_t1_mesh16.c3b",      "map09_t1_mesh17.c3b",
    "map09_t1_mesh18.c3b",      "map09_t1_mesh19.c3b",      "map09_t1_mesh20.c3b",
    "map09_t1_mesh21.c3b",      "map09_t1_mesh22.c3b",      "map09_t1_mesh23.c3b",
    "map09_t1_mesh24.c3b",      "map09_t1_mesh25.c3b",      "map09_t1_mesh26.c3b",
    "map09_t1_mesh27.c3b",      "map09_t1_mesh28.c3b",      "map09_t1_mesh29.c3b",
    "map09_t1_mesh30.c3b",      "map09_t1_mesh31.c3b",      "map09_t1_mesh32.c3b",
    "map09_t1_mesh33.c3b",      "map09_t1_mesh34.c3b",      "map09_t1_mesh35.c3b",
    "map09_t1_mesh36.c3b",      "map09_t1_mesh37.c3b",      "map09_t1_mesh38.c3b",
    "map09_t1_mesh39.c3b",      "map09_t1_mesh40.c3b",      "map09_t1_mesh41.c3b",
    "map09_t1_mesh42.c3b",      "map09_t1_mesh43.c3b",      "map09_t1_mesh44.c3b",
    "map09_t1_mesh45.c3b",      "map09_t1_mesh46.c3b",      "map09_t1_mesh47.c3b",
    "map09_t1_mesh48.c3b",      "map09_t1_mesh49.c3b",      "map09_t1_mesh50.c3b",
    "map09_t1_mesh51.c3b",      "map09_t1_mesh52.c3b",      "map09_t1_mesh53.c3b",
    "map09_t1_mesh54.c3b",      "map09_t1_mesh55.c3b",      "map09_t1_mesh56.c3b",
    "map09_t1_mesh57.c3b",      "map09_t1_mesh58.c3b",      "map09_t1_mesh59.c3b",
    "map09_t1_mesh60.c3b",      "map09_t1_mesh61.c3b",      "map09_t1_mesh62.c3b",
    "map09_t1_mesh63.c3b",      "map09_t1_mesh64.c3b",      "map09_t1_mesh65.c3b",
    "map09_t1_mesh66.c3b",      "map09_t1_mesh67.c3b",      "map09_t1_mesh68.c3b",
    "map09_t1_mesh69.c3b",      "map09_t1_mesh70.c3b",      "map09_t1_mesh71.c3b",
    "map09_t1_mesh72.c3b",      "map09_t1_mesh73.c3b",      "map09_t1_mesh74.c3b",
    "map09_t1_mesh75.c3b",      "map09_t1_mesh76.c3b",      "map09_t1_mesh77.c3b",
    "map09_t1_mesh78.c3b",      "map09_t1_mesh79.c3b",      "map09_t1_mesh80.c3b",
    "map09_t1_mesh81.c3b",      "map09_t1_mesh82.c3b",      "map09_t1_mesh83.c3b",
    "map09_t1_mesh84.c3b",      "map09_t1_mesh85.c3b",      "map09_t1_mesh86.c3b",
    "map09_t1_mesh87.c3b",      "map09_t1_mesh88.c3b",      "map09_t1_mesh89.c3b",
    "map09_t1_mesh90.c3b",      "map09_t1_mesh91.c3b",      "map09_t1_mesh92.c3b",
    "map09_t1_mesh93.c3b",      "map09_t1_mesh94.c3b",      "map09_t1_mesh95.c3b",
    "map09_t1_mesh96.c3b",      "map09_t1_mesh97.c3b",      "map09_t1_mesh98.c3b",
    "map09_t1_mesh99.c3b",      "map09_t1_mesh100.c3b",     "map09_t1_mesh101.c3b",
    "map09_t1_mesh102.c3b",     "map09_t1_mesh103.c3b",     "map09_t1_mesh104.c3b",
    "map09_t1_mesh105.c3b",     "map09_t1_mesh106.c3b",     "map09_t1_mesh107.c3b",
    "map09_t1_mesh108.c3b",     "map09_t1_mesh109.c3b",     "map09_t1_mesh110.c3b",
    "map09_t1_mesh111.c3b",     "map09_t1_mesh112.c3b",     "map09_t1_mesh113.c3b",
    "map09_t1_mesh114.c3b",     "map09_t1_mesh115.c3b",     "map09_t1_mesh116.c3b",
    "map09_t1_mesh117.c3b",     "map09_t1_mesh118.c3b",     "map09_t1_mesh119.c3b",
    "map09_t1_mesh120.c3b",     "map09_t1_mesh121.c3b",     "map09_t1_mesh122.c3b",
    "map09_t1_mesh123.c3b",     "map09_t1_mesh124.c3b",     "map09_t1_mesh125.c3b",
    "map09_t1_mesh126.c3b",     "map09_t1_mesh127.c3b",     "map09_jumping2_b.c3b",
};

// No row is turned; the empty braces set the whole array to zero.
const float angles[kObjectCount] = {};

// Two grids of ten per line lie between the special rows. Rows 3 to 30 have a spacing of 50 from
// {-225, -225} at z -40, and rows 31 to 157 a spacing of 60 from {-270, -270} at z 0. For row 157
// the offset is 126, so x is -270 + 6 * 60 = 90 and y is -270 + 12 * 60 = 450. The two pads, rows
// 2 and 158, mirror each other in x.
const pf::Float3 positions[kObjectCount] = {
    {0, 0, 0},         {150, 0, 0},       {-48.000053f, -0.064854f, -0.503624f},
    {-225, -225, -40}, {-175, -225, -40}, {-125, -225, -40},
    {-75, -225, -40},  {-25, -225, -40},  {25, -225, -40},
    {75, -225, -40},   {125, -225, -40},  {175, -225, -40},
    {225, -225, -40},  {-225, -175, -40}, {-175, -175, -40},
    {-125, -175, -40}, {-75, -175, -40},  {-25, -175, -40},
    {25, -175, -40},   {75, -175, -40},   {125, -175, -40},
    {175, -175, -40},  {225, -175, -40},  {-225, -125, -40},
    {-175, -125, -40}, {-225, -75, -40},  {-175, -75, -40},
    {-125, -75, -40},  {-75, -75, -40},   {-25, -75, -40},
    {25, -75, -40},    {-270, -270, 0},   {-210, -270, 0},
    {-150, -270, 0},   {-90, -270, 0},    {-30, -270, 0},
    {30, -270, 0},     {90, -270, 0},     {150, -270, 0},
    {210, -270, 0},    {270, -270, 0},    {-270, -210, 0},
    {-210, -210, 0},   {-150, -210, 0},   {-90, -210, 0},
    {-30, -210, 0},    {30, -210, 0},     {90, -210, 0},
    {150, -210, 0},    {210, -210, 0},    {270, -210, 0},
    {-270, -150, 0},   {-210, -150, 0},   {-150, -150, 0},
    {-90, -150, 0},    {-30, -150, 0},    {30, -150, 0},
    {90, -150, 0},     {150, -150, 0},    {210, -150, 0},
    {270, -150, 0},    {-270, -90, 0},    {-210, -90, 0},
    {-150, -90, 0},    {-90, -90, 0},     {-30, -90, 0},
    {30, -90, 0},      {90, -90, 0},      {150, -90, 0},
    {210, -90, 0},     {270, -90, 0},     {-270, -30, 0},
    {-210, -30, 0},    {-150, -30, 0},    {-90, -30, 0},
    {-30, -30, 0},     {30, -30, 0},      {90, -30, 0},
    {150, -30, 0},     {210, -30, 0},     {270, -30, 0},
    {-270, 30, 0},     {-210, 30, 0},     {-150, 30, 0},
    {-90, 30, 0},      {-30, 30, 0},      {30, 30, 0},
    {90, 30, 0},       {150, 30, 0},      {210, 30, 0},
    {270, 30, 0},      {-270, 90, 0},     {-210, 90, 0},
    {-150, 90, 0},     {-90, 90, 0},      {-30, 90, 0},
    {30, 90, 0},       {90, 90, 0},       {150, 90, 0},
    {210, 90, 0},      {270, 90, 0},      {-270, 150, 0},
    {-210, 150, 0},    {-150, 150, 0},    {-90, 150, 0},
    {-30, 150, 0},     {30, 150, 0},      {90, 150, 0},
    {150, 150, 0},     {210, 150, 0},     {270, 150, 0},
    {-270, 210, 0},    {-210, 210, 0},    {-150, 210, 0},
    {-90, 210, 0},     {-30, 210, 0},     {30, 210, 0},
    {90, 210, 0},      {150, 210, 0},     {210, 210, 0},
    {270, 210, 0},     {-270, 270, 0},    {-210, 270, 0},
    {-150, 270, 0},    {-90, 270, 0},     {-30, 270, 0},
    {30, 270, 0},      {90, 270, 0},      {150, 270, 0},
    {210, 270, 0},     {270, 270, 0},     {-270, 330, 0},
    {-210, 330, 0},    {-150, 330, 0},    {-90, 330, 0},
    {-30, 330, 0},     {30, 330, 0},      {90, 330, 0},
    {150, 330, 0},     {210, 330, 0},     {270, 330, 0},
    {-270, 390, 0},    {-210, 390, 0},    {-150, 390, 0},
    {-90, 390, 0},     {-30, 390, 0},     {30, 390, 0},
    {90, 390, 0},      {150, 390, 0},     {210, 390, 0},
    {270, 390, 0},     {-270, 450, 0},    {-210, 450, 0},
    {-150, 450, 0},    {-90, 450, 0},     {-30, 450, 0},
    {30, 450, 0},      {90, 450, 0},      {48.000053f, -0.064854f, -0.503624f},
};

// Set for rows 3 to 30, the glass and wall models whose names end in _s. DoExtraProcess reads this
// table too, so a 1 here also gives the object the see-through look.
const bool skipOpacity[kObjectCount] = {
    0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// Set for the rows whose names end in _b: the two pads, 2 and 158, and meshes 1 to 15 in rows 31
// to 45.
const bool isBase[kObjectCount] = {
    0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
};

// No row skips collision, not even the collision models in rows 0 and 1, which are only hidden.
const bool skipCollision[kObjectCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// Clear for the whole map, the walls included.
const bool camCollision[kObjectCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

namespace
{

// The table name of a row, or empty for a row outside the table.
std::string NameAt(int index)
{
    // The range check comes first, so a bad index never reaches the table. The empty string it
    // yields instead matches neither collision model in DoExtraProcess.
    return index >= 0 && index < kObjectCount ? meshNames[index] : std::string();
}

} // namespace

namespace
{

// The rows of the two jump pads.
bool IsPadRow(int index)
{
    // Fixed positions of map09_jumping1_b and map09_jumping2_b in meshNames. They have to be
    // changed by hand when rows are added or removed before either pad.
    return index == 2 || index == 158;
}

} // namespace

// Copies the jump of the way point that carries the pad's name into the object, then adds the
// sprite and the flat jump direction. The object must not be null. Without a graph, a matching way
// point or jump data it returns early and leaves the object as it was, without a sprite.
void SetUpJumpPad(MapObject* object, const std::string& name, const KV_WAY_POINT::MapWayPoint* graph)
{
    if (graph == nullptr)
        return;
    // The model's file name is the key, extension included, so renaming a pad model here breaks
    // the link unless the way-point data follows.
    const KV_WAY_POINT::WayPoint* point = graph->FindWayPointByJumpingModeName(name.c_str());
    if (point == nullptr || !point->m_pJumpInfor)
        return;
    const KV_WAY_POINT::JumpInfor& stand = *point->m_pJumpInfor;
    // Target, time and speed are taken over unchanged; unlike on the tile-built map, they are not
    // worked out from the distance.
    object->m_vJumpTarget = stand.m_vJumping;
    object->m_fJumpTime = stand.m_fJumpingTime;
    object->m_fJumpSpeed = stand.m_fJumpingSpeed;
    // Used twice below, as the place of the sprite and as the start of the jump direction.
    const pf::Float3 padPoint = MapLooks::PadPoint(object);
    const pf::Float3& d = stand.m_vDirection;
    // Turns the stored direction a quarter turn about the vertical axis and keeps its height: {1,
    // 0, 0} becomes {0, 0, 1}, and {0, 0, 1} becomes {-1, 0, 0}.
    MapLooks::AttachJumpPadSprite(object, MapLooks::kJumpPadFrames, padPoint, pf::Float3(-d.z, d.y, d.x));
    // Height is dropped before normalising, so the direction has unit length within the ground
    // plane. A target {30, 40, 40} away from the pad gives {0.6, 0, 0.8}. The height difference
    // remains in m_vJumpTarget.
    pf::Float3 dir = stand.m_vJumping - padPoint;
    dir.y = 0;
    object->m_vJumpDir = dir.normalized();
}

void Load()
{
    // The tables must have kObjectCount rows in the same order, and DoExtraProcess relies on
    // receiving that same row number.
    MapLoadSystem::CreateMapObjects(11, kObjectCount, meshNames, angles, positions, skipOpacity, isBase,
                                    skipCollision, camCollision, DoExtraProcess);
    // The sky box number does not follow from the slot: slot 11 uses "08".
    MapLoadSystem::InitSkyBox(11, "08");
}

// The three checks are independent of each other, but with the present tables no row meets more
// than one: rows 0 and 1 are hidden, 2 and 158 become pads, and 3 to 30 become glass. Other rows
// pass through unchanged.
void DoExtraProcess(MapObject* object, int index)
{
    const std::string name = NameAt(index);
    // Matched by name rather than by row, so these two models may move within the table.
    if (name == "map09_collision01.c3b" || name == "map09_collision02.c3b")
        MapLooks::HideCollisionModel(object);
    // The row decides whether the object is a pad, and the name then finds its way point. The
    // graph is fetched only for pad rows and may be null, which SetUpJumpPad accepts.
    if (IsPadRow(index))
        SetUpJumpPad(object, name, KV_WAY_POINT::MapWayPointMgr::GetOrCreate()->GetCurrentMapWayPoint());
    // The bounds are tested before skipOpacity is read, since index comes from the caller. The
    // walls in rows 25 to 30 are treated like the glass here, because the table marks both.
    if (index >= 0 && index < kObjectCount && skipOpacity[index])
        MapLooks::SetSeeThroughGlass(object, 144);
}

} // namespace Map09
