// Developer commands for a test server (opcode 183); no screen sends them.
#include "Network/SystemPacketSend.h"

#include "Common/UserInfor.h"
#include "Network/SendGuards.h"
#include "Network/SystemPacketSendWriter.h"

namespace
{
// Leads every packet built here; the second SendWriter argument picks the command. Numbers 0 to 12
// and 14 to 20 are taken in this file, so a new command needs one outside those.
constexpr std::uint8_t kCheat = 183;
} // namespace

bool SystemPacketSend::CheatStartBattleRoyal()
{
    return SendWriter(kCheat, 0).Send();
}

bool SystemPacketSend::CheatSetAreaDropOrderOnBattleRoyal(unsigned char order)
{
    return SendWriter(kCheat, 1).U8(order).Send();
}

bool SystemPacketSend::CheatEndBattleRoyal(unsigned char value)
{
    return SendWriter(kCheat, 2).U8(value).Send();
}

bool SystemPacketSend::CheatRequestAllPacketSizeOnBattleRoyal()
{
    return SendWriter(kCheat, 3).Send();
}

bool SystemPacketSend::CheatSetUseGridOnBattleRoyal(bool use)
{
    return SendWriter(kCheat, 4).Bool(use).Send();
}

bool SystemPacketSend::CheatSpawnItemOnBattleRoyal(int item, pf::Float3 position)
{
    return SendWriter(kCheat, 5).I32(item).F3(position).Send();
}

// Gold, BMoney and Money share one layout, two signed 32-bit values, and differ only in the
// command number 6, 7 or 8.
bool SystemPacketSend::CheatSetGold(int a, int b)
{
    return SendWriter(kCheat, 6).I32(a).I32(b).Send();
}

bool SystemPacketSend::CheatSetBMoney(int a, int b)
{
    return SendWriter(kCheat, 7).I32(a).I32(b).Send();
}

bool SystemPacketSend::CheatSetMoney(int a, int b)
{
    return SendWriter(kCheat, 8).I32(a).I32(b).Send();
}

bool SystemPacketSend::CheatSetClanExp(unsigned int exp)
{
    return SendWriter(kCheat, 9).U32(exp).Send();
}

// The enum goes out through U8, so its enumerators have to fit in one byte.
bool SystemPacketSend::CheatForceEndGame(ForceEndGameType type)
{
    return SendWriter(kCheat, 10).U8(type).Send();
}

bool SystemPacketSend::CheatDisconnectGameServerFromDataServer(unsigned char value)
{
    return SendWriter(kCheat, 11).U8(value).Send();
}

bool SystemPacketSend::CheatSetGradeAndPoint(unsigned char grade, unsigned int point)
{
    return SendWriter(kCheat, 12).U8(grade).U32(point).Send();
}

bool SystemPacketSend::CheatSetAllSkillCoolTimeOneSecond(bool on)
{
    // This is the one command here that asks the offline rule: when it drops, the caller gets
    // false and no writer is built.
    if (OfflineRule::Drops())
        return false;
    return SendWriter(kCheat, 14).Bool(on).Send();
}

bool SystemPacketSend::CheatSetLatency(unsigned int latency)
{
    return SendWriter(kCheat, 15).U32(latency).Send();
}

// The 16-bit parameter wraps larger numbers before this body runs: 70000 arrives as 4464. The coin
// command below takes 32 bits.
bool SystemPacketSend::CheatSetStarLeaguePoint(unsigned short point)
{
    return SendWriter(kCheat, 16).U16(point).Send();
}

bool SystemPacketSend::CheatGetStarLeagueReward()
{
    return SendWriter(kCheat, 17).Send();
}

// unsigned long is 32 or 64 bits depending on the platform; writing it with U64 keeps the field
// the same width on both.
bool SystemPacketSend::CheatGetStarLeagueMedal(unsigned char medal, unsigned long value)
{
    return SendWriter(kCheat, 18).U8(medal).U64(value).Send();
}

bool SystemPacketSend::CheatSetStarLeagueCoin(unsigned int coin)
{
    return SendWriter(kCheat, 19).U32(coin).Send();
}

bool SystemPacketSend::CheatSetPoint(unsigned char kind, unsigned int point)
{
    // The own user sequence has to come first in this packet, so a local user is required. Without
    // one the method returns false before anything is written.
    const UserInfor* me = SendGuards::LocalUser("CheatSetPoint");
    if (me == nullptr)
        return false;
    return SendWriter(kCheat, 20).U32(me->uUserSeq).U8(kind).U32(point).Send();
}
