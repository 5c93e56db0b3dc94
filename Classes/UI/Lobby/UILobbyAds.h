// The rewarded-ads panel of the town HUD.
#pragma once

#include "UI/Foundation/IUserInterface.h"

class UILobbyAds : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}

    virtual void StartAnimation() {}
    virtual void ChangeAdsEventState() {}
};
