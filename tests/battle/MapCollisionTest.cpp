// The movement's collision pass against a small map of known boxes, with the grid built and without it,
// the push-out offsets and the ground-height search.
#include "MapViewFixture.h"

#include "System/UserMoveSystem.h"
#include "UtilFunction/UtilCollision.h"

#include <cmath>
#include <ostream>
#include <string>

namespace
{

using battletest::MapViewFixture;
using UserMoveSystem::CollisionData;

// Moves a single user through a small map of hand-placed boxes and compares the position and the
// CollisionData record that UserMoveSystem::CalculateMovePosition gives back. Pass sets up the
// user and runs one step; tests chain steps by feeding the returned position into the next call.
// Many checks run twice, once over the built grid and once over the plain object list, and both
// must agree. The remaining tests call the push-out and box helpers directly and search the ground
// height on the same map.
constexpr float kEps = 1e-4f;

// The map: a floor with its top at 0 and, around it, one object of each kind.
class MapCollisionTest : public MapViewFixture
{
protected:
    // Positions are chosen around a character box that reaches 3 to each side and 7.5 up. Y points
    // up, and the floor's top at 0 is the walking height.
    void SetUp() override
    {
        MapViewFixture::SetUp();
        AddObject(pf::Box3({-200, -10, -200}, {200, 0, 200}));            // floor
        AddObject(pf::Box3({20, 0, -30}, {30, 50, 30}));                  // wall
        AddObject(pf::Box3({-30, 0, 40}, {-20, 0.69f, 50}));              // low step
        // Only 0.01 higher than the low step, so the pair pins the climbing limit between them:
        // 0.69 can be climbed and 0.7 cannot.
        AddObject(pf::Box3({-30, 0, 60}, {-20, 0.7f, 70}));               // high step
        AddObject(pf::Box3({-80, 10, -10}, {-60, 12, 10}));               // ceiling
        AddObject(pf::Box3({60, 0, -10}, {80, 5, 10}));                   // platform with an edge
        MapObject* pad = AddObject(pf::Box3({-80, 0, 60}, {-60, 1, 80})); // jump pad
        pad->m_vJumpTarget = {0, 0, 100};
        pad->m_vJumpDir = {0, 0, 1};
        pad->m_fJumpTime = -0.5f;
        // The pass reports twice this speed, 6, in its record.
        pad->m_fJumpSpeed = 3.0f;
        padEffect = pf::SceneNode::create();
        // The effect's height matters: a user stepping on the pad is lifted to y = 3, not to the
        // pad's top at 1.
        padEffect->setPosition3D({-70, 3, 70});
        m_layer->addChild(padEffect);
        pad->m_pEffect = padEffect;
        // Movement passes through this box, but the height search still finds its top at 20.
        AddObject(pf::Box3({100, 0, -10}, {110, 20, 10}))->m_bEnable = false; // inactive box

        // The extra obstacle is a model only, beside the cells.
        extra = Sprite3DMergeExtend::create();
        std::vector<float> v;
        std::vector<std::uint16_t> i;
        Sprite3DMergeExtend::createBoxGeometry(v, i, 135, 10, 0, 5, 10, 10);
        extra->addMesh(pf::MeshPart::createFromArrays(
            "box", v, i, {pf::VertexAttrib::Position, pf::VertexAttrib::Normal, pf::VertexAttrib::TexCoord}));
        m_layer->addChild(extra);
        // Registered with the grid map as an extra obstacle and not as a map object, so it must
        // block in list mode as well.
        Cloud::MapData::GetGridMap(kSlot)->addExtraObstacle(extra);
    }

    // The grid map and the flag are static. Clearing the grid also drops the extra obstacle, whose
    // model belongs to this test's layer.
    void TearDown() override
    {
        Cloud::MapData::GetGridMap(kSlot)->clear();
        Cloud::GameData::SetIsOptimizeTest(false);
        MapViewFixture::TearDown();
    }

    // Chooses the search path for the following passes. The grid is built from the objects present
    // at this moment, so tests that add boxes later use the list instead.
    void UseGrid(bool on)
    {
        Cloud::GameData::SetIsOptimizeTest(on);
        if (on)
            BuildGrid();
    }

    // Runs one movement step. Position, launch flag, player flag and state are set anew each time,
    // but push and launch velocities stay as the test left them. The result is only returned, so a
    // caller that wants to go on passes it in as the next start.
    pf::Float3 Pass(CollisionData& c, const pf::Float3& start, const pf::Float3& v, bool jumping, bool rising,
                    bool player = true)
    {
        me->vPosition = start;
        me->bLaunch = rising;
        me->bIsPlayer = player;
        me->uState = jumping ? UserMoveSystem::kStateJump : UserMoveSystem::kStateMove;
        return UserMoveSystem::CalculateMovePosition(c, jumping, v, *scene, *me);
    }

    // Both nodes are children of the layer; the pointers here are for lookup only.
    pf::SceneNode* padEffect = nullptr;
    Sprite3DMergeExtend* extra = nullptr;
};

// One step and its expected outcome. The flags are independent of the position: a step can be
// reported as blocked and still return the full move.
struct MoveCase
{
    const char* name;
    pf::Float3 start;
    pf::Float3 v;
    bool jumping;
    bool rising;
    // False stands for a bot, which is told it is blocked but not held back.
    bool player;
    pf::Float3 expect;
    bool blocked;
    bool standing;
    bool landed;
    bool ceiling;
    // Stays 0 unless the obstacle can be climbed; the 0.69 step gives 0.695, slightly more than
    // its top.
    float stepHeight;
};

// Lets a failing case print its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const MoveCase& c)
{
    return out << c.name;
}

// The wall's face is at x = 20, so a step from 16 to 18 would reach 21: a player loses the x part
// and keeps z. At the platform's edge, x = 57.05 overlaps by 0.05 and is pushed out to 60 - 3 -
// 0.1 = 56.9, while 57.3 overlaps by 0.3 and lands. Landing is only flagged: the returned height
// is still the fallen one, such as -0.5 on the floor.
const MoveCase kCases[] = {
    {"floor walk", {0, 0, 0}, {1, 0, 1}, false, false, true, {1, 0, 1}, false, true, false, false, 0},
    {"wall head on", {16, 0, 0}, {2, 0, 0}, false, false, true, {16, 0, 0}, true, true, false, false, 0},
    {"wall slide", {16, 0, 0}, {2, 0, 1}, false, false, true, {16, 0, 1}, true, true, false, false, 0},
    {"bot at wall", {16, 0, 0}, {2, 0, 1}, false, false, false, {18, 0, 1}, true, true, false, false, 0},
    {"step 0.69 climbable",
     {-25, 0, 36},
     {0, 0, 2},
     false,
     false,
     true,
     {-25, 0, 36},
     true,
     true,
     false,
     false,
     0.695f},
    {"step 0.7 blocks",
     {-25, 0, 56},
     {0, 0, 2},
     false,
     false,
     true,
     {-25, 0, 56},
     true,
     true,
     false,
     false,
     0},
    {"ceiling", {-70, 1.5f, 0}, {0, 2, 0}, true, true, true, {-70, 3.5f, 0}, true, false, false, true, 0},
    {"edge under 0.2 pushes out",
     {57.05f, 6, 0},
     {0, -1.5f, 0},
     true,
     false,
     true,
     {56.9f, 4.5f, 0},
     true,
     false,
     false,
     false,
     0},
    {"edge lands",
     {57.3f, 6, 0},
     {0, -1.5f, 0},
     true,
     false,
     true,
     {57.3f, 4.5f, 0},
     true,
     false,
     true,
     false,
     0},
    {"fall onto floor",
     {0, 0.5f, 0},
     {0, -1, 0},
     true,
     false,
     true,
     {0, -0.5f, 0},
     true,
     false,
     true,
     false,
     0},
    {"jump pad lifts",
     {-70, 1, 70},
     {0, 0, 0.5f},
     false,
     false,
     true,
     {-70, 3, 70.5f},
     true,
     false,
     false,
     false,
     0},
    {"inactive box", {95, 0, 0}, {2, 0, 0}, false, false, true, {97, 0, 0}, false, true, false, false, 0},
    {"extra obstacle", {125, 0, 0}, {2, 0, 1}, false, false, true, {125, 0, 1}, true, true, false, false, 0},
    {"off the map",
     {1000, 0, 1000},
     {1, 0, 0},
     false,
     false,
     true,
     {1001, 0, 1000},
     false,
     false,
     false,
     false,
     0},
};

// Joins the map fixture with the case parameter; it needs nothing of its own.
class MapCollisionTableTest : public MapCollisionTest, public ::testing::WithParamInterface<MoveCase>
{
};

TEST_P(MapCollisionTableTest, GridAndListAgree)
{
    const MoveCase& k = GetParam();
    for (bool grid : {true, false})
    {
        SCOPED_TRACE(grid ? "grid" : "list");
        UseGrid(grid);
        // A new record for each pass, since flags from the grid round would otherwise leak into
        // the list round.
        CollisionData c;
        const pf::Float3 got = Pass(c, k.start, k.v, k.jumping, k.rising, k.player);
        EXPECT_NEAR(got.x, k.expect.x, kEps);
        EXPECT_NEAR(got.y, k.expect.y, kEps);
        EXPECT_NEAR(got.z, k.expect.z, kEps);
        EXPECT_EQ(c.m_bBlocked, k.blocked);
        EXPECT_EQ(c.m_bStanding, k.standing);
        EXPECT_EQ(c.m_bLanded, k.landed);
        EXPECT_EQ(c.m_bCeiling, k.ceiling);
        EXPECT_NEAR(c.m_fStepHeight, k.stepHeight, kEps);
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, so "step 0.69 climbable"
// becomes "step_0_69_climbable". The names must stay unique after this replacement.
INSTANTIATE_TEST_SUITE_P(Map, MapCollisionTableTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MoveCase>& info)
                         {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// Checks the values a caller needs to finish the move, and the changes the pass makes to the user
// itself.
TEST_F(MapCollisionTest, WhatTheRecordTellsBeyondThePosition)
{
    for (bool grid : {true, false})
    {
        SCOPED_TRACE(grid ? "grid" : "list");
        UseGrid(grid);

        CollisionData step;
        Pass(step, {-25, 0, 36}, {0, 0, 2}, false, false);
        // The top's height in the world, as opposed to the slightly larger step height in the
        // table.
        EXPECT_FLOAT_EQ(step.m_fStepTop, 0.69f);

        // A ceiling ends the rise and starts the hang; the record keeps the lowest underside.
        CollisionData ceiling;
        Pass(ceiling, {-70, 1.5f, 0}, {0, 2, 0}, true, true);
        // The underside of the ceiling box: from 1.5 the user's top is at 9, and a rise of 2 would
        // carry it to 11.
        EXPECT_FLOAT_EQ(ceiling.m_fCeilingY, 10.0f);
        EXPECT_FALSE(me->bLaunch);
        EXPECT_FLOAT_EQ(me->fAirTime, -0.12f);

        CollisionData land;
        Pass(land, {57.3f, 6, 0}, {0, -1.5f, 0}, true, false);
        // The surface to stand on. The returned position has already sunk to 4.5, so the landing
        // height has to be taken from here.
        EXPECT_FLOAT_EQ(land.m_fGroundY, 5.0f);
        EXPECT_FALSE(land.m_bCancelPull);

        CollisionData pad;
        Pass(pad, {-70, 1, 70}, {0, 0, 0.5f}, false, false);
        EXPECT_EQ(pad.m_vJumpTarget, (pf::Float3{0, 0, 100}));
        EXPECT_EQ(pad.m_vJumpDir, (pf::Float3{0, 0, 1}));
        EXPECT_FLOAT_EQ(pad.m_fJumpTime, -0.5f);
        // Twice the pad's own speed of 3; target, direction and time are handed over unchanged.
        EXPECT_FLOAT_EQ(pad.m_fJumpSpeed, 6.0f);

        // A jump-stand flight ends at the first object met in the air.
        me->vLaunchVelocity = {0, 0, 1};
        // Set just before this pass and cleared by it, so the second round again starts without a
        // flight.
        me->fLaunchValue = 2.0f;
        CollisionData flight;
        Pass(flight, {57.3f, 6, 0}, {0, -1.5f, 0}, true, false);
        EXPECT_EQ(me->vLaunchVelocity, pf::Float3{});
        EXPECT_EQ(me->fLaunchValue, 0.0f);
    }
}

// The obstacle was already added in SetUp. After a second add, one removal must still leave the
// list empty and the way free.
TEST_F(MapCollisionTest, ExtraObstacleGoesWithItsLastEntry)
{
    UseGrid(false);
    GridMap* grid = Cloud::MapData::GetGridMap(kSlot);
    grid->addExtraObstacle(extra);
    CollisionData twice;
    EXPECT_NEAR(Pass(twice, {125, 0, 0}, {2, 0, 1}, false, false).x, 125.0f, kEps);

    grid->removeExtraObstacle(extra);
    EXPECT_TRUE(grid->getExtraObstacles().empty());
    CollisionData gone;
    // The same step that was held at 125 now runs its full 2 units.
    EXPECT_NEAR(Pass(gone, {125, 0, 0}, {2, 0, 1}, false, false).x, 127.0f, kEps);
    EXPECT_FALSE(gone.m_bBlocked);
}

// A player walking diagonally into the outer corner of a box: at the first such object nothing is
// undone and the rule is spent; a second one at the same corner then undoes both axes.
TEST_F(MapCollisionTest, CornerRuleIsSpentOncePerStep)
{
    // List mode, so boxes added after this call are found without building a grid again.
    UseGrid(false);
    const pf::Float3 start{16.5f, 0, 96.5f};
    const pf::Float3 v{1, 0, 1};
    AddObject(pf::Box3({20, 0, 100}, {30, 20, 110}));
    CollisionData one;
    pf::Float3 got = Pass(one, start, v, false, false);
    // The box's corner is at (20, 100). The step takes the character's edges from 19.5 and 99.5 to
    // 20.5 and 100.5, entering on both axes at once, yet the full move is kept.
    EXPECT_NEAR(got.x, 17.5f, kEps);
    EXPECT_NEAR(got.z, 97.5f, kEps);
    EXPECT_TRUE(one.m_bCornerTried);
    EXPECT_FALSE(one.m_bRevertX);
    EXPECT_FALSE(one.m_bRevertZ);
    EXPECT_TRUE(one.m_bBlocked);

    // A second box with its corner at the same point. The first one met uses up the rule, so this
    // one sends the user back to the start.
    AddObject(pf::Box3({20, 0, 100}, {25, 20, 105}));
    CollisionData two;
    got = Pass(two, start, v, false, false);
    EXPECT_NEAR(got.x, 16.5f, kEps);
    EXPECT_NEAR(got.z, 96.5f, kEps);
}

// Once in a corner a player goes no deeper; one standing inside an object can still walk out.
TEST_F(MapCollisionTest, NoWalkingThroughACorner)
{
    UseGrid(false);
    AddObject(pf::Box3({20, 0, 100}, {40, 20, 120}));
    pf::Float3 at{16.5f, 0, 96.5f};
    for (int i = 0; i < 8; ++i)
    {
        CollisionData c;
        // Each step begins where the last one ended. The first goes from 16.5 to 17.2 and overlaps
        // the corner; the other seven begin in that overlap and are undone.
        at = Pass(c, at, {0.7f, 0, 0.7f}, false, false);
    }
    EXPECT_NEAR(at.x, 17.2f, kEps) << "the corner's one step, then no further";
    EXPECT_NEAR(at.z, 97.2f, kEps);

    CollisionData out;
    // Starts in the middle of the box, at (30, 110), and must be free to move.
    at = Pass(out, {30, 0, 110}, {-0.5f, 0, 0.5f}, false, false);
    EXPECT_NEAR(at.x, 29.5f, kEps);
    EXPECT_NEAR(at.z, 110.5f, kEps);
    CollisionData deeper;
    // Starts 2 inside the x = 20 face and heads further in, which is refused.
    at = Pass(deeper, {22, 0, 110}, {1, 0, 0}, false, false);
    EXPECT_NEAR(at.x, 22.0f, kEps);
}

// A pulled user is tested where it ends up, not along the way.
TEST_F(MapCollisionTest, PulledUserTestsOnlyTheNewBox)
{
    // A push velocity marks the user as pulled. From -5 the move ends at 35, where the box spans
    // 32 to 38 and clears the wall at 20 to 30 that it passed over.
    me->vPushVelocity = {40, 0, 0};
    CollisionData c;
    const pf::Float3 got = Pass(c, {-5, 0, 0}, {40, 0, 0}, false, false);
    EXPECT_FALSE(c.m_bBlocked) << "the wall lies on the way, not at the end";
    EXPECT_NEAR(got.x, 35.0f, kEps);
}

struct PushCase
{
    const char* name;
    pf::Float3 origin;
    // The shift expected for the character, not its final position.
    pf::Float3 offset;
};

std::ostream& operator<<(std::ostream& out, const PushCase& c)
{
    return out << c.name;
}

// The object spans x 0..20, z 0..10; the character box stands 3 around the origin.
const PushCase kPushes[] = {
    {"minus x face", {-2, 5, 5}, {-1.1f, 0, 0}},
    {"plus x face", {22, 5, 5}, {1.1f, 0, 0}},
    {"minus z face", {10, 5, -2}, {0, 0, -1.1f}},
    {"plus z face", {10, 5, 12}, {0, 0, 1.1f}},
    // Diagonal: aimed 5 inside the corner, the ray enters by the face it meets first.
    {"corner beside plus x", {23, 5, 11}, {0.1f, 0, 0}},
    {"corner beside plus z", {21, 5, 12.5f}, {0, 0, 0.6f}},
    {"corner beside minus x", {-3, 5, -1}, {-0.1f, 0, 0}},
};

// Takes plain value cases, as the push-out helper needs neither scene nor map.
class PushOutTest : public ::testing::TestWithParam<PushCase>
{
};

// The character ends 0.1 clear of the face. At x = -2 its centre has to reach 0 - 3 - 0.1 = -3.1,
// a shift of -1.1; at x = 22 it has to reach 23.1, a shift of 1.1.
TEST_P(PushOutTest, OutThroughTheFaceTowardTheOrigin)
{
    const PushCase& k = GetParam();
    const pf::Box3 object({0, 0, 0}, {20, 10, 10});
    const pf::Box3 character(k.origin + pf::Float3{-3, 0, -3}, k.origin + pf::Float3{3, 7.5f, 3});
    // Starts at 9 on each axis, so a component the helper fails to write shows up as an error.
    pf::Float3 offset{9, 9, 9};
    ASSERT_TRUE(UtilCollision::CheckMoveOffsetByObject(character, object, k.origin, offset));
    EXPECT_NEAR(offset.x, k.offset.x, kEps);
    EXPECT_NEAR(offset.y, k.offset.y, kEps);
    EXPECT_NEAR(offset.z, k.offset.z, kEps);
}

// Case names are reduced to letters, digits and underscores, as for the movement cases.
INSTANTIATE_TEST_SUITE_P(Faces, PushOutTest, ::testing::ValuesIn(kPushes),
                         [](const ::testing::TestParamInfo<PushCase>& info)
                         {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// With the origin inside the object there is no face to enter by. The call reports failure, and it
// also resets the offset to zero instead of leaving the 9s.
TEST(PushOut, RayFromInsideIsAMiss)
{
    const pf::Box3 object({0, 0, 0}, {20, 10, 10});
    const pf::Float3 origin{5, 5, 4};
    pf::Float3 offset{9, 9, 9};
    EXPECT_FALSE(UtilCollision::CheckMoveOffsetByObject(
        pf::Box3(origin - pf::Float3{3, 0, 3}, origin + pf::Float3{3, 7.5f, 3}), object, origin, offset));
    EXPECT_EQ(offset, pf::Float3{});
}

// Adding a vector does not lengthen the box by that amount but stretches it to take in that point:
// with (2, -1, 0.5) x reaches 2, y goes down to -1, and z stays because 0.5 already lies within 0
// to 1. Subtracting a number draws each side in by it.
TEST(BoxOperators, UnionGrowAndShrink)
{
    using UtilCollision::operator+;
    using UtilCollision::operator-;
    const pf::Box3 a({0, 0, 0}, {1, 1, 1});
    const pf::Box3 b({-1, 2, 0.5f}, {0.5f, 3, 4});
    const pf::Box3 both = a + b;
    EXPECT_TRUE(both == pf::Box3({-1, 0, 0}, {1, 3, 4}));
    const pf::Box3 grown = a + pf::Float3{2, -1, 0.5f};
    EXPECT_TRUE(grown == pf::Box3({0, -1, 0}, {2, 1, 1}));
    const pf::Box3 shrunk = pf::Box3({0, 0, 0}, {4, 4, 4}) - 0.5f;
    EXPECT_TRUE(shrunk == pf::Box3({0.5f, 0.5f, 0.5f}, {3.5f, 3.5f, 3.5f}));
}

// The search takes x and z and returns the top of what stands there: 5 on the platform, 0 on the
// floor.
TEST_F(MapCollisionTest, MapHeightWithAndWithoutGrid)
{
    for (bool grid : {true, false})
    {
        SCOPED_TRACE(grid ? "grid" : "list");
        UseGrid(grid);
        pf::Float3 out{7, 7, 7};
        ASSERT_TRUE(scene->SearchMapHeight({70, 0}, &out));
        EXPECT_NEAR(out.y, 5.0f, kEps);
        EXPECT_NEAR(out.x, 70.0f, kEps);
        ASSERT_TRUE(scene->SearchMapHeight({0, 0}, &out));
        EXPECT_NEAR(out.y, 0.0f, kEps);
        // The search ignores the active flag.
        ASSERT_TRUE(scene->SearchMapHeight({105, 0}, &out));
        EXPECT_NEAR(out.y, 20.0f, kEps);

        // Filled with a marker again to show that a failed search leaves the output untouched.
        out = {7, 7, 7};
        EXPECT_FALSE(scene->SearchMapHeight({1000, 1000}, &out));
        EXPECT_EQ(out, (pf::Float3{7, 7, 7}));
        // The point does have a floor, so it is the null output that makes this call fail.
        EXPECT_FALSE(scene->SearchMapHeight({0, 0}, nullptr));
    }
}

} // namespace
