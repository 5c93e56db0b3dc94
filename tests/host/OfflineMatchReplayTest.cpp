// The sample offline match, from the title to its result, as scripts/play plays it with the sample
// script: a seed replays it byte for byte, another seed plays another match. Each run starts from a
// fresh application (the title's own return to the intro would start online).
#include "HeadlessHost.h"
#include "HostOptions.h"

#include "App/GameApplication.h"
#include "BuildSettings.h"
#include "Common/DevConfig.h"
#include "Common/MyClientData.h"
#include "pf/Runtime.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using headless::HostOptions;

struct Played
{
    HeadlessHost::Summary summary;
    std::string trace;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool AnyLineHas(const std::vector<std::string>& lines, const std::string& part)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// The match as the host printed it, for failure messages.
std::string MatchText(const HeadlessHost::Summary& s)
{
    std::string out = std::to_string(s.frames) + " frames\n";
    for (const std::string& line : s.match)
        out += line + "\n";
    return out;
}

// The trace's lines of one whole second.
std::vector<std::string> SecondLines(const std::string& trace, long long second)
{
    std::vector<std::string> out;
    std::istringstream in(trace);
    const std::string mark = " second " + std::to_string(second) + " user ";
    for (std::string line; std::getline(in, line);)
        if (line.find(mark) != std::string::npos)
            out.push_back(line);
    return out;
}

class OfflineMatchReplayTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        DevConfig::SetDevConfigFilePath("");
        DevConfig::iniFile.clear();
        pf::Runtime::ResetForTest();
    }

    // The sample match with the sample script; more arguments after those.
    Played Play(std::uint32_t seed, const std::string& name, const std::vector<std::string>& more = {})
    {
        const std::string res = BuildSettings::kBuildResourcesDir;
        std::vector<std::string> args = {
            "--dev-config", res + "/play/dev.ini",           "--offline-join", "--seed", std::to_string(seed),
            "--input",      res + "/input/offline-match.txt"};
        args.insert(args.end(), more.begin(), more.end());
        return PlayWith(args, name);
    }

    Played PlayWith(std::vector<std::string> args, const std::string& name)
    {
        const std::string trace = m_dir.File(name + ".trace");
        args.insert(args.end(), {"--trace", trace, "--writable-dir", m_dir.File(name)});
        HostOptions options;
        const auto parsed = HostOptions::Parse(args, options);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        Played out;
        {
            pf::Runtime::ResetForTest();
            // A new process starts with an empty account: the last match's ranks must not carry over.
            *Common::GetMyClientData() = MyClientData();
            auto app = std::make_unique<GameApplication>();
            HeadlessHost host;
            host.SetEcho(false);
            std::string error;
            EXPECT_TRUE(host.Setup(options, error)) << error;
            out.summary = host.Run();
            app.reset();
            pf::Runtime::ResetForTest();
        }
        out.trace = ReadFile(trace);
        return out;
    }

    testsupport::TempDir m_dir{"pfreplay"};
};

// The join as the range's map choice makes it: once, as the battle of the settings first runs, the
// offline server's field-entered message first, then the user list.
TEST_F(OfflineMatchReplayTest, TheBattleOfTheSettingsIsJoinedOnceAsItStarts)
{
    const Played p = Play(7, "join", {"--frames", "420"});
    const HeadlessHost::Summary& s = p.summary;
    ASSERT_EQ(std::count_if(s.match.begin(), s.match.end(),
                            [](const std::string& line)
                            { return line.find(": offline join: ") != std::string::npos; }),
              1)
        << MatchText(s);
    std::string join;
    for (const std::string& line : s.match)
        if (join.empty() && line.find(": offline join: map slot 1, mode 1") != std::string::npos)
            join = line.substr(0, line.find(':'));
    EXPECT_FALSE(join.empty()) << MatchText(s);
    EXPECT_TRUE(AnyLineHas(s.match, ": load: map slot 1, mode 1")) << MatchText(s);
    ASSERT_FALSE(s.screens.empty());
    EXPECT_EQ(s.screens.back(), join + ": battle screen (GameScene)") << "joined on the battle's first frame";
    EXPECT_EQ(s.frames, 420);
    EXPECT_EQ(s.battle.rfind("map slot 1, mode 1,", 0), 0u) << s.battle;
    const std::string firstMessage = p.trace.substr(0, p.trace.find('\n'));
    EXPECT_EQ(firstMessage.rfind(join + " recv tag 2 len ", 0), 0u) << firstMessage;
    EXPECT_NE(firstMessage.find(" hex 08"), std::string::npos) << firstMessage;
    EXPECT_NE(p.trace.find(join + " recv tag 2 len "), std::string::npos);
    EXPECT_NE(p.trace.find("\nsummary frames 420 messages "), std::string::npos);
    // Fourteen seconds are no match: the summary says the result never came.
    EXPECT_NE(HeadlessHost::Describe(s).find("\nresult window: did not open\n"), std::string::npos);
}

// Without settings the offline battle is the shooting range, which the host leaves to itself.
TEST_F(OfflineMatchReplayTest, TheShootingRangeIsNotJoined)
{
    const Played p = PlayWith({"--offline-join", "--seed", "7", "--frames", "300"}, "range");
    EXPECT_FALSE(AnyLineHas(p.summary.match, "offline join")) << MatchText(p.summary);
    EXPECT_TRUE(AnyLineHas(p.summary.match, ": load: map slot 12, mode 12"));
    EXPECT_EQ(p.summary.battle, "map slot 12, mode 12, 148 map objects");
    EXPECT_EQ(p.trace.find(" recv "), std::string::npos) << "the range sent nothing";
}

TEST_F(OfflineMatchReplayTest, ASeedAndTheSampleScriptReplayTheMatchToItsResult)
{
    // Thirty frames a second, one fixed step each; seven minutes: the four seconds of the title, the
    // six minutes of the match at most, five seconds after it and some spare.
    const std::vector<std::string> pace = {"--dt", "1/30", "--frames", "12600"};
    const Played first = Play(7, "first", pace);
    const Played again = Play(7, "again", pace);
    // Another seed needs only the first minute to show another match.
    const Played other = Play(8, "other", {"--dt", "1/30", "--frames", "1920", "--until", "frames"});

    for (const Played* p : {&first, &again})
    {
        const HeadlessHost::Summary& s = p->summary;
        EXPECT_TRUE(s.traceError.empty()) << s.traceError;
        // The battle of the settings is joined as it starts, and the offline server answers.
        EXPECT_TRUE(AnyLineHas(s.match, ": offline join: map slot 1, mode 1")) << MatchText(s);
        EXPECT_NE(p->trace.find(" recv tag 2 len "), std::string::npos);
        // The player and nine bots.
        EXPECT_TRUE(AnyLineHas(s.match, ": users: 10: ")) << MatchText(s);
        EXPECT_EQ(SecondLines(p->trace, 30).size(), 10u);
        // A team wins on points or at time over, and the result window opens.
        EXPECT_TRUE(AnyLineHas(s.match, ": points: ")) << MatchText(s);
        EXPECT_TRUE(AnyLineHas(s.match, ": end: state ")) << MatchText(s);
        EXPECT_TRUE(AnyLineHas(s.match, ": result: the result window opens")) << MatchText(s);
        EXPECT_GE(s.resultFrame, 0) << "the result window never opened";
        // The run stops five simulated seconds after it.
        if (s.resultFrame >= 0)
        {
            EXPECT_EQ(s.frames, s.resultFrame + 1 + 150);
        }
        EXPECT_EQ(p->trace.find("total kills 0 "), std::string::npos) << "nobody was killed";
        EXPECT_GT(s.inputDelivered, 0u);
    }
    EXPECT_EQ(first.summary.match, again.summary.match);
    EXPECT_TRUE(first.trace == again.trace) << "the same seed and script played another match";
    EXPECT_TRUE(AnyLineHas(other.summary.match, ": users: 10: ")) << MatchText(other.summary);
    ASSERT_EQ(SecondLines(other.trace, 60).size(), 10u);
    EXPECT_NE(SecondLines(first.trace, 60), SecondLines(other.trace, 60))
        << "seeds 9 and 8 played the same match";
}

} // namespace
