#include "Social/FMatchMgr.h"

FMatchMgr* FMatchMgr::s_inst = nullptr;

FMatchMgr* FMatchMgr::getInstance()
{
    if (!s_inst)
        s_inst = new FMatchMgr();
    return s_inst;
}

FMatchMgr::~FMatchMgr()
{
    if (s_inst == this)
        s_inst = nullptr;
}

bool FMatchMgr::onRecvPacket(int, const char*, int, std::uint8_t, int)
{
    return false;
}
