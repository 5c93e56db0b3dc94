/*
 * Connects a real connection manager to a loopback server and gives back what the client sent as
 * decoded message bodies. Open must succeed first; code under test then sends through the manager
 * in Cloud::NetData. Take pumps the server, decodes its buffer without a key and empties it.
 */
#include "support/SentMessages.h"

#include "Cloud/NetData.h"
#include "Network/TCPSocketManager.h"
#include "support/ServerCodec.h"

#include <gtest/gtest.h>

namespace testsupport
{

SentMessages::SentMessages() = default;

SentMessages::~SentMessages()
{
    // Compared first, so that a manager installed by someone else since then stays in place.
    if (m_manager && Cloud::NetData::GetTCPSocketManager() == m_manager.get())
        Cloud::NetData::SetTCPSocketManager(nullptr);
}

bool SentMessages::Open(int tag)
{
    if (!m_server.IsListening())
        return false;
    m_manager = std::make_unique<TCPSocketManager>();
    bool connected = false;
    m_manager->m_fnConnect = [&connected](int, bool ok) { connected = ok; };
    Cloud::NetData::SetTCPSocketManager(m_manager.get());
    m_manager->createSocket(LoopbackServer::kAddress, m_server.Port(), tag, 0.0f, 0);
    for (int i = 0; i < 5000 && !connected; ++i)
    {
        m_manager->update(1.0f / 30.0f);
        m_server.Accept();
    }
    // The callback holds a reference to the local flag, so it must go before this function
    // returns.
    m_manager->m_fnConnect = nullptr;
    return connected;
}

std::vector<SentMessages::Bytes> SentMessages::Take()
{
    std::vector<Bytes> bodies;
    if (m_server.ClientCount() == 0)
        return bodies;
    for (int i = 0; i < 50; ++i)
        m_server.Pump(0);
    auto frames = servercodec::DecodeStream(m_server.Received(0));
    // Cleared before the result is checked, so a bad stream fails this call and not the next one
    // too.
    m_server.ClearReceived(0);
    if (!frames)
    {
        ADD_FAILURE() << "the client's stream does not decode";
        return bodies;
    }
    for (auto& f : *frames)
        bodies.push_back(f.body);
    return bodies;
}

std::vector<SentMessages::Bytes> SentMessages::TakeOpcode(std::uint8_t opcode)
{
    std::vector<Bytes> picked;
    // Take empties the buffer, so bodies with another opcode are dropped here.
    for (Bytes& body : Take())
        if (!body.empty() && body[0] == opcode)
            picked.push_back(std::move(body));
    return picked;
}

} // namespace testsupport
