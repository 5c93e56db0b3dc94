// A connection of the connection manager to a loopback server, pumped until the server took it.
#pragma once

#include "Cloud/NetData.h"
#include "Network/SystemPacketReceive.h"
#include "support/LoopbackServer.h"

namespace lobbytest
{
// Makes the connection manager when there is none; false when the server never saw the client.
inline bool ConnectLoopback(testsupport::LoopbackServer& server, int tag)
{
    if (Cloud::NetData::GetTCPSocketManager() == nullptr)
        SystemPacketReceive::CreateSocketManager();
    Cloud::NetData::GetTCPSocketManager()->createSocket(testsupport::LoopbackServer::kAddress, server.Port(),
                                                        tag, 30.0f, 79);
    for (int i = 0; i < 5000 && server.ClientCount() == 0; ++i)
    {
        SystemPacketReceive::UpdateSocketManager(0.01f);
        server.Accept();
    }
    return server.ClientCount() == 1;
}
} // namespace lobbytest
