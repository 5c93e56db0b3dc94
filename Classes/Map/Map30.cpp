/*
 * Describes the escort arena through parallel row tables and leaves the handling of its bottles to
 * the shared EscortBottles code. Load passes the tables on together with DoExtraProcess, which
 * adds the row's mesh name and forwards the object with this map's bottle description. Reset and
 * SetTeamBottleIndex forward with that same description, so all three work on one set of names and
 * one teamBottleIndex array. GetSnailMovePoint stands apart and supplies a fixed path.
 */
#include "Map/Map30.h"

#include "Map/EscortBottles.h"
#include "Map/MapObject.h"
#include "System/MapLoadSystem.h"

#include <string>

namespace Map30
{

// Used both for building the objects and in the bottle description; the two have to name the same
// slot, which is why they share this constant.
constexpr unsigned char kSlot = 28;

// Rows 0-2 the floors, 3-102 the scenery, 103-108 the two team bottles with their see-through parts; bottle
// 01 is the first team's, bottle 02 the second team's, "_1" the fill the escort mode scales.
const char* const meshNames[kObjectCount] = {
    "map30_t1_mesh2_b.c3b",     "map30_t1_mesh1_b.c3b",     "map30_t1_mesh3_b.c3b",
    "map30_t1_mesh4_cam.c3b",   "map30_t1_mesh5_cam.c3b",   "map30_t1_mesh6_cam.c3b",
    "map30_t1_mesh7_cam.c3b",   "map30_t1_mesh8_cam.c3b",   "map30_t1_mesh9_cam.c3b",
    "map30_t1_mesh10_cam.c3b",  "map30_t1_mesh11_cam.c3b",  "map30_t1_mesh12_cam.c3b",
    "map30_t1_mesh13_cam.c3b",  "map30_t1_mesh14_cam.c3b",  "map30_t1_mesh15_cam.c3b",
    "map30_t1_mesh16_cam.c3b",  "map30_t1_mesh17_cam.c3b",  "map30_t1_mesh18_cam.c3b",
    "map30_t1_mesh19_cam.c3b",  "map30_t1_mesh20_cam.c3b",  "map30_t1_mesh21_cam.c3b",
    "map30_t1_mesh22_cam.c3b",  "map30_t1_mesh23_cam.c3b",  "map30_t1_mesh24_cam.c3b",
    "map30_t1_mesh25_cam.c3b",  "map30_t1_mesh26_cam.c3b",  "map30_t1_mesh27_cam.c3b",
    "map30_t1_mesh28_cam.c3b",  "map30_t1_mesh29_cam.c3b",  "map30_t1_mesh30_cam.c3b",
    "map30_t1_mesh31_cam.c3b",  "map30_t1_mesh32_cam.c3b",  "map30_t1_mesh33_cam.c3b",
    "map30_t1_mesh34_cam.c3b",  "map30_t1_mesh35_cam.c3b",  "map30_t1_mesh36_cam.c3b",
    "map30_t1_mesh37_cam.c3b",  "map30_t1_mesh38_cam.c3b",  "map30_t1_mesh39_cam.c3b",
    "map30_t1_mesh40_cam.c3b",  "map30_t1_mesh41_cam.c3b",  "map30_t1_mesh42_cam.c3b",
    "map30_t1_mesh43_cam.c3b",  "map30_t1_mesh44_cam.c3b",  "map30_t1_mesh45_cam.c3b",
    "map30_t1_mesh46_cam.c3b",  "map30_t1_mesh47_cam.c3b",  "map30_t1_mesh48_cam.c3b",
    "map30_t1_mesh49_cam.c3b",  "map30_t1_mesh50_cam.c3b",  "map30_t1_mesh51_cam.c3b",
    "map30_t1_mesh52_cam.c3b",  "map30_t1_mesh53_cam.c3b",  "map30_t1_mesh54_cam.c3b",
    "map30_t1_mesh55_cam.c3b",  "map30_t1_mesh56_cam.c3b",  "map30_t1_mesh57_cam.c3b",
    "map30_t1_mesh58_cam.c3b",  "map30_t1_mesh59_cam.c3b",  "map30_t1_mesh60_cam.c3b",
    "map30_t1_mesh61_cam.c3b",  "map30_t1_mesh62_cam.c3b",  "map30_t1_mesh63_cam.c3b",
    "map30_t1_mesh64_cam.c3b",  "map30_t1_mesh65_cam.c3b",  "map30_t1_mesh66_cam.c3b",
    "map30_t1_mesh67_cam.c3b",  "map30_t1_mesh68_cam.c3b",  "map30_t1_mesh69_cam.c3b",
    "map30_t1_mesh70_cam.c3b",  "map30_t1_mesh71_cam.c3b",  "map30_t1_mesh72_cam.c3b",
    "map30_t1_mesh73_cam.c3b",  "map30_t1_mesh74_cam.c3b",  "map30_t1_mesh75_cam.c3b",
    "map30_t1_mesh76_cam.c3b",  "map30_t1_mesh77_cam.c3b",  "map30_t1_mesh78_cam.c3b",
    "map30_t1_mesh79_cam.c3b",  "map30_t1_mesh80_cam.c3b",  "map30_t1_mesh81_cam.c3b",
    "map30_t1_mesh82_cam.c3b",  "map30_t1_mesh83_cam.c3b",  "map30_t1_mesh84_cam.c3b",
    "map30_t1_mesh85_cam.c3b",  "map30_t1_mesh86_cam.c3b",  "map30_t1_mesh87_cam.c3b",
    "map30_t1_mesh88_cam.c3b",  "map30_t1_mesh89_cam.c3b",  "map30_t1_mesh90_cam.c3b",
    "map30_t1_mesh91_cam.c3b",  "map30_t1_mesh92_cam.c3b",  "map30_t1_mesh93_cam.c3b",
    "map30_t1_mesh94_cam.c3b",  "map30_t1_mesh95_cam.c3b",  "map30_t1_mesh96_cam.c3b",
    "map30_t1_mesh97_cam.c3b",  "map30_t1_mesh98_cam.c3b",  "map30_t1_mesh99_cam.c3b",
    "map30_t1_mesh100_cam.c3b", "map30_t1_mesh101_cam.c3b", "map30_t1_mesh102_cam.c3b",
    "map30_t1_mesh103_cam.c3b", "map30_bottle01_1.c3b",     "map30_bottle02_1b_s.c3b",
    "map30_bottle01_1b_s.c3b",  "map30_bottle02_1a_s.c3b",  "map30_bottle01_1a_s.c3b",
    "map30_bottle02_1.c3b",
};

// Every entry is 0, so no object is turned. All the tables are read by the same row number, which
// means that inserting or moving a row in meshNames calls for the same change in positions and in
// the switch tables.
const float angles[kObjectCount] = {};

// Table units: the world stands at (x, -z, y) * 0.32. The floors are placed at the origin; the scenery
// rows stand on a grid below the ground at invented places, out of every route (the sample book has models
// only for the four walls of rows 3-6, which reach up from the ground wherever they are placed).
const pf::Float3 positions[kObjectCount] = {
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {-450, -450, 30},
    {-350, -450, 30},
    {-250, -450, 30},
    {-150, -450, 30},
    {-50, -450, 30},
    {50, -450, 30},
    {150, -450, 30},
    {250, -450, 30},
    {350, -450, 30},
    {450, -450, 30},
    {-450, -350, 30},
    {-350, -350, 30},
    {-250, -350, 30},
    {-150, -350, 30},
    {-50, -350, 30},
    {50, -350, 30},
    {150, -350, 30},
    {250, -350, 30},
    {350, -350, 30},
    {450, -350, 30},
    {-450, -250, 30},
    {-350, -250, 30},
    {-250, -250, 30},
    {-150, -250, 30},
    {-50, -250, 30},
    {50, -250, 30},
    {150, -250, 30},
    {250, -250, 30},
    {350, -250, 30},
    {450, -250, 30},
    {-450, -150, 30},
    {-350, -150, 30},
    {-250, -150, 30},
    {-150, -150, 30},
    {-50, -150, 30},
    {50, -150, 30},
    {150, -150, 30},
    {250, -150, 30},
    {350, -150, 30},
    {450, -150, 30},
    {-450, -50, 30},
    {-350, -50, 30},
    {-250, -50, 30},
    {-150, -50, 30},
    {-50, -50, 30},
    {50, -50, 30},
    {150, -50, 30},
    {250, -50, 30},
    {350, -50, 30},
    {450, -50, 30},
    {-450, 50, 30},
    {-350, 50, 30},
    {-250, 50, 30},
    {-150, 50, 30},
    {-50, 50, 30},
    {50, 50, 30},
    {150, 50, 30},
    {250, 50, 30},
    {350, 50, 30},
    {450, 50, 30},
    {-450, 150, 30},
    {-350, 150, 30},
    {-250, 150, 30},
    {-150, 150, 30},
    {-50, 150, 30},
    {50, 150, 30},
    {150, 150, 30},
    {250, 150, 30},
    {350, 150, 30},
    {450, 150, 30},
    {-450, 250, 30},
    {-350, 250, 30},
    {-250, 250, 30},
    {-150, 250, 30},
    {-50, 250, 30},
    {50, 250, 30},
    {150, 250, 30},
    {250, 250, 30},
    {350, 250, 30},
    {450, 250, 30},
    {-450, 350, 30},
    {-350, 350, 30},
    {-250, 350, 30},
    {-150, 350, 30},
    {-50, 350, 30},
    {50, 350, 30},
    {150, 350, 30},
    {250, 350, 30},
    {350, 350, 30},
    {450, 350, 30},
    {-450, 450, 30},
    {-350, 450, 30},
    {-250, 450, 30},
    {-150, 450, 30},
    {-50, 450, 30},
    {50, 450, 30},
    {150, 450, 30},
    {250, 450, 30},
    {350, 450, 30},
    {450, 450, 30},
    {-45.181f, -2.796f, -2.658f},
    {45.028f, 23.028f, -6.821f},
    {-45.181f, -22.981f, -6.821f},
    {45.028f, 2.843f, -23.225f},
    {-45.181f, -2.796f, -23.225f},
    {45.028f, 2.843f, -2.658f},
};
// The see-through bottle parts.
const bool skipOpacity[kObjectCount] = {
    false, false, false, false, false, false, false, false, false, false, false, false, false, false,
    false, false, false, false, false, false, false, false, false, false, false, false, false, false,
    false, false, false, false, false, false, false, false, false, false, false, false, false, false,
    false, false, false, false, false, false, false, false, false, false, false, false, false, false,
    false, false, false, false, false, false, false, false, false, false, false, false, false, false,
    false, false, false, false, false, false, false, false, false, false, false, false, false, false,
    false, false, false, false, false, false, false, false, false, false, false, false, false, false,
    false, false, false, false, false, false, true,  true,  true,  true,
};
// The floors and the bottles.
const bool isBase[kObjectCount] = {
    true,  true,  true,  false, false, false, false, false, false, false, false, false, false, false,
    false, false, false, false, false, false, false, false, false, false, false, false, false, false,
    false, false, false, false, false, false, false, false, false, false, false, false, false, false,
    false, false, false, false, false, false, false, false, false, false, false, false, false, false,
    false, false, false, false, false, false, false, false, false, false, false, false, false, false,
    false, false, false, false, false, false, false, false, false, false, false, false, false, false,
    false, false, false, false, false, false, false, false, false, false, false, false, false, false,
    false, false, false, false, false, true,  true,  true,  true,  true,  true,
};
// Values left out of an initialiser are false, here for the whole table. The neighbouring tables
// lean on the same rule at their ends: camCollision lists 103 values, so the bottles in rows
// 103-108 get false, and skipOpacity lists 108, so row 108, the second team's fill, gets false. A
// row added at the end would silently take false as well.
const bool skipCollision[kObjectCount] = {};
// The scenery.
const bool camCollision[kObjectCount] = {
    false, false, false, true, true, true, true, true, true, true, true, true, true, true, true,
    true,  true,  true,  true, true, true, true, true, true, true, true, true, true, true, true,
    true,  true,  true,  true, true, true, true, true, true, true, true, true, true, true, true,
    true,  true,  true,  true, true, true, true, true, true, true, true, true, true, true, true,
    true,  true,  true,  true, true, true, true, true, true, true, true, true, true, true, true,
    true,  true,  true,  true, true, true, true, true, true, true, true, true, true, true, true,
    true,  true,  true,  true, true, true, true, true, true, true, true, true, true,
};

namespace
{

// Gives the mesh name of a row, or an empty string for a row outside the table, so a bad index
// never reaches the array. The result is a std::string of its own and does not depend on the table
// afterwards.
std::string NameAt(int index)
{
    // The range test comes first and guards the read. Since one branch is a std::string, the other
    // is converted to one as well, so the pointer from the table is copied as text.
    return index >= 0 && index < kObjectCount ? meshNames[index] : std::string();
}

} // namespace

// The row of each team's fill model. In meshNames the fills stand at row 103 for the first team
// and row 108 for the second; the starting zeros name a floor row and mean nothing until the real
// rows are stored.
int teamBottleIndex[2] = {0, 0};

namespace
{

// Everything the shared code is told about this map's bottles. The see-through parts are listed by
// team, a before b, and the fills one per team, while the rows in meshNames mix the two teams: 104
// and 106 belong to bottle 02, 105 and 107 to bottle 01. Names used here must therefore be spelled
// exactly as in meshNames. The array teamBottleIndex is handed over by reference, not copied, so
// the description can stay const while the rows in it change.
const EscortBottles::Bottles kBottles = {
    "Map30",
    kSlot,
    {"map30_bottle01_1a_s.c3b", "map30_bottle01_1b_s.c3b", "map30_bottle02_1a_s.c3b",
     "map30_bottle02_1b_s.c3b"},
    {"map30_bottle01_1.c3b", "map30_bottle02_1.c3b"},
    teamBottleIndex,
    EscortBottles::Glass::NearestDepth,
};

} // namespace

// Builds the slot's objects first and its sky box second.
void Load()
{
    // The order of the four switch tables matters, because they share one type and a swap would
    // still compile. As an example of the unit rule stated at positions, the scenery row at (-450,
    // -450, 30) stands at (-144, -9.6, -144) in the world.
    MapLoadSystem::CreateMapObjects(kSlot, kObjectCount, meshNames, angles, positions, skipOpacity, isBase,
                                    skipCollision, camCollision, DoExtraProcess);
    MapLoadSystem::InitSkyBox(kSlot, "15");
}

// The callback given to CreateMapObjects in Load. It makes no choice by row itself: floors and
// scenery are forwarded just like the bottles, and the name travels with the index so that the
// receiver can tell them apart.
void DoExtraProcess(MapObject* object, int index)
{
    EscortBottles::DoExtraProcess(kBottles, NameAt(index), object, index);
}

void Reset()
{
    // Uses the same description as the callback, and so the same slot and the same recorded rows.
    EscortBottles::Reset(kBottles);
}

void SetTeamBottleIndex(unsigned short team, int index)
{
    // Team and index are forwarded unchecked; this function applies no range test of its own.
    EscortBottles::SetTeamBottleIndex(kBottles, team, index);
}

// Returns a new vector on each call, so a caller may change its copy freely. Six points make the
// five legs, of 155.5, 77, 115, 96 and 97.5. Each leg changes only x or only z, so moving a corner
// means adjusting a neighbouring point too if the legs are to stay parallel to the axes. Any
// change also alters the total length.
std::vector<pf::Float3> GetSnailMovePoint()
{
    // Five legs on the ground, along z and x in turn, 541 long.
    return {{158.5f, 0, 160},    {158.5f, 0, 4.5f},    {81.5f, 0, 4.5f},
            {81.5f, 0, -110.5f}, {-14.5f, 0, -110.5f}, {-14.5f, 0, -13}};
}

} // namespace Map30
