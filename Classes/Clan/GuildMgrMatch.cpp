// The clan-match messages.
#include "Clan/GuildMgr.h"

bool GuildMgr::RecvMatchTeamList(int, const char*, int, int)
{
    return true;
}

bool GuildMgr::RecvMatchNotice(int, const char*, int, int)
{
    return true;
}

bool GuildMgr::RecvMatchServer(int, const char*, int, int)
{
    return true;
}

bool GuildMgr::RecvMatchConnect(int, const char*, int, int)
{
    return true;
}

bool GuildMgr::RecvMatchReturn(int, const char*, int, int)
{
    return true;
}

// 231 goes on to the next receivers as well.
bool GuildMgr::RecvMatchCancel(int, const char*, int, int, std::uint8_t opcode)
{
    return opcode != 231;
}
