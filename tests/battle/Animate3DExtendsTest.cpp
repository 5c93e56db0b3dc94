/*
 * Runs Animate3DExtends actions on a model inside a test rig that steps time by hand. SetUp builds
 * the screen and the model, and the tests start clips on that model and advance frames. The first
 * test follows the quality as the model is hidden and shown, and the second checks that clone and
 * reverse carry over the position and the direction.
 */
#include "System/Animate3DExtends.h"

#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

namespace
{

class Animate3DExtendsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_screen = pf::ScreenRoot::create();
        m_rig.Stage().runWithScene(m_screen);
        m_rig.Advance();
        m_model = pf::ModelNode::create("ch02_01.c3b");
        m_screen->addChild(m_model);
    }

    pf::test::Rig m_rig;
    pf::ScreenRoot* m_screen = nullptr;
    pf::ModelNode* m_model = nullptr;
};

TEST_F(Animate3DExtendsTest, AHiddenModelIsNotEvaluatedUntilShownAgain)
{
    Animate3DExtends* clip = Animate3DExtends::create(pf::Clip3D::create("ch02_01_idle01.c3b"));
    ASSERT_NE(clip, nullptr);
    clip->setQuality(2);
    m_model->runAction(clip);
    m_rig.AdvanceFrames(2, 0.1f);
    EXPECT_EQ(clip->getQuality(), 2);

    m_model->setVisible(false);
    m_rig.Advance(0.1f);
    EXPECT_EQ(clip->getQuality(), 0);
    // Hiding parks the quality in the saved slot and leaves 0 in its place. Showing the model
    // moves it back and empties the slot.
    EXPECT_EQ(clip->GetSavedQuality(), 2);
    m_model->setVisible(true);
    m_model->setDrawFiltered(true);
    m_rig.Advance(0.1f);
    EXPECT_EQ(clip->getQuality(), 0) << "draw-filtered counts as not drawn";
    m_model->setDrawFiltered(false);
    m_rig.Advance(0.1f);
    EXPECT_EQ(clip->getQuality(), 2);
    EXPECT_EQ(clip->GetSavedQuality(), 0);

    // A run that ends while hidden leaves the quality restored.
    pf::Ref<Animate3DExtends> last(
        Animate3DExtends::create(pf::Clip3D::create("ch02_01_idle01.c3b"), 0.0f, 0.3f));
    last->setQuality(5);
    m_model->stopAllActions();
    m_model->runAction(last.get());
    m_model->setVisible(false);
    // Five steps of 0.1 s pass the 0.3 s length, so the action ends while the model is hidden. The
    // Ref keeps it readable after that.
    m_rig.AdvanceFrames(5, 0.1f);
    EXPECT_EQ(last->getQuality(), 5);
}

TEST_F(Animate3DExtendsTest, CopiesGoOnWhereTheOriginalIsAndReverseTwiceIsTheFirstDirection)
{
    Animate3DExtends* clip =
        Animate3DExtends::createWithFrames(pf::Clip3D::create("ch02_01_run01.c3b"), 0, 15);
    ASSERT_NE(clip, nullptr);
    // 15 frames lasting 0.5 s means 30 frames per second.
    EXPECT_FLOAT_EQ(clip->getDuration(), 0.5f);
    m_model->runAction(clip);
    m_rig.AdvanceFrames(2, 0.1f);
    Animate3DExtends* copy = clip->clone();
    EXPECT_FLOAT_EQ(copy->getElapsed(), clip->getElapsed());
    Animate3DExtends* back = clip->reverse();
    EXPECT_TRUE(back->isReversed());
    EXPECT_FALSE(back->reverse()->isReversed());
    EXPECT_EQ(Animate3DExtends::create(nullptr), nullptr);
}

} // namespace
