// The tile-built battle-royale map on fixture tile rows: placed meshes, respawn points from spawn boxes,
// zone-linking pads and the measured zones.
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/GridMap.h"
#include "Map/Map08.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/TileMap0.h"
#include "Map/UtilMap.h"
#include "Reference/ReferenceManager.h"
#include "System/MapLoadSystem.h"

#include "pf/Scene.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// The slot whose tile rows the fixture fills and whose objects the helpers search. Only the last
// test also builds slot 10, from the sample tables.
constexpr unsigned char kSlot = 9;

// Builds one tile row. Position and jump offsets are kept apart because the loader treats them
// differently: positions are multiplied by 0.32, offsets are added as they are. A link of 0 means
// the pad leads nowhere, which is why both links default to it.
Table_Tile_Map Row(int id, unsigned char zone, unsigned char type, pf::Float3 pos, unsigned char link1 = 0,
                   pf::Float3 off1 = {}, unsigned char link2 = 0, pf::Float3 off2 = {})
{
    // Value-initialising zeroes the fields not set below, so a row never carries stray values into
    // the table.
    Table_Tile_Map r{};
    r.m_nID = id;
    r.m_byZone = zone;
    r.m_byTileType = type;
    r.m_fPosX = pos.x;
    r.m_fPosY = pos.y;
    r.m_fPosZ = pos.z;
    r.m_byJumpZone1 = link1;
    r.m_fJump1X = off1.x;
    r.m_fJump1Y = off1.y;
    r.m_fJump1Z = off1.z;
    r.m_byJumpZone2 = link2;
    r.m_fJump2X = off2.x;
    r.m_fJump2Y = off2.y;
    r.m_fJump2Z = off2.z;
    return r;
}

// Copies the slot's object pointers in list order, which the index checks rely on. The vector owns
// nothing, and its pointers go stale once the map data is removed.
std::vector<MapObject*> Objects(unsigned char slot)
{
    std::vector<MapObject*> out;
    CPList* list = Cloud::MapData::GetMapObjects(slot);
    // GetNext returns the current object and moves the position on, so the loop needs no step of
    // its own.
    for (__Position pos = list->GetHeadPosition(); pos != nullptr;)
        out.push_back(static_cast<MapObject*>(list->GetNext(pos)));
    return out;
}

// Counts the meshes of a tile type that should become map objects, as spawn boxes only yield
// respawn points. Type 0 gives 14 - 1 = 13 and type 17 gives 31 - 10 = 21. The numbers come from
// the tile tables themselves, so the first test pins those tables against literal counts.
int NonSpawnMeshes(unsigned char type)
{
    int n = 0;
    for (int i = 0; i < TILE_MAP0::GetTileMeshCount(type); ++i)
        n += TILE_MAP0::GetTileSpawnBox(type)[i] ? 0 : 1;
    return n;
}

// Runs the tile loader on rows written by each test. The usual order is SetRows, then Map08::Load,
// then checks on the objects, areas and respawn points held in Cloud::MapData. That data is
// global, so setup and teardown both reset it to keep one test's rows and zones out of the next.
class TileBattleRoyalMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Cloud::MapData::Init();
        Cloud::MapData::SetAmbientLight(nullptr);
        Cloud::CameraData::Init();
        Cloud::GameData::SetIsOptimizeTest(false);
        Cloud::MapData::SetMode(6);
        m_pLayer = pf::LayerNode::create();
        // The fixture holds its own reference to the layer for the whole test, matched by the
        // release that ends TearDown.
        m_pLayer->retain();
        Cloud::MapData::SetLayer(m_pLayer);
        // Drops rows left in the global table, so a test sees just the ones it inserts.
        ReferenceManager::Map.Release();
    }

    void TearDown() override
    {
        // Map objects go first, while the layer that parents their sprites is still alive. The
        // layer pointer is cleared and the layer released only after that.
        UtilMap::RemoveAllMapDatas();
        for (int slot = 0; slot < Cloud::MapData::kMapSlotCount; ++slot)
            Cloud::MapData::GetGridMap(static_cast<unsigned char>(slot))->clear();
        ReferenceManager::Map.Release();
        Cloud::MapData::SetLayer(nullptr);
        Cloud::MapData::SetMode(0);
        m_pLayer->release();
    }

    // Replaces the tile table of kSlot with the given rows. It must run before Map08::Load, which
    // reads them. Row order matters: a pad aims at the first row of its target zone.
    void SetRows(const std::vector<Table_Tile_Map>& rows)
    {
        // The table is addressed by a data index and not by the map slot, so the slot is
        // translated once and used for both the allocation and the inserts.
        const int dataIndex = MapDataRef::DataIndexOfMapSlot(kSlot);
        StBinaryFileHeader header;
        header.m_nRecordSize = sizeof(Table_Tile_Map);
        header.m_nRecordCount = rows.size();
        header.m_nDataSize = rows.size() * sizeof(Table_Tile_Map);
        // Allocation takes its record size and count from the header and has to precede the
        // inserts. A failed ASSERT returns from this helper only, which is also why the helper
        // returns void.
        ASSERT_NE(ReferenceManager::Map.AllocTileMapData(dataIndex, header), nullptr);
        for (std::size_t i = 0; i < rows.size(); ++i)
            ReferenceManager::Map.InsertTileMapData(dataIndex, static_cast<int>(i), rows[i]);
    }

    // Returns the first object in list order with this mesh file, or null. When several tiles
    // share a type, later copies of the pad are not reached, so use it only for a mesh placed
    // once.
    MapObject* FindPad(const std::string& file)
    {
        for (MapObject* object : Objects(kSlot))
            if (object->m_pSpr3d != nullptr && object->m_pSpr3d->getFile() == file)
                return object;
        return nullptr;
    }

    pf::test::Rig m_rig;
    pf::LayerNode* m_pLayer = nullptr;
};

TEST_F(TileBattleRoyalMapTest, TileTypesFollowTheirCountsAndNames)
{
    struct Case
    {
        unsigned char type;
        int meshes, spawn, cam, base, jumping;
    };
    // The columns are type, meshes, spawn boxes, camera colliders, base meshes and pads. Type 14,
    // for example, has 62 meshes, of which 10 are spawn boxes and 2 are pads.
    const Case cases[] = {{0, 14, 1, 0, 1, 0},   {1, 117, 10, 75, 1, 0}, {5, 129, 10, 92, 1, 0},
                          {10, 37, 10, 0, 2, 1}, {14, 62, 10, 5, 16, 2}, {15, 64, 10, 10, 3, 2},
                          {17, 31, 10, 0, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.type));
        // This has to be an ASSERT, because the loop below indexes the per-type arrays up to this
        // count.
        ASSERT_EQ(TILE_MAP0::GetTileMeshCount(c.type), c.meshes);
        int spawn = 0, cam = 0, base = 0, jumping = 0;
        for (int i = 0; i < c.meshes; ++i)
        {
            const std::string name = TILE_MAP0::GetTileMeshFileName(c.type)[i];
            EXPECT_FALSE(TILE_MAP0::GetTileMeshColSkip(c.type)[i]) << name;
            EXPECT_FALSE(TILE_MAP0::GetTileMeshSkipOp(c.type)[i]) << name;
            EXPECT_EQ(TILE_MAP0::GetTileMeshPos(c.type)[i], pf::Float3()) << name;
            spawn += TILE_MAP0::GetTileSpawnBox(c.type)[i];
            cam += TILE_MAP0::GetTileMeshCamCol(c.type)[i];
            base += TILE_MAP0::GetTileMeshBase(c.type)[i];
            jumping += TILE_MAP0::GetTileMeshJumping(c.type)[i];
        }
        EXPECT_EQ(spawn, c.spawn);
        EXPECT_EQ(cam, c.cam);
        EXPECT_EQ(base, c.base);
        EXPECT_EQ(jumping, c.jumping);
    }
    EXPECT_EQ(std::string(TILE_MAP0::GetTileMeshFileName(1)[0]), "map08_01_t1_mesh1_b.c3b");
    EXPECT_EQ(std::string(TILE_MAP0::GetTileMeshFileName(14)[50]), "map08_14_t14_jumping1_b.c3b");
    EXPECT_EQ(std::string(TILE_MAP0::GetTileMeshFileName(14)[51]), "map08_14_t14_jumping2_b.c3b");
    EXPECT_EQ(std::string(TILE_MAP0::GetTileMeshFileName(1)[116]), "spawn01_10.c3b");
    // Type 18 has no meshes: its count is 0 and its name array null, so a loop bounded by the
    // count never touches the null pointer.
    EXPECT_EQ(TILE_MAP0::GetTileMeshCount(18), 0);
    EXPECT_EQ(TILE_MAP0::GetTileMeshFileName(18), nullptr);
    EXPECT_EQ(TILE_MAP0::GetTileSpawnBox(255), nullptr);
}

TEST_F(TileBattleRoyalMapTest, RowsPlaceTheirMeshesAndSpawnBoxesOnlyAddRespawnPoints)
{
    // The middle row shares zone 2 with the last one but has the meshless type 18, so it must add
    // neither objects nor respawn points nor break the numbering.
    SetRows({Row(1, 1, 0, {100, 0, 0}), Row(2, 2, 18, {0, 0, 0}), Row(3, 2, 17, {-100, 0, 50})});
    Map08::Load(kSlot);

    const std::vector<MapObject*> objects = Objects(kSlot);
    ASSERT_EQ(objects.size(), static_cast<std::size_t>(NonSpawnMeshes(0) + NonSpawnMeshes(17)));
    // Indices count across rows from 1; every mesh sits at its tile.
    for (std::size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(objects[i]->m_nIndex, static_cast<int>(i) + 1);
    // Tile positions are scaled by 0.32: x 100 becomes 32, while (-100, 0, 50) becomes (-32, 0,
    // 16).
    EXPECT_EQ(objects.front()->m_pSpr3d->getPosition3D(), pf::Float3(32, 0, 0));
    EXPECT_EQ(objects.back()->m_pSpr3d->getPosition3D(), pf::Float3(-32, 0, 16));
    EXPECT_EQ(objects.front()->m_pSpr3d->getParent(), m_pLayer);

    auto& respawns = *Cloud::MapData::GetBattleRoyalRespawnPositions();
    ASSERT_EQ(respawns[1].size(), 1u);
    ASSERT_EQ(respawns[2].size(), 10u); // the type-18 row adds none
    EXPECT_EQ(respawns[1][0], pf::Float3(32, 0, 0));
    // A compare result of 0 would mean the file name starts with "spawn", that is, a spawn box was
    // placed as a visible object.
    for (MapObject* object : objects)
        EXPECT_NE(object->m_pSpr3d->getFile().compare(0, 5, "spawn"), 0);

    auto& areas = *Cloud::MapData::GetBattleRoyalAreas();
    // The size is checked before the lookups by key, since indexing a standard map with a missing
    // key adds an empty entry and would change the count.
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[1].m_byZone, 1);
    EXPECT_EQ(areas[1].m_vecMapObject.size(), static_cast<std::size_t>(NonSpawnMeshes(0)));
    EXPECT_EQ(areas[2].m_vecMapObject.size(), static_cast<std::size_t>(NonSpawnMeshes(17)));
    EXPECT_NE(Cloud::MapData::GetSkyBox(kSlot), nullptr);
    EXPECT_NE(Cloud::MapData::GetDirectionalLight(kSlot), nullptr);
}

TEST_F(TileBattleRoyalMapTest, PadsFollowTheirLinkToTheTargetZonesFirstTile)
{
    // Zone 1 holds both pads; zone 2's first tile is the second link's target, zone 3 the first's.
    SetRows({Row(1, 1, 14, {0, 0, 0}, 3, {0, 5, 0}, 2, {1, 2, 3}), Row(2, 2, 17, {500, 0, 0}),
             Row(3, 2, 17, {900, 0, 0}), Row(4, 3, 17, {0, 0, 300}), Row(5, 4, 10, {0, 0, -300}, 7),
             Row(6, 5, 10, {300, 0, -300}, 0)});
    Map08::Load(kSlot);

    MapObject* first = FindPad("map08_14_t14_jumping1_b.c3b");
    MapObject* second = FindPad("map08_14_t14_jumping2_b.c3b");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The jump is measured from the middle of the top face of the pad's box, not from the tile's
    // origin.
    const pf::Box3& box = second->m_pSpr3d->getWorldBox();
    const pf::Float3 pad(box.center().x, box.max.y, box.center().z);
    // Zone 2 also has a tile at x 500 and one at 900; the first wins. 500 * 0.32 = 160, and the
    // unscaled offset makes the target (161, 2, 3).
    const pf::Float3 target = pf::Float3(500, 0, 0) * 0.32f + pf::Float3(1, 2, 3);
    EXPECT_EQ(second->m_vJumpTarget, target);
    const float distance = (target - pad).length();
    EXPECT_FLOAT_EQ(second->m_fJumpTime, -0.4f - 0.1f * std::floor(distance * 0.005f));
    EXPECT_FLOAT_EQ(second->m_fJumpSpeed, Map08::JumpSpeedForDistance(distance));
    EXPECT_EQ(first->m_vJumpTarget, pf::Float3(0, 0, 96) + pf::Float3(0, 5, 0));
    EXPECT_NE(first->m_pEffect, nullptr);
    // The direction is a unit vector in the ground plane: the height difference between pad and
    // target is left out of it.
    EXPECT_NEAR(second->m_vJumpDir.length(), 1.0f, 1e-5f);
    EXPECT_EQ(second->m_vJumpDir.y, 0.0f);

    // A link to a zone no row has, or to zone 0, keeps the sprite only.
    int bare = 0;
    // Two type-10 tiles with one pad each: the first links to zone 7, which has no row, the second
    // to 0. Both keep their effect, but target and speed stay zero.
    for (MapObject* object : Objects(kSlot))
        if (object->m_pSpr3d->getFile() == "map08_10_t10_jumping1_b.c3b")
        {
            ++bare;
            EXPECT_NE(object->m_pEffect, nullptr);
            EXPECT_EQ(object->m_vJumpTarget, pf::Float3());
            EXPECT_EQ(object->m_fJumpSpeed, 0.0f);
        }
    EXPECT_EQ(bare, 2);
}

TEST_F(TileBattleRoyalMapTest, JumpTimesStepEveryTwoHundredUnits)
{
    struct Case
    {
        float distance, time;
    };
    // The time is -0.4 minus 0.1 for each full 200 units: 199 gives floor(0.995) = 0 and -0.4, 201
    // gives floor(1.005) = 1 and -0.5. The values straddle the steps, because an exact multiple
    // puts the float product right on the edge of floor.
    const Case cases[] = {{150, -0.4f}, {199, -0.4f}, {201, -0.5f}, {350, -0.5f}, {401, -0.6f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Map08::JumpTimeForDistance(c.distance), c.time) << c.distance;
    // Speed is distance over a divisor that grows with the same steps: its first factor rises by
    // 0.2 whenever the jump time drops by 0.1. So 150 units give about 1.54 and 350 about 3.21.
    EXPECT_FLOAT_EQ(Map08::JumpSpeedForDistance(150), 150 / (1.66f * 58.64f));
    EXPECT_FLOAT_EQ(Map08::JumpSpeedForDistance(350), 350 / (1.86f * 58.64f));
}

TEST_F(TileBattleRoyalMapTest, ZonesAreMeasuredAndMarkedSaveZoneZero)
{
    SetRows({Row(1, 0, 17, {0, 0, 0}), Row(2, 1, 17, {300, 0, 0})});
    Map08::Load(kSlot);
    auto& areas = *Cloud::MapData::GetBattleRoyalAreas();
    ASSERT_EQ(areas.size(), 2u);

    const Cloud::MapData::BattleRoyalArea& zero = areas[0];
    // Zone 0 still gets its bounding box from its tile, but none of the values and nodes derived
    // from it.
    EXPECT_FALSE(zero.m_aabbArea.isEmpty());
    EXPECT_EQ(zero.m_pMarker, nullptr);
    EXPECT_EQ(zero.m_pBillBoard, nullptr);
    EXPECT_EQ(zero.m_vSize, pf::Float3());

    const Cloud::MapData::BattleRoyalArea& one = areas[1];
    const pf::Float3 size = one.m_aabbArea.extent();
    EXPECT_EQ(one.m_vSize, size);
    EXPECT_FLOAT_EQ(one.m_vCenter.x, one.m_aabbArea.center().x);
    // The y of the centre does not hold a position: it carries 0.8 divided by the zone's width in
    // x.
    EXPECT_FLOAT_EQ(one.m_vCenter.y, 0.8f / size.x);
    ASSERT_NE(one.m_pMarker, nullptr);
    EXPECT_EQ(one.m_pMarker->getParent(), m_pLayer);
    // The marker is built with the map but starts hidden and at zero scale, so it shows nothing
    // until something reveals and scales it.
    EXPECT_FALSE(one.m_pMarker->isVisible());
    EXPECT_EQ(one.m_pMarker->getScaleX(), 0.0f);
    ASSERT_EQ(one.m_pMarker->getChildrenCount(), 4u);
    // Four edge nodes, tagged 0 to 3, are turned by 0, 90, 180 and 270 degrees about y to close
    // the square. The animated sprite is each edge's child with tag 0.
    for (int k = 0; k < 4; ++k)
    {
        pf::SceneNode* edge = one.m_pMarker->getChildByTag(k);
        ASSERT_NE(edge, nullptr) << k;
        EXPECT_EQ(edge->getRotation3D(), pf::Float3(0, 90.0f * k, 0));
        auto* sprite = dynamic_cast<pf::ImageNode*>(edge->getChildByTag(0));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getOpacity(), 200);
        EXPECT_GT(sprite->getRunningActionCount(), 0u);
    }
    ASSERT_NE(one.m_pBillBoard, nullptr);
    EXPECT_FALSE(one.m_pBillBoard->isVisible());
    EXPECT_EQ(one.m_pBillBoard->getParent(), m_pLayer);
    // 1.414 is about the square root of two, so the billboard spans the diagonal of a square as
    // wide as the zone. A width of 200 gives 282.8 / 512, about 0.55.
    EXPECT_FLOAT_EQ(one.m_pBillBoard->getScaleX(), size.x * 1.414f / 512.0f);
}

TEST_F(TileBattleRoyalMapTest, AreaWidthsGiveTheCentreHeight)
{
    // Hand-made areas: one of 200 units wide, one whose models did not load.
    auto* wide = new MapObject();
    wide->m_pSpr3d = Sprite3DMergeExtend::create("wide_box.c3b", -1);
    wide->m_pSpr3d->retain();
    // The scale makes the box 200 units wide, so the centre's y must come out as 0.8 / 200 =
    // 0.004.
    wide->m_pSpr3d->setScale(200.0f);
    Cloud::MapData::GetMapObjects(kSlot)->AddTail(wide);
    Map08::AddBattleRoyalAreaList(4, wide);
    auto* bare = new MapObject();
    Cloud::MapData::GetMapObjects(kSlot)->AddTail(bare);
    Map08::AddBattleRoyalAreaList(5, bare);
    // Measuring runs once all objects are in their areas, as a zone's box depends on each of them.
    Map08::InitBattleRoyalArea();

    auto& areas = *Cloud::MapData::GetBattleRoyalAreas();
    EXPECT_FLOAT_EQ(areas[4].m_vSize.x, 200.0f);
    EXPECT_FLOAT_EQ(areas[4].m_vCenter.y, 0.004f);
    // With no sprite there is no width to divide by, so centre and size have to stay at zero and
    // not turn into infinity or NaN.
    EXPECT_EQ(areas[5].m_vCenter, pf::Float3());
    EXPECT_EQ(areas[5].m_vSize, pf::Float3());
    EXPECT_FALSE(std::isnan(areas[5].m_vCenter.y));
    // Gives back the reference taken above and clears the pointer, so the teardown, which removes
    // this object with the slot, finds no sprite on it.
    wide->m_pSpr3d->release();
    wide->m_pSpr3d = nullptr;
}

TEST_F(TileBattleRoyalMapTest, AniSpriteIsStoredNotStarted)
{
    // The frames are the four 512-unit quarters of the image, row by row.
    const pf::Rect2 frames[4] = {
        {0, 0, 512, 512}, {512, 0, 512, 512}, {0, 512, 512, 512}, {512, 512, 512, 512}};
    pf::SceneNode* node = Map08::CreateAniSprite3D("basic13_a8.pvr.ccz", frames, pf::Float2(256, 512), false);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getCameraMask(), 2);
    auto* sprite = dynamic_cast<pf::ImageNode*>(node->getChildByTag(0));
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isVisible());
    // The last argument, false, leaves the animation unstarted: no action runs, and it is kept as
    // the sprite's user object for a later start.
    EXPECT_EQ(sprite->getRunningActionCount(), 0u);
    EXPECT_NE(sprite->getUserObject(), nullptr);
    EXPECT_FLOAT_EQ(sprite->getAnchorPoint().x, 0.5f);
    // An anchor of (0.5, 0) puts the sprite's bottom middle at the node, so it rises from that
    // point.
    EXPECT_FLOAT_EQ(sprite->getAnchorPoint().y, 0.0f);
}

TEST_F(TileBattleRoyalMapTest, SampleTablesBuildBothSlots)
{
    // Loads the sample tables in place of rows from SetRows; both loads below read them.
    ASSERT_TRUE(ReferenceManager::Map.Initialize());
    Map08::Load(9);
    auto& areas = *Cloud::MapData::GetBattleRoyalAreas();
    ASSERT_EQ(areas.size(), 9u);
    for (auto& entry : areas)
    {
        EXPECT_NE(entry.second.m_pMarker, nullptr) << int(entry.first);
        EXPECT_FALSE((*Cloud::MapData::GetBattleRoyalRespawnPositions())[entry.first].empty())
            << int(entry.first);
    }
    // The middle tile's pads reach the first and the last zone; zone 8's pad the middle.
    int linked = 0;
    for (MapObject* object : Objects(9))
        if (object->m_fJumpTime != 0.0f)
        {
            ++linked;
            EXPECT_GT(object->m_fJumpSpeed, 0.0f);
        }
    EXPECT_EQ(linked, 3);
    // Slot 9 is removed before slot 10 loads. The areas reference is read again below, and its 4
    // zones must be slot 10's alone, not added to the earlier 9.
    UtilMap::RemoveAllMapDatas();

    Map08::Load(10);
    EXPECT_EQ(areas.size(), 4u);
    linked = 0;
    for (MapObject* object : Objects(10))
        linked += object->m_fJumpTime != 0.0f ? 1 : 0;
    EXPECT_EQ(linked, 1);
}

} // namespace
