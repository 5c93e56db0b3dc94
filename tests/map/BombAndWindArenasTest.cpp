// The bomb arena (slot 22) with its event sky and the wind-zone arena (slot 23), built through the load
// road: their tables, what they hand to the bomb mode and to the movement step, and what a later load or
// the next battle does to them.
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/UserInfor.h"
#include "Events/EventMgr.h"
#include "Map/GridMap.h"
#include "Map/Map21.h"
#include "Map/Map25.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/UtilMap.h"
#include "Mode/ModeMgr.h"
#include "System/MapLoadSystem.h"
#include "System/MapWayPointMgr.h"
#include "System/UserMoveSystem.h"

#include "pf/Scene.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// Slot numbers differ from the numbers in the map names: slot 22 is built from Map21 and slot 23
// from Map25. Slot 12 serves only as somewhere to switch to and back from.
constexpr unsigned char kBombSlot = 22;
constexpr unsigned char kWindSlot = 23;
constexpr unsigned char kOtherSlot = 12;
// Rounds 1800000000 down to a whole day and adds twelve hours: the remainder is 28800, so the day
// starts at 1799971200 and noon is 1800014400. The second of the day is therefore exactly 43200,
// which the daily windows below are measured against.
constexpr std::int64_t kNoon = 1800000000 - 1800000000 % 86400 + 43200;

// Copies the slot's list in list order, so after a build the object at position n is the one made
// from table row n. The pointers are borrowed and go stale once the map data is removed.
std::vector<MapObject*> SlotObjects(unsigned char slot)
{
    std::vector<MapObject*> out;
    CPList* list = Cloud::MapData::GetMapObjects(slot);
    // GetNext returns the object at pos and moves pos on, so the loop has no step of its own.
    for (__Position pos = list->GetHeadPosition(); pos != nullptr;)
        out.push_back(static_cast<MapObject*>(list->GetNext(pos)));
    return out;
}

bool Listed(CPList* list, const MapObject* object)
{
    return list->Find(const_cast<MapObject*>(object)) != nullptr;
}

bool EndsWith(const std::string& s, const std::string& tail)
{
    // The size test comes first because the subtraction is unsigned and would wrap round for a
    // string shorter than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

pf::Box3 Grown(const pf::Box3& box, float by)
{
    // Each face moves out by the given amount, so a box grown by 5 is 10 longer on every axis.
    return pf::Box3(box.min - pf::Float3(by, by, by), box.max + pf::Float3(by, by, by));
}

// The sky the slot was given, by its right face's file.
std::string SkyOf(unsigned char slot)
{
    const pf::CubeTexture* cube = Cloud::MapData::GetTextureCube(slot);
    if (cube == nullptr)
        return "none";
    const std::string file = cube->getFaceFile(pf::CubeTexture::Right);
    const std::string head = "skybox_right_";
    const std::size_t at = file.rfind(head);
    const std::size_t end = file.rfind("_a0.pvr.ccz");
    // A name such as skybox_right_18_a0.pvr.ccz is cut down to 18. A name of another shape comes
    // back whole, so that a failed comparison shows the real file.
    if (at == std::string::npos || end == std::string::npos)
        return file;
    return file.substr(at + head.size(), end - at - head.size());
}

// Fixture for both arenas. The map data, camera data, event schedule, bomb mode and wind-zone
// lists are all shared state that outlives a case, so SetUp puts them in a known condition and
// TearDown empties them again. The rig is a member, so it exists before SetUp runs and is
// destroyed only after TearDown.
class BombAndWindArenasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Cloud::MapData::Init();
        Cloud::MapData::SetAmbientLight(nullptr);
        Cloud::CameraData::Init();
        Cloud::GameData::SetIsOptimizeTest(false);
        Cloud::MapData::SetMode(1);
        m_pLayer = pf::LayerNode::create();
        // Matched by the release that ends TearDown, so the layer stays alive for as long as the
        // shared map data points to it.
        m_pLayer->retain();
        Cloud::MapData::SetLayer(m_pLayer);
        KV_WAY_POINT::MapWayPointMgr::GetOrCreate()->Init();
        ForgetSites();
        EventMgr::getInstance()->ClearEvents();
        // The server clock at noon: daily windows are set about it.
        const std::int64_t device =
            EventMgr::getInstance()->GetServerTime() - EventMgr::getInstance()->GetServerTimeOffset();
        // Server time less its present offset is the device clock. With device time D the new
        // offset is kNoon - D, so the server reads D + (kNoon - D) = kNoon, whatever the device
        // says.
        EventMgr::getInstance()->SetServerTimeOffset(kNoon - device);
    }

    void TearDown() override
    {
        // The maps' nodes hang on the layer, so they are removed first, while it is still set and
        // alive.
        UtilMap::RemoveAllMapDatas();
        // A case may have installed a builder that captures its own locals by reference; it must
        // not stay behind for a later load.
        MapLoadSystem::ResetSlotBuilders();
        for (int slot = 0; slot < Cloud::MapData::kMapSlotCount; ++slot)
            Cloud::MapData::GetGridMap(static_cast<unsigned char>(slot))->clear();
        Cloud::MapData::SetLayer(nullptr);
        Cloud::CameraData::Init();
        Cloud::MapData::SetMapType(0);
        Cloud::MapData::SetMode(0);
        ForgetSites();
        EventMgr::getInstance()->ClearEvents();
        EventMgr::getInstance()->SetServerTimeOffset(0);
        // Removing the map data does not empty these lists. They are cleared by hand because a
        // later case expects them to be empty before any build.
        Map25::windZoneVec.clear();
        Map25::windZoneIndexVec.clear();
        m_pLayer->release();
    }

    static Mode::Bomb& Bomb() { return *Mode::Mgr::GetBomb(); }

    // Clears the bomb model, box and camera position of both sites. Cases also call it halfway
    // through: a site that stays empty after another load proves that the load did not hand it
    // over again.
    static void ForgetSites()
    {
        for (std::uint8_t site = 0; site < 2; ++site)
        {
            Bomb().SetBombSiteSprite(nullptr, site);
            Bomb().m_siteBox[site].reset();
            Bomb().m_vExplodeCamPos[site] = pf::Float3();
        }
    }

    // The first call for a slot builds it; further calls only switch to what is already built,
    // until RemoveAllMapDatas makes the next call build afresh. The map type is set first, to the
    // same slot that is loaded.
    static void Build(unsigned char slot)
    {
        Cloud::MapData::SetMapType(slot);
        MapLoadSystem::LoadMap(slot);
    }

    // Event 21 in the schedule, open or closed about noon as the case asks.
    static void Schedule(std::int64_t start, std::int64_t end, bool daily = false, unsigned int from = 0,
                         unsigned int to = 0)
    {
        EventInfor info;
        info.iEvent = EVENT_HALLOWEEN_SKY;
        info.llStartTime = start;
        info.llEndTime = end;
        // With the daily flag set, from and to are seconds of the day, and a from later than to
        // means a window that runs over midnight. Without the flag they have no effect.
        info.bDailyWindow = daily;
        info.uDailyStart = from;
        info.uDailyEnd = to;
        EventMgr::getInstance()->SetEventInfor(info);
    }

    pf::test::Rig m_rig;
    pf::LayerNode* m_pLayer = nullptr;
};

// ---- The bomb arena ----

TEST_F(BombAndWindArenasTest, BombArenaTablesFollowTheirRowRules)
{
    // Makes a std::string of each table entry so that the comparisons are by text and not by
    // pointer.
    const auto name = [](int row) { return std::string(Map21::meshNames[row]); };
    EXPECT_EQ(name(0), "map21_bomb01.c3b");
    EXPECT_EQ(name(1), "map21_glass01_cam_s.c3b");
    EXPECT_EQ(name(2), "map21_glass02_cam_s.c3b");
    EXPECT_EQ(name(3), "map21_bomb02.c3b");
    EXPECT_EQ(name(18), "map21_t1_TRA01_x.c3b");
    EXPECT_EQ(name(406), "map21_t2_info01_x.c3b");
    int floors = 0;
    for (int row = 0; row < Map21::kObjectCount; ++row)
    {
        SCOPED_TRACE(row);
        // Starting from the row's own name lets rows without a numbering rule pass here: 0 to 3,
        // 18 and 406, which are pinned by the literal names above.
        std::string want = name(row);
        // The numbers run backwards: row 4 is mesh14 and row 17 is mesh1.
        if (row >= 4 && row <= 17)
            want = "map21_t2_mesh" + std::to_string(18 - row) + "_cam.c3b";
        // Three single rows and the 27 rows from 379 to 405 make the 30 floors counted below.
        // Floors carry the _b ending and are base rows too.
        const bool floor = row == 20 || row == 24 || row == 342 || (row >= 379 && row <= 405);
        // This run also counts down: row 19 is mesh387, row 379 is mesh27 and row 405 is mesh1.
        if (row >= 19 && row <= 405)
            want = "map21_t1_mesh" + std::to_string(406 - row) + (floor ? "_cam_b.c3b" : "_cam.c3b");
        EXPECT_EQ(name(row), want);
        // Counted from the table's names and not from the floor flag, so the total checks the row
        // list independently.
        floors += EndsWith(name(row), "_cam_b.c3b") ? 1 : 0;
        EXPECT_EQ(Map21::angles[row], 0.0f);
        EXPECT_EQ(Map21::skipOpacity[row], row == 1 || row == 2);
        EXPECT_EQ(Map21::isBase[row], row == 0 || row == 3 || floor);
        EXPECT_EQ(Map21::skipCollision[row], row == 18 || row == 406);
        EXPECT_EQ(Map21::camCollision[row], row != 0 && row != 3 && row != 18 && row != 406);
        const pf::Float3& p = Map21::positions[row];
        // Covers the rows whose positions are not pinned one by one below. In the table z is the
        // height, while x and y lie in the ground plane.
        EXPECT_TRUE(p.x >= -869.6906f && p.x <= 907.2278f && p.y >= -1895.6741f && p.y <= 0 &&
                    p.z >= -551.4254f && p.z <= 250.00021f);
    }
    EXPECT_EQ(floors, 30);
    EXPECT_EQ(Map21::positions[0], pf::Float3(-465.40555f, -1126.0571f, -12.708f));
    EXPECT_EQ(Map21::positions[1], pf::Float3(-465.4056f, -1126.0571f, 0.000214f));
    EXPECT_EQ(Map21::positions[2], pf::Float3(653.8723f, -868.37463f, -39.40323f));
    EXPECT_EQ(Map21::positions[3], pf::Float3(653.8723f, -868.37463f, -12.708f));
    EXPECT_EQ(Map21::positions[18], pf::Float3(0, -0.000046f, 0.000122f));
    EXPECT_EQ(Map21::positions[405], pf::Float3());
    EXPECT_EQ(Map21::positions[406], pf::Float3(0, -0.000107f, 0.000122f));

    // Rows 4-10 round site 1 and 11-17 round site 0: two pieces to either side along each axis, three over
    // the middle.
    for (int first : {4, 11})
    {
        SCOPED_TRACE(first);
        // The glass row is the centre of each group: row 2 for the pieces from row 4, row 1 for
        // those from row 11.
        const pf::Float3& site = Map21::positions[first == 4 ? 2 : 1];
        const pf::Float3* piece = &Map21::positions[first];
        EXPECT_NEAR(piece[0].x - site.x, -25.7f, 0.05f);
        EXPECT_NEAR(piece[1].x - site.x, 25.7f, 0.05f);
        EXPECT_NEAR(piece[2].y - site.y, -24.3f, 0.05f);
        EXPECT_NEAR(piece[3].y - site.y, 24.3f, 0.05f);
        const float heights[3] = {-74.5f, -64.3f, -6.35f};
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_NEAR(piece[4 + k].x, site.x, 1e-3f);
            EXPECT_NEAR(piece[4 + k].y, site.y, 1e-3f);
            EXPECT_FLOAT_EQ(piece[4 + k].z, heights[k]);
        }
    }
}

TEST_F(BombAndWindArenasTest, BombArenaBuildsItsRowsAndHandsBothSitesToTheBombMode)
{
    Build(kBombSlot);
    const std::vector<MapObject*> objects = SlotObjects(kBombSlot);
    ASSERT_EQ(objects.size(), 407u);
    for (int row = 0; row < 407; ++row)
    {
        ASSERT_NE(objects[row]->m_pSpr3d, nullptr) << row;
        EXPECT_EQ(objects[row]->m_pSpr3d->getFile(), Map21::meshNames[row]) << row;
        // The stored index counts from one, so row 0 carries index 1 and row 406 carries 407.
        EXPECT_EQ(objects[row]->m_nIndex, row + 1);
    }
    // Where the sites stand in the world.
    for (int row : {0, 1})
    {
        // Table units become world units at 0.32, and the table's y becomes the world's z. For row
        // 0, -465.40555 * 0.32 is about -148.93 and -1126.0571 * 0.32 is about -360.34. The bomb
        // and glass of one site share both values.
        EXPECT_NEAR(objects[row]->m_pSpr3d->getPosition3D().x, -148.93f, 0.01f);
        EXPECT_NEAR(objects[row]->m_pSpr3d->getPosition3D().z, -360.34f, 0.01f);
    }
    for (int row : {2, 3})
    {
        EXPECT_NEAR(objects[row]->m_pSpr3d->getPosition3D().x, 209.24f, 0.01f);
        EXPECT_NEAR(objects[row]->m_pSpr3d->getPosition3D().z, -277.88f, 0.01f);
    }

    // Site s: the glass's placed box grown by 5, the bomb its model.
    for (std::uint8_t site = 0; site < 2; ++site)
    {
        SCOPED_TRACE(int(site));
        // The rows are mirrored between the sites: site 0 has its bomb in row 0 and its glass in
        // row 1, while site 1 has the glass in row 2 and the bomb in row 3.
        const MapObject* glass = objects[site == 0 ? 1 : 2];
        const MapObject* bomb = objects[site == 0 ? 0 : 3];
        EXPECT_EQ(Bomb().m_siteBox[site], Grown(glass->m_pSpr3d->getWorldBox(), 5.0f));
        EXPECT_EQ(Bomb().m_pSiteBomb[site], bomb->m_pSpr3d);
        EXPECT_FLOAT_EQ(Bomb().m_fSiteFullHeight[site], 0.32f);
        // A user stepping onto the glass plate, and one standing on the bomb, are on this site; one a
        // little beyond the grown box is not.
        const pf::Box3& plate = glass->m_pSpr3d->getWorldBox();
        // The point lies 4 outside the plate, within the margin of 5. The one tested on the far
        // side lies 6 outside, so it misses.
        EXPECT_EQ(Bomb().IsTouchedBombSite(pf::Float3(plate.min.x - 4, 0, plate.center().z)), site);
        EXPECT_EQ(Bomb().IsTouchedBombSite(bomb->m_pSpr3d->getPosition3D() + pf::Float3(0, 1, 0)), site);
        EXPECT_EQ(Bomb().IsTouchedBombSite(pf::Float3(plate.max.x + 6, 0, plate.center().z)), -1);
        // The plate reaches down to the site's floor, a step high.
        EXPECT_NEAR(plate.min.y, 0.0f, 1e-3f);
        EXPECT_LT(plate.max.y, 0.7f);
    }
    // Each camera stands 3 high and a little to the side of its site. For site 0 that is about 19
    // away in x and 28 in z from (-148.93, -360.34).
    EXPECT_EQ(Bomb().m_vExplodeCamPos[0], pf::Float3(-130.0f, 3.0f, -387.9f));
    EXPECT_EQ(Bomb().m_vExplodeCamPos[1], pf::Float3(187.0f, 3.0f, -252.9f));

    // The glasses draw see-through; the bombs keep what the framework gave them.
    for (int row : {1, 2})
    {
        EXPECT_EQ(objects[row]->m_pSpr3d->getOpacity(), 150) << row;
        EXPECT_TRUE(objects[row]->m_pSpr3d->isDepthSortNearest()) << row;
        EXPECT_TRUE(objects[row]->m_bSkipOpacity) << row;
    }
    for (int row : {0, 3})
    {
        EXPECT_EQ(objects[row]->m_pSpr3d->getOpacity(), 255) << row;
        EXPECT_FALSE(objects[row]->m_pSpr3d->isDepthSortNearest()) << row;
        // The table's skipOpacity is set for the glasses alone; the bombs get the object flag
        // because their rows are base rows.
        EXPECT_TRUE(objects[row]->m_bSkipOpacity) << "a base row";
        EXPECT_FALSE(objects[row]->m_bCamCollision) << row;
    }
    CPList* collision = Cloud::MapData::GetMapCollisionObjects(kBombSlot);
    // All 407 rows but the two marked skipCollision, 18 and 406.
    EXPECT_EQ(collision->GetCount(), 405u);
    EXPECT_FALSE(Listed(collision, objects[18]));
    EXPECT_FALSE(Listed(collision, objects[406]));
    // The two bombs and the 30 floors.
    EXPECT_EQ(Cloud::MapData::GetMapBaseObjects(kBombSlot)->GetCount(), 32u);
    EXPECT_EQ(SkyOf(kBombSlot), "18");
}

// The per-object step row by row: row 0 makes site 0's model before row 1 gives its box, row 2 gives site
// 1's box before row 3 makes its model; scenery rows and rows outside the table change nothing.
TEST_F(BombAndWindArenasTest, BombArenaStepHandsEachSiteOverInRowOrder)
{
    // Only the four site rows are made here, by hand and without the loader, so whatever the bomb
    // mode receives comes from the direct DoExtraProcess calls.
    std::vector<MapObject> objects(4);
    std::vector<Sprite3DMergeExtend*> models;
    for (int row = 0; row < 4; ++row)
    {
        Sprite3DMergeExtend* model =
            UtilMap::createMergedSprite3D(kBombSlot, Map21::meshNames[row], -1, nullptr);
        ASSERT_NE(model, nullptr);
        m_pLayer->addChild(model);
        // Placing the model must come before the step, because the site's box is taken from where
        // the glass stands in the world.
        UtilMap::TransformMapObject(model, 0, Map21::positions[row], pf::Float3());
        objects[row].m_pSpr3d = model;
        models.push_back(model);
    }
    MapObject scenery;
    // Three calls that must change nothing: a scenery row, row 407, which is one past the last
    // row, and a null object on a valid glass row.
    Map21::DoExtraProcess(&scenery, 19);
    Map21::DoExtraProcess(&objects[1], 407);
    Map21::DoExtraProcess(nullptr, 1);
    EXPECT_TRUE(Bomb().m_siteBox[0].isEmpty());

    Map21::DoExtraProcess(&objects[0], 0);
    EXPECT_EQ(Bomb().m_pSiteBomb[0], models[0]);
    EXPECT_TRUE(Bomb().m_siteBox[0].isEmpty());
    Map21::DoExtraProcess(&objects[1], 1);
    EXPECT_EQ(Bomb().m_siteBox[0], Grown(models[1]->getWorldBox(), 5.0f));
    Map21::DoExtraProcess(&objects[2], 2);
    EXPECT_EQ(Bomb().m_siteBox[1], Grown(models[2]->getWorldBox(), 5.0f));
    // Site 1 has its box by now but no bomb model until row 3 runs, the reverse of site 0, so
    // neither half may rely on the other being there.
    EXPECT_EQ(Bomb().m_pSiteBomb[1], nullptr);
    Map21::DoExtraProcess(&objects[3], 3);
    EXPECT_EQ(Bomb().m_pSiteBomb[1], models[3]);
    EXPECT_EQ(models[0]->getOpacity(), 255);
    EXPECT_EQ(models[3]->getOpacity(), 255);
    EXPECT_EQ(models[2]->getOpacity(), 150);
    EXPECT_EQ(Bomb().m_vExplodeCamPos[0], pf::Float3()) << "the cameras belong to the load";
}

TEST_F(BombAndWindArenasTest, BombArenaSkyFollowsEvent21WhenTheSlotIsBuilt)
{
    // One schedule and the sky it should give. When scheduled is false no event is recorded and
    // the times are unused.
    struct Case
    {
        const char* what;
        bool scheduled;
        std::int64_t start, end;
        bool daily;
        unsigned int from, to;
        const char* sky;
    };
    const std::int64_t day = 86400;
    // Noon is second 43200 of the day. It lies between 43000 and 44000 but not between 50000 and
    // 60000. The window from 40000 to 3600 runs over midnight and holds it because 43200 is past
    // 40000. The end second itself still counts as open.
    const Case cases[] = {
        {"open", true, kNoon - day, kNoon + day, false, 0, 0, "halloween"},
        {"open to the second it ends", true, kNoon - day, kNoon, false, 0, 0, "halloween"},
        {"not yet open", true, kNoon + 60, kNoon + day, false, 0, 0, "18"},
        {"over", true, kNoon - day, kNoon - 60, false, 0, 0, "18"},
        {"no record", false, 0, 0, false, 0, 0, "18"},
        {"inside its daily window", true, kNoon - day, kNoon + day, true, 43000, 44000, "halloween"},
        {"outside its daily window", true, kNoon - day, kNoon + day, true, 50000, 60000, "18"},
        {"inside a window past midnight", true, kNoon - day, kNoon + day, true, 40000, 3600, "halloween"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Drops the event of the previous pass; without this the case with no record would still
        // find one.
        EventMgr::getInstance()->ClearEvents();
        if (c.scheduled)
            Schedule(c.start, c.end, c.daily, c.from, c.to);
        Build(kBombSlot);
        EXPECT_EQ(SkyOf(kBombSlot), c.sky);
        ASSERT_NE(Cloud::MapData::GetSkyBox(kBombSlot), nullptr);
        EXPECT_EQ(Cloud::MapData::GetSkyBox(kBombSlot)->getParent(), m_pLayer);
        // The sky is chosen only when the slot is built, so the slot must be emptied or the next
        // pass would keep this one's sky.
        UtilMap::RemoveAllMapDatas();
    }
}

// The event opening during a battle changes nothing until the next battle builds the slot; a later load runs
// no code of the map, so the bomb mode keeps what the build handed it.
TEST_F(BombAndWindArenasTest, BombArenaKeepsItsBuildThroughLaterLoadsOfTheBattle)
{
    Build(kBombSlot);
    ASSERT_EQ(SkyOf(kBombSlot), "18");
    const pf::CubeTexture* built = Cloud::MapData::GetTextureCube(kBombSlot);
    // Opens the event a minute before noon, so it is already running during the loads that follow.
    Schedule(kNoon - 60, kNoon + 86400);
    ForgetSites();
    // Covers a repeated load of the current slot, a switch away and a switch back.
    for (unsigned char slot : {kBombSlot, kOtherSlot, kBombSlot})
        Build(slot);
    EXPECT_EQ(SlotObjects(kBombSlot).size(), 407u);
    // Comparing the pointers shows that the cube was kept, not replaced by an equal one.
    EXPECT_EQ(Cloud::MapData::GetTextureCube(kBombSlot), built);
    EXPECT_EQ(SkyOf(kBombSlot), "18");
    for (std::uint8_t site = 0; site < 2; ++site)
    {
        EXPECT_EQ(Bomb().m_pSiteBomb[site], nullptr) << "the bomb mode was not called again";
        EXPECT_TRUE(Bomb().m_siteBox[site].isEmpty());
    }
    EXPECT_EQ(Bomb().m_vExplodeCamPos[0], pf::Float3());
    EXPECT_TRUE(SlotObjects(kBombSlot)[1]->m_pSpr3d->isVisible());

    // The next battle takes the sky the event gives now and hands the sites over again.
    UtilMap::RemoveAllMapDatas();
    Build(kBombSlot);
    EXPECT_EQ(SkyOf(kBombSlot), "halloween");
    EXPECT_EQ(Bomb().m_pSiteBomb[0], SlotObjects(kBombSlot)[0]->m_pSpr3d);
    EXPECT_EQ(Bomb().m_vExplodeCamPos[1], pf::Float3(187.0f, 3.0f, -252.9f));
}

// ---- The wind-zone arena ----

TEST_F(BombAndWindArenasTest, WindArenaTablesFollowTheirRowRules)
{
    // The zone files are not in numerical order. Entry k belongs to table row k + 2, and the
    // recorded lists follow this same order.
    const char* zones[6] = {"map25_collision04_x.c3b", "map25_collision05_x.c3b", "map25_collision02_x.c3b",
                            "map25_collision06_x.c3b", "map25_collision01_x.c3b", "map25_collision03_x.c3b"};
    EXPECT_EQ(std::string(Map25::meshNames[0]), "map25_jumping_1_01_b.c3b");
    EXPECT_EQ(std::string(Map25::meshNames[1]), "map25_jumping_1_02_b.c3b");
    for (int k = 0; k < 6; ++k)
    {
        EXPECT_EQ(std::string(Map25::meshNames[2 + k]), zones[k]);
        EXPECT_EQ(Map25::windZoneNames[k], zones[k]);
    }
    for (int row = 0; row < Map25::kObjectCount; ++row)
    {
        SCOPED_TRACE(row);
        // The three floors are also base rows. The two pads are marked as base in the table as
        // well, yet the built slot's base list holds the floors alone.
        const bool floor = row == 32 || row == 181 || row == 183;
        if (row >= 8)
        {
            // Row 8 is mesh340, row 32 is mesh316 and the last row, 347, is mesh1.
            EXPECT_EQ(std::string(Map25::meshNames[row]),
                      "map25_t1_mesh" + std::to_string(348 - row) + (floor ? "_cam_b.c3b" : "_cam.c3b"));
        }
        EXPECT_EQ(Map25::angles[row], 0.0f);
        EXPECT_FALSE(Map25::skipOpacity[row]);
        EXPECT_EQ(Map25::isBase[row], row < 2 || floor);
        EXPECT_EQ(Map25::skipCollision[row], row >= 2 && row < 8);
        EXPECT_EQ(Map25::camCollision[row], row >= 8);
        EXPECT_EQ(Map25::isJumpingSpot[row], row < 2);
    }
    EXPECT_EQ(Map25::positions[0], pf::Float3(-1.500076f, -12.500378f, -0.503554f));
    EXPECT_EQ(Map25::positions[1], pf::Float3(649.4999f, 13.499638f, -0.503547f));
    EXPECT_EQ(Map25::positions[2], pf::Float3(324.39996f, -112.7514f, 30.00061f));
    EXPECT_EQ(Map25::positions[7], pf::Float3(850.95105f, -0.000381f, 30.000595f));
    EXPECT_EQ(Map25::positions[32], pf::Float3(648.8f, -0.000411f, 199.99983f));
    EXPECT_EQ(Map25::positions[181], pf::Float3(324.39996f, -0.000404f, 9.999825f));
    EXPECT_EQ(Map25::positions[183], pf::Float3());
    for (int pad = 0; pad < 2; ++pad)
    {
        const pf::Float3& point = Map25::jumpingSpotPoints[pad][0];
        EXPECT_EQ(Map25::jumpingSpotPoints[pad][1], pf::Float3(point.x, 80, point.z)) << "straight above";
        EXPECT_EQ(Map25::jumpingSpotParams[pad][0], -0.45f);
        EXPECT_EQ(Map25::jumpingSpotParams[pad][1], 1.0f);
    }
}

TEST_F(BombAndWindArenasTest, WindArenaRecordsItsSixZonesHiddenAndInRowOrder)
{
    Build(kWindSlot);
    const std::vector<MapObject*> objects = SlotObjects(kWindSlot);
    ASSERT_EQ(objects.size(), 348u);
    ASSERT_EQ(Map25::windZoneVec.size(), 6u);
    ASSERT_EQ(Map25::windZoneIndexVec.size(), 6u);
    for (unsigned short k = 0; k < 6; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(Map25::windZoneIndexVec[k], k + 2);
        const Sprite3DMergeExtend* model = objects[k + 2]->m_pSpr3d;
        EXPECT_EQ(model->getFile(), Map25::windZoneNames[k]);
        // The box is stored as a copy of the model's placed box, so a zone keeps its extent
        // although its model is hidden.
        EXPECT_EQ(Map25::windZoneVec[k], model->getWorldBox());
        EXPECT_FALSE(Map25::windZoneVec[k].isEmpty());
        EXPECT_FALSE(model->isVisible());
        EXPECT_FALSE(Listed(Cloud::MapData::GetMapCollisionObjects(kWindSlot), objects[k + 2]));
    }
    EXPECT_EQ(&Map25::GetWindZoneVec(), &Map25::windZoneVec);
    EXPECT_EQ(SkyOf(kWindSlot), "25");
    // The 348 rows less the six zones.
    EXPECT_EQ(Cloud::MapData::GetMapCollisionObjects(kWindSlot)->GetCount(), 342u);
    EXPECT_EQ(Cloud::MapData::GetMapBaseObjects(kWindSlot)->GetCount(), 3u) << "the pads are kept off";

    // Shown again after another slot, the zones are hidden again by the map's Reset; the scenery shows.
    int shownBeforeReset = 0;
    // Replaces the slot's pair of functions with one that counts the visible zones just before
    // calling the real Reset. The second function runs when a slot that is already built is shown
    // again, so the count catches the moment between the switch and the hiding.
    MapLoadSystem::SetSlotBuilder(
        kWindSlot, [](unsigned char) { Map25::Load(); },
        [&]
        {
            for (int row = 2; row < 8; ++row)
                shownBeforeReset += objects[row]->m_pSpr3d->isVisible() ? 1 : 0;
            Map25::Reset();
        });
    Build(kOtherSlot);
    Build(kWindSlot);
    EXPECT_EQ(shownBeforeReset, 6) << "the switch shows them: they carry no hidden flag";
    for (int row = 2; row < 8; ++row)
        EXPECT_FALSE(objects[row]->m_pSpr3d->isVisible()) << row;
    // The installed functions refer to locals of this case, so they are taken out as soon as the
    // counting is done.
    MapLoadSystem::ResetSlotBuilders();
    EXPECT_TRUE(objects[8]->m_pSpr3d->isVisible());
    EXPECT_TRUE(objects[0]->m_pSpr3d->isVisible());
    EXPECT_EQ(Map25::windZoneVec.size(), 6u) << "a later load keeps the lists";

    // The next battle fills them anew: six entries, not twelve.
    UtilMap::RemoveAllMapDatas();
    EXPECT_EQ(Map25::windZoneVec.size(), 6u) << "they outlive the battle";
    Build(kWindSlot);
    EXPECT_EQ(Map25::windZoneVec.size(), 6u);
    EXPECT_EQ(Map25::windZoneIndexVec.size(), 6u);
    // The last zone, entry 5, is row 7. Comparing it with the newly built model shows that the
    // lists were filled from this build.
    EXPECT_EQ(Map25::windZoneVec[5], SlotObjects(kWindSlot)[7]->m_pSpr3d->getWorldBox());
}

TEST_F(BombAndWindArenasTest, WindArenaResetBeforeAnyBuildOrWithoutItsObjectsDoesNothing)
{
    // Relies on the lists being empty at the start, which TearDown sees to.
    Map25::Reset();
    EXPECT_TRUE(Map25::windZoneVec.empty());
    // Rows the slot's list does not hold are skipped.
    Map25::windZoneIndexVec = {2, 300};
    // No slot has been built, so neither index has an object behind it, although both lie within
    // the table's 348 rows. Reset must pass over them and leave the index list as it was.
    Map25::Reset();
    EXPECT_EQ(Map25::windZoneIndexVec.size(), 2u);
}

TEST_F(BombAndWindArenasTest, WindArenaPadsThrowStraightUpWithAStillEffectAndANarrowedBox)
{
    Build(kWindSlot);
    const std::vector<MapObject*> objects = SlotObjects(kWindSlot);
    for (int pad = 0; pad < 2; ++pad)
    {
        SCOPED_TRACE(pad);
        MapObject* object = objects[pad];
        const pf::Float3& point = Map25::jumpingSpotPoints[pad][0];
        // The target is the pad's own point raised to height 80. With x and z unchanged the throw
        // has no sideways part, and the stored direction is zero.
        EXPECT_EQ(object->m_vJumpTarget, pf::Float3(point.x, 80, point.z));
        EXPECT_EQ(object->m_vJumpDir, pf::Float3());
        EXPECT_EQ(object->m_fJumpTime, -0.45f);
        EXPECT_EQ(object->m_fJumpSpeed, 1.0f);
        ASSERT_NE(object->m_pEffect, nullptr);
        EXPECT_EQ(object->m_pEffect->getPosition3D(), point);
        EXPECT_FLOAT_EQ(object->m_pEffect->getScale(), 0.09f);
        ASSERT_EQ(object->m_pEffect->getChildrenCount(), 1u);
        auto* picture = dynamic_cast<pf::ImageNode*>(object->m_pEffect->getChildren()[0]);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getTextureRect(), pf::Rect2(410, 540, 100, 100));

        // The model's placed box less 4 on each side in x and z, as high; later box queries see it.
        const pf::Box3 placed =
            object->m_pSpr3d->getLocalBox().transformed(object->m_pSpr3d->getNodeToWorldTransform());
        // The placed box is worked out afresh from the local box and the transform, so it does not
        // include the narrowing. The stored world box must be 8 narrower than it in both x and z.
        const pf::Box3& box = object->m_pSpr3d->getWorldBox();
        EXPECT_NEAR(box.min.x, placed.min.x + 4, 1e-3f);
        EXPECT_NEAR(box.max.x, placed.max.x - 4, 1e-3f);
        EXPECT_NEAR(box.min.z, placed.min.z + 4, 1e-3f);
        EXPECT_NEAR(box.max.z, placed.max.z - 4, 1e-3f);
        EXPECT_NEAR(box.min.y, placed.min.y, 1e-4f);
        EXPECT_NEAR(box.max.y, placed.max.y, 1e-4f);
    }
    // After frames and a switch of slots the pads keep their narrowed boxes and their one effect each.
    const pf::Box3 kept = objects[1]->m_pSpr3d->getWorldBox();
    // Kept to compare by pointer after the switch: the same node means that no second effect was
    // made.
    pf::SceneNode* effect = objects[1]->m_pEffect;
    m_rig.AdvanceTime(0.3f);
    Build(kOtherSlot);
    Build(kWindSlot);
    EXPECT_EQ(objects[1]->m_pSpr3d->getWorldBox(), kept);
    EXPECT_EQ(objects[1]->m_pEffect, effect);
}

// The movement hook on the built boxes: a falling user whose model centre lies in a zone sinks by the slow
// rule; above the gap but outside every zone it does not.
TEST_F(BombAndWindArenasTest, AFallThroughAWindZoneOfTheBuiltArenaIsSlowed)
{
    Build(kWindSlot);
    UserInfor user;
    pf::ModelNode* model = pf::ModelNode::create();
    m_pLayer->addChild(model);
    user.pCharModel = model;
    // Air time enters the slow rule as a share of 1.8, so 0.9 gives 0.5.
    user.fAirTime = 0.9f;
    const pf::Box3& zone = Map25::GetWindZoneVec()[0];
    model->setPosition3D(zone.center());
    pf::Float3 velocity(0, -1, 0);
    EXPECT_TRUE(UserMoveSystem::CheckEntryWindZone(velocity, 6.0f, user, 0.1f));
    EXPECT_TRUE(user.bWind);
    // Traced with the values above: 0.9 / 1.8 is 0.5 and 0.1 * 6 is 0.6, so 1.1 is taken off the
    // starting -1 and the result is -2.1.
    EXPECT_FLOAT_EQ(velocity.y, -1.0f - (0.9f / 1.8f + 0.1f * 6.0f));
    model->setPosition3D(pf::Float3(105, 50, 0)); // between the two pairs of gap zones
    // The first call raised the flag. Lowering it by hand lets the last check tell whether the
    // second call raises it again; it does not show that a miss would clear it.
    user.bWind = false;
    EXPECT_FALSE(UserMoveSystem::CheckEntryWindZone(velocity, 6.0f, user, 0.1f));
    EXPECT_FALSE(user.bWind);
    // The model was added to the layer, so the user lets go of its pointer before going out of
    // scope.
    user.pCharModel = nullptr;
}

} // namespace
