// The museum built from the sample map book: its frames registered with the spray mode, each with its
// curtain, and the curtains handed to the mode's layer.
#include "Map/Map26.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/ArenaSampleData.h"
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

#include <string>

namespace
{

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
        spray().Release();
        UtilMap::RemoveAllMapDatas();
        for (int slot = 0; slot < Cloud::MapData::kMapSlotCount; ++slot)
            Cloud::MapData::GetGridMap(static_cast<unsigned char>(slot))->clear();
        ArenaSampleData::Reset();
        Cloud::MapData::SetLayer(nullptr);
        Cloud::CameraData::Init();
        Cloud::MapData::SetMapType(0);
        Cloud::MapData::SetMode(0);
        m_pLayer->release();
    }

    static Mode::Spray& spray() { return *Mode::Mgr::GetSpray(); }

    pf::test::Rig m_rig;
    pf::LayerNode* m_pLayer = nullptr;
};

TEST_F(Map26Test, TheSprayModeGetsEveryFrameInOrderWithItsCurtainAndNormal)
{
    MapLoadSystem::LoadMap(Map26::kSlot);
    ASSERT_EQ(spray().GetFineArtCount(false), 20u);
    ASSERT_EQ(spray().GetFineArtCount(true), 8u);
    for (unsigned char i = 0; i < 20; ++i)
    {
        const Mode::fineArt& frame = *spray().GetFineArt(i, false);
        EXPECT_EQ(frame.pFrame->getFile(), "frame01_" + std::to_string(i + 1) + ".c3b");
        EXPECT_EQ(frame.pCurtain, Map26::curtains[i]);
        EXPECT_FALSE(frame.pCurtain->isVisible());
        EXPECT_EQ(frame.pCurtain->getPosition3D(), frame.pFrame->getPosition3D());
        EXPECT_FLOAT_EQ(frame.pCurtain->getScale(), 0.32f);
    }
    const char* centres[] = {"frame02_2.c3b", "frame02_3.c3b", "frame02_4.c3b", "frame02_5.c3b",
                             "frame02_7.c3b", "frame02_8.c3b", "frame02_6.c3b", "frame02_1.c3b"};
    for (unsigned char i = 0; i < 8; ++i)
    {
        const Mode::fineArt& frame = *spray().GetFineArt(i, true);
        EXPECT_EQ(frame.pFrame->getFile(), centres[i]);
        EXPECT_EQ(frame.pCurtain, Map26::centerCurtains[i]);
        EXPECT_FLOAT_EQ(frame.pCurtain->getScale(), 0.384f);
    }

    // Facing and turn: side frame 9 faces -x, centre frame 7 faces -z; the frame's table place is
    // turned into the world as every map row is.
    const Mode::fineArt& nine = *spray().GetFineArt(9, false);
    EXPECT_EQ(nine.vNormal, pf::Float3(-1, 0, 0));
    EXPECT_FLOAT_EQ(nine.pCurtain->getRotation3D().y, 270.0f);
    EXPECT_EQ(spray().GetFineArt(7, true)->vNormal, pf::Float3(0, 0, -1));
    const pf::Float3 first = spray().GetFineArt(0, false)->pFrame->getPosition3D();
    EXPECT_NEAR(first.x, -96.334724f * 0.32f, 1e-4f);
    EXPECT_NEAR(first.y, 23.24763f * 0.32f, 1e-4f);
    EXPECT_NEAR(first.z, -25.043247f * 0.32f, 1e-4f);
    EXPECT_EQ(Cloud::MapData::GetMapCollisionObjects(Map26::kSlot)->GetCount(), 28);

    // The mode's load hands the 28 curtains to its layer, the centre ones first.
    const std::size_t before = m_pLayer->getChildrenCount();
    spray().Load(m_pLayer, 1.0f);
    ASSERT_EQ(m_pLayer->getChildrenCount(), before + 28);
    EXPECT_EQ(m_pLayer->getChildren()[before], Map26::centerCurtains[0]);
    EXPECT_EQ(m_pLayer->getChildren()[before + 8], Map26::curtains[0]);
    EXPECT_EQ(Mode::frameMat1, "museum_frame_sarn.png");
}

TEST_F(Map26Test, OtherModesRegisterNothingAndMakeNoCurtains)
{
    Cloud::MapData::SetMode(1);
    MapLoadSystem::LoadMap(Map26::kSlot);
    EXPECT_EQ(Cloud::MapData::GetMapObjects(Map26::kSlot)->GetCount(), 28);
    EXPECT_EQ(spray().GetFineArtCount(false), 0u);
    EXPECT_EQ(spray().GetFineArtCount(true), 0u);
    for (pf::ModelNode* curtain : Map26::curtains)
        EXPECT_EQ(curtain, nullptr);
    // Curtains of a battle gone are never touched again.
    const std::size_t before = m_pLayer->getChildrenCount();
    Map26::RegisterObject(*m_pLayer);
    EXPECT_EQ(m_pLayer->getChildrenCount(), before);
}

TEST_F(Map26Test, ABadFrameEntryEndsItsList)
{
    ArenaSampleData::LoadFromText(R"({"Map26": {"sideFrames": [
        {"model": "frame01_1.c3b", "position": [0, 0, -23], "normal": [0, 0, 1]},
        {"model": "frame01_2.c3b", "position": [0, 0], "normal": [0, 0, 1]},
        {"model": "frame01_3.c3b", "position": [9, 0, -23], "normal": [1, 0, 0]}]}})");
    MapLoadSystem::LoadMap(Map26::kSlot);
    EXPECT_EQ(spray().GetFineArtCount(false), 1u);
    EXPECT_EQ(spray().GetFineArtCount(true), 0u);
    EXPECT_TRUE(pf::SysLog::Get().Contains("the list ends there"));
    EXPECT_TRUE(pf::SysLog::Get().Contains("Map26.centerFrames missing"));
}

} // namespace
