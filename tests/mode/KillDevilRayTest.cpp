// The target mode's ray and reach tests over its seven targets.
#include "Mode/CTarget.h"
#include "Mode/KillDevilMode.h"
#include "System/RayTestInfo.h"

#include "pf/Model3D.h"
#include "pf/World3D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

namespace
{

constexpr const char* kModel = "kill_devil_ray_target.c3b";

// Checks the mode's searches without loading it: Standing puts hand-made targets straight into the
// static target table, and slots without one stay null. The searches then run on that table alone,
// with no scene, user or network. The fixture owns the targets and their models, while the table
// holds plain pointers to them.
class KillDevilRayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pf::ModelEntry entry;
        // The box reaches 1 in front of the target's position, so a ray along z hits 1 short of
        // it: at 9 for a target at -10.
        entry.box = pf::Box3({-1.0f, 0.0f, -1.0f}, {1.0f, 4.0f, 1.0f});
        pf::ModelBook::Get().Register(kModel, entry);
    }
    void TearDown() override
    {
        // The targets die with the fixture, so the static table must let go of them first.
        for (CTarget*& target : Mode::m_pkTarget)
            target = nullptr;
    }

    // A standing target at the position.
    CTarget& Standing(unsigned char index, const pf::Float3& at)
    {
        m_models.emplace_back(pf::ModelNode::create(kModel));
        m_models.back()->setPosition3D(at);
        // Held through pointers, so a target's address in the static table stays valid when the
        // vector grows.
        m_targets.push_back(std::make_unique<CTarget>(index));
        CTarget& target = *m_targets.back();
        target.SetModel(m_models.back().get());
        target.SetState(CTarget::kStateStanding);
        target.SetHP(200);
        Mode::m_pkTarget[index] = &target;
        return target;
    }

    pf::test::Rig m_rig;
    Mode::KillDevil m_mode;
    std::vector<pf::Ref<pf::ModelNode>> m_models;
    // Declared after the models, so the targets are destroyed before the models they refer to.
    std::vector<std::unique_ptr<CTarget>> m_targets;
};

TEST_F(KillDevilRayTest, TheNearestStandingTargetOrOnlyTheOneGiven)
{
    CTarget& far = Standing(1, {0.0f, 0.0f, -20.0f});
    Standing(5, {0.0f, 0.0f, -10.0f});
    CTarget& down = Standing(6, {0.0f, 0.0f, -5.0f});
    // The nearest of the three on the ray, so it would win if the search did not skip targets that
    // are down.
    down.SetState(CTarget::kStateDown);
    const pf::Ray3 ray({0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, -1.0f});

    // Serves both as limit and as result: a hit must be nearer than the value passed in, which it
    // then replaces. That is why it is reset before the next search.
    float distance = FLT_MAX;
    unsigned char kind = 0, index = 0;
    pf::Float3 at;
    ASSERT_TRUE(m_mode.SearchRayTestHitTarget(distance, kind, index, at, ray, nullptr, nullptr, true));
    EXPECT_EQ(kind, Mode::kShotKindTarget);
    EXPECT_EQ(index, 5);
    EXPECT_FLOAT_EQ(distance, 9.0f);
    EXPECT_EQ(at, pf::Float3(0.0f, 0.0f, -10.0f)) << "the target's position, not the point on the ray";

    distance = FLT_MAX;
    // With a target given, the nearer one at -10 is passed over and does not block the ray either.
    ASSERT_TRUE(m_mode.SearchRayTestHitTarget(distance, kind, index, at, ray, nullptr, &far, true));
    EXPECT_EQ(index, 1);
    EXPECT_FLOAT_EQ(distance, 19.0f);

    // Only a nearer hit counts, and without the view no target is seen.
    distance = 5.0f;
    EXPECT_FALSE(m_mode.SearchRayTestHitTarget(distance, kind, index, at, ray, nullptr, nullptr, true));
    distance = FLT_MAX;
    EXPECT_FALSE(m_mode.SearchRayTestHitTarget(distance, kind, index, at, ray, nullptr, nullptr, false));
    // A search without a hit leaves the caller's distance as it was.
    EXPECT_EQ(distance, FLT_MAX);
}

TEST_F(KillDevilRayTest, TargetsInReachBecomeCandidates)
{
    Standing(0, {0.0f, 0.0f, -3.5f}); // 1.5 from the swing centre: in reach
    Standing(2, {0.0f, 0.0f, -3.6f}); // just out
    Standing(4, {1.0f, 0.0f, -2.0f});
    // The state is still standing and the position is within reach, so only the missing HP keeps
    // this target out.
    Mode::m_pkTarget[4]->SetHP(0); // down
    std::vector<sRayTestInfo> list;
    const pf::Float3 chest{0.0f, 2.0f, 0.0f};
    const pf::Float3 centre{0.0f, 0.0f, -2.0f};
    // The reach is inclusive and measured to the target's position, not to its box: from -2 to
    // -3.5 is exactly 1.5.
    EXPECT_EQ(m_mode.CollectTargetRayInfosInRage(list, chest, centre, 1.5f), 1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].pTarget, Mode::m_pkTarget[0]);
    EXPECT_EQ(list[0].btKind, Mode::kShotKindTarget);
    EXPECT_FLOAT_EQ(list[0].fDistance, 1.5f);
    // The ray starts at the chest, although the distance is taken from the swing centre.
    EXPECT_EQ(list[0].ray.origin, chest);
    EXPECT_NEAR(list[0].ray.direction.length(), 1.0f, 1e-6f);
}

} // namespace
