// The daily login bonus calendar (town tag 4): one box per day of the bonus table with its rewards,
// marks for the received days and today's box, the claim on today's box and a rewarded-ad offer.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <string>
#include <vector>

class UIPopupDailyBonus : public IUIPopupBase
{
public:
    static constexpr int kReceivedMarkTag = 1;
    static constexpr int kTodayMarkTag = 2;
    static constexpr int kAlreadyReceivedText = 480;
    static constexpr int kNoAdText = 479;

    bool Initialize() override;
    void Refresh() override;
    std::string GetJsonFileName() const override { return "ui_json/DailyBonusRemake.json"; }
    void FillDefaultPopupInfo() override;

    // Opening raises the shown flag; Close lowers it.
    void Show(bool refresh) override
    {
        m_btOpen = 1;
        IUIPopupBase::Show(refresh);
    }
    // Hides the popup after a claim; unless the menu opened it, the reward notice's close leads on
    // to the beginner or event notice.
    virtual void Close();
    // Set when the town menu opens the window: its close leads nowhere.
    virtual void SetSkipRewardCloseFunc(bool skip) { m_bSkipRewardCloseFunc = skip; }
    bool IsSkipRewardCloseFunc() const { return m_bSkipRewardCloseFunc; }
    bool IsOpen() const { return m_btOpen != 0; }
    virtual void OnClickedAdButton();
    void OnClickedCloseButton();

    const std::vector<pf::Button*>& GetDayBoxes() const { return m_vecDayBoxes; }
    std::uint32_t GetTodayKey() const { return m_uTodayKey; }

private:
    void SetCapInsets();
    void CreateDayBoxes();
    void RefreshDayBoxes();
    void RefreshAdButton();
    void OnReceive(pf::Widget::TouchEventType type);
    void ShowNotice(int textId);

    std::vector<pf::Button*> m_vecDayBoxes;
    std::uint32_t m_uTodayKey = 0;
    std::uint8_t m_btOpen = 0;
    bool m_bSkipRewardCloseFunc = false;
};
