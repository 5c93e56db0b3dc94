// The capture maps of slots 24 and 27 built through the load road: their tables and lists, the pads with
// their launch data and markers, the see-through glass and shells, the two team bottles handed to the
// can mode (and again when the built slot is shown once more), the can homes and the delivery boxes.
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/UserInfor.h"
#include "Map/GridMap.h"
#include "Map/Map04.h"
#include "Map/Map16.h"
#include "Map/Map29.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/UtilMap.h"
#include "Mode/CaptureSarnMode.h"
#include "Mode/ModeMgr.h"
#include "System/MapLoadSystem.h"
#include "System/MapWayPointMgr.h"

#include "pf/Scene.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{

class CaptureMapsTest : public ::testing::Test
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
        m_pLayer->retain();
        Cloud::MapData::SetLayer(m_pLayer);
        KV_WAY_POINT::MapWayPointMgr::GetOrCreate()->Init();
    }

    void TearDown() override
    {
        capture().Release();
        UtilMap::RemoveAllMapDatas();
        for (int slot = 0; slot < Cloud::MapData::kMapSlotCount; ++slot)
            Cloud::MapData::GetGridMap(static_cast<unsigned char>(slot))->clear();
        Cloud::MapData::SetLayer(nullptr);
        Cloud::CameraData::Init();
        Cloud::MapData::SetMapType(0);
        Cloud::MapData::SetMode(0);
        m_pLayer->release();
    }

    static Mode::CaptureSarn& capture() { return *Mode::Mgr::GetCaptureSarn(); }

    static std::vector<MapObject*> Load(unsigned char slot)
    {
        Cloud::MapData::SetMapType(slot);
        MapLoadSystem::LoadMap(slot);
        return Members(Cloud::MapData::GetMapObjects(slot));
    }

    static std::vector<MapObject*> Members(CPList* list)
    {
        std::vector<MapObject*> out;
        for (__Position pos = list->GetHeadPosition(); pos != nullptr;)
            out.push_back(static_cast<MapObject*>(list->GetNext(pos)));
        return out;
    }

    // The rows of the objects in the list.
    static std::set<int> RowsIn(CPList* list)
    {
        std::set<int> out;
        for (const MapObject* object : Members(list))
            out.insert(object->m_nIndex - 1);
        return out;
    }

    // The direction the marker's picture faces: its y axis is the reversed facing.
    static pf::Float3 MarkerFacing(const MapObject& pad)
    {
        const pf::Matrix4 m = pad.m_pEffect->getNodeToWorldTransform();
        return (m.transformPoint(pf::Float3()) - m.transformPoint(pf::Float3(0, 1, 0))).normalized();
    }

    static void ExpectNear(const pf::Float3& got, const pf::Float3& want, float tolerance = 1e-4f)
    {
        EXPECT_NEAR(got.x, want.x, tolerance);
        EXPECT_NEAR(got.y, want.y, tolerance);
        EXPECT_NEAR(got.z, want.z, tolerance);
    }

    pf::test::Rig m_rig;
    pf::LayerNode* m_pLayer = nullptr;
};

std::set<int> Range(int first, int last, std::set<int> out = {})
{
    for (int i = first; i <= last; ++i)
        out.insert(i);
    return out;
}

// Rows 0, 8, 6, 7, 9 and 3 become pads 0 to 5 by their names, each thrown from its pad point to its
// target under a looping marker there.
TEST_F(CaptureMapsTest, Slot24MakesSixPadsByName)
{
    const std::vector<MapObject*> objects = Load(24);
    ASSERT_EQ(objects.size(), 424u);
    const struct
    {
        int row;
        pf::Float3 point, target, direction, facing;
        float time, speed;
    } pads[] = {
        {0, {197, 0.3221771f, 0}, {231, 54.4f, 0}, {1, 0, 0}, {0, 0, 1}, -0.4f, 0.5f},
        {8, {-197, 0.3221771f, 0}, {-231, 54.4f, 0}, {-1, 0, 0}, {0, 0, -1}, -0.4f, 0.5f},
        {6, {242, 38.722176f, -91.5f}, {242, 54.4f, 15}, {0, 0, 1}, {-1, 0, 0}, -0.3f, 0.9f},
        {7, {242, 38.722176f, 91.5f}, {242, -54.4f, 15}, {0, 0, -1}, {1, 0, 0}, -0.3f, 0.9f},
        {9, {-242, 38.722176f, -91.5f}, {-242, 54.4f, -15}, {0, 0, 1}, {-1, 0, 0}, -0.3f, 0.9f},
        {3, {-242, 38.722176f, 91.5f}, {-242, 54.4f, 15}, {0, 0, -1}, {1, 0, 0}, -0.3f, 0.9f},
    };
    for (const auto& pad : pads)
    {
        SCOPED_TRACE(pad.row);
        const MapObject& object = *objects[pad.row];
        EXPECT_EQ(object.m_vJumpTarget, pad.target);
        EXPECT_EQ(object.m_vJumpDir, pad.direction);
        EXPECT_EQ(object.m_fJumpTime, pad.time);
        EXPECT_EQ(object.m_fJumpSpeed, pad.speed);
        ASSERT_NE(object.m_pEffect, nullptr);
        EXPECT_EQ(object.m_pEffect->getPosition3D(), pad.point);
        EXPECT_FLOAT_EQ(object.m_pEffect->getScale(), 0.13f);
        ExpectNear(MarkerFacing(object), pad.facing, 1e-6f);
        ASSERT_EQ(object.m_pEffect->getChildrenCount(), 1u);
        auto* picture = dynamic_cast<pf::ImageNode*>(object.m_pEffect->getChildren()[0]);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getTextureRect(), pf::Rect2(0, 540, 100, 100));
    }
    EXPECT_EQ(Cloud::MapData::GetMapPlacedObjects(24)->GetCount(), 6u);
    for (int row : {1, 2, 4, 5, 10, 11, 200, 422, 423})
    {
        EXPECT_EQ(objects[row]->m_vJumpTarget, pf::Float3()) << row;
        EXPECT_EQ(objects[row]->m_pEffect, nullptr) << row;
    }
}

// The glass shells (rows 4 and 1) draw at 120 in the transparent pass and skip the fade; no pad, bottle or
// scenery does. Only the second team's bottle is tinted.
TEST_F(CaptureMapsTest, Slot24ShowsItsGlassThroughAndTintsTheSecondBottle)
{
    const std::vector<MapObject*> objects = Load(24);
    ASSERT_EQ(objects.size(), 424u);
    for (int row = 0; row < 424; ++row)
    {
        SCOPED_TRACE(Map16::meshNames[row]);
        if (objects[row]->m_pSpr3d == nullptr)
            continue;
        const bool glass = row == 4 || row == 1;
        EXPECT_EQ(objects[row]->m_pSpr3d->getOpacity(), glass ? 120 : 255);
        EXPECT_EQ(objects[row]->m_pSpr3d->isTransparentDraw(), glass);
        EXPECT_EQ(objects[row]->m_pSpr3d->getColor(), row == 2 ? pf::Rgb8(47, 22, 22) : pf::Rgb8::WHITE);
        // Pads, bottles and the ground skip the fade as base rows.
        EXPECT_EQ(objects[row]->m_bSkipOpacity, row <= 9 || row == 423);
    }
    ASSERT_NE(objects[4]->m_pSpr3d, nullptr);
    ASSERT_NE(objects[2]->m_pSpr3d, nullptr);

    const struct
    {
        const char* name;
        bool glass;
    } names[] = {{"map16_bottle01_1_s.c3b", true},
                 {"map16_bottle02_1_s.c3b", true},
                 {"glass", true},
                 {"roof_glass_02.c3b", true},
                 {"map16_bottle01_2.c3b", false},
                 {"map16_bottle02_2.c3b", false},
                 {"map16_jumping_1_01_b.c3b", false},
                 {"Glass.c3b", false}};
    for (const auto& n : names)
        EXPECT_EQ(Map16::IsSarnBottleGlass(n.name), n.glass) << n.name;
}

// What the flags make of the rows: every object but the flag collides, the pads leave the base list by
// their names, the scenery stops the camera.
TEST_F(CaptureMapsTest, Slot24ListsTheRowsByTheirFlags)
{
    Load(24);
    std::set<int> all = Range(0, 423);
    all.erase(10);
    EXPECT_EQ(RowsIn(Cloud::MapData::GetMapCollisionObjects(24)), all);
    EXPECT_EQ(RowsIn(Cloud::MapData::GetMapBaseObjects(24)), (std::set<int>{1, 2, 4, 5, 423}));
    for (int row = 0; row < 424; ++row)
        EXPECT_EQ(Map16::camCollision[row], row >= 11 && row <= 422) << row;
    EXPECT_EQ(std::string(Map16::meshNames[11]), "map16_t1_mesh413_cam.c3b");
    EXPECT_EQ(std::string(Map16::meshNames[422]), "map16_t1_mesh2_cam.c3b");
}

// Rows 0-3 are pads: launched from the model's place lifted by 0.3221, ten units along (d.z, 0, -d.x),
// with -0.4 and 0.5, under a marker facing d. No other row is.
TEST_F(CaptureMapsTest, Slot27MakesItsFourFlaggedRowsPads)
{
    const std::vector<MapObject*> objects = Load(27);
    ASSERT_EQ(objects.size(), 61u);
    const struct
    {
        int row;
        pf::Float3 launch, facing;
    } pads[] = {
        {0, {1, 0, 0}, {0, 0, 1}},
        {1, {0, 0, -1}, {1, 0, 0}},
        {2, {0, 0, 1}, {-1, 0, 0}},
        {3, {-1, 0, 0}, {0, 0, -1}},
    };
    for (const auto& pad : pads)
    {
        SCOPED_TRACE(pad.row);
        const MapObject& object = *objects[pad.row];
        const pf::Float3& table = Map29::positions[pad.row];
        const pf::Float3 point(table.x * 0.32f, -table.z * 0.32f + 0.3221f, table.y * 0.32f);
        ExpectNear(object.m_vJumpTarget, point + pad.launch * 10);
        ExpectNear(object.m_vJumpDir, pad.launch, 1e-6f);
        EXPECT_EQ(object.m_fJumpTime, -0.4f);
        EXPECT_EQ(object.m_fJumpSpeed, 0.5f);
        ASSERT_NE(object.m_pEffect, nullptr);
        ExpectNear(object.m_pEffect->getPosition3D(), point);
        ExpectNear(MarkerFacing(object), pad.facing, 1e-6f);
    }
    ExpectNear(objects[0]->m_pEffect->getPosition3D(), {12.8f, 0.48306f, -166.4f});
    EXPECT_EQ(Cloud::MapData::GetMapPlacedObjects(27)->GetCount(), 4u);
    for (int row = 4; row < 61; ++row)
    {
        EXPECT_EQ(objects[row]->m_vJumpTarget, pf::Float3()) << row;
        EXPECT_EQ(objects[row]->m_pEffect, nullptr) << row;
        EXPECT_EQ(Map29::isJumpingSpot[row], false) << row;
    }
}

// The shells (rows 5 and 7) are measured into the boxes, widened by 7, and drawn see-through; the fill
// models keep full opacity, only the second one tinted. On the box's face a point is outside.
TEST_F(CaptureMapsTest, Slot27MeasuresItsShellsAndBindsItsFillModels)
{
    // Before any build the boxes are empty: nobody delivers.
    float kept[2][6];
    std::copy(&Map29::size[0][0], &Map29::size[0][0] + 12, &kept[0][0]);
    std::fill(&Map29::size[0][0], &Map29::size[0][0] + 12, 0.0f);
    Cloud::MapData::SetMapType(27);
    EXPECT_FALSE(capture().IsInBottleBoundary(0, pf::Float3()));
    std::copy(&kept[0][0], &kept[0][0] + 12, &Map29::size[0][0]);

    const std::vector<MapObject*> objects = Load(27);
    ASSERT_EQ(objects.size(), 61u);
    for (unsigned short team = 0; team < 2; ++team)
    {
        SCOPED_TRACE(team);
        const MapObject& shell = *objects[team == 0 ? 5 : 7];
        const MapObject& fill = *objects[team == 0 ? 4 : 6];
        ASSERT_NE(shell.m_pSpr3d, nullptr);
        const pf::Box3& box = shell.m_pSpr3d->getWorldBox();
        const float want[6] = {box.min.x - 7, box.max.x + 7, box.min.y - 7,
                               box.max.y + 7, box.min.z - 7, box.max.z + 7};
        const float* size = Map29::GetSarnBottleSize(static_cast<unsigned char>(team));
        ASSERT_EQ(size, Map29::size[team]);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(size[i], want[i]) << i;
        EXPECT_EQ(shell.m_pSpr3d->getOpacity(), 120);
        EXPECT_TRUE(shell.m_pSpr3d->isDepthSortNearest());
        EXPECT_TRUE(shell.m_bSkipOpacity);
        EXPECT_EQ(fill.m_pSpr3d->getOpacity(), 255);
        EXPECT_FALSE(fill.m_pSpr3d->isDepthSortNearest());
        EXPECT_EQ(fill.m_pSpr3d->getColor(), team == 1 ? pf::Rgb8::TORMO : pf::Rgb8::WHITE);
        EXPECT_EQ(capture().GetSarnSprite(team), fill.m_pSpr3d);

        const pf::Float3 inside((size[0] + size[1]) / 2, (size[2] + size[3]) / 2, (size[4] + size[5]) / 2);
        EXPECT_TRUE(capture().IsInBottleBoundary(static_cast<unsigned char>(team), inside));
        EXPECT_FALSE(
            capture().IsInBottleBoundary(static_cast<unsigned char>(team), {size[0], inside.y, inside.z}));
        EXPECT_FALSE(
            capture().IsInBottleBoundary(static_cast<unsigned char>(team), {inside.x, inside.y, size[5]}));
    }
    EXPECT_EQ(Map29::teamBottleIndex[0], 4);
    EXPECT_EQ(Map29::teamBottleIndex[1], 6);
    EXPECT_EQ(RowsIn(Cloud::MapData::GetMapBaseObjects(27)), Range(4, 10));
    EXPECT_EQ(RowsIn(Cloud::MapData::GetMapCollisionObjects(27)), Range(0, 60));
    EXPECT_FALSE(Map29::CheckAIJumpCondition(UserInfor()));
}

// The box faces of slot 24 are strict too: x = -253 is outside team 0's box.
TEST_F(CaptureMapsTest, Slot24BoxesAndCanHomesAreStoredOnce)
{
    Cloud::MapData::SetMapType(24);
    EXPECT_FALSE(capture().IsInBottleBoundary(0, {-253, 55, 0}));
    EXPECT_TRUE(capture().IsInBottleBoundary(0, {-252.9f, 55, 0}));
    EXPECT_FALSE(capture().IsInBottleBoundary(1, {-240, 55, 0}));
    EXPECT_EQ(Map16::GetSarnCanPos(0, 0), pf::Float3(242.2f, 19.2f, -60.6f));
    EXPECT_EQ(Map16::GetSarnCanPos(1, 3), pf::Float3(-242.2f, 19.2f, 60.6f));
    EXPECT_EQ(&Map16::GetSarnCanPos(1, 3), &Map16::GetSarnCanPos(1, 3));
    EXPECT_EQ(Map29::GetSarnCanPos(1, 2), pf::Float3(-162, 0, -106));
    EXPECT_EQ(&Map29::GetSarnCanPos(1, 2), &Map29::GetSarnCanPos(1, 2));
    EXPECT_EQ(Map16::GetSarnBottleSize(0), Map16::GetSarnBottleSize(0));
}

// A second load builds nothing and binds the slot's own bottles again, also after the other capture map
// bound its own; a reset before any build leaves the mode's bottles alone.
TEST_F(CaptureMapsTest, ASecondLoadBindsTheSameBottlesAgain)
{
    const std::vector<MapObject*> slot3 = Load(3);
    pf::ModelNode* slot3Bottles[2] = {capture().GetSarnSprite(0), capture().GetSarnSprite(1)};
    ASSERT_NE(slot3Bottles[0], nullptr);
    Map16::Reset();
    Map29::Reset();
    EXPECT_EQ(capture().GetSarnSprite(0), slot3Bottles[0]);
    EXPECT_EQ(capture().GetSarnSprite(1), slot3Bottles[1]);

    const std::vector<MapObject*> slot24 = Load(24);
    EXPECT_EQ(Map16::teamBottleIndex[0], 5);
    EXPECT_EQ(Map16::teamBottleIndex[1], 2);
    const std::vector<MapObject*> slot27 = Load(27);
    const std::size_t children = m_pLayer->getChildrenCount();
    const struct
    {
        unsigned char slot;
        const std::vector<MapObject*>& objects;
        int rows[2];
    } maps[] = {{24, slot24, {5, 2}}, {27, slot27, {4, 6}}, {24, slot24, {5, 2}}};
    for (const auto& m : maps)
    {
        SCOPED_TRACE(int(m.slot));
        EXPECT_EQ(Load(m.slot), m.objects);
        EXPECT_EQ(m_pLayer->getChildrenCount(), children);
        EXPECT_EQ(capture().GetSarnSprite(0), m.objects[m.rows[0]]->m_pSpr3d);
        EXPECT_EQ(capture().GetSarnSprite(1), m.objects[m.rows[1]]->m_pSpr3d);
        EXPECT_EQ(m.objects[m.rows[1]]->m_pSpr3d->getColor(), pf::Rgb8::TORMO);
    }
    EXPECT_EQ(Cloud::MapData::GetMapPlacedObjects(24)->GetCount(), 6u);
    EXPECT_EQ(Cloud::MapData::GetMapPlacedObjects(27)->GetCount(), 4u);
}

} // namespace
