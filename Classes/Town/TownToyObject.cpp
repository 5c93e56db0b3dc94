/*
 * Builds a user's town toys and answers their HUD buttons: a prop mesh for the balloon and the
 * pogo stick, a pop effect for the balloon, and neither for the camera. A press finds the local
 * player's toy and goes to the handler for its kind, which checks whether the switch is possible
 * now, then tells the town scene, the HUD and the server. Whether a toy is on is read from the
 * user's record at each press, not kept in the toy. Mesh, button and pop effect are each held by a
 * reference that the destructor gives back.
 */
#include "Town/TownToyObject.h"

#include "App/GameSoundMgr.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/CEffectMgr.h"
#include "Network/SystemPacketSend.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilEffect.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <random>

namespace
{

constexpr TAG_TOY kCamera = TAG_TOY_CAMERA;
constexpr TAG_TOY kBalloon = static_cast<TAG_TOY>(2);
constexpr TAG_TOY kPogo = static_cast<TAG_TOY>(3);
constexpr unsigned int kStateJump = 2;
constexpr unsigned int kStateJumpReady = 32;
constexpr unsigned int kStateStandJump = 4096;
constexpr unsigned char kLastHero = 28;
constexpr const char* kPropBone = "ch02_Bip001 Prop1";

const pf::Rect2 kPopFrames[4] = {
    {0, 400, 250, 220}, {250, 400, 250, 220}, {500, 400, 250, 220}, {750, 400, 250, 220}};
const pf::Float2 kPopPivot{120, 619};

struct ToyIcon
{
    const char* file;
    pf::Rect2 rect;
};
// Indexed directly by toy kind, so entry 0 is only a filler; the 1-3 check in CreateToyButton
// keeps it from being used.
const ToyIcon kIcons[4] = {{"", {}},
                           {"ui_a8.pvr.ccz", {170, 775, 50, 50}},
                           {"ui4_a8.pvr.ccz", {0, 780, 80, 80}},
                           {"ui4_a8.pvr.ccz", {80, 780, 80, 80}}};

// Airborne past the top of the jump and not carried up (the rising flag clear).
bool IsFalling(const UserInfor& user)
{
    return !user.bLaunch && user.fAirTime > 0.0f && UtilChar::IsInState(user, kStateJump | kStateStandJump);
}

bool MessageShown()
{
    return TownScene::mediator && TownScene::mediator->IsMessageOn();
}

// The event is dropped without notice when there is no town or no window registry, so callers need
// no check of their own.
void HudEvent(TownHUDEvent event, pf::VariantList&& values)
{
    if (TownScene* town = Cloud::MapData::GetTownScene(); town && TownScene::mediator)
        UIEvent::Notify(town, TownScene::mediator, event, std::move(values));
}

// Each value from its own generator seeded by the device, as the toy draws them.
int DeviceUniform(int lo, int hi)
{
    // Both ends can come up: a call with 0 and 255 may return 0 as well as 255.
    std::mt19937_64 engine(pf::Random::Get().DeviceSeed());
    return std::uniform_int_distribution<int>(lo, hi)(engine);
}

// The local player's toy of that kind as his model holds it now: a button outlives the model it was
// made for when the player is listed again, so its handler looks the toy up when pressed.
TownToyObject* LocalToy(TAG_TOY kind)
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (!me || !me->pCharModel)
        return nullptr;
    return dynamic_cast<TownToyObject*>(me->pCharModel->getChildByTag(TownScene::kTagToyBase + kind));
}

void SetSelfMode(bool on)
{
    // The server hears of the change only when there is a local player; the sliders and the HUD
    // switch in either case.
    if (const UserInfor* me = UserInfoManager::MyClient)
        SystemPacketSend::MoveCameraMode(*me, on);
    TownToyObject::SetSliderVisible(on);
    HudEvent(TownHUDEvent::CameraMode, {pf::Variant(on)});
}

} // namespace

TownToyObject* TownToyObject::Create(TAG_TOY kind)
{
    auto* toy = new (std::nothrow) TownToyObject(kind);
    if (!toy)
        return nullptr;
    if (!toy->Initialize())
    {
        // Nothing else holds the toy yet, so it is deleted directly; the destructor copes with
        // parts that were never built.
        delete toy;
        return nullptr;
    }
    toy->autorelease();
    return toy;
}

TownToyObject::~TownToyObject()
{
    SetMesh(nullptr);
    if (m_pButton)
        m_pButton->release();
    m_pButton = nullptr;
    if (m_pBillBoard)
    {
        // This has to come before the release below, which may destroy the billboard and with it
        // the way to its kept action.
        UtilEffect::DropKeptAction(m_pBillBoard);
        // The pop effect hangs on the map layer, not under this toy, so it would stay on the map
        // after the toy is gone unless it is taken off here.
        if (m_pBillBoard->getParent())
            m_pBillBoard->removeFromParent();
        m_pBillBoard->release();
        m_pBillBoard = nullptr;
    }
}

bool TownToyObject::Initialize()
{
    return CreateToyObject(m_eToyType);
}

// The camera is finished as soon as a town exists, since it has no mesh. Kind 4 passes the first
// check but fails the last one, and by then m_eToyType is already 4, so a false result does not
// mean the object is unchanged. A mesh or pop effect that can't be created is no failure: the
// result is still true, and IsValidSpr3d and IsValidBillBoard tell what is there.
bool TownToyObject::CreateToyObject(TAG_TOY kind)
{
    if (!Cloud::MapData::GetTownScene() || kind > 4)
        return false;
    m_eToyType = kind;
    if (kind == kCamera)
        return true;
    if (kind != kBalloon && kind != kPogo)
        return false;
    pf::ModelNode* mesh = pf::ModelNode::create(kind == kBalloon ? "balloon1.c3b" : "pogo1.c3b");
    if (mesh)
    {
        mesh->setCameraMask(2);
        mesh->setPosition3D(pf::Float3{});
        mesh->setRotation3D(kind == kBalloon ? pf::Float3{} : pf::Float3{90.0f, 90.0f, 180.0f});
        mesh->setTag(kMeshTag);
        mesh->setLightMask(1);
        mesh->setVisible(false);
        // The mesh has no parent until AttachMesh, so the reference taken here is what keeps it
        // alive in between.
        SetMesh(mesh);
    }
    if (kind == kBalloon)
        if (pf::Billboard* pop = CEffectMgr::CreateBillBoard("effect7_a4.pvr.ccz", kPopFrames, kPopPivot,
                                                             0.05f, 4, 0.05f, false))
        {
            // The toy's own reference keeps the pointer good even when there is no map layer to
            // add the effect to, or when the layer lets go of it.
            pop->retain();
            m_pBillBoard = pop;
            if (pf::LayerNode* layer = Cloud::MapData::GetLayer())
                layer->addChild(pop);
        }
    return true;
}

void TownToyObject::AttachMesh(pf::ModelNode* model)
{
    if (!model || !m_pSpr3d || (m_eToyType != kBalloon && m_eToyType != kPogo))
        return;
    // On a model without this bone the mesh stays held by the toy but hangs nowhere.
    if (pf::BoneSocket* prop = model->getAttachNode(kPropBone))
        prop->addChild(m_pSpr3d, 0, kMeshTag);
}

void TownToyObject::SetMesh(pf::ModelNode* mesh)
{
    if (mesh == m_pSpr3d)
        return;
    // The new mesh is retained before the old one is released, so a mesh that lives only through
    // the old one survives the swap.
    if (mesh)
        mesh->retain();
    if (m_pSpr3d)
        m_pSpr3d->release();
    m_pSpr3d = mesh;
}

void TownToyObject::StopToyAction()
{
    if (m_pSpr3d)
        m_pSpr3d->stopActionByTag(kToyActionTag);
}

void TownToyObject::SetVisibleMesh(bool visible)
{
    if (m_pSpr3d)
        m_pSpr3d->setVisible(visible);
}

// The action is run as it comes: the caller must have given it kToyActionTag, or StopToyAction
// won't find it.
void TownToyObject::PlayToyAction(pf::Action* action)
{
    if (m_pSpr3d && action)
        m_pSpr3d->runAction(action);
}

void TownToyObject::SetBalloonInfo(const pf::Rgb8& colour, float alpha)
{
    if (m_eToyType != kBalloon || !m_pSpr3d)
        return;
    m_pSpr3d->setColor(colour);
    // Converting a float outside 0-255 to a byte is undefined, hence the clamp first: 300 becomes
    // 255, -5 becomes 0, and 200.7 is cut to 200.
    const float clamped = alpha < 0.0f ? 0.0f : (alpha > 255.0f ? 255.0f : alpha);
    m_pSpr3d->setOpacity(static_cast<std::uint8_t>(clamped));
}

void TownToyObject::PlayBillBoard(TAG_TOY kind, const pf::Float3& position)
{
    if (kind != kBalloon || !m_pBillBoard)
        return;
    m_pBillBoard->setPosition3D(position);
    m_pBillBoard->setVisible(true);
    // One kept action serves every pop, so it is stopped before it is run again; a second pop
    // during the first then starts over.
    m_pBillBoard->stopAllActions();
    if (auto* frames = static_cast<pf::Action*>(m_pBillBoard->getUserData()))
        m_pBillBoard->runAction(frames);
}

void TownToyObject::SetUserInfoVal(TAG_TOY kind, UserInfor& user, bool on)
{
    if (kind > 4)
        return;
    if (on)
        UtilChar::SetToyState(user, kind);
    else
        UtilChar::ResetToyState(user, kind);
}

pf::Button* TownToyObject::CreateToyButton(TAG_TOY kind)
{
    if (kind < 1 || kind > 3)
        return nullptr;
    auto* button = pf::Button::create("button_robby_w.pvr.ccz");
    button->setScale9Enabled(true);
    button->setContentSize({58.0f, 58.0f});
    // Half of the 58 by 58 button, which puts the icon and the lock in its middle; change it along
    // with the size.
    const pf::Float2 centre{29.0f, 29.0f};
    if (pf::ImageNode* icon = pf::ImageNode::create(kIcons[kind].file, kIcons[kind].rect))
    {
        icon->setContentSize({40.0f, 40.0f});
        icon->setScale(0.95f);
        icon->setPosition(centre);
        button->addChild(icon, 0, kIconTag);
    }
    if (kind == kPogo)
        if (pf::ImageNode* lock = pf::ImageNode::create("ui_a8.pvr.ccz", pf::Rect2{125, 290, 45, 55}))
        {
            lock->setScale(0.5f);
            lock->setPosition(centre);
            // This is only the state at creation; after a purchase or a change of hero, LockIcon
            // has to be called to update it.
            lock->setVisible(!IsPogoStickOwned());
            button->addChild(lock, 1, kLockIconTag);
        }
    button->setTag(kButtonTagBase + kind);
    button->addClickEventListener(
        [kind](pf::SceneNode* sender)
        {
            TownToyObject* toy = LocalToy(kind);
            if (!toy)
                return;
            if (kind == kCamera)
                toy->OnCameraButton(sender);
            else if (kind == kBalloon)
                toy->OnBalloonButton(sender);
            else
                toy->OnPogoButton(sender);
        });
    // The toy takes its reference to the new button before dropping the old one. The old button is
    // not removed from its parent here, and the new one still has to be added to the HUD by the
    // caller.
    button->retain();
    if (m_pButton)
        m_pButton->release();
    m_pButton = button;
    return button;
}

void TownToyObject::LockIcon(int kind, bool owned)
{
    if (kind != kPogo || !m_pButton)
        return;
    if (pf::SceneNode* lock = m_pButton->getChildByTag(kLockIconTag))
        lock->setVisible(!owned);
}

bool TownToyObject::IsPogoStickOwned()
{
    const MyClientData* me = Common::GetMyClientData();
    const unsigned char hero = me->btCurrentChar;
    // The hero number indexes btHeroState below, so 0 and anything above 28 must be turned away
    // first.
    if (hero < 1 || hero > kLastHero)
    {
        pf::SysLog::Get().Write(pf::LogPriority::Warn, "TownToy",
                                "selected hero " + std::to_string(hero) +
                                    " outside 1-28: no pogo stick owned");
        return false;
    }
    // Only the one bit counts: a state of 9 (8 + 1) means owned, a state of 7 does not.
    return (me->btHeroState[hero] & kPogoOwnedBit) != 0;
}

void TownToyObject::OnCameraButton(pf::SceneNode*)
{
    if (MessageShown())
        return;
    const UserInfor* me = UserInfoManager::MyClient;
    // The direction follows the camera state in the user's record, which neither of the two mode
    // methods writes directly.
    if (me && UtilChar::IsToyState(*me, kCamera))
        OffSelfMode();
    else
        OnSelfMode();
}

void TownToyObject::OnSelfMode()
{
    SetSelfMode(true);
}

void TownToyObject::OffSelfMode()
{
    SetSelfMode(false);
}

void TownToyObject::SetSliderVisible(bool visible)
{
    for (std::int32_t tag : {1, 0})
        HudEvent(TownHUDEvent::HUDChildVisible, {pf::Variant(tag), pf::Variant(visible)});
}

void TownToyObject::OnPogoButton(pf::SceneNode*)
{
    GameSoundMgr::s_inst.Play2D("button.ogg", 1.0f);
    TownScene* town = Cloud::MapData::GetTownScene();
    UserInfor* me = UserInfoManager::MyClient;
    // The click sound has already played by now, so a press that is refused is still heard.
    if (!town || MessageShown() || !me || UtilChar::IsInState(*me, kStateJump | kStateJumpReady))
        return;
    if (!IsPogoStickOwned())
    {
        if (TownScene::mediator)
            TownScene::mediator->ShowTownToyBuyPopup(kPogo);
        return;
    }
    // Read before SetUserInfoVal flips the state; every later step relies on this old value to
    // know which way the switch goes.
    const bool wasOn = UtilChar::IsToyState(*me, kPogo);
    // The balloon is put away before the pogo stick's state changes, so the two are not in use
    // together.
    if (UtilChar::IsToyState(*me, kBalloon))
        town->OffMotionBalloon(me);
    SetUserInfoVal(kPogo, *me, !wasOn);
    HudEvent(TownHUDEvent::JumpingStickIcon, {pf::Variant(!wasOn)});
    if (wasOn)
        town->SetOffMotionPogo(me);
    else
        town->OnMotion(me, 0, false, 0.0f);
    SystemPacketSend::SendJumpingStickMode(!wasOn);
}

void TownToyObject::OnBalloonButton(pf::SceneNode*)
{
    GameSoundMgr::s_inst.Play2D("button.ogg", 1.0f);
    TownScene* town = Cloud::MapData::GetTownScene();
    UserInfor* me = UserInfoManager::MyClient;
    if (!town || MessageShown() || !me || IsFalling(*me))
        return;
    const bool on = UtilChar::IsToyState(*me, kBalloon);
    // A jump blocks only taking the balloon out. Putting it away is still possible while rising,
    // but not while falling, which the check above refuses both ways.
    if (!on && UtilChar::IsInState(*me, kStateJump | kStateJumpReady))
        return;
    // Movement and the joystick touch are cleared before the motion changes, so a drag that was
    // under way doesn't carry on into the new motion.
    town->StopAllMoving();
    town->OnMoveInputEnded();
    Cloud::InputData::SetIsTouchedMove(false);
    Cloud::InputData::SetJoystickTouchID(-1);
    HudEvent(TownHUDEvent::BalloonMode, {pf::Variant(!on)});

    const pf::Rgb8 colour{static_cast<std::uint8_t>(DeviceUniform(0, 255)),
                          static_cast<std::uint8_t>(DeviceUniform(0, 255)),
                          static_cast<std::uint8_t>(DeviceUniform(0, 255))};
    // With a floor of 150 out of 255, the balloon is never less than about 59% opaque.
    const int opacity = DeviceUniform(150, 255);

    // The spray in the right hand is hidden only when no pogo stick was out; with one out, the
    // pogo mode is ended instead.
    if (UtilChar::IsToyState(*me, kPogo))
        town->SetOffToyMode(me, kPogo);
    else if (me->pCharModel)
        if (pf::BoneSocket* hand = me->pCharModel->getAttachNode("ch02_Bip001 R Hand"))
            if (pf::SceneNode* spray = hand->getChildByName("Spray"))
                spray->setVisible(false);

    if (on)
        town->OffMotionBalloon(me);
    else
        town->OnMotionBalloon(me, colour, opacity);
    // Sends the same colour and opacity that the local balloon got. They are drawn and sent when
    // the balloon is put away too, though OffMotionBalloon takes neither.
    SystemPacketSend::SendBalloonMode(!on, colour.r, colour.g, colour.b, opacity);
}
