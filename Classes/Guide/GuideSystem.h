// The beginner guide: its record, the rewards it holds and its steps through the town windows. The
// server owns the progress; the login seeds it, reward claims come back as town message 237 and stage
// changes go out as message 251/1.
#pragma once

#include <cstdint>

namespace GuideSystem
{

// The player's guide record.
struct GuideInfo
{
    std::uint8_t btStage = 0; // 0 none, 1 first normal match, 2 unlocking and rewards, 3 ended
    std::uint8_t btStep = 0;  // 0 idle, 1-3 inside the stage
    std::uint8_t btGameCount = 0;
    std::uint16_t usRewardBits = 0; // one bit per reward key (Util::Get16BitCode)
    std::int64_t llEndDate = 0;     // server seconds at which the guide ended; 0 before
};

// Finds the first task unless it is known; once, at start-up.
void Init();
// The first unlock row with a game count (the first reward); missing keys are skipped.
void FindFirstTaskInfo();
int GetFirstTaskKey();

GuideInfo GetGuideInfo();
void SetGuideInfo(std::uint8_t stage, std::uint8_t step, std::uint16_t rewardState);
void SetGameCount(std::uint8_t count);
void SetGuideStep(std::uint8_t step);
void SetRewardState(std::uint16_t bits);
void SetGuideEndDate(std::int64_t seconds);
void SetEndGameCount(std::uint8_t count);
int GetEndGameCount();
// One more game played within the guide (the count is a byte: 255 + 1 is 0).
void IncreaseGameCount();
// Set when the player is taken back to the town after the current normal match.
void SetReturnToTown(bool returnToTown);
bool GetReturnToTown();

// Stage not 0 (an ended guide still counts).
bool IsNeedGuide();
// Stage 1 or 2.
bool IsInGuideProcess();
// Stage 1, step 3.
bool IsNeedHelpPopup();

// Recomputes whether the beginner package (shop package 9) is on sale; without that package the
// flag keeps its value.
void SetPackageAvailable();
bool GetPackageAvailable();

// True when the game count is that of an unlock row; reaching the end count there ends the guide.
bool CheckUnlockMode();
// True when the row of this game count has a reward not claimed yet; false for a count without a row.
bool CheckAvailableReward(std::uint8_t gameCount);
// True when some game count from 1 to the current one has a reward waiting.
bool CheckAnyRewardCanGet();
void UpdateRewardState(int rewardKey);
// Books the reward record of this key (a row's game count) into the account.
void GetReward(int key);

// Advances the guide by its stage and step (town HUD, play handler, notice close, reward windows).
void ProceedStep();
// The battle start's step: only stage 1, step 3 moves on there.
void ProceedStepAtBattleStart();
// Ends the guide: stage 3; the first time, the end date, the package and the HUD's offers.
void ProceedEndGuide();
// Leaves the guide at once and tells the server.
void SendEndGuide();

namespace Util
{
// The reward bit of a key: 1 for keys up to 1, else 1 << (key - 1) kept to 16 bits.
std::uint16_t Get16BitCode(int key);
// A game count mapped onto the unlock rows' counts (255 past the last or without rows).
std::uint8_t AdjustMatchGameCount(std::uint8_t gameCount);
} // namespace Util

} // namespace GuideSystem
