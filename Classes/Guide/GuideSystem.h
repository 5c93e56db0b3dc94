// The beginner guide: its state, the rewards it holds and its steps through the town windows.
#pragma once

#include <cstdint>

namespace GuideSystem
{

// The player's guide record.
struct GuideInfo
{
    std::uint8_t btStage = 0; // 0 none, 1-2 in process, 3 ended
    std::uint8_t btStep = 0;
    std::uint8_t btGameCount = 0;
    std::uint16_t usRewardBits = 0;
    std::int64_t llEndDate = 0; // seconds since 1970
};
GuideInfo GetGuideInfo();
void SetGuideInfo(const GuideInfo& info);
// Whether the beginner package may still be offered.
bool GetPackageAvailable();
void SetPackageAvailable(bool available);

// True while the guide stage is 1 or 2.
bool IsInGuideProcess();
// True for every guide stage but 0.
bool IsNeedGuide();
// True when a guide reward up to the current game count is unclaimed.
bool CheckAnyRewardCanGet();
void SetAnyRewardCanGet(bool canGet);
// Advances the guide by its state and step; counted so that callers can see it happen.
void ProceedStep();
int GetProceedStepCount();
// Back to a guide that has not started.
void Reset();
// The guide's progress as the login result reports it.
void SetGuideInfo(int stage, int step, int rewardBits);
void SetGuideEndDate(long long seconds);
void SetGameCount(int count);
void SetPackageAvailable();
void SetEndGameCount(int count);
int GetGuideStage();
int GetGuideStep();
int GetRewardBits();
long long GetGuideEndDate();
int GetGameCount();
// One more game played within the guide (the count is a byte).
void IncreaseGameCount();
// True when the games played reach a mode-unlock step; at the guide's end count the guide ends.
bool CheckUnlockMode();
// Set when the player asked to go back to the town after the current match.
void SetReturnToTown(bool returnToTown);
bool GetReturnToTown();
int GetEndGameCount();
bool IsPackageAvailable();
// Finds the first guide task unless it is known; there are no guide tasks in this build.
void Init();

// The server granted the guide reward of that id: it is kept as the last one received.
void GetReward(int rewardId);
// The last reward id granted, 0 before any.
int GetLastReward();
// The server's bits of the guide rewards taken.
void SetRewardState(std::uint16_t bits);

} // namespace GuideSystem
