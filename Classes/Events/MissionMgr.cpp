#include "Events/MissionMgr.h"

#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"

#include <algorithm>

namespace
{
constexpr std::uint8_t kGroupCounts[MissionGroup::kPeriods] = {0, 3, 3, 0};

bool MissionsSwitchedOff()
{
    return EventMgr::getInstance()->IsOpen(EVENT_COMMUNICATION_OFF);
}
} // namespace

void Mission::SetData(std::uint64_t tableSeq, std::uint32_t id, std::uint8_t type, std::uint8_t goal,
                      std::uint8_t reward, std::uint8_t rewardNum, std::uint32_t rewardCount,
                      std::uint8_t period, std::int64_t endTime)
{
    m_ulTableSeq = tableSeq;
    m_uID = id;
    m_uType = type;
    m_usGoal = goal;
    m_btReward = reward;
    m_btRewardNum = rewardNum;
    m_uRewardCount = rewardCount;
    m_btPeriod = period;
    m_llEndTime = endTime;
    m_bActive = true;
}

void Mission::SetCurrentCount(std::uint16_t count)
{
    m_usCurrent = count;
    if (m_usCurrent >= m_usGoal)
        m_bRewardReceived = true;
}

void Mission::addCurrentCount(std::uint16_t n)
{
    if (n == 0 || m_usCurrent == m_usGoal || m_bRewardReceived)
        return;
    m_usCurrent = static_cast<std::uint16_t>(m_usCurrent + n);
    SystemPacketSend::SendChangeMissionCount(Common::GetMyClientData()->uUserSeq, m_ulTableSeq, m_uID,
                                             std::min(m_usCurrent, m_usGoal));
    if (m_usCurrent >= m_usGoal)
    {
        m_usCurrent = m_usGoal;
        if (!m_bRewardReceived)
        {
            PaymentReward();
            m_bRewardReceived = true;
        }
    }
    m_bUpdate = true;
}

void Mission::PaymentReward()
{
    SystemPacketSend::SendMissionClear(Common::GetMyClientData()->uUserSeq, m_btReward,
                                       static_cast<unsigned char>(m_uRewardCount), m_btPeriod);
}

MissionGroup::MissionGroup(const std::uint8_t (&counts)[kPeriods])
{
    std::copy(std::begin(counts), std::end(counts), std::begin(m_btCount));
}

void MissionGroup::Init(std::uint8_t group)
{
    m_btGroup = group;
    for (auto& ids : m_vecCandidates)
        ids.clear();
    // The key map runs in ascending id order.
    for (const auto& entry : ReferenceManager::Mission.GetMissionData().GetMap())
    {
        const StMissionData& row = *entry.second;
        if (row.m_byGroup == group && row.m_byPeriod < kPeriods)
            m_vecCandidates[row.m_byPeriod].push_back(row.m_nID);
    }
    for (std::uint8_t period = 0; period < kPeriods; ++period)
        if (m_btCount[period] != 0)
            m_mapMissions[period].clear();
}

void MissionGroup::AddMission(std::uint32_t id, std::uint64_t tableSeq, std::uint16_t currentCount,
                              std::int64_t endTime)
{
    const StMissionData* row = ReferenceManager::Mission.GetMissionData().GetData(static_cast<int>(id));
    if (row == nullptr)
        return;
    Mission mission;
    mission.SetData(tableSeq, row->m_nID, row->m_byType, row->m_byTargetCount, row->m_byRewardKind,
                    static_cast<std::uint8_t>(row->m_wRewardNumber), row->m_nRewardCount, row->m_byPeriod,
                    endTime);
    mission.SetCurrentCount(currentCount);
    m_mapMissions[row->m_byPeriod].push_back(mission);
}

std::vector<Mission>& MissionGroup::GetMissionListByPeriod(std::uint8_t period)
{
    return m_mapMissions[period];
}

std::uint8_t MissionGroup::GetMissionCountByPeriod(std::uint8_t period) const
{
    return period < kPeriods ? m_btCount[period] : 0;
}

void MissionGroup::SetMissionCount(std::uint8_t period, std::uint8_t count)
{
    if (period < kPeriods)
        m_btCount[period] = count;
}

std::int64_t MissionGroup::GetEndTimeByPeriod(std::uint8_t period) const
{
    return period < kPeriods ? m_llEndTime[period] : 0;
}

void MissionGroup::SetEndTime(std::int64_t time, std::uint8_t period)
{
    if (period < kPeriods)
        m_llEndTime[period] = time;
}

void MissionGroup::ResetMissionbyPeriod()
{
    // Drawing replacement rows comes with the pass window's mission popup; until then the server's
    // lists stand as they arrived.
}

void MissionGroup::OccurEvent(std::uint32_t type, std::uint16_t amount)
{
    const std::int64_t now = EventMgr::getInstance()->GetServerTime();
    for (std::uint8_t period = 0; period < kPeriods; ++period)
    {
        auto it = m_mapMissions.find(period);
        if (it == m_mapMissions.end())
            continue;
        for (Mission& mission : it->second)
            if (mission.GetEndTime() >= now && (mission.GetType() & 0xFF) == (type & 0xFF) &&
                mission.IsActive())
                mission.addCurrentCount(amount);
    }
}

MissionMgr* MissionMgr::s_inst = nullptr;

MissionMgr* MissionMgr::GetInstance()
{
    if (s_inst == nullptr)
    {
        s_inst = new MissionMgr();
        s_inst->CreateMissionGroup();
    }
    return s_inst;
}

void MissionMgr::Release()
{
    delete s_inst;
    s_inst = nullptr;
}

void MissionMgr::LoadMission(int group)
{
    if (group == 0)
        ++m_iLoads;
}

void MissionMgr::CreateMissionGroup()
{
    if (MissionsSwitchedOff())
        return;
    MissionGroup group(kGroupCounts);
    group.Init(0);
    m_mapGroups[0] = std::move(group);
}

MissionGroup* MissionMgr::GetMissions(std::uint8_t group)
{
    if (MissionsSwitchedOff())
        return nullptr;
    if (m_mapGroups.empty())
        CreateMissionGroup();
    auto it = m_mapGroups.find(group);
    return it == m_mapGroups.end() ? nullptr : &it->second;
}

void MissionMgr::OccurEvent(std::uint32_t type, std::uint16_t amount)
{
    if (MissionsSwitchedOff())
        return;
    for (auto& entry : m_mapGroups)
        entry.second.OccurEvent(type, amount);
}

void MissionMgr::CallMissionUpdateUI(pf::SceneNode*) {}
