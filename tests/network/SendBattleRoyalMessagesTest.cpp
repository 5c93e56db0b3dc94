#include "SendFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using SendBattleRoyalMessagesTest = SendFixture;

TEST_F(SendBattleRoyalMessagesTest, BattleRoyalLayoutsOnTheSelectedConnection)
{
    ASSERT_TRUE(Open(5));
    Cloud::NetData::SetSelectedNetTag(5);
    const std::vector<unsigned short> three{1, 0x0203, 0xFFFF};
    Msg cancel = Msg(51).U8(0).F2(0, 0);
    EXPECT_EQ(cancel.Size(), 1u + 1 + 8);
    ExpectSent(
        {
            {"drop area of three items",
             [&] { return SystemPacketSend::RemoveAllItemsFromAreaDropOnBattleRoyalMode(three); },
             Msg(10).I32(3).U16(1).U16(0x0203).U16(0xFFFF)},
            {"pick-up", [] { return SystemPacketSend::PickupItemOnBattleRoyalMode(7, 300, -2); },
             Msg(20).U32(7).U16(300).I32(-2)},
            {"waiting room",
             [] {
                 return SystemPacketSend::MoveWaitingRoomOnBattleRoyalMode({1, 2, 3});
             },
             Msg(49).F3(1, 2, 3)},
            {"landing",
             [] {
                 return SystemPacketSend::MoveFieldBattleRoyal(4, {1, 2, 3});
             },
             Msg(50).U8(4).F3(1, 2, 3)},
            {"zone",
             [] {
                 return SystemPacketSend::SelectZoneOnBattleRoyalMode(4, {0.25f, 0.75f});
             },
             Msg(51).U8(4).F2(0.25f, 0.75f)},
            {"zone cancelled",
             [] {
                 return SystemPacketSend::SelectZoneOnBattleRoyalMode(0, {0, 0});
             },
             cancel},
            {"reward", [] { return SystemPacketSend::RequestBattleRoyalReward(); }, Msg(52)},
            {"duo mark",
             [] {
                 return SystemPacketSend::VisibleSelectZoneMarkOnBattleRoyalModeDuo({1, 2, 3});
             },
             Msg(93).F3(1, 2, 3)},
            {"duo mark off", [] { return SystemPacketSend::InvisibleSelectZoneMarkOnBattleRoyalModeDuo(); },
             Msg(94)},
        },
        5);
    EXPECT_EQ(Msg(10).I32(3).U16(1).U16(2).U16(3).Size(), 1u + 4 + 6);

    // An empty drop area sends nothing and says so.
    EXPECT_FALSE(SystemPacketSend::RemoveAllItemsFromAreaDropOnBattleRoyalMode({}));
    EXPECT_TRUE(Sent(5).empty());
    EXPECT_TRUE(Sent(2).empty());
}

TEST_F(SendBattleRoyalMessagesTest, BombModeLayouts)
{
    using B = SystemPacketSend::BOMB;
    const std::string long70(70, 'x');
    ExpectSent({
        {"ready", [] { return B::SendReadyToSelect(); }, Msg(246, 1)},
        {"hero", [] { return B::SendSelectCharacter(2, 14); }, Msg(246, 2).U8(2).U8(14)},
        {"weapon", [] { return B::SendSelectWeapon(1, 2, 0x01020304, 3); },
         Msg(246, 3).U8(1).U8(2).I32(0x01020304).U8(3)},
        {"site touched: the user is not sent", [] { return B::TouchedBombSite(12345, 3); },
         Msg(246, 4).U8(3)},
        {"site left", [] { return B::OutBombSite(12345); }, Msg(246, 5)},
        {"fill broken off", [] { return B::IncompleteFillOnBombMode(); }, Msg(246, 6)},
        {"bomb", [] { return B::SendSelectBomb(2); }, Msg(246, 7).U8(2)},
        {"bomb picked up", [] { return B::PickUpBomb(); }, Msg(246, 8)},
        {"chat", [] { return B::SettingRoomChatting(2, "hi"); }, Msg(246, 9).U8(2).Text("hi", 61)},
        {"chat cut to its field", [&] { return B::SettingRoomChatting(2, long70.c_str()); },
         Msg(246, 9).U8(2).Text(std::string(60, 'x'), 61)},
        {"chat without text", [] { return B::SettingRoomChatting(2, nullptr); }, Msg(246, 9).U8(2).Zeros(61)},
        {"cancel", [] { return B::ReqCancelMatching(); }, Msg(246, 10).U8(2)},
    });
    EXPECT_EQ(Msg(246, 4).U8(3).Bytes(), (std::vector<std::uint8_t>{246, 4, 3}));
}

TEST_F(SendBattleRoyalMessagesTest, OfflineOnlyTheRoundMessagesAndTheCancelStayQuiet)
{
    using B = SystemPacketSend::BOMB;
    Cloud::NetData::SetIsOffline(true);
    EXPECT_FALSE(B::TouchedBombSite(1, 3));
    EXPECT_FALSE(B::OutBombSite(1));
    EXPECT_FALSE(B::IncompleteFillOnBombMode());
    EXPECT_FALSE(B::PickUpBomb());
    EXPECT_FALSE(B::ReqCancelMatching());
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(BufferEmpty());

    // The others do not ask.
    ASSERT_TRUE(B::SendReadyToSelect());
    EXPECT_EQ(One(), Msg(246, 1).Bytes());
    ASSERT_TRUE(SystemPacketSend::RequestBattleRoyalReward());
    EXPECT_EQ(One(), Msg(52).Bytes());
}

} // namespace
