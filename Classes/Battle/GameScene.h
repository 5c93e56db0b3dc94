// The battle screen: one layer per match. Its life (GameScene.cpp), the frame loop (GameSceneLoop.cpp),
// the round resets (GameSceneReset.cpp), the HUD (GameSceneHud.cpp) and the other concerns each keep a
// file of their own beside this header.
#pragma once

#include "App/CommonScene.h"

#include "pf/Core.h"
#include "pf/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pf
{
class ViewCamera;
class Clip3D;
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
    // The clearing both per-user round resets share, up to the carried items.
    static void ClearUserRound(UserInfor& user);

public:
    // HUD, user operations and score
    // Score panel (tag 48) and single-ranking panel (tag 61).
    void InitScoreUI();
    void InitSingleRankingUI();
    // Stick, grenade, shoot, jump, zoom and skill buttons, crosshair centre, aim-zoom overlays,
    // damage markers, HP panel, help and exit buttons, chat panel, side selection, kill notices.
    void InitControlUI();
    // Cartridges, hurt billboards, damage labels, bullet holes, respawn and death marks, skill starts.
    void InitEffectPools();
    // The zoom slider and, in the shooting range, its three buttons.
    void InitZoomSliderUI();
    // The tutorial's named nodes, shown or hidden, and the crosshair hidden.
    void RegisterTutorialNodes();
    // The communication box (tag 1017) beside the chat panel.
    void InitCommunicationBox();
    // The underwater overlay (tag 138).
    void InitUnderwaterUI();
    // Score panel by mode and the fill-the-bottle gauges.
    void ResetScoreUI();
    void ResetFillBottle();
    void CloseIngamePopup();
    // A user leaves the registry.
    void ReleaseUser(UserInfor& user);
};
