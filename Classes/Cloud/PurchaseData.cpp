#include "Cloud/PurchaseData.h"

#include "Ads/AdManager.h"
#include "Cloud/StoreValues.h"

#include "pf/Widgets.h"

#include <algorithm>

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

void ForgetNodes(const NodeSet& nodes)
{
    ForgetIfIn(nodes, m_ADsButton);
}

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

// The start values a new process has.
void ResetForTest()
{
    m_adManager.ResetForTest();
    m_ADsButton = nullptr;
    m_isADsButtonClick = false;
}

// Each value ResetForTest restores: the two are edited together.
void ListValuesForTest(StoreValues& values)
{
    m_adManager.ListValuesForTest(values, "m_adManager");
    values.Add("m_ADsButton", m_ADsButton);
    values.Add("m_isADsButtonClick", m_isADsButtonClick);
}

} // namespace PurchaseData
} // namespace Cloud
