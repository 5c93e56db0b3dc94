// The hosting scene: one layer, its frame call and the four network callbacks passed on to it.
#include "ScreenFixture.h"

#include "Cloud/NetData.h"
#include "Network/SystemOfflinePacket.h"
#include "Network/SystemPacketReceive.h"

#include "support/LoopbackServer.h"

#include <algorithm>
#include <functional>

namespace
{

TEST_F(ScreenFixture, HostsTheLayerAndRunsItsUpdateOncePerFrame)
{
    EXPECT_EQ(host->getChildByTag(0), screen);
    EXPECT_EQ(host->GetLayer(), screen);
    EXPECT_EQ(host->getSceneKind(), SCENE_TYPE_TOWN);
    // Counted from here because frames may already have run during the fixture's setup.
    const int before = screen->updates;
    rig.AdvanceFrames(3);
    EXPECT_EQ(screen->updates, before + 3);
    // The pump is skipped while the flag is set; the layer still runs.
    Cloud::NetData::SetIsSkipUpdate(true);
    rig.Advance();
    EXPECT_EQ(screen->updates, before + 4);
    // The flag is static; left set, it would keep the network pump off in the tests that follow.
    Cloud::NetData::SetIsSkipUpdate(false);
    // A paused layer stands still until resumed.
    screen->pauseTree();
    rig.AdvanceFrames(2);
    EXPECT_EQ(screen->updates, before + 4);
    screen->resumeTree();
    rig.Advance();
    EXPECT_EQ(screen->updates, before + 5);
}

// Connects to a local server and checks the order of events within a single frame: the callback
// first, then the layer's update.
TEST_F(ScreenFixture, NetworkPumpRunsBeforeTheLayersUpdate)
{
    testsupport::LoopbackServer server;
    ASSERT_TRUE(server.IsListening());
    SystemPacketReceive::CreateSocketManager();
    TCPSocketManager* manager = Cloud::NetData::GetTCPSocketManager();
    // The callback is in place before the socket is created, so the connect result cannot arrive
    // with nobody to take it.
    manager->m_fnConnect = [this](int tag, bool ok) { host->OnConnect(tag, ok); };
    manager->createSocket(testsupport::LoopbackServer::kAddress, server.Port(), 2, 30.0f, 79);
    // Each pass runs one frame and lets the server accept. The limit of 5000 makes a connection
    // that does not come up fail the test instead of hanging it.
    for (int i = 0; i < 5000 && screen->received.empty(); ++i)
    {
        rig.Advance();
        server.Accept();
    }
    // Released before the checks, since a failed ASSERT leaves the function at once and would skip
    // the release.
    SystemPacketReceive::ReleaseSocketManager();
    ASSERT_EQ(screen->received, (std::vector<std::string>{"connect 2 ok"}));
    // The connect arrived from the frame's pump, before that frame's layer update.
    const auto it = std::find_if(screen->order.begin(), screen->order.end(),
                                 [](const std::string& e) { return e.rfind("connect@", 0) == 0; });
    ASSERT_NE(it, screen->order.end());
    ASSERT_NE(it + 1, screen->order.end());
    // Entries have the form name@stamp. Skipping the 8 characters of "connect@" leaves the stamp,
    // and the next entry must be an update with that same stamp.
    EXPECT_EQ(*(it + 1), "update@" + it->substr(8));
}

TEST_F(ScreenFixture, NetworkCallbacksReachTheLayer)
{
    host->OnConnect(7, true);
    host->OnDisconnect(2);
    host->OnError(2, 5, std::string("reset"));
    EXPECT_TRUE(host->OnReceive(2, "abc", 3));
    // The host hands the layer's own return value back to the caller, so a refusal by the layer
    // reaches the network side.
    screen->receiveResult = false;
    EXPECT_FALSE(host->OnReceive(4, "x", 1));
    EXPECT_EQ(screen->received,
              (std::vector<std::string>{"connect 7 ok", "disconnect 2", "error 2 5 reset", "2:abc", "4:x"}));
}

// The connection manager's four callbacks bind to the hosting scene.
[[maybe_unused]] void (*const kBindsConnections)(FrameworkScene*) =
    &SystemPacketReceive::ConnectToVersionServer<FrameworkScene>;

TEST_F(ScreenFixture, OfflineServerDeliversThroughTheReceiveEntry)
{
    using namespace std::placeholders;
    SystemOfflinePacket::SetReceiveFunction(std::bind(&FrameworkScene::OnReceive, host, _1, _2, _3));
    SystemOfflinePacket::g_offlineBuffer = {'\x08', 'o', 'k'};
    EXPECT_TRUE(SystemOfflinePacket::SendOfflinePacket(2));
    // The receive function is static and holds a plain pointer to this test's host, so it must not
    // stay bound after the test.
    SystemOfflinePacket::SetReceiveFunction(nullptr);
    // The hex escape ends at the letter o, which is not a hex digit, so the text is the byte 8
    // followed by "ok".
    EXPECT_EQ(screen->received, (std::vector<std::string>{"2:\x08ok"}));
}

TEST(FrameworkSceneCreate, FailingLayerInitGivesNoScene)
{
    pf::test::Rig rig;
    // The reference keeps the layer alive after createScene fails, so its parent can still be
    // checked.
    pf::Ref<TestScreen> layer(pf::Create<TestScreen>());
    layer->initResult = false;
    EXPECT_EQ(FrameworkScene::createScene(layer.get(), SCENE_TYPE_GAME), nullptr);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(FrameworkScene::createScene(nullptr, SCENE_TYPE_GAME), nullptr);
}

// Plain adds nothing but its scene kind, so the calls below run the base class's handlers.
TEST(CommonSceneBase, DefaultHandlersConsumeAndIgnore)
{
    pf::test::Rig rig;
    struct Plain : CommonScene
    {
        eSceneType GetSceneType() const override { return SCENE_LOADING; }
    };
    pf::Ref<Plain> plain(pf::Create<Plain>());
    EXPECT_TRUE(plain->OnReceive(2, "x", 1));
    EXPECT_FALSE(plain->onRecvPacket(2, "x", 1, 8, 1));
    pf::Float3 hit{1, 2, 3};
    float distance = 4.0f;
    // Reports success yet leaves both outputs alone; they are filled beforehand so that any write
    // would show.
    EXPECT_TRUE(plain->SearchNearMapObject(pf::Ray3(), &distance, &hit, false));
    EXPECT_EQ(hit, (pf::Float3{1, 2, 3}));
    EXPECT_EQ(distance, 4.0f);
}

} // namespace
