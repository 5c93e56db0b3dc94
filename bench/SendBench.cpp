// Client messages built by their builders and flushed as encrypted frames, against the same frames
// made from bytes already laid out (the bare frame path: header, scrambling, AES, the write). The
// connection is a real loopback one whose writes are swallowed, so only our own work is timed.
// Heap allocations are counted per message by the shared counting allocator.
#include "CountingAllocator.h"

#include "Cloud/GameData.h"
#include "Cloud/NetData.h"
#include "Common/UserInfor.h"
#include "Network/SystemPacketSend.h"
#include "Network/TCPSocketManager.h"

#include "pf/Net.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <list>
#include <vector>

namespace
{

constexpr const char* kPrime = "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF61";
constexpr const char* kServerPublic = "3A9F00C4D2B1E8F7A6C5B4D3E2F10987";

ssize_t SwallowSend(int, const void*, size_t len, int)
{
    return static_cast<ssize_t>(len);
}

// A connection manager with tag 2 connected to a listener of our own and encrypting every frame.
class EncryptedConnection
{
public:
    EncryptedConnection()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(m_listener, 4) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        m_manager.createSocket(0x7F000001u, ntohs(addr.sin_port), 2, 0.0f, 0);
        for (int i = 0; i < 1000 && m_manager.FindSocket(2) == nullptr; ++i)
            m_manager.update(0.0f);
        if (m_manager.FindSocket(2) == nullptr)
            return;
        std::string pub;
        m_manager.setCodeKey(2, pub, 2, kPrime, kServerPublic);
        m_manager.SetAlwaysEncode(2, true);
        pf::SockApi::Get().send = SwallowSend;
        Cloud::NetData::SetTCPSocketManager(&m_manager);
        Cloud::NetData::SetSelectedNetTag(2);
        Cloud::NetData::SetIsOffline(false);
        m_ok = true;
    }
    ~EncryptedConnection()
    {
        Cloud::NetData::SetTCPSocketManager(nullptr);
        pf::SockApi::Get() = pf::SockApi::Real();
        if (m_listener >= 0)
            ::close(m_listener);
    }
    bool Ok() const { return m_ok; }
    TCPSocketManager& Manager() { return m_manager; }

private:
    TCPSocketManager m_manager;
    int m_listener = -1;
    bool m_ok = false;
};

template <class Send> void Run(benchmark::State& state, Send send)
{
    EncryptedConnection connection;
    if (!connection.Ok())
    {
        state.SkipWithError("no loopback connection");
        return;
    }
    std::int64_t failed = 0;
    const std::int64_t before = benchsupport::Allocations();
    for (auto _ : state)
        failed += send(connection.Manager()) ? 0 : 1;
    const std::int64_t allocations = benchsupport::Allocations() - before;
    if (failed != 0)
        state.SkipWithError("a message was not sent");
    state.counters["allocs_per_msg"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// The bare path: the message's bytes copied in as one block, then the same flush.
void Bare(benchmark::State& state, std::size_t length)
{
    std::vector<std::uint8_t> body(length, 0x5A);
    body[0] = 26;
    Run(state,
        [&](TCPSocketManager& m)
        {
            m.GetSendManager().Add(body.data(), static_cast<int>(body.size()));
            return m.SendPacket(2);
        });
}

struct HitUsers
{
    HitUsers()
    {
        attacker.uUserSeq = 501;
        victim.uUserSeq = 777;
        victim.btChar = 5;
    }
    UserInfor attacker;
    UserInfor victim;
};

void BM_HitMessage_Builder(benchmark::State& state)
{
    HitUsers users;
    const pf::Float3 hit{1, 2, 3};
    Run(state, [&](TCPSocketManager&)
        { return SystemPacketSend::HitUser(users.attacker, 1, users.victim, hit, 30, 0.5f); });
}
BENCHMARK(BM_HitMessage_Builder);

void BM_HitMessage_BareFrame(benchmark::State& state)
{
    Bare(state, 1 + 56);
}
BENCHMARK(BM_HitMessage_BareFrame);

void BM_TotemList100_Builder(benchmark::State& state)
{
    std::list<unsigned int> users;
    for (unsigned int i = 0; i < 100; ++i)
        users.push_back(1000 + i);
    Cloud::GameData::SetGameTime(1.0f);
    Run(state, [&](TCPSocketManager&) { return SystemPacketSend::BuffSkillMagoTotem(70, users); });
}
BENCHMARK(BM_TotemList100_Builder);

void BM_TotemList100_BareFrame(benchmark::State& state)
{
    Bare(state, 1 + 4 + 4 + 100 * 4 + 4);
}
BENCHMARK(BM_TotemList100_BareFrame);

} // namespace
