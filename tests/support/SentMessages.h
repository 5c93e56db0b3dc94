// What the client sends on its game-server connection, read back by a loopback server: the
// connection manager is the one the builders find in Cloud::NetData.
#pragma once

#include "support/LoopbackServer.h"

#include <cstdint>
#include <memory>
#include <vector>

class TCPSocketManager;

namespace testsupport
{

class SentMessages
{
public:
    using Bytes = std::vector<std::uint8_t>;

    SentMessages();
    // Forgets the connection manager it installed.
    ~SentMessages();
    SentMessages(const SentMessages&) = delete;
    SentMessages& operator=(const SentMessages&) = delete;

    // Installs a connection manager and connects it with the tag; false when it never connects.
    bool Open(int tag = 2);
    // Every message body received since the last call, in order (a failure when the stream is bad).
    std::vector<Bytes> Take();
    // The bodies since the last call that start with the opcode.
    std::vector<Bytes> TakeOpcode(std::uint8_t opcode);

private:
    LoopbackServer m_server;
    std::unique_ptr<TCPSocketManager> m_manager;
};

} // namespace testsupport
