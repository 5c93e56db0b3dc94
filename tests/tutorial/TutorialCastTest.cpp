// The tutorial's cast and the character step that moves, turns, animates and arms it.
#include "tutorial/TutorialFixture.h"

#include "support/HeroRows.h"

#include "Cloud/CameraData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cmath>
#include <cstring>

namespace
{

using testsupport::TutorialFixture;

// Each constant is a single bit of uState, so one state can carry several at once: the jump case
// below expects 32 and 1 together, 33.
constexpr unsigned int kMove = 1;
constexpr unsigned int kShot = 8;
constexpr unsigned int kDead = 16;
constexpr unsigned int kJumpReady = 32;
constexpr unsigned int kSkill = 256;

// Tests look at one character step at a time, advanced by hand through Run, so a test can read or
// alter a user between two runs.
class TutorialCastTest : public TutorialFixture
{
protected:
    // Every hero with 100 health: the steps act only on the living.
    void SetUp() override
    {
        // The hero rows have to be in place before a test body calls Start.
        TutorialFixture::SetUp();
        testsupport::StoreHeroRows(testsupport::BlankHeroRows());
    }
    void TearDown() override
    {
        TutorialFixture::TearDown();
        // The rows are stored outside the fixture and would outlast it, so an empty table is put
        // back for the tests that follow.
        testsupport::StoreHeroRows({});
    }
    // Finds a user by its script name. The pointer belongs to the cast of the current script, so
    // it is fetched again after each new start.
    UserInfor* User(const char* name) const { return g_TutorialMgr.GetUserInforFromMap(name); }
    // One character step on the cast, then a wait that never ends.
    void StartStep(const std::string& settings)
    {
        // The settings are spliced in unchanged and must be a complete JSON object. The character
        // step gets index 0 and the wait index 1.
        Start(MainList(R"({"k": "character", "s": )" + settings + R"(}, {"k": "wait"})"));
    }
    // The index moves from 0 to 1 when the character step ends and then stays there, because the
    // wait holds it. Further runs therefore do not upset the comparison.
    bool Ended() const { return g_TutorialMgr.m_nMainIndex == 1; }
    void Run(float dt = 1.0f / 30.0f) { Steps(1, dt); }
};

// What a cast member must look like right after the start, before any step has acted on it.
struct CastRow
{
    const char* name;
    unsigned int seq;
    unsigned char hero;
    unsigned char team;
    unsigned char slot;
    const char* shown;
    // In the order btWeapon1, btWeapon2, btThrow.
    unsigned char weapons[3];
    bool modelShown;
};

// In each row seq is slot plus one. Slots 0 to 3 are on team 0 and slots 4 to 8 on team 1.
const CastRow kCast[] = {
    {"my_character", 1, 7, 0, 0, "Sarn", {1, 2, 1}, true}, {"bot_01", 2, 3, 0, 1, "", {1, 1, 1}, true},
    {"bot_02", 3, 1, 0, 2, "", {1, 1, 1}, false},          {"bot_03", 4, 1, 0, 3, "", {1, 1, 1}, false},
    {"bot_04", 5, 1, 1, 4, "", {1, 1, 1}, false},          {"bot_05", 6, 1, 1, 5, "", {1, 1, 1}, false},
    {"bot_06", 7, 1, 1, 6, "Bot_6", {1, 1, 1}, false},     {"bot_07", 8, 1, 1, 7, "Bot_7", {24, 1, 1}, false},
    {"bot_08", 9, 1, 1, 8, "Bot_8", {1, 1, 1}, false},
};

TEST_F(TutorialCastTest, TheCastJoinsTheBattleUnderItsScriptNames)
{
    // With nothing but a wait in the script, the cast stays as the start made it.
    Start(MainList(R"({"k": "wait"})"));
    EXPECT_EQ(Common::GetMyClientData()->uUserSeq, 1u);
    for (const CastRow& row : kCast)
    {
        SCOPED_TRACE(row.name);
        UserInfor* user = User(row.name);
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->uUserSeq, row.seq);
        EXPECT_EQ(user->btChar, row.hero);
        EXPECT_EQ(user->btTeam, row.team);
        EXPECT_EQ(user->btSpawnIndex, row.slot);
        EXPECT_STREQ(user->szNickname, row.shown);
        EXPECT_EQ(user->btWeapon1, row.weapons[0]);
        EXPECT_EQ(user->btWeapon2, row.weapons[1]);
        EXPECT_EQ(user->btThrow, row.weapons[2]);
        EXPECT_EQ(user->btCurWeaponSlot, 0);
        EXPECT_EQ(user->sHP, user->iMaxHP);
        EXPECT_EQ(user->bIsPlayer, row.seq == 1) << "only the player takes the stick";
        EXPECT_EQ(user->bSmoothDraw, row.seq == 1) << "the bots' models wait for their entrance";
        ASSERT_NE(user->pCharModel, nullptr);
        EXPECT_EQ(user->pCharModel->isVisible(), row.modelShown);
        if (row.seq != 1)
        {
            EXPECT_EQ(user->uState, 0u);
            EXPECT_EQ(user->btSpareAmmo[0], 255);
        }
    }
    EXPECT_EQ(UserInfoManager::MyClient, User("my_character"));
    // The loop only proves that health is full, whatever the figure. This bot has 800 where the
    // hero rows give 100, so the number is checked on its own.
    EXPECT_EQ(User("bot_08")->sHP, 800);
    EXPECT_EQ(User("bot_08")->iMaxHP, 800);
}

struct CharacterCase
{
    const char* name;
    const char* settings;
    // Replaces the whole of uState after the start and before the first run.
    unsigned int stateBefore;
    unsigned int bitsAfter; // set after the first run
    // False covers both a step that needs more runs, such as a walk, and one that never ends.
    bool endsAtFirstRun;
};

// The state before matters where a step must clear or respect it: enter starts with the move bit
// and must leave 0, while a dead bot told to move keeps 16 and gains no move bit.
const CharacterCase kCharacterCases[] = {
    {"enter puts the bot in place and shows it",
     R"({"name": "bot_02", "sub_type": "enter", "pos": "10,0,20", "show": true})", kMove, 0, true},
    {"move of a bot walks it", R"({"name": "bot_02", "sub_type": "move", "target_pos": "0,0,50"})", 0, kMove,
     false},
    {"move with force_skip ends as the walk starts",
     R"({"name": "bot_02", "sub_type": "move", "target_pos": "0,0,50", "force_skip": true})", 0, kMove, true},
    {"move of a dead bot waits", R"({"name": "bot_02", "sub_type": "move", "target_pos": "0,0,50"})", kDead,
     kDead, false},
    {"jump readies the jump and the walk", R"({"name": "bot_02", "sub_type": "jump", "target_pos": "0,0,9"})",
     0, kJumpReady | kMove, false},
    {"rotate at once ends", R"({"name": "bot_02", "sub_type": "rotate", "target_rot": "1,0,0"})", 0, 0, true},
    {"rotate of a dead standing bot waits",
     R"({"name": "bot_02", "sub_type": "rotate", "target_rot": "1,0,0"})", kDead, kDead, false},
    {"attack on a named bot fires at it",
     R"({"name": "bot_02", "sub_type": "attack", "target": "bot_04", "valid_distance": 30})", 0, kShot, true},
    {"skill switches the skill on", R"({"name": "bot_02", "sub_type": "skill"})", 0, kSkill, true},
    {"on_motion none switches to idle", R"({"name": "bot_02", "sub_type": "on_motion", "motion": "none"})", 0,
     0, true},
    {"a step of no kind never ends", R"({"name": "bot_02"})", 0, 0, false},
    {"a step naming nobody never ends", R"({"name": "bot_99", "sub_type": "enter"})", 0, 0, false},
};

TEST_F(TutorialCastTest, EachCharacterKindActsAndEndsOrWaits)
{
    for (const CharacterCase& c : kCharacterCases)
    {
        SCOPED_TRACE(c.name);
        StartStep(c.settings);
        UserInfor* bot = User("bot_02");
        ASSERT_NE(bot, nullptr);
        bot->uState = c.stateBefore;
        Run();
        EXPECT_EQ(Ended(), c.endsAtFirstRun);
        // The remaining bits must match exactly, so an extra one fails too. The skill bit is taken
        // out of both sides and checked separately in the row that expects it.
        EXPECT_EQ(bot->uState & ~kSkill, c.bitsAfter & ~kSkill);
        if (c.bitsAfter & kSkill)
        {
            EXPECT_TRUE(bot->uState & kSkill);
        }
        // Every case starts its own script in the same test, so the users and the tutorial's state
        // are cleared before the next one.
        scene->ClearUsers();
        g_TutorialMgr.Clear();
    }
}

TEST_F(TutorialCastTest, EnterPlacesTheUserAndKeepsItsFacingForANullTurn)
{
    // A rot of 0,0,0 names no direction, so the model has to keep the rotation it had, read here
    // before the step runs.
    StartStep(R"({"name": "bot_03", "sub_type": "enter", "pos": "10,0,20", "rot": "0,0,0", "show": true})");
    UserInfor* bot = User("bot_03");
    const pf::Float3 before = bot->pCharModel->getRotation3D();
    Run();
    EXPECT_TRUE(Ended());
    EXPECT_EQ(bot->vPosition, pf::Float3(10, 0, 20));
    EXPECT_TRUE(bot->bSmoothDraw) << "the model follows the user from now on";
    EXPECT_TRUE(bot->pCharModel->isVisible());
    EXPECT_EQ(bot->pCharModel->getRotation3D(), before);
}

TEST_F(TutorialCastTest, ThePlayersWalkGoesBackToTheStickOnlyAtItsEnd)
{
    StartStep(R"({"name": "my_character", "sub_type": "move", "target_pos": "0,0,-100"})");
    UserInfor* me = User("my_character");
    Run();
    EXPECT_FALSE(me->bIsPlayer) << "walked by the script";
    EXPECT_EQ(me->vMoveTarget, pf::Float3(0, 0, -100));
    EXPECT_TRUE(me->uState & kMove);
    Run();
    EXPECT_FALSE(Ended()) << "still walking";
    // Clearing the move bit by hand stands for the arrival. The step takes the missing bit as the
    // end of the walk, and only then gives the stick back.
    me->uState &= ~kMove;
    Run();
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(me->bIsPlayer);
}

TEST_F(TutorialCastTest, ADialogShowsItsBalloonUntilItsTimeOrTheSkipButton)
{
    StartStep(R"({"name": "bot_01", "sub_type": "dialog", "text": "B", "time": 3})");
    auto* balloon = dynamic_cast<pf::ImageNode*>(Node("dialog_back"));
    ASSERT_NE(balloon, nullptr);
    int runs = 0;
    // The limit of 100 runs keeps a dialog that never ends from hanging the test.
    while (!Ended() && runs < 100)
    {
        Run(0.5f);
        ++runs;
        if (runs == 1)
        {
            EXPECT_TRUE(balloon->isVisible());
            EXPECT_EQ(balloon->getTextureRect(), pf::Rect2(0, 140, 170, 170));
            EXPECT_TRUE(Node("skip_button")->isVisible());
        }
    }
    // Six times 0.5 is exactly 3, so the dialog ends on reaching its time, not on passing it.
    EXPECT_EQ(runs, 6) << "3 s gathered in steps of 0.5 s";
    EXPECT_FALSE(balloon->isVisible());
    EXPECT_FALSE(Node("skip_button")->isVisible());

    scene->ClearUsers();
    StartStep(R"({"name": "bot_01", "sub_type": "dialog", "text": "Z", "time": 3})");
    Run(0.5f);
    balloon = dynamic_cast<pf::ImageNode*>(Node("dialog_back"));
    EXPECT_EQ(balloon->getTextureRect().size.width, 0.0f) << "an unknown letter gives no picture";
    // Only 0.5 s of the 3 s have gone by, so the click alone can be what ends the step. The run
    // before it was needed to bring the button up.
    rig.Click(dynamic_cast<pf::Button*>(Node("skip_button")));
    EXPECT_TRUE(Ended()) << "the skip button ends it early";
    EXPECT_FALSE(balloon->isVisible());
}

TEST_F(TutorialCastTest, ASlowTurnArmsFirstAndEndsAfterItsDurationWithoutASnap)
{
    StartStep(R"({"name": "my_character", "sub_type": "rotate", "target_rot": "100,0,-140", "slowly": true,
                  "during": 2})");
    const float yaw = Cloud::CameraData::GetCameraAngleX();
    Run(0.25f);
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleX(), yaw) << "the first run only arms";
    int runs = 1;
    float lastTurn = yaw;
    while (!Ended() && runs < 200)
    {
        // Read before each run, so after the loop this holds the angle from just before the ending
        // run. Comparing it with the final angle shows whether that run moved the camera.
        lastTurn = Cloud::CameraData::GetCameraAngleX();
        Run(0.25f);
        ++runs;
    }
    // One arming run, eight turning runs down to 0 s left, the run below zero ends.
    EXPECT_EQ(runs, 10);
    EXPECT_NE(lastTurn, yaw) << "the camera turned on the way";
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleX(), lastTurn) << "no snap at the end";
}

TEST_F(TutorialCastTest, AttackOnAllLetsTheBotChooseAndSkipGivesTheEffectWithoutEnding)
{
    StartStep(R"({"name": "bot_06", "sub_type": "attack", "target": "all", "valid_distance": 40})");
    UserInfor* bot = User("bot_06");
    // Skip is called on the step directly, without a run. It arms the bot but leaves the index at
    // 0, and the next ordinary run ends the step.
    g_TutorialMgr.GetMainSeq()[0]->Skip();
    EXPECT_FALSE(Ended());
    EXPECT_TRUE(bot->bTutorialDropTarget);
    // With the target "all" no user is named: the pointer stays null and the drop flag is set
    // instead.
    EXPECT_EQ(bot->pTutorialTarget, nullptr);
    EXPECT_FLOAT_EQ(bot->fTutorialRange, 40.0f);
    EXPECT_EQ(bot->uTutorialKind, 7u);
    Run();
    EXPECT_TRUE(Ended());
}

} // namespace
