#include "Map/Map19.h"

#include "Map/ArenaSampleData.h"
#include "Map/EscortBottles.h"
#include "Map/MapObject.h"
#include "System/MapLoadSystem.h"

#include "pf/Device.h"

#include <string>

namespace Map19
{

constexpr unsigned char kSlot = 20;

// Bottle 01 is the second team's, bottle 02 the first team's; "_2" is the fill the escort mode scales.
const char* const meshNames[kObjectCount] = {
    "map19_bottle01_1b_s.c3b", "map19_bottle01_2.c3b",    "map19_bottle01_1a_s.c3b",
    "map19_bottle02_2.c3b",    "map19_bottle02_1b_s.c3b", "map19_bottle02_1a_s.c3b",
};
const float angles[kObjectCount] = {0, 0, 0, 0, 0, 0};
const pf::Float3 positions[kObjectCount] = {
    {626.51355f, -170.0f, -106.89613f},     {646.6986f, -170.0f, -102.733f},
    {646.69867f, -169.99986f, -123.29986f}, {-169.99976f, 646.6987f, -102.733f},
    {-169.99977f, 626.51355f, -106.89627f}, {-169.9999f, 646.69867f, -123.30014f},
};
const bool skipOpacity[kObjectCount] = {true, false, true, false, true, true};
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
    "Map19",
    kSlot,
    {"map19_bottle01_1a_s.c3b", "map19_bottle01_1b_s.c3b", "map19_bottle02_1a_s.c3b",
     "map19_bottle02_1b_s.c3b"},
    {"map19_bottle02_2.c3b", "map19_bottle01_2.c3b"},
    teamBottleIndex,
};

} // namespace

void Load()
{
    MapLoadSystem::CreateMapObjects(kSlot, kObjectCount, meshNames, angles, positions, skipOpacity, isBase,
                                    skipCollision, camCollision, DoExtraProcess);
    MapLoadSystem::InitSkyBox(kSlot, "19");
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

std::vector<pf::Float3> GetSnailMovePoint(unsigned char team)
{
    if (team > 1)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, "Map19", "GetSnailMovePoint: team %u has no road",
                                 static_cast<unsigned int>(team));
        return {};
    }
    return ArenaSampleData::ReadPoints(
        ArenaSampleData::Find("Map19", team == 0 ? "snailRoad0" : "snailRoad1"));
}

} // namespace Map19
