/*
 * Builds the arena of slot 3 from constant tables and prepares its special models. Load passes the
 * tables and DoExtraProcess to the map loader; the callback sorts a row by its mesh name into jump
 * pad, see-through model, team bottle or nothing special. A bottle's row is kept in
 * teamBottleIndex, so that Reset can find the object again in the slot's list and hand its sprite
 * back to the can mode. Reset therefore relies on an earlier load. Can places and bottle boxes
 * come from fixed tables, read only after the team and can numbers have been checked.
 */
#include "Map/Map04.h"

#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/ArenaMapFiles.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Mode/ModeMgr.h"
#include "System/MapLoadSystem.h"

#include "pf/Device.h"

#include <cstdint>
#include <string>

namespace Map04
{
namespace
{

// Rows 0-5 are the jump pads, 6 and 7 the team bottles, 8-10 and 70-73 the see-through models.
// DoExtraProcess tells them apart by these names, so a renamed mesh also needs a change in
// jumpingSpotNames, kSeeThroughKeys or kTeamBottle.
const char* const kMeshNames[kObjectCount] = {
    "map04_jumping_1_02_b.c3b",
    "map04_jumping_1_01_b.c3b",
    "map04_jumping_1_04_b.c3b",
    "map04_jumping_1_03_b.c3b",
    "map04_jumping_1_05_b.c3b",
    "map04_jumping_1_06_b.c3b",
    "map04_bottle01_2.c3b",
    "map04_bottle02_2.c3b",
    "map04_bottle01_1_s.c3b",
    "map04_bottle02_1_s.c3b",
    "glass01_s.c3b",
    "map04_01_mesh9.c3b",
    "map04_01_mesh8.c3b",
    "map04_01_mesh7.c3b",
    "map04_01_mesh6.c3b",
    "map04_01_mesh5.c3b",
    "map04_01_mesh4_b.c3b",
    "map04_01_mesh3_b.c3b",
    "map04_01_mesh2_b.c3b",
    "map04_01_mesh1_b.c3b",
    "map04_02_mesh50.c3b",
    "map04_02_mesh49.c3b",
    "map04_02_mesh48.c3b",
    "map04_02_mesh47.c3b",
    "map04_02_mesh46.c3b",
    "map04_02_mesh45.c3b",
    "map04_02_mesh44.c3b",
    "map04_02_mesh43.c3b",
    "map04_02_mesh42.c3b",
    "map04_02_mesh41.c3b",
    "map04_02_mesh40.c3b",
    "map04_02_mesh39.c3b",
    "map04_02_mesh38.c3b",
    "map04_02_mesh37.c3b",
    "map04_02_mesh36.c3b",
    "map04_02_mesh35.c3b",
    "map04_02_mesh34.c3b",
    "map04_02_mesh33.c3b",
    "map04_02_mesh32.c3b",
    "map04_02_mesh31.c3b",
    "map04_02_mesh30.c3b",
    "map04_02_mesh29.c3b",
    "map04_02_mesh28.c3b",
    "map04_02_mesh27.c3b",
    "map04_02_mesh26.c3b",
    "map04_02_mesh25.c3b",
    "map04_02_mesh24.c3b",
    "map04_02_mesh23.c3b",
    "map04_02_mesh22.c3b",
    "map04_02_mesh21.c3b",
    "map04_02_mesh20.c3b",
    "map04_02_mesh19.c3b",
    "map04_02_mesh18.c3b",
    "map04_02_mesh17.c3b",
    "map04_02_mesh16.c3b",
    "map04_02_mesh15.c3b",
    "map04_02_mesh14.c3b",
    "map04_02_mesh13.c3b",
    "map04_02_mesh12.c3b",
    "map04_02_mesh11.c3b",
    "map04_02_mesh10.c3b",
    "map04_02_mesh9.c3b",
    "map04_02_mesh8.c3b",
    "map04_02_mesh7.c3b",
    "map04_02_mesh6.c3b",
    "map04_02_mesh5.c3b",
    "map04_02_mesh4.c3b",
    "map04_02_mesh3.c3b",
    "map04_02_mesh2.c3b",
    "map04_02_mesh1.c3b",
    "glass02_s.c3b",
    "glass03_s.c3b",
    "glass04_s.c3b",
    "glass05_s.c3b",
};

// The empty initialiser sets every angle to zero.
const float kAngles[kObjectCount] = {};

// Only the two team bottles stand off the origin; every other model holds its own place.
const pf::Float3 kPositions[kObjectCount] = {
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {-777.64f, 0.000003f, -153.492f},
    {777.64f, 0.000003f, -153.492f},
};

// Set for rows 8-10 and 70-73, which are exactly the names that kSeeThroughKeys matches. A new
// see-through model needs both its flag here and a matching name.
const bool kSkipOpacity[kObjectCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1,
};

// Set for the pads and bottles in rows 0-9 and for rows 16-19, map04_01_mesh4_b to
// map04_01_mesh1_b.
const bool kIsBase[kObjectCount] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// No row sets this flag, nor the one in the table below.
const bool kSkipCollision[kObjectCount] = {};

const bool kCamCollision[kObjectCount] = {};

// Load and Reset must use the same slot, or Reset would look for the bottles in another map's
// list.
constexpr unsigned char kSlot = 3;
constexpr const char* kLogTag = "Map04";
// Indexed by team and compared as whole names, so map04_bottle01_1_s.c3b is not taken for team 0's
// bottle.
constexpr const char* kTeamBottle[2] = {"map04_bottle01_2.c3b", "map04_bottle02_2.c3b"};
// Parts of a name that make the model see-through for good, tested in this order.
constexpr const char* kSeeThroughKeys[] = {"map04_bottle01_1_s", "map04_bottle02_1_s", "glass"};
// Out of a greatest value of 255, so a little under half.
constexpr std::uint8_t kSeeThroughOpacity = 120;

} // namespace

// The public names are pointers to the tables above, not arrays, so sizeof cannot give their
// length; kObjectCount is the number of rows in each.
const char* const* const meshNames = kMeshNames;
const float* const angles = kAngles;
const pf::Float3* const positions = kPositions;
const bool* const skipOpacity = kSkipOpacity;
const bool* const isBase = kIsBase;
const bool* const skipCollision = kSkipCollision;
const bool* const camCollision = kCamCollision;

// The four jumpingSpot arrays share one pad number. It is not the load row: pad 0 is
// map04_jumping_1_01_b.c3b, which stands in row 1, while row 0 holds pad 1.
const std::string jumpingSpotNames[kPadCount] = {
    "map04_jumping_1_01_b.c3b", "map04_jumping_1_02_b.c3b", "map04_jumping_1_03_b.c3b",
    "map04_jumping_1_04_b.c3b", "map04_jumping_1_05_b.c3b", "map04_jumping_1_06_b.c3b",
};
// The ground pads throw up onto the two ends, the pads at the ends' inner edges onto the top.
const pf::Float3 jumpingSpotPoints[kPadCount][2] = {
    {{-78.446f, 0.3221f, -73.06373f}, {-98.446f, 48.2194f, -73.06373f}},
    {{-78.446f, 0.3221f, 72.2077f}, {-98.446f, 48.2194f, 72.2077f}},
    {{78.446f, 0.3221f, -73.06373f}, {98.446f, 48.2194f, -73.06373f}},
    {{78.446f, 0.3221f, 72.2077f}, {98.446f, 48.2194f, 72.2077f}},
    {{-101.97329f, 48.5416f, 1.103722f}, {-81.97329f, 103.2648f, 1.103722f}},
    {{101.97329f, 48.5416f, 1.103722f}, {81.97329f, 103.2648f, 1.103722f}},
};
const pf::Float3 jumpingSpotDirs[kPadCount] = {{0, 0, -1}, {0, 0, -1}, {0, 0, 1},
                                               {0, 0, 1},  {0, 0, 1},  {0, 0, -1}};
const float jumpingSpotParams[kPadCount][2] = {{-0.4f, 0.4f}, {-0.4f, 0.4f}, {-0.4f, 0.4f},
                                               {-0.4f, 0.4f}, {-0.4f, 0.4f}, {-0.4f, 0.4f}};

// A pad is known by its whole name on whatever row it stands.
const ArenaMapFiles::JumpPads pads = {
    nullptr,
    kObjectCount,
    jumpingSpotNames,
    kPadCount,
    jumpingSpotPoints,
    jumpingSpotDirs,
    jumpingSpotParams,
    ArenaMapFiles::kPadFrames,
    ArenaMapFiles::kPadScale,
};

// Written through SetTeamBottleIndex during loading and read by Reset. With the present table a
// load leaves 6 and 7 here; the starting value 0 is a jump pad's row, not a bottle's.
int teamBottleIndex[2] = {0, 0};

void Load()
{
    MapLoadSystem::CreateMapObjects(kSlot, kObjectCount, meshNames, angles, positions, skipOpacity, isBase,
                                    skipCollision, camCollision, DoExtraProcess);
    MapLoadSystem::InitSkyBox(kSlot, "04");
}

void DoExtraProcess(MapObject* object, int index)
{
    // The range check has to come before meshNames is read with this index.
    if (object == nullptr || index < 0 || index >= kObjectCount)
        return;
    const std::string name = meshNames[index];
    // A result of 0 or more means the row was a pad and has been dealt with.
    if (ArenaMapFiles::DoJumpPadStep(pads, object, index, name) >= 0)
        return;
    // A key may stand anywhere in the name, so "glass" alone covers glass01_s.c3b to
    // glass05_s.c3b. The bottle keys include "_1_s", which keeps the team bottles, whose names end
    // in "_2.c3b", out of this branch.
    for (const char* key : kSeeThroughKeys)
        if (name.find(key) != std::string::npos)
        {
            ArenaMapFiles::SetSeeThrough(object, kSeeThroughOpacity);
            return;
        }
    for (unsigned short team = 0; team < 2; ++team)
    {
        if (name != kTeamBottle[team])
            continue;
        // Only team 1's bottle is tinted; team 0's keeps the colour it was loaded with.
        if (team == 1 && object->m_pSpr3d != nullptr)
            object->m_pSpr3d->setColor(pf::Color3B::TORMO);
        // The mode gets the sprite now, and the row is recorded so that Reset can repeat the
        // handover without searching by name.
        Mode::Mgr::GetCaptureSarn()->SetSarnSprite(team, object->m_pSpr3d);
        SetTeamBottleIndex(team, index);
        return;
    }
}

// Gives the can mode the bottle sprites again without reloading the map. It does nothing when the
// slot has no object list.
void Reset()
{
    CPList* objects = Cloud::MapData::GetMapObjects(kSlot);
    if (objects == nullptr)
        return;
    // A recorded row is also the position in the list. A team whose position yields no object is
    // skipped, and the other team is still served.
    for (unsigned short team = 0; team < 2; ++team)
        if (auto* bottle = static_cast<MapObject*>(objects->GetAt(teamBottleIndex[team])))
            Mode::Mgr::GetCaptureSarn()->SetSarnSprite(team, bottle->m_pSpr3d);
}

void SetTeamBottleIndex(unsigned short team, int index)
{
    // The type is unsigned, so this one comparison covers the whole range.
    if (team < 2)
        teamBottleIndex[team] = index;
    else
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "SetTeamBottleIndex: team %u is not 0 or 1",
                                 static_cast<unsigned int>(team));
}

const pf::Float3& GetSarnCanPos(int team, int can)
{
    // Each team's cans stand at the other team's end, just beyond that team's bottle.
    static const pf::Float3 table[2][ArenaMapFiles::kCansPerTeam] = {
        {{262.1f, 48.2195f, -72.06f},
         {262.1f, 48.2195f, -44.48f},
         {262.1f, 48.2195f, 72.06f},
         {262.1f, 48.2195f, 44.48f}},
        {{-262.1f, 48.2195f, -72.06f},
         {-262.1f, 48.2195f, -44.48f},
         {-262.1f, 48.2195f, 72.06f},
         {-262.1f, 48.2195f, 44.48f}},
    };
    // The check comes first, so the table is not read with a team or can outside it; kNoCan is
    // returned instead.
    return ArenaMapFiles::IsCan(team, can, kLogTag) ? table[team][can] : ArenaMapFiles::kNoCan;
}

const float* GetSarnBottleSize(unsigned char team)
{
    // Least x, greatest x, least y, greatest y, least z, greatest z: each around its team's bottle.
    static const float table[2][6] = {
        {-260.18372f, -237.5058f, 41.267f, 70.1311f, -11.339001f, 11.339001f},
        {237.5058f, 260.18372f, 41.267f, 70.1311f, -11.339001f, 11.339001f},
    };
    // The two boxes mirror each other in x, which swaps least and greatest: -260.18372 to
    // -237.5058 for team 0 becomes 237.5058 to 260.18372 for team 1. Other teams get null, so the
    // caller has to check before reading the six values.
    return ArenaMapFiles::IsBottleTeam(team, kLogTag) ? table[team] : nullptr;
}

} // namespace Map04
