// The per-user step: the shot cadence, the reload's end, the throw's end, the respawn request by mode,
// pump reports, footprints, the zero-length step and a bot's arrival.
#include "MotionFixture.h"

#include "System/UpdateUserSystem.h"

namespace
{

using battletest::MotionFixture;

class UpdateUserSystemTest : public MotionFixture
{
protected:
    void StepAt(UserInfor& user, float time, float dt = 1.0f / 30.0f)
    {
        Cloud::GameData::SetGameTime(time);
        UpdateUserSystem::Update(*scene, user, dt);
    }
};

constexpr unsigned int kMove = 1, kShot = 8, kDead = 16, kJumpReady = 32, kReload = 64, kThrow = 128,
                       kFrozen = 8192;

TEST_F(UpdateUserSystemTest, TheFirstShotAtOnceThenAtTheWeaponsRate)
{
    UserInfor& user = Armed(1);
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
    bot.btUserType = 2;
    bot.uState = kShot;
    bot.fLastShotTime[0] = 5.0f;
    StepAt(bot, 5.105f);
    EXPECT_FLOAT_EQ(bot.fLastShotTime[0], 5.0f);
    StepAt(bot, 5.115f);
    EXPECT_FLOAT_EQ(bot.fLastShotTime[0], 5.115f);
}

TEST_F(UpdateUserSystemTest, TheReloadEndsAtItsClipLengthOverTheRate)
{
    UserInfor& me = Me(1);
    rifle.m_fReloadSpeedRate = 2.0f; // the 2 s clip lasts 1 s
    me.btShotCount[0] = 10;
    me.btSpareAmmo[0] = 40;
    scene->OnMotion(&me, kReload);
    float t = 0.0f;
    while (me.fMotionTime < 0.95f)
        StepAt(me, t += 1.0f / 30.0f);
    EXPECT_EQ(me.uState, kReload);
    for (int i = 0; i < 3; ++i)
        StepAt(me, t += 1.0f / 30.0f);
    EXPECT_EQ(me.uState, 0u);
    EXPECT_EQ(me.btShotCount[0], 0);
    EXPECT_EQ(me.btSpareAmmo[0], 30);
}

TEST_F(UpdateUserSystemTest, TheThrowEndsAfterItsTime)
{
    for (bool skillThrow : {false, true})
    {
        SCOPED_TRACE(skillThrow);
        UserInfor& user = Armed(skillThrow ? 4 : 3);
        user.btThrow = 1;
        scene->OnMotion(&user, kThrow);
        user.bSkillThrow = skillThrow;
        user.fMotionTime = 1.09f;
        StepAt(user, 1.0f, 0.0f);
        EXPECT_EQ(user.uState, kThrow);
        StepAt(user, 1.0f, 0.02f);
        EXPECT_EQ(user.uState, 0u);
        EXPECT_FALSE(user.bSkillThrow);
    }
}

TEST_F(UpdateUserSystemTest, TheRespawnTimeIsTakenOnceAndNotInBattleRoyaleOrBomb)
{
    const struct
    {
        const char* label;
        unsigned char mode;
        unsigned int state;
        float respawnAt;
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
    user.uState = kDead | 256;
    StepAt(user, 3.0f, 0.1f);
    EXPECT_FLOAT_EQ(user.fMotionTime, 1.1f) << "unless its skill runs";
    EXPECT_FLOAT_EQ(user.fSkillTime, 0.1f);

    user.uState = kMove;
    user.fCommMotionTime = 0.05f;
    StepAt(user, 3.0f, 0.0f);
    EXPECT_FLOAT_EQ(user.fMotionTime, 1.1f);
    EXPECT_FLOAT_EQ(user.fPrevMotionTime, 1.1f);
    EXPECT_FLOAT_EQ(user.fCommMotionTime, 0.05f);
    StepAt(user, 3.0f, 0.1f);
    EXPECT_FLOAT_EQ(user.fCommMotionTime, 0.0f) << "never below 0";
}

TEST_F(UpdateUserSystemTest, PumpReportsEverySixTenths)
{
    UserInfor& me = Me(1);
    me.bPumping = true;
    Cloud::GameData::SetPumpMotionStartTime(0.0f);
    float t = 0.0f;
    std::vector<float> restarts;
    float last = 0.0f;
    for (int i = 0; i < 40; ++i) // 1.33 s
    {
        StepAt(me, t += 1.0f / 30.0f);
        if (Cloud::GameData::GetPumpMotionStartTime() != last)
            restarts.push_back(last = Cloud::GameData::GetPumpMotionStartTime());
    }
    // Each report waits past 0.6 s from the last one, then goes at the first step after it.
    ASSERT_EQ(restarts.size(), 2u);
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
    user.uState = kMove;
    user.pCharModel->setPosition3D({4, 0, 2});
    std::vector<pf::SceneNode*> used;
    for (int i = 0; i < 11; ++i)
    {
        const int before = user.iFootprintCount;
        user.fMotionTime = 0.2665f * static_cast<float>(i) + 0.2f; // within stride i
        UpdateUserSystem::UpdateFrameTime(user, 0.07f);            // crosses into stride i + 1
        UpdateUserSystem::ProcessFootPrinting(user);
        ASSERT_EQ(user.iFootprintCount, (before + 1) % 10) << i;
        used.push_back(user.pFootprint[before % 2 == 1 ? 0 : 1][before / 2]);
    }
    EXPECT_EQ(used[10], used[0]);
    EXPECT_NE(used[1], used[0]);
    EXPECT_TRUE(used[0]->isVisible());
    EXPECT_FLOAT_EQ(used[0]->getPosition3D().x, 4.0f);

    // Within one stride nothing falls.
    const int count = user.iFootprintCount;
    user.fMotionTime = 0.05f;
    UpdateUserSystem::UpdateFrameTime(user, 0.1f);
    UpdateUserSystem::ProcessFootPrinting(user);
    EXPECT_EQ(user.iFootprintCount, count);
}

TEST_F(UpdateUserSystemTest, TheStateStepStartsTheJumpAndStopsArrivingBots)
{
    UserInfor& user = Armed(1);
    scene->OnMotion(&user, kJumpReady);
    user.fMotionTime = 0.1f;
    scene->updateState(&user, 0.0f);
    EXPECT_EQ(user.uState, kJumpReady) << "not past 0.1 s yet";
    user.fMotionTime = 0.11f;
    scene->updateState(&user, 0.0f);
    EXPECT_EQ(user.uState, 2u);
    EXPECT_TRUE(user.bLaunch);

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

} // namespace
