// The tutorial's rules inside the battle: respawns, the automatic camera turn, the pump area and
// the brain of the bots the script set on attack.
#include "tutorial/TutorialFixture.h"

#include "Cloud/CameraData.h"
#include "Common/UserInfor.h"
#include "Guide/TutorialSystem.h"
#include "support/HeroRows.h"

#include "pf/Model3D.h"

#include <vector>

namespace
{

using testsupport::TutorialFixture;

// Calls the tutorial's rules one at a time on users taken by name from g_TutorialMgr, then reads
// the outcome from the user, the camera data or the scene's record. The rules are given a
// RuleScene, which notes respawns and flips state bits without running a battle. g_TutorialMgr and
// the Cloud classes are shared by the tests, so SetUp fills them first. The game clock is set to
// 100, and respawn times are written against that number.
constexpr unsigned int kMove = 1;
constexpr unsigned int kShot = 8;
constexpr unsigned int kDead = 16;
constexpr unsigned int kReload = 64;

// Records the battle operations the rules call; the operations themselves are the battle's.
class RuleScene : public GameScene
{
public:
    // Clears the dead bit and nothing else. The tests set uState to kDead alone beforehand, so a
    // move bit found afterwards was set by the rule.
    void ReSpawn(UserInfor* user, unsigned char, unsigned char, unsigned char, bool, bool, bool) override
    {
        respawned.push_back(user);
        user->uState &= ~kDead;
    }
    void OnMotion(UserInfor* user, int motion, bool, float) override
    {
        user->uState |= static_cast<unsigned int>(motion);
    }
    void OffMotion(UserInfor* user, int motion) override
    {
        user->uState &= ~static_cast<unsigned int>(motion);
    }
    std::vector<UserInfor*> respawned;
};

class TutorialSystemTest : public TutorialFixture
{
protected:
    void SetUp() override
    {
        TutorialFixture::SetUp();
        testsupport::StoreHeroRows(testsupport::BlankHeroRows());
        root->addChild(rules.get());
        rules->addChild(mapLayer2.get());
        Cloud::MapData::SetLayer(mapLayer2.get());
        Cloud::GameData::SetIsTutorial(true);
        Cloud::MapData::SetMode(8);
        Cloud::GameData::SetGameTime(100.0f);
        Start(MainList(R"({"k": "wait"})"));
        g_TutorialMgr.m_pScene = rules.get();
        // Whatever the start itself may have recorded is dropped, so a test counts only its own
        // respawns.
        rules->respawned.clear();
    }
    void TearDown() override
    {
        rules->ClearUsers();
        TutorialFixture::TearDown();
        testsupport::StoreHeroRows({});
        Cloud::MapData::SetMode(0);
    }
    // Hides the base fixture's Start. The script has to be written before Initialize runs.
    void Start(const std::string& script)
    {
        WriteScript(script);
        g_TutorialMgr.Initialize(rules.get());
    }
    UserInfor& User(const char* name) const { return *g_TutorialMgr.GetUserInforFromMap(name); }
    // Moves the user and its model together, so a rule finds one place in both. Visibility matters
    // because it decides whether a dead target is dropped.
    void Place(UserInfor& user, const pf::Float3& at) const
    {
        user.vPosition = at;
        user.pCharModel->setPosition3D(at);
        user.pCharModel->setVisible(true);
    }

    pf::Ref<RuleScene> rules{pf::Create<RuleScene>()};
    pf::Ref<pf::LayerNode> mapLayer2{pf::LayerNode::create()};
};

TEST_F(TutorialSystemTest, ThePlayerComesBackAtMostTwoSecondsEarly)
{
    UserInfor& me = User("my_character");
    me.uState = kDead;
    // 103 is 3 s after the clock's 100 and too early; 102 is exactly 2 s ahead and already counts.
    me.fRespawnTime = 103.0f;
    TutorialSystem::ReSpawn(me, *rules);
    EXPECT_TRUE(rules->respawned.empty()) << "3 s ahead";
    me.fRespawnTime = 102.0f;
    TutorialSystem::ReSpawn(me, *rules);
    ASSERT_EQ(rules->respawned.size(), 1u);
    EXPECT_EQ(me.fRespawnTime, 0.0f);
    EXPECT_EQ(me.uState & kMove, 0u) << "the player walks only by the stick";
}

TEST_F(TutorialSystemTest, TheTwoEnemiesComeBackTogetherAndOnlyWhileAllowed)
{
    UserInfor& first = User("bot_04");
    UserInfor& second = User("bot_05");
    // Long past on a clock of 100, so the time is not what holds bot_04 back.
    first.uState = kDead;
    first.fRespawnTime = 1.0f;
    TutorialSystem::ReSpawn(first, *rules);
    EXPECT_TRUE(rules->respawned.empty()) << "bot_05 still stands";
    second.uState = kDead;
    g_TutorialMgr.m_bEnemyRespawn = false;
    TutorialSystem::ReSpawn(first, *rules);
    EXPECT_TRUE(rules->respawned.empty()) << "switched off";
    g_TutorialMgr.m_bEnemyRespawn = true;
    // Asking for bot_05 alone brings both back, bot_04 first.
    TutorialSystem::ReSpawn(second, *rules);
    EXPECT_EQ(rules->respawned, (std::vector<UserInfor*>{&first, &second}));
    EXPECT_TRUE(first.uState & kMove);
    EXPECT_TRUE(second.uState & kMove);
}

TEST_F(TutorialSystemTest, AlliesComeBackFiveSecondsEarlyAndTheLastEnemiesNever)
{
    struct Row
    {
        const char* name;
        float ahead;
        bool back;
    };
    // Against the clock of 100, a time of 105 is just early enough and 106 is not. bot_07 and
    // bot_08 were due at 99 and still stay down.
    const Row rows[] = {{"bot_01", 5.0f, true}, {"bot_02", 6.0f, false},  {"bot_03", 4.0f, true},
                        {"bot_06", 5.0f, true}, {"bot_07", -1.0f, false}, {"bot_08", -1.0f, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        rules->respawned.clear();
        UserInfor& bot = User(row.name);
        bot.uState = kDead;
        bot.fRespawnTime = 100.0f + row.ahead;
        TutorialSystem::ReSpawn(bot, *rules);
        EXPECT_EQ(rules->respawned.size(), row.back ? 1u : 0u);
        if (row.back)
        {
            EXPECT_EQ(bot.fRespawnTime, 0.0f);
            EXPECT_TRUE(bot.uState & kMove);
        }
    }
    EXPECT_FALSE(TutorialSystem::IsReSpawnSequence(0));
    EXPECT_TRUE(TutorialSystem::IsReSpawnSequence(6));
    EXPECT_FALSE(TutorialSystem::IsReSpawnSequence(7));
}

TEST_F(TutorialSystemTest, ThePumpAreaIsOpenAtItsBorders)
{
    UserInfor& me = User("my_character");
    g_TutorialMgr.m_bEnablePump = true;
    struct Row
    {
        pf::Float3 at;
        bool pumping;
    };
    // The area spans x from -55 to 5 and z from 286 to 344, with the border values themselves
    // outside: x 4.9 pumps, x 5 does not. The height plays no part, as the row at y 50 shows.
    const Row rows[] = {{{-25, 0, 315}, true},  {{5, 0, 315}, false},   {{4.9f, 50, 286.1f}, true},
                        {{-25, 0, 286}, false}, {{-55, 0, 315}, false}, {{-25, 0, 344}, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.at.x + row.at.z);
        TutorialSystem::PumpMotion(*rules, me, row.at);
        EXPECT_EQ(me.bPumping, row.pumping);
    }
    // Pumping is switched on first; a living user at x 100 would then lose it.
    TutorialSystem::PumpMotion(*rules, me, {-25, 0, 315});
    me.uState = kDead;
    TutorialSystem::PumpMotion(*rules, me, {100, 0, 0});
    EXPECT_TRUE(me.bPumping) << "the dead are left alone";
}

TEST_F(TutorialSystemTest, TheAutomaticTurnTurnsAndKeepsThePitch)
{
    Cloud::CameraData::SetCameraSpeed(2.0f);
    Cloud::CameraData::SetCameraAngleX(0.0f);
    Cloud::CameraData::SetCameraAngleY(1.2f);
    TutorialSystem::AutoAttackRotate(*rules, 1.0f);
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleX(), 0.0f) << "only during the demonstration";
    g_TutorialMgr.m_bAutoAttackRotate = true;
    TutorialSystem::AutoAttackRotate(*rules, 1.0f);
    // With a camera speed of 2, one second turns by 30 degrees, about 0.5236 rad. The pitch of 1.2
    // is brought down to 1.05, and the -2.0 set below is raised to -0.8.
    EXPECT_NEAR(Cloud::CameraData::GetCameraAngleX(), 30.0f * 0.017453292f, 1e-4f);
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleY(), 1.05f);
    Cloud::CameraData::SetCameraAngleY(-2.0f);
    TutorialSystem::AutoAttackRotate(*rules, 0.1f);
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleY(), -0.8f);
}

TEST_F(TutorialSystemTest, TheBrainPulsesItsShotsAtTheFirstEnemyInRange)
{
    UserInfor& bot = User("bot_01");
    UserInfor& far = User("bot_04");
    UserInfor& near = User("bot_05");
    Place(bot, {0, 0, 0});
    Place(far, {0, 0, 50});
    Place(near, {0, 0, 10});
    bot.uTutorialKind = 7;
    bot.bTutorialDropTarget = true;
    // Only bot_05 at 10 lies within 20; bot_04 comes first by name but stands at 50.
    bot.fTutorialRange = 20.0f;
    TutorialSystem::UpdateAI(*rules, bot);
    EXPECT_EQ(bot.pTutorialTarget, &near);
    EXPECT_TRUE(bot.uState & kShot);
    EXPECT_NEAR(bot.vRotation.z, 1.0f, 1e-5f);
    TutorialSystem::UpdateAI(*rules, bot);
    EXPECT_FALSE(bot.uState & kShot) << "one tick on, one off";
    TutorialSystem::UpdateAI(*rules, bot);
    EXPECT_TRUE(bot.uState & kShot);

    // The state must be exactly the reload bit afterwards, so no shot bit was added.
    bot.uState = kReload;
    TutorialSystem::UpdateAI(*rules, bot);
    EXPECT_EQ(bot.uState, kReload) << "reloading holds fire";

    bot.uState = 0;
    near.uState = kDead;
    near.pCharModel->setVisible(false);
    TutorialSystem::UpdateAI(*rules, bot);
    EXPECT_EQ(bot.pTutorialTarget, &near) << "a dead target out of sight stays";
    bot.uState = 0;
    near.pCharModel->setVisible(true);
    TutorialSystem::UpdateAI(*rules, bot);
    EXPECT_EQ(bot.pTutorialTarget, nullptr) << "a dead target in sight is dropped";

    // 30 is beyond the range of 20. With the drop flag off the target stays but draws no fire.
    Place(near, {0, 0, 30});
    near.uState = 0;
    bot.pTutorialTarget = &near;
    bot.bTutorialDropTarget = false;
    bot.uState = 0;
    TutorialSystem::UpdateAI(*rules, bot);
    EXPECT_EQ(bot.pTutorialTarget, &near) << "a named target is kept out of range";
    EXPECT_FALSE(bot.uState & kShot);

    bot.uTutorialKind = 5;
    // Back in range with the same target and a clear shot bit, so the kind alone keeps the bot
    // from firing.
    Place(near, {0, 0, 10});
    TutorialSystem::UpdateAI(*rules, bot);
    EXPECT_FALSE(bot.uState & kShot) << "only bots set on attack";
}

} // namespace
