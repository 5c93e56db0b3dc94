// The equipment shop after the server confirmed a purchase, an option or the clan data.
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/Event/UIEventValues.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Shop/UIEquipShop.h"

namespace
{
using Tag = UITag::Town;
// Passes the server's answers about equipment on to the equipment shop window. Purchases and
// options carry values, which are unpacked by position and handed over in the same order; the clan
// data event carries none that are read and only has the shop refresh its clan requirement.
constexpr UIEventValues::Where kWhere{"jni/../../../Classes/UI/Foundation/Event/Town/UIEvent_Equip.cpp",
                                      "Notify<EquipUIEvent>"};
} // namespace

namespace UIEvent
{

template <>
void Notify<EquipUIEvent>(TownScene*, UIMediatorTown* mediator, EquipUIEvent event, pf::VariantList&& values)
{
    auto* shop = mediator->GetValidUI<UIEquipShop>(Tag::UIEquipShop);
    switch (event)
    {
    case EquipUIEvent::EquipItemBought:
    {
        UIEventValues::CheckCount(values, 5, kWhere, __LINE__);
        std::uint8_t b0 = 0, b1 = 0, b2 = 0, b3 = 0;
        bool flag = false;
        // All five values must be readable, otherwise the shop is not told of the purchase at all.
        if (UIEventValues::ReadAll(values, kWhere, __LINE__, b0, b1, b2, b3, flag))
            shop->OnBuyItemRecvedFromServer(b0, b1, b2, b3, flag);
        break;
    }
    case EquipUIEvent::EquipOptionBought:
    {
        UIEventValues::CheckCount(values, 4, kWhere, __LINE__);
        std::uint8_t hero = 0, part = 0, item = 0, option = 0;
        // The order is hero, part, item, option. All four share one type, so the compiler would
        // not notice a swap.
        if (UIEventValues::ReadAll(values, kWhere, __LINE__, hero, part, item, option))
            shop->OnBuyOptionRecvedFromServer(hero, part, item, option);
        break;
    }
    case EquipUIEvent::ClanDataForEquipShop:
        shop->RefreshReqClanInfo();
        break;
    }
}

} // namespace UIEvent
