// The water arena (slot 26) and the statue arena (slot 29), built from their own tables through the
// map framework: the water volumes and see-through pieces, the water test and the bots' jump, the
// statue list, and the statues made solid and shown again by the reset.
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/UserInfor.h"
#include "Hero/CEntityObjectMgr.h"
#include "Map/ColosseumStatueObject.h"
#include "Map/GridMap.h"
#include "Map/Map22.h"
#include "Map/Map28.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/UtilMap.h"
#include "System/MapLoadSystem.h"
#include "System/MapWayPointMgr.h"

#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace
{

// Each test starts from fresh map tables, mode 1 and an empty layer, then shows the slots it
// needs. Maps, grids, camera data and the current slot are static, so TearDown has to undo them or
// they would leak into the next test.
class WaterAndStatueArenasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Cloud::MapData::Init();
        Cloud::MapData::SetAmbientLight(nullptr);
        Cloud::CameraData::Init();
        // The optimised mode is off by default. A test that wants it must turn it on before
        // showing a slot.
        Cloud::GameData::SetIsOptimizeTest(false);
        Cloud::MapData::SetMode(1);
        m_pLayer = pf::LayerNode::create();
        // The fixture holds its own reference, given back at the end of TearDown, so the layer
        // outlives the frames a test advances.
        m_pLayer->retain();
        Cloud::MapData::SetLayer(m_pLayer);
        KV_WAY_POINT::MapWayPointMgr::GetOrCreate()->Init();
    }

    void TearDown() override
    {
        // Statue entities go first, while the layer that holds their models and the map objects
        // they were bound to still exist.
        m_statues.clear();
        UtilMap::RemoveAllMapDatas();
        // The grids are emptied by hand for every slot, so that no cell keeps pointers to the map
        // objects removed just above.
        for (int slot = 0; slot < Cloud::MapData::kMapSlotCount; ++slot)
            Cloud::MapData::GetGridMap(static_cast<unsigned char>(slot))->clear();
        Cloud::MapData::SetLayer(nullptr);
        Cloud::CameraData::Init();
        Cloud::GameData::SetIsOptimizeTest(false);
        Cloud::MapData::SetMapType(0);
        Cloud::MapData::SetMode(0);
        m_pLayer->release();
    }

    // Makes the slot current as a battle scene does.
    static void Show(unsigned char slot)
    {
        // The slot is made current before its map is loaded. Showing a slot a second time resets
        // the map that is already built, which several tests below rely on.
        Cloud::MapData::SetMapType(slot);
        MapLoadSystem::LoadMap(slot);
    }

    // The list keeps the order of the slot's table, so a row number finds its object. The list
    // stores untyped pointers, hence the unchecked cast.
    static MapObject* Row(unsigned char slot, int row)
    {
        return static_cast<MapObject*>(
            Cloud::MapData::GetMapObjects(slot)->GetAt(static_cast<unsigned long>(row)));
    }

    // A copy of the pointers in list order, so a test can compare the list before and after a
    // change. GetNext returns the current entry and moves the position on, which ends the loop at
    // null.
    static std::vector<MapObject*> Collision(unsigned char slot)
    {
        std::vector<MapObject*> out;
        CPList* list = Cloud::MapData::GetMapCollisionObjects(slot);
        for (__Position pos = list->GetHeadPosition(); pos != nullptr;)
            out.push_back(static_cast<MapObject*>(list->GetNext(pos)));
        return out;
    }

    // Compares addresses across every cell of the grid. One hit is enough, since the question is
    // whether the object is listed at all, not how often.
    static bool InGrid(unsigned char slot, const MapObject* object)
    {
        const GridMap* grid = Cloud::MapData::GetGridMap(slot);
        for (int row = 0; row < grid->getRowCount(); ++row)
            for (int column = 0; column < grid->getColCount(); ++column)
                for (const MapObject* listed : grid->getCell(row, column)->m_listObjects)
                    if (listed == object)
                        return true;
        return false;
    }

    // A statue entity of the battle, bound to its statue by number.
    ColosseumStatueObject* Statue(int number, bool destroyed)
    {
        // m_statues owns the entity and the caller gets a plain pointer, valid until the vector is
        // cleared. Adding more statues moves the owning pointers but not the entities, so earlier
        // results stay good.
        m_statues.emplace_back(ColosseumStatueObject::Create(m_pLayer));
        m_statues.back()->Setup(number, destroyed);
        return m_statues.back().get();
    }

    // A plain delete is not enough for a statue entity: Release has to run first so that it lets
    // go of its model on the layer.
    struct Releaser
    {
        void operator()(ColosseumStatueObject* statue) const
        {
            statue->Release();
            delete statue;
        }
    };

    // Declared first and therefore destroyed last, after the other members of the fixture.
    pf::test::Rig m_rig;
    pf::LayerNode* m_pLayer = nullptr;
    std::vector<std::unique_ptr<ColosseumStatueObject, Releaser>> m_statues;
};

// The first eleven rows are the special ones: 143 rows less these 11 leave the 132 that collide.
// Rows 1 to 5 are water, rows 0 and 6 to 9 are see-through, and row 10 is neither but still skips
// collision.
TEST_F(WaterAndStatueArenasTest, WaterArenaSortsItsModelsByName)
{
    Show(26);
    ASSERT_EQ(Cloud::MapData::GetMapObjects(26)->GetCount(), 143u);
    EXPECT_EQ(Collision(26).size(), 132u) << "rows 0-10 skip collision";
    EXPECT_EQ(Cloud::MapData::GetMapBaseObjects(26)->GetCount(), 25u);
    EXPECT_EQ(Map28::waterObjects.size(), 5u);
    for (int row = 0; row <= 10; ++row)
    {
        SCOPED_TRACE(row);
        MapObject* object = Row(26, row);
        ASSERT_NE(object->m_pSpr3d, nullptr) << Map28::meshNames[row];
        const bool water = row >= 1 && row <= 5;
        const bool seeThrough = row == 0 || (row >= 6 && row <= 9);
        EXPECT_EQ(Map28::waterObjects.count(object), water ? 1u : 0u);
        EXPECT_EQ(Map28::CheckCameraCollisionWater(object), water);
        // Water models serve as volumes to test points against and are not drawn, so they must
        // exist and yet be invisible.
        EXPECT_EQ(object->m_pSpr3d->isVisible(), !water);
        EXPECT_FALSE(object->m_bHide) << "hidden through the model alone";
        EXPECT_EQ(object->m_pSpr3d->isDepthSortNearest(), water || seeThrough);
        // See-through pieces are drawn at 150 of 255. Water keeps full opacity, since it is hidden
        // by visibility instead.
        EXPECT_EQ(object->m_pSpr3d->getOpacity(), seeThrough ? 150 : 255);
        EXPECT_FALSE(object->m_bSkipOpacity);
    }
    // Row 11 is the first ordinary row. Null is an accepted argument and counts as not being
    // water.
    EXPECT_FALSE(Map28::CheckCameraCollisionWater(Row(26, 11)));
    EXPECT_FALSE(Map28::CheckCameraCollisionWater(nullptr));
}

TEST_F(WaterAndStatueArenasTest, APointIsInTheWaterOnlyStrictlyInsideAVolume)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Before the first build there is no water anywhere.
    EXPECT_FALSE(Map28::IsInWater(pf::Float3(-64, -5, 54.4f)));
    // A reset with no map built has to get through with an empty set of water objects.
    Map28::Reset();

    Show(26);
    // Copied by value, so the box and the middle taken from it stay put when the models are moved
    // further down.
    const pf::Box3 box = Row(26, 3)->m_pSpr3d->getWorldBox();
    const pf::Float3 mid = (box.min + box.max) * 0.5f;
    // Ties this volume to the jump test below, which needs a height under -5: a floor above that
    // would leave no water deep enough for a jump.
    ASSERT_LT(box.min.y, -5.0f) << "deep enough for a bot to stand in";
    struct Case
    {
        const char* name;
        pf::Float3 point;
        bool inWater;
    };
    // A point on a face counts as outside, on all six faces. The NaN row works because comparisons
    // with NaN are false: a test that asks for "inside" on each axis refuses it, while one that
    // looks for "outside" would let it through.
    const Case cases[] = {
        {"middle", mid, true},
        {"min x face", {box.min.x, mid.y, mid.z}, false},
        {"max x face", {box.max.x, mid.y, mid.z}, false},
        {"min y face", {mid.x, box.min.y, mid.z}, false},
        {"max y face", {mid.x, box.max.y, mid.z}, false},
        {"min z face", {mid.x, mid.y, box.min.z}, false},
        {"max z face", {mid.x, mid.y, box.max.z}, false},
        {"just inside", {box.min.x + 0.01f, box.max.y - 0.01f, box.min.z + 0.01f}, true},
        {"above", {mid.x, box.max.y + 1, mid.z}, false},
        {"not a number", {nan, mid.y, mid.z}, false},
        {"spawn", {-185, 0, 185}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Map28::IsInWater(c.point), c.inWater);
        EXPECT_EQ(UtilMap::Camera::IsInWater(c.point), c.inWater);
    }
    // Another slot's camera is never in this water.
    Cloud::MapData::SetMapType(27);
    // The point is still inside the volume, so it is the current slot that makes the camera's
    // answer false.
    EXPECT_FALSE(UtilMap::Camera::IsInWater(mid));
    Cloud::MapData::SetMapType(26);

    // Two overlapping volumes: a point in both is in the water, and stays so once one moves off.
    Sprite3DMergeExtend* other = Row(26, 4)->m_pSpr3d;
    // Volume 4 is put at the place of volume 3, moved by 5 in x and z. A point 3 off the middle in
    // x and z then lies in both.
    other->setPosition3D(Row(26, 3)->m_pSpr3d->getPosition3D() + pf::Float3(5, 0, 5));
    const pf::Float3 both = mid + pf::Float3(3, 0, 3);
    EXPECT_TRUE(Map28::IsInWater(both));
    // With volume 3 dropped by 500, the point is held by volume 4 alone. A point 12 off the middle
    // the other way is in neither, which shows that the test follows where the models stand now.
    Row(26, 3)->m_pSpr3d->setPosition3D(pf::Float3(0, -500, 0));
    EXPECT_TRUE(Map28::IsInWater(both));
    EXPECT_FALSE(Map28::IsInWater(mid - pf::Float3(12, 0, 12)));
}

// Going to another slot and back runs the reset on a map that is already built, and this must not
// switch the water models on. Row 0 is checked too, since see-through pieces have to stay visible.
TEST_F(WaterAndStatueArenasTest, ShowingTheSlotAgainKeepsTheWaterHidden)
{
    Show(26);
    Show(29);
    Show(26);
    for (MapObject* water : Map28::waterObjects)
        EXPECT_FALSE(water->m_pSpr3d->isVisible());
    EXPECT_TRUE(Row(26, 0)->m_pSpr3d->isVisible());

    // A second battle's build holds exactly its own five.
    UtilMap::RemoveAllMapDatas();
    EXPECT_TRUE(Map28::waterObjects.empty()) << "no freed objects are kept";
    EXPECT_FALSE(Map28::IsInWater(pf::Float3(-64, -5, 54.4f)));
    Show(26);
    // Five and not ten: the set is emptied when the maps are removed, so the old pointers do not
    // pile up next to the new ones.
    ASSERT_EQ(Map28::waterObjects.size(), 5u);
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(Map28::waterObjects.count(Row(26, row)), 1u) << row;
}

// The limit itself does not count: a height of -5.0 gives no jump and -5.001 does. A bot without a
// model is answered with false.
TEST_F(WaterAndStatueArenasTest, ABotGetsReadyToJumpOnlyBelowMinusFive)
{
    UserInfor bot;
    EXPECT_FALSE(Map28::CheckAIJumpCondition(bot)) << "no model";
    // The record holds a plain pointer, so the test keeps its own reference to the model and gives
    // it back at the end.
    bot.pCharModel = pf::ModelNode::create();
    bot.pCharModel->retain();
    struct Case
    {
        float y;
        bool jump;
    };
    for (const Case c : {Case{-5.0f, false}, Case{-5.001f, true}, Case{0.0f, false}, Case{-20.0f, true}})
    {
        bot.pCharModel->setPosition3D(pf::Float3(0, c.y, 0));
        // The model decides, not the record's own position.
        bot.vPosition = pf::Float3(0, c.jump ? 0.0f : -30.0f, 0);
        EXPECT_EQ(Map28::CheckAIJumpCondition(bot), c.jump) << c.y;
    }
    bot.pCharModel->release();
}

// Statue numbers count from 0 while m_nIndex counts from 1: number 0 has index 1 and the file of
// statue1, and number 24 has index 25. Numbers outside 0 to 24 give null, so callers have to check
// the result.
TEST_F(WaterAndStatueArenasTest, StatueListHoldsTheTwentyFiveStatuesOfEachBuild)
{
    Show(29);
    ASSERT_EQ(Cloud::MapData::GetMapObjects(29)->GetCount(), 242u);
    ASSERT_EQ(Map22::statues.size(), 25u);
    EXPECT_GE(Map22::statues.capacity(), 25u);
    EXPECT_EQ(Map22::GetStatueObject(0), Row(29, 0));
    EXPECT_EQ(Map22::GetStatueObject(0)->m_nIndex, 1);
    EXPECT_EQ(Map22::GetStatueObject(0)->m_pSpr3d->getFile(), "map22_statue1_cam.c3b");
    EXPECT_EQ(Map22::GetStatueObject(24), Row(29, 24));
    EXPECT_EQ(Map22::GetStatueObject(24)->m_nIndex, 25);
    for (int number : {-1, 25, 255})
        EXPECT_EQ(Map22::GetStatueObject(number), nullptr) << number;
    // Statue 17 stands in the middle of the arena, on the floor.
    const pf::Box3& middle = Map22::GetStatueObject(17)->m_pSpr3d->getWorldBox();
    EXPECT_NEAR((middle.min.x + middle.max.x) / 2, 0.0f, 1e-3f);
    EXPECT_NEAR(middle.min.y, 0.0f, 1e-3f);

    // The list holds pointers to map objects, so it has to be emptied together with them. The next
    // build fills it again in row order.
    UtilMap::RemoveAllMapDatas();
    EXPECT_TRUE(Map22::statues.empty());
    EXPECT_EQ(Map22::GetStatueObject(0), nullptr) << "a later battle's statue finds nothing freed";
    Show(29);
    ASSERT_EQ(Map22::statues.size(), 25u);
    for (int number = 0; number < 25; ++number)
        EXPECT_EQ(Map22::GetStatueObject(number), Row(29, number)) << number;
}

// The match looks for "statue" anywhere in the name and minds the case, so renaming a model file
// can turn it into a statue or stop it being one.
TEST_F(WaterAndStatueArenasTest, OnlyNamesHoldingStatueAsWrittenAreStatues)
{
    struct Case
    {
        const char* name;
        bool statue;
    };
    const Case cases[] = {{"map22_statue1_cam.c3b", true},
                          {"statue", true},
                          {"map22_t1_statue_x", true},
                          {"Statue1.c3b", false},
                          {"map22_STATUE.c3b", false},
                          {"map22_t1_mesh2_cam.c3b", false},
                          {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(Map22::IsStatueName(c.name), c.statue) << c.name;
}

TEST_F(WaterAndStatueArenasTest, ResetMakesDestroyedStatuesSolidAndShownAgain)
{
    // Turned on before the slot is shown so that the grid is in use from the start, as the test
    // looks for the statues in its cells.
    Cloud::GameData::SetIsOptimizeTest(true);
    Show(29);
    const std::vector<MapObject*> before = Collision(29);
    MapObject* seven = Map22::GetStatueObject(7);
    MapObject* three = Map22::GetStatueObject(3);
    // Statue 7 falls before statue 3 on purpose: the reset puts them back as 3 and then 7, so the
    // order of falling has no effect.
    Statue(7, true);
    Statue(3, true);
    Statue(4, false);
    ASSERT_FALSE(seven->m_bCamCollision);
    ASSERT_FALSE(InGrid(29, three));
    ASSERT_FALSE(three->m_pSpr3d->isVisible());
    const std::vector<MapObject*> destroyed = Collision(29);
    // Two of the three entities were set up as destroyed, so the list is two shorter. Statue 4
    // stands and stays in it.
    ASSERT_EQ(destroyed.size(), before.size() - 2);

    // The next game of the scene on the same slot.
    Show(29);
    // Restored statues are added at the end of the collision list. It holds as many objects as
    // before but in another order, so sizes are compared here and not the whole lists.
    std::vector<MapObject*> after = Collision(29);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[after.size() - 2], three) << "restored in list order";
    EXPECT_EQ(after.back(), seven);
    // A statue is back only when the collision flag, the grid entry and the visible model return
    // together. Missing one would leave a statue to walk through or a wall nobody sees.
    for (MapObject* statue : {three, seven})
    {
        EXPECT_TRUE(statue->m_bCamCollision);
        EXPECT_TRUE(InGrid(29, statue));
        EXPECT_TRUE(statue->m_pSpr3d->isVisible()) << "no invisible wall";
    }
    // A standing statue keeps its place.
    EXPECT_EQ(std::find(after.begin(), after.end(), Map22::GetStatueObject(4)) - after.begin(),
              std::find(destroyed.begin(), destroyed.end(), Map22::GetStatueObject(4)) - destroyed.begin());

    // Nothing destroyed: the list stays as it is.
    Map22::Reset();
    EXPECT_EQ(Collision(29), after);
}

// The collapse the server reports plays where the map stands the statue, for every statue.
TEST_F(WaterAndStatueArenasTest, EveryStatueCollapsesWhereItsMapModelStands)
{
    Show(29);
    // Covers each statue number because every one has its own place, and a single wrong entry
    // would make that statue fall somewhere else.
    for (int number = 0; number < ColosseumStatueObject::kStatueCount; ++number)
    {
        SCOPED_TRACE(number);
        const MapObject* map = Map22::GetStatueObject(number);
        ASSERT_NE(map, nullptr);
        ColosseumStatueObject* statue = Statue(number, true);
        ASSERT_NE(statue->GetSprite3D(), nullptr);
        // Setting a statue up as destroyed starts the collapse at once, so its model is already in
        // place to be measured.
        ASSERT_EQ(statue->GetStatueState(), ColosseumStatueObject::kCollapsing);
        const pf::Float3 at = statue->GetSprite3D()->getPosition3D();
        const pf::Float3 stands = map->m_pSpr3d->getPosition3D();
        EXPECT_NEAR(at.x, stands.x, 1e-3f);
        EXPECT_NEAR(at.y, stands.y, 1e-3f);
        EXPECT_NEAR(at.z, stands.z, 1e-3f);
    }
}

TEST_F(WaterAndStatueArenasTest, AStatueEntityLetsGoOfItsModelOnRelease)
{
    Show(29);
    ColosseumStatueObject* statue = Statue(5, false);
    ASSERT_NE(statue->GetSprite3D(), nullptr);
    // After a frame the layer holds the entity's model alone, so taking it off frees it.
    m_rig.Advance();
    // Counted after the frame and before the release, so the difference below is the entity's
    // model alone.
    const std::size_t children = m_pLayer->getChildrenCount();
    m_statues.clear();
    EXPECT_EQ(m_pLayer->getChildrenCount(), children - 1);
    // The entity has a model separate from the map's, so letting the entity go must not hide the
    // statue that still stands in the map.
    EXPECT_TRUE(Map22::GetStatueObject(5)->m_pSpr3d->isVisible());
}

TEST_F(WaterAndStatueArenasTest, ResetBuildsTheGridEvenOutsideTheOptimisedMode)
{
    Show(29);
    GridMap* grid = Cloud::MapData::GetGridMap(29);
    // Outside the optimised mode, showing the slot leaves the grid unbuilt. This is checked first,
    // or the test could pass without the reset having done anything.
    ASSERT_TRUE(grid->isNeedFirstInit());
    const std::vector<MapObject*> before = Collision(29);
    Map22::Reset();
    // Building the grid leaves the collision list alone, with the same objects in the same order.
    EXPECT_EQ(Collision(29), before);
    EXPECT_FALSE(grid->isNeedFirstInit());
    EXPECT_TRUE(InGrid(29, Map22::GetStatueObject(0)));
    for (const MapObject* statue : Map22::statues)
        EXPECT_TRUE(statue->m_bCamCollision);
}

} // namespace
