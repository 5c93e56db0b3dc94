// The purchase confirmation popup.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <functional>
#include <string>

// What the purchase confirmation buys.
enum eBuyCheckType : std::uint8_t
{
};

class UIBuyCheck : public IUserInterface
{
public:
    // Sets the ready flag without looking up a widget or calling the base, so a repeated call also
    // returns true instead of being turned away.
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/UIBuyCheck.json"; }

    virtual void SetSelectItem(eBuyCheckType, std::uint8_t, int, const std::function<void(pf::SceneNode*)>&)
    {
    }
};
