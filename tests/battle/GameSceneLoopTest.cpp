/*
 * Checks how the battle scene turns frame times into fixed steps and what it does in each of them.
 * The step counter is tested alone first; the other tests send frames through GameScene::update on
 * a spy scene and compare the calls it logs. Game state, map mode, tutorial flags and the counter
 * are static data shared by scene and tests, so a situation is set up through them before a frame
 * runs. A frame has to pass the mode and state gates, then runs its steps, users before the local
 * player's aim, and ends with the draw filter if a step ran.
 */
#include "Battle/GameScene.h"

#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Guide/TutorialMgr.h"
#include "Mode/ModeMgr.h"
#include "Reference/ItemData.h"
#include "System/UpdateCounterSystem.h"
#include "UI/Game/InGameCrosshairUI.h"
#include "support/BattleStatics.h"
#include "support/OfflineServerRig.h"

#include "pf/World3D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

namespace
{

struct StepCall
{
    float step;
    unsigned int index;
};

// Time left over from one frame counts toward the next: 0.02 s runs nothing, but 0.02 + 0.05 =
// 0.07 s holds two steps and leaves 0.07 - 2 * kStepSeconds. A frame of 0.1 s or more is not
// split: it gives a single step of 0.1 s and leaves nothing behind.
TEST(UpdateCounterSystemTest, FrameTimesBecomeStepsWithTheRemainderKept)
{
    struct Case
    {
        const char* name;
        std::vector<float> frames;
        // What the last frame did.
        bool ran;
        std::vector<StepCall> steps;
        float remainder;
    };
    const float third = UpdateCounterSystem::kStepSeconds;
    const Case cases[] = {
        {"a short frame runs nothing", {0.02f}, false, {}, 0.02f},
        {"the next short frame runs one step", {0.02f, 0.02f}, true, {{third, 1}}, 0.04f - third},
        {"0.07 s runs two steps", {0.02f, 0.05f}, true, {{third, 1}, {third, 2}}, 0.07f - 2 * third},
        {"a stall runs one long step and drops the rest", {0.25f}, true, {{0.1f, 1}}, 0.0f},
        {"exactly 0.1 s is a stall", {0.1f}, true, {{0.1f, 1}}, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The counter is static, so without this reset a case would start with the remainder of
        // the case before it.
        UpdateCounterSystem::Reset();
        std::vector<StepCall> steps;
        bool ran = false;
        for (float dt : c.frames)
        {
            // Emptied before each frame, just as ran is overwritten, so only the last frame of a
            // case is compared; earlier frames merely fill the remainder.
            steps.clear();
            ran = UpdateCounterSystem::Update(dt,
                                              [&steps](float step, unsigned int index) {
                                                  steps.push_back({step, index});
                                              });
        }
        EXPECT_EQ(ran, c.ran);
        // Fatal on a mismatch, because the loop below indexes both lists with the same i.
        ASSERT_EQ(steps.size(), c.steps.size());
        for (std::size_t i = 0; i < steps.size(); ++i)
        {
            EXPECT_FLOAT_EQ(steps[i].step, c.steps[i].step);
            EXPECT_EQ(steps[i].index, c.steps[i].index);
        }
        EXPECT_NEAR(UpdateCounterSystem::g_updateTime, c.remainder, 1e-6f);
    }
}

// Records what the frame asks of the battle's other areas, with the aimed target it is told.
class LoopSpy : public GameScene
{
public:
    // The entry is written before the base class runs, so "step 1" stands ahead of the user
    // entries that the base step causes. This override and UpdateUserStep still do the real work;
    // the others replace it.
    void UpdateStep(float step, unsigned int index) override
    {
        log.push_back("step " + std::to_string(index));
        GameScene::UpdateStep(step, index);
    }
    void UpdateUserStep(UserInfor& user, float step, bool botTick) override
    {
        log.push_back("user " + std::to_string(user.uUserSeq) + (botTick ? " bots" : ""));
        GameScene::UpdateUserStep(user, step, botTick);
    }
    void CollectRayInfos(const pf::Ray3&, UserInfor&) override { log.push_back("ray"); }
    // Answers through the two references with whatever the test put in aimKind and aimDistance, so
    // no real hit test is needed. It logs nothing, which is why "crosshair" directly follows "ray"
    // in the expected logs.
    void ProcessRayInfos(unsigned char& kind, float& distance, UserInfor&, pf::ViewCamera*) override
    {
        kind = aimKind;
        distance = aimDistance;
    }
    void UpdateCrossHairUI(unsigned char) override { log.push_back("crosshair"); }
    void CallShootStart() override { log.push_back("shoot"); }
    void UpdateDrawFilter() override { log.push_back("draw filter"); }
    void UpdateCoolTime() override { log.push_back("cool time"); }

    std::vector<std::string> log;
    unsigned char aimKind = 0;
    float aimDistance = FLT_MAX;
};

class GameSceneLoopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        me = &server.AddMe(0, 1);
        // The log names users by this number, so the local player shows up as "user 7" and the
        // other one as "user 9".
        me->uUserSeq = 7;
        server.AddUser(9, 1, 2);
        camera = pf::ViewCamera::createPerspective(60.0f, 16.0f / 9.0f, 1.0f, 1000.0f);
        Cloud::CameraData::SetCamera(camera.get());
        // State 1 with mode 1 is the combination that lets a frame reach its steps; the gate test
        // changes one or both.
        Cloud::GameData::SetGameState(1);
        Cloud::MapData::SetMode(1);
    }
    // The static camera pointer is cleared while the fixture still holds its reference, so it does
    // not outlast the camera.
    void TearDown() override { Cloud::CameraData::SetCamera(nullptr); }

    // The log of one frame.
    std::vector<std::string> Frame(float dt)
    {
        spy->log.clear();
        spy->update(dt);
        return spy->log;
    }

    // Members are built in this order and destroyed in reverse, so the scene comes up after the
    // rig, the statics and the server, and goes before them.
    pf::test::Rig rig;
    testsupport::BattleStatics statics;
    testsupport::OfflineServerRig server;
    pf::Ref<LoopSpy> spy{pf::Create<LoopSpy>()};
    pf::Ref<pf::ViewCamera> camera;
    UserInfor* me = nullptr;
};

TEST_F(GameSceneLoopTest, TwoStepsMoveEveryUserTwiceButThinkAndAimOnce)
{
    // Runs no step but leaves 0.02 s in the counter, which turns the next frame's 0.05 s into two
    // steps.
    Frame(0.02f);
    EXPECT_EQ(Frame(0.05f),
              (std::vector<std::string>{"step 1", "user 7 bots", "user 9 bots", "cool time", "ray",
                                        "crosshair", "step 2", "user 7", "user 9", "draw filter"}));
    // The AI time holds the moment the next bot tick is due: the current game time of 0.07 s plus
    // the interval.
    EXPECT_FLOAT_EQ(Cloud::GameData::GetAITime(), 0.07f + GameScene::kBotTickSeconds);

    // The next bot tick, and with it the cool-time refresh, waits for half a second of game time.
    EXPECT_EQ(Frame(0.034f),
              (std::vector<std::string>{"step 1", "user 7", "user 9", "ray", "crosshair", "draw filter"}));
    // Game time goes from 0.104 s to 0.604 s, past the due time of 0.57 s, so this frame's single
    // step takes the tick and moves the due time on by another half second. The following frame,
    // at 0.638 s, is therefore too early.
    Frame(0.5f);
    const auto got = Frame(0.034f);
    EXPECT_EQ(std::count(got.begin(), got.end(), "cool time"), 0) << "the stall step took the tick";
}

TEST_F(GameSceneLoopTest, AFrameWithoutAStepLeavesTheDrawFilter)
{
    EXPECT_TRUE(Frame(0.02f).empty());
    // Game time advances by the frame time even when no step runs.
    EXPECT_FLOAT_EQ(Cloud::GameData::GetGameTime(), 0.02f);
}

TEST_F(GameSceneLoopTest, GatesStopTheFrameBeforeTheSteps)
{
    struct Case
    {
        const char* name;
        unsigned char mode;
        unsigned char bombStep;
        unsigned char state;
        bool timeRuns;
    };
    const Case cases[] = {
        {"bomb mode before combat", 15, 3, 1, false},
        {"bomb mode after combat", 15, 6, 1, false},
        {"friend match about to start", 1, 0, 2, true},
        {"first team won", 1, 0, 3, true},
        {"second team won", 1, 0, 4, true},
        {"the game ended", 1, 0, 5, true},
        {"a draw", 1, 0, 6, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cloud::GameData::SetGameTime(1.0f);
        // An empty counter makes the check at the end of the loop meaningful: 0.05 s would be
        // enough for a step, so a value still at 0 shows that the gate came before the counter.
        UpdateCounterSystem::Reset();
        Cloud::MapData::SetMode(c.mode);
        Mode::Mgr::GetBomb()->m_btStep = c.bombStep;
        Cloud::GameData::SetGameState(c.state);
        EXPECT_TRUE(Frame(0.05f).empty());
        // The bomb mode's gate holds the game clock as well, while the state gates let it run on:
        // 1.0 + 0.05 = 1.05.
        EXPECT_FLOAT_EQ(Cloud::GameData::GetGameTime(), c.timeRuns ? 1.05f : 1.0f);
        EXPECT_EQ(UpdateCounterSystem::g_updateTime, 0.0f);
    }
}

TEST_F(GameSceneLoopTest, BombCombatRunsTheFrameAndCountsTheSpeedBonusDown)
{
    Cloud::MapData::SetMode(15);
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    // Step 5 lies between the two blocked steps 3 and 6 of the gate test.
    bomb->m_btStep = 5;
    bomb->m_fSpeedBonusTime = 4.0f;
    EXPECT_FALSE(Frame(0.05f).empty());
    // The bonus falls by the frame time, not by the step length: 4.0 - 0.05 = 3.95, although only
    // one shorter step ran.
    EXPECT_FLOAT_EQ(bomb->m_fSpeedBonusTime, 3.95f);
    bomb->m_fSpeedBonusTime = -1.0f;
    Frame(0.05f);
    EXPECT_FLOAT_EQ(bomb->m_fSpeedBonusTime, -1.0f) << "a spent bonus stays spent";
}

TEST_F(GameSceneLoopTest, TheTutorialMovesUsersButAimsOnlyWhenAttackingIsAllowed)
{
    Cloud::GameData::SetIsTutorial(true);
    const std::vector<std::string> usersOnly{"step 1", "user 7 bots", "user 9 bots", "cool time",
                                             "draw filter"};
    // With attacking off, the step still moves users, ticks the bots and refreshes the cool time;
    // just the ray and crosshair calls are missing.
    g_TutorialMgr.m_bEnableAttack = false;
    EXPECT_EQ(Frame(0.034f), usersOnly);
    g_TutorialMgr.m_bEnableAttack = true;
    const auto got = Frame(0.034f);
    EXPECT_NE(std::find(got.begin(), got.end(), "ray"), got.end());
    // A touch the script waits for holds the aiming back too.
    pf::Ref<pf::SceneNode> waited(pf::SceneNode::create());
    g_TutorialMgr.m_pWaitTouchTarget = waited.get();
    const auto waiting = Frame(0.034f);
    EXPECT_EQ(std::find(waiting.begin(), waiting.end(), "ray"), waiting.end());
    EXPECT_EQ(waiting.back(), "draw filter");
    // The tutorial manager is global and was given a plain pointer, so it must be cleared before
    // the local node goes out of scope.
    g_TutorialMgr.m_pWaitTouchTarget = nullptr;
}

TEST_F(GameSceneLoopTest, ABusyOrDeadLocalPlayerGetsNoHitTest)
{
    me->btChar = 23; // a skill motion that the step does not end by itself
    // Each value is a single bit of uState, tried alone, so every one of them has to block the aim
    // by itself.
    for (unsigned int state : {16u, 32u, 64u, 128u, 256u, 512u, 1024u, 8192u})
    {
        SCOPED_TRACE(state);
        me->uState = state;
        // Starting from an empty counter, 0.034 s gives one step in every round, so a missing
        // "ray" cannot come from a frame without a step.
        UpdateCounterSystem::Reset();
        const auto got = Frame(0.034f);
        EXPECT_EQ(std::find(got.begin(), got.end(), "ray"), got.end());
        EXPECT_EQ(std::find(got.begin(), got.end(), "crosshair"), got.end());
    }
    me->uState = 1; // moving does not block the aim
    const auto got = Frame(0.034f);
    EXPECT_NE(std::find(got.begin(), got.end(), "ray"), got.end());
}

TEST_F(GameSceneLoopTest, AutoFireWaitsForTheZoomOfAZoomOnlyWeapon)
{
    Common::GetMyClientData()->bAutoFire = true;
    StWeaponData weapon;
    // Zeroes every field, so the weapon type set per case is the only one that differs. The cast
    // to void* marks the raw clearing of a class object as intended.
    std::memset(static_cast<void*>(&weapon), 0, sizeof weapon);
    me->pWeaponData[0] = &weapon;
    me->btCurWeaponSlot = 0;
    InGameCrosshairUI* crosshair = InGameCrosshairUI::openUI(spy.get());
    ASSERT_NE(crosshair, nullptr);
    // A target of kind 1 at distance 30 is reported in every frame until the kind is set back to 0
    // near the end.
    spy->aimKind = 1;
    spy->aimDistance = 30.0f;

    struct Case
    {
        unsigned char kind;
        bool zoomed;
        bool fires;
    };
    // Type 2 fires only while zoomed; type 0 needs no zoom.
    const Case cases[] = {{2, false, false}, {2, true, true}, {0, false, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.kind) + (c.zoomed ? " zoomed" : ""));
        weapon.m_byWeaponType = c.kind;
        Cloud::InputData::SetIsZoom(c.zoomed);
        const auto got = Frame(0.034f);
        EXPECT_EQ(std::find(got.begin(), got.end(), "shoot") != got.end(), c.fires);
    }
    // The aim mark hidden, or nothing aimed: nothing fired.
    Cloud::InputData::SetIsZoom(false);
    // The loop ended with weapon type 0, which fires unzoomed, so now the hidden mark alone must
    // hold the shot back.
    crosshair->SetCrosshairVisible(false);
    const auto hidden = Frame(0.034f);
    EXPECT_EQ(std::find(hidden.begin(), hidden.end(), "shoot"), hidden.end());
    crosshair->SetCrosshairVisible(true);
    spy->aimKind = 0;
    const auto got = Frame(0.034f);
    EXPECT_EQ(std::find(got.begin(), got.end(), "shoot"), got.end());
    Common::GetMyClientData()->bAutoFire = false;
    // The slot points at a local variable, so it is emptied before that variable goes away; the
    // auto-fire flag above is global and is put back too.
    me->pWeaponData[0] = nullptr;
}

TEST_F(GameSceneLoopTest, WithoutALocalPlayerAStepStopsAfterTheUsers)
{
    // User 7 stays in the user list and is still moved. The cool time, the ray and the crosshair
    // depend on the local player and drop out, while the draw filter still ends the frame.
    UserInfoManager::MyClient = nullptr;
    EXPECT_EQ(Frame(0.034f),
              (std::vector<std::string>{"step 1", "user 7 bots", "user 9 bots", "draw filter"}));
}

} // namespace
