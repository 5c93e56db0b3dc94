// The in-battle menu popup, a layout-file window kept by the battle scene.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <string>

class UIPopupIngameMenu : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/IngameMenu.json"; }
};
