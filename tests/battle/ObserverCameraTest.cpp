// The spectator camera: the watch list, the follow and free views, its HUD and the users who join,
// die and leave while it is on.
#include "MapViewFixture.h"

#include "System/GameCamera.h"
#include "System/ObserverCamera.h"
#include "UI/Game/InGameCrosshairUI.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace battletest
{
namespace
{

// Drives the spectator camera through its static calls and checks the watch list, camera, angles
// and HUD nodes that result. The usual path is to register players, call an attach function to
// choose who is watched and enter the follow view, turn the HUD on to build its rows, then click,
// drag or step the camera. Watch list, view state and camera data live behind static accessors
// shared by the calls, so a loop that attaches afresh in each pass has to empty the list in
// between. The helpers that read rows or the toggle need the HUD to have been turned on first.
constexpr float kEps = 1e-4f;
// Written to uState to make a player count as dead; the tests write 0 for a living one.
constexpr unsigned int kDead = 16;
// One frame at 30 per second. Multiplied by kTestSpeed it gives the share of the way a follow step
// moves toward its target.
constexpr float kStep = 1.0f / 30.0f;

// Compares axis by axis, so eps bounds each component and not the distance between the points. A
// mismatch is recorded but does not stop the test.
void ExpectNear(const pf::Float3& a, const pf::Float3& b, float eps = kEps)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class ObserverCameraTest : public MapViewFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the two lines after it read the me and scene it
        // provides.
        MapViewFixture::SetUp();
        // The client data must carry the local player's sequence, or the spectator code could not
        // tell the local player from the others.
        Common::GetMyClientData()->uUserSeq = me->uUserSeq;
        Cloud::MapData::SetGameScene(scene);
    }

    void TearDown() override
    {
        // The client data outlives a test, so the sequence and the auto-fire flag that the HUD
        // test turns on are put back here.
        Common::GetMyClientData()->uUserSeq = 0;
        Common::GetMyClientData()->bAutoFire = false;
        MapViewFixture::TearDown();
    }

    // Registers a user and gives it a team, a name and a model at the given place. Tests keep the
    // returned reference while they register more users, so records must not move when another one
    // is added.
    UserInfor& AddPlayer(unsigned int seq, unsigned char team, const pf::Float3& at, const char* name = "")
    {
        UserInfor& user = AddUser(seq);
        user.btTeam = team;
        // At most size minus one characters are copied; the last byte stays as AddUser left it and
        // has to be zero already for a name that fills the buffer.
        std::strncpy(user.szNickname, name, sizeof(user.szNickname) - 1);
        GiveModel(user, at);
        return user;
    }

    // Mates 9 and 10 of the local player's team 0, opponent 11.
    void AddPlayers()
    {
        AddPlayer(9, 0, {10.0f, 0.0f, 0.0f}, "nine");
        AddPlayer(10, 0, {20.0f, 0.0f, 0.0f}, "ten");
        AddPlayer(11, 1, {30.0f, 0.0f, 0.0f}, "eleven");
    }

    // Looked up by tag on every call instead of being kept. The result is null when no list with
    // that tag hangs on the scene, and ItemTags, ShadeShown and ClickItem use it unchecked.
    pf::ListView* List() const
    {
        return dynamic_cast<pf::ListView*>(scene->getChildByTag(ObserverCamera::kTagObserverList));
    }
    pf::Button* Toggle() const
    {
        return dynamic_cast<pf::Button*>(scene->getChildByTag(ObserverCamera::kTagObserverButton));
    }
    // Toggle() must exist, but a label that is not found gives "(none)", so the comparison fails
    // with a readable text instead of a crash.
    std::string ToggleText() const
    {
        auto* label = dynamic_cast<pf::Label*>(Toggle()->getChildByTag(ObserverCamera::kTagToggleLabel));
        return label != nullptr ? label->getString() : "(none)";
    }
    // A row carries its user's sequence as its tag, so the tags in row order can be compared
    // directly with the watch list, duplicates included.
    std::vector<int> ItemTags() const
    {
        std::vector<int> tags;
        for (pf::SceneNode* item : List()->getItems())
            tags.push_back(item->getTag());
        return tags;
    }
    // The index is the row's position, not a user sequence: with rows 9 and 10, index 1 asks about
    // player 10.
    bool ShadeShown(int index) const
    {
        return List()->getItem(index)->getChildByTag(ObserverCamera::kTagItemDeadShade)->isVisible();
    }
    void ClickItem(int index)
    {
        auto* button =
            dynamic_cast<pf::Button*>(List()->getItem(index)->getChildByTag(ObserverCamera::kTagItemButton));
        // A failed ASSERT returns from this helper only; the calling test runs on and fails at its
        // next check of the watched player.
        ASSERT_NE(button, nullptr);
        m_rig.Click(button);
    }
    // Returns 0 when nobody is watched, which works as a marker because the players registered
    // here have sequences above 0.
    unsigned int Watched() const
    {
        const UserInfor* user = Cloud::CameraData::GetCameraUserInformation();
        return user != nullptr ? user->uUserSeq : 0;
    }
};

TEST_F(ObserverCameraTest, StartingListsTheOthersAndStartingTwiceListsThemTwice)
{
    AddPlayers();
    struct Case
    {
        unsigned char mode;
        std::vector<unsigned int> once;
    } cases[] = {
        {15, {9, 10}},    // bomb: team mates only
        {1, {9, 10, 11}}, // any other mode: everybody but the local player
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Attaching appends to whatever is listed, so without this the second case would start
        // with the four entries of the first.
        ObserverCamera::ClearObserverUserInfoAndViewState(false);
        Cloud::MapData::SetMode(c.mode);
        ObserverCamera::AttachObserverCam(*scene);
        EXPECT_EQ(ObserverCamera::GetObserverCameraUserInfo(), c.once);
        ObserverCamera::AttachObserverCam(*scene);
        // The second attach adds the same users again behind the first ones: {9, 10} becomes {9,
        // 10, 9, 10}. The watched player is still the first entry, 9.
        std::vector<unsigned int> twice = c.once;
        twice.insert(twice.end(), c.once.begin(), c.once.end());
        EXPECT_EQ(ObserverCamera::GetObserverCameraUserInfo(), twice);
        EXPECT_EQ(ObserverCamera::GetObserverViewState(), ObserverCamera::kViewFollow);
        EXPECT_EQ(Watched(), 9u);

        ObserverCamera::OnOffObserverHud(*scene, true);
        // One row per entry, duplicates too. The second case expects exactly six rows, so turning
        // the HUD on again must replace the four rows built before.
        EXPECT_EQ(ItemTags(), std::vector<int>(twice.begin(), twice.end()));
    }
}

TEST_F(ObserverCameraTest, TheFirstLivingMateIsWatchedAndTheFirstOneWhenAllAreDead)
{
    AddPlayers();
    Cloud::MapData::SetMode(15);
    struct Case
    {
        // With 9 dead the search moves on to 10; with both dead no living mate is found and it
        // falls back to the first entry, 9.
        bool nineDead, tenDead;
        unsigned int watched;
    } cases[] = {{false, false, 9}, {true, false, 10}, {true, true, 9}};
    for (const Case& c : cases)
    {
        ObserverCamera::ClearObserverUserInfoAndViewState(false);
        // Both states are written in every pass, because the records keep what the previous case
        // set.
        scene->FindUser(9)->uState = c.nineDead ? kDead : 0;
        scene->FindUser(10)->uState = c.tenDead ? kDead : 0;
        ObserverCamera::AttachObserverCam(*scene);
        EXPECT_EQ(Watched(), c.watched);
        EXPECT_EQ(ObserverCamera::GetObserverViewState(), ObserverCamera::kViewFollow);
    }
    // The HUD darkens the dead ones as it builds the row.
    ObserverCamera::OnOffObserverHud(*scene, true);
    // The last case left both players dead, so both rows start shaded.
    EXPECT_TRUE(ShadeShown(0));
    EXPECT_TRUE(ShadeShown(1));
    scene->FindUser(10)->uState = 0;
    // Passing false lifts the shade from the row of player 10 alone; row 0 must stay dark.
    ObserverCamera::UserDeadBlackOut(*scene, 10, false);
    EXPECT_TRUE(ShadeShown(0));
    EXPECT_FALSE(ShadeShown(1));
}

TEST_F(ObserverCameraTest, NoOneToWatchStillSwitchesTheViewOn)
{
    // Only the local player is registered, and it is never an entry of its own list. The view
    // still becomes follow, so code that runs in that view must cope with having no watched
    // player.
    ObserverCamera::AttachObserverCam(*scene);
    EXPECT_TRUE(ObserverCamera::GetObserverCameraUserInfo().empty());
    EXPECT_EQ(ObserverCamera::GetObserverViewState(), ObserverCamera::kViewFollow);
    EXPECT_EQ(Watched(), 0u);
}

TEST_F(ObserverCameraTest, BattleRoyaleStartNeedsThePlayerItsModelAndTheCamera)
{
    UserInfor& mate = AddPlayer(9, 0, {10.0f, 0.0f, 0.0f});
    // Registered without GiveModel, so this user has no model to follow.
    UserInfor& bare = AddUser(10);
    // Each refused start must leave the view off, which shows that the conditions are checked
    // before any state changes.
    ObserverCamera::AttachObserverCam_BR(*scene, nullptr);
    ObserverCamera::AttachObserverCam_BR(*scene, &bare);
    EXPECT_EQ(ObserverCamera::GetObserverViewState(), ObserverCamera::kViewOff);
    Cloud::CameraData::SetCamera(nullptr);
    ObserverCamera::AttachObserverCam_BR(*scene, &mate);
    EXPECT_EQ(ObserverCamera::GetObserverViewState(), ObserverCamera::kViewOff);
    // With the camera back, the same call for the same mate succeeds, so the camera alone was what
    // held up the attempt before.
    Cloud::CameraData::SetCamera(camera.get());
    ObserverCamera::AttachObserverCam_BR(*scene, &mate);
    EXPECT_EQ(ObserverCamera::GetObserverViewState(), ObserverCamera::kViewFollow);
    EXPECT_EQ(Watched(), 9u);
}

TEST_F(ObserverCameraTest, WatchingPlacesTheCameraBehindThePlayerAtOnce)
{
    UserInfor& mate = AddPlayer(9, 0, {10.0f, 0.0f, 5.0f});
    mate.pCharModel->setRotation3D({0.0f, 90.0f, 0.0f}); // back vector +x
    Cloud::CameraData::SetCameraDistanceZ(-20.0f);
    ObserverCamera::LookUserObserverCam(&mate);

    // The distance of -20 is applied along the back vector (1, 0, 0): x is 10 - 20 = -10, z stays
    // 5, and the height is the player's plus 9. The pitch of -0.25 is stored but does not raise
    // the camera in this first placement.
    ExpectNear(camera->getPosition3D(), {-10.0f, 9.0f, 5.0f});
    ExpectNear(Cloud::CameraData::GetCameraRay().origin, {-10.0f, 9.0f, 5.0f});
    ExpectNear(Cloud::CameraData::GetCameraRay().direction, {1.0f, 0.0f, 0.0f});
    ExpectNear(ObserverCamera::GetTargetLookAt(), {10.0f, 9.0f, 5.0f});
    ExpectNear(ObserverCamera::GetTargetBack(), {1.0f, 0.0f, 0.0f});
    // The yaw comes from the back vector as atan2(x, z), here a quarter turn.
    EXPECT_NEAR(Cloud::CameraData::GetCameraAngleX(), std::atan2(1.0f, 0.0f), kEps);
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleY(), -0.25f);
    // The facing starts from the model's angles taken as a vector.
    ExpectNear(ObserverCamera::GetTargetRot(), {0.0f, 1.0f, 0.0f});
    ExpectNear(ObserverCamera::GetTargetRotNew(), {0.0f, 1.0f, 0.0f});
}

TEST_F(ObserverCameraTest, AFollowStepSmoothsFacingBackCameraAndLookAt)
{
    UserInfor& mate = AddPlayer(9, 0, {0.0f, 0.0f, 0.0f});
    ObserverCamera::AttachObserverCam_BR(*scene, &mate);
    const pf::Float3 before = camera->getPosition3D();
    // The unturned model has back vector (0, 0, 1), and the distance in force is -22, so the
    // camera starts 22 behind the player at height 9.
    ExpectNear(before, {0.0f, 9.0f, -22.0f});

    // The player moved and will face +x.
    mate.vPosition = {4.0f, 0.0f, 0.0f};
    // Position and model are moved together, so the step sees the new place whichever of the two
    // it reads.
    mate.pCharModel->setPosition3D(mate.vPosition);
    ObserverCamera::SetTargetRotNew({1.0f, 0.0f, 0.0f});
    ObserverCamera::SetObserverCameraPos(*scene, kStep);

    const float s = kStep * ObserverCamera::kTestSpeed;
    // The model turns first, so the back vector already moves toward +x in the same step.
    ExpectNear(ObserverCamera::GetTargetRot(), {1.0f, 0.0f, 0.0f});
    ExpectNear(mate.pCharModel->getNodeToWorldTransform().back(), {1.0f, 0.0f, 0.0f});
    // A plain blend of (0, 0, 1) and (1, 0, 0) that is not brought back to length 1. The yaw is
    // unaffected, since atan2 depends only on the ratio of x to z.
    ExpectNear(ObserverCamera::GetTargetBack(), {s, 0.0f, 1.0f - s});
    const float yaw = std::atan2(s, 1.0f - s);
    EXPECT_NEAR(Cloud::CameraData::GetCameraAngleX(), yaw, kEps);
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleY(), -0.25f);

    // Toward the spectator distance 22 x 1.25 at pitch -0.25, from where the camera was.
    const float d = -27.5f;
    // The pitch splits the distance: about -26.65 lies in the ground plane and -27.5 * sin(-0.25)
    // = +6.80 goes up, so the target height is about 15.80. Both factors being negative is what
    // lifts the camera.
    const float flat = d * std::cos(-0.25f);
    const pf::Float3 target =
        mate.vPosition + pf::Float3{flat * std::sin(yaw), 9.0f + d * std::sin(-0.25f), flat * std::cos(yaw)};
    const pf::Float3 expected = before * (1.0f - s) + target * s;
    ExpectNear(camera->getPosition3D(), expected);
    // The look-at point is smoothed by the same share, from above the old place to above the new
    // one, so its x becomes 4 * s.
    const pf::Float3 lookAt = pf::Float3{0.0f, 9.0f, 0.0f} * (1.0f - s) + pf::Float3{4.0f, 9.0f, 0.0f} * s;
    ExpectNear(ObserverCamera::GetTargetLookAt(), lookAt);
    // The stored distance is the negated gap between the smoothed camera and the smoothed look-at
    // point, not the -27.5 being aimed for.
    EXPECT_NEAR(Cloud::CameraData::GetCameraDistanceZ(), -(expected - lookAt).length(), kEps);
    ExpectNear(Cloud::CameraData::GetCameraRay().origin, expected);
    ExpectNear(Cloud::CameraData::GetCameraRay().direction, (lookAt - expected).normalized());
}

TEST_F(ObserverCameraTest, WallsDoNotPullTheSpectatorCameraIn)
{
    UserInfor& mate = AddPlayer(9, 0, {0.0f, 0.0f, 0.0f});
    // The wall fills z from -12 to -10, between the player at 0 and the camera that starts at -22.
    // A camera held in front of it would end up above -10, so a z below -12 proves it stayed
    // behind.
    AddObject(pf::Box3({-50.0f, 0.0f, -12.0f}, {50.0f, 40.0f, -10.0f}), true, true);
    ObserverCamera::AttachObserverCam_BR(*scene, &mate);
    ObserverCamera::SetObserverCameraPos(*scene, kStep);
    EXPECT_LT(camera->getPosition3D().z, -12.0f);
}

TEST_F(ObserverCameraTest, TheToggleSwitchesViewsAndOnlyTheFreeViewTurnsByDrags)
{
    AddPlayers();
    ObserverCamera::AttachObserverCam(*scene);
    ObserverCamera::OnOffObserverHud(*scene, true);
    EXPECT_EQ(ToggleText(), "Off");
    Cloud::CameraData::SetCameraSpeed(0.5f);
    const float yaw = Cloud::CameraData::GetCameraAngleX();
    // In the follow view the yaw belongs to the watched player's back vector, so a drag must leave
    // it alone.
    ObserverCamera::RotateObserverCam({10.0f, 10.0f});
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleX(), yaw);

    m_rig.Click(Toggle());
    EXPECT_EQ(ObserverCamera::GetObserverViewState(), ObserverCamera::kViewFree);
    EXPECT_EQ(ToggleText(), "On");
    // Degrees to radians times the camera speed of 0.5: a drag of 10 turns the view by 5 degrees,
    // about 0.087. A drag to the right lowers the yaw, while a positive vertical drag raises the
    // pitch, here from -0.25 to about -0.075.
    const float rad = 3.14159265f / 180.0f * 0.5f;
    ObserverCamera::RotateObserverCam({10.0f, 20.0f});
    EXPECT_NEAR(Cloud::CameraData::GetCameraAngleX(), yaw - 10.0f * rad, kEps);
    EXPECT_NEAR(Cloud::CameraData::GetCameraAngleY(), -0.25f + 20.0f * rad, kEps);
    // Both long drags overshoot by far, about +8.7 and -43.6 radians, so the pitch must stop at
    // its limits of 1.05 and -0.8.
    ObserverCamera::RotateObserverCam({0.0f, 1000.0f});
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleY(), 1.05f);
    ObserverCamera::RotateObserverCam({0.0f, -5000.0f});
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleY(), -0.8f);

    m_rig.Click(Toggle());
    EXPECT_EQ(ObserverCamera::GetObserverViewState(), ObserverCamera::kViewFollow);
    EXPECT_EQ(ToggleText(), "Off");
    // Here the view is set by a call and not by a click; DisPlayLabel writes the text that belongs
    // to the current view.
    ObserverCamera::SetObserverViewState(ObserverCamera::kViewFree);
    ObserverCamera::DisPlayLabel();
    EXPECT_EQ(ToggleText(), "On");
}

TEST_F(ObserverCameraTest, TheFreeViewIsPlacedByTheFrame)
{
    UserInfor& mate = AddPlayer(9, 0, {0.0f, 0.0f, 0.0f});
    Cloud::GameData::SetGameState(1);
    Cloud::MapData::SetMode(1);
    ObserverCamera::AttachObserverCam_BR(*scene, &mate);
    ObserverCamera::SetObserverViewState(ObserverCamera::kViewFree);
    Cloud::CameraData::SetCameraAngleX(1.0f);
    Cloud::CameraData::SetCameraAngleY(0.0f);
    // No camera step is called directly: the scene's own update must do it. Even a frame this
    // short puts the camera at the full distance, so the free view is not smoothed like the follow
    // view.
    scene->update(0.001f);
    const pf::Float3 at = camera->getPosition3D();
    // At pitch 0 the whole 27.5 lies in the ground plane; yaw 1 gives x of about -23.14 and z of
    // about -14.86.
    EXPECT_NEAR(at.x, -27.5f * std::sin(1.0f), kEps);
    EXPECT_NEAR(at.z, -27.5f * std::cos(1.0f), kEps);
}

TEST_F(ObserverCameraTest, AClickOnAnEntryWatchesItUnlessItIsWatchedAlready)
{
    AddPlayers();
    ObserverCamera::AttachObserverCam(*scene);
    ObserverCamera::OnOffObserverHud(*scene, true);
    ASSERT_EQ(ItemTags(), (std::vector<int>{9, 10, 11}));

    // Free view on the watched player: a click on its entry changes nothing.
    m_rig.Click(Toggle());
    const pf::Float3 before = camera->getPosition3D();
    // A value that watching the player anew would overwrite with the yaw of its back vector, so
    // finding 2.0 afterwards shows the click was ignored.
    Cloud::CameraData::SetCameraAngleX(2.0f);
    ClickItem(0);
    EXPECT_EQ(ObserverCamera::GetObserverViewState(), ObserverCamera::kViewFree);
    EXPECT_EQ(ToggleText(), "On");
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleX(), 2.0f);
    ExpectNear(camera->getPosition3D(), before);

    ClickItem(1);
    EXPECT_EQ(Watched(), 10u);
    EXPECT_EQ(ObserverCamera::GetObserverViewState(), ObserverCamera::kViewFollow);
    EXPECT_EQ(ToggleText(), "Off");
    // Choosing another player places the camera at once, 22 behind the new one, and leaves the
    // free view.
    ExpectNear(camera->getPosition3D(), {20.0f, 9.0f, -22.0f});
}

TEST_F(ObserverCameraTest, TheHudSwapsTheControlsExceptInBattleRoyaleDuo)
{
    // The controls collected below have to exist before the HUD can hide them.
    scene->InitControlUI();
    InGameCrosshairUI* crosshair = InGameCrosshairUI::openUI(scene);
    ASSERT_NE(crosshair, nullptr);
    Common::GetMyClientData()->bAutoFire = true;
    AddPlayers();
    std::vector<pf::SceneNode*> controls = {
        scene->getChildByTag(GameScene::kTagHPPanel),
        Cloud::InputData::GetChattingButton(),
        Cloud::GUIData::GetMainChattingLayer()->getChildByTag(GameScene::kTagCommunicationButton),
        Cloud::GUIData::GetDirectionBackgroundSprite(),
        Cloud::GUIData::GetDirectionSprite(),
        scene->getChildByTag(GameScene::kTagJumpButton),
        scene->getChildByTag(GameScene::kTagSkillButton),
        scene->getChildByTag(GameScene::kTagGrenadeButton),
    };
    for (pf::SceneNode* node : controls)
        ASSERT_NE(node, nullptr);
    pf::SceneNode* shoot = Cloud::InputData::GetShootButton();
    ASSERT_NE(shoot, nullptr);

    // Mode 1 hides the controls and mode 10 keeps them; the list, toggle, chat layer and crosshair
    // behave alike in both.
    for (unsigned char mode : {1, 10})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        const bool kept = mode == 10;
        Cloud::MapData::SetMode(mode);
        for (pf::SceneNode* node : controls)
            node->setVisible(true);
        // Everything is put into a known state in each pass. The chat layer is hidden on purpose,
        // so that its being visible later can only come from the HUD.
        shoot->setVisible(true);
        Cloud::GUIData::GetMainChattingLayer()->setVisible(false);

        ObserverCamera::AttachObserverCam(*scene);
        ObserverCamera::OnOffObserverHud(*scene, true);
        for (pf::SceneNode* node : controls)
            EXPECT_EQ(node->isVisible(), kept);
        EXPECT_TRUE(shoot->isVisible()); // auto-fire leaves the shoot button alone
        EXPECT_TRUE(Cloud::GUIData::GetMainChattingLayer()->isVisible());
        EXPECT_TRUE(List()->isVisible());
        EXPECT_TRUE(Toggle()->isVisible());
        EXPECT_FALSE(crosshair->GetCrossHairUI()->IsVisible());

        // Turning the HUD off also ends spectating: rows and watch list are emptied and the view
        // goes off. That is why the next pass can attach without clearing first.
        ObserverCamera::OnOffObserverHud(*scene, false);
        for (pf::SceneNode* node : controls)
            EXPECT_TRUE(node->isVisible());
        EXPECT_FALSE(List()->isVisible());
        EXPECT_FALSE(Toggle()->isVisible());
        EXPECT_TRUE(crosshair->GetCrossHairUI()->IsVisible());
        EXPECT_EQ(List()->getItemCount(), 0u);
        EXPECT_EQ(ObserverCamera::GetObserverViewState(), ObserverCamera::kViewOff);
        EXPECT_TRUE(ObserverCamera::GetObserverCameraUserInfo().empty());
    }
}

TEST_F(ObserverCameraTest, AMateWhoJoinsIsListedAndTheFirstEntryWatched)
{
    AddPlayer(9, 0, {10.0f, 0.0f, 0.0f});
    AddPlayer(10, 0, {20.0f, 0.0f, 0.0f});
    Cloud::MapData::SetMode(15);
    ObserverCamera::AttachObserverCam(*scene);
    ObserverCamera::OnOffObserverHud(*scene, true);
    // Moves the watch away from the first entry, so that the jump back to it at the end can be
    // seen.
    ClickItem(1);
    ASSERT_EQ(Watched(), 10u);

    UserInfor& opponent = AddPlayer(11, 1, {30.0f, 0.0f, 0.0f});
    // In this mode an opponent, the local player and null are all ignored, and the watched player
    // stays the same.
    ObserverCamera::CreateObserverCameraUserInfo(*scene, &opponent);
    ObserverCamera::CreateObserverCameraUserInfo(*scene, me);
    ObserverCamera::CreateObserverCameraUserInfo(*scene, nullptr);
    EXPECT_EQ(ObserverCamera::GetObserverCameraUserInfo(), (std::vector<unsigned int>{9, 10}));
    EXPECT_EQ(Watched(), 10u);

    UserInfor& mate = AddPlayer(12, 0, {40.0f, 0.0f, 0.0f});
    // The newcomer goes to the end of the list and gets a row, yet the watch returns to the first
    // entry, 9, and not to the newcomer.
    ObserverCamera::CreateObserverCameraUserInfo(*scene, &mate);
    EXPECT_EQ(ObserverCamera::GetObserverCameraUserInfo(), (std::vector<unsigned int>{9, 10, 12}));
    EXPECT_EQ(ItemTags(), (std::vector<int>{9, 10, 12}));
    EXPECT_EQ(Watched(), 9u);
}

TEST_F(ObserverCameraTest, AUserWhoLeavesGoesFromTheListWithEveryEntry)
{
    AddPlayers();
    Cloud::MapData::SetMode(15);
    // Attached twice on purpose, so that 9 and 10 each have two entries and a removal that stops
    // at the first match would show.
    ObserverCamera::AttachObserverCam(*scene);
    ObserverCamera::AttachObserverCam(*scene);
    ObserverCamera::OnOffObserverHud(*scene, true);
    ASSERT_EQ(Watched(), 9u);

    scene->RemoveGameUserList(11); // never listed: nothing changes
    EXPECT_EQ(ObserverCamera::GetObserverCameraUserInfo(), (std::vector<unsigned int>{9, 10, 9, 10}));
    EXPECT_EQ(Watched(), 9u);

    scene->RemoveGameUserList(9);
    EXPECT_EQ(ObserverCamera::GetObserverCameraUserInfo(), (std::vector<unsigned int>{10, 10}));
    EXPECT_EQ(ItemTags(), (std::vector<int>{10, 10}));
    EXPECT_EQ(Watched(), 10u);
    ExpectNear(camera->getPosition3D(), {20.0f, 9.0f, -22.0f});

    // The last one leaving empties the list; the camera keeps its last view.
    ObserverCamera::SetObserverCameraPos(*scene, kStep);
    const pf::Float3 last = camera->getPosition3D();
    scene->RemoveGameUserList(10);
    EXPECT_TRUE(ObserverCamera::GetObserverCameraUserInfo().empty());
    EXPECT_EQ(Watched(), 0u);
    // A step with nobody watched must neither move the camera nor switch the view off.
    ObserverCamera::SetObserverCameraPos(*scene, kStep);
    ExpectNear(camera->getPosition3D(), last);
    EXPECT_EQ(ObserverCamera::GetObserverViewState(), ObserverCamera::kViewFollow);
}

// A user-list message rebuilds the registry under the spectator list: the list must find the new
// records by sequence and skip the ones that did not come back.
TEST_F(ObserverCameraTest, TheListFindsTheRebuiltRegistryAndSkipsWhoIsGone)
{
    AddPlayers();
    ObserverCamera::AttachObserverCam(*scene);
    ObserverCamera::OnOffObserverHud(*scene, true);
    ASSERT_EQ(Watched(), 9u);

    scene->ClearUsers();
    // The old records are gone, so both pointers to the local player have to be set to the new one
    // before the spectator code runs again.
    me = &AddPlayer(7, 0, {0.0f, 0.0f, 0.0f});
    UserInfoManager::MyClient = me;
    UserInfor& nine = AddPlayer(9, 0, {50.0f, 0.0f, 0.0f}, "nine again");
    AddPlayer(11, 1, {60.0f, 0.0f, 0.0f}, "eleven again");

    std::vector<UserInfor*> seen;
    ObserverCamera::ForEach(
        [&seen](UserInfor& user)
        {
            seen.push_back(&user);
            // Returning false lets ForEach go on to the next user; both remaining players are
            // expected.
            return false;
        });
    // Pointers are compared, not sequences, so a record kept from before the rebuild would fail
    // here.
    EXPECT_EQ(seen, (std::vector<UserInfor*>{&nine, scene->FindUser(11)}));

    ObserverCamera::RefreshObserverHud(*scene);
    ASSERT_EQ(ItemTags(), (std::vector<int>{9, 11}));
    // Sequence 9 was watched before the rebuild too, but the click still has to take up its new
    // record, at x = 50.
    ClickItem(0);
    EXPECT_EQ(Cloud::CameraData::GetCameraUserInformation(), &nine);
    ExpectNear(camera->getPosition3D(), {50.0f, 9.0f, -22.0f});
    // The step must read the new record as well: the look-at point stays at 50 instead of drifting
    // toward the old place at 10.
    ObserverCamera::SetObserverCameraPos(*scene, kStep);
    EXPECT_NEAR(ObserverCamera::GetTargetLookAt().x, 50.0f, kEps);

    // The gone player's leave still takes its entry; the first registered one is watched.
    ObserverCamera::RemoveObserverCameraUserInfo(scene, 10);
    EXPECT_EQ(ObserverCamera::GetObserverCameraUserInfo(), (std::vector<unsigned int>{9, 11}));
    scene->RemoveGameUserList(9);
    EXPECT_EQ(Watched(), 11u);
    EXPECT_EQ(ItemTags(), (std::vector<int>{11}));
}

} // namespace
} // namespace battletest
