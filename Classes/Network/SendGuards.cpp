/*
 * Gives message builders current client state, read afresh on each call and not kept here.
 */
#include "Network/SendGuards.h"

#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Events/EventMgr.h"

#include "pf/Device.h"

namespace SendGuards
{
bool CommunicationOff()
{
    return EventMgr::getInstance()->IsOpen(EVENT_COMMUNICATION_OFF);
}

std::uint32_t OwnUserSeq()
{
    return Common::GetMyClientData()->uUserSeq;
}

const UserInfor* LocalUser(const char* builder)
{
    // The null is logged and still returned, so a builder must test the result before using it.
    if (UserInfoManager::MyClient == nullptr)
        pf::SysLog::Get().Write(pf::LogPriority::Error, "SystemPacketSend",
                                std::string(builder) + ": no local user record, nothing sent");
    return UserInfoManager::MyClient;
}
} // namespace SendGuards
