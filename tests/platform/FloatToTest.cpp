/*
 * Runs a FloatTo action on a node in a live scene and checks the values its callback receives as
 * the rig steps time. The action interpolates linearly, ends exactly on its target and is then
 * dropped by the node.
 */
#include "pf/Actions.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

class FloatToTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_screen = pf::ScreenRoot::create();
        rig.Stage().runWithScene(m_screen);
        // Brings the scene up without using any time, so the tests' own steps add up exactly.
        rig.Advance(0.0f);
    }
    pf::test::Rig rig;
    pf::ScreenRoot* m_screen = nullptr;
};

TEST_F(FloatToTest, PassesTheValueFromStartToEndInFrameTime)
{
    pf::SceneNode* node = pf::SceneNode::create();
    m_screen->addChild(node);
    std::vector<float> seen;
    node->runAction(pf::FloatTo::create(1.0f, 100.0f, 300.0f, [&seen](float v) { seen.push_back(v); }));
    rig.Advance(0.25f);
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.back(), 150.0f, 1e-3f);
    rig.Advance(0.5f);
    EXPECT_NEAR(seen.back(), 250.0f, 1e-3f);
    // Total time is now 1.25 s of a 1 s action, so the value is cut to 300 instead of overshooting
    // to 350.
    rig.Advance(0.5f);
    EXPECT_EQ(seen.back(), 300.0f) << "the last step passes the end exactly";
    EXPECT_EQ(node->getRunningActionCount(), 0u);
    const std::size_t steps = seen.size();
    rig.Advance(0.25f);
    EXPECT_EQ(seen.size(), steps) << "nothing after the end";
}

TEST_F(FloatToTest, CountsDownAndItsCloneAndReverseRunTheSameWay)
{
    pf::SceneNode* node = pf::SceneNode::create();
    m_screen->addChild(node);
    float last = -1.0f;
    // Held by a reference because the node runs only copies, and the original is needed again for
    // reverse() several frames later.
    pf::Ref<pf::FloatTo> down(pf::FloatTo::create(0.5f, 40.0f, 20.0f, [&last](float v) { last = v; }));
    node->runAction(down->clone());
    rig.Advance(0.25f);
    EXPECT_NEAR(last, 30.0f, 1e-3f);
    rig.Advance(0.25f);
    EXPECT_EQ(last, 20.0f);
    node->runAction(down->reverse());
    rig.Advance(0.5f);
    EXPECT_EQ(last, 40.0f);
    // A zero-length count reaches its end on the first step.
    node->runAction(pf::FloatTo::create(0.0f, 1.0f, 9.0f, [&last](float v) { last = v; }));
    rig.Advance(0.1f);
    EXPECT_EQ(last, 9.0f);
}

} // namespace
