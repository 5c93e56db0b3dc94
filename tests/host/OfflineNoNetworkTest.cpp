// An offline run that the game takes online by itself: a fallen player's continue button runs out,
// the match leaves for the title, and the new title asks the version server for its channels.
// Offline the phone has no network, so a server listening on the version host hears nothing and the
// run plays as it does with nothing there: a seed and the settings still replay it.
#include "HeadlessHost.h"
#include "HostOptions.h"

#include "App/CommonFunc.h"
#include "App/FrameworkScene.h"
#include "App/GameApplication.h"
#include "App/LoadingScene.h"
#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Common/DevConfig.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Network/SystemPacketReceive.h"
#include "Title/LobbyScene.h"

#include "pf/Device.h"
#include "pf/Runtime.h"
#include "pf/Stage.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using headless::HostOptions;

// Past the version server's 15 s give-up after the new title's picture.
constexpr long long kTitleFrames = 30 * 30;
constexpr long long kRoadFrames = 3000;

CommonScene* RunningLayer()
{
    auto* host = dynamic_cast<FrameworkScene*>(pf::Stage::Get().getRunningScene());
    return host != nullptr ? host->GetLayer() : nullptr;
}

struct Played
{
    std::string printed; // every log line, the match lines and the summary
    bool reachedTitle = false;
    bool connectionArrived = false;
};

class OfflineNoNetworkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Write("dev.ini", "[Default]\nOfflineStartCharacter = 1\nOfflineStartMap = 1\n"
                                           "OfflineStartMapMode = 1\nVersionServerIP = 127.0.0.1\n"));
    }
    void TearDown() override
    {
        SystemPacketReceive::SetVersionPortForTest(0);
        DevConfig::SetDevConfigFilePath("");
        DevConfig::iniFile.clear();
        pf::Runtime::ResetForTest();
    }

    // The sample match, whose player falls at once and never touches the continue button; then the
    // title it leaves for, with the version host at the server's port.
    Played Play(const std::string& name, testsupport::LoopbackServer& versionHost)
    {
        SystemPacketReceive::SetVersionPortForTest(versionHost.Port());
        HostOptions options;
        const auto parsed = HostOptions::Parse({"--dev-config", m_dir.File("dev.ini"), "--offline-join",
                                                "--seed", "3", "--dt", "1/30", "--until", "frames",
                                                "--frames", "20000", "--writable-dir", m_dir.File(name)},
                                               options);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        pf::Runtime::ResetForTest();
        *Common::GetMyClientData() = MyClientData();
        Played played;
        bool fell = false;
        bool sawLoading = false;
        long long titleFrame = -1;
        const auto hook = [&](long long frame)
        {
            if (versionHost.IsListening() && versionHost.Accept())
                played.connectionArrived = true;
            if (!fell)
            {
                GameScene* battle = Cloud::MapData::GetGameScene();
                if (battle != nullptr && RunningLayer() == battle && UserInfoManager::MyClient != nullptr)
                {
                    // As when the player falls.
                    battle->ShowContinueBtn(true);
                    fell = true;
                }
                return frame < kRoadFrames;
            }
            if (titleFrame < 0)
            {
                if (dynamic_cast<LoadingScene*>(RunningLayer()) != nullptr)
                    sawLoading = true;
                else if (sawLoading && dynamic_cast<LobbyScene*>(RunningLayer()) != nullptr)
                    titleFrame = frame;
                return frame < 2 * kRoadFrames;
            }
            return frame - titleFrame < kTitleFrames;
        };
        HeadlessHost::Summary summary;
        {
            auto app = std::make_unique<GameApplication>();
            HeadlessHost host;
            host.SetEcho(false);
            std::string error;
            EXPECT_TRUE(host.Setup(options, error)) << error;
            host.SetFrameHook(hook);
            summary = host.Run();
            app.reset();
        }
        for (const auto& line : pf::SysLog::Get().All())
            played.printed += pf::SysLog::Format(line) + "\n";
        for (const auto& line : summary.match)
            played.printed += line + "\n";
        played.printed += HeadlessHost::Describe(summary);
        played.reachedTitle = titleFrame >= 0;
        pf::Runtime::ResetForTest();
        return played;
    }

    testsupport::TempDir m_dir{"pfnonet"};
};

TEST_F(OfflineNoNetworkTest, AServerOnTheVersionHostHearsNothingAndChangesNothing)
{
    testsupport::LoopbackServer nothing;
    ASSERT_TRUE(nothing.IsListening());
    nothing.StopListening(); // its port now refuses
    const Played alone = Play("alone", nothing);

    testsupport::LoopbackServer server;
    ASSERT_TRUE(server.IsListening());
    const Played heard = Play("heard", server);

    ASSERT_TRUE(alone.reachedTitle);
    ASSERT_TRUE(heard.reachedTitle);
    EXPECT_FALSE(heard.connectionArrived);
    EXPECT_EQ(heard.printed, alone.printed);
    // The title did ask, and was told at once that there is no network.
    EXPECT_NE(heard.printed.find("  [warn] TCPSocket: version connection (tag 7): connect failed (101)\n"),
              std::string::npos)
        << heard.printed;
}

// The phone has a network again for an online run after an offline one in the same process, with
// nothing reset between them: the online title's version request reaches its server.
TEST_F(OfflineNoNetworkTest, AnOnlineRunAfterAnOfflineOneReachesTheServer)
{
    ASSERT_TRUE(m_dir.Write("online.ini", "[Default]\nVersionServerIP = 127.0.0.1\n"));
    testsupport::LoopbackServer versionHost;
    ASSERT_TRUE(versionHost.IsListening());
    SystemPacketReceive::SetVersionPortForTest(versionHost.Port());
    pf::Runtime::ResetForTest();
    {
        HostOptions options;
        const auto parsed = HostOptions::Parse(
            {"--dev-config", m_dir.File("dev.ini"), "--frames", "5", "--writable-dir", m_dir.File("w")},
            options);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        auto app = std::make_unique<GameApplication>();
        HeadlessHost host;
        host.SetEcho(false);
        std::string error;
        ASSERT_TRUE(host.Setup(options, error)) << error;
        EXPECT_EQ(host.Run().frames, 5);
    }
    // The first application's screens go with it; the platform's services stay.
    pf::Stage::Get().emptyStack();
    HostOptions options;
    const auto parsed = HostOptions::Parse({"--online", "--dev-config", m_dir.File("online.ini"), "--frames",
                                            "300", "--writable-dir", m_dir.File("w")},
                                           options);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    auto app = std::make_unique<GameApplication>();
    HeadlessHost host;
    host.SetEcho(false);
    host.SetWallClockPacing(false);
    std::string error;
    ASSERT_TRUE(host.Setup(options, error)) << error;
    bool arrived = false;
    host.SetFrameHook(
        [&](long long)
        {
            arrived = arrived || versionHost.Accept();
            return !arrived;
        });
    const auto summary = host.Run();
    app.reset();
    EXPECT_TRUE(arrived) << HeadlessHost::Describe(summary);
    const bool connected = std::find(summary.steps.begin(), summary.steps.end(),
                                     "version server connected") != summary.steps.end();
    EXPECT_TRUE(connected);
}

} // namespace
