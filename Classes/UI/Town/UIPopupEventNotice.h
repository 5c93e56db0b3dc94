// The event notice.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <string>

// Names its layout and marks itself initialized; Refresh and OpenLinkURL are empty, so the number
// passed in is dropped.
class UIPopupEventNotice : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/EventNotice.json"; }

    virtual void OpenLinkURL(int) {}
};
