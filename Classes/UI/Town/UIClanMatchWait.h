// The clan-match waiting window.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

class UIClanMatchWait : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/ClanMatchWait.json"; }

    virtual void Shake() {}

    // Window operations the clan manager calls
    // The matching step the server reached.
    virtual void ChangeMatchStep(std::uint8_t step) { m_btMatchStep = step; }
    std::uint8_t GetMatchStep() const { return m_btMatchStep; }

private:
    std::uint8_t m_btMatchStep = 0;
};
