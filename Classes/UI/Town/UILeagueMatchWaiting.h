// The league matching panel.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

// A window bound to its own layout file, with Initialize raising the ready flag. The step, use
// count and icon handlers are empty, so their arguments are dropped.
class UILeagueMatchWaiting : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/LeagueMatchWaiting.json"; }

    virtual void ChangeStep(std::uint8_t) {}
    virtual void SetWaitingUseCount(std::uint8_t) {}
    virtual void ShakeWaitingIcon() {}
};
