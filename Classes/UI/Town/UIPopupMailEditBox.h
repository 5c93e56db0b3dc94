// The message editor.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

// Names its layout and marks itself initialized; SetSelectedSeq discards its argument, so no
// selection is kept here between calls.
class UIPopupMailEditBox : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/MailEditBox.json"; }

    virtual void SetSelectedSeq(std::uint32_t) {}
};
