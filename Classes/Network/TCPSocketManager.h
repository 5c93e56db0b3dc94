// Owns every server connection by tag, the queued connection requests and the message assembly
// buffer; pumped once per frame on the main thread.
#pragma once

#include "Network/CSendManager.h"
#include "Network/SocketAddress.h"
#include "Network/TCPSocket.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TCPSocketManager
{
public:
    // Size of the buffer a received frame is handed on from.
    static constexpr int kReceiveBufferSize = 65536;

    using ReceiveCallback = std::function<void(int tag, const char* body, int length)>;
    using ConnectCallback = std::function<void(int tag, bool succeeded)>;
    using DisconnectCallback = std::function<void(int tag)>;
    using ErrorCallback = std::function<void(std::int32_t, std::int32_t, const std::string&)>;

    static TCPSocketManager* mSingleton;

    TCPSocketManager();
    ~TCPSocketManager();
    TCPSocketManager(const TCPSocketManager&) = delete;
    TCPSocketManager& operator=(const TCPSocketManager&) = delete;

    void createSocket(const std::string& host, int port, int tag, float keepAliveInterval,
                      int keepAliveOpcode);
    void createSocket(std::uint64_t address, int port, int tag, float keepAliveInterval, int keepAliveOpcode);
    void update(float dt);
    bool SendPacket(int tag);
    void disconnect(int tag);
    void disconnectAll();
    bool removeSocket(int tag);
    // False when the connection is unknown or its offer is refused.
    bool setCodeKey(int tag, std::string& outPublic, std::uint64_t generator, const std::string& modulus,
                    const std::string& serverPublic);
    void SetAlwaysEncode(int tag, bool encode);

    CSendManager& GetSendManager() { return *m_pSendManager; }
    // The first listed connection with the tag (open or just closed), or null.
    TCPSocket* FindSocket(int tag);
    std::size_t GetSocketCount() const { return m_sockets.size(); }
    std::size_t GetRequestCount() const { return m_requests.size(); }

    // Received bodies come with their length: opcode included, frame header excluded.
    ReceiveCallback m_fnReceive;
    ConnectCallback m_fnConnect;
    DisconnectCallback m_fnDisconnect;
    ErrorCallback m_fnError; // never raised by this layer

private:
    void Queue(const std::string& host, std::uint64_t address, int port, int tag, float interval, int opcode);
    enum class Attempt
    {
        Opened,
        Failed,
        Waiting, // the host name is still being looked up
    };
    // Marks the request when its failure was logged.
    Attempt connect(SocketAddress& request);
    void Poll(float dt);
    void NoticeDisconnect(int tag);

    std::unique_ptr<CSendManager> m_pSendManager;
    std::vector<std::unique_ptr<TCPSocket>> m_sockets;
    std::vector<SocketAddress> m_requests;
    std::vector<std::uint8_t> m_receiveBuffer;
    bool m_bPolling = false;
};
