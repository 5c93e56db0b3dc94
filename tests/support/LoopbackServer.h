// A TCP listener on 127.0.0.1 with an ephemeral port, pumped by the test (non-blocking, no threads).
// Sends arbitrary bytes, reads what clients sent, and closes or resets connections mid-stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace testsupport
{

class LoopbackServer
{
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool IsListening() const { return m_listenFd >= 0; }
    int Port() const { return m_port; }
    // 127.0.0.1 in host byte order, as the connection requests take it.
    static constexpr std::uint64_t kAddress = 0x7F000001u;

    // Accepts whatever connections are pending; true when at least one was accepted.
    bool Accept();
    std::size_t ClientCount() const { return m_clients.size(); }

    // Writes all the bytes to the client (a bounded loop over a non-blocking socket); onBlocked runs
    // whenever the socket would block, so the test can let its client read.
    bool Send(const std::vector<std::uint8_t>& bytes, std::size_t client = 0,
              const std::function<void()>& onBlocked = nullptr);
    // Writes the bytes as separate chunks cut at the given offsets, calling pump after each chunk.
    template <class Pump>
    bool SendSplit(const std::vector<std::uint8_t>& bytes, const std::vector<std::size_t>& cuts, Pump pump,
                   std::size_t client = 0)
    {
        std::size_t from = 0;
        for (std::size_t cut : cuts)
        {
            if (!Send(std::vector<std::uint8_t>(bytes.begin() + from, bytes.begin() + cut), client))
                return false;
            pump();
            from = cut;
        }
        return Send(std::vector<std::uint8_t>(bytes.begin() + from, bytes.end()), client);
    }

    // Reads what has arrived from the client and appends it to Received(); the count read now.
    std::size_t Pump(std::size_t client = 0);
    const std::vector<std::uint8_t>& Received(std::size_t client = 0) const
    {
        return m_clients[client].received;
    }
    void ClearReceived(std::size_t client = 0) { m_clients[client].received.clear(); }
    // True once the client side has closed (a read returned 0 or failed).
    bool PeerClosed(std::size_t client = 0) const { return m_clients[client].peerClosed; }

    // Orderly close (FIN).
    void Close(std::size_t client = 0);
    // Abortive close (SO_LINGER 0): the client sees a reset.
    void Reset(std::size_t client = 0);
    // Stops listening, so that the port refuses new connections.
    void StopListening();

private:
    struct Client
    {
        int fd = -1;
        std::vector<std::uint8_t> received;
        bool peerClosed = false;
    };

    int m_listenFd = -1;
    int m_port = 0;
    std::vector<Client> m_clients;
};

} // namespace testsupport
