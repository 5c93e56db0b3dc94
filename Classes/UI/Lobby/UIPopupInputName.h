// The name input popup.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <functional>
#include <string>

class UIPopupInputName : public IUserInterface
{
public:
    enum InputNameType : std::uint8_t
    {
    };

    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/NewInputName.json"; }

    virtual void SetInputInfo(InputNameType, const std::string&, int, const std::function<void(const std::string&)>&, const std::function<void()>&, int) {}
};
