// The museum: its frames' boxes trimmed to their canvases in every mode, and in the spray mode each frame
// registered with the mode under a curtain of its own, the curtains handed to the mode's layer.
#include "Map/Map26.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/GridMap.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/UtilMap.h"
#include "Mode/ModeMgr.h"
#include "System/MapLoadSystem.h"
#include "System/MapWayPointMgr.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// Loads one museum slot and checks three results that depend on each other: the table rows, the
// trimmed frame boxes, and the frames and curtains registered with the spray mode. The fixture
// chooses mode 16 before a load, because the build looks at the mode to decide whether curtains
// are made and frames registered. Building fills the static curtain arrays and the mode's two
// frame lists, and a later Load of the mode puts the curtains on its layer. Box checks compare a
// built row with a fresh model of the same file that was placed but never trimmed.
const char* const kCentreByIndex[] = {"frame02_2.c3b", "frame02_3.c3b", "frame02_4.c3b", "frame02_5.c3b",
                                      "frame02_7.c3b", "frame02_8.c3b", "frame02_6.c3b", "frame02_1.c3b"};

// Fixture for the museum in the spray mode. Tests that need another mode set it before they load,
// since changing it afterwards does not alter a built slot.
class Map26Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Cloud::MapData::Init();
        Cloud::MapData::SetAmbientLight(nullptr);
        Cloud::CameraData::Init();
        Cloud::GameData::SetIsOptimizeTest(false);
        Cloud::MapData::SetMode(16);
        m_pLayer = pf::LayerNode::create();
        m_pLayer->retain();
        Cloud::MapData::SetLayer(m_pLayer);
        KV_WAY_POINT::MapWayPointMgr::GetOrCreate()->Init();
    }

    void TearDown() override
    {
        // The mode's lists point to the map's frame models, so they are emptied here before the
        // maps are removed.
        spray().Release();
        UtilMap::RemoveAllMapDatas();
        for (int slot = 0; slot < Cloud::MapData::kMapSlotCount; ++slot)
            Cloud::MapData::GetGridMap(static_cast<unsigned char>(slot))->clear();
        Cloud::MapData::SetLayer(nullptr);
        Cloud::CameraData::Init();
        Cloud::MapData::SetMapType(0);
        Cloud::MapData::SetMode(0);
        m_pLayer->release();
    }

    static Mode::Spray& spray() { return *Mode::Mgr::GetSpray(); }

    // Relies on the object list keeping table order, so a row number is also a list position. The
    // slot must be loaded first.
    static MapObject* Row(int row)
    {
        return static_cast<MapObject*>(Cloud::MapData::GetMapObjects(Map26::kSlot)->GetAt(row));
    }

    // The box the row's model would have untrimmed: the same file placed as the map places it.
    static pf::Box3 UntrimmedBox(int row)
    {
        // The reference frees the model when the function ends, and the box is returned by value,
        // so nothing of this extra model outlives the call or reaches the layer.
        pf::Ref<pf::ModelNode> model(pf::ModelNode::create(Map26::meshNames[row]));
        UtilMap::TransformMapObject(model.get(), 0.0f, Map26::positions[row], pf::Float3());
        return model->getWorldBox();
    }

    // What the row's box lost on each side, after the model joined the layer.
    static pf::Float3 Lost(int row)
    {
        const pf::Box3 box = Row(row)->m_pSpr3d->getWorldBox();
        const pf::Box3 whole = UntrimmedBox(row);
        // Just the minimum side is returned, so this first makes sure that x lost as much on the
        // far side. A box that was shifted instead of trimmed fails here.
        EXPECT_NEAR(whole.max.x - box.max.x, box.min.x - whole.min.x, 1e-4f) << "row " << row;
        return box.min - whole.min;
    }

    // Margins are given per side: a margin of 2 in x makes the box 4 narrower.
    static void ExpectLost(int row, const pf::Float3& margins)
    {
        const pf::Float3 lost = Lost(row);
        EXPECT_NEAR(lost.x, margins.x, 1e-4f) << "row " << row;
        EXPECT_NEAR(lost.y, margins.y, 1e-4f) << "row " << row;
        EXPECT_NEAR(lost.z, margins.z, 1e-4f) << "row " << row;
    }

    pf::test::Rig m_rig;
    pf::LayerNode* m_pLayer = nullptr;
};

TEST_F(Map26Test, TheTablesHoldTheHallAndItsFrames)
{
    for (int r = 0; r < 20; ++r)
        EXPECT_EQ(std::string(Map26::meshNames[r]), "frame01_" + std::to_string(r + 1) + ".c3b");
    EXPECT_STREQ(Map26::meshNames[20], "map26_t1_x.c3b");
    // The numbers run downwards: row 21 is mesh 40 and row 59 is mesh 2. Mesh 1 is the base in row
    // 60.
    for (int r = 21; r < 60; ++r)
        EXPECT_EQ(std::string(Map26::meshNames[r]), "map26_t1_mesh" + std::to_string(61 - r) + "_cam.c3b");
    EXPECT_STREQ(Map26::meshNames[60], "map26_t1_mesh1_b.c3b");
    const int centreRows[] = {61, 62, 63, 64, 65, 66, 67, 68};
    // The centre frames' file numbers do not follow their rows: row 65 holds frame02_7 and row 68
    // holds frame02_1. Lookups by file number would therefore hit the wrong row.
    for (int k = 0; k < 8; ++k)
        EXPECT_STREQ(Map26::meshNames[centreRows[k]], kCentreByIndex[k]);
    for (int r = 0; r < Map26::kObjectCount; ++r)
    {
        SCOPED_TRACE(r);
        EXPECT_EQ(Map26::angles[r], 0.0f);
        EXPECT_FALSE(Map26::skipOpacity[r]);
        EXPECT_EQ(Map26::isBase[r], r == 60);
        // The one row without collision, which is why the built slot has 69 objects but 68
        // colliders.
        EXPECT_EQ(Map26::skipCollision[r], r == 20);
        EXPECT_TRUE(Map26::camCollision[r]);
        const pf::Float3& p = Map26::positions[r];
        EXPECT_TRUE(p.x >= -282.5f && p.x <= 282.5f && p.y >= -232.5f && p.y <= 232.5f && p.z >= -100.0f &&
                    p.z <= 0.0f);
        // The table's z becomes the scene height, so the side frames all hang at about 23.24763 *
        // 0.32 = 7.439.
        if (r < 20)
        {
            EXPECT_NEAR(p.z, -23.24763f, 2e-5f);
        }
    }
    EXPECT_EQ(Map26::positions[0], pf::Float3(-96.334724f, -25.043247f, -23.247633f));
    EXPECT_EQ(Map26::positions[10], pf::Float3(96.33472f, 25.043272f, -23.247627f));
    EXPECT_EQ(Map26::positions[21], pf::Float3(0, 0, -100));
    EXPECT_EQ(Map26::positions[68], pf::Float3(-19, -7.500408f, -23.000042f));
    // The ten pairs of side frames a half turn apart.
    const int pairs[][2] = {{0, 10}, {1, 12}, {2, 13}, {3, 14}, {4, 15},
                            {5, 16}, {6, 17}, {7, 18}, {8, 19}, {9, 11}};
    for (const auto& pair : pairs)
    {
        const pf::Float3& a = Map26::positions[pair[0]];
        const pf::Float3& b = Map26::positions[pair[1]];
        EXPECT_NEAR(a.x, -b.x, 1e-4f) << pair[0];
        EXPECT_NEAR(a.y, -b.y, 1e-4f) << pair[0];
    }
}

TEST_F(Map26Test, TheBuildVisitsEveryRowAndCurtainsTheTwentyEightFrames)
{
    std::vector<int> rows;
    std::vector<int> curtained;
    // Counts the filled entries of both curtain arrays. A rise across one call shows that the row
    // of that call made a curtain.
    auto made = []
    {
        int n = 0;
        for (pf::ModelNode* c : Map26::curtains)
            n += c != nullptr;
        for (pf::ModelNode* c : Map26::centerCurtains)
            n += c != nullptr;
        return n;
    };
    // The arrays are static. An entry left over from earlier would be overwritten without raising
    // the count, and its row would be missed.
    for (auto& c : Map26::curtains)
        c = nullptr;
    for (auto& c : Map26::centerCurtains)
        c = nullptr;
    // Calls the builder directly in place of LoadMap, so the test can wrap the museum's per-row
    // step and see each row as it is handled.
    MapLoadSystem::CreateMapObjects(Map26::kSlot, Map26::kObjectCount, Map26::meshNames, Map26::angles,
                                    Map26::positions, Map26::skipOpacity, Map26::isBase, Map26::skipCollision,
                                    Map26::camCollision,
                                    [&](MapObject* object, int row)
                                    {
                                        rows.push_back(row);
                                        const int before = made();
                                        Map26::DoExtraProcess(object, row);
                                        if (made() > before)
                                            curtained.push_back(row);
                                    });
    ASSERT_EQ(rows.size(), 69u);
    for (int r = 0; r < 69; ++r)
        EXPECT_EQ(rows[r], r);
    std::vector<int> expected;
    for (int r = 0; r < 20; ++r)
        expected.push_back(r);
    for (int r = 61; r < 69; ++r)
        expected.push_back(r);
    // Twenty side rows and eight centre rows, in build order. The hall rows 20 to 60 between them
    // must make none.
    EXPECT_EQ(curtained, expected);
}

TEST_F(Map26Test, TheSprayModeGetsEveryFrameInOrderWithItsCurtainAndDirection)
{
    MapLoadSystem::LoadMap(Map26::kSlot);
    EXPECT_EQ(Cloud::MapData::GetMapObjects(Map26::kSlot)->GetCount(), 69);
    EXPECT_EQ(Cloud::MapData::GetMapCollisionObjects(Map26::kSlot)->GetCount(), 68);
    ASSERT_EQ(spray().GetFineArtCount(false), 20u);
    ASSERT_EQ(spray().GetFineArtCount(true), 8u);
    // Yaw in degrees for each side frame, by row. Paired frames differ by 180, such as row 2 at 90
    // and row 13 at 270.
    const float sideYaws[] = {0,   180, 90, 90,  90,  0,   0,   0,   180, 270,
                              180, 90,  0,  270, 270, 270, 180, 180, 180, 0};
    for (unsigned char i = 0; i < 20; ++i)
    {
        SCOPED_TRACE(int(i));
        const Mode::fineArt& frame = *spray().GetFineArt(i, false);
        EXPECT_EQ(frame.pFrame, Row(i)->m_pSpr3d);
        EXPECT_EQ(frame.pFrame->getFile(), "frame01_" + std::to_string(i + 1) + ".c3b");
        ASSERT_NE(frame.pCurtain, nullptr);
        EXPECT_EQ(frame.pCurtain, Map26::curtains[i]);
        EXPECT_EQ(frame.pCurtain->getFile(), "curtain01.c3b");
        // Curtains start hidden, so a frame shows its canvas until something makes its curtain
        // visible.
        EXPECT_FALSE(frame.pCurtain->isVisible());
        EXPECT_EQ(frame.pCurtain->getPosition3D(), frame.pFrame->getPosition3D());
        EXPECT_FLOAT_EQ(frame.pCurtain->getScale(), 0.32f);
        EXPECT_FLOAT_EQ(frame.pCurtain->getRotation3D().y, sideYaws[i]);
        EXPECT_EQ(frame.pCurtain->getCameraMask(), 2);
        EXPECT_EQ(frame.pCurtain->getLightMask(), 0u);
        EXPECT_EQ(frame.pFrame->getLightMask(), 0u);
        const float yaw = sideYaws[i] * 3.14159265f / 180.0f;
        // The normal is (sin yaw, 0, cos yaw): yaw 0 gives (0, 0, 1), 90 gives (1, 0, 0) and 270
        // gives (-1, 0, 0). The small tolerance absorbs the rounding of pi.
        EXPECT_NEAR(frame.vNormal.x, std::sin(yaw), 1e-6f);
        EXPECT_NEAR(frame.vNormal.z, std::cos(yaw), 1e-6f);
        EXPECT_EQ(frame.vNormal.y, 0.0f);
    }
    // Centre index k is object row 61 + k; the curtains are kept by centre slot, so "frame02_1.c3b"
    // (index 7) has curtain entry 4.
    const int slotOfIndex[] = {0, 1, 2, 3, 6, 7, 5, 4};
    for (unsigned char k = 0; k < 8; ++k)
    {
        SCOPED_TRACE(int(k));
        const Mode::fineArt& frame = *spray().GetFineArt(k, true);
        EXPECT_EQ(frame.pFrame, Row(61 + k)->m_pSpr3d);
        EXPECT_EQ(frame.pFrame->getFile(), kCentreByIndex[k]);
        EXPECT_EQ(frame.pCurtain, Map26::centerCurtains[slotOfIndex[k]]);
        // Centre curtains are 1.2 times the side ones: 0.32 * 1.2 = 0.384.
        EXPECT_FLOAT_EQ(frame.pCurtain->getScale(), 0.384f);
        EXPECT_FLOAT_EQ(frame.pCurtain->getRotation3D().y, k < 4 ? 0.0f : 180.0f);
        EXPECT_EQ(frame.vNormal, k < 4 ? pf::Float3(0, 0, 1) : pf::Float3(0, 0, -1));
        EXPECT_EQ(frame.pCurtain->getPosition3D(), frame.pFrame->getPosition3D());
    }
    EXPECT_EQ(spray().GetFineArt(7, true)->pCurtain, Map26::centerCurtains[4]);
    const pf::Float3 first = spray().GetFineArt(0, false)->pFrame->getPosition3D();
    // The same axis change as for other slots: table (x, y, z) lands at 0.32 * (x, -z, y), here
    // about (-30.827, 7.439, -8.014).
    EXPECT_NEAR(first.x, -96.334724f * 0.32f, 1e-4f);
    EXPECT_NEAR(first.y, 23.247633f * 0.32f, 1e-4f);
    EXPECT_NEAR(first.z, -25.043247f * 0.32f, 1e-4f);

    // The mode's load hands the 28 curtains to its layer, the centre ones first, and takes the canvases
    // from the first side frame.
    const std::size_t before = m_pLayer->getChildrenCount();
    spray().Load(m_pLayer, 1.0f);
    ASSERT_EQ(m_pLayer->getChildrenCount(), before + 28);
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(m_pLayer->getChildren()[before + t], Map26::centerCurtains[t]);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(m_pLayer->getChildren()[before + 8 + i], Map26::curtains[i]);
    EXPECT_EQ(Mode::frameMat1, "museum_frame_sarn.png");
}

// The frames' boxes lose their margins by the way they face, as every reader sees them once the
// models have joined the layer.
TEST_F(Map26Test, FrameBoxesAreTrimmedByTheirFacingInEveryMode)
{
    // A frame loses 2 on each side across its face and in height, but 0.15 along the way it faces.
    // Yaw 90 or 270 turns that thin direction from z to x.
    const pf::Float3 facingZ(2, 2, 0.15f), facingX(0.15f, 2, 2);
    for (unsigned char mode : {16, 1})
    {
        SCOPED_TRACE(int(mode));
        Cloud::MapData::SetMode(mode);
        MapLoadSystem::LoadMap(Map26::kSlot);
        ExpectLost(0, facingZ);  // yaw 0
        ExpectLost(1, facingZ);  // yaw 180
        ExpectLost(2, facingX);  // yaw 90
        ExpectLost(9, facingX);  // yaw 270
        ExpectLost(10, facingZ); // "frame01_11.c3b", not "frame01_1.c3b"'s
        ExpectLost(19, facingZ);
        for (int row = 61; row < 69; ++row)
            ExpectLost(row, facingZ);
        // One row from each kind of facing and from both frame groups. The light mask is cleared
        // in both modes, so it does not depend on the curtains.
        for (int row : {0, 9, 61, 68})
            EXPECT_EQ(Row(row)->m_pSpr3d->getLightMask(), 0u);
        // The hall itself is left as the framework made it.
        ExpectLost(60, pf::Float3());
        ExpectLost(21, pf::Float3());
        // Without this the second pass would find the slot already built and measure the first
        // mode's boxes again.
        UtilMap::RemoveAllMapDatas();
        spray().Release();
    }
}

TEST_F(Map26Test, OtherModesRegisterNothingAndMakeNoCurtains)
{
    Cloud::MapData::SetMode(1);
    MapLoadSystem::LoadMap(Map26::kSlot);
    EXPECT_EQ(Cloud::MapData::GetMapObjects(Map26::kSlot)->GetCount(), 69);
    EXPECT_EQ(spray().GetFineArtCount(false), 0u);
    EXPECT_EQ(spray().GetFineArtCount(true), 0u);
    for (pf::ModelNode* curtain : Map26::curtains)
        EXPECT_EQ(curtain, nullptr);
    for (pf::ModelNode* curtain : Map26::centerCurtains)
        EXPECT_EQ(curtain, nullptr);
    // Curtains of a battle gone are never touched again.
    const std::size_t before = m_pLayer->getChildrenCount();
    // With both arrays empty the call must add nothing to the layer, so null entries have to be
    // skipped.
    Map26::RegisterObject(*m_pLayer);
    EXPECT_EQ(m_pLayer->getChildrenCount(), before);
}

TEST_F(Map26Test, ShownAgainTheMuseumMakesAndTrimsNothingAgain)
{
    MapLoadSystem::LoadMap(Map26::kSlot);
    // A copy, taken before the slot is hidden. A reference could follow the model and would then
    // compare the box with itself.
    const pf::Box3 box = Row(9)->m_pSpr3d->getWorldBox();
    pf::ModelNode* curtain = Map26::curtains[9];
    pf::ModelNode* centre = Map26::centerCurtains[4];
    // Another slot shown in between hides the museum without moving its frames.
    MapLoadSystem::LoadMap(4);
    MapLoadSystem::LoadMap(Map26::kSlot);
    EXPECT_EQ(Cloud::MapData::GetMapObjects(Map26::kSlot)->GetCount(), 69);
    // The counts must stay at 20 and 8, not double, since a frame registered twice would shift the
    // indices after it.
    EXPECT_EQ(spray().GetFineArtCount(false), 20u);
    EXPECT_EQ(spray().GetFineArtCount(true), 8u);
    EXPECT_EQ(Map26::curtains[9], curtain);
    EXPECT_EQ(Map26::centerCurtains[4], centre);
    // Exact comparison: trimming row 9 a second time would move its minimum by another 0.15 in x
    // and 2 in y and z.
    EXPECT_EQ(Row(9)->m_pSpr3d->getWorldBox().min, box.min);
    EXPECT_EQ(Row(9)->m_pSpr3d->getWorldBox().max, box.max);
}

// Without the curtain model the frames are registered all the same, each keeping its index, and the
// layer gets no curtain.
TEST_F(Map26Test, AFrameWithoutItsCurtainKeepsItsIndex)
{
    // Has to come before the load, because the curtains are created while the rows are built.
    pf::ModelBook::Get().MarkMissing("curtain01.c3b");
    pf::SysLog::Get().Clear();
    MapLoadSystem::LoadMap(Map26::kSlot);
    ASSERT_EQ(spray().GetFineArtCount(false), 20u);
    ASSERT_EQ(spray().GetFineArtCount(true), 8u);
    // Had frames without a curtain been left out, the lists would be empty. Each keeps its place
    // with a null curtain, so users of the list must test that pointer.
    EXPECT_EQ(spray().GetFineArt(9, false)->pFrame->getFile(), "frame01_10.c3b");
    EXPECT_EQ(spray().GetFineArt(7, true)->pFrame->getFile(), "frame02_1.c3b");
    EXPECT_EQ(spray().GetFineArt(9, false)->pCurtain, nullptr);
    EXPECT_TRUE(pf::SysLog::Get().Contains("curtain01.c3b cannot be loaded; frame01_10.c3b has no curtain"));
    // The trimming does not depend on the curtain: row 9 still loses the full margins of a frame
    // facing along x.
    ExpectLost(9, pf::Float3(0.15f, 2, 2));
    const std::size_t before = m_pLayer->getChildrenCount();
    spray().Load(m_pLayer, 1.0f);
    // With 28 null curtains the mode's load must skip each one and leave the layer's child count
    // as it was.
    EXPECT_EQ(m_pLayer->getChildrenCount(), before);
}

} // namespace
