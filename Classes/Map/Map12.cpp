/*
 * Builds the escort arena from a set of parallel tables and forwards the work on its two team
 * bottles to EscortBottles. Load hands the tables to MapLoadSystem together with DoExtraProcess,
 * which turns a row number into a model name and passes it on with kBottles. kBottles names the
 * bottle models and refers to teamBottleIndex, so the callback, Reset and SetTeamBottleIndex work
 * on the same pair of row numbers.
 */
#include "Map/Map12.h"

#include "Map/EscortBottles.h"
#include "Map/MapObject.h"
#include "System/MapLoadSystem.h"

#include <string>

namespace Map12
{

// Rows 0-5 are the bottles, 01 and 02 in turn. From row 6 on the mesh number is the row minus 5:
// row 6 is mesh1 and row 84 is mesh79. The row number is the only link between the tables, so a
// name that is added or moved here needs the same change in the other six.
const char* const meshNames[kObjectCount] = {
    "map12_bottle01_1a_s.c3b", "map12_bottle02_1a_s.c3b", "map12_bottle01_1b_s.c3b",
    "map12_bottle02_1b_s.c3b", "map12_bottle01_2.c3b",    "map12_bottle02_2.c3b",
    "map12_t1_mesh1_b.c3b",    "map12_t1_mesh2.c3b",      "map12_t1_mesh3.c3b",
    "map12_t1_mesh4.c3b",      "map12_t1_mesh5.c3b",      "map12_t1_mesh6.c3b",
    "map12_t1_mesh7.c3b",      "map12_t1_mesh8.c3b",      "map12_t1_mesh9.c3b",
    "map12_t1_mesh10.c3b",     "map12_t1_mesh11.c3b",     "map12_t1_mesh12.c3b",
    "map12_t1_mesh13.c3b",     "map12_t1_mesh14.c3b",     "map12_t1_mesh15.c3b",
    "map12_t1_mesh16.c3b",     "map12_t1_mesh17.c3b",     "map12_t1_mesh18.c3b",
    "map12_t1_mesh19.c3b",     "map12_t1_mesh20.c3b",     "map12_t1_mesh21.c3b",
    "map12_t1_mesh22.c3b",     "map12_t1_mesh23.c3b",     "map12_t1_mesh24.c3b",
    "map12_t1_mesh25.c3b",     "map12_t1_mesh26.c3b",     "map12_t1_mesh27.c3b",
    "map12_t1_mesh28.c3b",     "map12_t1_mesh29.c3b",     "map12_t1_mesh30.c3b",
    "map12_t1_mesh31.c3b",     "map12_t1_mesh32.c3b",     "map12_t1_mesh33.c3b",
    "map12_t1_mesh34.c3b",     "map12_t1_mesh35.c3b",     "map12_t1_mesh36.c3b",
    "map12_t1_mesh37.c3b",     "map12_t1_mesh38.c3b",     "map12_t1_mesh39.c3b",
    "map12_t1_mesh40.c3b",     "map12_t1_mesh41.c3b",     "map12_t1_mesh42.c3b",
    "map12_t1_mesh43.c3b",     "map12_t1_mesh44.c3b",     "map12_t1_mesh45.c3b",
    "map12_t1_mesh46.c3b",     "map12_t1_mesh47.c3b",     "map12_t1_mesh48.c3b",
    "map12_t1_mesh49.c3b",     "map12_t1_mesh50.c3b",     "map12_t1_mesh51.c3b",
    "map12_t1_mesh52.c3b",     "map12_t1_mesh53.c3b",     "map12_t1_mesh54.c3b",
    "map12_t1_mesh55.c3b",     "map12_t1_mesh56.c3b",     "map12_t1_mesh57.c3b",
    "map12_t1_mesh58.c3b",     "map12_t1_mesh59.c3b",     "map12_t1_mesh60.c3b",
    "map12_t1_mesh61.c3b",     "map12_t1_mesh62.c3b",     "map12_t1_mesh63.c3b",
    "map12_t1_mesh64.c3b",     "map12_t1_mesh65.c3b",     "map12_t1_mesh66.c3b",
    "map12_t1_mesh67.c3b",     "map12_t1_mesh68.c3b",     "map12_t1_mesh69.c3b",
    "map12_t1_mesh70.c3b",     "map12_t1_mesh71.c3b",     "map12_t1_mesh72.c3b",
    "map12_t1_mesh73.c3b",     "map12_t1_mesh74.c3b",     "map12_t1_mesh75.c3b",
    "map12_t1_mesh76.c3b",     "map12_t1_mesh77.c3b",     "map12_t1_mesh78.c3b",
    "map12_t1_mesh79.c3b",
};

// The empty braces set every angle to 0.
const float angles[kObjectCount] = {};

const pf::Float3 positions[kObjectCount] = {
    {200.56335f, -623.65753f, -2.658096f},
    {-200.5635f, 623.6574f, -2.658096f},
    {200.56335f, -623.65753f, -2.658096f},
    {-200.5635f, 623.6574f, -2.658096f},
    {200.56335f, -623.65753f, -2.658096f},
    {-200.5635f, 623.6574f, -2.658096f},
    {0, 0, 0},
    {-270, -270, 0},
    {-210, -270, 0},
    {-150, -270, 0},
    {-90, -270, 0},
    {-30, -270, 0},
    {30, -270, 0},
    {90, -270, 0},
    {150, -270, 0},
    {210, -270, 0},
    {270, -270, 0},
    {-270, -210, 0},
    {-210, -210, 0},
    {-150, -210, 0},
    {-90, -210, 0},
    {-30, -210, 0},
    {30, -210, 0},
    {90, -210, 0},
    {150, -210, 0},
    {210, -210, 0},
    {270, -210, 0},
    {-270, -150, 0},
    {-210, -150, 0},
    {-150, -150, 0},
    {-90, -150, 0},
    {-30, -150, 0},
    {30, -150, 0},
    {90, -150, 0},
    {150, -150, 0},
    {210, -150, 0},
    {270, -150, 0},
    {-270, -90, 0},
    {-210, -90, 0},
    {-150, -90, 0},
    {-90, -90, 0},
    {-30, -90, 0},
    {30, -90, 0},
    {90, -90, 0},
    {150, -90, 0},
    {210, -90, 0},
    {270, -90, 0},
    {-270, -30, 0},
    {-210, -30, 0},
    {-150, -30, 0},
    {-90, -30, 0},
    {-30, -30, 0},
    {30, -30, 0},
    {90, -30, 0},
    {150, -30, 0},
    {210, -30, 0},
    {270, -30, 0},
    {-270, 30, 0},
    {-210, 30, 0},
    {-150, 30, 0},
    {-90, 30, 0},
    {-30, 30, 0},
    {30, 30, 0},
    {90, 30, 0},
    {150, 30, 0},
    {210, 30, 0},
    {270, 30, 0},
    {-270, 90, 0},
    {-210, 90, 0},
    {-150, 90, 0},
    {-90, 90, 0},
    {-30, 90, 0},
    {30, 90, 0},
    {90, 90, 0},
    {150, 90, 0},
    {210, 90, 0},
    {270, 90, 0},
    {-270, 150, 0},
    {-210, 150, 0},
    {-150, 150, 0},
    {-90, 150, 0},
    {-30, 150, 0},
    {30, 150, 0},
    {90, 150, 0},
    {150, 150, 0},
};

// Set for rows 0-3, the bottle models whose names end in _s.
const bool skipOpacity[kObjectCount] = {
    1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// Set for the six bottle rows and for mesh1 in row 6; the 78 grid meshes are 0.
const bool isBase[kObjectCount] = {
    1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

const bool skipCollision[kObjectCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

const bool camCollision[kObjectCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

namespace
{

// The table name of a row, or empty for a row outside the table.
std::string NameAt(int index)
{
    // The range test comes before the read, so -1 and 85 do not touch the table; 84 is the last
    // row that does.
    return index >= 0 && index < kObjectCount ? meshNames[index] : std::string();
}

} // namespace

// Indexed by team. -1 is outside the table, so it cannot be mistaken for a row.
int teamBottleIndex[2] = {-1, -1};

namespace
{

// The first four names are grouped by bottle, while meshNames alternates the bottles, so a place
// in this list is not a row number. The name is what ties the two together: a renamed model has to
// change in both.
const EscortBottles::Bottles kBottles = {
    "Map12",
    14,
    {"map12_bottle01_1a_s.c3b", "map12_bottle01_1b_s.c3b", "map12_bottle02_1a_s.c3b",
     "map12_bottle02_1b_s.c3b"},
    {"map12_bottle01_2.c3b", "map12_bottle02_2.c3b"},
    teamBottleIndex,
};

} // namespace

void Load()
{
    // DoExtraProcess receives row numbers of these same tables, which is why NameAt can read the
    // name back from meshNames.
    MapLoadSystem::CreateMapObjects(14, kObjectCount, meshNames, angles, positions, skipOpacity, isBase,
                                    skipCollision, camCollision, DoExtraProcess);
    MapLoadSystem::InitDirectionalLight(14, pf::Float3(611.90454f, -387.85352f, -327.97897f),
                                        pf::Color3B::WHITE, 1);
    MapLoadSystem::InitSkyBox(14, "12");
}

void DoExtraProcess(MapObject* object, int index)
{
    EscortBottles::DoExtraProcess(kBottles, NameAt(index), object, index);
}

void Reset()
{
    // kBottles is const, but it refers to teamBottleIndex instead of holding a copy, so the row
    // numbers behind it can still change.
    EscortBottles::Reset(kBottles);
}

void SetTeamBottleIndex(unsigned short team, int index)
{
    EscortBottles::SetTeamBottleIndex(kBottles, team, index);
}

} // namespace Map12
