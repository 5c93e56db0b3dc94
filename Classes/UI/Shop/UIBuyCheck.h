// The purchase confirmation popup (town tag 52): every shop paying with the game's currencies asks
// here first. It shows the product's picture, glow, description and price; the purchase button hides
// it and runs the shop's callback, which does the buying. It sends and spends nothing itself.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <functional>
#include <string>

// The enumerators are named through the type (eBuyCheckType::Item): bare names like Hero clash.
namespace buycheck
{
// What the purchase confirmation buys; the index and count select it by mode.
enum eBuyCheckType : std::uint8_t
{
    Cash = 0,       // index: cash-shop tab, count: position in the tab
    Bottle = 1,     // season-pass bottles
    Hero = 4,       // count: hero number
    Item = 5,       // index: item type, count: item number
    ItemStack = 6,  // index: grenade number, count: quantity
    ItemOption = 7, // index: item type, count: item number
    ClanItem = 8,   // index: item type, count: item number
    None = 9,
};
} // namespace buycheck
using buycheck::eBuyCheckType;

struct StItemData;

class UIBuyCheck : public IUIPopupBase
{
public:
    bool TakesBackKey() const override { return true; }
    using Callback = std::function<void(pf::SceneNode*)>;

    bool Initialize() override;
    void Refresh() override;
    std::string GetJsonFileName() const override { return "ui_json/UIBuyCheck.json"; }
    void FillDefaultPopupInfo() override;

    // Stores the request (the callback replaces the last one); draws nothing.
    virtual void SetSelectItem(eBuyCheckType mode, std::uint8_t index, int count, const Callback& callback);
    static bool IsVisibleDescLabel(eBuyCheckType mode);

    eBuyCheckType GetMode() const { return m_eMode; }
    std::uint8_t GetIndex() const { return m_byIndex; }
    int GetCount() const { return m_iCount; }

    void OnPurchaseButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void OnBackButton(pf::SceneNode* sender);

private:
    void ChangeEffect();
    void ChangeIcon();
    void ChangeDescLabel();
    void ChangePriceLabel();
    void ChangeIconCashMode(pf::ImageNode* icon);
    // The item row the selectors name for the item modes; none otherwise or when it is missing.
    const StItemData* SelectedItem() const;
    // Season-pass bottles on sale at the player's bottle count.
    int BottlesOnSale() const;

    eBuyCheckType m_eMode = eBuyCheckType::None;
    std::uint8_t m_byIndex = 0;
    int m_iCount = 0;
    Callback m_funcCallback;
};
