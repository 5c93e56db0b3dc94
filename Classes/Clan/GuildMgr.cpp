#include "Clan/GuildMgr.h"

GuildMgr* GuildMgr::s_inst = nullptr;

GuildMgr* GuildMgr::getInstance()
{
    if (!s_inst)
        s_inst = new GuildMgr();
    return s_inst;
}

GuildMgr::~GuildMgr()
{
    if (s_inst == this)
        s_inst = nullptr;
}

bool GuildMgr::onRecvPacket(int, const char*, int, std::uint8_t, int)
{
    return false;
}
