// The range's target on a running stage: rising, standing, falling and leaving the registry, its ray
// test on the sample target model, its HP bar and its facing.
#include "Mode/RangeTarget.h"

#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CEntityObjectMgr.h"
#include "support/BattleStatics.h"

#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

namespace
{

// A running stage with a layer for the models, a battle scene, a local player and a camera. Time
// passes along two paths that tests can drive apart: rig.Advance runs the node actions, and
// OnUpdate on the target or the registry runs its state.
class RangeTargetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes first because the player's record is allocated through the manager further down.
        Manager::Initialize();
        root = pf::ScreenRoot::create();
        rig.Stage().runWithScene(root);
        rig.Advance();
        layer = pf::LayerNode::create();
        root->addChild(layer);
        battle = pf::Ref<GameScene>(pf::Create<GameScene>());
        me = Manager::User()->AllocUser(7);
        // Targets made by Make take this number as their owner, so it has to be set before the
        // first one is made.
        me->uUserSeq = 7;
        UserInfoManager::MyClient = me;
        // Stands 50 units in front of the origin at height 5 and looks along negative z, so a
        // target left at the origin is in view.
        camera = pf::Ref<pf::ViewCamera>(pf::ViewCamera::createPerspective(60.0f, 1.5f, 0.1f, 1000.0f));
        camera->setPosition3D({0.0f, 5.0f, 50.0f});
        camera->lookAt({0.0f, 5.0f, 0.0f});
        root->addChild(camera.get());
    }
    void TearDown() override
    {
        statics.Reset();
        Manager::Finalize();
    }

    // A registered target as a wave makes it, owned by the local player.
    RangeTarget* Make(std::uint32_t id, float delay, float up, short hp, bool penalty)
    {
        // EXPECT_NE is used below because the ASSERT macros return without a value and can't stand
        // in a function that returns a pointer.
        auto* target = dynamic_cast<RangeTarget*>(
            g_EntityObjectManager.CreateEntityObject(id, ENTITY_OBJECT_RANGE_TARGET, layer));
        EXPECT_NE(target, nullptr);
        // Makes the model and sets the hit points. The player's record and the scene that follow
        // are also needed: without either of them the target stays waiting when its delay runs
        // out.
        target->SetTargetInfo(delay, up, hp, penalty);
        target->SetOwnerUserSeq(me->uUserSeq);
        target->SetSendUser(me);
        target->SetGameScene(battle.get());
        target->Setup();
        return target;
    }

    // One simulation step of the range: the frame's actions, then the registry's update.
    void Step(float dt)
    {
        // The order decides the step counts: an action started in the registry's update gets its
        // first share of time in the next step, not in this one.
        rig.Advance(dt);
        g_EntityObjectManager.OnUpdate(dt);
    }

    // Counts over the whole log of the rig, so a test that wants the sounds of one stretch
    // subtracts a count taken before it.
    std::size_t Played(const std::string& file)
    {
        const auto& log = rig.Audio().Log();
        return static_cast<std::size_t>(std::count_if(log.begin(), log.end(),
                                                      [&](const pf::AudioRecorder::Event& e)
                                                      { return std::string(e.file) == file; }));
    }

    // Declared first and therefore destroyed last: the scene and camera held below are released
    // while the rig still exists.
    pf::test::Rig rig;
    testsupport::BattleStatics statics;
    pf::ScreenRoot* root = nullptr;
    pf::LayerNode* layer = nullptr;
    pf::Ref<GameScene> battle;
    pf::Ref<pf::ViewCamera> camera;
    UserInfor* me = nullptr;
};

TEST_F(RangeTargetTest, ANewTargetLiesHiddenWithItsValues)
{
    // Made directly and not through the registry, which is why this test releases and deletes the
    // target itself at the end.
    RangeTarget* target = RangeTarget::Create(layer);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetType(), ENTITY_OBJECT_RANGE_TARGET);
    EXPECT_EQ(target->GetHP(), 1);
    EXPECT_EQ(target->GetMaxHP(), 1);
    EXPECT_EQ(target->GetState(), RangeTarget::STATE_NEW);
    EXPECT_FALSE(target->IsLive()) << "no model yet";
    target->SetTargetInfo(5.0f, 12.0f, 130, false);
    pf::ModelNode* model = target->GetSprite3D();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getFile(), RangeTarget::kNormalModel);
    EXPECT_EQ(model->getParent(), layer);
    EXPECT_FALSE(model->isVisible());
    EXPECT_FLOAT_EQ(model->getScaleX(), 0.32f);
    EXPECT_EQ(model->getLightMask(), 1u);
    // Only children that are models are checked; other children, such as the HP board, follow
    // rules of their own.
    for (pf::SceneNode* child : model->getChildren())
    {
        if (dynamic_cast<pf::ModelNode*>(child) != nullptr)
        {
            EXPECT_FALSE(child->isVisible()) << "the collision meshes are hidden";
        }
    }
    EXPECT_EQ(target->GetHP(), 130);
    EXPECT_EQ(target->GetMaxHP(), 130);
    EXPECT_EQ(target->GetState(), RangeTarget::STATE_WAITING);
    EXPECT_TRUE(target->IsLive()) << "live while waiting hidden";

    // Given once: a second call changes nothing.
    target->SetTargetInfo(1.0f, 1.0f, 5, true);
    // The second call asked for 5 hit points and a penalty target. Same model pointer, same hit
    // points and no penalty show that none of it was taken over.
    EXPECT_EQ(target->GetSprite3D(), model);
    EXPECT_FALSE(target->IsPenalty());
    EXPECT_EQ(target->GetHP(), 130);
    // Not even the local player counts as being on the target's team, and a null user is answered
    // with false.
    EXPECT_FALSE(target->IsSameTeam(me));
    EXPECT_FALSE(target->IsSameTeam(nullptr));
    target->Release();
    delete target;

    RangeTarget* penalty = Make(2, 1.0f, 1.0f, 50, true);
    EXPECT_EQ(penalty->GetSprite3D()->getFile(), RangeTarget::kPenaltyModel);
}

TEST_F(RangeTargetTest, ItRisesStandsFallsAndLeavesTheRegistry)
{
    Cloud::MapData::SetMode(12);
    g_EntityObjectManager.SetGameScene(battle.get());
    // Quarter seconds are exact in binary, so 20 steps add up to exactly 5.0 and the rise falls on
    // step 20 without rounding. The up time of 2.0 takes 8 more, which puts the fall on step 28.
    RangeTarget* target = Make(10000000, 5.0f, 2.0f, 100, false);
    RangeTarget* other = Make(10000001, 5.0f, 2.0f, 100, true);
    pf::ModelNode* model = target->GetSprite3D();
    // Taken after both targets are made, so that the rows below count the rises alone.
    const std::size_t upsBefore = Played(RangeTarget::kUpSound);

    // Steps of a quarter second: 20 to rise, 8 more to fall.
    struct Row
    {
        int step;
        RangeTarget::eState state;
        // Up sounds since the start: two at step 20, one for each target, and no more while they
        // stand or fall.
        std::size_t ups;
    };
    const Row rows[] = {{19, RangeTarget::STATE_WAITING, 0},
                        {20, RangeTarget::STATE_STANDING, 2},
                        {21, RangeTarget::STATE_STANDING, 2},
                        {27, RangeTarget::STATE_STANDING, 2},
                        {28, RangeTarget::STATE_DOWN, 2}};
    // Carried on from row to row: the rows are moments in one run, so they must stay in rising
    // order.
    int step = 0;
    for (const Row& row : rows)
    {
        while (step < row.step)
        {
            Step(0.25f);
            ++step;
        }
        EXPECT_EQ(target->GetState(), row.state) << "step " << row.step;
        EXPECT_EQ(other->GetState(), row.state) << "one wave rises in one step";
        EXPECT_EQ(Played(RangeTarget::kUpSound) - upsBefore, row.ups) << "step " << row.step;
    }
    EXPECT_TRUE(target->IsLive()) << "live through its turn down";
    EXPECT_TRUE(model->isVisible());
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(10000000), target);
    // Advances the actions without updating the registry. After 0.05 s the turn down is still
    // under way; another 0.06 s makes 0.11 s, past its end at 0.1 s.
    rig.Advance(0.05f);
    EXPECT_TRUE(target->IsLive());
    rig.Advance(0.06f);
    EXPECT_FALSE(target->IsLive()) << "down and hidden after 0.1 s";
    // An update of zero length is enough, as removal waits for an update and not for time. From
    // here on the checks go by id, since the pointers may no longer be used.
    g_EntityObjectManager.OnUpdate(0.0f);
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(10000000), nullptr) << "gone in the first update after";
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(10000001), nullptr);
}

TEST_F(RangeTargetTest, SleepPutsWaitingTargetsDownAtOnceAndStandingOnesAtTheirNextUpdate)
{
    RangeTarget* waiting = Make(1, 5.0f, 3.0f, 100, false);
    RangeTarget* standing = Make(2, 0.0f, 3.0f, 100, false);
    // A delay of 0 lets the target rise in its first update; the rig then runs its actions. The
    // other target gets no update here and stays waiting.
    standing->OnUpdate(0.1f);
    rig.Advance(0.2f);
    ASSERT_EQ(standing->GetState(), RangeTarget::STATE_STANDING);
    ASSERT_TRUE(standing->GetSprite3D()->isVisible());

    // The same call takes two paths: the hidden target goes down on the spot, while the standing
    // one has its remaining up time set to 0 and falls in its next update, however short.
    waiting->ProcessSleep();
    standing->ProcessSleep();
    EXPECT_EQ(waiting->GetState(), RangeTarget::STATE_DOWN);
    EXPECT_FLOAT_EQ(waiting->GetUpDelay(), 0.0f);
    EXPECT_FALSE(waiting->IsLive()) << "hidden all along";
    EXPECT_EQ(standing->GetState(), RangeTarget::STATE_STANDING);
    EXPECT_FLOAT_EQ(standing->GetUpTime(), 0.0f);
    standing->OnUpdate(0.01f);
    EXPECT_EQ(standing->GetState(), RangeTarget::STATE_DOWN);
    // A waiting target put down never rises.
    for (int i = 0; i < 30; ++i)
        waiting->OnUpdate(0.25f);
    EXPECT_EQ(waiting->GetState(), RangeTarget::STATE_DOWN);
    EXPECT_FALSE(waiting->GetSprite3D()->isVisible());

    // Without its owner's record or its scene a target never rises.
    RangeTarget* orphan = Make(3, 0.5f, 1.0f, 100, false);
    orphan->SetSendUser(nullptr);
    RangeTarget* sceneless = Make(4, 0.5f, 1.0f, 100, false);
    sceneless->SetGameScene(nullptr);
    // Four updates make 1 s, twice the delay, so the two would have risen had the record or the
    // scene not been taken away.
    for (int i = 0; i < 4; ++i)
    {
        orphan->OnUpdate(0.25f);
        sceneless->OnUpdate(0.25f);
    }
    EXPECT_EQ(orphan->GetState(), RangeTarget::STATE_WAITING);
    EXPECT_EQ(sceneless->GetState(), RangeTarget::STATE_WAITING);

    // Called on a target that is already down, and still moves it on to destroyed.
    standing->ProcessDead();
    EXPECT_EQ(standing->GetState(), RangeTarget::STATE_DESTROYED);
    EXPECT_FALSE(standing->IsLive());
}

TEST_F(RangeTargetTest, TheRayTellsHeadFromBodyOnTheSampleModel)
{
    RangeTarget* target = Make(1, 5.0f, 3.0f, 100, false);
    RangeTarget* penalty = Make(2, 5.0f, 3.0f, 100, true);
    // Moved 30 units back, so that its distances differ from those of the target at the origin.
    penalty->GetSprite3D()->setPosition3D({0.0f, 0.0f, -30.0f});
    auto* head = dynamic_cast<pf::ModelNode*>(target->GetSprite3D()->getChildByName(RangeTarget::kHeadMesh));
    auto* body = dynamic_cast<pf::ModelNode*>(target->GetSprite3D()->getChildByName(RangeTarget::kBodyMesh));
    ASSERT_NE(head, nullptr);
    ASSERT_NE(body, nullptr);
    // The height where head and body meet is read from the model rather than written down, and the
    // rays below are placed by it.
    const float seam = head->getWorldBox().min.y;
    ASSERT_FLOAT_EQ(seam, body->getWorldBox().max.y) << "the fixture's two boxes meet";
    const float top = head->getWorldBox().max.y;

    struct Case
    {
        const char* name;
        pf::Ray3 ray;
        bool hit;
        // The part the hit reports: 8 for the head, 7 for the body.
        unsigned char part;
        float distance;
    };
    const float kNone = std::numeric_limits<float>::max();
    // The level rays start at z 50 and the meshes' front lies at z 0.32, which gives 50 - 0.32 =
    // 49.68. The ray from below starts at -10 and meets the body's underside at 0, so 10. At x 2.2
    // the ray is inside the model's box but beside both meshes, and that must not count.
    const Case cases[] = {
        {"head only", {{0.0f, top - 1.0f, 50.0f}, {0.0f, 0.0f, -1.0f}}, true, 8, 50.0f - 0.32f},
        {"body only", {{0.0f, 5.0f, 50.0f}, {0.0f, 0.0f, -1.0f}}, true, 7, 50.0f - 0.32f},
        {"down through both: the head is nearer",
         {{0.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
         true,
         8,
         20.0f - top},
        {"up through both: the body is nearer", {{0.0f, -10.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}, true, 7, 10.0f},
        {"along the seam: a tie is the head",
         {{0.0f, seam, 50.0f}, {0.0f, 0.0f, -1.0f}},
         true,
         8,
         50.0f - 0.32f},
        {"the model's box beside both meshes",
         {{2.2f, top - 1.0f, 50.0f}, {0.0f, 0.0f, -1.0f}},
         false,
         0,
         kNone},
        {"past the model", {{20.0f, 5.0f, 50.0f}, {0.0f, 0.0f, -1.0f}}, false, 0, kNone},
    };
    for (const Case& c : cases)
    {
        // Set anew for each ray, so that a result left from the ray before can't pass for this
        // one.
        float distance = kNone;
        unsigned char part = 0;
        EXPECT_EQ(target->CheckIntersectGetRayDistance(camera.get(), distance, part, c.ray, false), c.hit)
            << c.name;
        if (c.hit)
        {
            EXPECT_EQ(part, c.part) << c.name;
            EXPECT_NEAR(distance, c.distance, 1e-3f) << c.name;
        }
    }

    // A penalty target is all body.
    float distance = 0.0f;
    unsigned char part = 0;
    // At this height the normal target reports its head. The penalty target reports 7, at 50 + 30
    // - 0.32 = 79.68 from the ray's start.
    const pf::Ray3 high({0.0f, top - 1.0f, 50.0f}, {0.0f, 0.0f, -1.0f});
    ASSERT_TRUE(penalty->CheckIntersectGetRayDistance(camera.get(), distance, part, high, false));
    EXPECT_EQ(part, 7);
    EXPECT_NEAR(distance, 80.0f - 0.32f, 1e-3f);

    // Behind the camera: out of view unless the view is skipped; without a camera nothing.
    camera->lookAt({0.0f, 5.0f, 100.0f});
    const pf::Ray3 low({0.0f, 5.0f, 50.0f}, {0.0f, 0.0f, -1.0f});
    EXPECT_FALSE(target->CheckIntersectGetRayDistance(camera.get(), distance, part, low, false));
    EXPECT_TRUE(target->CheckIntersectGetRayDistance(camera.get(), distance, part, low, true));
    EXPECT_EQ(part, 7);
    EXPECT_FALSE(target->CheckIntersectGetRayDistance(nullptr, distance, part, low, true));
}

TEST_F(RangeTargetTest, TheHPBarShowsTheShareOfHitPointsOnceHit)
{
    RangeTarget* target = Make(1, 5.0f, 3.0f, 130, false);
    pf::Billboard* board = target->GetHPBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getParent(), target->GetSprite3D());
    EXPECT_FLOAT_EQ(board->getScaleX(), 0.2f);
    // The board is a child of the scaled model, so its height is in the model's own units: 12.8 /
    // 0.32 = 40, plus 5.
    EXPECT_FLOAT_EQ(board->getPosition3D().y, 45.0f) << "the model's height over its scale, plus 5";
    target->OnUpdate(0.0f);
    EXPECT_FALSE(board->isVisible()) << "hidden at full health";
    struct Case
    {
        short hp;
        float width;
    };
    // The full gauge is 61 wide, so 65 of 130 hit points show 61 / 2 = 30.5 and 13 show a tenth,
    // 6.1.
    for (const Case& c : {Case{65, 30.5f}, Case{13, 6.1f}, Case{0, 0.0f}})
    {
        // Takes the hit points that remain, not the damage done. The gauge and the board's
        // visibility follow in the next update.
        target->ProcessGetHurt(c.hp);
        target->OnUpdate(0.0f);
        EXPECT_TRUE(board->isVisible()) << c.hp;
        EXPECT_NEAR(target->GetHPGauge()->getTextureRect().size.width, c.width, 1e-4f) << c.hp;
        // The left edge of the cut-out stays in place, so the bar loses width at its right end.
        EXPECT_FLOAT_EQ(target->GetHPGauge()->getTextureRect().origin.x, 876.0f);
    }
    target->ProcessGetHurt(130);
    target->OnUpdate(0.0f);
    EXPECT_FALSE(board->isVisible());
}

TEST_F(RangeTargetTest, RotationAndLookAtTurnTheModel)
{
    RangeTarget* target = Make(1, 5.0f, 3.0f, 100, false);
    pf::ModelNode* model = target->GetSprite3D();
    // Sets the x and z angles that SetLookAt must leave alone in the cases below.
    target->SetRotation3D({-90.0f, 0.0f, 270.0f});
    EXPECT_EQ(model->getRotation3D(), (pf::Float3{-90.0f, 0.0f, 270.0f}));
    struct Case
    {
        pf::Float3 at;
        float yaw;
    };
    // Looking at the origin from each quadrant; x and z angles are kept.
    for (const Case& c : {Case{{10.0f, 3.0f, 10.0f}, -135.0f}, Case{{-10.0f, 3.0f, 10.0f}, 135.0f},
                          Case{{-10.0f, 3.0f, -10.0f}, 45.0f}, Case{{10.0f, 3.0f, -10.0f}, -45.0f}})
    {
        model->setPosition3D(c.at);
        target->SetLookAt({0.0f, 50.0f, 0.0f});
        EXPECT_NEAR(model->getRotation3D().y, c.yaw, 1e-3f) << c.at.x << "," << c.at.z;
        EXPECT_FLOAT_EQ(model->getRotation3D().x, -90.0f);
        EXPECT_FLOAT_EQ(model->getRotation3D().z, 270.0f);
    }
}

} // namespace
