#include "Guide/GuideSystem.h"

#include "Reference/ReferenceManager.h"

namespace GuideSystem
{
namespace
{
bool s_bRewardCanGet = false;
int s_iProceedCount = 0;
bool s_bReturnToTown = false;
int s_iLastReward = 0;
void ResetProgress();
} // namespace

bool CheckAnyRewardCanGet()
{
    return s_bRewardCanGet;
}

void SetAnyRewardCanGet(bool canGet)
{
    s_bRewardCanGet = canGet;
}

void ProceedStep()
{
    ++s_iProceedCount;
}

int GetProceedStepCount()
{
    return s_iProceedCount;
}

void Reset()
{
    s_bRewardCanGet = false;
    s_iProceedCount = 0;
    s_bReturnToTown = false;
    s_iLastReward = 0;
    ResetProgress();
}

void Init() {}

} // namespace GuideSystem

namespace GuideSystem
{
namespace
{
struct Progress
{
    int stage = 0;
    int step = 0;
    int rewardBits = 0;
    long long endDate = 0;
    int games = 0;
    int endGames = 0;
    bool package = false;
} g_progress;
} // namespace

namespace
{
void ResetProgress()
{
    g_progress = Progress();
}
} // namespace

// The record and the login's progress are one store: the login writes the progress, and the
// profile panel and the limited offers read the record.
GuideInfo GetGuideInfo()
{
    GuideInfo info;
    info.btStage = static_cast<std::uint8_t>(g_progress.stage);
    info.btStep = static_cast<std::uint8_t>(g_progress.step);
    info.btGameCount = static_cast<std::uint8_t>(g_progress.games);
    info.usRewardBits = static_cast<std::uint16_t>(g_progress.rewardBits);
    info.llEndDate = g_progress.endDate;
    return info;
}

void SetGuideInfo(const GuideInfo& info)
{
    g_progress.stage = info.btStage;
    g_progress.step = info.btStep;
    g_progress.games = info.btGameCount;
    g_progress.rewardBits = info.usRewardBits;
    g_progress.endDate = info.llEndDate;
}

bool GetPackageAvailable()
{
    return g_progress.package;
}

void SetPackageAvailable(bool available)
{
    g_progress.package = available;
}

void SetGuideInfo(int stage, int step, int rewardBits)
{
    g_progress.stage = stage;
    g_progress.step = step;
    g_progress.rewardBits = rewardBits;
}
void SetGuideEndDate(long long seconds)
{
    g_progress.endDate = seconds;
}
void SetGameCount(int count)
{
    g_progress.games = count;
}
void SetPackageAvailable()
{
    g_progress.package = true;
}
void SetEndGameCount(int count)
{
    g_progress.endGames = count;
}
int GetGuideStage()
{
    return g_progress.stage;
}
int GetGuideStep()
{
    return g_progress.step;
}
int GetRewardBits()
{
    return g_progress.rewardBits;
}
long long GetGuideEndDate()
{
    return g_progress.endDate;
}
int GetGameCount()
{
    return g_progress.games;
}
void IncreaseGameCount()
{
    g_progress.games = (g_progress.games + 1) & 0xFF;
}
void SetReturnToTown(bool returnToTown)
{
    s_bReturnToTown = returnToTown;
}
bool GetReturnToTown()
{
    return s_bReturnToTown;
}
int GetEndGameCount()
{
    return g_progress.endGames;
}
bool IsPackageAvailable()
{
    return g_progress.package;
}

// Both read the stage the login stores: an ended guide (3) still counts as needed.
bool IsNeedGuide()
{
    return g_progress.stage != 0;
}

bool IsInGuideProcess()
{
    return g_progress.stage == 1 || g_progress.stage == 2;
}
} // namespace GuideSystem

namespace GuideSystem
{
namespace
{
constexpr int kGuideEnded = 3;
} // namespace

bool CheckUnlockMode()
{
    const int games = GetGameCount();
    const bool unlocked = ReferenceManager::UnlockMode.GetRewardKey(static_cast<std::uint8_t>(games)) != 0;
    if (GetEndGameCount() > 0 && games >= GetEndGameCount())
    {
        g_progress.stage = kGuideEnded;
    }
    return unlocked;
}
} // namespace GuideSystem

namespace GuideSystem
{
void GetReward(int rewardId)
{
    s_iLastReward = rewardId;
}

int GetLastReward()
{
    return s_iLastReward;
}

void SetRewardState(std::uint16_t bits)
{
    g_progress.rewardBits = bits;
}
} // namespace GuideSystem
