/*
 * Checks the text trace of a headless run, both line by line and as a finished file. The static
 * formatters MessageLine, UserLine and SummaryText are called directly and compared with exact
 * strings. The last test takes a Trace through its full order of calls: Open, then Message and
 * Users as frames pass, then Finish, which adds the summary and closes the file. The user lines
 * read their values from a UserInfoManager that each test fills by hand.
 */
#include "Trace.h"

#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

using headless::Trace;

// Reads in binary mode so that line ends are compared exactly as written. A file that cannot be
// opened gives an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(TraceTest, MessageLinesCarryFrameTagLengthAndEveryByte)
{
    // Awkward bytes on purpose: 00 would end a C string, ff is negative where char is signed and
    // must not widen to ffffffff, and a raw 0a would break the line.
    const char body[] = {'\x59', '\x00', '\xff', '\x0a'};
    const struct
    {
        long long frame;
        int tag;
        const char* data;
        int length;
        const char* line;
    } cases[] = {
        {241, 2, body, 4, "frame 241 recv tag 2 len 4 hex 5900ff0a"},
        {0, 7, body, 1, "frame 0 recv tag 7 len 1 hex 59"},
        {-1, 2, body, 0, "frame -1 recv tag 2 len 0 hex "},
        // What no reader could take still leaves its line, and nothing is read from it.
        {5, 2, nullptr, 4, "frame 5 recv tag 2 len 0 hex "},
        {5, 2, body, -3, "frame 5 recv tag 2 len 0 hex "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Trace::MessageLine(c.frame, c.tag, c.data, c.length), c.line);
}

TEST(TraceTest, UserLinesWriteTheStateWithExactFloats)
{
    testsupport::FreshRuntime runtime;
    UserInfoManager users;
    UserInfor* u = users.AllocUser(4000000001u);
    // Above 2147483647, the largest 32-bit signed value, so a sequence number printed as signed
    // would come out negative.
    u->uUserSeq = 4000000001u;
    u->sHP = -1;
    u->uState = 0x41;
    // Covers an exact value (1.5 is 0x1.8p+0), a negative zero whose sign must survive, and 0.1,
    // which binary floats can only approximate.
    u->vPosition = pf::Float3{1.5f, -0.0f, 0.1f};
    EXPECT_EQ(Trace::UserLine(299, 5, *u),
              "frame 299 second 5 user 4000000001 hp -1 motion 0x00000041 pos 0x1.8p+0 -0x0p+0 "
              "0x1.99999ap-4");
    // Two positions that print alike in decimals differ here.
    u->vPosition.z = std::nextafter(0.1f, 1.0f);
    // Takes the text after the last space, which is z. A float has 23 fraction bits, but six hex
    // digits hold 24, so the next float up moves the last digit by two, from a to c.
    EXPECT_EQ(Trace::UserLine(299, 5, *u).substr(Trace::UserLine(299, 5, *u).rfind(' ') + 1),
              "0x1.99999cp-4");
}

TEST(TraceTest, TheSummaryCountsKillsAndDeathsPerUserAndInAll)
{
    testsupport::FreshRuntime runtime;
    UserInfoManager users;
    UserInfor* a = users.AllocUser(4000000000u);
    a->uUserSeq = 4000000000u;
    a->uKill = 3;
    a->uDeath = 1;
    UserInfor* b = users.AllocUser(4000000001u);
    b->uUserSeq = 4000000001u;
    b->btTeam = 1;
    b->uKill = 1;
    b->uDeath = 3;
    // The totals add up both users: 3 + 1 kills and 1 + 3 deaths. The text has no line break at
    // its end; the one in the file comes with the writing.
    EXPECT_EQ(Trace::SummaryText(900, 12, &users), "summary frames 900 messages 12\n"
                                                   "user 4000000000 team 0 kills 3 deaths 1\n"
                                                   "user 4000000001 team 1 kills 1 deaths 3\n"
                                                   "total kills 4 deaths 4");
    // A null manager is allowed: the user lines drop out and the totals are 0.
    EXPECT_EQ(Trace::SummaryText(0, 0, nullptr), "summary frames 0 messages 0\ntotal kills 0 deaths 0");
}

TEST(TraceTest, TheFileHoldsTheLinesInOrderAndTheSummaryLast)
{
    testsupport::TempDir dir{"pftrace"};
    ASSERT_TRUE(dir.Ok());
    testsupport::FreshRuntime runtime;
    UserInfoManager users;
    users.AllocUser(9)->uUserSeq = 9;
    Trace trace;
    std::string error;
    ASSERT_TRUE(trace.Open(dir.File("run.trace"), error)) << error;
    const char body[] = {'\x04', '\x01'};
    trace.Message(3, 2, body, 2);
    trace.Users(59, 1, users);
    trace.Message(60, 2, body, 1);
    // Finish is given the frame count and the users but no message count; the 2 in the summary is
    // the trace's own tally of the Message calls.
    ASSERT_TRUE(trace.Finish(61, &users));
    EXPECT_FALSE(trace.IsOpen());
    EXPECT_EQ(ReadFile(dir.File("run.trace")),
              "frame 3 recv tag 2 len 2 hex 0401\n"
              "frame 59 second 1 user 9 hp 0 motion 0x00000000 pos 0x0p+0 0x0p+0 0x0p+0\n"
              "frame 60 recv tag 2 len 1 hex 04\n"
              "summary frames 61 messages 2\n"
              "user 9 team 0 kills 0 deaths 0\n"
              "total kills 0 deaths 0\n");

    // A directory cannot be opened for writing as a file, so Open fails, and the error must name
    // the path.
    Trace folder;
    EXPECT_FALSE(folder.Open(dir.Path(), error));
    EXPECT_NE(error.find("trace file '" + dir.Path() + "' cannot be written"), std::string::npos) << error;
}

} // namespace
