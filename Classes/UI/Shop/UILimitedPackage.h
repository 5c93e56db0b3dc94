// The limited package offer (town tag 50): the name, diamonds and gold of one of the limited-time
// packages 7-9, its picture with a back light that grows with the package, and the time left,
// which the town's one-second tick rewrites while the popup is displayed.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include <cstdint>
#include <string>

struct StShopPackageData;

class UILimitedPackage : public IUIPopupBase
{
public:
    bool TakesBackKey() const override { return true; }
    bool Initialize() override;
    void Refresh() override {}
    void Show(bool refresh) override;
    std::string GetJsonFileName() const override { return "ui_json/LimitedPackage.json"; }
    void FillDefaultPopupInfo() override;

    virtual void UpdateRemainTime();
    // Written by the opener before it shows the popup.
    virtual void SetSelectedPackageKey(int key) { m_iSelectedKey = key; }
    int GetSelectedPackageKey() const { return m_iSelectedKey; }

    // Days, hours and minutes of a time left in seconds; a time already past shows zeros.
    struct RemainTime
    {
        std::int64_t days = 0, hours = 0, minutes = 0;
    };
    static RemainTime SplitRemainTime(std::int64_t seconds);

private:
    void SetPackageInfo();
    const StShopPackageData* SelectedPackage() const;

    int m_iSelectedKey = 0;
};
