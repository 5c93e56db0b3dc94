// The mission store: the player's missions of group 0 filed by period, what the title needs of it,
// its one instance and its release.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace pf
{
class ImageNode;
class SceneNode;
} // namespace pf

// One mission with its table data and progress.
class Mission
{
public:
    // Type and goal come from bytes, the reward number is kept as a byte; the mission becomes active.
    void SetData(std::uint64_t tableSeq, std::uint32_t id, std::uint8_t type, std::uint8_t goal,
                 std::uint8_t reward, std::uint8_t rewardNum, std::uint32_t rewardCount, std::uint8_t period,
                 std::int64_t endTime);
    // A mission that arrives complete counts as paid: it is not paid again.
    void SetCurrentCount(std::uint16_t count);

    std::uint16_t GetCurrentCount() const { return m_usCurrent < m_usGoal ? m_usCurrent : m_usGoal; }
    std::uint16_t GetCount() const { return m_usGoal; }
    bool IsComplete() const { return m_usCurrent >= m_usGoal; }
    std::uint64_t GetTableSeq() const { return m_ulTableSeq; }
    std::uint32_t GetID() const { return m_uID; }
    std::uint32_t GetType() const { return m_uType; }
    std::uint8_t GetReward() const { return m_btReward; }
    std::uint8_t GetRewardNum() const { return m_btRewardNum; }
    std::uint32_t GetRewardCount() const { return m_uRewardCount; }
    std::uint8_t GetPeriod() const { return m_btPeriod; }
    std::int64_t GetEndTime() const { return m_llEndTime; }
    bool IsReceiveReward() const { return m_bRewardReceived; }
    bool IsActive() const { return m_bActive; }
    void SetRewardState(bool received) { m_bRewardReceived = received; }
    void SetActive(bool active) { m_bActive = active; }
    void SetEndTime(std::int64_t time) { m_llEndTime = time; }
    // Counts n toward the goal and tells the server; the reward is claimed once, when the goal is
    // first reached. Nothing for 0, a reached goal or a paid reward.
    void addCurrentCount(std::uint16_t n);
    void PaymentReward();
    // Set by a count until a match-end screen has shown the mission's banner.
    bool IsUpdate() const { return m_bUpdate; }
    // The type's language text; empty for a type without one.
    std::string GetTypeText() const;
    // Puts the type's icon cell on the sprite; other types leave it as it is.
    void GetTypeIcon(pf::ImageNode* sprite) const;
    // The progress banner on the match-end screen, index rows down from the node's right edge;
    // only for a mission whose count changed since its last banner.
    void CallMissionStateUI(int index, pf::SceneNode* node);

private:
    std::uint64_t m_ulTableSeq = 0;
    std::uint32_t m_uType = 0;
    std::uint16_t m_usCurrent = 0;
    std::uint16_t m_usGoal = 0;
    std::uint8_t m_btReward = 0;
    std::uint8_t m_btRewardNum = 0;
    std::uint32_t m_uRewardCount = 0;
    std::uint8_t m_btPeriod = 0;
    std::uint32_t m_uID = 0;
    bool m_bRewardReceived = false;
    bool m_bActive = false;
    std::int64_t m_llEndTime = 0;
    bool m_bUpdate = false;
};

// The missions of one group, filed by period 0-3.
class MissionGroup
{
public:
    static constexpr std::uint8_t kPeriods = 4;

    MissionGroup() = default;
    // The number of missions each of the four periods holds.
    explicit MissionGroup(const std::uint8_t (&counts)[kPeriods]);

    // Stores the group and, per period, the ids of the table rows of this group in ascending order;
    // the list of every period that holds missions is made and emptied.
    void Init(std::uint8_t group);
    void AddMissoin(const Mission& mission);
    // Builds the mission from its table row; an id the table does not know is dropped.
    void AddMission(std::uint32_t id, std::uint64_t tableSeq, std::uint16_t currentCount,
                    std::int64_t endTime);
    // Made empty when missing.
    std::vector<Mission>& GetMissionListByPeriod(std::uint8_t period);
    // Periods past the fourth hold nothing.
    std::uint8_t GetMissionCountByPeriod(std::uint8_t period) const;
    void SetMissionCount(std::uint8_t period, std::uint8_t count);
    std::int64_t GetEndTimeByPeriod(std::uint8_t period) const;
    void SetEndTime(std::int64_t time, std::uint8_t period);
    std::size_t GetMaxPeriod() const { return m_mapMissions.size(); }
    const std::vector<std::uint32_t>& GetCandidates(std::uint8_t period) const
    {
        return m_vecCandidates[period % kPeriods];
    }
    std::uint8_t GetGroup() const { return m_btGroup; }
    // Asks the server for replacements of periods whose missions have expired: as many distinct
    // candidate rows as the period holds missions, one request a period.
    void ResetMissionbyPeriod();
    // The group's mission counts by period, as the server is to fill them.
    void ReqMissionInfoToServer();
    // A banner for every updated mission; index runs on across groups.
    void CallMissionUpdateUI(int& index, pf::SceneNode* node);
    // Counts the event toward every active mission of its type whose end time has not passed.
    void OccurEvent(std::uint32_t type, std::uint16_t amount);

private:
    std::unordered_map<std::uint8_t, std::vector<Mission>> m_mapMissions;
    std::vector<std::uint32_t> m_vecCandidates[kPeriods];
    std::uint8_t m_btCount[kPeriods] = {};
    std::int64_t m_llEndTime[kPeriods] = {};
    std::uint8_t m_btGroup = 0;
};

class MissionMgr
{
public:
    // Made on first use, with the player's groups built.
    static MissionMgr* GetInstance();
    // Deletes the instance; the next GetInstance makes a fresh one.
    static void Release();
    static bool HasInstance() { return s_inst != nullptr; }

    // The server's clock, from which the missions' periods are counted.
    void SetServerTime(long long seconds) { m_llServerTime = seconds; }
    long long GetServerTime() const { return m_llServerTime; }
    // Asks the server for the missions of every active group (the argument selects none); the lists
    // arrive with the mission messages. Counted.
    void LoadMission(int group);
    int GetLoadCount(int group) const { return group == 0 ? m_iLoads : 0; }
    // The player's group of that tag, built first when needed; only group 0 exists, and none while
    // the communication switch (event 200) is open.
    MissionGroup* GetMissions(std::uint8_t group);
    // A game event with its amount, passed to every group; nothing while event 200 is open.
    void OccurEvent(std::uint32_t type, std::uint16_t amount);
    // The match-end screens' banners under node, one row per updated mission, in period order.
    void CallMissionUpdateUI(pf::SceneNode* node);
    // Every table row as a template mission, by group.
    MissionGroup* GetTemplates(std::uint8_t group);

private:
    // Group 0 with 0, 3, 3, 0 missions in its periods; nothing while event 200 is open.
    void CreateMissionGroup();

    static MissionMgr* s_inst;
    long long m_llServerTime = 0;
    int m_iLoads = 0;
    std::unordered_map<std::uint8_t, MissionGroup> m_mapGroups;
    std::unordered_map<std::uint8_t, MissionGroup> m_mapTemplates;
};
