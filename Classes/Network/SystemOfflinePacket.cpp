#include "Network/SystemOfflinePacket.h"

#include <pf/Device.h>

#include <utility>

namespace SystemOfflinePacket
{

std::vector<char> g_offlineBuffer;
ReceiveFunction g_receiveFn;

void SetReceiveFunction(ReceiveFunction fn)
{
    g_receiveFn = std::move(fn);
}

bool SendOfflinePacket(int32_t tag)
{
    std::vector<char> message;
    message.swap(g_offlineBuffer);
    if (!g_receiveFn)
    {
        pf::SysLog::Get().Write(pf::LogPriority::Warn, "SystemOfflinePacket",
                                "no receive function bound; message dropped");
        return false;
    }
    // Delivered whatever the receiver makes of it.
    g_receiveFn(tag, message.data(), static_cast<int>(message.size()));
    return true;
}

} // namespace SystemOfflinePacket
