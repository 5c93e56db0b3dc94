// The hero pick for packages and resets.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

// Names the layout of the hero pick window and marks itself initialized; refresh and mode setter
// take effect only in a subclass's override.
class UISelectHeroPackage : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/SelectHeroPopup.json"; }

    virtual void SetPopUpMode(std::uint8_t) {}
};
