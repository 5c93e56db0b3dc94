// The title layer: lost connections by tag and what is passed on, the error handler, the narrowing of
// the server list, the message box's buttons, the countdown, the switches and the return to the intro.
#include "Title/LobbyScene.h"

#include "App/CommonFunc.h"
#include "App/FrameworkScene.h"
#include "App/LoadingScene.h"
#include "Battle/GameScene.h"
#include "Clan/GuildMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/DevConfig.h"
#include "Common/MyClientData.h"
#include "Events/MissionMgr.h"
#include "Events/PassMgr.h"
#include "LeagueRoomWindow.h"
#include "LobbyTestNet.h"
#include "Network/ServerListMgr.h"
#include "Network/SystemOfflinePacket.h"
#include "Network/SystemPacketReceive.h"
#include "Social/KVStringFilterImpl.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilManager.h"
#include "support/LoopbackServer.h"

#include "pf/Device.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{

// Shared log of the three spies, one entry per call such as "town 2". Entries keep call order, so
// one comparison checks who was told, with which tag and in what order.
std::vector<std::string> g_passed;

// The override records the tag and does not call the base, so a test sees that the title passed
// the loss on without the real town reacting to it. The game and loading spies work the same way.
class SpyTown : public TownScene
{
public:
    void OnDisconnect(int tag) override { g_passed.push_back("town " + std::to_string(tag)); }
};
class SpyGame : public GameScene
{
public:
    void OnDisconnect(int tag) override { g_passed.push_back("game " + std::to_string(tag)); }
};
class SpyLoading : public LoadingScene
{
public:
    // The loading layer's base needs the title it was started from and a target scene. The target
    // plays no part in the spy's logging, so it is fixed to the town.
    explicit SpyLoading(CommonScene* title) : LoadingScene(title, SCENE_TOWN) {}
    void OnDisconnect(int tag) override { g_passed.push_back("loading " + std::to_string(tag)); }
};

// Puts a real title on the stage for each test and afterwards undoes the global state the tests
// touch. Much of that state is static, so whatever a test leaves set would reach the next one.
class TitleFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_passed.clear();
        rig = std::make_unique<pf::test::Rig>();
        // The list is static and decides what a lost version server (tag 7) does, so each test
        // must start with it empty.
        ServerListMgr::ResetServerList();
        host = LobbyScene::createScene(false);
        // A fatal failure here makes gtest skip the test body, while TearDown still runs.
        ASSERT_NE(host, nullptr);
        title = dynamic_cast<LobbyScene*>(host->getChildByTag(0));
        pf::Stage::Get().runWithScene(host);
        rig->Advance();
    }
    void TearDown() override
    {
        // MapData was given plain pointers, so they are cleared before the references below let
        // the spies go. The other order would leave it pointing at freed scenes for a moment.
        Cloud::MapData::SetTownScene(nullptr);
        Cloud::MapData::SetGameScene(nullptr);
        Cloud::MapData::SetLoadingScene(nullptr);
        town.reset();
        game.reset();
        loading.reset();
        if (GuildMgr* guild = GuildMgr::getInstance())
            guild->SetIsGuildMatch(false);
        // The scenes are released while the rig still stands; the socket manager and the static
        // stores follow once it is gone.
        rig.reset();
        SystemPacketReceive::ReleaseSocketManager();
        ServerListMgr::ResetServerList();
        SystemOfflinePacket::SetReceiveFunction(nullptr);
        Cloud::NetData::ResetForTest();
        LobbyScene::mailMapReleaseFree = false;
        g_passed.clear();
    }
    // Registers a spy for each scene the title can pass a loss to. The fixture's references own
    // the spies. A second call replaces them, so a test that calls this twice has to clear MapData
    // in between.
    void WithSpies()
    {
        town = pf::Ref<SpyTown>(pf::Create<SpyTown>());
        game = pf::Ref<SpyGame>(pf::Create<SpyGame>());
        loading = pf::Ref<SpyLoading>(pf::Create<SpyLoading>(title));
        Cloud::MapData::SetTownScene(town.get());
        Cloud::MapData::SetGameScene(game.get());
        Cloud::MapData::SetLoadingScene(loading.get());
    }
    // The title exposes no panel, so the presence of its OK button stands for it.
    bool PanelShown() const { return title->GetDisconnectOkButton() != nullptr; }
    // Sets just the fields that narrowing and the tests look at. The load also serves as a label
    // to recognise a server by after the list has been filtered.
    static void AddServer(std::uint8_t kind, std::uint8_t region, std::uint8_t platform,
                          std::uint16_t load = 0)
    {
        ServerInfo s;
        s.btKind = kind;
        s.btRegion = region;
        s.btPlatform = platform;
        s.wLoad = load;
        ServerListMgr::AddServer(s);
    }

    std::unique_ptr<pf::test::Rig> rig;
    // Plain pointers into the scene tree, not owned here. Once a test returns to the intro the old
    // title is freed, so such tests look up the fresh one through PeekLobbyScene.
    FrameworkScene* host = nullptr;
    LobbyScene* title = nullptr;
    pf::Ref<SpyTown> town;
    pf::Ref<SpyGame> game;
    pf::Ref<SpyLoading> loading;
};

// ---- Lost connections by tag ----

struct DisconnectCase
{
    // Becomes the end of the test's name through the generator below, so it must be unique in the
    // table and made of characters gtest accepts in names.
    const char* name;
    // Used twice: as the selected connection before the loss and as the connection reported lost.
    int tag;
    bool clanMatch;
    bool serversListed;
    bool panel;
    // True expects all three scenes to be told, false expects none of them to be; no row expects a
    // part.
    bool passedOn;
    int netTagAfter; // -1: unchanged
    // Seen as a scene change waiting on the stage right after the call, as no frame runs in
    // between.
    bool leavesForIntro;
};

// gtest finds this by argument lookup and prints the row's name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const DisconnectCase& c, std::ostream* os)
{
    *os << c.name;
}

// Takes the parameter interface alone because TitleFixture already derives from Test;
// TestWithParam would bring in Test a second time.
class DisconnectTest : public TitleFixture, public ::testing::WithParamInterface<DisconnectCase>
{
};

TEST_P(DisconnectTest, ActsByTagAndPassesOn)
{
    const DisconnectCase& c = GetParam();
    WithSpies();
    // Set in both directions, so a row does not depend on the flag's earlier value. It turns tag 2
    // from a panel into a return to the intro.
    GuildMgr::getInstance()->SetIsGuildMatch(c.clanMatch);
    if (c.serversListed)
        AddServer(3, 4, 1);
    // Starting from the lost tag makes the fallback visible: after tag 4 the selection must have
    // moved from 4 to 2.
    Cloud::NetData::SetSelectedNetTag(c.tag);
    title->ShowLoadingPopup();

    title->OnDisconnect(c.tag);

    EXPECT_EQ(PanelShown(), c.panel);
    const std::vector<std::string> passed = {
        "loading " + std::to_string(c.tag), "game " + std::to_string(c.tag), "town " + std::to_string(c.tag)};
    // The order counts too: loading first, then game, then town. For tag 3 the log must read
    // "loading 3", "game 3", "town 3".
    EXPECT_EQ(g_passed, c.passedOn ? passed : std::vector<std::string>{});
    if (c.netTagAfter >= 0)
    {
        EXPECT_EQ(Cloud::NetData::GetSelectedNetTag(), c.netTagAfter);
    }
    EXPECT_EQ(pf::Stage::Get().hasPendingChange(), c.leavesForIntro);
}

// Tags 4, 5 and 8 fall back to connection 2 quietly, with no panel and nothing passed on. Tag 7
// shows the panel while no server is listed and does nothing visible once one is. Tags 1 and 12
// are just passed on.
INSTANTIATE_TEST_SUITE_P(
    Table, DisconnectTest,
    ::testing::Values(DisconnectCase{"GameServer", 2, false, false, true, true, -1, false},
                      DisconnectCase{"GameServerInClanMatch", 2, true, false, false, true, -1, true},
                      DisconnectCase{"Tag3", 3, false, false, true, true, -1, false},
                      DisconnectCase{"ClanMatchServer", 4, false, false, false, false, 2, false},
                      DisconnectCase{"BattleRoyalServer", 5, false, false, false, false, 2, false},
                      DisconnectCase{"VersionBeforeTheList", 7, false, false, true, true, -1, false},
                      DisconnectCase{"VersionAfterTheList", 7, false, true, false, false, -1, false},
                      DisconnectCase{"LeagueServer", 8, false, false, false, false, 2, false},
                      DisconnectCase{"LeagueProbe", 12, false, false, false, true, -1, false},
                      DisconnectCase{"Other", 1, false, false, false, true, -1, false}),
    [](const ::testing::TestParamInfo<DisconnectCase>& info) { return std::string(info.param.name); });

// A lost league server closes an open setting room as a window and covers the town while it goes
// back to the game server; a room already closed is left as it is.
TEST_F(TitleFixture, ALostLeagueServerClosesAnOpenSettingRoom)
{
    // Both passes share one fixture. Each gets a new town from WithSpies, so a loading popup
    // raised in the first pass cannot be counted in the second.
    for (bool open : {true, false})
    {
        SCOPED_TRACE(open);
        WithSpies();
        // Restarted in each pass as the reference point. Opening and closing the room beforehand
        // leave it alone, as the closed pass still ends on it, so the change of music comes from
        // the lost connection.
        pf::AudioRecorder::Get().PlayMusic("BGM_Town.ogg", true);
        lobbytest::LeagueRoomWindow* room = lobbytest::LeagueRoomWindow::openUI(town.get());
        ASSERT_NE(room, nullptr);
        if (!open)
            room->closeUISelf(town.get());
        // Read after the manual close, so that close is not counted. The open room must then add
        // exactly one and the closed room none.
        const int closesBefore = room->closes;
        Cloud::NetData::SetSelectedNetTag(8);

        title->OnDisconnect(8);

        EXPECT_FALSE(room->isVisible());
        EXPECT_FALSE(room->isOpenedFlag());
        EXPECT_EQ(room->closes, closesBefore + (open ? 1 : 0));
        EXPECT_EQ(town->GetLoadingPopup() != nullptr, open);
        EXPECT_EQ(pf::AudioRecorder::Get().CurrentMusic(), open ? "BGM_Park01.ogg" : "BGM_Town.ogg");
        // The fallback to the game server does not depend on the room: it is expected in both
        // passes.
        EXPECT_EQ(Cloud::NetData::GetSelectedNetTag(), 2);
        // The next WithSpies call drops these spies, so MapData must let go of them first.
        Cloud::MapData::SetTownScene(nullptr);
        Cloud::MapData::SetGameScene(nullptr);
        Cloud::MapData::SetLoadingScene(nullptr);
    }
}

TEST_F(TitleFixture, TheVersionRetryReconnects)
{
    // No server is listed in this test, so tag 7 takes the branch that shows the panel.
    title->OnDisconnect(7);
    ASSERT_TRUE(PanelShown());
    // Fixes the state before the tap: not connected and no socket manager. Both must then come
    // from the OK button, not from the loss itself.
    EXPECT_FALSE(Cloud::NetData::GetIsConnect());
    EXPECT_EQ(Cloud::NetData::GetTCPSocketManager(), nullptr);
    rig->Tap(title->GetDisconnectOkButton());
    EXPECT_NE(Cloud::NetData::GetTCPSocketManager(), nullptr);
    EXPECT_TRUE(Cloud::NetData::GetIsConnect());
}

TEST_F(TitleFixture, OnlyTheLostConnectionErrorActsAsTagOne)
{
    WithSpies();
    // The second argument is 1 in both calls, so the error code alone decides. 22 reaches no
    // scene; 131 is passed on in the same order as a lost connection with tag 1.
    title->OnError(std::uint64_t{22}, 1);
    EXPECT_TRUE(g_passed.empty());
    title->OnError(std::uint64_t{131}, 1);
    EXPECT_EQ(g_passed, (std::vector<std::string>{"loading 1", "game 1", "town 1"}));
}

// ---- A lost connection while a loading screen runs ----

TEST_F(TitleFixture, ALostConnectionDuringALoadingScreenShowsThePanelThereAndItsOkReachesAFreshTitle)
{
    FrameworkScene* loadingHost = LoadingScene::createScene(title, SCENE_TOWN);
    ASSERT_NE(loadingHost, nullptr);
    auto* running = dynamic_cast<LoadingScene*>(loadingHost->getChildByTag(0));
    // A real loading layer is registered instead of the spy, so the tag passed on by the title
    // runs its own handling and can raise its panel.
    Cloud::MapData::SetLoadingScene(running);
    // Pushed, not replaced: the title stays beneath and is still alive to receive the loss.
    pf::Stage::Get().pushScene(loadingHost);
    rig->Advance();
    ASSERT_EQ(pf::Stage::Get().getRunningScene(), loadingHost);

    title->OnDisconnect(2);
    // The panel must appear once, on the screen the player sees. In the table's tag 2 row the
    // loading spy is registered but not on the stage, and there the title shows the panel itself.
    EXPECT_EQ(title->GetDisconnectOkButton(), nullptr);
    ASSERT_NE(running->GetDisconnectOkButton(), nullptr);
    EXPECT_TRUE(running->IsDisconnected());

    title->setName("the title that left"); // the fresh title may take the freed one's address
    rig->Tap(running->GetDisconnectOkButton());
    rig->AdvanceFrames(3);
    LobbyScene* fresh = Common::PeekLobbyScene();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->getName(), "the title that left");
    // Finding a fresh title is not enough: it must also be the layer of the running scene, so the
    // loading screen no longer covers it.
    auto* runningHost = dynamic_cast<FrameworkScene*>(pf::Stage::Get().getRunningScene());
    ASSERT_NE(runningHost, nullptr);
    EXPECT_EQ(runningHost->GetLayer(), fresh);
}

// ---- Back to the intro ----

class BackToIntroTest : public TitleFixture
{
protected:
    static constexpr const char* kOldTitle = "the title that left";

    // The stores an old title must hand over, made before it leaves.
    void MakeOldStores()
    {
        // The old title is freed before the fresh one is made, which may take its address: a name
        // tells the two apart where the pointer cannot.
        title->setName(kOldTitle);
        // Called for its side effect: the store has to exist before the title leaves, or its
        // absence afterwards would prove nothing.
        PassMgr::GetInstance();
        // The town's name input may have made the filter already.
        KVStringFilterImpl::Release();
        KVStringFilterImpl::SetInstance(new KVStringFilterImpl());
    }
    // After the switch: the fresh title and what it made stand.
    void ExpectFreshTitleStands()
    {
        // The fatal checks here end just this helper, not the calling test, so callers make it
        // their last step.
        LobbyScene* fresh = Common::PeekLobbyScene();
        ASSERT_NE(fresh, nullptr);
        ASSERT_NE(fresh->getName(), kOldTitle);
        // Asked before GetInstance, so that the getter cannot be what supplies the manager.
        ASSERT_TRUE(MissionMgr::HasInstance());
        MissionMgr* mission = MissionMgr::GetInstance();
        // A copy taken while the old title may still be going away. It is compared again below, so
        // a late release by the old title that emptied or replaced the five managers would show.
        const auto managers = Cloud::GameData::GetCommonManagers();
        ASSERT_EQ(managers.size(), 5u);
        // Stands for a filter made under the fresh title. The old title's teardown must not take
        // it along, although both titles reach it through the same static slot.
        KVStringFilterImpl::SetInstance(new KVStringFilterImpl());
        KVStringFilterImpl* filter = KVStringFilterImpl::GetInstance();
        // Let the old title go.
        rig->AdvanceFrames(3);
        EXPECT_EQ(Common::PeekLobbyScene(), fresh);
        EXPECT_EQ(MissionMgr::GetInstance(), mission);
        EXPECT_EQ(Cloud::GameData::GetCommonManagers(), managers);
        EXPECT_EQ(KVStringFilterImpl::GetInstance(), filter);
        EXPECT_EQ(pf::AudioRecorder::Get().CurrentMusic(), "intro.mp3");
        EXPECT_TRUE(pf::AudioRecorder::Get().MusicStarted());
        // The return switches event handling off while it is under way, so the fresh title has to
        // end with it on again or no input would arrive.
        EXPECT_TRUE(pf::EventRouter::Get().isEnabled());
    }
};

TEST_F(BackToIntroTest, FromTheTitle)
{
    MakeOldStores();
    title->BackToIntro(nullptr);
    // Checked before any frame runs: input stops and the managers are released within the call
    // itself, not during the later switch.
    EXPECT_FALSE(pf::EventRouter::Get().isEnabled());
    EXPECT_TRUE(Cloud::GameData::GetCommonManagers().empty());
    rig->AdvanceFrames(2);
    EXPECT_FALSE(PassMgr::HasInstance()); // the old title's store went with it
    ExpectFreshTitleStands();
}

TEST_F(BackToIntroTest, UnderATown)
{
    FrameworkScene* townHost = TownScene::createScene();
    ASSERT_NE(townHost, nullptr);
    // The town lies on top of the title, so the return has to clear a stack of two scenes and not
    // just replace the running one.
    pf::Stage::Get().pushScene(townHost);
    rig->Advance();
    ASSERT_NE(Cloud::MapData::GetTownScene(), nullptr);
    MakeOldStores();
    title->BackToIntro(nullptr);
    rig->AdvanceFrames(2);
    // The test does not clear this pointer itself, so leaving the town must have done it.
    EXPECT_EQ(Cloud::MapData::GetTownScene(), nullptr);
    ExpectFreshTitleStands();
}

// The server-ended notice leaves over a live battle: the battle stops stepping before the managers
// it steps on are released, and stays still until the loading scene replaces it.
TEST_F(BackToIntroTest, OverALiveBattle)
{
    // The battle is registered but not put on the stage. The local reference keeps it alive, so
    // its paused state can still be read after the call.
    pf::Ref<GameScene> battle(pf::Create<GameScene>());
    Cloud::MapData::SetGameScene(battle.get());
    MakeOldStores();
    ASSERT_FALSE(battle->isPaused());
    title->BackToIntro(nullptr);
    EXPECT_TRUE(battle->isPaused());
    EXPECT_TRUE(Cloud::GameData::GetCommonManagers().empty());
    // Taken out of MapData before the frames run, so the rest of the switch goes on without this
    // battle.
    Cloud::MapData::SetGameScene(nullptr);
    rig->AdvanceFrames(2);
    ExpectFreshTitleStands();
}

TEST_F(BackToIntroTest, InsideAClanMatchDisconnectItRunsOnce)
{
    // A real connection is needed: without one, disconnecting would report nothing and the nested
    // call would not happen.
    testsupport::LoopbackServer server;
    ASSERT_TRUE(server.IsListening());
    GuildMgr::getInstance()->SetIsGuildMatch(true);
    SystemPacketReceive::CreateSocketManager();
    TCPSocketManager* manager = Cloud::NetData::GetTCPSocketManager();
    std::vector<int> disconnects;
    // Sends the report to the host scene, which leads back into the title. The list is captured by
    // reference and counts how often the manager reports.
    manager->m_fnDisconnect = [this, &disconnects](int tag)
    {
        disconnects.push_back(tag);
        host->OnDisconnect(tag);
    };
    ASSERT_TRUE(lobbytest::ConnectLoopback(server, 2));
    MakeOldStores();

    // In a clan match tag 2 starts the return to the intro. That disconnects every connection,
    // which reports tag 2 again while the first call is still running; the log holds one entry
    // because the outer call goes straight to the title.
    title->OnDisconnect(2);
    // Disconnecting every connection reported tag 2 back into the title, which was already leaving;
    // the manager that was reporting is still there.
    EXPECT_EQ(disconnects, std::vector<int>{2});
    EXPECT_EQ(Cloud::NetData::GetTCPSocketManager(), manager);
    title->BackToIntro(nullptr); // a second call does nothing
    rig->AdvanceFrames(2);
    // The manager is released in a later frame, once its own callback has returned. Deleting it
    // inside the callback would pull it away from under the running code.
    EXPECT_EQ(Cloud::NetData::GetTCPSocketManager(), nullptr);
    ExpectFreshTitleStands();
}

// ---- Narrowing the server list ----

TEST(ServerNarrowing, DevicePlatformAgainstPlatformGroup)
{
    // Rows: device platform 0-5; columns: platform group 0-3.
    const bool kept[6][4] = {
        {true, true, false, false},  {false, false, true, false}, {false, false, false, true},
        {false, true, false, false}, {false, true, false, false}, {false, true, false, false},
    };
    // Walks all 24 pairs. Device 0 keeps groups 0 and 1, device 1 keeps group 2, device 2 keeps
    // group 3, and devices 3 to 5 keep group 1. The group is cast for the message because a
    // uint8_t would print as a character.
    for (int device = 0; device < 6; ++device)
        for (std::uint8_t group = 0; group < 4; ++group)
            EXPECT_EQ(LobbyScene::IsServerForPlatform(device, group), kept[device][group])
                << "device " << device << " group " << int(group);
    EXPECT_TRUE(LobbyScene::IsServerForPlatform(pf::DeviceInfo::kOtherTargetPlatform, 3));
}

TEST_F(TitleFixture, NarrowingKeepsTheDevicesServersInOrderUnlessCrossPlatform)
{
    // Four servers with different loads, so the survivors and their order can be read from the
    // loads alone.
    AddServer(3, 4, 1, 10);
    AddServer(3, 5, 2, 20);
    AddServer(3, 6, 1, 30);
    AddServer(3, 7, 3, 40);
    // With cross-platform matching on, the call must leave the list whole, so the same four
    // servers serve the second half.
    Cloud::NetData::SetCrossPlatformMatchFlag(1);
    LobbyScene::ResetCrossFlatformChannelServerList();
    EXPECT_EQ(ServerListMgr::GetServerCount(), 4u);

    Cloud::NetData::SetCrossPlatformMatchFlag(0);
    // States the platform the expected result rests on: device 3 keeps group 1, so the servers
    // with loads 10 and 30 stay and those with 20 and 40 go.
    ASSERT_EQ(pf::DeviceInfo::Get().TargetPlatform(), 3);
    LobbyScene::ResetCrossFlatformChannelServerList();
    std::vector<ServerInfo> servers;
    ServerListMgr::CopyServerList(servers);
    ASSERT_EQ(servers.size(), 2u);
    EXPECT_EQ(servers[0].wLoad, 10);
    EXPECT_EQ(servers[1].wLoad, 30);
}

// ---- Switches ----

TEST_F(TitleFixture, SwitchesGuardTheirKindsAndTheRunningBattle)
{
    // A value cast from outside the kinds StartTown accepts must be ignored and queue no scene
    // change.
    title->StartTown(static_cast<eSceneType>(7));
    EXPECT_FALSE(pf::Stage::Get().hasPendingChange());

    pf::Ref<SpyGame> battle(pf::Create<SpyGame>());
    // A registered battle is enough to make StartGame do nothing; it need not be running on the
    // stage.
    Cloud::MapData::SetGameScene(battle.get());
    title->StartGame(nullptr);
    EXPECT_FALSE(pf::Stage::Get().hasPendingChange());
    Cloud::MapData::SetGameScene(nullptr);

    title->StartTown(SCENE_TOWN);
    EXPECT_TRUE(pf::Stage::Get().hasPendingChange());
    // The loading scene is registered during the call, before a frame has run.
    ASSERT_NE(Cloud::MapData::GetLoadingScene(), nullptr);
    EXPECT_EQ(Cloud::MapData::GetLoadingScene()->GetLoadingKind(), LoadingScene::LOADING_TITLE_TO_TOWN);
}

TEST_F(TitleFixture, TheTownIsReachedThroughTheLoadingScreenWithoutALookupLine)
{
    title->StartTown(SCENE_TOWN);
    // Asks for two things: the town is registered and it is the layer of the running scene. A
    // registered town alone could still be waiting behind the loading screen.
    const auto townRuns = []
    {
        TownScene* town = Cloud::MapData::GetTownScene();
        return town && pf::Stage::Get().getRunningScene()->getChildByTag(0) == town;
    };
    // The limit of 600 steps turns a loading screen that does not finish into a failed check
    // instead of an endless loop.
    for (int i = 0; i < 600 && !townRuns(); ++i)
        rig->Advance();
    ASSERT_TRUE(townRuns());
    rig->AdvanceFrames(3);
    ASSERT_NE(TownScene::mediator, nullptr);
    EXPECT_TRUE(TownScene::mediator->GetValidUI<IUserInterface>(UITag::Town::UILobbyHUD)->HasInitialized());
    // A failed interface lookup leaves an assert line in the log even when the town appears. The
    // first line is read for the message just when the check fails, so an empty list is not
    // touched.
    const auto asserts = rig->Log().Lines(pf::LogPriority::Error, pf::kAssertTag);
    EXPECT_TRUE(asserts.empty()) << asserts.front();
}

TEST_F(TitleFixture, OnlineStartGamePopsATownOnlyWhenOneExists)
{
    Cloud::GameData::SetIsTutorial(false);
    // Taken before the start. With no town there is nothing to pop, so the loading scene adds one
    // level; a pop would have removed the title.
    const std::size_t depth = pf::Stage::Get().getStackDepth();
    title->StartGame(nullptr);
    rig->Advance();
    // Pushed on the title: the title itself stays beneath.
    EXPECT_EQ(pf::Stage::Get().getStackDepth(), depth + 1);
    ASSERT_NE(Cloud::MapData::GetLoadingScene(), nullptr);
    EXPECT_EQ(Cloud::MapData::GetLoadingScene()->GetLoadingKind(), LoadingScene::LOADING_TITLE_TO_GAME);
}

TEST_F(TitleFixture, TheOfflineBattleStartsWithoutALoadingScreen)
{
    Cloud::GameData::SetIsTutorial(false);
    title->StartGame_Offline();
    EXPECT_TRUE(Cloud::NetData::GetIsOffline());
    EXPECT_TRUE(Cloud::GameData::GetIsSingle());
    // With no developer settings given, map and mode are both 12 and the hero is 1.
    EXPECT_EQ(Cloud::MapData::GetMapType(), 12);
    EXPECT_EQ(Cloud::MapData::GetMode(), 12);
    EXPECT_EQ(Cloud::MapData::GetStageType(), 1);
    EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), 1);
    // Checked with no frame run in between: the battle is built inside the call, and no loading
    // scene is registered.
    EXPECT_NE(Cloud::MapData::GetGameScene(), nullptr);
    EXPECT_EQ(Cloud::MapData::GetLoadingScene(), nullptr);
}

// The developer's start hero is the local player's hero: the offline server lists the player with it.
TEST_F(TitleFixture, TheOfflineStartHeroIsTheAccountsCurrentHero)
{
    DevConfig::iniFile.sections["Default"][DevConfig::kKeyOfflineStartCharacter] = "5";
    Cloud::GameData::SetIsTutorial(false);
    title->StartGame_Offline();
    // The settings are static and are read during the start, so they are cleared at once. The
    // checks below then rest on what the start stored.
    DevConfig::iniFile.clear();
    EXPECT_EQ(Common::GetMyClientData()->btCurrentChar, 5);
    EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), 5);

    std::vector<std::vector<std::uint8_t>> sent;
    // Stands in for the client's receiver and copies each packet, so the bytes can be examined
    // after the send has returned.
    SystemOfflinePacket::SetReceiveFunction(
        [&sent](int, char* data, int length)
        {
            sent.emplace_back(data, data + length);
            return true;
        });
    SystemOfflinePacket::SendLastFieldUserList();
    ASSERT_EQ(sent.size(), 1u);
    // Opcode 7, the count, then the player: user sequence (4), kind, team, two bytes, hero.
    ASSERT_GT(sent[0].size(), 10u);
    // With a one-byte count at offset 1, the sequence fills 2 to 5, the kind is at 6, the team at
    // 7, two bytes follow at 8 and 9, and the hero is at 10.
    EXPECT_EQ(sent[0][0], 7);
    EXPECT_EQ(sent[0][6], 1) << "the player comes first";
    EXPECT_EQ(sent[0][10], 5);
}

// The offline start on its own (a battle standing already keeps StartGame from building one, which
// would reset the stores itself): the developer settings' map, mode and hero, and the match state
// of the last game cleared.
TEST_F(TitleFixture, TheOfflineStartTakesTheDeveloperSettingsAndClearsTheMatchState)
{
    auto& settings = DevConfig::iniFile.sections["Default"];
    settings[DevConfig::kKeyOfflineStartCharacter] = "7";
    settings[DevConfig::kKeyOfflineStartMap] = "3";
    settings[DevConfig::kKeyOfflineStartMapMode] = "5";
    pf::Ref<SpyGame> battle(pf::Create<SpyGame>());
    Cloud::MapData::SetGameScene(battle.get());
    namespace G = Cloud::GameData;
    // Every value is first set away from what the start should leave, so a field the start forgot
    // would keep its old value and fail below.
    G::SetLobbyGameTime(9);
    G::SetLobbySnailGameTime(8);
    G::SetIsSingle(false);
    G::SetIsUseCustomTeam(true);
    G::SetIsTutorial(true);
    G::SetSarnPoint(3);
    G::SetTormoPoint(4);
    G::SetSnailSarnPoint(5);
    G::SetSnailTormoPoint(6);
    G::SetGameState(2);
    // Gives each slot its own value: snail points 10 and 11, and user indexes from 100 (team 0,
    // can 0) to 107 (team 1, can 3). None is zero, so each slot has to be cleared on its own.
    for (unsigned char team = 0; team < 2; ++team)
    {
        G::SetSnailHP(team, static_cast<short>(10 + team));
        for (unsigned char can = 0; can < 4; ++can)
            G::SetSarnCanHasUserIndex(team, can, 100u + team * 4 + can);
    }
    G::SetIsVisibleSnail(true);
    G::SetIsCharacterTormoBottleTouched(true);
    G::SetIsCharacterSarnBottleTouched(true);
    G::SetBottleFillPoint(7);

    title->StartGame_Offline();
    // The local battle is released at the end of the test, so MapData must not keep its pointer.
    Cloud::MapData::SetGameScene(nullptr);
    DevConfig::iniFile.clear();

    EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), 7);
    EXPECT_EQ(Cloud::MapData::GetMapType(), 3);
    EXPECT_EQ(Cloud::MapData::GetMode(), 5);
    EXPECT_EQ(Cloud::MapData::GetStageType(), 1);
    EXPECT_TRUE(Cloud::NetData::GetIsOffline());
    EXPECT_EQ(G::GetLobbyGameTime(), 0u);
    EXPECT_EQ(G::GetLobbySnailGameTime(), 0u);
    EXPECT_TRUE(G::GetIsSingle());
    EXPECT_FALSE(G::GetIsUseCustomTeam());
    EXPECT_FALSE(G::GetIsTutorial());
    EXPECT_EQ(G::GetSarnPoint(), 0);
    EXPECT_EQ(G::GetTormoPoint(), 0);
    EXPECT_EQ(G::GetSnailSarnPoint(), 0);
    EXPECT_EQ(G::GetSnailTormoPoint(), 0);
    EXPECT_EQ(G::GetGameState(), 0);
    // Visits the same two teams and four cans as the setup. The casts make the indexes print as
    // numbers, since an unsigned char would print as a character.
    for (unsigned char team = 0; team < 2; ++team)
    {
        EXPECT_EQ(G::GetSnailHP(team), 0) << int(team);
        for (unsigned char can = 0; can < 4; ++can)
            EXPECT_EQ(G::GetSarnCanHasUserIndex(team, can), 0u) << int(team) << " " << int(can);
    }
    EXPECT_FALSE(G::GetIsVisibleSnail());
    EXPECT_FALSE(G::GetIsCharacterTormoBottleTouched());
    EXPECT_FALSE(G::GetIsCharacterSarnBottleTouched());
    EXPECT_EQ(G::GetBottleFillPoint(), 0);
}

} // namespace
