// Developer commands (opcode 183), byte for byte.
#include "FamilySendFixture.h"

#include "Common/UserInfor.h"

#include <gtest/gtest.h>

namespace
{
using SendDeveloperTest = FamilySendFixture;
using SPS = SystemPacketSend;
} // namespace

// The sub-commands run from 0 to 20 with 13 absent, and each argument is checked at its width on
// the wire: the latency of 250 takes four bytes, the league point of 900 takes two, and the gold's
// -1 is a signed 32-bit value. A builder that changes a width shifts every later field, so the
// bytes differ even when the numbers are small.
TEST_F(SendDeveloperTest, EveryMessageLayout)
{
    UserInfor me;
    // Only the last case, "point", has this sequence in its expected bytes, between the
    // sub-command and the first argument. The builder gets no user as an argument and reads it
    // through MyClient.
    me.uUserSeq = 0x01020304;
    UserInfoManager::MyClient = &me;
    ExpectSent({
        {"start battle royale", [] { return SPS::CheatStartBattleRoyal(); }, Msg(183, 0)},
        {"drop order", [] { return SPS::CheatSetAreaDropOrderOnBattleRoyal(3); }, Msg(183, 1).U8(3)},
        {"end battle royale", [] { return SPS::CheatEndBattleRoyal(1); }, Msg(183, 2).U8(1)},
        {"packet sizes", [] { return SPS::CheatRequestAllPacketSizeOnBattleRoyal(); }, Msg(183, 3)},
        {"grid", [] { return SPS::CheatSetUseGridOnBattleRoyal(true); }, Msg(183, 4).U8(1)},
        {"spawn item", [] { return SPS::CheatSpawnItemOnBattleRoyal(42, pf::Float3(1.5f, -2.0f, 3.25f)); },
         Msg(183, 5).I32(42).F32(1.5f).F32(-2.0f).F32(3.25f)},
        {"gold", [] { return SPS::CheatSetGold(100, -1); }, Msg(183, 6).I32(100).I32(-1)},
        {"b money", [] { return SPS::CheatSetBMoney(200, 2); }, Msg(183, 7).I32(200).I32(2)},
        {"money", [] { return SPS::CheatSetMoney(300, 3); }, Msg(183, 8).I32(300).I32(3)},
        {"clan exp", [] { return SPS::CheatSetClanExp(5000); }, Msg(183, 9).U32(5000)},
        {"force end", [] { return SPS::CheatForceEndGame(static_cast<SPS::ForceEndGameType>(2)); },
         Msg(183, 10).U8(2)},
        {"disconnect", [] { return SPS::CheatDisconnectGameServerFromDataServer(1); }, Msg(183, 11).U8(1)},
        {"grade", [] { return SPS::CheatSetGradeAndPoint(7, 1234); }, Msg(183, 12).U8(7).U32(1234)},
        {"cool time", [] { return SPS::CheatSetAllSkillCoolTimeOneSecond(true); }, Msg(183, 14).U8(1)},
        {"latency", [] { return SPS::CheatSetLatency(250); }, Msg(183, 15).U32(250)},
        {"league point", [] { return SPS::CheatSetStarLeaguePoint(900); }, Msg(183, 16).U16(900)},
        {"league reward", [] { return SPS::CheatGetStarLeagueReward(); }, Msg(183, 17)},
        {"league medal", [] { return SPS::CheatGetStarLeagueMedal(3, 0x0102030405060708UL); },
         Msg(183, 18).U8(3).U64(0x0102030405060708ULL)},
        {"league coin", [] { return SPS::CheatSetStarLeagueCoin(77); }, Msg(183, 19).U32(77)},
        {"point", [] { return SPS::CheatSetPoint(2, 5000); }, Msg(183, 20).U32(0x01020304).U8(2).U32(5000)},
    });
}

// The order keeps the two reasons apart. CheatSetPoint is tried while still online, so the absent
// local user is what stops it. The offline flag is raised only afterwards, for the cool time
// command, which does send online in the test above.
TEST_F(SendDeveloperTest, CoolTimeOfflineAndPointWithoutALocalUserSendNothing)
{
    ExpectNothing({[] { return SPS::CheatSetPoint(1, 1); }});
    Cloud::NetData::SetIsOffline(true);
    ExpectNothing({[] { return SPS::CheatSetAllSkillCoolTimeOneSecond(true); }});
}
