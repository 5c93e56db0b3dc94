// The in-battle options popup, a layout-file window kept by the battle scene.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <string>

class UIPopupIngameOptionSetting : public IUserInterface
{
public:
    bool Initialize() override
    {
        setLocalZOrder(5210);
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/UIPopupIngameOptionSetting.json"; }
};
