// The daily login bonus popup.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

class UIPopupDailyBonus : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/DailyBonusRemake.json"; }

    // Opening raises the open flag; Close lowers it.
    void Show(bool refresh) override
    {
        m_btOpen = 1;
        IUserInterface::Show(refresh);
    }
    // Hides the popup; the flag of SetSkipRewardCloseFunc holds for this one Close.
    virtual void Close()
    {
        m_btOpen = 0;
        m_bSkipRewardCloseFunc = false;
        Hide();
    }
    virtual void SetSkipRewardCloseFunc(bool skip) { m_bSkipRewardCloseFunc = skip; }
    bool IsSkipRewardCloseFunc() const { return m_bSkipRewardCloseFunc; }
    bool IsOpen() const { return m_btOpen != 0; }
    virtual void OnClickedAdButton() {}

private:
    std::uint8_t m_btOpen = 0;
    bool m_bSkipRewardCloseFunc = false;
};
