/*
 * Runs one non-blocking TCP connection with a linear send buffer and a receive ring. SendMsg
 * frames and encrypts a body into the send buffer, and Flush hands the queued bytes to the socket.
 * ReceiveMsg refills the ring when it lacks bytes and copies out one frame per call, still
 * encrypted. A hard socket error or a close by the peer ends in Destroy, which drops both buffers,
 * so callers must check IsOpen again after a call that can read or flush. The reason stays in
 * m_iLastError.
 */
#include "Network/TCPSocket.h"

#include "Network/ConnectionRole.h"
#include "Network/EncryptionMsg.h"
#include "Network/ProtocolConstants.h"

#include "pf/Device.h"
#include "pf/Net.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>

namespace
{

constexpr const char* kLogTag = "TCPSocket";

int Errno()
{
    return *pf::SockApi::Get().errno_location();
}

std::int64_t NowNanos()
{
    return pf::Clock::Get().SteadyNanos();
}

} // namespace

TCPSocket::TCPSocket()
{
    std::memset(m_sendBuffer, 0, sizeof m_sendBuffer);
    std::memset(m_ring, 0, sizeof m_ring);
}

TCPSocket::~TCPSocket()
{
    Destroy();
}

// Call it right after the failed socket call, before anything else can change errno. Would-block
// and connect-in-progress are normal for this socket and leave m_iLastError alone; other codes are
// stored there.
bool TCPSocket::hasError()
{
    const int err = Errno();
    if (err == EAGAIN || err == EWOULDBLOCK || err == EINPROGRESS)
        return false;
    m_iLastError = err;
    return true;
}

// Returns true once the connect has been started, which may be before it is established. The
// socket and buffer fields are set only after that point, so a failed attempt changes nothing but
// m_iLastError.
bool TCPSocket::Create(const std::string& host, std::uint64_t address, int port, int tag,
                       bool keepAliveOption)
{
    pf::SockApi& api = pf::SockApi::Get();
    if (host.empty() && address == 0)
        return false;
    if (port <= 0 || port > 65535)
    {
        if (!m_bQuietFailure)
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "%s: port %d is not a TCP port",
                                     ConnectionRole::Label(tag).c_str(), port);
        return false;
    }

    sockaddr_in addr;
    std::memset(&addr, 0, sizeof addr);
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    if (address != 0)
    {
        // A nonzero address wins over the host name. It is in host byte order, so 0x7F000001
        // becomes 127.0.0.1.
        addr.sin_addr.s_addr = htonl(static_cast<std::uint32_t>(address));
    }
    else if (api.inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1)
    {
        // Reached only when the host is not a dotted IPv4 literal. The lookup blocks the calling
        // thread until it answers.
        addrinfo hints;
        std::memset(&hints, 0, sizeof hints);
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (api.getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        {
            if (!m_bQuietFailure)
                pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "tag %d: host lookup failed", tag);
            return false;
        }
        bool have = false;
        for (addrinfo* ai = found; ai != nullptr; ai = ai->ai_next)
        {
            if (ai->ai_family == AF_INET && ai->ai_addr != nullptr)
            {
                // Copied out by value because the list is freed just below.
                addr.sin_addr = reinterpret_cast<const sockaddr_in*>(ai->ai_addr)->sin_addr;
                have = true;
                break;
            }
        }
        api.freeaddrinfo(found);
        if (!have)
            return false;
    }

    const int fd = api.socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
    {
        m_iLastError = Errno();
        return false;
    }
    if (keepAliveOption)
    {
        const int on = 1;
        if (api.setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) != 0)
        {
            m_iLastError = Errno();
            api.close(fd);
            return false;
        }
    }
    // Set before connect, so that connecting does not block the caller.
    api.fcntl(fd, F_SETFL, O_NONBLOCK);
    if (api.connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0)
    {
        const int err = Errno();
        // In progress is the usual answer of a non-blocking connect; a later failure surfaces in
        // Flush, Check or a read.
        if (err != EAGAIN && err != EINPROGRESS)
        {
            m_iLastError = err;
            api.close(fd);
            if (!m_bQuietFailure)
                pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "%s: connect failed (%d)",
                                         ConnectionRole::Label(tag).c_str(), err);
            return false;
        }
    }

    m_iSocket = fd;
    // Empties ring and send buffer so that bytes of an earlier connection cannot mix into this
    // one.
    m_iRingCount = 0;
    m_iRingStart = 0;
    m_iSendLength = 0;
    m_fIdleTime = 0.0f;
    m_llLastFlushNanos = NowNanos();
    linger lg;
    // Linger on with zero time makes close drop unsent data and reset the connection at once.
    lg.l_onoff = 1;
    lg.l_linger = 0;
    api.setsockopt(fd, SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
    m_iTag = tag;
    return true;
}

// Closes the descriptor only; Destroy is the one that also clears the buffers.
void TCPSocket::closeSocket()
{
    if (m_iSocket < 0)
        return;
    pf::SockApi& api = pf::SockApi::Get();
    api.shutdown(m_iSocket, SHUT_RDWR);
    api.close(m_iSocket);
    m_iSocket = -1;
}

// Can be called repeatedly and on a socket never opened. m_iLastError is left as it is, so callers
// can set the reason before calling.
void TCPSocket::Destroy()
{
    if (m_iSocket >= 0)
    {
        linger lg;
        lg.l_onoff = 1;
        lg.l_linger = 0;
        pf::SockApi::Get().setsockopt(m_iSocket, SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
        closeSocket();
    }
    m_iSocket = -1;
    m_iRingCount = 0;
    m_iRingStart = 0;
    m_iSendLength = 0;
    std::memset(m_sendBuffer, 0, sizeof m_sendBuffer);
    std::memset(m_ring, 0, sizeof m_ring);
}

// True means queued, not sent: the frame leaves with the next Flush.
bool TCPSocket::SendMsg(const void* body, int length)
{
    if (body == nullptr || length <= 0)
    {
        m_iLastError = kErrSendNoBody;
        return false;
    }
    if (!IsOpen())
    {
        m_iLastError = kErrSendClosed;
        return false;
    }
    const int padding = m_codec.OutgoingPadding(length);
    // Summed in 64 bits so that a very large length cannot overflow before the size check.
    const std::int64_t need = static_cast<std::int64_t>(ProtocolConstants::kHeaderSize) + length + padding;
    if (m_iSendLength + need > kSendBufferSize)
    {
        Flush();
        // A failed flush destroys the socket, and a partial one may free too little, hence both
        // the open check and the second size check.
        if (!IsOpen())
        {
            m_iLastError = kErrClosedDuringFlush;
            return false;
        }
        if (m_iSendLength + need > kSendBufferSize)
        {
            m_iLastError = kErrSendTooLarge;
            pf::SysLog::Get().Printf(
                pf::LogPriority::Error, kLogTag,
                "%s: a %d-byte message does not fit the send buffer after a flush; closing",
                ConnectionRole::Label(m_iTag).c_str(), length);
            Destroy();
            return false;
        }
    }
    std::uint8_t* frame = m_sendBuffer + m_iSendLength;
    // The header goes first because it yields the place for the body, and the body must be in
    // place before the frame is encrypted.
    std::uint8_t* dest = m_codec.SetHeader(frame, length);
    std::memcpy(dest, body, static_cast<std::size_t>(length));
    m_codec.Encryption(frame, m_codec.GetAES());
    m_iSendLength += static_cast<int>(need);
    return true;
}

void TCPSocket::MarkFlushed()
{
    m_llLastFlushNanos = NowNanos();
    m_fIdleTime = 0.0f;
}

// An empty buffer counts as success, though it sets kErrFlushEmpty and does not restart the idle
// time.
bool TCPSocket::Flush()
{
    if (!IsOpen())
    {
        m_iLastError = kErrFlushClosed;
        return false;
    }
    if (m_iSendLength == 0)
    {
        m_iLastError = kErrFlushEmpty;
        return true;
    }
    // MSG_NOSIGNAL turns a write to a closed peer into an error code instead of a SIGPIPE that
    // would end the process.
    const ssize_t sent = pf::SockApi::Get().send(m_iSocket, m_sendBuffer,
                                                 static_cast<std::size_t>(m_iSendLength), MSG_NOSIGNAL);
    if (sent > 0)
    {
        // The kernel may take only part: of 1000 queued bytes with 600 sent, the last 400 move to
        // the front. The ranges can overlap, hence memmove.
        const int rest = m_iSendLength - static_cast<int>(sent);
        if (rest > 0)
            std::memmove(m_sendBuffer, m_sendBuffer + sent, static_cast<std::size_t>(rest));
        m_iSendLength = rest;
    }
    else if (sent < 0 && hasError())
    {
        // hasError has put the errno in m_iLastError; it is kept for the log before the class's
        // own code replaces it.
        const int err = m_iLastError;
        m_iLastError = kErrFlushSocket;
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "%s: send failed (%d); closing",
                                 ConnectionRole::Label(m_iTag).c_str(), err);
        Destroy();
        return false;
    }
    // Also reached when the socket would block: the bytes stay queued and the idle time restarts.
    MarkFlushed();
    return true;
}

// One read into the ring. 1 with got bytes (0 when the socket would block), 0 after a failure.
int TCPSocket::ReadInto(int index, int count, int peerClosedCode, int errorCode, int& got)
{
    // count must be positive, since a zero-byte recv returns 0 and would be taken for a close by
    // the peer.
    got = 0;
    const ssize_t r = pf::SockApi::Get().recv(m_iSocket, m_ring + index, static_cast<std::size_t>(count), 0);
    if (r == 0)
    {
        m_iLastError = peerClosedCode;
        Destroy();
        return 0;
    }
    if (r < 0)
    {
        if (!hasError())
            return 1;
        m_iLastError = errorCode;
        Destroy();
        return 0;
    }
    got = static_cast<int>(r);
    return 1;
}

bool TCPSocket::recvFromSock()
{
    if (m_iRingCount >= kRingSize || !IsOpen())
    {
        m_iLastError = kErrRingFullOrClosed;
        return false;
    }
    const int freeStart = (m_iRingStart + m_iRingCount) % kRingSize;
    const bool wrapped = m_iRingStart + m_iRingCount >= kRingSize;
    // Reads up to the physical end or, when the data already wraps, up to its start. In a ring of
    // 100 with start 70, 20 bytes held give position 90 and ask 10; 50 held give position 20 and
    // ask 50.
    const int ask = wrapped ? kRingSize - m_iRingCount : kRingSize - freeStart;
    int got = 0;
    if (!ReadInto(freeStart, ask, kErrPeerClosed, kErrSocket, got))
        return false;
    m_iRingCount += got;
    // A short read means the socket had no more for now, so a second call would be wasted.
    if (m_iRingCount >= kRingSize || got < ask)
        return true;
    // The read stopped at the physical end of the ring; more may be waiting for its front.
    const int again = kRingSize - m_iRingCount;
    if (!ReadInto(0, again, kErrPeerClosedSecond, kErrSocketSecond, got))
        return false;
    m_iRingCount += got;
    return true;
}

// ioLength is the room in dest on entry and the frame size with padding on success. Returns the
// size without padding, 0 when no full header could be had, or -1 for an error or an incomplete
// frame.
int TCPSocket::ReceiveMsg(std::uint8_t* dest, int& ioLength)
{
    const int capacity = ioLength;
    if (dest == nullptr || capacity <= 0)
    {
        m_iLastError = kErrRecvNoBuffer;
        return -1;
    }
    if (!IsOpen())
    {
        m_iLastError = kErrRecvClosed;
        return -1;
    }
    // The socket is read only when the ring lacks bytes, so several buffered frames come out on
    // successive calls without a system call.
    if (m_iRingCount < ProtocolConstants::kHeaderSize)
    {
        if (!recvFromSock() || m_iRingCount < ProtocolConstants::kHeaderSize)
            return 0;
    }
    std::uint8_t header[ProtocolConstants::kHeaderSize];
    // The header may straddle the ring's end, so each index is wrapped.
    for (int i = 0; i < ProtocolConstants::kHeaderSize; ++i)
        header[i] = m_ring[(m_iRingStart + i) % kRingSize];
    const int padding = EncryptionMsg::GetPadding(header);
    const int wireSize = EncryptionMsg::GetLength(header) + padding;
    // Drops everything buffered but keeps the connection open, unlike a size out of range.
    if (wireSize == 0)
    {
        m_iRingCount = 0;
        m_iRingStart = 0;
        m_iLastError = kErrFrameSizeZero;
        return -1;
    }
    if (wireSize < ProtocolConstants::kMinFrameLength || wireSize > ProtocolConstants::kMaxFrameLength ||
        wireSize > capacity)
    {
        // Nothing after this header can be told apart from a frame start again.
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "%s: frame size %d cannot be received (room %d); closing",
                                 ConnectionRole::Label(m_iTag).c_str(), wireSize, capacity);
        Destroy();
        m_iLastError = kErrFrameSizeBad;
        return -1;
    }
    if (m_iRingCount < wireSize)
    {
        if (!recvFromSock() || m_iRingCount < wireSize)
        {
            // Nothing has been consumed, so the next call parses the same header again. After a
            // close, the code set by the read is kept.
            if (IsOpen())
                m_iLastError = kErrFrameIncomplete;
            return -1;
        }
    }
    // In a ring of 100, a 30-byte frame at 90 takes 10 bytes from the end and 20 from the front,
    // and the start moves to 20.
    const int firstPart = std::min(wireSize, kRingSize - m_iRingStart);
    std::memcpy(dest, m_ring + m_iRingStart, static_cast<std::size_t>(firstPart));
    if (firstPart < wireSize)
        std::memcpy(dest + firstPart, m_ring, static_cast<std::size_t>(wireSize - firstPart));
    m_iRingCount -= wireSize;
    m_iRingStart = (m_iRingStart + wireSize) % kRingSize;
    ioLength = wireSize;
    return wireSize - EncryptionMsg::GetPadding(dest);
}

// Peeks at one byte, which stays in the socket for the next real read. A socket with nothing to
// read still counts as connected.
bool TCPSocket::Check()
{
    if (!IsOpen())
    {
        m_iLastError = kErrCheckClosed;
        return false;
    }
    std::uint8_t probe = 0;
    const ssize_t r = pf::SockApi::Get().recv(m_iSocket, &probe, 1, MSG_PEEK);
    if (r == 0)
    {
        m_iLastError = kErrCheckPeerClosed;
        Destroy();
        return false;
    }
    if (r < 0 && hasError())
    {
        const int err = m_iLastError;
        m_iLastError = kErrCheckSocket;
        pf::SysLog::Get().Printf(pf::LogPriority::Info, kLogTag, "%s: connection lost (%d)",
                                 ConnectionRole::Label(m_iTag).c_str(), err);
        Destroy();
        return false;
    }
    return true;
}

void TCPSocket::Update(float dt)
{
    (void)dt; // idle time is read from the clock, so a long frame counts as it really lasted
    m_fIdleTime = static_cast<float>(static_cast<double>(NowNanos() - m_llLastFlushNanos) / 1e9);
    if (!m_aliveInfo.enabled || m_fIdleTime < m_aliveInfo.interval)
        return;
    // The alive message is a one-byte body framed like any other. The flush restarts the idle
    // time, so the next one is due a full interval later.
    const std::uint8_t opcode = static_cast<std::uint8_t>(m_aliveInfo.opcode & 0xFF);
    if (SendMsg(&opcode, 1))
        Flush();
}

// An info that is not enabled is ignored, and the earlier settings stay in force.
void TCPSocket::SetAlivePacketInfo(const AliveCheckInfo& info)
{
    if (info.enabled)
        m_aliveInfo = info;
}

bool TCPSocket::SetEncodeKey(std::string& outPublic, std::uint64_t generator, const std::string& modulus,
                             const std::string& serverPublic)
{
    return m_codec.InitAES(outPublic, generator, modulus, serverPublic);
}
