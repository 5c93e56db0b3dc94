// The cash shop.
#pragma once

#include "Reference/CShopTableRef.h"
#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

class UICashShop : public IUserInterface
{
public:
    // Needs no widgets: it only raises the ready flag, and a second call succeeds just like the
    // first.
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/UICashShop.json"; }

    // The tab now shown.
    virtual ChargeIndex GetChargeIndexType() const { return m_eChargeIndex; }
    // Records the tab with no range check; GetChargeIndexType returns it from then on.
    virtual void ShowSelectedTabList(ChargeIndex tab) { m_eChargeIndex = tab; }
    virtual void RefreshAD() {}
    virtual void RefreshFreeNickLabel() {}
    virtual void RefreshMoney() {}
    virtual void RefreshPriceLabel(std::uint8_t) {}
    virtual void ShowAD(std::uint8_t) {}
    virtual void UseNickNameMoney() {}

private:
    // Value-initialised, so the tab reads as the zero ChargeIndex until ShowSelectedTabList is
    // first called.
    ChargeIndex m_eChargeIndex = ChargeIndex{};
};
