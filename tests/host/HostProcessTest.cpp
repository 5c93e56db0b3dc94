// The host program run as a player runs it: a whole process each time, one writable folder between
// runs.
#include "BuildSettings.h"
#include "Reference/DatFile.h"
#include "Snapshot.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

namespace
{

struct Outcome
{
    int status = -1;
    std::string output; // stdout and stderr together
};

std::string Quoted(const std::string& arg)
{
    std::string out = "'";
    for (char c : arg)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

Outcome RunHost(const std::vector<std::string>& args)
{
    std::string command = SARNTORMO_HEADLESS_COMMAND;
    for (const auto& a : args)
        command += " " + Quoted(a);
    command += " 2>&1";
    Outcome out;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
        out.output.append(buf, n);
    const int raw = ::pclose(pipe);
    out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::size_t Occurrences(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

bool Exists(const std::string& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0;
}

TEST(HostProcessTest, WhatTheGameStoresLastsFromOneRunToTheNext)
{
    testsupport::TempDir dir("pfproc");
    ASSERT_TRUE(dir.Ok());
    const std::string writable = dir.File("w");
    const std::vector<std::string> args = {"--writable-dir", writable, "--frames", "3"};

    const Outcome first = RunHost(args);
    ASSERT_EQ(first.status, 0) << first.output;
    const std::string afterFirst = ReadFile(writable + "/prefs.kv");
    EXPECT_NE(afterFirst.find("ACCESS_COUNT\tint\t1\n"), std::string::npos) << afterFirst;

    // A write killed half way leaves its temporary file, and the stored file has a damaged line.
    ASSERT_TRUE(dir.Write("w/prefs.kv.tmp", "ACCESS_CO"));
    ASSERT_TRUE(dir.Write("w/prefs.kv", afterFirst + "damaged line\n"));
    const Outcome second = RunHost(args);
    ASSERT_EQ(second.status, 0) << second.output;
    const std::string afterSecond = ReadFile(writable + "/prefs.kv");
    EXPECT_NE(afterSecond.find("ACCESS_COUNT\tint\t2\n"), std::string::npos) << afterSecond;
    EXPECT_NE(afterSecond.find("NewFriendExist\tbool\t"), std::string::npos) << afterSecond;
    EXPECT_EQ(afterSecond.find("damaged"), std::string::npos) << afterSecond;
    EXPECT_FALSE(Exists(writable + "/prefs.kv.tmp"));
    // One store read once: its warning comes once, in the log and once more in the summary.
    EXPECT_EQ(Occurrences(second.output, "1 malformed line(s) skipped"), 2u) << second.output;
    EXPECT_NE(second.output.find("log warnings and errors: 1\n"), std::string::npos) << second.output;
}

TEST(HostProcessTest, StoredSettingsThatCannotBeWrittenFailTheRun)
{
    testsupport::TempDir dir("pfproc");
    ASSERT_TRUE(dir.Ok());
    // The settings file is a folder with something in it: no rename can replace it, whoever runs.
    ASSERT_TRUE(dir.Write("w/prefs.kv/keep", "x"));
    const Outcome run = RunHost({"--writable-dir", dir.File("w"), "--frames", "3"});
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[error] Prefs: flush to " + dir.File("w") + "/prefs.kv failed: "),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("log warnings and errors: 0\n"), std::string::npos) << run.output;
}

// A run refused before it starts, for a picture or a trace it cannot write, stores none of the settings
// it was given: no settings file is made, and one that was there stays as it was. The same run with
// files it can write stores them.
TEST(HostProcessTest, ARunRefusedForAFileItCannotWriteChangesNoStoredSetting)
{
    testsupport::TempDir dir("pfproc");
    ASSERT_TRUE(dir.Ok());
    const std::string stored = "ACCESS_COUNT\tint\t4\nNewTTR\tbool\t1\n";
    const std::string none = dir.File("none");
    struct Case
    {
        const char* label;
        std::vector<std::string> args;
        std::string refusal; // empty: the run goes
    };
    std::vector<Case> cases = {
        {"trace", {"--trace", none + "/x.trace"}, "trace file '" + none + "/x.trace' cannot be written: "},
        {"trace writable", {"--trace", dir.File("x.trace")}, ""},
    };
    if (headless::Snapshot::Available())
    {
        cases.push_back({"picture",
                         {"--snapshot", "10:" + none + "/x.png"},
                         "picture '" + none + "/x.png' cannot be written: "});
        cases.push_back({"picture writable, trace not",
                         {"--snapshot", "10:" + dir.File("x.png"), "--trace", none + "/x.trace"},
                         "trace file '" + none + "/x.trace' cannot be written: "});
        cases.push_back({"picture writable", {"--snapshot", "10:" + dir.File("x.png")}, ""});
    }
    int n = 0;
    for (const Case& c : cases)
        for (const bool existing : {false, true})
        {
            SCOPED_TRACE(std::string(c.label) + (existing ? ", settings stored before" : ", no settings"));
            const std::string folder = "w" + std::to_string(n++);
            const std::string writable = dir.File(folder);
            if (existing)
                ASSERT_TRUE(dir.Write(folder + "/prefs.kv", stored));
            std::vector<std::string> args = {"--writable-dir", writable,   "--pref",
                                             "NewTTR=false",   "--frames", "30"};
            args.insert(args.end(), c.args.begin(), c.args.end());
            const Outcome run = RunHost(args);
            if (c.refusal.empty())
            {
                EXPECT_EQ(run.status, 0) << run.output;
                EXPECT_NE(ReadFile(writable + "/prefs.kv").find("NewTTR\tbool\t0\n"), std::string::npos);
                continue;
            }
            EXPECT_EQ(run.status, 1) << run.output;
            EXPECT_NE(run.output.find("sarntormo-headless: " + c.refusal), std::string::npos) << run.output;
            if (existing)
                EXPECT_EQ(ReadFile(writable + "/prefs.kv"), stored);
            else
                EXPECT_FALSE(Exists(writable + "/prefs.kv"));
        }
}

// A run until the result that ends before the result window opens did not play what it was asked:
// it says so and fails, so that a copied command that misses its match does not pass for one that
// played it. The same run by frames succeeds.
TEST(HostProcessTest, ARunUntilTheResultThatEndsWithoutItFails)
{
    testsupport::TempDir dir("pfproc");
    ASSERT_TRUE(dir.Ok());
    struct Case
    {
        std::vector<std::string> args;
        bool fails;
    };
    const Case cases[] = {
        {{"--offline-join", "--frames", "3"}, true},
        {{"--until", "result", "--frames", "3"}, true},
        {{"--offline-join", "--until", "frames", "--frames", "3"}, false},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> args = {"--writable-dir", dir.File("w")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome run = RunHost(args);
        const std::string said = "\nresult window: did not open\nresult error: ";
        if (c.fails)
        {
            EXPECT_EQ(run.status, 1) << run.output;
            EXPECT_NE(run.output.find(said), std::string::npos) << run.output;
        }
        else
        {
            EXPECT_EQ(run.status, 0) << run.output;
            EXPECT_EQ(run.output.find("result error: "), std::string::npos) << run.output;
        }
    }
}

// The sample content with one table taken away, cut to half its size or short of its last record is broken
// content: the run names the file on an error line and exits with status 1. The same copy untouched runs
// clean.
TEST(HostProcessTest, ContentThatLacksATableOrHoldsACutOneFailsTheRun)
{
    namespace fs = std::filesystem;
    testsupport::TempDir dir("pfproc");
    ASSERT_TRUE(dir.Ok());
    struct Case
    {
        const char* label;
        std::string table; // below tables/; empty: the content as built
        bool cut;          // cut to half its size, else removed
        std::string line;  // the error line that names it
        // The cut takes only its last record.
        bool lastRecordOnly = false;
    };
    const Case cases[] = {
        {"as built", "", false, ""},
        {"weapon table removed", "weapon.dat", false,
         "[error] Reference: [Reference]missing table weapon.dat\n"},
        {"hero table cut", "character.dat", true,
         "[error] Reference: [Reference]short table character.dat: "},
        {"last table read cut", "DailyEventGift.dat", true,
         "[error] Reference: [Reference]short table DailyEventGift.dat: "},
        {"language table removed", "language/language_en.dat", false,
         "[error] LanguageRef: [LanguageRef]missing table language/language_en.dat\n"},
        {"language table cut", "language/language_en.dat", true,
         "[error] LanguageRef: [LanguageRef]short table language/language_en.dat: "},
        {"hero table one record short", "character.dat", true,
         "[error] Reference: [Reference]short table character.dat: ", true},
        {"language table one record short", "language/language_en.dat", true,
         "[error] LanguageRef: [LanguageRef]short table language/language_en.dat: ", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::string res = dir.File(std::string("res-") + std::to_string(&c - cases));
        std::error_code ec;
        fs::copy(BuildSettings::kBuildResourcesDir, res, fs::copy_options::recursive, ec);
        ASSERT_FALSE(ec) << ec.message();
        if (!c.table.empty())
        {
            const std::string table = res + "/tables/" + c.table;
            const std::string bytes = ReadFile(table);
            ASSERT_FALSE(bytes.empty()) << table;
            if (c.cut)
            {
                std::size_t keep = bytes.size() / 2;
                if (c.lastRecordOnly)
                {
                    ASSERT_GE(bytes.size(), DatFile::kHeaderSize) << table;
                    const StBinaryFileHeader header =
                        DatFile::ReadHeader(reinterpret_cast<const std::uint8_t*>(bytes.data()));
                    ASSERT_GE(header.m_nRecordCount, 2u) << table;
                    keep = DatFile::kHeaderSize + (header.m_nRecordCount - 1) * header.m_nRecordSize;
                }
                std::ofstream out(table, std::ios::binary | std::ios::trunc);
                out << bytes.substr(0, keep);
            }
            else
                ASSERT_TRUE(fs::remove(table));
        }
        const Outcome run = RunHost({"--resources", res, "--writable-dir", dir.File("w"), "--frames", "3"});
        if (c.table.empty())
        {
            EXPECT_EQ(run.status, 0) << run.output;
            EXPECT_NE(run.output.find("log warnings and errors: 0\n"), std::string::npos) << run.output;
            continue;
        }
        EXPECT_EQ(run.status, 1) << run.output;
        // Echoed as it happens and listed again in the summary.
        EXPECT_EQ(Occurrences(run.output, c.line), 2u) << run.output;
        EXPECT_NE(run.output.find("\nlog error: "), std::string::npos) << run.output;
    }
}

// A developer settings file with bytes no terminal should get: each warning shows them escaped, with
// its reason, and the summary lists every warning it counts.
TEST(HostProcessTest, DeveloperSettingsWarningsShowEveryByteOfTheirLinesEscaped)
{
    using namespace std::string_literals;
    testsupport::TempDir dir("pfproc");
    ASSERT_TRUE(dir.Ok());
    const std::string file = dir.File("dev.ini");
    ASSERT_TRUE(dir.Write(
        "dev.ini", "[Default]\r\nSkipTitle = tr\0ue\r\nOfflineStartCharacter\0 = 1\r\nnot a setting\r\n"s));
    const Outcome run = RunHost({"--writable-dir", dir.File("w"), "--dev-config", file, "--frames", "3"});
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string head = "[warn] Host: developer settings '" + file + "' line ";
    const std::string warnings[] = {
        head +
            "2 \"SkipTitle = tr\\x00ue\": the value 'tr\\x00ue' is not true or false; the game reads false",
        head +
            "3 \"OfflineStartCharacter\\x00 = 1\": unknown key 'OfflineStartCharacter\\x00'; the game reads "
            "OfflineStartCharacter, OfflineStartMap, OfflineStartMapMode, SkipTitle, FriendMatchTime_99Min, "
            "VersionServerIP",
        head + "4 \"not a setting\": not a setting (key = value), a [section] header or a ; comment; skipped",
    };
    std::string summary = "log warnings and errors: 3\n";
    for (const std::string& warning : warnings)
    {
        // Echoed as it happens, and listed again in the summary.
        EXPECT_NE(("\n" + run.output).find("\n" + warning + "\n"), std::string::npos) << warning << "\n"
                                                                                      << run.output;
        summary += "  " + warning + "\n";
    }
    ASSERT_GE(run.output.size(), summary.size()) << run.output;
    EXPECT_EQ(run.output.substr(run.output.size() - summary.size()), summary) << run.output;

    // Every byte but the line end in a line of its own: none reaches the output as it is, and the
    // summary lists as many lines as it counts.
    std::string bytes = "[Default]\n";
    for (int b = 0; b < 256; ++b)
        if (b != '\n')
            bytes += "k" + std::string(1, static_cast<char>(b)) + " = " +
                     std::string(1, static_cast<char>(b)) + "\n";
    ASSERT_TRUE(dir.Write("bytes.ini", bytes));
    const Outcome all =
        RunHost({"--writable-dir", dir.File("w"), "--dev-config", dir.File("bytes.ini"), "--frames", "3"});
    EXPECT_EQ(all.status, 0) << all.output;
    for (const char c : all.output)
        ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F))
            << "byte " << int(static_cast<unsigned char>(c)) << " in\n"
            << all.output;
    const std::string counted = "\nlog warnings and errors: 255\n";
    const auto at = all.output.rfind(counted);
    ASSERT_NE(at, std::string::npos) << all.output;
    const std::string list = all.output.substr(at + counted.size() - 1);
    EXPECT_EQ(Occurrences(list, "\n  [warn] Host: developer settings "), 255u) << list;
}

} // namespace
