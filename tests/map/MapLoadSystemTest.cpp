// The load road on a fixture map put in a slot through the builder seam: a base, a jumping base, a
// merge pair, a row only for collision (hidden), a cone without collision.
#include "System/MapLoadSystem.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/GridMap.h"
#include "Map/Map08.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/Sprite3DMerged.h"
#include "Map/UtilMap.h"
#include "System/MapWayPointMgr.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Drives MapLoadSystem::LoadMap over a small made-up map and checks what it leaves in the Cloud
// stores, on the scene layer and in the cameras. The column tables below hold one object per
// index. UseFixture installs a slot builder that feeds them to CreateMapObjects, and Objects reads
// the result back in list order, so index i means the same row in both. The stores and builders
// outlive a test, so SetUp and TearDown put them back to a known state. A test of the fixture map
// calls UseFixture before LoadMap, and the merge tests turn the optimize switch on before that
// load.
constexpr int kRows = 5;
// The merge tests expect rows 0 and 2 in one batch, and the base-list check expects row 1 to be
// left out although its kIsBase entry is true. Changing a name can change which batch or list a
// row lands in, not just its model.
const char* const kNames[kRows] = {"map01_t1_mesh1_b.c3b", "map01_jumping1_b.c3b", "map01_t1_mesh2.c3b",
                                   "map01_mesh3_cam.c3b", "cone_01_x.c3b"};
// A turn is expected only for an angle above zero: row 1's 90 gives (0, 90, 0), while row 2's -30
// must leave the rotation at zero.
const float kAngles[kRows] = {0, 90, -30, 45, 0};
const pf::Float3 kPositions[kRows] = {{0, 0, 0}, {100, 50, 2}, {10, 20, 30}, {-40, 0, 0}, {5, 5, 0}};
// Rows 0 and 1 are false here but must still come out with m_bSkipOpacity set, because they are
// base rows.
const bool kSkipOpacity[kRows] = {false, false, false, false, true};
const bool kIsBase[kRows] = {true, true, false, false, false};
const bool kSkipCollision[kRows] = {false, false, false, false, true};
const bool kCamCollision[kRows] = {false, false, false, true, false};
// Zero-based like the tables; the object's own m_nIndex is one higher, so this row reads back as
// 4.
constexpr int kHiddenRow = 3;

// Copies the slot's list into a vector so that a row can be reached by its table index. The
// pointers are not owned here, so a vector taken before the slot is released must not be read
// afterwards.
std::vector<MapObject*> Objects(unsigned char slot)
{
    std::vector<MapObject*> out;
    CPList* list = Cloud::MapData::GetMapObjects(slot);
    // GetNext returns the entry at pos and moves pos on, which is why the loop has no step of its
    // own. An empty list starts at null and gives an empty vector.
    for (__Position pos = list->GetHeadPosition(); pos != nullptr;)
        out.push_back(static_cast<MapObject*>(list->GetNext(pos)));
    return out;
}

// Membership by address. The list holds untyped pointers, so map objects and placed scene nodes
// both go through this check.
bool Contains(CPList* list, const void* data)
{
    return list->Find(data) != nullptr;
}

class MapLoadSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Cloud::MapData::Init();
        Cloud::MapData::SetAmbientLight(nullptr); // the last test's went with its layer
        Cloud::CameraData::Init();
        Cloud::GameData::SetIsOptimizeTest(false);
        Cloud::MapData::SetMode(1);
        m_pLayer = pf::LayerNode::create();
        // Held by the fixture until TearDown's release, since most tests never add the layer to a
        // parent that would hold it.
        m_pLayer->retain();
        Cloud::MapData::SetLayer(m_pLayer);
        KV_WAY_POINT::MapWayPointMgr::GetOrCreate()->Init();
    }

    void TearDown() override
    {
        // Runs while the layer is still set and alive, because the maps' nodes are its children.
        UtilMap::RemoveAllMapDatas();
        // The installed builders capture this fixture, so they have to go before it is destroyed.
        MapLoadSystem::ResetSlotBuilders();
        // A release empties the grid cells but leaves them standing, so the grids are cleared
        // here. Otherwise a later test that expects no cell could find an old one.
        for (int slot = 0; slot < Cloud::MapData::kMapSlotCount; ++slot)
            Cloud::MapData::GetGridMap(static_cast<unsigned char>(slot))->clear();
        // The store's pointer is cleared before the release below, so it is not left pointing at a
        // freed layer.
        Cloud::MapData::SetLayer(nullptr);
        Cloud::CameraData::Init();
        // Tests may leave the switch on, also when an ASSERT ends them early, so it is turned off
        // here.
        Cloud::GameData::SetIsOptimizeTest(false);
        Cloud::MapData::SetMapType(0);
        m_pLayer->release();
    }

    // The fixture map in a slot, counting its resets.
    void UseFixture(unsigned char slot, const char* sky = "01")
    {
        // The first callback builds the map, the second resets it: loading slot 0 twice gives one
        // build, then one reset. The sky name is captured as a bare pointer and read when the
        // builder runs, so it must outlive the load, as the string literals here do.
        MapLoadSystem::SetSlotBuilder(
            slot,
            [this, sky](unsigned char s)
            {
                ++m_builds[s];
                MapLoadSystem::CreateMapObjects(s, kRows, kNames, kAngles, kPositions, kSkipOpacity, kIsBase,
                                                kSkipCollision, kCamCollision,
                                                [](MapObject* object, int row)
                                                {
                                                    // The null check matters: one test marks this row's
                                                    // model as missing, and the row then still arrives
                                                    // here without a sprite.
                                                    if (row == kHiddenRow && object->m_pSpr3d != nullptr)
                                                    {
                                                        // setVisible hides the model now; m_bHide is the
                                                        // mark the slot-switch test expects to find still
                                                        // set when the slot is shown again with this row
                                                        // left invisible.
                                                        object->m_bHide = true;
                                                        object->m_pSpr3d->setVisible(false);
                                                    }
                                                });
                // The name becomes part of the face files: "01" is expected to give
                // skybox_right_01_a0.pvr.ccz.
                MapLoadSystem::InitSkyBox(s, sky);
            },
            [this, slot] { ++m_resets[slot]; });
    }

    // A member, so it exists before SetUp makes the layer and outlives TearDown's release of it.
    pf::test::Rig m_rig;
    pf::LayerNode* m_pLayer = nullptr;
    // Indexed by slot. GoogleTest makes a new fixture object for each test, so both counters start
    // at zero.
    int m_builds[Cloud::MapData::kMapSlotCount] = {};
    int m_resets[Cloud::MapData::kMapSlotCount] = {};
};

TEST_F(MapLoadSystemTest, FirstLoadBuildsTheSlotFromItsTables)
{
    UseFixture(0);
    MapLoadSystem::LoadMap(0);

    const std::vector<MapObject*> objects = Objects(0);
    // Fatal on purpose: the loop below indexes the vector up to kRows, and a shorter one would be
    // read past its end.
    ASSERT_EQ(objects.size(), static_cast<std::size_t>(kRows));
    for (int i = 0; i < kRows; ++i)
    {
        SCOPED_TRACE(i);
        MapObject* object = objects[i];
        ASSERT_NE(nullptr, object->m_pSpr3d);
        EXPECT_EQ(object->m_nIndex, i + 1);
        EXPECT_TRUE(object->m_bEnable);
        EXPECT_EQ(object->m_pSpr3d->getParent(), m_pLayer);
        // Camera mask 2 matches the flag of the map's normal camera, and light mask 1 matches the
        // flag of the slot's directional light.
        EXPECT_EQ(object->m_pSpr3d->getCameraMask(), 2);
        EXPECT_EQ(object->m_pSpr3d->getLightMask(), 1u);
        EXPECT_FLOAT_EQ(object->m_pSpr3d->getScaleX(), 0.32f);
        // (x, y, z up) becomes (x, -z, y), scaled.
        const pf::Float3 want = pf::Float3(kPositions[i].x, -kPositions[i].z, kPositions[i].y) * 0.32f;
        // Row 1 as an example: (100, 50, 2) turns into (100, -2, 50), and times 0.32 that is (32,
        // -0.64, 16).
        EXPECT_EQ(object->m_pSpr3d->getPosition3D(), want);
        EXPECT_EQ(object->m_pSpr3d->getRotation3D(),
                  kAngles[i] > 0 ? pf::Float3(0, kAngles[i], 0) : pf::Float3());
        EXPECT_EQ(object->m_bCamCollision, kCamCollision[i]);
        EXPECT_EQ(Contains(Cloud::MapData::GetMapCollisionObjects(0), object), !kSkipCollision[i]);
    }
    // Base rows skip opacity; the jump pad is no floor.
    EXPECT_TRUE(objects[0]->m_bSkipOpacity);
    EXPECT_TRUE(objects[1]->m_bSkipOpacity);
    EXPECT_FALSE(objects[2]->m_bSkipOpacity);
    EXPECT_TRUE(Contains(Cloud::MapData::GetMapBaseObjects(0), objects[0]));
    EXPECT_FALSE(Contains(Cloud::MapData::GetMapBaseObjects(0), objects[1]));
    EXPECT_EQ(Cloud::MapData::GetMapBaseObjects(0)->GetCount(), 1u);

    // Sky, the default light, the shared ambient light; no camera is renewed on the first load.
    pf::CubeTexture* cube = Cloud::MapData::GetTextureCube(0);
    ASSERT_NE(nullptr, cube);
    EXPECT_EQ(cube->getFaceFile(pf::CubeTexture::Right).find("skybox_right_01_a0.pvr.ccz") !=
                  std::string::npos,
              true);
    ASSERT_NE(nullptr, Cloud::MapData::GetSkyBox(0));
    EXPECT_EQ(Cloud::MapData::GetSkyBox(0)->getParent(), m_pLayer);
    pf::DirectionalLight* light = Cloud::MapData::GetDirectionalLight(0);
    ASSERT_NE(nullptr, light);
    EXPECT_EQ(light->getName(), "DirectionalLight");
    EXPECT_EQ(light->getLightFlag(), 1u);
    EXPECT_FLOAT_EQ(light->getIntensity(), 0.5f);
    EXPECT_EQ(light->getParent(), m_pLayer);
    ASSERT_NE(nullptr, Cloud::MapData::GetAmbientLight());
    EXPECT_EQ(Cloud::MapData::GetAmbientLight()->getColor(), pf::Rgb8(160, 160, 160));
    EXPECT_EQ(nullptr, Cloud::CameraData::GetNormalCamera());
    EXPECT_EQ(Cloud::MapData::GetLoadMapIndex(), 0);
    // The slot sits above the low byte and the mode in it. SetUp's mode 1 with slot 0 gives 1.
    EXPECT_EQ(KV_WAY_POINT::MapWayPointMgr::GetInstance()->GetSelectedKey(), 0 << 8 | 1);
    EXPECT_FALSE(KV_WAY_POINT::MapWayPointMgr::GetInstance()->IsLoaded(0)) << "slot 0 has no script";

    // What the scene holds survives the frame.
    m_rig.Advance();
    EXPECT_EQ(Objects(0)[0]->m_pSpr3d->getParent(), m_pLayer);
}

// Loading the slot that is already shown must reset it, not build it again. The mode changes from
// 1 to 3 between the loads, so the selected key shows whether the way-point hook ran a second
// time.
TEST_F(MapLoadSystemTest, ReloadOfTheShownSlotResetsAndRepeatsTheWayPointHook)
{
    UseFixture(0);
    MapLoadSystem::LoadMap(0);
    pf::AmbientLight* ambient = Cloud::MapData::GetAmbientLight();
    Cloud::MapData::SetMode(3);
    MapLoadSystem::LoadMap(0);

    EXPECT_EQ(m_builds[0], 1);
    EXPECT_EQ(m_resets[0], 1);
    EXPECT_EQ(Objects(0).size(), static_cast<std::size_t>(kRows));
    EXPECT_EQ(Cloud::MapData::GetAmbientLight(), ambient);
    EXPECT_EQ(nullptr, Cloud::CameraData::GetNormalCamera()); // the shown slot renews no camera
    EXPECT_EQ(KV_WAY_POINT::MapWayPointMgr::GetInstance()->GetSelectedKey(), 0 << 8 | 3);
}

// Loads slot 0, then 4, then 0 again. Each change of slot must hide what the old slot showed and
// make new cameras, while the map built for slot 0 is kept and only reset.
TEST_F(MapLoadSystemTest, SwitchingSlotsHidesTheOldOneAndRenewsTheCameras)
{
    UseFixture(0);
    UseFixture(4, "05");
    MapLoadSystem::LoadMap(0);
    MapLoadSystem::LoadMap(4);

    for (MapObject* object : Objects(0))
        EXPECT_FALSE(object->m_pSpr3d->isVisible()) << object->m_nIndex;
    EXPECT_FALSE(Cloud::MapData::GetDirectionalLight(0)->isVisible());
    EXPECT_FALSE(Cloud::MapData::GetSkyBox(0)->isVisible());
    EXPECT_TRUE(Cloud::MapData::GetSkyBox(4)->isVisible());
    pf::ViewCamera* normal = Cloud::CameraData::GetNormalCamera();
    pf::ViewCamera* zoom = Cloud::CameraData::GetZoomCamera();
    ASSERT_NE(nullptr, normal);
    ASSERT_NE(nullptr, zoom);
    EXPECT_EQ(Cloud::CameraData::GetCamera(), normal);
    EXPECT_EQ(normal->getParent(), m_pLayer);
    EXPECT_FLOAT_EQ(normal->getFov(), 60.0f);
    EXPECT_FLOAT_EQ(normal->getNearPlane(), 0.5f);
    EXPECT_FLOAT_EQ(normal->getFarPlane(), 500.0f);
    EXPECT_EQ(normal->getCameraFlag(), 2);
    EXPECT_FALSE(zoom->isVisible());
    EXPECT_FLOAT_EQ(zoom->getNearPlane(), 0.1f);

    // Back to slot 0: its objects show again except the collision-only row; new cameras again.
    MapLoadSystem::LoadMap(0);
    const std::vector<MapObject*> objects = Objects(0);
    for (int i = 0; i < kRows; ++i)
        EXPECT_EQ(objects[i]->m_pSpr3d->isVisible(), i != kHiddenRow) << i;
    EXPECT_TRUE(objects[kHiddenRow]->m_bHide);
    EXPECT_FALSE(Cloud::MapData::GetSkyBox(4)->isVisible());
    EXPECT_TRUE(Cloud::MapData::GetDirectionalLight(0)->isVisible());
    // The old camera has been replaced, so normal serves only as an address to compare with and
    // must not be dereferenced.
    EXPECT_NE(Cloud::CameraData::GetNormalCamera(), normal);
    // The far plane depends on the slot: 320 here against 500 for slot 4 above.
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetNormalCamera()->getFarPlane(), 320.0f);
    EXPECT_EQ(m_resets[0], 1);
    EXPECT_EQ(m_resets[4], 0); // slot 4's map has no reset
    EXPECT_EQ(m_builds[0], 1);
}

// Uses slot 15 with no fixture builder installed. Reference counts show whether the store let go
// of the cube it replaced.
TEST_F(MapLoadSystemTest, TestSlotHasACubeTextureOnlyAndIsBuiltAgainEachLoad)
{
    MapLoadSystem::LoadMap(15);
    pf::CubeTexture* first = Cloud::MapData::GetTextureCube(15);
    ASSERT_NE(nullptr, first);
    EXPECT_NE(first->getFaceFile(pf::CubeTexture::Right).find("skybox_right_test_a0.pvr.ccz"),
              std::string::npos);
    EXPECT_EQ(nullptr, Cloud::MapData::GetSkyBox(15));
    EXPECT_TRUE(Cloud::MapData::GetMapObjects(15)->IsEmpty());
    pf::DirectionalLight* light = Cloud::MapData::GetDirectionalLight(15);
    ASSERT_NE(nullptr, light);

    // This reference keeps the old cube alive through the second load. Without it the count could
    // not be read, and a new cube might even take the same address and spoil the comparison.
    first->retain();
    const auto before = first->referenceCount();
    MapLoadSystem::LoadMap(15);
    // The old cube lost the store's reference to a new one; the light was kept.
    EXPECT_NE(Cloud::MapData::GetTextureCube(15), first);
    EXPECT_EQ(first->referenceCount(), before - 1);
    EXPECT_EQ(Cloud::MapData::GetDirectionalLight(15), light);
    EXPECT_TRUE(light->isVisible());
    first->release();
}

TEST_F(MapLoadSystemTest, WithTheSwitchOffNothingIsMergedAndNoGridIsBuilt)
{
    UseFixture(0);
    MapLoadSystem::LoadMap(0);
    EXPECT_TRUE(Cloud::MapData::GetMerge3DPtrMap(0)->empty());
    // The tag a group 1 batch would carry in slot 0: 10000 + 0 * 100 + 1, following the pattern of
    // 10301 for slot 3 and 10601 for slot 6.
    EXPECT_EQ(nullptr, m_pLayer->getChildByTag(10001));
    for (MapObject* object : Objects(0))
        EXPECT_EQ(object->m_pSpr3d->isVisible(), object->m_nIndex != kHiddenRow + 1) << object->m_nIndex;
    EXPECT_EQ(nullptr, Cloud::MapData::GetGridMap(0)->getCell(0, 0));
}

TEST_F(MapLoadSystemTest, WithTheSwitchOnTheMergePairSharesOneMadeBatchAndTheGridIsBuilt)
{
    Cloud::GameData::SetIsOptimizeTest(true);
    UseFixture(3);
    MapLoadSystem::LoadMap(3);

    auto* merged = Cloud::MapData::GetMerge3DPtrMap(3);
    ASSERT_EQ(merged->size(), 1u);
    // The key is the merge group, and rows 0 and 2 both belong to group 1.
    Sprite3DMerged* batch = merged->at(1);
    ASSERT_NE(nullptr, batch);
    EXPECT_EQ(m_pLayer->getChildByTag(10301), batch);
    EXPECT_TRUE(batch->isMade());
    EXPECT_EQ(batch->getLightMask(), 0u);
    EXPECT_FLOAT_EQ(batch->getScaleX(), 0.32f);
    const std::vector<MapObject*> objects = Objects(3);
    EXPECT_TRUE(batch->isEnable(objects[0]->m_pSpr3d));
    EXPECT_TRUE(batch->isEnable(objects[2]->m_pSpr3d));
    EXPECT_FALSE(batch->isEnable(objects[1]->m_pSpr3d));
    EXPECT_TRUE(objects[1]->m_pSpr3d->isVisible()); // no group: draws itself
    // The sample floor and wall carry their box geometry: 24 vertices each.
    ASSERT_NE(nullptr, batch->getMergedMesh());
    // A box has 6 faces of 4 corners, so two boxes give 2 * 24 = 48; a third model in the batch
    // would raise the count.
    EXPECT_EQ(batch->getMergedMesh()->getVertexCount(), 48u);
    EXPECT_NE(nullptr, Cloud::MapData::GetGridMap(3)->getCell(0, 0));
}

// The model of row 3 is marked missing before the load. The row must survive without a sprite,
// because dropping it would shift the index of the row after it.
TEST_F(MapLoadSystemTest, AModelThatCannotBeMadeIsLoggedAndKeepsItsRow)
{
    pf::ModelBook::Get().MarkMissing("map01_mesh3_cam.c3b");
    UseFixture(0);
    pf::SysLog::Get().Clear();
    MapLoadSystem::LoadMap(0);

    const auto lines = pf::SysLog::Get().Lines(pf::LogPriority::Error, pf::kAssertTag);
    ASSERT_EQ(lines.size(), 1u);
    // The whole text is compared, number included, so a change to any part of the logged string
    // fails here.
    EXPECT_EQ(lines[0], "Classes/System/MapLoadSystem function:CreateMapObjects line:120");
    const std::vector<MapObject*> objects = Objects(0);
    ASSERT_EQ(objects.size(), static_cast<std::size_t>(kRows));
    EXPECT_EQ(nullptr, objects[kHiddenRow]->m_pSpr3d);
    EXPECT_EQ(objects[kHiddenRow]->m_nIndex, kHiddenRow + 1);
    EXPECT_TRUE(objects[kHiddenRow]->m_bCamCollision);
    EXPECT_TRUE(Contains(Cloud::MapData::GetMapCollisionObjects(0), objects[kHiddenRow]));
    // Hiding and showing the slot pass it by.
    UseFixture(4);
    MapLoadSystem::LoadMap(4);
    MapLoadSystem::LoadMap(0);
    // The vector taken earlier is still valid, since coming back to slot 0 shows the built objects
    // instead of making new ones.
    EXPECT_TRUE(objects[0]->m_pSpr3d->isVisible());
}

// Tries 30, the first number past slots 0 to 29, and 255, the largest an unsigned char holds. Each
// must log one line and leave the load index at -1.
TEST_F(MapLoadSystemTest, SlotsPastTheThirtyBuildNothing)
{
    pf::SysLog::Get().Clear();
    MapLoadSystem::LoadMap(30);
    MapLoadSystem::LoadMap(255);
    EXPECT_EQ(Cloud::MapData::GetLoadMapIndex(), -1);
    EXPECT_EQ(nullptr, Cloud::MapData::GetAmbientLight());
    EXPECT_EQ(pf::SysLog::Get().All().size(), 2u);
}

// Slot 18 plays the town and slot 0 the arena. The town release must leave slot 0 alone and keep
// the town's light; the full release then clears both.
TEST_F(MapLoadSystemTest, TownReleaseKeepsItsLightAndTheBattleReleaseDropsAll)
{
    UseFixture(18, "14");
    UseFixture(0);
    MapLoadSystem::LoadMap(18);
    MapLoadSystem::LoadMap(0);
    // A frame runs first so that the counts below stand at the two lasting holders.
    m_rig.Advance();
    pf::DirectionalLight* townLight = Cloud::MapData::GetDirectionalLight(18);
    pf::SkyBox* townSky = Cloud::MapData::GetSkyBox(18);
    pf::DirectionalLight* arenaLight = Cloud::MapData::GetDirectionalLight(0);
    // The store's extra reference and the layer's.
    EXPECT_EQ(townLight->referenceCount(), 2u);
    EXPECT_EQ(townSky->referenceCount(), 2u);
    // These three references keep the nodes readable after the releases; they are given back at
    // the end of the test.
    townLight->retain();
    townSky->retain();
    arenaLight->retain();

    UtilMap::RemoveTownMapDatas();
    EXPECT_TRUE(Cloud::MapData::GetMapObjects(18)->IsEmpty());
    EXPECT_TRUE(Cloud::MapData::GetMapCollisionObjects(18)->IsEmpty());
    EXPECT_TRUE(Cloud::MapData::GetMapBaseObjects(18)->IsEmpty());
    EXPECT_EQ(nullptr, Cloud::MapData::GetSkyBox(18));
    EXPECT_EQ(nullptr, Cloud::MapData::GetTextureCube(18));
    // Two holders plus the reference taken above made 3, and the release gave up one. The light
    // below stays at 3 because the town release does not touch it.
    EXPECT_EQ(townSky->referenceCount(), 2u);
    EXPECT_EQ(Cloud::MapData::GetDirectionalLight(18), townLight);
    EXPECT_EQ(townLight->referenceCount(), 3u);
    EXPECT_EQ(Objects(0).size(), static_cast<std::size_t>(kRows));

    (*Cloud::MapData::GetBattleRoyalAreas())[2].m_byZone = 2;
    UtilMap::RemoveAllMapDatas();
    for (int slot = 0; slot < Cloud::MapData::kMapSlotCount; ++slot)
    {
        const auto s = static_cast<unsigned char>(slot);
        EXPECT_TRUE(Cloud::MapData::GetMapObjects(s)->IsEmpty()) << slot;
        EXPECT_EQ(nullptr, Cloud::MapData::GetDirectionalLight(s)) << slot;
        EXPECT_EQ(nullptr, Cloud::MapData::GetSkyBox(s)) << slot;
    }
    EXPECT_EQ(townLight->referenceCount(), 2u);
    EXPECT_EQ(arenaLight->referenceCount(), 2u);
    EXPECT_TRUE(Cloud::MapData::GetBattleRoyalAreas()->empty());
    townLight->release();
    townSky->release();
    arenaLight->release();
}

// A release empties the grid cells that held the freed objects, whatever the switch says later.
TEST_F(MapLoadSystemTest, ReleasedObjectsLeaveTheGridCells)
{
    Cloud::GameData::SetIsOptimizeTest(true);
    UseFixture(6);
    Cloud::MapData::SetMapType(6);
    Cloud::MapData::SetMode(6);
    MapLoadSystem::LoadMap(6);
    GridMap* grid = Cloud::MapData::GetGridMap(6);
    // Copied by value before the release, because the model it is read from is gone afterwards.
    const pf::Float3 floor = Objects(6)[0]->m_pSpr3d->getWorldBox().center();
    ASSERT_NE(nullptr, grid->getCellByPos(floor));
    EXPECT_FALSE(grid->getCellByPos(floor)->m_listObjects.empty());

    UtilModeCommon::ReleaseBattleRoyalMapDatas();
    EXPECT_TRUE(Cloud::MapData::GetMapObjects(6)->IsEmpty());
    ASSERT_NE(nullptr, grid->getCellByPos(floor));
    EXPECT_TRUE(grid->getCellByPos(floor)->m_listObjects.empty());

    // Built again: the stored ranges put the new objects back, until the battle's release.
    MapLoadSystem::LoadMap(6);
    // After a release the next load builds the slot again instead of resetting it.
    EXPECT_EQ(m_builds[6], 2);
    EXPECT_FALSE(grid->getCellByPos(floor)->m_listObjects.empty());
    UtilMap::RemoveAllMapDatas();
    Cloud::GameData::SetIsOptimizeTest(false);
    ASSERT_NE(nullptr, grid->getCellByPos(floor));
    EXPECT_TRUE(grid->getCellByPos(floor)->m_listObjects.empty());
}

// A battle-royale round reset releases the map and the next load builds it again: the layer holds
// the new map only, and the new grouped models are merged.
TEST_F(MapLoadSystemTest, ABattleRoyalResetLeavesNoOldMapOnTheLayer)
{
    Cloud::GameData::SetIsOptimizeTest(true);
    UseFixture(6);
    Cloud::MapData::SetMapType(6);
    Cloud::MapData::SetMode(6);
    MapLoadSystem::LoadMap(6);
    // Counted before the area nodes are added, so it covers the map alone and can be compared with
    // the rebuilt map below.
    const std::size_t children = m_pLayer->getChildrenCount();
    // The map loader gives area 1 its fire and ground billboard on the layer.
    Map08::AddBattleRoyalAreaList(1, Objects(6)[0]);
    Map08::InitBattleRoyalArea();
    // Proves that the area really added nodes; otherwise the equal count after the reset would say
    // nothing about them.
    ASSERT_GT(m_pLayer->getChildrenCount(), children);
    // The references keep the old nodes alive past the release, so their parent can still be asked
    // for.
    std::vector<pf::Ref<pf::SceneNode>> old;
    for (MapObject* object : Objects(6))
        old.emplace_back(object->m_pSpr3d);
    for (const auto& entry : *Cloud::MapData::GetMerge3DPtrMap(6))
        old.emplace_back(entry.second);
    old.emplace_back((*Cloud::MapData::GetBattleRoyalAreas())[1].m_pMarker);

    UtilModeCommon::ReleaseBattleRoyalMapDatas();
    MapLoadSystem::LoadMap(6);
    EXPECT_EQ(m_builds[6], 2);
    EXPECT_EQ(m_pLayer->getChildrenCount(), children);
    for (const auto& node : old)
        EXPECT_EQ(node->getParent(), nullptr);
    auto* merged = Cloud::MapData::GetMerge3DPtrMap(6);
    ASSERT_EQ(merged->size(), 1u);
    Sprite3DMerged* batch = merged->at(1);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(m_pLayer->getChildByTag(10601), batch);
    EXPECT_TRUE(batch->isMade()) << "the new grouped models are merged";
    const std::vector<MapObject*> objects = Objects(6);
    EXPECT_TRUE(batch->isEnable(objects[0]->m_pSpr3d));
    EXPECT_TRUE(batch->isEnable(objects[2]->m_pSpr3d));
}

TEST_F(MapLoadSystemTest, GuideArrowsShowAndHideWithTheirSlot)
{
    UseFixture(0);
    UseFixture(4);
    Cloud::MapData::SetMapType(0);
    MapLoadSystem::LoadMap(0);
    // The call names no slot. Map type and loaded slot are both 0, so the arrow is expected in
    // slot 0's placed list.
    pf::SceneNode* arrow = UtilMap::CreateArrowSprite(pf::Float3(10, 0, 10), pf::Float3(0, 0, 1), 2.0f);
    ASSERT_NE(nullptr, arrow);
    EXPECT_TRUE(Contains(Cloud::MapData::GetMapPlacedObjects(0), arrow));
    EXPECT_EQ(arrow->getParent(), m_pLayer);
    EXPECT_EQ(arrow->getCameraMask(), 2);
    // Lying flat across the direction: the sprite's y axis runs against it.
    const pf::Matrix4 m = arrow->getNodeToWorldTransform();
    // transformVector leaves out the position and normalized() the scale, so only the turn is
    // compared: for direction (0, 0, 1) the y axis must become (0, 0, -1).
    const pf::Float3 y = m.transformVector(pf::Float3(0, 1, 0)).normalized();
    EXPECT_NEAR(y.z, -1.0f, 1e-5f);
    MapLoadSystem::LoadMap(4);
    EXPECT_FALSE(arrow->isVisible());
    MapLoadSystem::LoadMap(0);
    EXPECT_TRUE(arrow->isVisible());
}

// The jump-pad sprite steps through its four frames, 0.2 s each, for as long as it lives.
TEST_F(MapLoadSystemTest, AnimatedFlatSpritesCycleTheirFrames)
{
    // Actions run only in the running scene.
    pf::ScreenRoot* screen = pf::ScreenRoot::create();
    m_rig.Stage().runWithScene(screen);
    screen->addChild(m_pLayer);
    m_rig.Advance();
    UseFixture(1);
    Cloud::MapData::SetMapType(1);
    MapLoadSystem::LoadMap(1);
    const pf::Rect2 frames[4] = {{0, 0, 64, 64}, {64, 0, 64, 64}, {128, 0, 64, 64}, {192, 0, 64, 64}};
    pf::SceneNode* pad =
        UtilMap::CreateAniSprite3D("effect1_a4.pvr.ccz", frames, 0.13f, pf::Float3(1, 2, 3),
                                   pf::Float3(1, 0, 0), pf::Float3(0, 1, 0), pf::Float2(0, 0.8f));
    ASSERT_NE(nullptr, pad);
    EXPECT_TRUE(Contains(Cloud::MapData::GetMapPlacedObjects(1), pad));
    EXPECT_EQ(pad->getPosition3D(), pf::Float3(1, 2, 3));
    ASSERT_EQ(pad->getChildren().size(), 1u);
    auto* sprite = dynamic_cast<pf::ImageNode*>(pad->getChildren()[0]);
    ASSERT_NE(nullptr, sprite);
    EXPECT_EQ(sprite->getTextureRect(), frames[0]);
    // Half a second is 2.5 frames of 0.2 s, so frame 2 shows. With 0.4 s more it is 0.9 s or 4.5
    // frames, which wraps to frame 0. Both checks fall mid-frame, away from rounding at a frame
    // change.
    m_rig.AdvanceTime(0.5f, 0.1f);
    EXPECT_EQ(sprite->getTextureRect(), frames[2]);
    m_rig.AdvanceTime(0.4f, 0.1f);
    EXPECT_EQ(sprite->getTextureRect(), frames[0]);
    EXPECT_EQ(pad->getCameraMask(), 2);
}

// A grouped model that no batch can take (no map layer) draws itself instead of staying hidden.
TEST(UtilMapPlacementTest, AGroupedModelWithoutABatchShowsItself)
{
    pf::test::Rig rig;
    Cloud::GameData::SetIsOptimizeTest(true);
    Cloud::MapData::SetLayer(nullptr);
    Sprite3DMergeExtend* model = UtilMap::createMergedSprite3D(2, "map01_t1_mesh2.c3b", -1, nullptr);
    // Turned off straight after the call, before an ASSERT can end the test; this test has no
    // fixture to do it.
    Cloud::GameData::SetIsOptimizeTest(false);
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(model->m_nMergeGroup, 1);
    EXPECT_TRUE(model->isVisible());
    EXPECT_EQ(nullptr, model->m_pMerged);
    EXPECT_TRUE(Cloud::MapData::GetMerge3DPtrMap(2)->empty());
}

TEST(UtilMapPlacementTest, JumpPadDirectionIsHorizontalAndAZeroTargetKeepsIt)
{
    MapObject pad;
    UtilMap::SetJumpingObjectProperties(&pad, pf::Float3(0, 5, 0), pf::Float3(3, 40, 4), -0.5f, 1.4f);
    EXPECT_EQ(pad.m_vJumpTarget, pf::Float3(3, 40, 4));
    // The way from pad to target is (3, 35, 4). Without its height it is (3, 0, 4) with length 5,
    // which gives (0.6, 0, 0.8).
    EXPECT_NEAR(pad.m_vJumpDir.x, 0.6f, 1e-6f);
    EXPECT_EQ(pad.m_vJumpDir.y, 0.0f);
    EXPECT_NEAR(pad.m_vJumpDir.z, 0.8f, 1e-6f);
    EXPECT_FLOAT_EQ(pad.m_fJumpTime, -0.5f);
    EXPECT_FLOAT_EQ(pad.m_fJumpSpeed, 1.4f);

    MapObject still;
    UtilMap::SetJumpingObjectProperties(&still, pf::Float3(1, 2, 3), pf::Float3(), 0.3f, 2.0f);
    // A target of (0, 0, 0) leaves the direction as it was, here zero in a new object, while the
    // speed is still stored.
    EXPECT_EQ(still.m_vJumpDir, pf::Float3());
    EXPECT_FLOAT_EQ(still.m_fJumpSpeed, 2.0f);

    // The name must contain "jumping"; "jump" alone is not enough.
    EXPECT_TRUE(UtilMap::IsJumpingObject("map09_jumping2_b.c3b"));
    EXPECT_FALSE(UtilMap::IsJumpingObject("map09_jump_b.c3b"));
}

} // namespace
