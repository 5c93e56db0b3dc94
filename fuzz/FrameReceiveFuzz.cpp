// Feeds arbitrary bytes to the receive side: through a connection's receive ring (served in chunks by
// a stand-in socket table, no real socket), the frame check and decryption of a keyed codec, into the
// typed readers. Nothing may read or write outside the input. (The readers and the server-list block
// on raw bytes: PacketReaderFuzz.)
//
// Input: byte 0 sets the chunk size the peer serves (byte * 64 + 1, so small values split frames).
// Byte 1: bits 0-2 how many times the stream is served over; bit 4 whether each frame lasts long
// enough for keep-alive frames; bits 5-7 all set that four large frames the receiver drops come first,
// leaving the ring's start 4 bytes before its end so that the stream wraps it; the one value 0x08
// that the peer closes at the end (rare, since it costs a new connection). The rest is the stream.
// One connection is kept and reset between inputs, so an input costs no allocation of its buffers
// and no key agreement. Seeds: fuzz/seeds/MakeFrameSeeds.cpp.
#include "FuzzNetSupport.h"
#include "Network/CEncodeMan.h"
#include "Network/EncryptionMsg.h"
#include "Network/PacketReceiver.h"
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

// Four frames of 65,535 bytes under sequence number 0, which a fresh receiver drops at the header:
// 262,140 bytes, 4 short of the ring.
constexpr std::size_t kFillerFrame = 65535;
constexpr int kFillerFrames = 4;

const std::vector<std::uint8_t>& Filler()
{
    static const std::vector<std::uint8_t> filler = []
    {
        std::vector<std::uint8_t> bytes(kFillerFrame * kFillerFrames, 0);
        for (int i = 0; i < kFillerFrames; ++i)
        {
            bytes[i * kFillerFrame] = kFillerFrame & 0xFF;
            bytes[i * kFillerFrame + 1] = (kFillerFrame >> 8) & 0xFF;
        }
        return bytes;
    }();
    return filler;
}

// The stand-in peer: serves the filler if asked (in one go), then the stream in chunks of a fixed
// size, then blocks or closes.
struct Peer
{
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
    std::size_t chunk = 1;
    std::size_t filler = 0; // bytes of Filler() served first
    int repeat = 1;         // the input is served this many times over
    bool closes = false;    // after the stream: the peer closes (else the socket would block)
    int error = 0;

    std::size_t Total() const { return filler + size * static_cast<std::size_t>(repeat); }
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
    {
        if (g_peer.closes)
            return 0;
        g_peer.error = EAGAIN;
        return -1;
    }
    if (len == 0)
        return 0;
    auto* out = static_cast<std::uint8_t*>(buf);
    if (g_peer.at < g_peer.filler)
    {
        const std::size_t n = (flags & MSG_PEEK) != 0 ? 1 : std::min(len, g_peer.filler - g_peer.at);
        std::memcpy(out, Filler().data() + g_peer.at, n);
        if ((flags & MSG_PEEK) == 0)
            g_peer.at += n;
        return static_cast<ssize_t>(n);
    }
    const std::size_t streamAt = g_peer.at - g_peer.filler;
    if ((flags & MSG_PEEK) != 0)
    {
        *out = g_peer.data[streamAt % g_peer.size];
        return 1;
    }
    const std::size_t n = std::min({len, g_peer.chunk, g_peer.Total() - g_peer.at});
    for (std::size_t done = 0; done < n;)
    {
        const std::size_t from = (streamAt + done) % g_peer.size;
        const std::size_t piece = std::min(n - done, g_peer.size - from);
        std::memcpy(out + done, g_peer.data + from, piece);
        done += piece;
    }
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
}

constexpr std::size_t kMaxInput = 8192;
constexpr int kTag = 2;
constexpr std::uint64_t kAddress = 0x7F000001;
constexpr int kPort = 17001;

struct Connection
{
    NullReceiver reader;
    TCPSocketManager manager;

    Connection()
    {
        manager.m_fnReceive = [this](int, const char* body, int length) { ReadBody(reader, body, length); };
    }

    // The connection, reset as if just connected: empty ring, sequences from the start, keyed. One
    // that the manager has dropped (after the peer closed) is made anew, with a new key agreement.
    TCPSocket* Fresh()
    {
        TCPSocket* socket = manager.FindSocket(kTag);
        if (socket != nullptr)
        {
            // Opening again empties the ring and the send buffer; their old bytes lie beyond the
            // counts and are never read, so they need no clearing.
            socket->closeSocket();
            if (!socket->Create("", kAddress, kPort, kTag, false))
                return nullptr;
            socket->GetCodec().Initialize();
            return socket;
        }
        manager.createSocket(kAddress, kPort, kTag, 30.0f, 79);
        manager.update(0.0f); // connects, and finds nothing to read yet
        socket = manager.FindSocket(kTag);
        if (socket != nullptr)
            KeyFrameCodec(socket->GetCodec());
        return socket;
    }
};

void ThroughTheRing(const std::uint8_t* data, std::size_t size)
{
    static Connection connection;
    g_peer.data = nullptr;
    g_peer.size = 0;
    g_peer.at = 0;
    g_peer.filler = 0;
    g_peer.closes = false;
    TCPSocket* socket = connection.Fresh();
    if (socket == nullptr)
        return;
    g_peer.data = data + 2;
    g_peer.size = size - 2;
    g_peer.chunk = static_cast<std::size_t>(data[0]) * 64 + 1;
    g_peer.repeat = (data[1] & 0x07) + 1;
    g_peer.filler = (data[1] & 0xE0) == 0xE0 ? Filler().size() : 0;
    g_peer.closes = data[1] == 0x08; // rare: it costs a new connection
    const double frameSeconds = (data[1] & 0x10) != 0 ? 16.0 : 0.02;
    g_peer.error = EAGAIN;

    // Until the stream is served and a frame takes nothing more from the ring, or the connection ends.
    int ringBefore = -1;
    for (int frame = 0; frame < 64; ++frame)
    {
        pf::Clock::Get().Advance(frameSeconds);
        connection.manager.update(static_cast<float>(frameSeconds));
        socket = connection.manager.FindSocket(kTag);
        if (socket == nullptr || !socket->IsOpen())
            break;
        const bool served = g_peer.at >= g_peer.Total();
        if (served && socket->GetRingCount() == ringBefore)
            break;
        ringBefore = served ? socket->GetRingCount() : -1;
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
    // Longer inputs find nothing shorter ones cannot (the filler and serving over reach the ring's
    // far end), and would only slow every run.
    if (size < 8 || size > kMaxInput)
        return 0;
    ThroughTheRing(data, size);
    pf::SysLog::Get().Clear();
    // A frame exactly as the connection cuts it: only whole frames whose wire size matches the input.
    std::vector<std::uint8_t> frame(data, data + size);
    const int wire = EncryptionMsg::GetLength(frame.data()) + EncryptionMsg::GetPadding(frame.data());
    if (wire == static_cast<int>(size))
    {
        static CEncodeMan codec;
        static const bool keyed = (KeyFrameCodec(codec), true);
        (void)keyed;
        codec.Initialize(); // each input starts the sequence afresh
        codec.GetHeader(frame.data());
    }

    return 0;
}
