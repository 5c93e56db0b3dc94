#include "Guide/GuideSystem.h"

namespace GuideSystem
{
namespace
{
int s_iState = 0;
bool s_bRewardCanGet = false;
int s_iProceedCount = 0;
GuideInfo s_guideInfo;
bool s_bPackageAvailable = false;
} // namespace

GuideInfo GetGuideInfo()
{
    return s_guideInfo;
}

void SetGuideInfo(const GuideInfo& info)
{
    s_guideInfo = info;
}

bool GetPackageAvailable()
{
    return s_bPackageAvailable;
}

void SetPackageAvailable(bool available)
{
    s_bPackageAvailable = available;
}

int GetGuideState()
{
    return s_iState;
}

void SetGuideState(int state)
{
    s_iState = state;
}

bool IsInGuideProcess()
{
    return s_iState == 1 || s_iState == 2;
}

bool IsNeedGuide()
{
    return IsInGuideProcess();
}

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
    s_iState = 0;
    s_bRewardCanGet = false;
    s_iProceedCount = 0;
    s_guideInfo = GuideInfo();
    s_bPackageAvailable = false;
}

void Init() {}

} // namespace GuideSystem
