#include "Ranking/LeagueMatchUtil.h"

#include "Reference/ReferenceManager.h"

namespace
{
constexpr int kFirstRegionText = 275;
constexpr std::uint8_t kRegionCount = 5;
} // namespace

namespace LeagueMatchUtil
{

std::string RegionToLanguage(std::uint8_t region)
{
    if (region < 1 || region > kRegionCount)
        return std::string();
    const char* text = ReferenceManager::Language.GetString(kFirstRegionText + region - 1);
    return text ? std::string(text) : std::string();
}

} // namespace LeagueMatchUtil
