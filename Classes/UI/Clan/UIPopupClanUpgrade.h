// The clan level-up popup: the level the clan would reach, its clan-gold price, and the request.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include <cstdint>
#include <string>

class UIPopupClanUpgrade : public IUIPopupBase
{
public:
    static constexpr std::uint8_t kTopLevel = 12;
    // Raising the stored level costs this much clan gold and needs this much experience.
    static const std::uint32_t kPrice[kTopLevel + 1];
    static const std::uint32_t kNeededExp[kTopLevel + 1];

    bool Initialize() override;
    void Refresh() override;
    std::string GetJsonFileName() const override { return "ui_json/ClanLevelUp.json"; }
    void FillDefaultPopupInfo() override;

    void onOKButton();
    void onCancelButton();

    // The table row of a stored level; a level past the top reads as the top.
    static std::uint8_t TableLevel(std::uint8_t level) { return level > kTopLevel ? kTopLevel : level; }
};
