// The clan join list, join requests and invitation messages.
#include "Clan/GuildMgr.h"

void GuildMgr::RecvJoinList(int, const char*, int, int) {}

void GuildMgr::RecvJoinRequestCount(int, const char*, int, int) {}

void GuildMgr::RecvInvitation(int, const char*, int, int) {}

void GuildMgr::RecvInviteResult(int, const char*, int, int) {}

void GuildMgr::RecvJoinWaitList(int, const char*, int, int) {}

void GuildMgr::RecvJoinManageResult(int, const char*, int, int) {}

void GuildMgr::RecvJoinRequestResult(int, const char*, int, int) {}
