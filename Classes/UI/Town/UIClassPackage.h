// The class package window.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

// Initialize just raises the inherited ready flag. The reward, bonus costume, money and grade
// calls are empty virtuals, so calling them on this class changes nothing and an override has to
// supply the effect.
class UIClassPackage : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/UIClassPackage.json"; }

    virtual void SucessGetReward(std::uint8_t, std::uint8_t, std::uint8_t) {}
    virtual void SucessGetBonusCostume(std::uint8_t, int) {}
    virtual void SucessGetRewardAsMoney(std::uint8_t, int) {}
    virtual void CheckAlreadyGetRewardInMyGrade(std::uint8_t) {}
};
