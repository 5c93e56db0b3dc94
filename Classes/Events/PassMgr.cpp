#include "Events/PassMgr.h"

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
