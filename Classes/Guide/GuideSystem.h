// The beginner guide: its state, the rewards it holds and its steps through the town windows.
#pragma once

namespace GuideSystem
{

// 0 not started or ended, 1 and 2 running.
int GetGuideState();
void SetGuideState(int state);
// True while the state is 1 or 2.
bool IsInGuideProcess();
// True while the beginner guide runs.
bool IsNeedGuide();
// True when a guide reward up to the current game count is unclaimed.
bool CheckAnyRewardCanGet();
void SetAnyRewardCanGet(bool canGet);
// Advances the guide by its state and step; counted so that callers can see it happen.
void ProceedStep();
int GetProceedStepCount();
// Back to a guide that has not started.
void Reset();
// Finds the first guide task unless it is known; there are no guide tasks in this build.
void Init();

} // namespace GuideSystem
