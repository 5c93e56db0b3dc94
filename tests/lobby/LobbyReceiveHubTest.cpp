// The title's receiver: the loading queue first, then the managers in list order, the title's own
// opcodes, the town, the battle, else nothing; and the length it hands on, online and offline.
#include "Title/LobbyScene.h"

#include "App/FrameworkScene.h"
#include "App/LoadingScene.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "LobbyTestNet.h"
#include "Network/CommonMgr.h"
#include "Network/SystemOfflinePacket.h"
#include "Network/SystemPacketReceive.h"
#include "Town/TownScene.h"
#include "UtilFunction/UtilManager.h"
#include "support/LoopbackServer.h"
#include "support/ServerCodec.h"

#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace
{

// One message as a receiver was offered it. All five fields take part in the comparison, so a
// wrong length or position fails even when the right receiver got the message.
struct Heard
{
    std::string who;
    int tag;
    int opcode;
    int length;
    int position;
    bool operator==(const Heard& o) const
    {
        return who == o.who && tag == o.tag && opcode == o.opcode && length == o.length &&
               position == o.position;
    }
};
// Shared by the managers and the scene spies, so that one list keeps the order across all of them.
// It is global and has to be cleared around each test.
std::vector<Heard> g_heard;

// A manager that logs every message offered to it, also the ones it refuses. It returns true just
// for opcodes in its set, and true is what ends the dispatch.
class RecordingMgr : public CommonMgr
{
public:
    RecordingMgr(std::string name, std::set<int> accepts)
        : m_name(std::move(name)), m_accepts(std::move(accepts))
    {
    }
    bool onRecvPacket(int tag, const char*, int length, std::uint8_t opcode, int position) override
    {
        g_heard.push_back({m_name, tag, opcode, length, position});
        return m_accepts.count(opcode) != 0;
    }

private:
    std::string m_name;
    std::set<int> m_accepts;
};

// Takes whatever reaches it, so when a town is present the battle after it must hear nothing.
class SpyTown : public TownScene
{
public:
    bool PacketReceiveProcess(int tag, const char*, int length, unsigned char opcode, int position) override
    {
        g_heard.push_back({"town", tag, opcode, length, position});
        return true;
    }
};

class SpyGame : public GameScene
{
public:
    bool PacketReceiveProcess(int tag, const char*, int length, unsigned char opcode, int position) override
    {
        g_heard.push_back({"game", tag, opcode, length, position});
        return true;
    }
};

class LobbyReceiveHubTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_heard.clear();
        rig = std::make_unique<pf::test::Rig>();
        // Offline creation also binds the offline receive function, which the offline test relies
        // on. Nothing here runs or holds the host, so a test must not advance the rig's frame, or
        // the title would be released under it.
        host = LobbyScene::createScene(true);
        ASSERT_NE(host, nullptr);
        title = dynamic_cast<LobbyScene*>(host->getChildByTag(0));
        ASSERT_NE(title, nullptr);
        // Two recording managers in place of the real ones, so that the order shows.
        UtilManager::ReleaseAllManagers();
        // The first manager accepts 77, the second 2 and 78. Opcode 2 is also one of the title's
        // own, which lets a row show that a manager comes before the title's handler. The manager
        // list receives bare pointers, and the fixture does not delete them.
        UtilManager::AddManager(new RecordingMgr("first", {77}));
        UtilManager::AddManager(new RecordingMgr("second", {2, 78}));
    }
    // The map data holds bare pointers to the scenes, so they are cleared before the references
    // that keep the town and the battle alive are dropped.
    void TearDown() override
    {
        Cloud::MapData::SetTownScene(nullptr);
        Cloud::MapData::SetGameScene(nullptr);
        Cloud::MapData::SetLoadingScene(nullptr);
        town.reset();
        game.reset();
        rig.reset();
        SystemOfflinePacket::SetReceiveFunction(nullptr);
        Cloud::NetData::ResetForTest();
        g_heard.clear();
    }
    // The first byte of the body is the opcode and counts in the length. The receiver must return
    // true in every case sent here, even for a message that nobody takes.
    void Send(int tag, const std::vector<std::uint8_t>& body)
    {
        EXPECT_TRUE(
            title->OnReceive(tag, reinterpret_cast<const char*>(body.data()), static_cast<int>(body.size())));
    }
    // The reference keeps the spy alive for the test, since the map data is given a plain pointer.
    void WithTown()
    {
        town = pf::Ref<SpyTown>(pf::Create<SpyTown>());
        Cloud::MapData::SetTownScene(town.get());
    }
    void WithGame()
    {
        game = pf::Ref<SpyGame>(pf::Create<SpyGame>());
        Cloud::MapData::SetGameScene(game.get());
    }
    // Who heard the message after the two managers.
    std::vector<std::string> Receivers() const
    {
        // Lists the managers too, in order of hearing. A result of "first" alone therefore means
        // that the first manager consumed the message.
        std::vector<std::string> who;
        for (const Heard& h : g_heard)
            who.push_back(h.who);
        return who;
    }

    std::unique_ptr<pf::test::Rig> rig;
    FrameworkScene* host = nullptr;
    LobbyScene* title = nullptr;
    pf::Ref<SpyTown> town;
    pf::Ref<SpyGame> game;
};

// One row: the opcode, which scenes are present, and the complete list of receivers expected,
// managers included.
struct RouteCase
{
    const char* name;
    int opcode;
    bool town;
    bool game;
    std::vector<std::string> heard;
};

void PrintTo(const RouteCase& c, std::ostream* os)
{
    *os << c.name;
}

class HubRouteTest : public LobbyReceiveHubTest, public ::testing::WithParamInterface<RouteCase>
{
};

TEST_P(HubRouteTest, RoutesByManagersThenOwnOpcodesThenTownThenBattle)
{
    const RouteCase& c = GetParam();
    if (c.town)
        WithTown();
    if (c.game)
        WithGame();
    // Three bytes are sent, so each receiver must see length 3, opcode included, and position 1,
    // the index of the first byte after the opcode.
    Send(2, {static_cast<std::uint8_t>(c.opcode), 9, 9});
    EXPECT_EQ(Receivers(), c.heard);
    for (const Heard& h : g_heard)
    {
        EXPECT_EQ(h.tag, 2);
        EXPECT_EQ(h.opcode, c.opcode);
        EXPECT_EQ(h.length, 3);
        EXPECT_EQ(h.position, 1);
    }
}

// The list expected when nobody after the managers hears the message. That covers three endings
// which look alike here: the second manager consumed it, the title handled it itself, or it was
// dropped.
const std::vector<std::string> kBoth = {"first", "second"};
// Adds the scene that follows the managers: Then("town") gives first, second, town.
std::vector<std::string> Then(const std::string& last)
{
    std::vector<std::string> v = kBoth;
    v.push_back(last);
    return v;
}

// Rows with both scenes present show that the town hides the battle, and rows without a town show
// the battle as the fallback. Opcode 252 lies just above 251, the title's highest own opcode, and
// 255 is the highest value a byte can hold.
INSTANTIATE_TEST_SUITE_P(Table, HubRouteTest,
                         ::testing::Values(RouteCase{"ZeroToTown", 0, true, true, Then("town")},
                                           RouteCase{"ZeroToBattleWithoutTown", 0, false, true, Then("game")},
                                           RouteCase{"OtherDroppedWithNeither", 3, false, false, kBoth},
                                           RouteCase{"OtherToTownBeforeBattle", 3, true, true, Then("town")},
                                           RouteCase{"FirstManagerConsumes", 77, true, true, {"first"}},
                                           RouteCase{"SecondManagerConsumes", 78, true, true, kBoth},
                                           RouteCase{"ManagerBeforeOwnHandler", 2, true, true, kBoth},
                                           RouteCase{"OwnLoginResult", 2, true, false, kBoth},
                                           RouteCase{"OwnStartGame", 8, true, true, kBoth},
                                           RouteCase{"LeagueRoomForwarded", 136, true, true, kBoth},
                                           RouteCase{"BombModeForwarded", 230, true, true, kBoth},
                                           RouteCase{"PartyLeave", 249, true, true, kBoth},
                                           RouteCase{"PartyJoin", 251, true, true, kBoth},
                                           RouteCase{"JustAboveTheTable", 252, true, false, Then("town")},
                                           RouteCase{"Highest", 255, false, true, Then("game")}),
                         [](const ::testing::TestParamInfo<RouteCase>& info)
                         { return std::string(info.param.name); });

TEST(HubOwnOpcodes, TheTitlesOwnOpcodesAreExactlyTheTable)
{
    const std::set<int> own = {1,   2,   8,   13,  14,  58,  65,  66,  67,  81,  90,  93,  116, 117,
                               118, 136, 142, 196, 197, 200, 227, 228, 230, 231, 247, 249, 250, 251};
    // Tries every value a byte can hold, so an opcode added to or missing from the title's set
    // fails by number. The counter is an int because an 8-bit one would wrap from 255 to 0 and
    // never end.
    for (int op = 0; op < 256; ++op)
        EXPECT_EQ(LobbyScene::IsOwnOpcode(static_cast<std::uint8_t>(op)), own.count(op) != 0) << op;
}

TEST_F(LobbyReceiveHubTest, AnEmptyBodyReachesNobody)
{
    WithTown();
    EXPECT_TRUE(title->OnReceive(2, "", 0));
    // With length 0 the pointer may be null, so the length has to be checked before the opcode
    // byte is read.
    EXPECT_TRUE(title->OnReceive(2, nullptr, 0));
    EXPECT_TRUE(g_heard.empty());
}

TEST_F(LobbyReceiveHubTest, WhileALoadingScreenExistsMessagesWaitThenRunTheWholeDispatch)
{
    WithTown();
    FrameworkScene* loadingHost = LoadingScene::createScene(title, SCENE_TOWN);
    ASSERT_NE(loadingHost, nullptr);
    // Keeps the loading screen alive for the whole test; its queue is still read after the map
    // data has let go of it.
    pf::Ref<FrameworkScene> hold(loadingHost);
    auto* loading = dynamic_cast<LoadingScene*>(loadingHost->getChildByTag(0));
    Cloud::MapData::SetLoadingScene(loading);

    // The town is present and the first manager accepts 77, so both messages would be heard at
    // once if the queue did not come first.
    Send(2, {77, 1});
    Send(5, {3});
    EXPECT_TRUE(g_heard.empty());
    ASSERT_EQ(loading->GetQueuedPackets().size(), 2u);

    // The replay comes back through this entry, managers first.
    Cloud::MapData::SetLoadingScene(nullptr);
    // The loading screen has to be unregistered before this loop, or each replayed message would
    // go back into the queue. Opcode 77 stops at the first manager, while 3 passes both and ends
    // at the town, which gives the four names below.
    for (const auto& packet : loading->GetQueuedPackets())
        title->OnReceive(packet.iTag, packet.vecData.data(), static_cast<int>(packet.vecData.size()));
    EXPECT_EQ(Receivers(), (std::vector<std::string>{"first", "first", "second", "town"}));
}

TEST_F(LobbyReceiveHubTest, AnOfflineAnswerCarriesItsBodyLength)
{
    // Five bytes with the opcode first, so the second manager must be told length 5 and position
    // 1. The first manager is offered the message as well, hence two records.
    SystemOfflinePacket::g_offlineBuffer.assign({78, 1, 2, 3, 4});
    EXPECT_TRUE(SystemOfflinePacket::SendOfflinePacket(2));
    ASSERT_EQ(g_heard.size(), 2u);
    EXPECT_EQ(g_heard[1], (Heard{"second", 2, 78, 5, 1}));
}

TEST_F(LobbyReceiveHubTest, AnOnlineMessageCarriesItsBodyLengthWithoutTheHeader)
{
    testsupport::LoopbackServer server;
    ASSERT_TRUE(server.IsListening());
    SystemPacketReceive::CreateSocketManager();
    // Hands the data to the host scene, not to the title, so the host's forwarding is tested too.
    // The function captures this fixture, and the socket manager is released before the test ends.
    Cloud::NetData::GetTCPSocketManager()->m_fnReceive = [this](int tag, const char* data, int length)
    { host->OnReceive(tag, data, length); };
    ASSERT_TRUE(lobbytest::ConnectLoopback(server, 2));
    ASSERT_TRUE(server.Send(servercodec::MakeFrame({78, 1, 2, 3, 4, 5}, 1)));
    // The bytes cross a real socket, so their arrival is not tied to a particular update. The loop
    // polls until both managers have heard the message and gives up after 5000 updates.
    for (int i = 0; i < 5000 && g_heard.size() < 2; ++i)
        SystemPacketReceive::UpdateSocketManager(0.01f);
    SystemPacketReceive::ReleaseSocketManager();
    ASSERT_EQ(g_heard.size(), 2u);
    // The body has six bytes, so length 6 shows that the frame's header was taken off before the
    // message was handed on.
    EXPECT_EQ(g_heard[1], (Heard{"second", 2, 78, 6, 1}));
}

} // namespace
