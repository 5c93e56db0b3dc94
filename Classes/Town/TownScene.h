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

private:
    // Helmet and tail of the hero; a change also makes it the user's hero.
    void DressHero(UserInfor* user, unsigned char hero, bool change);
    // One fixed step of every town user.
    void UpdateUserStep(float step);

    float m_fMoveSendInterval = 0.5f;
    // The town's own, kept in the store while no battle replaced it.
    ItemManager* m_pItemManager = nullptr;
    std::unordered_map<unsigned int, CCharDummy*> m_mapDummy;
    // The key-frame listeners the models added, removed at teardown.
    std::vector<pf::CustomEventListener*> m_vecFrameListeners;
};
