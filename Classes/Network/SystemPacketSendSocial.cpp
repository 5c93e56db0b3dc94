// Friend, party and friend-match room messages.
#include "Network/SystemPacketSend.h"

#include "Network/SystemPacketSendWriter.h"

namespace
{
// Connection tag for the battle royale join; the other messages here call Send() without a tag and
// go to the selected connection.
constexpr int kGameServerTag = 2;
// Written ahead of the slot number by FMatchAddAiUserSlot, so adding to slot 4 goes out as the
// bytes 216, 1, 2, 4.
constexpr unsigned char kAiSlot = 2;
} // namespace

// The order of the chained calls is the wire order: opcode, reporter, kind, target, reason, 1 + 4
// + 1 + 4 + 1 = 11 bytes before framing.
bool SystemPacketSend::ReportUser(unsigned int reporter, unsigned char kind, unsigned int target,
                                  unsigned char reason)
{
    return SendWriter(3).U32(reporter).U8(kind).U32(target).U8(reason).Send();
}

bool SystemPacketSend::InviteUser(unsigned int user)
{
    return SendWriter(59).U32(user).Send();
}

// The member list carries no count, so its length follows only from the message size: 3 + 4n
// bytes, or 11 for two members.
bool SystemPacketSend::FriendJoinMatch(unsigned char hero, unsigned char stageType,
                                       std::vector<unsigned int>&& members)
{
    SendWriter out(62);
    out.U8(hero).U8(stageType);
    for (unsigned int member : members)
        out.U32(member);
    return out.Send();
}

// Unlike FriendJoinMatch, this one writes a 32-bit member count before the ids. Two members make 3
// + 4 + 8 = 15 bytes, and an empty list still sends its count of 0.
bool SystemPacketSend::FriendJoinBattleRoyal(unsigned char hero, unsigned char stageType,
                                             std::vector<unsigned int>&& members)
{
    SendWriter out(65);
    out.U8(hero).U8(stageType).U32(static_cast<std::uint32_t>(members.size()));
    for (unsigned int member : members)
        out.U32(member);
    return out.Send(kGameServerTag);
}

bool SystemPacketSend::FriendAdd(unsigned int user)
{
    return SendWriter(80).U32(user).Send();
}

bool SystemPacketSend::FriendDelete(unsigned int user)
{
    return SendWriter(81).U32(user).Send();
}

// The wire order is the reverse of the parameter order: playWithType goes first as a signed 32-bit
// value, then the user.
bool SystemPacketSend::FriendInviteMyTeam(unsigned int user, int playWithType)
{
    return SendWriter(82).I32(playWithType).U32(user).Send();
}

bool SystemPacketSend::PartyJoin(unsigned int leader, unsigned char hero, bool flag)
{
    return SendWriter(83).U32(leader).U8(hero).Bool(flag).Send();
}

bool SystemPacketSend::FriendKickMyTeam(unsigned int user)
{
    return SendWriter(84).U32(user).Send();
}

bool SystemPacketSend::PartyLeave()
{
    return SendWriter(85).Send();
}

bool SystemPacketSend::PartyDestroy()
{
    return SendWriter(86).Send();
}

// The friend-room messages share opcode 216 and differ in the second byte, 0 for this one up to 6
// for the kick.
bool SystemPacketSend::FMatchChangeMap(unsigned char map)
{
    return SendWriter(216, 0).U8(map).Send();
}

bool SystemPacketSend::FMatchAddAiUserSlot(unsigned char slot)
{
    return SendWriter(216, 1).U8(kAiSlot).U8(slot).Send();
}

bool SystemPacketSend::FMatchClearSlot(unsigned char slot)
{
    return SendWriter(216, 2).U8(slot).Send();
}

bool SystemPacketSend::FMatchLockSlot(unsigned char slot)
{
    return SendWriter(216, 3).U8(slot).Send();
}

bool SystemPacketSend::FMatchChangeSlot(unsigned char slot)
{
    return SendWriter(216, 4).U8(slot).Send();
}

bool SystemPacketSend::FMatchStart()
{
    return SendWriter(216, 5).Send();
}

bool SystemPacketSend::FMatchKickUserSlot(unsigned char slot)
{
    return SendWriter(216, 6).U8(slot).Send();
}

// From here on the messages share opcode 241, again told apart by the sub-opcode.
bool SystemPacketSend::RequestLoginFriendInfo()
{
    return SendWriter(241, 1).Send();
}

bool SystemPacketSend::FriendRequestResult(unsigned int user, unsigned char answer)
{
    return SendWriter(241, 2).U32(user).U8(answer).Send();
}

bool SystemPacketSend::UpdateFriendInformation(FriendUIType kind)
{
    return SendWriter(241, 3).U8(kind).Send();
}

bool SystemPacketSend::RequestCancelAddFriend(unsigned int user)
{
    return SendWriter(241, 4).U32(user).Send();
}

bool SystemPacketSend::FriendRequestTimeOut(unsigned char list, unsigned int own, unsigned int user)
{
    return SendWriter(241, 5).U8(list).U32(own).U32(user).Send();
}

bool SystemPacketSend::FriendSlotExpand()
{
    return SendWriter(241, 121).Send();
}

bool SystemPacketSend::FriendFollowTown(unsigned int user)
{
    return SendWriter(241, 122).U32(user).Send();
}
