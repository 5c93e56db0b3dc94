// The town screen layer: what the loading screen, the ping check and the title receiver need of it.
#pragma once

#include "App/CommonScene.h"

#include "UtilFunction/GameTypes.h"

#include "pf/Input.h"
#include "pf/Widgets.h"

#include <string>
#include <vector>

class FrameworkScene;
class UIMediatorTown;
struct UserInfor;

class TownScene : public CommonScene
{
public:
    // The town's window tag of the league region window.
    static constexpr int kTagLeagueRegionUI = 39;
    // The town message box (scene child tag 1004).
    static constexpr int kTagMessageBox = 1004;
    // The mark a text input carries while sending its text was requested (its user data).
    static void* const kSendRequestedMark;

    // The hosting scene (scene kind 4, this layer as child tag 0), or none.
    static FrameworkScene* createScene();
    ~TownScene() override;

    eSceneType GetSceneType() const override { return SCENE_TOWN; }
    // Records the layer as the town screen and the entity registry's town, then makes a new window
    // registry for this town in place of any previous one.
    bool init() override;
    // The entity registry's pass while this is its town, the HUD's second tick (about once a second)
    // and booster refresh (every 10 s); then the ping check, which waits while a battle screen exists.
    void update(float dt) override;

    void UIInit();
    // Stops every sound, starts the town music unless it is off and readies the button sound.
    static void SoundInit();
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

    // The town dispatcher, with the cursor after the opcode.
    virtual bool PacketReceiveProcess(int tag, const char* data, int length, unsigned char opcode,
                                      int position);

    // ---- League messages of the dispatcher ----
    // 130 the region list, 131 the season state, 132 queueing started, 133 queueing failed, 134 the
    // league server's address, 135 the league login, 144 the players found.
    void RecvLeagueRegionList(const char* data, int length, int position);
    void RecvLeagueSeasonInfo(const char* data, int length, int position);
    void RecvLeagueWaitingStart();
    void RecvLeagueWaitingFailed(const char* data, int length, int position);
    void RecvLeagueServerAddress(const char* data, int length, int position);
    void RecvLeagueServerLoginResult(const char* data, int length, int position);
    void RecvLeagueWaitingCount(const char* data, int length, int position);
    // The town's popup for a failed league queue, by reason.
    virtual void OpenPopupLeagueMatchWaitingFailed(std::uint8_t reason);

    // Shows the town message box with that text in that mode.
    virtual void SetMessageOn(const std::string& text, int mode, int value1, int value2, bool flag);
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
    void CreateInputSystem();
    void UpdatePossibleJump();
    void StopAllMoving();
    void OnMoveInputEnded();
    void SetOffMotionPogo(UserInfor* user);
    void SetOffToyMode(UserInfor* user, TAG_TOY toy);
    void OnMotionBalloon(UserInfor* user, const pf::Rgb8& colour, int opacity);
    void AnimNotifyShowBalloonMesh(pf::CustomEvent& event);
    static constexpr int kTagToyBase = 2003;
    float m_fMoveSendInterval = 0.5f;
    pf::Float3 m_vPopAt;
    // Re-evaluates the map sprites for the local player's new height.
    virtual void UpdateMapSpriteHeightLevel();

private:
    float m_fSecondTimer = 0.0f;
    float m_fBoosterTimer = 0.0f;
};
