// The clan-match waiting window (a code-built window of the town, scene child 29): a spinner, a
// countdown of the current matching step, the step's message and, for the team's leader, a cancel
// button that asks the server to stop matching.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class GuildMatchWaitUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 29;
    enum CacheTag : int
    {
        TAG_CANCEL_BUTTON = 0,
        TAG_COUNT_LABEL = 1,
        TAG_MESSAGE_LABEL = 2,
    };

    // The scene's window, made when missing, and opened on it; none without a scene.
    static GuildMatchWaitUI* openUI(CommonScene* scene);

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return 0; }
    int getRegistZOrder() override { return 950; }
    const char* getUIClassName() override { return "GuildMatchWaitUI"; }
    // As the cancel button.
    void onBackKeyRelease(CommonScene* scene) override;
    void onOpenUI(CommonScene* scene) override;

    // Counts down from 8 with the step's message.
    void changeMatchStep(std::uint8_t step);
    // Shows n and, a second later, n - 1, down to 0.
    void setCountLabel(std::uint8_t n);
    void onChangeStepCount();
    void stopCountAction();
    void onCancelButton();

    std::uint8_t GetCount() const { return m_btCount; }
    bool IsCancelSent() const { return m_bCancelSent; }

private:
    bool m_bCancelSent = false;
    std::uint8_t m_btCount = 0;
};
