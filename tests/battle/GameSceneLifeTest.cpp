/*
 * Drives a battle scene through its life: made by createScene, shown, ended by dropping its host,
 * or left through ReleaseGame. The base fixture owns the hosts, so a started battle lives until
 * End lets its host go or the fixture is destroyed. Most checks read process-wide state (the Cloud
 * groups, the mediator, the singletons), which a test sets up before the call under test and reads
 * after it. The leaving tests capture the packets sent and build their battles directly, because a
 * full start would reset the very values they prepare.
 */
#include "Battle/GameScene.h"

#include "App/FrameworkScene.h"
#include "Battle/ItemManager.h"
#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Cloud/WeaponData.h"
#include "Common/CPList.h"
#include "Common/DropItemInfo.h"
#include "Common/ItemInfo.h"
#include "Common/MyClientData.h"
#include "Common/NotiCenter.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Guide/TutorialMgr.h"
#include "Hero/CEntityObjectMgr.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Network/SystemOfflinePacket.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorGame.h"
#include "UI/Game/UIWeapon.h"
#include "support/BattleStatics.h"
#include "support/OfflineServerRig.h"
#include "support/PacketWriter.h"
#include "support/SentMessages.h"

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

// A battle whose screen base refuses to start.
class RefusingBattle : public GameScene
{
public:
    explicit RefusingBattle(bool* gone) : m_pGone(gone) {}
    // Written from the destructor so that the test can see the deletion without touching the freed
    // object. The flag belongs to the test and must outlive the battle.
    ~RefusingBattle() override { *m_pGone = true; }
    bool init() override { return false; }

private:
    bool* m_pGone;
};

class GameSceneLifeTest : public ::testing::Test
{
protected:
    void SetUp() override { UIMediatorGame::ResetTable(); }
    // The users' nodes go while the registry holding them stands (the tutorial's cast among them).
    void TearDown() override
    {
        // Battles already ended have been erased from the list, so this reaches the ones a test
        // left running. A host whose child 0 is not a battle is skipped.
        for (const pf::Ref<FrameworkScene>& host : m_hosts)
            if (auto* battle = dynamic_cast<GameScene*>(host->getChildByTag(0)))
                battle->ClearUsers();
    }

    // A battle made the way the title makes it, kept alive by the test.
    GameScene* Start()
    {
        // A null host means the start failed. It is passed on as null and nothing is stored, so
        // callers assert on the result before using it.
        FrameworkScene* host = GameScene::createScene();
        if (host == nullptr)
            return nullptr;
        // This reference holds the host, and through it the battle, until End erases it or the
        // fixture goes.
        m_hosts.emplace_back(host);
        // The battle sits under its host as the child with tag 0. The pointer returned is borrowed
        // and must not be used after End.
        return dynamic_cast<GameScene*>(host->getChildByTag(0));
    }
    void End(GameScene* battle)
    {
        // Erasing invalidates the iterator, hence the return straight after. The rig is advanced
        // once in between, so callers check the state after that step. A battle not found in the
        // list is ignored.
        for (auto it = m_hosts.begin(); it != m_hosts.end(); ++it)
            if ((*it)->getChildByTag(0) == battle)
            {
                m_hosts.erase(it);
                rig.Advance();
                return;
            }
    }

    // Member order matters: destruction runs in reverse, so the hosts are released first, while
    // the statics, the offline server and the rig still exist for the battles' destructors to use.
    pf::test::Rig rig;
    testsupport::BattleStatics statics;
    testsupport::OfflineServerRig server;
    std::vector<pf::Ref<FrameworkScene>> m_hosts;
};

TEST_F(GameSceneLifeTest, AFailedStartReturnsNothingAndLeavesNothing)
{
    UserInfor& me = server.AddMe(0, 3);
    bool gone = false;
    // createScene takes over the battle passed in, so after a refused init the deletion is its
    // job. The rig is not advanced before the flag is checked, so a deferred release would fail
    // the test.
    EXPECT_EQ(GameScene::createScene(new RefusingBattle(&gone)), nullptr);
    EXPECT_TRUE(gone) << "the battle is deleted at once, not left to the release pool";
    EXPECT_EQ(GameScene::mediator, nullptr);
    EXPECT_EQ(Cloud::MapData::GetGameScene(), nullptr);
    // Whatever the failed battle was made from is as it was.
    EXPECT_EQ(UserInfoManager::MyClient, &me);
    // A battle that never started must not count as one that was left, so the flag stays down even
    // though its destructor has run.
    EXPECT_FALSE(Cloud::GameData::GetIsReleaseGame());
}

TEST_F(GameSceneLifeTest, TheStartResetsTheBattleGroupsAndKeepsTheConnection)
{
    // The values set here differ from those expected after the start, so a group that is not reset
    // shows up: the AI time goes from 5 to 0 and the camera distance from -5 to -22.
    Cloud::GameData::SetIsReleaseGame(true);
    Cloud::GameData::SetAITime(5.0f);
    Cloud::CharData::SetEnableSkill(true);
    Cloud::GUIData::SetSelectedEquipIndex(4);
    Cloud::InputData::SetIsZoom(true);
    Cloud::CameraData::SetCameraDistanceZ(-5.0f);
    Cloud::MapData::SetLoadMapIndex(3);
    Cloud::NetData::SetMessageMode(8);
    // Kept: the connection group, the weapon group, the purchase group.
    Cloud::NetData::SetIsOffline(true);
    Cloud::NetData::SetLobbyMessageMode(17);
    Cloud::WeaponData::SetNearDistance(12.0f);

    GameScene* battle = Start();
    ASSERT_NE(battle, nullptr);
    EXPECT_FALSE(Cloud::GameData::GetIsReleaseGame());
    EXPECT_EQ(Cloud::GameData::GetAITime(), 0.0f);
    EXPECT_FALSE(Cloud::CharData::GetEnableSkill());
    EXPECT_FALSE(Cloud::InputData::GetIsZoom());
    EXPECT_EQ(Cloud::CameraData::GetCameraDistanceZ(), -22.0f);
    // The slot shown is the battle's own, built afresh.
    EXPECT_EQ(Cloud::MapData::GetLoadMapIndex(), Cloud::MapData::GetMapType());
    // The net group is reset in part: the message mode goes from 8 back to 0, while the offline
    // flag and the lobby message mode, 17, come through unchanged.
    EXPECT_EQ(Cloud::NetData::GetMessageMode(), 0);
    EXPECT_TRUE(Cloud::NetData::GetIsOffline());
    EXPECT_EQ(Cloud::NetData::GetLobbyMessageMode(), 17);
    EXPECT_EQ(Cloud::WeaponData::GetNearDistance(), 12.0f);

    // What the start makes for the battle.
    EXPECT_EQ(Cloud::MapData::GetLayer()->getParent(), battle);
    EXPECT_EQ(Cloud::MapData::GetLayer()->getLocalZOrder(), GameScene::kZMapLayer);
    EXPECT_EQ(Cloud::CameraData::GetCameraAnimationNode()->getName(), "camera");
    ASSERT_NE(Cloud::GameData::GetItemManager(), nullptr);
    EXPECT_EQ(Cloud::GameData::GetItemManager()->GetGameLayer(), Cloud::MapData::GetLayer());
    EXPECT_NE(Cloud::GUIData::GetWeaponUI(), nullptr);
    EXPECT_NE(Cloud::GUIData::GetBuffUI(), nullptr);
    EXPECT_NE(battle->getChildByTag(GameScene::kTagCrosshair), nullptr);
    EXPECT_EQ(battle->getChildByTag(GameScene::kTagCrosshair)->getLocalZOrder(), GameScene::kZCrosshair);
    EXPECT_NE(battle->getChildByName("whiteouttest"), nullptr);
    EXPECT_EQ(CEntityObjectMgr::m_pThis->GetGameScene(), battle);
    EXPECT_NE(Cloud::CharData::GetRifleAnimation(), nullptr);
    EXPECT_NE(Cloud::CharData::GetWinAnimation(1), nullptr);
    EXPECT_NE(Cloud::CharData::GetLevelUpAnimation(), nullptr);
    EXPECT_TRUE(LobbyScene::mailMapReleaseFree);
    EXPECT_FALSE(Cloud::NetData::GetIsSkipUpdate());
    EXPECT_FALSE(defaultTTFName.empty());

    // The shared pointers checked below refer to things the battle made. They must be null once it
    // is gone, or a later reader would follow them into freed memory.
    End(battle);
    EXPECT_EQ(GameScene::mediator, nullptr);
    EXPECT_EQ(Cloud::GUIData::GetWeaponUI(), nullptr);
    EXPECT_EQ(Cloud::GameData::GetItemManager(), nullptr);
    EXPECT_EQ(Cloud::CharData::GetRifleAnimation(), nullptr) << "the clips went with the battle";
    // ReleaseGame is not called in this test, so the flag shows that ending the battle marks it as
    // left by itself.
    EXPECT_TRUE(Cloud::GameData::GetIsReleaseGame());
}

TEST_F(GameSceneLifeTest, ASecondBattleReplacesTheRegistryAndLeavesAgain)
{
    GameScene* first = Start();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(GameScene::mediator, nullptr);
    EXPECT_EQ(GameScene::mediator->GetScene(), first);
    End(first);
    EXPECT_TRUE(Cloud::GameData::GetIsReleaseGame());

    // A registry left over from an earlier battle goes with the next start (the sanitizers see it
    // leak otherwise).
    pf::Ref<GameScene> stale(pf::Create<GameScene>());
    // The registry is tied to the stale scene and handed to the static pointer, which the next
    // start has to free before putting its own there. The stale scene is held separately so that
    // it can be destroyed later, in the middle of the second battle.
    GameScene::mediator = new UIMediatorGame(stale.get());
    GameScene* second = Start();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GameScene::mediator->GetScene(), second);
    // The first battle's end raised this flag. If the start did not lower it, the second battle
    // would look as if it had already left and its own leaving would be skipped.
    EXPECT_FALSE(Cloud::GameData::GetIsReleaseGame()) << "the second battle may leave again";
    // Destroys the older battle while the registry belongs to the second one. Its cleanup must
    // leave a registry made for another scene alone, or the running battle would lose its own.
    stale.reset();
    EXPECT_EQ(GameScene::mediator->GetScene(), second) << "an older battle keeps its hands off";
    End(second);
    EXPECT_EQ(GameScene::mediator, nullptr);
    EXPECT_TRUE(Cloud::GameData::GetIsReleaseGame());
}

TEST_F(GameSceneLifeTest, TheTutorialPlaysOnItsOwnArena)
{
    // The tutorial flag has to be set before the start, which chooses the arena from it. Map 3 and
    // mode 1 differ from the 16 and 8 expected below, so the test fails if they are merely kept.
    Cloud::GameData::SetIsTutorial(true);
    Cloud::MapData::SetMapType(3);
    Cloud::MapData::SetMode(1);
    g_TutorialMgr.m_bEnableAttack = true;
    UserInfor& me = server.AddMe(0, 3);
    // A typed null, so that the comparison below has the same pointer type on both sides.
    StWeaponData* noWeapon = nullptr;
    // The current slot is the one without a weapon. The checks below still want button 0 visible
    // and button 1 hidden, so visibility must not simply follow the current slot.
    me.btCurWeaponSlot = 1;
    me.btShotCount[0] = 2;
    me.btSpareAmmo[0] = 40;
    me.btShotCount[1] = 1;
    me.btSpareAmmo[1] = 9;
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(Cloud::MapData::GetMapType(), 16);
    EXPECT_EQ(Cloud::MapData::GetMode(), 8);
    EXPECT_FALSE(g_TutorialMgr.m_bEnableAttack) << "the tutorial starts over";
    // Both slots shown from the local player's record.
    const UIWeapon* weapons = Cloud::GUIData::GetWeaponUI();
    ASSERT_NE(weapons, nullptr);
    // The slots follow the record; the main-weapon button is the tutorial's to show.
    ASSERT_NE(weapons->GetSlotButton(0), nullptr);
    EXPECT_EQ(weapons->GetSlot(0).pWeapon, me.pWeaponData[0]);
    EXPECT_TRUE(weapons->GetSlotButton(0)->isVisible());
    EXPECT_EQ(weapons->GetSlot(1).pWeapon, noWeapon);
    ASSERT_NE(weapons->GetSlotButton(1), nullptr);
    EXPECT_FALSE(weapons->GetSlotButton(1)->isVisible()) << "no second weapon to show";
}

// The tutorial's steps find the weapon HUD's buttons by name: the main weapon stays in view, the
// second weapon and the reload button wait for their step.
TEST_F(GameSceneLifeTest, TheTutorialNamesTheWeaponButtons)
{
    Cloud::GameData::SetIsTutorial(true);
    UserInfor& me = server.AddMe(0, 3);
    me.btCurWeaponSlot = 0;
    ASSERT_NE(Start(), nullptr);
    const UIWeapon* weapons = Cloud::GUIData::GetWeaponUI();
    ASSERT_NE(weapons, nullptr);
    // The table takes its nodes from the HUD, so it can be filled only after the start has built
    // it. Each node is asserted non-null before use.
    struct Case
    {
        const char* name;
        pf::SceneNode* node;
        bool shown;
    } cases[] = {{"rifle_btn", weapons->GetSlotButton(0), true},
                 {"pistol_btn", weapons->GetSlotButton(1), false},
                 {"reload_btn", weapons->GetReloadButton(), false}};
    for (const Case& c : cases)
    {
        ASSERT_NE(c.node, nullptr) << c.name;
        // Compares addresses: the tutorial must hold the HUD's own button, not another node of the
        // same name, or showing it in a step would not change the HUD.
        EXPECT_EQ(g_TutorialMgr.GetNodeFromNodeMap(c.name), c.node) << c.name;
        EXPECT_EQ(c.node->isVisible(), c.shown) << c.name;
    }
}

TEST_F(GameSceneLifeTest, TheEndClearsEveryUsersRoundAndShowsTheResult)
{
    GameScene* battle = Start();
    ASSERT_NE(battle, nullptr);
    UserInfor& me = server.AddMe(0, 3);
    UserInfor& bot = server.AddUser(9, 1, 2);
    // Both the local player and another user are given leftovers, so a cleanup limited to the
    // local player would fail.
    for (UserInfor* user : {&me, &bot})
    {
        user->uState = 8 | 16;
        user->setBuffId.insert(3);
        // Ownership passes to the user's list, so the test does not delete the item itself.
        auto* item = new ITEM::ItemInfo();
        item->usSeq = 5;
        user->lstItems.AddTail(item);
        pf::SceneNode* spray = pf::SceneNode::create();
        battle->addChild(spray);
        // The spray is a child of the battle and the user merely points to it. The pointer must be
        // cleared at the end of the round, since the node's life is tied to the scene.
        user->pSprayModel[1] = spray;
        user->btSprayIndex = 2;
    }
    battle->GameEnd();
    for (UserInfor* user : {&me, &bot})
    {
        EXPECT_EQ(user->uState, 0u);
        EXPECT_TRUE(user->setBuffId.empty());
        // The carried items are freed (the sanitizers see a leak otherwise), not only forgotten.
        EXPECT_EQ(user->lstItems.GetCount(), 0u);
        EXPECT_EQ(user->pSprayModel[1], nullptr);
        EXPECT_EQ(user->btSprayIndex, 0);
    }
    ASSERT_NE(GameScene::mediator, nullptr);
    EXPECT_TRUE(GameScene::mediator->IsDisplayed(UITag::Game::UIGameResult));
}

// ---- Leaving ----

class ReleaseGameTest : public GameSceneLifeTest
{
protected:
    void SetUp() override
    {
        GameSceneLifeTest::SetUp();
        ASSERT_TRUE(sent.Open());
        MyClientData* account = Common::GetMyClientData();
        // Hero 6 is the account's choice and appears in the expected messages. The battle royale
        // case replaces it with 11, the hero played, so the two sources can be told apart.
        account->btCurrentChar = 6;
        account->btCustomTown[0] = 0;
        account->uCustomTownNo = 0;
    }
    void TearDown() override
    {
        // The account is shared between tests, so the custom town set by one must not redirect the
        // next one's leaving.
        Common::GetMyClientData()->btCustomTown[0] = 0;
        Cloud::NetData::SetTCPSocketManager(nullptr);
    }
    std::vector<Bytes> Leave()
    {
        // Made directly and not through Start, which would set the message mode back to 0 and so
        // undo what a test prepared.
        pf::Ref<GameScene> battle(pf::Create<GameScene>());
        battle->ReleaseGame();
        // The second call must add nothing: the first one raised the release flag, and a repeated
        // leave would show up as extra packets in the result.
        battle->ReleaseGame();
        return sent.Take();
    }
    testsupport::SentMessages sent;
};

TEST_F(ReleaseGameTest, LeavingTellsTheServerOnceWhereThePlayerGoes)
{
    struct Case
    {
        const char* name;
        bool battleRoyal;
        bool customTown;
        std::vector<Bytes> messages;
    };
    // Two packets are expected per case. The first is 61 with 0. The second is 243 with hero 6 and
    // 0 for a normal match, or with hero 11 and 1 for battle royale; a custom town changes it to
    // 244 and appends the town number, 77.
    const Case cases[] = {
        {"a normal match, with the account's hero",
         false,
         false,
         {PacketWriter().U8(61).U8(0).Bytes(), PacketWriter().U8(243).U8(6).U8(0).U32(0).Bytes()}},
        {"battle royale, with the hero played",
         true,
         false,
         {PacketWriter().U8(61).U8(0).Bytes(), PacketWriter().U8(243).U8(11).U8(1).U32(0).Bytes()}},
        {"back to a custom town",
         false,
         true,
         {PacketWriter().U8(61).U8(0).Bytes(), PacketWriter().U8(244).U8(6).U8(0).U32(0).U32(77).Bytes()}},
    };
    server.AddMe(0, 11);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Leave raises the flag, so it is lowered before each pass; otherwise the later cases
        // would send nothing.
        Cloud::GameData::SetIsReleaseGame(false);
        Cloud::GameData::SetIsPlayingBattleRoyal(c.battleRoyal);
        Common::GetMyClientData()->btCustomTown[0] = c.customTown ? 1 : 0;
        // Set in all cases, although just the custom town message may carry it. A normal leave
        // that let it through would no longer match.
        Common::GetMyClientData()->uCustomTownNo = 77;
        EXPECT_EQ(Leave(), c.messages);
        EXPECT_TRUE(Cloud::GameData::GetIsReleaseGame());
    }
}

TEST_F(ReleaseGameTest, AClanMatchOrTheTutorialLeavesWithoutAWord)
{
    Cloud::GameData::SetIsPlayingGuildMatch(true);
    EXPECT_TRUE(Leave().empty());
    EXPECT_TRUE(Cloud::GameData::GetIsReleaseGame());

    // Without lowering the flag, the tutorial check would pass merely because the battle already
    // counts as left.
    Cloud::GameData::SetIsReleaseGame(false);
    Cloud::GameData::SetIsPlayingGuildMatch(false);
    Cloud::GameData::SetIsTutorial(true);
    EXPECT_TRUE(Leave().empty());
}

TEST_F(ReleaseGameTest, MessageModeEightLeavesWithTheFlag)
{
    Cloud::NetData::SetMessageMode(8);
    const auto got = Leave();
    // Stops here when nothing was sent, because front() on an empty vector is undefined.
    ASSERT_FALSE(got.empty());
    // The byte after 61 is 1 in message mode 8, where the matches above send 0. The packet that
    // follows is not checked here.
    EXPECT_EQ(got.front(), PacketWriter().U8(61).U8(1).Bytes());
}

// ---- The loading screen between rounds ----

TEST_F(GameSceneLifeTest, TheLoadingScreenShowsThePictureOfTheNextMatch)
{
    pf::Ref<GameScene> battle(pf::Create<GameScene>());
    Cloud::GameData::SetGameState(3);
    struct Case
    {
        unsigned char map;
        unsigned char mode;
        int shown; // -1: none
    };
    // The picture's tag is normally the mode, as with map 5 and mode 9. Map 13 with mode 1 and map
    // 17 with mode 0 have their own pictures, and swapping the modes falls back to tags 0 and 1,
    // so both values must match. Mode 8 has no picture.
    const Case cases[] = {{13, 1, GameScene::kTagLoadingPicture13Mode1},
                          {17, 0, GameScene::kTagLoadingPicture17Mode0},
                          {13, 0, 0},
                          {17, 1, 1},
                          {5, 9, 9},
                          {5, 8, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.map) + "/" + std::to_string(c.mode));
        Cloud::MapData::SetNextMapType(c.map);
        Cloud::MapData::SetNextMode(c.mode);
        // On the first pass this runs before anything has been shown, so hiding must cope with a
        // missing screen. On later passes it clears the previous case.
        battle->HideMapLoadingScreen();
        battle->ShowMapLoadingScreen();
        pf::ColorLayer* layer = Cloud::GUIData::GetLoadingScreenLayer();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer, battle->getChildByTag(GameScene::kTagLoadingScreen));
        EXPECT_EQ(layer->getLocalZOrder(), GameScene::kZLoadingScreen);
        EXPECT_TRUE(layer->isVisible());
        pf::SceneNode* inner = layer->getChildByTag(0);
        ASSERT_NE(inner, nullptr);
        // Collects the visible pictures by tag instead of looking up the expected one, so a
        // picture left over from the previous case fails the comparison as well.
        std::vector<int> visible;
        for (pf::SceneNode* picture : inner->getChildren())
            if (picture->isVisible())
                visible.push_back(picture->getTag());
        EXPECT_EQ(visible, c.shown < 0 ? std::vector<int>{} : std::vector<int>{c.shown});
    }
    battle->HideMapLoadingScreen();
    // Hiding keeps the layer and turns it invisible, so the shared pointer can still be followed
    // while the battle lives.
    EXPECT_FALSE(Cloud::GUIData::GetLoadingScreenLayer()->isVisible());
}

TEST_F(GameSceneLifeTest, OfflineTheLoadingScreenWaitsForTheEndOfTheGame)
{
    pf::Ref<GameScene> battle(pf::Create<GameScene>());
    Cloud::NetData::SetIsOffline(true);
    // The refused states come first, because a layer once made stays in place and would spoil the
    // null check. In states 0 and 1 it must not even be created.
    for (unsigned char state : {0, 1})
    {
        Cloud::GameData::SetGameState(state);
        battle->ShowMapLoadingScreen();
        EXPECT_EQ(Cloud::GUIData::GetLoadingScreenLayer(), nullptr);
    }
    Cloud::GameData::SetGameState(3);
    battle->ShowMapLoadingScreen();
    EXPECT_NE(Cloud::GUIData::GetLoadingScreenLayer(), nullptr);
}

TEST_F(GameSceneLifeTest, TheEndFreesTheNotificationCentre)
{
    using Centre = Korvanta::Pattern::NotiCenter<InGameNotiInfo>;
    GameScene* battle = Start();
    ASSERT_NE(battle, nullptr);
    int heard = 0;
    // The observer captures nothing, so it reaches the local counter through this static pointer.
    // It is set separately below, since a static's initialiser runs once while the counter is new
    // on each run.
    static int* s_heard = nullptr;
    s_heard = &heard;
    Centre::Get()->AddObserver(1, this, [](const InGameNotiInfo&) { ++*s_heard; });
    Centre::Get()->Notify(1, InGameNotiInfo{});
    EXPECT_EQ(heard, 1);
    // The observer is still registered at this point, so the end has to free the centre without
    // waiting for observers to be removed.
    End(battle);
    EXPECT_EQ(Korvanta::Pattern::Singleton<Centre>::GetInstance(), nullptr);
}

// A freeze holds the victim's kill-feed row back until the frozen victim dies. Rows still held when the
// battle ends go with it: the shared list of held rows keeps none alive past its battle.
TEST_F(GameSceneLifeTest, RowsHeldForFrozenVictimsGoWithTheBattle)
{
    GameScene* battle = Start();
    ASSERT_NE(battle, nullptr);
    Cloud::MapData::SetMode(9);
    UserInfor& me = server.AddMe(0, 3);
    UserInfor& kept = server.AddUser(9, 1, 2);
    UserInfor& shattered = server.AddUser(10, 1, 2);
    // A held row is looked up by the killer's sequence and the victim's order. Both victims share
    // one killer, so their orders must differ.
    kept.btOrder = 6;
    shattered.btOrder = 7;
    // The hit message shows on a user's model.
    for (UserInfor* user : {&me, &kept, &shattered})
    {
        Sprite3DMergeExtend* model = Sprite3DMergeExtend::create();
        Cloud::MapData::GetLayer()->addChild(model);
        user->pCharModel = model;
    }
    SystemOfflinePacket::SetReceiveFunction(
        [battle](int tag, char* data, int length)
        {
            battle->PacketReceiveProcess(tag, data, length, static_cast<unsigned char>(data[0]), 1);
            return true;
        });
    const auto freeze = [&me](UserInfor& victim)
    {
        // Barrier and hit points are set again before each hit, so the second freeze of the same
        // victim starts from the same values as the first.
        victim.sBarrier = 0;
        victim.sHP = 20;
        SystemOfflinePacket::HitUser(me, 1, victim, pf::Float3(0.0f, 1.0f, 0.0f), 30, 5.0f, pf::Float3());
    };
    const auto held = [&me, battle](const UserInfor& victim)
    { return battle->GetReservedGameStatus(me.uUserSeq, victim.btOrder); };

    freeze(kept);
    ASSERT_TRUE(kept.bIceLocked) << "the hit message froze the victim";
    ASSERT_NE(held(kept), nullptr);
    // The reference keeps the first row alive after it is replaced. Its address therefore cannot
    // be reused for the new row, which makes the comparison below meaningful, and its count can be
    // read at the end.
    pf::Ref<pf::Widget> first(held(kept));
    // Thawed and frozen again by the same killer while the first row is held: the newer row replaces it.
    kept.uState = 0;
    // The thaw is done by hand, without a motion going through the battle, so the first row is
    // still held when the second hit arrives.
    kept.bIceLocked = false;
    freeze(kept);
    ASSERT_NE(held(kept), nullptr);
    EXPECT_NE(held(kept), first.get());
    pf::Ref<pf::Widget> second(held(kept));

    // The other victim dies frozen: its row goes into the feed.
    freeze(shattered);
    // Taken before the death, which removes the row from the held list, so the test can still ask
    // for its parent afterwards.
    pf::Ref<pf::Widget> released(held(shattered));
    ASSERT_NE(released.get(), nullptr);
    battle->OnMotion(&shattered, 16);
    EXPECT_EQ(held(shattered), nullptr);
    EXPECT_NE(released->getParent(), nullptr) << "in the feed";
    // The receive function holds a plain pointer to the battle, so it is removed before the battle
    // ends.
    SystemOfflinePacket::SetReceiveFunction(nullptr);

    End(battle);
    // Only the test holds them now.
    EXPECT_TRUE(Cloud::GUIData::GetReservedGameStatusLayouts()->empty());
    // A count of 1 is the test's own reference. A list or feed still holding the row would make it
    // 2 or more.
    EXPECT_EQ(first->referenceCount(), 1u) << "the replaced row";
    EXPECT_EQ(second->referenceCount(), 1u) << "the row still held at the end went with the battle";
    // The row outlives the feed because the test holds it, so its parent pointer must have been
    // cleared and not left aimed at a destroyed node.
    EXPECT_EQ(released->getParent(), nullptr);
    EXPECT_EQ(released->referenceCount(), 1u);
}

} // namespace

namespace
{

// With the title beneath, the start takes over the lobby's clock, the account's camera settings, the
// field items announced with the match, and refuses a party invitation still on screen.
TEST_F(GameSceneLifeTest, WithTheTitleBeneathTheStartTakesOverTheLobbysState)
{
    pf::Ref<FrameworkScene> titleHost(LobbyScene::createScene(true));
    ASSERT_NE(titleHost.get(), nullptr);
    auto* title = dynamic_cast<LobbyScene*>(titleHost->getChildByTag(0));
    ASSERT_NE(title, nullptr);
    MyClientData* account = Common::GetMyClientData();
    // Two different values, so that taking one camera setting for the other would be noticed.
    account->fCameraSpeed = 0.7f;
    account->fCameraZoomSpeed[5] = 0.3f;
    // The lobby's clock is divided by 1000 for the battle: 2500 becomes the 2.5 expected below.
    Cloud::GameData::SetLobbyGameTime(2500);
    for (std::uint16_t id : {4, 6})
    {
        // The shared list takes over the item, and the start has to free it when it empties the
        // list.
        auto* info = new DropItemInfo();
        info->usItemId = id;
        Cloud::MapData::GetDropItemInformations()->AddTail(info);
    }
    pf::SceneNode* invite = pf::SceneNode::create();
    title->addChild(invite, 0, GameScene::kTagPartyInvite);
    pf::Ref<TownScene> town(pf::Create<TownScene>());
    pf::SceneNode* townInvite = pf::SceneNode::create();
    town->addChild(townInvite, 0, TownScene::kTagPartyInvite);
    // The town is registered in shared state while a local reference owns it, so the pointer is
    // set back to null before the test ends and the town goes.
    Cloud::MapData::SetTownScene(town.get());
    Cloud::GameData::SetPartyInviteUserSequence(31);

    ASSERT_NE(Start(), nullptr);
    EXPECT_FLOAT_EQ(Cloud::GameData::GetGameTime(), 2.5f);
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraSpeed(), 0.7f);
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraZoomSpeed(5), 0.3f);
    // Announced before the map existed, the items are freed unplaced once it does.
    EXPECT_EQ(Cloud::MapData::GetDropItemInformations()->GetCount(), 0u);
    EXPECT_TRUE(Cloud::GameData::GetItemManager()->GetWaitList().empty());
    // The invitation is hidden and not removed, so the node is still a child of the town and can
    // be asked. The stored sequence goes from 31 to 0 with it.
    EXPECT_FALSE(townInvite->isVisible());
    EXPECT_EQ(Cloud::GameData::GetPartyInviteUserSequence(), 0u);
    Cloud::MapData::SetTownScene(nullptr);
}

} // namespace

namespace
{

// Counts the position reports in place of sending them, so a test can tell whether leaving asked
// for one without reading packets.
class MoveSpy : public GameScene
{
public:
    void SendMove(UserInfor&) override { ++moves; }
    int moves = 0;
};

// A dead or frozen player leaving a running freeze match reports where it stands first.
TEST_F(ReleaseGameTest, AFrozenPlayerLeavingAFreezeMatchSendsItsPositionFirst)
{
    UserInfor& me = server.AddMe(0, 4);
    struct Case
    {
        const char* name;
        unsigned char mode;
        unsigned char state;
        unsigned int motion;
        bool moves;
    };
    // A report needs mode 9, state 1 and a motion of 16 or 8192 together. The three cases that
    // expect none each break one condition: alive changes the motion, another mode the mode, and
    // after the end the state.
    const Case cases[] = {
        {"frozen", 9, 1, 8192, true},      {"dead", 9, 1, 16, true},           {"alive", 9, 1, 1, false},
        {"another mode", 1, 1, 16, false}, {"after the end", 9, 3, 16, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cloud::GameData::SetIsReleaseGame(false);
        Cloud::MapData::SetMode(c.mode);
        Cloud::GameData::SetGameState(c.state);
        me.uState = c.motion;
        // A new battle for each case, so the counter starts at 0 and the expected number is
        // exactly 1 or 0.
        pf::Ref<MoveSpy> battle(pf::Create<MoveSpy>());
        battle->ReleaseGame();
        EXPECT_EQ(battle->moves, c.moves ? 1 : 0);
        // The leave message goes out once in all the cases, whether or not a position was
        // reported.
        EXPECT_EQ(sent.TakeOpcode(61).size(), 1u);
    }
}

} // namespace
