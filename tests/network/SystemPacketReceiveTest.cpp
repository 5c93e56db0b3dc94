/*
 * Runs the client's connection layer against a loopback server in the same process, then checks
 * the static NetData values it leans on. Connect calls put a request into the socket manager, and
 * UpdateSocketManager, called once per frame, does the connecting, receiving and keep-alive and
 * reports through callbacks. Since both ends share one thread, the tests step client and server in
 * turn, in loops with an upper limit. Manager, flags and server list are static, so the fixture
 * resets them around each test.
 */
#include "Network/SystemPacketReceive.h"
#include "Cloud/GameData.h"
#include "Cloud/NetData.h"
#include "Network/ServerListMgr.h"
#include "Network/SystemPacketSend.h"
#include "support/ServerCodec.h"

#include "support/LoopbackServer.h"
#include "support/TempDir.h"

#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Net.h"
#include "pf/Prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// Stands in for the hosting scene the callbacks are bound to.
struct FakeScene
{
    // The callbacks record and check nothing, so a test can first run many frames and then look at
    // what arrived, in order.
    void OnConnect(int tag, bool ok) { connects.push_back({tag, ok}); }
    void OnDisconnect(int tag) { disconnects.push_back(tag); }
    void OnError(std::int32_t, std::int32_t, const std::string&) { ++errors; }
    void OnReceive(int tag, const char* data, int length)
    {
        // Copies the bytes, so they can be compared later no matter what becomes of the manager's
        // buffer.
        receives.push_back({tag, std::vector<std::uint8_t>(data, data + length)});
    }
    std::vector<std::pair<int, bool>> connects;
    std::vector<int> disconnects;
    std::vector<std::pair<int, std::vector<std::uint8_t>>> receives;
    int errors = 0;
};

class SystemPacketReceiveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Ok());
        // With a fake clock, time moves when a test advances it, so the keep-alive can be made due
        // without waiting.
        pf::Clock::Get().SetFake(true);
        // The settings written by a game server connection land in the temporary directory, not
        // among real ones.
        pf::Files::Get().SetWritableDir(m_dir.Path());
        Cloud::NetData::ResetForTest();
        ServerListMgr::ResetServerList();
        // The version connection goes to a port just found closed, never to whatever listens on
        // the machine's version port.
        testsupport::LoopbackServer probe;
        ASSERT_TRUE(probe.IsListening());
        // While it listened, the probe held a port chosen for it. Once closed, that port refuses
        // connections, which gives the version connection a quick and repeatable failure.
        probe.StopListening();
        SystemPacketReceive::SetVersionPortForTest(probe.Port());
    }
    void TearDown() override
    {
        SystemPacketReceive::SetVersionPortForTest(0);
        // Released before NetData is reset, because NetData holds the pointer to the manager.
        SystemPacketReceive::ReleaseSocketManager();
        Cloud::NetData::ResetForTest();
        ServerListMgr::ResetServerList();
    }
    // Asked for anew at each use: CreateSocketManager replaces the object, so a pointer kept from
    // before may be dead.
    TCPSocketManager* Manager() { return Cloud::NetData::GetTCPSocketManager(); }

    // Declared before the runtime and therefore destroyed after it, so the directory is still
    // there while the runtime shuts down.
    testsupport::TempDir m_dir{"netprefs"};
    testsupport::FreshRuntime m_runtime;
};

TEST_F(SystemPacketReceiveTest, CreateReplacesAndReleaseClears)
{
    SystemPacketReceive::CreateSocketManager();
    TCPSocketManager* first = Manager();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TCPSocketManager::mSingleton, first);
    // The new pointer is not compared with the first, since freed memory can be handed out again
    // at the same address. What must hold is that NetData and mSingleton agree on it.
    SystemPacketReceive::CreateSocketManager();
    EXPECT_NE(Manager(), nullptr);
    EXPECT_EQ(TCPSocketManager::mSingleton, Manager());
    SystemPacketReceive::ReleaseSocketManager();
    EXPECT_EQ(Manager(), nullptr);
    EXPECT_EQ(TCPSocketManager::mSingleton, nullptr);
    // Releasing twice and updating without a manager both have to be harmless.
    SystemPacketReceive::ReleaseSocketManager(); // nothing to release
    SystemPacketReceive::UpdateSocketManager(0.1f);
}

TEST_F(SystemPacketReceiveTest, VersionConnectionIsRequestedOnceAndBindsTheScene)
{
    SystemPacketReceive::CreateSocketManager();
    // An old entry, to show that asking for the version server empties the list. Servers have to
    // be added after that call, not before.
    ServerListMgr::AddServer(ServerInfo());
    FakeScene scene;
    SystemPacketReceive::ConnectToVersionServer(&scene);
    SystemPacketReceive::ConnectToVersionServer(&scene);
    EXPECT_EQ(Manager()->GetRequestCount(), 1u);
    // Already true after the request, although no connection has been tried yet.
    EXPECT_TRUE(Cloud::NetData::GetIsConnect());
    EXPECT_EQ(ServerListMgr::GetServerCount(), 0u);

    // While the skip flag is up nothing is tried.
    Cloud::NetData::SetIsSkipUpdate(true);
    SystemPacketReceive::UpdateSocketManager(0.1f);
    EXPECT_TRUE(scene.connects.empty());
    Cloud::NetData::SetIsSkipUpdate(false);
    SystemPacketReceive::UpdateSocketManager(0.1f);
    ASSERT_FALSE(scene.connects.empty());
    // Tag 7 is the version connection. The port is closed, so the scene hears of a failure; just
    // the tag is checked here.
    EXPECT_EQ(scene.connects[0].first, 7);
}

TEST_F(SystemPacketReceiveTest, OfflineRequestsNothing)
{
    SystemPacketReceive::CreateSocketManager();
    Cloud::NetData::SetIsOffline(true);
    FakeScene scene;
    SystemPacketReceive::ConnectToVersionServer(&scene);
    EXPECT_EQ(Manager()->GetRequestCount(), 0u);
    EXPECT_FALSE(Cloud::NetData::GetIsConnect());
    // An open record, so that the refusal can only be due to offline play.
    ServerInfo open;
    open.btKind = 3;
    ServerListMgr::AddServer(open);
    EXPECT_FALSE(SystemPacketReceive::ConnectToGameServer(0));
}

TEST_F(SystemPacketReceiveTest, GameServerConnectionFromTheChosenRecord)
{
    testsupport::LoopbackServer server;
    ASSERT_TRUE(server.IsListening());
    SystemPacketReceive::CreateSocketManager();
    FakeScene scene;
    // Called for its side effect of binding the scene's callbacks. The version connection itself
    // is then dropped, so it does not mix with the game server's.
    SystemPacketReceive::ConnectToVersionServer(&scene);
    Manager()->removeSocket(7);

    ServerInfo closedSlot;
    closedSlot.btKind = 2;
    ServerListMgr::AddServer(closedSlot);
    ServerInfo open;
    open.btKind = 3;
    open.btId = 1;
    open.btRegion = 8;
    open.dwAddress = 0x7F000001;
    open.wPort = static_cast<std::uint16_t>(server.Port());
    ServerListMgr::AddServer(open);

    // Index 0 is the slot of kind 2, which must be refused even though an open server follows it.
    Cloud::NetData::SetSelectServerIndex(0);
    EXPECT_FALSE(SystemPacketReceive::ConnectToGameServer());
    Cloud::NetData::SetSelectServerIndex(1);
    ASSERT_TRUE(SystemPacketReceive::ConnectToGameServer());
    EXPECT_EQ(pf::Prefs::Get().GetInt("Reg", 0), 8);
    // The first check could be met from memory; after the reload the region must have come from
    // the file.
    pf::Prefs::Get().ReloadFromDisk();
    EXPECT_EQ(pf::Prefs::Get().GetInt("Reg", 0), 8);

    bool up = false;
    // A connection needs several steps on both sides: the client starts it, the server accepts it,
    // and a later update notices that it is up. The limit turns a hang into a failed test.
    for (int i = 0; i < 5000 && !up; ++i)
    {
        SystemPacketReceive::UpdateSocketManager(0.1f);
        server.Accept();
        for (auto& c : scene.connects)
            up = up || (c.first == 2 && c.second);
    }
    ASSERT_TRUE(up);
    // The loop may already have accepted the client, so either a new one now or one counted
    // earlier will do.
    ASSERT_TRUE(server.Accept() || server.ClientCount() > 0);

    // Ordinary sends go to the selected connection, the default being the game server.
    const std::uint8_t body[] = {4};
    Manager()->GetSendManager().Add(body, 1);
    EXPECT_TRUE(SystemPacketSend::SendPacket());
    // One body byte travels in a frame of 9 bytes, so decoding waits until that many have arrived.
    for (int i = 0; i < 5000 && server.Received(0).size() < 9; ++i)
        server.Pump(0);
    auto frames = servercodec::DecodeStream(server.Received(0));
    ASSERT_TRUE(frames.has_value());
    ASSERT_EQ(frames->size(), 1u);
    EXPECT_EQ((*frames)[0].body, std::vector<std::uint8_t>{4});

    // And the scene hears the server.
    ASSERT_TRUE(server.Send(servercodec::MakeFrame({1, 2, 3}, 1)));
    // A frame may take more than one update to arrive and be handed to the scene.
    for (int i = 0; i < 5000 && scene.receives.empty(); ++i)
        SystemPacketReceive::UpdateSocketManager(0.1f);
    ASSERT_EQ(scene.receives.size(), 1u);
    EXPECT_EQ(scene.receives[0].second, (std::vector<std::uint8_t>{1, 2, 3}));
}

// Where the game connection goes: the listed server, or the developer host on port 17001 in test
// mode. The connect is refused at once, so only the address it was aimed at is seen.
sockaddr_in g_connectTo;
// Globals, because the replacement below is installed as a plain function pointer and has nowhere
// else to keep what it saw.
int g_connectCalls = 0;
int RefusingConnect(int, const sockaddr* addr, socklen_t len)
{
    // Copies no more than fits, so a longer address structure cannot write past g_connectTo.
    std::memcpy(&g_connectTo, addr, std::min<std::size_t>(len, sizeof g_connectTo));
    ++g_connectCalls;
    // A failed connect returns -1 and leaves its reason in errno; this reason ends the attempt at
    // once instead of leaving it pending.
    errno = ECONNREFUSED;
    return -1;
}

struct GameServerRouteCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool testMode;
    const char* devHost;
    const char* address;
    int port;
};

// Parameterized for the routing cases but also used by plain TEST_F tests. Those must not call
// GetParam, which has a value in TEST_P tests only.
class GameServerRouteTest : public SystemPacketReceiveTest,
                            public ::testing::WithParamInterface<GameServerRouteCase>
{
protected:
    // Test mode, tutorial flag and developer host are static too and would carry over into later
    // tests, so they are put back before the base class cleans up.
    void TearDown() override
    {
        Cloud::GameData::SetIsTest(false);
        Cloud::GameData::SetIsTutorial(false);
        SystemPacketReceive::SetDevHostForTest(nullptr);
        SystemPacketReceiveTest::TearDown();
    }
};

TEST_P(GameServerRouteTest, ConnectsWhereTheModeSays)
{
    const GameServerRouteCase c = GetParam();
    Cloud::GameData::SetIsTest(c.testMode);
    SystemPacketReceive::SetDevHostForTest(c.devHost);
    SystemPacketReceive::CreateSocketManager();
    std::vector<std::pair<int, bool>> connects;
    // Set directly on the manager, without a scene, since just the result of the connection
    // matters here.
    Manager()->m_fnConnect = [&connects](int tag, bool ok) { connects.push_back({tag, ok}); };
    ServerInfo listed;
    listed.btKind = 3;
    listed.btRegion = 6;
    listed.dwAddress = 0xC0000207; // 192.0.2.7
    listed.wPort = 17500;
    ServerListMgr::AddServer(listed);
    ASSERT_TRUE(SystemPacketReceive::ConnectToGameServer());

    // ConnectToGameServer has only queued the request. The connect call comes with the next
    // update, so replacing it at this point is early enough.
    pf::SockApi::Get().connect = &RefusingConnect;
    g_connectCalls = 0;
    SystemPacketReceive::UpdateSocketManager(0.1f);
    ASSERT_EQ(g_connectCalls, 1);
    char text[INET_ADDRSTRLEN] = {};
    ASSERT_NE(::inet_ntop(AF_INET, &g_connectTo.sin_addr, text, sizeof text), nullptr);
    EXPECT_STREQ(text, c.address);
    // The port in the structure is in network byte order and the table's is a plain number, hence
    // ntohs.
    EXPECT_EQ(ntohs(g_connectTo.sin_port), c.port);
    EXPECT_EQ(connects, (std::vector<std::pair<int, bool>>{{2, false}}));
    // The refusal does not use up the request: it stays queued.
    EXPECT_EQ(Manager()->GetRequestCount(), 1u); // tried again next frame
}

// The destination changes only when test mode and a developer host come together, as in the last
// case, and then the port changes as well, from 17500 to 17001. Either one alone leaves the listed
// server in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameServerRouteTest,
    ::testing::Values(GameServerRouteCase{"Listed", false, "", "192.0.2.7", 17500},
                      GameServerRouteCase{"DevHostOutsideTestMode", false, "10.1.2.3", "192.0.2.7", 17500},
                      GameServerRouteCase{"TestModeWithoutDevHost", true, "", "192.0.2.7", 17500},
                      GameServerRouteCase{"TestModeToDevHost", true, "10.1.2.3", "10.1.2.3", 17001}),
    [](const ::testing::TestParamInfo<GameServerRouteCase>& info) { return std::string(info.param.name); });

TEST_F(GameServerRouteTest, OtherOpenersFollowTheDevHostOnlyInTestMode)
{
    SystemPacketReceive::SetDevHostForTest("10.1.2.3");
    // A host is set but test mode is off, so the answer is empty; further down test mode is on and
    // the host is empty, with the same result.
    EXPECT_EQ(SystemPacketReceive::TestModeHost(), "");
    Cloud::GameData::SetIsTest(true);
    EXPECT_EQ(SystemPacketReceive::TestModeHost(), "10.1.2.3");
    SystemPacketReceive::SetDevHostForTest("");
    EXPECT_EQ(SystemPacketReceive::TestModeHost(), "");
}

TEST_F(GameServerRouteTest, JoiningEndsTheFirstRunTutorial)
{
    SystemPacketReceive::CreateSocketManager();
    ServerInfo slot;
    slot.btKind = 2;
    slot.btRegion = 9;
    ServerListMgr::AddServer(slot);
    ServerInfo open;
    open.btKind = 3;
    open.btRegion = 6;
    open.dwAddress = 0x7F000001;
    open.wPort = 17500;
    ServerListMgr::AddServer(open);

    // A record that is not an open server changes nothing.
    Cloud::GameData::SetIsTutorial(true);
    Cloud::NetData::SetSelectServerIndex(0);
    EXPECT_FALSE(SystemPacketReceive::ConnectToGameServer());
    EXPECT_TRUE(Cloud::GameData::GetIsTutorial());
    EXPECT_FALSE(pf::Prefs::Get().Has("NewTTR"));
    EXPECT_FALSE(pf::Prefs::Get().Has("Reg"));

    Cloud::NetData::SetSelectServerIndex(1);
    ASSERT_TRUE(SystemPacketReceive::ConnectToGameServer());
    EXPECT_FALSE(Cloud::GameData::GetIsTutorial());
    pf::Prefs::Get().ReloadFromDisk();
    ASSERT_TRUE(pf::Prefs::Get().Has("NewTTR"));
    // The fallback is true, so false can only be a stored value. The check after the second
    // connect turns this round with a fallback of false.
    EXPECT_FALSE(pf::Prefs::Get().GetBool("NewTTR", true));
    EXPECT_EQ(pf::Prefs::Get().GetInt("Reg", 0), 6);

    // Without the tutorial flag the stored setting is left as it is.
    pf::Prefs::Get().SetBool("NewTTR", true);
    ASSERT_TRUE(SystemPacketReceive::ConnectToGameServer());
    EXPECT_FALSE(Cloud::GameData::GetIsTutorial());
    EXPECT_TRUE(pf::Prefs::Get().GetBool("NewTTR", false));
}

TEST_F(SystemPacketReceiveTest, SkipFlagHoldsFramesAndKeepAliveBack)
{
    testsupport::LoopbackServer server;
    SystemPacketReceive::CreateSocketManager();
    FakeScene scene;
    Manager()->m_fnReceive = [&scene](int tag, const char* d, int n) { scene.OnReceive(tag, d, n); };
    // The keep-alive falls due after 30 seconds, so the 31 added to the clock below are enough for
    // one.
    Manager()->createSocket(testsupport::LoopbackServer::kAddress, server.Port(), 2, 30.0f, 79);
    for (int i = 0; i < 5000 && server.ClientCount() == 0; ++i)
    {
        SystemPacketReceive::UpdateSocketManager(0.1f);
        server.Accept();
    }
    ASSERT_EQ(server.ClientCount(), 1u);
    // Sent before the flag goes up, so there is something to receive during the held-back updates,
    // and its absence from the scene means something.
    ASSERT_TRUE(server.Send(servercodec::MakeFrame({9}, 1)));
    Cloud::NetData::SetIsSkipUpdate(true);
    pf::Clock::Get().Advance(31);
    // Fifty rounds with a frame waiting and a keep-alive overdue: neither may get through.
    for (int i = 0; i < 50; ++i)
    {
        SystemPacketReceive::UpdateSocketManager(0.1f);
        server.Pump(0);
    }
    EXPECT_TRUE(scene.receives.empty());
    EXPECT_TRUE(server.Received(0).empty());
    Cloud::NetData::SetIsSkipUpdate(false);
    // Once the flag is down both have to appear, in either order, so the loop waits for the two
    // together.
    for (int i = 0; i < 5000 && (scene.receives.empty() || server.Received(0).size() < 9); ++i)
    {
        SystemPacketReceive::UpdateSocketManager(0.1f);
        server.Pump(0);
    }
    EXPECT_EQ(scene.receives.size(), 1u);
    // Exactly one: the held-back time must not lead to a burst of them.
    EXPECT_EQ(server.Received(0).size(), 9u); // the keep-alive
}

TEST_F(SystemPacketReceiveTest, SendWithoutManagerFails)
{
    // No test step has created a manager, so both forms must return false instead of using a null
    // pointer.
    EXPECT_FALSE(SystemPacketSend::SendPacket());
    EXPECT_FALSE(SystemPacketSend::SendPacket(2));
}

TEST(NetDataTest, StartValuesAndSelectedServer)
{
    // These tests have no fixture, so they reset the static data themselves, before and after.
    Cloud::NetData::ResetForTest();
    EXPECT_EQ(Cloud::NetData::GetSelectedNetTag(), 2);
    EXPECT_TRUE(Cloud::NetData::IsDefaultServer());
    const struct
    {
        // Tag 2, the start value, is the default server checked above. Tags 4, 5 and 8 each answer
        // to one question, and 7, the version connection, to none.
        int tag;
        bool def, guild, royal, league;
    } cases[] = {{4, false, true, false, false},
                 {5, false, false, true, false},
                 {8, false, false, false, true},
                 {7, false, false, false, false}};
    for (const auto& c : cases)
    {
        Cloud::NetData::SetSelectedNetTag(c.tag);
        EXPECT_EQ(Cloud::NetData::IsDefaultServer(), c.def);
        EXPECT_EQ(Cloud::NetData::IsGuildServer(), c.guild);
        EXPECT_EQ(Cloud::NetData::IsBattleRoyalServer(), c.royal);
        EXPECT_EQ(Cloud::NetData::IsLeagueServer(), c.league);
    }
    Cloud::NetData::ResetForTest();
    EXPECT_EQ(Cloud::NetData::GetSelectedNetTag(), 2);
    EXPECT_EQ(Cloud::NetData::GetTCPSocketManager(), nullptr);
    EXPECT_FALSE(Cloud::NetData::GetIsSkipUpdate());
}

TEST(NetDataTest, DailyBonusKeyRunsOneToRows)
{
    Cloud::NetData::SetDailyBonusRowCountSource(nullptr);
    // Without a source for the row count there is no row to name, and the key is 0, which lies
    // outside the normal range of 1 to 7.
    EXPECT_EQ(Cloud::NetData::GetDailyBonusDataKey(), 0u);
    Cloud::NetData::SetDailyBonusRowCountSource([]() -> std::uint32_t { return 7; });
    // The key is the login count modulo 7, with a remainder of 0 turned into 7: 8 gives 1, 13
    // gives 6, and 0, 7 and 14 give 7.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {{0, 7}, {7, 7}, {14, 7}, {8, 1}, {13, 6}};
    for (const auto& c : cases)
    {
        Cloud::NetData::SetLoginCount(c.first);
        EXPECT_EQ(Cloud::NetData::GetDailyBonusDataKey(), c.second) << c.first;
    }
    Cloud::NetData::SetDailyBonusRowCountSource(nullptr);
    Cloud::NetData::ResetForTest();
}

TEST(NetDataTest, WorldRecordEmpties)
{
    WorldInfor* world = Cloud::NetData::GetWorldInformation();
    int entry = 0;
    world->btWorldState = 1;
    // The list holds the address of a local variable. Clear therefore has to drop the entry
    // without freeing it, and has to run before the variable goes out of scope, because the world
    // record outlives this test.
    world->lstEntries.AddTail(&entry);
    world->btRecordCount = 3;
    world->Clear();
    EXPECT_EQ(world->btWorldState, 0);
    EXPECT_EQ(world->lstEntries.GetCount(), 0u);
    EXPECT_EQ(world->btRecordCount, 0);
    Cloud::NetData::SetNoticeString("hello");
    EXPECT_EQ(Cloud::NetData::GetNoticeString(), "hello");
    Cloud::NetData::ResetForTest();
    EXPECT_TRUE(Cloud::NetData::GetNoticeString().empty());
}

} // namespace
