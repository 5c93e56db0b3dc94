// The hero picker of the cash shop's kill/death reset (town tag 46): the heroes 1-27 with those that
// have nothing to reset covered, the picked hero's ratio, the price and the buy button.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include <cstdint>
#include <string>

namespace pf
{
class Button;
}

class UISelectHeroPackage : public IUIPopupBase
{
public:
    static constexpr std::uint8_t kModeResetKDA = 2;
    static constexpr std::uint8_t kNoHero = 27;
    static constexpr int kHeroCount = 27;
    static constexpr int kCoverTag = 5;

    bool Initialize() override;
    void Refresh() override;
    std::string GetJsonFileName() const override { return "ui_json/SelectHeroPopup.json"; }
    void FillDefaultPopupInfo() override;

    virtual void SetPopUpMode(std::uint8_t mode);
    std::uint8_t GetPopUpMode() const { return m_byMode; }
    std::uint8_t GetPickedHero() const { return m_byPickedHero; }
    // False while nothing was found to reset and no cell was touched.
    bool HasPick() const { return m_bHasPick; }

    void onClickedBuyButton();
    void onClickedCloseButton();
    void OnTouchHeroCell(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    // The cell of a hero 1-27; none otherwise.
    pf::Button* GetHeroCell(std::uint8_t hero) const;

private:
    void RefreshHeroIcon();
    void refreshKDA();
    void refreshPriceLabel();

    std::uint8_t m_byPickedHero = kNoHero;
    std::uint8_t m_byMode = 3;
    bool m_bHasPick = false;
};
