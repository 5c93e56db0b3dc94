// Match entry, respawn and movement messages.
#include "Network/SystemPacketSend.h"

#include "Cloud/CameraData.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemOfflinePacket.h"
#include "Network/SystemPacketSendWriter.h"
#include "UtilFunction/UtilChar.h"

#include "pf/World3D.h"

using SendRoles::Facing;
using SendRoles::GameTime;

namespace
{

// Used by the two battle royal entries alone; the other messages here call Send without a tag.
constexpr int kGameServerTag = 2;
// Fixed last byte of both fall messages, for the local player and for a bot, so the two must keep
// using the same value.
constexpr unsigned char kFallCause = 7;

// Separate bits of uState, so several can be set at once: 0x1003 holds all three.
// UpdatePositionOnGridCell uses them to decide which optional fields follow.
constexpr unsigned int kStateMove = 0x1;
constexpr unsigned int kStateJump = 0x2;
constexpr unsigned int kStateJumpSpot = 0x1000;

// The local player, for the offline counterparts that take it; false (nothing handed over) without one.
template <class Counterpart> bool WithLocalUser(Counterpart&& counterpart)
{
    // Tested before use because the counterparts take a reference and so cannot be called without
    // a player.
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr)
        return false;
    counterpart(*me);
    return true;
}

// The bot's identity and route as the bot movement messages carry them.
SendWriter& BotRoute(SendWriter& out, const UserInfor& bot)
{
    // Route entry 0 is reduced to a flag, and entry 2 goes ahead of entry 1. A route of 5, 7, 9 is
    // written as true, 9, 7.
    return out.U32(bot.uUserSeq)
        .U8(bot.btAIAction)
        .Bool(bot.btAIRoute[0] != 0)
        .U8(bot.btAIRoute[2])
        .U8(bot.btAIRoute[1]);
}

SendWriter& JumpStand(SendWriter& out, const UserInfor& user, const pf::Float3& position,
                      const pf::Float3& facing, const pf::Float3& point1, const pf::Float3& point2,
                      float value1, float value2)
{
    // Only the state is read from the user; the position and the other vectors are the caller's.
    // Opcodes 41 and 42 share this block, so a change here alters both messages.
    return out.U32(user.uState)
        .F3(position)
        .F3(facing)
        .F3(point1)
        .F3(point2)
        .F32(value1)
        .F32(value2)
        .F32(GameTime());
}

// On the camera toy an airborne user faces where the camera looks.
pf::Float3 AirborneFacing(const UserInfor& user)
{
    if (UtilChar::IsToyState(user, TAG_TOY_CAMERA))
    {
        // The facing is taken from the view-projection matrix as it stands at the time of sending,
        // not from the user.
        if (const pf::ViewCamera* camera = Cloud::CameraData::GetCamera())
            return camera->getViewProjectionMatrix().back();
        // Without a camera the result is a zero vector, not the user's own facing. The field is
        // still written, so the packet keeps its layout.
        return pf::Float3::ZERO;
    }
    return Facing(user);
}

} // namespace

// ---- entry, respawn and match flow

bool SystemPacketSend::Respawn()
{
    // The offline counterpart needs a player while the packet needs no data, so the local user is
    // looked up only on the offline path.
    if (auto sent = OfflineRule::HandOver(
            [] { return WithLocalUser([](UserInfor& me) { SystemOfflinePacket::Respawn(me); }); }))
        return *sent;
    return SendWriter(30).Send();
}

bool SystemPacketSend::ResetGame()
{
    if (OfflineRule::Drops())
        return false;
    return SendWriter(32).Send();
}

bool SystemPacketSend::ReserveChangeCharacter(unsigned char hero)
{
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::RespawnChangeCharacter(hero); }))
        return *sent;
    return SendWriter(43).U8(hero).Send();
}

bool SystemPacketSend::ReserveChangeEquip(unsigned char a, unsigned char b, unsigned char c)
{
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::RespawnChangeEquip(a, b, c); }))
        return *sent;
    return SendWriter(44).U8(a).U8(b).U8(c).Send();
}

bool SystemPacketSend::JoinMatch(unsigned char hero, unsigned char stageType, unsigned int user, bool flag)
{
    // The offline counterpart takes no arguments, so hero, stage type, user and flag have no
    // effect on that path.
    if (auto sent = OfflineRule::HandOver([] { SystemOfflinePacket::JoinMatch(); }))
        return *sent;
    SendWriter out(60);
    out.U8(hero).U8(stageType);
    // The stage type decides the tail: 1 appends the user, 6 appends the flag, and other values
    // end the packet after two bytes. Hero 3 with stage type 6 writes 3, 6 and the flag, and the
    // user argument is ignored.
    if (stageType == 1)
        out.U32(user);
    else if (stageType == 6)
        out.Bool(flag);
    return out.Send();
}

bool SystemPacketSend::LeaveMatch(bool flag)
{
    return SendWriter(61).Bool(flag).Send();
}

// Hero and stage type are not parameters: they are read from the shared GUI and map data on
// sending, so both must be set before the call.
bool SystemPacketSend::JoinBattleRoyal()
{
    return SendWriter(64)
        .U8(Cloud::GUIData::GetSelectedCharacterIndex())
        .U8(Cloud::MapData::GetStageType())
        .Send(kGameServerTag);
}

// The count and the sequences after it have to agree: one sequence follows because the count is 1.
// The own client data is dereferenced directly and must already exist.
bool SystemPacketSend::JoinBattleRoyalDuo()
{
    // The party entry's layout with a party of one: the own user sequence.
    return SendWriter(65)
        .U8(Cloud::GUIData::GetSelectedCharacterIndex())
        .U8(Cloud::MapData::GetStageType())
        .I32(1)
        .U32(Common::GetMyClientData()->uUserSeq)
        .Send(kGameServerTag);
}

bool SystemPacketSend::AssistRequestInGameRoomUsers()
{
    if (OfflineRule::Drops())
        return false;
    return SendWriter(66).Send();
}

bool SystemPacketSend::ChangeTeam()
{
    return SendWriter(71).Send();
}

bool SystemPacketSend::RespawnFromAiUser(const UserInfor& bot)
{
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::RespawnFromAiUser(bot); }))
        return *sent;
    return SendWriter(77).U32(bot.uUserSeq).Send();
}

// Shares opcode 222 with the ice message below, separated by sub-numbers 1 and 2. Offline this one
// is dropped, while the ice message is handed to the offline server.
bool SystemPacketSend::TimeOverRespawnWaiting(const UserInfor& user)
{
    if (OfflineRule::Drops())
        return false;
    return SendWriter(222, 1).U32(user.uUserSeq).Send();
}

bool SystemPacketSend::TimeOverIceOnIceBangMode(const UserInfor& user)
{
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::TimeOverIceOnIceBangMode(user); }))
        return *sent;
    return SendWriter(222, 2).U32(user.uUserSeq).Send();
}

// ---- movement

bool SystemPacketSend::Jump(const pf::Float3& direction, const UserInfor& user)
{
    if (OfflineRule::Drops())
        return false;
    // The direction comes from the caller, whereas Move works out the facing from the user.
    return SendWriter(22).U32(user.uState).F3(user.vPosition).F3(direction).F32(GameTime()).Send();
}

bool SystemPacketSend::MoveFromAiUser(const UserInfor& bot, const pf::Float3& direction)
{
    if (OfflineRule::Drops())
        return false;
    SendWriter out(35);
    // BotRoute has to run first, because the bot's sequence and route lead the packet. The
    // position comes from ModelPosition, not from vPosition as in the player's messages.
    BotRoute(out, bot).U32(bot.uState).F3(SendRoles::ModelPosition(bot)).F3(direction).F32(GameTime());
    return out.Send();
}

bool SystemPacketSend::MoveDuringJumpFromAiUser(const UserInfor& bot, const pf::Float3& direction)
{
    if (OfflineRule::Drops())
        return false;
    SendWriter out(36);
    // Air time and launch flag sit between the route and the state. From the state onward the
    // fields are those of MoveFromAiUser.
    BotRoute(out, bot)
        .F32(bot.fAirTime)
        .Bool(bot.bLaunch)
        .U32(bot.uState)
        .F3(SendRoles::ModelPosition(bot))
        .F3(direction)
        .F32(GameTime());
    return out.Send();
}

bool SystemPacketSend::UsedJumpStandPlacedOnTheMap(const UserInfor& user, const pf::Float3& position,
                                                   const pf::Float3& facing, const pf::Float3& point1,
                                                   const pf::Float3& point2, float value1, float value2)
{
    if (OfflineRule::Drops())
        return false;
    SendWriter out(41);
    return JumpStand(out, user, position, facing, point1, point2, value1, value2).Send();
}

bool SystemPacketSend::UsedJumpStandPlacedOnTheMapFromAiUser(const UserInfor& bot, const pf::Float3& position,
                                                             const pf::Float3& facing,
                                                             const pf::Float3& point1,
                                                             const pf::Float3& point2, float value1,
                                                             float value2)
{
    if (OfflineRule::Drops())
        return false;
    SendWriter out(42);
    // Written before JumpStand so that the bot's sequence comes first; opcode 41 has no such
    // field. After it the two messages are identical.
    out.U32(bot.uUserSeq);
    return JumpStand(out, bot, position, facing, point1, point2, value1, value2).Send();
}

bool SystemPacketSend::Fall()
{
    if (auto sent = OfflineRule::HandOver(
            [] { return WithLocalUser([](UserInfor& me) { SystemOfflinePacket::Fall(me); }); }))
        return *sent;
    return SendWriter(47).U8(kFallCause).Send();
}

bool SystemPacketSend::FallFromAiUser(const UserInfor& bot)
{
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::FallFromAiUser(bot); }))
        return *sent;
    return SendWriter(48).U32(bot.uUserSeq).U8(kFallCause).Send();
}

bool SystemPacketSend::Move(const UserInfor& user)
{
    if (OfflineRule::Drops())
        return false;
    // The two input values travel next to the facing, so the packet holds both what the player
    // steers and where the player looks. The game time closes it, as in the other movement
    // messages that end with a time.
    return SendWriter(68)
        .U32(user.uState)
        .F3(user.vPosition)
        .F2(user.fMoveInput[0], user.fMoveInput[1])
        .F3(Facing(user))
        .F32(GameTime())
        .Send();
}

bool SystemPacketSend::MoveDuringJump(const UserInfor& user)
{
    if (OfflineRule::Drops())
        return false;
    // Air time and launch flag come first, then the fields of Move in the same order. The facing
    // alone has another source, AirborneFacing, which can follow the camera.
    return SendWriter(69)
        .F32(user.fAirTime)
        .Bool(user.bLaunch)
        .U32(user.uState)
        .F3(user.vPosition)
        .F2(user.fMoveInput[0], user.fMoveInput[1])
        .F3(AirborneFacing(user))
        .F32(GameTime())
        .Send();
}

bool SystemPacketSend::UpdatePositionOnGridCell(const UserInfor& user, unsigned short column,
                                                unsigned short row)
{
    SendWriter out(89);
    // This part is always written. The state leads it, and the same state selects the optional
    // blocks below, so a reader of the packet can tell from the first field which ones follow.
    out.U32(user.uState).U16(column).U16(row).F3(user.vPosition).F3(Facing(user)).F32(GameTime());
    if (UtilChar::IsInState(user.uState, kStateMove))
        out.F2(user.fMoveInput[0], user.fMoveInput[1]);
    // The jump spot fields are nested here and go ahead of the air time; a jump spot state without
    // the jump state adds nothing. With move, jump and jump spot all set, the tail is input, move
    // target, launch velocity, launch value, air time, launch flag. With move alone it is just the
    // input.
    if (UtilChar::IsInState(user.uState, kStateJump))
    {
        if (UtilChar::IsInState(user.uState, kStateJumpSpot))
            out.F3(user.vMoveTarget).F3(user.vLaunchVelocity).F32(user.fLaunchValue);
        out.F32(user.fAirTime).Bool(user.bLaunch);
    }
    return out.Send();
}

bool SystemPacketSend::SendKnockBack(unsigned int user, const pf::Float3& push)
{
    // Both paths carry the same two values, and the user is a bare number here, so no UserInfor is
    // needed to report a push.
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::SendKnockback(user, push); }))
        return *sent;
    return SendWriter(123).U32(user).F3(push).Send();
}
