// The battle screen: one layer per match. Its life (GameScene.cpp), the frame loop (GameSceneLoop.cpp),
// the round resets (GameSceneReset.cpp), the HUD (GameSceneHud.cpp) and the other concerns each keep a
// file of their own beside this header.
#pragma once

#include "App/CommonScene.h"
#include "Hero/EEntityObjectType.h"

#include "pf/Actions.h"
#include "pf/Core.h"
#include "pf/Input.h"
#include "pf/Math.h"
#include "pf/Widgets.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pf
{
class Billboard;
class Label;
class ViewCamera;
class Clip3D;
class ImageNode;
class LayerNode;
class ModelNode;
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
class InGameCrosshairUI;
struct sRayTestInfo;
namespace KV_WAY_POINT
{
class WayPoint;
}
class CBuff;
class CEntityObject;
class ItemManager;
class VillageGridMgr;
struct UserInfor;
namespace ITEM
{
struct ItemInfo;
}
struct StWeaponData;
struct ShotLine;
namespace IceModeConfig
{
enum ePointType : unsigned char;
}
struct EntityObjectInfo;

// The application's default TrueType font, from the program's start; refreshed at every battle start.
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
    // The same with a layer already made (held by nobody else); the layer goes when init fails.
    static FrameworkScene* createScene(GameScene* layer);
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
    // The server's town entry ends this battle: the battle leaves the stage towards the title as
    // the leave confirmation takes it, and its release asks for no town, since the entry is the
    // answer that request would get. The match is still left, for the server's room.
    void LeaveForServerTown(CommonScene* title);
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
    // Death, respawn and battle-royale areas (GameSceneRespawn.cpp). Hero 0 keeps the hero; the last
    // two flags are not read.
    virtual void ReSpawn(UserInfor* user, unsigned char hero, unsigned char spawnIndex, unsigned char kind,
                         bool playEffect, bool details, bool weaponsChanged);
    // Opcode 49 with the kind byte read: the cursor after it; stops at the first field that is short.
    void OnRecvRespawnPacket(unsigned char kind, int tag, const char* data, int length, unsigned char opcode,
                             int position);
    // A random point of the area's list (another area's when it has none); the origin when none.
    pf::Float3 GetBattleRoyalRespawnPos(unsigned char area);
    // The areas' boxes, fire nodes and ground billboards once the map is loaded.
    void InitBattleRoyalArea();
    // Opcode 18: the bonus of a rewarded ad at the battle-royale end screen.
    void ShowRewardAD_BattleRoyal(int reward);
    // The user's move message (the airborne form while jumping); nothing in the tutorial or the
    // shooting range. Remembers the stick sent and the time.
    virtual void SendMove(UserInfor& user);
    // ---- Camera ----
    // Makes the user the camera user and places the camera once behind it (in front with front), the
    // angles taken from there when resetAngles.
    void AttachCamera(UserInfor* user, bool resetAngles, bool front);
    // The nearest hit along the ray among the active camera-stopping map objects of the slot; shortens
    // distance and returns true only for a hit nearer than distance.
    bool SearchNearMapObject_CameraCollision(const pf::Ray3& ray, float& distance);
    // The nearest hit along the ray among the slot's active collision models: distance is the limit on
    // entry and the hit on exit, normal (when given) the face normal there. A ray starting inside a box
    // gives 0 at once when the grid is in use.
    bool SearchNearMapObject(const pf::Ray3& ray, float* distance, pf::Float3* normal,
                             bool skipFrustumTest) override;
    // Puts the slot's animated sprites on depth level 0, 1 or 2 by how far below the camera user they are.
    void UpdateMapSpriteHeightLevel();
    // The height of the highest object top under (x, z) of the slot's collision objects; false (out
    // untouched) without a hit or out.
    bool SearchMapHeight(const pf::Float2& xz, pf::Float3* out);
    // Which side of a b lies seen along up: 1, -1, or 0 when they are parallel.
    static float angleDir(const pf::Float3& a, const pf::Float3& b, const pf::Float3& up);
    // Crosshair ray test.
    virtual void CollectRayInfos(const pf::Ray3& ray, UserInfor& user);
    virtual void ProcessRayInfos(unsigned char& kind, float& distance, UserInfor& user,
                                 pf::ViewCamera* camera);
    virtual void UpdateCrossHairUI(unsigned char kind);
    // ---- Hit tests and shot damage ----
    // Whether the attacker may hit the target now; only bit 0 of flags is read (visibility and hero 8's
    // cloak against bots).
    bool CanAtk(UserInfor* attacker, UserInfor* target, unsigned int flags);
    // What the per-user tests of one shot share: the camera's view, taken once (local shots), and the
    // stamp under which each user's view test and world-space boxes are worked out once per shot.
    struct ShotView
    {
        pf::Frustum6 frustum;
        bool bHasFrustum = false;
        unsigned int uStamp = 0;
    };
    // A new shot's view: a fresh stamp, and the camera's frustum when a camera is given.
    static ShotView BeginShotView(const pf::ViewCamera* camera);
    // One user against a ray of the local player's shot, users outside the view's frustum skipped:
    // the shield of hero 6 in its skill, then the head and body boxes when the candidate was made for
    // no one or for this user. Only a strictly nearer hit replaces the best; true when one did.
    bool ShotRayTestUser(UserInfor& shooter, UserInfor& user, const sRayTestInfo& candidate,
                         const pf::Ray3& ray, const ShotView& view, float& bestDistance,
                         unsigned char& bestKind, UserInfor*& bestTarget);
    // The same for a bot's shot: no camera test and no candidate restriction.
    bool BotShotRayTestUser(UserInfor& bot, UserInfor& user, const pf::Ray3& ray, const ShotView& view,
                            float& bestDistance, unsigned char& bestKind, UserInfor*& bestTarget);
    // Damage rate of a body (1) or head (2) shot at that distance, with the hit colour and the display
    // factor of the floating number; 1 and nothing written for other kinds.
    float CalculateShootDamageRateByDist(UserInfor* user, unsigned char damageKind, float distance,
                                         pf::Rgba8& colour, float& extra);
    short CalculateShootDamage(UserInfor* user, unsigned char damageKind, float distance);
    virtual void CallShootStart();
    virtual void CallShootEnd();
    virtual void CallWeaponChargeEnd(bool release);
    // ---- Fire, charge, reload and jump buttons ----
    // A charged weapon charges, any other fires.
    void ShootButtonStart();
    void ShootButtonEnd();
    virtual void CallWeaponChargeStart();
    virtual void CallJump();
    // ---- Shot services of the hit and damage areas ----
    // One user against a ray of a shot made for the candidate: distance, kind and target take a nearer
    // hit (bot: the bot's shot).
    virtual void ShotTestUser(UserInfor& shooter, UserInfor& user, const sRayTestInfo& candidate,
                              const pf::Ray3& ray, const ShotView& view, float& distance, unsigned char& kind,
                              void*& target, bool bot);
    // Damage (above 0) takes the barrier first, then health; a hit on a user already at 0 health reports
    // -1. Healing (below 0) stops at the maximum. The user record is left as it is.
    virtual void ProcessDamage(UserInfor* user, short damage, short& hp, short& barrier);
    virtual void PlayKnivesEffect(UserInfor* user);
    // Per step for the local player.
    virtual void ProcessBattleRoyalArea(UserInfor& user);
    virtual void UpdateSwitchingMagoSkill(UserInfor& user, float step);
    virtual void UpdateCoolTime();
    virtual void UpdateCoolTimeToCancelSkill();
    virtual void UpdateAimAssist(float step);
    // ---- Aim assist's target ----
    // What the aim-assist update hands the candidate test, and the best target the test leaves.
    struct AimAssistSearch
    {
        GameScene* pScene = nullptr; // the scene whose map stops the line of sight (this one when none)
        UserInfor* pBestTarget = nullptr;
        pf::Float3 vRayOrigin;    // the crosshair ray's origin
        pf::Float2 vScreenCenter; // half the visible size
        pf::Float2 vBestScreenPoint;
        float fBestScreenDistance = 45.0f; // screen points
    };
    // Whether user a may lock onto user t.
    bool CanTrackTargetForAimAssist(UserInfor* a, UserInfor* t);
    // One user as the local player's candidate: replaces the best when strictly nearer the screen
    // centre and no map object stands between the ray origin and it. frustum is the camera's view.
    void TestAimAssistCandidate(AimAssistSearch& search, UserInfor& user, const pf::ViewCamera& camera,
                                const pf::Frustum6& frustum);
    // The candidate test over every user in registry order, the camera's view taken once.
    void SearchAimAssistTarget(AimAssistSearch& search, const pf::ViewCamera& camera);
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

public:
    // The in-battle windows the desktop keys toggle; none until made.
    UIPopupIngameMenu* GetPopupIngameMenu() const { return m_pPopupIngameMenu; }
    UIPopupIngameOptionSetting* GetPopupIngameOption() const { return m_pPopupIngameOption; }
    UIFriendModeRoom* GetUIFriendModeRoom() const { return m_pUIFriendModeRoom; }
    UIBRHUD* GetUIBRHUD() const { return m_pUIBRHUD; }
    // Shows the battle message box (child 1004) and keeps the message mode its buttons act on.
    virtual void SetMessageOn(const char* text, int mode, bool ok, bool cancel, bool confirm);

public:
    // Touch input, the stick and view turning
    // ---- Listeners and handlers ----
    void onTouchesBegan(const std::vector<pf::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<pf::Touch*>& touches) override;
    // Also bound to cancelled touches.
    void onTouchesEnded(const std::vector<pf::Touch*>& touches) override;
    // The right button toggles the zoom view.
    virtual void onMouseDown(const pf::MouseEvent& event);
    virtual void onMouseUp(const pf::MouseEvent& event);
    virtual void onMouseMove(const pf::MouseEvent& event);
    virtual void onMouseScroll(const pf::MouseEvent& event);
    // The chat input gaining and losing focus.
    void editBoxEditingDidBegin(pf::TextInput* input) override;
    void editBoxEditingDidEnd(pf::TextInput* input) override;
    // True when the touch at x drags the view rather than driving the stick.
    static bool IsViewDragTouch(float x);

    // ---- Stick and view turning ----
    void OnMoveInputBegan(const pf::Float2& position);
    // direction is a unit vector, x toward the left of the touch's start, y upward.
    void OnMoveInputMoved(const pf::Float2& direction);
    void OnMoveInputEnded();
    void OnRotationInputBegan();
    // delta in pixels, x right, y up.
    void OnRotationInputMoved(const pf::Float2& delta);
    void OnRotationInputEnded();
    // Turns the camera angles by a drag, places the camera and turns the local character; a zero
    // delta only re-places and re-faces.
    void MyRotation(const pf::Float2& delta);
    // The local player's move message.
    void SendMove();
    // Turns the angles from the view direction toward a target by a fraction of the way.
    void RotateToWards(const pf::Float3& from, const pf::Float3& to, float rate);
    // The same by one smoothing step, then places the camera.
    void RotateToWards(const pf::Float3& from, const pf::Float3& to, float elapsed, float responseTime);
    // True when the user is of that hero and uses its skill (the hero's own flag when withOwnFlag).
    static bool CheckUsingCharSkill(unsigned char hero, const UserInfor* user, bool withOwnFlag);

private:
    bool IsDetailPopupOpen() const;
    // The local player, its model and the camera are all there.
    static bool HasPlayerView();
    // Puts the stick base at its home and the knob on it.
    void PutStickHome();

private:
    // Set once init got past the screen base: only then is there a battle to tear down.
    bool m_bInitStarted = false;
    // The server already sent the town this battle ends in.
    bool m_bTownGiven = false;
    // The end of the leave road: off the stage, the shared windows to the title, the cursor back,
    // the guide's return and the tutorial ended.
    void PopToTitle(CommonScene* title);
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
    // The clearing both per-user round resets share, up to the carried items.
    static void ClearUserRound(UserInfor& user);
    // The spray decals (next one into slot 0) and the carried items.
    static void ClearUserSpraysAndItems(UserInfor& user);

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
    // Pools: each call adds one ready, hidden object and returns it (none when it cannot be made).
    virtual pf::Billboard* LoadBulletSprite(unsigned char cartridgeType);
    virtual pf::Billboard* LoadHurtSprite(unsigned char team, unsigned char kind, bool last);
    // The damage label is made on the scene, hidden, with its show action kept as its user data.
    virtual pf::Label* LoadDamageSprite();
    virtual pf::Billboard* LoadBulletMarkSprite(unsigned char cartridgeType);
    virtual pf::Billboard* LoadRespawnSprite(unsigned char team);
    virtual pf::Billboard* LoadDeadSprite(unsigned char team);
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
    // Applies a damage message to a user: hp and barrier are the new values; point, attacker may be null.
    virtual void Damage(UserInfor* user, short hp, short barrier, unsigned char type, pf::Float3* point,
                        UserInfor* attacker, float distance, short value);
    // ---- Damage and healing ----
    static constexpr unsigned char kOpGetHurtEntityObject = 242;
    virtual void Damage_Snail(unsigned char team, short hp, unsigned char type, bool flag,
                              const pf::Float3& point, UserInfor* attacker, float distance);
    // 242, read only in game state 1; the result is not read.
    unsigned char ProcessGetHurtEntityObject(int opcode, const char* data, int length, unsigned char tag,
                                             int position);
    virtual void CharHealByItem(UserInfor* user, short hp);
    virtual void ChangeCharByItem(UserInfor* user, unsigned char hero, short hp, short barrier);
    // The floating number of the local player's hit; notUser for snails, objects and mode targets.
    virtual void FloatingDamageSprite(UserInfor* attacker, unsigned char type, short damage, float distance,
                                      bool notUser);
    // A new pooled label showing damage, placed by the offset and shown.
    virtual pf::Label* CreateDamageSprite(int damage, float offset);
    // Services of the grenade, kill-feed, skill and HUD areas the damage calls; filled where those are built.
    // Explodes the thrower's grenade at its model, or at point when it has none.
    virtual void GrenadeEx(UserInfor* attacker, const pf::Float3& point);
    // ---- Grenades ----
    // The local player's throw: the grenade button's ended touch and the throw key call it.
    virtual void CallThrow();
    // Kill the devil: the destroyed target's blast on the users near it.
    virtual void ExplosionTarget(unsigned char target);
    // Kill the devil: an area skill at the point hurts the targets in range; true on a hit.
    virtual bool SkillAttackTarget(UserInfor* user, const pf::Float3& point);
    virtual bool isFlashEffect(UserInfor* user, const pf::Float3& point);
    virtual void GameStatusMessage(UserInfor* attacker, UserInfor* victim, unsigned char type);
    virtual void MakeSkillUnavailable();
    virtual void HideUserCorpseMark(UserInfor* user);
    virtual void CreateSkillCountUI();
    virtual void ChangeCharColorByItem(UserInfor* user);
    static constexpr const char* kWhiteOutName = "whiteouttest";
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

    // ---- HUD set-up, zoom, continue, flying scores and medals ----
    static constexpr int kTagBattleRoyalGrenadeButton = 104;
    static constexpr int kTagBattleRoyalChangeCharButton = 102;
    static constexpr int kTagIngameMenu = 112;
    static constexpr int kTagIngameOption = 113;
    static constexpr int kTagBombModeUI = 137;
    static constexpr int kZBombModeUI = 750;
    static constexpr int kTagContinueButton = 1007;
    static constexpr int kZContinueButton = 530;
    static constexpr float kContinueSeconds = 22.0f;
    static constexpr const char* kKeyContinueTimeOut = "ContinueCallback";
    // Children of the HP fill (86): the medal banner and the medal image.
    static constexpr int kTagMedalBanner = 51;
    static constexpr int kTagMedalImage = 52;
    static constexpr unsigned char kMedalCount = 58;
    void CreateBombModeUI();
    void ResetBattleRoyalUI();
    static constexpr const char* kKeyCountdownBattleRoyalSelectArea = "CountdownBattleRoyalSelectArea";
    void CountdownBattleRoyalSelectArea(float elapsed);
    void touchChangeNextUseTypeItemEvent(pf::SceneNode* sender, TouchEventType type);
    void ContinueCallback(float elapsed);
    void touchContinueEvent(pf::SceneNode* sender, TouchEventType type);
    void BombModeChangeTeam();
    void HideGameHUD();
    virtual void menuBRChangeCharCallback(pf::SceneNode* sender, TouchEventType type);
    virtual void onChangeGrenadeBattleRoyal(pf::SceneNode* sender, TouchEventType type);
    pf::Label* CreateScoreActionLabel(bool pooled);
    void GetMedal(unsigned char id);
    // The short text printed on the medal of that id (0-based); empty for an id out of range.
    static const char* GetMedalLabel(unsigned char id);
    // The medal's name, which is also its platform achievement id, and its gold; "" and 0 past 57.
    static const char* GetMedalName(unsigned char id);
    static int GetMedalGold(unsigned char id);
    void PopupKillDevilUI(unsigned char kind);
    int ApplyExpBonusIfExpEventOpened(int exp);
    // Writes the text, cut at whole characters and ended with "..." when wider than maxWidth.
    static void SetLabelStringWithEllipsis(pf::Label* label, const std::string& text, float maxWidth);

protected:
    // The show actions that HUD nodes keep as their user data.
    std::vector<pf::Ref<pf::Action>> m_vecHudActions;
    // The corpse mark's frames, made at the first death and shared by every mark after it.
    pf::Ref<pf::FrameAnimation> m_corpseMarkAnimation;
    // What the kill feed dropped, for its next rows.
    std::vector<pf::Ref<pf::Widget>> m_spareFeedRows;
    std::vector<pf::Ref<pf::Label>> m_spareFeedNames;
    std::vector<pf::Ref<pf::ImageNode>> m_spareFeedPictures;
    // Battle-royale notices: the area notice is written here in place, so its steady frames allocate
    // nothing.
    std::string m_areaNotice;
    // Corpse marks waiting for a fall: one for each battle-royale user is made as it enters, and a
    // rebuilt model gives its mark back here.
    std::vector<pf::Ref<pf::SceneNode>> m_spareCorpseMarks;
    void ReserveCorpseMarks();
    void KeepCorpseMark(UserInfor& user);

public:
    // Motions, death and weapons
    // ---- Weapons ----
    // Firing in progress; cleared by CallShootEnd.
    static bool shotState;
    // The weapon button of a slot: an ended touch asks for that slot.
    void touchGunEvent(pf::SceneNode* sender, TouchEventType type, unsigned char slot);
    // The local player's request to use a slot.
    virtual void CallChangeGun(unsigned char slot);
    // Shows the weapon of the slot in use and restarts the motion; the local player's HUD follows.
    virtual void ChangeWeapon(UserInfor* user);
    // Moves up to count reserve bullets into the slot's magazine; 255 fills it and spends nothing.
    virtual void Reload(UserInfor* user, unsigned char slot, unsigned char count);
    // Ends a reload on this client (the local player or a bot it drives): request and bullets.
    virtual void ReqReload(UserInfor* user);
    // The rest of the reload clip from the time already played, at the reload speed; none once the
    // reload is over (it is then finished here).
    virtual pf::Action* SwitchReloadAnimation(UserInfor* user, bool moving);
    // Services of the other battle areas that the weapons call; filled where those areas are built.
    virtual void CallZoom(bool zoom);
    virtual void UpdateBillShotSprite(UserInfor& user, const StWeaponData& weapon);

    // ---- Weapon models, shot and hit effects ----
    // The muzzle nodes in UserInfor::pShotBillboard: main flash of slots 0 and 1, then three side
    // frames per slot; the same again for the freeze mode.
    static constexpr int kShotMain = 0;
    static constexpr int kShotFrames = 2;
    static constexpr int kShotIceMain = 8;
    static constexpr int kShotIceFrames = 10;
    // Children of a character model: the local player's muzzle lights of slots 0 and 1.
    static constexpr int kTagModelMuzzleLight = 18;
    // Both weapon slots, the grenade models and rows, the muzzle pictures and, for the local
    // player, the lights, zoom, crosshair and weapon HUD.
    virtual void UpdateWeaponSpr(UserInfor* user);
    // Builds the muzzle nodes of both slots on the user's character model.
    virtual void LoadBillShotSprite(UserInfor& user);
    virtual void LoadBillShotSpriteIceMode(UserInfor& user);
    // One muzzle flash: seen from the side (0.8 < angle(a, b) < 2.25) a random side frame, else the
    // main flash turned by the angle; side's y picks the side frame's turn.
    virtual void PlayBillShotSprite(UserInfor* user, const pf::Float3& a, const pf::Float3& b,
                                    const pf::Float3& side);
    virtual void PlayBillShotSpriteIceMode(UserInfor* user, const pf::Float3& a, const pf::Float3& b,
                                           const pf::Float3& side);
    // A new pooled billboard shown at once.
    pf::Billboard* CreateHurtSprite(unsigned char team, unsigned char kind, bool last,
                                    const pf::Float3& position);
    pf::Billboard* CreateRespawnSprite(unsigned char team, const pf::Float3& position);
    pf::Billboard* CreateDeadSprite(unsigned char team, const pf::Float3& position);
    pf::Billboard* CreateBulletMarkSprite(unsigned char cartridgeType, const pf::Float3& position,
                                          const pf::Matrix4& orientation);
    // Plays from the pools: the front one once it has hidden, else a new one.
    virtual void PlayHurtSprite(const pf::Float3& position, unsigned char kind, unsigned char team,
                                bool last);
    virtual void PlayRespawnSprite(const pf::Float3& position, unsigned char team);
    virtual void PlayDeadSprite(const pf::Float3& position, unsigned char team);
    virtual void PlayBulletSprite(unsigned char cartridgeType, const pf::Float3& position,
                                  const pf::Float3& travel, bool flag);
    virtual void PlayBulletMarkSprite(const pf::Float3& position, const pf::Float3& normal,
                                      unsigned char cartridgeType);
    virtual void UpdateEquipedItemCount(unsigned char slot);

    // ---- Motions ----
    // Action tags on a character model: the motion clip, the drop-in flight, the respawn blink.
    static constexpr int kTagMotionClip = 2000;
    static constexpr int kTagDropInFlight = 2001;
    static constexpr int kTagRespawnBlink = 2002;
    // Children of a character model.
    static constexpr int kTagModelCompanion = 0;
    static constexpr int kTagModelShadow = 1;
    static constexpr int kTagModelPumpMark = 2;
    static constexpr int kTagModelNamePanel = 3;
    // Switches a motion on and chooses the clip; restart matters for moving, castTime for casting.
    virtual void OnMotion(UserInfor* user, int motion, bool restart = false, float castTime = 0.0f);
    // Switches one motion off and goes back to what remains.
    virtual void OffMotion(UserInfor* user, int motion);
    // End of a clip: the user is looked up again, so a user who left is left alone.
    void EndAni(pf::RefCounted* sender, unsigned int userSeq, unsigned int motion);
    // End of a communication motion, with the spray can taken out of the hand.
    void EndCommunicationMotion(unsigned int userSeq);
    // The starts OnMotion calls.
    virtual void OnMotionNone(UserInfor* user);
    virtual void OnMotionMove(UserInfor* user, bool restart);
    virtual void OnMotionJumpReady(UserInfor* user);
    virtual void OnMotionJump(UserInfor* user);
    virtual void OnMotionShot(UserInfor* user);
    virtual void OnMotionReload(UserInfor* user);
    virtual void OnMotionThrow(UserInfor* user);
    virtual void OnMotionWeaponEquip(UserInfor* user);
    virtual void OnMotionWeaponCharge(UserInfor& user);
    virtual void OnMotionDead(UserInfor* user);
    virtual void OnMotionIceLock(UserInfor* user);
    // Services of the skill, HUD and movement areas the motions call; filled where those are built.
    virtual void OnMotionSkill(UserInfor* user);
    // The casting motion, ended after the casting time.
    virtual void OnMotionCastingItem(UserInfor* user, float castTime);
    // Stops and hides the user's casting bar (the local player's for null); the local player's pending
    // consumable is dropped.
    virtual void InitCastingBar(UserInfor* user = nullptr);
    // A dead or frozen user's barrier is gone.
    virtual void CorrectionBarrier(UserInfor* user);
    // The skill work of each step: the local hero's, and the clip timing of any user.
    virtual void UpdateMyCharSkill(UserInfor* user);
    virtual void UpdateCharSkill(UserInfor* user);
    // ---- Skill motion services ----
    // The damage type a skill adds to a user's hits on objects: 19 hero 12, 11 hero 1, else 0.
    virtual unsigned char GetSecondDamageType(const UserInfor* user) const;
    // Hero 10's cartridges thrown from both hands, at the eight moments of its motion.
    virtual void ShowDesperadoSkillEffect(UserInfor* user);
    // The local player's full-screen skill pictures.
    virtual void PlayBladeSkillEffect();
    virtual void PlayMagoSkillEffect();
    virtual void PlayVivellySkillEffect();
    virtual void PlayCookerSkillEffect();
    // Starts a reload of the local player's weapon; the reload button's ended touch calls it.
    virtual void CallReload();
    void touchReloadEvent(pf::SceneNode* sender, TouchEventType type);

    // ---- Per-user step ----
    // The state step of the movement: jump start, push end, forced leap, bot arrival.
    void updateState(UserInfor* user, float dt);
    // An arrived bot this client drives: its next way point toward the destination, or its next route step.
    void UpdateBotWayPoint(UserInfor& bot);
    void StepTowardWayPoint(UserInfor& bot, const KV_WAY_POINT::WayPoint& current, unsigned char dest);
    // Services of the combat and movement areas the step calls; filled where those are built.
    // One shot of the user; records the slot's last shot time.
    virtual void Shoot(UserInfor* user);
    // Launches the user's grenade.
    virtual void Throw(UserInfor* user);
    virtual pf::SceneNode* getUserCurrentGrenadeSpr3d(UserInfor* user);
    virtual void CheckFirePosOnMove3D();
    // One step of a thrown grenade's flight.
    virtual void UpdateThrow(UserInfor* user, float dt);
    // The continue button after the respawn wait.
    virtual void ShowContinueBtn(bool show);

    // ---- Death, respawn and freeze ----
    // The respawn delay of the current mode, in milliseconds and in seconds.
    unsigned int GetRespawnTick() const;
    float GetRespawnTime() const;
    // The local player's respawn screen; nothing without a local player or in the tutorial.
    virtual void OpenRespawnEquipUI();
    // Switches every motion off and leaves the idle clip; returns 256 when flags held 256 and hero 7's
    // running skill was kept, else 0.
    unsigned int ClearUserState(UserInfor* user, unsigned int flags);
    // A user reset for a respawn or a hero change, settled at once.
    void ClearUser(UserInfor* user);
    // The same for a hero change by an item: the state word and the idle clip are left alone.
    void ClearJumpMapUserState(UserInfor* user);
    void ClearJumpMapUser(UserInfor* user);
    // Freeze mode: a point change; kind 3 shatters every frozen member of the team. False when the
    // mode counts no change.
    bool UpdateIceModePoint(IceModeConfig::ePointType kind, unsigned int team, UserInfor* user);
    // The local player's revival of a team mate's corpse; kind 2 runs the casting bar.
    virtual void BeginCorpsePump(UserInfor* user, unsigned char kind, unsigned int targetSeq);
    virtual void CancleCorpsePump(UserInfor* user);
    // EndCheckCorpsePump (below) ends kinds 1 and 3 after 3 s.
    // The duo's spectator hand-over, 5 s after the local player's death: the first living mate is
    // watched while the player is still dead.
    static constexpr const char* kKeyBattleRoyalGameEnd = "BR_GAME_END";
    void HandOverToLivingMate();
    static constexpr int kTagKillerPanel = 1008;
    static constexpr int kTagModelCorpseMark = 14;
    // Services of the HUD and combat areas the death calls; filled where those are built.
    // Fills and returns the killer panel (scene child 1008); none gives an empty panel.
    virtual pf::SceneNode* ShowKillMeUserInfo(UserInfor* killer);
    virtual pf::SceneNode* PlayScoreActionLabel(short value, unsigned char team);
    virtual void ProcessReservedKillDeathByDeadUser(UserInfor* user);
    virtual void ShowUserCorpseMark(UserInfor* user);
    // Blinks the model under the blink tag for that long, ending shown or hidden (HUD area).
    virtual void PlayBlinkAction(UserInfor* user, float seconds, int times, bool endVisible);
    void EndCheckCorpsePump(UserInfor* user);
    virtual void ResetHPUI(int change, UserInfor* user);

public:
    // Character models and appearance
    // Children of a character model found by tag.
    static constexpr int kTagModelItemMark = 13;
    static constexpr int kTagModelHeadBox = 15;
    static constexpr int kTagModelSpineBox = 16;
    static constexpr int kTagModelSkillProp = 17;
    static constexpr int kTagModelEmoticon = 20;
    // Registers a user of the battle and builds its model; the stamp sets its spawn time.
    UserInfor* AddUser(unsigned char hero, unsigned char country, unsigned char userKind,
                       unsigned char weaponSlot, unsigned int userSeq, unsigned char unused,
                       unsigned char team, bool stampSpawn);
    // The user's character model with everything hanging on it, on the map layer.
    pf::ModelNode* LoadChar(unsigned char hero, UserInfor* user);
    // Dresses the model again after a hero, costume or weapon change.
    void UpdateChar(UserInfor* user);
    // A flat picture playing four frames at 0.2 s, its action kept as the picture's user data.
    static pf::SceneNode* CreateAniSprite3D(const std::string& file, int frameCount, const pf::Rect2* rects,
                                            const pf::Float2& centre, float scale, bool loop);
    virtual void UpdateCharSpr(UserInfor* user);
    virtual void UpdateCostumeSpr(UserInfor* user);
    unsigned char GetUserCharColor(const UserInfor* user) const;
    // The duo partner's place and facing on the battle-royale mini-map; the movement step calls it
    // after each move of the partner.
    virtual void UpdateCustomTeamPosition(UserInfor* user);
    // The name plate and partner mark of a user in a custom-team battle.
    void UpdateCustomTeamMark(UserInfor* user);

private:
    // Plays a motion clip under the motion tag on the model and a copy on its companion; loop wraps
    // it in an endless repeat, then (when set) follows it once.
    void PlayMotionClip(UserInfor& user, pf::TimedAction* clip, bool loop, pf::TimedAction* then = nullptr);
    void StopMotionClip(UserInfor& user);
    // Back to moving or standing, by bit 1.
    void BackToMoveOrIdle(UserInfor* user);
    // The pump and cart props after a motion, by mode.
    void UpdateModeProps(UserInfor& user);
    // The hero's own end of the skill motion.
    void EndSkillMotion(UserInfor& user);
    void ResetSkillButtonIcon();
    // The crosshair layer (child 131), or none.
    InGameCrosshairUI* Crosshair() const;
    // The three ray paths of a shot; a tracer that finds its end is queued and given up (set null).
    void ShootLocal(UserInfor& me, const StWeaponData& weapon, pf::ViewCamera& camera, ShotLine*& tracer);
    void ShootBot(UserInfor& bot, const StWeaponData& weapon, pf::ViewCamera* camera, ShotLine*& tracer);
    void ShootTutorialBot(UserInfor& bot, ShotLine*& tracer);
    // The swing's candidates: users, the enemy snail when given, mode targets, entity objects.
    void CollectMeleeRayInfos(UserInfor& me, const StWeaponData& weapon, const pf::Float3& direction,
                              pf::ModelNode* snail);
    // The local player's end of a single shot, with the re-chamber step.
    void EndSingleShot(UserInfor& me, const StWeaponData& weapon);
    // Set while a flight start switches the other motions off, so that their own returns to idle do not
    // end the flight that is starting.
    bool m_bStartingDropIn = false;

public:
    // Entity objects and buffs
    // ---- Sub-handlers of the battle dispatcher, with the cursor after the opcode ----
    // Opcodes 240 (create), 241 (update), 243 (destroy) and one record of 244 (no acting user). False
    // when a field did not fit: the record ends there.
    virtual bool ProcessEntityObjectInfo(int tag, const char* data, int length, unsigned char opcode,
                                         int& cursor);
    // 244: the count, the records until one is short, then the help popup.
    void ProcessEntityObjectList(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    // 143: a tank fires (1) or explodes (2).
    void TankAction(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    // 94 and 95, read only in game state 1.
    void ProcessBuffInfo(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void ProcessAllBuffInfo(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    // The notice strip: the scene's notice window (child 23, z 210) shows the text in white for that many
    // seconds.
    void ShowNoticeStrip(const std::string& text, float seconds);

    // ---- Services of the skill, combat and HUD areas that the entity objects and buffs call ----
    // Heroes 1, 3, 7, 11, 18 and 25: their skill's damage kind and range (a squared distance); false for
    // the others, outputs untouched.
    virtual bool GetSkillDistance(UserInfor* user, unsigned char& damageKind, float& range);
    virtual short CalculateSkillDamage(UserInfor* user, unsigned char damageKind, bool strong,
                                       float distance);
    // Damage shown on an object and its new hit points applied here.
    virtual void Damage_Object(CEntityObject* object, short hp, unsigned char damageKind,
                               const pf::Float3& position, UserInfor* attacker, float squaredDistance);
    virtual void OpenInGameHelpPopupUI();
    virtual bool IsEquipedArmor(const UserInfor& user, unsigned char bit) const;
    virtual void ElectricDebuffToUserSkill(UserInfor* user);
    // The map-wide buff of that kind, made (with its icon) when missing; kind 10 then resets every user's
    // HP.
    virtual CBuff* CreateMapBuff(unsigned int kind);

    // ---- Map buffs ----
    // The icon strip inside the HP panel's inner node, and the scene child a new map buff takes away.
    static constexpr int kTagMapBuffStrip = 54;
    static constexpr int kTagMapBuffRemoved = 135;
    void AddMapBuffIcon(int kind);
    // Empties the strip for a new round.
    void ResetMapBuffIcon();
    // AllMapBuffInfo (147): the count, then one kind per map buff; only in game state 1.
    void ProcessAllMapBuffInfo(int tag, const char* data, int length, unsigned char opcode, int& cursor);

    // ---- Skill-object requests and the map boundary ----
    // Asks the server for a skill object of the local player, placed and turned by its kind; the shooting
    // range makes it at once. info may be null for kinds that do not read it.
    void SendCreateEntityObject(EEntityObjectType kind, EntityObjectInfo* info);
    // The state report of a registered object.
    void SendChangeStateEntityObject(std::uint32_t entityId);
    // When two corners of the 4 x 4 square around position lie off the floor models of the current slot,
    // out takes the position clamped 2 inside the floor nearest to reference; true then. mapType is not read.
    bool SetPostionInMapBoundary(unsigned char mapType, const pf::Float3& position, pf::Float3& out,
                                 const pf::Float3& reference);

public:
    // Skill use
    // ---- Skill button (scene child 68) ----
    static constexpr int kTagSkillOverlay = 1;
    static constexpr int kTagSkillCountHolder = 10;
    // The overlay is a square picture of this many pixels a side.
    static constexpr float kSkillOverlayFrame = 92.0f;
    // Touch-down use: hero 27 only.
    virtual void CallSkillTouchStart();
    // Touch-up use of every other hero.
    virtual void CallSkill();
    virtual bool CheckCanUseSkill();
    // Starts the skill motion and tells the server; true when it started.
    virtual bool OnSkill();
    virtual void SendSkillOff(UserInfor* user);
    virtual void MakeSkillAvailable();
    // The charge dots round the skill button for that hero (none for a one-charge hero).
    virtual void CreateSkillCountUI(unsigned char hero);
    virtual void UpdateSkillCountUI();
    virtual void touchUseTypeItemSlotEvent(pf::SceneNode* sender, TouchEventType type);

    // ---- Services of the per-hero skills, item use and skill screen effects ----
    virtual void UpdateAssaultSkill(UserInfor* user);
    virtual void UpdateMedicSkill(UserInfor* user);
    virtual void UpdateBomberSkill(UserInfor* user);
    virtual void UpdateGhostSkill(UserInfor* user);
    virtual void UpdateLauncherSkill(UserInfor* user);
    virtual void UpdateHookSkill(UserInfor* user);
    virtual void UpdateDesperadoSkill(UserInfor* user);
    virtual void UpdateMyocatSkill(UserInfor* user);
    virtual void UpdateCarogSkill(UserInfor* user);
    virtual void UpdateWheellegSkill(UserInfor* user);
    virtual void UpdateCreamySkill(UserInfor* user);
    virtual void UpdateAirSkill(UserInfor* user);
    virtual void UpdateElectricSkill(UserInfor* user);
    virtual void UpdateBlade(UserInfor* user);
    virtual void UpdateSwinySkill(UserInfor* user);
    virtual void UpdateMagoSkill(UserInfor* user);
    virtual void UpdatePlugSkill(UserInfor* user);
    virtual void UpdateChooChooSkill(UserInfor* user);
    virtual void UpdateCookerSkill(UserInfor* user);
    virtual void UpdateBavaSkill(UserInfor* user);
    virtual void UpdateMushSkill(UserInfor* user);
    // Whether the medic may heal that user.
    virtual bool CanHeal(UserInfor* healer, UserInfor* target);
    virtual void PlayBebeSkillEffect();
    // ---- Items in battle (GameSceneItems.cpp) ----
    // UserCastingType.
    static constexpr unsigned char kCastingTypeItem = 1;
    static constexpr unsigned char kCastingTypeCorpse = 2;
    // Uses one of the local player's consumables; true when the use was sent.
    virtual bool ItemUseInGame(unsigned short seq);
    // The casting bar over the user's model with the icon; when full its end action uses the pending
    // consumable (type 1) or ends the corpse revive (type 2). Returns the start time (0 when none).
    virtual float PlayCastingBar(UserInfor* user, float seconds, const std::string& icon,
                                 const pf::Rect2& iconRect, unsigned char castingType);
    // Merges a picked-up item into the one held; true for the local player and the types handled.
    virtual bool ProcessPlusItem(UserInfor& user, const ITEM::ItemInfo& picked, const ITEM::ItemInfo& held);
    // One step of a dropped item's flight; landed runs once it settles on a floor.
    virtual void UpdateThrowItem(pf::ModelNode* model, pf::Float3& velocity,
                                 const std::function<void()>& landed);
    virtual void ResetButtonsInBattleRoyal(unsigned char itemType);
    // What a game-mode load resets on each user's model.
    virtual void GameModeLoadUser(UserInfor& user);
    virtual void AcquireEventItem();
    virtual void AcquireEventGold();
    virtual void OpenBattleRoyalHelpPopupUI();
    virtual void ForceOpenInGameHelpPopupUI();

    // ---- In-battle messages (GameSceneDispatch.cpp routes them) ----
    // Each reads its message from the cursor (just behind the opcode) with the typed readers and stops at
    // the first field that does not fit; what it applied before stays applied.
    // Users: list, entry and state (GameSceneMsgUser.cpp).
    void RecvGameUserList(int tag, const char* data, int length, unsigned char opcode, int& cursor); // 4, 7
    void RecvGameUserEnter(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvGameUserLeave(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvGameChat(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvUserSwapWithBot(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvUserChangePosition(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvCustomTeamUpdate(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvScoreBoardInfo(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvBotControlChange(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    // Movement, motion and skill (GameSceneMsgMove.cpp).
    // 40, 46, 72, 103, 104, 119.
    void RecvUserMovement(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvUserShootStart(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvUserShootEnd(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvUserJumpReady(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvJumpPadLaunch(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvUserReloadStart(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvUserReloadEnd(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvUserSetPosition(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvUserWeaponChange(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvCommunicationMotion(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvUserCastingStart(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvSkillOnOff(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvUserChargeStart(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvUserChargeEnd(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvEquipSkillAnimation(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    // Hit, damage, death and respawn (GameSceneMsgHit.cpp).
    void RecvUserFall(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvUserHit(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvUserThrow(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvUserRespawn(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvSmokeStateRequest(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvBarrierSet(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvSmokeStateList(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    // 123 and 126.
    void RecvSkillDamage(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvUserPush(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvDeadUserState(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvUserEnvironmentDamage(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    // Match flow and mode events (GameSceneMsgMatch.cpp).
    void RecvMedalAcquired(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvBottleTouch(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvModePointUpdate(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvMatchEnd(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvLeagueEarlyOutNotice(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvMvpScore(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvMatchResult(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvServerEndNow(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvMatchStart(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvEscortSnailStart(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvEscortSnailArrive(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvRoundRestart(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvSprayOpenFrames(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvSprayOpenRemainFrames(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvSprayOpenCenterFrames(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    // 185 and 187.
    void RecvSprayPaint(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvSprayStateSync(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvKillTargetDamage(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvKillTargetActive(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvKillTargetActiveEnd(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    // Field and carried items (GameSceneMsgItem.cpp).
    void RecvItemStack(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvUserItemRemove(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvFieldItemRemove(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvItemPickUp(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvFieldItemListAtDropPoints(int tag, const char* data, int length, unsigned char opcode,
                                       int& cursor);
    void RecvFieldItemSpawn(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvItemUseEnd(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvArmorEquip(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvCharChangeByItem(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvWeaponChangeByItem(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvItemThrowDrop(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    // Battle royale (GameSceneMsgBattleRoyal.cpp).
    void RecvBattleRoyalGameResult(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvBattleRoyalGameOut(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvBattleRoyalAdReward(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvBattleRoyalAdAccept(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvBattleRoyalLanding(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvBattleRoyalSelectArea(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvBattleRoyalTeamSelectArea(int tag, const char* data, int length, unsigned char opcode,
                                       int& cursor);
    void RecvBattleRoyalUserRemove(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvPingMark(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvPingMarkRemove(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    void RecvBattleRoyalClosedAreas(int tag, const char* data, int length, unsigned char opcode, int& cursor);
    // 239: the drop areas' new state.
    bool OnChangeDropAreaState(int tag, const char* data, int length, unsigned char opcode, int& cursor);

    // ---- Services the battle's messages call ----
    // A chat line into the chat list (sender may be null).
    virtual void InputChat(char* text, const char* senderNickname, unsigned char chatType);
    // The battle-royale partner of the local player's custom team (none clears it).
    virtual void SetCustomTeamMember(UserInfor* user);
    virtual bool MoveBattleRoyalWaitingZone();
    // The scoreboard with the users' fresh counts.
    virtual void OpenGameUserInfo();
    // The pending kill-feed row of that killer in that slot; null when none.
    virtual pf::Widget* GetReservedGameStatus(unsigned int killerSeq, unsigned char slot);
    // The red flash of a hit on the local player, turned toward the attacker (none: no direction).
    virtual void EffectDamageOnTheScreen(UserInfor* attacker, unsigned char damageType);
    virtual void PlayBladeKillSkillEffect();
    // Asks for a mushroom at a position (grown: the kill's large one).
    virtual void ReqMushSkill(UserInfor* user, const pf::Float3& position, bool grown);
    // The leave confirmation: back to the town or the title.
    virtual void menuExitOKCallback(pf::SceneNode* sender);

public:
    // ---- Battle-royale inventory, armour look and messages ----
    // The server's by-item weapon change (opcode 38); also called locally.
    virtual void ChangeWeaponByItem(UserInfor* user, unsigned char slot, unsigned char weaponNum,
                                    unsigned char firedCount, unsigned char reserve);
    // After a carried item was removed; true when handled.
    virtual bool ProcessRemoveItem(UserInfor* user, unsigned char type, int itemKey, unsigned short itemSeq);
    // After a picked-up item became a new carried item; replace is the message's flag.
    virtual void ProcessGetItem(UserInfor* user, const ITEM::ItemInfo& record, bool replace);
    // The server's equipment message (opcode 36).
    virtual void EquipArmorByItem(UserInfor* user, unsigned char bit);
    // Asks to equip the local player's carried item; defer holds a grenade change until the running
    // throw ends. True when the request was sent.
    virtual bool ItemEquipInGame(unsigned short itemSeq, bool defer);
    // A button of a slot's weapon inventory; its user data holds the item sequence.
    void touchInvenGunEvent(pf::SceneNode* sender, TouchEventType type, unsigned char slot);
    void CallInvenGunEvent(unsigned short itemSeq, unsigned char slot);
    void ChangeGrenadeByItem(unsigned short itemSeq);
    // The next carried weapon of the slot, or the slot emptied, once its weapon is used up or gone.
    void ChangeNextWeaponByItem(unsigned char slot);
    // The next kind of carried grenade, cycling through the kinds carried.
    void ChangeNextGrenadeByItem(bool defer);
    // Takes the item out of the carried list and asks the server to throw it down behind the user.
    bool DropUserItem(UserInfor* user, unsigned short itemSeq, unsigned char type);
    // Appends a map object to the area's list, making the area when it is missing.
    void AddBattleRoyalAreaList(unsigned char area, class MapObject* object);
    // Takes a dropped area's objects out of the world: models, collision, grid cells, merged meshes.
    virtual void ReleaseDropDownArea(unsigned char area);
    // The drop-in of a user to its landing point.
    virtual void BeginMoveBettleRoyalRespawnPos(const pf::Float3& target, UserInfor* user);
    // The duo partner's small HP bar and its chat calls (hurt: the change was damage).
    virtual void UpdateCustomTeamHPUI(UserInfor* user, bool hurt);

    // ---- Interest grid, aim assist and draw filter ----
    // False without a local player; hero 10 only while its skill is off.
    bool IsAimAssist() const;

    // ---- Area hit skills and the volley ----
    // Whether the attacker may damage the target whether or not it can be seen: never itself unless
    // ice-locked, no battle-royale corpse, what the local player sees, enemies or frozen mates, past the
    // target's spawn protection.
    bool CanAtkWithoutVisible(UserInfor* attacker, UserInfor* target);

    // ---- Ghost step, air jump, carrot teleport and skill screen animations ----
    // Hero 21's drone call over the middle of the screen, at its placing moment.
    virtual void PlayPlugSkillEffect();

    // ---- HP bars, damage feedback and the flash-bang test ----
    static constexpr int kTagHPPartnerPanel = 60;
    virtual void Dead(UserInfor* user);
    // The node's 3D position; the origin for none.
    static pf::Float3 GetNodePosition3DOrZero(const pf::SceneNode* node);

    // ---- Kill feed, killer panel and battle chat ----
    static constexpr int kTagChatList = 1013;
    // One feed row and the local killer's banner, head-shot effects, sounds and multi-kills; none in
    // the tutorial or without a victim.
    virtual pf::Widget* CreateGameStatusLayout(UserInfor* killer, UserInfor* victim,
                                               unsigned char damageType);
    // Appends a row to the feed (list 91), dropping the oldest past the cap, and restarts the hide timer.
    virtual void AddGameStatus(pf::Widget* row);
    // A row, name or picture for the feed: one the feed dropped when there is one, so that a kill in a
    // long match builds no nodes.
    pf::Ref<pf::Widget> TakeFeedRow();
    pf::Ref<pf::Label> TakeFeedName(const std::string& text);
    // The picture of the rectangle of the file; an empty picture when the file cannot be loaded.
    pf::Ref<pf::ImageNode> TakeFeedPicture(const std::string& file, const pf::Rect2& rect);
    // Keeps a row the feed dropped, and its names and pictures, when nothing else holds it.
    void KeepDroppedFeedRow(pf::Ref<pf::Widget> row);
    // Holds a frozen victim's row back under (killer, victim slot).
    virtual void ReserveGameStatus(pf::Widget* row, UserInfor* killer, UserInfor* victim);
    static std::uint64_t MakeGameStatusKey(unsigned int killerSeq, unsigned char slot);
    // Releases a held-back row into the feed.
    virtual void GameStatusMessageFromReserved(unsigned int killerSeq, unsigned char slot);
    // Builds the killer panel (scene child 1008), adds it and returns it.
    virtual pf::SceneNode* CreateKillMeUserUI();
    // The battle scene is the chat edit box's delegate: a flagged return sends the line.
    void editBoxReturn(pf::TextInput* input) override;
    // Refreshes (and with toggle switches) the local chat type and its label.
    virtual void ChangeChatTypeVisible(pf::Label* label, bool toggle);
    virtual bool IsStunState();
    // Opens the battle-royale helmet change for a local player who is neither dead nor stunned.
    virtual void BRChangeChar();

private:
    pf::ListView* GetOrCreateKillFeedList();
    pf::ListView* GetOrCreateChatList();
    void CountMultiKill(UserInfor& killer, unsigned char colourTeam);

public:
    // ---- can-capture mode ----
    // (end of can-capture mode)

    // ---- escort mode ----
    // (end of escort mode)

    // ---- spray mode ----
    // (end of spray mode)

    // ---- frog turret ----
    // (end of frog turret)

    // ---- placing skills and medic heal ----
    // (end of placing skills and medic heal)

    // ---- hook, electric shot and debuff ----
    // A hooked user is drawn to dest from where it stands now; the pull effect shows and hero 9's sound
    // plays only when there is somewhere to go.
    void SetUpHookPull(UserInfor& target, const pf::Float3& dest);
    // The electric debuff that landed on a player, with its caster: hero 12's lasting skill ends, hero 13's
    // turrets in state 1 are reported shocked. The one-argument form takes the user's first electric debuff.
    void ElectricDebuffToUserSkill(UserInfor* user, const CBuff* buff);
    // (end of hook, electric shot and debuff)

    // ---- freeze mode and its panels ----
    // (end of freeze mode and its panels)

    // ---- trap ----
    // (end of trap)

    // ---- drone ----
    // (end of drone)

    // ---- mushroom ----
    // (end of mushroom)

    // ---- ice block ----
    // (end of ice block)

    // ---- bomb mode ----
    // (end of bomb mode)

    // ---- bomb-mode messages ----
    UIBombMode* GetUIBombMode() const { return m_pUIBombMode; }
    // (end of bomb-mode messages)

    // ---- battle-royale areas and drop-in ----
    // Appends a spawn point to the zone's list, making the list for a new zone.
    void AddBattleRoyalRespawnList(unsigned char zone, const pf::Float3& position);
    // State 7 for one listed area: effects and damage (not the waiting area), items, corpses, release.
    void ExplodeDropArea(unsigned char zone);
    // The local player's landing: the partner's sight and the interest grid switched on.
    void PrepareDropInLanding(UserInfor& me);
    // Kept between area-state messages: the zones of the latest one and one area's destroyed items.
    std::vector<unsigned char> m_vecDropAreaZones;
    std::vector<unsigned short> m_vecDropAreaItems;
    // (end of battle-royale areas and drop-in)

    // ---- respawn selection, armour icons and countdowns ----
    // (end of respawn selection, armour icons and countdowns)

    // ---- message box and leaving ----
    // The box (scene child 1004): its frame is the backdrop's child 1, the rest are the frame's.
    static constexpr int kZMessageBox = 100000;
    static constexpr int kTagMessageFrame = 1;
    static constexpr int kTagMessageText = 0;
    static constexpr int kTagMessageIcon = 3;
    static constexpr int kTagMessageOK = 5;
    static constexpr int kTagMessageCancel = 6;
    static constexpr int kTagMessageConfirm = 7;
    // The box's OK and cancel; like confirm they act on the message mode set before.
    virtual void menuNoticeOKCallback(pf::SceneNode* sender, TouchEventType type);
    virtual void menuNoticeCancelCallback(pf::SceneNode* sender, TouchEventType type);
    // The leave confirmation, asked with the text and message mode that fit the match.
    virtual void CallMenu();
    // The match-end screens' exit in a friend match: asks before the match restarts.
    virtual void menuFMatchResetCallback(pf::SceneNode* sender, TouchEventType type);
    void onKeyReleased(pf::KeyId key) override;
    bool IsMessageBoxShown() const;

private:
    // Pops the battle back to the screen beneath, taking the shared windows along.
    void ReturnToTitle(bool titleMusic);
    // Leaving the shooting range ends the application.
    void QuitFromRange();
    void ShowIngameMenu();
    void HideIngameMenu();
    // The range's "end the round?" question, asked with the scene paused.
    void AskToEndRangeRound();
    // A team button: the wanted team, 0 Sarn or 1 Tormo.
    void ChooseTeam(unsigned char team);

public:
    // (end of message box and leaving)

    // ---- in-battle menu and options ----
    // (end of in-battle menu and options)

    // ---- battle-royale item slot and partner panel ----
    // (end of battle-royale item slot and partner panel)

    // ---- tank and totem ----
    // (end of tank and totem)

    // ---- cook objects and the Bava object ----
    // (end of cook objects and the Bava object)

    // ---- pop-up targets and target mode ----
    // (end of pop-up targets and target mode)

private:
    // The colour team of an object owned by the user.
    unsigned char EntityColorTeam(const UserInfor& user) const;
    // The kind's tail of an entity record, applied to the object; false when a field did not fit. position
    // and facing are the record's.
    bool ReadEntityTail(CEntityObject* object, EEntityObjectType kind, bool isNew, UserInfor* owner,
                        unsigned int actingSeq, const pf::Float3& position, const pf::Float3& facing,
                        const char* data, int length, int& cursor, bool& placedAtUser);
    // The buff of a create record, made when missing; null when that fails.
    CBuff* FindOrCreateBuff(unsigned int id, unsigned int owner, unsigned int value, unsigned int kind);
};
