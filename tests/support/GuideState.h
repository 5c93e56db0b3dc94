// The beginner guide's state for tests: back to a fresh run, the beginner package's flag through the
// shop table, and unlock rows put into the table in memory.
#pragma once

#include "Reference/UnlockModeData.h"

#include <vector>

namespace testsupport
{

// The record zeroed, no end count, no return to the town; the first task found again.
void ResetGuide();
// Recomputes the package flag with shop package 9 (loading the shop table when it is not): on as if
// the guide ended an hour ago, off as if it never ended. The end date stays what it was.
void SetGuidePackageAvailable(bool available);
// Replaces the unlock rows and rewards and finds the first task again.
void SetUnlockRows(const std::vector<StUnlockModeData>& rows,
                   const std::vector<StUnlockModeRewardData>& rewards = {});
// No unlock rows or rewards.
void ClearUnlockRows();
// One unlock row after one game, and the guide at the first claim (stage 2, step 3, one game):
// the next ProceedStep in a town ends the pointing, setting step 0.
void ArmFirstClaimStep();

} // namespace testsupport
