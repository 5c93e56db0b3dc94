// A new player on the host's online road: the tutorial battle starts as the title lists the channels; its
// sample script opens with the white layer over the first intro picture, fades it away and turns
// the first page.
// The picture is written as --snapshot writes it.
#include "HeadlessHost.h"
#include "HostOptions.h"
#include "Snapshot.h"

#include "App/GameApplication.h"
#include "Battle/GameScene.h"
#include "BuildSettings.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/DevConfig.h"
#include "Guide/TutorialMgr.h"
#include "Network/SystemPacketReceive.h"

#include "pf/Draw.h"
#include "pf/Prefs.h"
#include "pf/Runtime.h"
#include "pf/Sound.h"
#include "pf/Stage.h"

#include "support/TempDir.h"
#include "support/TestServers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using headless::HostOptions;
using testsupport::TestLoginRoad;

// Takes a new player through the host's online login into the tutorial battle, once for its
// opening and once for the whole story. The fixture points the version request at the loopback
// road and sets the shared settings back afterwards. The input scripts do the playing; the frame
// hooks serve the road and note what the battle and the global tutorial manager show, for the
// checks after Run(). The first hook ends its run after a fixed number of battle frames, the
// second lets the host use up its frames.
class OnlineTutorialTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Ok());
        ASSERT_TRUE(m_road.IsListening());
        // The file gives the address and the next call the port; the version request needs both to
        // reach the road.
        ASSERT_TRUE(m_dir.Write("dev.ini", "[Default]\nVersionServerIP = 127.0.0.1\n"));
        SystemPacketReceive::SetVersionPortForTest(m_road.VersionPort());
    }
    void TearDown() override
    {
        SystemPacketReceive::SetVersionPortForTest(0);
        // Destroyed here by hand, because the fixture's members outlive TearDown and the
        // application would otherwise go after the runtime had been reset.
        m_app.reset();
        DevConfig::SetDevConfigFilePath("");
        DevConfig::iniFile.clear();
        pf::Runtime::ResetForTest();
    }

    testsupport::TempDir m_dir{"pftutorial"};
    // Members are built in the order they stand, so the application comes after the fresh runtime
    // and the road. Keep it last.
    testsupport::FreshRuntime m_runtime;
    TestLoginRoad m_road{"host-key"};
    std::unique_ptr<GameApplication> m_app = std::make_unique<GameApplication>();
};

// The place of a node in what the last frame drew; -1 when it was not drawn.
long DrawnAt(const pf::SceneNode* node)
{
    // Items stand in drawing order, so a higher place lies on top: a layer at 5 covers a picture
    // at 3. Since -1 is below every real place, an undrawn layer also fails a "lies over" check.
    const auto& items = pf::DrawPass::Get().log().LastFrame().items;
    const auto it = std::find_if(items.begin(), items.end(),
                                 [node](const pf::DrawItem& item) { return item.node == node; });
    return it == items.end() ? -1 : static_cast<long>(it - items.begin());
}

TEST_F(OnlineTutorialTest, ANewPlayerStartsInTheTutorialsOpening)
{
    // Unlike the town tests, no --pref NewTTR=false is given; that leaves the player new and leads
    // to the tutorial instead of the town.
    std::vector<std::string> args = {"--online",
                                     "--dev-config",
                                     m_dir.File("dev.ini"),
                                     "--writable-dir",
                                     m_dir.File("w"),
                                     "--input",
                                     std::string(BuildSettings::kBuildResourcesDir) +
                                         "/input/online-login.txt",
                                     "--frames",
                                     "2400"};
    HostOptions options;
    const auto parsed = HostOptions::Parse(args, options);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(options, error)) << error;
    // The default given is true, so this passes when the preference is absent and fails only if a
    // stored false was found.
    EXPECT_TRUE(pf::Prefs::Get().GetBool("NewTTR", true)) << "a new player";
    host.SetWallClockPacing(false);
    host.SetEcho(false);

    // Counts running tutorial battle frames alone, so the length of the login does not shift the
    // moments measured below.
    long long battleFrames = 0;
    long whiteAt = -1;
    long pictureAt = -1;
    bool shot = false;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            GameScene* battle = Cloud::MapData::GetGameScene();
            if (battle == nullptr || !Cloud::GameData::GetIsTutorial() || !battle->isRunning())
                return true;
            ++battleFrames;
            // Early enough that the white layer has not faded yet. By the end of the run both
            // nodes are hidden, so their order has to be taken here.
            if (battleFrames == 2)
            {
                whiteAt = DrawnAt(g_TutorialMgr.GetNodeFromNodeMap("white_layercolor"));
                pictureAt = DrawnAt(g_TutorialMgr.GetNodeFromNodeMap("intro_01"));
                if (headless::Snapshot::Available())
                {
                    std::string why;
                    // Stays false in a build without pictures, and the two checks on shot after
                    // the run then expect that no file exists.
                    shot = headless::Snapshot::Write(pf::DrawPass::Get().log().LastFrame(),
                                                     m_dir.File("tutorial.png"), why);
                    EXPECT_TRUE(shot) << why;
                }
            }
            // Past the fade of the white layer and the first page.
            return battleFrames < 60 * 5;
        });
    const auto s = host.Run();
    // 300 frames, five seconds at 60 a second. The hook stops the run on reaching them, so fewer
    // means that the host's 2400 frames ran out first or the battle ended early.
    ASSERT_GE(battleFrames, 60 * 5) << HeadlessHost::Describe(s);
    EXPECT_EQ(Cloud::MapData::GetMapType(), 16);
    ASSERT_GE(g_TutorialMgr.GetMainSeq().size(), static_cast<std::size_t>(TutorialMgr::kCutSceneSteps));
    EXPECT_GE(pictureAt, 0);
    EXPECT_GT(whiteAt, pictureAt) << "the white layer lies over the first picture";
    EXPECT_EQ(shot, headless::Snapshot::Available());
    EXPECT_EQ(std::filesystem::exists(m_dir.File("tutorial.png")), shot);
    EXPECT_EQ(pf::AudioRecorder::Get().CurrentMusic(), "tutorial_intro.mp3");
    // Together these place the story between two page turns: the layer and the first picture are
    // gone, the second picture shows and the cut scene still runs.
    EXPECT_FALSE(g_TutorialMgr.GetNodeFromNodeMap("white_layercolor")->isVisible());
    EXPECT_FALSE(g_TutorialMgr.GetNodeFromNodeMap("intro_01")->isVisible());
    EXPECT_TRUE(g_TutorialMgr.GetNodeFromNodeMap("intro_02")->isVisible());
    EXPECT_TRUE(g_TutorialMgr.IsCutScene());
}

// The whole sample story, driven by the sample input script: the Next button after the opening, the
// stick, the view, the jump and the pistol move it on, and the win banner leaves the battle for the
// title screen.
TEST_F(OnlineTutorialTest, TheSampleStoryPlaysToTheWinBannerAndBackToTheTitle)
{
    std::vector<std::string> args = {"--online",
                                     "--dev-config",
                                     m_dir.File("dev.ini"),
                                     "--writable-dir",
                                     m_dir.File("w"),
                                     "--input",
                                     std::string(BuildSettings::kBuildResourcesDir) + "/input/tutorial.txt",
                                     "--frames",
                                     "4200"};
    HostOptions options;
    const auto parsed = HostOptions::Parse(args, options);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(options, error)) << error;
    EXPECT_TRUE(pf::Prefs::Get().GetBool("NewTTR", true)) << "a new player";
    host.SetWallClockPacing(false);
    host.SetEcho(false);
    // Filled in while the battle exists; once it is left for the title, the hook returns early and
    // the last values stay for the checks.
    std::size_t steps = 0;
    int reached = -1;
    bool bannerShown = false;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            GameScene* battle = Cloud::MapData::GetGameScene();
            if (battle == nullptr || !Cloud::GameData::GetIsTutorial())
                return true;
            steps = g_TutorialMgr.GetMainSeq().size();
            // The highest index is kept, so a later fall of the manager's index does not lose how
            // far the story got.
            reached = std::max(reached, g_TutorialMgr.m_nMainIndex);
            // The node may be missing from the map on some frames, hence the null test; the flag
            // is latched because the banner goes when the battle is left.
            if (pf::SceneNode* banner = g_TutorialMgr.GetNodeFromNodeMap("sarn_win_ui"))
                bannerShown = bannerShown || banner->isVisible();
            return true;
        });
    const auto s = host.Run();
    // Also catches a battle that never started, which leaves steps at 0 and would make the next
    // comparison hard to read.
    ASSERT_GT(steps, static_cast<std::size_t>(TutorialMgr::kCutSceneSteps));
    // The index ends one past the last step: with 20 steps they are numbered 0 to 19, and 20 means
    // the last one is over.
    EXPECT_EQ(reached, static_cast<int>(steps)) << "every step of the story ended";
    EXPECT_TRUE(bannerShown);
    // Fatal, because the next two checks index the list directly.
    ASSERT_EQ(s.screens.size(), 3u) << HeadlessHost::Describe(s);
    EXPECT_NE(s.screens[1].find("battle screen"), std::string::npos) << s.screens[1];
    EXPECT_NE(s.screens[2].find("title screen"), std::string::npos) << s.screens[2];
    // Read with a default of true, so a missing preference fails as well: finishing the story must
    // really have stored false.
    EXPECT_FALSE(pf::Prefs::Get().GetBool("NewTTR", true)) << "the tutorial is behind the player";
}

} // namespace
