// Battle-royale and bomb-mode messages.
#include "Network/SystemPacketSend.h"

#include "Network/SystemPacketSendWriter.h"

namespace
{

// Shared first number of the bomb-mode messages. The second number given to SendWriter, 1 to 10
// below, tells them apart.
constexpr std::uint8_t kBomb = 246;
constexpr unsigned char kCancelMatchingKind = 2;

} // namespace

// ---- battle royale

bool SystemPacketSend::RemoveAllItemsFromAreaDropOnBattleRoyalMode(const std::vector<unsigned short>& items)
{
    // An empty list sends nothing and returns false, so a message built here names at least one
    // item.
    if (items.empty())
        return false;
    SendWriter out(10);
    // The count goes ahead of the items so the reader knows how many U16 values follow: three
    // items give 3, then three numbers.
    out.I32(static_cast<std::int32_t>(items.size()));
    for (unsigned short item : items)
        out.U16(item);
    return out.Send();
}

bool SystemPacketSend::PickupItemOnBattleRoyalMode(unsigned int a, unsigned short item, int value)
{
    return SendWriter(20).U32(a).U16(item).I32(value).Send();
}

bool SystemPacketSend::MoveWaitingRoomOnBattleRoyalMode(const pf::Float3& position)
{
    return SendWriter(49).F3(position).Send();
}

bool SystemPacketSend::MoveFieldBattleRoyal(unsigned char zone, const pf::Float3& position)
{
    return SendWriter(50).U8(zone).F3(position).Send();
}

bool SystemPacketSend::SelectZoneOnBattleRoyalMode(unsigned char zone, const pf::Float2& point)
{
    // The point has two coordinates here, while MoveFieldBattleRoyal sends a three-part position
    // after the zone.
    return SendWriter(51).U8(zone).F2(point).Send();
}

bool SystemPacketSend::RequestBattleRoyalReward()
{
    return SendWriter(52).Send();
}

bool SystemPacketSend::VisibleSelectZoneMarkOnBattleRoyalModeDuo(const pf::Float3& position)
{
    return SendWriter(93).F3(position).Send();
}

bool SystemPacketSend::InvisibleSelectZoneMarkOnBattleRoyalModeDuo()
{
    return SendWriter(94).Send();
}

// ---- bomb mode

bool SystemPacketSend::BOMB::SendReadyToSelect()
{
    return SendWriter(kBomb, 1).Send();
}

bool SystemPacketSend::BOMB::SendSelectCharacter(unsigned char slot, unsigned char hero)
{
    return SendWriter(kBomb, 2).U8(slot).U8(hero).Send();
}

bool SystemPacketSend::BOMB::SendSelectWeapon(unsigned char a, unsigned char b, int itemType, unsigned char c)
{
    return SendWriter(kBomb, 3).U8(a).U8(b).I32(itemType).U8(c).Send();
}

// The user argument is ignored, and only the site goes into the message.
bool SystemPacketSend::BOMB::TouchedBombSite(unsigned int /*user*/, unsigned char site)
{
    // The test comes before a writer is built, so when the offline rule drops the message, nothing
    // is sent and the caller gets false.
    if (OfflineRule::Drops())
        return false;
    return SendWriter(kBomb, 4).U8(site).Send();
}

bool SystemPacketSend::BOMB::OutBombSite(unsigned int /*user*/)
{
    if (OfflineRule::Drops())
        return false;
    return SendWriter(kBomb, 5).Send();
}

bool SystemPacketSend::BOMB::IncompleteFillOnBombMode()
{
    if (OfflineRule::Drops())
        return false;
    return SendWriter(kBomb, 6).Send();
}

bool SystemPacketSend::BOMB::SendSelectBomb(unsigned char slot)
{
    return SendWriter(kBomb, 7).U8(slot).Send();
}

bool SystemPacketSend::BOMB::PickUpBomb()
{
    if (OfflineRule::Drops())
        return false;
    return SendWriter(kBomb, 8).Send();
}

bool SystemPacketSend::BOMB::SettingRoomChatting(unsigned char slot, const char* text)
{
    // The slot comes before the text, which is written with the chat width that clan-war chat uses
    // too.
    return SendWriter(kBomb, 9).U8(slot).Text(text, SendWriter::kChatWidth).Send();
}

bool SystemPacketSend::BOMB::ReqCancelMatching()
{
    if (OfflineRule::Drops())
        return false;
    // The body is the fixed kind 2, so callers have nothing to choose.
    return SendWriter(kBomb, 10).U8(kCancelMatchingKind).Send();
}
