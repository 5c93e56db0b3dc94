#include "Events/MissionMgr.h"

MissionMgr* MissionMgr::s_inst = nullptr;

MissionMgr* MissionMgr::GetInstance()
{
    if (s_inst == nullptr)
        s_inst = new MissionMgr();
    return s_inst;
}

void MissionMgr::Release()
{
    delete s_inst;
    s_inst = nullptr;
}
