// Respawn delays by mode, the death and freeze motions, and the resets of a user's motions.
#include "MotionFixture.h"

namespace
{

using battletest::MotionFixture;

class GameSceneDeathTest : public MotionFixture
{
};

constexpr unsigned int kMove = 1, kShot = 8, kDead = 16, kSkill = 256, kFrozen = 8192;

TEST_F(GameSceneDeathTest, RespawnDelayByMode)
{
    const unsigned int ticks[] = {7000, 5000, 7000, 7000, 5000, 5000, 0, 5000, 5000,
                                  7000, 0,    7000, 0,    0,    0,    0, 7000, 10000};
    for (unsigned char mode = 0; mode < std::size(ticks); ++mode)
    {
        Cloud::MapData::SetMode(mode);
        EXPECT_EQ(scene->GetRespawnTick(), ticks[mode]) << int(mode);
        EXPECT_FLOAT_EQ(scene->GetRespawnTime(), ticks[mode] * 0.001f) << int(mode);
    }
    Cloud::MapData::SetMode(200);
    EXPECT_EQ(scene->GetRespawnTick(), 10000u);
}

TEST_F(GameSceneDeathTest, DeathSetsTheRespawnTimeAndPlaysTheDeathClip)
{
    Cloud::GameData::SetGameTime(20.0f);
    const struct
    {
        const char* label;
        unsigned char mode;
        bool tutorial;
        bool mine;
        float respawnAt;
    } cases[] = {
        {"team deathmatch", 1, false, false, 25.0f},        {"assault", 0, false, false, 27.0f},
        {"battle royale: at once", 6, false, false, 20.0f}, {"tutorial", 8, true, false, 24.0f},
        {"range, the player", 12, false, true, 23.0f},      {"range, others", 12, false, false, 25.0f},
    };
    unsigned int seq = 10;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        Cloud::MapData::SetMode(c.mode);
        Cloud::GameData::SetIsTutorial(c.tutorial);
        UserInfor& user = c.mine ? Me(++seq) : Armed(++seq);
        user.uState = kMove | kShot;
        user.vPushVelocity = {1, 0, 0};
        scene->OnMotion(&user, kDead);
        EXPECT_EQ(user.uState, kDead);
        EXPECT_FLOAT_EQ(user.fRespawnTime, c.respawnAt);
        EXPECT_FLOAT_EQ(user.vPushVelocity.x, 0.0f) << "a push ends";
        EXPECT_EQ(ClipFile(user.pCharModel), "ch02_01_die.c3b");
        EXPECT_FALSE(Loops(user.pCharModel));
        UserInfoManager::MyClient = nullptr;
    }
}

TEST_F(GameSceneDeathTest, HeroSevenKeepsItsSkillThroughDeathAndFreezing)
{
    const struct
    {
        unsigned char hero;
        int motion;
        unsigned int after;
    } cases[] = {
        {7, kDead, kDead | kSkill},
        {7, kFrozen, kFrozen | kSkill},
        {3, kDead, kDead},
        {3, kFrozen, kFrozen},
    };
    unsigned int seq = 20;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.hero) << " " << c.motion);
        UserInfor& user = Armed(++seq);
        user.btChar = c.hero;
        user.uState = kSkill | kMove;
        user.fMotionTime = 1.25f;
        user.fSkillTime = 0.5f;
        scene->OnMotion(&user, c.motion);
        EXPECT_EQ(user.uState, c.after);
        const bool kept = (c.after & kSkill) != 0;
        if (kept)
        {
            EXPECT_FLOAT_EQ(user.fMotionTime, 1.25f);
        }
        if (c.motion == kDead)
        {
            EXPECT_FLOAT_EQ(user.fSkillTime, kept ? 0.5f : 0.0f);
        }
        else if (kept)
        {
            EXPECT_FLOAT_EQ(user.fSkillTime, 1.25f) << "a kept skill runs on the motion clock";
        }
    }
}

TEST_F(GameSceneDeathTest, AFrozenUserStandsStillAndAShatteredOneBlinksOut)
{
    Cloud::MapData::SetMode(9);
    Cloud::GameData::SetGameTime(10.0f);
    UserInfor& user = Armed(30);
    user.pIceModel = pf::SceneNode::create();
    user.pIceModel->setVisible(false);
    m_layer->addChild(user.pIceModel);
    scene->OnMotion(&user, kMove, true);
    scene->OnMotion(&user, kFrozen);
    EXPECT_EQ(user.uState, kFrozen);
    EXPECT_FLOAT_EQ(user.fRespawnTime, 18.0f);
    EXPECT_TRUE(user.pIceModel->isVisible());
    EXPECT_EQ(Running(user.pCharModel), nullptr) << "the user stands still in its pose";
    scene->OnMotion(&user, kShot);
    EXPECT_EQ(user.uState, kFrozen) << "frozen takes only death and freezing";

    Cloud::GameData::SetGameTime(12.0f);
    scene->OnMotion(&user, kDead);
    EXPECT_EQ(user.uState, kDead);
    EXPECT_FLOAT_EQ(user.fRespawnTime, 13.5f);
    EXPECT_EQ(ClipFile(user.pCharModel), "") << "no death clip for a shattered user";
    EXPECT_NE(user.pCharModel->getActionByTag(GameScene::kTagRespawnBlink), nullptr);
    m_rig.AdvanceFrames(16, 0.1f);
    EXPECT_FALSE(user.pCharModel->isVisible()) << "the blink ends hidden";
}

TEST_F(GameSceneDeathTest, ResetsClearEveryMotion)
{
    UserInfor& user = Armed(40);
    user.uState = kMove | kShot | kSkill | 64 | 512 | 1024 | kFrozen;
    user.bLethalHit = true;
    user.btChar = 7;
    EXPECT_EQ(scene->ClearUserState(&user, 0), 0u) << "without the flag even hero 7 loses its skill";
    EXPECT_EQ(user.uState, 0u);
    EXPECT_FALSE(user.bLethalHit);
    EXPECT_EQ(ClipFile(user.pCharModel), "ch02_01_idle01.c3b");

    user.uState = kDead | kSkill;
    user.fMotionTime = 2.0f;
    user.fSkillHoldStart = 5.0f;
    user.setBuffId.insert(3);
    scene->ClearUser(&user);
    EXPECT_EQ(user.uState, 0u);
    EXPECT_FLOAT_EQ(user.fMotionTime, 0.0f);
    EXPECT_FLOAT_EQ(user.fSkillHoldStart, 0.0f);
    EXPECT_TRUE(user.setBuffId.empty());

    // The item's hero change keeps the word's remaining bits.
    user.uState = kShot | 4;
    scene->ClearJumpMapUser(&user);
    EXPECT_EQ(user.uState, 4u);
}

} // namespace
