// The battle dispatcher: every server message that no manager, the title layer or a town took reaches
// the battle here, one case per opcode; the family files read and apply them.
#include "Battle/GameScene.h"

#include "Cloud/NetData.h"
#include "Title/LobbyScene.h"

#include "pf/Device.h"

namespace
{
// Routes one server message to the method that reads it, picked by its opcode alone. A message
// passes two gates first: it must carry data, and it must come from the selected connection or the
// game connection. After that a single switch hands the raw buffer, its length, the opcode and a
// read offset to one handler, which does the parsing. Nothing is decoded or stored here, so a new
// message needs both a case in the switch and a handler to go with it.
constexpr const char* kLogTag = "GameScene";
} // namespace

// Runs at most one handler per call. Null data, a foreign connection, an unlisted opcode and a
// handled message all end in true, so a caller cannot use the result to learn whether anything was
// applied.
bool GameScene::PacketReceiveProcess(int tag, const char* data, int length, unsigned char opcode,
                                     int position)
{
    // Tested before the connection, so a message without data is ignored with no line in the log,
    // whatever connection it came on.
    if (data == nullptr)
        return true;
    // Only the selected connection and the game connection speak to the battle; anything else (the
    // version or league connection, say) is not the match's and must not change it.
    if (tag != Cloud::NetData::GetSelectedNetTag() && tag != LobbyScene::kNetGame)
    {
        // The cast gives Printf the unsigned int that %u expects, since the opcode itself is a
        // single byte.
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "message %u on connection %d dropped",
                                 static_cast<unsigned>(opcode), tag);
        // True here as well: the message counts as dealt with although nothing in the battle
        // changed.
        return true;
    }
    // The handler is given the caller's offset, not the start of the buffer: a position of 3 means
    // the payload is to be read from data[3].
    int cursor = position;
    // The opcode is one byte, so it can be 0 to 255. The compiler refuses a number listed twice,
    // so moving an opcode to another handler means taking it out of its old case first.
    switch (opcode)
    {
    // Two opcodes share one handler. The opcode travels along as an argument, so the handler can
    // still tell 4 from 7; keep passing it wherever cases are grouped.
    case 4:
    case 7:
        RecvGameUserList(tag, data, length, opcode, cursor);
        break;
    case 5:
        RecvGameUserEnter(tag, data, length, opcode, cursor);
        break;
    case 6:
        RecvGameUserLeave(tag, data, length, opcode, cursor);
        break;
    case 9:
        RecvBattleRoyalGameResult(tag, data, length, opcode, cursor);
        break;
    case 11:
        RecvBattleRoyalGameOut(tag, data, length, opcode, cursor);
        break;
    case 18:
        RecvBattleRoyalAdReward(tag, data, length, opcode, cursor);
        break;
    case 19:
        RecvMedalAcquired(tag, data, length, opcode, cursor);
        break;
    case 20:
        RecvBattleRoyalAdAccept(tag, data, length, opcode, cursor);
        break;
    case 21:
        RecvGameChat(tag, data, length, opcode, cursor);
        break;
    case 29:
        RecvItemStack(tag, data, length, opcode, cursor);
        break;
    case 30:
        RecvUserItemRemove(tag, data, length, opcode, cursor);
        break;
    case 31:
        RecvFieldItemRemove(tag, data, length, opcode, cursor);
        break;
    case 32:
        RecvItemPickUp(tag, data, length, opcode, cursor);
        break;
    case 33:
        RecvFieldItemListAtDropPoints(tag, data, length, opcode, cursor);
        break;
    case 34:
        RecvFieldItemSpawn(tag, data, length, opcode, cursor);
        break;
    case 35:
        RecvItemUseEnd(tag, data, length, opcode, cursor);
        break;
    case 36:
        RecvArmorEquip(tag, data, length, opcode, cursor);
        break;
    case 37:
        RecvCharChangeByItem(tag, data, length, opcode, cursor);
        break;
    case 38:
        RecvWeaponChangeByItem(tag, data, length, opcode, cursor);
        break;
    case 39:
        RecvUserFall(tag, data, length, opcode, cursor);
        break;
    // Six scattered numbers take the same path. That is why 46 is absent between 45 and 48 further
    // down: it is already handled here, and so are 72, 103, 104 and 119.
    case 40:
    case 46:
    case 72:
    case 103:
    case 104:
    case 119:
        RecvUserMovement(tag, data, length, opcode, cursor);
        break;
    case 42:
        RecvUserShootStart(tag, data, length, opcode, cursor);
        break;
    case 43:
        RecvUserShootEnd(tag, data, length, opcode, cursor);
        break;
    case 44:
        RecvUserHit(tag, data, length, opcode, cursor);
        break;
    case 45:
        RecvUserJumpReady(tag, data, length, opcode, cursor);
        break;
    // 47 has no case in this switch, so it ends in the default and does nothing.
    case 48:
        RecvUserThrow(tag, data, length, opcode, cursor);
        break;
    case 49:
        RecvUserRespawn(tag, data, length, opcode, cursor);
        break;
    case 50:
        RecvBottleTouch(tag, data, length, opcode, cursor);
        break;
    case 51:
        RecvModePointUpdate(tag, data, length, opcode, cursor);
        break;
    case 52:
        RecvJumpPadLaunch(tag, data, length, opcode, cursor);
        break;
    case 53:
        RecvUserSwapWithBot(tag, data, length, opcode, cursor);
        break;
    case 54:
        RecvUserReloadStart(tag, data, length, opcode, cursor);
        break;
    case 55:
        RecvUserReloadEnd(tag, data, length, opcode, cursor);
        break;
    case 57:
        RecvUserChangePosition(tag, data, length, opcode, cursor);
        break;
    case 59:
        RecvUserSetPosition(tag, data, length, opcode, cursor);
        break;
    case 60:
        RecvBattleRoyalLanding(tag, data, length, opcode, cursor);
        break;
    case 61:
        RecvBattleRoyalSelectArea(tag, data, length, opcode, cursor);
        break;
    case 62:
        RecvBattleRoyalTeamSelectArea(tag, data, length, opcode, cursor);
        break;
    case 63:
        RecvCustomTeamUpdate(tag, data, length, opcode, cursor);
        break;
    case 64:
        RecvScoreBoardInfo(tag, data, length, opcode, cursor);
        break;
    case 68:
        RecvSmokeStateRequest(tag, data, length, opcode, cursor);
        break;
    case 69:
        RecvUserWeaponChange(tag, data, length, opcode, cursor);
        break;
    case 70:
        RecvMatchEnd(tag, data, length, opcode, cursor);
        break;
    case 71:
        RecvBotControlChange(tag, data, length, opcode, cursor);
        break;
    case 75:
        RecvCommunicationMotion(tag, data, length, opcode, cursor);
        break;
    case 78:
        RecvLeagueEarlyOutNotice(tag, data, length, opcode, cursor);
        break;
    case 82:
        RecvMvpScore(tag, data, length, opcode, cursor);
        break;
    case 83:
        RecvMatchResult(tag, data, length, opcode, cursor);
        break;
    case 85:
        RecvServerEndNow(tag, data, length, opcode, cursor);
        break;
    case 89:
        RecvMatchStart(tag, data, length, opcode, cursor);
        break;
    case 94:
        ProcessBuffInfo(tag, data, length, opcode, cursor);
        break;
    case 95:
        ProcessAllBuffInfo(tag, data, length, opcode, cursor);
        break;
    case 98:
        RecvBarrierSet(tag, data, length, opcode, cursor);
        break;
    case 99:
        RecvSmokeStateList(tag, data, length, opcode, cursor);
        break;
    case 100:
        RecvItemThrowDrop(tag, data, length, opcode, cursor);
        break;
    case 101:
        RecvUserCastingStart(tag, data, length, opcode, cursor);
        break;
    case 102:
        RecvSkillOnOff(tag, data, length, opcode, cursor);
        break;
    case 106:
        RecvEscortSnailStart(tag, data, length, opcode, cursor);
        break;
    case 107:
        RecvEscortSnailArrive(tag, data, length, opcode, cursor);
        break;
    case 108:
        RecvRoundRestart(tag, data, length, opcode, cursor);
        break;
    case 111:
        RecvBattleRoyalUserRemove(tag, data, length, opcode, cursor);
        break;
    case 112:
        RecvPingMark(tag, data, length, opcode, cursor);
        break;
    case 113:
        RecvPingMarkRemove(tag, data, length, opcode, cursor);
        break;
    // Only the two ends are handled: 124 and 125 have no case and are ignored.
    case 123:
    case 126:
        RecvSkillDamage(tag, data, length, opcode, cursor);
        break;
    case 127:
        RecvUserChargeStart(tag, data, length, opcode, cursor);
        break;
    case 128:
        RecvUserChargeEnd(tag, data, length, opcode, cursor);
        break;
    case 129:
        RecvEquipSkillAnimation(tag, data, length, opcode, cursor);
        break;
    // The name breaks the pattern but the call does not: it takes the same five arguments in the
    // same order as the Recv handlers.
    case 143:
        TankAction(tag, data, length, opcode, cursor);
        break;
    case 147:
        ProcessAllMapBuffInfo(tag, data, length, opcode, cursor);
        break;
    case 182:
        RecvSprayOpenFrames(tag, data, length, opcode, cursor);
        break;
    case 183:
        RecvSprayOpenRemainFrames(tag, data, length, opcode, cursor);
        break;
    case 184:
        RecvSprayOpenCenterFrames(tag, data, length, opcode, cursor);
        break;
    // 185 and 187 go together while 186, between them, has its own handler, so these numbers
    // cannot be folded into a range.
    case 185:
    case 187:
        RecvSprayPaint(tag, data, length, opcode, cursor);
        break;
    case 186:
        RecvSprayStateSync(tag, data, length, opcode, cursor);
        break;
    case 189:
        RecvUserPush(tag, data, length, opcode, cursor);
        break;
    case 192:
        RecvDeadUserState(tag, data, length, opcode, cursor);
        break;
    case 238:
        RecvBattleRoyalClosedAreas(tag, data, length, opcode, cursor);
        break;
    case 239:
        OnChangeDropAreaState(tag, data, length, opcode, cursor);
        break;
    // 242 is left out of this group because its handler takes its arguments differently.
    case 240:
    case 241:
    case 243:
        ProcessEntityObjectInfo(tag, data, length, opcode, cursor);
        break;
    case 242:
        // The argument order differs from the other calls: the opcode comes first and the
        // connection tag fourth. The tag is also narrowed to one byte, so it arrives unchanged
        // only from 0 to 255; 258 would arrive as 2.
        ProcessGetHurtEntityObject(opcode, data, length, static_cast<unsigned char>(tag), cursor);
        break;
    case 244:
        ProcessEntityObjectList(tag, data, length, opcode, cursor);
        break;
    case 252:
        RecvKillTargetDamage(tag, data, length, opcode, cursor);
        break;
    case 253:
        RecvUserEnvironmentDamage(tag, data, length, opcode, cursor);
        break;
    case 254:
        RecvKillTargetActive(tag, data, length, opcode, cursor);
        break;
    // 255 is the largest value the opcode type can hold, so a new message has to take a free
    // number below it.
    case 255:
        RecvKillTargetActiveEnd(tag, data, length, opcode, cursor);
        break;
    // An opcode without a case is ignored silently; unlike a message on a foreign connection, it
    // leaves no trace in the log.
    default:
        break;
    }
    return true;
}
