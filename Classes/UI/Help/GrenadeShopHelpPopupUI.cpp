#include "UI/Help/GrenadeShopHelpPopupUI.h"

#include "UI/Help/ShopHelpParts.h"
#include "UI/Shop/GrenadeStatWidget.h"
#include "UI/Shop/UIEquipShop.h"

void GrenadeShopHelpPopupUI::InitWith(UIEquipShop* shop)
{
    m_pShop = shop;
    m_pStat = dynamic_cast<GrenadeStatWidget*>(ShopHelpParts::Reset(this, shop, kStatPanelTag));
    if (shop != nullptr)
        ShopHelpParts::Build(this, shop, ShopHelpParts::RowsOf(m_pStat), [this] { backButtonCallback(); });
}

void GrenadeShopHelpPopupUI::backButtonCallback()
{
    ShopHelpParts::Close(this, kRegistTag);
}

void GrenadeShopHelpPopupUI::onOpenHelpPopupUI(CommonScene* /*scene*/)
{
    ShopHelpParts::PlayOpenSound();
}
