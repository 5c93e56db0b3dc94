// Messages from outside into a running battle, along the road a server's messages take: the title
// screen's receiver, the managers before it, then GameScene::PacketReceiveProcess and its readers,
// with frames of the battle between them and touches mixed in. The application is started once, as
// the headless host starts it, and joins the sample offline match; a battle that a message took
// down (a return to the title, a leave) is joined again before the next input.
//
// Input: byte 0 chooses the battle: map slot (b % 30), mode (b % 17) and the battle's connection
// (b / 64: game, clan, battle-royale or league server); the battle is reset onto them as a match end
// resets it. Then records, each a tag byte t:
//   t % 4 == 0: a message on the battle's connection: 16-bit little-endian body length, the body
//               (a length beyond the input takes what is left);
//   t % 4 == 1: the same on another connection: the game, version or league one by (t / 4) % 3;
//   t % 4 == 2: a touch: three bytes, finger and phase, x and y (each / 255 of the screen);
//   t % 4 == 3: (t / 4) % 16 + 1 frames.
// One frame runs after every message, up to kFrameBudget frames an input in all (an input's cost
// stays bounded), and one more at its end. Seeds: fuzz/seeds/MakeBattleSeeds.cpp.
#include "App/CommonFunc.h"
#include "App/FrameworkScene.h"
#include "App/GameApplication.h"
#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/DevConfig.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Title/LobbyScene.h"

#include "HeadlessHost.h"
#include "HostOptions.h"

#include "pf/Device.h"
#include "pf/Input.h"
#include "pf/Runtime.h"
#include "pf/Stage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace
{

constexpr std::size_t kMaxInput = 64 * 1024;
constexpr unsigned char kMapSlots = 30;
constexpr unsigned char kModes = 17;
constexpr int kBattleConnections[] = {LobbyScene::kNetGame, LobbyScene::kNetGuild,
                                      LobbyScene::kNetBattleRoyal, LobbyScene::kNetLeague};
constexpr int kOtherConnections[] = {LobbyScene::kNetGame, LobbyScene::kNetVersion, LobbyScene::kNetLeague};
constexpr float kDt = 1.0f / 60.0f;
constexpr int kFrameBudget = 64;
// Frames the host may take to bring a battle back and join it.
constexpr long long kJoinFrames = 3000;
// A battle already joined once that runs again without a local player is taken as it is.
constexpr long long kSettleFrames = 120;

bool BattleRunning()
{
    GameScene* battle = Cloud::MapData::GetGameScene();
    const auto* running = dynamic_cast<const FrameworkScene*>(pf::Stage::Get().getRunningScene());
    return battle != nullptr && running != nullptr && running->GetLayer() == battle;
}

bool Joined()
{
    return BattleRunning() && UserInfoManager::MyClient != nullptr;
}

struct Application
{
    GameApplication app;
    headless::HeadlessHost host;
    bool ready = false;

    Application()
    {
        // One settings folder a process, kept over restarts of the application.
        static const std::string folder = []
        {
            char path[] = "/tmp/battle-fuzz-XXXXXX";
            return mkdtemp(path) != nullptr ? std::string(path) : std::string();
        }();
        headless::HostOptions options;
        options.writableDir = folder;
        options.devConfigFile = BATTLE_FUZZ_DEV_CONFIG;
        options.offlineJoin = true;
        options.hasSeed = true;
        options.seed = 1;
        options.frames = headless::HostOptions::kMaxFrames;
        options.until = headless::HostOptions::Until::Frames;
        std::string error;
        if (!host.Setup(options, error))
        {
            std::fprintf(stderr, "BattleReceiveFuzz: %s\n", error.c_str());
            return;
        }
        host.SetEcho(false);
        host.SetWallClockPacing(false);
        ready = Join() && Joined();
    }

    // The host's own frames, until its offline join has a battle with a local player (or, when the
    // host has joined that battle before, until it runs again).
    bool Join()
    {
        long long frames = 0;
        host.SetFrameHook(
            [&frames](long long)
            {
                ++frames;
                const bool done = Joined() || (BattleRunning() && frames >= kSettleFrames);
                return !done && frames < kJoinFrames;
            });
        host.Run();
        return BattleRunning();
    }
};

int g_framesLeft = 0;

void Frame()
{
    if (g_framesLeft <= 0 || Cloud::MapData::GetGameScene() == nullptr)
        return;
    --g_framesLeft;
    pf::Clock::Get().Advance(kDt);
    pf::Stage::Get().runFrame(kDt);
}

void Run(Application& application, const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    if (!BattleRunning() && !application.Join())
        return;

    const std::uint8_t choice = data[0];
    Cloud::NetData::SetSelectedNetTag(kBattleConnections[choice >> 6]);
    Cloud::MapData::SetNextMapType(static_cast<unsigned char>(choice % kMapSlots));
    Cloud::MapData::SetNextMode(static_cast<unsigned char>(choice % kModes));
    Cloud::MapData::GetGameScene()->ResetGame();
    g_framesLeft = kFrameBudget;

    std::size_t at = 1;
    while (at < size && Cloud::MapData::GetGameScene() != nullptr && !pf::Stage::Get().isEndRequested())
    {
        const std::uint8_t tag = data[at++];
        switch (tag % 4)
        {
        case 0:
        case 1:
        {
            if (at + 2 > size)
                return;
            std::size_t length = data[at] | (static_cast<std::size_t>(data[at + 1]) << 8);
            at += 2;
            if (length > size - at)
                length = size - at;
            const int connection =
                tag % 4 == 0 ? Cloud::NetData::GetSelectedNetTag() : kOtherConnections[(tag / 4) % 3];
            // The body in a buffer of its own, so that a read past it is seen.
            const std::unique_ptr<char[]> body(new char[length > 0 ? length : 1]);
            std::memcpy(body.get(), data + at, length);
            at += length;
            LobbyScene* title = Common::PeekLobbyScene();
            if (title == nullptr)
                return;
            title->OnReceive(connection, body.get(), static_cast<int>(length));
            Frame();
            break;
        }
        case 2:
        {
            if (at + 3 > size)
                return;
            const std::uint8_t finger = data[at];
            const pf::Float2 point{
                static_cast<float>(data[at + 1]) / 255.0f * headless::HeadlessHost::kFrameWidth,
                static_cast<float>(data[at + 2]) / 255.0f * headless::HeadlessHost::kFrameHeight};
            at += 3;
            static constexpr pf::TouchPhase kPhases[] = {pf::TouchPhase::Began, pf::TouchPhase::Moved,
                                                         pf::TouchPhase::Ended, pf::TouchPhase::Cancelled};
            pf::EventRouter::Get().handleTouches(kPhases[finger % 4],
                                                 {pf::EventRouter::TouchPoint{finger / 4 % 4, point}});
            break;
        }
        default:
            for (int i = 0; i <= (tag / 4) % 16; ++i)
                Frame();
            break;
        }
    }
    g_framesLeft = std::max(g_framesLeft, 1);
    Frame();
}

Application* g_application = nullptr;

// The end of the process, as the host ends it: the application, then the platform.
void ShutDown()
{
    delete g_application;
    g_application = nullptr;
    pf::Runtime::ReleaseAllButLasting();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Started once and kept: the process plays battle after battle, as the game does.
    if (g_application == nullptr)
    {
        g_application = new Application();
        std::atexit(&ShutDown);
    }
    // A message may end the application (the server's close order, the range's quit): the next
    // input finds it started again, as a player would start it.
    if (pf::Stage::Get().isEndRequested())
    {
        delete g_application;
        DevConfig::SetDevConfigFilePath("");
        DevConfig::iniFile.clear();
        pf::Runtime::ResetForTest();
        *Common::GetMyClientData() = MyClientData();
        g_application = new Application();
    }
    if (size > kMaxInput || !g_application->ready)
        return 0;
    Run(*g_application, data, size);
    return 0;
}
