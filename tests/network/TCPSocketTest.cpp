/*
 * Checks the result, the error code and the open state that TCPSocket reports when its socket
 * calls fail, stall or move part of the data. Most tests connect to a loopback server with the
 * real calls, then swap recv, send and errno in pf::SockApi for fakes that answer from two
 * globals. The globals keep their values between tests, so a test has to set them before the call
 * whose outcome it checks.
 */
#include "Network/TCPSocket.h"

#include "support/LoopbackServer.h"

#include "pf/Device.h"
#include "pf/Net.h"
#include "pf/Runtime.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <string>

namespace
{

int g_errno = 0;
ssize_t g_result = 0;
int* FakeErrno()
{
    return &g_errno;
}
ssize_t FakeRecv(int, void*, size_t, int)
{
    return g_result;
}
ssize_t FakeSend(int, const void*, size_t, int)
{
    return g_result;
}

class TCPSocketTest : public ::testing::Test
{
protected:
    void SetUp() override { pf::Runtime::ResetForTest(); }
    void TearDown() override { pf::Runtime::ResetForTest(); }
    // An open socket whose reads and writes then answer as told.
    void OpenThenFake()
    {
        // The fakes go in after Create, so the connection itself is made before any faked answer.
        // A failed ASSERT here leaves this helper but not the calling test.
        ASSERT_TRUE(socket.Create("127.0.0.1", 0, server.Port(), 2, false));
        pf::SockApi& api = pf::SockApi::Get();
        api.recv = &FakeRecv;
        api.send = &FakeSend;
        api.errno_location = &FakeErrno;
    }
    // Declared before the socket and so destroyed after it: the server outlives the connection.
    testsupport::LoopbackServer server;
    TCPSocket socket;
};

TEST_F(TCPSocketTest, ClosedSocketCodes)
{
    std::uint8_t buf[16] = {1};
    int room = sizeof buf;
    EXPECT_FALSE(socket.SendMsg(buf, 1));
    EXPECT_EQ(socket.GetLastError(), TCPSocket::kErrSendClosed);
    // The socket is closed here too, yet the missing body is what gets reported: the arguments are
    // checked ahead of the connection. The zero length below and the zero room for a read behave
    // the same way.
    EXPECT_FALSE(socket.SendMsg(nullptr, 1));
    EXPECT_EQ(socket.GetLastError(), TCPSocket::kErrSendNoBody);
    EXPECT_FALSE(socket.SendMsg(buf, 0));
    EXPECT_EQ(socket.GetLastError(), TCPSocket::kErrSendNoBody);
    EXPECT_EQ(socket.ReceiveMsg(buf, room), -1);
    EXPECT_EQ(socket.GetLastError(), TCPSocket::kErrRecvClosed);
    int none = 0;
    EXPECT_EQ(socket.ReceiveMsg(buf, none), -1);
    EXPECT_EQ(socket.GetLastError(), TCPSocket::kErrRecvNoBuffer);
    EXPECT_FALSE(socket.recvFromSock());
    EXPECT_EQ(socket.GetLastError(), TCPSocket::kErrRingFullOrClosed);
    EXPECT_FALSE(socket.Flush());
    EXPECT_EQ(socket.GetLastError(), TCPSocket::kErrFlushClosed);
    EXPECT_FALSE(socket.Check());
    EXPECT_EQ(socket.GetLastError(), TCPSocket::kErrCheckClosed);
    EXPECT_FALSE(socket.Create("", 0, 16000, 7, false));
}

struct FaultCase
{
    const char* name;
    ssize_t result;
    int error;
    int op; // 0 Check, 1 recvFromSock, 2 Flush
    bool ok;
    // 0 means the case expects no particular code, and the comparison is skipped.
    std::int32_t code;
    bool open;
};

class TCPSocketFaultTest : public TCPSocketTest, public ::testing::WithParamInterface<FaultCase>
{
};

TEST_P(TCPSocketFaultTest, OutcomeAndCode)
{
    const FaultCase c = GetParam();
    OpenThenFake();
    // Flush needs something waiting, or it would succeed as empty without trying a write. SendMsg
    // queues one message, and the faked result is set afterwards.
    if (c.op == 2)
    {
        const std::uint8_t body[] = {5};
        ASSERT_TRUE(socket.SendMsg(body, 1));
    }
    g_result = c.result;
    g_errno = c.error;
    bool ok = false;
    if (c.op == 0)
        ok = socket.Check();
    else if (c.op == 1)
        ok = socket.recvFromSock();
    else
        ok = socket.Flush();
    EXPECT_EQ(ok, c.ok);
    if (c.code != 0)
    {
        EXPECT_EQ(socket.GetLastError(), c.code);
    }
    // A closed peer or a hard error closes the socket; EAGAIN and EINPROGRESS leave it open and
    // count as success.
    EXPECT_EQ(socket.IsOpen(), c.open);
}

// One system error maps to a different code per operation: ECONNRESET gives kErrCheckSocket from
// Check and kErrSocket from recvFromSock. The names become test names, so they must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TCPSocketFaultTest,
    ::testing::Values(FaultCase{"CheckPeerClosed", 0, 0, 0, false, TCPSocket::kErrCheckPeerClosed, false},
                      FaultCase{"CheckReset", -1, ECONNRESET, 0, false, TCPSocket::kErrCheckSocket, false},
                      FaultCase{"CheckWouldBlock", -1, EAGAIN, 0, true, 0, true},
                      FaultCase{"CheckInProgress", -1, EINPROGRESS, 0, true, 0, true},
                      FaultCase{"ReadPeerClosed", 0, 0, 1, false, TCPSocket::kErrPeerClosed, false},
                      FaultCase{"ReadError", -1, ECONNRESET, 1, false, TCPSocket::kErrSocket, false},
                      FaultCase{"ReadWouldBlock", -1, EAGAIN, 1, true, 0, true},
                      FaultCase{"FlushError", -1, EPIPE, 2, false, TCPSocket::kErrFlushSocket, false},
                      FaultCase{"FlushWouldBlock", -1, EAGAIN, 2, true, 0, true}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(TCPSocketTest, FlushKeepsWhatCouldNotBeWritten)
{
    OpenThenFake();
    const std::uint8_t body[] = {1, 2, 3, 4};
    ASSERT_TRUE(socket.SendMsg(body, 4));
    // The 4 body bytes gain 8 of header, so 12 wait; the first write takes 5 and leaves 7, and the
    // second takes those 7.
    ASSERT_EQ(socket.GetSendLength(), 12);
    g_result = 5; // a partial write
    EXPECT_TRUE(socket.Flush());
    EXPECT_EQ(socket.GetSendLength(), 7);
    g_result = 7;
    EXPECT_TRUE(socket.Flush());
    EXPECT_EQ(socket.GetSendLength(), 0);
    EXPECT_TRUE(socket.Flush()); // nothing left: succeeds with its own code
    EXPECT_EQ(socket.GetLastError(), TCPSocket::kErrFlushEmpty);
}

TEST_F(TCPSocketTest, FullSendBufferThatCannotDrainClosesTheConnection)
{
    OpenThenFake();
    g_result = -1;
    g_errno = EAGAIN; // the peer reads nothing
    std::vector<std::uint8_t> body(8000, 1);
    // Each message takes 8000 + 8 = 8008 bytes. Two of them, 16016, fit; the third would bring the
    // total to 24024, and with EAGAIN nothing drains to make room.
    ASSERT_TRUE(socket.SendMsg(body.data(), 8000));
    ASSERT_TRUE(socket.SendMsg(body.data(), 8000));
    EXPECT_FALSE(socket.SendMsg(body.data(), 8000));
    EXPECT_EQ(socket.GetLastError(), TCPSocket::kErrSendTooLarge);
    EXPECT_FALSE(socket.IsOpen());
}

TEST_F(TCPSocketTest, AMessageLargerThanTheSendBufferClosesTheConnection)
{
    OpenThenFake();
    g_result = 0;
    std::vector<std::uint8_t> body(16384, 1); // with its header it can never fit
    EXPECT_FALSE(socket.SendMsg(body.data(), static_cast<int>(body.size())));
    EXPECT_EQ(socket.GetLastError(), TCPSocket::kErrSendTooLarge);
    EXPECT_FALSE(socket.IsOpen());
}

} // namespace

namespace
{

// A reader of the log sees what a connection is for beside its tag.
TEST_F(TCPSocketTest, LogLinesNameTheConnectionByItsRole)
{
    const struct
    {
        int tag;
        const char* label;
    } cases[] = {
        {7, "version connection (tag 7)"},
        {2, "game connection (tag 2)"},
        {4, "clan-match connection (tag 4)"},
        {5, "battle-royale connection (tag 5)"},
        {8, "league connection (tag 8)"},
        {13, "region probe connection (tag 13)"},
        {3, "connection (tag 3)"},
    };
    for (const auto& c : cases)
    {
        pf::SysLog::Get().Clear();
        // TCP ports end at 65535, so 70000 is refused with a log line. Tag 3 has no role of its
        // own and gets the plain word.
        EXPECT_FALSE(socket.Create("127.0.0.1", 0, 70000, c.tag, false));
        EXPECT_TRUE(pf::SysLog::Get().Contains(std::string(c.label) + ": port 70000 is not a TCP port"))
            << c.label;
    }
    // A connection that the peer resets says so under its role.
    pf::SysLog::Get().Clear();
    ASSERT_TRUE(socket.Create("127.0.0.1", 0, server.Port(), 7, false));
    pf::SockApi& api = pf::SockApi::Get();
    // Check reads through recv, so send can stay real here.
    api.recv = &FakeRecv;
    api.errno_location = &FakeErrno;
    g_result = -1;
    g_errno = ECONNRESET;
    EXPECT_FALSE(socket.Check());
    EXPECT_TRUE(pf::SysLog::Get().Contains("version connection (tag 7): connection lost"));
}

} // namespace
