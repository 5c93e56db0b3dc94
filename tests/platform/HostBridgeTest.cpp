/*
 * Checks a bridge that answers static host calls from a table of functions defined by the test. An
 * entry is found by class, method and signature together; a call that finds none logs an error and
 * returns false or an empty string. Calls are counted whether or not they find an entry, while
 * plain lookups are not.
 */
#include "pf/Device.h"
#include "pf/Host.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace
{

using pf::HostBridge;

constexpr const char* kAd = "KorvantaRewardedAd";
constexpr const char* kActivity = "org/korvanta/sarntormo/AppActivity";
// JNI notation for a method that takes one string and returns a string; likewise "()V" takes
// nothing and returns nothing, and "()Z" returns a boolean.
constexpr const char* kCookieSig = "(Ljava/lang/String;)Ljava/lang/String;";

class HostBridgeTest : public ::testing::Test
{
protected:
    // Declared first: the service below must come from a fresh runtime.
    testsupport::FreshRuntime fresh;
    HostBridge& host = HostBridge::Get();
};

TEST_F(HostBridgeTest, DefinedMethodsAnswerAndAreRecorded)
{
    int loads = 0;
    host.Define(kAd, "Load", "()V", [&] { ++loads; });
    host.Define(kAd, "IsReady", "()Z", [] { return true; });
    host.Define(kActivity, "getCookie", kCookieSig,
                [](const std::string& key) { return "cookie-of-" + key; });

    EXPECT_TRUE(host.CallStaticVoid(kAd, "Load", "()V"));
    EXPECT_TRUE(host.CallStaticBool(kAd, "IsReady", "()Z"));
    EXPECT_EQ(host.CallStaticString(kActivity, "getCookie", kCookieSig, "k1"), "cookie-of-k1");
    EXPECT_EQ(loads, 1);

    // The second call brings the count to 2, so repeats are counted and not merged.
    EXPECT_TRUE(host.CallStaticBool(kAd, "IsReady", "()Z"));
    EXPECT_EQ(host.CallCount(kAd, "Load"), 1);
    EXPECT_EQ(host.CallCount(kAd, "IsReady"), 2);
    EXPECT_EQ(host.CallCount(kActivity, "getCookie"), 1);
    EXPECT_EQ(host.CallCount(kActivity, "Load"), 0) << "counted by class and method";
}

TEST_F(HostBridgeTest, MissingEntryLogsAndGivesTheEmptyAnswer)
{
    // The signature is part of the key: a method under another signature is missing.
    host.Define(kAd, "IsReady", "()V", [] {});
    // Answers "x", so a match that ignored the signature would show up as "x" where the empty
    // string is expected.
    host.Define(kActivity, "getCookie", "()Ljava/lang/String;", [] { return std::string("x"); });

    const struct
    {
        const char* method;
        // The rows must stay in the order of the calls below, because log line i is checked
        // against row i; the first two belong to the ad class and the third to the activity.
        const char* sig;
    } missing[] = {{"IsReady", "()Z"}, {"Show", "()V"}, {"getCookie", kCookieSig}};

    EXPECT_FALSE(host.CallStaticBool(kAd, "IsReady", "()Z"));
    EXPECT_FALSE(host.CallStaticVoid(kAd, "Show", "()V"));
    EXPECT_EQ(host.CallStaticString(kActivity, "getCookie", kCookieSig, "secret-key"), "");

    const auto lines = pf::SysLog::Get().Lines(pf::LogPriority::Error, HostBridge::kLogTag);
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_NE(lines[i].find(missing[i].method), std::string::npos) << lines[i];
        EXPECT_NE(lines[i].find(missing[i].sig), std::string::npos) << lines[i];
        EXPECT_EQ(host.CallCount(i < 2 ? kAd : kActivity, missing[i].method), 1) << "missing calls count too";
    }
    EXPECT_FALSE(pf::SysLog::Get().Contains("secret-key")); // arguments never reach the log
}

TEST_F(HostBridgeTest, FindStaticLogsOnlyWhenMissing)
{
    host.Define(kAd, "Show", "()V", [] {});
    EXPECT_TRUE(host.FindStatic(kAd, "Show", "()V"));
    EXPECT_FALSE(host.FindStatic(kAd, "CheckNeedToReloadAd", "()V"));
    // Two lookups but one line: the one that succeeds adds nothing to the error log.
    EXPECT_EQ(pf::SysLog::Get().Lines(pf::LogPriority::Error, HostBridge::kLogTag).size(), 1u);
    EXPECT_TRUE(host.NoCalls()); // a lookup is not a call
}

} // namespace
