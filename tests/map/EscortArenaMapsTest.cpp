// The escort arenas of map types 20 and 28: their snail roads, and the team bottles handed to the escort mode
// when the slot is built and again when it is shown again.
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/ArenaSampleData.h"
#include "Map/GridMap.h"
#include "Map/Map19.h"
#include "Map/Map30.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/UtilMap.h"
#include "Mode/ModeMgr.h"
#include "System/MapLoadSystem.h"
#include "System/MapWayPointMgr.h"

#include "pf/Device.h"
#include "pf/Scene.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Adds the straight distances between neighbouring points, so seven points give six legs. Writing
// the limit as i + 1 < size keeps an empty road from wrapping the unsigned size; an empty road or
// a single point has length 0.
float Length(const std::vector<pf::Float3>& road)
{
    float length = 0.0f;
    for (std::size_t i = 0; i + 1 < road.size(); ++i)
        length += road[i].distance(road[i + 1]);
    return length;
}

// Works on shared static state like the slots and the escort mode, so each test starts from a
// reset and ends with one. The sample data is included because one test replaces it.
class EscortArenaMapsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ArenaSampleData::Reset();
        Cloud::MapData::Init();
        Cloud::MapData::SetAmbientLight(nullptr);
        Cloud::CameraData::Init();
        Cloud::GameData::SetIsOptimizeTest(false);
        Cloud::MapData::SetMode(2);
        m_pLayer = pf::LayerNode::create();
        m_pLayer->retain();
        Cloud::MapData::SetLayer(m_pLayer);
        KV_WAY_POINT::MapWayPointMgr::GetOrCreate()->Init();
    }

    void TearDown() override
    {
        // The maps go first, while their layer is still set and held; the layer is released only
        // after the map data has let go of it.
        UtilMap::RemoveAllMapDatas();
        MapLoadSystem::ResetSlotBuilders();
        for (int slot = 0; slot < Cloud::MapData::kMapSlotCount; ++slot)
            Cloud::MapData::GetGridMap(static_cast<unsigned char>(slot))->clear();
        Cloud::MapData::SetLayer(nullptr);
        Cloud::CameraData::Init();
        Cloud::MapData::SetMapType(0);
        Cloud::MapData::SetMode(0);
        Mode::Mgr::GetEscort()->Release();
        m_pLayer->release();
        // RoadsComeAsNewLists loads an empty sample book, and without this reset that book would
        // still be in force for whatever runs next.
        ArenaSampleData::Reset();
    }

    // Returns the first object in row order whose model was loaded from the given file, or null if
    // there is none. Callers must check the result, since a renamed model in a table shows up here
    // as null.
    MapObject* Find(unsigned char slot, const std::string& file)
    {
        CPList* list = Cloud::MapData::GetMapObjects(slot);
        for (__Position pos = list->GetHeadPosition(); pos != nullptr;)
        {
            // The object has to be fetched before it is tested, because GetNext is also what moves
            // pos forward.
            auto* object = static_cast<MapObject*>(list->GetNext(pos));
            if (object->m_pSpr3d != nullptr && object->m_pSpr3d->getFile() == file)
                return object;
        }
        return nullptr;
    }

    pf::test::Rig m_rig;
    pf::LayerNode* m_pLayer = nullptr;
};

TEST_F(EscortArenaMapsTest, RoadsComeAsNewLists)
{
    // The two roads start at mirrored points, with x and z exchanged: (210, -163) for team 0 and
    // (-163, 210) for team 1. Their lengths must be equal so that neither team has the longer way.
    const std::vector<pf::Float3> sarn = Map19::GetSnailMovePoint(0);
    const std::vector<pf::Float3> tormo = Map19::GetSnailMovePoint(1);
    ASSERT_EQ(sarn.size(), 7u);
    ASSERT_EQ(tormo.size(), 7u);
    EXPECT_EQ(sarn.front(), pf::Float3(210, 0, -163));
    EXPECT_EQ(tormo.front(), pf::Float3(-163, 0, 210));
    EXPECT_FLOAT_EQ(Length(sarn), 665.5f);
    EXPECT_FLOAT_EQ(Length(tormo), 665.5f);

    std::vector<pf::Float3> changed = Map19::GetSnailMovePoint(0);
    // Spoils the returned list on purpose. If the function handed out shared storage, the next
    // call would return the changed first point.
    changed[0] = pf::Float3();
    EXPECT_EQ(Map19::GetSnailMovePoint(0), sarn);

    pf::SysLog::Get().Clear();
    // A team without a road gets an empty list and a line in the log, so a caller that takes
    // front() must test for empty first.
    EXPECT_TRUE(Map19::GetSnailMovePoint(2).empty());
    EXPECT_TRUE(pf::SysLog::Get().Contains("team 2 has no road"));

    // Map type 28's one road, the same on every call and a list of its own each time; its legs run
    // along z and x in turn.
    std::vector<pf::Float3> road = Map30::GetSnailMovePoint();
    const std::vector<pf::Float3> points = {{158.5f, 0, 160},    {158.5f, 0, 4.5f},    {81.5f, 0, 4.5f},
                                            {81.5f, 0, -110.5f}, {-14.5f, 0, -110.5f}, {-14.5f, 0, -13}};
    EXPECT_EQ(road, points);
    // The five legs are 155.5, 77, 115, 96 and 97.5 long, which add up to 541.
    EXPECT_FLOAT_EQ(Length(road), 541.0f);
    // Even legs keep x and odd legs keep z, so the difference in the fixed coordinate must be
    // exactly 0. Leg 0, for example, stays at x 158.5 while z goes from 160 to 4.5.
    for (std::size_t i = 0; i + 1 < road.size(); ++i)
        EXPECT_EQ(i % 2 == 0 ? road[i].x - road[i + 1].x : road[i].z - road[i + 1].z, 0.0f) << "leg " << i;
    road[0] = pf::Float3();
    EXPECT_EQ(Map30::GetSnailMovePoint(), points);
    // It needs no sample book.
    ArenaSampleData::LoadFromText("{}");
    EXPECT_EQ(Map30::GetSnailMovePoint(), points);
}

TEST_F(EscortArenaMapsTest, BothMapsHandTheirTeamBottlesToTheEscortMode)
{
    // The reset pointer and the index pointer lead to each map's own function and static array.
    // Writing through index therefore changes the row that the map's Reset will read.
    struct Case
    {
        unsigned char slot;
        const char* sarnBottle;
        const char* tormoBottle;
        const char* glass;
        bool nearestDepth; // else the glass writes depth
        void (*reset)();
        int* index;
    };
    // The number in a file name does not tell the team: on slot 20 team 0 owns bottle02 and team 1
    // bottle01, on slot 28 it is the other way round.
    const Case cases[] = {
        {20, "map19_bottle02_2.c3b", "map19_bottle01_2.c3b", "map19_bottle01_1a_s.c3b", true, Map19::Reset,
         Map19::teamBottleIndex},
        {28, "map30_bottle01_1.c3b", "map30_bottle02_1.c3b", "map30_bottle02_1b_s.c3b", true, Map30::Reset,
         Map30::teamBottleIndex},
    };
    Mode::Escort& escort = *Mode::Mgr::GetEscort();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.slot));
        MapLoadSystem::LoadMap(c.slot);
        MapObject* sarn = Find(c.slot, c.sarnBottle);
        MapObject* tormo = Find(c.slot, c.tormoBottle);
        ASSERT_NE(sarn, nullptr);
        ASSERT_NE(tormo, nullptr);
        EXPECT_EQ(escort.GetSarnSprite(0), sarn->m_pSpr3d);
        EXPECT_EQ(escort.GetSarnSprite(1), tormo->m_pSpr3d);
        EXPECT_EQ(tormo->m_pSpr3d->getColor(), pf::Color3B::TORMO);
        EXPECT_NE(sarn->m_pSpr3d->getColor(), pf::Color3B::TORMO);
        EXPECT_EQ(sarn->m_pSpr3d->getOpacity(), 255);
        MapObject* glass = Find(c.slot, c.glass);
        ASSERT_NE(glass, nullptr);
        EXPECT_EQ(glass->m_pSpr3d->getOpacity(), 150);
        EXPECT_TRUE(glass->m_bSkipOpacity);
        EXPECT_EQ(glass->m_pSpr3d->isDepthSortNearest(), c.nearestDepth);
        // The two depth settings exclude each other: glass sorted by nearest depth must not also
        // force depth writing.
        EXPECT_EQ(glass->m_pSpr3d->isForceDepthWrite(), !c.nearestDepth);

        // Shown again while built: the same bottles are handed back.
        escort.SetSarnSprite(0, nullptr);
        escort.SetSarnSprite(1, nullptr);
        // Calls Reset by itself, without LoadMap, to show that the stored rows and the built list
        // are enough to bind both bottles again.
        c.reset();
        EXPECT_EQ(escort.GetSarnSprite(0), sarn->m_pSpr3d);
        EXPECT_EQ(escort.GetSarnSprite(1), tormo->m_pSpr3d);

        // A stored row past the list binds nothing for that team.
        escort.SetSarnSprite(1, nullptr);
        const int row = c.index[1];
        // The real row is saved first and put back after the check, since the array is static and
        // would keep 500 beyond this test.
        c.index[1] = 500;
        c.reset();
        EXPECT_EQ(escort.GetSarnSprite(1), nullptr);
        c.index[1] = row;
        // Team 1's pointer is already null here, so with this the next slot starts with neither
        // bottle bound.
        escort.SetSarnSprite(0, nullptr);
    }
}

// Slot 28 binds its bottle rows 103 and 108, tints only the second, and makes its four glass rows see-through
// and depth-sorted; shown again after another escort arena bound its own bottles, it binds its own again.
TEST_F(EscortArenaMapsTest, TheOneRoadArenaBindsItsBottleRowsAgainAfterAnotherArena)
{
    Mode::Escort& escort = *Mode::Mgr::GetEscort();
    MapLoadSystem::LoadMap(28);
    CPList* objects = Cloud::MapData::GetMapObjects(28);
    // Guards the lookups by row number below; the bottles sit at rows 103 and 108.
    ASSERT_EQ(objects->GetCount(), Map30::kObjectCount);
    EXPECT_EQ(Map30::teamBottleIndex[0], 103);
    EXPECT_EQ(Map30::teamBottleIndex[1], 108);
    auto row = [objects](int r) { return static_cast<MapObject*>(objects->GetAt(r)); };
    EXPECT_EQ(escort.GetSarnSprite(0), row(103)->m_pSpr3d);
    EXPECT_EQ(escort.GetSarnSprite(1), row(108)->m_pSpr3d);
    for (int r = 0; r < Map30::kObjectCount; ++r)
    {
        SCOPED_TRACE(r);
        pf::ModelNode* model = row(r)->m_pSpr3d;
        ASSERT_NE(model, nullptr);
        // The four glass rows lie between the two bottle rows, so an index off by one would turn a
        // bottle see-through and fail here.
        const bool glass = r >= 104 && r <= 107;
        EXPECT_EQ(model->getOpacity(), glass ? 150 : 255);
        EXPECT_EQ(model->isDepthSortNearest(), glass);
        EXPECT_FALSE(model->isForceDepthWrite());
        // Base rows skip the transparency pass too.
        EXPECT_EQ(row(r)->m_bSkipOpacity, glass || Map30::isBase[r]);
        // Comparing the two bools checks both directions at once: row 108 has to be tinted and no
        // other row may be.
        EXPECT_EQ(model->getColor() == pf::Color3B::TORMO, r == 108);
    }

    // The escort mode holds one bottle per team, so loading slot 20 replaces slot 28's pair. Slot
    // 28 stays built, and its models remain valid for the comparison.
    MapLoadSystem::LoadMap(20);
    EXPECT_NE(escort.GetSarnSprite(0), row(103)->m_pSpr3d);
    MapLoadSystem::LoadMap(28);
    EXPECT_EQ(escort.GetSarnSprite(0), row(103)->m_pSpr3d);
    EXPECT_EQ(escort.GetSarnSprite(1), row(108)->m_pSpr3d);
    EXPECT_EQ(Map30::teamBottleIndex[0], 103);
    EXPECT_EQ(Map30::teamBottleIndex[1], 108);
}

TEST_F(EscortArenaMapsTest, OnlyTheTwoTeamsHaveABottleRow)
{
    pf::SysLog::Get().Clear();
    // For a valid team the setter stores the row as given, without needing a built slot. The calls
    // for teams 2 and 5 must only log.
    Map19::SetTeamBottleIndex(0, 3);
    Map19::SetTeamBottleIndex(2, 9);
    Map30::SetTeamBottleIndex(5, 9);
    EXPECT_EQ(Map19::teamBottleIndex[0], 3);
    // The check works because 9 is not a row this entry normally holds: team 1's bottle on this
    // map is row 7. A stray write would show as 9.
    EXPECT_NE(Map19::teamBottleIndex[1], 9);
    EXPECT_NE(Map30::teamBottleIndex[0], 9);
    EXPECT_NE(Map30::teamBottleIndex[1], 9);
    EXPECT_TRUE(pf::SysLog::Get().Contains("team 2 is not 0 or 1"));
    EXPECT_TRUE(pf::SysLog::Get().Contains("team 5 is not 0 or 1"));
}

TEST_F(EscortArenaMapsTest, ResetBeforeTheSlotIsBuiltLeavesTheBottlesAlone)
{
    // Binds a bottle that belongs to no map. A Reset that ran on an unbuilt slot and still wrote
    // to the mode would replace it or hide it.
    pf::Ref<pf::ModelNode> own(pf::ModelNode::create("bottle.c3b"));
    Mode::Mgr::GetEscort()->SetSarnSprite(0, own.get());
    Map19::Reset();
    Map30::Reset();
    EXPECT_EQ(Mode::Mgr::GetEscort()->GetSarnSprite(0), own.get());
    EXPECT_TRUE(own->isVisible());
}

} // namespace
