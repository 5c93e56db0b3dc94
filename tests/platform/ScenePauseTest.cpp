#include "pf/Actions.h"
#include "pf/Input.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Widgets.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

namespace
{

class Ticking : public pf::SceneNode
{
public:
    void update(float) override { ++ticks; }
    int ticks = 0;
};

// A screen whose layer holds a moving child, a grandchild with a timer, a ticking node and a button:
//   root -> layer -> mover -> timed
//                 -> ticking
//                 -> button
class ScenePauseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = pf::ScreenRoot::create();
        rig.Stage().runWithScene(root);
        rig.Advance();
        layer = pf::SceneNode::create();
        root->addChild(layer);
        mover = pf::SceneNode::create();
        layer->addChild(mover);
        mover->runAction(pf::MoveBy::create(1.0f, pf::Float2(100.0f, 0.0f)));
        timed = pf::SceneNode::create();
        mover->addChild(timed);
        timed->schedule([this](float) { ++timerFires; }, 0.1f, "tick");
        ticking = pf::Create<Ticking>();
        layer->addChild(ticking);
        ticking->scheduleUpdate();
        button = pf::Button::create();
        button->setContentSize(pf::Extent2(100.0f, 100.0f));
        button->setPosition(pf::Float2(300.0f, 300.0f));
        button->addTouchEventListener(
            [this](pf::SceneNode*, pf::Widget::TouchEventType type)
            {
                if (type == pf::Widget::TouchEventType::Ended)
                    ++clicks;
            });
        layer->addChild(button);
        rig.Advance();
    }

    struct Seen
    {
        float x;
        int timerFires;
        int ticks;
        int clicks;
    };
    Seen Snapshot() const { return {mover->getPosition().x, timerFires, ticking->ticks, clicks}; }

    pf::test::Rig rig;
    pf::ScreenRoot* root = nullptr;
    pf::SceneNode* layer = nullptr;
    pf::SceneNode* mover = nullptr;
    pf::SceneNode* timed = nullptr;
    Ticking* ticking = nullptr;
    pf::Button* button = nullptr;
    int timerFires = 0;
    int clicks = 0;
};

// A paused tree stands still in every respect (actions, timers, updates, touches) and carries on
// from where it stood once resumed.
TEST_F(ScenePauseTest, APausedTreeStandsStillAndCarriesOnWhenResumed)
{
    layer->pauseTree();
    EXPECT_TRUE(layer->isPaused());
    EXPECT_TRUE(timed->isPaused());
    const Seen before = Snapshot();
    rig.AdvanceTime(0.5f);
    rig.Tap(button);
    const Seen paused = Snapshot();
    EXPECT_FLOAT_EQ(paused.x, before.x);
    EXPECT_EQ(paused.timerFires, before.timerFires);
    EXPECT_EQ(paused.ticks, before.ticks);
    EXPECT_EQ(paused.clicks, 0);

    layer->resumeTree();
    EXPECT_FALSE(timed->isPaused());
    rig.AdvanceTime(0.5f);
    rig.Tap(button);
    const Seen resumed = Snapshot();
    EXPECT_GT(resumed.x, paused.x);
    EXPECT_GT(resumed.timerFires, paused.timerFires);
    EXPECT_GT(resumed.ticks, paused.ticks);
    EXPECT_EQ(resumed.clicks, 1);
}

// Pausing a subtree leaves its parent and siblings running; work added to a paused node waits, while a
// node added later (a popup over the paused screen) runs and takes touches.
TEST_F(ScenePauseTest, OnlyTheSubtreeStopsAndLaterNodesRun)
{
    mover->pauseTree();
    const Seen before = Snapshot();
    auto* waiting = pf::SceneNode::create();
    layer->addChild(waiting);
    waiting->runAction(pf::MoveBy::create(1.0f, pf::Float2(50.0f, 0.0f)));
    timed->scheduleOnce([this](float) { ++timerFires; }, 0.0f, "once");

    pf::Button* popupButton = pf::Button::create();
    popupButton->setContentSize(pf::Extent2(100.0f, 100.0f));
    popupButton->setPosition(pf::Float2(600.0f, 300.0f));
    int popupClicks = 0;
    popupButton->addTouchEventListener(
        [&popupClicks](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            if (type == pf::Widget::TouchEventType::Ended)
                ++popupClicks;
        });
    mover->addChild(popupButton);

    rig.AdvanceTime(0.5f);
    rig.Tap(button);
    rig.Tap(popupButton);
    EXPECT_FLOAT_EQ(mover->getPosition().x, before.x);
    EXPECT_EQ(timerFires, before.timerFires);
    EXPECT_GT(ticking->ticks, before.ticks);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(popupClicks, 1);
    EXPECT_GT(waiting->getPosition().x, 0.0f);

    // A paused node given new work keeps it waiting until the resume.
    auto* late = pf::SceneNode::create();
    layer->addChild(late);
    late->pause();
    late->runAction(pf::MoveBy::create(1.0f, pf::Float2(50.0f, 0.0f)));
    rig.AdvanceTime(0.5f);
    EXPECT_FLOAT_EQ(late->getPosition().x, 0.0f);
    late->resume();
    rig.AdvanceTime(0.5f);
    EXPECT_GT(late->getPosition().x, 0.0f);
}

} // namespace
