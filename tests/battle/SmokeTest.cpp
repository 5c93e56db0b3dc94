// Smoke clouds: sinking, restored clouds, the overlay, hero 4, the pool's limit and the state answer.
#include "Battle/GameScene.h"
#include "System/Grenade.h"

#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Reference/CItemRef.h"
#include "Reference/ReferenceManager.h"
#include "Reference/WeaponEffectData.h"

#include "support/BattleStatics.h"
#include "support/SentMessages.h"

#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace
{

// Grow 1 s, hold 4 s, fade 2 s: a whole life of 7 s, late below 3.5 s.
constexpr float kGrow = 1.0f;
constexpr float kHold = 4.0f;
constexpr float kFade = 2.0f;

// The map is a floor at ground height.
class SmokeScene : public GameScene
{
public:
    // A flat floor at ground height. On entry the distance is the longest reach allowed and on a
    // hit it becomes the drop: from y = 1.5 with a reach of 2 it returns 1.5, from y = 3 it
    // misses. Rays going up or starting below the floor miss as well. The drop is measured
    // vertically, so a slanted ray would get too short a distance, and the normal is not filled
    // in.
    bool SearchNearMapObject(const pf::Ray3& ray, float* distance, pf::Float3*, bool) override
    {
        const float drop = ray.origin.y - ground;
        if (ray.direction.y >= 0.0f || drop < 0.0f || drop > *distance)
            return false;
        *distance = drop;
        return true;
    }
    float ground = 0.0f;
};

class SmokeTest : public ::testing::Test
{
protected:
    static pf::MeshRecord Mesh(const std::string& name, const pf::Box3& box)
    {
        pf::MeshRecord mesh;
        mesh.name = name;
        mesh.box = box;
        return mesh;
    }

    // The order matters at the end: the layer, the grenade times and the cloud model are in place
    // before SetInitGrenadeObject builds the pool, whose clouds hang on that layer. The player
    // comes afterwards because the pool doesn't need one.
    void SetUp() override
    {
        Manager::Initialize();
        testsupport::BattleStatics::Reset();
        root = pf::ScreenRoot::create();
        rig.Stage().runWithScene(root);
        rig.Advance();
        scene = new SmokeScene();
        root->addChild(scene, 0, 0);
        scene->release();
        layer = pf::LayerNode::create();
        scene->addChild(layer, 10);
        Cloud::MapData::SetLayer(layer);
        overlay = pf::NineSliceImage::create();
        overlay->setVisible(false);
        // Given its tag because the smoke code receives just the scene and has to find the overlay
        // there.
        scene->addChild(overlay, 50, GameScene::kTagSmokeScreen);

        StGrenadeExtraData times;
        std::memset(static_cast<void*>(&times), 0, sizeof times);
        times.m_nGrenadeNumber = 8;
        times.m_fGrowTime = kGrow;
        times.m_fHoldTime = kHold;
        times.m_fFadeTime = kFade;
        // Room for one row is made before the row is inserted.
        ReferenceManager::Item.AllocItemGrenadeExtra(sizeof times, 1, sizeof times);
        ReferenceManager::Item.InsertItem(0, times);

        pf::ModelEntry cloud;
        cloud.box = pf::Box3({-5, -5, -5}, {5, 5, 5});
        cloud.meshes.push_back(Mesh("smoke01", cloud.box));
        // The collision child is smaller than the visible cloud, 4 to each side instead of 5, so
        // the tests can tell whose box is in use.
        cloud.meshes.push_back(Mesh("smoke01_collision01", pf::Box3({-4, -4, -4}, {4, 4, 4})));
        pf::ModelBook::Get().Register("smoke01.c3b", cloud);
        Grenade::SetInitGrenadeObject();

        me = Manager::User()->AllocUser(1);
        me->uUserSeq = 1;
        me->btChar = 1;
        pf::ModelEntry body;
        // The box runs from 0 to 2 in height, so its centre lies 1 above the model's origin.
        // StandAt subtracts exactly that.
        body.box = pf::Box3({-1, 0, -1}, {1, 2, 1});
        pf::ModelBook::Get().Register("smoke_test_body.c3b", body);
        me->pCharModel = pf::ModelNode::create("smoke_test_body.c3b");
        layer->addChild(me->pCharModel);
        UserInfoManager::MyClient = me;
    }

    void TearDown() override
    {
        // The pool goes first, while the layer its clouds hang on is still there.
        Grenade::ClearGrenadeInfo();
        ReferenceManager::Item.Release();
        testsupport::BattleStatics::Reset();
        Cloud::MapData::SetLayer(nullptr);
        Manager::Finalize();
    }

    // Uses at(), so a wrong index throws instead of reading past the pool.
    Grenade::GrenadeInfo* Cloud(unsigned int index) { return Grenade::grenadeInfoVec.at(index); }
    // One frame of smoke logic: the clouds are updated first, and the entry check then sees their
    // new state. It doesn't move the rig, so growing, fading and the overlay's own fade need
    // rig.Advance or AdvanceTime besides.
    void Step(float dt)
    {
        Grenade::UpdateSmokeTime(*scene, dt);
        Grenade::CheckEntrySmoke(*scene, me->uUserSeq);
    }
    // The body's box centre at the point.
    void StandAt(const pf::Float3& point) { me->pCharModel->setPosition3D(point - pf::Float3{0, 1, 0}); }

    pf::test::Rig rig;
    pf::ScreenRoot* root = nullptr;
    pf::LayerNode* layer = nullptr;
    SmokeScene* scene = nullptr;
    pf::NineSliceImage* overlay = nullptr;
    UserInfor* me = nullptr;
};

// Checks what SpawnProcessingSmoke may rely on later: each cloud is already built, parented and
// hidden at scale 0, so taking one creates nothing. With all idle, the first in the list is
// offered.
TEST_F(SmokeTest, PoolOfTwentyHiddenIdleClouds)
{
    ASSERT_EQ(Grenade::grenadeInfoVec.size(), 20u);
    for (Grenade::GrenadeInfo* info : Grenade::GetGrenadeInfoVec())
    {
        EXPECT_EQ(info->bActive, 0);
        EXPECT_FALSE(info->pSmoke->isVisible());
        EXPECT_EQ(info->pSmoke->getScale(), 0.0f);
        EXPECT_EQ(info->pSmoke->getParent(), layer);
        EXPECT_EQ(info->pSmoke->getCameraMask(), 2);
        EXPECT_FALSE(info->pSmoke->getMeshByName("smoke01_collision01")->isVisible());
        EXPECT_NE(info->pSmoke->getUserData(), nullptr) << "the life action a burst restarts";
    }
    EXPECT_EQ(Grenade::GetIdleGrenadeSmoke(), Cloud(0));
}

TEST_F(SmokeTest, CloudOverALedgeSinksUntilGroundIsWithinReach)
{
    Grenade::SpawnProcessingSmoke({0, 3, 0}, 7.0f, 0.0f);
    Grenade::GrenadeInfo* cloud = Cloud(0);
    ASSERT_EQ(cloud->bActive, 1);

    // The cloud sinks 2.3 a second, so half a second takes it from 3 to 1.85 and another to 0.7.
    // There the floor is within reach and the third step leaves it in place.
    const float heights[] = {3.0f - 2.3f * 0.5f, 3.0f - 2.3f, 3.0f - 2.3f};
    for (float height : heights)
    {
        Grenade::UpdateSmokeTime(*scene, 0.5f);
        EXPECT_NEAR(cloud->pSmoke->getPosition3D().y, height, 1e-4f);
    }
    // Three steps of 0.5 s off the 7 s; sinking does not stop the life from running down.
    EXPECT_NEAR(cloud->fRemainTime, 5.5f, 1e-4f);
    // The collision child's box, where the cloud now hangs.
    EXPECT_NEAR(cloud->box.center().y, 0.7f, 1e-3f);

    // Time up: inactive, though the model finishes its own fade.
    Grenade::UpdateSmokeTime(*scene, 6.0f);
    Grenade::UpdateSmokeTime(*scene, 0.1f);
    EXPECT_EQ(cloud->bActive, 0);
    EXPECT_EQ(cloud->fRemainTime, 0.0f);
}

TEST_F(SmokeTest, RestoredCloudsResumeTheirLife)
{
    // Late in its life (2 s of 7 left): no growth, a fade shortened to its opacity's share (1 s).
    Grenade::SpawnProcessingSmoke({0, 0, 0}, 2.0f, 120.0f);
    Grenade::GrenadeInfo* late = Cloud(0);
    rig.Advance(0.05f);
    EXPECT_EQ(late->pSmoke->getScale(), 1.0f);
    rig.AdvanceTime(0.9f, 0.05f);
    // 0.95 s have passed, just before the fade begins; the next look, at 2.05 s, comes just after
    // it has ended.
    EXPECT_EQ(late->pSmoke->getOpacity(), 120);
    EXPECT_TRUE(late->pSmoke->isVisible());
    rig.AdvanceTime(1.1f, 0.05f);
    EXPECT_FALSE(late->pSmoke->isVisible());

    // Early (6 s left) at half opacity: grows to full over the missing half of the grow time.
    Grenade::SpawnProcessingSmoke({0, 0, 0}, 6.0f, 120.0f);
    // The second cloud, although the first has already faded from sight: this test never calls
    // UpdateSmokeTime, and that is what makes a cloud idle again.
    Grenade::GrenadeInfo* early = Cloud(1);
    // Half of the 1 s grow time is missing, so growth lasts 0.5 s. At 0.25 s the scale is in
    // between and at 0.55 s it is complete.
    rig.AdvanceTime(0.25f, 0.05f);
    EXPECT_GT(early->pSmoke->getScale(), 0.0f);
    EXPECT_LT(early->pSmoke->getScale(), 1.0f);
    rig.AdvanceTime(0.3f, 0.05f);
    EXPECT_EQ(early->pSmoke->getOpacity(), 240);
    EXPECT_EQ(early->pSmoke->getScale(), 1.0f);
}

// Two kinds of bad input are told apart. A value that isn't finite drops the whole state before a
// cloud is taken, while a finite value out of range is clamped and the cloud is used.
TEST_F(SmokeTest, StatesFromAnotherClientAreCheckedBeforeUse)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Grenade::SpawnProcessingSmoke({nan, 0, 0}, 3.0f, 100.0f);
    Grenade::SpawnProcessingSmoke({0, 0, 0}, inf, 100.0f);
    Grenade::SpawnProcessingSmoke({0, 0, 0}, 3.0f, nan);
    EXPECT_EQ(Grenade::GetIdleGrenadeSmoke(), Cloud(0)) << "no cloud taken";

    struct Case
    {
        float remaining, opacity, heldRemaining;
        std::uint8_t heldOpacity;
    };
    // Time is held between 0 and the whole life of 7 s, opacity between 0 and 240. The last row
    // lies inside both ranges and passes unchanged.
    const Case cases[] = {{100.0f, 1000.0f, 7.0f, 240}, {-5.0f, -20.0f, 0.0f, 0}, {3.0f, 200.0f, 3.0f, 200}};
    unsigned int index = 0;
    for (const Case& c : cases)
    {
        Grenade::SpawnProcessingSmoke({0, 0, 0}, c.remaining, c.opacity);
        EXPECT_FLOAT_EQ(Cloud(index)->fRemainTime, c.heldRemaining) << c.remaining;
        EXPECT_EQ(Cloud(index)->pSmoke->getOpacity(), c.heldOpacity) << c.opacity;
        // Each spawn moves on to the next cloud, even after the row clamped to zero seconds,
        // because no update runs in between to free it.
        ++index;
    }
}

TEST_F(SmokeTest, OverlayFollowsTheCloudAndFadesOutOnLeaving)
{
    Grenade::SpawnProcessingSmoke({0, 2, 0}, 6.0f, 240.0f);
    rig.Advance(0.05f);
    StandAt({0, 2, 0});
    Step(0.05f);
    EXPECT_TRUE(me->bInSmoke);
    EXPECT_TRUE(overlay->isVisible());
    // Equal to the opacity the cloud was restored with, so the view is covered as densely as the
    // cloud looks.
    EXPECT_EQ(overlay->getOpacity(), 240);

    StandAt({50, 2, 0});
    // Leaving clears the flag in the same step, but the overlay stays and fades. It must still
    // show after 1.4 s and be gone by 1.6 s.
    Step(0.05f);
    EXPECT_FALSE(me->bInSmoke);
    rig.AdvanceTime(1.4f, 0.05f);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_GT(overlay->getOpacity(), 0);
    rig.AdvanceTime(0.2f, 0.05f);
    EXPECT_FALSE(overlay->isVisible());

    // Another cloud restarts the overlay from that cloud's state.
    Grenade::SpawnProcessingSmoke({50, 2, 0}, 2.0f, 60.0f);
    rig.Advance(0.05f);
    Step(0.05f);
    EXPECT_TRUE(me->bInSmoke);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->getOpacity(), 60);
}

// Both conditions are set, the hero and the running skill. The cloud's model is hidden as well as
// the overlay, and each Step decides afresh, so switching the flag takes effect at the next one.
TEST_F(SmokeTest, HeroFourWithItsSkillSeesThroughSmoke)
{
    Grenade::SpawnProcessingSmoke({0, 2, 0}, 6.0f, 240.0f);
    rig.Advance(0.05f);
    StandAt({0, 2, 0});
    me->btChar = 4;
    me->bHeroSkill = true;
    Step(0.05f);
    EXPECT_FALSE(Cloud(0)->pSmoke->isVisible());
    EXPECT_FALSE(me->bInSmoke);
    EXPECT_FALSE(overlay->isVisible());

    // The skill over: the cloud shows and covers the view again.
    me->bHeroSkill = false;
    Step(0.05f);
    EXPECT_TRUE(Cloud(0)->pSmoke->isVisible());
    EXPECT_TRUE(me->bInSmoke);
    // The skill again while inside: the overlay goes.
    me->bHeroSkill = true;
    Step(0.05f);
    EXPECT_FALSE(me->bInSmoke);
    // Waits out the same fade as on leaving a cloud, since the overlay is not expected to vanish
    // in the step itself.
    rig.AdvanceTime(1.6f, 0.05f);
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(SmokeTest, FullPoolRestoresNoMoreAndTheStateAnswerListsActiveClouds)
{
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open());
    Grenade::SendSmokeStateInGame(9);
    std::vector<testsupport::SentMessages::Bytes> answers = sent.TakeOpcode(56);
    ASSERT_EQ(answers.size(), 1u) << "an answer also without clouds";
    // Without clouds the answer is its head alone, 1 + 4 + 8 = 13 bytes.
    EXPECT_EQ(answers[0].size(), 1u + 4u + 8u);

    // One more than the pool holds. Each cloud gets its own x, so the check below shows that the
    // 21st state was dropped and overwrote none of the first twenty.
    for (int i = 0; i < 21; ++i)
        Grenade::SpawnProcessingSmoke({static_cast<float>(i), 1, 2}, 5.0f, 100.0f);
    EXPECT_EQ(Grenade::GetIdleGrenadeSmoke(), nullptr);
    for (unsigned int i = 0; i < 20; ++i)
        EXPECT_FLOAT_EQ(Cloud(i)->pSmoke->getPosition3D().x, static_cast<float>(i));

    Grenade::SendSmokeStateInGame(9);
    answers = sent.TakeOpcode(56);
    ASSERT_EQ(answers.size(), 1u);
    // Twenty clouds of five floats each make the 100 floats, 400 bytes after the head.
    ASSERT_EQ(answers[0].size(), 1u + 4u + 8u + 100u * 4u);
    float first[5];
    // Starts right after the 13 byte head. A cloud's five floats are x, y, z, the seconds left and
    // the opacity, in the order SpawnProcessingSmoke takes them.
    std::memcpy(first, answers[0].data() + 13, sizeof first);
    EXPECT_FLOAT_EQ(first[0], 0.0f);
    EXPECT_FLOAT_EQ(first[1], 1.0f);
    EXPECT_FLOAT_EQ(first[2], 2.0f);
    EXPECT_FLOAT_EQ(first[3], 5.0f);
    EXPECT_FLOAT_EQ(first[4], 100.0f);

    // A new round frees them all.
    Grenade::ResetProcessingSmoke();
    EXPECT_EQ(Grenade::GetIdleGrenadeSmoke(), Cloud(0));
    // The last cloud is looked at too, since an idle first one alone would not show that the reset
    // went through the whole pool.
    EXPECT_FALSE(Cloud(19)->pSmoke->isVisible());
}

} // namespace
