#include "Events/EventMgr.h"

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

void EventMgr::ClearEvents()
{
    m_mapEventInfor.clear();
    m_mapPlayerEventInfor.clear();
}

const EventInfor* EventMgr::GetEventInfor(eEVENT_NAME event) const
{
    auto it = m_mapEventInfor.find(event);
    return it == m_mapEventInfor.end() ? nullptr : &it->second;
}

bool EventMgr::IsOpen(eEVENT_NAME event) const
{
    const EventInfor* info = GetEventInfor(event);
    if (info == nullptr)
        return false;
    const std::int64_t now = GetServerTime();
    return info->llStartTime <= now && now < info->llEndTime;
}

PlayerEventState EventMgr::GetPlayerEventState(eEVENT_NAME event) const
{
    if (!IsOpen(event))
        return PlayerEventState(PlayerEventState::kClosed);
    const EventInfor* info = GetEventInfor(event);
    if (!info->bPlayerRecord)
        return PlayerEventState(PlayerEventState::kAvailable);
    auto it = m_mapPlayerEventInfor.find(event);
    if (it == m_mapPlayerEventInfor.end())
        return PlayerEventState(PlayerEventState::kClosed);
    const PlayerEventInfor& mine = it->second;
    if (mine.uUseCount >= info->uUseLimit)
        return PlayerEventState(PlayerEventState::kUseLimitReached);
    if (GetServerTime() < mine.llLastUseTime + info->llCoolTime)
        return PlayerEventState(PlayerEventState::kCoolDown);
    return PlayerEventState(PlayerEventState::kAvailable);
}

void EventMgr::AddEventList(const EventInfor& info, bool replace)
{
    if (replace || m_mapEventInfor.count(info.iEvent) == 0)
        m_mapEventInfor[info.iEvent] = info;
}

void EventMgr::SetServerTime(std::int64_t seconds)
{
    m_llServerTimeOffset = seconds - pf::Clock::Get().WallSeconds();
}
