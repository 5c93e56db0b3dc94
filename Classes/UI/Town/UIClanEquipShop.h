// The clan equipment shop.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

// Initialize just raises the inherited ready flag, and the unlock and buy-reset calls do nothing
// here, so any effect must come from an override.
class UIClanEquipShop : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/UIClanEquipShop.json"; }

    virtual void SetUnlockedItem(std::uint8_t, std::uint8_t) {}
    virtual void ResetUIForBuy() {}
};
