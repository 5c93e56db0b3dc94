// The profile panel of the town HUD.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <string>

class UILobbyUserProfile : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/UserProfile.json"; }

    virtual void UpdateLimitedPackageRemainTime() {}
    virtual void RefreshBoostTime() {}
    virtual void SetNickName(const std::string&) {}
    virtual void ShowLimitedPackages() {}
};
