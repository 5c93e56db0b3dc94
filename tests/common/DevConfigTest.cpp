#include "Common/DevConfig.h"
#include "BuildSettings.h"
#include "pf/Device.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{

class DevConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Ok());
        DevConfig::iniFile.clear();
        DevConfig::SetDevConfigFilePath("");
    }
    void TearDown() override
    {
        DevConfig::iniFile.clear();
        DevConfig::SetDevConfigFilePath("");
    }
    bool LoadText(const std::string& text)
    {
        EXPECT_TRUE(m_dir.Write("dev.ini", text));
        DevConfig::SetDevConfigFilePath(m_dir.File("dev.ini"));
        return DevConfig::LoadDeveloperConfig();
    }
    testsupport::TempDir m_dir{"devconfig"};
    testsupport::FreshRuntime m_runtime;
};

TEST_F(DevConfigTest, WithoutAFileEveryGetterGivesItsDefault)
{
    EXPECT_FALSE(DevConfig::FindDevConfigFile());
    EXPECT_FALSE(DevConfig::LoadDeveloperConfig());
    EXPECT_EQ(DevConfig::INT(DevConfig::kKeyOfflineStartCharacter, DevConfig::kDefaultOfflineStartCharacter),
              1);
    EXPECT_EQ(DevConfig::INT(DevConfig::kKeyOfflineStartMap, DevConfig::kDefaultOfflineStartMap), 12);
    EXPECT_EQ(DevConfig::INT(DevConfig::kKeyOfflineStartMapMode, DevConfig::kDefaultOfflineStartMapMode), 12);
    EXPECT_FALSE(DevConfig::BOOL(DevConfig::kKeySkipTitle, DevConfig::kDefaultSkipTitle));
    EXPECT_FALSE(
        DevConfig::BOOL(DevConfig::kKeyFriendMatchTime99Min, DevConfig::kDefaultFriendMatchTime99Min));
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
    int rejected;
};

TEST_F(DevConfigTest, IniTable)
{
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
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DevConfig::iniFile.clear();
        ASSERT_TRUE(LoadText(c.text));
        EXPECT_EQ(DevConfig::BOOL("SkipTitle", false), c.skipTitle);
        EXPECT_EQ(DevConfig::INT("OfflineStartMap", 12), c.startMap);
        EXPECT_EQ(DevConfig::STRING("VersionServerIP", "host"), c.versionIp);
        EXPECT_EQ(static_cast<int>(DevConfig::iniFile.errors.size()), c.rejected);
    }
}

TEST_F(DevConfigTest, TypedGettersOfOtherTypes)
{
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
    ASSERT_TRUE(LoadText("[Default]\nSkipTitle=true\n"));
    DevConfig::SetDevConfigFilePath(m_dir.File("missing.ini"));
    EXPECT_FALSE(DevConfig::LoadDeveloperConfig());
    EXPECT_TRUE(pf::SysLog::Get().Contains("missing.ini"));
    EXPECT_FALSE(DevConfig::BOOL("SkipTitle", false));
}

TEST(InippTest, ExtractLeavesOutUnchangedOnFailure)
{
    int i = 5;
    EXPECT_FALSE(inipp::extract("", i));
    EXPECT_FALSE(inipp::extract("  ", i));
    EXPECT_FALSE(inipp::extract("1 2", i));
    EXPECT_EQ(i, 5);
    EXPECT_TRUE(inipp::extract("  -8 ", i));
    EXPECT_EQ(i, -8);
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
    std::istringstream is("[ Spaced Name ]\nk = v\n[open\n[]\nz=1\nno assignment\n");
    ini.parse(is);
    ASSERT_EQ(ini.sections.count(" Spaced Name "), 1u);
    EXPECT_EQ(ini.sections[" Spaced Name "]["k"], "v");
    EXPECT_EQ(ini.sections[""]["z"], "1"); // "[]" names the empty section
    EXPECT_EQ(ini.errors, (std::vector<std::string>{"[open", "no assignment"}));
}

} // namespace
