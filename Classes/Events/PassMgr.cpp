#include "Events/PassMgr.h"

#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"

PassMgr* PassMgr::s_inst = nullptr;

PassMgr* PassMgr::GetInstance()
{
    if (s_inst == nullptr)
        s_inst = new PassMgr();
    return s_inst;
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
    if (type > PASS_TYPE_HERO || step < 0 || step >= 32)
        return false;
    return (m_userPassInfo.dwRewardBits[type] >> step) & 1u;
}

void PassMgr::IncreaseClearCount(int n)
{
    const auto count = static_cast<std::uint8_t>(m_userPassInfo.btClearCount + n);
    m_userPassInfo.btClearCount = count > kMaxClearCount ? kMaxClearCount : count;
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
    for (std::uint8_t type = PASS_TYPE_BASIC; type <= PASS_TYPE_HERO; ++type)
        for (int step = 0; step < counts[type] && 4 * (step + 1) <= clears; ++step)
            if (!GetRewardState(type, step))
                return true;
    return false;
}
