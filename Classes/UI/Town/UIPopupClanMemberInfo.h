// The clan member info popup.
#pragma once

#include "UI/Foundation/IUserInterface.h"

class UIPopupClanMemberInfo : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
};
