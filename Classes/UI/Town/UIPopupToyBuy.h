// The toy purchase popup.
#pragma once

#include "Town/TownToyObject.h"
#include "UI/Foundation/IUserInterface.h"

#include <string>

class UIPopupToyBuy : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/ToyBuy.json"; }

    virtual void SetToyType(TAG_TOY) {}
};
