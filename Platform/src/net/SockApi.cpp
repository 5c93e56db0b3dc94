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
int Fcntl(int fd, int cmd, int arg)
{
    return ::fcntl(fd, cmd, arg);
}
int* ErrnoLocation()
{
    return &errno;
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

SockApi& SockApi::Get()
{
    return Runtime::Service<SockApi>();
}

} // namespace pf
