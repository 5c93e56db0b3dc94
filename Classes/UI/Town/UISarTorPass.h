// The season pass.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

// Names the layout of the pass window and counts as initialized at once; its update, refresh and
// item-receive calls are virtual with empty bodies and do nothing unless a subclass overrides
// them.
class UISarTorPass : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/PassMainUI.json"; }

    virtual void UpdateDia() {}
    virtual void UpdateGold() {}
    virtual void UpdateBottle() {}
    virtual void RefreshPassData() {}
    virtual void RefreshHeroPassData() {}
    virtual void OnGetItemReceiveServer(std::uint8_t, std::uint8_t, int, int) {}
};
