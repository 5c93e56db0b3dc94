// The help overlay of the equipment shop's grenade tab (town child 55): darkens the whole screen but for
// frames around the shop's price icons and the rows of its grenade stat panel, with a caption at each;
// a tap anywhere closes it. Built hidden from the shop's widgets when the shop is initialised.
#pragma once

#include "UI/Foundation/HelpPopupBaseUI.h"

#include <cstdint>

class UIEquipShop;
class GrenadeStatWidget;

class GrenadeShopHelpPopupUI : public HelpPopupBaseUI
{
public:
    static constexpr int kRegistTag = 55;
    static constexpr int kRegistZOrder = 1110;
    // The stat panel's tag among the children of the shop's "StatLayout".
    static constexpr int kStatPanelTag = 12;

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
    // Builds the overlay at the places the shop's widgets have now, dropping what an earlier shop
    // left; none forgets the shop (it is going away).
    void InitWith(UIEquipShop* shop);
    UIEquipShop* GetShop() const { return m_pShop; }
    GrenadeStatWidget* GetStatPanel() const { return m_pStat; }

    // The close area: the cancel sound, then closing.
    void backButtonCallback() override;
    void onOpenHelpPopupUI(CommonScene* scene) override;
    void onCloseHelpPopupUI(CommonScene* /*scene*/) override {}

private:
    UIEquipShop* m_pShop = nullptr;
    GrenadeStatWidget* m_pStat = nullptr;
};
