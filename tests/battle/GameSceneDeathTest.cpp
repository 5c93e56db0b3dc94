// Respawn delays by mode, the death and freeze motions, and the resets of a user's motions.
#include "MotionFixture.h"

#include "Common/ItemInfo.h"
#include "Hero/SkillIron.h"
#include "Mode/BombMode.h"
#include "Mode/IceBangMode.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "System/ObserverCamera.h"
#include "UI/Game/CountdownDead.h"
#include "UI/Game/GameEnd/BattleRoyalGameEndUI.h"
#include "UI/Game/InGameSelectUI.h"
#include "UI/Game/UIWeapon.h"

#include "pf/Visual2D.h"
#include "pf/World3D.h"

namespace
{

using battletest::MotionFixture;

// The helpers split the work: Member builds a user on a team, Freeze writes the frozen state
// straight into a user, and Camera installs a global camera that TearDown takes back.
class GameSceneDeathTest : public MotionFixture
{
protected:
    void TearDown() override
    {
        // The camera is a child of this test's layer but is reached through a global pointer, so
        // the pointer is cleared before the base fixture is torn down.
        Cloud::CameraData::SetCamera(nullptr);
        MotionFixture::TearDown();
    }

    // A user of a team with the pumping indicator on its model.
    UserInfor& Member(unsigned int seq, unsigned char team, bool mine = false)
    {
        UserInfor& user = mine ? Me(seq) : Armed(seq);
        user.btTeam = team;
        // The indicator starts hidden, so a test that finds it visible knows the pump switched it
        // on.
        pf::SceneNode* mark = pf::SceneNode::create();
        mark->setVisible(false);
        user.pCharModel->addChild(mark, 0, GameScene::kTagModelPumpMark);
        return user;
    }

    // A camera for the attaching and the effects.
    pf::ViewCamera* Camera()
    {
        pf::ViewCamera* camera = pf::ViewCamera::createPerspective(60, 1.5f, 0.1f, 100);
        m_layer->addChild(camera);
        Cloud::CameraData::SetCamera(camera);
        return camera;
    }

    // Sets the frozen state without going through OnMotion, so a test can pick any respawn time
    // instead of the one the freeze motion would compute.
    static void Freeze(UserInfor& user, float respawnAt)
    {
        user.uState = kFrozenBit;
        user.fRespawnTime = respawnAt;
        if (!user.pIceModel)
        {
            // The ice model is made once per user and hung beside the character model, not under
            // it, so the character model must already have a parent.
            user.pIceModel = pf::SceneNode::create();
            user.pCharModel->getParent()->addChild(user.pIceModel);
        }
        user.pIceModel->setVisible(true);
    }

    // Same value as kFrozen below; the two must change together.
    static constexpr unsigned int kFrozenBit = 8192;
};

// Each motion is one bit of uState, so motions combine by OR: moving while shooting is 1 | 8 = 9.
constexpr unsigned int kMove = 1, kShot = 8, kDead = 16, kSkill = 256, kFrozen = 8192;

TEST_F(GameSceneDeathTest, RespawnDelayByMode)
{
    // The index is the mode number, 0 to 17, and the value is its delay in milliseconds.
    // GetRespawnTime must give the same delay in seconds, so mode 0 yields 7000 and 7.0.
    const unsigned int ticks[] = {7000, 5000, 7000, 7000, 5000, 5000, 0, 5000, 5000,
                                  7000, 0,    7000, 0,    0,    0,    0, 7000, 10000};
    for (unsigned char mode = 0; mode < std::size(ticks); ++mode)
    {
        Cloud::MapData::SetMode(mode);
        EXPECT_EQ(scene->GetRespawnTick(), ticks[mode]) << int(mode);
        EXPECT_FLOAT_EQ(scene->GetRespawnTime(), ticks[mode] * 0.001f) << int(mode);
    }
    // A mode beyond the table gets the 10000 ms delay.
    Cloud::MapData::SetMode(200);
    EXPECT_EQ(scene->GetRespawnTick(), 10000u);
}

TEST_F(GameSceneDeathTest, DeathSetsTheRespawnTimeAndPlaysTheDeathClip)
{
    // Every expected respawn time is this clock plus a delay: mode 1 gives 20 + 5 = 25. The
    // tutorial's 4 s and the range's 3 s for the player and 5 s for others are not the table's
    // values for modes 8 and 12, so death must handle them apart from GetRespawnTick.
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
        // Starting from 9 shows that death replaces the whole word with 16 and does not add its
        // bit to the motions in progress.
        user.uState = kMove | kShot;
        user.vPushVelocity = {1, 0, 0};
        scene->OnMotion(&user, kDead);
        EXPECT_EQ(user.uState, kDead);
        EXPECT_FLOAT_EQ(user.fRespawnTime, c.respawnAt);
        EXPECT_FLOAT_EQ(user.vPushVelocity.x, 0.0f) << "a push ends";
        EXPECT_EQ(ClipFile(user.pCharModel), "ch02_01_die.c3b");
        EXPECT_FALSE(Loops(user.pCharModel));
        // The local player is dropped after each row, so the row for other users in the range does
        // not inherit the player of the row before it.
        UserInfoManager::MyClient = nullptr;
    }
}

// Death and freezing normally replace the whole word, but hero 7 keeps the skill bit: 256 | 1
// becomes 16 | 256 = 272 on death and 8192 | 256 = 8448 on freezing. Hero 3 ends with the bare
// motion bit.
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
        // The two clocks start at different values so the checks below can tell a clock that was
        // kept from one that was copied or reset.
        user.fMotionTime = 1.25f;
        user.fSkillTime = 0.5f;
        scene->OnMotion(&user, c.motion);
        EXPECT_EQ(user.uState, c.after);
        const bool kept = (c.after & kSkill) != 0;
        if (kept)
        {
            EXPECT_FLOAT_EQ(user.fMotionTime, 1.25f);
        }
        // Death leaves hero 7's skill clock at 0.5 and zeroes it for hero 3. Freezing with a kept
        // skill copies the motion clock over it, turning 0.5 into 1.25.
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

// Walks one user through freezing and then death while frozen, since the second step depends on
// the state and respawn time left by the first.
TEST_F(GameSceneDeathTest, AFrozenUserStandsStillAndAShatteredOneBlinksOut)
{
    Cloud::MapData::SetMode(9);
    Cloud::GameData::SetGameTime(10.0f);
    UserInfor& user = Armed(30);
    user.pIceModel = pf::SceneNode::create();
    user.pIceModel->setVisible(false);
    m_layer->addChild(user.pIceModel);
    // The user runs first, so there is a clip on the model for the freeze to stop.
    scene->OnMotion(&user, kMove, true);
    scene->OnMotion(&user, kFrozen);
    EXPECT_EQ(user.uState, kFrozen);
    // Freezing at 10 sets the respawn to 18, a delay of 8 s, not the 7 s that GetRespawnTick gives
    // for mode 9.
    EXPECT_FLOAT_EQ(user.fRespawnTime, 18.0f);
    EXPECT_TRUE(user.pIceModel->isVisible());
    EXPECT_EQ(Running(user.pCharModel), nullptr) << "the user stands still in its pose";
    scene->OnMotion(&user, kShot);
    EXPECT_EQ(user.uState, kFrozen) << "frozen takes only death and freezing";

    Cloud::GameData::SetGameTime(12.0f);
    scene->OnMotion(&user, kDead);
    EXPECT_EQ(user.uState, kDead);
    // Dying while frozen replaces the earlier 18 with a short delay from now: 12 + 1.5 = 13.5.
    EXPECT_FLOAT_EQ(user.fRespawnTime, 13.5f);
    EXPECT_EQ(ClipFile(user.pCharModel), "") << "no death clip for a shattered user";
    EXPECT_NE(user.pCharModel->getActionByTag(GameScene::kTagRespawnBlink), nullptr);
    // Sixteen frames of 0.1 s make 1.6 s, enough for the blink action to finish and leave the
    // model hidden.
    m_rig.AdvanceFrames(16, 0.1f);
    EXPECT_FALSE(user.pCharModel->isVisible()) << "the blink ends hidden";
}

// Compares three resets: ClearUserState handles the state word and the lethal-hit flag, ClearUser
// also has to zero the clocks and empty the buff set, and ClearJumpMapUser leaves part of the word
// standing.
TEST_F(GameSceneDeathTest, ResetsClearEveryMotion)
{
    UserInfor& user = Armed(40);
    // Several motions are set at once, including frozen, so a reset that dropped only some bits
    // would leave a nonzero word.
    user.uState = kMove | kShot | kSkill | 64 | 512 | 1024 | kFrozen;
    user.bLethalHit = true;
    user.btChar = 7;
    EXPECT_EQ(scene->ClearUserState(&user, 0), 0u) << "without the flag even hero 7 loses its skill";
    EXPECT_EQ(user.uState, 0u);
    EXPECT_FALSE(user.bLethalHit);
    EXPECT_EQ(ClipFile(user.pCharModel), "ch02_01_idle01.c3b");

    // The clocks and the buff set get nonzero contents first, otherwise the checks after ClearUser
    // would pass without it doing anything.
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
    // The word goes from 8 | 4 = 12 to 4: the shot bit is dropped and bit 4 survives.
    scene->ClearJumpMapUser(&user);
    EXPECT_EQ(user.uState, 4u);
}

// Kind 2 opens a casting bar, with length 6 for hero 2 and 12 for hero 1, and is not ended by
// EndCheckCorpsePump in the time tested. Kinds 1 and 3 open no bar and are ended by that check
// once 3 s have passed.
TEST_F(GameSceneDeathTest, CorpsePumpsEndByKindAndHero)
{
    Cloud::MapData::SetMode(6);
    const struct
    {
        const char* label;
        unsigned char kind, hero;
        std::vector<float> bars;
        bool endsAfterThreeSeconds;
    } cases[] = {
        {"casting bar, medic", 2, 2, {6.0f}, false},
        {"casting bar, any other hero", 2, 1, {12.0f}, false},
        {"timed", 1, 1, {}, true},
        {"timed, third kind", 3, 2, {}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        Cloud::GameData::SetGameTime(10.0f);
        UserInfor& me = Member(1, 0, true);
        me.btChar = c.hero;
        // The scene lives through all rows, so the recorded bars are emptied to leave just those
        // of this row.
        scene->castingBars.clear();
        scene->BeginCorpsePump(&me, c.kind, 50);
        EXPECT_TRUE(me.bPumping);
        EXPECT_EQ(me.btCorpsePumpKind, c.kind);
        EXPECT_EQ(me.uCorpsePumpTarget, 50u);
        EXPECT_TRUE(me.pCharModel->getChildByTag(GameScene::kTagModelPumpMark)->isVisible());
        EXPECT_NE(Cloud::GameData::GetPumpMotionSoundIndex(), -1) << "the pump sound loops";
        EXPECT_EQ(scene->castingBars, c.bars);

        // The pump began at 10, so 12.9 and 13.1 fall on either side of the 3 s limit.
        Cloud::GameData::SetGameTime(12.9f);
        scene->EndCheckCorpsePump(&me);
        EXPECT_TRUE(me.bPumping) << "not before 3 s";
        Cloud::GameData::SetGameTime(13.1f);
        scene->EndCheckCorpsePump(&me);
        EXPECT_EQ(me.bPumping, !c.endsAfterThreeSeconds);
        if (c.endsAfterThreeSeconds)
        {
            EXPECT_FALSE(me.pCharModel->getChildByTag(GameScene::kTagModelPumpMark)->isVisible());
            EXPECT_EQ(Cloud::GameData::GetPumpMotionSoundIndex(), -1) << "the loop ends with the pump";
            // Ending the pump stamps the global start time with the current clock, here 13.1, in
            // place of the time the pump began.
            EXPECT_FLOAT_EQ(Cloud::GameData::GetPumpMotionStartTime(), 13.1f);
        }
        // Rows with a casting bar get here still pumping, so the user is removed and the next row
        // builds user 1 afresh.
        Manager::User()->RemoveUserByUserSeq(1, [](UserInfor&) {});
        UserInfoManager::MyClient = nullptr;
    }
}

// BeginCorpsePump must do nothing for a user who is not the local player, for target 0 and for a
// null user. Cancelling or ending without a running pump must leave the state word untouched.
TEST_F(GameSceneDeathTest, OnlyTheLocalPlayerPumpsAndOnlyWithATarget)
{
    Cloud::MapData::SetMode(6);
    UserInfor& me = Member(1, 0, true);
    UserInfor& other = Member(2, 0);
    scene->BeginCorpsePump(&other, 1, 50);
    scene->BeginCorpsePump(&me, 1, 0);
    scene->BeginCorpsePump(nullptr, 1, 50);
    EXPECT_FALSE(other.bPumping);
    EXPECT_FALSE(me.bPumping);
    scene->CancleCorpsePump(&me);
    scene->EndCorpsePump(&me);
    EXPECT_EQ(me.uState, 0u) << "nothing to end or cancel";
}

// Both ways out of a pump have to choose the next clip from the move bit, which the pump leaves in
// place. They differ in the pump kind: a cancel resets it to 0, while an end keeps it.
TEST_F(GameSceneDeathTest, APumpEndedOrCancelledReturnsToTheRunOrIdleClip)
{
    Cloud::MapData::SetMode(6);
    const struct
    {
        const char* label;
        bool moving, cancel;
        const char* clip;
    } cases[] = {
        {"cancelled while moving", true, true, "ch02_01_run01.c3b"},
        {"cancelled while standing", false, true, "ch02_01_idle01.c3b"},
        {"ended while moving", true, false, "ch02_01_run01.c3b"},
        {"ended while standing", false, false, "ch02_01_idle01.c3b"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        UserInfor& me = Member(1, 0, true);
        me.btChar = 1;
        // The run has to start before the pump, so that the pump replaces a running clip and the
        // way out has one to return to.
        if (c.moving)
            scene->OnMotion(&me, kMove, true);
        scene->BeginCorpsePump(&me, 1, 50);
        const std::string plain = c.moving ? "ch02_01_run01.c3b" : "ch02_01_idle01.c3b";
        if (c.moving)
        {
            EXPECT_NE(ClipFile(me.pCharModel), plain) << "the running pump clip";
        }
        if (c.cancel)
            scene->CancleCorpsePump(&me);
        else
            scene->EndCorpsePump(&me);
        EXPECT_FALSE(me.bPumping);
        EXPECT_EQ(me.uState, c.moving ? kMove : 0u);
        EXPECT_EQ(ClipFile(me.pCharModel), c.clip);
        EXPECT_EQ(me.btCorpsePumpKind, c.cancel ? 0 : 1) << "the end message still names the kind";
        EXPECT_FALSE(me.pCharModel->getChildByTag(GameScene::kTagModelPumpMark)->isVisible());
        EXPECT_EQ(Cloud::GameData::GetPumpMotionSoundIndex(), -1);
        Manager::User()->RemoveUserByUserSeq(1, [](UserInfor&) {});
        UserInfoManager::MyClient = nullptr;
    }
}

// When a whole team is frozen its users are shattered, but users sharing a respawn time count as
// one. With times 18, 18 and 19, the first and third die and the second stays frozen.
TEST_F(GameSceneDeathTest, AWhollyFrozenTeamShattersOncePerRespawnTime)
{
    Cloud::MapData::SetMode(9);
    Cloud::GameData::SetGameTime(12.0f);
    UserInfor& first = Member(11, 0);
    UserInfor& twin = Member(12, 0);
    UserInfor& later = Member(13, 0);
    UserInfor& enemy = Member(14, 1);
    // The local player is on team 1 and not frozen, so the call for team 0 is scored from the
    // opposing side's view.
    Member(15, 1, true);
    Freeze(first, 18.0f);
    Freeze(twin, 18.0f);
    Freeze(later, 19.0f);
    // This enemy shares the time 18 with the first user, yet must stay frozen because the call
    // names team 0.
    Freeze(enemy, 18.0f);

    EXPECT_TRUE(scene->UpdateIceModePoint(IceModeConfig::POINT_ALL_FROZEN, 0, nullptr));
    EXPECT_EQ(first.uState, kDead);
    EXPECT_FLOAT_EQ(first.fRespawnTime, 13.5f) << "shattered: respawn after 1.5 s";
    EXPECT_EQ(twin.uState, kFrozenBit) << "the same respawn time as one already taken";
    EXPECT_EQ(later.uState, kDead);
    EXPECT_EQ(enemy.uState, kFrozenBit) << "the other team";
    EXPECT_EQ(Cloud::GameData::GetTormoPoint(), 4);
    using Label = std::pair<short, unsigned char>;
    EXPECT_EQ(scene->scoreLabels, std::vector<Label>{Label(4, 1)}) << "the local player is Tormo";
    // Two users shattered, but the points are added and redrawn once for the call, not once per
    // user.
    EXPECT_EQ(scene->scoreRedraws, 1);

    EXPECT_FALSE(scene->UpdateIceModePoint(IceModeConfig::POINT_ALL_FROZEN, 0, nullptr)) << "once per team";
    EXPECT_EQ(Cloud::GameData::GetTormoPoint(), 4);

    // A freed user of team 0 costs Tormo a point, never below 0.
    EXPECT_TRUE(scene->UpdateIceModePoint(IceModeConfig::POINT_UNFREEZE, 0, nullptr));
    EXPECT_EQ(Cloud::GameData::GetTormoPoint(), 3);
    // Sarn has no points to lose, so the score stays at 0, yet the call still returns true: the
    // result does not say that the score moved.
    EXPECT_TRUE(scene->UpdateIceModePoint(IceModeConfig::POINT_UNFREEZE, 1, nullptr));
    EXPECT_EQ(Cloud::GameData::GetSarnPoint(), 0);
    // A point type of 4 is not handled and gives false.
    EXPECT_FALSE(scene->UpdateIceModePoint(static_cast<IceModeConfig::ePointType>(4), 0, nullptr));
}

TEST_F(GameSceneDeathTest, TheFreezeEffectShowsOverTheModelTowardTheCamera)
{
    Cloud::MapData::SetMode(9);
    pf::ViewCamera* camera = Camera();
    // The camera sits at the height expected of the board, 5.5, and straight ahead on z, so the
    // pull toward it shows in z alone.
    camera->setPosition3D(pf::Float3{0.0f, 5.5f, 20.0f});
    UserInfor& me = Member(1, 0, true);
    me.pCharModel->addChild(pf::SceneNode::create(), 0, GameScene::kTagModelNamePanel);
    pf::Billboard* board = pf::Billboard::create();
    board->setVisible(false);
    m_layer->addChild(board);
    // The board is handed a bare pointer from get(), so this reference keeps the action alive for
    // the rest of the test.
    pf::Ref<pf::Action> effect(pf::Delay::create(1.0f));
    board->setUserData(effect.get());
    me.pBillboard[UserInfor::kFreezeBoard] = board;
    me.pIceModel = pf::SceneNode::create();
    me.pIceModel->setVisible(false);
    m_layer->addChild(me.pIceModel);

    scene->OnMotion(&me, kFrozenBit);
    EXPECT_TRUE(board->isVisible());
    const pf::Float3 at = board->getPosition3D();
    EXPECT_FLOAT_EQ(at.y, 5.5f);
    EXPECT_FLOAT_EQ(at.z, Cloud::CameraData::GetCameraDistanceY()) << "pulled toward the camera";
    EXPECT_TRUE(scene->getChildByTag(GameScene::kTagSelectUI)->isVisible()) << "the respawn screen";

    // Shattered: the effect again, no death clip, no second respawn screen.
    board->setVisible(false);
    // The effect is hidden and the respawn screen closed by hand, so the death that follows must
    // show the first again by itself and must not reopen the second.
    auto* select = dynamic_cast<InGameSelectUI*>(scene->getChildByTag(GameScene::kTagSelectUI));
    select->closeUISelf(scene);
    scene->OnMotion(&me, kDead);
    EXPECT_TRUE(board->isVisible());
    EXPECT_EQ(ClipFile(me.pCharModel), "");
    EXPECT_FALSE(select->isOpenedFlag());
}

// OpenRespawnEquipUI decides from the kill cause and the frozen bit. Causes 7 and 102 leave the
// camera on the player and hide the killer's card. A frozen player also keeps the camera and gets
// no visible panel, though the card is still filled in.
TEST_F(GameSceneDeathTest, TheRespawnScreenFollowsTheFatalHit)
{
    Cloud::MapData::SetMode(1);
    Camera();
    const struct
    {
        const char* label;
        unsigned char damageType;
        bool frozen;
        bool cameraOnKiller, panelShown;
        const char* panelName;
    } cases[] = {
        {"a shot", 1, false, true, true, "killer"},
        {"a fall: no killer", 7, false, false, true, ""},
        {"no killer kind 102", 102, false, false, true, ""},
        {"frozen: the camera stays", 1, true, false, false, "killer"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        UserInfor& me = Member(1, 0, true);
        UserInfor& killer = Member(2, 1);
        std::strcpy(killer.szNickname, "killer");
        // The killer is recorded in every row, so it is the cause alone that makes a fall count as
        // having no killer.
        me.uKiller = 2;
        me.btKillCause[0] = c.damageType;
        Cloud::CameraData::SetCameraUserInformation(&me);
        // Touch is switched off first to prove that opening the screen switches it on again.
        Cloud::InputData::SetIsEnableTouch(false);
        // The time is set relative to the current clock, so the countdown must start at 5 whatever
        // the clock reads.
        me.fRespawnTime = Cloud::GameData::GetGameTime() + 5.0f;
        if (c.frozen)
            me.uState = kFrozenBit;
        scene->OpenRespawnEquipUI();
        EXPECT_EQ(Cloud::CameraData::GetCameraUserInformation(), c.cameraOnKiller ? &killer : &me);
        pf::SceneNode* panel = scene->getChildByTag(GameScene::kTagKillerPanel);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->isVisible(), c.panelShown);
        pf::SceneNode* card = panel->getChildByTag(0);
        ASSERT_NE(card, nullptr);
        if (*c.panelName != '\0')
        {
            EXPECT_EQ(dynamic_cast<pf::Label*>(card->getChildByTag(9))->getString(), c.panelName);
        }
        else
        {
            EXPECT_FALSE(card->isVisible()) << "no killer, no card";
        }
        EXPECT_TRUE(Cloud::InputData::GetIsEnableTouch());
        auto* countdown = dynamic_cast<pf::Label*>(scene->getChildByTag(UI::CountdownDead::kTag));
        ASSERT_NE(countdown, nullptr);
        EXPECT_EQ(countdown->getString(), "5");
        auto* select = dynamic_cast<InGameSelectUI*>(scene->getChildByTag(GameScene::kTagSelectUI));
        ASSERT_NE(select, nullptr);
        EXPECT_TRUE(select->isVisible() && select->isOpenedFlag());
        // The window stays in the scene between rows. Its open flag and its visibility are
        // separate, so both are reset.
        select->closeUISelf(scene);
        select->setVisible(false);
        for (unsigned int seq : {1u, 2u})
            Manager::User()->RemoveUserByUserSeq(seq, [](UserInfor&) {});
        UserInfoManager::MyClient = nullptr;
    }
}

// The label shows the remaining time as a whole number: 12.6 - 10 = 2.6 reads 3, and 12.6 - 11 =
// 1.6 reads 2. At 12.2 just 0.4 s remain and the label is removed.
TEST_F(GameSceneDeathTest, TheRespawnCountdownCountsDownAndGoes)
{
    UserInfor& me = Me(1);
    Cloud::GameData::SetGameTime(10.0f);
    me.fRespawnTime = 12.6f;
    UI::CountdownDead::Create(*scene);
    auto* label = dynamic_cast<pf::Label*>(scene->getChildByTag(UI::CountdownDead::kTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "3");
    Cloud::GameData::SetGameTime(11.0f);
    // The game clock is set by hand and does not follow the frames, so both must move: the clock
    // gives the remaining time and the frames let the label update.
    m_rig.AdvanceFrames(11, 0.1f);
    EXPECT_EQ(label->getString(), "2");
    Cloud::GameData::SetGameTime(12.2f);
    m_rig.AdvanceFrames(10, 0.1f);
    EXPECT_EQ(scene->getChildByTag(UI::CountdownDead::kTag), nullptr) << "below 1 it goes";
}

// Death opens the result window and schedules a check 5 s later. That check hands the camera to a
// living teammate and closes the window, unless no mate lives, the player is alive again or the
// result has already arrived.
TEST_F(GameSceneDeathTest, TheDuoHandsTheCameraToALivingMateAfterFiveSeconds)
{
    Cloud::MapData::SetMode(10);
    Camera();
    const struct
    {
        const char* label;
        bool mateAlive, aliveAgain, resultReceived;
        bool handedOver;
    } cases[] = {
        {"a living mate", true, false, false, true},
        {"no living mate", false, false, false, false},
        {"the player alive again", true, true, false, false},
        {"the result came first", true, false, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        UserInfor& me = Member(1, 0, true);
        UserInfor& mate = Member(2, 0);
        // A living user of the other team stands by, so the handover has to choose by team and not
        // take just anyone alive.
        Member(3, 1);
        if (!c.mateAlive)
            mate.uState = kDead;
        // The result window outlives a row, so its flag is set anew each time. It is opened here
        // only when a row needs the flag and no window exists yet.
        if (auto* old =
                dynamic_cast<BattleRoyalGameEndUI*>(scene->getChildByTag(BattleRoyalGameEndUI::kRegistTag)))
            old->m_bReceivedData = c.resultReceived;
        else if (c.resultReceived)
            BattleRoyalGameEndUI::openUI(scene)->m_bReceivedData = true;
        // The observer state is global and a successful row leaves it at 1, so each row starts by
        // clearing it.
        ObserverCamera::ClearObserverUserInfoAndViewState(true);

        scene->OnMotion(&me, kDead);
        auto* result =
            dynamic_cast<BattleRoyalGameEndUI*>(scene->getChildByTag(BattleRoyalGameEndUI::kRegistTag));
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(result->isOpenedFlag());
        EXPECT_EQ(scene->getChildByTag(GameScene::kTagSelectUI), nullptr) << "no selection in battle royale";
        EXPECT_EQ(scene->isScheduled(GameScene::kKeyBattleRoyalGameEnd), !c.resultReceived);
        // The player revives after the check was scheduled, which shows that the conditions are
        // tested when it fires and not when it is set up.
        if (c.aliveAgain)
            me.uState = 0;

        // 49 frames make 4.9 s and two more make 5.1 s, one reading on each side of the limit.
        m_rig.AdvanceFrames(49, 0.1f);
        EXPECT_EQ(ObserverCamera::GetObserverViewState(), 0) << "not before 5 s";
        m_rig.AdvanceFrames(2, 0.1f);
        EXPECT_EQ(ObserverCamera::GetObserverViewState(), c.handedOver ? 1 : 0);
        EXPECT_EQ(result->isOpenedFlag(), !c.handedOver);
        if (c.handedOver)
        {
            EXPECT_EQ(Cloud::CameraData::GetCameraUserInformation(), &mate);
        }
        // The check runs once: its key is gone afterwards even in rows where nothing was handed
        // over.
        EXPECT_FALSE(scene->isScheduled(GameScene::kKeyBattleRoyalGameEnd));
        if (result->isOpenedFlag())
            result->closeUISelf(scene);
        for (unsigned int seq : {1u, 2u, 3u})
            Manager::User()->RemoveUserByUserSeq(seq, [](UserInfor&) {});
        UserInfoManager::MyClient = nullptr;
    }
}

// In mode 15 each death consults the user's member record. A false m_bShowDeath hides the model at
// once without a clip, and a true one plays the death clip. The defuser's death also clears the
// site record.
TEST_F(GameSceneDeathTest, BombDeathsFollowTheMemberRecord)
{
    Cloud::MapData::SetMode(15);
    Camera();
    Mode::Bomb& bomb = *Mode::Mgr::GetBomb();
    // Row 0 is the local player's side, so the player's record goes into row 0 and the two others
    // into row 1.
    bomb.m_btMyRow = 0;
    UserInfor& me = Member(1, 0, true);
    UserInfor& hidden = Member(2, 1);
    UserInfor& defuser = Member(3, 1);
    UserInfor& killer = Member(4, 1);
    me.uKiller = 4;
    // Cause 1 has a killer, unlike the fall, so the camera has someone to turn to when the player
    // dies.
    me.btKillCause[0] = 1;
    Mode::ClientData record;
    record.m_uUserSeq = 1;
    record.m_bShowDeath = true;
    bomb.AddMemberData(0, record);
    record.m_uUserSeq = 2;
    record.m_bShowDeath = false;
    bomb.AddMemberData(1, record);
    record.m_uUserSeq = 3;
    record.m_bShowDeath = true;
    bomb.AddMemberData(1, record);
    bomb.m_uDefuser = 3;
    bomb.m_bDefuserOnSite = true;

    scene->OnMotion(&hidden, kDead);
    EXPECT_FALSE(hidden.pCharModel->isVisible()) << "already out of the round: hidden, no death clip";
    EXPECT_EQ(ClipFile(hidden.pCharModel), "");

    scene->OnMotion(&defuser, kDead);
    EXPECT_EQ(ClipFile(defuser.pCharModel), "ch02_01_die.c3b");
    EXPECT_EQ(bomb.m_uDefuser, 0u) << "the site record is cleared";
    EXPECT_FALSE(bomb.m_bDefuserOnSite);

    scene->OnMotion(&me, kDead);
    EXPECT_EQ(Cloud::CameraData::GetCameraUserInformation(), &killer) << "the killer camera";
    EXPECT_EQ(scene->getChildByTag(GameScene::kTagSelectUI), nullptr) << "no respawn screen in bomb rounds";
}

TEST_F(GameSceneDeathTest, HeroSixteensJumpEffectStopsAtDeath)
{
    UserInfor& user = Armed(5);
    user.btChar = 16;
    pf::SceneNode* effect = pf::SceneNode::create();
    m_layer->addChild(effect);
    // The action lasts 5 s and no frames are advanced, so a count of 0 means that death stopped
    // it, not that it ran out.
    effect->runAction(pf::Delay::create(5.0f));
    user.pSkillEffectNode[2] = effect;
    scene->OnMotion(&user, kDead);
    EXPECT_FALSE(effect->isVisible());
    EXPECT_EQ(effect->getRunningActionCount(), 0u);
}

// In mode 6 a death adds a corpse mark to the model, except when the cause is 7, a fall.
TEST_F(GameSceneDeathTest, BattleRoyaleMarksTheCorpse)
{
    Cloud::MapData::SetMode(6);
    UserInfor& me = Member(1, 0, true);
    UserInfor& mate = Member(2, 0);
    UserInfor& fallen = Member(3, 0);
    fallen.btKillCause[0] = 7;
    scene->OnMotion(&mate, kDead);
    pf::SceneNode* mark = mate.pCharModel->getChildByTag(GameScene::kTagModelCorpseMark);
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible());
    scene->OnMotion(&fallen, kDead);
    EXPECT_EQ(fallen.pCharModel->getChildByTag(GameScene::kTagModelCorpseMark), nullptr) << "a fall";
    (void)me;
}

// One button does three things: it opens the window when closed, just closes it when the selection
// matches the account, and applies the change when anything differs.
TEST_F(GameSceneDeathTest, TheHeroChangeButton)
{
    Cloud::MapData::SetMode(12);
    UserInfor& me = Me(1);
    MyClientData& account = *Common::GetMyClientData();
    account.btCurrentChar = 3;
    // Records are indexed by hero number minus one, so hero 3 uses entry 2. The next guns 4 and 5
    // and grenade 1 set below repeat this record, so at first nothing counts as changed.
    account.stRecord[2].btWeapon1 = 4;
    account.stRecord[2].btWeapon2 = 5;
    account.stRecord[2].btThrow = 1;
    Cloud::GUIData::SetSelectedCharacterIndex(3);
    Cloud::CharData::SetNextGunIndex(0, 4);
    Cloud::CharData::SetNextGunIndex(1, 5);
    Cloud::CharData::SetNextGrenadeIndex(1);
    for (unsigned char part = 0; part < 3; ++part)
        Cloud::CharData::SetNextCostumeIndex(part, 0);

    scene->menuCharChangeCallback(nullptr, GameScene::TouchEventType::Began);
    EXPECT_EQ(scene->getChildByTag(GameScene::kTagSelectUI), nullptr) << "only ended touches";
    scene->menuCharChangeCallback(nullptr, GameScene::TouchEventType::Ended);
    auto* select = dynamic_cast<InGameSelectUI*>(scene->getChildByTag(GameScene::kTagSelectUI));
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(select->isOpenedFlag()) << "a hidden window opens";

    me.uState = kMove;
    scene->menuCharChangeCallback(nullptr, GameScene::TouchEventType::Ended);
    EXPECT_FALSE(select->isOpenedFlag()) << "nothing changed: the window just closes";
    EXPECT_EQ(me.uState, kMove);
    EXPECT_EQ(Mode::Mgr::GetSingleTraining()->GetChangedHero(), 0);

    // The previous click closed the window, so it is reopened by hand; otherwise the next click
    // would merely open it.
    select->setVisible(true);
    select->openUISelf(scene, 0, 540);
    // Going from grenade 1 to 2 is the only difference, and it is enough to reset the player and
    // report hero 3, although the hero itself stays the same.
    Cloud::CharData::SetNextGrenadeIndex(2);
    scene->menuCharChangeCallback(nullptr, GameScene::TouchEventType::Ended);
    EXPECT_EQ(me.uState, 0u) << "the player is reset";
    EXPECT_EQ(Mode::Mgr::GetSingleTraining()->GetChangedHero(), 3) << "the range changes the hero at once";
}

TEST_F(GameSceneDeathTest, ResetsSwitchHeroTwelvesSkillOffAndForgetThePendingItem)
{
    UserInfor& me = Me(1);
    me.btChar = 12;
    me.pSkillEffectNode[UserInfor::kSkillEffectNode] = pf::SceneNode::create();
    m_layer->addChild(me.pSkillEffectNode[UserInfor::kSkillEffectNode]);
    Skill::Iron::SetActivation(me, true);
    ASSERT_TRUE(Skill::Iron::IsActivated(me));
    UIWeapon weapons(scene, scene);
    weapons.m_usEquipUseTypeItemSeq = 9;
    // The global pointer refers to an object local to this test, so it has to be cleared again
    // before the test returns.
    Cloud::GUIData::SetWeaponUI(&weapons);
    scene->ClearUser(&me);
    EXPECT_FALSE(Skill::Iron::IsActivated(me));
    EXPECT_EQ(weapons.m_usEquipUseTypeItemSeq, 0);
    // ClearUser has just switched the skill off, so it is switched on again to give the second
    // reset something to undo.
    Skill::Iron::SetActivation(me, true);
    scene->ClearJumpMapUser(&me);
    EXPECT_FALSE(Skill::Iron::IsActivated(me));
    Cloud::GUIData::SetWeaponUI(nullptr);
}

} // namespace
