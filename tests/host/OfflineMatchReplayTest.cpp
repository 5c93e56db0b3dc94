// The sample offline match, from the title to its result, as scripts/play plays it with the sample
// script: a seed replays it byte for byte, another seed plays another match; left to the bots, the
// match is a fight that both teams score in, and so are those of the other arenas' settings. Each run starts
// from a fresh application (the title's own return to the intro would start online).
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
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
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

// The lines of frames before that one ("frame N ..." or "frame N: ..."), in order.
std::vector<std::string> LinesBefore(const std::vector<std::string>& lines, long long frames)
{
    std::vector<std::string> out;
    for (const std::string& line : lines)
    {
        if (line.rfind("frame ", 0) != 0)
            continue;
        std::size_t end = 0;
        const long long frame = std::stoll(line.substr(6), &end);
        if (end > 0 && frame < frames)
            out.push_back(line);
    }
    return out;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// The number after the words in the first line that has them, or -1.
long long NumberAfter(const std::vector<std::string>& lines, const std::string& words)
{
    for (const std::string& line : lines)
    {
        const std::size_t at = line.find(words);
        if (at != std::string::npos)
            return std::stoll(line.substr(at + words.size()));
    }
    return -1;
}

// The match's end lines: "frame N: end: state S (...), Sarn A, Tormo B".
std::vector<std::string> EndLines(const HeadlessHost::Summary& s)
{
    std::vector<std::string> out;
    for (const std::string& line : s.match)
        if (line.find(": end: state ") != std::string::npos)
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
    // A trace that was not written whole would read as one whose first message is another.
    EXPECT_TRUE(s.traceError.empty()) << s.traceError;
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
    EXPECT_EQ(firstMessage.rfind(join + " recv tag 2 len ", 0), 0u) << p.trace.substr(0, 2000) << "\n"
                                                                    << MatchText(s);
    EXPECT_NE(firstMessage.find(" hex 08"), std::string::npos) << firstMessage;
    EXPECT_NE(p.trace.find(join + " recv tag 2 len "), std::string::npos);
    EXPECT_NE(p.trace.find("\nsummary frames 420 messages "), std::string::npos);
    // Fourteen seconds are no match: the summary says the result never came, and the run fails.
    EXPECT_NE(HeadlessHost::Describe(s).find("\nresult window: did not open\nresult error: "),
              std::string::npos);
    EXPECT_EQ(HeadlessHost::ExitStatus(s), 1);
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

// The museum in its own spray mode, which has no offline end: played by frames, it holds its 69 objects
// and the mode all 28 frames, with the player and nine bots.
TEST_F(OfflineMatchReplayTest, TheMuseumInTheSprayModeRegistersEveryFrame)
{
    const std::string res = BuildSettings::kBuildResourcesDir;
    const Played p = PlayWith({"--dev-config", res + "/play/slot25-spray.ini", "--offline-join", "--seed",
                               "7", "--frames", "600", "--until", "frames"},
                              "museum");
    EXPECT_TRUE(AnyLineHas(p.summary.match, ": offline join: map slot 25, mode 16")) << MatchText(p.summary);
    EXPECT_EQ(p.summary.battle, "map slot 25, mode 16, 69 map objects, 20 side and 8 centre frames");
    EXPECT_EQ(SecondLines(p.trace, 9).size(), 10u);
}

// Map B's solo battle royale has no offline end either: played by frames, the player and nine bots are
// in the match, the player stays held in the waiting room, and no result comes.
TEST_F(OfflineMatchReplayTest, MapBsBattleRoyalHoldsThePlayerInItsWaitingRoom)
{
    const std::string res = BuildSettings::kBuildResourcesDir;
    const Played p = PlayWith({"--dev-config", res + "/play/slot6.ini", "--offline-join", "--seed", "7",
                               "--frames", "600", "--until", "frames"},
                              "mapb");
    EXPECT_TRUE(AnyLineHas(p.summary.match, ": offline join: map slot 6, mode 6")) << MatchText(p.summary);
    EXPECT_EQ(p.summary.battle.rfind("map slot 6, mode 6,", 0), 0u) << p.summary.battle;
    EXPECT_LT(p.summary.resultFrame, 0);
    // By frames, no result is what was asked for.
    EXPECT_EQ(HeadlessHost::ExitStatus(p.summary), 0) << HeadlessHost::Describe(p.summary);
    const std::vector<std::string> last = SecondLines(p.trace, 9);
    ASSERT_EQ(last.size(), 10u);
    // "frame F second S user U hp H motion M pos X Y Z", the floats in hexadecimal; the player first.
    std::istringstream in(last.front());
    std::string frame, second, user, hp, motion, pos, xs, ys, zs;
    long long f = 0, sec = 0, health = 0;
    unsigned long long seq = 0;
    ASSERT_TRUE(in >> frame >> f >> second >> sec >> user >> seq >> hp >> health >> motion >> motion >> pos >>
                xs >> ys >> zs)
        << last.front();
    EXPECT_EQ(seq, 4000000000ull);
    EXPECT_GT(health, 0);
    // The waiting room's cross stands far out along +x, on its own floor.
    EXPECT_GT(std::strtof(xs.c_str(), nullptr), 1800.0f) << last.front();
    EXPECT_GT(std::strtof(ys.c_str(), nullptr), 0.0f) << last.front();
}

TEST_F(OfflineMatchReplayTest, ASeedAndTheSampleScriptReplayTheMatchToItsResult)
{
    // Thirty frames a second, one fixed step each; seven minutes: the four seconds of the title, the
    // six minutes of the match at most, five seconds after it and some spare.
    const Played whole = Play(7, "whole", {"--dt", "1/30", "--frames", "12600"});
    // The same seed and script again for their first hundred seconds, in the same process: every byte
    // up to there is the whole match's, so nothing the first match left behind changed the second.
    constexpr long long kAgainFrames = 3000;
    const Played again =
        Play(7, "again", {"--dt", "1/30", "--frames", std::to_string(kAgainFrames), "--until", "frames"});
    // Another seed needs only the first minute to show another match.
    const Played other = Play(8, "other", {"--dt", "1/30", "--frames", "1920", "--until", "frames"});

    const HeadlessHost::Summary& s = whole.summary;
    EXPECT_TRUE(s.traceError.empty()) << s.traceError;
    // The battle of the settings is joined as it starts, and the offline server answers.
    EXPECT_TRUE(AnyLineHas(s.match, ": offline join: map slot 1, mode 1")) << MatchText(s);
    EXPECT_NE(whole.trace.find(" recv tag 2 len "), std::string::npos);
    // The player and nine bots.
    EXPECT_TRUE(AnyLineHas(s.match, ": users: 10: ")) << MatchText(s);
    EXPECT_EQ(SecondLines(whole.trace, 30).size(), 10u);
    // A team wins on points or at time over, and the result window opens.
    EXPECT_TRUE(AnyLineHas(s.match, ": points: ")) << MatchText(s);
    EXPECT_TRUE(AnyLineHas(s.match, ": end: state ")) << MatchText(s);
    EXPECT_TRUE(AnyLineHas(s.match, ": result: the result window opens")) << MatchText(s);
    ASSERT_GE(s.resultFrame, 0) << "the result window never opened";
    // The banner hands over to the normal end screen of the game server's connection.
    EXPECT_TRUE(AnyLineHas(s.match, ": end screen: normal (banner: ")) << MatchText(s);
    EXPECT_EQ(s.endScreen, "normal");
    EXPECT_NE(HeadlessHost::Describe(s).find("\nend screen: normal\n"), std::string::npos);
    // The run stops five simulated seconds after it, and succeeds.
    EXPECT_EQ(s.frames, s.resultFrame + 1 + 150);
    EXPECT_EQ(HeadlessHost::ExitStatus(s), 0) << HeadlessHost::Describe(s);
    EXPECT_EQ(whole.trace.find("total kills 0 "), std::string::npos) << "nobody was killed";
    EXPECT_GT(s.inputDelivered, 0u);
    EXPECT_GT(s.resultFrame, kAgainFrames) << "the second run ends before the match does";

    const HeadlessHost::Summary& a = again.summary;
    EXPECT_TRUE(a.traceError.empty()) << a.traceError;
    EXPECT_EQ(a.frames, kAgainFrames);
    EXPECT_GT(a.inputDelivered, 0u);
    const std::vector<std::string> wholeTrace = Lines(whole.trace), againTrace = Lines(again.trace);
    const std::vector<std::string> againFrames = LinesBefore(againTrace, kAgainFrames);
    // Its frames' lines are all it traced before its summary.
    ASSERT_FALSE(againFrames.empty());
    ASSERT_LT(againFrames.size(), againTrace.size());
    EXPECT_EQ(againTrace[againFrames.size()].rfind("summary frames ", 0), 0u)
        << againTrace[againFrames.size()];
    EXPECT_TRUE(LinesBefore(wholeTrace, kAgainFrames) == againFrames)
        << "the same seed and script played another match";
    EXPECT_EQ(LinesBefore(s.match, kAgainFrames), LinesBefore(a.match, kAgainFrames));

    EXPECT_TRUE(AnyLineHas(other.summary.match, ": users: 10: ")) << MatchText(other.summary);
    ASSERT_EQ(SecondLines(other.trace, 60).size(), 10u);
    EXPECT_NE(SecondLines(whole.trace, 60), SecondLines(other.trace, 60))
        << "seeds 7 and 8 played the same match";
}

// Left to the bots, the player only tapping the continue button, the sample match is a fight: many
// kills, and both teams score. Three whole matches cost minutes under the sanitizers or an emulator,
// so only an optimised build plays them.
TEST_F(OfflineMatchReplayTest, LeftToTheBotsTheSampleMatchIsAFightBothTeamsScoreIn)
{
#ifndef NDEBUG
    GTEST_SKIP() << "three whole matches: the release preset plays them";
#endif
    const std::string res = BuildSettings::kBuildResourcesDir;
    for (const std::uint32_t seed : {1u, 2u, 3u})
    {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const Played p = PlayWith({"--dev-config", res + "/play/dev.ini", "--offline-join", "--seed",
                                   std::to_string(seed), "--input", res + "/input/offline-continue.txt"},
                                  "bots" + std::to_string(seed));
        const HeadlessHost::Summary& s = p.summary;
        ASSERT_GE(s.resultFrame, 0) << MatchText(s);
        const long long kills = NumberAfter(Lines(p.trace), "total kills ");
        const std::vector<std::string> end = EndLines(s);
        ASSERT_EQ(end.size(), 1u) << MatchText(s);
        const long long sarnPoints = NumberAfter(end, ", Sarn ");
        const long long tormoPoints = NumberAfter(end, ", Tormo ");
        std::printf("seed %u: %lld kills, Sarn %lld, Tormo %lld\n", static_cast<unsigned>(seed), kills,
                    sarnPoints, tormoPoints);
        EXPECT_GE(kills, 20) << MatchText(s);
        EXPECT_GT(sarnPoints, 0) << MatchText(s);
        EXPECT_GT(tormoPoints, 0) << MatchText(s);
    }
}

// The other arenas' settings, each left to the bots: nobody falls out of the map, every bot walks, and
// where its mode scores by kills the match is a fight both teams score in. In slot 11's freeze mode a
// hit freezes rather than kills, a freeze that runs out counts as the kill, and the team points never
// rise offline (a frozen-out team scores only when a clan match's user leaves): there both teams must
// have kills.
struct ArenaMatch
{
    const char* settings;
    long long kills;
    bool bothScore;
};

TEST_F(OfflineMatchReplayTest, EveryArenaLeftToTheBotsKeepsItsUsersOnTheMapAndFights)
{
#ifndef NDEBUG
    GTEST_SKIP() << "twenty whole matches: the release preset plays them";
#endif
    constexpr float kFallOutHeight = -100.0f;
    constexpr double kLeastWalk = 20.0;
    constexpr unsigned long long kPlayerSeq = 4000000000ull;
    const ArenaMatch matches[] = {{"slot00", 10, true},
                                  {"slot02", 10, true},
                                  // The capture arena scores by cans delivered, not by kills.
                                  {"slot03", 0, true},
                                  {"slot04", 10, true},
                                  {"slot05", 10, true},
                                  {"slot11", 10, false},
                                  {"slot13", 10, true},
                                  {"slot14", 10, true},
                                  // The pool arena scores by the bottle filled, the jump-pad arena by kills.
                                  {"slot17", 10, true},
                                  {"slot19", 10, true},
                                  // The bomb arena's bots keep to their own half's routes and meet
                                  // seldom; the wind-zone arena's stay at their routes' far ends.
                                  {"slot22", 1, false},
                                  {"slot23", 5, true},
                                  // The water arena's routes keep each team in its own corner.
                                  // The escort at night and the can capture score by neither kills nor
                                  // points the bots are sure to win.
                                  {"slot20", 0, false},
                                  {"slot21", 0, false},
                                  // The museum's teams meet only on their ways across the hall.
                                  {"slot25", 1, false},
                                  {"slot26", 0, false},
                                  // The two capture maps score by cans delivered.
                                  {"slot24", 0, true},
                                  {"slot27", 0, true},
                                  {"slot28", 0, false},
                                  {"slot29", 10, true}};
    const std::string res = BuildSettings::kBuildResourcesDir;
    for (const ArenaMatch& m : matches)
    {
        SCOPED_TRACE(m.settings);
        const Played p = PlayWith({"--dev-config", res + "/play/" + m.settings + ".ini", "--offline-join",
                                   "--seed", "7", "--input", res + "/input/offline-continue.txt"},
                                  m.settings);
        const HeadlessHost::Summary& s = p.summary;
        ASSERT_GE(s.resultFrame, 0) << MatchText(s);

        // "frame F second S user U hp H motion M pos X Y Z", the floats in hexadecimal.
        struct Last
        {
            bool alive = false;
            double x = 0, z = 0;
            double walked = 0;
        };
        std::map<unsigned long long, Last> users;
        float lowest = 0.0f;
        for (const std::string& line : Lines(p.trace))
        {
            std::istringstream in(line);
            std::string frame, second, user, hp, motion, pos, xs, ys, zs;
            long long f = 0, sec = 0, health = 0;
            unsigned long long seq = 0;
            if (!(in >> frame >> f >> second >> sec >> user >> seq >> hp >> health >> motion >> motion >>
                  pos >> xs >> ys >> zs) ||
                second != "second" || pos != "pos")
                continue;
            const float x = std::strtof(xs.c_str(), nullptr), y = std::strtof(ys.c_str(), nullptr),
                        z = std::strtof(zs.c_str(), nullptr);
            lowest = std::min(lowest, y);
            Last& last = users[seq];
            const bool alive = health > 0;
            const double step = std::hypot(x - last.x, z - last.z);
            // A respawn moves a user without walking.
            if (alive && last.alive && step < 60.0)
                last.walked += step;
            last = {alive, x, z, last.walked};
        }
        EXPECT_GE(lowest, kFallOutHeight);
        ASSERT_EQ(users.size(), 10u);
        for (const auto& [seq, last] : users)
        {
            if (seq == kPlayerSeq)
                continue;
            EXPECT_GE(last.walked, kLeastWalk) << "user " << seq;
        }

        const long long kills = NumberAfter(Lines(p.trace), "total kills ");
        const std::vector<std::string> end = EndLines(s);
        ASSERT_EQ(end.size(), 1u) << MatchText(s);
        const long long sarnPoints = NumberAfter(end, ", Sarn ");
        const long long tormoPoints = NumberAfter(end, ", Tormo ");
        std::printf("%s: %lld kills, Sarn %lld, Tormo %lld, lowest %.2f\n", m.settings, kills, sarnPoints,
                    tormoPoints, static_cast<double>(lowest));
        EXPECT_GE(kills, m.kills) << MatchText(s);
        if (m.bothScore)
        {
            EXPECT_GT(sarnPoints, 0) << MatchText(s);
            EXPECT_GT(tormoPoints, 0) << MatchText(s);
        }
        else if (m.kills >= 10)
        {
            // The summary's "user U team T kills K ..." lines.
            long long teamKills[2] = {0, 0};
            for (const std::string& line : Lines(p.trace))
            {
                std::istringstream in(line);
                std::string user, team, killWord;
                unsigned long long seq = 0;
                int t = -1;
                long long k = 0;
                if (in >> user >> seq >> team >> t >> killWord >> k && user == "user" && team == "team" &&
                    killWord == "kills" && (t == 0 || t == 1))
                    teamKills[t] += k;
            }
            std::printf("%s: Sarn kills %lld, Tormo kills %lld\n", m.settings, teamKills[0], teamKills[1]);
            EXPECT_GT(teamKills[0], 0) << MatchText(s);
            EXPECT_GT(teamKills[1], 0) << MatchText(s);
        }
    }
}

// The host's own battle is the shooting range: the sample script sets a round up in the setup popup
// (weapon type 0, the first rifle, difficulty 0), turns the view onto the target places and the auto
// fire scores, and the round runs to its end; a seed replays it.
TEST_F(OfflineMatchReplayTest, TheRangeRoundScriptPlaysOneRoundAndReplaysIt)
{
    const std::string res = BuildSettings::kBuildResourcesDir;
    const std::vector<std::string> args = {"--seed", "11",      "--frames",
                                           "8100",   "--input", res + "/input/range-round.txt"};
    const Played first = PlayWith(args, "range1");
    const Played second = PlayWith(args, "range2");
    const HeadlessHost::Summary& s = first.summary;
    EXPECT_EQ(s.match, second.summary.match);
    EXPECT_EQ(first.trace, second.trace);
    EXPECT_TRUE(AnyLineHas(s.match, ": load: map slot 12, mode 12")) << MatchText(s);
    EXPECT_TRUE(AnyLineHas(s.match, ": range: start: weapon type 0, weapon 1, difficulty 0")) << MatchText(s);
    EXPECT_TRUE(AnyLineHas(s.match, ": range: wave 1")) << MatchText(s);
    EXPECT_TRUE(AnyLineHas(s.match, ": range: wave 2")) << MatchText(s);
    EXPECT_TRUE(AnyLineHas(s.match, ": range: score 0")) << MatchText(s);
    EXPECT_TRUE(AnyLineHas(s.match, ": range: score 1")) << MatchText(s);
    EXPECT_GT(NumberAfter(s.match, ": range: end: score "), 0) << MatchText(s);
}

// The round's result popup on to its try again, and the record it stored read back by a later run's
// records popup on the same folder.
TEST_F(OfflineMatchReplayTest, TheRangeRecordOfOneRunShowsInTheNextRunsRecordsPopup)
{
    const std::string res = BuildSettings::kBuildResourcesDir;
    const Played round =
        PlayWith({"--seed", "11", "--frames", "8400", "--input", res + "/input/range-result.txt"}, "records");
    const HeadlessHost::Summary& s = round.summary;
    const long long score = NumberAfter(s.match, ": range: end: score ");
    ASSERT_GT(score, 0) << MatchText(s);
    EXPECT_TRUE(AnyLineHas(s.match, ": range: result: finish")) << MatchText(s);
    EXPECT_TRUE(AnyLineHas(s.match, ": range: result: score " + std::to_string(score) + ", new record"))
        << MatchText(s);
    EXPECT_TRUE(AnyLineHas(s.match, ": range: result: menu")) << MatchText(s);
    EXPECT_EQ(std::count_if(s.match.begin(), s.match.end(),
                            [](const std::string& line)
                            { return line.find(": range: start: ") != std::string::npos; }),
              2)
        << "try again starts the round once more\n"
        << MatchText(s);
    const std::string stored = ReadFile(m_dir.File("records") + "/prefs.kv");
    const std::size_t at = stored.find("SINGLEGR\tstring\t");
    ASSERT_NE(at, std::string::npos) << stored;
    const std::string value = stored.substr(at + 16, stored.find('\n', at) - at - 16);
    EXPECT_EQ(std::count(value.begin(), value.end(), 'l'), 90) << value;
    char first[24];
    std::snprintf(first, sizeof first, "1%08llxl0l", score);
    EXPECT_EQ(value.rfind(first, 0), 0u) << value;

    const Played later =
        PlayWith({"--seed", "11", "--frames", "420", "--input", res + "/input/range-records.txt"}, "records");
    EXPECT_TRUE(AnyLineHas(later.summary.match,
                           ": range: records: weapon type 0, difficulty 0 place 1: weapon 1 score " +
                               std::to_string(score)))
        << MatchText(later.summary);
}

// The setup popup's map step: picture 2 joins the offline team match on map slot 1 with the bots.
TEST_F(OfflineMatchReplayTest, TheRangesMapChoiceJoinsTheOfflineTeamMatch)
{
    const std::string script = m_dir.File("map.txt");
    {
        std::ofstream out(script);
        out << "5 tap 650 240\n6 tap 682 250\n7 tap 682 250\n8 tap 480 240\n";
    }
    const Played p = PlayWith({"--seed", "5", "--frames", "900", "--input", script}, "map");
    const HeadlessHost::Summary& s = p.summary;
    EXPECT_TRUE(AnyLineHas(s.match, ": load: map slot 1, mode 1")) << MatchText(s);
    EXPECT_TRUE(AnyLineHas(s.match, ": users: 10: ")) << MatchText(s);
    EXPECT_EQ(s.battle.rfind("map slot 1, mode 1,", 0), 0u) << s.battle;
}

} // namespace
