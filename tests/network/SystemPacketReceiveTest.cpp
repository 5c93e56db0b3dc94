#include "Network/SystemPacketReceive.h"
#include "Cloud/NetData.h"
#include "Network/ServerListMgr.h"
#include "Network/SystemPacketSend.h"
#include "ServerCodec.h"

#include "support/LoopbackServer.h"

#include "pf/Assets.h"
#include "pf/Prefs.h"
#include "pf/Runtime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// Stands in for the hosting scene the callbacks are bound to.
struct FakeScene
{
    void OnConnect(int tag, bool ok) { connects.push_back({tag, ok}); }
    void OnDisconnect(int tag) { disconnects.push_back(tag); }
    void OnError(std::int32_t, std::int32_t, const std::string&) { ++errors; }
    void OnReceive(int tag, const char* data, int length)
    {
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
        pf::Runtime::ResetForTest();
        char tmpl[] = "/tmp/netprefsXXXXXX";
        m_dir = ::mkdtemp(tmpl);
        pf::Files::Get().SetWritableDir(m_dir);
        Cloud::NetData::ResetForTest();
        ServerListMgr::ResetServerList();
    }
    void TearDown() override
    {
        SystemPacketReceive::ReleaseSocketManager();
        Cloud::NetData::ResetForTest();
        ServerListMgr::ResetServerList();
        pf::Runtime::ResetForTest();
        const std::string cmd = "rm -rf '" + m_dir + "'";
        (void)std::system(cmd.c_str());
    }
    TCPSocketManager* Manager() { return Cloud::NetData::GetTCPSocketManager(); }

    std::string m_dir;
};

TEST_F(SystemPacketReceiveTest, CreateReplacesAndReleaseClears)
{
    SystemPacketReceive::CreateSocketManager();
    TCPSocketManager* first = Manager();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TCPSocketManager::mSingleton, first);
    SystemPacketReceive::CreateSocketManager();
    EXPECT_NE(Manager(), nullptr);
    EXPECT_EQ(TCPSocketManager::mSingleton, Manager());
    SystemPacketReceive::ReleaseSocketManager();
    EXPECT_EQ(Manager(), nullptr);
    EXPECT_EQ(TCPSocketManager::mSingleton, nullptr);
    SystemPacketReceive::ReleaseSocketManager(); // nothing to release
    SystemPacketReceive::UpdateSocketManager(0.1f);
}

TEST_F(SystemPacketReceiveTest, VersionConnectionIsRequestedOnceAndBindsTheScene)
{
    SystemPacketReceive::CreateSocketManager();
    ServerListMgr::AddServer(ServerInfo());
    FakeScene scene;
    SystemPacketReceive::ConnectToVersionServer(&scene);
    SystemPacketReceive::ConnectToVersionServer(&scene);
    EXPECT_EQ(Manager()->GetRequestCount(), 1u);
    EXPECT_TRUE(Cloud::NetData::GetIsConnect());
    EXPECT_EQ(ServerListMgr::GetServerCount(), 0u);

    // While the skip flag is up nothing is tried.
    Cloud::NetData::SetIsSkipUpdate(true);
    SystemPacketReceive::UpdateSocketManager(0.1f);
    EXPECT_TRUE(scene.connects.empty());
    Cloud::NetData::SetIsSkipUpdate(false);
    SystemPacketReceive::UpdateSocketManager(0.1f);
    ASSERT_FALSE(scene.connects.empty());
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

    Cloud::NetData::SetSelectServerIndex(0);
    EXPECT_FALSE(SystemPacketReceive::ConnectToGameServer());
    Cloud::NetData::SetSelectServerIndex(1);
    ASSERT_TRUE(SystemPacketReceive::ConnectToGameServer());
    EXPECT_EQ(pf::Prefs::Get().GetInt("Reg", 0), 8);
    pf::Prefs::Get().ReloadFromDisk();
    EXPECT_EQ(pf::Prefs::Get().GetInt("Reg", 0), 8);

    bool up = false;
    for (int i = 0; i < 5000 && !up; ++i)
    {
        SystemPacketReceive::UpdateSocketManager(0.1f);
        server.Accept();
        for (auto& c : scene.connects)
            up = up || (c.first == 2 && c.second);
    }
    ASSERT_TRUE(up);
    ASSERT_TRUE(server.Accept() || server.ClientCount() > 0);

    // Ordinary sends go to the selected connection, the default being the game server.
    const std::uint8_t body[] = {4};
    Manager()->GetSendManager().Add(body, 1);
    EXPECT_TRUE(SystemPacketSend::SendPacket());
    for (int i = 0; i < 5000 && server.Received(0).size() < 9; ++i)
        server.Pump(0);
    auto frames = servercodec::DecodeStream(server.Received(0));
    ASSERT_TRUE(frames.has_value());
    ASSERT_EQ(frames->size(), 1u);
    EXPECT_EQ((*frames)[0].body, std::vector<std::uint8_t>{4});

    // And the scene hears the server.
    ASSERT_TRUE(server.Send(servercodec::MakeFrame({1, 2, 3}, 1)));
    for (int i = 0; i < 5000 && scene.receives.empty(); ++i)
        SystemPacketReceive::UpdateSocketManager(0.1f);
    ASSERT_EQ(scene.receives.size(), 1u);
    EXPECT_EQ(scene.receives[0].second, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(SystemPacketReceiveTest, SendWithoutManagerFails)
{
    EXPECT_FALSE(SystemPacketSend::SendPacket());
    EXPECT_FALSE(SystemPacketSend::SendPacket(2));
}

TEST(NetDataTest, StartValuesAndSelectedServer)
{
    Cloud::NetData::ResetForTest();
    EXPECT_EQ(Cloud::NetData::GetSelectedNetTag(), 2);
    EXPECT_TRUE(Cloud::NetData::IsDefaultServer());
    const struct
    {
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
    EXPECT_EQ(Cloud::NetData::GetDailyBonusDataKey(), 0u);
    Cloud::NetData::SetDailyBonusRowCountSource([]() -> std::uint32_t { return 7; });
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
