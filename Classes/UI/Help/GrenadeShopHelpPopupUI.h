// The numbered help overlay of the equipment shop's grenade tab: a code-built window of the town, found
// by its scene-child tag; it keeps the shop whose widgets it points at.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class UIEquipShop;

class GrenadeShopHelpPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 55;
    static constexpr int kRegistZOrder = 1110;

    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "GrenadeShopHelpPopupUI"; }

    // Built in code, handed to the release pool; none when it cannot be built.
    static GrenadeShopHelpPopupUI* create()
    {
        return static_cast<GrenadeShopHelpPopupUI*>(
            Construct([] { return new GrenadeShopHelpPopupUI(); }, nullptr));
    }
    void InitWith(UIEquipShop* shop) { m_pShop = shop; }
    UIEquipShop* GetShop() const { return m_pShop; }

private:
    UIEquipShop* m_pShop = nullptr;
};
