/*
 * Checks how a battle scene moves on to its next round, by the full restart and by the bomb
 * match's lighter one. A spy scene logs the virtual steps of a reset in order and passes some of
 * them on to the real code, while an offline server rig supplies a local user and a bot. The setup
 * first fills users, map, clock and stick with values that a reset has to replace, so an untouched
 * value shows up as a failure. Other tests cover the spectator view, the loading screen, the
 * message to the server, the friend match, the held-back rows and the user registry.
 */
#include "Battle/GameScene.h"

#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/ItemInfo.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "System/ObserverCamera.h"
#include "System/UpdateCounterSystem.h"
#include "support/BattleStatics.h"
#include "support/OfflineServerRig.h"
#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;
using testsupport::PacketWriter;

// Steps that only log do nothing else, which keeps a test's result down to the reset itself. Those
// that pass the call on write their entry first, so calls made inside them follow in the log:
// "round 7" stands before "respawn 7".
class ResetSpy : public GameScene
{
public:
    // The mode is part of the entry, so "mode 9" proves that the next round's mode was loaded and
    // not the mode 1 still set before the reset.
    void GameModeLoad(unsigned char mode) override { log.push_back("mode " + std::to_string(mode)); }
    void ResetGrenadeCoolTime(bool) override { log.push_back("grenade"); }
    void ResetCoolTime(bool) override { log.push_back("skill"); }
    void ResetSimpleRankingUI() override { log.push_back("ranking"); }
    void ResetBottle(bool respawnCans) override { log.push_back(respawnCans ? "bottle cans" : "bottle"); }
    void ResetFMatchInfoUI() override { log.push_back("friend room"); }
    void ReSpawn(UserInfor* user, unsigned char hero, unsigned char spawnIndex, unsigned char kind,
                 bool playEffect, bool details, bool weaponsChanged) override
    {
        // Logged before the switch is read, so a respawn shows in the log even when it is not
        // carried out.
        log.push_back("respawn " + std::to_string(user->uUserSeq));
        if (respawnThrough)
            GameScene::ReSpawn(user, hero, spawnIndex, kind, playEffect, details, weaponsChanged);
    }
    // Off: only the reset's own steps act (a local player's respawn also leaves the spectator view).
    bool respawnThrough = true;
    void ResetUserForRound(UserInfor& user) override
    {
        log.push_back("round " + std::to_string(user.uUserSeq));
        GameScene::ResetUserForRound(user);
    }
    void ResetUserForBombRound(UserInfor& user) override
    {
        log.push_back("bomb round " + std::to_string(user.uUserSeq));
        GameScene::ResetUserForBombRound(user);
    }

    std::vector<std::string> log;
};

// The battle state lives in statics, so SetUp writes all the values that the shared checks read
// back.
class GameSceneResetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        me = &server.AddMe(0, 3);
        // The numbers 7 and 9 identify the two users in the log entries.
        me->uUserSeq = 7;
        bot = &server.AddUser(9, 1, 2);
        for (UserInfor* user : {me, bot})
        {
            // Both users start hurt, in state 16, with one buff and one item. The full restart
            // must undo all four, the bomb round only the items.
            user->sHP = 10;
            user->uState = 16;
            user->setBuffId.insert(2);
            user->lstItems.AddTail(new ITEM::ItemInfo());
        }
        // The current map and mode differ from the next ones, 3 against 5 and 1 against 9, so the
        // reset is seen to take over the next pair.
        Cloud::MapData::SetMapType(3);
        Cloud::MapData::SetMode(1);
        Cloud::MapData::SetNextMapType(5);
        Cloud::MapData::SetNextMode(9);
        Cloud::GameData::SetGameState(4);
        Cloud::GameData::SetGameTime(80.0f);
        Cloud::GameData::SetAITime(80.5f);
        Cloud::GameData::SetSarnPoint(3);
        UpdateCounterSystem::g_updateTime = 0.02f;
        // Tests that need the online path switch this off themselves.
        Cloud::NetData::SetIsOffline(true);
        stickBack = pf::ImageNode::create();
        stick = pf::ImageNode::create();
        // Neither of the stick's two resting places, so a reset that leaves it alone can be told
        // from one that moves it.
        stickBack->setPosition(pf::Float2{400, 300});
        stick->setPosition(pf::Float2{410, 310});
        Cloud::GUIData::SetDirectionBackgroundSprite(stickBack.get());
        Cloud::GUIData::SetDirectionSprite(stick.get());
        Cloud::InputData::SetIsTouchedMove(true);
        Cloud::InputData::SetJoystickTouchID(3);
    }
    void TearDown() override
    {
        // The nodes belong to the fixture's references and go with it, so the static pointers are
        // cleared while the nodes still exist.
        Cloud::GUIData::SetDirectionBackgroundSprite(nullptr);
        Cloud::GUIData::SetDirectionSprite(nullptr);
    }
    // The bomb match's reset respawns nobody: a user it finds dead stays so.
    void ExpectNextRoundStarted(unsigned int state = 0)
    {
        EXPECT_EQ(Cloud::MapData::GetMapType(), 5);
        EXPECT_EQ(Cloud::MapData::GetMode(), 9);
        EXPECT_EQ(Cloud::GameData::GetGameState(), 1);
        EXPECT_EQ(Cloud::GameData::GetGameTime(), 0.0f);
        EXPECT_EQ(Cloud::GameData::GetAITime(), 0.0f);
        EXPECT_EQ(Cloud::GameData::GetSarnPoint(), 0);
        EXPECT_EQ(UpdateCounterSystem::g_updateTime, 0.0f);
        for (UserInfor* user : {me, bot})
        {
            EXPECT_EQ(user->uState, state);
            EXPECT_EQ(user->lstItems.GetCount(), 0u);
        }
    }

    // Members are destroyed in reverse order, so the spy scene goes before the server, the statics
    // and the rig that it runs on.
    pf::test::Rig rig;
    testsupport::BattleStatics statics;
    testsupport::OfflineServerRig server;
    pf::Ref<ResetSpy> spy{pf::Create<ResetSpy>()};
    pf::Ref<pf::ImageNode> stickBack;
    pf::Ref<pf::ImageNode> stick;
    UserInfor* me = nullptr;
    UserInfor* bot = nullptr;
};

TEST_F(GameSceneResetTest, ARestartClearsEveryUserAndRespawnsThemOnTheNextMap)
{
    spy->ResetGame();
    EXPECT_EQ(spy->log,
              (std::vector<std::string>{"grenade", "mode 9", "round 7", "respawn 7", "skill", "round 9",
                                        "respawn 9", "ranking", "bottle cans", "skill", "friend room"}))
        << "the local player's respawn restarts its cool time";
    ExpectNextRoundStarted();
    for (UserInfor* user : {me, bot})
    {
        EXPECT_TRUE(user->setBuffId.empty());
        EXPECT_EQ(user->sHP, user->iMaxHP);
        // Guards the line above: had the maximum been 10 as well, equal values would not prove any
        // healing.
        EXPECT_GT(user->sHP, 10);
    }
    EXPECT_FALSE(Cloud::InputData::GetIsTouchedMove());
    EXPECT_EQ(Cloud::InputData::GetJoystickTouchID(), -1);
}

TEST_F(GameSceneResetTest, ABombRoundKeepsHealthBuffsAndTheStick)
{
    spy->BombModeResetGame(true);
    // The list holds no respawn entry and one "skill" fewer than a full restart's, since the extra
    // one there comes from the local player's respawn.
    EXPECT_EQ(spy->log, (std::vector<std::string>{"grenade", "mode 9", "bomb round 7", "bomb round 9",
                                                  "ranking", "bottle cans", "skill", "friend room"}));
    // State 16 from the setup must survive here, while the items, the clock and the map change
    // just as in a full restart.
    ExpectNextRoundStarted(16);
    for (UserInfor* user : {me, bot})
    {
        EXPECT_EQ(user->sHP, 10);
        EXPECT_EQ(user->setBuffId.size(), 1u);
    }
    EXPECT_TRUE(Cloud::InputData::GetIsTouchedMove());
    EXPECT_EQ(Cloud::InputData::GetJoystickTouchID(), 3);
    EXPECT_EQ(stickBack->getPosition(), (pf::Float2{400, 300}));
}

TEST_F(GameSceneResetTest, TheStickGoesBackToItsSide)
{
    const float width = pf::Stage::Get().getVisibleSize().width;
    for (bool left : {true, false})
    {
        SCOPED_TRACE(left);
        Common::GetMyClientData()->bMoveKeyDirectionLeft = left;
        // The second pass starts from where the first one left the stick, at x = 150, so it has to
        // cross to width - 150.
        spy->ResetGame();
        const pf::Float2 expected = left ? pf::Float2{150, 150} : pf::Float2{width - 150, 150};
        EXPECT_EQ(stickBack->getPosition(), expected);
        EXPECT_EQ(stick->getPosition(), expected);
    }
}

TEST_F(GameSceneResetTest, OnlyOnlineARestartLeavesTheSpectatorView)
{
    spy->respawnThrough = false;
    for (bool offline : {true, false})
    {
        SCOPED_TRACE(offline);
        Cloud::NetData::SetIsOffline(offline);
        // Set again in both passes, so that each one starts in the spectator view and the result
        // depends on the connection alone.
        ObserverCamera::SetObserverViewState(1);
        spy->ResetGame();
        EXPECT_EQ(ObserverCamera::GetObserverViewState(), offline ? 1 : 0);
    }
}

TEST_F(GameSceneResetTest, TheLoadingScreenIsHiddenAfterARestart)
{
    Cloud::GameData::SetGameState(3);
    spy->ShowMapLoadingScreen();
    // Without this check the last line would also pass for a screen that had never been shown.
    ASSERT_TRUE(Cloud::GUIData::GetLoadingScreenLayer()->isVisible());
    spy->BombModeResetGame(true);
    EXPECT_FALSE(Cloud::GUIData::GetLoadingScreenLayer()->isVisible());
}

TEST_F(GameSceneResetTest, TheServerHearsOfARestartOutsideTheTutorial)
{
    Cloud::NetData::SetIsOffline(false);
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open());
    // The whole message is a single byte, so a match also rules out extra fields.
    const Bytes reset = PacketWriter().U8(32).Bytes();
    struct Case
    {
        const char* name;
        bool tutorial;
        bool bomb;
        bool sendReset;
        std::vector<Bytes> sent;
    };
    // An empty list means that nothing may be sent. The tutorial outranks the caller's wish: the
    // last row asks for the message and still expects none.
    const Case cases[] = {
        {"a restart", false, false, true, {reset}},
        {"a restart in the tutorial", true, false, true, {}},
        {"a bomb round", false, true, true, {reset}},
        {"a bomb round told not to", false, true, false, {}},
        {"a bomb round in the tutorial", true, true, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cloud::GameData::SetIsTutorial(c.tutorial);
        if (c.bomb)
            spy->BombModeResetGame(c.sendReset);
        else
            spy->ResetGame();
        EXPECT_EQ(sent.Take(), c.sent);
    }
    // The message recorder goes out of scope with this test, so the static net data must not keep
    // a socket manager past it.
    Cloud::NetData::SetTCPSocketManager(nullptr);
}

TEST_F(GameSceneResetTest, TheFriendMatchResetAsksTheServerState)
{
    struct Case
    {
        const char* name;
        bool endServer;
        bool clanMatch;
        bool restarts;
    };
    // Only the first row may restart. The game state is the sign: a restart moves it from 4 to 1,
    // a refused one leaves it at 4, and it is set back to 4 before each row.
    const Case cases[] = {
        {"confirmed", false, false, true},
        {"the server shuts down", true, false, false},
        {"during a clan match", false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cloud::GameData::SetGameState(4);
        Cloud::NetData::SetIsEndServer(c.endServer);
        Cloud::GameData::SetIsPlayingGuildMatch(c.clanMatch);
        spy->menuFMatchAskResetCallback(nullptr);
        EXPECT_EQ(Cloud::GameData::GetGameState(), c.restarts ? 1 : 4);
    }
}

TEST_F(GameSceneResetTest, HeldBackKillFeedRowsAreReleasedAndForgotten)
{
    auto* rows = Cloud::GUIData::GetReservedGameStatusLayouts();
    // Clearing an empty map has to be harmless, too.
    spy->ClearReservedGameStatusAll();
    EXPECT_TRUE(rows->empty());

    // The test keeps its own reference, so the row outlives the map's release and its count can
    // still be read.
    pf::Ref<pf::Widget> row(pf::Create<pf::Widget>());
    row->retain(); // the map's own reference
    (*rows)[5] = row.get();
    (*rows)[2] = nullptr;
    // Taken with the map's reference included. A count one lower afterwards means exactly one
    // release, and the null entry beside the row must be passed over without being released.
    const std::uint32_t before = row->referenceCount();
    spy->ClearReservedGameStatusAll();
    EXPECT_TRUE(rows->empty());
    EXPECT_EQ(row->referenceCount(), before - 1);
}

TEST_F(GameSceneResetTest, ClearingTheUsersEmptiesTheRegistry)
{
    spy->ClearUsers();
    EXPECT_TRUE(server.Users().IsEmpty());
}

} // namespace
