// The host's online road against loopback servers: the phone's signed-in player and cookie, a
// stored setting, the sample input script pressing the channel list's select button, and the
// connection steps the host reports on its way to the town.
#include "HeadlessHost.h"
#include "HostOptions.h"

#include "App/GameApplication.h"
#include "App/LoadingScene.h"
#include "BuildSettings.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/DevConfig.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Network/SystemPacketReceive.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "pf/Host.h"
#include "pf/Prefs.h"
#include "pf/Runtime.h"
#include "pf/Stage.h"
#include "support/TempDir.h"
#include "support/TestServers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using headless::HostOptions;
using testsupport::TestLoginRoad;

bool HeadsForTheTown()
{
    const LoadingScene* loading = Cloud::MapData::GetLoadingScene();
    return Cloud::MapData::GetTownScene() != nullptr ||
           (loading != nullptr && loading->GetLoadingKind() == LoadingScene::LOADING_TITLE_TO_TOWN);
}

class OnlineRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Ok());
        ASSERT_TRUE(m_road.IsListening());
        ASSERT_TRUE(m_dir.Write("dev.ini", "[Default]\nVersionServerIP = 127.0.0.1\n"));
        SystemPacketReceive::SetVersionPortForTest(m_road.VersionPort());
    }
    void TearDown() override
    {
        SystemPacketReceive::SetVersionPortForTest(0);
        m_app.reset();
        // The settings file goes with the folder: the next run must not look for it.
        DevConfig::SetDevConfigFilePath("");
        DevConfig::iniFile.clear();
        pf::Runtime::ResetForTest();
    }
    // The host's own command line, as scripts/play passes it on.
    HostOptions Options(const std::vector<std::string>& extra) const
    {
        std::vector<std::string> args = {"--online",
                                         "--dev-config",
                                         m_dir.File("dev.ini"),
                                         "--writable-dir",
                                         m_dir.File("w"),
                                         "--input",
                                         std::string(BuildSettings::kBuildResourcesDir) +
                                             "/input/online-login.txt",
                                         "--pref",
                                         "NewTTR=false",
                                         "--frames",
                                         "1200"};
        args.insert(args.end(), extra.begin(), extra.end());
        HostOptions options;
        const auto parsed = HostOptions::Parse(args, options);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        return options;
    }

    testsupport::TempDir m_dir{"pfonline"};
    testsupport::FreshRuntime m_runtime;
    TestLoginRoad m_road{"host-key"};
    std::unique_ptr<GameApplication> m_app = std::make_unique<GameApplication>();
};

TEST_F(OnlineRoadTest, TheSampleScriptLogsInAndHeadsForTheTown)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options({"--player-id", "host-player"}), error)) << error;
    EXPECT_FALSE(pf::Prefs::Get().GetBool("NewTTR", true)) << "the setting is stored before the start";
    // The servers answer between frames, so the frames need not wait for the wall clock; the run
    // ends once the town is on its way.
    host.SetWallClockPacing(false);
    host.SetFrameHook(
        [this](long long)
        {
            m_road.Pump();
            return !(m_road.SentTownEntry() && HeadsForTheTown());
        });
    const auto s = host.Run();
    ASSERT_TRUE(m_road.SentTownEntry()) << HeadlessHost::Describe(s);
    EXPECT_TRUE(HeadsForTheTown());
    EXPECT_LT(s.frames, 1200);
    EXPECT_FALSE(Cloud::NetData::GetIsOffline());

    // Signed in as the given player, with the login key as the cookie.
    const auto& login = m_road.Game().Bodies().at(0);
    const std::string cookie = "host-key";
    ASSERT_GT(login.size(), 7 + cookie.size() + 51);
    EXPECT_EQ(std::string(login.begin() + 7, login.begin() + 7 + static_cast<long>(cookie.size())), cookie);
    EXPECT_STREQ(reinterpret_cast<const char*>(login.data() + 7 + cookie.size()), "host-player");
    EXPECT_EQ(Common::GetMyClientData()->uUserSeq, TestLoginRoad::kUserSeq);

    // Each step when it happens: a socket made is a connection under way, not yet one made.
    const std::vector<std::string> road = {"version server connecting",
                                           "version server connected",
                                           "version answer",
                                           "server list: 1 servers",
                                           "game server connecting",
                                           "game server connected",
                                           "key offer",
                                           "login accepted",
                                           "town entry"};
    auto at = s.steps.begin();
    for (const std::string& step : road)
    {
        const auto found = std::find(at, s.steps.end(), step);
        EXPECT_NE(found, s.steps.end()) << "missing or out of order: " << step;
        if (found != s.steps.end())
            at = found + 1;
    }
    for (const std::string& step : s.steps)
        EXPECT_EQ(step.find("host-key"), std::string::npos) << "no key in the steps";
}

// On past the entry: the game server's user list fills the town, and the summary names its users.
TEST_F(OnlineRoadTest, TheTownStandsWithTheServersUsers)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options({"--frames", "2400"}), error)) << error;
    host.SetWallClockPacing(false);
    const auto townUsers = [](const HeadlessHost::Summary& s)
    {
        for (const std::string& line : s.match)
            if (line.find("town users: 4: ") != std::string::npos)
                return line;
        return std::string();
    };
    host.SetFrameHook(
        [this](long long)
        {
            m_road.Pump();
            const UserInfoManager* users = Manager::User();
            const TownScene* town = Cloud::MapData::GetTownScene();
            // Until the town runs: its host takes the stage a frame after it is made.
            return !(town != nullptr && pf::Stage::Get().getRunningScene() == town->getParent() &&
                     users != nullptr && users->Size() == 4);
        });
    const auto s = host.Run();
    ASSERT_NE(Cloud::MapData::GetTownScene(), nullptr) << HeadlessHost::Describe(s);
    const std::string line = townUsers(s);
    ASSERT_FALSE(line.empty()) << HeadlessHost::Describe(s);
    EXPECT_EQ(line.rfind("frame ", 0), 0u) << line;
    for (unsigned int seq : {TestLoginRoad::kUserSeq, TestLoginRoad::kBalloonRider, TestLoginRoad::kPogoRider,
                             TestLoginRoad::kDeadUser})
        EXPECT_NE(line.find(std::to_string(seq) + " (hero "), std::string::npos) << line;
}

// Before the first frame: the player signed in, the cookie answered, the settings stored by type.
TEST_F(OnlineRoadTest, ThePhoneAndTheSettingsAreReadyBeforeTheStart)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(
        Options({"--frames", "1", "--pref", "Reg=3", "--pref", "Name=abc", "--pref", "Big=3000000000"}),
        error))
        << error;
    pf::GameServiceKit& kit = pf::GameServiceKit::Get();
    EXPECT_TRUE(kit.IsSignedIn());
    EXPECT_EQ(kit.PlayerId(), "headless");
    EXPECT_EQ(pf::HostBridge::Get().CallStaticString(LobbyScene::kHostActivityClass, "getCookie",
                                                     "(Ljava/lang/String;)Ljava/lang/String;", "k-1"),
              "k-1");
    pf::Prefs& prefs = pf::Prefs::Get();
    EXPECT_FALSE(prefs.GetBool("NewTTR", true));
    EXPECT_EQ(prefs.GetInt("Reg", 0), 3);
    EXPECT_EQ(prefs.GetString("Name", ""), "abc");
    EXPECT_EQ(prefs.GetString("Big", ""), "3000000000") << "too big for a number: kept as text";
    prefs.ReloadFromDisk();
    EXPECT_EQ(prefs.GetInt("Reg", 0), 3) << "written to the store's file";
}

} // namespace
