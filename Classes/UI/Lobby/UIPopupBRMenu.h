// The duo battle-royale menu.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <string>

class UIPopupBRMenu : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/BRMenu.json"; }
};
