// A story of every wait kind played in a battle by touches, as a player plays it: each lesson
// ends by its own action, through the HUD's buttons and the stick.
#include "tutorial/TutorialBattleFixture.h"

#include "Cloud/CharData.h"
#include "Cloud/InputData.h"
#include "Common/UserInfoManager.h"

namespace
{

class TutorialWaitsBattleTest : public testsupport::TutorialBattleFixture
{
protected:
    static int Step() { return g_TutorialMgr.m_nMainIndex; }
    // Frames until the story has gone past the step, at most the seconds given.
    bool PlayPast(int step, float seconds)
    {
        for (float t = 0.0f; t < seconds && Step() <= step; t += pf::test::Rig::kFrameDt)
            rig.Advance();
        return Step() > step;
    }
};

// Every wait kind the sample story leaves out, once each: the player walks to a place, reloads by
// the HUD's button the story shows, shoots, throws, uses the skill, kills the enemy in front and
// fills the bottle.
TEST_F(TutorialWaitsBattleTest, EachWaitKindEndsByItsOwnAction)
{
    const std::string story =
        R"({"k": "touch", "s": {"sub_type": "all", "enable": true}},
           {"k": "wait", "s": {"sub_type": "wait_pos", "pos": "-4,0,-128"}},
           {"k": "ui", "s": {"sub_type": "button", "name": "reload_btn", "show": true}},
           {"k": "wait", "s": {"sub_type": "wait_reload"}},
           {"k": "wait", "s": {"sub_type": "wait_attack", "during": 0.5}},
           {"k": "ui", "s": {"sub_type": "button", "name": "grenade_btn", "show": true}},
           {"k": "wait", "s": {"sub_type": "wait_grenade"}},
           {"k": "ui", "s": {"sub_type": "button", "name": "skill_btn", "show": true}},
           {"k": "wait", "s": {"sub_type": "wait_skill"}},
           {"k": "character", "s": {"name": "bot_04", "sub_type": "enter", "pos": "-4,3,-100", "rot": "0,0,-1", "show": true}},
           {"k": "wait", "s": {"sub_type": "wait_kill", "count": 1}},
           {"k": "character", "s": {"name": "my_character", "sub_type": "enter", "pos": "-25,0,280", "rot": "0,0,1", "show": true}},
           {"k": "wait", "s": {"sub_type": "wait_get_point"}},
           {"k": "wait"})";
    GameScene* battle = Start(story);
    ASSERT_NE(battle, nullptr);
    UserInfor& me = User("my_character");
    rig.AdvanceTime(0.5f);

    // The place: a few steps forward on the stick.
    ASSERT_EQ(Step(), 1);
    EXPECT_FALSE(PlayPast(1, 2.0f)) << "standing still reaches no place";
    rig.TouchBegin(0, {150, 150});
    rig.TouchMove(0, {150, 220});
    const bool placed = PlayPast(1, 5.0f);
    rig.TouchEnd(0, {150, 220});
    ASSERT_TRUE(placed) << "at z " << me.vPosition.z;
    EXPECT_NEAR(g_TutorialMgr.m_vStartPos.z, -128.0f, 4.5f) << "the player respawns at the place now";

    // The reload, by the HUD's button the story shows.
    ASSERT_TRUE(PlayPast(2, 1.0f));
    EXPECT_FALSE(PlayPast(3, 2.0f));
    pf::Button* reload = Button("reload_btn");
    ASSERT_NE(reload, nullptr);
    rig.Click(reload);
    ASSERT_TRUE(PlayPast(3, 5.0f)) << "the tap reaches the reload";

    // A shot, by the fire button held.
    EXPECT_FALSE(PlayPast(4, 2.0f));
    pf::SceneNode* fire = Cloud::InputData::GetShootButton();
    ASSERT_NE(fire, nullptr);
    const pf::Float2 at = fire->convertToWorldSpace(
        pf::Float2{fire->getContentSize().width * 0.5f, fire->getContentSize().height * 0.5f});
    rig.TouchBegin(5, at);
    const bool shot = PlayPast(4, 2.0f);
    rig.TouchEnd(5, at);
    ASSERT_TRUE(shot);

    // A grenade, by the grenade button.
    EXPECT_FALSE(PlayPast(6, 2.0f));
    rig.Click(Button("grenade_btn"));
    ASSERT_TRUE(PlayPast(6, 3.0f));

    // The skill, by its button once its cool time has run.
    EXPECT_FALSE(PlayPast(8, 2.0f));
    for (int i = 0; i < 120 * 60 && !Cloud::CharData::GetEnableSkill(); ++i)
        rig.Advance();
    ASSERT_TRUE(Cloud::CharData::GetEnableSkill());
    EXPECT_EQ(Step(), 8) << "the lesson waited for the skill";
    rig.Click(Button("skill_btn"));
    ASSERT_TRUE(PlayPast(8, 3.0f));

    // The enemy in front, raised into the level view, shot until it falls.
    ASSERT_TRUE(PlayPast(9, 1.0f));
    EXPECT_FALSE(PlayPast(10, 2.0f));
    rig.TouchBegin(5, at);
    const bool killed = PlayPast(10, 20.0f);
    rig.TouchEnd(5, at);
    ASSERT_TRUE(killed) << "bot_04 at " << User("bot_04").sHP << " HP";
    EXPECT_EQ(g_TutorialMgr.m_nKillPoint, 1);

    // The bottle: into the pump area beside it, until the team's tenth point.
    ASSERT_TRUE(PlayPast(11, 1.0f));
    EXPECT_FALSE(PlayPast(12, 1.0f));
    rig.TouchBegin(0, {150, 150});
    rig.TouchMove(0, {150, 220});
    rig.AdvanceTime(1.5f);
    rig.TouchEnd(0, {150, 220});
    ASSERT_TRUE(PlayPast(12, 20.0f)) << "at z " << me.vPosition.z << ", Sarn "
                                     << (int)Cloud::GameData::GetSarnPoint();
    EXPECT_EQ(me.uScore, 10u);
}

} // namespace
