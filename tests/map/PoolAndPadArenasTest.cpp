// The pool arena (slot 17) and the jump-pad arena (slot 19) built through the load road, and what their map
// files share (the capture arena's pads too): the pad step, the see-through treatment and the
// remembered-row lookup of a Reset.
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/ArenaMapFiles.h"
#include "Map/GridMap.h"
#include "Map/Map04.h"
#include "Map/Map15.h"
#include "Map/Map18.h"
#include "Map/Map19.h"
#include "Map/Map20.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/UtilMap.h"
#include "Mode/AssaultMode.h"
#include "Mode/ModeMgr.h"
#include "System/MapLoadSystem.h"
#include "System/MapWayPointMgr.h"

#include "pf/Scene.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// Copies the slot's list into a vector in list order, so that after a build element i is table row
// i. The pointers still belong to the map data and are stale once that is removed.
std::vector<MapObject*> Objects(unsigned char slot)
{
    std::vector<MapObject*> out;
    CPList* list = Cloud::MapData::GetMapObjects(slot);
    // GetNext returns the current element and moves pos on, which is why the loop header has no
    // step.
    for (__Position pos = list->GetHeadPosition(); pos != nullptr;)
        out.push_back(static_cast<MapObject*>(list->GetNext(pos)));
    return out;
}

int Count(CPList* list)
{
    return static_cast<int>(list->GetCount());
}

bool EndsWith(const std::string& s, const std::string& tail)
{
    // The length is compared first; for a shorter s the unsigned subtraction would wrap round and
    // compare would throw.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void ExpectNear(const pf::Float3& got, const pf::Float3& want, float tolerance)
{
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// The direction the effect picture's rightward axis takes in the world.
pf::Float3 PictureRight(const pf::SceneNode* effect)
{
    const pf::Matrix4 m = effect->getNodeToWorldTransform();
    // Subtracting the transformed origin removes the node's position, and normalising removes its
    // scale, so just the direction is left.
    return (m.transformPoint(pf::Float3(1, 0, 0)) - m.transformPoint(pf::Float3())).normalized();
}

// The map data, the camera data, the fill mode and Map15's remembered row are shared by the whole
// process and outlive a test. SetUp and TearDown both put them into a known state, so the tests do
// not depend on the order they run in.
class PoolAndPadArenasTest : public ::testing::Test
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
        // The layer is kept by a plain pointer across frames, so it needs a reference of its own
        // until TearDown releases it.
        m_pLayer->retain();
        Cloud::MapData::SetLayer(m_pLayer);
        KV_WAY_POINT::MapWayPointMgr::GetOrCreate()->Init();
        // -1 means that no pool row is remembered. A row left by an earlier test would make Reset
        // look for a pool that this test has not built.
        Map15::poolMeshIndex = -1;
    }

    void TearDown() override
    {
        // Map objects and effects hang on the layer, so the map data is removed while the layer is
        // still set and alive.
        UtilMap::RemoveAllMapDatas();
        MapLoadSystem::ResetSlotBuilders();
        for (int slot = 0; slot < Cloud::MapData::kMapSlotCount; ++slot)
            Cloud::MapData::GetGridMap(static_cast<unsigned char>(slot))->clear();
        Cloud::MapData::SetLayer(nullptr);
        Cloud::CameraData::Init();
        Cloud::MapData::SetMapType(0);
        Cloud::MapData::SetMode(0);
        // The mode holds a plain pointer to a model of this test's layer, which would dangle in
        // the next test.
        Mode::Mgr::GetAssault()->SetSarnSprite(nullptr);
        Mode::Mgr::GetAssault()->SetSarnBottleAABB(pf::Box3(), pf::Float3());
        Map15::poolMeshIndex = -1;
        m_pLayer->release();
    }

    // Selects the slot and then loads it. The first call on a slot fills its lists; a repeated
    // call finds them filled and keeps the same objects, until RemoveAllMapDatas empties them.
    static void Build(unsigned char slot)
    {
        Cloud::MapData::SetMapType(slot);
        MapLoadSystem::LoadMap(slot);
    }

    // A model with a box geometry, owned by the test's layer.
    Sprite3DMergeExtend* BoxModel(const pf::Box3& box)
    {
        Sprite3DMergeExtend* model = Sprite3DMergeExtend::create();
        std::vector<float> v;
        std::vector<std::uint16_t> i;
        // createBoxGeometry wants a centre and half edges, while extent gives full edges. The box
        // from (-1, 0, -1) to (1, 2, 1) becomes centre (0, 1, 0) with half edges of 1.
        const pf::Float3 c = box.center(), h = box.extent() * 0.5f;
        Sprite3DMergeExtend::createBoxGeometry(v, i, c.x, c.y, c.z, h.x, h.y, h.z);
        // The attributes have to be listed in the order in which createBoxGeometry writes its
        // eight floats.
        model->addMesh(pf::MeshPart::createFromArrays(
            "box", v, i, {pf::VertexAttrib::Position, pf::VertexAttrib::Normal, pf::VertexAttrib::TexCoord}));
        m_pLayer->addChild(model);
        return model;
    }

    pf::test::Rig m_rig;
    pf::LayerNode* m_pLayer = nullptr;
};

// ---- What the map files share ----

TEST_F(PoolAndPadArenasTest, ThePadStepGivesLaunchDataAndAnEffectOnlyToAFlaggedRowOfAPadName)
{
    // Two fixture pads beside the jump-pad arena's: one throwing straight up, one whose row is not flagged.
    const bool flags[4] = {true, true, true, false};
    // Four row flags but three names: a row of the map table and a pad number are separate
    // indexes, and the cases below mix them on purpose.
    const std::string names[3] = {"jumping_1_01_b.c3b", "map99_jumping_up_b.c3b", "map99_jumping_off_b.c3b"};
    // For each pad the first point is where the effect stands and the second is where the throw
    // lands.
    const pf::Float3 points[3][2] = {
        {{0, 0.3221779f, -93}, {0, 80, 0}}, {{5, 1, 5}, {5, 40, 5}}, {{9, 0, 9}, {20, 0, 9}}};
    // The second pad has a direction here although it throws straight up. Its stored jump
    // direction is still expected to be zero, so that value comes from the two points and not from
    // this table.
    const pf::Float3 dirs[3] = {{-1, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    // The first number becomes the jump time and the second the jump speed; both are stored as
    // they stand, sign included.
    const float params[3][2] = {{-0.65f, 1.0f}, {-0.5f, 2.0f}, {-0.7f, 3.0f}};
    const ArenaMapFiles::JumpPads fixture = {
        flags, 4, names, 3, points, dirs, params, ArenaMapFiles::kPadFrames, 0.13f};
    const ArenaMapFiles::JumpPads arena = {
        Map18::isJumpingSpot,     Map18::kObjectCount,       Map18::jumpingSpotNames,
        Map18::kPadCount,         Map18::jumpingSpotPoints,  Map18::jumpingSpotDirs,
        Map18::jumpingSpotParams, ArenaMapFiles::kPadFrames, ArenaMapFiles::kPadScale};
    const ArenaMapFiles::JumpPads escort = {
        Map19::isJumpingSpot,     Map19::kObjectCount,       Map19::jumpingSpotNames,
        Map19::kPadCount,         Map19::jumpingSpotPoints,  Map19::jumpingSpotDirs,
        Map19::jumpingSpotParams, ArenaMapFiles::kPadFrames, ArenaMapFiles::kPadScale};
    const ArenaMapFiles::JumpPads capture = {
        Map20::isJumpingSpot,     Map20::kObjectCount,       Map20::jumpingSpotNames,
        Map20::kPadCount,         Map20::jumpingSpotPoints,  Map20::jumpingSpotDirs,
        Map20::jumpingSpotParams, ArenaMapFiles::kPadFrames, ArenaMapFiles::kPadScale};
    struct Case
    {
        const char* what;
        // A reference, so the tables above have to outlive the cases.
        const ArenaMapFiles::JumpPads& pads;
        int row;
        std::string name;
        int pad;              // -1: no treatment
        pf::Float3 direction; // the stored jump direction
    };
    // A pad is treated when its row lies inside the table, the row is flagged and the whole name
    // is in the pad list. The name picks the pad, not the row: pad 0's name on row 1 still gives
    // pad 0. A longer or shorter name with a matching part gives -1.
    const Case cases[] = {
        {"the arena's pad 0", arena, 0, "jumping_1_01_b.c3b", 0, {0, 0, 1}},
        {"the arena's pad 1", arena, 1, "jumping_1_02_b.c3b", 1, {0, 0, -1}},
        {"pad 0's name on pad 1's row", arena, 1, "jumping_1_01_b.c3b", 0, {0, 0, 1}},
        {"a scenery row", arena, 2, "jumping_1_01_b.c3b", -1, {}},
        {"another map's pad of the same tail", arena, 0, "map25_jumping_1_01_b.c3b", -1, {}},
        {"a name cut short", arena, 0, "jumping_1_01_b", -1, {}},
        {"straight up: no direction", fixture, 1, "map99_jumping_up_b.c3b", 1, {}},
        {"a flagged row named in no list", fixture, 2, "map99_jumping_elsewhere_b.c3b", -1, {}},
        {"a pad name on a row without the flag", fixture, 3, "map99_jumping_off_b.c3b", -1, {}},
        {"a row past the flags", fixture, 4, "jumping_1_01_b.c3b", -1, {}},
        // The escort arena: the launch boxes of the middle pads, not their visible models, launch.
        {"escort pad 0", escort, 139, "map19_collision01.c3b", 0, {-1, 0, 0}},
        {"escort pad 1", escort, 140, "map19_collision02.c3b", 1, {1, 0, 0}},
        {"escort pad 2", escort, 2, "map19_jumping_1_02_b.c3b", 2, {0, 0, 1}},
        {"escort pad 3", escort, 3, "map19_jumping_1_05_b.c3b", 3, {0, 0, -1}},
        {"escort pad 4", escort, 4, "map19_jumping_1_03_b.c3b", 4, {-1, 0, 0}},
        {"escort pad 5, at its own height", escort, 5, "map19_jumping_1_06_b.c3b", 5, {1, 0, 0}},
        {"escort middle pad's visible model", escort, 0, "map19_jumping_1_01_x.c3b", -1, {}},
        {"escort bottle row", escort, 7, "map19_bottle01_2.c3b", -1, {}},
        // The capture arena: rows 8 and 9 are pads 4 and 5.
        {"capture pad 0", capture, 0, "map20_jumping_1_04_b.c3b", 0, {0, 0, -1}},
        {"capture pad 1", capture, 1, "map20_jumping_1_02_b.c3b", 1, {0, 0, 1}},
        {"capture pad 2", capture, 2, "map20_jumping_1_03_b.c3b", 2, {0, 0, 1}},
        {"capture pad 3", capture, 3, "map20_jumping_1_01_b.c3b", 3, {0, 0, -1}},
        {"capture pad 4", capture, 8, "map20_jumping_1_06_b.c3b", 4, {-0.9971993f, 0, 0.0747899f}},
        {"capture pad 5", capture, 9, "map20_jumping_1_05_b.c3b", 5, {0.9971993f, 0, -0.0747899f}},
        {"capture cloud row", capture, 146, "map20_mesh33_cam_s.c3b", -1, {}},
        // The capture arena flags no row: a pad is its name on any row of the table.
        {"the capture arena's pad 02 on row 0", Map04::pads, 0, "map04_jumping_1_02_b.c3b", 1, {-1, 0, 0}},
        {"its pad 05 on a scenery row", Map04::pads, 40, "map04_jumping_1_05_b.c3b", 4, {1, 0, 0}},
        {"its pad 06", Map04::pads, 5, "map04_jumping_1_06_b.c3b", 5, {-1, 0, 0}},
        {"no seventh pad", Map04::pads, 5, "map04_jumping_1_07_b.c3b", -1, {}},
        {"a row past its table", Map04::pads, 74, "map04_jumping_1_01_b.c3b", -1, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new object for each case, so a field that the step leaves alone still has its starting
        // value.
        MapObject object;
        // No map is built in this test, so new effects are counted on the list of slot 0.
        const int placed = Count(Cloud::MapData::GetMapPlacedObjects(0));
        EXPECT_EQ(ArenaMapFiles::DoJumpPadStep(c.pads, &object, c.row, c.name), c.pad);
        ExpectNear(object.m_vJumpDir, c.direction, 1e-6f);
        // An untreated row must leave no trace: no launch data, no effect and nothing added to the
        // placed list.
        if (c.pad < 0)
        {
            EXPECT_EQ(object.m_vJumpTarget, pf::Float3());
            EXPECT_EQ(object.m_fJumpTime, 0.0f);
            EXPECT_EQ(object.m_pEffect, nullptr);
            EXPECT_EQ(Count(Cloud::MapData::GetMapPlacedObjects(0)), placed);
            continue;
        }
        EXPECT_EQ(object.m_vJumpTarget, c.pads.points[c.pad][1]);
        EXPECT_EQ(object.m_fJumpTime, c.pads.params[c.pad][0]);
        EXPECT_EQ(object.m_fJumpSpeed, c.pads.params[c.pad][1]);
        ASSERT_NE(object.m_pEffect, nullptr);
        EXPECT_EQ(object.m_pEffect->getPosition3D(), c.pads.points[c.pad][0]);
        EXPECT_FLOAT_EQ(object.m_pEffect->getScale(), 0.13f);
        // The effect is a child of the layer and not of the pad's model; the object just points to
        // it.
        EXPECT_EQ(object.m_pEffect->getParent(), m_pLayer);
        EXPECT_EQ(Count(Cloud::MapData::GetMapPlacedObjects(0)), placed + 1);
        ASSERT_EQ(object.m_pEffect->getChildrenCount(), 1u);
        auto* picture = dynamic_cast<pf::ImageNode*>(object.m_pEffect->getChildren()[0]);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getTextureRect(), pf::Rect2(0, 540, 100, 100));
    }
    // Row and name would match here, so it is the null object alone that gives -1.
    EXPECT_EQ(ArenaMapFiles::DoJumpPadStep(arena, nullptr, 0, "jumping_1_01_b.c3b"), -1);
}

TEST_F(PoolAndPadArenasTest, SeeThroughSortsByTheNearestCornerAndKeepsTheCameraFadeAway)
{
    MapObject object;
    // The layer owns the model, so the object on the stack can go out of scope without freeing it.
    object.m_pSpr3d = BoxModel(pf::Box3(pf::Float3(-1, 0, -1), pf::Float3(1, 2, 1)));
    ArenaMapFiles::SetSeeThrough(&object, 150);
    EXPECT_EQ(object.m_pSpr3d->getOpacity(), 150);
    EXPECT_TRUE(object.m_pSpr3d->isDepthSortNearest());
    EXPECT_FALSE(object.m_pSpr3d->isForceDepthWrite()) << "the first maps' glass treatment, not this one";
    EXPECT_TRUE(object.m_bSkipOpacity);

    // Without a model there is no opacity or sorting to set, but the flag is still raised. The
    // null object below passes if the call simply returns.
    MapObject bare;
    ArenaMapFiles::SetSeeThrough(&bare, 150);
    EXPECT_TRUE(bare.m_bSkipOpacity);
    ArenaMapFiles::SetSeeThrough(nullptr, 150);
}

TEST_F(PoolAndPadArenasTest, AResetFindsOnlyARememberedRowTheSlotsListHolds)
{
    CPList* list = Cloud::MapData::GetMapObjects(28);
    MapObject rows[3];
    // These rows live on the stack and are lent to the list by address.
    for (MapObject& row : rows)
        list->AddTail(&row);
    // Two limits apply, the row count and the real length of the list. Row 2 with a count of 2 is
    // refused although the list holds it, and row 5 with a count of 200 is refused because the
    // list ends after three.
    struct Case
    {
        int row;
        int rowCount;
        MapObject* want;
    } const cases[] = {
        {0, 3, &rows[0]}, {2, 3, &rows[2]}, {-1, 3, nullptr},
        {3, 3, nullptr},  {2, 2, nullptr},  {5, 200, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArenaMapFiles::RememberedObject(28, c.row, c.rowCount), c.want)
            << c.row << " of " << c.rowCount;
    // Takes the stack rows out before TearDown removes the map data. The checks above are EXPECT
    // and not ASSERT, so this line is reached even after a mismatch.
    list->RemoveAll();
}

// ---- The jump-pad arena ----

TEST_F(PoolAndPadArenasTest, JumpPadArenaTablesFollowTheCountSaveRows124And138)
{
    int cams = 0, bases = 0;
    for (int row = 0; row < Map18::kObjectCount; ++row)
    {
        SCOPED_TRACE(row);
        const std::string name = Map18::meshNames[row];
        if (row >= 2)
        {
            // Mesh numbers run downwards, from 137 at row 2. By that count row 124 would be mesh
            // 15 and row 138 mesh 1; the table has these two the other way round.
            const int n = row == 124 ? 1 : row == 138 ? 15 : 139 - row;
            // Rows 17 to 26 and 121 to 138 make 28 base rows. With the two pads that is 30, which
            // leaves 109 camera rows out of 139.
            const bool base = (row >= 17 && row <= 26) || row >= 121;
            EXPECT_EQ(name, "map18_t1_mesh" + std::to_string(n) + (base ? "_b.c3b" : "_cam.c3b"));
        }
        EXPECT_EQ(Map18::isBase[row], EndsWith(name, "_b.c3b"));
        EXPECT_EQ(Map18::camCollision[row], EndsWith(name, "_cam.c3b"));
        EXPECT_FALSE(Map18::skipOpacity[row]);
        EXPECT_FALSE(Map18::skipCollision[row]);
        EXPECT_EQ(Map18::angles[row], 0.0f);
        EXPECT_EQ(Map18::isJumpingSpot[row], row < 2);
        cams += Map18::camCollision[row];
        bases += Map18::isBase[row];
        // Every row inside the bounds, each kind at its height.
        const pf::Float3& p = Map18::positions[row];
        EXPECT_TRUE(p.x >= -800 && p.x <= 755 && p.y >= -340 && p.y <= 290) << p.x << ", " << p.y;
        // Row 124 is left out because it stands at the origin and not at the height of the other
        // base rows.
        if (row >= 2 && Map18::isBase[row] && row != 124)
        {
            EXPECT_NEAR(p.z, 150, 0.001f);
        }
        if (Map18::camCollision[row])
        {
            EXPECT_TRUE(p.z >= -352.5f && p.z <= -10) << p.z;
        }
    }
    EXPECT_EQ(cams, 109);
    EXPECT_EQ(bases, 30);
    EXPECT_EQ(std::string(Map18::meshNames[0]), "jumping_1_01_b.c3b");
    EXPECT_EQ(std::string(Map18::meshNames[1]), "jumping_1_02_b.c3b");
    EXPECT_EQ(Map18::positions[12], pf::Float3(-3.2e-5f, -67.50005f, -352.5f));
    EXPECT_EQ(Map18::positions[102], pf::Float3(755, -40.000004f, -19.999956f));
    EXPECT_EQ(Map18::positions[127], pf::Float3(-800, 25.00004f, 150.00002f));
}

TEST_F(PoolAndPadArenasTest, JumpPadArenaBuildsItsRowsAndTwoPadsThrowingToTheMiddle)
{
    Build(19);
    const std::vector<MapObject*> objects = Objects(19);
    // Has to stop the test on a mismatch, since the checks below index the vector by row.
    ASSERT_EQ(objects.size(), 139u);
    for (int row = 0; row < 139; ++row)
    {
        ASSERT_NE(objects[row]->m_pSpr3d, nullptr) << row;
        EXPECT_EQ(objects[row]->m_pSpr3d->getFile(), Map18::meshNames[row]) << row;
        // The stored index counts from 1 while the table rows count from 0.
        EXPECT_EQ(objects[row]->m_nIndex, row + 1);
    }
    EXPECT_EQ(objects[124]->m_pSpr3d->getFile(), "map18_t1_mesh1_b.c3b");
    ExpectNear(objects[124]->m_pSpr3d->getPosition3D(), pf::Float3(), 1e-4f);
    EXPECT_EQ(objects[138]->m_pSpr3d->getFile(), "map18_t1_mesh15_b.c3b");
    ExpectNear(objects[0]->m_pSpr3d->getPosition3D(), pf::Float3(0, 0.1602f, -92.8f), 1e-3f);
    ExpectNear(objects[1]->m_pSpr3d->getPosition3D(), pf::Float3(0, 0.1602f, 92.8f), 1e-3f);

    // Every row collides; the pads are base rows kept off the base list.
    EXPECT_EQ(Count(Cloud::MapData::GetMapCollisionObjects(19)), 139);
    // The table marks 30 base rows; the two pads are missing here, which leaves 28.
    EXPECT_EQ(Count(Cloud::MapData::GetMapBaseObjects(19)), 28);
    for (int pad = 0; pad < 2; ++pad)
    {
        SCOPED_TRACE(pad);
        MapObject* object = objects[pad];
        EXPECT_TRUE(object->m_bSkipOpacity);
        EXPECT_EQ(Cloud::MapData::GetMapBaseObjects(19)->Find(object), nullptr);
        EXPECT_EQ(object->m_vJumpTarget, pf::Float3(0, 80, 0));
        EXPECT_EQ(object->m_fJumpTime, -0.65f);
        EXPECT_EQ(object->m_fJumpSpeed, 1.0f);
        // Pad 0 stands at z = -93 and throws to z = 0, so its flattened direction is +z. Pad 1
        // stands opposite, at z = 93, and gets -z.
        const pf::Float3 dir(0, 0, pad == 0 ? 1.0f : -1.0f);
        ExpectNear(object->m_vJumpDir, dir, 1e-6f);
        ASSERT_NE(object->m_pEffect, nullptr);
        EXPECT_EQ(object->m_pEffect->getPosition3D(), pf::Float3(0, 0.3221779f, pad == 0 ? -93.0f : 93.0f));
        // The picture lies flat with its rightward axis along the throw.
        ExpectNear(PictureRight(object->m_pEffect), dir, 1e-5f);
    }
    EXPECT_NE(objects[0]->m_pEffect, objects[1]->m_pEffect);
    for (int row = 2; row < 139; ++row)
    {
        EXPECT_EQ(objects[row]->m_vJumpTarget, pf::Float3()) << row;
        EXPECT_EQ(objects[row]->m_pEffect, nullptr) << row;
        EXPECT_EQ(objects[row]->m_pSpr3d->getOpacity(), 255) << row;
        // The table's own skipOpacity column is false for all rows of this arena, so the flag seen
        // here comes from the base flag.
        EXPECT_EQ(objects[row]->m_bSkipOpacity, Map18::isBase[row]) << row;
        EXPECT_EQ(objects[row]->m_bCamCollision, Map18::camCollision[row]) << row;
    }
    EXPECT_NE(Cloud::MapData::GetSkyBox(19), nullptr);
}

TEST_F(PoolAndPadArenasTest, JumpPadArenaMakesItsTwoEffectsOncePerBattle)
{
    Build(19);
    // Counted after the first build, so it already includes the two pad effects.
    const int placed = Count(Cloud::MapData::GetMapPlacedObjects(19));
    // Good for comparison until RemoveAllMapDatas; after that the node may be gone, so the last
    // checks just ask for effects that are not null.
    pf::SceneNode* first = Objects(19)[0]->m_pEffect;

    // A later game on the slot, and one after another slot was shown, build nothing more.
    Build(19);
    // Loading another slot in between must not make slot 19 count as unbuilt.
    Build(12);
    Build(19);
    EXPECT_EQ(Objects(19).size(), 139u);
    EXPECT_EQ(Count(Cloud::MapData::GetMapPlacedObjects(19)), placed);
    EXPECT_EQ(Objects(19)[0]->m_pEffect, first);
    EXPECT_TRUE(first->isVisible());

    // The next battle builds the slot again with two new effects.
    UtilMap::RemoveAllMapDatas();
    EXPECT_EQ(Count(Cloud::MapData::GetMapPlacedObjects(19)), 0);
    Build(19);
    EXPECT_EQ(Objects(19).size(), 139u);
    EXPECT_EQ(Count(Cloud::MapData::GetMapPlacedObjects(19)), placed);
    EXPECT_NE(Objects(19)[0]->m_pEffect, nullptr);
    EXPECT_NE(Objects(19)[1]->m_pEffect, nullptr);
}

// ---- The pool arena ----

TEST_F(PoolAndPadArenasTest, PoolArenaTablesFollowTheNameRuleAndMirrorTheirPlaces)
{
    // The 21 rows whose name ends in "_b_cam.c3b". They are base rows and stop the camera as well,
    // while in the jump-pad arena a row is one or the other.
    const int baseRows[] = {1,   2,   3,   94,  98,  100, 119, 120, 152, 156, 158,
                            177, 178, 180, 181, 182, 183, 184, 185, 187, 199};
    std::vector<bool> base(200, false);
    for (int row : baseRows)
        base[row] = true;
    EXPECT_EQ(std::string(Map15::meshNames[0]), "sarnpool_s_x.c3b");
    for (int row = 0; row < Map15::kObjectCount; ++row)
    {
        SCOPED_TRACE(row);
        if (row > 0)
        {
            // The number is 200 less the row: row 1 is mesh 199 and row 199 is mesh 1. Row 0 is
            // the pool and is named apart from this rule.
            EXPECT_EQ(std::string(Map15::meshNames[row]),
                      "map15_t1_mesh" + std::to_string(200 - row) + (base[row] ? "_b_cam.c3b" : "_cam.c3b"));
        }
        EXPECT_EQ(Map15::isBase[row], base[row]);
        EXPECT_EQ(Map15::skipOpacity[row], row == 0);
        EXPECT_EQ(Map15::skipCollision[row], row == 0);
        EXPECT_EQ(Map15::camCollision[row], row != 0);
        EXPECT_EQ(Map15::angles[row], 0.0f);
    }

    // Of the rows off the centre line all but six have a partner across it.
    int off = 0, mirrored = 0;
    // Starting from 0 works because the table reaches to both sides of zero on all three axes.
    float lowX = 0, highX = 0, lowY = 0, highY = 0, lowZ = 0, highZ = 0;
    for (int row = 0; row < 200; ++row)
    {
        const pf::Float3& p = Map15::positions[row];
        lowX = std::min(lowX, p.x), highX = std::max(highX, p.x);
        lowY = std::min(lowY, p.y), highY = std::max(highY, p.y);
        lowZ = std::min(lowZ, p.z), highZ = std::max(highZ, p.z);
        // Rows within 0.01 of x = 0 count as lying on the centre line and need no partner. That
        // takes out 8 of the 200, the same eight rows that are listed at the end.
        if (std::fabs(p.x) < 0.01f)
            continue;
        ++off;
        for (int other = 0; other < 200; ++other)
        {
            const pf::Float3& q = Map15::positions[other];
            // A partner has the opposite x and the same y and z. The break counts a row once
            // however many partners it has, and both halves of a pair are counted.
            if (other != row && std::fabs(p.x + q.x) < 0.001f && std::fabs(p.y - q.y) < 0.001f &&
                std::fabs(p.z - q.z) < 0.001f)
            {
                ++mirrored;
                break;
            }
        }
    }
    EXPECT_EQ(off, 192);
    EXPECT_EQ(mirrored, 186);
    // Compared exactly, since these values are read straight from the table and not calculated.
    EXPECT_EQ(lowX, -1350.2383f);
    EXPECT_EQ(highX, 1350.2388f);
    EXPECT_EQ(lowY, -39.744385f);
    EXPECT_EQ(highY, 783.5083f);
    EXPECT_EQ(lowZ, -230.24106f);
    EXPECT_EQ(highZ, 255.00107f);
    for (int row : {1, 2, 3, 4, 186, 187, 188, 199})
        EXPECT_LT(std::fabs(Map15::positions[row].x), 0.001f) << row;
}

TEST_F(PoolAndPadArenasTest, PoolArenaBuildsItsRowsAndHandsThePoolToTheFillMode)
{
    // Cleared first, so that the sprite found after the build must have been set by the build.
    Mode::Mgr::GetAssault()->SetSarnSprite(nullptr);
    Build(17);
    const std::vector<MapObject*> objects = Objects(17);
    ASSERT_EQ(objects.size(), 200u);
    for (int row = 0; row < 200; ++row)
    {
        ASSERT_NE(objects[row]->m_pSpr3d, nullptr) << row;
        EXPECT_EQ(objects[row]->m_pSpr3d->getFile(), Map15::meshNames[row]) << row;
        EXPECT_EQ(objects[row]->m_nIndex, row + 1);
    }
    // All rows but the pool collide, which is why row 0 is not found in this list.
    EXPECT_EQ(Count(Cloud::MapData::GetMapCollisionObjects(17)), 199);
    EXPECT_EQ(Count(Cloud::MapData::GetMapBaseObjects(17)), 21);
    EXPECT_EQ(Cloud::MapData::GetMapCollisionObjects(17)->Find(objects[0]), nullptr);
    ExpectNear(objects[0]->m_pSpr3d->getPosition3D(), pf::Float3(0.048f, -17.760f, 115.181f), 1e-3f);
    ExpectNear(objects[187]->m_pSpr3d->getPosition3D(), pf::Float3(), 1e-4f);
    // Rows 88 and 146 are a mirrored pair: the same place with x reversed.
    ExpectNear(objects[88]->m_pSpr3d->getPosition3D(), pf::Float3(432.076f, 53.494f, 171.889f), 1e-3f);
    ExpectNear(objects[146]->m_pSpr3d->getPosition3D(), pf::Float3(-432.076f, 53.494f, 171.889f), 1e-3f);

    MapObject* pool = objects[0];
    // The build remembers the pool's row here, and Reset uses it to find the model again.
    EXPECT_EQ(Map15::poolMeshIndex, 0);
    EXPECT_EQ(pool->m_pSpr3d->getOpacity(), 150);
    EXPECT_TRUE(pool->m_pSpr3d->isDepthSortNearest());
    EXPECT_TRUE(pool->m_bSkipOpacity);
    EXPECT_FALSE(pool->m_bCamCollision);
    EXPECT_EQ(Mode::Mgr::GetAssault()->GetSarnSprite(), pool->m_pSpr3d);
    const pf::Box3& box = pool->m_pSpr3d->getWorldBox();
    const pf::Box3& bottle = Mode::Mgr::GetAssault()->GetSarnBottleAABB();
    // The extents are taken from the lower corner and added to the upper one, so a negative
    // component narrows the box on that axis and a positive one widens it.
    EXPECT_EQ(bottle.min, box.min - Map15::kPoolBoxExtents);
    EXPECT_EQ(bottle.max, box.max + Map15::kPoolBoxExtents);
    // No other row is treated.
    EXPECT_EQ(objects[199]->m_pSpr3d->getOpacity(), 255);
    EXPECT_FALSE(objects[199]->m_pSpr3d->isDepthSortNearest());
    EXPECT_EQ(objects[199]->m_pEffect, nullptr);
    EXPECT_NE(Cloud::MapData::GetSkyBox(17), nullptr);
}

TEST_F(PoolAndPadArenasTest, ThePoolsBoxIsNarrowedByThreeAndRaisedByOne)
{
    MapObject pool;
    pool.m_pSpr3d = BoxModel(pf::Box3(pf::Float3(-20, -18, 100), pf::Float3(20, -10, 130)));
    Map15::DoExtraProcess(&pool, 0);
    EXPECT_EQ(Map15::poolMeshIndex, 0);
    // The sides move in from -20 to -17 and from 100 to 103, while the floor goes down from -18 to
    // -19. At the upper corner 20 becomes 17, -10 becomes -9 and 130 becomes 127.
    EXPECT_EQ(Mode::Mgr::GetAssault()->GetSarnBottleAABB().min, pf::Float3(-17, -19, 103));
    EXPECT_EQ(Mode::Mgr::GetAssault()->GetSarnBottleAABB().max, pf::Float3(17, -9, 127));
    EXPECT_EQ(Mode::Mgr::GetAssault()->GetSarnSprite(), pool.m_pSpr3d);

    // A pool narrower than six gives a box that holds no point.
    MapObject narrow;
    // Taking 3 from each side of -2 to 2 gives a lower x of 1 and an upper x of -1. The box is
    // turned inside out, so even a point in the middle of the pool does not touch it.
    narrow.m_pSpr3d = BoxModel(pf::Box3(pf::Float3(-2, 0, -2), pf::Float3(2, 5, 2)));
    Map15::DoExtraProcess(&narrow, 0);
    EXPECT_FALSE(Mode::Mgr::GetAssault()->IsTouchedSarnBottle(pf::Float3(0, 2, 0)));

    // Only row 0 holds the pool's name.
    MapObject other;
    other.m_pSpr3d = BoxModel(pf::Box3(pf::Float3(-50, 0, -50), pf::Float3(50, 5, 50)));
    // Set back so that a write for row 199 would show.
    Map15::poolMeshIndex = -1;
    Map15::DoExtraProcess(&other, 199);
    EXPECT_EQ(Map15::poolMeshIndex, -1);
    EXPECT_EQ(other.m_pSpr3d->getOpacity(), 255);
    // The mode still holds the model of the last pool handed over, because row 199 passes nothing
    // on.
    EXPECT_EQ(Mode::Mgr::GetAssault()->GetSarnSprite(), narrow.m_pSpr3d);
}

TEST_F(PoolAndPadArenasTest, PoolResetHandsTheBuiltPoolBackWithTheBoxOfTheBuild)
{
    // Before any build there is nothing to hand over.
    Mode::Mgr::GetAssault()->SetSarnSprite(nullptr);
    // The remembered row is still -1 from SetUp, so no object is found and the mode stays without
    // a sprite.
    Map15::Reset();
    EXPECT_EQ(Mode::Mgr::GetAssault()->GetSarnSprite(), nullptr);

    Build(17);
    Sprite3DMergeExtend* model = Objects(17)[0]->m_pSpr3d;
    // A copy, since the later loads set the mode's box again.
    const pf::Box3 built = Mode::Mgr::GetAssault()->GetSarnBottleAABB();

    // A next game forgets the model; the later load hands it back, twice in a row alike.
    for (int game = 0; game < 2; ++game)
    {
        // Makes the mode drop its pool model, as between two games. The slot itself stays built,
        // so the Build below hands over the same model instead of making a new one.
        Mode::Mgr::GetAssault()->Release();
        Build(17);
        EXPECT_EQ(Mode::Mgr::GetAssault()->GetSarnSprite(), model);
        EXPECT_EQ(Mode::Mgr::GetAssault()->GetSarnBottleAABB().min, built.min);
        EXPECT_EQ(Mode::Mgr::GetAssault()->GetSarnBottleAABB().max, built.max);
    }
    EXPECT_EQ(Objects(17).size(), 200u);
    EXPECT_EQ(model->getOpacity(), 150);

    // The fill squeezes the model to nothing when the bottle is empty; the box stays the build's.
    model->setScaleY(0);
    Map15::Reset();
    EXPECT_EQ(Mode::Mgr::GetAssault()->GetSarnBottleAABB().min, built.min);
    EXPECT_EQ(Mode::Mgr::GetAssault()->GetSarnBottleAABB().max, built.max);

    // A remembered row the list does not hold hands nothing over.
    Mode::Mgr::GetAssault()->SetSarnSprite(nullptr);
    // One past the last row, as the rows run from 0 to 199.
    Map15::poolMeshIndex = 200;
    Map15::Reset();
    EXPECT_EQ(Mode::Mgr::GetAssault()->GetSarnSprite(), nullptr);
}

TEST_F(PoolAndPadArenasTest, EveryBattleBuildsThePoolArenaAgain)
{
    Build(17);
    // The mode lets go of the pool model before the map data that holds it is removed.
    Mode::Mgr::GetAssault()->Release();
    UtilMap::RemoveAllMapDatas();
    // The remembered row outlives the objects. That does no harm, because the lookup also checks
    // the length of the slot's list, which is empty until the next build.
    EXPECT_EQ(Map15::poolMeshIndex, 0) << "kept while the slot is freed";
    Build(17);
    EXPECT_EQ(Objects(17).size(), 200u);
    EXPECT_EQ(Map15::poolMeshIndex, 0);
    // The mode must point to the model of the second build, not to the one that was removed.
    EXPECT_EQ(Mode::Mgr::GetAssault()->GetSarnSprite(), Objects(17)[0]->m_pSpr3d);
}

} // namespace
