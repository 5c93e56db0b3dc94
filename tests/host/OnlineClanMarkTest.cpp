// The host online in the town: a custom clan mark the game server sends is drawn wherever the town
// shows that clan and kept in the settings file; a clan list its body cannot hold is one log line.
#include "HeadlessHost.h"
#include "HostOptions.h"

#include "App/GameApplication.h"
#include "BuildSettings.h"
#include "Cloud/CharData.h"
#include "Cloud/MapData.h"
#include "Common/DevConfig.h"
#include "Network/SystemPacketReceive.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "Clan/GuildMgr.h"
#include "pf/Prefs.h"
#include "pf/Visual2D.h"
#include "pf/Runtime.h"
#include "pf/Stage.h"
#include "support/PacketWriter.h"
#include "support/TempDir.h"
#include "support/TestServers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using headless::HostOptions;
using testsupport::TestLoginRoad;

class OnlineClanMarkTest : public ::testing::Test
{
protected:
    // Points the client at the test's own servers: the ini file gives the local address, and the
    // port is the one the test server listens on. This has to be in place before the host starts
    // to log in.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Ok());
        ASSERT_TRUE(m_road.IsListening());
        ASSERT_TRUE(m_dir.Write("dev.ini", "[Default]\nVersionServerIP = 127.0.0.1\n"));
        SystemPacketReceive::SetVersionPortForTest(m_road.VersionPort());
    }
    // Undoes what the client keeps in static state, so the next test in the same process does not
    // inherit the port, the config or the runtime. The application is destroyed first, while the
    // config and runtime it worked with are still there.
    void TearDown() override
    {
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
        // An EXPECT and not an ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(parsed.ok) << parsed.error;
        return options;
    }
    // True once the town is the scene on stage and its mediator exists. The town pointer is tested
    // before its parent is read, and a caller may use the mediator without a further null check.
    static bool TownRuns()
    {
        const TownScene* town = Cloud::MapData::GetTownScene();
        return town != nullptr && pf::Stage::Get().getRunningScene() == town->getParent() &&
               TownScene::mediator != nullptr;
    }

    // Members are built in this order, so the fresh runtime and the servers exist before the
    // application is created.
    testsupport::TempDir m_dir{"pfclanmark"};
    testsupport::FreshRuntime m_runtime;
    TestLoginRoad m_road{"clanmark-key"};
    std::unique_ptr<GameApplication> m_app = std::make_unique<GameApplication>();
};

// Two messages go out together as soon as the town runs: a whole custom mark and a clan list that
// is too short. The hook then waits for the mark to turn up in the guild manager and puts it on a
// sprite. After the run the log is searched for the short list, and the settings are read for the
// mark.
TEST_F(OnlineClanMarkTest, ACustomMarkDrawsAndStaysAndACutListIsOneLogLine)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options(), error)) << error;
    host.SetWallClockPacing(false);
    constexpr std::uint32_t kClan = 4242;
    testsupport::PacketWriter mark;
    // Opcode, clan, the number 25, the data length and the data. The length has to equal what the
    // loop adds: 1024 pixels of 4 bytes are 4096. The 25 is used again for the sprite and is
    // expected back from the settings.
    mark.U8(203).U32(kClan).U8(25).U32(4096);
    for (int i = 0; i < 1024; ++i)
        mark.U8(200).U8(10).U8(10).U8(255);
    // Three join entries claimed, none sent.
    testsupport::PacketWriter cut;
    cut.U8(171).U32(3);

    bool sent = false;
    int after = 0;
    pf::Texture* drawn = nullptr;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            if (!TownRuns())
                return true;
            if (!sent)
            {
                // The hook stays in this branch until both messages have gone out.
                sent = m_road.Game().Reply(mark.Bytes(), true) && m_road.Game().Reply(cut.Bytes(), true);
                return true;
            }
            if (!drawn && GuildMgr::getInstance()->GetGuildMark(kClan))
            {
                pf::ImageNode* image = nullptr;
                // The image pointer starts as null and is filled in by this call. The texture it
                // ends up with must be the very one the manager holds for the clan, not a copy.
                GuildMgr::getInstance()->setGuildMarkSprite(kClan, 25, image);
                drawn = image->getTexture();
                EXPECT_EQ(drawn, GuildMgr::getInstance()->GetGuildMark(kClan));
            }
            // Counts frames since sending. Without a mark the run gives up at 600; with one it
            // goes on to frame 30. A mark seen in frame 5 leaves 25 more frames, while one seen in
            // frame 50 ends the run at once.
            return ++after < (drawn ? 30 : 600);
        });
    const auto s = host.Run();
    ASSERT_TRUE(sent) << HeadlessHost::Describe(s);
    EXPECT_NE(drawn, nullptr) << HeadlessHost::Describe(s);
    int cutLines = 0;
    for (const std::string& line : s.logProblems)
        cutLines += line.find("clan message 171") != std::string::npos;
    // Exactly one line: none would mean that the short list went unnoticed, and more would mean
    // that it was reported repeatedly.
    EXPECT_EQ(cutLines, 1) << HeadlessHost::Describe(s);

    // The settings file holds the mark for the next start.
    std::ifstream file(pf::Prefs::FilePath(), std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Looks for the key, made of GM and the clan number, in the file itself. The two checks below
    // go through the settings object, which alone would not show that anything reached the disk.
    EXPECT_NE(stored.find("GM4242"), std::string::npos) << pf::Prefs::FilePath();
    // The complete pixel data, 1024 times 4 bytes, has to be kept.
    EXPECT_EQ(pf::Prefs::Get().GetBytes("GM4242").size(), 4096u);
    EXPECT_EQ(pf::Prefs::Get().GetInt("GV4242"), 25);
}

} // namespace
