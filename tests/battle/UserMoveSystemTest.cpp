// The movement step: the jump's rise, hang and fall, the speed rules, which users are stepped and moved,
// the landing step and the drawn-model smoothing.
#include "MapViewFixture.h"

#include "Mode/ModeMgr.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "System/UserMoveSystem.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{

using battletest::MapViewFixture;

constexpr float kStep = 1.0f / 30.0f;
constexpr float kFall = 6.0f;  // the heroes' jump speed
constexpr float kWalk = 30.0f; // the heroes' move speed: one unit a step at 1/30 s
constexpr unsigned int kMove = 1, kJump = 2, kDead = 16, kSkill = 256, kNoMove = 2048;

class UserMoveTest : public MapViewFixture
{
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        ASSERT_NE(
            ReferenceManager::Character.AllocChar(sizeof(StCharacterData), 28, 28 * sizeof(StCharacterData)),
            nullptr);
        for (int hero = 1; hero <= 28; ++hero)
        {
            StCharacterData row{};
            row.m_nHeroNumber = hero;
            row.m_fMoveSpeed = kWalk;
            row.m_fJumpSpeed = kFall;
            row.m_fArg2 = 1.5f;
            row.m_fArg4 = 3.0f;
            ReferenceManager::Character.InsertChar(hero - 1, row);
        }
        std::memset(&weapon, 0, sizeof weapon);
        weapon.m_fMoveSpeedRate = 1.0f;
        Arm(*me);
        AddObject(pf::Box3({-200, -10, -200}, {200, 0, 200}));
        Cloud::GameData::SetIsOptimizeTest(false);
    }

    void TearDown() override
    {
        ReferenceManager::Character.Release();
        MapViewFixture::TearDown();
    }

    void Arm(UserInfor& user)
    {
        user.btChar = 1;
        user.bIsPlayer = true;
        user.btUserType = 1;
        user.pWeaponData[0] = &weapon;
        user.btCurWeaponSlot = 0;
    }

    UserInfor& Other(unsigned int seq, unsigned char team, const pf::Float3& at)
    {
        UserInfor& user = AddUser(seq);
        Arm(user);
        user.btTeam = team;
        GiveModel(user, at);
        return user;
    }

    // The vertical steps of a jump whose clock runs as the per-user step runs it.
    std::vector<float> Profile(float dt, float clock, int steps, bool rising = true)
    {
        me->uState = kJump;
        me->bLaunch = rising;
        me->fAirTime = clock;
        std::vector<float> ys;
        for (int i = 0; i < steps; ++i)
        {
            bool jumping = true;
            ys.push_back(UserMoveSystem::CalculateVelocity(jumping, false, 0.0f, *scene, *me, dt).y);
            me->fAirTime += dt;
        }
        return ys;
    }

    StWeaponData weapon{};
};

TEST_F(UserMoveTest, JumpRisesHangsAndFallsAtTheFixedStep)
{
    const float g = kStep * kFall;
    const std::vector<float> ys = Profile(kStep, 0.0f, 17);
    // Rising 0.36 s: from 3 down to 1 unit a step over 0.24 s, then down to 0.
    EXPECT_NEAR(ys[0], 3.0f + g, 1e-4f);
    EXPECT_NEAR(ys[7], 3.0f - (7 * kStep) / 0.12f + g, 1e-4f);
    EXPECT_NEAR(ys[10], ((10 * kStep) - 0.48f) / -0.12f - 1.0f + g, 1e-4f);
    for (int i = 1; i <= 10; ++i)
        EXPECT_LT(ys[i], ys[i - 1]) << i;
    // The rise ends on the first step past 0.36 s and the hang of 0.12 s follows.
    for (int i = 11; i <= 14; ++i)
        EXPECT_EQ(ys[i], 0.0f) << i;
    EXPECT_FALSE(me->bLaunch);
    EXPECT_NEAR(ys[15], -((-0.12f + 4 * kStep) / 0.12f + g), 1e-4f);
    EXPECT_LT(ys[16], ys[15]);
}

TEST_F(UserMoveTest, JumpInOneCatchUpStep)
{
    const float g = 0.1f * kFall;
    const std::vector<float> ys = Profile(0.1f, 0.0f, 8);
    const float expected[] = {3.0f + g, 3.0f - 0.1f / 0.12f + g, 3.0f - 0.2f / 0.12f + g, 0.5f + g, 0.0f,
                              0.0f,     -(0.08f / 0.12f + g),    -(0.18f / 0.12f + g)};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(ys[i], expected[i], 1e-4f) << i;
}

TEST_F(UserMoveTest, JumpStandStartRisesHigherAndLeavingWindFallsFromRest)
{
    EXPECT_NEAR(Profile(kStep, -0.5f, 1)[0], 3.0f + 0.5f / 0.12f + kStep * kFall, 1e-4f);

    // A fall that leaves a wind zone starts again from rest.
    me->bWind = true;
    const float y = Profile(kStep, 0.5f, 1, false)[0];
    EXPECT_NEAR(y, -kStep * kFall, 1e-6f);
    EXPECT_FALSE(me->bWind);
    EXPECT_NEAR(me->fAirTime, kStep, 1e-6f) << "restarted at 0, then one step";
}

struct SpeedCase
{
    unsigned char hero;
    unsigned int state;
    bool tutorial;
    bool moves;
    float factor; // of the plain walking speed
};

TEST_F(UserMoveTest, SkillSpeedsByHero)
{
    const SpeedCase cases[] = {
        {1, 0, false, true, 1.0f},       {1, kSkill, false, true, 1.5f},
        {1, kSkill, true, true, 1.4f},   {3, kSkill, false, true, 5.5f},
        {3, kSkill, true, false, 0},     {4, kSkill, false, true, 1.0f},
        {7, kSkill, false, false, 0},    {7, kSkill | kDead, false, true, 1.0f},
        {11, kSkill, false, true, 5.0f}, {18, kSkill, false, true, 8.0f},
        {23, kSkill, false, true, 0.8f}, {25, kSkill, false, true, 3.0f},
        {2, kSkill, false, false, 0},
    };
    for (const SpeedCase& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.hero));
        Cloud::GameData::SetIsTutorial(c.tutorial);
        me->btChar = c.hero;
        me->uState = c.state;
        float speed = 1.0f;
        ASSERT_EQ(UserMoveSystem::CalculateSpeed(speed, *scene, *me, kStep), c.moves);
        if (c.moves)
        {
            EXPECT_NEAR(speed, kWalk * kStep * c.factor, 1e-5f);
        }
    }
    Cloud::GameData::SetIsTutorial(false);

    // Hero 6 waits 0.8 s into its skill motion.
    me->btChar = 6;
    me->uState = kSkill;
    me->fMotionTime = 0.8f;
    float waited = 0.0f;
    EXPECT_FALSE(UserMoveSystem::CalculateSpeed(waited, *scene, *me, kStep));
    me->fMotionTime = 0.81f;
    ASSERT_TRUE(UserMoveSystem::CalculateSpeed(waited, *scene, *me, kStep));
    EXPECT_NEAR(waited, kWalk * kStep * 1.5f, 1e-5f);

    // In the tutorial the user of spawn index 1 walks at double speed.
    Cloud::GameData::SetIsTutorial(true);
    me->btChar = 1;
    me->uState = kMove;
    me->btOrder = 1;
    ASSERT_TRUE(UserMoveSystem::CalculateSpeed(waited, *scene, *me, kStep));
    EXPECT_NEAR(waited, 2.0f * kWalk * kStep, 1e-5f);
    Cloud::GameData::SetIsTutorial(false);
    me->btOrder = 0;

    // A jump-stand flight runs at its own speed.
    me->btChar = 1;
    me->uState = kMove;
    me->fLaunchValue = 2.0f;
    float speed = 0.0f;
    ASSERT_TRUE(UserMoveSystem::CalculateSpeed(speed, *scene, *me, kStep));
    EXPECT_NEAR(speed, kStep * 19.8f, 1e-6f);
}

TEST_F(UserMoveTest, LastOneOfTheFreezeModeRunsFaster)
{
    Cloud::MapData::SetMode(9);
    me->btTeam = 0;
    me->uState = kMove;
    UserInfor& mate = Other(40, 0, {50, 0, 0});
    mate.uState = 8192;
    // The battle scene recounts the freeze mode's alive users at every freeze, thaw and respawn.
    Mode::Mgr::GetIceBang()->CalcAliveCount();
    float speed = 0.0f;
    ASSERT_TRUE(UserMoveSystem::CalculateSpeed(speed, *scene, *me, kStep));
    EXPECT_NEAR(speed, 1.3f * kWalk * kStep, 1e-5f);

    mate.uState = 0;
    Mode::Mgr::GetIceBang()->CalcAliveCount();
    ASSERT_TRUE(UserMoveSystem::CalculateSpeed(speed, *scene, *me, kStep));
    EXPECT_NEAR(speed, kWalk * kStep, 1e-5f);
    Cloud::MapData::SetMode(0);
}

TEST_F(UserMoveTest, WhoMoves)
{
    me->vPosition = {0, 0, 0};
    me->fMoveInput[1] = 1.0f;

    // Bit 2048 stops everything, a pull too.
    me->uState = kMove | kNoMove;
    me->vPushVelocity = {1, 0, 0};
    UserMoveSystem::Move(*scene, *me, kStep);
    EXPECT_EQ(me->vPosition, pf::Float3{});
    me->vPushVelocity = {};

    // A dead user moves only while flying or pulled.
    me->uState = kDead;
    me->vPosition = {0, 10, 0};
    UserMoveSystem::Move(*scene, *me, kStep);
    EXPECT_EQ(me->vPosition, (pf::Float3{0, 10, 0}));
    me->vLaunchVelocity = {1, 0, 0};
    UserMoveSystem::Move(*scene, *me, kStep);
    EXPECT_NEAR(me->vPosition.x, kWalk * kStep, 1e-4f);
    EXPECT_LT(me->vPosition.y, 10.0f);
}

// A body thrown off the world falls to the fall-out height, is finished there once and then rests,
// where nothing would ever respawn it (the battle royale); another client's body rests there too.
TEST_F(UserMoveTest, ABodyThatFallsOutOfTheWorldRestsThere)
{
    struct Case
    {
        const char* name;
        unsigned int controller;
        std::size_t finishes;
    };
    const Case cases[] = {
        {"the local player", 0, 1}, {"a bot driven here", 1, 1}, {"another client's user", 99, 0}};
    unsigned int seq = 50;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UserInfor& body = c.controller == 0 ? *me : Other(++seq, 1, {});
        if (c.controller != 0)
        {
            body.bIsPlayer = false;
            body.btUserType = 2;
            body.uControlUserSeq = c.controller == 1 ? me->uUserSeq : c.controller;
        }
        // Killed past the floor's edge and below it: the death throws it into the void.
        body.vPosition = {205.0f, -60.0f, 0.0f};
        body.sHP = 0;
        body.uState = kDead;
        body.vLaunchVelocity = {0.9f, 0.45f, 0.0f};
        body.bLaunch = true;
        body.fAirTime = 0.1f;
        scene->damages.clear();
        // The per-user step runs a dead user's jump clock.
        const auto steps = [&](int n)
        {
            for (int i = 0; i < n; ++i)
            {
                UserMoveSystem::Move(*scene, body, kStep);
                body.fAirTime += kStep;
            }
        };
        steps(600);
        const pf::Float3 rest = body.vPosition;
        EXPECT_LE(rest.y, UserMoveSystem::kFallOutHeight);
        EXPECT_GT(rest.y, UserMoveSystem::kFallOutHeight - 20.0f) << "it fell on";
        EXPECT_EQ(scene->damages.size(), c.finishes);
        steps(300);
        EXPECT_EQ(body.vPosition, rest);
        EXPECT_EQ(scene->damages.size(), c.finishes) << "finished once";
    }
}

TEST_F(UserMoveTest, UnseenEnemiesAreNotStepped)
{
    me->btTeam = 0;
    UserInfor& enemy = Other(20, 1, {50, 0, 0});
    UserInfor& mate = Other(21, 0, {-50, 0, 0});
    for (UserInfor* user : {&enemy, &mate})
    {
        user->uState = kMove;
        user->fMoveInput[1] = 1.0f;
        user->bVisible = false;
    }
    UserMoveSystem::UpdatePosition(*scene, enemy, kStep);
    UserMoveSystem::UpdatePosition(*scene, mate, kStep);
    EXPECT_EQ(enemy.vPosition, (pf::Float3{50, 0, 0}));
    EXPECT_NE(mate.vPosition, (pf::Float3{-50, 0, 0}));

    enemy.bVisible = true;
    UserMoveSystem::UpdatePosition(*scene, enemy, kStep);
    EXPECT_NE(enemy.vPosition, (pf::Float3{50, 0, 0}));
    EXPECT_EQ(enemy.pCharModel->getPosition3D(), enemy.vPosition);

    // A pulled enemy is stepped though unseen.
    const pf::Float3 seen = enemy.vPosition;
    enemy.bVisible = false;
    enemy.vPushVelocity = {0, 0, 1};
    UserMoveSystem::UpdatePosition(*scene, enemy, kStep);
    EXPECT_NEAR(enemy.vPosition.z, seen.z + 1.0f, 1e-4f);
}

TEST_F(UserMoveTest, LandingEndsTheJumpAndSkipsTheRest)
{
    // Falling in the open: the step runs through to the local player's follow-up.
    me->uState = kJump;
    me->bLaunch = false;
    me->fAirTime = 0.1f;
    me->vPosition = {0, 50, 0};
    UserMoveSystem::Move(*scene, *me, kStep);
    EXPECT_LT(me->vPosition.y, 50.0f);
    EXPECT_EQ(scene->firePosChecks, 1);

    // Onto the floor: put on it, the jump over, nothing else.
    me->vPosition = {0, 0.5f, 0};
    UserMoveSystem::Move(*scene, *me, kStep);
    EXPECT_EQ(me->vPosition, pf::Float3{});
    EXPECT_EQ(me->uState & kJump, 0u);
    EXPECT_TRUE(me->bOnGround);
    EXPECT_EQ(scene->firePosChecks, 1);
}

TEST_F(UserMoveTest, WalkingOffIntoTheAirStartsAFall)
{
    me->uState = kMove;
    me->fMoveInput[1] = 1.0f;
    me->vPosition = {0, 5, 0};
    me->fAirTime = 0.7f;
    me->bLaunch = true;
    UserMoveSystem::Move(*scene, *me, kStep);
    EXPECT_NE(me->uState & kJump, 0u);
    EXPECT_FALSE(me->bLaunch);
    EXPECT_EQ(me->fAirTime, 0.0f);
}

TEST_F(UserMoveTest, LowStepIsClimbedHighStepBlocks)
{
    AddObject(pf::Box3({-30, 0, 10}, {30, 0.69f, 20}));
    AddObject(pf::Box3({-30, 0, -20}, {30, 0.7f, -10}));
    me->uState = kMove;
    me->vPosition = {0, 0, 6.5f};
    me->fMoveInput[1] = 1.0f; // the model faces +z
    UserMoveSystem::Move(*scene, *me, kStep);
    EXPECT_NEAR(me->vPosition.y, 0.69f, 1e-5f);
    EXPECT_NEAR(me->vPosition.z, 6.5f, 1e-5f);

    me->vPosition = {0, 0, -6.5f};
    me->fMoveInput[1] = -1.0f;
    UserMoveSystem::Move(*scene, *me, kStep);
    EXPECT_EQ(me->vPosition, (pf::Float3{0, 0, -6.5f}));
}

TEST_F(UserMoveTest, BlockedBotStepsAside)
{
    AddObject(pf::Box3({20, 0, -30}, {30, 50, 30}));
    UserInfor& bot = Other(30, 0, {16.5f, 0, 0});
    bot.bIsPlayer = false;
    bot.btUserType = 2;
    bot.uState = kMove;
    bot.vMoveTarget = {60, 0, 0};
    UserMoveSystem::Move(*scene, bot, kStep);
    // +z and -z lie equally near the target past the wall: the earlier one.
    EXPECT_EQ(bot.btAIAvoidDir, 3);
    EXPECT_EQ(bot.vPosition.x, 16.5f);
    EXPECT_GT(bot.vPosition.z, 0.0f);
}

struct DrawCase
{
    float g;
    float after; // offset length after one standing step
};

TEST_F(UserMoveTest, DrawOffsetShrinksTowardThePosition)
{
    const DrawCase cases[] = {
        {10.0f, 8.0f},               // g x 0.2
        {50.0f, 50.0f - 3.7500002f}, // capped
        {200.0f, 0.0f},              // too far: dropped
        {1.0f, 0.75f},               // near: a fixed 0.25
        {0.2f, 0.0f},                // nearer than the shrink: gone
    };
    me->vPosition = {1, 0, 2};
    for (const DrawCase& c : cases)
    {
        SCOPED_TRACE(c.g);
        me->uState = 0;
        me->bPosCorrection = true;
        me->vPosCorrection = {0, 0, c.g};
        UserMoveSystem::UpdatePosition(*scene, *me, kStep);
        EXPECT_NEAR(me->vPosCorrection.z, c.after, 1e-4f);
        EXPECT_EQ(me->bPosCorrection, c.after > 0.0f);
        EXPECT_NEAR(me->pCharModel->getPosition3D().z, 2.0f + c.after, 1e-4f);
    }
}

// The drive of one step before collision, case by case.
TEST_F(UserMoveTest, DriveByKindOfMove)
{
    const float speed = 2.0f;
    auto drive = [&](bool& jumping)
    { return UserMoveSystem::CalculateVelocity(jumping, true, speed, *scene, *me, kStep); };

    // A pull is the step itself; downward in the air it falls, on the ground it stays level.
    me->uState = kMove;
    me->vPushVelocity = {1, -0.5f, 0};
    me->bOnGround = true;
    bool jumping = true;
    EXPECT_EQ(drive(jumping), (pf::Float3{1, 0, 0}));
    EXPECT_FALSE(jumping);
    me->bOnGround = false;
    EXPECT_EQ(drive(jumping), (pf::Float3{1, -0.5f, 0}));
    EXPECT_TRUE(jumping);
    me->vPushVelocity = {};

    // Hero 18's dash: upward it rises, level it stays on the ground.
    me->btChar = 18;
    me->uState = kMove | kSkill;
    me->vDashDir = {0.5f, 0.25f, 0};
    jumping = false;
    EXPECT_EQ(drive(jumping), (pf::Float3{1, 0.5f, 0}));
    EXPECT_TRUE(jumping);
    EXPECT_TRUE(me->bLaunch);
    me->vDashDir = {0.5f, -0.25f, 0};
    me->bJumpStart = false;
    EXPECT_EQ(drive(jumping), (pf::Float3{1, 0, 0}));
    EXPECT_FALSE(jumping);
    EXPECT_FALSE(me->bLaunch);

    // A jump-stand flight: a player steers beside it, a bot only flies.
    me->btChar = 1;
    me->uState = kMove;
    me->fMoveInput[0] = 0.0f;
    me->fMoveInput[1] = 1.0f; // the model faces +z
    me->vLaunchVelocity = {1, 0, 0};
    me->fLaunchValue = 3.0f;
    jumping = false;
    EXPECT_EQ(drive(jumping), (pf::Float3{3, 0, speed}));
    me->bIsPlayer = false;
    me->vPosition = {0, 0, 0};
    me->vMoveTarget = {0, 5, -10};
    EXPECT_EQ(drive(jumping), (pf::Float3{0, 0, -3}));
    me->bIsPlayer = true;
    me->vLaunchVelocity = {};
    me->fLaunchValue = 0.0f;

    // Hero 25's leap: 3 units up at first, falling after 0.54 s with a waning reach.
    me->uState = kMove | 131072;
    me->vLeapDir = {0, 7, 2};
    me->fLeapTime = 0.0f;
    pf::Float3 v = drive(jumping);
    EXPECT_NEAR(v.z, 1.5f * kStep * 14.0f, 1e-5f);
    EXPECT_NEAR(v.y, 3.0f - kStep / 0.18f, 1e-5f);
    EXPECT_TRUE(me->bLaunch);
    me->fLeapTime = 0.7f - kStep;
    v = drive(jumping);
    EXPECT_NEAR(v.z, 1.5f * kStep * 14.0f * (1.0f - 0.7f + 0.54f), 1e-4f);
    EXPECT_LT(v.y, 0.0f);
    EXPECT_FALSE(me->bLaunch);
    me->vLeapDir = {};

    // Hero 25's skill jump along the facing: up for 0.4 s, down until 0.8 s.
    me->btChar = 25;
    me->uState = kMove | kSkill;
    me->fSkillTime = 0.1f;
    v = drive(jumping);
    EXPECT_NEAR(v.z, speed, 1e-5f);
    EXPECT_NEAR(v.y, kStep * 40.0f, 1e-5f);
    EXPECT_TRUE(jumping);
    me->fSkillTime = 0.5f;
    EXPECT_NEAR(drive(jumping).y, -kStep * 40.0f, 1e-5f);
    EXPECT_FALSE(me->bLaunch);
}

// A pull that ends against an obstacle reports the local player's place once.
TEST_F(UserMoveTest, PullEndsAgainstAWall)
{
    AddObject(pf::Box3({20, 0, -30}, {30, 50, 30}));
    me->uState = 0;
    me->bOnGround = true;
    me->vPosition = {16, 0, 0};
    me->vPushVelocity = {2, 0, 0};
    UserMoveSystem::Move(*scene, *me, kStep);
    EXPECT_EQ(me->vPushVelocity, pf::Float3{});
    EXPECT_EQ(scene->moveSends, (std::vector<unsigned int>{me->uUserSeq}));
    EXPECT_NEAR(me->vPosition.x, 16.0f, 1e-5f);
}

} // namespace
