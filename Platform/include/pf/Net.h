// Table of the POSIX socket calls the game uses. Points at the real calls; a test may swap entries.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <netdb.h>
#include <string>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <thread>

namespace pf
{

struct SockApi
{
    int (*socket)(int domain, int type, int protocol);
    int (*fcntl)(int fd, int cmd, int arg);
    int (*connect)(int fd, const struct sockaddr* addr, socklen_t len);
    int (*setsockopt)(int fd, int level, int name, const void* value, socklen_t len);
    int (*shutdown)(int fd, int how);
    int (*close)(int fd);
    ssize_t (*send)(int fd, const void* buf, size_t len, int flags);
    ssize_t (*recv)(int fd, void* buf, size_t len, int flags);
    ssize_t (*sendto)(int fd, const void* buf, size_t len, int flags, const struct sockaddr* to,
                      socklen_t tolen);
    ssize_t (*recvfrom)(int fd, void* buf, size_t len, int flags, struct sockaddr* from, socklen_t* fromlen);
    int (*select)(int nfds, fd_set* r, fd_set* w, fd_set* e, struct timeval* timeout);
    int (*getaddrinfo)(const char* node, const char* service, const struct addrinfo* hints,
                       struct addrinfo** res);
    void (*freeaddrinfo)(struct addrinfo* res);
    int (*inet_pton)(int af, const char* src, void* dst);
    int* (*errno_location)();

    static SockApi& Get();
    // The table pointing at the real calls.
    static SockApi Real();
    // A phone without a network: the real calls, but every connection, datagram and name lookup
    // fails at once as the system then answers (no route to any address, no name resolved), so
    // nothing that listens on this machine is ever reached. Set as the table for a run that must
    // reach no server.
    static SockApi NoNetwork();
    SockApi();
};

// Host names to IPv4 addresses without holding up the frame loop. A dotted address is answered at
// once; a name is looked up on one worker thread, and a later call with the same name picks the
// answer up. One lookup runs at a time: a call while one runs is told to wait. This worker is the
// one thread of the layer; it ends when the service goes.
class NameLookup
{
public:
    enum class State
    {
        Pending, // asked, or waiting for the lookup that runs; ask again next frame
        Found,
        Failed,
    };
    struct Answer
    {
        State state = State::Pending;
        std::uint32_t address = 0; // host byte order, when found
    };

    static NameLookup& Get();
    NameLookup() = default;
    ~NameLookup();
    NameLookup(const NameLookup&) = delete;
    NameLookup& operator=(const NameLookup&) = delete;

    // A finished answer is handed out once; the next call for that name asks anew.
    Answer Resolve(const std::string& host);
    // Blocks until no lookup runs: for tests and tools that must see the answer in the next call.
    void WaitUntilIdle();
    bool WorkerStarted() const { return m_thread.joinable(); }

private:
    void Work();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::thread m_thread;
    bool m_stop = false;
    std::string m_host;    // the name of the lookup asked for, running or answered
    bool m_queued = false; // asked, not yet taken up by the worker
    bool m_busy = false;   // asked and not yet answered
    bool m_answered = false;
    Answer m_answer;
    // The calls as the socket table had them when the lookup was asked for.
    decltype(SockApi::getaddrinfo) m_getaddrinfo = nullptr;
    decltype(SockApi::freeaddrinfo) m_freeaddrinfo = nullptr;
};

} // namespace pf
