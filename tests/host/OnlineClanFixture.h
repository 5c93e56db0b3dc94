// Clan pieces the online town tests share: the account of a clan member and the clan's
// information (208) as the game server sends it to its own member.
#pragma once

#include "OnlineTownFixture.h"
#include "support/PacketWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport
{

// A member of the clan at this grade (2: the master), in town today.
inline LoginSnapshot ClanAccount(std::uint32_t clan, std::uint8_t grade, bool withHeroRecord)
{
    LoginSnapshot account = TownTodayAccount(withHeroRecord);
    account.clanId = clan;
    account.clanGrade = grade;
    return account;
}

// The clan's information for its own member: clan level 2 (stored 1), the money, nothing unlocked,
// one member block.
inline std::vector<std::uint8_t> OwnClanInfo(std::uint32_t clan, const std::string& name,
                                             const std::string& notice, std::uint32_t money)
{
    PacketWriter w;
    w.U8(208).U32(clan);
    w.U8(1).FixedText(name, 37).U8(7).U8(0).FixedText(notice, 257);
    w.U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(money);
    for (int i = 0; i < 9; ++i)
        w.U64(0);
    w.U8(0);
    w.FixedText("Boss", 37).U8(1);
    w.U8(1).U32(0).U32(0).FixedText("Boss", 37);
    for (int i = 0; i < 10; ++i)
        w.U32(0);
    return w.Bytes();
}

} // namespace testsupport
