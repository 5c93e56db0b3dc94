// The chain of popups after the match end.
#pragma once

#include "UI/Foundation/IUserInterface.h"

class UIGameEndPopupTrail : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
};
