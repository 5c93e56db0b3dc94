// The hero picker.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <functional>
#include <string>

class UICharacterChange : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/CharacterChangeList.json"; }

    virtual void SetButtonCallback(const std::function<void(std::uint8_t)>&) {}
    virtual void SetShowUsableCharacterOnly(bool) {}
};
