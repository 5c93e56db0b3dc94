// The sample content of the playable arenas: every spawn point, bot route point, way point and pad
// target stands on (at most a unit above) the top of a model of the slot: a base model for slots 1,
// 12, 17, 19, 22 and 27, a collision model for slot 24 (its raised ends are scenery the camera stops
// at), a model of the collision grid's cell for the arenas the offline matches play (slots 20, 21, 24
// and 27 with their snail roads and cans too).
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/GridMap.h"
#include "Map/Map01.h"
#include "Map/Map02.h"
#include "Map/Map03.h"
#include "Map/Map04.h"
#include "Map/Map05.h"
#include "Map/Map09.h"
#include "Map/Map12.h"
#include "Map/Map15.h"
#include "Map/Map16.h"
#include "Map/Map18.h"
#include "Map/Map19.h"
#include "Map/Map20.h"
#include "Map/Map21.h"
#include "Map/Map22.h"
#include "Map/Map25.h"
#include "Map/Map26.h"
#include "Map/Map29.h"
#include "Map/Map30.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/UtilMap.h"
#include "Mode/AssaultMode.h"
#include "Mode/CaptureSarnMode.h"
#include "Mode/EscortMode.h"
#include "Mode/ModeMgr.h"
#include "System/MapLoadSystem.h"
#include "System/MapWayPoint.h"
#include "System/MapWayPointMgr.h"
#include "UtilFunction/UtilAI.h"

#include "pf/Scene.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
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
        // The can mode holds the bottles of slot 3, which the release below frees.
        Mode::Mgr::GetCaptureSarn()->Release();
        UtilMap::RemoveAllMapDatas();
        for (int slot = 0; slot < Cloud::MapData::kMapSlotCount; ++slot)
            Cloud::MapData::GetGridMap(static_cast<unsigned char>(slot))->clear();
        Cloud::MapData::SetLayer(nullptr);
        Cloud::CameraData::Init();
        Cloud::MapData::SetMapType(0);
        Cloud::MapData::SetMode(0);
        // The wind arena's zone lists outlive a battle; a later test starts without them.
        Map25::windZoneVec.clear();
        Map25::windZoneIndexVec.clear();
        m_pLayer->release();
    }

    // Some base (or collision) model's box holds the point's x and z, its top at most a unit below the
    // point; a point below the ground (a pad target thrown downwards) is checked in x and z only.
    static bool StandsOnFloor(unsigned char slot, const pf::Float3& point, bool collision = false)
    {
        CPList* bases = collision ? Cloud::MapData::GetMapCollisionObjects(slot)
                                  : Cloud::MapData::GetMapBaseObjects(slot);
        for (__Position pos = bases->GetHeadPosition(); pos != nullptr;)
        {
            auto* object = static_cast<MapObject*>(bases->GetNext(pos));
            if (object->m_pSpr3d == nullptr)
                continue;
            const pf::Box3& box = object->m_pSpr3d->getWorldBox();
            const float above = point.y - box.max.y;
            if (point.x >= box.min.x && point.x <= box.max.x && point.z >= box.min.z &&
                point.z <= box.max.z && (point.y < 0 || (above >= -0.001f && above <= 1.0f)))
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
        bool cans = false;
        bool collisionFloors = false;
    };
    const Case cases[] = {
        // Slots 3 and 4 on their base models too, slot 3's can homes with them.
        {3, {3}, Map04::GetAIMovePoint, nullptr, 16, true, true},
        {4, {1}, Map05::GetAIMovePoint, Map05::GetAIPatrolPoint, 16, true},
        {1, {1, 5}, Map02::GetAIMovePoint, nullptr, 32, true},
        {12, {12}, nullptr, nullptr, 16, true},
        {17, {0}, Map15::GetAIMovePoint, Map15::GetAIPatrolPoint, 16, true},
        {19, {1}, Map18::GetAIMovePoint, nullptr, 16, false},
        {22, {1, 15}, Map21::GetAIMovePoint, nullptr, 16, true},
        // The capture maps with their can homes; slot 24's pad 3 throws to -54.4.
        {24, {3}, Map16::GetAIMovePoint, nullptr, 16, true, true, true},
        {27, {3}, Map29::GetAIMovePoint, nullptr, 16, true, true},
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
        for (unsigned char team = 0; team < 2 && c.cans; ++team)
            for (unsigned char can = 0; can < 4; ++can)
                points.push_back(Mode::getSarnCanPos(team, can));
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
            EXPECT_TRUE(StandsOnFloor(c.slot, point, c.collisionFloors))
                << point.x << ", " << point.y << ", " << point.z;
    }
}

// One arena of an offline match: its slot, the modes its bots walk in, and the rows of the objects a
// mode stands on the ground (bottles, pads), which must stand on a floor as well.
struct FloorCase
{
    const char* name;
    unsigned char slot;
    std::vector<unsigned char> modes;
    std::vector<const char*> modeObjects;
    const char* const* meshNames;
    int objectCount;
};

std::ostream& operator<<(std::ostream& out, const FloorCase& c)
{
    return out << c.name;
}

class ArenaGridFloorsTest : public SampleArenaFloorsTest, public ::testing::WithParamInterface<FloorCase>
{
protected:
    void SetUp() override
    {
        SampleArenaFloorsTest::SetUp();
        Cloud::GameData::SetIsOptimizeTest(true);
    }

    void TearDown() override
    {
        Cloud::GameData::SetIsOptimizeTest(false);
        // The modes hold the bottles of the slot the base frees.
        Mode::Mgr::GetAssault()->Release();
        Mode::Mgr::GetEscort()->Release();
        SampleArenaFloorsTest::TearDown();
    }

    // The point's cell of the slot's grid lists a model whose box holds the point's x and z, its top
    // at most a unit below the point: the movement step finds its ground there.
    static bool OnGridFloor(unsigned char slot, const pf::Float3& point)
    {
        const GridMap* grid = Cloud::MapData::GetGridMap(slot);
        const GridMap::Cell* cell = grid != nullptr ? grid->getCellByPos(point) : nullptr;
        if (cell == nullptr)
            return false;
        for (const MapObject* object : cell->m_listObjects)
        {
            if (object->m_pSpr3d == nullptr || !object->m_bEnable)
                continue;
            const pf::Box3& box = object->m_pSpr3d->getWorldBox();
            const float above = point.y - box.max.y;
            if (point.x >= box.min.x && point.x <= box.max.x && point.z >= box.min.z &&
                point.z <= box.max.z && above >= -0.01f && above <= 1.0f)
                return true;
        }
        return false;
    }

    // Every point a bot of the current mode can be sent to: the four routes of each team and of the
    // other team, walked and patrolled, as the bot logic reads them, and every way point of the
    // selected graph.
    static std::vector<pf::Float3> BotPoints()
    {
        std::vector<pf::Float3> out;
        for (unsigned char team = 0; team < 2; ++team)
            for (unsigned char route = 0; route < 8; ++route)
                for (bool patrol : {false, true})
                    for (unsigned char step = 0; step <= UtilAI::kLastStep; ++step)
                    {
                        const pf::Float3* point = UtilAI::GetAIMovePos(team, route, step, patrol);
                        if (point == nullptr || *point == pf::Float3())
                            break;
                        out.push_back(*point);
                    }
        if (const KV_WAY_POINT::MapWayPoint* graph = UtilAI::GetCurrentGraph())
            for (int index = 0; index < 255; ++index)
                if (const KV_WAY_POINT::WayPoint* point =
                        graph->GetWayPoint(static_cast<unsigned char>(index)))
                    out.push_back(point->m_vPosition);
        return out;
    }

    // The middle of the bottom of each named mode object's box.
    static std::vector<pf::Float3> ModeObjectFeet(const FloorCase& c)
    {
        std::vector<pf::Float3> out;
        CPList* objects = Cloud::MapData::GetMapObjects(c.slot);
        int row = 0;
        for (__Position pos = objects->GetHeadPosition(); pos != nullptr; ++row)
        {
            auto* object = static_cast<MapObject*>(objects->GetNext(pos));
            if (row >= c.objectCount || object->m_pSpr3d == nullptr)
                continue;
            for (const char* name : c.modeObjects)
                if (std::string(c.meshNames[row]) == name)
                {
                    const pf::Box3& box = object->m_pSpr3d->getWorldBox();
                    out.push_back({(box.min.x + box.max.x) / 2, box.min.y, (box.min.z + box.max.z) / 2});
                }
        }
        return out;
    }
};

TEST_P(ArenaGridFloorsTest, EveryPointOfTheMatchHasAFloorUnderIt)
{
    const FloorCase& c = GetParam();
    std::ostringstream missing;
    std::size_t checked = 0;
    const auto check = [&](const char* what, const std::vector<pf::Float3>& points)
    {
        for (const pf::Float3& p : points)
        {
            ++checked;
            if (!OnGridFloor(c.slot, p))
                missing << "\n  " << what << " (" << p.x << ", " << p.y << ", " << p.z << ")";
        }
    };
    Cloud::MapData::SetMapType(c.slot);
    for (unsigned char mode : c.modes)
    {
        Cloud::MapData::SetMode(mode);
        // The first load builds the slot; the next only selects the mode's way-point graph again.
        MapLoadSystem::LoadMap(c.slot);
        ASSERT_FALSE(Cloud::MapData::GetGridMap(c.slot)->isNeedFirstInit());
        const std::string prefix = "mode " + std::to_string(mode) + " ";
        check((prefix + "bot point").c_str(), BotPoints());
        if (c.slot == 2 || c.slot == 14)
            check((prefix + "snail road").c_str(), Map03::GetSnailMovePoint());
        if (c.slot == 20)
            for (unsigned char team = 0; team < 2; ++team)
                check((prefix + "snail road").c_str(), Map19::GetSnailMovePoint(team));
        if (c.slot == 28)
        {
            // The second team walks the road negated.
            std::vector<pf::Float3> road = Map30::GetSnailMovePoint();
            check((prefix + "snail road").c_str(), road);
            for (pf::Float3& p : road)
                p = -p;
            check((prefix + "snail road").c_str(), road);
        }
        if (c.slot == 21 || c.slot == 24 || c.slot == 27)
            for (unsigned char team = 0; team < 2; ++team)
                for (unsigned char can = 0; can < 4; ++can)
                    check("can", {Mode::getSarnCanPos(team, can)});
    }
    check("spawn point", SpawnPoints(c.slot));
    const std::vector<pf::Float3> feet = ModeObjectFeet(c);
    EXPECT_EQ(feet.size(), c.modeObjects.size());
    check("mode object", feet);
    EXPECT_GT(checked, 20u);
    EXPECT_TRUE(missing.str().empty()) << "no floor under:" << missing.str();
}

// The escort arena's bottles stand at the roads' high ends and its pads on the ground (their targets lie in
// the air); the capture arena's bottles and glasses on their can floors, its pads on the ground.
const std::vector<const char*> kEscortObjects = {"map19_bottle01_2.c3b",     "map19_bottle02_2.c3b",
                                                 "map19_collision01.c3b",    "map19_collision02.c3b",
                                                 "map19_jumping_1_02_b.c3b", "map19_jumping_1_05_b.c3b",
                                                 "map19_jumping_1_03_b.c3b", "map19_jumping_1_06_b.c3b"};
const std::vector<const char*> kCaptureObjects = {"map20_bottle01_2.c3b",     "map20_bottle02_2.c3b",
                                                  "map20_bottle01_1_s.c3b",   "map20_bottle02_1_s.c3b",
                                                  "map20_jumping_1_04_b.c3b", "map20_jumping_1_05_b.c3b"};

INSTANTIATE_TEST_SUITE_P(
    OfflineArenas, ArenaGridFloorsTest,
    ::testing::Values(
        FloorCase{"slot0",
                  0,
                  {1},
                  {"sarnbottle001_2.c3b", "sarnbottle001_1_s.c3b"},
                  Map01::meshNames,
                  Map01::kObjectCount},
        FloorCase{"slot1", 1, {1, 5}, {}, Map02::meshNames, Map02::kObjectCount},
        FloorCase{"slot2",
                  2,
                  {1, 2},
                  {"map03_bottle01_2.c3b", "map03_bottle02_2.c3b"},
                  Map03::meshNames,
                  Map03::kObjectCount},
        // The bottles and their shells stand on the two ends.
        FloorCase{"slot3",
                  3,
                  {3},
                  {"map04_bottle01_2.c3b", "map04_bottle02_2.c3b", "map04_bottle01_1_s.c3b",
                   "map04_bottle02_1_s.c3b"},
                  Map04::meshNames,
                  Map04::kObjectCount},
        FloorCase{"slot4", 4, {1}, {}, nullptr, 0}, FloorCase{"slot5", 5, {4, 5}, {}, nullptr, 0},
        FloorCase{"slot11",
                  11,
                  {9},
                  {"map09_jumping1_b.c3b", "map09_jumping2_b.c3b"},
                  Map09::meshNames,
                  Map09::kObjectCount},
        FloorCase{"slot13", 13, {1}, {}, nullptr, 0},
        FloorCase{"slot14",
                  14,
                  {1, 11},
                  {"map12_bottle01_2.c3b", "map12_bottle02_2.c3b"},
                  Map12::meshNames,
                  Map12::kObjectCount},
        FloorCase{"slot26", 26, {1}, {}, nullptr, 0},
        // The statues stand on the floor too.
        FloorCase{"slot29",
                  29,
                  {1},
                  {"map22_statue1_cam.c3b", "map22_statue18_cam.c3b", "map22_statue25_cam.c3b"},
                  Map22::meshNames,
                  Map22::kObjectCount},
        // The museum's frames hang above its floor; the one-road escort arena's bottles
        // stand on the ground by the road's end.
        FloorCase{"slot25", 25, {1, 16}, {}, nullptr, 0},
        FloorCase{"slot28",
                  28,
                  {11, 2},
                  {"map30_bottle01_1.c3b", "map30_bottle02_1.c3b", "map30_bottle01_1a_s.c3b",
                   "map30_bottle02_1a_s.c3b"},
                  Map30::meshNames,
                  Map30::kObjectCount},
        // The site bombs stand on their glass plates.
        FloorCase{"slot22",
                  22,
                  {1},
                  {"map21_bomb01.c3b", "map21_bomb02.c3b"},
                  Map21::meshNames,
                  Map21::kObjectCount},
        // Floors at every height the towers' routes walk; the pads on the ground (their
        // targets lie in the shafts' air).
        FloorCase{"slot23",
                  23,
                  {1},
                  {"map25_jumping_1_01_b.c3b", "map25_jumping_1_02_b.c3b"},
                  Map25::meshNames,
                  Map25::kObjectCount},
        FloorCase{"slot20", 20, {11, 2}, kEscortObjects, Map19::meshNames, Map19::kObjectCount},
        FloorCase{"slot21", 21, {3}, kCaptureObjects, Map20::meshNames, Map20::kObjectCount},
        // Each bottle in its glass on its end's top, the ground pads on the ground.
        FloorCase{"slot24",
                  24,
                  {3},
                  {"map16_bottle01_2.c3b", "map16_bottle02_2.c3b", "map16_bottle01_1_s.c3b",
                   "map16_bottle02_1_s.c3b", "map16_jumping_1_01_b.c3b", "map16_jumping_1_02_b.c3b"},
                  Map16::meshNames,
                  Map16::kObjectCount},
        FloorCase{"slot27",
                  27,
                  {3},
                  {"map29_bottle01_1.c3b", "map29_bottle01_2.c3b", "map29_bottle01_1_s.c3b",
                   "map29_bottle01_2_s.c3b", "map29_jumping_1_01_b.c3b", "map29_jumping_1_02_b.c3b",
                   "map29_jumping_1_03_b.c3b", "map29_jumping_1_04_b.c3b"},
                  Map29::meshNames,
                  Map29::kObjectCount}),
    [](const ::testing::TestParamInfo<FloorCase>& info) { return std::string(info.param.name); });

} // namespace
