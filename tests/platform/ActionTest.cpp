#include "pf/Actions.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{

using pf::test::Rig;

class ActionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_screen = pf::ScreenRoot::create();
        m_node = pf::SceneNode::create();
        m_screen->addChild(m_node);
        rig.Stage().runWithScene(m_screen);
        rig.Advance(0.0f); // the screen is running from here on
    }
    Rig rig;
    pf::ScreenRoot* m_screen = nullptr;
    pf::SceneNode* m_node = nullptr;
};

// What a node looks like, for comparing states.
struct Look
{
    pf::Float3 pos;
    float scaleX, scaleY, rotation;
    int opacity;
    pf::Rgb8 color;
    bool visible;
};

Look LookOf(const pf::SceneNode* n)
{
    return {n->getPosition3D(), n->getScaleX(), n->getScaleY(), n->getRotation(),
            n->getOpacity(),    n->getColor(),  n->isVisible()};
}

void ExpectLook(const Look& got, const Look& want)
{
    EXPECT_NEAR(got.pos.x, want.pos.x, 1e-4f);
    EXPECT_NEAR(got.pos.y, want.pos.y, 1e-4f);
    EXPECT_NEAR(got.pos.z, want.pos.z, 1e-4f);
    EXPECT_NEAR(got.scaleX, want.scaleX, 1e-5f);
    EXPECT_NEAR(got.scaleY, want.scaleY, 1e-5f);
    EXPECT_NEAR(got.rotation, want.rotation, 1e-3f);
    EXPECT_EQ(got.opacity, want.opacity);
    EXPECT_EQ(got.color, want.color);
    EXPECT_EQ(got.visible, want.visible);
}

// Every kind reaches its exact end state on the frame where its time runs out, not a frame later,
// and is gone from the runner then. Frames are 0.25 s; the node starts at (10, 20), scale 1,
// rotation 0, opacity 255, white, visible.
TEST_F(ActionTest, EndStatesLandOnFrameBoundaries)
{
    const Look start{{10, 20, 0}, 1, 1, 0, 255, pf::Rgb8::WHITE, true};
    struct Case
    {
        const char* name;
        std::function<pf::Action*()> make;
        int frames; // frames until done
        Look end;
    };
    auto with = [&](auto change)
    {
        Look l = start;
        change(l);
        return l;
    };
    const std::vector<Case> cases = {
        {"MoveTo 2D",
         [] {
             return pf::MoveTo::create(1.0f, pf::Float2{50, -5});
         },
         4,
         with(
             [](Look& l) {
                 l.pos = {50, -5, 0};
             })},
        {"MoveBy 3D",
         [] {
             return pf::MoveBy::create(0.5f, pf::Float3{1, 2, 3});
         },
         2,
         with(
             [](Look& l) {
                 l.pos = {11, 22, 3};
             })},
        {"ScaleTo", [] { return pf::ScaleTo::create(0.75f, 2.0f); }, 3,
         with([](Look& l) { l.scaleX = l.scaleY = 2; })},
        {"ScaleBy xy", [] { return pf::ScaleBy::create(0.5f, 3.0f, 0.5f); }, 2,
         with(
             [](Look& l)
             {
                 l.scaleX = 3;
                 l.scaleY = 0.5f;
             })},
        {"RotateBy +360 with back-out ease",
         [] { return pf::Eased::create(pf::RotateBy::create(2.0f, 360.0f), pf::Ease::BackOut); }, 8,
         with([](Look& l) { l.rotation = 360; })},
        {"RotateTo takes the short way", [] { return pf::RotateTo::create(0.25f, -90.0f); }, 1,
         with([](Look& l) { l.rotation = -90; })},
        {"FadeOut", [] { return pf::FadeOut::create(0.5f); }, 2, with([](Look& l) { l.opacity = 0; })},
        {"FadeTo", [] { return pf::FadeTo::create(0.25f, 178); }, 1, with([](Look& l) { l.opacity = 178; })},
        {"TintTo",
         [] {
             return pf::TintTo::create(1.0f, pf::Rgb8{166, 238, 7});
         },
         4, with([](Look& l) { l.color = pf::Rgb8::CIRCLE; })},
        {"Blink ends as it started", [] { return pf::Blink::create(1.0f, 3); }, 4, start},
        {"JumpBy lands exactly",
         [] {
             return pf::JumpBy::create(1.0f, pf::Float2{40, 0}, 30.0f, 3);
         },
         4,
         with(
             [](Look& l) {
                 l.pos = {50, 20, 0};
             })},
        {"BezierTo lands exactly on its end",
         [] {
             return pf::BezierTo::create(0.75f, pf::Float2{10, 60}, pf::Float2{90, 0}, pf::Float2{100, -30});
         },
         3,
         with(
             [](Look& l) {
                 l.pos = {100, -30, 0};
             })},
        {"Delay", [] { return pf::Delay::create(0.5f); }, 2, start},
        {"Hide is done in one frame", [] { return pf::Hide::create(); }, 1,
         with([](Look& l) { l.visible = false; })},
        {"Sequence of move, hide, show",
         []
         {
             return pf::Sequence::create(
                 {pf::MoveBy::create(0.5f, pf::Float2{5, 0}), pf::Hide::create(), pf::Delay::create(0.25f)});
         },
         3,
         with(
             [](Look& l)
             {
                 l.pos.x = 15;
                 l.visible = false;
             })},
        {"Parallel lasts as long as its longest part",
         [] {
             return pf::Parallel::create({pf::FadeTo::create(0.25f, 0), pf::ScaleTo::create(1.0f, 0.5f)});
         },
         4,
         with(
             [](Look& l)
             {
                 l.opacity = 0;
                 l.scaleX = l.scaleY = 0.5f;
             })},
        {"Repeat of MoveBy",
         [] {
             return pf::Repeat::create(pf::MoveBy::create(0.5f, pf::Float2{1, 1}), 3);
         },
         6,
         with(
             [](Look& l) {
                 l.pos = {13, 23, 0};
             })},
        {"Eased reverse returns to the start",
         []
         {
             auto* go = pf::Eased::create(pf::MoveBy::create(0.5f, pf::Float2{8, 0}), pf::Ease::BackOut);
             return pf::Sequence::create({go, go->reverse()});
         },
         4, start},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_node->stopAllActions();
        m_node->setPosition3D({10, 20, 0});
        m_node->setScale(1.0f);
        m_node->setRotation(0.0f);
        m_node->setOpacity(255);
        m_node->setColor(pf::Rgb8::WHITE);
        m_node->setVisible(true);
        pf::Action* a = m_node->runAction(c.make());
        a->setTag(2000);
        rig.AdvanceFrames(c.frames - 1, 0.25f);
        EXPECT_EQ(m_node->getActionByTag(2000), a) << "finished a frame early";
        rig.Advance(0.25f);
        EXPECT_EQ(m_node->getActionByTag(2000), nullptr) << "not finished on its last frame";
        ExpectLook(LookOf(m_node), c.end);
    }
}

// Half-way along a cubic curve the node stands at (p0 + 3 c1 + 3 c2 + end) / 8, so both control
// points pull it and the start is taken when the action starts, not when it is made.
TEST_F(ActionTest, BezierToFollowsTheCubicCurveFromWhereTheNodeStands)
{
    pf::BezierTo* curve =
        pf::BezierTo::create(1.0f, pf::Float2{0, 80}, pf::Float2{80, 80}, pf::Float2{80, 0});
    m_node->setPosition(pf::Float2{8, 0});
    m_node->runAction(curve);
    rig.Advance(0.5f);
    EXPECT_FLOAT_EQ(m_node->getPosition().x, (8.0f + 0.0f + 240.0f + 80.0f) / 8.0f);
    EXPECT_FLOAT_EQ(m_node->getPosition().y, (0.0f + 240.0f + 240.0f + 0.0f) / 8.0f);

    pf::Ref<pf::Action> copy(curve->clone());
    m_node->stopAllActions();
    m_node->setPosition(pf::Float2{0, 0});
    m_node->runAction(copy.get());
    rig.Advance(0.5f);
    EXPECT_FLOAT_EQ(m_node->getPosition().x, 40.0f);
    EXPECT_FLOAT_EQ(m_node->getPosition().y, 60.0f);
}

TEST_F(ActionTest, CallInsideSequenceFiresOnTheFrameItsTimeIsReached)
{
    std::vector<std::uint64_t> calls;
    m_node->runAction(pf::Sequence::create(
        {pf::Delay::create(0.5f), pf::Call::create([&] { calls.push_back(rig.Frames()); }),
         pf::Delay::create(1.0f), pf::Call::create([&] { calls.push_back(rig.Frames()); })}));
    const std::uint64_t first = rig.Frames();
    rig.AdvanceFrames(8, 0.25f);
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{first + 2, first + 6}));
}

// Durations such as 0.1 s do not add up exactly in floats: the part a composite ends on must still
// finish, and a call at its very end must still fire, when the composite's time runs out.
TEST_F(ActionTest, CallsAtTheEndFireWhenDurationsDoNotAddUpExactly)
{
    struct Case
    {
        const char* name;
        std::function<pf::TimedAction*(std::function<void()>)> make;
        int calls;
        float endX;
    };
    const std::vector<Case> cases = {
        {"repeat of move then call",
         [](auto note)
         {
             return pf::Repeat::create(
                 pf::Sequence::create({pf::MoveBy::create(0.1f, pf::Float2{1, 0}), pf::Call::create(note)}),
                 7);
         },
         7, 17.0f},
        {"delays, move, then call",
         [](auto note)
         {
             return pf::Sequence::create({pf::Delay::create(0.1f), pf::Delay::create(0.2f),
                                          pf::MoveBy::create(0.1f, pf::Float2{1, 0}),
                                          pf::Call::create(note)});
         },
         1, 11.0f},
        {"repeat of short delay and call",
         [](auto note) {
             return pf::Repeat::create(
                 pf::Sequence::create({pf::Delay::create(0.3f), pf::Call::create(note)}), 9);
         },
         9, 10.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_node->setPosition(10, 20);
        int calls = 0;
        m_node->runAction(c.make([&calls] { ++calls; }));
        rig.AdvanceTime(3.0f);
        EXPECT_EQ(calls, c.calls);
        EXPECT_NEAR(m_node->getPositionX(), c.endX, 1e-5f);
        EXPECT_EQ(m_node->getRunningActionCount(), 0u);
    }
}

// Frame steps of 1/60 s or 0.02 s are not exact in floats; an action still ends on the frame where
// its duration is reached (sixty frames of 1/60 s for one second), and a call between two parts
// fires on the frame its time is reached.
TEST_F(ActionTest, EndsLandOnTheirFrameWithInexactSteps)
{
    for (float dt : {1.0f / 60.0f, 1.0f / 30.0f, 0.02f})
        for (float d : {0.4f, 1.0f, 2.0f, 10.0f})
        {
            SCOPED_TRACE(testing::Message() << d << " s at " << dt << " s frames");
            const int frames = static_cast<int>(std::lround(d / dt));
            m_node->setPosition(0, 0);
            std::vector<std::uint64_t> calls;
            auto note = [&] { calls.push_back(rig.Frames()); };
            m_node->runAction(pf::Sequence::create(
                {pf::MoveBy::create(d * 0.5f, pf::Float2{1, 0}), pf::Call::create(note),
                 pf::MoveBy::create(d * 0.5f, pf::Float2{1, 0}), pf::Call::create(note)}));
            const std::uint64_t start = rig.Frames();
            rig.AdvanceFrames(frames, dt);
            EXPECT_EQ(calls, (std::vector<std::uint64_t>{start + frames / 2, start + frames}));
            EXPECT_EQ(m_node->getRunningActionCount(), 0u);
            EXPECT_FLOAT_EQ(m_node->getPositionX(), 2.0f);
            m_node->stopAllActions();
        }
}

TEST_F(ActionTest, RepeatForeverCarriesSurplusTimeIntoTheNextRound)
{
    // 0.4 s rounds stepped by 0.25 s: rounds end at 0.4, 0.8, 1.2, so the count after 1.25 s is 3.
    int rounds = 0;
    m_node->runAction(pf::RepeatForever::create(
        pf::Sequence::create({pf::Delay::create(0.4f), pf::Call::create([&] { ++rounds; })})));
    rig.AdvanceFrames(5, 0.25f);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(m_node->getRunningActionCount(), 1u);
}

// A frame sink standing in for an image node.
class FrameShow : public pf::SceneNode, public pf::FrameSink
{
public:
    void showAnimationFrame(const pf::FrameAnimation::Frame& frame) override
    {
        shown.push_back(frame.rect.origin.x);
    }
    std::vector<float> shown;
};

TEST_F(ActionTest, FramePlayerKeepsTheLastFrameAndOnceThenHideHides)
{
    auto* anim = pf::FrameAnimation::create(0.25f);
    for (int i = 0; i < 3; ++i)
        anim->addFrame("fx.pvr.ccz", pf::Rect2(static_cast<float>(i * 64), 0, 64, 64));
    auto* once = pf::Create<FrameShow>();
    auto* looped = pf::Create<FrameShow>();
    m_screen->addChild(once);
    m_screen->addChild(looped);
    once->runAction(pf::Sequence::create({pf::FramePlayer::create(anim), pf::Hide::create()}));
    looped->runAction(pf::RepeatForever::create(pf::FramePlayer::create(anim)));

    rig.AdvanceFrames(2, 0.25f);
    EXPECT_TRUE(once->isVisible());
    rig.Advance(0.25f); // 0.75 s: the animation's end
    EXPECT_FALSE(once->isVisible());
    EXPECT_EQ(once->shown, (std::vector<float>{0, 64, 128}));
    // A new round starts on the frame the previous one ends: at 0.75 s the first frame shows again.
    rig.AdvanceFrames(2, 0.25f);
    EXPECT_EQ(looped->shown, (std::vector<float>{0, 64, 128, 0, 64, 128}));
    EXPECT_EQ(once->shown.back(), 128); // kept, not restored
}

// Frames of 0.1 s stepped at 1/60 s or 0.02 s (inexact in floats): each picture shows on the frame
// its start time is reached, and a new round starts on the frame the last one ends.
TEST_F(ActionTest, FramePlayerChangesFramesOnTimeWithInexactSteps)
{
    const pf::Ref<pf::FrameAnimation> anim(pf::FrameAnimation::create(0.1f)); // shared by both rounds
    for (int i = 0; i < 3; ++i)
        anim->addFrame("fx.pvr.ccz", pf::Rect2(static_cast<float>(i * 64), 0, 64, 64));
    for (float dt : {1.0f / 60.0f, 0.02f})
    {
        SCOPED_TRACE(testing::Message() << dt << " s frames");
        const int per = static_cast<int>(std::lround(0.1f / dt));
        auto* looped = pf::Create<FrameShow>();
        m_screen->addChild(looped);
        looped->runAction(pf::RepeatForever::create(pf::FramePlayer::create(anim.get())));
        std::vector<std::pair<int, float>> changes;
        for (int frame = 1; frame <= 6 * per; ++frame)
        {
            const std::size_t before = looped->shown.size();
            rig.Advance(dt);
            for (std::size_t i = before; i < looped->shown.size(); ++i)
                changes.emplace_back(frame, looped->shown[i]);
        }
        EXPECT_EQ(changes,
                  (std::vector<std::pair<int, float>>{
                      {per, 64}, {2 * per, 128}, {3 * per, 0}, {4 * per, 64}, {5 * per, 128}, {6 * per, 0}}));
        looped->removeFromParent();
    }
}

TEST_F(ActionTest, TagsCloneAndReverse)
{
    auto* move = pf::MoveBy::create(1.0f, pf::Float2{10, 0});
    move->setTag(2001);
    m_node->runAction(move);
    pf::Ref<pf::MoveBy> copy(move->clone());
    EXPECT_NE(copy.get(), move);
    EXPECT_EQ(copy->getTag(), pf::Action::kInvalidTag);
    rig.Advance(0.5f);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 5.0f);
    EXPECT_FLOAT_EQ(copy->getElapsed(), 0.0f); // a clone starts fresh

    m_node->stopActionByTag(2001);
    EXPECT_EQ(m_node->getRunningActionCount(), 0u);
    rig.Advance(0.5f);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 5.0f); // stopped where it was

    // "To" kinds have no reverse, and a composite holding one has none either.
    EXPECT_EQ(pf::MoveTo::create(1.0f, pf::Float2{1, 1})->reverse(), nullptr);
    EXPECT_EQ(pf::Sequence::create({pf::Delay::create(1), pf::FadeTo::create(1, 0)})->reverse(), nullptr);
    EXPECT_NE(pf::Sequence::create({pf::Delay::create(1), pf::FadeIn::create(1)})->reverse(), nullptr);
}

TEST_F(ActionTest, ForcedElapsedAndZeroSteps)
{
    auto* move = pf::MoveBy::create(2.0f, pf::Float2{20, 0});
    m_node->runAction(move);
    move->setElapsed(1.5f);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 15.0f);
    rig.Advance(0.0f); // a zero step changes nothing
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 15.0f);
    EXPECT_FALSE(move->isDone());
    rig.Advance(0.5f);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 20.0f);
    EXPECT_EQ(m_node->getRunningActionCount(), 0u);
}

// A forced time of zero keeps a fresh action fresh; only a time above zero counts as a step taken.
TEST_F(ActionTest, ForcedElapsedOfZeroKeepsTheFirstStep)
{
    struct Case
    {
        float duration;
        float forced;
        bool doneAtOnce;
    } cases[] = {{0.0f, 0.0f, false}, {0.0f, 0.25f, true}, {2.0f, 0.0f, false}, {2.0f, 2.0f, true}};
    for (const Case& c : cases)
    {
        auto* delay = pf::Delay::create(c.duration);
        m_node->runAction(delay);
        delay->setElapsed(c.forced);
        EXPECT_EQ(delay->isDone(), c.doneAtOnce) << c.duration << " forced " << c.forced;
        EXPECT_FLOAT_EQ(delay->getElapsed(), c.forced);
        m_node->stopAllActions();
    }
}

TEST_F(ActionTest, RemoveSelfDropsTheNodeSafely)
{
    pf::Ref<pf::SceneNode> watch(pf::SceneNode::create());
    m_screen->addChild(watch.get());
    bool ranAfter = false;
    watch->runAction(pf::Sequence::create(
        {pf::Delay::create(0.25f), pf::RemoveSelf::create(), pf::Call::create([&] { ranAfter = true; })}));
    watch->runAction(pf::MoveBy::create(5.0f, pf::Float2{1, 1}));
    rig.Advance(0.25f);
    EXPECT_EQ(watch->getParent(), nullptr);
    EXPECT_FALSE(ranAfter); // clean-up stopped the rest of the sequence
    EXPECT_EQ(watch->getRunningActionCount(), 0u);
    EXPECT_EQ(watch->referenceCount(), 1u); // only our handle is left
}

TEST(ActionWaitTest, ActionsOfANodeNotYetEnteredWaitUntilItEnters)
{
    Rig rig;
    pf::Ref<pf::ScreenRoot> later(pf::ScreenRoot::create());
    pf::SceneNode* n = pf::SceneNode::create();
    later->addChild(n);
    n->runAction(pf::MoveBy::create(1.0f, pf::Float2{10, 0}));
    rig.Stage().runWithScene(pf::ScreenRoot::create());
    rig.AdvanceFrames(3, 0.5f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0.0f);
    rig.Stage().replaceScene(later.get());
    rig.Advance(0.5f); // enters at the start of this frame, then moves
    EXPECT_FLOAT_EQ(n->getPositionX(), 5.0f);
}

} // namespace
