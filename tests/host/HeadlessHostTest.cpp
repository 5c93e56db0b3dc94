#include "HeadlessHost.h"

#include "pf/Runtime.h"
#include "pf/Scheduler.h"
#include "pf/Stage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace
{

using headless::HeadlessHost;
using headless::HostOptions;

class HeadlessHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pf::Runtime::ResetForTest();
        char tmpl[] = "/tmp/pfhostXXXXXX";
        m_dir = ::mkdtemp(tmpl);
        m_options.writableDir = m_dir + "/w";
    }
    void TearDown() override
    {
        pf::Runtime::ResetForTest();
        const std::string cmd = "rm -rf '" + m_dir + "'";
        (void)std::system(cmd.c_str());
    }
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = m_dir + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

    std::string m_dir;
    HostOptions m_options;
};

TEST_F(HeadlessHostTest, RunsTheEmptyScreenAndDeliversDueInput)
{
    m_options.frames = 10;
    m_options.dt = 0.1;
    m_options.inputFile = Write("in.txt", "0 tap 10 10\n0.5 key back\n0.9 key enter\n5 key back\n");
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(m_options, error)) << error;
    const auto s = host.Run();
    EXPECT_EQ(s.frames, 10);
    EXPECT_DOUBLE_EQ(s.seconds, 1.0);
    EXPECT_EQ(s.screen, "empty (kind 0)");
    EXPECT_EQ(s.inputDelivered, 6u); // the key at 5 s lies beyond frame 9
    EXPECT_EQ(s.inputTotal, 8u);
    EXPECT_FALSE(s.endRequested);
    EXPECT_EQ(pf::Stage::Get().getFrameCount(), 10u);

    const std::string text = HeadlessHost::Describe(s);
    EXPECT_NE(text.find("frames: 10\n"), std::string::npos) << text;
    EXPECT_NE(text.find("simulated seconds: 1.000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("screen: empty (kind 0)\n"), std::string::npos) << text;
}

TEST_F(HeadlessHostTest, LeavesTheLoopWhenTheApplicationAsksToEnd)
{
    m_options.frames = 600;
    m_options.dt = 0.25;
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(m_options, error)) << error;
    static int target;
    pf::Scheduler::Get().scheduleOnce(
        &target, "quit", [](float) { pf::Stage::Get().end(); }, 1.0f, false);
    const auto s = host.Run();
    EXPECT_TRUE(s.endRequested);
    EXPECT_EQ(s.frames, 4);
    EXPECT_NE(HeadlessHost::Describe(s).find("asked to end"), std::string::npos);
}

TEST_F(HeadlessHostTest, UnusablePathsAndScriptsStopTheSetupWithAMessage)
{
    const std::string badScript = Write("bad.txt", "0 key back\n0 touch-end 4 1 1\n");
    const std::string plainFile = Write("plain.txt", "x");
    const struct
    {
        const char* label;
        std::string resources, writable, input, devConfig;
        std::string error;
    } cases[] = {
        {"resources", m_dir + "/none", "", "", "", "resources folder '" + m_dir + "/none' does not exist"},
        {"writable", "", plainFile + "/sub", "", "",
         "writable folder '" + plainFile + "/sub/' cannot be created"},
        {"input missing", "", "", m_dir + "/nothing.txt", "", "input script '" + m_dir + "/nothing.txt'"},
        {"input bad line", "", "", badScript, "", badScript + ": line 2: touch 4 is not down"},
        {"dev config", "", "", "", m_dir + "/dev.ini", "developer settings '" + m_dir + "/dev.ini'"},
    };
    for (const auto& c : cases)
    {
        pf::Runtime::ResetForTest();
        HostOptions o = m_options;
        o.resourcesDir = c.resources;
        if (!c.writable.empty())
            o.writableDir = c.writable;
        o.inputFile = c.input;
        o.devConfigFile = c.devConfig;
        HeadlessHost host;
        std::string error;
        EXPECT_FALSE(host.Setup(o, error)) << c.label;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.label << ": " << error;
    }
}

} // namespace
