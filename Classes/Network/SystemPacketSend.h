// Builders of every client message. Each builder appends its opcode, sub-opcode and fields through one
// SendWriter (SystemPacketSendWriter.h) and flushes in the same call, so one frame carries one
// message and the send buffer is empty between messages. Every builder returns whether its message
// left: to its server, or in offline play to the offline server that stands in for it.
//
// One block below per message family; each family's builders are defined in a file of their own,
// named in the block's heading. SendOpcodeMap.h says which family owns which opcode.
#pragma once

#include "pf/Math.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

struct UserInfor;
struct STSwinyInfo;

class SystemPacketSend
{
public:
    // ==== Send path (SystemPacketSend.cpp)

    // Appends one value, little-endian, to the send buffer; false when it does not fit or no
    // connection manager exists yet. Instances: unsigned char, bool, short, unsigned short, int,
    // unsigned int, float, unsigned long.
    template <class T> static bool AddPacketData(T value);
    // The buffer as one frame on the selected connection, or on the connection with the tag; false
    // when it was not sent (no connection manager, no open connection with the tag).
    static bool SendPacket();
    static bool SendPacket(int tag);

    // ==== Login and housekeeping (SystemPacketSend.cpp)

    // Opcode 1 on the given tag. On the game server (tag 2): login kind, platform code, the cookie,
    // the platform account id and nickname, the country, the public key; on any other tag the own
    // user sequence and the public key. A public key over 255 bytes cannot be sent.
    static bool RequestLogin(int tag, const std::string& cookie, const std::string& publicKey);
    // Opcode 4 on the selected connection; nothing offline.
    static bool PingCheck();
    // Opcode 15: the account id cut to 50 bytes and the nickname to 36, in zeroed fields.
    static bool GuestUpdate(const std::string& accountId, const std::string& nickname, unsigned char kind);
    // Opcode 208 on the given tag; enables the digest report.
    static bool SendCompleteGameData(int tag);
    // Opcode 209 on tag 2: the digest of the weapon and hero records. Only once enabled, online, with
    // a connection manager and a known own user sequence.
    static bool HashCodeCheck();
    // Once a frame: a digest report when more than 15 s of the real-time clock have passed since the
    // last one was due. True when a report was sent.
    static bool HashCodeCheckUpdate();
    static void UpdatePacketReceiveTime(float seconds);
    static void ResetPacketReceiveTime();
    // True while at most 2 s have been counted since the last reset.
    static bool IsNetworkStable();

    // The digest report is enabled (by the first acknowledgement of pushed game data; never cleared).
    static bool hashCheckStart;
    // Real-time clock of the last due digest report, nanoseconds.
    static std::int64_t g_sendHashCodeTime;

    // ==== end of login and housekeeping

    // ==== Account, lobby and town (SystemPacketSendLobby.cpp)
    // ==== end of account, lobby and town

    // ==== Friends, parties and friend-match rooms (SystemPacketSendSocial.cpp)
    // ==== end of friends, parties and friend-match rooms

    // ==== Shop, inventory, packages and pass (SystemPacketSendShop.cpp)
    // ==== end of shop, inventory, packages and pass

    // ==== Clan and clan match (SystemPacketSendClan.cpp)
    // ==== end of clan and clan match

    // ==== Rankings, mail, missions and events (SystemPacketSendRanking.cpp)
    // ==== end of rankings, mail, missions and events

    // ==== Match entry, respawn and movement (SystemPacketSendMatch.cpp)
    // ==== end of match entry, respawn and movement

    // ==== Shooting, hits and damage (SystemPacketSendShoot.cpp)
    // ==== end of shooting, hits and damage

    // ==== Skills, entity objects and buffs (SystemPacketSendSkill.cpp)
    // ==== end of skills, entity objects and buffs

    // ==== Items, grenades and mode objectives (SystemPacketSendItem.cpp)
    // ==== end of items, grenades and mode objectives

    // ==== Battle royale and bomb mode (SystemPacketSendBattleRoyal.cpp)
    // ==== end of battle royale and bomb mode

    // ==== League matches (SystemPacketSendLeague.cpp)
    // ==== end of league matches

    // ==== Developer commands (SystemPacketSendDeveloper.cpp)
    // ==== end of developer commands

private:
    static float s_fPacketReceiveTime;
};

extern template bool SystemPacketSend::AddPacketData<unsigned char>(unsigned char);
extern template bool SystemPacketSend::AddPacketData<bool>(bool);
extern template bool SystemPacketSend::AddPacketData<short>(short);
extern template bool SystemPacketSend::AddPacketData<unsigned short>(unsigned short);
extern template bool SystemPacketSend::AddPacketData<int>(int);
extern template bool SystemPacketSend::AddPacketData<unsigned int>(unsigned int);
extern template bool SystemPacketSend::AddPacketData<float>(float);
extern template bool SystemPacketSend::AddPacketData<unsigned long>(unsigned long);
