/*
 * Puts the system's socket calls behind a table of function pointers, so that callers such as
 * NameLookup can be run with or without a network. Real() gives the plain system calls;
 * NoNetwork() swaps in three that fail.
 */
#include "pf/Net.h"
#include "pf/Runtime.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace pf
{

namespace
{
// fcntl is variadic, so its address does not fit a pointer with three fixed parameters.
int Fcntl(int fd, int cmd, int arg)
{
    return ::fcntl(fd, cmd, arg);
}
// errno is a macro for a per-thread value; the pointer returned belongs to the calling thread.
int* ErrnoLocation()
{
    return &errno;
}

// Without a network the system has no route to any address, the loopback's included.
int ConnectWithoutNetwork(int, const struct sockaddr*, socklen_t)
{
    errno = ENETUNREACH;
    return -1;
}
ssize_t SendToWithoutNetwork(int, const void*, size_t, int, const struct sockaddr*, socklen_t)
{
    errno = ENETUNREACH;
    return -1;
}
int LookUpWithoutNetwork(const char*, const char*, const struct addrinfo*, struct addrinfo** res)
{
    if (res != nullptr)
        *res = nullptr;
    return EAI_AGAIN;
}
} // namespace

SockApi::SockApi()
    : socket(&::socket), fcntl(&Fcntl), connect(&::connect), setsockopt(&::setsockopt), shutdown(&::shutdown),
      close(&::close), send(&::send), recv(&::recv), sendto(&::sendto), recvfrom(&::recvfrom),
      select(&::select), getaddrinfo(&::getaddrinfo), freeaddrinfo(&::freeaddrinfo), inet_pton(&::inet_pton),
      errno_location(&ErrnoLocation)
{
}

SockApi SockApi::Real()
{
    return SockApi();
}

SockApi SockApi::NoNetwork()
{
    // Starts from the real table, so socket, send, recv and the rest still reach the system.
    SockApi api;
    api.connect = &ConnectWithoutNetwork;
    api.sendto = &SendToWithoutNetwork;
    api.getaddrinfo = &LookUpWithoutNetwork;
    return api;
}

SockApi& SockApi::Get()
{
    return Runtime::Service<SockApi>();
}

} // namespace pf
