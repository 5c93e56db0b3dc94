// Item, grenade and mode-objective messages.
#include "Network/SystemPacketSend.h"

#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfor.h"
#include "Network/SystemOfflinePacket.h"
#include "Network/SystemPacketSendWriter.h"

namespace
{

// Both spray messages read this many floats from a bare pointer that carries no length, so callers
// must supply at least sixteen readable values.
constexpr std::size_t kSprayMatrixFloats = 16;

// The objective messages carry the current mode first.
SendWriter& Objective(SendWriter& out)
{
    // The mode lands wherever the writer currently stands, so anything that belongs in front of it
    // must be written before this call. The same writer is returned for chaining. It is taken by
    // non-const reference, which a temporary cannot bind to, so callers keep a named writer.
    return out.U8(Cloud::MapData::GetMode());
}

// Begin and cancel are one message, opcode 33 with the mode and then 1 or 0. The bottle touch
// below uses the same opcode and layout, but takes the last byte from the user's state.
bool CorpsePump(bool begin)
{
    SendWriter out(33);
    return Objective(out).U8(begin ? 1 : 0).Send();
}

} // namespace

bool SystemPacketSend::ItemDrop(const UserInfor& user, unsigned short item, const pf::Float3& a,
                                const pf::Float3& b, bool flag)
{
    return SendWriter(9).U32(user.uUserSeq).U16(item).F3(a).F3(b).Bool(flag).Send();
}

bool SystemPacketSend::ItemUse(unsigned short item)
{
    return SendWriter(18).U16(item).Send();
}

bool SystemPacketSend::ItemEquip(const UserInfor& user, unsigned short item, unsigned char kind)
{
    return SendWriter(19).U32(user.uUserSeq).U16(item).U8(kind).Send();
}

bool SystemPacketSend::RequestSmokeStateInGame()
{
    if (OfflineRule::Drops())
        return false;
    // The client data is dereferenced directly, so it must exist before smoke state is requested.
    return SendWriter(28).U32(Common::GetMyClientData()->uUserSeq).Send();
}

bool SystemPacketSend::Throw(const pf::Float3& start, const UserInfor& user, bool withPosition)
{
    if (OfflineRule::Drops())
        return false;
    SendWriter out(29, 0);
    out.F3(start).F3(user.vThrowDir).U8(user.btThrowKind);
    // The position is an optional tail and no field announces it: a packet without it simply ends
    // after the throw kind. Anything added to this message has to keep that difference readable.
    if (withPosition)
        out.F3(user.vPosition);
    return out.Send();
}

bool SystemPacketSend::CorpsePumpBegin()
{
    return CorpsePump(true);
}

bool SystemPacketSend::CorpsePumpCancel()
{
    return CorpsePump(false);
}

// Offline the bottle touch, the bot's touch and the pump report go to the offline server, which
// keeps the fill and the points: without them an offline bottle match could never score.
bool SystemPacketSend::IsTouchedBottleOnAssaultMode(const UserInfor& user)
{
    // A result from HandOver ends the call, and the value inside it becomes the return value, even
    // when that is false. Only an empty result lets the code go on to build the packet.
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::IsTouchedBottleOnAssaultMode(user); }))
        return *sent;
    SendWriter out(33);
    // The pumping flag is read from the user at this moment, so it has to be updated before the
    // call for the message to report the new state.
    return Objective(out).U8(user.bPumping ? 1 : 0).Send();
}

bool SystemPacketSend::IsHasSarnCanOnCaptureTheSarnMode(const UserInfor& user, unsigned char value)
{
    if (auto sent = OfflineRule::HandOver(
            [&] { SystemOfflinePacket::IsHasSarnCanOnCaptureTheSarnMode(user, value); }))
        return *sent;
    SendWriter out(33);
    // This is the bottle touch with one more byte at the end, under the same opcode 33.
    return Objective(out).U8(user.bPumping ? 1 : 0).U8(value).Send();
}

// Shares opcode 34 and its field widths with the incomplete fill below: mode, one byte, 32 bits.
// There the last two are the user's team and sequence, here whatever the caller passes.
bool SystemPacketSend::CorpsePumpEnd(unsigned char a, unsigned int b)
{
    SendWriter out(34);
    return Objective(out).U8(a).U32(b).Send();
}

bool SystemPacketSend::IncompleteFillBottleOnAssaultMode(const UserInfor& user)
{
    if (auto sent =
            OfflineRule::HandOver([&] { SystemOfflinePacket::IncompleteFillBottleOnAssaultMode(user); }))
        return *sent;
    SendWriter out(34);
    return Objective(out).U8(user.btTeam).U32(user.uUserSeq).Send();
}

bool SystemPacketSend::SendSmokeStateInGame(unsigned int smoke, std::vector<float>& values)
{
    if (OfflineRule::Drops())
        return false;
    // The element count goes ahead of the values as 64 bits, whatever the width of size_t. Three
    // values give a count of 3 and then three floats; an empty vector gives a count of 0.
    return SendWriter(56).U32(smoke).U64(values.size()).Floats(values.data(), values.size()).Send();
}

bool SystemPacketSend::ItemUseBegin(float value)
{
    return SendWriter(57).F32(value).Send();
}

bool SystemPacketSend::IsTouchedBottleOnAssaultModeFromAiUser(const UserInfor& bot)
{
    if (auto sent =
            OfflineRule::HandOver([&] { SystemOfflinePacket::ItTouchedBottleOnAssaultModeFromAiUser(bot); }))
        return *sent;
    SendWriter out(78);
    // Opcode 33 names no user, whereas here the bot must be identified. Its sequence is written
    // before Objective runs, so it precedes the mode; swapping the two lines would change the
    // layout.
    out.U32(bot.uUserSeq);
    return Objective(out).U8(bot.bPumping ? 1 : 0).Send();
}

bool SystemPacketSend::IsHasSarnCanOnCaptureTheSarnModeFromAiUser(const UserInfor& bot, unsigned char value)
{
    if (auto sent = OfflineRule::HandOver(
            [&] { SystemOfflinePacket::IsHasSarnCanOnCaptureTheSarnModeFromAiUser(bot, value); }))
        return *sent;
    SendWriter out(78);
    // Same prefix as the bot's bottle touch, sequence and then mode, with the extra value byte
    // closing the packet.
    out.U32(bot.uUserSeq);
    return Objective(out).U8(bot.bPumping ? 1 : 0).U8(value).Send();
}

// Differs from the message below in its first field only: a 32-bit bot sequence here, a flag
// there. The three bytes and the matrix follow in the same order.
bool SystemPacketSend::SendSprayInModeAI(unsigned int bot, unsigned char a, unsigned char b, unsigned char c,
                                         float* matrix)
{
    return SendWriter(179).U32(bot).U8(a).U8(b).U8(c).Floats(matrix, kSprayMatrixFloats).Send();
}

bool SystemPacketSend::SendSprayInMode(bool flag, unsigned char a, unsigned char b, unsigned char c,
                                       float* matrix)
{
    return SendWriter(180).Bool(flag).U8(a).U8(b).U8(c).Floats(matrix, kSprayMatrixFloats).Send();
}

bool SystemPacketSend::SendEnterSprayMode()
{
    return SendWriter(181).Send();
}

// Start and end are separate opcodes, 187 and 188, each with the target byte alone. Both are
// handed over offline, so a change to one usually concerns the other.
bool SystemPacketSend::KillDevilTargetActiveOnKillDevilMode(unsigned char target)
{
    if (auto sent =
            OfflineRule::HandOver([&] { SystemOfflinePacket::KillDevilTargetActiveOnKillDevilMode(target); }))
        return *sent;
    return SendWriter(187).U8(target).Send();
}

bool SystemPacketSend::KillDevilTargetActiveEndOnKillDevilMode(unsigned char target)
{
    if (auto sent = OfflineRule::HandOver(
            [&] { SystemOfflinePacket::KillDevilTargetActiveEndOnKillDevilMode(target); }))
        return *sent;
    return SendWriter(188).U8(target).Send();
}
