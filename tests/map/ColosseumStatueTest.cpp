// The statue arena's statues on a fixture slot 29 built through the builder seam: standing, destroyed
// at once or already dead, the collapse timer, the turn drawn from the shared generator, an unbound
// statue, and the registry making them.
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Hero/CEntityObjectMgr.h"
#include "Map/ColosseumStatueObject.h"
#include "Map/GridMap.h"
#include "Map/Map22.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/UtilMap.h"
#include "System/MapLoadSystem.h"
#include "System/MapWayPointMgr.h"
#include "UtilFunction/UtilMath.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr unsigned char kSlot = 29;
constexpr int kStatues = ColosseumStatueObject::kStatueCount;
constexpr int kRows = kStatues + 1; // the statues, then a floor

// Fixture that builds slot 29 from its own tables: the statues in a row along x, then one floor
// row. Map22::statues then holds the map models by number, and each test hands such a number to
// Setup on a ColosseumStatueObject, which has a model of its own, and checks which of the two
// models is shown and solid.
class ColosseumStatueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Cloud::MapData::Init();
        Cloud::MapData::SetAmbientLight(nullptr);
        Cloud::CameraData::Init();
        Cloud::GameData::SetIsOptimizeTest(true);
        Cloud::MapData::SetMode(1);
        m_layer = pf::LayerNode::create();
        m_layer->retain();
        Cloud::MapData::SetLayer(m_layer);
        KV_WAY_POINT::MapWayPointMgr::GetOrCreate()->Init();

        // File names count from 1 and rows from 0, so row 17 is map22_statue18_cam.c3b.
        for (int row = 0; row < kStatues; ++row)
            m_names.push_back("map22_statue" + std::to_string(row + 1) + "_cam.c3b");
        m_names.push_back("map22_t1_mesh1_cam_b.c3b");
        // The pointers are taken only once m_names is complete: a later push_back could move the
        // strings and leave c_str() pointers dangling.
        for (const std::string& name : m_names)
            m_namePointers.push_back(name.c_str());
        for (int row = 0; row < kRows; ++row)
        {
            m_positions[row] = pf::Float3(static_cast<float>(row) * 40.0f, 0.0f, 0.0f);
            m_camCollision[row] = true;
        }
        // Only the last row, the floor, is a base row.
        m_isBase[kStatues] = true;
        // The builder must be set before LoadMap, which runs it. It captures this fixture, so
        // TearDown has to reset the builders before the fixture goes away.
        MapLoadSystem::SetSlotBuilder(kSlot,
                                      [this](unsigned char slot)
                                      {
                                          // Map22::statues is global; without the clear, a second
                                          // build would append to the old pointers and the numbers
                                          // would no longer match the rows.
                                          Map22::statues.clear();
                                          MapLoadSystem::CreateMapObjects(
                                              slot, kRows, m_namePointers.data(), m_angles, m_positions,
                                              m_skipOpacity, m_isBase, m_skipCollision, m_camCollision,
                                              [this](MapObject* object, int row)
                                              {
                                                  // The floor's name has no "statue" in it, so it
                                                  // stays out of the list and the count checked after
                                                  // the load is exactly kStatues.
                                                  if (m_names[row].find("statue") != std::string::npos)
                                                      Map22::statues.push_back(object);
                                              });
                                      });
        MapLoadSystem::LoadMap(kSlot);
        ASSERT_EQ(Map22::statues.size(), static_cast<std::size_t>(kStatues));
    }

    // Undoes SetUp's global state. The registry's entities go first, while the map and the layer
    // they were made on still exist, and the last release balances the retain in SetUp.
    void TearDown() override
    {
        g_EntityObjectManager.Release();
        // Drops the pointers before the map objects behind them are removed.
        Map22::statues.clear();
        UtilMap::RemoveAllMapDatas();
        MapLoadSystem::ResetSlotBuilders();
        for (int slot = 0; slot < Cloud::MapData::kMapSlotCount; ++slot)
            Cloud::MapData::GetGridMap(static_cast<unsigned char>(slot))->clear();
        Cloud::MapData::SetLayer(nullptr);
        Cloud::CameraData::Init();
        Cloud::GameData::SetIsOptimizeTest(false);
        Cloud::MapData::SetMapType(0);
        m_layer->release();
    }

    static bool InCollisionList(const MapObject* object)
    {
        return Cloud::MapData::GetMapCollisionObjects(kSlot)->Find(object) != nullptr;
    }

    // Whether any cell of the slot's grid still lists the object.
    static bool InGrid(const MapObject* object)
    {
        const GridMap* grid = Cloud::MapData::GetGridMap(kSlot);
        for (int row = 0; row < grid->getRowCount(); ++row)
            for (int column = 0; column < grid->getColCount(); ++column)
                for (const MapObject* listed : grid->getCell(row, column)->m_listObjects)
                    if (listed == object)
                        return true;
        return false;
    }

    // Makes a statue that the fixture owns through m_statues, so tests use the plain pointer and
    // never delete it. If Create returns null, the stored unique_ptr is empty and Deleter isn't
    // called.
    ColosseumStatueObject* MakeStatue()
    {
        ColosseumStatueObject* statue = ColosseumStatueObject::Create(m_layer);
        m_statues.emplace_back(statue);
        return statue;
    }

    // Release has to run before delete, which a plain unique_ptr would not do.
    struct Deleter
    {
        void operator()(ColosseumStatueObject* statue) const
        {
            statue->Release();
            delete statue;
        }
    };

    pf::test::Rig m_rig;
    pf::LayerNode* m_layer = nullptr;
    std::vector<std::string> m_names;
    std::vector<const char*> m_namePointers;
    float m_angles[kRows] = {};
    pf::Float3 m_positions[kRows];
    bool m_skipOpacity[kRows] = {};
    bool m_isBase[kRows] = {};
    bool m_skipCollision[kRows] = {};
    bool m_camCollision[kRows] = {};
    // Declared last and so destroyed first: the statues are released after TearDown but before
    // m_rig is gone.
    std::vector<std::unique_ptr<ColosseumStatueObject, Deleter>> m_statues;
};

TEST_F(ColosseumStatueTest, StandingStatueLeavesTheMapModelShownAndSolid)
{
    ColosseumStatueObject* statue = MakeStatue();
    ASSERT_NE(statue, nullptr);
    EXPECT_EQ(statue->GetHP(), 3000);
    EXPECT_EQ(statue->GetMaxHP(), 3000);
    EXPECT_EQ(statue->GetType(), ENTITY_OBJECT_COLOSSEUM_STATUE);
    // No map model is bound before Setup, which the index shows as -1.
    EXPECT_EQ(statue->GetStatueIndex(), -1);
    // Never attacked, healed or shown hurt: its end comes from the server alone.
    EXPECT_FALSE(statue->IsAttackable());
    EXPECT_FALSE(statue->IsAbleToGetHealed());
    EXPECT_FALSE(statue->NeedPlayHurtSprite());
    EXPECT_TRUE(statue->IsSameTeam(nullptr));

    MapObject* map = Map22::statues[17];
    statue->Setup(17, false);
    // The index kept is the map object's m_nIndex, not the number given to Setup; CaptureMapsTest
    // reads m_nIndex as row plus one.
    EXPECT_EQ(statue->GetStatueIndex(), map->m_nIndex);
    EXPECT_EQ(statue->GetStatueNode(), map->m_pSpr3d);
    EXPECT_EQ(statue->GetStatueState(), ColosseumStatueObject::kStanding);
    // Setup already makes the statue's own model but keeps it hidden while the map model stands,
    // so the two are never drawn over each other.
    ASSERT_NE(statue->GetSprite3D(), nullptr);
    EXPECT_FALSE(statue->GetSprite3D()->isVisible());
    EXPECT_EQ(statue->GetSprite3D()->getParent(), m_layer);
    EXPECT_EQ(statue->GetSprite3D()->getPosition3D(), pf::Float3(0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(statue->GetSprite3D()->getScaleX(), 0.32f);
    EXPECT_TRUE(map->m_pSpr3d->isVisible());
    EXPECT_TRUE(map->m_bCamCollision);
    EXPECT_TRUE(InCollisionList(map));
    EXPECT_TRUE(InGrid(map));

    ColosseumStatueObject* first = MakeStatue();
    first->Setup(0, false);
    const pf::Float3 at = first->GetSprite3D()->getPosition3D();
    // The fixture puts row 0 at x = 0, so this place doesn't come from the map object's position.
    // At the scale of 0.32 it equals -360 model units.
    EXPECT_NEAR(at.x, -115.2f, 1e-4f);
    EXPECT_EQ(at.y, 0.0f);
    EXPECT_EQ(at.z, 0.0f);
    EXPECT_EQ(first->GetSprite3D()->getRotation3D(), pf::Float3());
}

TEST_F(ColosseumStatueTest, DestroyedStatueCollapsesAtOnceAndHidesAfterFiveSeconds)
{
    ColosseumStatueObject* statue = MakeStatue();
    MapObject* map = Map22::statues[3];
    MapObject* neighbour = Map22::statues[4];
    statue->Setup(3, true);
    EXPECT_EQ(statue->GetStatueState(), ColosseumStatueObject::kCollapsing);
    EXPECT_FALSE(map->m_pSpr3d->isVisible());
    EXPECT_FALSE(map->m_bCamCollision);
    EXPECT_FALSE(InCollisionList(map));
    EXPECT_FALSE(InGrid(map));
    EXPECT_TRUE(InCollisionList(neighbour) && InGrid(neighbour)) << "only its own statue leaves";
    pf::ModelNode* own = statue->GetSprite3D();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isVisible());
    // The one running action is the collapse playing on the statue's own model.
    EXPECT_EQ(own->getRunningActionCount(), 1u);

    // 149 steps of 1/30 s stay short of 5 s; the 150th reaches it.
    for (int step = 0; step < 149; ++step)
        statue->OnUpdate(1.0f / 30.0f);
    EXPECT_TRUE(own->isVisible());
    EXPECT_EQ(statue->GetStatueState(), ColosseumStatueObject::kCollapsing);
    // 150 steps of 1/30 s make 5 s; the extra 1e-4 keeps float rounding in the sum from ending
    // just below it.
    statue->OnUpdate(1.0f / 30.0f + 1e-4f);
    EXPECT_FALSE(own->isVisible());
    EXPECT_EQ(statue->GetStatueState(), ColosseumStatueObject::kDestroyed);

    // A later destroy message finds the collapse done: nothing starts again.
    const pf::Float3 turn = own->getRotation3D();
    // A restarted collapse would draw its turn again, and one draw could match the old turn by
    // chance. Eight draws would all match only about once in 256 runs.
    for (int i = 0; i < 8; ++i)
        statue->StartDestroyAction();
    EXPECT_FALSE(own->isVisible());
    EXPECT_EQ(own->getRotation3D(), turn);
    EXPECT_EQ(statue->GetStatueState(), ColosseumStatueObject::kDestroyed);
}

TEST_F(ColosseumStatueTest, DeadStatueWithoutTheFlagIsGoneAtOnce)
{
    ColosseumStatueObject* statue = MakeStatue();
    // The HP must be zero before Setup, which then goes straight to kDestroyed instead of
    // kCollapsing although the flag is false.
    statue->SetHP(0);
    MapObject* map = Map22::statues[24];
    statue->Setup(24, false);
    EXPECT_EQ(statue->GetStatueState(), ColosseumStatueObject::kDestroyed);
    EXPECT_FALSE(statue->GetSprite3D()->isVisible());
    EXPECT_FALSE(map->m_pSpr3d->isVisible());
    EXPECT_FALSE(InCollisionList(map));
    EXPECT_FALSE(InGrid(map));
    statue->StartDestroyAction();
    EXPECT_FALSE(statue->GetSprite3D()->isVisible()) << "no collapse after the end";
}

TEST_F(ColosseumStatueTest, CollapseTurnFollowsTheSharedGenerator)
{
    bool seen[2] = {false, false};
    for (std::uint32_t seed = 1; seed <= 20 && !(seen[0] && seen[1]); ++seed)
    {
        // The draw is made here first to learn its parity, then the same seed is set again so that
        // Setup draws the same number: odd turns the statue by 180 degrees, even leaves it at 0.
        // Another shared draw ahead of the turn in Setup would break this.
        pf::Random::Get().SeedShared(seed);
        const bool odd = UtilMath::RandomValue(0u, 100u) % 2 == 1;
        pf::Random::Get().SeedShared(seed);
        ColosseumStatueObject* statue = MakeStatue();
        // Seeds 1 to 20 pick rows 1 to 20, so each round collapses a map statue that is still
        // standing.
        statue->Setup(static_cast<int>(seed % kStatues), true);
        EXPECT_EQ(statue->GetSprite3D()->getRotation3D(),
                  odd ? pf::Float3(0.0f, 180.0f, 0.0f) : pf::Float3(0.0f, 0.0f, 0.0f))
            << seed;
        seen[odd ? 1 : 0] = true;
    }
    // Without this the test could pass having met only one of the two turns.
    EXPECT_TRUE(seen[0] && seen[1]) << "both turns met";
}

TEST_F(ColosseumStatueTest, UnboundStatueTouchesNoMapModel)
{
    const std::uint64_t solid = Cloud::MapData::GetMapCollisionObjects(kSlot)->GetCount();
    // The numbers just outside either end of the valid range 0 to kStatues - 1.
    for (int number : {-1, kStatues})
    {
        ColosseumStatueObject* statue = MakeStatue();
        statue->Setup(number, false);
        EXPECT_EQ(statue->GetStatueIndex(), -1) << number;
        EXPECT_EQ(statue->GetSprite3D(), nullptr);
        // With no model bound the state still moves on to kCollapsing; only the map stays as it
        // was.
        statue->StartDestroyAction();
        EXPECT_EQ(statue->GetStatueState(), ColosseumStatueObject::kCollapsing);
    }
    EXPECT_EQ(Cloud::MapData::GetMapCollisionObjects(kSlot)->GetCount(), solid);
    for (const MapObject* map : Map22::statues)
        EXPECT_TRUE(map->m_pSpr3d->isVisible());
}

TEST_F(ColosseumStatueTest, RegistryMakesStatuesForKind15)
{
    // The registry owns this statue and TearDown releases it there, so it must not go into
    // m_statues as well.
    CEntityObject* object =
        g_EntityObjectManager.CreateEntityObject(7, ENTITY_OBJECT_COLOSSEUM_STATUE, m_layer);
    auto* statue = dynamic_cast<ColosseumStatueObject*>(object);
    ASSERT_NE(statue, nullptr);
    EXPECT_EQ(statue->GetHP(), 3000);
    statue->Setup(5, false);
    // A destroy message keeps the statue registered: it collapses in place.
    statue->Destroy();
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(7), statue);
    EXPECT_EQ(statue->GetStatueState(), ColosseumStatueObject::kCollapsing);
}

} // namespace
