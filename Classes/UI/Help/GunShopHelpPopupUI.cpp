#include "UI/Help/GunShopHelpPopupUI.h"

#include "UI/Help/ShopHelpParts.h"
#include "UI/Shop/GunStatWidget.h"
#include "UI/Shop/UIEquipShop.h"

void GunShopHelpPopupUI::InitWith(UIEquipShop* shop)
{
    m_pShop = shop;
    m_pStat = dynamic_cast<GunStatWidget*>(ShopHelpParts::Reset(this, shop, kStatPanelTag));
    if (shop != nullptr)
        ShopHelpParts::Build(this, shop, ShopHelpParts::RowsOf(m_pStat), [this] { backButtonCallback(); });
}

void GunShopHelpPopupUI::backButtonCallback()
{
    ShopHelpParts::Close(this, kRegistTag);
}

void GunShopHelpPopupUI::onOpenHelpPopupUI(CommonScene* /*scene*/)
{
    ShopHelpParts::PlayOpenSound();
}
