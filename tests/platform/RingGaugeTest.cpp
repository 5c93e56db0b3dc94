/*
 * Checks a ring gauge and the action that fills it over time. The gauge takes its size from its
 * image and holds a percentage, which the action moves from its current value to a target as the
 * rig advances frames. The fixture first puts a screen on the stage, since the animated nodes are
 * attached to it.
 */
#include "pf/Actions.h"
#include "pf/Extras.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

namespace
{

class RingGaugeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_screen = pf::ScreenRoot::create();
        rig.Stage().runWithScene(m_screen);
        rig.Advance(0.0f);
    }
    pf::test::Rig rig;
    pf::ScreenRoot* m_screen = nullptr;
};

TEST_F(RingGaugeTest, NeedsAnImageAndKeepsItsPercentageWithinAFullTurn)
{
    EXPECT_EQ(pf::RingGauge::create(nullptr), nullptr);
    pf::RingGauge* ring = pf::RingGauge::create(pf::ImageNode::create("ring.png", pf::Rect2(0, 0, 60, 40)));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getContentSize().width, 60.0f);
    EXPECT_EQ(ring->getContentSize().height, 40.0f);
    EXPECT_EQ(ring->getPercentage(), 0.0f);
    // Values outside 0..100 are brought to the nearer end: -3 becomes 0 and 130 becomes 100.
    const struct
    {
        float given, kept;
    } cases[] = {{42.5f, 42.5f}, {-3.0f, 0.0f}, {130.0f, 100.0f}, {100.0f, 100.0f}};
    for (const auto& c : cases)
    {
        ring->setPercentage(c.given);
        EXPECT_EQ(ring->getPercentage(), c.kept) << c.given;
    }
}

TEST_F(RingGaugeTest, ProgressToFillsFromWhereTheRingStandsInFrameTime)
{
    pf::RingGauge* ring = pf::RingGauge::create(pf::ImageNode::create("ring.png"));
    ASSERT_NE(ring, nullptr);
    m_screen->addChild(ring);
    ring->setPercentage(80.0f);
    ring->setVisible(false);
    // Set to 0 at once, show, then fill over one second.
    ring->runAction(pf::Sequence::create(
        {pf::ProgressTo::create(0.0f, 0.0f), pf::Show::create(), pf::ProgressTo::create(1.0f, 100.0f)}));
    EXPECT_EQ(ring->getPercentage(), 80.0f) << "an action first moves on the next frame";
    rig.Advance(0.25f);
    EXPECT_TRUE(ring->isVisible());
    // The instant reset and the show use up no time, so the whole quarter second goes to the fill:
    // 0.25 * 100 = 25.
    EXPECT_NEAR(ring->getPercentage(), 25.0f, 1e-3f);
    rig.Advance(0.5f);
    EXPECT_NEAR(ring->getPercentage(), 75.0f, 1e-3f);
    rig.Advance(0.25f);
    EXPECT_EQ(ring->getPercentage(), 100.0f);
    EXPECT_EQ(ring->getRunningActionCount(), 0u);

    // Down again from the current value, and a clone runs the same way.
    pf::ProgressTo* down = pf::ProgressTo::create(0.5f, 50.0f);
    ring->runAction(down->clone());
    rig.Advance(0.25f);
    // The clone starts from the 100 reached above; halfway to 50 is 75.
    EXPECT_NEAR(ring->getPercentage(), 75.0f, 1e-3f);
    rig.Advance(0.25f);
    EXPECT_EQ(ring->getPercentage(), 50.0f);
}

TEST_F(RingGaugeTest, ProgressToLeavesANodeWithoutAPercentageAlone)
{
    pf::SceneNode* node = pf::SceneNode::create();
    m_screen->addChild(node);
    // On a node without a percentage the action has nothing to change, yet it still finishes after
    // its half second and is removed.
    node->runAction(pf::ProgressTo::create(0.5f, 100.0f));
    rig.Advance(0.25f);
    rig.Advance(0.25f);
    EXPECT_EQ(node->getRunningActionCount(), 0u);
}

} // namespace
