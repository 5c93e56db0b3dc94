// The battle's touch, mouse and key listeners, the movement stick and view turning.
#include "Battle/GameScene.h"

#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Guide/TutorialMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "System/GameCamera.h"
#include "System/ObserverCamera.h"
#include "System/Recoil.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Social/UIFriendModeRoom.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/World3D.h"

#include <cmath>
#include <initializer_list>

namespace
{
// Radians in one degree. MyRotation multiplies finger travel by it, so 10 units of drag at speed 1
// turn the view by about 0.175 radians, or 10 degrees.
constexpr float kDegree = 0.017453292f;
// The lowest pitch in radians, about 46 degrees below level. The upper limit is not fixed here;
// ClampPitch reads it from CameraData on each call.
constexpr float kMinPitch = -0.8f;
// A stick turn smaller than this is not worth a message.
constexpr float kMoveResendChange = 0.15f;
// While dragging, the new facing goes out at most this often.
constexpr float kDragSendInterval = 0.1f;
// Zoom speed of a user without a gun in the zoom table.
constexpr float kNoGunZoomSpeed = 0.5f;
// Gun numbers start at 1, so guns 1 to 128 read zoom table entries 0 to 127.
constexpr int kZoomSpeedCount = 128;

// Each state is a single bit of uState, so several can be joined with | and tested in one call to
// Has.
constexpr unsigned int kStateMove = 1;
constexpr unsigned int kStateJump = 2;
constexpr unsigned int kStateDead = 16;
constexpr unsigned int kStateSkill = 256;
constexpr unsigned int kStateDropIn = 2048;
constexpr unsigned int kStateIceLock = 8192;
constexpr unsigned char kHeroNoTurnWhileSkill = 24;

constexpr int kTagBattleRoyalGameEnd = 106;
constexpr int kMouseRight = 1;

constexpr float kChatInputShowDelay = 0.5f;
constexpr float kChatTypeHideDelay = 0.1f;

// True when at least one of the given bits is set, not only when all of them are. Has(me,
// kStateDead | kStateDropIn) therefore holds for a player who is only dropping in.
bool Has(const UserInfor& user, unsigned int bits)
{
    return (user.uState & bits) != 0;
}

// The player has one btChar, so at most one hero in the list can match. The list names the heroes
// whose running skill locks the input in question.
bool SkillLocked(const UserInfor& me, std::initializer_list<unsigned char> heroes)
{
    for (unsigned char hero : heroes)
        if (GameScene::CheckUsingCharSkill(hero, &me, true))
            return true;
    return false;
}

bool InTutorial()
{
    return Cloud::GameData::GetIsTutorial();
}

// The tutorial lets the stick work only when its script allows it and no touch is awaited.
bool TutorialBlocksStick()
{
    return InTutorial() && (!g_TutorialMgr.m_bEnableMove || g_TutorialMgr.HasWaitTouchTarget());
}

// Unlike the stick, turning is not held back while the tutorial waits for a touch on a target.
bool TutorialBlocksRotate()
{
    return InTutorial() && !g_TutorialMgr.m_bEnableRotate;
}

// The stick refuses for the spectator view, a dead, dropping or frozen player and some skills.
bool StickRefused(const UserInfor& me, bool began)
{
    if (ObserverCamera::IsObserverCamOn() || Has(me, kStateDead | kStateDropIn | kStateIceLock))
        return true;
    // Hero 25's skill refuses only a new touch. A stick that is already held keeps answering moves
    // and its release while that skill runs.
    if (began ? SkillLocked(me, {11, 18, 3, 25}) : SkillLocked(me, {11, 18, 3}))
        return true;
    return TutorialBlocksStick();
}

// Each pitch that MyRotation and the two RotateToWards overloads store passes through here, so the
// limits hold however the view was turned.
float ClampPitch(float pitch)
{
    const float top = Cloud::CameraData::GetMaxCameraY();
    if (pitch > top)
        return top;
    if (pitch < kMinPitch)
        return kMinPitch;
    return pitch;
}

// The angle between two vectors; none when either has no length.
float AngleBetween(const pf::Float3& a, const pf::Float3& b)
{
    const float lengths = a.length() * b.length();
    if (lengths <= 0.0f)
        return 0.0f;
    float c = a.dot(b) / lengths;
    // Rounding can push the cosine of two parallel vectors just past 1, and acos would then return
    // NaN. Added to a camera angle, that NaN would stay there, because later turns build on the
    // stored value.
    if (c > 1.0f)
        c = 1.0f;
    if (c < -1.0f)
        c = -1.0f;
    return std::acos(c);
}

struct TurnParts
{
    float yawAngle = 0.0f, yawSign = 0.0f;
    float pitchAngle = 0.0f, pitchSign = 0.0f;
};

// Splits a turn into yaw and pitch, each as an unsigned angle from acos and a separate sign from
// angleDir. Callers multiply the two to get the signed turn.
TurnParts TurnBetween(const pf::Float3& from, const pf::Float3& to)
{
    TurnParts t;
    // Dropping y leaves only the heading, so a difference in height cannot leak into the yaw. A
    // vector pointing straight up or down has no heading left and gives a yaw angle of 0.
    const pf::Float3 yawA{from.x, 0.0f, from.z}, yawB{to.x, 0.0f, to.z};
    t.yawAngle = AngleBetween(yawA, yawB);
    t.yawSign = GameScene::angleDir(yawA, yawB, pf::Float3{0.0f, 1.0f, 0.0f});
    // Each y is set against a fixed run of 1, so the horizontal length plays no part in the pitch.
    // Going from y = 0 to y = 1 gives acos(1 / 1.414), about 0.785 radians.
    const pf::Float3 pitchA{1.0f, from.y, 0.0f}, pitchB{1.0f, to.y, 0.0f};
    t.pitchAngle = AngleBetween(pitchA, pitchB);
    t.pitchSign = GameScene::angleDir(pitchA, pitchB, pf::Float3{0.0f, 0.0f, 1.0f});
    return t;
}

// The facing comes from the camera node's world transform, not from the stored angles, so it
// follows wherever the camera node points at the time of the call.
void FaceCameraForward(UserInfor* me)
{
    if (pf::ViewCamera* camera = Cloud::CameraData::GetCamera())
        UtilCharSprite::ApplyRotation(me, camera->getNodeToWorldTransform().forward());
}
} // namespace

// ---- Listeners ----

void GameScene::InitEventListeners()
{
    pf::EventRouter& router = pf::EventRouter::Get();

    auto* touches = pf::MultiTouchListener::create();
    touches->onTouchesBegan = [this](const std::vector<pf::Touch*>& t) { onTouchesBegan(t); };
    touches->onTouchesMoved = [this](const std::vector<pf::Touch*>& t) { onTouchesMoved(t); };
    touches->onTouchesEnded = [this](const std::vector<pf::Touch*>& t) { onTouchesEnded(t); };
    // A cancelled touch takes the same path as a lifted one; otherwise the stick would keep the id
    // of a finger that will never report its end.
    touches->onTouchesCancelled = [this](const std::vector<pf::Touch*>& t) { onTouchesEnded(t); };
    router.addListenerWithSceneGraphPriority(touches, this);

    auto* mouse = pf::MouseListener::create();
    mouse->onMouseDown = [this](const pf::MouseEvent& e) { onMouseDown(e); };
    mouse->onMouseUp = [this](const pf::MouseEvent& e) { onMouseUp(e); };
    mouse->onMouseMove = [this](const pf::MouseEvent& e) { onMouseMove(e); };
    mouse->onMouseScroll = [this](const pf::MouseEvent& e) { onMouseScroll(e); };
    router.addListenerWithSceneGraphPriority(mouse, this);

    auto* keys = pf::KeyListener::create();
    keys->onKeyPressed = [this](pf::KeyId key) { onKeyPressed(key); };
    keys->onKeyReleased = [this](pf::KeyId key) { onKeyReleased(key); };
    router.addListenerWithSceneGraphPriority(keys, this);
}

// The screen is split in half between stick and view, and the client's setting picks the stick's
// side. On a 1280 wide screen with the stick on the left, a touch at x = 900 turns the view, while
// x = 640 still belongs to the stick.
bool GameScene::IsViewDragTouch(float x)
{
    const float half = pf::Stage::Get().getVisibleSize().width * 0.5f;
    const bool stickLeft = Common::GetMyClientData()->bMoveKeyDirectionLeft;
    return (x <= half && !stickLeft) || (x > half && stickLeft);
}

bool GameScene::IsDetailPopupOpen() const
{
    return m_pUIFriendModeRoom != nullptr && m_pUIFriendModeRoom->GetIsDetailPopupOpen();
}

// The touch handlers check this before they turn to the stick or the view: it needs a player, that
// player's model and a camera.
bool GameScene::HasPlayerView()
{
    const UserInfor* me = UserInfoManager::MyClient;
    return me != nullptr && me->pCharModel != nullptr && Cloud::CameraData::GetCamera() != nullptr;
}

void GameScene::onTouchesBegan(const std::vector<pf::Touch*>& touches)
{
    if (isPopupOpened() && checkTouchPopupOutSide(touches))
    {
        onTouchPopupOutSide();
        return;
    }
    if (IsDetailPopupOpen() || !HasPlayerView())
        return;
    for (pf::Touch* touch : touches)
    {
        if (touch == nullptr)
            continue;
        const pf::Float2 at = touch->getLocation();
        // No id is kept for view touches, so several fingers on that half can drag at once, each
        // adding its own movement.
        if (IsViewDragTouch(at.x))
        {
            OnRotationInputBegan();
            continue;
        }
        // One finger owns the stick at a time, and an id of -1 means that nobody does. A second
        // finger on the stick's half is ignored until the owner lets go.
        if (Cloud::InputData::GetIsTouchedMove() || Cloud::InputData::GetJoystickTouchID() != -1)
            continue;
        OnMoveInputBegan(at);
        // The finger is recorded as owner even if OnMoveInputBegan refused it. If the refusal ends
        // while the finger is still down, its next movement can start the walk without a new
        // touch.
        Cloud::InputData::SetIsTouchedMove(true);
        Cloud::InputData::SetJoystickTouchID(touch->getId());
    }
    CloseGameUserInfo();
}

void GameScene::onTouchesMoved(const std::vector<pf::Touch*>& touches)
{
    if (isPopupOpened() || !HasPlayerView())
        return;
    if (auto* end = dynamic_cast<CommonUI*>(getChildByTag(kTagBattleRoyalGameEnd)); end && end->isOpened())
        return;
    if (IsDetailPopupOpen())
        return;
    for (pf::Touch* touch : touches)
    {
        if (touch == nullptr || touch->getDelta().isZero())
            continue;
        // The side is judged by where the touch started, so a finger that slides across the middle
        // keeps the role it began with.
        if (IsViewDragTouch(touch->getStartLocation().x))
        {
            OnRotationInputMoved(touch->getDelta());
            continue;
        }
        if (!Cloud::InputData::GetIsTouchedMove() || touch->getId() != Cloud::InputData::GetJoystickTouchID())
            continue;
        // The vector runs from the finger back to its starting point, so a drag to the right gives
        // x = -1. Normalizing it drops the length of the drag, and only the direction counts.
        OnMoveInputMoved((touch->getStartLocationInView() - touch->getLocationInView()).normalized());
    }
}

void GameScene::onTouchesEnded(const std::vector<pf::Touch*>& touches)
{
    // Each touch end moves the tutorial on while it waits for any touch, wherever the touch lands.
    if (InTutorial() && g_TutorialMgr.m_bSkipByTouch)
        g_TutorialMgr.NextTutorial();
    const bool view = HasPlayerView();
    if (!view || IsDetailPopupOpen())
    {
        // The stick's own touch still lets the stick go, or it would stay taken until a round reset;
        // with only the detail popup in the way the stick also stops walking.
        for (pf::Touch* touch : touches)
        {
            if (touch == nullptr || !Cloud::InputData::GetIsTouchedMove() ||
                touch->getId() != Cloud::InputData::GetJoystickTouchID())
                continue;
            if (view)
                OnMoveInputEnded();
            Cloud::InputData::SetIsTouchedMove(false);
            Cloud::InputData::SetJoystickTouchID(-1);
        }
        return;
    }
    for (pf::Touch* touch : touches)
    {
        if (touch == nullptr)
            continue;
        if (IsViewDragTouch(touch->getStartLocation().x))
        {
            OnRotationInputEnded();
            continue;
        }
        // Only the owner's release frees the stick; another finger lifted on the same half changes
        // nothing.
        if (touch->getId() != Cloud::InputData::GetJoystickTouchID())
            continue;
        OnMoveInputEnded();
        Cloud::InputData::SetIsTouchedMove(false);
        Cloud::InputData::SetJoystickTouchID(-1);
    }
}

void GameScene::onMouseDown(const pf::MouseEvent& event)
{
    if (event.button != kMouseRight)
        return;
    // Leaving zoom is allowed in any state, even when dead or frozen. Entering it needs a player
    // who is neither.
    const bool zoom = Cloud::InputData::GetIsZoom();
    const UserInfor* me = UserInfoManager::MyClient;
    if (zoom || (me != nullptr && !Has(*me, kStateDead | kStateIceLock)))
        CallZoom(!zoom);
}

// The mouse listener is wired to these three handlers, but they do nothing; a press of the right
// button is the only mouse input acted on here.
void GameScene::onMouseUp(const pf::MouseEvent&) {}

void GameScene::onMouseMove(const pf::MouseEvent&) {}

void GameScene::onMouseScroll(const pf::MouseEvent&) {}

void GameScene::editBoxEditingDidBegin(pf::TextInput* input)
{
    if (input != nullptr)
        input->setOpacity(255);
}

// Hides the text box and brings the chat buttons back in timed steps. The box is shown again after
// 0.5 seconds but keeps opacity 0 until editBoxEditingDidBegin raises it to 255.
void GameScene::editBoxEditingDidEnd(pf::TextInput* input)
{
    if (input == nullptr)
        return;
    input->setOpacity(0);
    input->setEnabled(false);
    input->setVisible(false);
    input->runAction(pf::Sequence::create({pf::Delay::create(kChatInputShowDelay), pf::Show::create()}));
    pf::Button* chatType = Cloud::InputData::GetChatTypeButton();
    if (chatType == nullptr)
        return;
    // The box is held, so the delayed step never writes into a freed one.
    pf::Ref<pf::TextInput> box(input);
    // The chat button that opened the box comes back with it, sent or not.
    auto clear = [box]
    {
        box->setText("");
        if (pf::LayerNode* chat = Cloud::GUIData::GetMainChattingLayer())
            if (pf::SceneNode* communication = chat->getChildByTag(kTagCommunicationButton))
                communication->setVisible(true);
        if (pf::Button* button = Cloud::InputData::GetChattingButton())
            button->setVisible(true);
    };
    // The text is cleared at 0.1 seconds, well before the box is shown again at 0.5, so the old
    // line is gone by then.
    chatType->runAction(pf::Sequence::create(
        {pf::Delay::create(kChatTypeHideDelay), pf::Call::create(clear), pf::Hide::create()}));
}

// ---- Stick ----

void GameScene::OnMoveInputBegan(const pf::Float2& position)
{
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || StickRefused(*me, true))
        return;
    if (InTutorial())
        g_TutorialMgr.m_bMoveHeld = true;
    // Stamping the send time here makes a view drag wait a full kDragSendInterval before it sends,
    // since both kinds of input share this clock.
    Cloud::CharData::SetMoveInformationSendTime(Cloud::GameData::GetGameTime());
    // The stick jumps to the finger, so the player can start it anywhere on that half.
    // PutStickHome takes it back on release.
    if (pf::ImageNode* base = Cloud::GUIData::GetDirectionBackgroundSprite())
        base->setPosition(position);
    if (pf::ImageNode* knob = Cloud::GUIData::GetDirectionSprite())
        knob->setPosition(position);
    // A zero input marks the player as standing, which makes the first movement of this touch send
    // a message at once.
    me->fMoveInput[0] = me->fMoveInput[1] = 0.0f;
}

void GameScene::OnMoveInputMoved(const pf::Float2& direction)
{
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || StickRefused(*me, false))
        return;
    // This must be read before fMoveInput is overwritten below, or the first push could not be
    // told from a later one.
    const bool wasStanding = me->fMoveInput[0] == 0.0f && me->fMoveInput[1] == 0.0f;
    if (!Has(*me, kStateMove))
        OnMotion(me, 1, false, 0.0f);
    me->fMoveInput[0] = direction.x;
    me->fMoveInput[1] = direction.y;
    // The comparison is with the direction last sent, not the last one seen, so a slow turn adds
    // up until it is worth a message. Between unit vectors a distance of 0.15 is a turn of about
    // 8.6 degrees.
    const float change = direction.distance(pf::Float2{me->fSentMoveDir[0], me->fSentMoveDir[1]});
    pf::ImageNode* base = Cloud::GUIData::GetDirectionBackgroundSprite();
    pf::ImageNode* knob = Cloud::GUIData::GetDirectionSprite();
    if (base != nullptr && knob != nullptr)
    {
        const pf::Extent2 size = base->getContentSize();
        const pf::Float2 at = base->getPosition();
        // x is subtracted because the direction points back from the finger. With a base 200 wide
        // at x = 150, a drag to the right gives direction.x = -1 and puts the knob at 250, on the
        // edge of the base.
        knob->setPosition(
            pf::Float2{at.x - size.width * 0.5f * direction.x, at.y + size.height * 0.5f * direction.y});
    }
    if (wasStanding || change > kMoveResendChange)
        SendMove();
}

void GameScene::OnMoveInputEnded()
{
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || StickRefused(*me, false))
        return;
    if (InTutorial())
        g_TutorialMgr.m_bMoveHeld = false;
    // The input is zeroed before SendMove, so the direction recorded as sent is the stop and not
    // the last push.
    me->fMoveInput[0] = me->fMoveInput[1] = 0.0f;
    if (Has(*me, kStateMove))
    {
        OffMotion(me, 1);
        SendMove();
        // SendMove has just stamped the current time, so this reset has to follow it. With 0
        // stored, the next view drag need not wait out the send interval.
        Cloud::CharData::SetMoveInformationSendTime(0.0f);
    }
    PutStickHome();
}

// The stored home position is meant for a stick on the left and is mirrored for one on the right.
// On a 1280 wide screen, a home x of 200 becomes 1080.
void GameScene::PutStickHome()
{
    pf::Float2 home = Cloud::GUIData::GetMoveKeyPos();
    if (!Common::GetMyClientData()->bMoveKeyDirectionLeft)
        home.x = pf::Stage::Get().getVisibleSize().width - home.x;
    pf::ImageNode* base = Cloud::GUIData::GetDirectionBackgroundSprite();
    if (base != nullptr)
        base->setPosition(home);
    if (pf::ImageNode* knob = Cloud::GUIData::GetDirectionSprite())
        knob->setPosition(base != nullptr ? base->getPosition() : home);
}

// ---- View dragging ----

void GameScene::OnRotationInputBegan()
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || ObserverCamera::IsObserverCamOn() || Has(*me, kStateDead | kStateDropIn))
        return;
    if (InTutorial() && g_TutorialMgr.m_bEnableRotate)
        g_TutorialMgr.m_bRotateHeld = true;
}

void GameScene::OnRotationInputMoved(const pf::Float2& delta)
{
    // The spectator view is handled before the checks on the player's state, so a dead player can
    // still look around with it.
    if (ObserverCamera::IsObserverCamOn())
    {
        ObserverCamera::RotateObserverCam(delta);
        return;
    }
    const UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || Has(*me, kStateDead | kStateDropIn) || !me->vPushVelocity.isZero() ||
        SkillLocked(*me, {7, 10, 11, 18, 3}) || TutorialBlocksRotate())
        return;
    Cloud::InputData::SetWaitRotateEventTime(0.0f);
    Cloud::CharData::SetStartRotationTime(Cloud::GameData::GetGameTime());
    Recoil::StopRecoil();
    MyRotation(delta);
    // The view turns on every movement, but messages are limited. SendMove restamps the clock, so
    // a message caused by the stick also delays the next one from dragging.
    if (Cloud::GameData::GetGameTime() - Cloud::CharData::GetMoveInformationSendTime() >= kDragSendInterval)
        SendMove();
}

void GameScene::OnRotationInputEnded()
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || ObserverCamera::IsObserverCamOn() ||
        (Has(*me, kStateDead) && Has(*me, kStateDropIn)) || TutorialBlocksRotate())
        return;
    if (InTutorial())
        g_TutorialMgr.m_bRotateHeld = false;
    // The last part of a drag may have fallen inside the send interval, so the final facing is
    // sent here regardless of the time.
    SendMove();
    // The order matters here as well: SendMove stamps the clock, and clearing it afterwards lets
    // the next drag send without waiting.
    Cloud::CharData::SetMoveInformationSendTime(0.0f);
    Cloud::CharData::SetStartRotationTime(0.0f);
    Cloud::InputData::SetIsActiveTriggerButton(true);
}

// Turns the camera by a drag when it follows the player's own character. When it follows someone
// else, the drag is ignored and the yaw is taken from that character's model, with the pitch left
// as it was.
void GameScene::MyRotation(const pf::Float2& delta)
{
    UserInfor* user = Cloud::CameraData::GetCameraUserInformation();
    UserInfor* me = UserInfoManager::MyClient;
    if (user == nullptr || Cloud::CameraData::GetCamera() == nullptr || me == nullptr)
        return;
    if (ObserverCamera::IsObserverCamOn())
    {
        ObserverCamera::RotateObserverCam(delta);
        return;
    }
    if (me->btChar == kHeroNoTurnWhileSkill && Has(*me, kStateSkill))
        return;
    if (user == me)
    {
        float speed = Cloud::CameraData::GetCameraSpeed();
        if (Cloud::InputData::GetIsZoom())
        {
            // No gun, or a number past the zoom table, turns at the plain zoom speed.
            const unsigned char gun = me->btWeapon1;
            speed = (gun == 0 || gun > kZoomSpeedCount) ? kNoGunZoomSpeed
                                                        : Cloud::CameraData::GetCameraZoomSpeed(gun - 1);
            // A zoom factor not set yet would turn by infinity.
            const float zoom = Cloud::CameraData::GetCameraZoom();
            if (zoom > 0.0f)
                speed /= zoom * 0.25f;
        }
        // Yaw needs no limit because it may go round freely, while pitch is clamped. A drag of 10
        // units to the right at speed 0.5 lowers the yaw by about 0.087 radians.
        Cloud::CameraData::SetCameraAngleX(Cloud::CameraData::GetCameraAngleX() - delta.x * kDegree * speed);
        Cloud::CameraData::SetCameraAngleY(
            ClampPitch(Cloud::CameraData::GetCameraAngleY() + delta.y * kDegree * speed));
    }
    else if (user->pCharModel != nullptr)
    {
        const pf::Matrix4 world = user->pCharModel->getNodeToWorldTransform();
        const pf::Float3 v =
            (Cloud::CameraData::GetIsCameraFrontAttached() ? world.forward() : world.back()).normalized();
        // With x as the first argument, a yaw of 0 looks along +z and a quarter turn looks along
        // +x.
        Cloud::CameraData::SetCameraAngleX(std::atan2(v.x, v.z));
    }
    // The camera is placed before the character is turned, because FaceCameraForward reads the
    // camera node and not the angles set above.
    GameCamera::SetCameraPos(*this, true);
    // A dead player's camera still turns, but the body keeps its facing.
    if (!Has(*me, kStateDead))
        FaceCameraForward(me);
}

// ---- Move messages ----

void GameScene::SendMove()
{
    if (UserInfor* me = UserInfoManager::MyClient)
        SendMove(*me);
}

void GameScene::SendMove(UserInfor& user)
{
    // In the tutorial and in single training nothing is sent, and neither the sent direction nor
    // the send time is updated.
    if (InTutorial() || Mode::SingleTraining::IsIn(this))
        return;
    if (Has(user, kStateJump))
        SystemPacketSend::MoveDuringJump(user);
    else
        SystemPacketSend::Move(user);
    // OnMoveInputMoved measures the next change against this copy, so it has to be refreshed with
    // each message.
    user.fSentMoveDir[0] = user.fMoveInput[0];
    user.fSentMoveDir[1] = user.fMoveInput[1];
    Cloud::CharData::SetMoveInformationSendTime(Cloud::GameData::GetGameTime());
}

// ---- Turning toward a direction ----

void GameScene::RotateToWards(const pf::Float3& from, const pf::Float3& to, float rate)
{
    UserInfor* me = UserInfoManager::MyClient;
    if (Cloud::CameraData::GetCamera() == nullptr || me == nullptr)
        return;
    const TurnParts t = TurnBetween(from, to);
    Cloud::CameraData::SetCameraAngleX(Cloud::CameraData::GetCameraAngleX() + t.yawAngle * t.yawSign * rate);
    Cloud::CameraData::SetCameraAngleY(
        ClampPitch(Cloud::CameraData::GetCameraAngleY() + t.pitchAngle * t.pitchSign * rate));
    FaceCameraForward(me);
}

// Eases the view toward the target by elapsed / (elapsed + responseTime) of the way. A step of
// 0.02 with a response time of 0.08 moves a fifth of the way, and a response time of 0 arrives at
// once.
void GameScene::RotateToWards(const pf::Float3& from, const pf::Float3& to, float elapsed, float responseTime)
{
    UserInfor* me = UserInfoManager::MyClient;
    if (Cloud::CameraData::GetCamera() == nullptr || me == nullptr)
        return;
    const TurnParts before = TurnBetween(from, to);
    pf::Float3 moved = from;
    // A negative response time as long as the step would divide by nothing.
    if (elapsed > 0.0f && elapsed + responseTime > 0.0f)
        moved = from + (to - from) * (elapsed / (elapsed + responseTime));
    // What remains after the step is taken from the full angle, which leaves the part to turn now.
    // From +z to +x with a share of 0.2, the angle falls from 1.571 to 1.326, so the yaw turns by
    // 0.245 radians. Without a step, both are equal and nothing turns.
    const TurnParts after = TurnBetween(moved, to);
    Cloud::CameraData::SetCameraAngleX(Cloud::CameraData::GetCameraAngleX() +
                                       before.yawSign * (before.yawAngle - after.yawAngle));
    Cloud::CameraData::SetCameraAngleY(ClampPitch(Cloud::CameraData::GetCameraAngleY() +
                                                  before.pitchSign * (before.pitchAngle - after.pitchAngle)));
    GameCamera::SetCameraPos(*this, true);
    FaceCameraForward(me);
}

// The hero must match as well as the skill being in use, so a list of heroes can be tested one by
// one against the same player. A null user counts as not using a skill.
bool GameScene::CheckUsingCharSkill(unsigned char hero, const UserInfor* user, bool withOwnFlag)
{
    return user != nullptr && user->btChar == hero && UtilChar::IsUsingSkill(*user, withOwnFlag);
}
