// The custom clan mark popup.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <string>

// Names its layout file and raises the ready flag in Initialize; the money and wait handlers are
// empty, so calling them has no effect.
class UIPopupClanMarkEdit : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/ClanMarkEdit_Renewal.json"; }

    virtual void NeedMoreGuildMoney() {}
    virtual void SetWait(bool) {}
};
