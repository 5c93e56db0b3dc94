// The 3D costume preview.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <string>

// Names its layout file and raises the ready flag in Initialize; Refresh is empty and draws
// nothing.
class UIMannequin : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/UIMannequin.json"; }
};
