#include "Map/Map04.h"

#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/CanArena.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Mode/ModeMgr.h"
#include "System/MapLoadSystem.h"

#include "pf/Device.h"

#include <cstring>

namespace Map04
{
namespace
{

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

const bool kSkipOpacity[kObjectCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1,
};

const bool kIsBase[kObjectCount] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

const bool kSkipCollision[kObjectCount] = {};

const bool kCamCollision[kObjectCount] = {};

constexpr unsigned char kSlot = 3;
constexpr const char* kLogTag = "Map04";
constexpr const char* kTeamBottle[2] = {"map04_bottle01_2.c3b", "map04_bottle02_2.c3b"};

// The cans and delivery boxes still come from the sample map book.
CanArena::Arena arena{"Map04", kSlot, {-1, -1}, {}};

} // namespace

const char* const* const meshNames = kMeshNames;
const float* const angles = kAngles;
const pf::Float3* const positions = kPositions;
const bool* const skipOpacity = kSkipOpacity;
const bool* const isBase = kIsBase;
const bool* const skipCollision = kSkipCollision;
const bool* const camCollision = kCamCollision;

int teamBottleIndex[2] = {0, 0};

void Load()
{
    MapLoadSystem::CreateMapObjects(kSlot, kObjectCount, meshNames, angles, positions, skipOpacity, isBase,
                                    skipCollision, camCollision, DoExtraProcess);
    MapLoadSystem::InitSkyBox(kSlot, "04");
}

void DoExtraProcess(MapObject* object, int index)
{
    if (object == nullptr || index < 0 || index >= kObjectCount)
        return;
    for (unsigned short team = 0; team < 2; ++team)
    {
        if (std::strcmp(meshNames[index], kTeamBottle[team]) != 0)
            continue;
        if (team == 1 && object->m_pSpr3d != nullptr)
            object->m_pSpr3d->setColor(pf::Color3B::TORMO);
        Mode::Mgr::GetCaptureSarn()->SetSarnSprite(team, object->m_pSpr3d);
        SetTeamBottleIndex(team, index);
        return;
    }
}

void Reset()
{
    CPList* objects = Cloud::MapData::GetMapObjects(kSlot);
    if (objects == nullptr)
        return;
    for (unsigned short team = 0; team < 2; ++team)
        if (auto* bottle = static_cast<MapObject*>(objects->GetAt(teamBottleIndex[team])))
            Mode::Mgr::GetCaptureSarn()->SetSarnSprite(team, bottle->m_pSpr3d);
}

void SetTeamBottleIndex(unsigned short team, int index)
{
    if (team < 2)
        teamBottleIndex[team] = index;
    else
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "SetTeamBottleIndex: team %u is not 0 or 1",
                                 static_cast<unsigned int>(team));
}

pf::Float3 GetSarnCanPos(unsigned char team, unsigned char can)
{
    return CanArena::GetSarnCanPos(arena, team, can);
}

const float* GetSarnBottleSize(unsigned short team)
{
    return CanArena::GetSarnBottleSize(arena, team);
}

MapRoute::MoveTable aiMovePoints;

const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step)
{
    return MapRoute::MoveEntry(aiMovePoints, team, route, step);
}

} // namespace Map04
