/*
 * Builds the capture arena from parallel row tables and wires its special objects to the game.
 * Load passes the tables on together with DoExtraProcess, which picks pads, shells and fill models
 * by mesh name: pads get a launch and a marker, shells are measured into the delivery boxes, and
 * fills go to the can mode with their rows recorded. Reset later finds the fills again through
 * those rows, so it relies on a build having run before it. The remaining functions answer lookups
 * on can places and delivery boxes.
 */
#include "Map/Map29.h"

#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/ArenaMapFiles.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/UtilMap.h"
#include "Mode/ModeMgr.h"
#include "System/MapLoadSystem.h"

#include "pf/Device.h"

#include <cstdint>

namespace Map29
{
namespace
{

// Rows 0-3 are the pads (not in the order of their numbers), 4-7 the two bottles, each a fill model and its
// shell, 8-10 the floors and 11-60 the scenery the camera stops at.
const char* const kMeshNames[kObjectCount] = {
    "map29_jumping_1_02_b.c3b", "map29_jumping_1_03_b.c3b", "map29_jumping_1_01_b.c3b",
    "map29_jumping_1_04_b.c3b", "map29_bottle01_1.c3b",     "map29_bottle01_1_s.c3b",
    "map29_bottle01_2.c3b",     "map29_bottle01_2_s.c3b",   "map29_t1_mesh53_b.c3b",
    "map29_t1_mesh52_b.c3b",    "map29_t1_mesh51_b.c3b",    "map29_t1_mesh50_cam.c3b",
    "map29_t1_mesh49_cam.c3b",  "map29_t1_mesh48_cam.c3b",  "map29_t1_mesh47_cam.c3b",
    "map29_t1_mesh46_cam.c3b",  "map29_t1_mesh45_cam.c3b",  "map29_t1_mesh44_cam.c3b",
    "map29_t1_mesh43_cam.c3b",  "map29_t1_mesh42_cam.c3b",  "map29_t1_mesh41_cam.c3b",
    "map29_t1_mesh40_cam.c3b",  "map29_t1_mesh39_cam.c3b",  "map29_t1_mesh38_cam.c3b",
    "map29_t1_mesh37_cam.c3b",  "map29_t1_mesh36_cam.c3b",  "map29_t1_mesh35_cam.c3b",
    "map29_t1_mesh34_cam.c3b",  "map29_t1_mesh33_cam.c3b",  "map29_t1_mesh32_cam.c3b",
    "map29_t1_mesh31_cam.c3b",  "map29_t1_mesh30_cam.c3b",  "map29_t1_mesh29_cam.c3b",
    "map29_t1_mesh28_cam.c3b",  "map29_t1_mesh27_cam.c3b",  "map29_t1_mesh26_cam.c3b",
    "map29_t1_mesh25_cam.c3b",  "map29_t1_mesh24_cam.c3b",  "map29_t1_mesh23_cam.c3b",
    "map29_t1_mesh22_cam.c3b",  "map29_t1_mesh21_cam.c3b",  "map29_t1_mesh20_cam.c3b",
    "map29_t1_mesh19_cam.c3b",  "map29_t1_mesh18_cam.c3b",  "map29_t1_mesh17_cam.c3b",
    "map29_t1_mesh16_cam.c3b",  "map29_t1_mesh15_cam.c3b",  "map29_t1_mesh14_cam.c3b",
    "map29_t1_mesh13_cam.c3b",  "map29_t1_mesh12_cam.c3b",  "map29_t1_mesh11_cam.c3b",
    "map29_t1_mesh10_cam.c3b",  "map29_t1_mesh9_cam.c3b",   "map29_t1_mesh8_cam.c3b",
    "map29_t1_mesh7_cam.c3b",   "map29_t1_mesh6_cam.c3b",   "map29_t1_mesh5_cam.c3b",
    "map29_t1_mesh4_cam.c3b",   "map29_t1_mesh3_cam.c3b",   "map29_t1_mesh2_cam.c3b",
    "map29_t1_mesh1_cam.c3b",
};

// Rows 0-7 stand where the map's artwork puts them; the scenery rows (invented) hold their models' places in
// the models themselves and stand at the origin.
const pf::Float3 kPositions[kObjectCount] = {
    {40, -520, -0.503f},
    {520, -40, -0.503f},
    {-520, 40, -0.503f},
    {-40, 520, -0.503f},
    {-505, -390, -2.733f},
    {-505, -390, -23.3f},
    {505, 390, -2.733f},
    {505, 390, -23.3f},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
};
// The empty initialiser makes every entry 0, so no object is turned.
const float kAngles[kObjectCount] = {};

// Fills the per-row switches from row ranges instead of long literal lists. The ranges follow the
// order of kMeshNames, so moving a row there means adjusting the constructor too.
struct Flags
{
    bool skipOpacity[kObjectCount] = {};
    bool isBase[kObjectCount] = {};
    // No row sets this one; it stays false throughout.
    bool skipCollision[kObjectCount] = {};
    bool camCollision[kObjectCount] = {};
    bool isJumpingSpot[kObjectCount] = {};

    Flags()
    {
        // Pads, bottles and floors.
        for (int row = 0; row <= 10; ++row)
            isBase[row] = true;
        for (int row = 11; row < kObjectCount; ++row)
            camCollision[row] = true;
        // The two shells; DoExtraProcess sets the same switch on the objects themselves.
        skipOpacity[5] = skipOpacity[7] = true;
        for (int row = 0; row <= 3; ++row)
            isJumpingSpot[row] = true;
    }
};
const Flags kFlags;

// By pad number: the model name, the direction its marker faces, its two jump parameters. A pad throws
// along (d.z, 0, -d.x), the marker's first axis.
struct Pad
{
    // Compared with the row's mesh name, so the spelling must match kMeshNames.
    const char* name;
    pf::Float3 direction;
    float params[2];
};
// Ordered by pad number, whereas rows 0-3 hold pads 02, 03, 01 and 04. A row must therefore not be
// used as an index here; DoExtraProcess searches by name.
const Pad kPads[kPadCount] = {
    {"map29_jumping_1_01_b.c3b", {-1, 0, 0}, {-0.4f, 0.5f}},
    {"map29_jumping_1_02_b.c3b", {0, 0, 1}, {-0.4f, 0.5f}},
    {"map29_jumping_1_03_b.c3b", {1, 0, 0}, {-0.4f, 0.5f}},
    {"map29_jumping_1_04_b.c3b", {0, 0, -1}, {-0.4f, 0.5f}},
};
constexpr float kPadLift = 0.3221f;
// Distance from launch point to target; it holds exactly because each direction in kPads has
// length 1.
constexpr float kPadReach = 10;
constexpr float kMarkerScale = 0.13f;

constexpr unsigned char kSlot = 27;
constexpr const char* kLogTag = "Map29";
// In this table and the next the index is the team number.
constexpr const char* kShells[2] = {"map29_bottle01_1_s.c3b", "map29_bottle01_2_s.c3b"};
constexpr const char* kFills[2] = {"map29_bottle01_1.c3b", "map29_bottle01_2.c3b"};
// Out of 255, so a little under half opaque.
constexpr std::uint8_t kShellOpacity = 120;

// Turns the marker's direction a quarter turn about the vertical axis to get the launch direction.
// Pad 01 faces (-1, 0, 0), so it launches along (0, 0, 1) and its target lies 10 further along z.
// The start is read from the sprite, which must already stand at its final place.
void SetUpPad(MapObject* object, const Pad& pad)
{
    const pf::Float3& d = pad.direction;
    const pf::Float3 launch(d.z, 0, -d.x);
    // Lifted above the sprite's position; jump start and marker share this point.
    const pf::Float3 point = object->m_pSpr3d->getPosition3D() + pf::Float3(0, kPadLift, 0);
    const pf::Float3 target = point + launch * kPadReach;
    UtilMap::SetJumpingObjectProperties(object, point, target, pad.params[0], pad.params[1]);
    object->m_pEffect =
        UtilMap::CreateAniSprite3D("effect1_a4.pvr.ccz", ArenaMapFiles::kPadFrames, kMarkerScale, point, d,
                                   pf::Float3(0, 1, 0), pf::Float2(0, 0.8f));
}

// The team's delivery box: the shell's box as placed, widened on every side.
void MeasureShell(MapObject* object, unsigned short team)
{
    const pf::Box3& box = object->m_pSpr3d->getWorldBox();
    // Minimum and maximum alternate per axis, the order the header promises to readers of size.
    // With a margin of 7, a shell reaching from x = 150 to 170 is stored as 143 and 177.
    float* out = size[team];
    out[0] = box.min.x - offset;
    out[1] = box.max.x + offset;
    out[2] = box.min.y - offset;
    out[3] = box.max.y + offset;
    out[4] = box.min.z - offset;
    out[5] = box.max.z + offset;
}

} // namespace

// The header's extern declarations give these const pointers external linkage; a const at
// namespace scope would otherwise be visible in this file alone.
const char* const* const meshNames = kMeshNames;
const float* const angles = kAngles;
const pf::Float3* const positions = kPositions;
const bool* const skipOpacity = kFlags.skipOpacity;
const bool* const isBase = kFlags.isBase;
const bool* const skipCollision = kFlags.skipCollision;
const bool* const camCollision = kFlags.camCollision;
const bool* const isJumpingSpot = kFlags.isJumpingSpot;

// Applied while a shell is being measured, so a changed value reaches the stored boxes only with
// the next build.
float offset = 7;
float size[2][6] = {};
int teamBottleIndex[2] = {0, 0};

void Load()
{
    // The four switch tables have the same type, so the compiler would not notice two of them
    // swapped. isJumpingSpot is not passed; the callback reads it directly.
    MapLoadSystem::CreateMapObjects(kSlot, kObjectCount, meshNames, angles, positions, skipOpacity, isBase,
                                    skipCollision, camCollision, DoExtraProcess);
    MapLoadSystem::InitSkyBox(kSlot, "04");
}

void DoExtraProcess(MapObject* object, int row)
{
    // A row whose model did not load keeps its place in the list and gets nothing here.
    if (object == nullptr || object->m_pSpr3d == nullptr || row < 0 || row >= kObjectCount)
        return;
    // A std::string makes the comparisons below compare text rather than pointers.
    const std::string name = meshNames[row];
    if (isJumpingSpot[row])
        for (const Pad& pad : kPads)
            if (name == pad.name)
            {
                SetUpPad(object, pad);
                // Leaves only the pad search. A pad row still runs through the two loops below,
                // where its name matches nothing.
                break;
            }
    for (unsigned short team = 0; team < 2; ++team)
        if (name == kShells[team])
        {
            MeasureShell(object, team);
            object->m_bSkipOpacity = true;
            object->m_pSpr3d->setOpacity(kShellOpacity);
            object->m_pSpr3d->setDepthSortNearest(true);
            return;
        }
    for (unsigned short team = 0; team < 2; ++team)
        if (name == kFills[team])
        {
            if (team == 1)
                object->m_pSpr3d->setColor(pf::Color3B::TORMO);
            Mode::Mgr::GetCaptureSarn()->SetSarnSprite(team, object->m_pSpr3d);
            // Records the row, not the object, so that Reset can look up whatever object holds
            // that place then: row 4 for team 0, row 6 for team 1.
            SetTeamBottleIndex(team, row);
            return;
        }
}

// Run it after a build: until then both indices are 0, which is the row of a pad. A team whose
// object or model is absent is passed over.
void Reset()
{
    for (unsigned short team = 0; team < 2; ++team)
        if (MapObject* fill = ArenaMapFiles::RememberedObject(kSlot, teamBottleIndex[team], kObjectCount))
            if (fill->m_pSpr3d != nullptr)
                Mode::Mgr::GetCaptureSarn()->SetSarnSprite(team, fill->m_pSpr3d);
}

void SetTeamBottleIndex(unsigned short team, int row)
{
    if (team < 2)
        teamBottleIndex[team] = row;
    else
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "SetTeamBottleIndex: team %u is not 0 or 1",
                                 static_cast<unsigned int>(team));
}

// Team 1's places are team 0's with x and z negated. Can order is not order along the line: cans 0
// and 2 stand 18.5 to either side of z = 124.5, cans 1 and 3 stand 33.5 away. The bot routes
// repeat some of these coordinates as literals, so both have to change together.
const pf::Float3& GetSarnCanPos(int team, int can)
{
    // Each team's cans stand in a line beside the other team's bottle.
    static const pf::Float3 table[2][ArenaMapFiles::kCansPerTeam] = {
        {{162, 0, 143}, {162, 0, 158}, {162, 0, 106}, {162, 0, 91}},
        {{-162, 0, -143}, {-162, 0, -158}, {-162, 0, -106}, {-162, 0, -91}},
    };
    // The check runs before the indexing, so the table is read only with accepted numbers.
    return ArenaMapFiles::IsCan(team, can, kLogTag) ? table[team][can] : ArenaMapFiles::kNoCan;
}

const float* GetSarnBottleSize(unsigned char team)
{
    // Points at the live array, not a copy, so the six values change with the next build.
    return ArenaMapFiles::IsBottleTeam(team, kLogTag) ? size[team] : nullptr;
}

bool CheckAIJumpCondition(const UserInfor& /*user*/)
{
    return false;
}

} // namespace Map29
