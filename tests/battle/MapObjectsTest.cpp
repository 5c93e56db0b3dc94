/*
 * Checks which map models count as standing between the camera and the user, when the pass that
 * fades them runs, how placed sprites get their height level, and how a ray finds the nearest map
 * model. Tests put boxes around one fixed line of sight, run a pass or a search, then read the
 * opacity, flag or distance it left. The fading and search code has a list form and a grid form,
 * and several tests run both on the same boxes. Boxes are added before the grid is built, because
 * it is filled from the slot's lists. Reservation, timer and view settings are static, so set-up
 * and tear-down reset what could leak between tests.
 */
#include "MapViewFixture.h"

#include "System/MapObjects.h"
#include "System/ObserverCamera.h"
#include "Town/TownScene.h"

#include <cstdint>

namespace battletest
{
namespace
{

class MapObjectsTest : public MapViewFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because it creates the local user that the camera data is given two
        // lines down.
        MapViewFixture::SetUp();
        // Drops a reservation and a pass time left by an earlier test, which would shift the 0.2 s
        // spacing.
        MapObjects::Clear();
        Cloud::CameraData::SetCameraUserInformation(me);
        // Looking along +z at the user at the origin from 22 units behind.
        Cloud::CameraData::SetCameraRay({0.0f, 9.0f, -22.0f}, {0.0f, 0.0f, 1.0f});
    }
    void TearDown() override
    {
        // The spectator state and the merge map live in statics that outlast the fixture; a
        // leftover map entry would switch the next test to the grid form.
        ObserverCamera::SetObserverViewState(0);
        Cloud::MapData::GetMerge3DPtrMap(kSlot)->clear();
        MapViewFixture::TearDown();
    }

    // The slot counts as merged: the pass goes through the grid.
    void UseGridForm()
    {
        (*Cloud::MapData::GetMerge3DPtrMap(kSlot))[1] = nullptr;
        // Must follow the AddObject calls of a test, since the grid is built from the slot's lists
        // as they stand now.
        BuildGrid();
    }

    // Takes an absolute clock value, not a step, so a test can also set the clock back.
    void PassAt(float gameTime)
    {
        Cloud::GameData::SetGameTime(gameTime);
        MapObjects::Update(*scene);
    }

    // 255 is opaque and 100 is faded. Tests preset other values, such as 42, to tell an untouched
    // model from one that the pass has written.
    static int Opacity(const MapObject* object) { return object->m_pSpr3d->getOpacity(); }
    static bool SeeThrough(const MapObject* object) { return object->m_pSpr3d->isTransparentDraw(); }
};

// Two rules apply. A box that ends at or before the user's plane, z = 0, counts wherever it
// stands; a box reaching past that plane counts when the sight ray enters it within 22.
TEST_F(MapObjectsTest, WhatCountsAsBetweenTheCameraAndTheUser)
{
    // The ray starts at z = -22, so a front face at z = -5 is 17 away and counts, while one at z =
    // 1 is 23 away and does not. The slanted distance from the camera down to the origin is about
    // 23.8, so that is not the limit.
    struct Case
    {
        const char* what;
        pf::Box3 box;
        bool between;
    } cases[] = {
        {"wholly before the user's plane, off the sight line", {{30, 0, -15}, {40, 20, -10}}, true},
        {"reaching past the plane, on the ray within 22", {{-1, 8, -5}, {1, 10, 5}}, true},
        {"reaching past the plane, on the ray past 22", {{-1, 8, 1}, {1, 10, 5}}, false},
        {"reaching past the plane, off the ray", {{30, 0, -5}, {40, 20, 5}}, false},
        {"touching the plane from the camera's side", {{30, 0, -5}, {40, 20, 0}}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MapObjects::IsBetweenCameraAndCameraUser(*AddObject(c.box)), c.between);
    }
}

TEST_F(MapObjectsTest, TheListPassFadesModelsInTheWay)
{
    // This box, the kept one and the inactive one are identical, so different results can come
    // only from their flags.
    MapObject* inWay = AddObject({{-1, 8, -5}, {1, 10, 5}});
    MapObject* aside = AddObject({{30, 0, -5}, {40, 20, 5}});
    MapObject* kept = AddObject({{-1, 8, -5}, {1, 10, 5}});
    kept->m_bSkipOpacity = true;
    kept->m_pSpr3d->setOpacity(42);
    MapObject* inactive = AddObject({{-1, 8, -5}, {1, 10, 5}});
    inactive->m_bEnable = false;
    // Preset as faded, so that the 255 expected below proves the pass restores models that are out
    // of the way.
    aside->m_pSpr3d->setOpacity(100);

    MapObjects::ProcessTransparent(*scene);
    EXPECT_EQ(Opacity(inWay), 100);
    EXPECT_TRUE(SeeThrough(inWay));
    EXPECT_EQ(Opacity(aside), 255);
    EXPECT_FALSE(SeeThrough(aside));
    EXPECT_EQ(Opacity(kept), 42);
    EXPECT_EQ(Opacity(inactive), 255);
    EXPECT_FALSE(SeeThrough(inactive));

    // The zoom view shows it opaque but keeps it in the transparent pass.
    Cloud::InputData::SetIsZoom(true);
    MapObjects::ProcessTransparent(*scene);
    EXPECT_EQ(Opacity(inWay), 255);
    EXPECT_TRUE(SeeThrough(inWay));
}

TEST_F(MapObjectsTest, NothingFadesDuringTheDropInFlightOrTheSeeThroughSkill)
{
    MapObject* inWay = AddObject({{-1, 8, -5}, {1, 10, 5}});
    // This state alone suspends the fade. It is cleared again before the skill is tried, so each
    // condition is tested by itself.
    me->uState = 2048;
    MapObjects::ProcessTransparent(*scene);
    EXPECT_EQ(Opacity(inWay), 255);
    me->uState = 0;
    me->bHeroSkill = true;
    me->btChar = 4;
    MapObjects::ProcessTransparent(*scene);
    EXPECT_EQ(Opacity(inWay), 255);
    // The skill flag stays set and just the character number changes, which shows that the flag
    // alone does not suspend the fade.
    me->btChar = 5;
    MapObjects::ProcessTransparent(*scene);
    EXPECT_EQ(Opacity(inWay), 100);
}

TEST_F(MapObjectsTest, ReservationsRunOnePassAtMostEveryFifthOfASecond)
{
    MapObject* inWay = AddObject({{-1, 8, -5}, {1, 10, 5}});
    // Reads and resets in one go: call it once after each PassAt, or a fade from an earlier update
    // would be taken for a new one.
    auto passRan = [&]
    {
        const bool ran = Opacity(inWay) == 100;
        inWay->m_pSpr3d->setOpacity(255);
        return ran;
    };
    // Late enough for a pass, so the missing reservation is what holds it back. This update must
    // not move the timer either, or the pass at 0.21 would not run.
    PassAt(0.25f);
    EXPECT_FALSE(passRan()) << "nothing reserved";

    struct Step
    {
        bool reserve;
        float time;
        bool runs;
    } steps[] = {
        {true, 0.1f, false},  // 0.1 s after the start
        {false, 0.21f, true}, // the reservation waited
        {true, 0.3f, false},  // too soon after the last pass
        {true, 0.35f, false}, // a second reservation in between
        {false, 0.42f, true}, // one pass for both
        {false, 0.9f, false}, // consumed
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.time);
        // Reserved before the update, so the same update may already use it up if 0.2 s have gone
        // by since the last pass.
        if (s.reserve)
            MapObjects::ReserveTransparentProcess();
        PassAt(s.time);
        EXPECT_EQ(passRan(), s.runs);
    }

    // A clear drops the reservation and restarts the timer.
    MapObjects::ReserveTransparentProcess();
    MapObjects::Clear();
    // Far beyond the interval, so the lost reservation is the only thing that can stop the pass.
    PassAt(1.5f);
    EXPECT_FALSE(passRan());
    MapObjects::ReserveTransparentProcess();
    // Earlier than the last pass at 0.42. It runs because the clear set the timer back to zero and
    // the unreserved update at 1.5 left it there.
    PassAt(0.21f);
    EXPECT_TRUE(passRan());
}

TEST_F(MapObjectsTest, CameraPlacementReservesAPass)
{
    MapObject* inWay = AddObject({{-1, 8, -5}, {1, 10, 5}});
    // The test makes no reservation of its own, so the fade after the next update has to come from
    // this call.
    scene->AttachCamera(me, true, false);
    PassAt(0.5f);
    EXPECT_EQ(Opacity(inWay), 100);
}

TEST_F(MapObjectsTest, TheGridPassLeavesCameraStoppersToTheSpectator)
{
    // The last argument makes the wall a camera stopper. The list form fades it like any other
    // model; the grid form does so just while spectating.
    MapObject* wall = AddObject({{-1, 8, -5}, {1, 10, 5}}, true, true);
    MapObject* inWay = AddObject({{-1, 8, -6}, {1, 10, 4}});
    MapObject* far = AddObject({{300, 0, 300}, {310, 10, 310}});
    far->m_pSpr3d->setOpacity(100);
    far->m_pSpr3d->setTransparentDraw(true);
    struct Case
    {
        bool grid;
        unsigned char spectator;
        int wallOpacity;
    } cases[] = {{false, 0, 100}, {true, 0, 255}, {true, 1, 100}};
    // The list case has to come first: the merge entry added by UseGridForm stays until tear-down.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.grid ? "grid" : "list");
        if (c.grid)
            UseGridForm();
        ObserverCamera::SetObserverViewState(c.spectator);
        // A value no pass writes, so both 255 and 100 prove that this pass has handled the wall.
        wall->m_pSpr3d->setOpacity(42);
        MapObjects::ProcessTransparent(*scene);
        EXPECT_EQ(Opacity(wall), c.wallOpacity);
        EXPECT_EQ(Opacity(inWay), 100);
    }
    // Outside the cells between camera and user: back to opaque.
    EXPECT_EQ(Opacity(far), 255);
    EXPECT_FALSE(SeeThrough(far));
}

TEST_F(MapObjectsTest, TheTownPassIgnoresTheZoomViewAndAlwaysSkipsCameraStoppers)
{
    constexpr unsigned char kTown = 18;
    MapObject* wall = AddObject({{-1, 8, -5}, {1, 10, 5}}, true, true, kTown);
    MapObject* inWay = AddObject({{-1, 8, -6}, {1, 10, 4}}, true, false, kTown);
    (*Cloud::MapData::GetMerge3DPtrMap(kTown))[1] = nullptr;
    BuildGrid(kTown);
    // With these two settings the battle pass would show inWay at 255 and fade the wall to 100;
    // the town pass must give the opposite for both.
    Cloud::InputData::SetIsZoom(true);
    ObserverCamera::SetObserverViewState(1);
    wall->m_pSpr3d->setOpacity(42);
    auto* town = new TownScene();
    m_root->addChild(town, 0, 1);
    // Gives up the reference from new, leaving the scene to its parent node.
    town->release();
    // The town pass is timed by its own clock, so setting the game time would not let it run.
    Cloud::GameData::SetTownTime(1.0f);
    MapObjects::ReserveTransparentProcess();
    MapObjects::Update(*town);
    EXPECT_EQ(Opacity(inWay), 100);
    EXPECT_EQ(Opacity(wall), 255);
    // Tear-down clears the battle slot's map but not this one, which would otherwise still count
    // as merged in later tests.
    Cloud::MapData::GetMerge3DPtrMap(kTown)->clear();
}

TEST_F(MapObjectsTest, SpritesMoveBetweenHeightLevelsByTheirDrop)
{
    me->vPosition = {0.0f, 200.0f, 0.0f};
    struct Case
    {
        float y;
        int level;
    } cases[] = {{150.0f, 0}, {149.0f, 1}, {100.0f, 1}, {99.5f, 2}, {300.0f, 0}};
    std::vector<pf::SceneNode*> sprites;
    for (const Case& c : cases)
    {
        pf::SceneNode* sprite = pf::SceneNode::create();
        sprite->setPosition3D({0.0f, c.y, 0.0f});
        sprite->addChild(pf::SceneNode::create());
        sprite->addChild(pf::SceneNode::create());
        m_layer->addChild(sprite);
        Cloud::MapData::GetMapPlacedObjects(kSlot)->AddTail(sprite);
        sprites.push_back(sprite);
    }
    scene->UpdateMapSpriteHeightLevel();
    for (std::size_t i = 0; i < sprites.size(); ++i)
    {
        SCOPED_TRACE(cases[i].y);
        // The level is kept as an integer in the user data pointer, so level 0 reads as a null
        // pointer.
        EXPECT_EQ(reinterpret_cast<std::intptr_t>(sprites[i]->getUserData()), cases[i].level);
        for (pf::SceneNode* child : sprites[i]->getChildren())
            EXPECT_FLOAT_EQ(child->getPosition3D().z, static_cast<float>(cases[i].level));
    }
    // Back up: level 0 again.
    me->vPosition.y = 100.0f;
    scene->UpdateMapSpriteHeightLevel();
    // With the user at 100 the sprite at 99.5 is just 0.5 lower, so it falls from level 2 to 0 and
    // its children's z must follow.
    EXPECT_EQ(sprites[3]->getUserData(), nullptr);
    EXPECT_FLOAT_EQ(sprites[3]->getChildren().front()->getPosition3D().z, 0.0f);
}

class MapSearchTest : public MapViewFixture
{
protected:
    // distance works both ways: it is the search limit on entry and the hit distance on success,
    // and a miss leaves it as it was.
    bool Search(const pf::Ray3& ray, float& distance, pf::Float3* normal = nullptr, bool skipFrustum = true)
    {
        return scene->SearchNearMapObject(ray, &distance, normal, skipFrustum);
    }
};

TEST_F(MapSearchTest, BothFormsFindTheNearestActiveShownModel)
{
    // The farther box is added first, so returning the first match would fail. The three boxes
    // nearer than 10 are each ruled out by one property.
    AddObject({{20, 0, -5}, {22, 10, 5}});
    AddObject({{10, 0, -5}, {12, 10, 5}});
    AddObject({{5, 0, -5}, {6, 10, 5}})->m_bEnable = false;
    AddObject({{7, 0, -5}, {8, 10, 5}})->m_pSpr3d->setVisible(false);
    AddObject({{3, 0, -5}, {4, 10, 5}}, false); // no collision
    const pf::Ray3 ray({0.0f, 5.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    for (bool grid : {false, true})
    {
        SCOPED_TRACE(grid ? "grid" : "list");
        Cloud::GameData::SetIsOptimizeTest(grid);
        if (grid)
            BuildGrid();
        float distance = 1000.0f;
        pf::Float3 normal;
        EXPECT_TRUE(Search(ray, distance, &normal));
        EXPECT_FLOAT_EQ(distance, 10.0f);
        EXPECT_EQ(normal, pf::Float3(-1.0f, 0.0f, 0.0f));
        // The limit now ends before the face at 10, so the same ray must miss.
        distance = 9.0f;
        EXPECT_FALSE(Search(ray, distance));
        EXPECT_FLOAT_EQ(distance, 9.0f);
    }
}

TEST_F(MapSearchTest, AHiddenMergedModelIsHitOnlyThroughTheGrid)
{
    MapObject* merged = AddObject({{10, 0, -5}, {12, 10, 5}});
    // A nonzero merge group lets the grid search accept a model although it is hidden; the list
    // search still skips it.
    merged->m_pSpr3d->m_nMergeGroup = 3;
    merged->m_pSpr3d->setVisible(false);
    const pf::Ray3 ray({0.0f, 5.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    Cloud::GameData::SetIsOptimizeTest(false);
    float distance = 1000.0f;
    EXPECT_FALSE(Search(ray, distance));
    Cloud::GameData::SetIsOptimizeTest(true);
    BuildGrid();
    EXPECT_TRUE(Search(ray, distance));
    EXPECT_FLOAT_EQ(distance, 10.0f);
}

TEST_F(MapSearchTest, AnOriginInsideABoxGivesZeroAtOnce)
{
    AddObject({{2, 0, -5}, {3, 10, 5}});
    // The box around the origin is added second, yet it must win over the one 2 units ahead. The
    // normal then simply opposes the ray.
    AddObject({{-5, 0, -5}, {5, 10, 5}});
    BuildGrid();
    float distance = 1000.0f;
    pf::Float3 normal;
    const pf::Ray3 ray({0.0f, 5.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Search(ray, distance, &normal));
    EXPECT_FLOAT_EQ(distance, 0.0f);
    EXPECT_EQ(normal, pf::Float3(-1.0f, 0.0f, 0.0f));
}

TEST_F(MapSearchTest, TheWalkStopsAtTheCellOfTheFirstHit)
{
    MapObject* near = AddObject({{10, 0, -5}, {12, 10, 5}});
    MapObject* farther = AddObject({{250, 0, -5}, {260, 10, 5}});
    BuildGrid();
    GridMap* grid = Cloud::MapData::GetGridMap(kSlot);
    const pf::Ray3 ray({0.0f, 5.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    float distance = 1000.0f;
    EXPECT_TRUE(Search(ray, distance));
    // The flag tells which models the last search tested, so an unflagged one shows that the walk
    // never reached its cell.
    EXPECT_TRUE(grid->getCheckedFlag(near));
    EXPECT_FALSE(grid->getCheckedFlag(farther));

    // The grid is not rebuilt, so the enabled state has to be read during the search.
    near->m_bEnable = false;
    // The first search left 10 here, which as a limit would shut out the box at 250.
    distance = 1000.0f;
    EXPECT_TRUE(Search(ray, distance));
    EXPECT_FLOAT_EQ(distance, 250.0f);
}

TEST_F(MapSearchTest, TheFrustumTestSkipsModelsOutOfView)
{
    camera->setPosition3D({0.0f, 5.0f, 0.0f});
    camera->lookAt({0.0f, 5.0f, -10.0f}); // looking away from the model
    AddObject({{10, 0, -5}, {12, 10, 5}});
    const pf::Ray3 ray({0.0f, 5.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    for (bool grid : {false, true})
    {
        SCOPED_TRACE(grid ? "grid" : "list");
        Cloud::GameData::SetIsOptimizeTest(grid);
        if (grid)
            BuildGrid();
        float distance = 1000.0f;
        // The miss leaves distance at 1000, so the next line repeats the same search without the
        // frustum test and finds the model.
        EXPECT_FALSE(Search(ray, distance, nullptr, false));
        EXPECT_TRUE(Search(ray, distance, nullptr, true));
    }
}

} // namespace
} // namespace battletest
