// The town's movement: the balloon's rise and hover, the jumping toy's long jump and landing, the riding
// toy's drive axes, jump pads, and the falls below the town.
#include "MapViewFixture.h"

#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "System/UserMoveSystem.h"
#include "Town/TownScene.h"
#include "UtilFunction/UtilChar.h"

#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

using battletest::MapViewFixture;
using Bytes = std::vector<std::uint8_t>;
using testsupport::PacketWriter;

constexpr float kStep = 1.0f / 30.0f;
constexpr float kFall = 6.0f;
constexpr unsigned int kMove = 1, kJump = 2, kJumpSpot = 4096;
constexpr TAG_TOY kRide = static_cast<TAG_TOY>(1), kBalloon = static_cast<TAG_TOY>(2),
                  kJumpingToy = static_cast<TAG_TOY>(3);

// Keeps the motion bits like the town does and records the motion ends.
class SpyTown : public TownScene
{
public:
    // Each override notes the call and then runs the town's own version, so the user's state still
    // changes as it would without the spy. The number in the text is the motion argument, 2 for a
    // jump.
    void OffMotion(UserInfor* user, int motion) override
    {
        calls.push_back("OffMotion " + std::to_string(motion));
        TownScene::OffMotion(user, motion);
    }
    void OffMotionToy(UserInfor* user, int motion) override
    {
        calls.push_back("OffMotionToy " + std::to_string(motion));
        TownScene::OffMotionToy(user, motion);
    }
    void OffMotionBalloon(UserInfor* user) override
    {
        calls.push_back("OffMotionBalloon");
        TownScene::OffMotionBalloon(user);
        // The town clears the bit through the balloon toy of a built model; this user has none.
        UtilChar::ResetToyState(*user, kBalloon);
    }
    std::vector<std::string> calls;
};

// Puts the user into a TownScene over a flat floor whose top is at y 0, and captures the messages
// sent. The tests call UserMoveSystem directly with a fixed step, so each one sets the state, air
// clock and position it depends on.
class TownMoveTest : public MapViewFixture
{
protected:
    static constexpr unsigned char kTownSlot = 18;
    void SetUp() override
    {
        MapViewFixture::SetUp();
        ASSERT_NE(ReferenceManager::Character.AllocChar(sizeof(StCharacterData), 1, sizeof(StCharacterData)),
                  nullptr);
        StCharacterData row{};
        // The hero number has to match btChar below, since the fall speed of the user is taken
        // from this row.
        row.m_nHeroNumber = 1;
        row.m_fJumpSpeed = kFall;
        ReferenceManager::Character.InsertChar(0, row);
        me->btChar = 1;
        me->bIsPlayer = true;
        me->btUserType = 1;
        town = new SpyTown();
        // The root must hold the town before release gives up the reference from new; the other
        // way round the town would be gone before it is added.
        m_root->addChild(town, 0, 1);
        town->release();
        Cloud::MapData::SetTownScene(town);
        // The town's own slot, where its movement looks for collision.
        AddObject(pf::Box3({-200, -10, -200}, {200, 0, 200}), true, false, kTownSlot);
        Cloud::GameData::SetIsOptimizeTest(false); // the slot's list, no grid
        ASSERT_TRUE(sent.Open());
        Cloud::NetData::SetSelectedNetTag(2);
    }
    void TearDown() override
    {
        // These holders are static and would keep pointing at this test's objects, so they are
        // emptied before the base fixture is torn down.
        Cloud::NetData::SetTCPSocketManager(nullptr);
        Cloud::MapData::SetTownScene(nullptr);
        ReferenceManager::Character.Release();
        MapViewFixture::TearDown();
    }

    // Samples the vertical velocity at one point of the air clock. State, launch flag and clock
    // are set again on each call, so samples do not build on each other. The toy state is not
    // touched: it stays as the test or an ended ride left it.
    float Rise(float clock)
    {
        me->uState = kJump;
        me->bLaunch = true;
        me->fAirTime = clock;
        bool jumping = true;
        return UserMoveSystem::CalculateVelocity(jumping, false, 1.0f, *town, *me, kStep).y;
    }

    SpyTown* town = nullptr;
    testsupport::SentMessages sent;
};

TEST_F(TownMoveTest, TheBalloonRisesNineSecondsHoversToTwelveThenFalls)
{
    UtilChar::SetToyState(*me, kBalloon);
    // Both limits are inclusive: 9.0 still rises and 12.0 still hovers. The rise does not depend
    // on the clock; each step gives 1/30 + 0.5, about 0.533.
    for (float t : {0.0f, 4.5f, 9.0f})
        EXPECT_FLOAT_EQ(Rise(t), kStep + 0.5f) << t;
    for (float t : {9.01f, 11.0f, 12.0f})
        EXPECT_FLOAT_EQ(Rise(t), 0.0f) << t;
    EXPECT_TRUE(town->calls.empty());

    // The first step past 12 s gives no movement itself. It ends the ride and sets the clock back
    // to 0, and the next step starts the fall with -(1/30) * 6 = -0.2.
    EXPECT_FLOAT_EQ(Rise(12.01f), 0.0f);
    EXPECT_EQ(town->calls, std::vector<std::string>{"OffMotionBalloon"});
    EXPECT_FALSE(me->bLaunch);
    EXPECT_FLOAT_EQ(me->fAirTime, 0.0f);
    EXPECT_FALSE(UtilChar::IsToyState(*me, kBalloon));
    // The fall starts from rest.
    bool jumping = true;
    EXPECT_FLOAT_EQ(UserMoveSystem::CalculateVelocity(jumping, false, 1.0f, *town, *me, kStep).y,
                    -kStep * kFall);
}

TEST_F(TownMoveTest, ACeilingEndsABalloonRideAtOnce)
{
    AddObject(pf::Box3({-5, 7.8f, -5}, {5, 9, 5}), true, false, kTownSlot);
    UtilChar::SetToyState(*me, kBalloon);
    me->uState = kJump;
    me->bLaunch = true;
    me->fAirTime = 3.0f;
    UserMoveSystem::CollisionData collision;
    // At 3 s the balloon would still be rising, so it is the ceiling that ends the ride. The clock
    // goes to -0.12 here, not to 0 as it does when the ride runs out.
    UserMoveSystem::CalculateMovePosition(collision, true, {0.0f, kStep + 0.5f, 0.0f}, *town, *me);
    EXPECT_TRUE(collision.m_bCeiling);
    EXPECT_EQ(town->calls, std::vector<std::string>{"OffMotionBalloon"});
    EXPECT_FALSE(me->bLaunch);
    EXPECT_FLOAT_EQ(me->fAirTime, -0.12f);
}

TEST_F(TownMoveTest, TheJumpingToyJumpsLongAndItsLandingEndsTheToysJump)
{
    UtilChar::SetToyState(*me, kJumpingToy);
    // The speed drops evenly by 8 a second from 7.2: 7.2 - 8 * 0.45 = 3.6, and it reaches 0 at 0.9
    // s. With kStep * 60 = 2, the first step moves 14.4.
    EXPECT_NEAR(Rise(0.0f), 7.2f * kStep * 60.0f, 1e-4f);
    EXPECT_NEAR(Rise(0.45f), (7.2f - 3.6f) * kStep * 60.0f, 1e-4f);
    EXPECT_NEAR(Rise(0.9f), 0.0f, 1e-4f);
    // At exactly 0.9 s the launch still counts as running; only a clock past it ends the launch.
    EXPECT_TRUE(me->bLaunch);
    EXPECT_FLOAT_EQ(Rise(0.91f), 0.0f);
    EXPECT_FALSE(me->bLaunch);
    EXPECT_FLOAT_EQ(me->fAirTime, -0.12f) << "then the hang of 0.12 s";

    // Falling onto the floor: the toy's jump ends, not the plain one.
    for (bool toy : {true, false})
    {
        SCOPED_TRACE(toy);
        town->calls.clear();
        // The run with the toy has to come first, because the toy state is set once at the top of
        // the test and removed here.
        if (!toy)
            UtilChar::ResetToyState(*me, kJumpingToy);
        me->uState = kJump;
        // With the launch over and a positive clock the user is falling. It starts 0.5 above the
        // floor and must stop exactly on its top, with the jump bit cleared in both runs.
        me->bLaunch = false;
        me->fAirTime = 0.2f;
        me->vPosition = {0.0f, 0.5f, 0.0f};
        UserMoveSystem::Move(*town, *me, kStep);
        EXPECT_FLOAT_EQ(me->vPosition.y, 0.0f);
        EXPECT_EQ(town->calls, std::vector<std::string>{toy ? "OffMotionToy 2" : "OffMotion 2"});
        EXPECT_EQ(me->uState & kJump, 0u);
    }
}

TEST_F(TownMoveTest, TheRidingToyDrivesAlongItsOwnAxesAndAPullAloneMovesNobody)
{
    UtilChar::SetToyState(*me, kRide);
    me->vToyForward = {0.0f, 0.0f, 1.0f};
    me->vToySide = {1.0f, 0.0f, 0.0f};
    me->fMoveInput[0] = 1.0f;
    me->fMoveInput[1] = 0.5f;
    me->uState = kMove;
    bool jumping = false;
    const pf::Float3 v = UserMoveSystem::CalculateVelocity(jumping, true, 1.0f, *town, *me, kStep);
    // The first input works against the side axis and the second along the forward axis: -1 * (1,
    // 0, 0) + 0.5 * (0, 0, 1) = (-1, 0, 0.5).
    EXPECT_FLOAT_EQ(v.x, -1.0f);
    EXPECT_FLOAT_EQ(v.y, 0.0f);
    EXPECT_FLOAT_EQ(v.z, 0.5f);

    me->uState = 0;
    // The user has no state bit set, only a push velocity, and UpdatePosition must leave it where
    // it is.
    me->vPushVelocity = {5.0f, 0.0f, 0.0f};
    me->vPosition = {0.0f, 0.0f, 0.0f};
    UserMoveSystem::UpdatePosition(*town, *me, kStep);
    EXPECT_FLOAT_EQ(me->vPosition.x, 0.0f);
}

TEST_F(TownMoveTest, AJumpPadLaunchesWithoutSoundOrRouteAndIsReported)
{
    UserMoveSystem::CollisionData pad;
    pad.m_vJumpTarget = {10.0f, 5.0f, 0.0f};
    pad.m_vJumpDir = {1.0f, 0.0f, 0.0f};
    pad.m_fJumpTime = -0.4f;
    pad.m_fJumpSpeed = 0.6f;
    pf::Float3 at{1.0f, 0.0f, 0.0f};
    // The pad's jump time becomes the air clock, its speed the launch value and its target the
    // move target. The clock may start below 0, as it does here.
    UserMoveSystem::ProcessJumpingSpot(pad, at, *town, *me);
    // The whole state is compared, so a launch that set any further bit would fail here.
    EXPECT_EQ(me->uState, kJump | kJumpSpot);
    EXPECT_TRUE(me->bLaunch);
    EXPECT_FLOAT_EQ(me->fAirTime, -0.4f);
    EXPECT_FLOAT_EQ(me->fLaunchValue, 0.6f);
    EXPECT_EQ(me->vMoveTarget, pad.m_vJumpTarget);
    EXPECT_EQ(sent.TakeOpcode(41).size(), 1u);
}

TEST_F(TownMoveTest, BelowTheTownEveryStepReportsTheFall)
{
    const std::vector<Bytes> fallTown{PacketWriter().U8(40).Bytes()};
    for (int step = 0; step < 2; ++step)
    {
        // The second pass expects the same single message again: the report is not held back
        // because one was already sent.
        UserMoveSystem::CantEscapeTownRoom({0.0f, -50.5f, 0.0f}, *me);
        EXPECT_EQ(sent.Take(), fallTown) << step;
    }
    // Three cases stay silent: a height of exactly -50, since the limit itself is not below the
    // town, a user other than the player, and no town scene being set. The town is put back
    // afterwards for the checks that follow.
    UserMoveSystem::CantEscapeTownRoom({0.0f, -50.0f, 0.0f}, *me);
    UserMoveSystem::CantEscapeTownRoom({0.0f, -60.0f, 0.0f}, AddUser(30));
    Cloud::MapData::SetTownScene(nullptr);
    UserMoveSystem::CantEscapeTownRoom({0.0f, -60.0f, 0.0f}, *me);
    EXPECT_TRUE(sent.Take().empty());
    Cloud::MapData::SetTownScene(town);

    // Out of the world the town only reports, it does not hurt.
    me->sHP = 50;
    me->vPosition.y = -100.0f;
    EXPECT_TRUE(UserMoveSystem::ProcessFallingDead(*town, *me));
    EXPECT_EQ(me->sHP, 50);
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{PacketWriter().U8(47).U8(7).Bytes()}));

    // A walk that ends below the floor reports it from the step itself.
    me->uState = kMove;
    // At x 300 the user is outside the floor, which ends at 200, so nothing stops the step from
    // ending below -50.
    me->vPosition = {300.0f, -55.0f, 0.0f};
    me->fMoveInput[1] = 1.0f;
    UserMoveSystem::Move(*town, *me, kStep);
    // Only opcode 40 is counted, so other messages sent by the same step do not matter.
    EXPECT_EQ(sent.TakeOpcode(40).size(), 1u);
}

} // namespace
