// Shop, inventory, package and pass messages.
#include "Network/SystemPacketSend.h"

#include "Network/SendGuards.h"
#include "Network/SystemPacketSendWriter.h"

namespace
{
// Turns shop purchases, equipment changes, pass requests and class package rewards into messages,
// each built and sent in one step without keeping any state. The arguments are written as given,
// with no range checks, and the result is whatever the writer's Send reports. The four pass
// requests share opcode 114 and differ by a second code; they are the ones that first test whether
// communication is off.
constexpr std::size_t kCostumeSlots = 5;
} // namespace

bool SystemPacketSend::BuyItem(unsigned char hero, unsigned char tab, unsigned char item, unsigned char count)
{
    return SendWriter(11).U8(hero).U8(tab).U8(item).U8(count).Send();
}

bool SystemPacketSend::Equip(unsigned char hero, unsigned char tab, unsigned char item)
{
    return SendWriter(13).U8(hero).U8(tab).U8(item).Send();
}

bool SystemPacketSend::BuyRandomOption(unsigned char hero, unsigned char tab, unsigned char item,
                                       unsigned char option)
{
    return SendWriter(21).U8(hero).U8(tab).U8(item).U8(option).Send();
}

bool SystemPacketSend::BuyCharacter(unsigned char hero)
{
    return SendWriter(46).U8(hero).Send();
}

bool SystemPacketSend::BuyWithGold(unsigned char product)
{
    return SendWriter(74).U8(product).Send();
}

bool SystemPacketSend::BuyBoost(unsigned char product)
{
    return SendWriter(75).U8(product).Send();
}

bool SystemPacketSend::BuyWithClanGold(unsigned char product)
{
    return SendWriter(76).U8(product).Send();
}

bool SystemPacketSend::BuyResetKillDeathRatio(unsigned char hero)
{
    return SendWriter(98).U8(hero).Send();
}

bool SystemPacketSend::SendReqUserPassData(unsigned int user)
{
    // With communication off nothing is written and the caller gets false, the same value a failed
    // send can give, so false alone does not tell the cause.
    if (SendGuards::CommunicationOff())
        return false;
    return SendWriter(114, 0).U32(user).Send();
}

bool SystemPacketSend::SendReqPassReward(unsigned int user, unsigned int season, unsigned char track,
                                         unsigned char hero, unsigned char step)
{
    if (SendGuards::CommunicationOff())
        return false;
    return SendWriter(114, 2).U32(user).U32(season).U8(track).U8(hero).U8(step).Send();
}

bool SystemPacketSend::SendPurchasePassTier(unsigned int user, unsigned char tiers)
{
    if (SendGuards::CommunicationOff())
        return false;
    return SendWriter(114, 4).U32(user).U8(tiers).Send();
}

bool SystemPacketSend::SendCheckPassSeason()
{
    if (SendGuards::CommunicationOff())
        return false;
    // The other pass requests take the user from the caller; this one fills in the local user's
    // own id.
    return SendWriter(114, 5).U32(SendGuards::OwnUserSeq()).Send();
}

bool SystemPacketSend::ReserveChangeCostume(unsigned char hero, unsigned char value, unsigned char* costume)
{
    // Null is the only thing that can be checked about the pointer. The caller must provide at
    // least five readable bytes, because Raw is told to take kCostumeSlots of them whatever the
    // real size of the array.
    if (costume == nullptr)
        return false;
    return SendWriter(245).U8(hero).U8(value).Raw(costume, kCostumeSlots).Send();
}

bool SystemPacketSend::ClassPackage::GetRewardInClassPackage(unsigned char hero, unsigned char package,
                                                             std::uint64_t value, unsigned char a,
                                                             unsigned char b, unsigned char c,
                                                             unsigned char d)
{
    return SendWriter(92, 1).U8(hero).U8(package).U64(value).U8(a).U8(b).U8(c).U8(d).Send();
}

bool SystemPacketSend::ClassPackage::GetBonusCostumeInClassPackage(unsigned char hero, int costume)
{
    // The costume is a signed 32-bit number here, unlike the one-byte item numbers of the
    // purchases above.
    return SendWriter(92, 2).U8(hero).I32(costume).Send();
}
