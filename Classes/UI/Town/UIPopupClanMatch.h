// The clan-match team lobby.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

// Gives the popup base a layout name and an initialized flag; Refresh and the two match calls have
// empty bodies, so calling them changes nothing.
class UIPopupClanMatch : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/ClanMatch.json"; }

    virtual void showPopupCancledByEnemy() {}
    virtual void showPopupAskNoRewardGuildMatch(std::uint8_t) {}
};
