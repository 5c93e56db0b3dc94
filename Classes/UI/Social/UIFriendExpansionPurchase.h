// The confirmation that sells five more friend slots for diamonds.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include <string>

namespace pf
{
class Label;
}

class UIFriendExpansionPurchase : public IUIPopupBase
{
public:
    static constexpr int kSlotsPerPurchase = 5;
    static constexpr int kPrice = 5;
    static constexpr int kPurchases = 6;
    static constexpr int kFirstLimit = 20;
    static constexpr int kLastLimit = 50;

    bool Initialize() override;
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/FriendExpandPopup.json"; }
    void FillDefaultPopupInfo() override;

    // Writes the notice for the current limit; false, writing nothing, outside 20..50.
    bool Prepare();
    // The local balance against the price; short of it, the "BUY" alert opens.
    bool HasEnoughMoney();

private:
    void ClickOK();
    void ClickCancel();

    pf::Label* m_pNoticeLabel = nullptr;
};
