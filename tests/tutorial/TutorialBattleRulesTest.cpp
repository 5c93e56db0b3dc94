// The battle's own steps calling the tutorial's rules: the bot update hands the cast's bots to the
// tutorial brain on each bot tick and never the player, the move step reports each position to the
// pump area, and the frame turns the camera during the finger demonstration.
#include "tutorial/TutorialBattleFixture.h"

#include "Cloud/CameraData.h"
#include "Common/UserInfoManager.h"

#include <cmath>

namespace
{

constexpr unsigned int kShot = 8;

using TutorialBattleRulesTest = testsupport::TutorialBattleFixture;

// Only the tutorial's brain fires at a teammate, and it does so on the bot ticks; a script that
// arms the player drives nobody.
TEST_F(TutorialBattleRulesTest, TheBotUpdateHandsTheCastsBotsToTheBrainOnEachTickAndNeverThePlayer)
{
    const std::string story =
        R"({"k": "character", "s": {"name": "my_character", "sub_type": "enter", "pos": "0,0,0", "rot": "0,0,1", "show": true}},
           {"k": "character", "s": {"name": "bot_01", "sub_type": "enter", "pos": "10,0,0", "rot": "0,0,-1", "show": true}},
           {"k": "character", "s": {"name": "bot_02", "sub_type": "enter", "pos": "10,0,20", "show": true}},
           {"k": "character", "s": {"name": "bot_04", "sub_type": "enter", "pos": "0,0,10", "show": true}},
           {"k": "character", "s": {"name": "bot_01", "sub_type": "attack", "target": "bot_02", "valid_distance": 50}},
           {"k": "character", "s": {"name": "my_character", "sub_type": "attack", "target": "bot_04", "valid_distance": 50}},
           {"k": "wait"})";
    GameScene* battle = Start(story);
    ASSERT_NE(battle, nullptr);
    UserInfor& me = User("my_character");
    UserInfor& shooter = User("bot_01");
    ASSERT_EQ(UserInfoManager::MyClient, &me);

    // The step itself aims the player once; only a brain would pulse that shot.
    rig.AdvanceTime(0.5f);
    const bool playerAimed = (me.uState & kShot) != 0;
    int changes = 0;
    int shotFrames = 0;
    int playerChanges = 0;
    bool wasShooting = (shooter.uState & kShot) != 0;
    // Three simulated seconds: six bot ticks.
    for (int frame = 0; frame < 180; ++frame)
    {
        rig.Advance();
        const bool shooting = (shooter.uState & kShot) != 0;
        changes += shooting != wasShooting ? 1 : 0;
        shotFrames += shooting ? 1 : 0;
        wasShooting = shooting;
        playerChanges += ((me.uState & kShot) != 0) != playerAimed ? 1 : 0;
    }
    EXPECT_EQ(shooter.pTutorialTarget, &User("bot_02"));
    EXPECT_GT(shotFrames, 0) << "the brain fires at its named target";
    EXPECT_NEAR(shooter.vRotation.z, 1.0f, 1e-3f) << "turned to its target";
    EXPECT_LE(changes, 7) << "one bot tick on, the next off, not every step";
    EXPECT_GE(changes, 2);
    EXPECT_EQ(playerChanges, 0) << "the brain never drives the local player";
}

// The move step gives every position a user walks to the pump area: a bot of the cast, which the
// bottle's own rules leave alone, starts pumping in it.
TEST_F(TutorialBattleRulesTest, TheMoveStepReportsEachPositionToThePumpArea)
{
    const std::string story =
        R"({"k": "character", "s": {"name": "bot_01", "sub_type": "enter", "pos": "-25,0,276", "rot": "0,0,1", "show": true}},
           {"k": "character", "s": {"name": "bot_01", "sub_type": "move", "target_pos": "-25,0,300", "force_skip": true}},
           {"k": "wait"})";
    GameScene* battle = Start(story);
    ASSERT_NE(battle, nullptr);
    UserInfor& walker = User("bot_01");
    bool pumped = false;
    for (int frame = 0; frame < 360 && !pumped; ++frame)
    {
        rig.Advance();
        pumped = walker.bPumping;
    }
    EXPECT_TRUE(pumped) << "at z " << walker.vPosition.z;
    EXPECT_GT(walker.vPosition.z, 286.0f);
}

// The finger demonstration turns the camera from the frame: between its fourth and sixth second.
TEST_F(TutorialBattleRulesTest, TheFrameTurnsTheCameraDuringTheFingerDemonstration)
{
    GameScene* battle =
        Start(R"({"k": "ui", "s": {"sub_type": "sprite", "name": "finger_sprite", "show": true}},
                                {"k": "wait"})");
    ASSERT_NE(battle, nullptr);
    rig.AdvanceTime(3.5f);
    const float before = Cloud::CameraData::GetCameraAngleX();
    rig.AdvanceTime(1.5f);
    const float during = Cloud::CameraData::GetCameraAngleX();
    EXPECT_GT(std::fabs(during - before), 0.1f) << "the camera turned by itself";
    rig.AdvanceTime(1.5f);
    const float after = Cloud::CameraData::GetCameraAngleX();
    rig.AdvanceTime(1.0f);
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleX(), after) << "the demonstration is over";
}

} // namespace
