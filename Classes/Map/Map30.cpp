#include "Map/Map30.h"

#include "Map/ArenaSampleData.h"
#include "Map/EscortBottles.h"
#include "Map/MapObject.h"
#include "System/MapLoadSystem.h"

#include <string>

namespace Map30
{

constexpr unsigned char kSlot = 28;

// Bottle 01 is the first team's, bottle 02 the second team's; "_1" is the fill the escort mode scales.
const char* const meshNames[kObjectCount] = {
    "map30_bottle01_1.c3b",    "map30_bottle02_1b_s.c3b", "map30_bottle01_1b_s.c3b",
    "map30_bottle02_1a_s.c3b", "map30_bottle01_1a_s.c3b", "map30_bottle02_1.c3b",
};
const float angles[kObjectCount] = {0, 0, 0, 0, 0, 0};
const pf::Float3 positions[kObjectCount] = {
    {-45.181f, -2.796f, -2.658f}, {45.028f, 23.028f, -6.821f},   {-45.181f, -22.981f, -6.821f},
    {45.028f, 2.843f, -23.225f},  {-45.181f, -2.796f, -23.225f}, {45.028f, 2.843f, -2.658f},
};
const bool skipOpacity[kObjectCount] = {false, true, true, true, true, false};
const bool isBase[kObjectCount] = {true, true, true, true, true, true};
const bool skipCollision[kObjectCount] = {};
const bool camCollision[kObjectCount] = {};

namespace
{

std::string NameAt(int index)
{
    return index >= 0 && index < kObjectCount ? meshNames[index] : std::string();
}

} // namespace

int teamBottleIndex[2] = {0, 0};

namespace
{

const EscortBottles::Bottles kBottles = {
    "Map30",
    kSlot,
    {"map30_bottle01_1a_s.c3b", "map30_bottle01_1b_s.c3b", "map30_bottle02_1a_s.c3b",
     "map30_bottle02_1b_s.c3b"},
    {"map30_bottle01_1.c3b", "map30_bottle02_1.c3b"},
    teamBottleIndex,
};

} // namespace

void Load()
{
    MapLoadSystem::CreateMapObjects(kSlot, kObjectCount, meshNames, angles, positions, skipOpacity, isBase,
                                    skipCollision, camCollision, DoExtraProcess);
    MapLoadSystem::InitSkyBox(kSlot, "15");
}

void DoExtraProcess(MapObject* object, int index)
{
    EscortBottles::DoExtraProcess(kBottles, NameAt(index), object, index);
}

void Reset()
{
    EscortBottles::Reset(kBottles);
}

void SetTeamBottleIndex(unsigned short team, int index)
{
    EscortBottles::SetTeamBottleIndex(kBottles, team, index);
}

std::vector<pf::Float3> GetSnailMovePoint()
{
    return ArenaSampleData::ReadPoints(ArenaSampleData::Find("Map30", "snailRoad"));
}

MapRoute::MoveTable aiMovePoints;

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    return MapRoute::MoveEntry(aiMovePoints, team, route, step);
}

} // namespace Map30
