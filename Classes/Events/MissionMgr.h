// The mission store: what the title needs of it, its one instance and its release.
#pragma once

class MissionMgr
{
public:
    // Made on first use.
    static MissionMgr* GetInstance();
    // Deletes the instance; the next GetInstance makes a fresh one.
    static void Release();
    static bool HasInstance() { return s_inst != nullptr; }

    // The server's clock, from which the missions' periods are counted.
    void SetServerTime(long long seconds) { m_llServerTime = seconds; }
    long long GetServerTime() const { return m_llServerTime; }
    // Readies the missions of the group; the lists arrive with the mission messages. Counted.
    void LoadMission(int group);
    int GetLoadCount(int group) const { return group == 0 ? m_iLoads : 0; }

private:
    static MissionMgr* s_inst;
    long long m_llServerTime = 0;
    int m_iLoads = 0;
};
