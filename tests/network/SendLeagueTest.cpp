// League-match messages, byte for byte, on their fixed connections.
#include "FamilySendFixture.h"

#include <gtest/gtest.h>

namespace
{
// Keeps several servers connected at once, so a message sent to the wrong one arrives there and is
// noticed instead of being dropped for want of a connection.
class SendLeagueTest : public FamilySendFixture
{
protected:
    void SetUp() override
    {
        FamilySendFixture::SetUp();
        ASSERT_TRUE(Open(8));
        ASSERT_TRUE(Open(11));
        // The league connection is selected; the queue still goes to the game server.
        Cloud::NetData::SetSelectedNetTag(8);
    }
};
} // namespace

// Tag 8 is selected during these calls, so a builder that followed the selected tag would leave
// tag 2 without its message.
TEST_F(SendLeagueTest, QueueMessagesGoToTheGameServer)
{
    ExpectSent(
        {
            {"region list", [] { return SystemPacketSend::RequestLeagueMatchRegionList(); }, Msg(107)},
            {"region", [] { return SystemPacketSend::LeagueMatchRegionSelect(3); }, Msg(108).U8(3)},
            {"begin waiting", [] { return SystemPacketSend::BeginLeagueMatchWaiting(); }, Msg(109)},
            {"cancel waiting", [] { return SystemPacketSend::CancelLeagueMatchWaiting(); }, Msg(110)},
            {"runaway alarm", [] { return SystemPacketSend::LeagueMatchRunawayAlarmOff(); }, Msg(112)},
            {"season reward", [] { return SystemPacketSend::RequestLeagueMatchSeasonReward(); }, Msg(113)},
        },
        2);
    EXPECT_TRUE(Sent(8).empty());
}

TEST_F(SendLeagueTest, SettingRoomMessagesGoToTheLeagueServer)
{
    // The opposite case: now the game server is selected and the messages must still reach tag 8.
    // Together the two tests show that neither group depends on the selection.
    Cloud::NetData::SetSelectedNetTag(2);
    // Hero and weapons share sub-command 1 and are told apart by the byte after it, 0 or 1. The
    // chat text fills a 61-byte field whatever its length, so that message has 72 bytes.
    ExpectSent(
        {
            // 13 bytes.
            {"hero",
             [] { return SystemPacketSend::LeagueMatchSettingRoomSelectCharacter(0x01020304, 1, 0x0A0B, 9); },
             Msg(111, 1).U8(0).U32(0x01020304).U8(1).U32(0x0A0B).U8(9)},
            // 15 bytes.
            {"weapons",
             []
             { return SystemPacketSend::LeagueMatchSettingRoomSelectWeapon(0x01020304, 0, 0x0A0B, 4, 5, 6); },
             Msg(111, 1).U8(1).U32(0x01020304).U8(0).U32(0x0A0B).U8(4).U8(5).U8(6)},
            {"chat", [] { return SystemPacketSend::LeagueMatchSettingRoomChatting(7, 1, 0x0C, "gg"); },
             Msg(111, 5).U32(7).U8(1).U32(0x0C).Text("gg", 61)},
        },
        8);
    EXPECT_TRUE(Sent(2).empty());
}

// A probe is the single byte 4, the same body as the ordinary ping, sent to the tag given as the
// argument. Tag 12 was not opened, so its probe fails and must leave nothing in the buffer for the
// next message.
TEST_F(SendLeagueTest, ProbesGoToTheirRegionAndAClosedOneSendsNothing)
{
    ASSERT_TRUE(SystemPacketSend::LeagueMatchRegionPingCheck(11));
    EXPECT_EQ(One(11), Msg(4).Bytes());
    EXPECT_FALSE(SystemPacketSend::LeagueMatchRegionPingCheck(12));
    EXPECT_TRUE(BufferEmpty());
    EXPECT_TRUE(Sent(8).empty());
}
