// The clan creation steps.
#pragma once

#include "UI/Foundation/IUserInterface.h"

// Raises the ready flag in Initialize, refreshes nothing and names no layout file.
class UIPopupClanCreateStep : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
};
