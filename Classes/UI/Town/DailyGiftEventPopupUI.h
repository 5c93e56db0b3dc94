// The daily gift event popup. A code-built window of the town, found by its scene-child tag.
#pragma once

#include "UI/Foundation/CommonUI.h"
#include "UtilFunction/UtilString.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

class DailyGiftEventPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 15;

    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup | kStyleDim; }
    int getRegistZOrder() override { return 110; }
    const char* getUIClassName() override { return "DailyGiftEventPopupUI"; }

    static DailyGiftEventPopupUI* create()
    {
        return static_cast<DailyGiftEventPopupUI*>(
            Construct([] { return new DailyGiftEventPopupUI(); }, nullptr));
    }
    // What accepting the gift does.
    void SetConfirmCallback(std::function<void()> callback) { m_confirm = std::move(callback); }
    const std::function<void()>& GetConfirmCallback() const { return m_confirm; }

    static constexpr int kDayCount = 10;

    // The first `count` days opened; the next one locked when today's gift is taken; later days locked.
    void SetDailyProgress(int count, bool taken)
    {
        for (int i = 0; i < kDayCount; ++i)
        {
            m_opened[i] = i < count;
            if (i > count || (i == count && taken))
                m_locked[i] = true;
        }
    }
    // Day 1-10.
    bool IsDayOpened(int day) const { return day >= 1 && day <= kDayCount && m_opened[day - 1]; }
    bool IsDayLocked(int day) const { return day >= 1 && day <= kDayCount && m_locked[day - 1]; }

    // The countdown to the next gift, written as hours:minutes:seconds.
    void ShowTimeLabelToNextGift(std::int64_t seconds);
    std::int64_t GetSecondsToNextGift() const { return m_llSecondsToNextGift; }
    const std::string& GetTimeText() const { return m_timeText; }
    bool IsTimeShown() const { return m_bTimeShown; }

private:
    std::function<void()> m_confirm;
    bool m_opened[kDayCount] = {};
    bool m_locked[kDayCount] = {};
    std::int64_t m_llSecondsToNextGift = 0;
    std::string m_timeText;
    bool m_bTimeShown = false;
};

inline void DailyGiftEventPopupUI::ShowTimeLabelToNextGift(std::int64_t seconds)
{
    m_llSecondsToNextGift = seconds;
    m_timeText = Korvanta::Util::String::TimeStringFromSecondsWithHourMinSec(static_cast<int>(seconds));
    m_bTimeShown = true;
}
