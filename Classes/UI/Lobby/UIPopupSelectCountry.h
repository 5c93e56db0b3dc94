// The country choice popup of the title (child tag 21): its layout and popup description; its
// country list comes with the options screens.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

class UIPopupSelectCountry : public IUIPopupBase
{
public:
    std::string GetJsonFileName() const override { return "ui_json/CountryPopup.json"; }
    bool Initialize() override;
    void Refresh() override {}
    // The title, no closing by an outside touch, dim background.
    void FillDefaultPopupInfo() override;
};
