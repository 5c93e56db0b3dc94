/*
 * Checks how animation clips are looked up, cut into ranges and played on scene nodes. The fixture
 * fills the model book first, since clips take their durations and curves from it. A player made
 * from a clip gets its time either from stage frames, through runAction, or by hand, through
 * startWithTarget and then step. It turns the elapsed time into a clip time inside its range, and
 * from that come the pose of nodes named like a curve and the key frame events. Frame times and
 * hand steps are binary fractions, so sums of them are exact.
 */
#include "pf/Input.h"
#include "pf/Model3D.h"
#include "pf/Runtime.h"
#include "pf/Scene.h"
#include "pf/Stage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

namespace
{

using pf::Clip3D;
using pf::ClipPlayer;

class ClipPlayerTest : public ::testing::Test
{
protected:
    // Resets on both sides: before, so that the entries go into a clean model book, and after, so
    // that they do not reach tests that run later. The load has to follow the reset, or the
    // entries would be lost.
    struct FreshRuntime
    {
        FreshRuntime()
        {
            pf::Runtime::ResetForTest();
            pf::ModelBook::Get().LoadJson(R"({"models": {
                "ch02_01_run01.c3b": {"clips": {"": {"duration": 2.0}}},
                "ch02_01_still.c3b": {"clips": {"": {"duration": 0}}},
                "rig_fly.c3b": {"clips": {"": {"duration": 2.0, "curves": {"camera": [
                    {"time": 0, "position": [0, 10, 0], "rotation": [0, 0, 0]},
                    {"time": 2, "position": [20, 0, -4], "rotation": [0, 90, 0]}]}}}}}})",
                                          "clips.json");
        }
        ~FreshRuntime() { pf::Runtime::ResetForTest(); }
    } fresh;
};

TEST_F(ClipPlayerTest, ClipsAreCachedAndUnknownOnesLastOneSecond)
{
    Clip3D* run = Clip3D::create("ch02_01_run01.c3b");
    ASSERT_NE(run, nullptr);
    EXPECT_FLOAT_EQ(run->getDuration(), 2.0f);
    // The entry names no frame rate, so 30 is the default; the frame numbers used further down
    // rest on it.
    EXPECT_FLOAT_EQ(run->getFrameRate(), 30.0f);
    // The same pointer is expected, not just an equal clip: later callers share the object made
    // first.
    EXPECT_EQ(Clip3D::create("ch02_01_run01.c3b", ""), run);

    Clip3D* unknown = Clip3D::create("ch02_01_dance99.c3b");
    ASSERT_NE(unknown, nullptr);
    EXPECT_FLOAT_EQ(unknown->getDuration(), 1.0f);

    pf::ModelBook::Get().SetPolicy(pf::AssetPolicy::Strict);
    EXPECT_EQ(Clip3D::create("ch02_01_dance98.c3b"), nullptr);
    pf::ModelBook::Get().MarkMissing("ch02_01_run01.c3b");
    EXPECT_EQ(Clip3D::create("ch02_01_run01.c3b"), nullptr) << "marked missing after it was cached";
}

TEST_F(ClipPlayerTest, RangesOfTheThreeFactoryForms)
{
    Clip3D* clip = Clip3D::create("ch02_01_run01.c3b"); // 2 s
    ASSERT_NE(clip, nullptr);
    // Ranges are cut to the 2 s of the clip. A start of 1.5 with length 2 keeps 0.5 s, while a
    // start of -1 moves to 0 and keeps its full length of 1. Frames are divided by the rate: 12 to
    // 36 at 24 fps is 0.5 s to 1.5 s, and 30 to 90 at 30 fps is cut from 3 s to 2 s. A backward
    // range keeps its start and gets length 0, not a negative one.
    const struct
    {
        const char* label;
        ClipPlayer* player;
        float from, duration;
    } cases[] = {
        {"whole", ClipPlayer::create(clip), 0.0f, 2.0f},
        {"time 0.5+1", ClipPlayer::create(clip, 0.5f, 1.0f), 0.5f, 1.0f},
        {"time past the end", ClipPlayer::create(clip, 1.5f, 2.0f), 1.5f, 0.5f},
        {"time before the start", ClipPlayer::create(clip, -1.0f, 1.0f), 0.0f, 1.0f},
        {"time after the end", ClipPlayer::create(clip, 3.0f, 1.0f), 2.0f, 0.0f},
        {"frames 15-45", ClipPlayer::createWithFrames(clip, 15, 45), 0.5f, 1.0f},
        {"frames 0-0 is the whole clip", ClipPlayer::createWithFrames(clip, 0, 0, 30.0f), 0.0f, 2.0f},
        {"frames 0-30", ClipPlayer::createWithFrames(clip, 0, 30, 30.0f), 0.0f, 1.0f},
        {"frames past the end", ClipPlayer::createWithFrames(clip, 30, 90, 30.0f), 1.0f, 1.0f},
        {"frames at 24 fps", ClipPlayer::createWithFrames(clip, 12, 36, 24.0f), 0.5f, 1.0f},
        {"frames backwards", ClipPlayer::createWithFrames(clip, 45, 15, 30.0f), 1.5f, 0.0f},
    };
    for (const auto& c : cases)
    {
        ASSERT_NE(c.player, nullptr) << c.label;
        EXPECT_FLOAT_EQ(c.player->getFromTime(), c.from) << c.label;
        EXPECT_FLOAT_EQ(c.player->getRangeDuration(), c.duration) << c.label;
        EXPECT_FLOAT_EQ(c.player->getDuration(), c.duration) << c.label;
    }
    EXPECT_EQ(ClipPlayer::create(nullptr), nullptr);
    EXPECT_EQ(ClipPlayer::createWithFrames(nullptr, 0, 0), nullptr);
    // A frame rate of 0 gives no usable times, so no player is made.
    EXPECT_EQ(ClipPlayer::createWithFrames(clip, 0, 30, 0.0f), nullptr);
}

TEST_F(ClipPlayerTest, FrameRangeEndsOnTheFrameItsTimeIsReached)
{
    auto& stage = pf::Stage::Get();
    auto* scene = pf::ScreenRoot::create();
    stage.runWithScene(scene);
    const float dt = 1.0f / 32.0f; // exact in binary: frame counts below are exact
    stage.runFrame(dt);

    pf::ModelNode* model = pf::ModelNode::create("ch02_01.c3b");
    ASSERT_NE(model, nullptr);
    scene->addChild(model);
    ClipPlayer* play =
        ClipPlayer::createWithFrames(Clip3D::create("ch02_01_run01.c3b"), 15, 45); // 0.5 .. 1.5
    model->runAction(play);
    // The model lets go of the action once it is done, and the test still reads it after that.
    // This reference keeps it alive and is paired with the release at the end.
    play->retain();

    // 16 frames of 1/32 s make 0.5 s. Elapsed time counts from the start of the range, so the clip
    // time is 0.5 + 0.5 = 1.0.
    for (int i = 0; i < 16; ++i)
        stage.runFrame(dt);
    EXPECT_FLOAT_EQ(play->getElapsed(), 0.5f);
    EXPECT_FLOAT_EQ(play->getCurrentClipTime(), 1.0f);
    EXPECT_EQ(model->getRunningActionCount(), 1u);

    // Now 31 frames, or 0.96875 s. The 32nd reaches exactly 1 s, and the action must finish and
    // leave the model within that same frame.
    for (int i = 0; i < 15; ++i)
        stage.runFrame(dt);
    EXPECT_FALSE(play->isDone()) << "one frame short of 1 s";
    stage.runFrame(dt);
    EXPECT_TRUE(play->isDone());
    EXPECT_FLOAT_EQ(play->getCurrentClipTime(), 1.5f);
    EXPECT_EQ(model->getRunningActionCount(), 0u);
    play->release();
}

TEST_F(ClipPlayerTest, ZeroLengthClipIsDoneAfterOneStep)
{
    ClipPlayer* still = ClipPlayer::create(Clip3D::create("ch02_01_still.c3b"));
    ASSERT_NE(still, nullptr);
    auto* node = pf::SceneNode::create();
    still->startWithTarget(node);
    // Having no length does not make the player done at the start; it takes one step, and a step
    // of 0 is enough.
    EXPECT_FALSE(still->isDone());
    still->step(0.0f);
    EXPECT_TRUE(still->isDone());
}

TEST_F(ClipPlayerTest, ReverseRunsBackwardsAndTwiceGivesTheFirstDirection)
{
    ClipPlayer* fwd = ClipPlayer::create(Clip3D::create("ch02_01_run01.c3b"), 0.5f, 1.0f);
    ClipPlayer* back = fwd->reverse();
    ClipPlayer* again = back->reverse();
    ASSERT_TRUE(fwd && back && again);
    EXPECT_FALSE(fwd->isReversed());
    EXPECT_TRUE(back->isReversed());
    EXPECT_FALSE(again->isReversed());
    EXPECT_EQ(back->getClip(), fwd->getClip());

    auto* node = pf::SceneNode::create();
    for (ClipPlayer* p : {fwd, back, again})
        p->startWithTarget(node);
    // The first step counts in full. In the range 0.5 to 1.5, forward play is then at 0.5 + 0.25 =
    // 0.75 and reversed play at 1.5 - 0.25 = 1.25.
    for (ClipPlayer* p : {fwd, back, again})
        p->step(0.25f);
    EXPECT_FLOAT_EQ(fwd->getCurrentClipTime(), 0.75f);
    EXPECT_FLOAT_EQ(back->getCurrentClipTime(), 1.25f);
    EXPECT_FLOAT_EQ(again->getCurrentClipTime(), 0.75f);

    ClipPlayer* copy = fwd->clone();
    EXPECT_FLOAT_EQ(copy->getFromTime(), 0.5f);
    EXPECT_FLOAT_EQ(copy->getDuration(), 1.0f);
    EXPECT_FLOAT_EQ(copy->getElapsed(), 0.0f) << "a clone starts from the beginning";
}

TEST_F(ClipPlayerTest, CurvesPoseTheNodeNamedLikeThem)
{
    Clip3D* fly = Clip3D::create("rig_fly.c3b");
    ASSERT_NE(fly, nullptr);
    // The played node itself, a child of the played node, and a node of another name.
    auto* rig = pf::SceneNode::create();
    rig->setName("camera");
    auto* holder = pf::SceneNode::create();
    auto* child = pf::SceneNode::create();
    child->setName("camera");
    holder->addChild(child);
    auto* other = pf::SceneNode::create();
    other->setName("body");
    other->setPosition3D({1, 2, 3});
    // The player looks for the curve's name on the played node and below it, so playing on the
    // unnamed holder still moves its child.
    for (pf::SceneNode* node : {rig, holder, other})
    {
        ClipPlayer* player = ClipPlayer::create(fly, 0.5f, 1.5f);
        player->startWithTarget(node);
        player->step(0.0f);
        player->step(0.5f); // clip time 1.0: half-way along the curve
    }
    for (pf::SceneNode* moved : {rig, child})
    {
        // Values between two keys are linear. Half-way, x is (0 + 20) / 2 = 10, y is (10 + 0) / 2
        // = 5, z is (0 - 4) / 2 = -2 and the turn is 90 / 2 = 45 degrees.
        EXPECT_FLOAT_EQ(moved->getPosition3D().x, 10.0f);
        EXPECT_FLOAT_EQ(moved->getPosition3D().y, 5.0f);
        EXPECT_FLOAT_EQ(moved->getPosition3D().z, -2.0f);
        EXPECT_FLOAT_EQ(moved->getRotation3D().y, 45.0f);
    }
    EXPECT_FLOAT_EQ(other->getPosition3D().x, 1.0f) << "no curve of that name";

    // Past the last key the pose holds.
    pf::Float3 p, r;
    ASSERT_TRUE(fly->SampleCurve("camera", 5.0f, p, r));
    EXPECT_FLOAT_EQ(p.x, 20.0f);
    // False means that the clip has no such curve, so the result must be checked before p and r
    // are used.
    EXPECT_FALSE(fly->SampleCurve("body", 1.0f, p, r));

    // At double speed a resumed range plays its clip time in half the time.
    ClipPlayer* fast = ClipPlayer::create(fly, 1.0f, 1.0f);
    // Speed shortens the duration in real time, 1 s / 2 = 0.5 s, but leaves the range in the clip
    // as it is.
    fast->setSpeed(2.0f);
    EXPECT_FLOAT_EQ(fast->getDuration(), 0.5f);
    fast->setSpeed(0.0f);
    EXPECT_FLOAT_EQ(fast->getSpeed(), 2.0f) << "a stopped clip is not a speed";
    auto* spot = pf::SceneNode::create();
    fast->startWithTarget(spot);
    fast->step(0.0f);
    // 0.25 s at double speed covers 0.5 s of the clip, from 1.0 to 1.5.
    fast->step(0.25f);
    EXPECT_FLOAT_EQ(fast->getCurrentClipTime(), 1.5f);
    // A clone takes the speed along with the range.
    EXPECT_FLOAT_EQ(fast->clone()->getDuration(), 0.5f);

    // Keys out of order are a fault of the entry.
    EXPECT_FALSE(pf::ModelBook::Get().LoadJson(R"({"models": {"rig_bad.c3b": {"clips": {"": {
        "duration": 1, "curves": {"camera": [{"time": 1}, {"time": 0}]}}}}}})",
                                               "bad.json"));
}

} // namespace

// Key frame 15 of a 2 s clip lies at 0.5 s: it goes out once per round, in a looped clip every round,
// with the played node and its own user info; a clip without key frames raises nothing.
TEST_F(ClipPlayerTest, KeyFrameRaisesItsUserInfoOncePerRound)
{
    auto& stage = pf::Stage::Get();
    auto* scene = pf::ScreenRoot::create();
    stage.runWithScene(scene);
    // At this step 0.5 s is 4 frames and a round of 2 s is 16.
    const float dt = 1.0f / 8.0f;
    stage.runFrame(dt);

    std::vector<std::pair<int, pf::SceneNode*>> heard;
    // The list is captured by reference, so no key frame event may be raised once this test body
    // has ended.
    pf::EventRouter::Get().addCustomListener(
        ClipPlayer::kKeyFrameEvent,
        [&heard](pf::CustomEvent& event)
        {
            auto found = event.userInfo.find("n");
            // The type must match exactly for get_if to find the number. A missing or differently
            // typed value is noted as -1, which then fails a comparison instead of throwing.
            const std::int32_t* n =
                found == event.userInfo.end() ? nullptr : std::get_if<std::int32_t>(&found->second);
            heard.emplace_back(n ? *n : -1, static_cast<pf::SceneNode*>(event.userData));
        });
    Clip3D* clip = Clip3D::create("ch02_01_run01.c3b");
    pf::ModelNode* looped = pf::ModelNode::create("ch02_01.c3b");
    pf::ModelNode* plain = pf::ModelNode::create("ch02_01.c3b");
    scene->addChild(looped);
    scene->addChild(plain);
    ClipPlayer* play = ClipPlayer::create(clip);
    play->setKeyFrameUserInfo(15, pf::VariantMap{{"n", pf::Variant(std::int32_t{7})}});
    play->setKeyFrameUserInfo(0, pf::VariantMap{{"n", pf::Variant(std::int32_t{0})}});
    EXPECT_EQ(play->getKeyFrameUserInfo(3), nullptr);
    ASSERT_NE(play->getKeyFrameUserInfo(15), nullptr);
    looped->runAction(pf::RepeatForever::create(play));
    // Plays the same clip without user info. Any event from it would raise the counts below, so
    // they also show that it stays silent.
    plain->runAction(ClipPlayer::create(clip));

    // Frame 0 lies at the very start of the round and goes out with the first step.
    stage.runFrame(dt); // 0.125 s: frame 0 of the first round
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], std::make_pair(0, static_cast<pf::SceneNode*>(looped)));
    // Four frames in all: reaching the key's time exactly is enough to raise it.
    for (int i = 0; i < 3; ++i) // to 0.5 s
        stage.runFrame(dt);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].first, 7);
    for (int i = 0; i < 11; ++i) // to 1.875 s: nothing more in the first round
        stage.runFrame(dt);
    EXPECT_EQ(heard.size(), 2u);
    // 20 frames in all. The repeat starts the player again at 2 s, and its key frames must be
    // ready to go out once more.
    for (int i = 0; i < 5; ++i) // to 2.5 s: the second round's frames 0 and 15
        stage.runFrame(dt);
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[2].first, 0);
    EXPECT_EQ(heard[3].first, 7);
}
