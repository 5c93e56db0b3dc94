#include "UtilFunction/UtilString.h"
#include "UtilFunction/CommandArgumentParser.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace
{

namespace S = Korvanta::Util::String;

TEST(UtilStringTest, FromNumber)
{
    EXPECT_EQ(S::FromNumber<int>(-42), "-42");
    EXPECT_EQ(S::FromNumber<int>(1234567), "1234567"); // no grouping
    EXPECT_EQ(S::FromNumber<int>(INT_MIN), "-2147483648");
    EXPECT_EQ(S::FromNumber<unsigned int>(4294967295u), "4294967295");
}

TEST(UtilStringTest, RemoveCharactersAndTrim)
{
    std::string t = " a b ";
    S::Trim(t);
    EXPECT_EQ(t, "ab");
    std::string quote = "it's a \\test\\";
    S::RemoveCharacters(quote, '\\');
    S::RemoveCharacters(quote, '\'');
    EXPECT_EQ(quote, "its a test");
    std::string empty;
    S::Trim(empty);
    EXPECT_EQ(empty, "");
}

struct ReplaceCase
{
    const char* text;
    const char* from;
    const char* to;
    const char* expected;
};

TEST(UtilStringTest, ReplaceStringTable)
{
    const ReplaceCase cases[] = {
        {"a-b-c", "-", "+", "a+b+c"}, {"%name% vs %name%", "%name%", "Rin", "Rin vs Rin"},
        {"aaa", "a", "aa", "aaaaaa"}, // the replacement holds the search text: no loop
        {"xx", "x", "xax", "xaxxax"}, // likewise, the search goes on after the insert
        {"aaaa", "aa", "a", "aa"},    // left to right, no rescan of the result
        {"abc", "", "z", "abc"},      // empty search text: unchanged
        {"abc", "abcd", "z", "abc"},  // longer than the text
        {"abc", "b", "", "ac"},       // removal
        {"", "a", "b", ""},           {"caf\xC3\xA9 caf\xC3\xA9", "\xC3\xA9", "e", "cafe cafe"},
    };
    for (const auto& c : cases)
    {
        std::string text = c.text;
        S::ReplaceString(text, c.from, c.to);
        EXPECT_EQ(text, c.expected) << "text '" << c.text << "' from '" << c.from << "'";
    }
    std::string text = "abc";
    S::ReplaceString(text, nullptr, "z");
    EXPECT_EQ(text, "abc");
}

struct TimeCase
{
    int seconds;
    const char* simple;
    const char* dayHourMin;
    const char* hourMinSec;
};

// Pure arithmetic on a count of seconds: nothing here reads the clock or the time zone.
TEST(UtilStringTest, TimeFormatTable)
{
    const TimeCase cases[] = {
        {0, "0sec", "0D 00:00", "00:00:00"},
        {59, "59sec", "0D 00:00", "00:00:59"},
        {60, "60sec", "0D 00:01", "00:01:00"},
        {61, "1m", "0D 00:01", "00:01:01"},
        {3600, "60m", "0D 01:00", "01:00:00"},
        {3601, "1h", "0D 01:00", "01:00:01"},
        {86399, "23h", "0D 23:59", "23:59:59"},
        {90061, "25h", "1D 01:01", "25:01:01"},
        {INT_MAX, "596523h", "24855D 03:14", "596523:14:07"},
        {-5, "-5sec", "0D 00:00", "00:00:-5"}, // truncation toward zero
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(S::SimpleTimeStringFromSeconds(c.seconds), c.simple) << c.seconds;
        EXPECT_EQ(S::TimeStringFromSecondsWithDayHourMin(c.seconds), c.dayHourMin) << c.seconds;
        EXPECT_EQ(S::TimeStringFromSecondsWithHourMinSec(c.seconds), c.hourMinSec) << c.seconds;
    }
    // The longest results still fit the 14 characters the texts may hold.
    EXPECT_EQ(S::SimpleTimeStringFromSeconds(INT_MIN), "-2147483648sec");
    EXPECT_LE(S::TimeStringFromSecondsWithDayHourMin(INT_MIN).size(), 14u);
    EXPECT_LE(S::TimeStringFromSecondsWithHourMinSec(INT_MIN).size(), 14u);
}

TEST(UtilStringTest, Utf8CutNeverSplitsASequence)
{
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"; // a, e-acute (2), euro (3), emoji (4)
    const size_t expected[] = {0, 1, 1, 3, 3, 3, 6, 6, 6, 6, 10, 10};
    for (size_t max = 0; max < sizeof expected / sizeof expected[0]; ++max)
        EXPECT_EQ(S::CutUtf8(text, max).size(), expected[max]) << "max " << max;
    // Not UTF-8 (continuation bytes only): cut where asked.
    EXPECT_EQ(S::CutUtf8(std::string(6, '\x80'), 4).size(), 4u);
}

std::vector<char*> Argv(std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    return argv;
}

TEST(CommandArgumentParserTest, LoadSplitsKeysAndValues)
{
    std::vector<std::string> args = {"prog", "--mode:test-run", "x", "a:b:c", "mode:second"};
    auto argv = Argv(args);
    S::CommandArgumentParser parser;
    parser.Load(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(parser.GetArgument("mode"), "second"); // a later key replaces the value
    EXPECT_EQ(parser.GetArgument("x"), "x");
    EXPECT_EQ(parser.GetArgument("a"), "b:c"); // only the first colon splits
    EXPECT_TRUE(parser.IsExistArgument("x"));
    EXPECT_FALSE(parser.IsExistArgument("prog"));
    EXPECT_EQ(parser.GetArgument("absent"), "");
    EXPECT_EQ(parser.Log(), "[CommandArgumentParser]key:a, value:b:c\n"
                            "[CommandArgumentParser]key:mode, value:second\n"
                            "[CommandArgumentParser]key:x, value:x\n");

    std::vector<std::string> first = {"prog", "--mode:test-run", "x"};
    auto argv2 = Argv(first);
    parser.Load(static_cast<int>(argv2.size()), argv2.data());
    EXPECT_EQ(parser.GetArgument("mode"), "testrun");
    EXPECT_FALSE(parser.IsExistArgument("a")); // Load starts over
}

TEST(CommandArgumentParserTest, LogCutsLongLinesOnSequenceBoundaries)
{
    // 36 characters of prefix and ", value:" leave 86 bytes of the 122 for key and value.
    std::string value(84, 'v');
    value += "\xE2\x82\xAC"; // a three-byte sequence across the cut
    std::vector<std::string> args = {"prog", "k:" + value};
    auto argv = Argv(args);
    S::CommandArgumentParser parser;
    parser.Load(static_cast<int>(argv.size()), argv.data());
    const std::string log = parser.Log();
    EXPECT_EQ(log, "[CommandArgumentParser]key:k, value:" + std::string(84, 'v'));
}

} // namespace
