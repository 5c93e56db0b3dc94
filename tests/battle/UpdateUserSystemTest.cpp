// The per-user step: the shot cadence, the reload's end, the throw's end, the respawn request by mode,
// pump reports, footprints, the zero-length step, barrier recharges, a bot's arrival and its way points.
#include "MotionFixture.h"

#include "App/GameSoundMgr.h"
#include "Cloud/NetData.h"
#include "Hero/CBuffManager.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemOfflinePacket.h"
#include "Reference/ReferenceManager.h"
#include "System/MapWayPoint.h"
#include "System/MapWayPointMgr.h"
#include "System/UpdateUserSystem.h"
#include "Town/TownScene.h"
#include "UI/Game/CountdownDead.h"

#include "pf/Sound.h"
#include "pf/Visual2D.h"

#include <vector>

namespace
{

using battletest::MotionFixture;

// Adds a single helper to the shared motion fixture. The fixture supplies the scene, the rifle,
// the layer and the users (Armed for others, Me for the local player); a test sets a user's fields
// by hand, runs one or more steps and reads the same fields back. Much of what it touches is
// global, such as the mode, the scores and the reference tables, so a test that changes those puts
// them back at its end.
class UpdateUserSystemTest : public MotionFixture
{
protected:
    // Time and dt are independent inputs. Shot cadence, respawn and hold limits are compared with
    // the absolute game time, while motion clocks grow by dt. Passing dt 0 therefore moves the
    // game time without moving an animation, and repeating the same time does the reverse.
    void StepAt(UserInfor& user, float time, float dt = 1.0f / 30.0f)
    {
        // The game time is global and must be set before the update, which takes only dt as an
        // argument.
        Cloud::GameData::SetGameTime(time);
        UpdateUserSystem::Update(*scene, user, dt);
    }
};

// Bits of UserInfor::uState, which can be combined, as in kDead | 256 below. Two more bits appear
// as plain numbers in this file: 2 is the jump that follows kJumpReady, and 256 is a running
// skill.
constexpr unsigned int kMove = 1, kShot = 8, kDead = 16, kJumpReady = 32, kReload = 64, kThrow = 128,
                       kFrozen = 8192;

TEST_F(UpdateUserSystemTest, TheFirstShotAtOnceThenAtTheWeaponsRate)
{
    UserInfor& user = Armed(1);
    // With a delay of 0.1 s after the shot at 5.0, the step at 5.09 is 0.09 s later and fires
    // nothing, while the one at 5.11 is 0.11 s later and fires. The stored time becomes that of
    // the step, 5.11, and not the earliest possible 5.10.
    rifle.m_fShootDelay = 0.1f;
    user.uState = kShot;
    StepAt(user, 5.0f);
    EXPECT_FLOAT_EQ(user.fLastShotTime[0], 5.0f) << "no shot yet: the first one goes at once";
    StepAt(user, 5.09f);
    EXPECT_FLOAT_EQ(user.fLastShotTime[0], 5.0f);
    StepAt(user, 5.11f);
    EXPECT_FLOAT_EQ(user.fLastShotTime[0], 5.11f);

    // A bot waits 1.1 times the table's delay.
    UserInfor& bot = Armed(2);
    // User type 2 marks a bot here, whose wait is 0.1 * 1.1 = 0.11 s. The step at 5.105 is chosen
    // between the two limits: a player would fire there, a bot must not.
    bot.btUserType = 2;
    bot.uState = kShot;
    // A shot at 5.0 is entered by hand, so the case starts inside the wait and skips the rule that
    // a first shot goes at once.
    bot.fLastShotTime[0] = 5.0f;
    StepAt(bot, 5.105f);
    EXPECT_FLOAT_EQ(bot.fLastShotTime[0], 5.0f);
    StepAt(bot, 5.115f);
    EXPECT_FLOAT_EQ(bot.fLastShotTime[0], 5.115f);
}

// A bomb round starts the game time at 0 again: the last round's shot and spawn times must not hold the
// gun or the spawn protection back for as long as that round lasted.
TEST_F(UpdateUserSystemTest, ANewBombRoundFiresAtOnceAndEndsTheProtectionOnTime)
{
    UserInfor& me = Me(1);
    UserInfor& foe = Armed(2);
    foe.btTeam = 1;
    // The late clock is what makes the test bite: both the spawn and the shot below are stamped
    // 120, far above the times of the next round.
    Cloud::GameData::SetGameTime(120.0f);
    scene->ReSpawn(&foe, 0, 0, 1, false, false, false);
    ASSERT_FLOAT_EQ(foe.fSpawnTime, 120.0f);
    foe.pWeaponData[0] = &rifle; // the spawn looked the gun up again, in the fixture's empty table
    foe.uState = kShot;
    StepAt(foe, 120.0f);
    ASSERT_FLOAT_EQ(foe.fLastShotTime[0], 120.0f);

    // The reset has to clear both stamps. If the shot time stayed at 120, the step at 0.5 would
    // see -119.5 s since the last shot, which is under any delay, and the gun would stay silent
    // for about two minutes.
    scene->BombModeResetRound();
    foe.pWeaponData[0] = &rifle; // so did the recolouring
    foe.uState = kShot;
    StepAt(foe, 0.5f);
    EXPECT_FLOAT_EQ(foe.fLastShotTime[0], 0.5f) << "the first shot of the round goes at once";
    // At 6 s a spawn stamped 120 would lie in the future and the protection would still count as
    // running, so CanAtk is true only if the reset dealt with the spawn time too.
    Cloud::GameData::SetGameTime(6.0f);
    EXPECT_TRUE(scene->CanAtk(&me, &foe, 0)) << "no protection left from the old round's spawn";
    // The game time outlives the test, so it is set back to 0 for the next one.
    Cloud::GameData::SetGameTime(0.0f);
}

TEST_F(UpdateUserSystemTest, TheReloadEndsAtItsClipLengthOverTheRate)
{
    UserInfor& me = Me(1);
    rifle.m_fReloadSpeedRate = 2.0f; // the 2 s clip lasts 1 s
    // btShotCount counts rounds fired, not rounds left. The finished reload sets it to 0 and takes
    // the same 10 from the spare ammo, 40 to 30.
    me.btShotCount[0] = 10;
    me.btSpareAmmo[0] = 40;
    scene->OnMotion(&me, kReload);
    float t = 0.0f;
    // Steps of 1/30 s stop the loop at the first clock of 0.95 or more, which is at most about
    // 0.983 and so still under the 1 s end. The reload must be running at that point.
    while (me.fMotionTime < 0.95f)
        StepAt(me, t += 1.0f / 30.0f);
    EXPECT_EQ(me.uState, kReload);
    // Three more steps add 0.1 s, which carries the clock past 1 s from wherever the loop stopped.
    // A single step could land right on the limit and leave the result to rounding.
    for (int i = 0; i < 3; ++i)
        StepAt(me, t += 1.0f / 30.0f);
    EXPECT_EQ(me.uState, 0u);
    EXPECT_EQ(me.btShotCount[0], 0);
    EXPECT_EQ(me.btSpareAmmo[0], 30);
}

TEST_F(UpdateUserSystemTest, TheThrowEndsAfterItsTime)
{
    // The ordinary throw and the skill throw share the same end time. Separate users, 3 and 4,
    // keep the first pass from leaking state into the second.
    for (bool skillThrow : {false, true})
    {
        SCOPED_TRACE(skillThrow);
        UserInfor& user = Armed(skillThrow ? 4 : 3);
        user.btThrow = 1;
        scene->OnMotion(&user, kThrow);
        // Set after OnMotion, so the case does not depend on what starting the motion does to the
        // flag.
        user.bSkillThrow = skillThrow;
        // The clock is placed by hand just under the limit. The step with dt 0 leaves it at 1.09
        // and the throw goes on; adding 0.02 gives 1.11 and the throw ends, so the limit lies
        // between the two.
        user.fMotionTime = 1.09f;
        StepAt(user, 1.0f, 0.0f);
        EXPECT_EQ(user.uState, kThrow);
        StepAt(user, 1.0f, 0.02f);
        EXPECT_EQ(user.uState, 0u);
        EXPECT_FALSE(user.bSkillThrow);
    }
}

TEST_F(UpdateUserSystemTest, TheGrenadeLeavesTheHandOnceAtItsMoment)
{
    UserInfor& user = Armed(1);
    user.btThrow = 1;
    // Throw kind 1 goes with the model in slot 0. The model starts hidden, so its becoming visible
    // is the sign that the grenade was released.
    pf::ModelNode* grenade = user.pGrenadeModel[0] = pf::ModelNode::create();
    m_layer->addChild(grenade);
    grenade->setVisible(false);
    scene->OnMotion(&user, kThrow);
    user.fMotionTime = 0.1f;
    StepAt(user, 1.0f, 0.03f);
    EXPECT_FALSE(grenade->isVisible()) << "0.13 s: still in the hand";
    // The audio log keeps growing, so the entries before this mark are left out of the count
    // below.
    const std::size_t mark = m_rig.Audio().Log().size();
    StepAt(user, 1.0f, 0.01f);
    EXPECT_TRUE(grenade->isVisible());
    // The clock goes 0.13, 0.14, 0.17: the release happens in the second of these steps, and this
    // third one, already past the moment, must not repeat it. One load sound in the log proves
    // that.
    StepAt(user, 1.0f, 0.03f);
    std::size_t loads = 0;
    for (std::size_t i = mark; i < m_rig.Audio().Log().size(); ++i)
        loads += m_rig.Audio().Log()[i].file == "grenade_load.ogg" ? 1 : 0;
    EXPECT_EQ(loads, 1u);

    // Once its grenade went off, a throw releases nothing more.
    grenade->setVisible(false);
    // The clock moves on from 0.17 to 0.20 s, still well inside the throw, and the model has been
    // hidden by hand. With this flag set the step must leave it hidden.
    user.bGrenadeExploded = true;
    StepAt(user, 1.0f, 0.03f);
    EXPECT_FALSE(grenade->isVisible());
}

TEST_F(UpdateUserSystemTest, TheRespawnTimeIsTakenOnceAndNotInBattleRoyaleOrBomb)
{
    // Every case is stepped at game time 10, so 9 is due, 11 is still ahead and 0 stands for no
    // respawn pending. The frozen case shows that in mode 9 the request does not need the dead
    // bit.
    const struct
    {
        const char* label;
        unsigned char mode;
        unsigned int state;
        float respawnAt;
        // A taken request is recognised by fRespawnTime being set to 0, which also keeps later
        // steps from asking again. When it is not taken the time must stay exactly as it was.
        bool taken;
    } cases[] = {
        {"due", 1, kDead, 9.0f, true},           {"not yet", 1, kDead, 11.0f, false},
        {"none pending", 1, kDead, 0.0f, false}, {"battle royale", 6, kDead, 9.0f, false},
        {"bomb", 15, kDead, 9.0f, false},        {"freeze time-over", 9, kFrozen, 9.0f, true},
        {"range", 12, kDead, 9.0f, true},
    };
    unsigned int seq = 10;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        Cloud::MapData::SetMode(c.mode);
        // A new local player for each case, so no state or pending time is inherited from the case
        // before.
        UserInfor& user = Me(++seq);
        user.uState = c.state;
        user.fRespawnTime = c.respawnAt;
        StepAt(user, 10.0f);
        EXPECT_FLOAT_EQ(user.fRespawnTime, c.taken ? 0.0f : c.respawnAt);
    }
}

TEST_F(UpdateUserSystemTest, ClocksOfDeadUsersAndTheZeroLengthStep)
{
    UserInfor& user = Armed(1);
    user.uState = kDead;
    user.fMotionTime = 1.0f;
    StepAt(user, 3.0f, 0.1f);
    EXPECT_FLOAT_EQ(user.fMotionTime, 1.0f) << "a dead user's clock stands";
    user.btChar = 23; // a skill motion that the step does not end by itself
    // The dead bit stays set; the added skill bit alone lets both the motion clock and the skill
    // clock run, each by the 0.1 s of the step.
    user.uState = kDead | 256;
    StepAt(user, 3.0f, 0.1f);
    EXPECT_FLOAT_EQ(user.fMotionTime, 1.1f) << "unless its skill runs";
    EXPECT_FLOAT_EQ(user.fSkillTime, 0.1f);

    user.uState = kMove;
    user.fCommMotionTime = 0.05f;
    // A zero-length step leaves the clocks where they are but still moves the previous motion time
    // up to the current one. Checks that look for a moment crossed between the two, such as
    // strides, then find an empty interval.
    StepAt(user, 3.0f, 0.0f);
    EXPECT_FLOAT_EQ(user.fMotionTime, 1.1f);
    EXPECT_FLOAT_EQ(user.fPrevMotionTime, 1.1f);
    EXPECT_FLOAT_EQ(user.fCommMotionTime, 0.05f);
    // A countdown of 0.05 s less a step of 0.1 s would give -0.05, so it has to be clamped to 0.
    StepAt(user, 3.0f, 0.1f);
    EXPECT_FLOAT_EQ(user.fCommMotionTime, 0.0f) << "never below 0";
}

TEST_F(UpdateUserSystemTest, PumpReportsEverySixTenths)
{
    UserInfor& me = Me(1);
    me.bPumping = true;
    // The start of the pump cycle is one global value, not a field of the user. It is reset here
    // so that the first gap is measured from 0.
    Cloud::GameData::SetPumpMotionStartTime(0.0f);
    float t = 0.0f;
    std::vector<float> restarts;
    float last = 0.0f;
    // In 1.33 s there is room for reports shortly after 0.6 and 1.2 s; a third would need more
    // than 1.8 s.
    for (int i = 0; i < 40; ++i) // 1.33 s
    {
        StepAt(me, t += 1.0f / 30.0f);
        // A report shows itself by moving the cycle's start to the time of the step, so a change
        // in that value is recorded as one report.
        if (Cloud::GameData::GetPumpMotionStartTime() != last)
            restarts.push_back(last = Cloud::GameData::GetPumpMotionStartTime());
    }
    // Each report waits past 0.6 s from the last one, then goes at the first step after it.
    ASSERT_EQ(restarts.size(), 2u);
    // The first gap runs from the start at 0, the second from the first report. The upper bound
    // allows one step of lateness, since reports can go only on a step; the small margins absorb
    // float rounding.
    for (float gap : {restarts[0], restarts[1] - restarts[0]})
    {
        EXPECT_GT(gap, 0.59f);
        EXPECT_LT(gap, 0.6f + 1.0f / 30.0f + 1e-3f);
    }
}

TEST_F(UpdateUserSystemTest, FootprintsFallEveryStrideAndTheEleventhReusesTheFirst)
{
    UserInfor& user = Armed(1);
    for (auto& set : user.pFootprint)
        for (auto*& print : set)
        {
            print = pf::SceneNode::create();
            print->setVisible(false);
            m_layer->addChild(print);
        }
    // Prints belong to walking, so the move bit is needed. The odd position, x = 4, is checked on
    // the first print at the end.
    user.uState = kMove;
    user.pCharModel->setPosition3D({4, 0, 2});
    std::vector<pf::SceneNode*> used;
    for (int i = 0; i < 11; ++i)
    {
        const int before = user.iFootprintCount;
        // A stride lasts 0.2665 s. For i = 0 the clock goes from 0.20 to 0.27 and crosses 0.2665;
        // each later pass does the same one stride further on, so every pass yields exactly one
        // print.
        user.fMotionTime = 0.2665f * static_cast<float>(i) + 0.2f; // within stride i
        // The order matters: UpdateFrameTime stores the previous and the new clock, and
        // ProcessFootPrinting then looks for a stride boundary between them.
        UpdateUserSystem::UpdateFrameTime(user, 0.07f);            // crosses into stride i + 1
        UpdateUserSystem::ProcessFootPrinting(user);
        ASSERT_EQ(user.iFootprintCount, (before + 1) % 10) << i;
        // The count selects the node: even counts use set 1, odd ones set 0, and half the count is
        // the slot. So 0 gives [1][0], 1 gives [0][0], 2 gives [1][1] and 9 gives [0][4]; after
        // that the count wraps to 0 and [1][0] is moved again.
        used.push_back(user.pFootprint[before % 2 == 1 ? 0 : 1][before / 2]);
    }
    EXPECT_EQ(used[10], used[0]);
    EXPECT_NE(used[1], used[0]);
    EXPECT_TRUE(used[0]->isVisible());
    EXPECT_FLOAT_EQ(used[0]->getPosition3D().x, 4.0f);

    // Within one stride nothing falls.
    const int count = user.iFootprintCount;
    // From 0.05 to 0.15 s the clock stays inside the first stride, so the count must not move.
    user.fMotionTime = 0.05f;
    UpdateUserSystem::UpdateFrameTime(user, 0.1f);
    UpdateUserSystem::ProcessFootPrinting(user);
    EXPECT_EQ(user.iFootprintCount, count);
}

// A print lies along the walk: its y axis is the model's forward (-z), its x axis the model's right.
TEST_F(UpdateUserSystemTest, AFootprintPointsWhereTheModelWalks)
{
    UserInfor& user = Armed(1);
    pf::SceneNode* print = pf::SceneNode::create();
    m_layer->addChild(print);
    // With the count at 0 the first print comes from set 1, slot 0, so this single node is enough
    // for the test.
    user.pFootprint[1][0] = print;
    user.iFootprintCount = 0;
    user.uState = kMove;
    // After a quarter turn the model's forward lies along the world's x axis. A print that ignored
    // the rotation would still point along z and fail.
    user.pCharModel->setRotation3D({0.0f, 90.0f, 0.0f});
    const pf::Matrix4 model = user.pCharModel->getNodeToWorldTransform();
    const pf::Float3 forward = model.forward();
    user.fMotionTime = 0.2f;
    UpdateUserSystem::UpdateFrameTime(user, 0.07f);
    UpdateUserSystem::ProcessFootPrinting(user);
    ASSERT_EQ(user.iFootprintCount, 1);
    const pf::Matrix4& placed = print->getNodeToParentTransform();
    // Column 1 of the placed matrix is the print's y axis in its parent's space and column 0 its x
    // axis, so the checks read the directions themselves and do not depend on how the rotation was
    // set.
    const pf::Float3 along = placed.column(1).xyz();
    const pf::Float3 across = placed.column(0).xyz();
    EXPECT_NEAR(along.x, forward.x, 1e-5f);
    EXPECT_NEAR(along.z, forward.z, 1e-5f);
    EXPECT_NEAR(across.dot(forward), 0.0f, 1e-5f);
    EXPECT_LT(along.dot(model.back()), -0.99f) << "not the model's back";
    user.pFootprint[1][0] = nullptr;
}

// Calls the scene's updateState directly, without the rest of the user step, so the game time
// plays no part.
TEST_F(UpdateUserSystemTest, TheStateStepStartsTheJumpAndStopsArrivingBots)
{
    UserInfor& user = Armed(1);
    scene->OnMotion(&user, kJumpReady);
    // The limit itself does not count: at exactly 0.1 s the user is still getting ready, and at
    // 0.11 s the state becomes 2, the jump, with the launch flag set.
    user.fMotionTime = 0.1f;
    scene->updateState(&user, 0.0f);
    EXPECT_EQ(user.uState, kJumpReady) << "not past 0.1 s yet";
    user.fMotionTime = 0.11f;
    scene->updateState(&user, 0.0f);
    EXPECT_EQ(user.uState, 2u);
    EXPECT_TRUE(user.bLaunch);

    // Arrival is judged on x and z separately and ignores height. Target (3, 0, -3) is about 4.24
    // units from the bot yet counts, since neither axis exceeds 3, while (3.1, 0, 0) is nearer and
    // does not. The 50 units of height in the second case change nothing.
    const struct
    {
        pf::Float3 target;
        bool arrives;
    } cases[] = {{{3, 0, -3}, true}, {{2, 50, 1}, true}, {{3.1f, 0, 0}, false}, {{0, 0, -3.2f}, false}};
    unsigned int seq = 10;
    for (const auto& c : cases)
    {
        UserInfor& bot = Armed(++seq);
        bot.bIsPlayer = false;
        bot.btUserType = 2;
        bot.vMoveTarget = c.target;
        bot.uState = kMove;
        scene->updateState(&bot, 1.0f / 30.0f);
        EXPECT_EQ(bot.uState, c.arrives ? 0u : kMove) << c.target.x << " " << c.target.y << " " << c.target.z;
    }
}

// An attack-speed buff of a fixed rate.
class AttackSpeedBuff : public CBuff
{
public:
    // The id given here should equal the one passed to InsertBuff and put in the user's setBuffId,
    // as the buff is looked up through it.
    AttackSpeedBuff(std::uint32_t id, float rate) : m_fRate(rate)
    {
        m_dwBuffId = id;
        m_eType = BUFF_TYPE_STIM_PACK;
    }
    // Gives the same rate for any weapon type, so the test does not depend on which gun is held.
    float GetAttackSpeedRate(eWeaponDataType) const override { return m_fRate; }

private:
    // A factor on the waiting time, not on the speed: 2.0 turns the 0.5 s shot clip into a wait of
    // 1 s.
    float m_fRate;
};

TEST_F(UpdateUserSystemTest, AReservedShotEndWaitsTheClipTimesTheAttackSpeed)
{
    // Fast enough at either rate that a shot never ends the firing by itself.
    rifle.m_fShootDelay = 0.05f;
    for (float rate : {1.0f, 2.0f})
    {
        SCOPED_TRACE(rate);
        // The plain rate uses user 1 and the buffed one user 2, so the buff cannot touch the first
        // case.
        UserInfor& user = Armed(rate == 1.0f ? 1 : 2);
        if (rate != 1.0f)
        {
            // Two steps are needed: the manager holds the buff under its id, and the user's own
            // set says that the buff applies to this user.
            ASSERT_TRUE(CBuffManager::m_pThis->InsertBuff(70, new AttackSpeedBuff(70, rate)));
            user.setBuffId.insert(70);
        }
        // The wait is measured in game time from the start of the shot, so the clock must be set
        // before OnMotion. The steps below pass dt 0 to show that the motion clock has no part in
        // it.
        Cloud::GameData::SetGameTime(1.0f);
        scene->OnMotion(&user, kShot);
        user.bReservedShotCancel = true;
        // The shot clip lasts 0.5 s.
        StepAt(user, 1.0f + 0.5f * rate - 0.01f, 0.0f);
        // At rate 1 the shot still runs at 1.49 and ends at 1.5; at rate 2 it runs at 1.99 and
        // ends at 2.0. The limit itself counts as over.
        EXPECT_EQ(user.uState, kShot);
        StepAt(user, 1.0f + 0.5f * rate, 0.0f);
        EXPECT_EQ(user.uState, 0u);
        EXPECT_FALSE(user.bReservedShotCancel);
    }
    // The buff manager is shared by the whole program, so the test's buff is taken out again.
    CBuffManager::m_pThis->Release();
}

TEST_F(UpdateUserSystemTest, BarrierRechargesAfterTheStartTimeThenEveryTick)
{
    StCharacterData hero{};
    hero.m_nHeroNumber = 1;
    hero.m_nMaxBarrier = 50;
    // Time1 is the quiet period after a hit before the first recharge, Time2 the gap between
    // recharges after that.
    hero.m_fBarrierTime1 = 2.0f;
    hero.m_fBarrierTime2 = 0.5f;
    ReferenceManager::Character.Characters().Replace(reinterpret_cast<const std::uint8_t*>(&hero),
                                                     sizeof hero, 1);
    UserInfor& me = Me(1);
    me.sBarrier = 10;
    me.fBarrierClock = 0.0f;
    // Counted on the user's own barrier clock, not on the game time.
    me.fLastDamageTime = 1.0f; // hit at clock 1: nothing sent since
    me.fLastRecharge = 0.0f;
    std::vector<float> requests;
    float t = 0.0f;
    for (int i = 0; i < 45; ++i) // clock 0.1 .. 4.5
    {
        const float before = me.fLastRecharge;
        StepAt(me, t += 0.1f, 0.1f);
        // A request is recognised by fLastRecharge moving to the current barrier clock.
        if (me.fLastRecharge != before)
            requests.push_back(me.fLastRecharge);
    }
    // The first as soon as the clock passes 1 + 2, then each time it passes the last one + 0.5.
    ASSERT_EQ(requests.size(), 3u);
    // The clock has to be past the limit, and it moves in steps of 0.1. The limit 3.0 is passed at
    // 3.1, then 3.1 + 0.5 = 3.6 at 3.7, then 4.2 at 4.3. The next would come at 4.9, after the
    // loop's end at 4.5.
    EXPECT_NEAR(requests[0], 3.1f, 1e-3f);
    EXPECT_NEAR(requests[1], 3.7f, 1e-3f);
    EXPECT_NEAR(requests[2], 4.3f, 1e-3f);

    // A full barrier stops the clock; so does death.
    me.sBarrier = 50;
    const float clock = me.fBarrierClock;
    StepAt(me, t += 0.1f, 0.1f);
    EXPECT_FLOAT_EQ(me.fBarrierClock, clock);
    // Below full again, so that only the dead state can be what holds the clock in the next step.
    me.sBarrier = 10;
    me.uState = kDead;
    StepAt(me, t += 0.1f, 0.1f);
    EXPECT_FLOAT_EQ(me.fBarrierClock, clock);
    // Empties the shared character table that this test filled.
    ReferenceManager::Character.Release();
}

// One player goes through three modes in turn, with t carried along. Each step is 0.61 s after the
// last, just past the 0.6 s interval, so timing permits a report in every step and the mode's own
// rule decides.
TEST_F(UpdateUserSystemTest, PumpingByMode)
{
    Mode::Assault* assault = Mode::Mgr::GetAssault();
    ASSERT_NE(assault, nullptr);
    UserInfor& me = Me(1);
    me.btTeam = 0;

    // The tutorial's bottle fills by 600 a cycle while its wait for the point runs; full, it scores
    // for Sarn. The pump switch only starts the motion.
    Cloud::MapData::SetMode(8);
    g_TutorialMgr.m_bPumping = true;
    // The two tutorial flags are set against each other on purpose: this one is off while the
    // bottle fills, and further down it is on while the bottle does not. That separates the flag
    // that matters from the one that does not.
    g_TutorialMgr.m_bEnablePump = false;
    assault->SetFillValue(0);
    me.bPumping = true;
    Cloud::GameData::SetPumpMotionStartTime(0.0f);
    float t = 0.0f;
    for (int cycle = 1; cycle <= 10; ++cycle)
        StepAt(me, t += 0.61f, 0.0f);
    // Ten cycles of 600 make 6000, the full bottle: it scores one point and is emptied, so the
    // value reads 0 again. The score display is redrawn once per cycle, ten times in all.
    EXPECT_EQ(assault->GetFillValue(), 0);
    EXPECT_EQ(Cloud::GameData::GetSarnPoint(), 1);
    EXPECT_EQ(scene->scoreRedraws, 10);
    g_TutorialMgr.m_bPumping = false;
    g_TutorialMgr.m_bEnablePump = true;
    StepAt(me, t += 0.61f, 0.0f);
    EXPECT_EQ(assault->GetFillValue(), 0) << "switched off";

    // The bottle mode reports nothing while the other team is at the bottle.
    Cloud::MapData::SetMode(0);
    Mode::_bTormoInBottle = true;
    // An unchanged start time means no report went out. Once the other team's flag is cleared, the
    // next step reports and the start moves to t.
    const float start = Cloud::GameData::GetPumpMotionStartTime();
    StepAt(me, t += 0.61f, 0.0f);
    EXPECT_FLOAT_EQ(Cloud::GameData::GetPumpMotionStartTime(), start);
    Mode::_bTormoInBottle = false;
    StepAt(me, t += 0.61f, 0.0f);
    EXPECT_FLOAT_EQ(Cloud::GameData::GetPumpMotionStartTime(), t);

    // At a bomb site the rules decide, pumping flag or not.
    Cloud::MapData::SetMode(15);
    me.bPumping = false;
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    bomb->ResetData();
    bomb->m_btStep = Mode::Bomb::kStepCombat;
    // The user's own pump flag is off, yet the step reports: combat is running, the user holds the
    // bomb and the planter stands on the site.
    bomb->m_uBombOwner = me.uUserSeq;
    bomb->m_bPlanterOnSite = true;
    StepAt(me, t += 0.61f, 0.0f);
    EXPECT_FLOAT_EQ(Cloud::GameData::GetPumpMotionStartTime(), t);
    bomb->m_bPlanterOnSite = false;
    // Here t itself is not advanced, so it still holds the time of the last report, and the check
    // below shows that nothing was reported off the site.
    StepAt(me, t + 0.61f, 0.0f);
    EXPECT_FLOAT_EQ(Cloud::GameData::GetPumpMotionStartTime(), t);
    // The mode objects and bottle flags are shared between tests, so they are put back to a
    // neutral state.
    bomb->ResetData();
    Cloud::MapData::SetMode(0);
    assault->SetFillValue(0);
    Mode::_bSarnInBottle = false;
}

// With the offline server answering, a bot of this client pumping at the bottle fills it in ten
// cycles of 600 and scores its team's point; the fill starts again from empty.
TEST_F(UpdateUserSystemTest, TenPumpCyclesOfABotScoreAPointThroughTheOfflineServer)
{
    Mode::Assault* assault = Mode::Mgr::GetAssault();
    ASSERT_NE(assault, nullptr);
    UserInfor& me = Me(1);
    // The local player is put on the other team, so a point credited to this client's player
    // instead of the bot would land on the wrong side and be noticed.
    me.btTeam = 1;
    UserInfor& bot = Armed(2);
    bot.btUserType = 2;
    bot.btTeam = 0;
    // The bot is driven by this client, which is why its pumping is reported from here.
    bot.uControlUserSeq = me.uUserSeq;
    Cloud::NetData::SetIsOffline(true);
    Cloud::MapData::SetMode(0);
    Cloud::GameData::SetGameState(1);
    Cloud::GameData::SetSarnPoint(0);
    Cloud::GameData::SetTormoPoint(0);
    assault->SetFillValue(0);
    std::vector<unsigned char> answers;
    // Stands in for the network: each answer of the offline server has its first byte, the opcode,
    // recorded and is then handed to the scene as a received packet. The score changes therefore
    // come through the scene's packet handling.
    SystemOfflinePacket::SetReceiveFunction(
        [this, &answers](int tag, char* data, int length)
        {
            answers.push_back(static_cast<unsigned char>(data[0]));
            return scene->PacketReceiveProcess(tag, data, length, static_cast<unsigned char>(data[0]), 1);
        });

    bot.bPumping = true;
    Cloud::GameData::SetPumpMotionStartTime(0.0f);
    float t = 0.0f;
    for (int cycle = 1; cycle <= 9; ++cycle)
        StepAt(bot, t += 0.61f, 0.0f);
    // Nine reports bring nine answers of opcode 51 and 9 * 600 = 5400, one cycle short of full.
    // The tenth reaches 6000, which empties the bottle and gives team 0 its point.
    EXPECT_EQ(answers, std::vector<unsigned char>(9, 51));
    EXPECT_EQ(assault->GetFillValue(), 5400);
    EXPECT_EQ(Cloud::GameData::GetSarnPoint(), 0);
    StepAt(bot, t += 0.61f, 0.0f);
    EXPECT_EQ(assault->GetFillValue(), 0);
    EXPECT_EQ(Cloud::GameData::GetSarnPoint(), 1);
    EXPECT_EQ(Cloud::GameData::GetTormoPoint(), 0);
    EXPECT_TRUE(scene->errors.empty());

    // The callback holds a reference to the local answers and the test's own pointer, so it must
    // be removed before the test returns.
    SystemOfflinePacket::SetReceiveFunction(nullptr);
    Cloud::NetData::SetIsOffline(false);
    Cloud::GameData::SetGameState(0);
    Cloud::GameData::SetSarnPoint(0);
    assault->SetFillValue(0);
}

TEST_F(UpdateUserSystemTest, TheTutorialBringsThePlayerBackUpToTwoSecondsEarly)
{
    Cloud::GameData::SetIsTutorial(true);
    UserInfor& me = Me(1);
    me.uState = kDead;
    me.fRespawnTime = 10.0f;
    // With the respawn set for 10.0, 7.9 is 2.1 s ahead and too early; 8.0 is exactly 2 s ahead
    // and already counts.
    StepAt(me, 7.9f);
    EXPECT_FLOAT_EQ(me.fRespawnTime, 10.0f);
    StepAt(me, 8.0f);
    EXPECT_FLOAT_EQ(me.fRespawnTime, 0.0f);

    // The tutorial's cast waits for its script; a user in its skill waits too.
    UserInfor& bot = Armed(2);
    // The bot's time of 8.0 has passed by the step at 9.0, so what holds it back is being a bot in
    // the tutorial and not the clock.
    bot.btUserType = 2;
    bot.uState = kDead;
    bot.fRespawnTime = 8.0f;
    StepAt(bot, 9.0f);
    EXPECT_FLOAT_EQ(bot.fRespawnTime, 8.0f);
    // The player's own time is due as well; the skill bit next to the dead bit is what makes it
    // wait.
    me.uState = kDead | 256;
    me.fRespawnTime = 9.0f;
    StepAt(me, 9.0f);
    EXPECT_FLOAT_EQ(me.fRespawnTime, 9.0f);
    Cloud::GameData::SetIsTutorial(false);
}

TEST_F(UpdateUserSystemTest, TheLocalPlayersWaitEndsWithTheCountdownGone)
{
    Cloud::MapData::SetMode(1);
    UserInfor& me = Me(1);
    me.uState = kDead;
    me.fRespawnTime = 4.0f;
    pf::SceneNode* killer = pf::SceneNode::create();
    // Tag 1008 is the killer display and its child with tag 0 the face. The step looks both up by
    // tag, so the numbers here must match those it uses.
    scene->addChild(killer, 0, 1008);
    pf::SceneNode* face = pf::SceneNode::create();
    killer->addChild(face, 0, 0);
    scene->addChild(pf::SceneNode::create(), 0, UI::CountdownDead::kTag);
    StepAt(me, 3.9f);
    EXPECT_TRUE(face->isVisible());
    EXPECT_NE(scene->getChildByTag(UI::CountdownDead::kTag), nullptr);
    // The respawn time itself counts as due. The face is hidden but kept, while the countdown node
    // is removed from the scene.
    StepAt(me, 4.0f);
    EXPECT_FLOAT_EQ(me.fRespawnTime, 0.0f);
    EXPECT_FALSE(face->isVisible());
    EXPECT_EQ(scene->getChildByTag(UI::CountdownDead::kTag), nullptr);
}

TEST_F(UpdateUserSystemTest, TheJumpStartShowsTheJumpBillboard)
{
    UserInfor& user = Armed(1);
    user.pCharModel->setPosition3D({3, 2, 1});
    pf::Billboard* board = pf::Billboard::create();
    user.pSkillEffectNode[UserInfor::kJumpEffectNode] = board;
    m_layer->addChild(board);
    board->setVisible(false);
    pf::Action* puff = pf::Delay::create(0.3f);
    // The test keeps its own reference to the action for as long as the board's user data points
    // at it. At the end the board stops running it and drops the pointer first, and the release
    // comes last.
    puff->retain();
    board->setUserData(puff);
    scene->OnMotion(&user, kJumpReady);
    // Past the 0.1 s of getting ready, so this state step starts the jump and with it the effect.
    user.fMotionTime = 0.2f;
    scene->updateState(&user, 0.0f);
    EXPECT_TRUE(board->isVisible());
    EXPECT_FLOAT_EQ(board->getPosition3D().x, 3.0f);
    // The action stored as the board's user data is now running on it, once.
    EXPECT_EQ(board->getRunningActionCount(), 1u);
    board->stopAllActions();
    board->setUserData(nullptr);
    puff->release();
}

TEST_F(UpdateUserSystemTest, ADrivenBotWalksItsWayPointsToTheDestination)
{
    // COOKED_DEST_ARRAY gives, for each destination, the next point to walk to, with 255 at the
    // point's own place. P0 holds [255,1,1], so the way from 0 to 2 starts with 1; P1 holds 2 at
    // that place, so it goes on to 2.
    KV_WAY_POINT::MapWayPointMgr* store = KV_WAY_POINT::MapWayPointMgr::GetOrCreate();
    // 0 -> 1 -> 2 along a line; the bot's route step 0 leads to point 2.
    ASSERT_TRUE(store->LoadMapWayPointScriptText(3, R"({"MAP_WAY_POINT_ARRAY":[{"WAY_POINT_ARRAY":[
        {"NAME":"P0","POS":{"X":0},"LINK_ARRAY":["P1"],"COOKED_DEST_ARRAY":[255,1,1]},
        {"NAME":"P1","POS":{"X":10},"LINK_ARRAY":["P0","P2"],"COOKED_DEST_ARRAY":[0,255,2]},
        {"NAME":"P2","POS":{"X":20},"LINK_ARRAY":["P1"],"COOKED_DEST_ARRAY":[1,1,255]}],
        "AI_ROUTE":{"SARN_TEAM":{"ROUTE_ARRAY":[["P2"]]}}}]})"));
    store->OnFinishedMapLoad(3, 0);

    Me(1);
    UserInfor& bot = Armed(2);
    bot.bIsPlayer = false;
    bot.btUserType = 2;
    bot.uControlUserSeq = 1;
    bot.btTeam = 0;
    bot.btAIAction = 8 | 2; // heading for its route point while shooting
    bot.btAIRoute[4] = 0;   // at point 0
    // The target equals the bot's own position, so the first step finds it arrived and has to
    // choose the next point.
    bot.vMoveTarget = {0, 0, 0};
    bot.btAIAvoidDir = 3;

    scene->updateState(&bot, 0.0f);
    // Bit 8 gives way to bit 16, which stays while the bot walks toward its route point; bit 2,
    // the shooting, is untouched.
    EXPECT_EQ(bot.btAIAction, 16 | 2) << "the other bits stay";
    EXPECT_EQ(bot.btAIAvoidDir, 0) << "the detour is over";
    EXPECT_EQ(bot.btAIRoute[3], 0);
    // Slot 4 of the route is the point being walked to and slot 5 the destination. The move target
    // follows slot 4: point 1 lies at x = 10.
    EXPECT_EQ(bot.btAIRoute[4], 1);
    EXPECT_EQ(bot.btAIRoute[5], 2);
    EXPECT_FLOAT_EQ(bot.vMoveTarget.x, 10.0f);
    EXPECT_EQ(bot.uState, kMove);

    // The model is moved by hand, as updateState does not walk the bot. Standing on point 1 it
    // looks up the next hop to 2 and gets point 2 at x = 20.
    bot.pCharModel->setPosition3D({10, 0, 0});
    scene->updateState(&bot, 0.0f);
    EXPECT_EQ(bot.btAIRoute[4], 2);
    EXPECT_FLOAT_EQ(bot.vMoveTarget.x, 20.0f);

    // At the destination it has arrived; its route has no step 1, so the route starts again at the
    // point where it stands.
    bot.pCharModel->setPosition3D({20, 0, 0});
    scene->updateState(&bot, 0.0f);
    // Bit 16 is replaced by bit 1 on reaching the destination, again with the shooting bit kept.
    // Slot 2, the route step, is back at 0.
    EXPECT_EQ(bot.btAIAction, 1 | 2);
    EXPECT_EQ(bot.btAIRoute[2], 0);
    EXPECT_EQ(bot.btAIRoute[4], 2);
    EXPECT_EQ(bot.uState, kMove);

    // A bot driven by another client only stops.
    bot.uControlUserSeq = 9;
    bot.btAIAction = 16;
    bot.btAIRoute[4] = 0;
    bot.pCharModel->setPosition3D({0, 0, 0});
    bot.vMoveTarget = {0, 0, 0};
    scene->updateState(&bot, 0.0f);
    EXPECT_EQ(bot.btAIRoute[4], 0);
    // The way point store is shared, so the test's map is cleared out.
    store->Init();
}

TEST_F(UpdateUserSystemTest, TheTownStepKeepsClocksJumpTimeAndQuietFootsteps)
{
    pf::Ref<TownScene> town(pf::Create<TownScene>());
    UserInfor& ear = Armed(5);
    // Gains are worked out from the listener's distance, so a second user serves as the ear while
    // the first one walks.
    GameSoundMgr::s_inst.SetListenerPos(&ear);
    UserInfor& user = Armed(1);
    user.uState = kMove;
    user.pCharModel->setPosition3D({0, 0, 10});
    // From 0.25 to 0.30 s the walk crosses the stride boundary at 0.2665, which gives exactly one
    // footstep sound.
    user.fMotionTime = 0.25f;
    const std::size_t mark = m_rig.Audio().Log().size();
    UpdateUserSystem::Update(*town, user, 0.05f);
    EXPECT_FLOAT_EQ(user.fMotionTime, 0.3f);
    EXPECT_FLOAT_EQ(user.fPrevMotionTime, 0.25f);
    ASSERT_EQ(m_rig.Audio().Log().size(), mark + 1);
    // Heard at a town's reach: 720 squared units, here 100 of them away.
    EXPECT_NEAR(m_rig.Audio().Log().back().gain, 1.0f - 100.0f / 720.0f, 1e-4f);

    // The jump bit is combined with the dead bit: in town the air time runs on even then, by the
    // full 0.1 s of the step.
    user.uState = 2 | kDead;
    user.fAirTime = 0.0f;
    UpdateUserSystem::Update(*town, user, 0.1f);
    EXPECT_FLOAT_EQ(user.fAirTime, 0.1f);
}

TEST_F(UpdateUserSystemTest, HeldSkillsEndWithTheirHoldingTime)
{
    // Heroes 4 and 8 hold for their second argument, hero 12 for its first: 2 s each.
    std::vector<StCharacterData> heroes;
    // The argument a hero does not use is left at 0, so reading the wrong one would give a hold of
    // no length and end the skill at the first step.
    for (int number : {4, 8, 12})
    {
        StCharacterData hero{};
        hero.m_nHeroNumber = number;
        hero.m_fArg1 = number == 12 ? 2.0f : 0.0f;
        hero.m_fArg2 = number == 12 ? 0.0f : 2.0f;
        heroes.push_back(hero);
    }
    ReferenceManager::Character.Characters().Replace(reinterpret_cast<const std::uint8_t*>(heroes.data()),
                                                     heroes.size() * sizeof(StCharacterData), heroes.size());
    Mode::Spray* spray = Mode::Mgr::GetSpray();

    // Hero 4's recon reveals a cloaked hero 8 of the other team to its own side until the hold is over.
    UserInfor& me = Me(1);
    me.btChar = 4;
    me.btTeam = 0;
    me.bHeroSkill = true;
    // The recon holds from 10.0 to 12.0 and the cloak below from 10.5 to 12.5. The overlap leaves
    // a moment, 12.1, when the recon is over and the cloak is not.
    me.fSkillHoldStart = 10.0f;
    pf::SceneNode* prop = me.pHeroModel[3] = pf::SceneNode::create();
    m_layer->addChild(prop);
    spray->TransparentProcessCurtain(true);
    UserInfor& cloaked = Armed(2);
    cloaked.btChar = 8;
    cloaked.btTeam = 1;
    cloaked.fSkillHoldStart = 10.5f;
    // Hidden and at opacity 100 is how a cloaked enemy looks to this side. The reveal makes the
    // model visible, and the end of the recon hides it again.
    cloaked.pCharModel->setVisible(false);
    cloaked.pCharModel->setOpacity(100);
    StepAt(me, 11.0f, 0.0f);
    EXPECT_TRUE(me.bHeroSkill);
    EXPECT_TRUE(cloaked.pCharModel->isVisible()) << "revealed";
    // The end of the recon undoes everything it had switched on in the same step: the skill flag,
    // the prop, the transparent curtain and the revealed enemy.
    StepAt(me, 12.1f, 0.0f);
    EXPECT_FALSE(me.bHeroSkill);
    EXPECT_FALSE(prop->isVisible());
    EXPECT_FALSE(spray->IsCurtainTransparent());
    EXPECT_FALSE(cloaked.pCharModel->isVisible()) << "its own hold still runs: hidden again";

    // The cloak itself ends at full opacity, costumes with it.
    pf::SceneNode* costume = cloaked.pCostumeModel[0] = pf::SceneNode::create();
    m_layer->addChild(costume);
    costume->setOpacity(100);
    // At 12.4 the cloak has run 1.9 s and the opacity stays at 100; at 12.5 it has run exactly 2
    // s, which counts as over, and the model and costume both return to 255.
    StepAt(cloaked, 12.4f, 0.0f);
    EXPECT_EQ(cloaked.pCharModel->getOpacity(), 100);
    StepAt(cloaked, 12.5f, 0.0f);
    EXPECT_EQ(cloaked.pCharModel->getOpacity(), 255);
    EXPECT_EQ(costume->getOpacity(), 255);

    // Hero 12's lasting skill is active from 0.45 s after its start to 0.45 s after its hold.
    UserInfor& iron = Armed(3);
    iron.btChar = 12;
    iron.pSkillEffectNode[UserInfor::kSkillEffectNode] = pf::SceneNode::create();
    m_layer->addChild(iron.pSkillEffectNode[UserInfor::kSkillEffectNode]);
    iron.bHeroSkill = true;
    // With a 2 s hold the active span is 20.45 to 22.45. The step at 20.4 comes before it and must
    // not end the skill early; 22.4 is past the plain hold but still inside the span; 22.5 is
    // outside and ends it.
    iron.fSkillHoldStart = 20.0f;
    StepAt(iron, 20.4f, 0.0f);
    EXPECT_TRUE(iron.bHeroSkill);
    StepAt(iron, 22.4f, 0.0f);
    EXPECT_TRUE(iron.bHeroSkill);
    StepAt(iron, 22.5f, 0.0f);
    EXPECT_FALSE(iron.bHeroSkill);
    // Drops the three heroes from the shared table.
    ReferenceManager::Character.Release();
}

} // namespace
