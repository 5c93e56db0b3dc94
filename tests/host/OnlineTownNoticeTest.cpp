// The host online in the town: what the game server sends once the town runs shows as the town
// shows it. A notice opens the notify popup; a list whose count its body cannot hold is one line
// of the summary's log problems and changes nothing.
#include "HeadlessHost.h"
#include "HostOptions.h"

#include "App/GameApplication.h"
#include "BuildSettings.h"
#include "Cloud/CharData.h"
#include "Cloud/MapData.h"
#include "Common/DevConfig.h"
#include "Network/SystemPacketReceive.h"
#include "Ranking/RankingRecords.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Town/UIPopupNotify.h"
#include "pf/Runtime.h"
#include "pf/Stage.h"
#include "support/PacketWriter.h"
#include "support/TempDir.h"
#include "support/TestServers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using headless::HostOptions;
using testsupport::TestLoginRoad;

class OnlineTownNoticeTest : public ::testing::Test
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
        RankingRecords::ClearAll();
        SystemPacketReceive::SetVersionPortForTest(0);
        m_app.reset();
        DevConfig::SetDevConfigFilePath("");
        DevConfig::iniFile.clear();
        pf::Runtime::ResetForTest();
    }
    HostOptions Options() const
    {
        const std::vector<std::string> args = {"--online",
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
                                               "2400"};
        HostOptions options;
        const auto parsed = HostOptions::Parse(args, options);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        return options;
    }
    static bool TownRuns()
    {
        const TownScene* town = Cloud::MapData::GetTownScene();
        return town != nullptr && pf::Stage::Get().getRunningScene() == town->getParent() &&
               TownScene::mediator != nullptr;
    }

    testsupport::TempDir m_dir{"pftownnotice"};
    testsupport::FreshRuntime m_runtime;
    TestLoginRoad m_road{"notice-key"};
    std::unique_ptr<GameApplication> m_app = std::make_unique<GameApplication>();
};

TEST_F(OnlineTownNoticeTest, ANoticeShowsInTheNotifyPopupAndABadCountIsOneLogLine)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options(), error)) << error;
    host.SetWallClockPacing(false);
    // Four bomb records claimed, one sent.
    testsupport::PacketWriter bomb;
    bomb.U8(145).U8(0).U8(0).U8(4).U32(77).U8(1).FixedText("short", 37).U8(0).U16(1);
    for (int i = 0; i < 6; ++i)
        bomb.U8(0);
    bomb.U32(5);

    bool sent = false;
    int after = 0;
    bool notifyShown = false;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            if (!TownRuns())
                return true;
            if (!sent)
            {
                sent = m_road.Game().Reply({15}, true) && m_road.Game().Reply(bomb.Bytes(), true);
                return true;
            }
            auto* notify = TownScene::mediator->GetValidUI<UIPopupNotify>(UITag::Town::UIPopupNotify);
            notifyShown = notifyShown || (notify->IsDisplayed() && notify->GetMode() == 1);
            // Frames for both messages to arrive and be handled.
            return ++after < (notifyShown ? 30 : 600);
        });
    const auto s = host.Run();
    ASSERT_TRUE(sent) << HeadlessHost::Describe(s);
    EXPECT_TRUE(notifyShown) << HeadlessHost::Describe(s);
    int countLines = 0;
    for (const std::string& line : s.logProblems)
        countLines += line.find("bomb ranking list") != std::string::npos;
    EXPECT_EQ(countLines, 1) << HeadlessHost::Describe(s);
    EXPECT_TRUE(Cloud::CharData::GetBombRankingTopUserInformations(0)->empty());
}

} // namespace
