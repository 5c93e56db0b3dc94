// The guide window of unlocked modes and their rewards.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <string>

namespace GuideSystem
{

class UIGuideUnlockMode : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/GuideUnlockMode.json"; }
};

} // namespace GuideSystem
