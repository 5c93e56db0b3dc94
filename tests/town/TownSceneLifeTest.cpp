// The town's frame on the stage (fixed steps, clocks, HUD ticks, idling under a battle), its keys,
// the battle-royale draw filter, the map ray query and the camera collision in their grid and list
// forms on the fixture town, and the map objects' height levels.
#include "town/TownLifeFixture.h"

#include "Battle/GameScene.h"
#include "Cloud/NetData.h"
#include "Common/CPList.h"
#include "Events/EventMgr.h"
#include "Town/TownScene.h"
#include "UI/Lobby/UILobbyHUD.h"

#include "pf/Input.h"
#include "pf/Widgets.h"

#include <cmath>

using towntest::Fixture;
using towntest::TownLifeFixture;

namespace
{

class TownSceneLifeTest : public TownLifeFixture
{
};

// ---- The frame ----

TEST_F(TownSceneLifeTest, FrameTimeFeedsFixedUserSteps)
{
    struct Case
    {
        float dt;
        float motion;    // what one frame adds to a user's motion time
        float remainder; // frame time left for the next frame
    };
    const Case cases[] = {
        {0.25f, 0.1f, 0.0f}, // a long frame: one 0.1 s step, the rest dropped
        {0.05f, UpdateCounterSystem::kStepSeconds, 0.05f - UpdateCounterSystem::kStepSeconds},
        {0.01f, 0.0f, 0.01f}, // no step yet
    };
    UserInfor* me = Join(1001, 3, 0);
    ASSERT_NE(me, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dt);
        UpdateCounterSystem::Reset();
        me->fMotionTime = 0.0f;
        rig.Advance(c.dt);
        EXPECT_NEAR(me->fMotionTime, c.motion, 1e-5f);
        EXPECT_NEAR(UpdateCounterSystem::g_updateTime, c.remainder, 1e-5f);
    }
}

TEST_F(TownSceneLifeTest, TheTownClockRunsAtTwiceTheFrame)
{
    Cloud::GameData::SetTownTime(5.0f);
    rig.AdvanceFrames(3, 0.1f);
    EXPECT_NEAR(Cloud::GameData::GetTownTime(), 5.6f, 1e-5f) << "it starts from where it stood";
}

TEST_F(TownSceneLifeTest, HUDTicksOnTheSharedTimers)
{
    Cloud::NetData::SetLobbyOneSecondsUpdateTime(0.0f);
    Cloud::NetData::SetLobbyResetTime(0.0f);
    Calls().clear();
    rig.AdvanceFrames(25, 0.1f);
    EXPECT_EQ(Count("Ads.Refresh"), 2) << "event 16 past each second";
    EXPECT_EQ(Count("Profile.RefreshBoostTime"), 0) << "event 18 waits past 10 s";
    rig.AdvanceFrames(80, 0.1f);
    EXPECT_EQ(Count("Profile.RefreshBoostTime"), 1);
}

TEST_F(TownSceneLifeTest, ABattleFreezesTheTown)
{
    UserInfor* me = Join(1001, 3, 0);
    Cloud::GameData::SetTownTime(1.0f);
    Cloud::NetData::SetLobbyOneSecondsUpdateTime(0.0f);
    pf::Ref<GameScene> battle(new GameScene());
    battle->release();
    Cloud::MapData::SetGameScene(battle.get());
    me->fMotionTime = 0.0f;
    Calls().clear();
    rig.AdvanceFrames(20, 0.1f);
    Cloud::MapData::SetGameScene(nullptr);
    EXPECT_EQ(Cloud::GameData::GetTownTime(), 1.0f);
    EXPECT_EQ(me->fMotionTime, 0.0f);
    EXPECT_EQ(Count("Ads.Refresh"), 0);
    rig.Advance(0.1f);
    EXPECT_NEAR(Cloud::GameData::GetTownTime(), 1.2f, 1e-5f) << "popped: the town runs again";
}

// ---- Keys ----

// An activation whose answer never came (a lost reply, a connection gone) refuses later presses only
// until the town is entered again.
TEST_F(TownSceneLifeTest, EnteringTheTownForgetsALostActivationAnswer)
{
    EventMgr* events = EventMgr::getInstance();
    events->ClearEvents();
    EventInfor box;
    box.iEvent = 5;
    box.llStartTime = events->GetServerTime() - 10;
    box.llEndTime = events->GetServerTime() + 1000;
    events->AddEventList(box, true);
    ASSERT_TRUE(events->EventActive(static_cast<eEVENT_NAME>(5), true));
    EXPECT_FALSE(events->EventActive(static_cast<eEVENT_NAME>(5), true)) << "waits for the answer";
    Build();
    EXPECT_FALSE(events->IsActivationPending());
    EXPECT_TRUE(events->EventActive(static_cast<eEVENT_NAME>(5), true));
    events->ForgetPendingActivation();
    events->ClearEvents();
}

TEST_F(TownSceneLifeTest, BackHidesAShownMessageBoxOnly)
{
    auto* box = pf::Button::create();
    town->addChild(box, 5, TownScene::kTagMessageBox);
    box->setVisible(true);
    rig.KeyRelease(pf::KeyId::Back);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(Calls().empty());
    // A hidden box leaves the key to the registry, which takes nothing.
    rig.KeyRelease(pf::KeyId::Back);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(TownSceneLifeTest, EnterSendsTheHUDChat)
{
    auto* hud = UI<UILobbyHUD>(Tag::UILobbyHUD);
    hud->addChild(pf::TextInput::create(pf::Extent2(100, 30), pf::NineSliceImage::create()), 0, 1009);
    Calls().clear();
    rig.KeyRelease(pf::KeyId::Enter);
    EXPECT_EQ(Count("Town.editBoxReturn"), 1);
}

// ---- Draw filter ----

class TownDrawFilterTest : public TownLifeFixture
{
public:
    void SetUp() override
    {
        TownLifeFixture::SetUp();
        // The camera user stands to the side; the camera looks down -z from (0, 10, 100).
        watched = Join(1, 3, 0, {300, 0, 0});
        Cloud::CameraData::SetCameraUserInformation(watched);
        camera->setPosition3D({0, 10, 100});
        camera->lookAt({0, 10, 0}, {0, 1, 0});
        for (unsigned int k = 0; k < 30; ++k)
            near.push_back(Join(100 + k, 3, 0, {0, 0, -5.0f * static_cast<float>(k)}));
        beyond = Join(200, 3, 0, {-150, 0, -200}); // seen, but its squared distance passes the reach
        behind = Join(201, 3, 0, {0, 0, 200});     // near, behind the camera
        hidden = Join(202, 3, 0, {0, 0, -1});
        hidden->pCharModel->setVisible(false);
    }
    void TearDown() override
    {
        Cloud::MapData::SetMode(1);
        TownLifeFixture::TearDown();
    }
    static bool Drawn(const UserInfor* user) { return !user->pCharModel->isDrawFiltered(); }

    UserInfor* watched = nullptr;
    std::vector<UserInfor*> near;
    UserInfor* beyond = nullptr;
    UserInfor* behind = nullptr;
    UserInfor* hidden = nullptr;
};

TEST_F(TownDrawFilterTest, BattleRoyalDrawsTheFifteenNearestInView)
{
    Cloud::MapData::SetMode(6);
    watched->pCharModel->setDrawFiltered(true);
    town->UpdateDrawFilter();
    EXPECT_TRUE(Drawn(watched)) << "the camera user always";
    for (std::size_t k = 0; k < near.size(); ++k)
        EXPECT_EQ(Drawn(near[k]), k < 15) << "user " << k;
    EXPECT_FALSE(Drawn(beyond));
    EXPECT_FALSE(Drawn(behind));
    EXPECT_TRUE(Drawn(hidden)) << "a hidden model keeps its flag";

    // Mode 10 filters the same way; a user that left the range is not drawn however near.
    Cloud::MapData::SetMode(10);
    near[0]->bVisible = false;
    town->UpdateDrawFilter();
    EXPECT_FALSE(Drawn(near[0]));
    EXPECT_TRUE(Drawn(near[15])) << "the next one moves up";
}

TEST_F(TownDrawFilterTest, OtherModesChangeNoFlag)
{
    Cloud::MapData::SetMode(1);
    behind->pCharModel->setDrawFiltered(true);
    town->UpdateDrawFilter();
    EXPECT_TRUE(Drawn(near[20]));
    EXPECT_FALSE(Drawn(behind));
}

TEST_F(TownDrawFilterTest, TheFrameFiltersOnlyAfterAStep)
{
    Cloud::MapData::SetMode(6);
    pf::Ref<pf::ViewCamera> keep(camera);
    // A camera away from every user: nobody but the camera user is in view.
    auto* away = pf::ViewCamera::createPerspective(60.0f, 16.0f / 9.0f, 0.1f, 400.0f);
    away->setPosition3D({5000, 10, 5000});
    away->lookAt({5000, 10, 6000}, {0, 1, 0});
    town->addChild(away);
    Cloud::CameraData::SetCamera(away);
    Cloud::CameraData::SetCameraUserInformation(watched);
    UpdateCounterSystem::Reset();
    rig.Advance(0.01f);
    EXPECT_TRUE(Drawn(near[0])) << "no step ran";
    rig.Advance(0.03f);
    EXPECT_FALSE(Drawn(near[0]));
}

// ---- Ray query and camera collision ----

class TownRayTest : public TownLifeFixture
{
public:
    void SetUp() override
    {
        TownLifeFixture::SetUp();
        // The camera sees the walls along +x.
        camera->setPosition3D({-20, 10, 0});
        camera->lookAt({100, 10, 0}, {0, 1, 0});
    }
    void TearDown() override
    {
        Cloud::GameData::SetIsOptimizeTest(true);
        TownLifeFixture::TearDown();
    }
    GridMap* Grid() { return Cloud::MapData::GetGridMap(towntest::kTownSlot); }
};

TEST_F(TownRayTest, TheNearestObjectInBothForms)
{
    for (bool grid : {true, false})
    {
        SCOPED_TRACE(grid ? "grid" : "list");
        Cloud::GameData::SetIsOptimizeTest(grid);
        float distance = 1000.0f;
        pf::Float3 normal;
        EXPECT_TRUE(town->SearchNearMapObject(pf::Ray3({0, 10, 0}, {1, 0, 0}), &distance, &normal, false));
        EXPECT_NEAR(distance, 40.0f, 1e-4f);
        EXPECT_NEAR(normal.x, -1.0f, 1e-5f);
        // Nothing nearer than the distance asked for.
        distance = 30.0f;
        EXPECT_FALSE(town->SearchNearMapObject(pf::Ray3({0, 10, 0}, {1, 0, 0}), &distance, nullptr, false));
        EXPECT_EQ(distance, 30.0f);
        // Out of view: skipped, unless any visibility is asked for.
        distance = 1000.0f;
        // The ramp lies behind the camera.
        EXPECT_FALSE(
            town->SearchNearMapObject(pf::Ray3({-30, 10, 80}, {-1, 0, 0}), &distance, nullptr, false));
        EXPECT_TRUE(town->SearchNearMapObject(pf::Ray3({-30, 10, 80}, {-1, 0, 0}), &distance, nullptr, true));
        EXPECT_NEAR(distance, 10.0f, 1e-4f);
        // A hidden model that no batch draws is not hit.
        Fixture().wall->m_pSpr3d->setVisible(false);
        distance = 1000.0f;
        EXPECT_TRUE(town->SearchNearMapObject(pf::Ray3({0, 10, 0}, {1, 0, 0}), &distance, nullptr, false));
        EXPECT_NEAR(distance, 140.0f, 1e-4f) << "the far wall";
        Fixture().wall->m_pSpr3d->setVisible(true);
    }
}

TEST_F(TownRayTest, TheGridWalkStopsAtTheCellOfTheHit)
{
    float distance = 1000.0f;
    ASSERT_TRUE(town->SearchNearMapObject(pf::Ray3({0, 10, 0}, {1, 0, 0}), &distance, nullptr, false));
    EXPECT_TRUE(Grid()->getCheckedFlag(Fixture().wall));
    EXPECT_FALSE(Grid()->getCheckedFlag(Fixture().farWall)) << "cells past the hit are not walked";
}

TEST_F(TownRayTest, AnOriginInsideABoxIsAHitAtZero)
{
    float distance = 1000.0f;
    pf::Float3 normal;
    EXPECT_TRUE(town->SearchNearMapObject(pf::Ray3({45, 10, 0}, {0, 0, 1}), &distance, &normal, true));
    EXPECT_EQ(distance, 0.0f);
    EXPECT_NEAR(normal.z, -1.0f, 1e-5f) << "the reversed ray";
}

TEST_F(TownRayTest, CameraCollisionInBothForms)
{
    for (bool grid : {true, false})
    {
        SCOPED_TRACE(grid ? "grid" : "list");
        Cloud::GameData::SetIsOptimizeTest(grid);
        Grid()->clearCheckedFlags();
        float distance = 90.0f;
        EXPECT_TRUE(town->SearchNearMapObject_CameraCollision(pf::Ray3({0, 10, 0}, {1, 0, 0}), distance));
        EXPECT_NEAR(distance, 40.0f, 1e-4f);
        if (grid)
        {
            EXPECT_TRUE(Grid()->getCheckedFlag(Fixture().wall));
            EXPECT_FALSE(Grid()->getCheckedFlag(Fixture().farWall)) << "its cell lies past the query box";
        }
        // The ramp does not stop the camera; a short ray reaches nothing.
        distance = 100.0f;
        EXPECT_FALSE(
            town->SearchNearMapObject_CameraCollision(pf::Ray3({-100, 10, 80}, {1, 0, 0}), distance));
        EXPECT_EQ(distance, 100.0f);
        distance = 30.0f;
        EXPECT_FALSE(town->SearchNearMapObject_CameraCollision(pf::Ray3({0, 10, 0}, {1, 0, 0}), distance));
        // An inactive wall is passed.
        Fixture().wall->m_bEnable = false;
        distance = 200.0f;
        EXPECT_TRUE(town->SearchNearMapObject_CameraCollision(pf::Ray3({0, 10, 0}, {1, 0, 0}), distance));
        EXPECT_NEAR(distance, 140.0f, 1e-4f);
        Fixture().wall->m_bEnable = true;
    }
}

// ---- Height levels ----

TEST_F(TownSceneLifeTest, PlacedObjectsTakeALevelAgainstTheCameraUser)
{
    CPList* placed = Cloud::MapData::GetMapPlacedObjects(towntest::kTownSlot);
    struct Case
    {
        float drop; // camera user's height minus the object's
        int level;
    };
    const Case cases[] = {{100.0f, 1}, {50.0f, 0}, {100.5f, 2}, {-10.0f, 0}};
    std::vector<pf::SceneNode*> nodes;
    for (const Case& c : cases)
    {
        pf::SceneNode* node = pf::SceneNode::create();
        node->setPosition3D({0, -c.drop, 0});
        node->addChild(pf::SceneNode::create());
        node->setUserData(reinterpret_cast<void*>(std::intptr_t{7}));
        town->addChild(node);
        placed->AddTail(node);
        nodes.push_back(node);
    }
    // Without a camera user nothing changes.
    town->UpdateMapSpriteHeightLevel();
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(nodes[0]->getUserData()), 7);

    Cloud::CameraData::SetCameraUserInformation(Join(1001, 3, 0, {0, 0, 0}));
    town->UpdateMapSpriteHeightLevel();
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        SCOPED_TRACE(cases[i].drop);
        EXPECT_EQ(reinterpret_cast<std::intptr_t>(nodes[i]->getUserData()), cases[i].level);
        EXPECT_EQ(nodes[i]->getChildren().front()->getPositionZ(), static_cast<float>(cases[i].level));
    }
    for (pf::SceneNode* node : nodes)
    {
        __Position at = placed->Find(node);
        placed->RemoveAt(at);
    }
}

} // namespace
