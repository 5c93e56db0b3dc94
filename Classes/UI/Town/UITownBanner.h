// The banner carousel of the town HUD.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <string>

class UITownBanner : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/TownBanner.json"; }
};
