// Tracers: drawn every frame until they pass a tenth of a second, newest first, the pulled users'
// white lines renewed each frame, and the lines in the frame's draw log.
#include "BattleHudFixture.h"

#include "System/SystemShotLine.h"

#include "pf/Draw.h"
#include "pf/World3D.h"

namespace
{

using battletest::BattleHudFixture;

// SystemShotLine keeps its lines in static storage, so they would carry over from one test to the
// next. They are cleared on both sides of a test, and at the end before the base fixture takes its
// scene down.
class SystemShotLineTest : public BattleHudFixture
{
protected:
    void SetUp() override
    {
        BattleHudFixture::SetUp();
        SystemShotLine::Clear();
    }
    void TearDown() override
    {
        SystemShotLine::Clear();
        BattleHudFixture::TearDown();
    }
    // Finds the draw node by its tag on every call. The result is null until
    // CreateShotLineDrawNode has run, so a test must call that before it uses the node.
    pf::VectorLines3D* Node() const
    {
        return dynamic_cast<pf::VectorLines3D*>(scene->getChildByTag(SystemShotLine::kTagLineNode));
    }
    // Only x differs between shots, which lets a test tell which line it is looking at. Blue is 0,
    // so a tracer cannot pass for one of the white lines.
    static void Shot(float x)
    {
        SystemShotLine::Add(pf::Float3{x, 0, 0}, pf::Float3{x, 0, 10}, pf::RgbaF(1.0f, 0.5f, 0.0f, 1.0f));
    }
};

TEST_F(SystemShotLineTest, ALineIsDrawnForATenthOfASecond)
{
    SystemShotLine::CreateShotLineDrawNode(scene);
    pf::VectorLines3D* node = Node();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getCameraMask(), 2);
    EXPECT_EQ(node->getLocalZOrder(), SystemShotLine::kZLineNode);
    EXPECT_EQ(node->getBlendFunc(), pf::BlendMode::ADDITIVE);

    Shot(1.0f);
    SystemShotLine::Update(0.04f, *scene);
    EXPECT_EQ(node->getLines().size(), 1u) << "at 0.04";
    SystemShotLine::Update(0.04f, *scene);
    EXPECT_EQ(node->getLines().size(), 1u) << "at 0.08";
    SystemShotLine::Update(0.04f, *scene);
    EXPECT_TRUE(node->getLines().empty()) << "dropped at 0.12";
    EXPECT_TRUE(SystemShotLine::GetLines().empty());
}

TEST_F(SystemShotLineTest, TheNewestIsDrawnFirstAndAnExpiredLineTakesTheOlderOnesWithIt)
{
    SystemShotLine::CreateShotLineDrawNode(scene);
    Shot(1.0f);
    SystemShotLine::Update(0.05f, *scene);
    Shot(2.0f);
    SystemShotLine::Update(0.03f, *scene);
    ASSERT_EQ(Node()->getLines().size(), 2u);
    EXPECT_FLOAT_EQ(Node()->getLines()[0].start.x, 2.0f);
    EXPECT_FLOAT_EQ(Node()->getLines()[1].start.x, 1.0f);

    Shot(3.0f);
    // The three lines are now 0.11, 0.06 and 0.03 s old, so only the first has passed the limit.
    SystemShotLine::Update(0.03f, *scene);
    ASSERT_EQ(Node()->getLines().size(), 2u) << "the first line passed 0.1 s";
    EXPECT_FLOAT_EQ(Node()->getLines()[1].start.x, 2.0f);

    SystemShotLine::Update(0.2f, *scene);
    EXPECT_TRUE(Node()->getLines().empty()) << "a long frame drops every line";
    EXPECT_TRUE(SystemShotLine::GetLines().empty());
}

TEST_F(SystemShotLineTest, WithoutTheNodeNothingHappens)
{
    Shot(1.0f);
    // The step is five times a line's lifetime, yet the line is neither aged nor dropped: without
    // the draw node, lines wait untouched.
    SystemShotLine::Update(0.5f, *scene);
    ASSERT_EQ(SystemShotLine::GetLines().size(), 1u);
    EXPECT_FLOAT_EQ(SystemShotLine::GetLines()[0]->age, 0.0f);
}

TEST_F(SystemShotLineTest, APulledUserGetsAFreshWhiteLineEveryFrame)
{
    SystemShotLine::CreateShotLineDrawNode(scene);
    UserInfor& pulled = AddUser(7);
    pulled.vPosition = pf::Float3{1, 0, 2};
    // Both ends are drawn 3.75 above the given points: the user's y of 0 becomes 3.75 and the
    // target's -0.75 becomes 3.
    scene->SetUpHookPull(pulled, pf::Float3{1, -0.75f, 9}); // drawn to (1, 3, 9) at the top
    AddUser(8).vPushPeak = pf::Float3{5, 5, 5};             // not pulled

    SystemShotLine::Update(0.04f, *scene);
    SystemShotLine::Update(0.04f, *scene);
    const auto& lines = Node()->getLines();
    // Each update adds one line for user 7, so the two are 0.08 and 0.04 s old here. User 8 has a
    // peak but no pull and adds none.
    ASSERT_EQ(lines.size(), 2u) << "the lines of the last 0.1 s overlap";
    EXPECT_EQ(lines[0].start, (pf::Float3{1, 3.75f, 2}));
    EXPECT_EQ(lines[0].end, (pf::Float3{1, 3, 9}));
    EXPECT_FLOAT_EQ(lines[0].colour.r, 1.0f);
    EXPECT_FLOAT_EQ(lines[0].colour.b, 1.0f);

    // The pulled user's line is added before the lines are aged, so even the one made in this
    // update gets the full 0.2 s.
    SystemShotLine::Update(0.2f, *scene);
    EXPECT_TRUE(Node()->getLines().empty()) << "the frame's own skill line goes too";
}

TEST_F(SystemShotLineTest, TheFrameLogHoldsTheLinesInWorldSpace)
{
    SystemShotLine::CreateShotLineDrawNode(scene);
    // The offset separates world from local space: the shot is added at x 1 and must be logged at
    // 11.
    scene->setPosition(pf::Float2(10.0f, 0.0f));
    Shot(1.0f);
    SystemShotLine::Update(0.04f, *scene);
    pf::DrawPass& pass = pf::DrawPass::Get();
    pass.run(scene, 1);
    const auto& lines = pass.log().LastFrame().lines;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].node, Node());
    EXPECT_FLOAT_EQ(lines[0].start.x, 11.0f);
    EXPECT_FLOAT_EQ(lines[0].end.z, 10.0f);
    EXPECT_FLOAT_EQ(lines[0].colour.g, 0.5f);
    EXPECT_EQ(lines[0].cameraMask, 2);
    pass.run(scene, 2);
    EXPECT_EQ(pass.log().LastFrame().lines.size(), 1u) << "drawn again until the next update clears it";
}

} // namespace
