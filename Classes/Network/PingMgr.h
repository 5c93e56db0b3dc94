// Finds the nearest game server before the first connection: one ICMP echo request to every server
// address, and the server whose answer comes back first.
#pragma once

#include <cstdint>
#include <vector>

// The Internet checksum of len bytes read as 16-bit little-endian words (a last odd byte counts as
// a word with a high byte of 0), carries folded back twice, complemented.
unsigned short in_cksum(const unsigned short* addr, int len);

class PingMgr
{
public:
    static PingMgr m_This;

    // Seconds the answer is waited for, blocking the calling thread.
    static constexpr int kWaitSeconds = 5;
    static constexpr int kEchoBytes = 8;

    // addresses are IPv4, first octet most significant. The index of the address whose echo
    // answer arrived first; when the answer comes from an address not in the list, its sequence
    // number. -1 when no ICMP socket is granted, a send fails, nothing arrives in time or the
    // receive fails.
    static int GetFastPingServerIndex(const std::vector<std::uint32_t>& addresses);

    // The echo request for index: type 8, code 0, checksum, identifier and sequence both index.
    static void BuildEchoRequest(std::uint16_t index, std::uint8_t out[kEchoBytes]);
};
