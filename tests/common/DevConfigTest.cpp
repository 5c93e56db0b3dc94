/*
 * Checks how the developer settings file is found, parsed and read through typed getters, and how
 * DevConfig::Check reports lines the game cannot use. Most tests write a small ini text to a
 * temporary folder, load it into the shared DevConfig::iniFile and then ask the getters. Check
 * takes the text directly and returns the problems with line numbers, leaving the getters' lenient
 * reading as it is. The last two tests use inipp alone, for value conversion and for section
 * parsing. As path and parsed file are global, the fixture clears both before and after each test.
 */
#include "Common/DevConfig.h"
#include "BuildSettings.h"
#include "pf/Device.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

class DevConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Ok());
        // Values and path are cleared separately: an empty path alone would not remove what an
        // earlier load left in iniFile.
        DevConfig::iniFile.clear();
        DevConfig::SetDevConfigFilePath("");
    }
    void TearDown() override
    {
        DevConfig::iniFile.clear();
        DevConfig::SetDevConfigFilePath("");
    }
    // Writes the text to dev.ini, points the configuration at it and loads it; the result is that
    // of LoadDeveloperConfig(). Each call overwrites the same file, so a test can load several
    // texts in turn.
    bool LoadText(const std::string& text)
    {
        // EXPECT and not ASSERT, because gtest's fatal checks return without a value and so do not
        // compile in a function that returns bool.
        EXPECT_TRUE(m_dir.Write("dev.ini", text));
        DevConfig::SetDevConfigFilePath(m_dir.File("dev.ini"));
        return DevConfig::LoadDeveloperConfig();
    }
    // Declared before the runtime and so destroyed after it.
    testsupport::TempDir m_dir{"devconfig"};
    testsupport::FreshRuntime m_runtime;
};

TEST_F(DevConfigTest, WithoutAFileEveryGetterGivesItsDefault)
{
    // SetUp left the path empty and no file was written, so both the search and the load must say
    // false.
    EXPECT_FALSE(DevConfig::FindDevConfigFile());
    EXPECT_FALSE(DevConfig::LoadDeveloperConfig());
    EXPECT_EQ(DevConfig::INT(DevConfig::kKeyOfflineStartCharacter, DevConfig::kDefaultOfflineStartCharacter),
              1);
    EXPECT_EQ(DevConfig::INT(DevConfig::kKeyOfflineStartMap, DevConfig::kDefaultOfflineStartMap), 12);
    EXPECT_EQ(DevConfig::INT(DevConfig::kKeyOfflineStartMapMode, DevConfig::kDefaultOfflineStartMapMode), 12);
    EXPECT_FALSE(DevConfig::BOOL(DevConfig::kKeySkipTitle, DevConfig::kDefaultSkipTitle));
    EXPECT_FALSE(
        DevConfig::BOOL(DevConfig::kKeyFriendMatchTime99Min, DevConfig::kDefaultFriendMatchTime99Min));
    // The default host comes from the build settings, not from a constant in this test.
    EXPECT_EQ(DevConfig::STRING(DevConfig::kKeyVersionServerIP, DevConfig::DefaultVersionServerIP()),
              BuildSettings::kVersionHost);
    // A query alone adds the empty "Default" section and nothing else.
    ASSERT_EQ(DevConfig::iniFile.sections.size(), 1u);
    EXPECT_TRUE(DevConfig::iniFile.sections.at("Default").empty());
}

struct IniCase
{
    const char* name;
    const char* text;
    // What the getters give for "SkipTitle" (default false), "OfflineStartMap" (default 12) and
    // "VersionServerIP" (default "host").
    bool skipTitle;
    int startMap;
    const char* versionIp;
    // How many lines the parser must put into iniFile.errors. A value of the wrong type is not
    // counted here, since the line itself is well formed.
    int rejected;
};

TEST_F(DevConfigTest, IniTable)
{
    // A missing key and an unreadable value differ: without OfflineStartMap the getter gives the
    // default 12, but with "7x" it gives 0. In the bad header case "[Default" is rejected and
    // [Other] stays current, so the 2 that follows lands there and the getter still answers 12. In
    // the junk case, "junk line" and "=x" make the two rejected lines.
    const IniCase cases[] = {
        {"plain", "[Default]\nSkipTitle=true\nOfflineStartMap = 7\nVersionServerIP= 10.0.0.5 \n", true, 7,
         "10.0.0.5", 0},
        {"digit is not a bool", "[Default]\nSkipTitle=1\n", false, 12, "host", 0},
        {"upper-case word is not a bool", "[Default]\nSkipTitle=True\n", false, 12, "host", 0},
        {"7x is not an int", "[Default]\nOfflineStartMap=7x\n", false, 0, "host", 0},
        {"white space after a number is fine", "[Default]\nOfflineStartMap=  9  \t\n", false, 9, "host", 0},
        {"int out of range", "[Default]\nOfflineStartMap=99999999999\n", false, 0, "host", 0},
        {"duplicate key keeps the first", "[Default]\nOfflineStartMap=3\nOfflineStartMap=4\n", false, 3,
         "host", 1},
        {"keys before any header are not seen", "SkipTitle=true\nOfflineStartMap=5\n[Default]\n", false, 12,
         "host", 0},
        {"keys of another section are not seen", "[Other]\nSkipTitle=true\n[Default]\nOfflineStartMap=6\n",
         false, 6, "host", 0},
        {"bad header keeps the current section",
         "[Other]\nSkipTitle=true\n[Default\nOfflineStartMap=2\n[Default]\nVersionServerIP=h2\n", false, 12,
         "h2", 1},
        {"comments, blanks, CRLF and junk",
         "; note\r\n\r\n  [Default]  \r\nSkipTitle = true\r\njunk line\r\n=x\r\n", true, 12, "host", 2},
        {"empty value", "[Default]\nVersionServerIP=\nOfflineStartMap=\n", false, 0, "", 0},
        {"first '=' splits", "[Default]\nVersionServerIP=a=b\n", false, 12, "a=b", 0},
        // As some editors save a file: the mark is no part of its first line.
        {"a byte-order mark first", "\xEF\xBB\xBF[Default]\r\nSkipTitle = true\r\nOfflineStartMap = 7\r\n",
         true, 7, "host", 0},
        {"a byte-order mark later is text", "[Default]\n\xEF\xBB\xBFSkipTitle = true\n", false, 12, "host",
         0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each row starts from an empty file, so values and the count of errors belong to this
        // text alone.
        DevConfig::iniFile.clear();
        ASSERT_TRUE(LoadText(c.text));
        EXPECT_EQ(DevConfig::BOOL("SkipTitle", false), c.skipTitle);
        // The fallback 12 is not 0, which tells a missing key from a value that does not convert.
        EXPECT_EQ(DevConfig::INT("OfflineStartMap", 12), c.startMap);
        EXPECT_EQ(DevConfig::STRING("VersionServerIP", "host"), c.versionIp);
        EXPECT_EQ(static_cast<int>(DevConfig::iniFile.errors.size()), c.rejected);
    }
}

TEST_F(DevConfigTest, TypedGettersOfOtherTypes)
{
    // 4000000000 is above the largest 32-bit int, 2147483647, but fits an unsigned one. The
    // trailing f makes "1.5f" unreadable as a whole, so the getter gives 0 and neither 1.5 nor the
    // default 1.
    ASSERT_TRUE(LoadText("[Default]\nU=4000000000\nF=0.25\nBad=1.5f\nNeg=-3\n"));
    EXPECT_EQ(DevConfig::UINT("U", 1u), 4000000000u);
    EXPECT_FLOAT_EQ(DevConfig::FLOAT("F", 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(DevConfig::FLOAT("Bad", 1.0f), 0.0f);
    EXPECT_EQ(DevConfig::INT("Neg", 0), -3);
    EXPECT_EQ(DevConfig::UINT("Missing", 77u), 77u);
    EXPECT_TRUE(DevConfig::HasKey("F"));
    EXPECT_FALSE(DevConfig::HasKey("f")); // keys are case-sensitive
}

TEST_F(DevConfigTest, UnreadableFileIsReportedAndLeavesNoValues)
{
    // A good file goes first, so that there is a true value which the failed load has to drop.
    ASSERT_TRUE(LoadText("[Default]\nSkipTitle=true\n"));
    DevConfig::SetDevConfigFilePath(m_dir.File("missing.ini"));
    EXPECT_FALSE(DevConfig::LoadDeveloperConfig());
    // The log must name the file, so that a wrong path can be recognised from the message.
    EXPECT_TRUE(pf::SysLog::Get().Contains("missing.ini"));
    EXPECT_FALSE(DevConfig::BOOL("SkipTitle", false));
}

// Each line the game cannot use is named with its number and what is wrong; the getters still read
// the file as before.
TEST_F(DevConfigTest, CheckNamesEachLineTheGameCannotUse)
{
    using namespace std::string_literals;
    struct Problem
    {
        // Counted from 1 over every line of the text, blank lines and comments included.
        int line;
        std::string text;
        std::string what; // a fragment
    };
    struct CheckCase
    {
        const char* name;
        std::string text;
        // In the order of the lines; an empty list means the text must pass without a remark.
        std::vector<Problem> problems;
    };
    const CheckCase cases[] = {
        {"every key the game reads, well formed",
         "; note\n[Default]\nOfflineStartCharacter = 3\nOfflineStartMap = 7\nOfflineStartMapMode = 1\n"
         "SkipTitle = true\nFriendMatchTime_99Min = false\nVersionServerIP = 10.0.0.5\n\n",
         {}},
        {"a whole number that is not one",
         "[Default]\nOfflineStartMap = banana\nOfflineStartMapMode = 7x\nOfflineStartCharacter =\n",
         {{2, "OfflineStartMap = banana", "the value 'banana' is not a whole number; the game reads 0"},
          {3, "OfflineStartMapMode = 7x", "not a whole number"},
          {4, "OfflineStartCharacter =", "the value '' is not a whole number"}}},
        {"a flag that is not true or false",
         "[Default]\nSkipTitle = 1\r\nFriendMatchTime_99Min = True\n",
         {{2, "SkipTitle = 1", "the value '1' is not true or false; the game reads false"},
          {3, "FriendMatchTime_99Min = True", "not true or false"}}},
        // The getter gives 0 for a number beyond its own range, and the game keeps the low byte of
        // what it gives.
        {"a whole number the game cannot keep",
         "[Default]\nOfflineStartMap = 99999999999\nOfflineStartMapMode = 99999999999\n"
         "OfflineStartCharacter = 300\n",
         {{2, "OfflineStartMap = 99999999999",
           "the value '99999999999' is outside 0 to 255; the game reads 0"},
          {3, "OfflineStartMapMode = 99999999999",
           "the value '99999999999' is outside 0 to 255; the game reads 0"},
          {4, "OfflineStartCharacter = 300", "the value '300' is outside 0 to 255; the game reads 44"}}},
        {"below the range",
         "[Default]\nOfflineStartMap = -99999999999\nOfflineStartMapMode = -1\n",
         {{2, "OfflineStartMap = -99999999999",
           "the value '-99999999999' is outside 0 to 255; the game reads 0"},
          {3, "OfflineStartMapMode = -1", "the value '-1' is outside 0 to 255; the game reads 255"}}},
        {"the ends of the range",
         "[Default]\nOfflineStartMap = 0\nOfflineStartMapMode = +255\nOfflineStartCharacter = 256\n",
         {{4, "OfflineStartCharacter = 256", "the value '256' is outside 0 to 255; the game reads 0"}}},
        {"a sign alone or a spaced number is no whole number",
         "[Default]\nOfflineStartMap = -\nOfflineStartMapMode = 1 2\n",
         {{2, "OfflineStartMap = -", "the value '-' is not a whole number; the game reads 0"},
          {3, "OfflineStartMapMode = 1 2", "the value '1 2' is not a whole number"}}},
        {"a byte-order mark first", "\xEF\xBB\xBF[Default]\r\nOfflineStartMap = 1\r\n", {}},
        // The check keeps the bytes; whoever prints them escapes them.
        {"a NUL in a line",
         "[Default]\r\nSkipTitle = tr\0ue\r\nOfflineStartCharacter\0 = 1\r\nnot a setting\r\n"s,
         {{2, "SkipTitle = tr\0ue"s, "the value 'tr\0ue' is not true or false; the game reads false"s},
          {3, "OfflineStartCharacter\0 = 1"s, "unknown key 'OfflineStartCharacter\0'; the game reads "s},
          {4, "not a setting", "not a setting"}}},
        {"an unknown key, as a typo makes it",
         "[Default]\nOfflineStartMapp = 3\nskiptitle = true\n",
         {{2, "OfflineStartMapp = 3",
           "unknown key 'OfflineStartMapp'; the game reads OfflineStartCharacter, "},
          {3, "skiptitle = true", "unknown key 'skiptitle'"}}},
        {"lines that are no setting",
         "[Default]\njunk line\n=x\n[Default\n",
         {{2, "junk line", "not a setting"}, {3, "=x", "not a setting"}, {4, "[Default", "without its ']'"}}},
        {"settings outside [Default]",
         "SkipTitle = true\n[Other]\nOfflineStartMap = 2\n[Default]\n",
         {{1, "SkipTitle = true", "before any section header; the game reads only section [Default]"},
          {3, "OfflineStartMap = 2", "of section [Other]; the game reads only section [Default]"}}},
        {"a key given again",
         "[Default]\nOfflineStartMap = 3\n\nOfflineStartMap = 4\n",
         {{4, "OfflineStartMap = 4", "'OfflineStartMap' again (first on line 2); the first value stays"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto problems = DevConfig::Check(c.text);
        // Fatal, because the loop below indexes both lists with the same i.
        ASSERT_EQ(problems.size(), c.problems.size());
        for (std::size_t i = 0; i < problems.size(); ++i)
        {
            EXPECT_EQ(problems[i].line, c.problems[i].line) << i;
            EXPECT_EQ(problems[i].text, c.problems[i].text) << i;
            // Only a fragment has to occur, so a row can give just the part of the message that
            // matters to it.
            EXPECT_NE(problems[i].what.find(c.problems[i].what), std::string::npos) << problems[i].what;
        }
    }
    // What the check reports, the game reads as it always has.
    ASSERT_TRUE(
        LoadText("[Default]\nOfflineStartMap = banana\nSkipTitle = 1\njunk\nOfflineStartMapMode = 4\n"));
    // "banana" is present but not a number, so the answer is 0 and not the default map, 12.
    EXPECT_EQ(DevConfig::INT(DevConfig::kKeyOfflineStartMap, DevConfig::kDefaultOfflineStartMap), 0);
    // The fallback is true here, so false proves that the stored "1" was read and not taken as a
    // flag.
    EXPECT_FALSE(DevConfig::BOOL(DevConfig::kKeySkipTitle, true));
    // This line stands after the junk line, which shows that a rejected line does not stop the
    // parser.
    EXPECT_EQ(DevConfig::INT(DevConfig::kKeyOfflineStartMapMode, DevConfig::kDefaultOfflineStartMapMode), 4);
}

// The sample settings use every line they hold.
TEST_F(DevConfigTest, EverySampleSettingsFileChecksClean)
{
    // The samples are read from the source tree, so a new .ini file in this folder is covered
    // without any change here.
    const std::filesystem::path folder = std::filesystem::path(BuildSettings::kSourceResourcesDir) / "play";
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.path().extension() != ".ini")
            continue;
        ++files;
        // Binary mode passes the bytes to Check unchanged, line ends included, on every platform.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Each problem is a failure of its own, so one run lists all bad lines of all samples.
        for (const auto& problem : DevConfig::Check(text.str()))
            ADD_FAILURE() << entry.path().filename().string() << " line " << problem.line << " \""
                          << problem.text << "\": " << problem.what;
    }
    // Without this the test would pass on a folder that holds no .ini file at all.
    EXPECT_GT(files, 0u) << folder;
}

TEST(InippTest, ExtractLeavesOutUnchangedOnFailure)
{
    // Starts with a value none of the texts contain, so a failed call that still wrote to it would
    // show.
    int i = 5;
    EXPECT_FALSE(inipp::extract("", i));
    EXPECT_FALSE(inipp::extract("  ", i));
    // The whole text must be one value: a 1 followed by more than white space is refused, not read
    // as 1.
    EXPECT_FALSE(inipp::extract("1 2", i));
    EXPECT_EQ(i, 5);
    EXPECT_TRUE(inipp::extract("  -8 ", i));
    EXPECT_EQ(i, -8);
    // Starts as true, so a failed call that wrote false would be noticed.
    bool b = true;
    EXPECT_FALSE(inipp::extract("truex", b));
    EXPECT_FALSE(inipp::extract("yes", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(inipp::extract(" false", b));
    EXPECT_FALSE(b);
}

TEST(InippTest, ParseKeepsHeaderNamesAndRejectsInOrder)
{
    inipp::Ini ini;
    // The spaces inside the brackets belong to the section name, while those around the key and
    // value are dropped. "[open" is rejected and does not start a section.
    std::istringstream is("[ Spaced Name ]\nk = v\n[open\n[]\nz=1\nno assignment\n");
    ini.parse(is);
    // Checked first and fatally, because the operator[] used below would create a missing section
    // instead of failing.
    ASSERT_EQ(ini.sections.count(" Spaced Name "), 1u);
    EXPECT_EQ(ini.sections[" Spaced Name "]["k"], "v");
    EXPECT_EQ(ini.sections[""]["z"], "1"); // "[]" names the empty section
    // Rejected lines are kept as they were written and in the order of the text.
    EXPECT_EQ(ini.errors, (std::vector<std::string>{"[open", "no assignment"}));
}

} // namespace
