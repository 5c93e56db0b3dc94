/*
 * Checks where the walking, spectating and town cameras end up. The tests write angles, zoom,
 * spectator state and the watched user into static holders, call a placement or attach function,
 * and compare the result with hand-worked coordinates. Placement turns angles and distance into a
 * wanted position, pulls it in before obstacles and stores the distance reached, which a later
 * attach reads back. With zero angles the camera sits 22 units back on negative z and 9 units up.
 */
#include "MapViewFixture.h"

#include "Reference/ItemData.h"
#include "System/GameCamera.h"
#include "System/MapObjects.h"
#include "System/ObserverCamera.h"
#include "System/Recoil.h"
#include "System/TownCamera.h"
#include "Town/TownScene.h"
#include "UI/Game/InGameCrosshairUI.h"
#include "UtilFunction/UtilChar.h"

#include <cmath>

namespace battletest
{
namespace
{

constexpr float kEps = 1e-4f;

void ExpectNear(const pf::Float3& a, const pf::Float3& b, float eps = kEps)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class GameCameraTest : public MapViewFixture
{
protected:
    // The spectator state is static and lengthens the camera distance; left at 1 it would turn the
    // next test's -22 into -27.5.
    void TearDown() override
    {
        ObserverCamera::SetObserverViewState(0);
        MapViewFixture::TearDown();
    }

    pf::Float3 LookDirection() const { return camera->getNodeToWorldTransform().forward(); }

    // The camera-collision search walks the collision list, or the grid once it is built.
    template <class Check> void BothSearchForms(Check check)
    {
        // The list pass runs first because BuildGrid is called in the second pass and nothing here
        // takes the grid down again. Objects must be added before this helper is called, and check
        // runs twice, so it has to start from fresh camera values.
        for (bool grid : {false, true})
        {
            SCOPED_TRACE(grid ? "grid" : "list");
            Cloud::GameData::SetIsOptimizeTest(grid);
            if (grid)
                BuildGrid();
            check();
        }
    }
};

// Spectating multiplies the distance by 1.25: -22 becomes -27.5 and the zoomed -0.2 becomes -0.25.
// Zoom counts for the local player only, so the third row watches another user with zoom on and
// still expects -22.
TEST_F(GameCameraTest, TheUnobstructedDistanceDependsOnWhoIsWatchedZoomAndSpectating)
{
    UserInfor& other = AddUser(9);
    GiveModel(other, {0.0f, 0.0f, 0.0f});
    struct Case
    {
        bool local;
        bool zoom;
        unsigned char spectator;
        float distance;
    } cases[] = {
        {true, false, 0, -22.0f},  {true, true, 0, -0.2f},  {false, true, 0, -22.0f},
        {false, false, 1, -27.5f}, {true, true, 2, -0.25f},
    };
    Cloud::CameraData::SetCameraAngleX(0.0f);
    Cloud::CameraData::SetCameraAngleY(0.0f);
    for (const Case& c : cases)
    {
        Cloud::InputData::SetIsZoom(c.zoom);
        ObserverCamera::SetObserverViewState(c.spectator);
        const pf::Float3 at = GameCamera::CalculateNewCameraPosition(c.local ? *me : other);
        ExpectNear(at, {0.0f, 9.0f, c.distance});
    }
}

TEST_F(GameCameraTest, PitchIsCappedForPlacementButNotInTheStoredAngle)
{
    me->vPosition = {10.0f, 0.0f, 0.0f};
    Cloud::CameraData::SetCameraAngleX(0.5f);
    Cloud::CameraData::SetCameraAngleY(1.3f);
    const pf::Float3 at = GameCamera::CalculateNewCameraPosition(*me);
    // The stored pitch of 1.3 is placed as 1.05, which puts the camera at about (4.75, -10.08,
    // -9.61). That is below the feet at height 0, so this function applies no floor correction
    // itself.
    const float flat = -22.0f * std::cos(1.05f);
    ExpectNear(at, {10.0f + flat * std::sin(0.5f), 9.0f - 22.0f * std::sin(1.05f), flat * std::cos(0.5f)});
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleY(), 1.3f);
}

TEST_F(GameCameraTest, AShotsShakeRaisesThePlacementPitchUntilItDecays)
{
    StWeaponData weapon{};
    weapon.m_fAimSpreadShoot = 3.0f;
    me->pWeaponData[0] = &weapon;
    me->btCurWeaponSlot = 0;
    Cloud::CameraData::SetCameraAngleX(0.0f);
    Cloud::CameraData::SetCameraAngleY(0.2f);
    // A spread of 3.0 adds 0.03 to the placement pitch, 0.2 to 0.23, and an update of 0.03 is
    // enough to take it off again.
    Recoil::ProcessShoot();
    const auto at = [](float pitch) {
        return pf::Float3{0.0f, 9.0f - 22.0f * std::sin(pitch), -22.0f * std::cos(pitch)};
    };
    ExpectNear(GameCamera::CalculateNewCameraPosition(*me), at(0.23f));
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleY(), 0.2f); // the stored angle keeps no shake
    Recoil::Update(0.03f);
    ExpectNear(GameCamera::CalculateNewCameraPosition(*me), at(0.2f));
    // The weapon lives on this function's stack, so the player must not keep the pointer after the
    // test.
    me->pWeaponData[0] = nullptr;
}

TEST_F(GameCameraTest, TheFloorTestMovesACameraBelowTheFeetAlongItsSightLine)
{
    const pf::Float3 feet{0.0f, 5.0f, 0.0f};
    const pf::Float3 lookAt{0.0f, 14.0f, 0.0f};
    const pf::Float3 above{0.0f, 6.0f, -20.0f};
    // The floor lies 0.1 above the feet. A camera exactly on it already counts as too low and
    // moves from (0, 5.1, -20) to about (0, 5.51, -19.09).
    const pf::Float3 onLine{0.0f, feet.y + 0.1f, -20.0f};
    struct Case
    {
        pf::Float3 camera;
        pf::Float3 expected;
    } cases[] = {
        {above, above},                                    // above the floor: untouched
        {onLine, onLine + (lookAt - onLine).normalized()}, // on the floor line: one unit in
    };
    for (const Case& c : cases)
    {
        pf::Float3 at = c.camera;
        GameCamera::CheckIsUnderCharacterAndThenUpdateCamPos(at, feet);
        ExpectNear(at, c.expected);
    }
    // Well below: lands on the floor line, on the line towards the look-at point.
    pf::Float3 at{0.0f, -4.0f, -18.0f};
    GameCamera::CheckIsUnderCharacterAndThenUpdateCamPos(at, feet);
    // The sight line climbs 18 units over a run of 18. Reaching 5.1 from -4 takes a climb of 9.1,
    // so z becomes -18 + 9.1 = -8.9, without the extra unit of the on-line case.
    EXPECT_NEAR(at.y, 5.1f, kEps);
    EXPECT_NEAR(at.z, -18.0f + 18.0f * (9.1f / 18.0f), kEps);
}

TEST_F(GameCameraTest, ACeilingLowersTheLookAtPointToFourUnitsBelowIt)
{
    // Ceiling 6 units above the ray's start (feet + 2): c = 6, lookAt.y = feet + c - 2.
    AddObject(pf::Box3({-50.0f, 8.0f, -50.0f}, {50.0f, 8.5f, 50.0f}), true, true);
    BothSearchForms(
        [&]
        {
            pf::Float3 cameraPos{0.0f, 9.0f, -22.0f};
            pf::Float3 lookAt{0.0f, 9.0f, 0.0f};
            GameCamera::CollisionCheckAndThenUpdatePos(cameraPos, lookAt, me->vPosition, *scene);
            EXPECT_NEAR(lookAt.y, 4.0f, kEps);
            ExpectNear(cameraPos, {0.0f, 9.0f, -22.0f}); // nothing in the way
        });
}

TEST_F(GameCameraTest, ObstaclesPullTheCameraIn)
{
    // A wall the ray meets at 10 units from the look-at point: 0.95 of that.
    AddObject(pf::Box3({-50.0f, 0.0f, -12.0f}, {50.0f, 40.0f, -10.0f}), true, true);
    // A wall that stops nothing but the sight of others.
    AddObject(pf::Box3({-50.0f, 0.0f, -6.0f}, {50.0f, 40.0f, -5.0f}), true, false);
    // An inactive one (a dropped-away area) stops nothing either.
    AddObject(pf::Box3({-50.0f, 0.0f, -4.0f}, {50.0f, 40.0f, -3.0f}), true, true)->m_bEnable = false;
    // The first wall's near face at -10 gives -10 * 0.95 = -9.5. If the sight-only wall counted
    // the result would be -4.75, and -2.85 for the disabled one, so one number covers the three
    // objects.
    BothSearchForms(
        [&]
        {
            pf::Float3 cameraPos{0.0f, 9.0f, -22.0f};
            pf::Float3 lookAt{0.0f, 9.0f, 0.0f};
            GameCamera::CollisionCheckAndThenUpdatePos(cameraPos, lookAt, me->vPosition, *scene);
            ExpectNear(cameraPos, {0.0f, 9.0f, -9.5f});
        });
}

TEST_F(GameCameraTest, AnObstacleFoundOnlyAroundTheCameraUsesTheFullDistance)
{
    // The box begins just past the camera: the ray ends before it, the grid box around the camera
    // touches it.
    AddObject(pf::Box3({-5.0f, 0.0f, -30.0f}, {5.0f, 40.0f, -22.05f}), true, true);
    BuildGrid();
    pf::Float3 cameraPos{0.0f, 9.0f, -22.0f};
    pf::Float3 lookAt{0.0f, 9.0f, 0.0f};
    GameCamera::CollisionCheckAndThenUpdatePos(cameraPos, lookAt, me->vPosition, *scene);
    // The ray has no hit to measure from, so the 0.95 factor applies to the whole 22 units and
    // gives -20.9.
    ExpectNear(cameraPos, {0.0f, 9.0f, -22.0f * 0.95f});

    // Without a grid there is no cell to look in.
    Cloud::MapData::GetGridMap(kSlot)->clear();
    cameraPos = {0.0f, 9.0f, -22.0f};
    GameCamera::CollisionCheckAndThenUpdatePos(cameraPos, lookAt, me->vPosition, *scene);
    ExpectNear(cameraPos, {0.0f, 9.0f, -22.0f});
}

TEST_F(GameCameraTest, NoPullInWhileZoomedOrSpectating)
{
    AddObject(pf::Box3({-50.0f, 0.0f, -12.0f}, {50.0f, 40.0f, -10.0f}), true, true);
    for (int i = 0; i < 2; ++i)
    {
        // The first round zooms without spectating and the second spectates without zooming. With
        // neither, the wall would bring the camera to -9.5, so each condition alone switches the
        // pull-in off.
        Cloud::InputData::SetIsZoom(i == 0);
        ObserverCamera::SetObserverViewState(i == 0 ? 0 : 2);
        pf::Float3 cameraPos{0.0f, 9.0f, -22.0f};
        pf::Float3 lookAt{0.0f, 9.0f, 0.0f};
        GameCamera::CollisionCheckAndThenUpdatePos(cameraPos, lookAt, me->vPosition, *scene);
        ExpectNear(cameraPos, {0.0f, 9.0f, -22.0f});
    }
}

TEST_F(GameCameraTest, PlacementStoresThePulledInDistanceAndTheBaseRay)
{
    me->vPosition = {3.0f, 1.0f, 4.0f};
    Cloud::CameraData::SetCameraUserInformation(me);
    Cloud::CameraData::SetCameraAngleX(0.0f);
    Cloud::CameraData::SetCameraAngleY(0.0f);
    AddObject(pf::Box3({-50.0f, 0.0f, -12.0f}, {50.0f, 40.0f, -10.0f}), true, true);
    Cloud::GameData::SetIsOptimizeTest(false);
    // The look-at point is (3, 10, 4), 14 units from the wall's near face at -10, so the camera
    // stops at z = -9.3. The stored distance is negative because it runs backwards from the
    // look-at point.
    GameCamera::SetCameraPos(*scene, true);
    // Pulled in to 0.95 of the 14 units to the wall.
    ExpectNear(camera->getPosition3D(), {3.0f, 10.0f, 4.0f - 13.3f});
    EXPECT_NEAR(Cloud::CameraData::GetCameraDistanceZ(), -13.3f, kEps);
    // The base ray starts where the camera would be without the wall.
    ExpectNear(Cloud::CameraData::GetCameraRay().origin, {3.0f, 10.0f, -18.0f});
    ExpectNear(Cloud::CameraData::GetCameraRay().direction, {0.0f, 0.0f, 1.0f});
}

TEST_F(GameCameraTest, TheDropInFlightOrNoLocalPlayerLeavesTheCameraAlone)
{
    Cloud::CameraData::SetCameraUserInformation(me);
    camera->setPosition3D({1.0f, 2.0f, 3.0f});
    // The camera user stays set throughout, so the first half depends on this state alone and the
    // second on the missing local player alone.
    me->uState = 2048;
    GameCamera::SetCameraPos(*scene, true);
    ExpectNear(camera->getPosition3D(), {1.0f, 2.0f, 3.0f});
    me->uState = 0;
    UserInfoManager::MyClient = nullptr;
    GameCamera::SetCameraPos(*scene, true);
    ExpectNear(camera->getPosition3D(), {1.0f, 2.0f, 3.0f});
}

TEST_F(GameCameraTest, AttachingBehindOrInFrontSetsAnglesThatPlacementKeeps)
{
    struct Case
    {
        float modelYaw; // degrees
        bool front;
    } cases[] = {{0.0f, false}, {0.0f, true}, {90.0f, false}, {-135.0f, false}, {200.0f, true}};
    me->vPosition = {5.0f, 0.0f, 5.0f};
    me->pCharModel->setPosition3D(me->vPosition);
    for (const Case& c : cases)
    {
        me->pCharModel->setRotation3D({0.0f, c.modelYaw, 0.0f});
        // Attaching scales its direction by the stored distance, which placement may have
        // shortened, so each case starts again from the full -22.
        Cloud::CameraData::SetCameraDistanceZ(-22.0f);
        scene->AttachCamera(me, true, c.front);
        EXPECT_EQ(Cloud::CameraData::GetCameraUserInformation(), me);
        EXPECT_EQ(Cloud::CameraData::GetIsCameraFrontAttached(), c.front);
        EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleY(), 0.0f);
        const pf::Matrix4 model = me->pCharModel->getNodeToWorldTransform();
        // The camera looks along d and stands 22 units against it. Attaching behind uses the
        // model's back() axis and attaching in front uses forward().
        const pf::Float3 d = c.front ? model.forward() : model.back();
        const pf::Float3 attached = me->vPosition + d * -22.0f + pf::Float3{0.0f, 9.0f, 0.0f};
        ExpectNear(camera->getPosition3D(), attached);
        ExpectNear(LookDirection(), d);
        const float yaw = Cloud::CameraData::GetCameraAngleX();
        // The stored yaw stays within one full turn, from -pi/2 up to 3pi/2, whichever way the
        // model is turned.
        EXPECT_GE(yaw, -1.5708f);
        EXPECT_LT(yaw, 4.7124f);
        // Placing from the new angles puts the camera where attaching did.
        ExpectNear(GameCamera::CalculateNewCameraPosition(*me), attached);
    }
}

TEST_F(GameCameraTest, AttachingWithoutResetKeepsTheViewAndCarriesThePulledInDistance)
{
    me->vPosition = {0.0f, 0.0f, 0.0f};
    Cloud::CameraData::SetCameraAngleX(0.3f);
    // The camera starts 10 units back while the stored distance is -12, so ending at -12 shows
    // that the stored distance wins over the current gap. Without a reset the front flag changes
    // neither the side nor the yaw.
    camera->setPosition3D({0.0f, 9.0f, -10.0f});
    camera->lookAt({0.0f, 9.0f, 0.0f});
    Cloud::CameraData::SetCameraDistanceZ(-12.0f);
    scene->AttachCamera(me, false, true);
    ExpectNear(camera->getPosition3D(), {0.0f, 9.0f, -12.0f});
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleX(), 0.3f);
}

TEST_F(GameCameraTest, AttachingToAnotherUserHidesTheLocalAimingNodes)
{
    auto* crosshair = InGameCrosshairUI::openUI(scene);
    ASSERT_NE(crosshair, nullptr);
    UserInfor& other = AddUser(9);
    scene->AttachCamera(&other, true, false); // no model: nothing happens
    EXPECT_EQ(Cloud::CameraData::GetCameraUserInformation(), nullptr);
    EXPECT_TRUE(crosshair->GetCrossHairUI()->IsVisible());
    GiveModel(other, {0.0f, 0.0f, 30.0f});
    scene->AttachCamera(&other, true, false);
    EXPECT_EQ(Cloud::CameraData::GetCameraUserInformation(), &other);
    EXPECT_FALSE(crosshair->GetCrossHairUI()->IsVisible());
}

class TownCameraTest : public MapViewFixture
{
protected:
    static constexpr unsigned char kTown = 18;
    void SetUp() override
    {
        MapViewFixture::SetUp();
        town = new TownScene();
        m_root->addChild(town, 0, 1);
        // The root holds its own reference after addChild, so this drops the one from new, and
        // town stays valid as long as the root keeps the child.
        town->release();
        Cloud::CameraData::SetCameraUserInformation(me);
        Cloud::CameraData::SetCameraAngleX(0.0f);
        Cloud::CameraData::SetCameraAngleY(0.0f);
        me->fCameraToyZoom = 0.5f;
        me->fCameraToyHeight = 0.5f;
    }
    pf::Float3 LookDirection() const { return camera->getNodeToWorldTransform().forward(); }
    TownScene* town = nullptr;
};

TEST_F(TownCameraTest, TheCameraToyMovesTheCameraBackAndUpWithoutPullIn)
{
    // A wall in the town slot would stop the camera of a walker.
    AddObject(pf::Box3({-50.0f, 0.0f, -12.0f}, {50.0f, 40.0f, -10.0f}), true, true, kTown);
    BuildGrid(kTown);
    // Without the toy the wall gives -9.5, which proves that it is found in the town slot before
    // the toy is expected to ignore it.
    TownCamera::SetCameraPos(*town, true);
    ExpectNear(camera->getPosition3D(), {0.0f, 9.0f, -9.5f});

    UtilChar::SetToyState(*me, TAG_TOY_CAMERA);
    TownCamera::SetCameraPos(*town, true);
    // Toy settings of 0.5 move the camera 12.5 units further back, -22 to -34.5, and 5 units up, 9
    // to 14. The look-at point rises too, so the view stays level.
    ExpectNear(camera->getPosition3D(), {0.0f, 14.0f, -34.5f});
    ExpectNear(LookDirection(), {0.0f, 0.0f, 1.0f});
    EXPECT_NEAR(Cloud::CameraData::GetCameraDistanceZ(), -34.5f, kEps);
}

TEST_F(TownCameraTest, TheTownFramePlacesItsCameraAndRunsTheTransparencyPassOnItsDoubledClock)
{
    // The box stands across the line from (0, 9, -22) to the look-at point. Its last flag is
    // false, so it blocks the view without pulling the camera in.
    MapObject* inWay = AddObject(pf::Box3({-1.0f, 8.0f, -6.0f}, {1.0f, 10.0f, 4.0f}), true, false, kTown);
    (*Cloud::MapData::GetMerge3DPtrMap(kTown))[1] = nullptr;
    BuildGrid(kTown);
    MapObjects::Clear();
    Cloud::GameData::SetTownTime(0.0f);

    town->update(0.05f);
    EXPECT_FLOAT_EQ(Cloud::GameData::GetTownTime(), 0.1f);
    ExpectNear(camera->getPosition3D(), {0.0f, 9.0f, -22.0f});
    town->update(0.05f);
    EXPECT_EQ(inWay->m_pSpr3d->getOpacity(), 255); // 0.2 on the town clock: not yet due
    town->update(0.05f);
    // The third frame brings the town clock to 0.3. An undoubled clock would read 0.15 here, and
    // the object would still be opaque.
    EXPECT_EQ(inWay->m_pSpr3d->getOpacity(), 100);
    Cloud::MapData::GetMerge3DPtrMap(kTown)->clear();
}

TEST_F(TownCameraTest, SpectatingDoesNotScaleTheTownCamera)
{
    ObserverCamera::SetObserverViewState(1);
    ExpectNear(TownCamera::CalculateNewCameraPosition(*me), {0.0f, 9.0f, -22.0f});
    // This fixture has no teardown of its own to reset the static spectator state, so the test
    // does it.
    ObserverCamera::SetObserverViewState(0);
}

} // namespace
} // namespace battletest
