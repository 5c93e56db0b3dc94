// The notify popup with an icon.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

class UIPopupNotify : public IUserInterface
{
public:
    enum IconMode : std::uint8_t
    {
    };

    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/UIPopupNotify.json"; }

    // The mode of the next show; the previous one is remembered.
    virtual void SetMode(IconMode mode)
    {
        m_ePrevMode = m_eMode;
        m_eMode = mode;
    }
    IconMode GetMode() const { return m_eMode; }
    IconMode GetPrevMode() const { return m_ePrevMode; }

private:
    IconMode m_eMode = IconMode{};
    IconMode m_ePrevMode = IconMode{};
};
