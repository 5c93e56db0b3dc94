/*
 * Holds the running season's pass rewards beside the player's own progress and works out whether a
 * step can be claimed. The season side is copied from the pass table, the player side arrives as a
 * record from the server, and the two meet by pass type and step number. A season reset reloads
 * the first and lets a new record in for the second. A pass has at most 20 steps, one for every 4
 * clears, which matches the cap of 80.
 */
#include "Events/PassMgr.h"

#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"

#include <algorithm>

PassMgr* PassMgr::s_inst = nullptr;

namespace
{
PassSeasonData HeaderOf(const StPassData& pass)
{
    PassSeasonData header;
    header.usSeason = static_cast<std::uint16_t>(pass.m_nSeason);
    header.usStartYear = pass.m_wStartYear;
    header.btStartMonth = pass.m_byStartMonth;
    header.btStartDay = pass.m_byStartDay;
    return header;
}
} // namespace

PassMgr* PassMgr::GetInstance()
{
    if (s_inst == nullptr)
        s_inst = new PassMgr();
    // A call made before the pass table has a current basic season leaves the flag false, so a
    // later call fills the same instance.
    if (!s_inst->m_bInitialized)
        s_inst->m_bInitialized = s_inst->Initialize();
    return s_inst;
}

bool PassMgr::Initialize()
{
    const PassRef& table = ReferenceManager::Pass;
    const StPassData* basic = table.GetCurrentSeasonData(PASS_TYPE_BASIC);
    if (basic == nullptr)
        return false;
    m_mapRewardEquip.clear();
    m_vecReward.assign(3, {});
    for (std::uint8_t type = PASS_TYPE_BASIC; type <= PASS_TYPE_HERO; ++type)
    {
        const StPassData* pass = table.GetCurrentSeasonData(static_cast<ePassType>(type));
        // A track without a season keeps its empty list, so the reward lists can still be indexed
        // by pass type.
        if (pass == nullptr)
            continue;
        if (type == PASS_TYPE_BASIC)
            m_basicSeason = HeaderOf(*pass);
        else if (type == PASS_TYPE_HERO)
            m_heroSeason = HeaderOf(*pass);
        const int count = std::min(std::max(pass->m_nRewardCount, 0), 20);
        for (int step = 0; step < count; ++step)
        {
            const StPassRewardData& reward = pass->m_astReward[step];
            m_vecReward[type].push_back({static_cast<std::uint8_t>(step), reward.m_byRewardType,
                                         static_cast<std::uint32_t>(reward.m_nRewardValue), reward.m_wCount});
            // Only rewards that are not money enter the lookup that IsCurrentSeasonItem reads.
            // Both sides cut the number to a byte, so 300 is stored and sought as 44.
            if (!PassRef::IsRewardMoney(static_cast<KVPassRewardType>(reward.m_byRewardType)))
                InsertRewardEquipList(reward.m_byRewardType,
                                      static_cast<std::uint8_t>(reward.m_nRewardValue));
        }
    }
    // Midnight of the start date at UTC+9, the game server's zone, whatever the device's zone.
    m_llSeasonEndTime = PassRef::GetSeasonEndTime(*basic);
    return true;
}

void PassMgr::ResetSeasonData()
{
    m_bInitialized = Initialize();
    // Initialize returns before changing anything when it fails, so the old headers and steps have
    // to be emptied here.
    if (!m_bInitialized)
    {
        m_basicSeason = PassSeasonData{};
        m_heroSeason = PassSeasonData{};
        m_vecReward.assign(3, {});
    }
    // Lets the next request go out and the next record in; until then the old record stays
    // readable.
    m_bReceived = false;
    m_bNeedUpdateUI = true;
}

const PassSeasonData& PassMgr::GetSeasonData(std::uint8_t type) const
{
    return type == PASS_TYPE_HERO ? m_heroSeason : m_basicSeason;
}

bool PassMgr::IsCurrentSeasonItem(std::uint8_t type, std::uint32_t number) const
{
    auto it = m_mapRewardEquip.find(type);
    return it != m_mapRewardEquip.end() && it->second.count(static_cast<std::uint8_t>(number)) != 0;
}

void PassMgr::InsertRewardEquipList(std::uint8_t type, std::uint8_t number)
{
    m_mapRewardEquip[type].insert(number);
}

void PassMgr::Release()
{
    delete s_inst;
    s_inst = nullptr;
}

void PassMgr::SendReqUserPassInfo(unsigned int user)
{
    if (!m_bReceived)
        SystemPacketSend::SendReqUserPassData(user);
}

void PassMgr::SetUserPassInfo(const UserPassInfo& info)
{
    // A repeated answer must not overwrite clears and claims counted locally since the first one.
    if (m_bReceived)
        return;
    m_userPassInfo = info;
    m_bReceived = true;
}

void PassMgr::SetRewardState(std::uint8_t type, std::uint32_t bits)
{
    if (type <= PASS_TYPE_HERO)
        m_userPassInfo.dwRewardBits[type] = bits;
}

bool PassMgr::GetRewardState(std::uint8_t type, int step) const
{
    // Shifting a 32-bit value by 32 or more is undefined, hence the step limit. Bits of 5 mean
    // steps 0 and 2 are claimed.
    if (type > PASS_TYPE_HERO || step < 0 || step >= 32)
        return false;
    return (m_userPassInfo.dwRewardBits[type] >> step) & 1u;
}

void PassMgr::IncreaseClearCount(int n)
{
    // Saturates before the cap: a large mission reward must not wrap past a byte to a small count.
    const int count = std::clamp(static_cast<int>(m_userPassInfo.btClearCount) + n, 0, 255);
    m_userPassInfo.btClearCount = static_cast<std::uint8_t>(count > kMaxClearCount ? kMaxClearCount : count);
}

std::uint8_t PassMgr::GetRewardCount(std::uint8_t type)
{
    const StPassData* pass = ReferenceManager::Pass.GetCurrentSeasonData(static_cast<ePassType>(type));
    if (!pass || pass->m_nRewardCount <= 0)
        return 0;
    return static_cast<std::uint8_t>(pass->m_nRewardCount > 20 ? 20 : pass->m_nRewardCount);
}

bool PassMgr::IsGetItem()
{
    if (m_userPassInfo.btClearCount > kMaxClearCount)
        m_userPassInfo.btClearCount = kMaxClearCount;
    const int clears = m_userPassInfo.btClearCount;
    // The VIP pass follows the basic pass's steps.
    const int counts[3] = {GetRewardCount(PASS_TYPE_BASIC), GetRewardCount(PASS_TYPE_BASIC),
                           GetRewardCount(PASS_TYPE_HERO)};
    // Step s opens at 4 * (s + 1) clears: with 10 clears steps 0 and 1 are tested (4 and 8), and
    // step 2 at 12 ends the loop.
    for (std::uint8_t type = PASS_TYPE_BASIC; type <= PASS_TYPE_HERO; ++type)
        for (int step = 0; step < counts[type] && 4 * (step + 1) <= clears; ++step)
            if (!GetRewardState(type, step))
                return true;
    return false;
}
