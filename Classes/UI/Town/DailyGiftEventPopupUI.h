// The daily gift event popup. A code-built window of the town, found by its scene-child tag.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>
#include <functional>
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

private:
    std::function<void()> m_confirm;
};
