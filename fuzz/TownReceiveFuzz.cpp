// Messages from outside into a standing town, along the road a server's messages take: the title
// screen's receiver (LobbyScene::OnReceive, which the connection manager calls), the managers before
// it, then the town's dispatcher and its readers, with frames of the town between them and taps on
// the HUD's buttons mixed in. The application is started once, as the headless host starts it
// online, against the in-process loopback login road (ports the system picks), and stands in the
// town with the road's users: the local player, a balloon rider, a pogo rider and a dead user.
//
// Input: byte 0: the town is rebuilt before the records, as the server rebuilds it (town entry and
// user list), when it is even, and at least every kRebuildEvery inputs. Then records, each:
//   the opcode, a 16-bit little-endian length, a control byte c, then length bytes of body (a
//   length beyond the input takes what is left); the message is the opcode and the body, in a
//   buffer of exactly its size;
//   c % 4: its connection: game, clan, league or battle-royale server;
//   (c / 4) % 8: frames after it;
//   c & 0x20: the town is rebuilt after it;
//   c & 0x80: one more byte follows the body: a tap on that visible button of the HUD (modulo
//   their number), before the frames.
// A message that takes the town away (a logout, a match start, a lost connection) has it rebuilt
// before the next record; a town that does not come back starts the application again on the next
// input. Frames are bounded per input (kFrameBudget). Seeds: fuzz/seeds/MakeTownSeeds.cpp.
//
// The client reaches no server but the road's two: a connection elsewhere (a league or battle-royale
// server a message names) is refused, and no name is looked up.
#include "App/CommonFunc.h"
#include "App/FrameworkScene.h"
#include "App/GameApplication.h"
#include "App/LoadingScene.h"
#include "BuildSettings.h"
#include "Cloud/MapData.h"
#include "Common/DevConfig.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Network/SystemPacketReceive.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Lobby/UILobbyHUD.h"

#include "HeadlessHost.h"
#include "HostOptions.h"

#include "support/LoginResultWriter.h"
#include "support/LoopbackServer.h"
#include "support/TestServers.h"

#include "pf/Device.h"
#include "pf/Net.h"
#include "pf/Runtime.h"
#include "pf/Stage.h"
#include "pf/Widgets.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <netdb.h>
#include <netinet/in.h>
#include <string>
#include <vector>

namespace
{

constexpr std::size_t kMaxInput = 64 * 1024;
constexpr int kConnections[] = {LobbyScene::kNetGame, LobbyScene::kNetGuild, LobbyScene::kNetLeague,
                                LobbyScene::kNetBattleRoyal};
constexpr float kDt = 1.0f / 60.0f;
constexpr int kFrameBudget = 48;
constexpr int kRebuildEvery = 4;
// Frames the town may take to stand again after a town entry.
constexpr int kRebuildFrames = 600;
// Frames the host may take from its start to the town.
constexpr long long kLoginFrames = 4000;

// ---- Only the road's servers are reached ----

int g_versionPort = 0;
int g_gamePort = 0;
int (*g_realConnect)(int, const sockaddr*, socklen_t) = nullptr;
ssize_t (*g_realSendTo)(int, const void*, size_t, int, const sockaddr*, socklen_t) = nullptr;

bool IsRoad(const sockaddr* addr, socklen_t len)
{
    if (addr == nullptr || len < static_cast<socklen_t>(sizeof(sockaddr_in)) || addr->sa_family != AF_INET)
        return false;
    const auto* in = reinterpret_cast<const sockaddr_in*>(addr);
    const int port = ntohs(in->sin_port);
    return ntohl(in->sin_addr.s_addr) == INADDR_LOOPBACK && (port == g_versionPort || port == g_gamePort);
}

int GuardedConnect(int fd, const sockaddr* addr, socklen_t len)
{
    if (IsRoad(addr, len))
        return g_realConnect(fd, addr, len);
    errno = ECONNREFUSED;
    return -1;
}

ssize_t GuardedSendTo(int fd, const void* buf, size_t len, int flags, const sockaddr* to, socklen_t tolen)
{
    if (IsRoad(to, tolen))
        return g_realSendTo(fd, buf, len, flags, to, tolen);
    errno = ENETUNREACH;
    return -1;
}

int NoLookup(const char*, const char*, const addrinfo*, addrinfo** res)
{
    if (res != nullptr)
        *res = nullptr;
    return EAI_FAIL;
}

void GuardSockets()
{
    pf::SockApi& api = pf::SockApi::Get();
    g_realConnect = pf::SockApi::Real().connect;
    g_realSendTo = pf::SockApi::Real().sendto;
    api.connect = &GuardedConnect;
    api.sendto = &GuardedSendTo;
    api.getaddrinfo = &NoLookup;
}

// ---- The application in its town ----

testsupport::LoginSnapshot TownTodayAccount()
{
    testsupport::LoginSnapshot account;
    account.userSeq = testsupport::TestLoginRoad::kUserSeq;
    account.selectedHero = testsupport::TestLoginRoad::kSelectedHero;
    // Already in town today: no daily bonus window over the HUD.
    account.joinToday = 1;
    testsupport::LoginSnapshot::Hero hero;
    hero.hero = testsupport::TestLoginRoad::kSelectedHero;
    account.heroes.push_back(hero);
    return account;
}

// The town on the stage with its windows and its local player, and no loading screen.
bool TownStands()
{
    TownScene* town = Cloud::MapData::GetTownScene();
    return town != nullptr && Cloud::MapData::GetLoadingScene() == nullptr &&
           pf::Stage::Get().getRunningScene() == town->getParent() && TownScene::mediator != nullptr &&
           UserInfoManager::MyClient != nullptr;
}

std::string ScratchFolder()
{
    // One folder a process, kept over restarts of the application.
    static const std::string folder = []
    {
        char path[] = "/tmp/town-fuzz-XXXXXX";
        return mkdtemp(path) != nullptr ? std::string(path) : std::string();
    }();
    return folder;
}

struct Application
{
    testsupport::TestLoginRoad road{"fuzz-key", TownTodayAccount()};
    GameApplication app;
    headless::HeadlessHost host;
    bool ready = false;

    Application()
    {
        const std::string folder = ScratchFolder();
        const std::string ini = folder + "/dev.ini";
        std::ofstream(ini) << "[Default]\nVersionServerIP = 127.0.0.1\n";
        if (!road.IsListening())
        {
            std::fprintf(stderr, "TownReceiveFuzz: the loopback road does not listen\n");
            return;
        }
        g_versionPort = road.VersionPort();
        g_gamePort = road.Game().Port();
        SystemPacketReceive::SetVersionPortForTest(road.VersionPort());
        const std::vector<std::string> args = {"--online",
                                               "--dev-config",
                                               ini,
                                               "--writable-dir",
                                               folder + "/w",
                                               "--input",
                                               std::string(BuildSettings::kBuildResourcesDir) +
                                                   "/input/online-login.txt",
                                               "--pref",
                                               "NewTTR=false",
                                               "--frames",
                                               std::to_string(headless::HostOptions::kMaxFrames)};
        headless::HostOptions options;
        const auto parsed = headless::HostOptions::Parse(args, options);
        std::string error;
        if (!parsed.ok || !host.Setup(options, error))
        {
            std::fprintf(stderr, "TownReceiveFuzz: %s%s\n", parsed.error.c_str(), error.c_str());
            return;
        }
        // Over the network the host gives an online run.
        GuardSockets();
        host.SetEcho(false);
        host.SetWallClockPacing(false);
        long long frames = 0;
        host.SetFrameHook(
            [this, &frames](long long)
            {
                Pump();
                return !TownStands() && ++frames < kLoginFrames;
            });
        host.Run();
        ready = TownStands();
        if (!ready)
            std::fprintf(stderr, "TownReceiveFuzz: the town did not stand after the login\n");
    }

    ~Application() { SystemPacketReceive::SetVersionPortForTest(0); }

    // The road answers what the client sent and forgets it: a long run keeps nothing of it.
    void Pump()
    {
        road.Pump();
        road.ForgetBodies();
    }
};

Application* g_application = nullptr;
int g_framesLeft = 0;
int g_inputs = 0;
bool g_restart = false;

void Frame()
{
    if (g_framesLeft <= 0)
        return;
    --g_framesLeft;
    pf::Clock::Get().Advance(kDt);
    pf::Stage::Get().runFrame(kDt);
    g_application->Pump();
}

void Receive(int connection, const std::vector<std::uint8_t>& message)
{
    LobbyScene* title = Common::PeekLobbyScene();
    if (title == nullptr || message.empty())
        return;
    // The message in a buffer of its own, so that a read past it is seen.
    const std::unique_ptr<char[]> body(new char[message.size()]);
    std::memcpy(body.get(), message.data(), message.size());
    title->OnReceive(connection, body.get(), static_cast<int>(message.size()));
}

// The town again, as the server sends it after a match: the town entry and its users. False when it
// does not stand in time; the next input starts the application again.
bool Rebuild()
{
    Receive(LobbyScene::kNetGame, testsupport::TestLoginRoad::TownEntry());
    Receive(LobbyScene::kNetGame, testsupport::TestLoginRoad::TownUsers());
    for (int i = 0; i < kRebuildFrames && !TownStands() && !pf::Stage::Get().isEndRequested(); ++i)
    {
        pf::Clock::Get().Advance(kDt);
        pf::Stage::Get().runFrame(kDt);
        g_application->Pump();
    }
    if (!TownStands())
        g_restart = true;
    return !g_restart;
}

void CollectButtons(pf::SceneNode* node, std::vector<pf::Button*>& out)
{
    if (node == nullptr || !node->isVisible())
        return;
    if (auto* button = dynamic_cast<pf::Button*>(node))
        out.push_back(button);
    for (pf::SceneNode* child : node->getChildren())
        CollectButtons(child, out);
}

void TapHUDButton(std::uint8_t which)
{
    if (TownScene::mediator == nullptr || !TownScene::mediator->HasUI(UITag::Town::UILobbyHUD))
        return;
    std::vector<pf::Button*> buttons;
    CollectButtons(TownScene::mediator->GetValidUI<UILobbyHUD>(UITag::Town::UILobbyHUD), buttons);
    if (buttons.empty())
        return;
    pf::Button* button = buttons[which % buttons.size()];
    button->sendTouchEvent(pf::Widget::TouchEventType::Began);
    button->sendTouchEvent(pf::Widget::TouchEventType::Ended);
}

void Run(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    const bool due = ++g_inputs % kRebuildEvery == 0;
    if ((data[0] % 2 == 0 || due || !TownStands()) && !Rebuild())
        return;
    g_framesLeft = kFrameBudget;

    std::size_t at = 1;
    while (at + 4 <= size && !pf::Stage::Get().isEndRequested())
    {
        const std::uint8_t opcode = data[at];
        std::size_t length = data[at + 1] | (static_cast<std::size_t>(data[at + 2]) << 8);
        const std::uint8_t control = data[at + 3];
        at += 4;
        if (length > size - at)
            length = size - at;
        std::vector<std::uint8_t> message(1 + length);
        message[0] = opcode;
        std::memcpy(message.data() + 1, data + at, length);
        at += length;
        Receive(kConnections[control % 4], message);
        if ((control & 0x80) != 0 && at < size)
            TapHUDButton(data[at++]);
        for (int i = 0; i < (control / 4) % 8; ++i)
            Frame();
        if (pf::Stage::Get().isEndRequested())
            return;
        if (((control & 0x20) != 0 || !TownStands()) && !Rebuild())
            return;
    }
    g_framesLeft = 1;
    Frame();
}

// The end of the process, as the host ends it: the application, then the platform.
void ShutDown()
{
    delete g_application;
    g_application = nullptr;
    pf::Runtime::ReleaseAllButLasting();
}

void Restart()
{
    delete g_application;
    DevConfig::SetDevConfigFilePath("");
    DevConfig::iniFile.clear();
    pf::Runtime::ResetForTest();
    *Common::GetMyClientData() = MyClientData();
    g_restart = false;
    g_application = new Application();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Started once and kept: the process plays town after town, as the game does.
    if (g_application == nullptr)
    {
        g_application = new Application();
        std::atexit(&ShutDown);
    }
    // A message may end the application (the server's close order) or leave no town to come back
    // to: the next input finds it started again, as a player would start it.
    if (g_restart || pf::Stage::Get().isEndRequested() || !g_application->ready)
        Restart();
    if (size > kMaxInput || !g_application->ready)
        return 0;
    Run(data, size);
    return 0;
}
