// The town user info popup.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

class UIPopupTownUserInfo : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/TownUserInfoPopup.json"; }

    virtual void SetUserSeq(std::uint32_t) {}
};
