/*
 * Checks the item, grenade, spray and objective messages twice: online as exact bytes at the
 * loopback server, and offline by where each message ends up. The online test passes every builder
 * call with its expected body to ExpectSent, which sends and compares them one by one. The offline
 * test adds a rig that collects what is handed to the offline server, so a message can be refused,
 * redirected or still sent on the socket, and both ends are checked.
 */
#include "SendFixture.h"

#include "Common/UserInfor.h"

#include "support/OfflineServerRig.h"

#include <gtest/gtest.h>

namespace
{

constexpr std::uint32_t kMe = 501;
// Larger than 2147483647, so it fits an unsigned 32-bit field but would turn negative in a signed
// one.
constexpr std::uint32_t kBot = 4000000001u;

class SendItemMessagesTest : public SendFixture
{
protected:
    void SetUp() override
    {
        SendFixture::SetUp();
        Cloud::MapData::SetMode(4);
        // Deliberately different from kMe, which tells the two sources apart: the smoke state
        // request carries this sequence from the client record, while drop and equip carry that of
        // the UserInfor they are given.
        Common::GetMyClientData()->uUserSeq = 0x01020304;
        me.uUserSeq = kMe;
        me.btTeam = 1;
        me.bPumping = true;
        // Position, throw direction and the point passed to Throw all differ, so two vectors
        // written in the wrong order change the bytes.
        me.vPosition = {1, 2, 3};
        me.vThrowDir = {0, 1, 0};
        me.btThrowKind = 3;
        bot.uUserSeq = kBot;
        bot.bPumping = false;
    }

    UserInfor me;
    UserInfor bot;
};

TEST_F(SendItemMessagesTest, ItemGrenadeAndObjectiveLayouts)
{
    std::vector<float> smoke{0.5f, 1.5f};
    // An empty list is still sent: its eight-byte count is 0 and no floats follow, 13 bytes in all
    // against 21 for the two entries of the other list.
    std::vector<float> noSmoke;
    // Sixteen different values, so a transposed or shifted matrix does not pass.
    float matrix[16];
    for (int i = 0; i < 16; ++i)
        matrix[i] = static_cast<float>(i);
    // Takes the message by value and returns the extended copy, so it can be wrapped around a
    // header built in place.
    auto sixteen = [](Msg m)
    {
        for (int i = 0; i < 16; ++i)
            m.F32(static_cast<float>(i));
        return m;
    };

    // One opcode byte, one zero byte, two vectors of 12 bytes and the throw kind make 27. With the
    // last argument true the thrower's own position follows at the end, 12 bytes more.
    Msg thrown = Msg(29, 0).F3(9, 9, 9).F3(0, 1, 0).U8(3);
    EXPECT_EQ(thrown.Size(), 27u);
    Msg thrownAt = Msg(29, 0).F3(9, 9, 9).F3(0, 1, 0).U8(3).F3(1, 2, 3);
    EXPECT_EQ(thrownAt.Size(), 39u);
    Msg spray = sixteen(Msg(180).Bool(true).U8(1).U8(2).U8(3));
    EXPECT_EQ(spray.Size(), 1u + 4 + 64);

    // The spray exists in two forms: opcode 180 begins with a flag byte, while the bot's 179
    // begins with its four-byte sequence and is 72 bytes long instead of 69. The remaining fields
    // are the same.
    ExpectSent({
        {"drop",
         [&] {
             return SystemPacketSend::ItemDrop(me, 0x1234, {1, 0, 0}, {0, 0, 1}, true);
         },
         Msg(9).U32(kMe).U16(0x1234).F3(1, 0, 0).F3(0, 0, 1).Bool(true)},
        {"use", [] { return SystemPacketSend::ItemUse(0x1234); }, Msg(18).U16(0x1234)},
        {"equip", [&] { return SystemPacketSend::ItemEquip(me, 0, 1); }, Msg(19).U32(kMe).U16(0).U8(1)},
        {"smoke state request", [] { return SystemPacketSend::RequestSmokeStateInGame(); },
         Msg(28).U32(0x01020304)},
        {"throw",
         [&] {
             return SystemPacketSend::Throw({9, 9, 9}, me, false);
         },
         thrown},
        {"throw with the position",
         [&] {
             return SystemPacketSend::Throw({9, 9, 9}, me, true);
         },
         thrownAt},
        {"corpse pump begins", [] { return SystemPacketSend::CorpsePumpBegin(); }, Msg(33).U8(4).U8(1)},
        {"corpse pump cancelled", [] { return SystemPacketSend::CorpsePumpCancel(); }, Msg(33).U8(4).U8(0)},
        {"bottle touched", [&] { return SystemPacketSend::IsTouchedBottleOnAssaultMode(me); },
         Msg(33).U8(4).U8(1)},
        {"can taken", [&] { return SystemPacketSend::IsHasSarnCanOnCaptureTheSarnMode(me, 7); },
         Msg(33).U8(4).U8(1).U8(7)},
        {"corpse pump ends", [] { return SystemPacketSend::CorpsePumpEnd(2, 0xAABBCCDD); },
         Msg(34).U8(4).U8(2).U32(0xAABBCCDD)},
        {"fill broken off", [&] { return SystemPacketSend::IncompleteFillBottleOnAssaultMode(me); },
         Msg(34).U8(4).U8(1).U32(kMe)},
        {"smoke", [&] { return SystemPacketSend::SendSmokeStateInGame(5, smoke); },
         Msg(56).U32(5).U64(2).F32(0.5f).F32(1.5f)},
        {"no smoke", [&] { return SystemPacketSend::SendSmokeStateInGame(5, noSmoke); },
         Msg(56).U32(5).U64(0)},
        {"use begins", [] { return SystemPacketSend::ItemUseBegin(0.75f); }, Msg(57).F32(0.75f)},
        {"bot at the bottle", [&] { return SystemPacketSend::IsTouchedBottleOnAssaultModeFromAiUser(bot); },
         Msg(78).U32(kBot).U8(4).U8(0)},
        {"bot with the can",
         [&] { return SystemPacketSend::IsHasSarnCanOnCaptureTheSarnModeFromAiUser(bot, 7); },
         Msg(78).U32(kBot).U8(4).U8(0).U8(7)},
        {"bot spray", [&] { return SystemPacketSend::SendSprayInModeAI(kBot, 1, 2, 3, matrix); },
         sixteen(Msg(179).U32(kBot).U8(1).U8(2).U8(3))},
        {"spray", [&] { return SystemPacketSend::SendSprayInMode(true, 1, 2, 3, matrix); }, spray},
        {"spray mode", [] { return SystemPacketSend::SendEnterSprayMode(); }, Msg(181)},
        {"target ready", [] { return SystemPacketSend::KillDevilTargetActiveOnKillDevilMode(4); },
         Msg(187).U8(4)},
        {"target over", [] { return SystemPacketSend::KillDevilTargetActiveEndOnKillDevilMode(4); },
         Msg(188).U8(4)},
    });
}

// Three behaviours under the same offline flag: refused, handed to the offline server, or sent on
// the socket as if online. TakeBodies also empties the rig, so each check speaks for the call just
// before it.
TEST_F(SendItemMessagesTest, OfflineRulesOfTheObjectives)
{
    testsupport::OfflineServerRig rig;
    UserInfor& local = rig.AddMe(0, 3);
    Cloud::MapData::SetMode(4);
    Cloud::NetData::SetIsOffline(true);

    // Nothing offline.
    EXPECT_FALSE(SystemPacketSend::Throw({0, 0, 0}, local, false));
    EXPECT_TRUE(rig.TakeBodies().empty());

    // Handed to the offline server: the can, and the bottle's touch and pump report.
    ASSERT_TRUE(SystemPacketSend::IsHasSarnCanOnCaptureTheSarnMode(local, 1));
    EXPECT_FALSE(rig.TakeBodies().empty());
    ASSERT_TRUE(SystemPacketSend::IsTouchedBottleOnAssaultMode(local));
    EXPECT_FALSE(rig.TakeBodies().empty());
    ASSERT_TRUE(SystemPacketSend::IncompleteFillBottleOnAssaultMode(local));
    EXPECT_FALSE(rig.TakeBodies().empty());
    // Covers all four calls above: neither the refused throw nor the redirected messages reached
    // the socket, although the connection is still open.
    EXPECT_TRUE(Sent().empty());

    // No rule: the flag is not asked, so the message goes to the socket.
    ASSERT_TRUE(SystemPacketSend::ItemUse(3));
    EXPECT_EQ(One(), Msg(18).U16(3).Bytes());
    EXPECT_TRUE(rig.TakeBodies().empty());
}

} // namespace
