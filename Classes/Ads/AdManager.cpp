#include "Ads/AdManager.h"

#include "pf/Host.h"

namespace Korvanta
{
namespace
{
constexpr const char* kRewardedAdBridge = "KorvantaRewardedAd";
} // namespace

void AdManager::CheckNeedToReloadAd()
{
    pf::HostBridge::Get().CallStaticVoid(kRewardedAdBridge, "CheckNeedToReloadAd", "()V");
}

} // namespace Korvanta
