#include "Map/Map30.h"

#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/ArenaSampleData.h"
#include "Map/MapLooks.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Mode/ModeMgr.h"
#include "System/MapLoadSystem.h"

#include "pf/Device.h"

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

void Load()
{
    MapLoadSystem::CreateMapObjects(kSlot, kObjectCount, meshNames, angles, positions, skipOpacity, isBase,
                                    skipCollision, camCollision, DoExtraProcess);
    MapLoadSystem::InitSkyBox(kSlot, "15");
}

void DoExtraProcess(MapObject* object, int index)
{
    const std::string name = NameAt(index);
    if (name == "map30_bottle01_1a_s.c3b" || name == "map30_bottle01_1b_s.c3b" ||
        name == "map30_bottle02_1a_s.c3b" || name == "map30_bottle02_1b_s.c3b")
        MapLooks::SetSeeThroughGlass(object, 150);
    else if (name == "map30_bottle02_1.c3b")
    {
        if (object->m_pSpr3d != nullptr)
            object->m_pSpr3d->setColor(pf::Color3B::TORMO);
        Mode::Mgr::GetEscort()->SetSarnSprite(1, object->m_pSpr3d);
        SetTeamBottleIndex(1, index);
    }
    if (name == "map30_bottle01_1.c3b")
    {
        Mode::Mgr::GetEscort()->SetSarnSprite(0, object->m_pSpr3d);
        SetTeamBottleIndex(0, index);
    }
}

void Reset()
{
    CPList* objects = Cloud::MapData::GetMapObjects(kSlot);
    if (objects == nullptr)
        return;
    for (unsigned short team = 0; team < 2; ++team)
        if (auto* bottle = static_cast<MapObject*>(objects->GetAt(teamBottleIndex[team])))
            Mode::Mgr::GetEscort()->SetSarnSprite(team, bottle->m_pSpr3d);
}

void SetTeamBottleIndex(unsigned short team, int index)
{
    if (team < 2)
        teamBottleIndex[team] = index;
    else
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, "Map30", "SetTeamBottleIndex: team %u is not 0 or 1",
                                 static_cast<unsigned int>(team));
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
