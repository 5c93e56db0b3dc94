// The battle screen layer: what the loading screen needs of it.
#pragma once

#include "App/CommonScene.h"

#include "pf/Actions.h"
#include "pf/Core.h"
#include "pf/Math.h"
#include "pf/Widgets.h"

#include <array>
#include <string>
#include <vector>

namespace pf
{
class ImageNode;
class LayerNode;
class SceneNode;
} // namespace pf
class FrameworkScene;
class UIMediatorGame;
class UIPopupIngameMenu;
class UIPopupIngameOptionSetting;
struct UserInfor;

class GameScene : public CommonScene
{
public:
    // The hosting scene (scene kind 5, this layer as child tag 0), or none.
    static FrameworkScene* createScene();
    ~GameScene() override;

    eSceneType GetSceneType() const override { return SCENE_GAME; }
    // After the screen's own set-up: a new window registry for this battle in place of any previous
    // one.
    bool init() override;
    // Creates the battle's windows.
    void UIInit();

    void OnError(std::uint64_t code, int opcode) override;
    using CommonScene::OnError;
    void OnDisconnect(int tag) override;

    // The registry of the running battle; made by init.
    static UIMediatorGame* mediator;

    // The battle dispatcher, with the cursor after the opcode.
    virtual bool PacketReceiveProcess(int tag, const char* data, int length, unsigned char opcode,
                                      int position);
    // Leaves the battle once.
    void ReleaseGame();

private:
    bool m_bReleased = false;

public:
    // HUD, user operations and score
    using TouchEventType = pf::Widget::TouchEventType;

    // Scene-child tags of the HUD: the rest of the battle finds its nodes by them.
    static constexpr int kTagAlertPopup = 9;
    static constexpr int kTagScoreboard = 26;
    static constexpr int kTagSelectUI = 28;
    static constexpr int kTagHPLabel = 29;
    static constexpr int kTagTimeLabel = 30;
    static constexpr int kTagSideSelectPanel = 31;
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
    static constexpr int kTagCrosshairLayer = 131;
    static constexpr int kTagUnderwaterOverlay = 138;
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
    virtual void ResetBottle(bool respawnCans);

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
    UIPopupIngameMenu* m_pPopupIngameMenu = nullptr;
    UIPopupIngameOptionSetting* m_pPopupIngameOption = nullptr;
    // The show actions that HUD nodes keep as their user data.
    std::vector<pf::Ref<pf::Action>> m_vecHudActions;
};
