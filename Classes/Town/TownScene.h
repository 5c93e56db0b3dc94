// The town screen layer: what the loading screen, the ping check and the title receiver need of it.
#pragma once

#include "App/CommonScene.h"

#include "UtilFunction/GameTypes.h"

#include "pf/Input.h"
#include "pf/Widgets.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class CCharDummy;
class FrameworkScene;
class ItemManager;
class UIMediatorTown;
struct UserInfor;
namespace pf
{
class ModelNode;
}

class TownScene : public CommonScene
{
public:
    // The town's window tag of the league region window.
    static constexpr int kTagLeagueRegionUI = 39;
    // The town message box (scene child tag 1004).
    static constexpr int kTagMessageBox = 1004;
    // The map slot the town stands in.
    static constexpr unsigned char kMapSlot = 18;
    // The mark a text input carries while sending its text was requested (its user data).
    static void* const kSendRequestedMark;

    // ---- Life, frame and map queries ----
    // The hosting scene (scene kind 4, this layer as child tag 0), or none.
    static FrameworkScene* createScene();
    TownScene();
    ~TownScene() override;

    eSceneType GetSceneType() const override { return SCENE_TOWN; }
    // Resets the shared battle and screen state, builds the map layer and the town map (slot 18),
    // the input listeners and a new window registry for this town.
    bool init() override;
    // The town stands again after a clan match that ran over it: it is the store's town once more,
    // in its own slot and map layer.
    void onEnter() override;
    // Nothing while a battle runs; else the town clock (2 x dt), the HUD timers, the fixed user
    // steps, camera, see-through, listener, mail box, taps and music.
    void update(float dt) override;
    // Back: the shared handling, then the message box, then the registry. Enter: the HUD chat.
    void onKeyReleased(pf::KeyId key) override;
    void onKeyPressed(pf::KeyId) override {}

    // Hides every user's battle-only attachments and marks the mode loaded.
    void GameModeLoad(unsigned char mode);
    void UIInit();
    // Stops every sound, starts the town music unless it is off and readies the button sound.
    static void SoundInit();
    // Nearest placed map object on the ray (grid walk, or the collision list with the optimisation
    // switch off); distance in and out, normal of the hit face when asked.
    bool SearchNearMapObject(const pf::Ray3& ray, float* distance, pf::Float3* normal,
                             bool anyVisibility) override;
    // In battle royale: the camera user and its 15 nearest visible users in range are drawn.
    void UpdateDrawFilter();
    // The application's default TrueType font, read by init (the town message box uses it).
    static std::string defaultFontName;
    // The interval between movement messages while the view is dragged (town-clock seconds).
    float GetMoveSendInterval() const { return m_fMoveSendInterval; }

    // ---- Users and their models ----
    // Creates or renews a town user with a fresh model; b4 and b6 are not read.
    UserInfor* AddUser(unsigned char hero, unsigned char country, unsigned char kind, unsigned char b4,
                       unsigned int userSeq, unsigned char b6, unsigned char team, bool stampJoinTime);
    // The body with its hit boxes, effects, markers, name plate, balloon, toys and emoticon bubble.
    pf::ModelNode* LoadChar(unsigned char hero, UserInfor* user);
    void ChangeCharacter(UserInfor* user, unsigned char hero);
    void UpdateChar(UserInfor* user);
    void UpdateCharSpr(UserInfor* user);
    void UpdateCostumeSpr(UserInfor* user);
    static pf::Float2 CenterToAnchorPoint(const pf::Float2& pivot, const pf::Rect2& rect);
    void RefreshNickName(UserInfor* user);
    // Frees what the user holds outside its record.
    void ReleaseUser(UserInfor* user);
    void RemoveGameUserList(unsigned int userSeq);
    void ClearUsers();
    UserInfor* FindUser(unsigned int userSeq) const;
    UserInfor* FindUserByPosition(unsigned char order) const;
    // Figures of players who are not live town users; the map owns them.
    CCharDummy* FindDummy(unsigned int userSeq) const;
    // The key of the first dummy for which the predicate returns false; 0 when none does.
    unsigned int DummyMapForEachIf(const std::function<bool(CCharDummy&)>& predicate) const;
    std::unordered_map<unsigned int, CCharDummy*>& GetDummyMap() { return m_mapDummy; }
    // Node tags on a town body model.
    static constexpr int kTagBody = 4;
    static constexpr int kTagNamePlate = 5;
    static constexpr int kTagNameLabel = 6;
    static constexpr int kTagSpeechBalloon = 9;
    static constexpr int kTagSpeechLabel = 10;
    static constexpr int kTagEmoticon = 20;
    static constexpr int kTagHeadBox = 15;
    static constexpr int kTagSpineBox = 16;
    static constexpr int kTagToyBase = 2003; // + toy kind
    void SetPartyInfo();
    // Ends the party display: hides the party banner.
    void PartyOff();
    static constexpr int kTagPartyBanner = 1001;
    // The party-invite panel.
    static constexpr int kTagPartyInvite = 1000;
    // Refuses the pending party invitation: the panel hidden, the HUD told, the inviter forgotten.
    void ProcessRejectToTeamInvite();

    void OnError(std::uint64_t code, int opcode) override;
    using CommonScene::OnError;
    void OnDisconnect(int tag) override;

    // The town dispatcher, with the cursor after the opcode: true for every message, known or not.
    // Each handler reads its fields in order and stops at the first that does not fit, keeping what
    // it applied before.
    virtual bool PacketReceiveProcess(int tag, const char* data, int length, unsigned char opcode,
                                      int position);

    // ---- Roster messages of the dispatcher (TownSceneRecvRoster.cpp) ----
    // 4 and 7 replace every user by the listed ones (7 then puts the camera behind the local player),
    // 5 one user enters, 22 and 23 place and remove the figure of a user away in a match, 27 a
    // nickname changed, 39 a death counted, 47 a user leaves, 57 a slot change, 64 the score list,
    // 112 and 113 read and ignored.
    void RecvTownUserList(const char* data, int length, int position);
    void RecvEnterTownUserList(const char* data, int length, int position);
    void RecvTownUserEnter(const char* data, int length, int position);
    void RecvAddDummy(const char* data, int length, int position);
    void RecvRemoveDummy(const char* data, int length, int position);
    void RecvUserNicknameChanged(const char* data, int length, int position);
    void RecvUserDead(const char* data, int length, int position);
    void RecvTownUserLeave(const char* data, int length, int position);
    void RecvChangeSlot(const char* data, int length, int position);
    void RecvUserScoreList(const char* data, int length, int position);
    void RecvUserPosition(const char* data, int length, int position);
    void RecvUserCheck(const char* data, int length, int position);

    // ---- Movement and toy messages of the dispatcher (TownSceneRecvMove.cpp) ----
    // 40 walk to a point, 46 the same in the air, 72 warp, 103 stick movement, 104 the same in the
    // air, 45 jump, 52 jump stand, 141 a toy ride on or off, or a toy bought.
    void RecvMoveTo(const char* data, int length, int position);
    void RecvMoveToDuringJump(const char* data, int length, int position);
    void RecvWarp(const char* data, int length, int position);
    void RecvMove(const char* data, int length, int position);
    void RecvMoveDuringJump(const char* data, int length, int position);
    void RecvJump(const char* data, int length, int position);
    void RecvJumpStand(const char* data, int length, int position);
    void RecvToy(const char* data, int length, int position);

    // ---- Respawn, fall and costume change (TownSceneRespawn.cpp) ----
    // 49: the town respawn; hero 0 keeps the hero. The three unnamed bytes and flags are not read.
    void OnRecvReSpawnPacket(unsigned char, int, const char* data, int length, unsigned char, int offset);
    void ReSpawn(UserInfor* user, unsigned char hero, unsigned char = 0, unsigned char = 0, bool = false,
                 bool = false, bool = false);
    // 41: back on the map at the position the server chose.
    void OnRecvReSpawnInFallPacket(int, const char* data, int length, unsigned char, int offset);
    void ReSpawnInTown(UserInfor* user, const pf::Float3& position, unsigned stateBits);
    // 56: a hero or costume change.
    void OnRecvReSpawnCostumePacket(const char* data, int length, unsigned char, int offset);
    void ReSpawnCostume(UserInfor* user, const unsigned char costumes[5]);

    // ---- Chat, communication and invitation messages (TownSceneRecvChat.cpp) ----
    // 21 chat, 75 communication, 76 friend-room invite, 79 party invite, 80 party join, 87 friend
    // notice, 222 interaction notice.
    void RecvChat(const char* data, int length, int position);
    void RecvCommunication(const char* data, int length, int position);
    void RecvFriendRoomInvite(const char* data, int length, int position);
    void RecvPartyInvite(const char* data, int length, int position);
    void RecvPartyJoin(const char* data, int length, int position);
    void RecvFriendNotice(const char* data, int length, int position);
    void RecvInteractionNotify(const char* data, int length, int position);

    // ---- Purchase and wallet messages (TownSceneRecvShop.cpp) ----
    // 3 nickname change, 24 item obtained, 26 too little currency, 28 hero bought, 74 gold, 84
    // booster, 122 record reset, 146 class package, 212 clan gold, 235 clan unlock sets.
    void RecvChangeNicknameResult(const char* data, int length, int position);
    void RecvGetItemResult(const char* data, int length, int position);
    void RecvBuyFailedMoney(const char* data, int length, int position);
    void RecvBuyCharacterResult(const char* data, int length, int position);
    void RecvBuyGoldResult(const char* data, int length, int position);
    void RecvBuyBoosterResult(const char* data, int length, int position);
    void RecvResetKDAResult(const char* data, int length, int position);
    void RecvClassPackage(const char* data, int length, int position);
    void RecvBuyClanGoldResult(const char* data, int length, int position);
    void RecvClanUnlockItems(const char* data, int length, int position);

    // ---- Ranking list messages (TownSceneRecvRanking.cpp) ----
    // 105 a hero's list, 114 ranking notice, 140 league, 145 bomb mode, 224 battle royale.
    void RecvRankingList(const char* data, int length, int position);
    void RecvRankingNotify(const char* data, int length, int position);
    void RecvLeagueRankingList(const char* data, int length, int position);
    void RecvBombRankingList(const char* data, int length, int position);
    void RecvBattleRoyalRankingList(const char* data, int length, int position);

    // ---- Notice and title-return messages (TownSceneRecvNotice.cpp) ----
    // 15 notify popup, 86 wait, 88 wait time, 91 close loading, 199 event links, 225 client state,
    // 226 forced logout, 248 toast.
    void RecvShowNotify(const char* data, int length, int position);
    void RecvWait(const char* data, int length, int position);
    void RecvWaitTime(const char* data, int length, int position);
    void RecvCloseLoading(const char* data, int length, int position);
    void RecvEventLinks(const char* data, int length, int position);
    void RecvClientState(const char* data, int length, int position);
    void RecvForceLogout(const char* data, int length, int position);
    void RecvNotifyToast(const char* data, int length, int position);

    // ---- Ad, daily-bonus and guide reward messages (TownSceneRecvReward.cpp) ----
    // 16 ad reward, 17 ads accepted, 19 medal, 77 video-ad steps, 92 daily bonus, 237 guide.
    void RecvRewardAdResult(const char* data, int length, int position);
    void RecvAdsAccept(const char* data, int length, int position);
    void RecvGetMedal(const char* data, int length, int position);
    void RecvVideoAd(const char* data, int length, int position);
    void RecvDailyBonus(const char* data, int length, int position);
    void RecvGuide(const char* data, int length, int position);

    // ---- League and battle-royale messages of the dispatcher (TownSceneLeague.cpp) ----
    // 12 the latency answer (or a region probe's), 130 the region list, 131 the season state, 132
    // queueing started, 133 queueing failed, 134 the league server's address, 135 the league login,
    // 137 penalty, 138 reward state, 139 season reward, 144 the players found, 245 battle-royale
    // join, 246 battle-royale login.
    void RecvPingResult(int tag);
    void RecvLeaguePenalty(const char* data, int length, int position);
    void RecvLeagueRewardState(const char* data, int length, int position);
    void RecvLeagueSeasonReward(const char* data, int length, int position);
    void RecvBattleRoyalJoinResult(const char* data, int length, int position);
    void RecvBattleRoyalServerLoginResult(const char* data, int length, int position);
    void RecvLeagueRegionList(const char* data, int length, int position);
    void RecvLeagueSeasonInfo(const char* data, int length, int position);
    void RecvLeagueWaitingStart();
    void RecvLeagueWaitingFailed(const char* data, int length, int position);
    void RecvLeagueServerAddress(const char* data, int length, int position);
    void RecvLeagueServerLoginResult(const char* data, int length, int position);
    void RecvLeagueWaitingCount(const char* data, int length, int position);
    // The town's popup for a failed league queue, by reason.
    virtual void OpenPopupLeagueMatchWaitingFailed(std::uint8_t reason);

    // Shows the town message box in that mode (its buttons act on it) with the chosen buttons; no
    // text hides the main line.
    virtual void SetMessageOn(const char* text, int mode, bool showOK, bool showCancel, bool showConfirm);
    // Sends the input's text as town chat when it carries the sending mark, then clears both.
    void editBoxReturn(pf::TextInput* input) override;

    // The HUD's jump button: jumps on touch end.
    void touchJumpEvent(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    // Turns the camera by a drag delta (points) and the local character with it.
    void MyRotation(const pf::Float2& drag);
    // The nearest hit along the ray among the town's active camera-stopping map objects (the grid
    // cells around the ray, or the collision list with the optimisation switch off); shortens
    // distance and returns true only for a hit nearer than distance.
    bool SearchNearMapObject_CameraCollision(const pf::Ray3& ray, float& distance);

    // The registry of the running town; made by init, deleted with its town.
    static UIMediatorTown* mediator;

    // ---- What the movement step asks of the town's motions (the town's motion rules fill them) ----
    // The per-user state step before the move.
    virtual void updateState(UserInfor* user, float dt);
    // Switch a motion bit on or off; the toy form ends a toy's jump, the balloon form a balloon ride.
    virtual void OnMotion(UserInfor* user, int motion, bool restart = false, float value = 0.0f);
    virtual void OffMotion(UserInfor* user, int motion);
    virtual void OffMotionToy(UserInfor* user, int motion);
    virtual void OffMotionBalloon(UserInfor* user);

    // ---- Input, movement messages, camera and motions ----
    // The stick half of the screen drives the stick (one touch at a time), the other half turns the
    // view; a lifted stick touch always frees the stick.
    void onTouchesBegan(const std::vector<pf::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<pf::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<pf::Touch*>& touches) override;
    // Each returns true when refused (and then changes nothing).
    bool OnMoveInputBegan(const pf::Float2& location);
    void OnMoveInputMoved(const pf::Float2& direction);
    bool OnRotationInputBegan();
    void OnRotationInputMoved(const pf::Float2& delta);
    void OnRotationInputEnded();
    // The local user's movement message (the airborne form while jumping); remembers what was sent.
    void SendMove();
    void MyPositionStop();
    void MyRotationStop();
    void CallJump();
    // Makes user the camera user; toModel puts the camera behind (or, front, before) the model.
    void AttachCamera(UserInfor* user, bool toModel, bool front);

    // The toy forms of motions 0, 1, 2 and 32.
    void OnMotionToy(UserInfor* user, int motion);
    void OnMotionBalloonJump(UserInfor* user);
    // Every motion left, the state word cleared, idle.
    void ClearUserState(UserInfor* user, unsigned flags);
    // Seconds before a respawn in the current game mode.
    static float GetReSpawnTime();
    void OnMotionNone(UserInfor* user);
    // Starts the walk clip when restart is set or the user is not walking yet.
    void OnMotionMove(UserInfor* user, bool restart);
    void OnMotionJumpReady(UserInfor* user);
    void OnMotionJump(UserInfor* user);
    void OnMotionDead(UserInfor* user);
    void OnMotionPogoIdle(UserInfor* user);
    void OnMotionPogoWalk(UserInfor* user);
    void OnMotionPogoJumpReady(UserInfor* user);
    void OnMotionPogoJump(UserInfor* user);
    void OffMotionPogoJump(UserInfor* user);
    // Gives the placed map objects a height level (0-2) against the camera user's height.
    virtual void UpdateMapSpriteHeightLevel();

    // ---- Input and motions the life, users and toys call (built with the town's input rules) ----
    void CreateInputSystem();
    void UpdatePossibleJump();
    void StopAllMoving();
    void OnMoveInputEnded();
    void SetOffMotionPogo(UserInfor* user);
    void SetOffToyMode(UserInfor* user, TAG_TOY toy);
    void OnMotionBalloon(UserInfor* user, const pf::Rgb8& colour, int opacity);
    // The key-frame notification of a balloon ride's clip: shows the balloon of the user it names.
    void AnimNotifyShowBalloonMesh(pf::CustomEvent& event);

    // ---- Rewards, reward ads, medals and small popups (TownSceneReward.cpp) ----
    // The rewards of a watched video ad; kinds 6-11 also open the ad reward panel.
    enum eVIDEO_ADS_REWARD : std::uint8_t
    {
        VIDEO_ADS_REWARD_DIA_1 = 0,
        VIDEO_ADS_REWARD_DIA_2 = 1,
        VIDEO_ADS_REWARD_DIA_3 = 2,
        VIDEO_ADS_REWARD_GOLD_10 = 3,
        VIDEO_ADS_REWARD_GOLD_30 = 4,
        VIDEO_ADS_REWARD_GOLD_50 = 5,
        VIDEO_ADS_REWARD_EVENT_GOLD_20 = 6,
        VIDEO_ADS_REWARD_EVENT_DIA_3 = 7,
        VIDEO_ADS_REWARD_EVENT_GOLD_40 = 8,
        VIDEO_ADS_REWARD_EVENT_DIA_5 = 9,
        VIDEO_ADS_REWARD_EVENT_GOLD_60 = 10,
        VIDEO_ADS_REWARD_EVENT_DIA_7 = 11,
        VIDEO_ADS_REWARD_COUNT = 12,
    };
    // Scene children: the flashed reward icon and its caption.
    static constexpr int kTagRewardIcon = 38;
    static constexpr int kTagRewardCaption = 40;
    // Credits a finished rewarded ad (nothing for a kind past the table) and tells the windows.
    void ShowRewardAD(eVIDEO_ADS_REWARD kind);
    // Flashes a reward picture with its caption; a second call restarts both.
    void ShowReward(const char* texture, const pf::Rect2& rect, const char* caption, float scale);
    // Opens the random gift roulette (scene child 33) and spins it to the gift.
    void OpenEventPopup(int giftId);
    // Awards a medal (0-57) to the account's current hero, outside friend matches.
    void GetMedal(unsigned char medal);
    // The battle-royale server load the windows show.
    void ResetBRSrvUseRate(unsigned char rate);
    // A town battle-royale button: asks the server for a solo battle royale.
    virtual void menuModeBattleRoyalCallback(pf::SceneNode* sender);

    // ---- Chat, speech balloons and the communication box (TownSceneChat.cpp) ----
    static constexpr int kTagChatList = 1013;
    // The HUD's chat box: opaque while the keyboard is up; when it closes, transparent, disabled and
    // hidden, and shown again empty 0.5 s later.
    void editBoxEditingDidBegin(pf::TextInput* input) override;
    void editBoxEditingDidEnd(pf::TextInput* input) override;
    // One line at the end of the chat list (built on the first line), at most 30 kept; the message
    // is already filtered and at most 60 bytes. senderSeq 0 for own and system lines.
    void InputChat(char* message, const char* name, unsigned char kind, unsigned senderSeq);
    // The user's speech balloon shows the text for 4 s.
    void SetBillTalk(const UserInfor& user, std::string text);
    // The communication box window (scene child 1017).
    void InitCommunicationBox();

    // ---- Message box and notice confirmations (TownSceneMessageBox.cpp) ----
    // The three buttons of the box act on the touch end by the stored message mode; the confirm
    // button is also pressed by code, without a sender.
    void menuNoticeOKCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void menuNoticeCancelCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void menuNoticeConfirmCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    // One tick of the countdown label of mode 7: one less, or the box closed after 1.
    void ResetText(pf::Label* label);
    // The box exists and is shown.
    bool IsMessageBoxShown() const;
    static constexpr int kZMessageBox = 100000;

    // ---- Parties and invitations (TownSceneParty.cpp) ----
    // The party invitation panel's accept and reject, the party panel's leave button, and the
    // friend-room invitation panel's accept and reject.
    void menuToTeamOKCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void menuToTeamCancelCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void menuToTeamLeaveCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void menuInviteOKCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void menuInviteCancelCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    // Builds the party panel once, sets its icons for the party kind and drops it in.
    void ShowPartyPanel(int partyKind);
    static constexpr int kTagFriendRoomInvite = 25;
    static constexpr int kZPartyPanel = 20000;

private:
    // Helmet and tail of the hero; a change also makes it the user's hero.
    void DressHero(UserInfor* user, unsigned char hero, bool change);
    // One fixed step of every town user.
    void UpdateUserStep(float step);

    float m_fMoveSendInterval = 0.5f;
    // The town's own, kept in the store while no battle replaced it.
    ItemManager* m_pItemManager = nullptr;
    std::unordered_map<unsigned int, CCharDummy*> m_mapDummy;
    // Each user's key-frame listener, by user sequence: it goes with the user (or his next model),
    // and the rest at teardown.
    std::unordered_map<unsigned int, pf::CustomEventListener*> m_mapFrameListeners;
    void RemoveFrameListener(unsigned int userSeq);
};
