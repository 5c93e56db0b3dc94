// Ranking, mail, mission and event messages, byte for byte.
#include "FamilySendFixture.h"

#include "Cloud/GUIData.h"

#include <gtest/gtest.h>

namespace
{
// Needs only the selected character on top of the base fixture, because the other values in these
// messages come from the call arguments or are fixed.
class SendRankingTest : public FamilySendFixture
{
protected:
    void SetUp() override
    {
        FamilySendFixture::SetUp();
        // This 4 is the last byte of the event message and of the mail item request. The event row
        // passes 9 as its second argument, so the two cannot be confused.
        Cloud::GUIData::SetSelectedCharacterIndex(4);
    }
};
} // namespace

// Argument order differs between similar calls: RankingRequest(0, 5) sends 5 then 0, while the
// battle royale and bomb rankings send their arguments as given. Messages 115, 118, 240 and 242
// carry a second byte that selects the request.
TEST_F(SendRankingTest, EveryMessageLayout)
{
    // The load message sends these as one byte each after their count, while the refill message
    // uses four bytes for each mission.
    unsigned char missions[4] = {1, 2, 3, 4};
    ExpectSent({
        // The second argument first.
        {"ranking", [] { return SystemPacketSend::RankingRequest(0, 5); }, Msg(70).U8(5).U8(0)},
        {"star league", [] { return SystemPacketSend::RankingStarLeagueRequest(); }, Msg(87)},
        {"overview", [] { return SystemPacketSend::RankingHomeInfo(2); }, Msg(90).U8(2)},
        {"daily gift", [] { return SystemPacketSend::EventRequestDailyGift(); }, Msg(96)},
        {"mission clear", [] { return SystemPacketSend::SendMissionClear(0x0A0B0C0D, 1, 2, 3); },
         Msg(115, 1).U32(0x0A0B0C0D).U8(1).U8(2).U8(3)},
        {"mission load", [&] { return SystemPacketSend::SendMissionLoad(0x0A0B0C0D, 0, 4, missions); },
         Msg(115, 2).U32(0x0A0B0C0D).U8(0).U8(4).U8(1).U8(2).U8(3).U8(4)},
        {"mission change", [] { return SystemPacketSend::SendMissionChange(0x0A0B0C0D, 7, 8); },
         Msg(115, 3).U32(0x0A0B0C0D).U32(7).U32(8)},
        {"mission count",
         [] { return SystemPacketSend::SendChangeMissionCount(0x0A0B0C0D, 0x1122334455667788UL, 9, 300); },
         Msg(115, 4).U32(0x0A0B0C0D).U64(0x1122334455667788ULL).U32(9).U16(300)},
        // Ascending, no count.
        {"mission refill",
         [] {
             // Passed out of order to show the sorting. Three entries add 12 bytes to the fixed
             // 16, and only the total length of 28 tells how many there are.
             return SystemPacketSend::SendMissionResetbyPeriod(0x0A0B0C0D, 1, 2, 0x99, {30, 10, 20});
         },
         Msg(115, 5).U32(0x0A0B0C0D).U8(1).U8(2).U64(0x99).U32(10).U32(20).U32(30)},
        {"daily bonus", [] { return SystemPacketSend::SendReqDailyBonus(2); }, Msg(118, 1).U8(2)},
        {"battle royale ranking", [] { return SystemPacketSend::RankingRequestToBattleRoyal(0, 3); },
         Msg(204).U8(0).U8(3)},
        {"bomb ranking", [] { return SystemPacketSend::RankingRequestToBomb(0, 1); }, Msg(207).U8(0).U8(1)},
        {"event", [] { return SystemPacketSend::EventActivate(0x0123, 9); }, Msg(214).U16(0x0123).U8(4)},
        {"mail", [] { return SystemPacketSend::MAILBOX::RequestSendMessage("dear", 0x31); },
         Msg(240, 1).U32(0x31).Text("dear", 513)},
        {"mail state", [] { return SystemPacketSend::MAILBOX::RequestUpdateMessageInfo(0x32, 1, 2); },
         Msg(240, 2).U32(0x32).U8(1).U8(2)},
        {"mail item", [] { return SystemPacketSend::MAILBOX::RequestGetMessageItem(0x33); },
         Msg(240, 3).U32(0x33).U8(4)},
        {"server time", [] { return SystemPacketSend::MAILBOX::RequestGetServerTime(); }, Msg(240, 4)},
        {"mail after login", [] { return SystemPacketSend::MAILBOX::RequestLoginGetMessageInfo(0x34); },
         Msg(240, 5).U32(0x34)},
        {"reward check", [] { return SystemPacketSend::MAILBOX::RequestCheckRewardNX(); }, Msg(240, 6)},
        {"gift", [] { return SystemPacketSend::MAILBOX::RequestSendGiftEquipItem(1, 2, 3, "for you", 0x35); },
         Msg(242, 1).U8(1).U8(2).U8(3).U32(0x35).Text("for you", 513)},
    });
    ExpectNothing({[] { return SystemPacketSend::MAILBOX::RequestSendGiftCharacter(1, 2, 3, "x", 4); }});
}

TEST_F(SendRankingTest, EdgeLengths)
{
    // With no missions the message is still sent: 2 bytes of opcode and request, 4 for the user, 1
    // + 1, and 8 for the 64-bit value make 16.
    ASSERT_TRUE(SystemPacketSend::SendMissionResetbyPeriod(1, 0, 0, 0, {}));
    EXPECT_EQ(One().size(), 16u);
    // 600 characters are cut to 512, one less than the 513 given as the field size.
    const std::string text(600, 'm');
    ASSERT_TRUE(SystemPacketSend::MAILBOX::RequestSendMessage(text.c_str(), 1));
    EXPECT_EQ(One(), Msg(240, 1).U32(1).Text(std::string(512, 'm'), 513).Bytes());
}

TEST_F(SendRankingTest, MissionsStayHomeWhileEvent200IsOpenWhileRankingsAndMailGo)
{
    unsigned char missions[1] = {1};
    // Stays on to the end of the test, so the ranking and mail calls below run under the same
    // condition that holds the five mission calls back.
    SetCommunicationOff(true);
    ExpectNothing({
        [] { return SystemPacketSend::SendMissionClear(1, 1, 1, 1); },
        [&] { return SystemPacketSend::SendMissionLoad(1, 0, 1, missions); },
        [] { return SystemPacketSend::SendMissionChange(1, 1, 1); },
        [] { return SystemPacketSend::SendChangeMissionCount(1, 1, 1, 1); },
        [] { return SystemPacketSend::SendMissionResetbyPeriod(1, 1, 1, 1, {1}); },
    });
    ASSERT_TRUE(SystemPacketSend::RankingStarLeagueRequest());
    ASSERT_TRUE(SystemPacketSend::MAILBOX::RequestGetServerTime());
    // Exactly two messages: the ranking request and the server time request.
    EXPECT_EQ(Sent().size(), 2u);
}
