/*
 * Creates the single event manager on first request and derives server time from the device clock
 * plus a stored offset.
 */
#include "EventMgr.h"

#include "pf/Device.h"

EventMgr* EventMgr::s_inst = nullptr;

EventMgr* EventMgr::getInstance()
{
    if (!s_inst)
        s_inst = new EventMgr();
    return s_inst;
}

EventMgr::~EventMgr()
{
    // Lets getInstance build a new manager instead of returning a deleted one.
    if (s_inst == this)
        s_inst = nullptr;
}

bool EventMgr::onRecvPacket(int, const char*, int, std::uint8_t, int)
{
    return false;
}

std::int64_t EventMgr::GetServerTime() const
{
    return pf::Clock::Get().WallSeconds() + m_llServerTimeOffset;
}
