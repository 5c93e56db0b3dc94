// The host online against the loopback login road: a scratch folder with the settings that point
// the version request at the road, the road itself and the application, and the options of a run
// with a sample input script. Each test sets up its own host from Options().
#pragma once

#include "HeadlessHost.h"
#include "HostOptions.h"
#include "Snapshot.h"

#include "App/FrameworkScene.h"
#include "App/GameApplication.h"
#include "BuildSettings.h"
#include "Cloud/MapData.h"
#include "Common/DevConfig.h"
#include "Network/SystemPacketReceive.h"
#include "Network/SystemPingCheck.h"
#include "Town/TownScene.h"
#include "pf/Draw.h"
#include "pf/Runtime.h"
#include "pf/Stage.h"
#include "pf/Widgets.h"
#include "support/LoginResultWriter.h"
#include "support/TempDir.h"
#include "support/TestServers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport
{

// A wait on the loopback road. Its messages cross a real socket in wall time, however fast the
// frames run (a small write can sit out a delayed acknowledgement), so the wait is bounded by the
// clock rather than by a count of frames; generously, for a checked build on a loaded machine.
class RoadWait
{
public:
    static constexpr std::chrono::seconds kLimit{60};
    // Long enough for a small write held back until the last one is acknowledged to follow it.
    static constexpr std::chrono::milliseconds kFollowUp{500};
    RoadWait() { Restart(); }
    void Restart() { m_start = std::chrono::steady_clock::now(); }
    // True while the wait may go on.
    bool Open() const { return Within(kLimit); }
    bool Within(std::chrono::steady_clock::duration span) const
    {
        return std::chrono::steady_clock::now() - m_start < span;
    }

private:
    std::chrono::steady_clock::time_point m_start;
};

class OnlineTownFixture : public ::testing::Test
{
protected:
    // The road's own account unless one is given.
    OnlineTownFixture(const char* dirName, const char* loginKey) : m_dir(dirName), m_road(loginKey) {}
    OnlineTownFixture(const char* dirName, const char* loginKey, LoginSnapshot account)
        : m_dir(dirName), m_road(loginKey, std::move(account))
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Ok());
        ASSERT_TRUE(m_road.IsListening());
        ASSERT_TRUE(m_dir.Write("dev.ini", "[Default]\nVersionServerIP = 127.0.0.1\n"));
        SystemPacketReceive::SetVersionPortForTest(m_road.VersionPort());
        // The ping runs on the real clock from the last one sent, whichever test sent it: from
        // nothing, it goes out once, on the town's first frame, before the test does anything.
        SystemPingCheck::ResetForTest();
        FrameworkScene::SetReceiveObserver(
            [this](int, const char* data, int length)
            {
                if (length > 0)
                    m_taken.push_back(static_cast<std::uint8_t>(data[0]));
            });
    }
    void TearDown() override
    {
        FrameworkScene::SetReceiveObserver(nullptr);
        SystemPingCheck::ResetForTest();
        SystemPacketReceive::SetVersionPortForTest(0);
        m_app.reset();
        DevConfig::SetDevConfigFilePath("");
        DevConfig::iniFile.clear();
        pf::Runtime::ResetForTest();
    }

    // A sample script of Resources/input by name, or a path.
    static std::string Script(const std::string& name)
    {
        return name.find('/') == std::string::npos
                   ? std::string(BuildSettings::kBuildResourcesDir) + "/input/" + name
                   : name;
    }
    headless::HostOptions Options(const std::string& script = "online-login.txt", int frames = 2400,
                                  const std::vector<std::string>& extra = {}) const
    {
        std::vector<std::string> args = {
            "--online",      "--dev-config", m_dir.File("dev.ini"), "--writable-dir",
            m_dir.File("w"), "--input",      Script(script),        "--pref",
            "NewTTR=false",  "--frames",     std::to_string(frames)};
        args.insert(args.end(), extra.begin(), extra.end());
        headless::HostOptions options;
        const auto parsed = headless::HostOptions::Parse(args, options);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        return options;
    }
    // The town on the stage with its windows, or null.
    static TownScene* RunningTown()
    {
        TownScene* town = Cloud::MapData::GetTownScene();
        return town != nullptr && pf::Stage::Get().getRunningScene() == town->getParent() &&
                       TownScene::mediator != nullptr
                   ? town
                   : nullptr;
    }
    static bool TownRuns() { return RunningTown() != nullptr; }
    // How many messages of this opcode the client has taken in; each is handled by the time the
    // next frame's hook runs.
    std::size_t Taken(std::uint8_t opcode) const
    {
        return static_cast<std::size_t>(std::count(m_taken.begin(), m_taken.end(), opcode));
    }
    // Frames enough for any run whose waits are bounded by a RoadWait instead.
    static constexpr int kRoadFrames = 10000000;

    TempDir m_dir;
    FreshRuntime m_runtime;
    // The opcodes of the messages the client took in, in order.
    std::vector<std::uint8_t> m_taken;
    TestLoginRoad m_road;
    std::unique_ptr<GameApplication> m_app = std::make_unique<GameApplication>();
};

// Helpers the online town tests share.

// An account that has been to town today (no daily bonus in the way), with or without the record
// of its selected hero.
inline LoginSnapshot TownTodayAccount(bool withHeroRecord)
{
    LoginSnapshot account;
    account.userSeq = TestLoginRoad::kUserSeq;
    account.selectedHero = TestLoginRoad::kSelectedHero;
    account.joinToday = 1;
    if (withHeroRecord)
    {
        LoginSnapshot::Hero hero;
        hero.hero = TestLoginRoad::kSelectedHero;
        account.heroes.push_back(hero);
    }
    return account;
}

// A touch on a widget, as a finger gives it.
inline void Press(pf::Widget* widget)
{
    ASSERT_NE(widget, nullptr);
    widget->sendTouchEvent(pf::Widget::TouchEventType::Began);
    widget->sendTouchEvent(pf::Widget::TouchEventType::Ended);
}

// The first body the game server got with this opcode, into out; false while none came yet.
inline bool TakeBody(TestLoginRoad& road, std::uint8_t opcode, std::vector<std::uint8_t>& out)
{
    const int at = road.FindBody(opcode);
    if (at >= 0)
        out = road.Game().Bodies().at(static_cast<std::size_t>(at));
    return at >= 0;
}

// The frame as --snapshot writes it, where this build can write pictures.
inline void WritePicture(const pf::DrawLog::Frame& frame, const std::string& picture, std::string& error)
{
    if (headless::Snapshot::Available())
    {
        EXPECT_TRUE(headless::Snapshot::Write(frame, picture, error)) << error;
    }
}
inline void ExpectPictureWritten(const std::string& picture)
{
    if (headless::Snapshot::Available())
    {
        EXPECT_GT(std::filesystem::file_size(picture), 0u);
    }
}

} // namespace testsupport
