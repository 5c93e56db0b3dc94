// The hero history popup.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

class UIPopupHistory : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/HistoryPopup.json"; }

    virtual void SetCharNo(std::uint8_t) {}
};
