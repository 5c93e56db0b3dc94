#include "Events/EventMgr.h"

#include "Cloud/GUIData.h"
#include "Network/SystemPacketSend.h"
#include "UtilFunction/UtilString.h"

#include <algorithm>
#include <cstdio>
#include <limits>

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

void EventMgr::GetRemainTimeToString(char* buffer, std::size_t size, eEVENT_NAME event,
                                     bool withSeconds) const
{
    if (!buffer || size == 0)
        return;
    const EventInfor* info = GetEventInfor(event);
    std::int64_t left = info ? info->llEndTime - GetServerTime() : 0;
    if (left < 0)
        left = 0;
    if (withSeconds)
    {
        std::snprintf(buffer, size, "%d:%02d:%02d", static_cast<int>(left / 3600),
                      static_cast<int>(left % 3600 / 60), static_cast<int>(left % 60));
        return;
    }
    const std::int64_t minutes = (left + 59) / 60;
    const int days = static_cast<int>(minutes / 1440);
    const int hours = static_cast<int>(minutes % 1440 / 60);
    const int mins = static_cast<int>(minutes % 60);
    if (days != 0)
        std::snprintf(buffer, size, "%dD %d:%02d", days, hours, mins);
    else
        std::snprintf(buffer, size, "%d:%02d", hours, mins);
}

std::string EventMgr::GetServiceTimeToString(eEVENT_NAME event) const
{
    const EventInfor* info = GetEventInfor(event);
    if (info == nullptr)
        return "Wrong Event: " + std::to_string(static_cast<int>(event));
    const std::int64_t left = info->llEndTime - pf::Clock::Get().WallSeconds();
    const auto seconds = static_cast<int>(
        std::clamp<std::int64_t>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return Korvanta::Util::String::TimeStringFromSecondsWithDayHourMin(seconds);
}

void EventMgr::EventActive(eEVENT_NAME event, bool remember)
{
    (void)remember;
    if (!GetPlayerEventState(event).IsState(PlayerEventState::kAvailable))
        return;
    SystemPacketSend::EventActivate(static_cast<unsigned short>(event),
                                    Cloud::GUIData::GetSelectedCharacterIndex());
}
