// Named stopwatches on the system clock for timing code by hand; a timing can go to a screen's
// debug log.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class CommonScene;

class TimeCheckHelper
{
public:
    class TimeChecker
    {
    public:
        void beginTimeCheck();
        void endTimeCheck();
        // The totals stay until the next begin.
        void resetTotalRecord();
        void clearTotalRecord();

        // The last interval.
        std::int64_t getTimePerSec() const { return (m_llEnd - m_llBegin) / 1000000000; }
        std::int64_t getTimePerMiliSec() const { return (m_llEnd - m_llBegin) / 1000000; }
        std::int64_t getTimePerMicoroSec() const { return (m_llEnd - m_llBegin) / 1000; }
        std::int64_t getTimePerNanoSec() const { return m_llEnd - m_llBegin; }
        // The sum of the intervals since the last reset.
        std::int64_t getTotalTimePerSec() const { return m_llTotal / 1000000000; }
        std::int64_t getTotalTimePerMiliSec() const { return m_llTotal / 1000000; }
        std::int64_t getTotalTimePerMicoroSec() const { return m_llTotal / 1000; }
        std::int64_t getTotalTimePerNanoSec() const { return m_llTotal; }
        std::uint32_t getTotalCount() const { return m_uiCount; }

    private:
        std::int64_t m_llBegin = 0;
        std::int64_t m_llEnd = 0;
        bool m_bResetPending = true;
        std::int64_t m_llTotal = 0;
        std::uint32_t m_uiCount = 0;
    };

    // Begins the name's stopwatch, made when absent.
    static void beginTimeCheck(const std::string& name);
    // Ends the name's stopwatch (made when absent) and logs it to the screen when one is given.
    static TimeChecker& endTimeCheck(const std::string& name, CommonScene* screen);
    // The name's stopwatch, or a shared empty one; nothing is made.
    static TimeChecker& get(const std::string& name);
    // "name: ms" of the last interval into the screen's debug log, appended.
    static void DebugLogByTick(const std::string& name, CommonScene* screen);

    static std::map<std::string, TimeChecker> m_TimeRecordsMap;
};
