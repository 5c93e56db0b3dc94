// The sample content of the playable arenas: every spawn point, bot route point and pad target of
// slots 1, 12, 17 and 19 stands on (at most a unit above) the top of a base model of the slot.
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/GridMap.h"
#include "Map/Map02.h"
#include "Map/Map15.h"
#include "Map/Map18.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/UtilMap.h"
#include "System/MapLoadSystem.h"
#include "System/MapWayPointMgr.h"

#include "pf/Scene.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

class SampleArenaFloorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Cloud::MapData::Init();
        Cloud::MapData::SetAmbientLight(nullptr);
        Cloud::CameraData::Init();
        Cloud::GameData::SetIsOptimizeTest(false);
        m_pLayer = pf::LayerNode::create();
        m_pLayer->retain();
        Cloud::MapData::SetLayer(m_pLayer);
        KV_WAY_POINT::MapWayPointMgr::GetOrCreate()->Init();
    }

    void TearDown() override
    {
        UtilMap::RemoveAllMapDatas();
        for (int slot = 0; slot < Cloud::MapData::kMapSlotCount; ++slot)
            Cloud::MapData::GetGridMap(static_cast<unsigned char>(slot))->clear();
        Cloud::MapData::SetLayer(nullptr);
        Cloud::CameraData::Init();
        Cloud::MapData::SetMapType(0);
        Cloud::MapData::SetMode(0);
        m_pLayer->release();
    }

    // Some base model's box holds the point's x and z, its top at most a unit below the point.
    static bool StandsOnFloor(unsigned char slot, const pf::Float3& point)
    {
        CPList* bases = Cloud::MapData::GetMapBaseObjects(slot);
        for (__Position pos = bases->GetHeadPosition(); pos != nullptr;)
        {
            auto* object = static_cast<MapObject*>(bases->GetNext(pos));
            if (object->m_pSpr3d == nullptr)
                continue;
            const pf::Box3& box = object->m_pSpr3d->getWorldBox();
            const float above = point.y - box.max.y;
            if (point.x >= box.min.x && point.x <= box.max.x && point.z >= box.min.z &&
                point.z <= box.max.z && above >= -0.001f && above <= 1.0f)
                return true;
        }
        return false;
    }

    static std::vector<pf::Float3> SpawnPoints(unsigned char slot)
    {
        std::vector<pf::Float3> out;
        Cloud::MapData::SetMapType(slot);
        for (unsigned char team = 0; team < 2; ++team)
            for (unsigned char index = 0; index < 8; ++index)
            {
                pf::Float3 position, facing;
                if (UtilMap::GetRespawnPosAndRot(position, facing, team, index))
                    out.push_back(position);
            }
        for (unsigned char index = 0; index < 16; ++index)
        {
            pf::Float3 position, facing;
            if (UtilMap::GetRandomRespawnPosAndRot(position, facing, index))
                out.push_back(position);
        }
        return out;
    }

    pf::test::Rig m_rig;
    pf::LayerNode* m_pLayer = nullptr;
};

// Every point a player or bot stands on, by slot: the spawns, the bots' route and patrol points of the
// slot's modes, and the pad targets where the map puts them on a floor.
TEST_F(SampleArenaFloorsTest, SpawnRouteAndPadPointsStandOnTheSlotsFloors)
{
    using MoveFn = const pf::Float3* (*)(unsigned char, unsigned char, unsigned char);
    using PatrolFn = const pf::Float3* (*)(unsigned char, unsigned char);
    struct Case
    {
        unsigned char slot;
        std::vector<unsigned char> modes; // the first one builds the slot
        MoveFn move;
        PatrolFn patrol;
        std::size_t spawns;
        bool padTargetsOnFloor;
    };
    const Case cases[] = {
        {1, {1, 5}, Map02::GetAIMovePoint, nullptr, 32, true},
        {12, {12}, nullptr, nullptr, 16, true},
        {17, {0}, Map15::GetAIMovePoint, Map15::GetAIPatrolPoint, 16, true},
        {19, {1}, Map18::GetAIMovePoint, nullptr, 16, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.slot));
        Cloud::MapData::SetMode(c.modes.front());
        MapLoadSystem::LoadMap(c.slot);
        std::vector<pf::Float3> points = SpawnPoints(c.slot);
        EXPECT_EQ(points.size(), c.spawns);
        for (unsigned char mode : c.modes)
        {
            Cloud::MapData::SetMode(mode);
            for (unsigned char team = 0; team < 2 && c.move != nullptr; ++team)
                for (unsigned char route = 0; route < 4; ++route)
                    for (unsigned char step = 0; step < 11; ++step)
                    {
                        const pf::Float3* point = c.move(team, route, step);
                        if (*point == pf::Float3())
                            break;
                        points.push_back(*point);
                    }
            for (unsigned char route = 0; route < 4 && c.patrol != nullptr; ++route)
                for (unsigned char step = 0; step < 11 && *c.patrol(route, step) != pf::Float3(); ++step)
                    points.push_back(*c.patrol(route, step));
        }
        CPList* objects = Cloud::MapData::GetMapObjects(c.slot);
        for (__Position pos = objects->GetHeadPosition(); pos != nullptr;)
        {
            auto* object = static_cast<MapObject*>(objects->GetNext(pos));
            if (object->m_vJumpTarget == pf::Float3())
                continue;
            if (c.padTargetsOnFloor)
                points.push_back(object->m_vJumpTarget);
            else // the jump-pad arena throws to 80 above the middle, over its raised stands
                EXPECT_EQ(object->m_vJumpTarget, pf::Float3(0, 80, 0));
        }
        for (const pf::Float3& point : points)
            EXPECT_TRUE(StandsOnFloor(c.slot, point)) << point.x << ", " << point.y << ", " << point.z;
    }
}

} // namespace
