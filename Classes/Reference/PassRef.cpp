/*
 * Works out which pass season is current and finds the records of its tracks. After Initialize,
 * either SetServerSeason or SettingCurrentSeason picks a basic record and hands it to MakeCurrent,
 * which sets the current and hero seasons and raises isSeasonSetting. GetCurrentSeasonData gives
 * null until that flag is up. SettingHeroSeason moves the hero season alone and leaves the flag as
 * it is.
 */
#include "Reference/PassRef.h"

#include <iterator>

// Shared by all PassRef objects and not reset by Release. A failed SettingCurrentSeason clears it,
// while a failed SetServerSeason leaves it alone.
bool isSeasonSetting = false;

namespace
{

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kServerZoneOffset = 9 * 3600;
constexpr int kPassKindBasic = PASS_TYPE_BASIC + 1;
constexpr int kPassKindHero = PASS_TYPE_HERO + 1;

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar; the day may run past its month.
std::int64_t DaysFromCivil(std::int64_t y, int m, std::int64_t d)
{
    // The year is counted from March, so that a leap day falls at its end; January and February
    // belong to the year before.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the era is 4 and doe is 135080, so 584388 + 135080 - 719468 gives day 0.
    return era * 146097 + doe - 719468;
}

} // namespace

bool PassRef::Initialize()
{
    return m_csvPass.LoadCSV(kFileName);
}

void PassRef::Release()
{
    m_csvPass.Clear();
}

std::int64_t PassRef::ServerDateToTime(int year, int month, int day)
{
    // Month 0 is December of the year before, month 13 January of the next, as mktime would roll them.
    const std::int64_t m0 = static_cast<std::int64_t>(month) - 1;
    // Rounds down for negative values, where plain division rounds towards zero: month 0 gives m0
    // = -1, a shift of -1 and m = 12.
    const std::int64_t yearShift = m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
    const int m = static_cast<int>(m0 - yearShift * 12) + 1;
    // Midnight in UTC+9 comes nine hours before midnight UTC, so 1970-01-01 gives -32400.
    return DaysFromCivil(year + yearShift, m, day) * kSecondsPerDay - kServerZoneOffset;
}

std::int64_t PassRef::GetSeasonStartTime(const StPassData& pass)
{
    return ServerDateToTime(pass.m_wStartYear, pass.m_byStartMonth, pass.m_byStartDay);
}

std::int64_t PassRef::GetSeasonEndTime(const StPassData& pass)
{
    return GetSeasonStartTime(pass) + static_cast<std::int64_t>(pass.m_nDays) * kSecondsPerDay;
}

bool PassRef::IsInSeason(const StPassData& pass, std::int64_t time)
{
    return GetSeasonStartTime(pass) < time && time < GetSeasonEndTime(pass);
}

const StPassData* PassRef::FindRecord(int season, int passKind) const
{
    for (const auto& entry : m_csvPass.GetMap())
        if (entry.second->m_nSeason == season && entry.second->m_nPassKind == passKind)
            return entry.second;
    return nullptr;
}

void PassRef::MakeCurrent(PassTable::KeyMap::const_iterator basic)
{
    const auto& map = m_csvPass.GetMap();
    m_nCurrentSeason = basic->second->m_nSeason;
    // The hero record follows the basic and VIP ones; past the end of the table the hero season stays.
    auto hero = basic;
    // The && stops at the first increment that reaches the end, because advancing an end iterator
    // is undefined.
    if (++hero != map.end() && ++hero != map.end())
        m_nHeroSeason = hero->second->m_nSeason;
    isSeasonSetting = true;
}

bool PassRef::SetServerSeason(std::uint32_t season)
{
    // Stored even when no basic record matches; the current season then stays as it was.
    m_nServerSeason = static_cast<int>(season);
    const auto& map = m_csvPass.GetMap();
    for (auto it = map.begin(); it != map.end(); ++it)
    {
        if (it->second->m_nSeason == m_nServerSeason && it->second->m_nPassKind == kPassKindBasic)
        {
            MakeCurrent(it);
            return true;
        }
    }
    return false;
}

bool PassRef::SettingCurrentSeason(std::int64_t time)
{
    const auto& map = m_csvPass.GetMap();
    for (auto it = map.begin(); it != map.end(); ++it)
    {
        if (it->second->m_nPassKind == kPassKindBasic && IsInSeason(*it->second, time))
        {
            MakeCurrent(it);
            return true;
        }
    }
    // The hero season keeps its value, but with the flag down GetCurrentSeasonData gives null for
    // it too.
    m_nCurrentSeason = 0;
    isSeasonSetting = false;
    return false;
}

bool PassRef::SettingHeroSeason(std::int64_t time)
{
    for (const auto& entry : m_csvPass.GetMap())
    {
        const StPassData& pass = *entry.second;
        if (pass.m_nPassKind == kPassKindHero && IsInSeason(pass, time))
        {
            m_nHeroSeason = pass.m_nSeason;
            return true;
        }
        // Relies on start times not falling as ids rise: a record of any kind that starts after
        // the time ends the search.
        if (GetSeasonStartTime(pass) > time)
            return false;
    }
    return false;
}

const StPassData* PassRef::GetCurrentSeasonData(ePassType type) const
{
    if (!isSeasonSetting)
        return nullptr;
    const int season = type == PASS_TYPE_HERO ? m_nHeroSeason : m_nCurrentSeason;
    return FindRecord(season, static_cast<int>(type) + 1);
}

int PassRef::CheckEndTime(std::int64_t time) const
{
    // The basic track stands for the whole season. It is also null while no season is set, which
    // gives 1 as well.
    const StPassData* basic = GetCurrentSeasonData(PASS_TYPE_BASIC);
    if (basic == nullptr)
        return 1;
    return GetSeasonEndTime(*basic) < time ? 2 : 0;
}

bool PassRef::IsRewardItem(KVPassRewardType type)
{
    // Works by exclusion, so spray, emoticon and motion count as items, while type 5 is neither
    // item nor money.
    return type != PASS_REWARD_ITEM_TYPE5 && type != PASS_REWARD_GOLD && type != PASS_REWARD_DIA;
}

bool PassRef::IsRewardMoney(KVPassRewardType type)
{
    return type == PASS_REWARD_GOLD || type == PASS_REWARD_DIA;
}
