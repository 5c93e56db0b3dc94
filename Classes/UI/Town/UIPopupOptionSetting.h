// The options window, town scene child 13, made by the town menu.
#pragma once

#include "UI/Foundation/IUserInterface.h"

class UIPopupOptionSetting : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}

    virtual void RefreshCountry() {}
};
