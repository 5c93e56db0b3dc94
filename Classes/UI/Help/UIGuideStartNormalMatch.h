// The guide window of the first normal match.
#pragma once

#include "UI/Foundation/IUserInterface.h"

namespace GuideSystem
{

class UIGuideStartNormalMatch : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
};

} // namespace GuideSystem
