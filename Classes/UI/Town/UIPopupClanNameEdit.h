// The clan rename popup.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <string>

// Carries a request-pending flag that callers raise and lower themselves; the class blocks nothing
// while it is set, so a caller that cares has to ask IsRequestPending.
class UIPopupClanNameEdit : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/ClanNameEdit_Renewal.json"; }

    virtual void NeedMoreGuildMoney() {}
    virtual void SetRequestPending(bool pending) { m_bRequestPending = pending; }
    bool IsRequestPending() const { return m_bRequestPending; }

private:
    bool m_bRequestPending = false;
};
