/*
 * Puts the guide into a known state by writing GuideSystem's shared values and the unlock table
 * directly. ResetGuide and SetUnlockRows both end by finding the first task again, so that it fits
 * the new state.
 */
#include "support/GuideState.h"

#include "Events/EventMgr.h"
#include "Guide/GuideSystem.h"
#include "Reference/ReferenceManager.h"

namespace testsupport
{

void ResetGuide()
{
    GuideSystem::SetGuideInfo(0, 0, 0);
    GuideSystem::SetGameCount(0);
    GuideSystem::SetGuideEndDate(0);
    GuideSystem::SetEndGameCount(0);
    GuideSystem::SetReturnToTown(false);
    GuideSystem::FindFirstTaskInfo();
}

void SetGuidePackageAvailable(bool available)
{
    // Package 9 being found means the shop table is loaded already; only a table loaded here is
    // released at the end.
    const bool loaded = ReferenceManager::ShopTable.GetShopPackageOriginalData(9) != nullptr;
    if (!loaded)
        ReferenceManager::ShopTable.Initialize();
    const std::int64_t endDate = GuideSystem::GetGuideInfo().llEndDate;
    // The flag is worked out from the end date, so a date 3600 seconds before the server's time,
    // or 0, is lent for the call and the real one put back after it.
    GuideSystem::SetGuideEndDate(available ? EventMgr::getInstance()->GetServerTime() - 3600 : 0);
    GuideSystem::SetPackageAvailable();
    GuideSystem::SetGuideEndDate(endDate);
    if (!loaded)
        ReferenceManager::ShopTable.Release();
}

void SetUnlockRows(const std::vector<StUnlockModeData>& rows,
                   const std::vector<StUnlockModeRewardData>& rewards)
{
    UnlockModeRef& table = ReferenceManager::UnlockMode;
    // The old rows go first, so empty lists leave an empty table, which ClearUnlockRows relies on.
    table.Release();
    // When the allocation fails, its rows are skipped and nothing is reported.
    if (table.AllocUnlockModeReward(sizeof(StUnlockModeRewardData), rewards.size(),
                                    sizeof(StUnlockModeRewardData)))
        for (std::size_t i = 0; i < rewards.size(); ++i)
            table.InsertItem(static_cast<int>(i), rewards[i]);
    if (table.AllocUnlockMode(sizeof(StUnlockModeData), rows.size(), sizeof(StUnlockModeData)))
        for (std::size_t i = 0; i < rows.size(); ++i)
            table.InsertItem(static_cast<int>(i), rows[i]);
    table.MakeGameCountRewardKey();
    GuideSystem::FindFirstTaskInfo();
}

void ClearUnlockRows()
{
    SetUnlockRows({}, {});
}

void ArmFirstClaimStep()
{
    SetUnlockRows({StUnlockModeData{1, 1, 0, 0, 1}});
    GuideSystem::SetGuideInfo(2, 3, 0);
    GuideSystem::SetGameCount(1);
}

} // namespace testsupport
