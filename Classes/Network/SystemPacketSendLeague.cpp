// League-match messages: the queue on the game server, the setting room on the league server.
#include "Network/SystemPacketSend.h"

#include "Network/SystemPacketSendWriter.h"

namespace
{
// Passed to Send to choose the destination. The setting room messages, opcode 111, take the league
// tag; the queue messages from 107 to 110 and 112 and 113 take the game server tag.
constexpr int kGameServerTag = 2;
constexpr int kLeagueServerTag = 8;
// Hero and weapon choices share opcode 111 with sub-number 1, so this first byte is what tells
// them apart.
constexpr unsigned char kChooseHero = 0;
constexpr unsigned char kChooseWeapons = 1;
} // namespace

// The caller picks the destination here, which lets the same empty message go to different
// servers; the other methods use a fixed tag.
bool SystemPacketSend::LeagueMatchRegionPingCheck(int tag)
{
    return SendWriter(4).Send(tag);
}

bool SystemPacketSend::RequestLeagueMatchRegionList()
{
    return SendWriter(107).Send(kGameServerTag);
}

bool SystemPacketSend::LeagueMatchRegionSelect(unsigned char region)
{
    return SendWriter(108).U8(region).Send(kGameServerTag);
}

bool SystemPacketSend::BeginLeagueMatchWaiting()
{
    return SendWriter(109).Send(kGameServerTag);
}

bool SystemPacketSend::CancelLeagueMatchWaiting()
{
    return SendWriter(110).Send(kGameServerTag);
}

// After the choice byte, room, team and user form a prefix shared with the weapon message; one
// hero byte ends it.
bool SystemPacketSend::LeagueMatchSettingRoomSelectCharacter(unsigned int room, unsigned char team,
                                                             unsigned int user, unsigned char hero)
{
    return SendWriter(111, 1).U8(kChooseHero).U32(room).U8(team).U32(user).U8(hero).Send(kLeagueServerTag);
}

bool SystemPacketSend::LeagueMatchSettingRoomSelectWeapon(unsigned int room, unsigned char team,
                                                          unsigned int user, unsigned char main,
                                                          unsigned char sub, unsigned char extra)
{
    // The tail is three bytes, main, sub and extra, where the hero choice has one. Their order is
    // the only thing that distinguishes them.
    return SendWriter(111, 1)
        .U8(kChooseWeapons)
        .U32(room)
        .U8(team)
        .U32(user)
        .U8(main)
        .U8(sub)
        .U8(extra)
        .Send(kLeagueServerTag);
}

bool SystemPacketSend::LeagueMatchSettingRoomChatting(unsigned int room, unsigned char team,
                                                      unsigned int user, char const* text)
{
    // Chat has its own sub-number, 5, so no choice byte is written and the room comes first. The
    // text's length is not checked here; Text receives the width that applies.
    return SendWriter(111, 5)
        .U32(room)
        .U8(team)
        .U32(user)
        .Text(text, SendWriter::kChatWidth)
        .Send(kLeagueServerTag);
}

bool SystemPacketSend::LeagueMatchRunawayAlarmOff()
{
    return SendWriter(112).Send(kGameServerTag);
}

bool SystemPacketSend::RequestLeagueMatchSeasonReward()
{
    return SendWriter(113).Send(kGameServerTag);
}
