// The daily gift event popup. A code-built window of the town, found by its scene-child tag.
#pragma once

#include "UI/Events/GiftIconWidget.h"
#include "UI/Foundation/CommonUI.h"

#include <cstdint>
#include <functional>
#include <string>

class DailyGiftEventPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 15;
    static constexpr int kDayCount = 10;
    using Callback = std::function<void(DailyGiftEventPopupUI*, int)>;

    // The scene's popup, reused when open, reopened when closed, else built and opened; the
    // callback then replaces the popup's. None without a scene or when building fails.
    static DailyGiftEventPopupUI* Open(CommonScene* scene, Callback callback);

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup | kStyleDim; }
    int getRegistZOrder() override { return 220; }
    const char* getUIClassName() override { return "DailyGiftEventPopupUI"; }
    void onOpenUI(CommonScene* scene) override;
    void onCloseUI(CommonScene* scene) override;

    // The first `count` days opened; the next one locked when today's gift is taken; later days locked.
    void SetDailyProgress(int count, bool taken);
    // The countdown to the next gift, written as hours:minutes:seconds.
    void ShowTimeLabelToNextGift(std::int64_t seconds);
    // Day 1-10.
    void ShowOpenedGiftByDay(int day);
    void PlayGiftOpenEffect(int day);
    void ShowTakedGiftByDailyCheck(int day);
    void OnTouched(int index);

    // Day 1-10.
    bool IsDayOpened(int day) const;
    bool IsDayLocked(int day) const;
    GiftIconWidget* GetGiftIcon(int index) const
    {
        return index >= 0 && index < kDayCount ? m_pIcons[index] : nullptr;
    }
    std::int64_t GetSecondsToNextGift() const { return m_llSecondsToNextGift; }
    std::string GetTimeText() const;
    bool IsTimeShown() const;

private:
    void Tick();

    GiftIconWidget* m_pIcons[kDayCount] = {};
    pf::Label* m_pTimeLabel = nullptr;
    std::int64_t m_llSecondsToNextGift = 0;
    Callback m_callback;
};
