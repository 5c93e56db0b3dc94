// The battle screen: one layer per match. Its life (GameScene.cpp), the frame loop (GameSceneLoop.cpp),
// the round resets (GameSceneReset.cpp), the HUD (GameSceneHud.cpp) and the other concerns each keep a
// file of their own beside this header.
#pragma once

#include "App/CommonScene.h"

#include "pf/Actions.h"
#include "pf/Core.h"
#include "pf/Math.h"
#include "pf/Widgets.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pf
{
class ViewCamera;
class Clip3D;
class ImageNode;
class LayerNode;
class SceneNode;
} // namespace pf
class FrameworkScene;
class UIMediatorGame;
class UIPopupIngameOptionSetting;
class UIPopupIngameMenu;
class UIFriendModeRoom;
class UIBombMode;
class UIBRHUD;
class UIWeapon;
class UIBuff;
class ItemManager;
class VillageGridMgr;
struct UserInfor;

// The application's default TrueType font, refreshed at every battle start.
extern std::string defaultTTFName;

class GameScene : public CommonScene
{
public:
    // Scene-child tags of the battle's own nodes.
    static constexpr int kTagLoadingScreen = 1005;
    static constexpr int kZLoadingScreen = 20000;
    static constexpr int kTagLoadingPicture13Mode1 = 3329;
    static constexpr int kTagLoadingPicture17Mode0 = 4352;
    static constexpr int kTagSmokeScreen = 136;
    static constexpr int kTagCrosshair = 131;
    static constexpr int kZCrosshair = 111;
    static constexpr int kTagUnderwater = 138;
    static constexpr int kTagSideSelect = 31;
    static constexpr int kTagPartyInvite = 1000;
    static constexpr int kTagKillFeedList = 91;
    // Child of the scene that holds the map, the characters and every 3D effect.
    static constexpr int kZMapLayer = 10;
    static constexpr int kZScreenEffect = 50;

    // Bots think, and the cool times refresh, at most this often (game time).
    static constexpr float kBotTickSeconds = 0.5f;
    // Motion bits that stop the crosshair ray test: dead, jump ready, reload, throw, skill, equip,
    // casting, frozen.
    static constexpr unsigned int kRayTestBlockingStates = 0x27F0;

    // The hosting scene (scene kind 5, this layer as child tag 0), or none when init fails.
    static FrameworkScene* createScene();
    GameScene();
    ~GameScene() override;

    void onEnter() override;
    void update(float dt) override;
    bool init() override;
    void onKeyPressed(pf::KeyId key) override;
    eSceneType GetSceneType() const override { return SCENE_GAME; }

    void OnError(std::uint64_t code, int opcode) override;
    using CommonScene::OnError;
    void OnDisconnect(int tag) override;

    // The registry of the running battle's windows; made by init, deleted by the destructor.
    static UIMediatorGame* mediator;

    // The battle dispatcher, with the cursor after the opcode.
    virtual bool PacketReceiveProcess(int tag, const char* data, int length, unsigned char opcode,
                                      int position);

    // ---- Life ----
    void ShowMapLoadingScreen();
    void HideMapLoadingScreen();
    void GameEnd();
    // Leaves the battle once per battle.
    void ReleaseGame();
    void Save() {}
    // The in-battle windows: menu and options popups, the battle-royale HUD, the friend room, the
    // bomb window.
    void UIInit();

    // ---- Frame loop ----
    // One fixed step: the step length and its 1-based index within the frame.
    virtual void UpdateStep(float step, unsigned int index);
    // The per-user part of a step.
    virtual void UpdateUserStep(UserInfor& user, float step, bool botTick);

    // ---- Round resets ----
    void ResetGame();
    void BombModeResetGame(bool sendReset);
    void ClearReservedGameStatusAll();
    void menuFMatchAskResetCallback(pf::SceneNode* sender);
    void ClearUsers();

    // ---- Services of the other battle areas, called by the life, the loop and the resets ----
    // Touch, key and controller listeners.
    virtual void InitEventListeners();
    // Mode props hidden, weapons refreshed, then the mode's own load.
    virtual void GameModeLoad(unsigned char mode);
    virtual void ResetSimpleRankingUI();
    virtual void ResetBottle(bool respawnCans);
    virtual void UpdatePossibleJump();
    virtual void UpdatePossibleAttack();
    virtual void ResetFMatchInfoUI();
    virtual void UpdateSettingUI();
    virtual void ResetGrenadeCoolTime(bool restart);
    virtual void ResetCoolTime(bool used);
    virtual void ReSpawn(UserInfor& user);
    virtual void SendMove(UserInfor& user);
    // Crosshair ray test.
    virtual void CollectRayInfos(const pf::Ray3& ray, UserInfor& user);
    virtual void ProcessRayInfos(unsigned char& kind, float& distance, UserInfor& user,
                                 pf::ViewCamera* camera);
    virtual void UpdateCrossHairUI(unsigned char kind);
    virtual void CallShootStart();
    virtual void CallShootEnd();
    virtual void CallWeaponChargeEnd(bool release);
    // Per step for the local player.
    virtual void ProcessBattleRoyalArea(UserInfor& user);
    virtual void UpdateSwitchingMagoSkill(UserInfor& user, float step);
    virtual void UpdateCoolTime();
    virtual void UpdateCoolTimeToCancelSkill();
    virtual void UpdateAimAssist(float step);
    // After a frame with at least one step.
    virtual void UpdateDrawFilter();
    // The per-user round resets.
    virtual void ResetUserForRound(UserInfor& user);
    virtual void ResetUserForBombRound(UserInfor& user);

protected:
    UIPopupIngameOptionSetting* m_pPopupIngameOption = nullptr;
    UIPopupIngameMenu* m_pPopupIngameMenu = nullptr;
    UIFriendModeRoom* m_pUIFriendModeRoom = nullptr;
    UIBombMode* m_pUIBombMode = nullptr;
    UIBRHUD* m_pUIBRHUD = nullptr;

private:
    // Set once init got past the screen base: only then is there a battle to tear down.
    bool m_bInitStarted = false;
    // What this battle made and the Cloud store points at; a later battle's objects are not ours.
    UIWeapon* m_pWeaponUI = nullptr;
    UIBuff* m_pBuffUI = nullptr;
    ItemManager* m_pItemManager = nullptr;
    // The interest grid, when this battle had to make it and nobody registered it since.
    VillageGridMgr* m_pOwnGridMgr = nullptr;
    // The result screens' clips, cached for the battle's life.
    std::vector<pf::Ref<pf::Clip3D>> m_vecResultClips;

    // Builds the black loading layer with one picture per mode, once.
    void BuildMapLoadingScreen();
    // The parts of init after the HUD: cached clips, the crosshair, the tutorial and the end-of-game
    // hiding list.
    void LoadResultClips();
    void InitCrosshair();
    void SetHideUIToGameEnd();
    void ReleaseOwnGridManager();
    // Shared by both round resets.
    void ResetClocksAndRoundValues();

public:
    // HUD, user operations and score
    using TouchEventType = pf::Widget::TouchEventType;

    // Scene-child tags of the HUD: the rest of the battle finds its nodes by them.
    static constexpr int kTagAlertPopup = 9;
    static constexpr int kTagScoreboard = 26;
    static constexpr int kTagSelectUI = 28;
    static constexpr int kTagHPLabel = 29;
    static constexpr int kTagTimeLabel = 30;
    static constexpr int kTagDamageDirectionFirst = 32; // two sets of eight, 32-47
    static constexpr int kTagScorePanel = 48;
    static constexpr int kTagHPPanel = 53;
    static constexpr int kTagHPPortrait = 55;
    static constexpr int kTagHPHurtFlash = 56;
    static constexpr int kTagHPFrameAnimation = 57;
    static constexpr int kTagHPMark = 58;
    static constexpr int kTagHPFreeze = 59;
    static constexpr int kTagSingleRanking = 61;
    static constexpr int kTagGrenadeButton = 62;
    static constexpr int kTagGrenadeIcon = 63;
    static constexpr int kTagGrenadeCount = 64;
    static constexpr int kTagJumpButton = 65;
    static constexpr int kTagJumpCross = 66;
    static constexpr int kTagZoomButton = 67;
    static constexpr int kTagSkillButton = 68;
    static constexpr int kTagKillNoticeFirst = 69; // 69 and 70
    static constexpr int kTagKillBannerFirst = 79; // 79-82
    static constexpr int kTagDoubleKill = 85;
    static constexpr int kTagHPGauge = 86;
    static constexpr int kTagHPGaugeBack = 87;
    static constexpr int kTagExitButton = 95;
    static constexpr int kTagExitButton2 = 96;
    static constexpr int kTagFriendHelpButton = 97;
    static constexpr int kTagUserListButton = 98;
    static constexpr int kTagHeroChangeButton = 101;
    static constexpr int kTagBattleRoyalGameOut = 108;
    static constexpr int kTagIngameHelp = 115;
    static constexpr int kTagChatButton = 116;
    static constexpr int kTagRangeRecordsButton = 118;
    static constexpr int kTagRangeHeroButton = 119;
    static constexpr int kTagRangeSetupButton = 120;
    static constexpr int kTagRangeRecordsPopup = 125;
    static constexpr int kTagBattleRoyalHelp = 127;
    static constexpr int kTagHPInner = 130;
    static constexpr int kTagMessageBox = 1004;
    static constexpr int kTagChatInput = 1009;
    static constexpr int kTagChatKindLabel = 1010;
    static constexpr int kTagCommunicationButton = 1016;
    static constexpr int kTagCommunicationBox = 1017;
    // Children of a character model.
    static constexpr int kTagModelCastingGauge = 11;
    static constexpr int kTagCastingGaugeFill = 1;
    static constexpr int kTagCastingGaugeFrame = 2;
    // The casting bar's fill is cut from a frame of this many pixels a side.
    static constexpr float kCastingBarFrame = 92.0f;

    // ---- HUD construction (run by init, in this order) ----
    // Score panel (tag 48) and single-ranking panel (tag 61).
    void InitScoreUI();
    void InitSingleRankingUI();
    // Stick, grenade, shoot, jump, zoom and skill buttons, crosshair centre, aim-zoom overlays,
    // damage markers, HP panel, help and exit buttons, chat panel, side selection, kill notices.
    void InitControlUI();
    // The zoom slider and, in the shooting range, its three buttons.
    void InitZoomSliderUI();
    // Cartridges, hurt billboards, damage labels, bullet holes, respawn and death marks, skill starts.
    void InitEffectPools();
    // The communication box (tag 1017) beside the chat panel.
    void InitCommunicationBox();
    // The underwater overlay (tag 138).
    void InitUnderwaterUI();
    // The tutorial's named nodes, shown or hidden, and the crosshair hidden.
    void RegisterTutorialNodes();

    // ---- Touch and button callbacks of the HUD ----
    virtual void touchThrowEvent(pf::SceneNode* sender, TouchEventType type);
    virtual void touchShootEvent(pf::SceneNode* sender, TouchEventType type);
    virtual void touchJumpEvent(pf::SceneNode* sender, TouchEventType type);
    virtual void touchZoomEvent(pf::SceneNode* sender, TouchEventType type);
    virtual void touchSkillEvent(pf::SceneNode* sender, TouchEventType type);
    virtual void menuFriendModeHelpCallback(pf::SceneNode* sender, TouchEventType type);
    virtual void menuExitCallback(pf::SceneNode* sender, TouchEventType type);
    virtual void MenuChatCallback(pf::SceneNode* sender, TouchEventType type);
    virtual void MenuChangeChatTypeCallback(pf::SceneNode* sender, TouchEventType type);
    virtual void MenuUsersCallback(pf::SceneNode* sender, TouchEventType type);
    virtual void menuTeamSarnCallback(pf::SceneNode* sender, TouchEventType type);
    virtual void menuTeamTormoCallback(pf::SceneNode* sender, TouchEventType type);
    virtual void menuCharChangeCallback(pf::SceneNode* sender, TouchEventType type);
    virtual void SliderZoomEvent(pf::SceneNode* sender, int event);
    void CommunicationButtonCallback(pf::SceneNode* sender, TouchEventType type);
    // The battle message box's confirm button; acts on the message mode set before.
    virtual void menuNoticeConfirmCallback(pf::SceneNode* sender, TouchEventType type);
    // Alert callbacks: a league match left early (message mode 31), a friend-match room broken up (30).
    void LeagueMatchEarlyOut(pf::RefCounted* sender);
    void FMatchBreakRoom(pf::RefCounted* sender);

    // ---- HUD services the construction and the score use ----
    // The grenade button's icon and count label for the local hero.
    virtual void setGrenadeCount();
    // The HP layer (tag 53) for 53, else one of its nodes under the inner node 130, or null.
    pf::SceneNode* GetHPLayerChildByTag(int tag) const;
    // Writes the team points into the score panel.
    virtual void UpdateScoreUI();
    virtual void CloseGameUserInfo();
    // Pools: each call adds one ready, hidden object.
    virtual void LoadBulletSprite(unsigned char cartridgeType);
    virtual void LoadHurtSprite(unsigned char team, unsigned char kind, bool last);
    virtual void LoadDamageSprite();
    virtual void LoadBulletMarkSprite(unsigned char cartridgeType);
    virtual void LoadRespawnSprite(unsigned char team);
    virtual void LoadDeadSprite(unsigned char team);
    // Team colours of the HUD texts.
    static pf::Rgba8 GetTeamColor(unsigned char team);

    // ---- Users ----
    UserInfor* FindUser(unsigned int userSeq) const;
    UserInfor* FindUserByPosition(unsigned char order) const;
    // Takes everything of the user out of the scene; the record stays with its owner.
    void ReleaseUser(UserInfor* user);
    // A user left the match.
    void RemoveGameUserList(unsigned int userSeq);
    // Free-for-all mini ranking: the local player's rank (1 = first) and the top three (null rows
    // when fewer users have kills).
    struct SimpleRanking
    {
        int iMyRank = 1;
        std::array<UserInfor*, 3> arrTop{};
    };
    SimpleRanking CollectSimpleRanking() const;
    virtual void UpdateSimpleRankingUI();
    // Shows the local player's casting bar over its model for that many seconds; when full it ends
    // the corpse pump.
    virtual void PlayCastingBar(UserInfor* user, float seconds);
    // One tick of the casting bar of that user: true when the bar is full (or the user, the gauge
    // or its fill is gone), after which the ticks stop.
    bool UpdateCastingBar(unsigned int userSeq, float duration);
    virtual void EndCorpsePump(UserInfor* user);
    // Between two bomb rounds: the per-user reset over every user.
    virtual void BombModeResetRound();
    void ResetUserForBombModeRound(UserInfor& user);
    virtual void ChangeCharTeamColor(UserInfor& user);

    // ---- Score ----
    // The points at which a team wins, by the current mode.
    unsigned char GetEndGamePoint() const;
    void ResetScoreUI();
    void ResetFillBottle();
    // Team 0 Sarn, any other Tormo; the byte sum wraps.
    void GetPoint(unsigned char team, unsigned char points);
    void GetPointReSync(unsigned char sarnPoints, unsigned char tormoPoints);
    void CloseIngamePopup();
    // The anchor point that puts a pixel of a texture rectangle (y downward) at the node's position.
    static pf::Float2 CenterToAnchorPoint(const pf::Float2& point, const pf::Rect2& rect);

protected:
    // The show actions that HUD nodes keep as their user data.
    std::vector<pf::Ref<pf::Action>> m_vecHudActions;
};
