// Feeds arbitrary bytes to the receive side: through a connection's receive ring (served in chunks by
// a stand-in socket table), the frame check and decryption of a keyed codec, into the typed readers
// and the server-list block reader. Nothing may read or write outside the input.
#include "Network/CEncodeMan.h"
#include "Network/EncryptionMsg.h"
#include "Network/PacketReceiver.h"
#include "Network/ServerListMgr.h"
#include "Network/TCPSocketManager.h"

#include "pf/Device.h"
#include "pf/Net.h"

#include <algorithm>
#include <cerrno>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{

class NullReceiver : public PacketReceiver
{
public:
    bool onRecvPacket(int, const char*, int, std::uint8_t, int) override { return false; }
    void OnError(std::uint64_t, int) override {}
};

// The stand-in peer: serves the stream in chunks of a fixed size, then closes.
struct Peer
{
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
    std::size_t chunk = 1;
    int repeat = 1; // the input is served this many times over, to wrap the ring
    int error = 0;

    std::size_t Total() const { return size * static_cast<std::size_t>(repeat); }
};
Peer g_peer;

int* FakeErrno()
{
    return &g_peer.error;
}
int FakeSocket(int, int, int)
{
    return 1000;
}
int FakeFcntl(int, int, int)
{
    return 0;
}
int FakeConnect(int, const sockaddr*, socklen_t)
{
    return 0;
}
int FakeSetsockopt(int, int, int, const void*, socklen_t)
{
    return 0;
}
int FakeShutdown(int, int)
{
    return 0;
}
int FakeClose(int)
{
    return 0;
}
ssize_t FakeSend(int, const void*, size_t len, int)
{
    return static_cast<ssize_t>(len);
}
ssize_t FakeRecv(int, void* buf, size_t len, int flags)
{
    if (g_peer.at >= g_peer.Total())
        return 0; // peer closed
    if (len == 0)
        return 0;
    if ((flags & MSG_PEEK) != 0)
    {
        *static_cast<std::uint8_t*>(buf) = g_peer.data[g_peer.at % g_peer.size];
        return 1;
    }
    const std::size_t n = std::min({len, g_peer.chunk, g_peer.Total() - g_peer.at});
    for (std::size_t i = 0; i < n; ++i)
        static_cast<std::uint8_t*>(buf)[i] = g_peer.data[(g_peer.at + i) % g_peer.size];
    g_peer.at += n;
    return static_cast<ssize_t>(n);
}

void InstallFakeSockets()
{
    pf::SockApi& api = pf::SockApi::Get();
    api.socket = &FakeSocket;
    api.fcntl = &FakeFcntl;
    api.connect = &FakeConnect;
    api.setsockopt = &FakeSetsockopt;
    api.shutdown = &FakeShutdown;
    api.close = &FakeClose;
    api.send = &FakeSend;
    api.recv = &FakeRecv;
    api.errno_location = &FakeErrno;
}

// Every received body goes through the readers as a handler would read it.
void ReadBody(NullReceiver& reader, const char* body, int length)
{
    int position = 1;
    std::uint32_t u32 = 0;
    float f = 0;
    char text[32];
    if (!reader.GetDataFromPacket(u32, body, position, length) &&
        !reader.GetDataFromPacket(f, body, position, length))
        reader.GetDataFromPacket(text, static_cast<int>(u32 % 32), body, position, length);
    position = 1;
    ServerListMgr::ResetServerList();
    ServerListMgr::ReadServerListBlock(reader, body, position, length);
}

void ThroughTheRing(const std::uint8_t* data, std::size_t size)
{
    g_peer.data = data + 2;
    g_peer.size = size - 2;
    g_peer.at = 0;
    g_peer.chunk = static_cast<std::size_t>(data[0]) * 64 + 1;
    g_peer.repeat = (data[1] & 0x07) + 1;
    g_peer.error = EAGAIN;

    NullReceiver reader;
    TCPSocketManager manager;
    manager.m_fnReceive = [&reader](int, const char* body, int length) { ReadBody(reader, body, length); };
    manager.createSocket(0x7F000001, 17001, 2, 30.0f, 79);
    manager.update(0.1f);
    if (TCPSocket* socket = manager.FindSocket(2))
    {
        std::string pub;
        socket->GetCodec().InitAESWithExponent(pub, 2, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF61",
                                               "3A9F00C4D2B1E8F7A6C5B4D3E2F10987", 7);
    }
    for (int frame = 0; frame < 64 && manager.GetSocketCount() > 0; ++frame)
    {
        pf::Clock::Get().Advance(1.0);
        manager.update(0.1f);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    pf::Clock::Get().SetFake(true);
    InstallFakeSockets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 8 || size > 65536)
        return 0;
    ThroughTheRing(data, size);
    pf::SysLog::Get().Clear();
    // A frame exactly as the connection cuts it: only whole frames whose wire size matches the input.
    std::vector<std::uint8_t> frame(data, data + size);
    const int wire = EncryptionMsg::GetLength(frame.data()) + EncryptionMsg::GetPadding(frame.data());
    if (wire == static_cast<int>(size))
    {
        static CEncodeMan codec;
        static bool keyed = false;
        if (!keyed)
        {
            std::string pub;
            codec.InitAESWithExponent(pub, 2, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF61",
                                      "3A9F00C4D2B1E8F7A6C5B4D3E2F10987", 7);
            keyed = true;
        }
        codec.GetHeader(frame.data());
    }

    NullReceiver reader;
    const char* body = reinterpret_cast<const char*>(data);
    int position = 1;
    ServerListMgr::ResetServerList();
    ServerListMgr::ReadServerListBlock(reader, body, position, static_cast<int>(size));
    char block[64];
    _SYSTEMTIME t;
    position = 0;
    while (!reader.GetDataFromPacket(t, body, position, static_cast<int>(size)) &&
           !reader.GetDataFromPacket(block, static_cast<int>(data[0] % 64), body, position,
                                     static_cast<int>(size)))
    {
    }
    return 0;
}
