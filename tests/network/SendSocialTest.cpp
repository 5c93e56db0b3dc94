// Friend, party and friend-match room messages, byte for byte.
#include "FamilySendFixture.h"

#include <gtest/gtest.h>

namespace
{
using SendSocialTest = FamilySendFixture;
} // namespace

TEST_F(SendSocialTest, EveryMessageLayout)
{
    // Some bytes do not come from the arguments. The room bot row has a 2 in front of the slot,
    // put there by the call, and the friend list row sends FRIEND_UI_MAILBOX as 3, so renumbering
    // that enum would change the message. The party invite's -1 is signed and goes out as four
    // 0xFF bytes.
    ExpectSent({
        {"report", [] { return SystemPacketSend::ReportUser(0x01020304, 5, 0x0A0B0C0D, 6); },
         Msg(3).U32(0x01020304).U8(5).U32(0x0A0B0C0D).U8(6)},
        {"invite", [] { return SystemPacketSend::InviteUser(77); }, Msg(59).U32(77)},
        // Five slots without a count, 0 for the empty ones.
        {"party match",
         [] {
             // The list is written as given, without padding: five entries make 3 + 5 * 4 = 23
             // bytes, and the empty list in the next row just 3. Filling up to five slots is
             // therefore left to the caller.
             return SystemPacketSend::FriendJoinMatch(3, 1, {11, 0, 13, 0, 0});
         },
         Msg(62).U8(3).U8(1).U32(11).U32(0).U32(13).U32(0).U32(0)},
        {"party match, no members", [] { return SystemPacketSend::FriendJoinMatch(3, 1, {}); },
         Msg(62).U8(3).U8(1)},
        {"friend add", [] { return SystemPacketSend::FriendAdd(0x0102); }, Msg(80).U32(0x0102)},
        {"friend delete", [] { return SystemPacketSend::FriendDelete(0x0304); }, Msg(81).U32(0x0304)},
        // The play-with type before the user.
        {"party invite", [] { return SystemPacketSend::FriendInviteMyTeam(0x55, -1); },
         Msg(82).I32(-1).U32(0x55)},
        {"party join", [] { return SystemPacketSend::PartyJoin(0x66, 4, false); },
         Msg(83).U32(0x66).U8(4).U8(0)},
        {"party kick", [] { return SystemPacketSend::FriendKickMyTeam(9); }, Msg(84).U32(9)},
        {"party leave", [] { return SystemPacketSend::PartyLeave(); }, Msg(85)},
        {"party destroy", [] { return SystemPacketSend::PartyDestroy(); }, Msg(86)},
        {"room map", [] { return SystemPacketSend::FMatchChangeMap(13); }, Msg(216, 0).U8(13)},
        {"room bot", [] { return SystemPacketSend::FMatchAddAiUserSlot(5); }, Msg(216, 1).U8(2).U8(5)},
        {"room clear", [] { return SystemPacketSend::FMatchClearSlot(1); }, Msg(216, 2).U8(1)},
        {"room lock", [] { return SystemPacketSend::FMatchLockSlot(2); }, Msg(216, 3).U8(2)},
        {"room move", [] { return SystemPacketSend::FMatchChangeSlot(3); }, Msg(216, 4).U8(3)},
        {"room start", [] { return SystemPacketSend::FMatchStart(); }, Msg(216, 5)},
        {"room kick", [] { return SystemPacketSend::FMatchKickUserSlot(4); }, Msg(216, 6).U8(4)},
        {"login friends", [] { return SystemPacketSend::RequestLoginFriendInfo(); }, Msg(241, 1)},
        {"request answer", [] { return SystemPacketSend::FriendRequestResult(0x0A, 2); },
         Msg(241, 2).U32(0x0A).U8(2)},
        {"friend list", [] { return SystemPacketSend::UpdateFriendInformation(FRIEND_UI_MAILBOX); },
         Msg(241, 3).U8(3)},
        {"cancel request", [] { return SystemPacketSend::RequestCancelAddFriend(0x0B); },
         Msg(241, 4).U32(0x0B)},
        {"request expired", [] { return SystemPacketSend::FriendRequestTimeOut(1, 0x0C, 0x0D); },
         Msg(241, 5).U8(1).U32(0x0C).U32(0x0D)},
        {"more slots", [] { return SystemPacketSend::FriendSlotExpand(); }, Msg(241, 121)},
        {"follow friend", [] { return SystemPacketSend::FriendFollowTown(0x0E); }, Msg(241, 122).U32(0x0E)},
    });
}

// Covers the choice of connection: the battle royale message has a fixed one, tag 2, while an
// ordinary message goes to the selected tag.
TEST_F(SendSocialTest, PartyBattleRoyaleGoesToTheGameServerWhateverIsSelected)
{
    // The second connection has to be open, otherwise its silence below would say nothing about
    // where the message was sent.
    ASSERT_TRUE(Open(4));
    Cloud::NetData::SetSelectedNetTag(4);
    ASSERT_TRUE(SystemPacketSend::FriendJoinBattleRoyal(2, 6, {0x0101, 0x0202}));
    // Unlike the five-slot party match, this list carries a 32-bit count and just the members
    // present: 1 + 2 + 4 + 2 * 4 = 15 bytes.
    EXPECT_EQ(One(2), Msg(65).U8(2).U8(6).U32(2).U32(0x0101).U32(0x0202).Bytes());
    EXPECT_TRUE(Sent(4).empty());
    // The ordinary ones follow the selection.
    ASSERT_TRUE(SystemPacketSend::PartyLeave());
    // The selection was not touched by the battle royale call: it is still 4, and the next message
    // goes there.
    EXPECT_EQ(One(4), Msg(85).Bytes());
}

// Sends twice without looking in between. The messages differ in their last number alone, 2 and
// then 3, so a merged pair, a lost one or a repeat of the first would be noticed.
TEST_F(SendSocialTest, TwoExpiredRequestsAreTwoWholeMessages)
{
    ASSERT_TRUE(SystemPacketSend::FriendRequestTimeOut(0, 1, 2));
    ASSERT_TRUE(SystemPacketSend::FriendRequestTimeOut(0, 1, 3));
    const auto bodies = Sent();
    // Two bodies of 11 bytes each, not one of 22.
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], Msg(241, 5).U8(0).U32(1).U32(2).Bytes());
    EXPECT_EQ(bodies[1], Msg(241, 5).U8(0).U32(1).U32(3).Bytes());
}
