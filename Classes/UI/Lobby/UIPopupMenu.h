// The town menu.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <string>

class UIPopupMenu : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/TownMenu.json"; }

    // Whether a popup the menu opened is still open.
    virtual bool CheckOpenChildPopup() const { return m_bChildPopupOpen; }
    void SetChildPopupOpen(bool open) { m_bChildPopupOpen = open; }
    virtual void RefreshExpBoosterEvent() {}
    virtual void RefreshOptionCountry() {}
    virtual void ShowOptionPopup() {}
    virtual void InitOptionUI() {}
    virtual void MailRedDotVisible(bool) {}
    virtual void EnterMailBox() {}

private:
    bool m_bChildPopupOpen = false;
};
