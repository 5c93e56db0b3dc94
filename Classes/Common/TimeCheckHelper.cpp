/*
 * Times stretches of code under a name, using the real-time clock of the platform layer. A begin
 * stores the start; the matching end adds the difference to a total and a count, then may log it
 * to a screen. Begin must come first, since end measures from the last stored start.
 */
#include "Common/TimeCheckHelper.h"

#include "App/CommonScene.h"

#include "pf/Device.h"

#include <boost/format.hpp>

std::map<std::string, TimeCheckHelper::TimeChecker> TimeCheckHelper::m_TimeRecordsMap;

void TimeCheckHelper::TimeChecker::beginTimeCheck()
{
    if (m_bResetPending)
        clearTotalRecord();
    m_llBegin = pf::Clock::Get().RealNanos();
}

void TimeCheckHelper::TimeChecker::endTimeCheck()
{
    m_llEnd = pf::Clock::Get().RealNanos();
    // Intervals of 2 ms and 3 ms leave 5000000 here.
    m_llTotal += m_llEnd - m_llBegin;
    ++m_uiCount;
}

void TimeCheckHelper::TimeChecker::resetTotalRecord()
{
    m_bResetPending = true;
}

void TimeCheckHelper::TimeChecker::clearTotalRecord()
{
    m_llTotal = 0;
    m_uiCount = 0;
    m_bResetPending = false;
}

void TimeCheckHelper::beginTimeCheck(const std::string& name)
{
    m_TimeRecordsMap[name].beginTimeCheck();
}

TimeCheckHelper::TimeChecker& TimeCheckHelper::endTimeCheck(const std::string& name, CommonScene* screen)
{
    m_TimeRecordsMap[name].endTimeCheck();
    if (screen != nullptr)
        DebugLogByTick(name, screen);
    return get(name);
}

TimeCheckHelper::TimeChecker& TimeCheckHelper::get(const std::string& name)
{
    // Shared by every unknown name, so a caller that changes it changes it for all.
    static TimeChecker s_empty;
    auto it = m_TimeRecordsMap.find(name);
    return it != m_TimeRecordsMap.end() ? it->second : s_empty;
}

void TimeCheckHelper::DebugLogByTick(const std::string& name, CommonScene* screen)
{
    if (screen == nullptr)
        return;
    // Whole milliseconds, rounded down: 1999999 ns logs as 1.
    const auto ms = static_cast<unsigned int>(get(name).getTimePerMiliSec());
    screen->DEBUGLOG((boost::format("%s: %u") % name % ms).str(), true);
}
