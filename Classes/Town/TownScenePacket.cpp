// The town dispatcher: every server message the title receiver passes on while a town exists, and
// the town's answer to a lost connection.
#include "Town/TownScene.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "System/InputManager.h"
#include "Title/LobbyScene.h"

#include "pf/Device.h"
#include "pf/Stage.h"

namespace
{
constexpr std::uint64_t kErrDisconnected = 131;
// The game server and the tag-3 connection: the losses the title answers with its popup.
constexpr int kTagGameServer = 2;
constexpr int kTagThree = 3;
} // namespace

bool TownScene::PacketReceiveProcess(int tag, const char* data, int length, unsigned char opcode,
                                     int position)
{
    switch (opcode)
    {
    case 3: // GS_C_CHANGE_NICKNAME_RESULT
        RecvChangeNicknameResult(data, length, position);
        break;
    case 4: // GS_C_TOWN_USER_LIST
        RecvTownUserList(data, length, position);
        break;
    case 5: // GS_C_TOWN_USER_ENTER
        RecvTownUserEnter(data, length, position);
        break;
    case 7: // GS_C_ENTER_TOWN_USER_LIST
        RecvEnterTownUserList(data, length, position);
        break;
    case 12: // GS_C_PING_RESULT
        RecvPingResult(tag);
        break;
    case 15: // GS_C_SHOW_NOTIFY
        RecvShowNotify(data, length, position);
        break;
    case 16: // GS_C_REWARD_AD_RESULT
        RecvRewardAdResult(data, length, position);
        break;
    case 17: // GS_C_ADS_ACCEPT
        RecvAdsAccept(data, length, position);
        break;
    case 19: // GS_C_GET_MEDAL
        RecvGetMedal(data, length, position);
        break;
    case 21: // GS_C_CHAT
        RecvChat(data, length, position);
        break;
    case 22: // GS_C_ADD_DUMMY
        RecvAddDummy(data, length, position);
        break;
    case 23: // GS_C_REMOVE_DUMMY
        RecvRemoveDummy(data, length, position);
        break;
    case 24: // GS_C_GET_ITEM_RESULT
        RecvGetItemResult(data, length, position);
        break;
    case 26: // GS_C_BUY_FAILED_MONEY
        RecvBuyFailedMoney(data, length, position);
        break;
    case 27: // GS_C_USER_NICKNAME_CHANGED
        RecvUserNicknameChanged(data, length, position);
        break;
    case 28: // GS_C_BUY_CHARACTER_RESULT
        RecvBuyCharacterResult(data, length, position);
        break;
    case 39: // GS_C_USER_DEAD
        RecvUserDead(data, length, position);
        break;
    case 40: // GS_C_MOVE_TO
        RecvMoveTo(data, length, position);
        break;
    case 41: // GS_C_RESPAWN_IN_FALL
        OnRecvReSpawnInFallPacket(tag, data, length, opcode, position);
        break;
    case 45: // GS_C_JUMP
        RecvJump(data, length, position);
        break;
    case 46: // GS_C_MOVE_TO_DURING_JUMP
        RecvMoveToDuringJump(data, length, position);
        break;
    case 47: // GS_C_TOWN_USER_LEAVE
        RecvTownUserLeave(data, length, position);
        break;
    case 49: // GS_C_RESPAWN
        OnRecvReSpawnPacket(0, tag, data, length, opcode, position);
        break;
    case 52: // GS_C_JUMP_STAND
        RecvJumpStand(data, length, position);
        break;
    case 56: // GS_C_RESPAWN_COSTUME
        OnRecvReSpawnCostumePacket(data, length, opcode, position);
        break;
    case 57: // GS_C_CHANGE_SLOT
        RecvChangeSlot(data, length, position);
        break;
    case 64: // GS_C_USER_SCORE_LIST
        RecvUserScoreList(data, length, position);
        break;
    case 72: // GS_C_WARP
        RecvWarp(data, length, position);
        break;
    case 74: // GS_C_BUY_GOLD_RESULT
        RecvBuyGoldResult(data, length, position);
        break;
    case 75: // GS_C_COMMUNICATION
        RecvCommunication(data, length, position);
        break;
    case 76: // GS_C_FRIEND_ROOM_INVITE
        RecvFriendRoomInvite(data, length, position);
        break;
    case 77: // GS_C_VIDEO_AD
        RecvVideoAd(data, length, position);
        break;
    case 79: // GS_C_PARTY_INVITE
        RecvPartyInvite(data, length, position);
        break;
    case 80: // GS_C_PARTY_JOIN
        RecvPartyJoin(data, length, position);
        break;
    case 84: // GS_C_BUY_BOOSTER_RESULT
        RecvBuyBoosterResult(data, length, position);
        break;
    case 86: // GS_C_WAIT
        RecvWait(data, length, position);
        break;
    case 87: // GS_C_FRIEND_NOTICE
        RecvFriendNotice(data, length, position);
        break;
    case 88: // GS_C_WAIT_TIME
        RecvWaitTime(data, length, position);
        break;
    case 91: // GS_C_CLOSE_LOADING
        RecvCloseLoading(data, length, position);
        break;
    case 92: // GS_C_DAILY_BONUS
        RecvDailyBonus(data, length, position);
        break;
    case 103: // GS_C_MOVE
        RecvMove(data, length, position);
        break;
    case 104: // GS_C_MOVE_DURING_JUMP
        RecvMoveDuringJump(data, length, position);
        break;
    case 105: // GS_C_RANKING_LIST
        RecvRankingList(data, length, position);
        break;
    case 112: // GS_C_USER_POSITION
        RecvUserPosition(data, length, position);
        break;
    case 113: // GS_C_USER_CHECK
        RecvUserCheck(data, length, position);
        break;
    case 114: // GS_C_RANKING_NOTIFY
        RecvRankingNotify(data, length, position);
        break;
    case 122: // GS_C_RESET_KDA_RESULT
        RecvResetKDAResult(data, length, position);
        break;
    case 130: // GS_C_LEAGUE_REGION_LIST
        RecvLeagueRegionList(data, length, position);
        break;
    case 131: // GS_C_LEAGUE_SEASON_INFO
        RecvLeagueSeasonInfo(data, length, position);
        break;
    case 132: // GS_C_LEAGUE_WAITING_START
        RecvLeagueWaitingStart();
        break;
    case 133: // GS_C_LEAGUE_WAITING_FAILED
        RecvLeagueWaitingFailed(data, length, position);
        break;
    case 134: // GS_C_LEAGUE_SERVER_ADDRESS
        RecvLeagueServerAddress(data, length, position);
        break;
    case 135: // GS_C_LEAGUE_SERVER_LOGIN_RESULT
        RecvLeagueServerLoginResult(data, length, position);
        break;
    case 137: // GS_C_LEAGUE_PENALTY
        RecvLeaguePenalty(data, length, position);
        break;
    case 138: // GS_C_LEAGUE_REWARD_STATE
        RecvLeagueRewardState(data, length, position);
        break;
    case 139: // GS_C_LEAGUE_SEASON_REWARD
        RecvLeagueSeasonReward(data, length, position);
        break;
    case 140: // GS_C_LEAGUE_RANKING_LIST
        RecvLeagueRankingList(data, length, position);
        break;
    case 141: // GS_C_TOY
        RecvToy(data, length, position);
        break;
    case 144: // GS_C_LEAGUE_WAITING_COUNT
        RecvLeagueWaitingCount(data, length, position);
        break;
    case 145: // GS_C_BOMB_RANKING_LIST
        RecvBombRankingList(data, length, position);
        break;
    case 146: // GS_C_CLASS_PACKAGE
        RecvClassPackage(data, length, position);
        break;
    case 199: // GS_C_EVENT_LINKS
        RecvEventLinks(data, length, position);
        break;
    case 212: // GS_C_BUY_CLAN_GOLD_RESULT
        RecvBuyClanGoldResult(data, length, position);
        break;
    case 222: // GS_C_INTERACTION_NOTIFY
        RecvInteractionNotify(data, length, position);
        break;
    case 224: // GS_C_BATTLE_ROYAL_RANKING_LIST
        RecvBattleRoyalRankingList(data, length, position);
        break;
    case 225: // GS_C_CLIENT_STATE
        RecvClientState(data, length, position);
        break;
    case 226: // GS_C_FORCE_LOGOUT
        RecvForceLogout(data, length, position);
        break;
    case 235: // GS_C_CLAN_UNLOCK_ITEMS
        RecvClanUnlockItems(data, length, position);
        break;
    case 237: // GS_C_GUIDE
        RecvGuide(data, length, position);
        break;
    case 245: // GS_C_BATTLE_ROYAL_JOIN_RESULT
        RecvBattleRoyalJoinResult(data, length, position);
        break;
    case 246: // GS_C_BATTLE_ROYAL_SERVER_LOGIN_RESULT
        RecvBattleRoyalServerLoginResult(data, length, position);
        break;
    case 248: // GS_C_NOTIFY_TOAST
        RecvNotifyToast(data, length, position);
        break;
    default:
        // Not a town message: nothing is read.
        break;
    }
    return true;
}

void TownScene::OnError(std::uint64_t code, int opcode)
{
    CommonScene::OnError(code, opcode);
    // A short field stops its handler and is otherwise ignored; only a lost connection acts.
    if (code == kErrDisconnected)
        OnDisconnect(Cloud::NetData::GetSelectedNetTag());
}

void TownScene::OnDisconnect(int tag)
{
    CommonScene::OnDisconnect(tag);
    // A lost league probe, league or clan connection keeps the town: the title answers only the
    // game server's and tag 3's losses with its popup, which belongs on the title.
    if (tag != kTagGameServer && tag != kTagThree)
        return;
    // Popping the last screen would end the game: without a title beneath, the town stays.
    LobbyScene* title = Common::PeekLobbyScene();
    if (title == nullptr)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, "TownScene",
                                 "connection %d lost without a title beneath the town: the town stays", tag);
        return;
    }
    Cloud::MapData::SetTownScene(nullptr);
    pf::Stage::Get().popScene();
    GameSoundMgr::s_inst.StopAllEffectsAndPlayBGM("intro.mp3", true);
    CommonScene::moveCommonUIAll(this, title);
    InputManager::SetCursorEnable(true);
}
