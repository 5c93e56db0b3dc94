/*
 * Checks how a list of command-line arguments becomes a HostOptions, and how the frame count is
 * later fitted to an input script. Most tests are tables: each row holds the arguments and the
 * expected fields or error text, and a loop parses the row into a fresh options object. Parse
 * returns a result with ok and error and writes the options through its second argument.
 * FitFramesToScript runs after a successful Parse, because it needs to know whether the frame
 * count was asked for. The last test also compares the platform names with the usage text, the
 * refusal and the README.
 */
#include "HostOptions.h"
#include "Snapshot.h"

#include "BuildSettings.h"
#include "pf/Device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using headless::HostOptions;

TEST(HostOptionsTest, DefaultsWithoutArguments)
{
    HostOptions o;
    // A value other than the default, so the check for 600 shows that Parse resets the options it
    // is given instead of leaving old values in place.
    o.frames = 1;
    ASSERT_TRUE(HostOptions::Parse({}, o).ok);
    EXPECT_EQ(o.frames, 600);
    EXPECT_DOUBLE_EQ(o.dt, 1.0 / 60.0);
    EXPECT_TRUE(o.resourcesDir.empty());
    EXPECT_TRUE(o.writableDir.empty());
    EXPECT_TRUE(o.inputFile.empty());
    EXPECT_TRUE(o.devConfigFile.empty());
    EXPECT_FALSE(o.help);
}

// One accepted command line and the options it must give. An empty string means that the option
// stays empty.
struct GoodCase
{
    std::vector<std::string> args;
    long long frames;
    double dt;
    std::string resources, writable, input, devConfig;
};

TEST(HostOptionsTest, GoodArguments)
{
    const double d = 1.0 / 60.0;
    // Values may follow as the next argument or after '='. A step is a number or a quotient, so
    // 1E-3/2 gives 0.001 / 2 = 0.0005. The count 100000000 is the largest accepted; the table of
    // bad arguments refuses one more.
    const GoodCase cases[] = {
        {{"--frames", "10"}, 10, d, "", "", "", ""},
        {{"--frames=0"}, 0, d, "", "", "", ""},
        {{"--frames", "+25"}, 25, d, "", "", "", ""},
        {{"--frames", "100000000"}, 100000000, d, "", "", "", ""},
        {{"--dt", "0.02"}, 600, 0.02, "", "", "", ""},
        {{"--dt", "1/30"}, 600, 1.0 / 30.0, "", "", "", ""},
        {{"--dt", "2e-2"}, 600, 0.02, "", "", "", ""},
        {{"--dt", "1E-3/2"}, 600, 0.0005, "", "", "", ""},
        {{"--dt=0.5", "--frames", "4"}, 4, 0.5, "", "", "", ""},
        {{"--frames", "3", "--frames", "7"}, 7, d, "", "", "", ""}, // the later one wins
        {{"--resources", "/r", "--writable-dir", "/w", "--input", "in.txt", "--dev-config", "dev.ini"},
         600,
         d,
         "/r",
         "/w",
         "in.txt",
         "dev.ini"},
        {{"--input=a b.txt"}, 600, d, "", "", "a b.txt", ""},
    };
    for (const auto& c : cases)
    {
        HostOptions o;
        const auto r = HostOptions::Parse(c.args, o);
        // Stops the test at a refused row, since a failed parse leaves the options untouched and
        // the checks below would only repeat the defaults.
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(o.frames, c.frames) << c.args[0];
        EXPECT_DOUBLE_EQ(o.dt, c.dt) << c.args[0];
        EXPECT_EQ(o.resourcesDir, c.resources);
        EXPECT_EQ(o.writableDir, c.writable);
        EXPECT_EQ(o.inputFile, c.input);
        EXPECT_EQ(o.devConfigFile, c.devConfig);
    }
}

TEST(HostOptionsTest, HelpIsAFlag)
{
    HostOptions o;
    ASSERT_TRUE(HostOptions::Parse({"--help"}, o).ok);
    EXPECT_TRUE(o.help);
    EXPECT_NE(HostOptions::Usage().find("--frames"), std::string::npos);
}

TEST(HostOptionsTest, OfflineUnlessOnlineIsAsked)
{
    HostOptions o;
    ASSERT_TRUE(HostOptions::Parse({}, o).ok);
    EXPECT_FALSE(o.online);
    EXPECT_EQ(o.playerId, "headless");
    EXPECT_TRUE(o.prefs.empty());
    // The option's own '=' is split off first, so --pref=Note=a=b hands on Note=a=b, which then
    // splits at its first '=' into Note and a=b. An empty value, as in Empty=, is allowed; a
    // missing '=' is not.
    ASSERT_TRUE(HostOptions::Parse({"--online", "--frames", "3", "--player-id=p-7", "--pref", "NewTTR=false",
                                    "--pref=Note=a=b", "--pref", "Empty="},
                                   o)
                    .ok);
    EXPECT_TRUE(o.online);
    EXPECT_EQ(o.frames, 3);
    EXPECT_EQ(o.playerId, "p-7");
    // Must be an ASSERT: the lines below index the list and would read past its end if it were
    // shorter.
    ASSERT_EQ(o.prefs.size(), 3u) << "--pref adds";
    EXPECT_EQ(o.prefs[0].key, "NewTTR");
    EXPECT_EQ(o.prefs[0].value, "false");
    EXPECT_EQ(o.prefs[1].key, "Note");
    EXPECT_EQ(o.prefs[1].value, "a=b") << "the first '=' splits";
    EXPECT_EQ(o.prefs[2].value, "");
}

TEST(HostOptionsTest, MatchOptions)
{
    HostOptions o;
    ASSERT_TRUE(HostOptions::Parse({}, o).ok);
    EXPECT_FALSE(o.offlineJoin);
    EXPECT_FALSE(o.hasSeed);
    EXPECT_TRUE(o.traceFile.empty());
    EXPECT_EQ(o.until, HostOptions::Until::Frames);

    using U = HostOptions::Until;
    // Fifteen minutes are 900 s, so the default count until the result depends on the step: 900 *
    // 60 = 54000, 900 / 0.5 = 1800, 900 * 7 = 6300. An explicit --until or --frames beats what
    // --offline-join implies, whichever comes first on the line.
    const struct
    {
        std::vector<std::string> args;
        bool join;
        bool hasSeed;
        std::uint32_t seed;
        std::string trace;
        U until;
        long long frames;
    } cases[] = {
        // Joining plays to the result, with fifteen simulated minutes of frames unless told.
        {{"--offline-join"}, true, false, 0, "", U::Result, 54000},
        {{"--offline-join", "--frames", "100"}, true, false, 0, "", U::Result, 100},
        {{"--frames=100", "--offline-join"}, true, false, 0, "", U::Result, 100},
        {{"--offline-join", "--until", "frames"}, true, false, 0, "", U::Frames, 600},
        {{"--until", "frames", "--offline-join"}, true, false, 0, "", U::Frames, 600},
        {{"--until=result"}, false, false, 0, "", U::Result, 54000},
        {{"--until", "result", "--dt", "0.5"}, false, false, 0, "", U::Result, 1800},
        {{"--until", "result", "--dt", "1/7"}, false, false, 0, "", U::Result, 6300},
        {{"--until", "result", "--until", "frames"}, false, false, 0, "", U::Frames, 600},
        {{"--seed", "7"}, false, true, 7, "", U::Frames, 600},
        {{"--seed=0"}, false, true, 0, "", U::Frames, 600},
        {{"--seed", "+4294967295"}, false, true, 4294967295u, "", U::Frames, 600},
        {{"--seed", "1", "--seed", "2"}, false, true, 2, "", U::Frames, 600},
        {{"--trace", "t.txt"}, false, false, 0, "t.txt", U::Frames, 600},
        {{"--trace=run 1.trace", "--offline-join", "--seed", "8"},
         true,
         true,
         8,
         "run 1.trace",
         U::Result,
         54000},
    };
    for (const auto& c : cases)
    {
        HostOptions p;
        const auto r = HostOptions::Parse(c.args, p);
        ASSERT_TRUE(r.ok) << c.args[0] << ": " << r.error;
        EXPECT_EQ(p.offlineJoin, c.join) << c.args[0];
        EXPECT_EQ(p.hasSeed, c.hasSeed) << c.args[0];
        // Zero is a valid seed, so hasSeed alone tells "seed 0" from "no seed". The 0 in rows
        // without a seed is only a filler and is not compared.
        if (c.hasSeed)
        {
            EXPECT_EQ(p.seed, c.seed) << c.args[0];
        }
        EXPECT_EQ(p.traceFile, c.trace) << c.args[0];
        EXPECT_EQ(p.until, c.until) << c.args[0];
        EXPECT_EQ(p.frames, c.frames) << c.args[0];
    }
}

struct BadCase
{
    std::vector<std::string> args;
    // A part of the message, not all of it. Most rows look for the refused value in quotes, so the
    // wording around it can change freely.
    const char* errorMentions;
};

TEST(HostOptionsTest, BadArgumentsGiveAClearErrorAndLeaveTheOptions)
{
    // Both ends of each range are tried from outside, such as 100000001 frames and seed
    // 4294967296. A step of 1000000000 s passes by itself, but 600 of them make 6e11 s, so the
    // length of the run must be checked after both options are known, in either order.
    const BadCase cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "'-1'"},
        {{"--frames", "ten"}, "'ten'"},
        {{"--frames", "10x"}, "'10x'"},
        {{"--frames", "1.5"}, "'1.5'"},
        {{"--frames", "100000001"}, "'100000001'"},
        {{"--frames", "99999999999999999999999"}, "--frames"},
        {{"--frames="}, "''"},
        {{"--dt", "0"}, "--dt wants a positive"},
        {{"--dt", "-0.1"}, "'-0.1'"},
        {{"--dt", "1/0"}, "'1/0'"},
        {{"--dt", "nan"}, "'nan'"},
        {{"--dt", "inf"}, "'inf'"},
        {{"--dt", "1e400"}, "'1e400'"},
        {{"--dt", "0x10"}, "'0x10'"},
        {{"--dt"}, "--dt needs a value"},
        // Simulated time the clock cannot hold: one step, or a whole run.
        {{"--dt", "1000000000000"}, "'1000000000000'"},
        {{"--dt", "1000000000", "--frames", "600"}, "run longer than the clock holds"},
        {{"--frames=100000000", "--dt=100"}, "--frames 100000000 of --dt 100"},
        {{"--resources", ""}, "--resources needs a non-empty value"},
        {{"--input="}, "--input needs a non-empty value"},
        {{"--player-id", ""}, "--player-id needs a non-empty value"},
        {{"--pref", "NewTTR"}, "--pref wants KEY=VALUE"},
        {{"--pref", "=false"}, "'=false'"},
        {{"--pref"}, "--pref needs a value"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed wants a whole number from 0 to 4294967295, not '-1'"},
        {{"--seed", "4294967296"}, "'4294967296'"},
        {{"--seed", "seven"}, "'seven'"},
        {{"--seed", "0x10"}, "'0x10'"},
        {{"--until", "end"}, "--until wants result or frames, not 'end'"},
        {{"--until"}, "--until needs a value"},
        {{"--trace="}, "--trace needs a non-empty value"},
        {{"--offline-join=yes"}, "unknown option '--offline-join'"},
        {{"--speed", "2"}, "unknown option '--speed'"},
        {{"-f", "2"}, "unexpected argument '-f'"},
        {{"frames"}, "unexpected argument 'frames'"},
        {{"--frames", "5", "extra"}, "unexpected argument 'extra'"},
    };
    for (const auto& c : cases)
    {
        HostOptions o;
        // Neither the default nor a value from the table, so a reset to 600 and a half-applied
        // parse both show. In the row "--frames 5 extra" the 5 is valid, yet it must not be stored
        // once the last argument is refused.
        o.frames = 12345;
        const auto r = HostOptions::Parse(c.args, o);
        EXPECT_FALSE(r.ok) << c.args[0];
        EXPECT_NE(r.error.find(c.errorMentions), std::string::npos) << "got: " << r.error;
        EXPECT_EQ(o.frames, 12345) << "a failed parse changes nothing";
    }
}

// Without --frames, a run of the frame count with an input script covers the script's last event
// and its last picture by 10 s; --frames, a run until the result and a run without a script keep
// their frames.
TEST(HostOptionsTest, FramesFollowTheScriptOnlyWithoutFramesAndUntilFrames)
{
    // Far above kMaxFrames, to show that the fitted count is capped there.
    const long long kFar = 1000000000000LL;
    struct Case
    {
        std::vector<std::string> args;
        long long lastEvent;
        long long frames;
    };
    // The count is the later of last event and last picture, plus 10 s of frames, plus one because
    // frames count from zero: 150 + 600 + 1 = 751, with a picture at 1380 it is 1981, and at a
    // step of 0.5 s it is 1000 + 20 + 1 = 1021. It never drops below the default: a 10 s step
    // would need only 20 + 1 + 1 = 22, so 600 stays. A last event of -1 stands for a script
    // without events.
    const Case cases[] = {
        {{"--input", "a.txt"}, 150, 751},
        {{"--input", "a.txt"}, 10, 611},
        {{"--input", "a.txt"}, -1, 600},
        {{"--input", "a.txt", "--dt", "0.5"}, 1000, 1021},
        {{"--input", "a.txt", "--snapshot", "1380:o.png"}, 150, 1981},
        {{"--input", "a.txt", "--snapshot", "10:o.png"}, -1, 611},
        {{"--input", "a.txt", "--dt", "10"}, 20, 600},
        {{"--input", "a.txt", "--until", "frames"}, 150, 751},
        {{"--input", "a.txt"}, kFar, HostOptions::kMaxFrames},
        {{"--input", "a.txt", "--frames", "30"}, 150, 30},
        {{"--input", "a.txt", "--offline-join"}, 150, 54000},
        {{"--input", "a.txt", "--until", "result"}, 150, 54000},
        {{"--snapshot", "1380:o.png"}, 150, 600},
    };
    for (const auto& c : cases)
    {
        // Rows with a picture run only where snapshots are available; the other rows run
        // everywhere.
        if (!headless::Snapshot::Available() &&
            std::find(c.args.begin(), c.args.end(), "--snapshot") != c.args.end())
            continue;
        HostOptions o;
        ASSERT_TRUE(HostOptions::Parse(c.args, o).ok) << c.args.back();
        o.FitFramesToScript(c.lastEvent);
        EXPECT_EQ(o.frames, c.frames) << c.args.back() << " " << c.lastEvent;
    }
    // Fitting would give 751 here. The 30 stays because these options never went through Parse, so
    // an input file alone is not enough to have the count replaced.
    HostOptions byHand;
    byHand.inputFile = "a.txt";
    byHand.frames = 30;
    byHand.FitFramesToScript(150);
    EXPECT_EQ(byHand.frames, 30) << "options made by hand keep their frames";
}

// Every system the device can report is a value of --platform, and the usage text, the refusal
// and the README's option table each name all of them.
TEST(HostOptionsTest, EveryPlatformValueIsAcceptedAndListed)
{
    // The README is found next to the source resources folder, so this test needs the source tree
    // at run time.
    std::ifstream in(std::string(BuildSettings::kSourceResourcesDir) + "/../README.md");
    ASSERT_TRUE(in) << "README.md";
    std::string readmeRow;
    // Keeps the table row that starts with the option's name, so a mention of --platform elsewhere
    // in the README does not count.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("| `--platform", 0) == 0)
            readmeRow = line;
    ASSERT_FALSE(readmeRow.empty());
    HostOptions o;
    // A name that is no platform, used to get the error text that must list the accepted ones.
    const std::string refusal = HostOptions::Parse({"--platform", "amiga"}, o).error;
    // The list is written by hand, so a new platform must be added here to be covered.
    for (const pf::DevicePlatform platform :
         {pf::DevicePlatform::Android, pf::DevicePlatform::IOS, pf::DevicePlatform::Windows,
          pf::DevicePlatform::Linux, pf::DevicePlatform::Other, pf::DevicePlatform::Mac,
          pf::DevicePlatform::IPad})
    {
        const std::string name = pf::DeviceInfo::PlatformName(platform);
        ASSERT_TRUE(HostOptions::Parse({"--platform", name}, o).ok) << name;
        EXPECT_EQ(o.platform, platform) << name;
        // The backquotes make the README match a whole name, not a piece of a longer one.
        EXPECT_NE(readmeRow.find("`" + name + "`"), std::string::npos) << name << " in " << readmeRow;
        EXPECT_NE(HostOptions::Usage().find(name), std::string::npos) << name;
        EXPECT_NE(refusal.find(name), std::string::npos) << name;
    }
}

} // namespace
