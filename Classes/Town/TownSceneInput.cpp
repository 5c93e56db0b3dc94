// The town's touch input: the stick on one half of the screen, view turning on the other, the jump,
// the movement messages they send and the camera attachment.
#include "Town/TownScene.h"

#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemPacketSend.h"
#include "System/MapObjects.h"
#include "System/Recoil.h"
#include "System/TownCamera.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"

#include "pf/Input.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/World3D.h"

#include <cmath>

namespace
{
constexpr float kDegree = 0.017453292f;
// Pitches are in radians: the lower limit is about -45.8 degrees and the attach pitch is -15
// degrees.
constexpr float kMinPitch = -0.8f;
constexpr float kAttachPitch = -0.2617994f;
constexpr float kPi = 3.14159265f;
// A stick turn smaller than this is not worth a message.
constexpr float kMoveResendChange = 0.15f;
constexpr unsigned char kHeroNoStopWhileSkill = 11;

constexpr unsigned int kStateMove = 1;
constexpr unsigned int kStateJump = 2;
constexpr unsigned int kStateDead = 16;
constexpr unsigned int kStateSkill = 256;
constexpr unsigned int kStateInterrupt = 2048;
// These masks are sums of state bits. 10256 is 8192 + 2048 + 16 and so covers the interrupt and
// dead bits; 2064 is just those two. 10226 contains the jump, dead and skill bits and 32, but
// neither the move bit nor the interrupt bit.
constexpr unsigned int kRefusedToMove = 10256;
constexpr unsigned int kDeadOrEnding = 2064;
constexpr unsigned int kJumpBlocking = 10226;

constexpr TAG_TOY kToyCamera = static_cast<TAG_TOY>(1);
constexpr TAG_TOY kToyBalloon = static_cast<TAG_TOY>(2);

bool Has(const UserInfor& user, unsigned int bits)
{
    // One shared bit is enough; the mask does not have to match in full.
    return (user.uState & bits) != 0;
}

bool RidesCamera(const UserInfor& user)
{
    return UtilChar::IsToyState(user, kToyCamera);
}

bool TownPopupOpen()
{
    return TownScene::mediator != nullptr && TownScene::mediator->IsPopupOpened();
}

bool HasPlayerView()
{
    const UserInfor* me = UserInfoManager::MyClient;
    // The touch handlers rely on this test: onTouchesMoved dereferences the local player without a
    // check of its own once it has passed.
    return me != nullptr && me->pCharModel != nullptr && Cloud::CameraData::GetCamera() != nullptr;
}

bool StickOnLeft()
{
    const MyClientData* data = Common::GetMyClientData();
    // Without client data the stick falls back to the left half.
    return data == nullptr || data->bMoveKeyDirectionLeft;
}

// Points at exactly half the width belong to the left half.
bool IsStickSide(float x)
{
    const bool left = x <= pf::Stage::Get().getVisibleSize().width * 0.5f;
    // Comparing the two answers covers both layouts. With a width of 1280 and the stick on the
    // right, x = 640 counts as left and turns the view, while 641 belongs to the stick.
    return left == StickOnLeft();
}

bool IsZeroMove(const UserInfor& user)
{
    return user.fMoveInput[0] == 0.0f && user.fMoveInput[1] == 0.0f;
}

void PutStickHome()
{
    // The configured home is meant for a stick on the left and is mirrored for the right: x = 150
    // on a width of 1280 becomes 1130. The knob copies the position of its base, so the two stay
    // together.
    pf::Float2 home = Cloud::GUIData::GetMoveKeyPos();
    if (!StickOnLeft())
        home.x = pf::Stage::Get().getVisibleSize().width - home.x;
    pf::ImageNode* base = Cloud::GUIData::GetDirectionBackgroundSprite();
    if (base != nullptr)
        base->setPosition(home);
    if (pf::ImageNode* knob = Cloud::GUIData::GetDirectionSprite())
        knob->setPosition(base != nullptr ? base->getPosition() : home);
}

// The yaw whose camera position (CameraPlacement) puts the camera behind the point it looks at along
// forward; the camera keeps its turn as a transform, so it is read from its forward vector, in the
// range of an Euler angle read back from a camera, [-90, 270) degrees.
float YawOf(const pf::Float3& forward)
{
    float yaw = std::atan2(forward.x, forward.z);
    // atan2 yields -180 to 180 degrees, so the part below -90 is moved up by a full turn. A
    // forward of (-1, 0, -1) gives -135 and becomes 225, while -90 itself stays.
    if (yaw < -kPi * 0.5f)
        yaw += 2.0f * kPi;
    return yaw;
}
} // namespace

// ---- Listeners and touch routing ----

void TownScene::CreateInputSystem()
{
    auto* touches = pf::MultiTouchListener::create();
    touches->onTouchesBegan = [this](const std::vector<pf::Touch*>& t) { onTouchesBegan(t); };
    touches->onTouchesMoved = [this](const std::vector<pf::Touch*>& t) { onTouchesMoved(t); };
    touches->onTouchesEnded = [this](const std::vector<pf::Touch*>& t) { onTouchesEnded(t); };
    // A cancelled touch takes the same path as an ended one; otherwise the stick would stay
    // claimed by a finger that is gone.
    touches->onTouchesCancelled = [this](const std::vector<pf::Touch*>& t) { onTouchesEnded(t); };
    pf::EventRouter::Get().addListenerWithSceneGraphPriority(touches, this);
}

void TownScene::onTouchesBegan(const std::vector<pf::Touch*>& touches)
{
    // This comes before the player check, so a touch outside a popup is handled even while there
    // is no model or camera.
    if (checkTouchPopupOutSide(touches))
        onTouchPopupOutSide();
    if (!HasPlayerView())
        return;
    for (pf::Touch* touch : touches)
    {
        if (touch == nullptr)
            continue;
        const pf::Float2 at = touch->getLocation();
        if (!IsStickSide(at.x))
        {
            OnRotationInputBegan();
            continue;
        }
        // One finger owns the stick. While its id is stored, further touches on that half are
        // ignored, so a second finger cannot move the base away.
        if (Cloud::InputData::GetIsTouchedMove() || Cloud::InputData::GetJoystickTouchID() != -1)
            continue;
        // A refused start still claims the stick for this touch.
        OnMoveInputBegan(at);
        Cloud::InputData::SetIsTouchedMove(true);
        Cloud::InputData::SetJoystickTouchID(touch->getId());
    }
}

void TownScene::onTouchesMoved(const std::vector<pf::Touch*>& touches)
{
    if (isPopupOpened() || !HasPlayerView())
        return;
    const UserInfor* me = UserInfoManager::MyClient;
    for (pf::Touch* touch : touches)
    {
        if (touch == nullptr || touch->getDelta().isZero())
            continue;
        // The side is judged by where the touch began, so a finger that slides across the middle
        // keeps the role it started with.
        if (!IsStickSide(touch->getStartLocation().x))
        {
            OnRotationInputMoved(touch->getDelta());
            continue;
        }
        if (!Cloud::InputData::GetIsTouchedMove() ||
            touch->getId() != Cloud::InputData::GetJoystickTouchID() ||
            UtilChar::IsToyState(*me, kToyBalloon))
            continue;
        // The vector runs from the current point back to the start. A drag of 30 to the right
        // gives (-30, 0) and is normalized to (-1, 0), so the length of the drag has no effect.
        OnMoveInputMoved((touch->getStartLocationInView() - touch->getLocationInView()).normalized());
    }
}

void TownScene::onTouchesEnded(const std::vector<pf::Touch*>& touches)
{
    const bool view = HasPlayerView();
    for (pf::Touch* touch : touches)
    {
        if (touch == nullptr)
            continue;
        if (view && !IsStickSide(touch->getStartLocation().x))
        {
            OnRotationInputEnded();
            continue;
        }
        if (touch->getId() != Cloud::InputData::GetJoystickTouchID())
            continue;
        // The stick's touch lets the stick go even without a player to move, or it would stay
        // claimed and no later touch could take it.
        if (view)
            OnMoveInputEnded();
        Cloud::InputData::SetIsTouchedMove(false);
        Cloud::InputData::SetJoystickTouchID(-1);
    }
}

// ---- Stick ----

bool TownScene::OnMoveInputBegan(const pf::Float2& location)
{
    UserInfor* me = UserInfoManager::MyClient;
    // True means the start was refused, false that it was accepted. An accepted start only brings
    // the stick under the finger and clears the input; the first message waits for
    // OnMoveInputMoved.
    if (me == nullptr || Has(*me, kRefusedToMove) || RidesCamera(*me) || TownPopupOpen())
        return true;
    // Stamping the time here makes a view drag wait a full send interval before it sends a
    // movement message.
    Cloud::CharData::SetMoveInformationSendTime(Cloud::GameData::GetTownTime());
    if (pf::ImageNode* base = Cloud::GUIData::GetDirectionBackgroundSprite())
        base->setPosition(location);
    if (pf::ImageNode* knob = Cloud::GUIData::GetDirectionSprite())
        knob->setPosition(location);
    me->fMoveInput[0] = me->fMoveInput[1] = 0.0f;
    return false;
}

void TownScene::OnMoveInputMoved(const pf::Float2& direction)
{
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || Has(*me, kDeadOrEnding) || TownPopupOpen())
        return;
    // This has to be read before the input is overwritten below. It forces a message for the first
    // move after a stop, even if the direction is close to the one last sent.
    const bool first = IsZeroMove(*me);
    if (!Has(*me, kStateMove))
        OnMotion(me, kStateMove, false, 0.0f);
    me->fMoveInput[0] = direction.x;
    me->fMoveInput[1] = direction.y;
    // The comparison is with the last direction sent, not the last input, so slow turns add up.
    // For unit vectors 0.15 is about 8.6 degrees: in steps of 4 degrees the second, at 8, stays
    // silent and the third, at 12, sends.
    const float change = direction.distance(pf::Float2{me->fSentMoveDir[0], me->fSentMoveDir[1]});
    pf::ImageNode* base = Cloud::GUIData::GetDirectionBackgroundSprite();
    pf::ImageNode* knob = Cloud::GUIData::GetDirectionSprite();
    if (base != nullptr && knob != nullptr)
    {
        const pf::Extent2 size = base->getContentSize();
        const pf::Float2 at = base->getPosition();
        // The direction points back to the start, hence the minus on x: (-1, 0) puts the knob half
        // the base width to the right. As the direction is normalized, the knob sits at the rim
        // and not at the finger's distance.
        knob->setPosition(
            pf::Float2{at.x - size.width * 0.5f * direction.x, at.y + size.height * 0.5f * direction.y});
    }
    if (first || change > kMoveResendChange)
        SendMove();
}

void TownScene::OnMoveInputEnded()
{
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || Has(*me, kDeadOrEnding))
        return;
    // The input is cleared before SendMove, which records it as the direction last sent. The
    // player must also have left the move state by then, so that the message describes a standing
    // player.
    me->fMoveInput[0] = me->fMoveInput[1] = 0.0f;
    if (Has(*me, kStateMove))
    {
        OffMotion(me, kStateMove);
        SendMove();
        // SendMove has just stored the current time. Setting it to zero afterwards lets the next
        // view drag send without waiting for the interval; in the reverse order SendMove would
        // overwrite the zero.
        Cloud::CharData::SetMoveInformationSendTime(0.0f);
    }
    PutStickHome();
}

// ---- View dragging ----

bool TownScene::OnRotationInputBegan()
{
    const UserInfor* me = UserInfoManager::MyClient;
    // This only reports whether the drag would be refused and changes nothing. onTouchesBegan
    // ignores the answer, because OnRotationInputMoved makes its own checks.
    return (me != nullptr && RidesCamera(*me)) || TownPopupOpen();
}

void TownScene::OnRotationInputMoved(const pf::Float2& delta)
{
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || Has(*me, kDeadOrEnding) || !me->vPushVelocity.isZero() || TownPopupOpen())
        return;
    Recoil::StopRecoil();
    // The camera turns with each accepted drag, while the interval test below thins out the
    // messages and not the turning.
    MyRotation(delta);
    if (Cloud::GameData::GetTownTime() - Cloud::CharData::GetMoveInformationSendTime() < m_fMoveSendInterval)
        return;
    // The camera toy's message leaves the send time alone, so every further drag sends it again.
    if (RidesCamera(*me))
        SystemPacketSend::MoveCameraMode(*me, true);
    else
        SendMove();
}

void TownScene::OnRotationInputEnded()
{
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || UtilChar::IsState(*me, kDeadOrEnding) || RidesCamera(*me) || TownPopupOpen())
        return;
    // The interval may have held back the last part of the turn, so the final direction is sent
    // here regardless of the time.
    SendMove();
    Cloud::CharData::SetMoveInformationSendTime(0.0f);
}

void TownScene::MyRotation(const pf::Float2& delta)
{
    UserInfor* me = UserInfoManager::MyClient;
    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    if (camera == nullptr || me == nullptr)
        return;
    UserInfor* followed = Cloud::CameraData::GetCameraUserInformation();
    const bool cameraToy = RidesCamera(*me);
    // While another user is followed, the yaw comes from that user's model and the drag is
    // ignored; the pitch keeps its value. The camera toy is left out of this case, so its drags
    // still turn the view.
    if (followed != nullptr && followed != me && !cameraToy)
    {
        if (followed->pCharModel != nullptr)
        {
            const pf::Matrix4 world = followed->pCharModel->getNodeToWorldTransform();
            const pf::Float3 v =
                (Cloud::CameraData::GetIsCameraFrontAttached() ? world.forward() : world.back()).normalized();
            // The yaw convention of the camera placement: the camera looks along v from behind.
            Cloud::CameraData::SetCameraAngleX(std::atan2(v.x, v.z));
        }
    }
    else
    {
        const float speed = Cloud::CameraData::GetCameraSpeed();
        // With a speed of 1, a drag of 10 to the right lowers the yaw by 0.1745 radians, which is
        // 10 degrees.
        Cloud::CameraData::SetCameraAngleX(Cloud::CameraData::GetCameraAngleX() - delta.x * kDegree * speed);
        float pitch = Cloud::CameraData::GetCameraAngleY() + delta.y * kDegree * speed;
        // The camera toy skips both the pitch limits and the turning of the player's model below.
        if (cameraToy)
        {
            Cloud::CameraData::SetCameraAngleY(pitch);
            TownCamera::SetCameraPos(*this, true);
            return;
        }
        const float top = Cloud::CameraData::GetMaxCameraY();
        if (pitch > top)
            pitch = top;
        // With a speed of 1, a pitch of -0.75 and a delta of -5 give about -0.837, which is raised
        // to -0.8.
        if (pitch < kMinPitch)
            pitch = kMinPitch;
        Cloud::CameraData::SetCameraAngleY(pitch);
    }
    // The camera has to be placed before its forward vector is read below, or the model would be
    // turned to the previous view.
    TownCamera::SetCameraPos(*this, true);
    if (!Has(*me, kStateDead))
        UtilCharSprite::ApplyRotation(me, camera->getNodeToWorldTransform().forward());
}

// ---- Movement messages and stops ----

void TownScene::SendMove()
{
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr)
        return;
    // The jump state picks the kind of message; the records below are updated either way.
    // OnMoveInputMoved measures its change against the stored direction, and view drags measure
    // their interval from the stored time.
    if (Has(*me, kStateJump))
        SystemPacketSend::MoveDuringJump(*me);
    else
        SystemPacketSend::Move(*me);
    me->fSentMoveDir[0] = me->fMoveInput[0];
    me->fSentMoveDir[1] = me->fMoveInput[1];
    Cloud::CharData::SetMoveInformationSendTime(Cloud::GameData::GetTownTime());
}

void TownScene::MyPositionStop()
{
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || me->pCharModel == nullptr || Has(*me, kStateDead))
        return;
    // The stick goes home even for the hero exempted below, who keeps both input and move state
    // during a skill. The touch keeps its claim on the stick, so a finger still held down can
    // start the movement again.
    PutStickHome();
    if (Has(*me, kStateSkill) && me->btChar == kHeroNoStopWhileSkill)
        return;
    me->fMoveInput[0] = me->fMoveInput[1] = 0.0f;
    if (Has(*me, kStateMove))
    {
        OffMotion(me, kStateMove);
        SendMove();
        Cloud::CharData::SetMoveInformationSendTime(0.0f);
    }
}

void TownScene::MyRotationStop()
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || me->pCharModel == nullptr || Has(*me, kStateDead))
        return;
    // Sends even when the player was not moving, since the message here serves the turn.
    // StopAllMoving therefore sends two messages for a moving player.
    SendMove();
    Cloud::CharData::SetMoveInformationSendTime(0.0f);
}

void TownScene::StopAllMoving()
{
    MyPositionStop();
    MyRotationStop();
}

// ---- Jump ----

void TownScene::CallJump()
{
    UserInfor* me = UserInfoManager::MyClient;
    // The interrupt bit is tested separately because kJumpBlocking does not contain it. That mask
    // does contain 32, the value passed to OnMotion below, so no jump starts while that bit is
    // set.
    if (me == nullptr || me->pCharModel == nullptr || Has(*me, kStateInterrupt) || Has(*me, kJumpBlocking) ||
        !Cloud::CharData::GetEnableJump())
        return;
    if (UtilChar::IsToyState(*me, kToyBalloon))
        OnMotionBalloonJump(me);
    else
        OnMotion(me, 32, false, 0.0f);
    SystemPacketSend::Jump(me->pCharModel->getNodeToWorldTransform().back().normalized(), *me);
}

void TownScene::touchJumpEvent(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    // The jump comes on release; a press that ends as cancelled does nothing.
    if (type == pf::Widget::TouchEventType::Ended)
        CallJump();
}

void TownScene::UpdatePossibleJump()
{
    if (mediator != nullptr)
        UIEvent::Notify(this, mediator, TownHUDEvent::JumpPossible, {});
    // The flag is set even without a mediator, so jumping does not depend on the HUD.
    Cloud::CharData::SetEnableJump(true);
}

// ---- Camera ----

void TownScene::AttachCamera(UserInfor* user, bool toModel, bool front)
{
    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    if (user == nullptr || user->pCharModel == nullptr || camera == nullptr)
        return;
    Cloud::CameraData::SetCameraUserInformation(user);
    // The zoom controls are hidden when the camera goes to another user. Attaching to the local
    // player does not show them again here.
    if (user != UserInfoManager::MyClient)
    {
        if (pf::ImageNode* zoom = Cloud::GUIData::GetZoomSprite())
            zoom->setVisible(false);
        if (pf::ValueSlider* slider = Cloud::GUIData::GetZoomSlider())
            slider->setVisible(false);
    }
    pf::Float3 d;
    if (toModel)
    {
        const pf::Matrix4 model = user->pCharModel->getNodeToWorldTransform();
        d = front ? model.forward() : model.back();
        Cloud::CameraData::SetIsCameraFrontAttached(front);
    }
    else
    {
        // Without toModel the camera's present forward direction is kept, so only the user it is
        // centred on changes.
        d = camera->getNodeToWorldTransform().forward();
    }
    d = d.normalized();
    const pf::Float3 p = user->pCharModel->getPosition3D();
    const pf::Float3 lift{0.0f, Cloud::CameraData::GetCameraDistanceY(), 0.0f};
    // The lift is added to both the camera and its target. With p = (10, 0, 5), d = (0, 0, 1), a
    // distance of 8 and a lift of 3, the camera stands at (10, 3, 13) and looks at (10, 3, 5).
    const pf::Float3 position = p + d * Cloud::CameraData::GetCameraDistanceZ() + lift;
    camera->setPosition3D(position);
    Cloud::CameraData::SetCameraRayOrigin(position);
    camera->lookAt(p + lift, pf::Float3{0.0f, 1.0f, 0.0f});
    // Read after lookAt, so that the stored ray matches the new view.
    const pf::Float3 forward = camera->getNodeToWorldTransform().forward();
    Cloud::CameraData::SetCameraRayDirection(forward);
    if (toModel)
    {
        // The stored angles must follow the new placement, since MyRotation adds the next drag to
        // them. The yaw is read back from the camera; the pitch is set to a fixed start value.
        // Without toModel both angles stay as they were.
        Cloud::CameraData::SetCameraAngleX(YawOf(forward));
        Cloud::CameraData::SetCameraAngleY(kAttachPitch);
    }
    MapObjects::ReserveTransparentProcess();
}
