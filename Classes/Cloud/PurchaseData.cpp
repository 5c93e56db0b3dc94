#include "Cloud/PurchaseData.h"

#include "Ads/AdManager.h"

namespace Cloud
{
namespace PurchaseData
{
namespace
{
Korvanta::AdManager m_adManager;
pf::Button* m_ADsButton = nullptr;
bool m_isADsButtonClick = false;
} // namespace

Korvanta::AdManager* GetAdManager()
{
    return &m_adManager;
}
pf::Button* GetAdsButton()
{
    return m_ADsButton;
}
void SetAdsButton(pf::Button* button)
{
    m_ADsButton = button;
}
bool GetIsAdsButtonClick()
{
    return m_isADsButtonClick;
}
void SetIsAdsButtonClick(bool click)
{
    m_isADsButtonClick = click;
}

} // namespace PurchaseData
} // namespace Cloud
