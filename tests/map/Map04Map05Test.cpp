// Slots 3 and 4 built through the load road: their seven tables, where each row's model lands in the
// scene, slot 3's six pads, see-through shells and glass, its two team bottles handed to the can mode
// (and again when the built slot is shown once more), its can homes and bottle boxes, and the sample
// models the tables name.
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/ArenaSampleData.h"
#include "Map/GridMap.h"
#include "Map/Map04.h"
#include "Map/Map05.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/Sprite3DMerged.h"
#include "Map/UtilMap.h"
#include "Mode/CaptureSarnMode.h"
#include "Mode/ModeMgr.h"
#include "System/MapLoadSystem.h"
#include "System/MapWayPointMgr.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace
{

// Builds two arena slots through the map loader and compares what comes out with the static tables
// they were built from. The small helpers turn an object list or a flag column into a plain vector
// or set of rows, so a test can compare a whole slot at once. Each test starts from a fixture that
// resets the static map, camera, mode and sample state, sets mode 3 and gives the maps a fresh
// layer. Load then names the slot as the current map before building it, since later queries such
// as the respawn lookup and the bottle box test take no slot argument.
std::vector<MapObject*> Objects(unsigned char slot)
{
    std::vector<MapObject*> out;
    CPList* list = Cloud::MapData::GetMapObjects(slot);
    for (__Position pos = list->GetHeadPosition(); pos != nullptr;)
        out.push_back(static_cast<MapObject*>(list->GetNext(pos)));
    return out;
}

// Turns a flag column into the set of rows where it is true, so a mismatch prints row numbers. The
// count must not exceed the column's length, as nothing here checks it.
std::set<int> Rows(const bool* column, int count)
{
    std::set<int> out;
    for (int i = 0; i < count; ++i)
        if (column[i])
            out.insert(i);
    return out;
}

// Adds first to last, both included, to the set passed in. Because that set is taken by value and
// returned, calls nest into unions: Range(0, 9, Range(16, 19)) gives 0 to 9 and 16 to 19, fourteen
// rows.
std::set<int> Range(int first, int last, std::set<int> out = {})
{
    for (int i = first; i <= last; ++i)
        out.insert(i);
    return out;
}

// The two floats are at most one single-precision step apart.
bool WithinOneStep(float got, float want)
{
    // The step is measured from the wanted size away from zero, so it grows with the value: about
    // 0.000015 at 248.8448 but about 0.000004 at 49.11744. A wanted 0 leaves practically no
    // tolerance, and a NaN result fails because the comparison is false.
    const float step =
        std::nextafter(std::fabs(want), std::numeric_limits<float>::infinity()) - std::fabs(want);
    return std::fabs(got - want) <= step;
}

// Checks each component against its own step, since one tolerance wide enough for x would swallow
// the tiny z of the bottles.
void ExpectNear(const pf::Float3& got, const pf::Float3& want)
{
    EXPECT_TRUE(WithinOneStep(got.x, want.x)) << got.x << " for " << want.x;
    EXPECT_TRUE(WithinOneStep(got.y, want.y)) << got.y << " for " << want.y;
    EXPECT_TRUE(WithinOneStep(got.z, want.z)) << got.z << " for " << want.z;
}

// Row 6 of the table after placing: the loader scales by 0.32 and turns table (x, y, z) into scene
// (x, -z, y). So -777.64 * 0.32 = -248.8448, 153.492 * 0.32 = 49.11744 and 0.000003 * 0.32 =
// 0.00000096.
const pf::Float3 kSarnBottle(-248.8448f, 49.11744f, 0.00000096f);
const pf::Float3 kTormoBottle(248.8448f, 49.11744f, 0.00000096f);

// Fixture for both slots. The map, mode and camera data are reached through static calls and
// outlive a test, so SetUp and TearDown both put them back, and a test may not count on what an
// earlier one loaded.
class Map04Map05Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Cloud::MapData::Init();
        Cloud::MapData::SetAmbientLight(nullptr);
        Cloud::CameraData::Init();
        Cloud::GameData::SetIsOptimizeTest(false);
        Cloud::MapData::SetMode(3);
        m_pLayer = pf::LayerNode::create();
        // Holds a reference of the test's own, so the layer stays valid until TearDown releases
        // it, whatever the maps do with it.
        m_pLayer->retain();
        Cloud::MapData::SetLayer(m_pLayer);
        KV_WAY_POINT::MapWayPointMgr::GetOrCreate()->Init();
        ArenaSampleData::Reset();
    }

    void TearDown() override
    {
        // The mode keeps raw pointers to the bottle sprites of slot 3, so it lets go of them
        // before the map objects are removed.
        capture().Release();
        UtilMap::RemoveAllMapDatas();
        // The grids are static per slot, so they are cleared for the whole slot range and not just
        // for the two slots used here.
        for (int slot = 0; slot < Cloud::MapData::kMapSlotCount; ++slot)
            Cloud::MapData::GetGridMap(static_cast<unsigned char>(slot))->clear();
        ArenaSampleData::Reset();
        Cloud::GameData::SetIsOptimizeTest(false);
        Cloud::MapData::SetLayer(nullptr);
        Cloud::CameraData::Init();
        Cloud::MapData::SetMapType(0);
        Cloud::MapData::SetMode(0);
        // Comes last: the layer is dropped after the maps are removed and after MapData has been
        // told to forget it.
        m_pLayer->release();
    }

    static Mode::CaptureSarn& capture() { return *Mode::Mgr::GetCaptureSarn(); }

    // Sets the current map type as well as building the slot. A test that loads 3 and then 4
    // therefore leaves 4 current and must set 3 again before it asks about slot 3.
    void Load(unsigned char slot)
    {
        Cloud::MapData::SetMapType(slot);
        MapLoadSystem::LoadMap(slot);
    }

    // As a member it exists before SetUp runs and lasts until after TearDown, so it spans the
    // whole life of the layer and the maps.
    pf::test::Rig m_rig;
    pf::LayerNode* m_pLayer = nullptr;
};

TEST_F(Map04Map05Test, TablesHoldTheirRowsInOneOrder)
{
    EXPECT_EQ(Map04::kObjectCount, 74);
    EXPECT_EQ(Map05::kObjectCount, 75);

    // Slot 3: pads, the two team bottles and their see-through layers, glass, props, floors, walls.
    const struct
    {
        int row;
        const char* name;
    } names04[] = {
        {0, "map04_jumping_1_02_b.c3b"}, {1, "map04_jumping_1_01_b.c3b"}, {5, "map04_jumping_1_06_b.c3b"},
        {6, "map04_bottle01_2.c3b"},     {7, "map04_bottle02_2.c3b"},     {8, "map04_bottle01_1_s.c3b"},
        {9, "map04_bottle02_1_s.c3b"},   {10, "glass01_s.c3b"},           {11, "map04_01_mesh9.c3b"},
        {15, "map04_01_mesh5.c3b"},      {16, "map04_01_mesh4_b.c3b"},    {19, "map04_01_mesh1_b.c3b"},
        {20, "map04_02_mesh50.c3b"},     {69, "map04_02_mesh1.c3b"},      {70, "glass02_s.c3b"},
        {73, "glass05_s.c3b"},
    };
    // These are samples at the ends of each group of rows. Pad names do not follow the row order,
    // so a reordered table shows up here.
    for (const auto& n : names04)
        EXPECT_EQ(std::string(Map04::meshNames[n.row]), n.name) << n.row;
    // The two bottle shells and the first glass (8, 9, 10) plus the last four glass rows, seven in
    // all.
    EXPECT_EQ(Rows(Map04::skipOpacity, 74), Range(70, 73, {8, 9, 10}));
    // Pads, bottles and shells (0 to 9) and floors (16 to 19) carry the base flag in the table.
    // The built base list is shorter, because the pads are left out of it.
    EXPECT_EQ(Rows(Map04::isBase, 74), Range(0, 9, Range(16, 19)));
    EXPECT_TRUE(Rows(Map04::skipCollision, 74).empty());
    EXPECT_TRUE(Rows(Map04::camCollision, 74).empty());

    // Slot 4: meshes 75 down to 2, then the base model.
    for (int row = 0; row < 74; ++row)
        EXPECT_EQ(std::string(Map05::meshNames[row]), "map05_t1_mesh" + std::to_string(75 - row) + ".c3b");
    EXPECT_EQ(std::string(Map05::meshNames[74]), "map05_t1_mesh1_b.c3b");
    // Slot 4 has a single walkable row, its last, so the order of the other 74 does not affect
    // where players can stand.
    EXPECT_EQ(Rows(Map05::isBase, 75), std::set<int>{74});
    EXPECT_TRUE(Rows(Map05::skipOpacity, 75).empty());
    EXPECT_TRUE(Rows(Map05::skipCollision, 75).empty());
    EXPECT_TRUE(Rows(Map05::camCollision, 75).empty());

    // No yaw anywhere; every row at the origin but slot 3's bottles, whose middle component is not 0.
    for (int row = 0; row < 75; ++row)
    {
        EXPECT_EQ(Map05::angles[row], 0.0f);
        EXPECT_EQ(Map05::positions[row], pf::Float3());
        // Slot 3 has one row fewer, so its tables end at row 73 and must not be read in the last
        // pass.
        if (row == 74)
            continue;
        EXPECT_EQ(Map04::angles[row], 0.0f);
        if (row != 6 && row != 7)
        {
            EXPECT_EQ(Map04::positions[row], pf::Float3()) << row;
        }
    }
    EXPECT_EQ(Map04::positions[6], pf::Float3(-777.64f, 0.000003f, -153.492f));
    EXPECT_EQ(Map04::positions[7], pf::Float3(777.64f, 0.000003f, -153.492f));
    // The middle component is tiny but must stay above zero: it becomes the scene z of 0.00000096.
    // This is checked on its own, so it holds however Float3 compares for equality.
    EXPECT_GT(Map04::positions[6].y, 0.0f);
}

TEST_F(Map04Map05Test, Slot3PlacesEachRowAndHandsTheBottlesToTheCanMode)
{
    // Clears the recorded rows first, as they are static. The 6 and 7 expected further down can
    // then only come from this load.
    Map04::teamBottleIndex[0] = Map04::teamBottleIndex[1] = 0;
    Load(3);
    const std::vector<MapObject*> objects = Objects(3);
    // An ASSERT, because the indexing below would run off the vector if the slot came out short.
    ASSERT_EQ(objects.size(), 74u);
    int atOrigin = 0;
    for (int i = 0; i < 74; ++i)
    {
        ASSERT_NE(objects[i]->m_pSpr3d, nullptr);
        // The stored index starts at 1 while rows start at 0, so row 6 carries index 7. Code going
        // from an object back to its table row has to subtract one.
        EXPECT_EQ(objects[i]->m_nIndex, i + 1);
        EXPECT_EQ(objects[i]->m_pSpr3d->getFile(), Map04::meshNames[i]);
        EXPECT_FLOAT_EQ(objects[i]->m_pSpr3d->getScale(), 0.32f);
        // Adds 1 for each model left at the origin. With 74 rows and two displaced bottles, 72
        // must remain.
        atOrigin += objects[i]->m_pSpr3d->getPosition3D() == pf::Float3();
    }
    EXPECT_EQ(atOrigin, 72);

    // List positions 6 and 7 (indices 7 and 8): the bottles, mirror images across x = 0.
    MapObject* sarn = objects[6];
    MapObject* tormo = objects[7];
    EXPECT_EQ(sarn->m_nIndex, 7);
    EXPECT_EQ(tormo->m_nIndex, 8);
    ExpectNear(sarn->m_pSpr3d->getPosition3D(), kSarnBottle);
    ExpectNear(tormo->m_pSpr3d->getPosition3D(), kTormoBottle);
    // Exact equality is meant here, unlike the one-step check above: both bottles go through the
    // same arithmetic, so their x values may differ in sign alone.
    EXPECT_EQ(sarn->m_pSpr3d->getPosition3D().x, -tormo->m_pSpr3d->getPosition3D().x);
    EXPECT_EQ(sarn->m_pSpr3d->getPosition3D().y, tormo->m_pSpr3d->getPosition3D().y);
    EXPECT_EQ(sarn->m_pSpr3d->getPosition3D().z, tormo->m_pSpr3d->getPosition3D().z);

    // Team 0 owns the bottle on the negative x side and team 1 the one on the positive side. The
    // mode gets the very sprites of the map, not copies, so moving or colouring one changes the
    // scene.
    EXPECT_EQ(capture().GetSarnSprite(0), sarn->m_pSpr3d);
    EXPECT_EQ(capture().GetSarnSprite(1), tormo->m_pSpr3d);
    // The build also records the rows it handed over. A later load, which builds nothing, finds
    // the bottles again through them.
    EXPECT_EQ(Map04::teamBottleIndex[0], 6);
    EXPECT_EQ(Map04::teamBottleIndex[1], 7);
    EXPECT_EQ(sarn->m_pSpr3d->getColor(), pf::Color3B::WHITE);
    EXPECT_EQ(tormo->m_pSpr3d->getColor(), pf::Color3B::TORMO);
    // Of the 74 models just team 1's bottle is tinted, so a tint that leaked to a shell or another
    // row fails here with its file name.
    for (MapObject* object : objects)
        if (object != tormo)
        {
            EXPECT_EQ(object->m_pSpr3d->getColor(), pf::Color3B::WHITE) << object->m_pSpr3d->getFile();
        }

    // Every row blocks; the floors and bottles carry, the pads do not although they are base rows.
    EXPECT_EQ(Cloud::MapData::GetMapCollisionObjects(3)->GetCount(), 74u);
    // Gathers table rows from the base list by taking one off each stored index, so the set
    // compares directly with the table's flags.
    std::set<int> bases;
    CPList* baseList = Cloud::MapData::GetMapBaseObjects(3);
    for (__Position pos = baseList->GetHeadPosition(); pos != nullptr;)
        bases.insert(static_cast<MapObject*>(baseList->GetNext(pos))->m_nIndex - 1);
    EXPECT_EQ(bases, Range(6, 9, Range(16, 19)));
    // The pads' base flag still has this one effect: it keeps them out of the camera's fade,
    // though they are missing from the base list.
    for (int row = 0; row < 6; ++row)
        EXPECT_TRUE(objects[row]->m_bSkipOpacity);

    const pf::CubeTexture* sky = Cloud::MapData::GetTextureCube(3);
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->getFaceFile(pf::CubeTexture::Right), "skybox_right_04_a0.pvr.ccz");
    EXPECT_NE(Cloud::MapData::GetSkyBox(3), nullptr);
}

TEST_F(Map04Map05Test, Slot4PlacesAllSeventyFiveModelsAtTheOriginWithoutASpecialStep)
{
    Load(4);
    const std::vector<MapObject*> objects = Objects(4);
    ASSERT_EQ(objects.size(), 75u);
    for (int i = 0; i < 75; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_NE(objects[i]->m_pSpr3d, nullptr);
        EXPECT_EQ(objects[i]->m_nIndex, i + 1);
        EXPECT_EQ(objects[i]->m_pSpr3d->getFile(), Map05::meshNames[i]);
        EXPECT_EQ(objects[i]->m_pSpr3d->getPosition3D(), pf::Float3());
        // Slot 4 has no step of its own after placing, so opacity, colour, jump target and effect
        // must all still hold their defaults.
        EXPECT_EQ(objects[i]->m_pSpr3d->getOpacity(), 255);
        EXPECT_EQ(objects[i]->m_pSpr3d->getColor(), pf::Color3B::WHITE);
        EXPECT_EQ(objects[i]->m_vJumpTarget, pf::Float3());
        EXPECT_EQ(objects[i]->m_pEffect, nullptr);
        // No row of this slot sets the skipOpacity flag, yet the base row skips the fade. Being a
        // base is enough by itself.
        EXPECT_EQ(objects[i]->m_bSkipOpacity, i == 74);
        EXPECT_TRUE(objects[i]->m_pSpr3d->isVisible());
    }
    // The loop above compares objects with the table, so it would accept a wrong table. These rows
    // pin literal names: row 66 is mesh 9, because 75 - 66 = 9.
    const struct
    {
        int position;
        const char* file;
    } pinned[] = {{0, "map05_t1_mesh75.c3b"},
                  {66, "map05_t1_mesh9.c3b"},
                  {73, "map05_t1_mesh2.c3b"},
                  {74, "map05_t1_mesh1_b.c3b"}};
    for (const auto& pin : pinned)
    {
        EXPECT_EQ(objects[pin.position]->m_pSpr3d->getFile(), pin.file);
        EXPECT_EQ(objects[pin.position]->m_nIndex, pin.position + 1);
    }
    EXPECT_EQ(Cloud::MapData::GetMapCollisionObjects(4)->GetCount(), 75u);
    CPList* bases = Cloud::MapData::GetMapBaseObjects(4);
    ASSERT_EQ(bases->GetCount(), 1u);
    // Compares pointers: the base list refers to the same object as the main list, in its last
    // place.
    EXPECT_EQ(bases->GetAt(0), objects[74]);
    // Slot 4 has no team bottles, so loading it must leave the can mode with none.
    EXPECT_EQ(capture().GetSarnSprite(0), nullptr);
    EXPECT_EQ(capture().GetSarnSprite(1), nullptr);

    const pf::CubeTexture* sky = Cloud::MapData::GetTextureCube(4);
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->getFaceFile(pf::CubeTexture::Back), "skybox_back_05_a0.pvr.ccz");
}

TEST_F(Map04Map05Test, Slot4InTheOptimisedModeDrawsThroughOneBatch)
{
    // Must be set before the load, as the choice between one batch and separate models is made
    // while the slot is built.
    Cloud::GameData::SetIsOptimizeTest(true);
    Load(4);
    ASSERT_EQ(Objects(4).size(), 75u);
    // The cast gives null both when no child has the tag and when the child is of another type, so
    // the next line covers both.
    auto* batch = dynamic_cast<Sprite3DMerged*>(m_pLayer->getChildByTag(10401));
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(Cloud::MapData::GetMerge3DPtrMap(4)->size(), 1u);
    EXPECT_EQ(batch->getMembers().size(), 75u);
    for (MapObject* object : Objects(4))
    {
        // Each member hides its own sprite, otherwise the model would be drawn twice, once alone
        // and once by the batch. The batch has to list it as enabled, or it would not be drawn at
        // all.
        EXPECT_FALSE(object->m_pSpr3d->isVisible()) << object->m_pSpr3d->getFile();
        EXPECT_TRUE(batch->isEnable(object->m_pSpr3d)) << object->m_pSpr3d->getFile();
    }
}

TEST_F(Map04Map05Test, Slot4OutsideTheOptimisedModeHasNoBatchAndItsOwnSky)
{
    Load(4);
    EXPECT_EQ(m_pLayer->getChildByTag(10401), nullptr);
    EXPECT_TRUE(Cloud::MapData::GetMerge3DPtrMap(4)->empty());
    const pf::CubeTexture* sky = Cloud::MapData::GetTextureCube(4);
    ASSERT_NE(sky, nullptr);
    // The order has to match the Face values 0 to 5, because the loop index is cast straight to a
    // face.
    const char* faces[6] = {"right", "left", "top", "bottom", "front", "back"};
    for (int face = 0; face < 6; ++face)
        EXPECT_EQ(sky->getFaceFile(static_cast<pf::CubeTexture::Face>(face)),
                  std::string("skybox_") + faces[face] + "_05_a0.pvr.ccz");
    // A second load in the battle runs nothing of the map: the same sky, no new object.
    Load(4);
    // A pointer comparison: a rebuilt sky with the same six files would still fail.
    EXPECT_EQ(Cloud::MapData::GetTextureCube(4), sky);
    EXPECT_EQ(Objects(4).size(), 75u);
}

TEST_F(Map04Map05Test, ASecondLoadPlacesNothingAndSlot3HandsItsBottlesAgain)
{
    for (unsigned char slot : {3, 4})
    {
        SCOPED_TRACE(static_cast<int>(slot));
        Load(slot);
        const std::vector<MapObject*> first = Objects(slot);
        // Counted before the second load, so an extra model, effect or batch added to the layer
        // shows up even if the object list is unchanged.
        const std::size_t children = m_pLayer->getChildrenCount();
        // A model moved since the build stays where it is: the table is not read again.
        first[6]->m_pSpr3d->setPosition3D(pf::Float3(1, 2, 3));
        // Empties the mode between the loads. Without this the pointers from the first load would
        // still be there and the checks below would pass with no second hand-over.
        capture().Release();
        Load(slot);
        EXPECT_EQ(Objects(slot), first);
        EXPECT_EQ(m_pLayer->getChildrenCount(), children);
        EXPECT_EQ(first[6]->m_pSpr3d->getPosition3D(), pf::Float3(1, 2, 3));
        // Slot 4's rows 6 and 7 are ordinary models, so the same positions must give the mode
        // nothing there.
        EXPECT_EQ(capture().GetSarnSprite(0), slot == 3 ? first[6]->m_pSpr3d : nullptr);
        EXPECT_EQ(capture().GetSarnSprite(1), slot == 3 ? first[7]->m_pSpr3d : nullptr);
        // Leaves the mode empty for the next slot and for the check after the loop, where a null
        // for team 0 has to mean that it was skipped.
        capture().Release();
    }

    // A recorded row past the list is skipped; the other team is handed over.
    Map04::teamBottleIndex[0] = 74;
    Map04::Reset();
    EXPECT_EQ(capture().GetSarnSprite(0), nullptr);
    EXPECT_EQ(capture().GetSarnSprite(1), Objects(3)[7]->m_pSpr3d);
}

// The pads are known by name, not by row: row 0 holds pad 02. Each throws from its pad point, along the
// ground to its target, with -0.4 and 0.4, under a looping effect at the pad point.
TEST_F(Map04Map05Test, Slot3MakesSixPadsByNameWithTheirTargetsAndEffects)
{
    Load(3);
    const std::vector<MapObject*> objects = Objects(3);
    ASSERT_EQ(objects.size(), 74u);
    // The expected values are written out for each pad. In each entry effectDir is at right angles
    // to jumpDir on the ground, so mixing the two up fails the test.
    const struct
    {
        int row;
        const char* name;
        pf::Float3 point, target, effectDir, jumpDir;
    } pads[] = {
        {0,
         "map04_jumping_1_02_b.c3b",
         {-78.446f, 0.3221f, 72.2077f},
         {-98.446f, 48.2194f, 72.2077f},
         {0, 0, -1},
         {-1, 0, 0}},
        {1,
         "map04_jumping_1_01_b.c3b",
         {-78.446f, 0.3221f, -73.06373f},
         {-98.446f, 48.2194f, -73.06373f},
         {0, 0, -1},
         {-1, 0, 0}},
        {2,
         "map04_jumping_1_04_b.c3b",
         {78.446f, 0.3221f, 72.2077f},
         {98.446f, 48.2194f, 72.2077f},
         {0, 0, 1},
         {1, 0, 0}},
        {3,
         "map04_jumping_1_03_b.c3b",
         {78.446f, 0.3221f, -73.06373f},
         {98.446f, 48.2194f, -73.06373f},
         {0, 0, 1},
         {1, 0, 0}},
        {4,
         "map04_jumping_1_05_b.c3b",
         {-101.97329f, 48.5416f, 1.103722f},
         {-81.97329f, 103.2648f, 1.103722f},
         {0, 0, 1},
         {1, 0, 0}},
        {5,
         "map04_jumping_1_06_b.c3b",
         {101.97329f, 48.5416f, 1.103722f},
         {81.97329f, 103.2648f, 1.103722f},
         {0, 0, -1},
         {-1, 0, 0}},
    };
    for (const auto& pad : pads)
    {
        SCOPED_TRACE(pad.name);
        const MapObject* object = objects[pad.row];
        ASSERT_EQ(std::string(Map04::meshNames[pad.row]), pad.name);
        EXPECT_EQ(object->m_vJumpTarget, pad.target);
        // For row 0 the way from point to target is (-20, 47.8973, 0). With the height removed and
        // the rest brought to length one, that is (-1, 0, 0).
        EXPECT_EQ(object->m_vJumpDir, pad.jumpDir) << "the height between pad point and target is dropped";
        EXPECT_EQ(object->m_fJumpTime, -0.4f);
        EXPECT_EQ(object->m_fJumpSpeed, 0.4f);
        ASSERT_NE(object->m_pEffect, nullptr);
        EXPECT_EQ(object->m_pEffect->getPosition3D(), pad.point);
        EXPECT_FLOAT_EQ(object->m_pEffect->getScale(), 0.13f);
        EXPECT_EQ(object->m_pEffect->getParent(), m_pLayer);
        // Taking the transformed origin away from the transformed y unit point cancels the
        // position, and normalising cancels the 0.13 scale. What is left is the picture's y axis
        // in the scene.
        const pf::Matrix4 m = object->m_pEffect->getNodeToWorldTransform();
        const pf::Float3 facing =
            (m.transformPoint(pf::Float3(0, 1, 0)) - m.transformPoint(pf::Float3())).normalized();
        // Row 0 has effectDir (0, 0, -1), so its picture must point to (0, 0, 1).
        EXPECT_NEAR(facing.x, -pad.effectDir.x, 1e-6f);
        EXPECT_NEAR(facing.z, -pad.effectDir.z, 1e-6f) << "the picture's y axis is the reversed direction";
        ASSERT_EQ(object->m_pEffect->getChildrenCount(), 1u);
        auto* picture = dynamic_cast<pf::ImageNode*>(object->m_pEffect->getChildren()[0]);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getTextureRect(), pf::Rect2(0, 540, 100, 100));
        EXPECT_EQ(object->m_pSpr3d->getOpacity(), 255);
    }
    // One placed object for each pad. The effects are counted apart from the 74 map objects.
    EXPECT_EQ(Cloud::MapData::GetMapPlacedObjects(3)->GetCount(), 6u);
    // The remaining rows must keep zeroed jump data and no effect, so a name match that is too
    // loose and turns a floor or wall into a pad is caught.
    for (int row = 6; row < 74; ++row)
    {
        EXPECT_EQ(objects[row]->m_vJumpTarget, pf::Float3()) << row;
        EXPECT_EQ(objects[row]->m_vJumpDir, pf::Float3()) << row;
        EXPECT_EQ(objects[row]->m_fJumpTime, 0.0f) << row;
        EXPECT_EQ(objects[row]->m_pEffect, nullptr) << row;
    }
}

// The bottle shells and the glass are drawn at 120 sorted by their nearest corner and kept out of the
// camera's fade; the bottles inside them and the rest keep their own look.
TEST_F(Map04Map05Test, Slot3ShowsItsShellsAndGlassThroughAndNothingElse)
{
    Load(3);
    const std::vector<MapObject*> objects = Objects(3);
    ASSERT_EQ(objects.size(), 74u);
    // The same rows as the table's skipOpacity column. In this slot that flag brings the 120
    // opacity and the nearest-corner sorting, not just freedom from the fade.
    const std::set<int> seeThrough = Range(70, 73, {8, 9, 10});
    for (int row = 0; row < 74; ++row)
    {
        SCOPED_TRACE(Map04::meshNames[row]);
        const bool through = seeThrough.count(row) != 0;
        EXPECT_EQ(objects[row]->m_pSpr3d->getOpacity(), through ? 120 : 255);
        EXPECT_EQ(objects[row]->m_pSpr3d->isDepthSortNearest(), through);
        // Pads, bottles and floors skip the fade as base rows.
        const bool base = row < 10 || (row >= 16 && row <= 19);
        EXPECT_EQ(objects[row]->m_bSkipOpacity, through || base);
    }
}

// A second load in one battle builds nothing: no second pad effect, the shells as they were, the two
// bottles handed over again.
TEST_F(Map04Map05Test, ASecondLoadOfSlot3MakesNoSecondEffect)
{
    Load(3);
    const std::vector<MapObject*> objects = Objects(3);
    // Keeps the address of the first effect, so one that was destroyed and made anew is told apart
    // from one left alone.
    const pf::SceneNode* effect = objects[0]->m_pEffect;
    const pf::CubeTexture* sky = Cloud::MapData::GetTextureCube(3);
    capture().Release();
    Load(3);
    EXPECT_EQ(Objects(3), objects);
    EXPECT_EQ(Cloud::MapData::GetMapPlacedObjects(3)->GetCount(), 6u);
    EXPECT_EQ(objects[0]->m_pEffect, effect);
    EXPECT_EQ(objects[8]->m_pSpr3d->getOpacity(), 120);
    EXPECT_EQ(Cloud::MapData::GetTextureCube(3), sky);
    EXPECT_EQ(capture().GetSarnSprite(0), objects[6]->m_pSpr3d);
    EXPECT_EQ(capture().GetSarnSprite(1), objects[7]->m_pSpr3d);
}

// The can homes and the delivery boxes are the map's own tables, the same stored entries on every call.
TEST_F(Map04Map05Test, Slot3CanHomesAndBottleBoxes)
{
    EXPECT_EQ(Map04::GetSarnCanPos(1, 3), pf::Float3(-262.1f, 48.2195f, 44.48f));
    EXPECT_EQ(Map04::GetSarnCanPos(0, 0), pf::Float3(262.1f, 48.2195f, -72.06f));
    // Compares addresses, as callers get a reference into the table and not a value made for the
    // call.
    EXPECT_EQ(&Map04::GetSarnCanPos(0, 2), &Map04::GetSarnCanPos(0, 2));
    for (int can = 0; can < 4; ++can)
    {
        const pf::Float3& sarn = Map04::GetSarnCanPos(0, can);
        // Team 1's homes mirror team 0's across x = 0 with height and depth unchanged, so an edit
        // to one team's row needs the same edit to the other's.
        EXPECT_EQ(Map04::GetSarnCanPos(1, can), pf::Float3(-sarn.x, sarn.y, sarn.z)) << can;
    }
    const float* box = Map04::GetSarnBottleSize(0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box, Map04::GetSarnBottleSize(0));
    // The six numbers are min x, max x, min y, max y, min z, max z. Team 1's x pair is negated and
    // also swapped, so that the smaller value stays first.
    const float sarnBox[6] = {-260.18372f, -237.5058f, 41.267f, 70.1311f, -11.339001f, 11.339001f};
    const float tormoBox[6] = {237.5058f, 260.18372f, 41.267f, 70.1311f, -11.339001f, 11.339001f};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(box[i], sarnBox[i]) << i;
        EXPECT_EQ(Map04::GetSarnBottleSize(1)[i], tormoBox[i]) << i;
    }

    // Strictly inside: on the face is out.
    Cloud::MapData::SetMapType(3);
    const struct
    {
        unsigned char team;
        pf::Float3 point;
        bool inside;
    } cases[] = {
        {0, {-237.5058f, 50, 0}, false},    {0, {-240, 50, 0}, true},  {0, {-240, 41.267f, 0}, false},
        {0, {-240, 50, 11.339001f}, false}, {1, {-240, 50, 0}, false}, {1, {240, 50, 0}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(capture().IsInBottleBoundary(c.team, c.point), c.inside)
            << int(c.team) << " at " << c.point.x << ", " << c.point.y << ", " << c.point.z;
    EXPECT_EQ(Mode::getSarnCanPos(1, 3), Map04::GetSarnCanPos(1, 3));

    // Outside the tables: the origin and no box, each told once.
    const struct
    {
        int team, can;
    } strays[] = {{2, 0}, {-1, 0}, {0, 4}, {1, -1}};
    for (const auto& stray : strays)
    {
        // The log is emptied for each case, so a count of one means one warning for this call.
        pf::SysLog::Get().Clear();
        EXPECT_EQ(Map04::GetSarnCanPos(stray.team, stray.can), pf::Float3());
        EXPECT_EQ(pf::SysLog::Get().Lines(pf::LogPriority::Warn, "Map04").size(), 1u);
    }
    pf::SysLog::Get().Clear();
    // The return value is a pointer and null stands for no box, so a caller has to test it before
    // reading the six numbers.
    EXPECT_EQ(Map04::GetSarnBottleSize(2), nullptr);
    EXPECT_TRUE(pf::SysLog::Get().Contains("GetSarnBottleSize: team 2 has no box"));
}

TEST_F(Map04Map05Test, OnlyTheTwoTeamsHaveABottleRow)
{
    // Stores a value that no build writes, so the rejected call for team 2 can be seen to leave
    // team 1's entry untouched.
    Map04::SetTeamBottleIndex(1, 12);
    pf::SysLog::Get().Clear();
    Map04::SetTeamBottleIndex(2, 40);
    EXPECT_TRUE(pf::SysLog::Get().Contains("SetTeamBottleIndex: team 2 is not 0 or 1"));
    EXPECT_EQ(Map04::teamBottleIndex[1], 12);
    // A row outside the table is no bottle.
    Map04::DoExtraProcess(nullptr, 6);
    Load(3);
    // The load has handed over the real bottles, so the mode is emptied before the two stray rows
    // are tried.
    capture().Release();
    Map04::DoExtraProcess(Objects(3)[0], 74);
    Map04::DoExtraProcess(Objects(3)[0], -1);
    EXPECT_EQ(capture().GetSarnSprite(0), nullptr);
    EXPECT_EQ(capture().GetSarnSprite(1), nullptr);
}

// The sample content of both slots: every name has its model, the spawn points and cans stand on a floor,
// and each team's bottle lies inside its delivery box.
TEST_F(Map04Map05Test, SampleModelsMakeBothSlotsPlayable)
{
    for (int row = 0; row < 75; ++row)
    {
        EXPECT_NE(pf::ModelBook::Get().Find(Map05::meshNames[row]), nullptr) << Map05::meshNames[row];
        if (row < 74)
        {
            EXPECT_NE(pf::ModelBook::Get().Find(Map04::meshNames[row]), nullptr) << Map04::meshNames[row];
        }
    }

    // True when the point is over some base's box, edges included, and from 0.001 below to 1 above
    // its top. A can home at height 48.2195 thus needs a floor top between 47.2195 and 48.2205.
    auto standsOnFloor = [](unsigned char slot, const pf::Float3& point)
    {
        CPList* bases = Cloud::MapData::GetMapBaseObjects(slot);
        for (__Position pos = bases->GetHeadPosition(); pos != nullptr;)
        {
            const pf::Box3& box = static_cast<MapObject*>(bases->GetNext(pos))->m_pSpr3d->getWorldBox();
            const float above = point.y - box.max.y;
            if (point.x >= box.min.x && point.x <= box.max.x && point.z >= box.min.z &&
                point.z <= box.max.z && above >= -0.001f && above <= 1.0f)
                return true;
        }
        return false;
    };
    for (unsigned char slot : {3, 4})
    {
        Load(slot);
        for (unsigned char team = 0; team < 2; ++team)
            for (unsigned char index = 0; index < 8; ++index)
            {
                pf::Float3 position, facing;
                // The lookup takes no slot and reads the map that Load has just made current. Two
                // teams of eight give sixteen spawn points for each slot.
                ASSERT_TRUE(UtilMap::GetRespawnPosAndRot(position, facing, team, index));
                EXPECT_TRUE(standsOnFloor(slot, position))
                    << int(slot) << " team " << int(team) << " " << int(index);
            }
    }
    // The loop above ended on slot 4. The bottles handed over by slot 3 are still held by the
    // mode, as slot 4's load does not replace them.
    Cloud::MapData::SetMapType(3);
    for (unsigned char team = 0; team < 2; ++team)
    {
        for (unsigned char can = 0; can < 4; ++can)
            EXPECT_TRUE(standsOnFloor(3, Map04::GetSarnCanPos(team, can)))
                << int(team) << " can " << int(can);
        const pf::ModelNode* bottle = capture().GetSarnSprite(team);
        ASSERT_NE(bottle, nullptr);
        // Raised by half a unit, the height becomes 49.61744, well between the box limits 41.267
        // and 70.1311.
        const pf::Float3 foot = bottle->getPosition3D() + pf::Float3(0, 0.5f, 0);
        EXPECT_TRUE(capture().IsInBottleBoundary(team, foot));
        EXPECT_FALSE(capture().IsInBottleBoundary(static_cast<unsigned char>(1 - team), foot));
        // The bottle's own model lies inside the box, so a carrier reaching it stands in the box.
        const float* box = Map04::GetSarnBottleSize(team);
        ASSERT_NE(box, nullptr);
        const pf::Box3& model = bottle->getWorldBox();
        EXPECT_GT(model.min.x, box[0]);
        EXPECT_LT(model.max.x, box[1]);
        // Both height limits are tested against the model's top, so its bottom may reach below the
        // box.
        EXPECT_GT(model.max.y, box[2]);
        EXPECT_LT(model.max.y, box[3]);
        EXPECT_GT(model.min.z, box[4]);
        EXPECT_LT(model.max.z, box[5]);
    }
}

} // namespace
