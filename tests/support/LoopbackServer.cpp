/*
 * Plays the server end of TCP connections from the test's own calls. The constructor opens the
 * listener; after that the test calls Accept() to take up waiting connections and addresses each
 * by its index in the order accepted. A closed client keeps its slot with the descriptor at -1, so
 * the other indices do not shift and its received bytes stay readable. Send(), Pump(), Close() and
 * Reset() do nothing for an index that is closed or out of range.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport
{

namespace
{
void SetNonBlocking(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
}
} // namespace

LoopbackServer::LoopbackServer()
{
    m_listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listenFd < 0)
        return;
    const int on = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr;
    std::memset(&addr, 0, sizeof addr);
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname() below writes the chosen one back into
    // addr.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_listenFd, 16) != 0 ||
        ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    {
        ::close(m_listenFd);
        m_listenFd = -1;
        return;
    }
    m_port = ntohs(addr.sin_port);
    SetNonBlocking(m_listenFd);
}

LoopbackServer::~LoopbackServer()
{
    for (Client& c : m_clients)
        if (c.fd >= 0)
            ::close(c.fd);
    StopListening();
}

bool LoopbackServer::Accept()
{
    bool any = false;
    while (m_listenFd >= 0)
    {
        // The listener is non-blocking, so accept() fails once no connection is waiting, and that
        // ends the loop.
        const int fd = ::accept(m_listenFd, nullptr, nullptr);
        if (fd < 0)
            break;
        // On Linux an accepted socket does not inherit the listener's non-blocking flag, and
        // without it Pump() would hang in recv().
        SetNonBlocking(fd);
        Client c;
        c.fd = fd;
        m_clients.push_back(c);
        any = true;
    }
    return any;
}

bool LoopbackServer::Send(const std::vector<std::uint8_t>& bytes, std::size_t client,
                          const std::function<void()>& onBlocked)
{
    if (client >= m_clients.size() || m_clients[client].fd < 0)
        return false;
    std::size_t sent = 0;
    // A partial write moves sent on and the next turn continues there. A full socket buffer uses
    // up a turn, so a client that never reads leads to false after 100000 turns instead of an
    // endless wait.
    for (int attempt = 0; attempt < 100000 && sent < bytes.size(); ++attempt)
    {
        // MSG_NOSIGNAL turns a write to a closed peer into an error result; otherwise SIGPIPE
        // could end the test process.
        const ssize_t n =
            ::send(m_clients[client].fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0)
            sent += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
        else if (n < 0 && onBlocked)
            onBlocked();
    }
    return sent == bytes.size();
}

std::size_t LoopbackServer::Pump(std::size_t client)
{
    if (client >= m_clients.size() || m_clients[client].fd < 0)
        return 0;
    Client& c = m_clients[client];
    std::size_t total = 0;
    std::uint8_t buf[65536];
    for (;;)
    {
        const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
        if (n > 0)
        {
            c.received.insert(c.received.end(), buf, buf + n);
            total += static_cast<std::size_t>(n);
            continue;
        }
        // Zero is the peer's orderly end. EAGAIN only means that nothing more has arrived yet, so
        // the connection still counts as open.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            c.peerClosed = true;
        break;
    }
    return total;
}

void LoopbackServer::Close(std::size_t client)
{
    if (client >= m_clients.size() || m_clients[client].fd < 0)
        return;
    Pump(client); // unread input would turn the close into a reset
    ::shutdown(m_clients[client].fd, SHUT_WR);
    ::close(m_clients[client].fd);
    m_clients[client].fd = -1;
}

void LoopbackServer::Reset(std::size_t client)
{
    if (client >= m_clients.size() || m_clients[client].fd < 0)
        return;
    linger lg;
    lg.l_onoff = 1;
    lg.l_linger = 0;
    ::setsockopt(m_clients[client].fd, SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
    ::close(m_clients[client].fd);
    m_clients[client].fd = -1;
}

void LoopbackServer::StopListening()
{
    if (m_listenFd >= 0)
        ::close(m_listenFd);
    m_listenFd = -1;
}

} // namespace testsupport
