// Easing curves: their fixed ends, a value of each computed by hand, and eased actions ending
// exactly at their target.
#include "pf/Actions.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

namespace
{

// One row says that EaseValue(kind, t, rate) should give value. The rows serve twice: the curve
// test reads all fields, while the action test takes only the kind and the rate.
struct EaseCase
{
    const char* name;
    pf::Ease kind;
    float rate;
    float t;
    float value;
};

// GoogleTest finds this by argument lookup and uses it to print a failing row by name, so it has
// to stay in the namespace of EaseCase.
void PrintTo(const EaseCase& c, std::ostream* os)
{
    *os << c.name;
}

class EaseCurveTest : public ::testing::TestWithParam<EaseCase>
{
};

const EaseCase kCurves[] = {
    {"linear", pf::Ease::Linear, 2.0f, 0.3f, 0.3f},
    {"back out overshoots", pf::Ease::BackOut, 2.0f, 0.5f, 1.0876975f},
    {"back in dips", pf::Ease::BackIn, 2.0f, 0.5f, -0.0876975f},
    {"back in-out dips first", pf::Ease::BackInOut, 2.0f, 0.25f, -0.0996818f},
    {"back in-out, middle", pf::Ease::BackInOut, 2.0f, 0.5f, 0.5f},
    {"back in-out overshoots last", pf::Ease::BackInOut, 2.0f, 0.75f, 1.0996818f},
    {"bounce out", pf::Ease::BounceOut, 2.0f, 0.5f, 0.765625f},
    {"bounce in", pf::Ease::BounceIn, 2.0f, 0.5f, 0.234375f},
    {"elastic out, default period", pf::Ease::ElasticOut, 2.0f, 0.5f, 1.015625f},
    {"sine out", pf::Ease::SineOut, 2.0f, 0.5f, 0.70710677f},
    {"sine in", pf::Ease::SineIn, 2.0f, 0.5f, 0.29289323f},
    {"in, rate 3.5", pf::Ease::In, 3.5f, 0.5f, 0.08838835f},
    {"in, rate 0.4", pf::Ease::In, 0.4f, 0.5f, 0.75785828f},
    {"out, rate 2", pf::Ease::Out, 2.0f, 0.25f, 0.5f},
    {"in-out, first half", pf::Ease::InOut, 2.0f, 0.25f, 0.125f},
    {"in-out, second half", pf::Ease::InOut, 2.0f, 0.75f, 0.875f},
};

TEST_P(EaseCurveTest, EndsAreFixedAndTheMiddleFollowsTheCurve)
{
    const EaseCase& c = GetParam();
    // The ends are compared exactly, without a tolerance, since an eased action must land on its
    // target and not merely near it.
    EXPECT_EQ(pf::EaseValue(c.kind, 0.0f, c.rate), 0.0f);
    EXPECT_EQ(pf::EaseValue(c.kind, 1.0f, c.rate), 1.0f);
    EXPECT_NEAR(pf::EaseValue(c.kind, c.t, c.rate), c.value, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseCurveTest, ::testing::ValuesIn(kCurves), testsupport::CaseName());

TEST(EasedAction, EveryCurveEndsExactlyAtTheTarget)
{
    pf::test::Rig rig;
    auto* screen = pf::ScreenRoot::create();
    pf::Stage::Get().runWithScene(screen);
    rig.Advance();
    for (const EaseCase& c : kCurves)
    {
        // A new node for each curve, so every relative move starts from the origin and must end at
        // the same point.
        auto* node = pf::SceneNode::create();
        screen->addChild(node);
        node->runAction(pf::Eased::create(pf::MoveBy::create(0.5f, pf::Float2{40, -8}), c.kind, c.rate));
        rig.AdvanceTime(0.5f, 0.1f);
        EXPECT_EQ(node->getPosition(), (pf::Float2{40, -8})) << c.name;
        EXPECT_EQ(node->getRunningActionCount(), 0u) << c.name;
    }
}

TEST(EasedAction, ForcedElapsedGoesThroughTheCurve)
{
    pf::test::Rig rig;
    auto* screen = pf::ScreenRoot::create();
    pf::Stage::Get().runWithScene(screen);
    rig.Advance();
    auto* node = pf::SceneNode::create();
    screen->addChild(node);
    auto* eased = pf::Eased::create(pf::MoveBy::create(2.0f, pf::Float2{100, 0}), pf::Ease::SineOut);
    node->runAction(eased);
    // Half of 2 s gives t = 0.5, which SineOut turns into 0.7071, so the node is at 70.71 of 100
    // at once, without a frame.
    eased->setElapsed(1.0f); // before the first step
    EXPECT_NEAR(node->getPositionX(), 70.710678f, 1e-3f);
    // The first real step must carry on from the forced time and not start the action again from
    // 0.
    rig.Advance(0.0f);
    EXPECT_NEAR(node->getPositionX(), 70.710678f, 1e-3f);
    // One more second completes the 2 s, so the move ends and leaves the node.
    rig.Advance(1.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(node->getRunningActionCount(), 0u);
}

} // namespace
