// Shop, inventory, package and pass messages, byte for byte.
#include "FamilySendFixture.h"

#include <gtest/gtest.h>

namespace
{
using SendShopTest = FamilySendFixture;
} // namespace

// A row passes when the bytes that leave equal its Msg. The message number and the sub-number each
// take one byte, so the costume row is 8 bytes: 245, 5, 1 and the five slots.
TEST_F(SendShopTest, EveryMessageLayout)
{
    // Five different values, so a swapped or dropped slot changes the bytes. The row's lambda
    // captures the array by reference, so it has to live until ExpectSent has run.
    unsigned char costume[5] = {9, 8, 7, 6, 5};
    // SendCheckPassSeason takes no argument, yet its message carries 0x0A0B0C0D: that number comes
    // from state kept outside the call.
    ExpectSent({
        {"buy item", [] { return SystemPacketSend::BuyItem(3, 1, 22, 1); }, Msg(11).U8(3).U8(1).U8(22).U8(1)},
        {"equip", [] { return SystemPacketSend::Equip(3, 2, 4); }, Msg(13).U8(3).U8(2).U8(4)},
        {"random option", [] { return SystemPacketSend::BuyRandomOption(3, 0, 5, 2); },
         Msg(21).U8(3).U8(0).U8(5).U8(2)},
        {"buy hero", [] { return SystemPacketSend::BuyCharacter(27); }, Msg(46).U8(27)},
        {"gold", [] { return SystemPacketSend::BuyWithGold(4); }, Msg(74).U8(4)},
        {"boost", [] { return SystemPacketSend::BuyBoost(5); }, Msg(75).U8(5)},
        {"clan gold", [] { return SystemPacketSend::BuyWithClanGold(6); }, Msg(76).U8(6)},
        // 16 bytes, the 64-bit value third.
        {"class package reward",
         [] {
             // The eight bytes of the value all differ, so a wrong byte order or a cut to 32 bits
             // shows.
             return SystemPacketSend::ClassPackage::GetRewardInClassPackage(2, 3, 0x0102030405060708UL, 4, 5,
                                                                            6, 7);
         },
         Msg(92, 1).U8(2).U8(3).U64(0x0102030405060708ULL).U8(4).U8(5).U8(6).U8(7)},
        {"class package costume",
         [] { return SystemPacketSend::ClassPackage::GetBonusCostumeInClassPackage(2, 301); },
         Msg(92, 2).U8(2).I32(301)},
        {"reset k/d", [] { return SystemPacketSend::BuyResetKillDeathRatio(8); }, Msg(98).U8(8)},
        {"pass data", [] { return SystemPacketSend::SendReqUserPassData(0x0A0B0C0D); },
         Msg(114, 0).U32(0x0A0B0C0D)},
        {"pass reward", [] { return SystemPacketSend::SendReqPassReward(0x0A0B0C0D, 7, 1, 4, 19); },
         Msg(114, 2).U32(0x0A0B0C0D).U32(7).U8(1).U8(4).U8(19)},
        {"pass tiers", [] { return SystemPacketSend::SendPurchasePassTier(0x0A0B0C0D, 10); },
         Msg(114, 4).U32(0x0A0B0C0D).U8(10)},
        {"pass season", [] { return SystemPacketSend::SendCheckPassSeason(); }, Msg(114, 5).U32(0x0A0B0C0D)},
        {"costume", [&] { return SystemPacketSend::ReserveChangeCostume(5, 1, costume); },
         Msg(245).U8(5).U8(1).U8(9).U8(8).U8(7).U8(6).U8(5)},
    });
}

TEST_F(SendShopTest, PassMessagesStayHomeWhileEvent200IsOpenAndTheShopDoesNot)
{
    // The switch has to stop all five calls. The null costume also requires ReserveChangeCostume
    // to give up before it reads the five bytes.
    SetCommunicationOff(true);
    ExpectNothing({
        [] { return SystemPacketSend::SendReqUserPassData(1); },
        [] { return SystemPacketSend::SendReqPassReward(1, 2, 3, 4, 5); },
        [] { return SystemPacketSend::SendPurchasePassTier(1, 2); },
        [] { return SystemPacketSend::SendCheckPassSeason(); },
        [] { return SystemPacketSend::ReserveChangeCostume(1, 1, nullptr); },
    });
    // With the same switch still on, a purchase goes out as the two bytes 46 and 2.
    ASSERT_TRUE(SystemPacketSend::BuyCharacter(2));
    EXPECT_EQ(One(), Msg(46).U8(2).Bytes());
}
