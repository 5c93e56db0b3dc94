// The game-mode selection window.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

class UIPopupSelectGameMode : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/SelectGameMode.json"; }

    virtual void UpdateExpEventTime() {}
    virtual void ShowBattleRoyalServerFullEffect() {}
    virtual void UpdateBattleRoyalServerUseRate(std::uint8_t) {}
    virtual void UpdateLeagueMatchButton() {}
    virtual void UpdateLeagueMatchButtonRemainTime() {}
    virtual void HideGuideUnlockModeButton() {}
};
