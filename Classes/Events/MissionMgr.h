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

private:
    static MissionMgr* s_inst;
};
