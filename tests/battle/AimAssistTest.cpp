// Aim assist: who may be locked onto, the search for the user nearest the screen centre with a clear
// line of sight, and the step that turns the view toward it.
#include "BattleHudFixture.h"

#include "Map/UtilMap.h"
#include "UtilFunction/UtilGfx.h"

#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/World3D.h"

#include <functional>

namespace
{

using battletest::BattleHudFixture;
using battletest::SpyScene;

constexpr const char* kBody = "aim_assist_body.c3b";
// Values the tests store whole into uState, replacing whatever state was there before.
constexpr unsigned int kDead = 16, kUnattackable = 2048, kFrozen = 8192;

// One wall box of the map; remembers whether the view was asked for.
class WallScene : public SpyScene
{
public:
    // Stands in for the map's line-of-sight query: an empty wall reports no hit, otherwise HitBox
    // decides and fills in the distance. The flag keeps the value of the latest call only.
    bool SearchNearMapObject(const pf::Ray3& ray, float* distance, pf::Float3*, bool skipFrustumTest) override
    {
        frustumSkipped = skipFrustumTest;
        return !wall.isEmpty() && ray.HitBox(wall, *distance);
    }
    pf::Box3 wall;
    bool frustumSkipped = false;
};

// Sets a camera at z 20 looking down the negative z axis, the local player behind it at z 25, and
// enemies placed by their distance on screen from its centre. The scene under search is the
// WallScene, so a test controls what blocks the view.
class AimAssistTest : public BattleHudFixture
{
protected:
    void SetUp() override
    {
        BattleHudFixture::SetUp();
        pf::ModelEntry entry;
        entry.box = pf::Box3({-1.0f, 0.0f, -1.0f}, {1.0f, 5.0f, 1.0f});
        // Registered before any user is made, because User creates its model by this name. The box
        // is 5 high from the feet, which puts its centre 2.5 above the model's position.
        pf::ModelBook::Get().Register(kBody, entry);
        walls = new WallScene();
        m_root->addChild(walls, 0, 1);
        // The root holds the scene from here on, so the reference from new is given up and the
        // pointer is used without owning it.
        walls->release();
        camera = pf::ViewCamera::createPerspective(60, 1.5f, 0.1f, 1000);
        m_layer->addChild(camera);
        camera->setPosition3D({0.0f, 3.0f, 20.0f});
        camera->lookAt({0.0f, 3.0f, 0.0f});
        // Spawn and respawn times in the tests are read against this 100: a spawn time of 96 means
        // 4 s ago.
        Cloud::GameData::SetGameTime(100.0f);
        me = &User(1, 0);
        me->pCharModel->setPosition3D({0.0f, 0.0f, 25.0f});
        UserInfoManager::MyClient = me;
    }

    UserInfor& User(unsigned int seq, unsigned char team)
    {
        UserInfor& user = AddUser(seq);
        user.btTeam = team;
        user.sHP = 100;
        user.pCharModel = pf::ModelNode::create(kBody);
        m_layer->addChild(user.pCharModel);
        return user;
    }

    pf::Float2 ScreenCentre() const
    {
        const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
        return {visible.width * 0.5f, visible.height * 0.5f};
    }

    // An enemy whose box centre shows that many points right of the screen centre, 20 in front of the
    // camera; the projection it gets is never nearer the centre than asked.
    UserInfor& EnemyAt(unsigned int seq, float points, unsigned char team = 1)
    {
        UserInfor& user = User(seq, team);
        for (float nudge = 0.0f; nudge < 0.1f; nudge += 0.001f)
        {
            const pf::Ray3 through = camera->rayThrough(ScreenCentre() + pf::Float2{points + nudge, 0.0f});
            const pf::Float3 dir = through.direction.normalized();
            // Stretches the direction until it goes 20 deep along negative z: with dir.z at -0.8
            // the factor is 25, and 25 * -0.8 is -20. This relies on the camera looking straight
            // down that axis.
            const pf::Float3 centre = through.origin + dir * (20.0f / -dir.z);
            user.pCharModel->setPosition3D(centre - pf::Float3{0.0f, 2.5f, 0.0f});
            const float shown =
                Korvanta::Util::Gfx::Convert3DTo2D(user.pCharModel->getWorldBox().center(), camera)
                    .distance(ScreenCentre());
            // Rounding can show the box a hair nearer than asked, which would spoil a test at
            // exactly 45 points. The loop moves it outward in steps of 0.001 until the measured
            // distance reaches the request.
            if (shown >= points)
                break;
        }
        return user;
    }

    // Runs one search from the camera's own position and returns its best target, or null when
    // nobody qualifies. Each call starts from a fresh search record, so no earlier result carries
    // over.
    UserInfor* Search()
    {
        GameScene::AimAssistSearch search;
        search.pScene = walls;
        search.vRayOrigin = camera->getPosition3D();
        search.vScreenCenter = ScreenCentre();
        walls->SearchAimAssistTarget(search, *camera);
        return search.pBestTarget;
    }

    WallScene* walls = nullptr;
    pf::ViewCamera* camera = nullptr;
    UserInfor* me = nullptr;
};

// Asks the permission rule directly, without the search, so distance and walls play no part. Each
// row changes one plain enemy, or the world around it, and states the expected answer.
TEST_F(AimAssistTest, LockPermissionByRule)
{
    struct Row
    {
        const char* rule;
        std::function<void(UserInfor& me, UserInfor& t)> setup;
        bool allowed;
    };
    const Row rows[] = {
        {"plain enemy", [](UserInfor&, UserInfor&) {}, true},
        {"respawned 4 s ago", [](UserInfor&, UserInfor& t) { t.fSpawnTime = 96.0f; }, false},
        {"respawned 5 s ago", [](UserInfor&, UserInfor& t) { t.fSpawnTime = 95.0f; }, false},
        {"respawned 4 s ago in the tutorial",
         [](UserInfor&, UserInfor& t)
         {
             t.fSpawnTime = 96.0f;
             Cloud::GameData::SetIsTutorial(true);
         },
         true},
        {"mate", [](UserInfor& me, UserInfor& t) { t.btTeam = me.btTeam; }, false},
        {"frozen mate waiting",
         [](UserInfor& me, UserInfor& t)
         {
             // Being frozen turns the team rule round: a mate may be locked onto while its respawn
             // time, here 105 against a clock of 100, is set, and a frozen enemy may not.
             t.btTeam = me.btTeam;
             t.uState = kFrozen;
             t.fRespawnTime = 105.0f;
         },
         true},
        {"frozen mate without a respawn time",
         [](UserInfor& me, UserInfor& t)
         {
             t.btTeam = me.btTeam;
             t.uState = kFrozen;
         },
         false},
        {"frozen enemy",
         [](UserInfor&, UserInfor& t)
         {
             t.uState = kFrozen;
             t.fRespawnTime = 105.0f;
         },
         false},
        {"dead in the freeze mode",
         [](UserInfor&, UserInfor& t)
         {
             t.uState = kDead;
             Cloud::MapData::SetMode(9);
         },
         false},
        {"dead elsewhere", [](UserInfor&, UserInfor& t) { t.uState = kDead; }, true},
        {"hidden from me", [](UserInfor&, UserInfor& t) { t.bVisibleToMe = false; }, false},
        {"model hidden", [](UserInfor&, UserInfor& t) { t.pCharModel->setVisible(false); }, false},
        {"all motions ended", [](UserInfor&, UserInfor& t) { t.uState = kUnattackable; }, false},
        {"tracker hooked",
         [this](UserInfor& me, UserInfor&) { scene->SetUpHookPull(me, me.vPosition + pf::Float3(10, 0, 0)); },
         false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.rule);
        UserInfor& t = EnemyAt(2, 10.0f);
        row.setup(*me, t);
        EXPECT_EQ(scene->CanTrackTargetForAimAssist(me, &t), row.allowed);
        // Undoes what a row may have changed beyond its own target, so that the next row starts
        // plain. Removing user 2 lets EnemyAt create it anew under the same number.
        Cloud::GameData::SetIsTutorial(false);
        Cloud::MapData::SetMode(0);
        me->vPushVelocity = pf::Float3(); // the pull has arrived
        Manager::User()->RemoveUserByUserSeq(2, [](UserInfor&) {});
    }
    // The tracker shares its own team and is refused as a mate would be; frozen with a respawn
    // time, it passes as a frozen mate does.
    EXPECT_FALSE(scene->CanTrackTargetForAimAssist(me, me));
    me->uState = kFrozen;
    me->fRespawnTime = 105.0f;
    EXPECT_TRUE(scene->CanTrackTargetForAimAssist(me, me))
        << "a frozen self is not skipped by the first rule";
}

TEST_F(AimAssistTest, ClosestToTheScreenCentreWithinFortyFivePoints)
{
    UserInfor& inside = EnemyAt(2, 44.0f);
    EXPECT_EQ(Search(), &inside);
    EXPECT_TRUE(walls->frustumSkipped) << "the line of sight ignores the view";
    // Hidden first, so that the user at 45 points is the only candidate left. It is not found,
    // while 44 was, so the limit itself lies outside.
    inside.pCharModel->setVisible(false);
    EnemyAt(3, 45.0f);
    EXPECT_EQ(Search(), nullptr);

    // Two on one spot sit at one screen distance: the first visited stays.
    UserInfor& first = EnemyAt(4, 30.0f);
    EnemyAt(5, 30.0f);
    EXPECT_EQ(Search(), &first);
    EnemyAt(6, 20.0f);
    // Checked for null first, since the next line reads through the result.
    ASSERT_NE(Search(), nullptr);
    EXPECT_EQ(Search()->uUserSeq, 6u) << "strictly closer wins";
}

TEST_F(AimAssistTest, AWallHidesTheClosest)
{
    UserInfor& closest = EnemyAt(2, 5.0f);
    UserInfor& clear = EnemyAt(3, 35.0f);
    const pf::Float3 at = closest.pCharModel->getWorldBox().center();
    // A box one unit wide, 5 to 6 units from the target toward the camera. It covers the line to
    // the nearer enemy and leaves the other's line free.
    walls->wall = pf::Box3(at + pf::Float3{-0.5f, -0.5f, 5.0f}, at + pf::Float3{0.5f, 0.5f, 6.0f});
    EXPECT_EQ(Search(), &clear);
    // Taking the wall away brings the nearer enemy back, which shows that nothing else had ruled
    // it out.
    walls->wall = pf::Box3();
    EXPECT_EQ(Search(), &closest);
}

TEST_F(AimAssistTest, SkippedAndPickedByTheirState)
{
    UserInfor& fresh = EnemyAt(2, 5.0f);
    fresh.fSpawnTime = 96.0f;
    UserInfor& older = EnemyAt(3, 35.0f);
    EXPECT_EQ(Search(), &older) << "respawned 4 s ago";

    // The freeze mode: a frozen mate waiting to be thawed is picked over the enemy.
    Cloud::MapData::SetMode(9);
    // At 10 points the mate is nearer than the enemy at 35; the user at 5 points is still
    // protected after its respawn.
    UserInfor& mate = EnemyAt(4, 10.0f, me->btTeam);
    mate.uState = kFrozen;
    mate.fRespawnTime = 110.0f;
    EXPECT_EQ(Search(), &mate);

    // No health left, or a pulled local player: nothing.
    mate.sHP = 0;
    older.sHP = 0;
    EXPECT_EQ(Search(), nullptr);
    // Health is restored so that a valid target exists again; the null result below can then come
    // only from the pull.
    older.sHP = 100;
    scene->SetUpHookPull(*me, me->vPosition + pf::Float3(0.0f, 0.0f, 10.0f));
    EXPECT_EQ(Search(), nullptr);
}

} // namespace

namespace
{

// The step on top of the search: the view turned toward the target, by the fixed fraction near the
// centre and by the distance rate farther out, and the cases where it stays off.
class AimAssistStepTest : public AimAssistTest
{
protected:
    // Fills the shared camera, input and client data that the step reads, on top of the search
    // fixture. A wait time of 1 counts as long since the last drag, so the step may act at once.
    void SetUp() override
    {
        AimAssistTest::SetUp();
        Cloud::CameraData::SetCamera(camera);
        // The ray starts 5 in front of the camera, between it and the enemies.
        Cloud::CameraData::SetCameraDistanceZ(-5.0f);
        Common::GetMyClientData()->bAimAssist = true;
        Cloud::InputData::SetWaitRotateEventTime(1.0f);
    }
    void TearDown() override
    {
        Common::GetMyClientData()->bAimAssist = false;
        // The shared data must let go of the camera before the base fixture tears down the scene
        // that holds it.
        Cloud::CameraData::SetCamera(nullptr);
        AimAssistTest::TearDown();
    }

    pf::Float3 Forward() const { return camera->getNodeToWorldTransform().forward(); }
    // Repeats the ray start the step is expected to use, the eye itself when zoomed and otherwise
    // 5 in front of it. That 5 must match the camera distance given in SetUp.
    pf::Float3 RayOrigin() const
    {
        const pf::Float3 eye = camera->getPosition3D();
        return Cloud::InputData::GetIsZoom() ? eye : eye + Forward() * 5.0f;
    }

    // The yaw one call turns, from a level view.
    static float Yaw(const std::function<void()>& turn)
    {
        // Both angles start at zero, so the angle read afterwards is exactly what this one call
        // turned.
        Cloud::CameraData::SetCameraAngleX(0.0f);
        Cloud::CameraData::SetCameraAngleY(0.0f);
        turn();
        return Cloud::CameraData::GetCameraAngleX();
    }
    // The yaw of turning toward the user's box centre by that fraction of the way.
    float YawToward(const UserInfor& user, float rate)
    {
        const pf::Float3 to = (user.pCharModel->getWorldBox().center() - RayOrigin()).normalized();
        // The expected yaw comes from the real RotateToWards, so the tests check which target and
        // rate the step chose, not the turning arithmetic.
        return Yaw([&] { walls->RotateToWards(Forward(), to, rate); });
    }
    float Step(float dt = 0.1f)
    {
        return Yaw([&] { walls->UpdateAimAssist(dt); });
    }
    // The rate farther out: the nearer the target, the firmer the pull.
    float DistanceRate(const UserInfor& user, float dt, float k) const
    {
        const float d = (user.pCharModel->getWorldBox().center() - RayOrigin()).length();
        // With the target at a tenth of the far distance, dt 0.1 and k 5.5, this is 0.9 * 0.1 *
        // 5.5, or 0.495 of the way.
        return (1.0f - d / UtilMap::Camera::GetFar(Cloud::MapData::GetMapType())) * dt * k;
    }
};

TEST_F(AimAssistStepTest, PulledByTheFixedFractionNearTheCentre)
{
    UserInfor& near = EnemyAt(2, 15.0f);
    const float want = YawToward(near, 0.25f);
    ASSERT_NE(want, 0.0f);
    EXPECT_NEAR(Step(), want, 1e-5f);
}

TEST_F(AimAssistStepTest, PulledByTheDistanceRateFartherOut)
{
    struct Row
    {
        const char* what;
        float points;
        bool zoom;
        bool dragging;
        float k; // 0: the fixed fraction
    };
    // The same 30 points use the distance rate unzoomed and the fixed fraction when zoomed; 42
    // points lie beyond the zoomed zone too. Dragging lowers k from 5.5 to 3.
    const Row rows[] = {
        {"30 points", 30.0f, false, false, 5.5f},
        {"30 points while dragging", 30.0f, false, true, 3.0f},
        {"30 points zoomed: inside the wider zone", 30.0f, true, false, 0.0f},
        {"42 points zoomed", 42.0f, true, false, 4.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Set before the expected yaw is worked out, because RayOrigin depends on the zoom.
        Cloud::InputData::SetIsZoom(row.zoom);
        Cloud::CharData::SetStartRotationTime(row.dragging ? 99.0f : 0.0f);
        UserInfor& target = EnemyAt(2, row.points);
        const float want = YawToward(target, row.k == 0.0f ? 0.25f : DistanceRate(target, 0.1f, row.k));
        // Without this, a step that never turned would match an expected yaw of zero and pass.
        ASSERT_NE(want, 0.0f);
        EXPECT_NEAR(Step(0.1f), want, 1e-5f);
        Manager::User()->RemoveUserByUserSeq(2, [](UserInfor&) {});
    }
}

// The enemy at 15 points would be pulled toward if nothing forbade it. Each row adds one reason to
// stay off, and the lines after the check take it back.
TEST_F(AimAssistStepTest, StaysOff)
{
    struct Row
    {
        const char* what;
        std::function<void(UserInfor& me)> setup;
    };
    const Row rows[] = {
        {"clan-match server", [](UserInfor&) { Cloud::NetData::SetSelectedNetTag(4); }},
        {"league server", [](UserInfor&) { Cloud::NetData::SetSelectedNetTag(8); }},
        {"setting off", [](UserInfor&) { Common::GetMyClientData()->bAimAssist = false; }},
        {"dead", [](UserInfor& me) { me.uState = kDead; }},
        {"ice-locked", [](UserInfor& me) { me.uState = kFrozen; }},
        {"hero 10 in its skill",
         [](UserInfor& me)
         {
             me.btChar = 10;
             me.uState = 256;
         }},
        {"just dragged", [](UserInfor&) { Cloud::InputData::SetWaitRotateEventTime(0.0f); }},
    };
    EnemyAt(2, 15.0f);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        row.setup(*me);
        // The small dt matters for the drag row: a longer step could use up the wait within this
        // single call.
        EXPECT_EQ(Step(0.005f), 0.0f);
        Cloud::NetData::SetSelectedNetTag(0);
        Common::GetMyClientData()->bAimAssist = true;
        me->uState = 0;
        me->btChar = 0;
        Cloud::InputData::SetWaitRotateEventTime(1.0f);
    }
    // The hero number alone does not switch the aid off; the row above also needed state 256.
    me->btChar = 10;
    EXPECT_NE(Step(), 0.0f) << "hero 10 outside its skill";
    Cloud::InputData::SetWaitRotateEventTime(0.0f);
    // The wait grows by dt with each call: 0.005 is too little, and the second call, at 0.01 in
    // all, turns the view.
    EXPECT_EQ(Step(0.005f), 0.0f);
    EXPECT_NE(Step(0.005f), 0.0f) << "the wait adds up";
    // Comes last because the checks above need a local player; without one the aid reports itself
    // off.
    UserInfoManager::MyClient = nullptr;
    EXPECT_FALSE(walls->IsAimAssist());
}

} // namespace
