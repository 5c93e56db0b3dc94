// A profile panel of the town's selected hero: icon, name, grade, medal, experience and ratio.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

class UIHeroProfile : public IUserInterface
{
public:
    bool Initialize() override;
    void Refresh() override;
    std::string GetJsonFileName() const override { return "ui_json/HeroShopProfile.json"; }

    void SetHero(unsigned char hero, bool withProfile);
    // The old ratio rises out of its label after a kill/death reset.
    void RunLabelAnim_ResetKDA();
};
