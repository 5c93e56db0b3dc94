/*
 * Sends an ICMP echo request to each address over one socket and takes the first datagram that
 * comes back as the winner. The address's list index travels in the request, so an answer can
 * still be matched when its source is not in the list. The call blocks, and the socket is closed
 * on each way out once it is open.
 */
#include "Network/PingMgr.h"

#include "pf/Net.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>

PingMgr PingMgr::m_This;

unsigned short in_cksum(const unsigned short* addr, int len)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(addr);
    std::uint32_t sum = 0;
    int i = 0;
    for (; i + 1 < len; i += 2)
        sum += static_cast<std::uint32_t>(bytes[i]) | (static_cast<std::uint32_t>(bytes[i + 1]) << 8);
    if (i < len)
        sum += bytes[i];
    sum = (sum >> 16) + (sum & 0xFFFF);
    // The first fold can carry again: 0x1FFFF folds to 0x10000, and this step brings that carry
    // down to give 1 in the low 16 bits.
    sum += sum >> 16;
    return static_cast<unsigned short>(~sum & 0xFFFF);
}

void PingMgr::BuildEchoRequest(std::uint16_t index, std::uint8_t out[kEchoBytes])
{
    out[0] = 8; // echo request
    out[1] = 0;
    // The checksum field must be zero while the sum is taken. For index 1 the words are 8, 0, 1
    // and 1; their sum 0x000A is complemented to 0xFFF5 and stored as F5 FF.
    out[2] = 0;
    out[3] = 0;
    out[4] = static_cast<std::uint8_t>(index);
    out[5] = static_cast<std::uint8_t>(index >> 8);
    out[6] = out[4];
    out[7] = out[5];
    alignas(unsigned short) std::uint8_t words[kEchoBytes];
    std::memcpy(words, out, kEchoBytes);
    const unsigned short sum = in_cksum(reinterpret_cast<const unsigned short*>(words), kEchoBytes);
    out[2] = static_cast<std::uint8_t>(sum);
    out[3] = static_cast<std::uint8_t>(sum >> 8);
}

int PingMgr::GetFastPingServerIndex(const std::vector<std::uint32_t>& addresses)
{
    pf::SockApi& api = pf::SockApi::Get();
    // A datagram ICMP socket needs no raw-socket privilege. Linux puts its own identifier into
    // requests sent this way, so the sequence is the field to read back.
    const int fd = api.socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0)
        return -1;
    // select cannot watch a descriptor beyond its set.
    if (fd >= FD_SETSIZE)
    {
        api.close(fd);
        return -1;
    }

    for (std::size_t i = 0; i < addresses.size(); ++i)
    {
        std::uint8_t request[kEchoBytes];
        BuildEchoRequest(static_cast<std::uint16_t>(i), request);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = 0;
        to.sin_addr.s_addr = htonl(addresses[i]);
        if (api.sendto(fd, request, kEchoBytes, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0)
        {
            api.close(fd);
            return -1;
        }
    }

    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    timeval wait{};
    wait.tv_sec = kWaitSeconds;
    // Zero means the wait ran out and a negative value an error; both end as -1.
    if (api.select(fd + 1, &readable, nullptr, nullptr, &wait) <= 0)
    {
        api.close(fd);
        return -1;
    }

    std::uint8_t answer[kEchoBytes] = {};
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    if (api.recvfrom(fd, answer, kEchoBytes, 0, reinterpret_cast<sockaddr*>(&from), &fromLength) < 0)
    {
        api.close(fd);
        return -1;
    }
    api.close(fd);

    const std::uint32_t source = ntohl(from.sin_addr.s_addr);
    // With duplicate addresses the lowest index wins.
    for (std::size_t i = 0; i < addresses.size(); ++i)
        if (addresses[i] == source)
            return static_cast<int>(i);
    // Behind address translation the source is unknown; the sequence number names the server.
    return static_cast<int>(answer[6]) | (static_cast<int>(answer[7]) << 8);
}
