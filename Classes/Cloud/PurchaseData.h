// The rewarded-ad state and the lobby's ads button.
#pragma once

#include "Cloud/ScreenNodes.h"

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
class StoreValues;

namespace PurchaseData
{

// Forgets the stored nodes of the set (see Cloud::ForgetNodesOf).
void ForgetNodes(const NodeSet& nodes);

Korvanta::AdManager* GetAdManager();
pf::Button* GetAdsButton();
void SetAdsButton(pf::Button* button);
bool GetIsAdsButtonClick();
void SetIsAdsButtonClick(bool click);

// Every value back to its start value, as a new process has it. For tests.
void ResetForTest();
// Every value ResetForTest restores, by name. For tests.
void ListValuesForTest(StoreValues& values);

} // namespace PurchaseData
} // namespace Cloud
