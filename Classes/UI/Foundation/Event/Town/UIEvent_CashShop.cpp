// The cash shop after purchases and nickname changes.
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Shop/UICashShop.h"

namespace
{
using Tag = UITag::Town;
} // namespace

namespace UIEvent
{

// Refreshes the cash shop's money, price and nickname labels after a purchase or a nickname
// change. The events carry no values that are read here, so the shop's own refresh methods have to
// find the new figures themselves.
template <>
void Notify<CashShopUIEvent>(TownScene*, UIMediatorTown* mediator, CashShopUIEvent event, pf::VariantList&&)
{
    auto* shop = mediator->GetValidUI<UICashShop>(Tag::UICashShop);
    switch (event)
    {
    case CashShopUIEvent::CashShopPurchaseDone:
        // Only a finished purchase also takes down the purchase check window.
        mediator->Hide(Tag::UIBuyCheck);
        shop->RefreshMoney();
        break;
    case CashShopUIEvent::NickNameMoneyUsed:
        shop->UseNickNameMoney();
        break;
    case CashShopUIEvent::FreeNickNameUsed:
        shop->RefreshFreeNickLabel();
        shop->RefreshPriceLabel(5);
        shop->RefreshMoney();
        break;
    }
}

} // namespace UIEvent
