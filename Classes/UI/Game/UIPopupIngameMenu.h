// The in-battle menu popup, a window built in code and kept by the battle scene.
#pragma once

#include "UI/Foundation/IUserInterface.h"

class UIPopupIngameMenu : public IUserInterface
{
public:
    bool Initialize() override
    {
        setLocalZOrder(5200);
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
};
