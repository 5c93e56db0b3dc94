/*
 * Counts play events toward mission goals and asks the server to load, advance, reward and renew
 * missions. MissionMgr passes an event to its groups, a group picks the running missions of that
 * type from its lists by period, and the mission reports its new count and, at the goal, its
 * completion. A changed mission carries an update mark until CallMissionUpdateUI turns it into a
 * banner. End times are compared with EventMgr's server time, and while the
 * EVENT_COMMUNICATION_OFF event is open, loading, group creation, counting and banners all stand
 * still.
 */
#include "Events/MissionMgr.h"

#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <set>

namespace
{
// Indexed by period: three missions each for periods 1 and 2, none for 0 and 3. The load request
// sends these counts to the server.
constexpr std::uint8_t kGroupCounts[MissionGroup::kPeriods] = {0, 3, 3, 0};

constexpr const char* kIconAtlas = "ui13_a8.pvr.ccz";
constexpr const char* kBannerAtlas = "ui_a8.pvr.ccz";
constexpr const char* kBannerFont = "fonts/ArchivoBlack-Regular.ttf";
const pf::Rect2 kIconFrame(420, 780, 100, 100);
const pf::Rect2 kBannerRect(32, 140, 32, 32);
constexpr float kBannerStep = 50.0f;

struct TypeLook
{
    int text;
    pf::Rect2 icon;
};
// Types 1-6.
const TypeLook kTypes[] = {
    {391, {160, 0, 80, 80}}, {392, {80, 0, 80, 80}},  {393, {240, 0, 80, 80}},
    {394, {320, 0, 80, 80}}, {395, {400, 0, 80, 80}}, {396, {480, 0, 80, 80}},
};

const TypeLook* LookOf(std::uint32_t type)
{
    // Types start at 1, so type 1 is entry 0; 0 and 7 have no look and give null.
    return type >= 1 && type <= 6 ? &kTypes[type - 1] : nullptr;
}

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
    // A mission loaded at its goal is taken as already rewarded, so addCurrentCount will not
    // report it as complete again. Nothing is sent from here.
    if (m_usCurrent >= m_usGoal)
        m_bRewardReceived = true;
}

void Mission::addCurrentCount(std::uint16_t n)
{
    // A finished mission ignores further events and sends no more messages.
    if (n == 0 || m_usCurrent == m_usGoal || m_bRewardReceived)
        return;
    m_usCurrent = static_cast<std::uint16_t>(m_usCurrent + n);
    // The server gets the capped count before the completion message. With a goal of 5, a count of
    // 4 and 3 more, the sum is 7, but 5 is sent and then stored.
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
    // Set for any progress, not just completion, so partial steps also get a banner.
    m_bUpdate = true;
}

void Mission::PaymentReward()
{
    // Asks the server for the reward; the local account data is not touched here.
    SystemPacketSend::SendMissionClear(Common::GetMyClientData()->uUserSeq, m_btReward,
                                       static_cast<unsigned char>(m_uRewardCount), m_btPeriod);
}

std::string Mission::GetTypeText() const
{
    const TypeLook* look = LookOf(m_uType);
    if (look == nullptr)
        return {};
    const char* text = ReferenceManager::Language.GetString(look->text);
    // A std::string must not be built from null, so a missing text becomes an empty one.
    return text ? text : "";
}

void Mission::GetTypeIcon(pf::ImageNode* sprite) const
{
    if (const TypeLook* look = LookOf(m_uType); look != nullptr && sprite != nullptr)
        sprite->setTextureRect(look->icon);
}

void Mission::CallMissionStateUI(int index, pf::SceneNode* node)
{
    if (!m_bUpdate || node == nullptr)
        return;
    pf::NineSliceImage* banner = pf::NineSliceImage::create(kBannerAtlas, kBannerRect);
    // Falls back to an image without the atlas, so the icon, the count and the timed removal still
    // have a banner to work on.
    if (!banner)
        banner = pf::NineSliceImage::create();
    banner->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    banner->setContentSize(pf::Extent2(150, 80));
    // In an area of 600 by 400, the banner with index 2 is placed at x 450 and y 200 - 100 = 100.
    const pf::Extent2 area = node->getContentSize();
    // Right-middle on the node's right-middle, then a row down per index.
    banner->setPosition(pf::Float2(area.width - 150.0f, area.height * 0.5f - kBannerStep * index));
    banner->setColor(pf::Rgb8::TORMO);
    banner->setOpacity(0);
    node->addChild(banner);

    pf::ImageNode* icon = pf::ImageNode::create(kIconAtlas, kIconFrame);
    if (!icon)
        icon = pf::ImageNode::create();
    GetTypeIcon(icon);
    icon->setScale(0.5f);
    icon->setContentSize(pf::Extent2(90, 90));
    icon->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    icon->setPosition(pf::Float2(0.0f, 40.0f));
    banner->addChild(icon);

    char text[32];
    std::snprintf(text, sizeof text, "( %02d/ %02d )", GetCurrentCount(), GetCount());
    if (pf::Label* count = pf::Label::createWithTTF(text, kBannerFont, 16.0f))
    {
        count->setAlignment(pf::TextHAlignment::Center, pf::TextVAlignment::Center);
        count->setColor(pf::Rgb8::TORMO);
        count->setAnchorPoint(pf::Float2(0.0f, 0.5f));
        const pf::Rect2 box = icon->getBoundingBox();
        count->setPosition(pf::Float2(box.maxX(), box.midY()));
        banner->addChild(count);
    }

    const float y = banner->getPositionY();
    // The first move ends where the banner already stands, so it rests there for 3 + 10 seconds,
    // slides to the right edge in 1 second and removes itself with its children.
    banner->runAction(pf::Sequence::create(
        {pf::MoveTo::create(3.0f, pf::Float2(area.width - 150.0f, y)), pf::Delay::create(10.0f),
         pf::MoveTo::create(1.0f, pf::Float2(area.width, y)), pf::RemoveSelf::create()}));
    // Cleared once the banner is built, so the same progress is not shown twice.
    m_bUpdate = false;
}

// Taking the array by reference to its exact size makes a list of another length fail to compile.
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
        // Rows with a period outside the array are left out, which keeps the index below in range.
        if (row.m_byGroup == group && row.m_byPeriod < kPeriods)
            m_vecCandidates[row.m_byPeriod].push_back(row.m_nID);
    }
    // Empties the lists of periods that have a count; a period with count 0 keeps what it holds.
    for (std::uint8_t period = 0; period < kPeriods; ++period)
        if (m_btCount[period] != 0)
            m_mapMissions[period].clear();
}

void MissionGroup::AddMissoin(const Mission& mission)
{
    m_mapMissions[mission.GetPeriod()].push_back(mission);
}

void MissionGroup::AddMission(std::uint32_t id, std::uint64_t tableSeq, std::uint16_t currentCount,
                              std::int64_t endTime)
{
    const StMissionData* row = ReferenceManager::Mission.GetMissionData().GetData(static_cast<int>(id));
    // An id missing from the mission table is dropped without a trace.
    if (row == nullptr)
        return;
    Mission mission;
    mission.SetData(tableSeq, row->m_nID, row->m_byType, row->m_byTargetCount, row->m_byRewardKind,
                    static_cast<std::uint8_t>(row->m_wRewardNumber), row->m_nRewardCount, row->m_byPeriod,
                    endTime);
    // Has to follow SetData, because the count is compared with the goal set there.
    mission.SetCurrentCount(currentCount);
    m_mapMissions[row->m_byPeriod].push_back(mission);
}

std::vector<Mission>& MissionGroup::GetMissionListByPeriod(std::uint8_t period)
{
    // Looking up an unseen period creates its empty list, so the reference is valid for any value.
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
    const std::int64_t now = EventMgr::getInstance()->GetServerTime();
    for (std::uint8_t period = 0; period < kPeriods; ++period)
    {
        const std::vector<Mission>& list = GetMissionListByPeriod(period);
        // One expired mission renews the whole period. A mission whose end time equals now is not
        // expired yet, which matches the test in OccurEvent.
        const bool expired =
            std::any_of(list.begin(), list.end(), [now](const Mission& m) { return m.GetEndTime() < now; });
        if (!expired)
            continue;
        const std::vector<std::uint32_t>& candidates = m_vecCandidates[period];
        std::set<unsigned int> drawn;
        if (!candidates.empty())
        {
            std::uniform_int_distribution<std::size_t> pick(0, candidates.size() - 1);
            // The set ignores repeated draws, so the loop runs until enough different ids are in.
            // The second bound ends it when candidates are few: 3 missions with 2 candidates draw
            // 2 ids. It relies on the candidate ids being distinct.
            while (drawn.size() < list.size() && drawn.size() < candidates.size())
                drawn.insert(candidates[pick(pf::Random::Get().Shared())]);
        }
        // Sent even with an empty draw. The local list is not changed here, so another call before
        // new missions arrive sends the request again.
        SystemPacketSend::SendMissionResetbyPeriod(Common::GetMyClientData()->uUserSeq, m_btGroup, period,
                                                   static_cast<unsigned long>(m_llEndTime[period]), drawn);
    }
}

void MissionGroup::ReqMissionInfoToServer()
{
    unsigned char counts[kPeriods];
    std::copy(std::begin(m_btCount), std::end(m_btCount), std::begin(counts));
    SystemPacketSend::SendMissionLoad(Common::GetMyClientData()->uUserSeq, 0, kPeriods, counts);
}

void MissionGroup::CallMissionUpdateUI(int& index, pf::SceneNode* node)
{
    // Period order, so the banners stand in the order the popup lists the missions.
    for (std::uint8_t period = 0; period < kPeriods; ++period)
    {
        // Uses find instead of GetMissionListByPeriod, so drawing does not add empty lists to the
        // map.
        auto it = m_mapMissions.find(period);
        if (it == m_mapMissions.end())
            continue;
        for (Mission& mission : it->second)
            if (mission.IsUpdate())
            {
                mission.CallMissionStateUI(index, node);
                // The index belongs to the caller and runs on across groups: after two banners
                // here, the next group starts at row 2, so banners do not overlap.
                ++index;
            }
    }
}

void MissionGroup::OccurEvent(std::uint32_t type, std::uint16_t amount)
{
    const std::int64_t now = EventMgr::getInstance()->GetServerTime();
    for (std::uint8_t period = 0; period < kPeriods; ++period)
    {
        auto it = m_mapMissions.find(period);
        if (it == m_mapMissions.end())
            continue;
        // Only the low byte of the type is compared, so 0x101 matches type 1. The last second of a
        // mission still counts.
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
        // Does nothing while missions are switched off, which leaves a new manager without groups;
        // GetMissions tries again later.
        s_inst->CreateMissionGroup();
    }
    return s_inst;
}

void MissionMgr::Release()
{
    // Groups and templates handed out as pointers die with the instance. The next GetInstance
    // builds a fresh one from the tables.
    delete s_inst;
    s_inst = nullptr;
}

void MissionMgr::LoadMission(int group)
{
    if (MissionsSwitchedOff())
        return;
    // The argument decides just whether this load is counted; the request goes out for all groups
    // either way.
    if (group == 0)
        ++m_iLoads;
    for (auto& entry : m_mapGroups)
        entry.second.ReqMissionInfoToServer();
}

void MissionMgr::CreateMissionGroup()
{
    if (MissionsSwitchedOff())
        return;
    // A second call would otherwise append each template again.
    m_mapTemplates.clear();
    for (const auto& entry : ReferenceManager::Mission.GetMissionData().GetMap())
    {
        const StMissionData& row = *entry.second;
        Mission mission;
        // Templates have sequence 0 and end time 0 and stay out of m_mapGroups, so play events do
        // not reach them.
        mission.SetData(0, row.m_nID, row.m_byType, row.m_byTargetCount, row.m_byRewardKind,
                        static_cast<std::uint8_t>(row.m_wRewardNumber), row.m_nRewardCount, row.m_byPeriod,
                        0);
        MissionGroup& templates = m_mapTemplates[row.m_byGroup];
        templates.AddMissoin(mission);
    }
    MissionGroup group(kGroupCounts);
    // Collects the candidates ResetMissionbyPeriod draws from. Storing the group below replaces an
    // earlier group 0 along with its missions.
    group.Init(0);
    m_mapGroups[0] = std::move(group);
}

MissionGroup* MissionMgr::GetMissions(std::uint8_t group)
{
    if (MissionsSwitchedOff())
        return nullptr;
    // Covers a manager that was created while missions were switched off.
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

void MissionMgr::CallMissionUpdateUI(pf::SceneNode* node)
{
    if (MissionsSwitchedOff() || node == nullptr)
        return;
    int index = 0;
    for (auto& entry : m_mapGroups)
        entry.second.CallMissionUpdateUI(index, node);
}

MissionGroup* MissionMgr::GetTemplates(std::uint8_t group)
{
    // Unlike GetMissions this does not ask about the switch, so templates built earlier stay
    // readable while missions are off.
    auto it = m_mapTemplates.find(group);
    return it == m_mapTemplates.end() ? nullptr : &it->second;
}
