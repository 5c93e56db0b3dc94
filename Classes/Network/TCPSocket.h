// One non-blocking TCP connection: a 16 KB send buffer of whole frames and a 256 KB receive ring.
#pragma once

#include "Network/AliveCheckInfo.h"
#include "Network/CEncodeMan.h"

#include <cstdint>
#include <string>

class TCPSocket
{
public:
    static constexpr int kSendBufferSize = 16384;
    static constexpr int kRingSize = 262144;

    // Last-error codes of a connection.
    enum ErrorCode : std::int32_t
    {
        kErrSendNoBody = 1,
        kErrSendClosed = 2,
        kErrSendTooLarge = 3,
        kErrRecvNoBuffer = 4,
        kErrRecvClosed = 5,
        kErrFrameSizeZero = 7,
        kErrFrameIncomplete = 8,
        kErrFrameSizeBad = 9, // cannot be a frame: the stream is lost, the connection closed
        kErrRingFullOrClosed = 10,
        kErrPeerClosedSecond = 13,
        kErrSocketSecond = 14,
        kErrPeerClosed = 15,
        kErrSocket = 16,
        kErrFlushClosed = 17,
        kErrFlushEmpty = 18,
        kErrFlushSocket = 20,
        kErrCheckClosed = 21,
        kErrCheckPeerClosed = 22,
        kErrCheckSocket = 23,
        kErrClosedDuringFlush = 24,
    };

    TCPSocket();
    ~TCPSocket();
    TCPSocket(const TCPSocket&) = delete;
    TCPSocket& operator=(const TCPSocket&) = delete;

    bool Create(const std::string& host, std::uint64_t address, int port, int tag, bool keepAliveOption);
    void Destroy();
    void closeSocket();

    bool SendMsg(const void* body, int length);
    bool Flush();
    // Takes one whole frame out of the ring into dest. ioLength: capacity in, wire size out.
    // Returns the frame length without padding, 0 when fewer than 8 bytes are held, -1 otherwise.
    int ReceiveMsg(std::uint8_t* dest, int& ioLength);
    bool recvFromSock();
    bool Check();
    void Update(float dt);
    void SetAlivePacketInfo(const AliveCheckInfo& info);
    bool SetEncodeKey(std::string& outPublic, std::uint64_t generator, const std::string& modulus,
                      const std::string& serverPublic);
    bool hasError();

    // Create fails without a log line (a retry of a request whose failure was logged).
    void SetQuietFailure(bool quiet) { m_bQuietFailure = quiet; }

    bool IsOpen() const { return m_iSocket >= 0; }
    int GetDescriptor() const { return m_iSocket; }
    int GetTag() const { return m_iTag; }
    std::int32_t GetLastError() const { return m_iLastError; }
    int GetSendLength() const { return m_iSendLength; }
    int GetRingCount() const { return m_iRingCount; }
    float GetIdleTime() const { return m_fIdleTime; }
    CEncodeMan& GetCodec() { return m_codec; }

    // The manager's bookkeeping: the disconnect notice was given when the connection was closed.
    bool m_bNoticeGiven = false;
    // Taken out of the list silently on the next poll.
    bool m_bRemoveSilently = false;

private:
    void MarkFlushed();
    int ReadInto(int index, int count, int peerClosedCode, int errorCode, int& got);

    CEncodeMan m_codec;
    std::int32_t m_iLastError = 0;
    int m_iSocket = -1;
    std::uint8_t m_sendBuffer[kSendBufferSize];
    int m_iSendLength = 0;
    std::uint8_t m_ring[kRingSize];
    int m_iRingCount = 0;
    int m_iRingStart = 0;
    int m_iTag = 0;
    float m_fIdleTime = 0.0f;
    std::int64_t m_llLastFlushNanos = 0;
    AliveCheckInfo m_aliveInfo;
    bool m_bQuietFailure = false;
};
