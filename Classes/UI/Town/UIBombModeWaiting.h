// The bomb-mode matching panel.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

class UIBombModeWaiting : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/BombModeWaiting.json"; }

    virtual void ChangeStep(std::uint8_t) {}
    virtual void SetWaitingUserCount(std::uint8_t) {}
    virtual void ShakeWaitingIcon() {}
};
