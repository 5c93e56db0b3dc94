// The equipment shop and inventory.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

// A window bound to its own layout file. Initialize raises the ready flag and succeeds on repeated
// calls too, while the refresh and server-reply handlers have empty bodies, so calling them
// changes nothing here.
class UIEquipShop : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/EquipShop.json"; }

    virtual void RefreshUserWallet() {}
    virtual void OnBuyItemRecvedFromServer(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, bool) {}
    virtual void OnBuyOptionRecvedFromServer(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t) {}
    virtual void RefreshReqClanInfo() {}
};
