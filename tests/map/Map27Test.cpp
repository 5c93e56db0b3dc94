// Map B (slots 6-8) built from tile rows: placed models with one running index, the spawn box and the
// spawn points as respawn points, the pads, the zones with their fire markers, and the sample rows.
#include "Map/Map27.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/GridMap.h"
#include "Map/Map08.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/Sprite3DMerged.h"
#include "Map/TileMap1.h"
#include "Map/UtilMap.h"
#include "Reference/ReferenceManager.h"

#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

// The fixture's SetRows, BoxObject and Find are tied to this slot, so a test that loads another
// slot cannot use them to look at it.
constexpr unsigned char kSlot = 6;

// The braces zero the whole record first, so columns not passed here stay 0 and the model tests
// load unrotated tiles. The position is in table units: loading multiplies it by 0.32, so an x of
// 6000 ends up at 1920 in the world.
Table_Tile_Map Row(int id, unsigned char zone, unsigned char type, pf::Float3 pos)
{
    Table_Tile_Map r{};
    r.m_nID = id;
    r.m_byZone = zone;
    r.m_byTileType = type;
    r.m_fPosX = pos.x;
    r.m_fPosY = pos.y;
    r.m_fPosZ = pos.z;
    return r;
}

// Copies the slot's list head to tail. The tests index the result by placement order, so this
// order has to be kept.
std::vector<MapObject*> Objects(unsigned char slot)
{
    std::vector<MapObject*> out;
    CPList* list = Cloud::MapData::GetMapObjects(slot);
    // GetNext returns the entry at pos and moves pos on, which is why the loop has no step of its
    // own.
    for (__Position pos = list->GetHeadPosition(); pos != nullptr;)
        out.push_back(static_cast<MapObject*>(list->GetNext(pos)));
    return out;
}

// Compares addresses, not contents: two objects with the same model count as different.
bool Listed(CPList* list, const MapObject* object)
{
    for (__Position pos = list->GetHeadPosition(); pos != nullptr;)
        if (list->GetNext(pos) == object)
            return true;
    return false;
}

class Map27Test : public ::testing::Test
{
protected:
    // Brings the shared map state to a known start. Releasing the reference tables matters to
    // tests that never call SetRows: they rely on Load finding no rows at all.
    void SetUp() override
    {
        Cloud::MapData::Init();
        Cloud::MapData::SetAmbientLight(nullptr);
        Cloud::CameraData::Init();
        Cloud::GameData::SetIsOptimizeTest(false);
        Cloud::MapData::SetMode(6);
        m_pLayer = pf::LayerNode::create();
        // This reference is the fixture's own and is given back at the end of TearDown, so the
        // layer outlives the map data that points at it.
        m_pLayer->retain();
        Cloud::MapData::SetLayer(m_pLayer);
        ReferenceManager::Map.Release();
    }

    // Undoes SetUp from the outside in: the map data goes while its layer still exists, and
    // MapData lets go of the layer pointer before the layer is released. The optimize flag is put
    // back here because one test turns it on.
    void TearDown() override
    {
        UtilMap::RemoveAllMapDatas();
        for (int slot = 0; slot < Cloud::MapData::kMapSlotCount; ++slot)
            Cloud::MapData::GetGridMap(static_cast<unsigned char>(slot))->clear();
        ReferenceManager::Map.Release();
        Cloud::GameData::SetIsOptimizeTest(false);
        Cloud::MapData::SetLayer(nullptr);
        Cloud::MapData::SetMode(0);
        m_pLayer->release();
    }

    // Writes the rows straight into the table that Load reads for kSlot, so it has to run before
    // Load. A failed ASSERT_NE leaves this helper only; the calling test carries on.
    void SetRows(const std::vector<Table_Tile_Map>& rows)
    {
        // The table is addressed by a data index derived from the map slot, not by the slot number
        // itself.
        const int dataIndex = MapDataRef::DataIndexOfMapSlot(kSlot);
        StBinaryFileHeader header;
        // The three header fields must agree: record size times record count is the data size, for
        // example three rows give 3 * sizeof(Table_Tile_Map).
        header.m_nRecordSize = sizeof(Table_Tile_Map);
        header.m_nRecordCount = rows.size();
        header.m_nDataSize = rows.size() * sizeof(Table_Tile_Map);
        ASSERT_NE(ReferenceManager::Map.AllocTileMapData(dataIndex, header), nullptr);
        for (std::size_t i = 0; i < rows.size(); ++i)
            ReferenceManager::Map.InsertTileMapData(dataIndex, static_cast<int>(i), rows[i]);
    }

    // A map object whose model spans the box, listed in the slot.
    MapObject* BoxObject(const pf::Box3& box)
    {
        auto* object = new MapObject();
        object->m_pSpr3d = Sprite3DMergeExtend::create("zone_box.c3b", -1);
        // The node goes to the box's centre, so the mesh has to be centred on its own origin. For
        // the box (0, 0, 0) to (10, 2, 10) that is (5, 1, 5), and the scale then carries the size.
        object->m_pSpr3d->setPosition3D(box.center());
        const pf::Float3 size = box.extent();
        object->m_pSpr3d->setScaleX(size.x);
        object->m_pSpr3d->setScaleY(size.y);
        object->m_pSpr3d->setScaleZ(size.z);
        m_pLayer->addChild(object->m_pSpr3d);
        Cloud::MapData::GetMapObjects(kSlot)->AddTail(object);
        return object;
    }

    // Gives the matches in list order. Objects whose model did not load are passed over, since
    // they have no file name to compare.
    static std::vector<MapObject*> Find(const std::string& file)
    {
        std::vector<MapObject*> out;
        for (MapObject* object : Objects(kSlot))
            if (object->m_pSpr3d != nullptr && object->m_pSpr3d->getFile() == file)
                out.push_back(object);
        return out;
    }

    // Constructed with the fixture before SetUp and destroyed after TearDown, so the layer is
    // created and released while the rig exists.
    pf::test::Rig m_rig;
    pf::LayerNode* m_pLayer = nullptr;
};

TEST_F(Map27Test, ZonesCollectTheirObjectsInZoneOrder)
{
    // The boxes of a and b are apart on x, so zone 3's box has to be the union of both: its max of
    // (30, 4, 10) comes from b alone.
    MapObject* a = BoxObject(pf::Box3(pf::Float3(0, 0, 0), pf::Float3(10, 2, 10)));
    MapObject* b = BoxObject(pf::Box3(pf::Float3(20, 0, 0), pf::Float3(30, 4, 10)));
    MapObject* c = BoxObject(pf::Box3(pf::Float3(-50, 0, -50), pf::Float3(-40, 1, -40)));
    // Zone 3 is registered before zone 1, so the child order checked at the end can tell zone
    // order from order of registration.
    Map27::AddBattleRoyalAreaList(3, a);
    Map27::AddBattleRoyalAreaList(3, b);
    Map27::AddBattleRoyalAreaList(1, c);
    Map27::AddBattleRoyalAreaList(1, c);
    const pf::Float3 spot(5, 6, 7);
    Map27::AddBattleRoyalRespawnList(9, spot);
    Map27::AddBattleRoyalRespawnList(9, spot);
    Map27::InitBattleRoyalArea();

    // The size is asserted before the lookups because operator[] on this map would itself insert a
    // record for a missing zone.
    auto& areas = *Cloud::MapData::GetBattleRoyalAreas();
    ASSERT_EQ(areas.size(), 2u); // the respawn-only zone 9 has no record
    EXPECT_EQ(areas[3].m_byZone, 3);
    EXPECT_EQ(areas[3].m_vecMapObject, (std::vector<MapObject*>{a, b}));
    EXPECT_EQ(areas[1].m_byZone, 1);
    EXPECT_EQ(areas[1].m_vecMapObject, (std::vector<MapObject*>{c, c}));
    // The repeat leaves the box as the one model's.
    EXPECT_EQ(areas[1].m_aabbArea.min, pf::Float3(-50, 0, -50));
    EXPECT_EQ(areas[1].m_aabbArea.max, pf::Float3(-40, 1, -40));
    // The height is not the middle of the box, which would be 0.5. It falls as the zone gets
    // wider: 0.8 / 10 = 0.08 here, and 0.8 / 160 = 0.005 for the zone in the next test.
    EXPECT_FLOAT_EQ(areas[1].m_vCenter.y, 0.08f);
    EXPECT_EQ(areas[3].m_aabbArea.max, pf::Float3(30, 4, 10));
    // Respawn points live in a map of their own, so zone 9 has an entry here although it has no
    // area. Repeated points are both kept.
    const auto& respawns = *Cloud::MapData::GetBattleRoyalRespawnPositions();
    EXPECT_EQ(respawns.at(9), (std::vector<pf::Float3>{spot, spot}));

    // Zone 1 is finished first: its billboard and marker reach the layer before zone 3's.
    const auto& children = m_pLayer->getChildren();
    // Turns a node into its index among the layer's children, so that a smaller result means it
    // was added earlier.
    const auto at = [&children](const pf::SceneNode* node)
    { return std::find(children.begin(), children.end(), node) - children.begin(); };
    EXPECT_LT(at(areas[1].m_pBillBoard), at(areas[1].m_pMarker));
    EXPECT_LT(at(areas[1].m_pMarker), at(areas[3].m_pBillBoard));
}

// Sets a drop zone beside the waiting room, zone 0. Both get their box from their objects, but
// zone 0 keeps a zero centre and size and gets neither marker nor billboard.
TEST_F(Map27Test, ADropZoneGetsItsCentreWallsAndBillboard)
{
    MapObject* zone = BoxObject(pf::Box3(pf::Float3(100, 0, 200), pf::Float3(260, 30, 300)));
    MapObject* room = BoxObject(pf::Box3(pf::Float3(1720, 190, -120), pf::Float3(2120, 200, 120)));
    Map27::AddBattleRoyalAreaList(4, zone);
    Map27::AddBattleRoyalAreaList(0, room);
    // Counted after the two boxes have joined the layer, so the difference later on is what
    // InitBattleRoyalArea added.
    const std::size_t before = m_pLayer->getChildrenCount();
    Map27::InitBattleRoyalArea();
    auto& areas = *Cloud::MapData::GetBattleRoyalAreas();

    const Cloud::MapData::BattleRoyalArea& zero = areas[0];
    EXPECT_EQ(zero.m_byZone, 0);
    EXPECT_EQ(zero.m_aabbArea.min, pf::Float3(1720, 190, -120));
    EXPECT_EQ(zero.m_aabbArea.max, pf::Float3(2120, 200, 120));
    EXPECT_EQ(zero.m_vCenter, pf::Float3());
    EXPECT_EQ(zero.m_vSize, pf::Float3());
    EXPECT_EQ(zero.m_pMarker, nullptr);
    EXPECT_EQ(zero.m_pBillBoard, nullptr);
    // Only zone 4's billboard and marker were added.
    EXPECT_EQ(m_pLayer->getChildrenCount(), before + 2);

    const Cloud::MapData::BattleRoyalArea& four = areas[4];
    EXPECT_EQ(four.m_vSize, pf::Float3(160, 30, 100));
    // x and z are the middle of the box: (100 + 260) / 2 = 180 and (200 + 300) / 2 = 250. Only y
    // follows the width rule, 0.8 / 160.
    EXPECT_FLOAT_EQ(four.m_vCenter.x, 180.0f);
    EXPECT_FLOAT_EQ(four.m_vCenter.y, 0.005f);
    EXPECT_FLOAT_EQ(four.m_vCenter.z, 250.0f);
    ASSERT_NE(four.m_pBillBoard, nullptr);
    // The scale follows the zone's width: 160 * 1.414 / 512 = 0.441875. A zone of width 0
    // therefore gets scale 0.
    EXPECT_FLOAT_EQ(four.m_pBillBoard->getScaleX(), 0.441875f);
    EXPECT_EQ(four.m_pBillBoard->getPosition3D(), four.m_vCenter);
    EXPECT_FALSE(four.m_pBillBoard->isVisible());
    EXPECT_NE(four.m_pBillBoard->getUserData(), nullptr);
    ASSERT_NE(four.m_pMarker, nullptr);
    EXPECT_EQ(four.m_pMarker->getPosition3D(), four.m_vCenter);
    EXPECT_FALSE(four.m_pMarker->isVisible());
    // The marker starts hidden and with no width, while its walls below are already visible and
    // playing, so it is the marker that has to be shown and scaled.
    EXPECT_EQ(four.m_pMarker->getScaleX(), 0.0f);
    // The walls stand half a unit from the marker's origin, on the sides of a unit square: +z, +x,
    // -z, -x. Each is turned 90 degrees further than the one before, so k = 3 sits at -x turned by
    // 270. A 512-wide frame at scale 1/512 is one unit long and fills its side.
    const pf::Float3 places[4] = {{0, 0, 0.5f}, {0.5f, 0, 0}, {0, 0, -0.5f}, {-0.5f, 0, 0}};
    ASSERT_EQ(four.m_pMarker->getChildrenCount(), 4u);
    for (int k = 0; k < 4; ++k)
    {
        SCOPED_TRACE(k);
        // The child tag is the side number, so it must stay in step with the index into places.
        pf::SceneNode* wall = four.m_pMarker->getChildByTag(k);
        ASSERT_NE(wall, nullptr);
        EXPECT_EQ(wall->getPosition3D(), places[k]);
        EXPECT_EQ(wall->getRotation3D(), pf::Float3(0, 90.0f * k, 0));
        EXPECT_FLOAT_EQ(wall->getScaleX(), 1.0f / 512.0f);
        EXPECT_TRUE(wall->isVisible());
        auto* sprite = dynamic_cast<pf::ImageNode*>(wall->getChildByTag(0));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getOpacity(), 200);
        // Walls 1 and 3 are mirrored, walls 0 and 2 are not.
        EXPECT_EQ(sprite->isFlippedX(), k % 2 == 1);
        EXPECT_GT(sprite->getRunningActionCount(), 0u);
    }
}

// Mends: a zone of no width gets no infinite height, a zone whose models did not load stays at the
// origin, and an object without a model stays listed but adds nothing to the box.
TEST_F(Map27Test, ZonesWithoutWidthOrModelsStayFinite)
{
    // Both x limits are 40, so the width is 0 and 0.8 / width has no finite value; the centre's
    // height is expected to be 0 instead.
    MapObject* flat = BoxObject(pf::Box3(pf::Float3(40, 0, 0), pf::Float3(40, 5, 10)));
    auto* bare = new MapObject();
    Cloud::MapData::GetMapObjects(kSlot)->AddTail(bare);
    MapObject* solid = BoxObject(pf::Box3(pf::Float3(0, 0, 0), pf::Float3(8, 1, 8)));
    Map27::AddBattleRoyalAreaList(2, flat);
    // Zone 3 gets nothing with a model, just the bare object and a null pointer. Zone 5 gets the
    // same bare object next to a solid one, so its box must come from the solid one alone.
    Map27::AddBattleRoyalAreaList(3, bare);
    Map27::AddBattleRoyalAreaList(3, nullptr);
    Map27::AddBattleRoyalAreaList(5, bare);
    Map27::AddBattleRoyalAreaList(5, solid);
    Map27::InitBattleRoyalArea();
    auto& areas = *Cloud::MapData::GetBattleRoyalAreas();

    EXPECT_EQ(areas[2].m_vSize.x, 0.0f);
    EXPECT_EQ(areas[2].m_vCenter.y, 0.0f);
    // The null pointer is kept as an entry too, so code that walks m_vecMapObject has to check
    // both the entry and its model.
    EXPECT_EQ(areas[3].m_vecMapObject.size(), 2u);
    EXPECT_EQ(areas[3].m_vCenter, pf::Float3());
    EXPECT_EQ(areas[3].m_vSize, pf::Float3());
    // A zone without any box still gets its marker and billboard, so later code need not treat it
    // as zone 0.
    EXPECT_NE(areas[3].m_pMarker, nullptr);
    EXPECT_FLOAT_EQ(areas[3].m_pBillBoard->getScaleX(), 0.0f);
    EXPECT_EQ(areas[5].m_aabbArea.min, pf::Float3(0, 0, 0));
    EXPECT_EQ(areas[5].m_aabbArea.max, pf::Float3(8, 1, 8));
}

TEST_F(Map27Test, AWallSpriteAnchorsAtItsPivotAndAOncePlayHides)
{
    // Actions run only in the running scene.
    pf::ScreenRoot* screen = pf::ScreenRoot::create();
    m_rig.Stage().runWithScene(screen);
    screen->addChild(m_pLayer);
    m_rig.Advance();
    const pf::Rect2 frames[4] = {
        {0, 0, 512, 512}, {512, 0, 512, 512}, {0, 512, 512, 512}, {512, 512, 512, 512}};
    // The pivot is in frame pixels with y counted from the top: 256 / 512 gives an anchor x of
    // 0.5, and 1 - 512 / 512 gives an anchor y of 0, the bottom edge. The last argument asks for a
    // single play.
    pf::SceneNode* node = Map27::CreateAniSprite3D("basic13_a8.pvr.ccz", frames, pf::Float2(256, 512), false);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getCameraMask(), 2);
    auto* sprite = dynamic_cast<pf::ImageNode*>(node->getChildByTag(0));
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(sprite->getAnchorPoint().y, 0.0f);
    // A single play is not started by the call. Its action waits in the sprite's user object for
    // the caller to run, unlike the zone walls, whose actions are already running.
    EXPECT_EQ(sprite->getRunningActionCount(), 0u);
    auto* action = dynamic_cast<pf::Action*>(sprite->getUserObject());
    ASSERT_NE(action, nullptr);

    // The node has to join the layer, and through it the running screen, before time is advanced,
    // or the action would stand still.
    m_pLayer->addChild(node);
    sprite->runAction(action);
    // Checked at 0.7 and again at 0.9 seconds, so the four frames have to end between the two and
    // the sprite has to hide itself then.
    m_rig.AdvanceTime(0.7f);
    EXPECT_TRUE(sprite->isVisible());
    m_rig.AdvanceTime(0.2f);
    EXPECT_FALSE(sprite->isVisible());
}

TEST_F(Map27Test, RowsPlaceEveryModelWithOneRunningIndex)
{
    // The waiting room, a type the set does not have, then a drop tile.
    SetRows({Row(1, 0, 18, {6000, 0, 0}), Row(2, 1, 5, {0, 0, 0}), Row(3, 2, 19, {1000, 0, -1000})});
    Map27::Load(kSlot);

    const std::vector<MapObject*> objects = Objects(kSlot);
    // Type 18 brings 61 models and type 19 brings 140. The row of type 5 adds nothing and uses up
    // no index.
    ASSERT_EQ(objects.size(), 201u);
    // Numbering starts at 1 and does not restart per tile: objects[61], the first model of the
    // drop tile, has index 62.
    for (std::size_t i = 0; i < objects.size(); ++i)
        ASSERT_EQ(objects[i]->m_nIndex, static_cast<int>(i) + 1);
    // Row positions times 0.32: 6000 gives 1920, and 1000 and -1000 give 320 and -320.
    const pf::Float3 room(1920, 0, 0), drop(320, 0, -320);
    // Model 0 of type 18 at its table place from the tile, unrotated, scaled.
    const pf::Float3 p = TILE_MAP1::GetTileMeshPos(18)[0];
    // The table's axes are swapped before scaling, and the tile's position is added last,
    // unscaled. A table entry (10, 20, 30) becomes (10, -30, 20), then (3.2, -9.6, 6.4), then is
    // moved by room.
    EXPECT_EQ(objects[0]->m_pSpr3d->getPosition3D(), pf::Float3(p.x, -p.z, p.y) * 0.32f + room);
    EXPECT_FLOAT_EQ(objects[0]->m_pSpr3d->getScaleX(), 0.32f);
    EXPECT_EQ(objects[0]->m_pSpr3d->getParent(), m_pLayer);
    EXPECT_EQ(objects[0]->m_pSpr3d->getCameraMask(), 2);
    EXPECT_EQ(objects[61]->m_pSpr3d->getFile(), TILE_MAP1::GetTileMeshFileName(19)[0]);

    // Flags: a floor is a base and skips opacity, an "_x" model stays out of the collision list.
    CPList* bases = Cloud::MapData::GetMapBaseObjects(kSlot);
    CPList* colliders = Cloud::MapData::GetMapCollisionObjects(kSlot);
    EXPECT_TRUE(Listed(bases, objects[49]));
    EXPECT_TRUE(objects[49]->m_bSkipOpacity);
    // The drop tile's models begin at 61, so this is its model 103 counted from 0.
    EXPECT_FALSE(Listed(colliders, objects[61 + 103]));
    EXPECT_TRUE(objects[0]->m_bCamCollision);
    EXPECT_TRUE(Listed(colliders, objects[0]));

    // The spawn box is an ordinary object too; its centre is zone 0's only respawn point.
    MapObject* box = objects[32];
    EXPECT_EQ(box->m_pSpr3d->getFile(), "map27_00_t0_mesh18_cam.c3b");
    const auto& respawns = *Cloud::MapData::GetBattleRoyalRespawnPositions();
    ASSERT_EQ(respawns.at(0).size(), 1u);
    EXPECT_EQ(respawns.at(0)[0], box->m_pSpr3d->getWorldBox().center());
    // The drop tile's points in list order from its origin, neither scaled nor turned.
    const std::vector<pf::Float3>& points = *TILE_MAP1::GetTileSpawnPos(19);
    ASSERT_EQ(respawns.at(2).size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(respawns.at(2)[i], drop + points[i]);
    // The unknown tile type leaves no trace for its zone: no respawn entry here and no area in the
    // count below.
    EXPECT_EQ(respawns.count(1), 0u);

    auto& areas = *Cloud::MapData::GetBattleRoyalAreas();
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0].m_vecMapObject.size(), 61u);
    EXPECT_EQ(areas[2].m_vecMapObject.front(), objects[61]);
    EXPECT_EQ(areas[2].m_vecMapObject.size(), 140u);
    EXPECT_NE(areas[2].m_pMarker, nullptr);
    EXPECT_NE(Cloud::MapData::GetSkyBox(kSlot), nullptr);
    EXPECT_NE(Cloud::MapData::GetDirectionalLight(kSlot), nullptr);
}

TEST_F(Map27Test, PadsAreArmedTowardsTheirTileOutsideTheWaitingRoom)
{
    // Three tiles with pads: one in the waiting room, one in a drop zone at the origin, and one at
    // (2000, 0, 1000), which becomes (640, 0, 320) in the world.
    SetRows({Row(1, 0, 28, {0, 0, 3000}), Row(2, 3, 29, {0, 0, 0}), Row(3, 4, 32, {2000, 0, 1000})});
    Map27::Load(kSlot);

    // Zone 0's pad: placed and listed, unarmed.
    const std::vector<MapObject*> waiting = Find("map27_jumping_1_01_b.c3b");
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0]->m_vJumpTarget, pf::Float3());
    EXPECT_EQ(waiting[0]->m_fJumpTime, 0.0f);
    EXPECT_EQ(waiting[0]->m_fJumpSpeed, 0.0f);
    // A pad is never one of the floors.
    EXPECT_FALSE(Listed(Cloud::MapData::GetMapBaseObjects(kSlot), waiting[0]));
    EXPECT_TRUE(waiting[0]->m_bSkipOpacity);

    // A tile at the origin: a zero target and direction, the parameters still set.
    const std::vector<MapObject*> origin = Find("map27_jumping_1_02_b.c3b");
    ASSERT_EQ(origin.size(), 1u);
    EXPECT_EQ(origin[0]->m_vJumpTarget, pf::Float3());
    EXPECT_EQ(origin[0]->m_vJumpDir, pf::Float3());
    // With target and direction both zero, the time and the speed are what tells this armed pad
    // from the unarmed one in zone 0.
    EXPECT_FLOAT_EQ(origin[0]->m_fJumpTime, 0.1f);
    EXPECT_FLOAT_EQ(origin[0]->m_fJumpSpeed, 0.1f);

    const pf::Float3 tile(640, 0, 320);
    // One tile of type 32 carries two pads. Both aim at the same tile position, each from its own
    // place.
    for (const char* file : {"map27_jumping_1_05_b.c3b", "map27_jumping_1_06_b.c3b"})
    {
        SCOPED_TRACE(file);
        const std::vector<MapObject*> pad = Find(file);
        ASSERT_EQ(pad.size(), 1u);
        const pf::Box3& box = pad[0]->m_pSpr3d->getWorldBox();
        // The direction runs from the centre of the pad's box to the tile. Height is dropped
        // before normalizing, so the result is horizontal and of unit length however high the pad
        // lies.
        pf::Float3 towards = tile - box.center();
        towards.y = 0;
        EXPECT_EQ(pad[0]->m_vJumpTarget, tile);
        EXPECT_FLOAT_EQ(pad[0]->m_fJumpTime, 0.1f);
        EXPECT_FLOAT_EQ(pad[0]->m_fJumpSpeed, 0.1f);
        EXPECT_NEAR((pad[0]->m_vJumpDir - towards.normalized()).length(), 0.0f, 1e-5f);
    }
}

TEST_F(Map27Test, NoRowsGiveTheSkyAndTheLightOnly)
{
    // Without SetRows the tables are still empty from SetUp. The sky box and the light must not
    // depend on a row being found.
    Map27::Load(kSlot);
    EXPECT_NE(Cloud::MapData::GetSkyBox(kSlot), nullptr);
    EXPECT_NE(Cloud::MapData::GetDirectionalLight(kSlot), nullptr);
    EXPECT_EQ(Cloud::MapData::GetMapObjects(kSlot)->GetCount(), 0u);
    EXPECT_TRUE(Cloud::MapData::GetBattleRoyalAreas()->empty());
    EXPECT_TRUE(Cloud::MapData::GetBattleRoyalRespawnPositions()->empty());
}

TEST_F(Map27Test, EachDropZoneSharesOneBatchAtItsFirstTile)
{
    // Has to be set before Load, which decides on merging while it places the models.
    Cloud::GameData::SetIsOptimizeTest(true);
    SetRows({Row(1, 0, 18, {6000, 0, 0}), Row(2, 3, 25, {1000, 0, 0}), Row(3, 3, 27, {2000, 0, 0}),
             Row(4, 7, 31, {0, 0, 1000})});
    Map27::Load(kSlot);

    // A batch is found by its tag, 10000 + slot * 100 + zone: 10603 for zone 3 of slot 6.
    auto* three = dynamic_cast<Sprite3DMerged*>(m_pLayer->getChildByTag(10000 + kSlot * 100 + 3));
    ASSERT_NE(three, nullptr);
    // Zone 3 has two tiles, at 320 and 640. The batch sits at the first and holds the models of
    // both, 42 and 28.
    EXPECT_EQ(three->getPosition3D(), pf::Float3(320, 0, 0));
    EXPECT_EQ(three->getMembers().size(), 42u + 28u);
    auto* seven = dynamic_cast<Sprite3DMerged*>(m_pLayer->getChildByTag(10000 + kSlot * 100 + 7));
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->getPosition3D(), pf::Float3(0, 0, 320));
    // The pad of zone 7 carries no tile token: it draws itself.
    EXPECT_EQ(seven->getMembers().size(), 42u);
    // Zone 0's models keep their own "t0" group, which merges nothing.
    EXPECT_EQ(m_pLayer->getChildByTag(10000 + kSlot * 100), nullptr);
    // Merging changes how models are drawn, not what is listed: all 174 objects, the pad included,
    // stay in the slot's list.
    EXPECT_EQ(Cloud::MapData::GetMapObjects(kSlot)->GetCount(), 61u + 42u + 28u + 43u);
}

TEST_F(Map27Test, AModelThatDoesNotLoadKeepsItsPlaceInTheLists)
{
    // Marked before Load so that creating these two models fails: the spawn box of the waiting
    // room and the pad of the type 31 tile.
    pf::ModelBook::Get().MarkMissing("map27_00_t0_mesh18_cam.c3b");
    pf::ModelBook::Get().MarkMissing("map27_jumping_1_04_b.c3b");
    SetRows({Row(1, 0, 18, {6000, 0, 0}), Row(2, 1, 31, {1000, 0, 0})});
    Map27::Load(kSlot);

    const std::vector<MapObject*> objects = Objects(kSlot);
    ASSERT_EQ(objects.size(), 61u + 43u);
    // The object is still created and numbered, so the indices after it do not shift. Code that
    // reads the list must expect a null model.
    EXPECT_EQ(objects[32]->m_pSpr3d, nullptr);
    EXPECT_EQ(objects[32]->m_nIndex, 33);
    EXPECT_EQ(objects[33]->m_nIndex, 34);
    // The pad is the last of the 43 models of its tile. Without a model there is no box to aim
    // from, so it stays unarmed even outside zone 0.
    MapObject* pad = objects[61 + 42];
    EXPECT_EQ(pad->m_pSpr3d, nullptr);
    EXPECT_EQ(pad->m_vJumpTarget, pf::Float3());
    EXPECT_EQ(pad->m_fJumpSpeed, 0.0f);
    const auto& respawns = *Cloud::MapData::GetBattleRoyalRespawnPositions();
    // The waiting room's respawn point is the centre of the spawn box, so without that model zone
    // 0 has no entry at all, not an empty list.
    EXPECT_EQ(respawns.count(0), 0u);
    EXPECT_EQ(respawns.at(1).size(), 5u);
    auto& areas = *Cloud::MapData::GetBattleRoyalAreas();
    EXPECT_EQ(areas[0].m_vecMapObject[32], objects[32]);
    EXPECT_EQ(areas[1].m_vecMapObject.size(), 43u);
}

// Some base model of the slot holds the point's x and z with its top below the point.
bool StandsOnFloor(unsigned char slot, const pf::Float3& point)
{
    CPList* bases = Cloud::MapData::GetMapBaseObjects(slot);
    for (__Position pos = bases->GetHeadPosition(); pos != nullptr;)
    {
        const auto* object = static_cast<const MapObject*>(bases->GetNext(pos));
        if (object->m_pSpr3d == nullptr)
            continue;
        const pf::Box3& box = object->m_pSpr3d->getWorldBox();
        // Limits are inclusive, and a top exactly at the point's height counts as well. The world
        // box is aligned to the axes, so a turned floor is tested by its enclosing box, not by its
        // outline.
        if (point.x >= box.min.x && point.x <= box.max.x && point.z >= box.min.z && point.z <= box.max.z &&
            box.max.y <= point.y)
            return true;
    }
    return false;
}

TEST_F(Map27Test, SampleRowsStandEveryRespawnPointOnAFloor)
{
    // Fills the tables from the sample rows in place of SetRows, which is why this test can cover
    // all three slots.
    ASSERT_TRUE(ReferenceManager::Map.Initialize());
    for (unsigned char slot : {6, 7, 8})
    {
        // Cast to int so that the trace shows a number; an unsigned char would print as a
        // character.
        SCOPED_TRACE(int(slot));
        Map27::Load(slot);
        EXPECT_EQ(Cloud::MapData::GetMapObjects(slot)->GetCount(), 1196u);
        auto& areas = *Cloud::MapData::GetBattleRoyalAreas();
        // The waiting room as zone 0 and the drop zones 1 to 15.
        ASSERT_EQ(areas.size(), 16u);
        const auto& respawns = *Cloud::MapData::GetBattleRoyalRespawnPositions();
        for (const auto& entry : respawns)
            for (const pf::Float3& point : entry.second)
                EXPECT_TRUE(StandsOnFloor(slot, point))
                    << int(entry.first) << ": " << point.x << ", " << point.y << ", " << point.z;
        for (unsigned char zone = 1; zone <= 15; ++zone)
        {
            EXPECT_NE(areas[zone].m_pMarker, nullptr) << int(zone);
            EXPECT_FALSE(respawns.at(zone).empty()) << int(zone);
        }

        // The waiting room's box is the cross; its one respawn point about 205 up, inside it, above the
        // floor.
        const pf::Box3& room = areas[0].m_aabbArea;
        // The same limits bound the two arms in CantEscapeWaitingRoom, which holds players 2 units
        // inside them, for example at x = 1722.
        EXPECT_NEAR(room.min.x, 1720.0f, 0.01f);
        EXPECT_NEAR(room.max.x, 2120.0f, 0.01f);
        EXPECT_NEAR(room.min.z, -120.0f, 0.01f);
        EXPECT_NEAR(room.max.z, 120.0f, 0.01f);
        ASSERT_EQ(respawns.at(0).size(), 1u);
        const pf::Float3 spawn = respawns.at(0)[0];
        EXPECT_NEAR(spawn.y, 205.44f, 0.01f);
        EXPECT_TRUE(room.containsPoint(spawn));
        EXPECT_TRUE(StandsOnFloor(slot, spawn));
        // Areas and respawn points are shared by the slots, not kept per slot. Without this the
        // next Load would add its zones to those of the slot before, and the counts would no
        // longer hold.
        UtilMap::RemoveAllMapDatas();
    }
}

} // namespace
