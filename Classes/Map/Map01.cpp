#include "Map/Map01.h"

#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/MapLooks.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/UtilMap.h"
#include "Mode/ModeMgr.h"
#include "System/MapLoadSystem.h"

#include <string>

namespace Map01
{

const char* const meshNames[kObjectCount] = {
    "sarnbottle001_2.c3b",   "map01_t1_mesh1_b.c3b",  "map01_t1_mesh2.c3b",   "map01_t1_mesh3.c3b",
    "map01_t1_mesh4.c3b",    "map01_t1_mesh5.c3b",    "map01_t1_mesh6.c3b",   "map01_t1_mesh7.c3b",
    "map01_t1_mesh8.c3b",    "map01_t1_mesh9.c3b",    "map01_t1_mesh10.c3b",  "map01_t1_mesh11.c3b",
    "map01_t1_mesh12.c3b",   "map01_t1_mesh13.c3b",   "map01_t1_mesh14.c3b",  "map01_t1_mesh15.c3b",
    "map01_t2_mesh1_b.c3b",  "map01_t2_mesh2.c3b",    "map01_t2_mesh3.c3b",   "map01_t2_mesh4.c3b",
    "map01_t2_mesh5.c3b",    "map01_t2_mesh6.c3b",    "map01_t2_mesh7.c3b",   "map01_t2_mesh8.c3b",
    "map01_t2_mesh9.c3b",    "map01_t2_mesh10.c3b",   "map01_t2_mesh11.c3b",  "map01_t2_mesh12.c3b",
    "map01_t2_mesh13.c3b",   "map01_t2_mesh14.c3b",   "map01_t2_mesh15.c3b",  "map01_t3_mesh1_b.c3b",
    "map01_t3_mesh2.c3b",    "map01_t3_mesh3.c3b",    "map01_t3_mesh4.c3b",   "map01_t3_mesh5.c3b",
    "map01_t3_mesh6.c3b",    "map01_t3_mesh7.c3b",    "map01_t3_mesh8.c3b",   "map01_t3_mesh9.c3b",
    "map01_t3_mesh10.c3b",   "map01_t3_mesh11.c3b",   "map01_t3_mesh12.c3b",  "map01_t3_mesh13.c3b",
    "map01_t3_mesh14.c3b",   "map01_t3_mesh15.c3b",   "map01_t4_mesh1_b.c3b", "map01_t4_mesh2.c3b",
    "map01_t4_mesh3.c3b",    "map01_t4_mesh4.c3b",    "map01_t4_mesh5.c3b",   "map01_t4_mesh6.c3b",
    "map01_t4_mesh7.c3b",    "map01_t4_mesh8.c3b",    "map01_t4_mesh9.c3b",   "map01_t4_mesh10.c3b",
    "map01_t4_mesh11.c3b",   "map01_t4_mesh12.c3b",   "map01_t4_mesh13.c3b",  "map01_t4_mesh14.c3b",
    "map01_t5_mesh1_b.c3b",  "map01_t5_mesh2.c3b",    "map01_t5_mesh3.c3b",   "map01_t5_mesh4.c3b",
    "map01_t5_mesh5.c3b",    "map01_t5_mesh6.c3b",    "map01_t5_mesh7.c3b",   "map01_t5_mesh8.c3b",
    "map01_t5_mesh9.c3b",    "map01_t5_mesh10.c3b",   "map01_t5_mesh11.c3b",  "map01_t5_mesh12.c3b",
    "map01_t5_mesh13.c3b",   "map01_t5_mesh14.c3b",   "map01_t6_mesh1_b.c3b", "map01_t6_mesh2.c3b",
    "map01_t6_mesh3.c3b",    "map01_t6_mesh4.c3b",    "map01_t6_mesh5.c3b",   "map01_t6_mesh6.c3b",
    "map01_t6_mesh7.c3b",    "map01_t6_mesh8.c3b",    "map01_t6_mesh9.c3b",   "map01_t6_mesh10.c3b",
    "map01_t6_mesh11.c3b",   "map01_t6_mesh12.c3b",   "map01_t6_mesh13.c3b",  "map01_t6_mesh14.c3b",
    "map01_collision01.c3b", "sarnbottle001_1_s.c3b",
};

const float angles[kObjectCount] = {};

const pf::Float3 positions[kObjectCount] = {
    {-155.65746f, 1198.9615f, -13.836998f},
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
    {210, 150, 0},
    {270, 150, 0},
    {-270, 210, 0},
    {-210, 210, 0},
    {-150, 210, 0},
    {-90, 210, 0},
    {-30, 210, 0},
    {30, 210, 0},
    {90, 210, 0},
    {150, 210, 0},
    {-155.57796f, 1199.0354f, 0},
    {-155.6575f, 1198.9614f, -120.91218f},
};

const bool skipOpacity[kObjectCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
};

const bool isBase[kObjectCount] = {
    0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

const bool skipCollision[kObjectCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

const bool camCollision[kObjectCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

namespace
{

// The table name of a row, or empty for a row outside the table.
std::string NameAt(int index)
{
    return index >= 0 && index < kObjectCount ? meshNames[index] : std::string();
}

} // namespace

int sarnBottleCollisionIndex = -1;
int sarnSpriteIndex = -1;

namespace
{

struct Arrow
{
    pf::Float3 position;
    pf::Float3 direction;
};

// The guide arrows from the first team's side towards the bottle.
const Arrow kArrows[10] = {
    {{-142.94f, 0, 48.46f}, {-1, 0, -1}}, {{-86.6f, 0, 163.37f}, {-1, 0, 0}},
    {{-20.71f, 0, 177.31f}, {0, 0, -1}},  {{-45.21f, 0, 340.39f}, {0, 0, -1}},
    {{279.85f, 0, 241.3f}, {1, 0, 0}},    {{204.25f, 0, 189.5f}, {1, 0, 1}},
    {{143.8f, 0, 159.86f}, {1, 0, 0}},    {{93.43f, 0, 193.55f}, {1, 0, -1}},
    {{68.15f, 0, 300.47f}, {1, 0, -1}},   {{-8.261f, 0, 379.62f}, {1, 0, 0}},
};

MapObject* ObjectAt(int index)
{
    if (index < 0 || index >= kObjectCount)
        return nullptr;
    CPList* objects = Cloud::MapData::GetMapObjects(0);
    return objects != nullptr ? static_cast<MapObject*>(objects->GetAt(index)) : nullptr;
}

} // namespace

void Load()
{
    sarnBottleCollisionIndex = -1;
    sarnSpriteIndex = -1;
    MapLoadSystem::CreateMapObjects(0, kObjectCount, meshNames, angles, positions, skipOpacity, isBase,
                                    skipCollision, camCollision, DoExtraProcess);
    MapLoadSystem::InitSkyBox(0, "01");
    for (const Arrow& arrow : kArrows)
        UtilMap::CreateArrowSprite(arrow.position, arrow.direction, 0.8f);
}

void DoExtraProcess(MapObject* object, int index)
{
    const std::string name = NameAt(index);
    if (name == "sarnbottle001_1_s.c3b")
    {
        MapLooks::SetSeeThroughGlass(object, 150);
        Mode::Mgr::GetAssault()->SetSarnBottleAABB(object->m_pSpr3d, pf::Float3(7, 7, 7));
        sarnBottleCollisionIndex = index;
    }
    else if (name == "sarnbottle001_2.c3b")
    {
        Mode::Mgr::GetAssault()->SetSarnSprite(object->m_pSpr3d);
        sarnSpriteIndex = index;
    }
    else if (name == "map01_collision01.c3b")
        MapLooks::HideCollisionModel(object);
}

void Reset()
{
    if (MapObject* glass = ObjectAt(sarnBottleCollisionIndex))
        Mode::Mgr::GetAssault()->SetSarnBottleAABB(glass->m_pSpr3d, pf::Float3(7, 7, 7));
    if (MapObject* bottle = ObjectAt(sarnSpriteIndex))
        Mode::Mgr::GetAssault()->SetSarnSprite(bottle->m_pSpr3d);
}

} // namespace Map01
