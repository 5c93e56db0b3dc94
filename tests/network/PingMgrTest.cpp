// The fastest-server probe against a substituted socket table: replies arrive after a scripted delay
// (or never), so no test waits on the real clock or needs the ICMP permission.
#include "Network/PingMgr.h"

#include "support/TempDir.h"

#include "pf/Net.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>
#include <vector>

namespace
{
constexpr int kFakeFd = 7;
constexpr long kLost = -1;

struct SentEcho
{
    std::uint32_t to; // host order
    std::uint16_t port;
    std::vector<std::uint8_t> bytes;
};

// One scripted network: per destination the delay of its answer in ms (or lost), and an optional
// source that differs from the destination (address translation).
struct FakeNet
{
    bool refuseSocket = false;
    bool failSend = false;
    bool failReceive = false;
    std::vector<long> delayMs;             // by send order
    std::vector<std::uint32_t> answerFrom; // by send order; 0 = the destination itself
    std::vector<SentEcho> sent;
    long waitedSeconds = -1;
    int closed = 0;
    int pendingIndex = -1;
};
FakeNet* g_net = nullptr;

int FakeSocket(int domain, int type, int protocol)
{
    EXPECT_EQ(AF_INET, domain);
    EXPECT_EQ(SOCK_DGRAM, type);
    EXPECT_EQ(IPPROTO_ICMP, protocol);
    return g_net->refuseSocket ? -1 : kFakeFd;
}

ssize_t FakeSendTo(int fd, const void* buf, size_t len, int, const sockaddr* to, socklen_t tolen)
{
    EXPECT_EQ(kFakeFd, fd);
    EXPECT_EQ(sizeof(sockaddr_in), tolen);
    if (g_net->failSend)
        return -1;
    const auto* in = reinterpret_cast<const sockaddr_in*>(to);
    const auto* bytes = static_cast<const std::uint8_t*>(buf);
    g_net->sent.push_back({ntohl(in->sin_addr.s_addr), ntohs(in->sin_port), {bytes, bytes + len}});
    return static_cast<ssize_t>(len);
}

// Readable when some answer arrives within the time-out; the earliest one is kept for recvfrom.
int FakeSelect(int, fd_set* r, fd_set*, fd_set*, timeval* timeout)
{
    g_net->waitedSeconds = timeout->tv_sec;
    long best = -1;
    for (std::size_t i = 0; i < g_net->sent.size() && i < g_net->delayMs.size(); ++i)
    {
        const long d = g_net->delayMs[i];
        if (d == kLost || d > timeout->tv_sec * 1000)
            continue;
        if (best < 0 || d < g_net->delayMs[static_cast<std::size_t>(best)])
            best = static_cast<long>(i);
    }
    g_net->pendingIndex = static_cast<int>(best);
    if (best < 0)
    {
        FD_ZERO(r);
        return 0;
    }
    return 1;
}

// Answers as the echo reply to the pending request: type 0, the request's identifier and sequence.
ssize_t FakeRecvFrom(int fd, void* buf, size_t len, int, sockaddr* from, socklen_t* fromlen)
{
    EXPECT_EQ(kFakeFd, fd);
    EXPECT_EQ(8u, len);
    if (g_net->failReceive || g_net->pendingIndex < 0)
        return -1;
    const std::size_t i = static_cast<std::size_t>(g_net->pendingIndex);
    std::vector<std::uint8_t> reply = g_net->sent[i].bytes;
    reply[0] = 0;
    std::memcpy(buf, reply.data(), len);
    sockaddr_in src{};
    src.sin_family = AF_INET;
    const std::uint32_t source =
        i < g_net->answerFrom.size() && g_net->answerFrom[i] != 0 ? g_net->answerFrom[i] : g_net->sent[i].to;
    src.sin_addr.s_addr = htonl(source);
    std::memcpy(from, &src, sizeof src);
    *fromlen = sizeof src;
    return static_cast<ssize_t>(len);
}

int FakeClose(int fd)
{
    EXPECT_EQ(kFakeFd, fd);
    ++g_net->closed;
    return 0;
}

std::uint32_t Ip(int a, int b, int c, int d)
{
    return (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(b) << 16) |
           (static_cast<std::uint32_t>(c) << 8) | static_cast<std::uint32_t>(d);
}

class PingMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_net = &net;
        pf::SockApi& api = pf::SockApi::Get();
        api.socket = &FakeSocket;
        api.sendto = &FakeSendTo;
        api.select = &FakeSelect;
        api.recvfrom = &FakeRecvFrom;
        api.close = &FakeClose;
    }
    void TearDown() override { g_net = nullptr; }

    testsupport::FreshRuntime runtime;
    FakeNet net;
    const std::vector<std::uint32_t> three{Ip(10, 0, 0, 1), Ip(10, 0, 0, 2), Ip(192, 168, 7, 3)};
};
} // namespace

TEST(InCksumTest, KnownValues)
{
    const struct
    {
        std::vector<std::uint8_t> bytes;
        unsigned short expected;
    } cases[] = {
        {{}, 0xFFFF},
        // The RFC 1071 example, summed as little-endian words: 0xF2DD before the complement.
        {{0x00, 0x01, 0xF2, 0x03, 0xF4, 0xF5, 0xF6, 0xF7}, 0x0D22},
        // Echo request for index 1 with its checksum field 0.
        {{0x08, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00}, 0xFFF5},
        // An odd last byte is the low byte of a last word.
        {{0x01, 0x02, 0x03}, static_cast<unsigned short>(~(0x0201 + 0x0003) & 0xFFFF)},
        // Carries fold back: 0xFFFF + 0xFFFF = 0x1FFFE -> 0xFFFF -> complement 0.
        {{0xFF, 0xFF, 0xFF, 0xFF}, 0x0000},
    };
    for (const auto& c : cases)
    {
        std::vector<unsigned short> words((c.bytes.size() + 1) / 2 + 1, 0);
        if (!c.bytes.empty())
            std::memcpy(words.data(), c.bytes.data(), c.bytes.size());
        EXPECT_EQ(c.expected, in_cksum(words.data(), static_cast<int>(c.bytes.size())))
            << "length " << c.bytes.size();
    }
}

TEST(InCksumTest, ARequestWithItsChecksumSumsToZero)
{
    std::uint8_t request[PingMgr::kEchoBytes];
    PingMgr::BuildEchoRequest(0x0302, request);
    const std::uint8_t expected[] = {8, 0, request[2], request[3], 0x02, 0x03, 0x02, 0x03};
    EXPECT_EQ(0, std::memcmp(expected, request, sizeof expected));
    unsigned short words[4];
    std::memcpy(words, request, sizeof words);
    EXPECT_EQ(0, in_cksum(words, 8));
}

TEST_F(PingMgrTest, SendsOneEchoPerAddressInListOrder)
{
    net.delayMs = {30, 10, 50};
    EXPECT_EQ(1, PingMgr::GetFastPingServerIndex(three));
    ASSERT_EQ(3u, net.sent.size());
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(three[i], net.sent[i].to);
        EXPECT_EQ(0, net.sent[i].port);
        std::uint8_t expected[8];
        PingMgr::BuildEchoRequest(static_cast<std::uint16_t>(i), expected);
        EXPECT_EQ(std::vector<std::uint8_t>(expected, expected + 8), net.sent[i].bytes);
    }
    EXPECT_EQ(PingMgr::kWaitSeconds, net.waitedSeconds);
    EXPECT_EQ(1, net.closed);
}

TEST_F(PingMgrTest, FirstAnswerWinsOverALateAndALostOne)
{
    const struct
    {
        std::vector<long> delays;
        int expected;
    } cases[] = {
        {{kLost, 40, 900}, 1},     // first lost, second in time, third late
        {{900, kLost, 40}, 2},     // late, lost, the third first
        {{6000, kLost, 5000}, 2},  // the third at the edge of the wait, the first too late
        {{kLost, kLost, 6000}, -1} // nothing within 5 s
    };
    for (const auto& c : cases)
    {
        net.sent.clear();
        net.closed = 0;
        net.delayMs = c.delays;
        EXPECT_EQ(c.expected, PingMgr::GetFastPingServerIndex(three));
        EXPECT_EQ(1, net.closed);
    }
}

TEST_F(PingMgrTest, AnAnswerFromAnUnknownAddressNamesItsServerBySequence)
{
    net.delayMs = {100, 100, 20};
    net.answerFrom = {0, 0, Ip(203, 0, 113, 9)};
    EXPECT_EQ(2, PingMgr::GetFastPingServerIndex(three));
}

TEST_F(PingMgrTest, FailuresGiveMinusOne)
{
    net.refuseSocket = true;
    EXPECT_EQ(-1, PingMgr::GetFastPingServerIndex(three));
    EXPECT_TRUE(net.sent.empty());
    EXPECT_EQ(0, net.closed);

    net = FakeNet();
    net.failSend = true;
    net.delayMs = {10, 10, 10};
    EXPECT_EQ(-1, PingMgr::GetFastPingServerIndex(three));
    EXPECT_EQ(1, net.closed);

    net = FakeNet();
    net.failReceive = true;
    net.delayMs = {10, 10, 10};
    EXPECT_EQ(-1, PingMgr::GetFastPingServerIndex(three));
    EXPECT_EQ(1, net.closed);
}

TEST_F(PingMgrTest, AnEmptyListSendsNothingAndWaitsInVain)
{
    EXPECT_EQ(-1, PingMgr::GetFastPingServerIndex({}));
    EXPECT_TRUE(net.sent.empty());
    EXPECT_EQ(PingMgr::kWaitSeconds, net.waitedSeconds);
}
