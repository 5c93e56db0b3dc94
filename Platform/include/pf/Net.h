// Table of the POSIX socket calls the game uses. Points at the real calls; a test may swap entries.
#pragma once

#include <netdb.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/types.h>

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
    SockApi();
};

} // namespace pf
