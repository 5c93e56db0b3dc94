// The rewarded-ad state and the lobby's ads button.
#pragma once

namespace pf
{
class Button;
}
namespace Korvanta
{
class AdManager;
}

namespace Cloud
{
namespace PurchaseData
{

Korvanta::AdManager* GetAdManager();
pf::Button* GetAdsButton();
void SetAdsButton(pf::Button* button);
bool GetIsAdsButtonClick();
void SetIsAdsButtonClick(bool click);

} // namespace PurchaseData
} // namespace Cloud
