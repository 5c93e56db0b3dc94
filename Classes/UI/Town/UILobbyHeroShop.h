// The hero shop.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

class UILobbyHeroShop : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/HeroShop.json"; }

    virtual void RefreshUserWallet() {}
    virtual void RefreshKDA(std::uint8_t) {}
    virtual void OnPurchasedHero(std::uint8_t, bool) {}
    virtual void ChangeCharacterFromOtherSide(std::uint8_t) {}
};
