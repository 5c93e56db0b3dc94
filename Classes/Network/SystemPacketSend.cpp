#include "Network/SystemPacketSend.h"

#include "Cloud/NetData.h"
#include "Network/TCPSocketManager.h"

bool SystemPacketSend::SendPacket()
{
    return SendPacket(Cloud::NetData::GetSelectedNetTag());
}

bool SystemPacketSend::SendPacket(int tag)
{
    TCPSocketManager* manager = Cloud::NetData::GetTCPSocketManager();
    if (manager == nullptr)
        return false;
    return manager->SendPacket(tag);
}
