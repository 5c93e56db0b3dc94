// The local player's shoot, reload and jump buttons: the gates, the motion, the facing and the message.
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
#include "Hero/CBuffManager.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ItemData.h"
#include "System/CharStatusCalculator.h"
#include "System/Recoil.h"
#include "UI/Game/InGameCrosshairUI.h"
#include "UI/Game/UIWeapon.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/World3D.h"

namespace
{

// Each motion state is one bit, so a gate can refuse several states with a single mask. The charge
// mask is the fire mask plus the charge bit (10232 + 16384 = 26616). The reload and jump mask
// drops shot and adds jump (10232 - 8 + 2 = 10226), so a reload may start during a shot. The 2048
// bit is in none of the three masks and CallJump tests it on its own.
constexpr unsigned int kMotionJumpReady = 32;
constexpr unsigned int kMotionShot = 8;
constexpr unsigned int kMotionDead = 16;
constexpr unsigned int kMotionReload = 64;
constexpr unsigned int kMotionEndsOthers = 2048;
constexpr unsigned int kMotionCharge = 16384;
// Shot, dead, jump ready, reload, throw, skill, equip, casting, frozen.
constexpr unsigned int kNoFireStates = 10232;
// The same plus charging.
constexpr unsigned int kNoChargeStates = 26616;
// Jump, dead, jump ready, reload, throw, skill, equip, casting, frozen.
constexpr unsigned int kNoReloadOrJumpStates = 10226;
// Slower weapons fire once per press: a new press waits out the delay.
constexpr float kSingleShotDelay = 0.2f;
// One fixed id for the touch made up from the button, so that successive positions belong to the
// same finger.
constexpr int kLookTouchId = 10;

// True where shots and charges stay local: the motions still play, but no packet goes out.
bool Quiet(const GameScene* scene)
{
    return Cloud::GameData::GetIsTutorial() || Mode::SingleTraining::IsIn(scene);
}

// Without a buff manager the user counts as not electrified.
bool Electrified(const UserInfor& user)
{
    return CBuffManager::m_pThis &&
           CBuffManager::m_pThis->CheckBuffFromUserBuffList(user, BUFF_TYPE_ELECTRIC_DEBUFF);
}

// Attack possible, the local player with a model, a camera, no electric debuff.
UserInfor* ArmedPlayer()
{
    // The null tests must come before the debuff check, which dereferences the player. The camera
    // is tested here too, because callers go on to CameraForward, which uses it unchecked.
    UserInfor* me = UserInfoManager::MyClient;
    if (!Cloud::CharData::GetIsPossibleAttack() || !me || !me->pCharModel || !Cloud::CameraData::GetCamera())
        return nullptr;
    return Electrified(*me) ? nullptr : me;
}

// Needs a camera to exist; both callers have passed ArmedPlayer first.
pf::Float3 CameraForward()
{
    return Cloud::CameraData::GetCamera()->getNodeToWorldTransform().forward();
}

void CloseSlotInventory(const UserInfor& me)
{
    if (UIWeapon* ui = Cloud::GUIData::GetWeaponUI())
        ui->CloseInven(me.btCurWeaponSlot);
}

// The look touch follows a finger on the shoot button; y counts from the top of the screen.
pf::Touch* LookTouchAt(const pf::Float2& at)
{
    pf::Touch* touch = Cloud::InputData::GetTouch();
    if (touch)
    {
        // The button reports y from the bottom, so it is flipped: with a visible height of 720, a
        // y of 500 becomes 220. The unflipped point is passed along as well.
        const float height = pf::Stage::Get().getVisibleSize().height;
        touch->setTouchInfo(kLookTouchId, pf::Float2(at.x, height - at.y), at);
    }
    return touch;
}

} // namespace

void GameScene::touchShootEvent(pf::SceneNode* sender, TouchEventType type)
{
    UserInfor* me = ArmedPlayer();
    if (!me)
        return;
    // In the tutorial an enabled reload step opens the button by itself. An enabled move or attack
    // step opens it only while no touch target is being waited for.
    if (Cloud::GameData::GetIsTutorial() &&
        !(((g_TutorialMgr.m_bEnableMove || g_TutorialMgr.m_bEnableAttack) &&
           !g_TutorialMgr.HasWaitTouchTarget()) ||
          g_TutorialMgr.m_bEnableReload))
        return;
    // If the sender is not a widget the button still shoots, but it cannot turn the view.
    auto* button = dynamic_cast<pf::Widget*>(sender);
    switch (type)
    {
    // The press only places the look touch; the view is turned by the Moved events that follow.
    case TouchEventType::Began:
        ShootButtonStart();
        if (button)
            LookTouchAt(button->getTouchBeganPosition());
        break;
    case TouchEventType::Moved:
        if (button)
            if (pf::Touch* touch = LookTouchAt(button->getTouchMovePosition()))
                onTouchesMoved(std::vector<pf::Touch*>{touch});
        break;
    // A cancelled touch counts as a release, so a charge or a burst does not carry on without a
    // finger on the button.
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
        ShootButtonEnd();
        break;
    default:
        break;
    }
}

// A charge weapon only begins charging on the press and leaves the shot to the release. Having no
// equipped weapon takes the ordinary shooting path.
void GameScene::ShootButtonStart()
{
    const StWeaponData* weapon =
        UserInfoManager::MyClient ? UtilWeapon::GetEquipped(*UserInfoManager::MyClient) : nullptr;
    if (weapon && weapon->m_byChargeWeapon != 0)
        CallWeaponChargeStart();
    else
        CallShootStart();
}

// Must choose by the same charge test as ShootButtonStart, so that a press and its release take
// the same path. Passing false leaves it to the auto fire setting whether the release shoots.
void GameScene::ShootButtonEnd()
{
    const StWeaponData* weapon =
        UserInfoManager::MyClient ? UtilWeapon::GetEquipped(*UserInfoManager::MyClient) : nullptr;
    if (weapon && weapon->m_byChargeWeapon != 0)
        CallWeaponChargeEnd(false);
    else
        CallShootEnd();
}

namespace
{
// A slow weapon's next single shot waits out its delay from the last one.
bool SingleShotWaiting(const UserInfor& me)
{
    // A last shot time of 0 means there is nothing to wait for. With a last shot at 10.0 and a
    // delay of 0.5, presses are refused up to and including 10.5; a delay of 0.1 is under the
    // threshold and never waits here.
    const unsigned char slot = me.btCurWeaponSlot;
    const float delay = CharStatusCalculator::GetShootDelay(me);
    return me.fLastShotTime[slot] != 0.0f && delay >= kSingleShotDelay &&
           Cloud::GameData::GetGameTime() <= me.fLastShotTime[slot] + delay;
}
} // namespace

void GameScene::CallShootStart()
{
    // The slot is limited to 0 and 1 before SingleShotWaiting uses it as an index into the shot
    // times.
    UserInfor* me = ArmedPlayer();
    if (!me || UtilChar::IsInState(*me, kNoFireStates) || me->btCurWeaponSlot >= 2)
        return;
    if (SingleShotWaiting(*me))
        return;
    if (!UtilWeapon::CheckRemainedBullet(*me))
        return;
    Recoil::ShootStart();
    shotState = false;
    OnMotion(me, kMotionShot, false, 0.0f);
    // One direction is taken for both the character's facing and the packet, so the two agree.
    const pf::Float3 direction = CameraForward();
    UtilCharSprite::ApplyRotation(me, direction);
    CloseGameUserInfo();
    CloseSlotInventory(*me);
    if (!Quiet(this))
        SystemPacketSend::ShootStart(direction, *me);
}

// Has the gates of CallShootStart, with charging added to the refused states so that a second
// press cannot restart a running charge.
void GameScene::CallWeaponChargeStart()
{
    UserInfor* me = ArmedPlayer();
    if (!me || UtilChar::IsInState(*me, kNoChargeStates) || me->btCurWeaponSlot >= 2)
        return;
    if (SingleShotWaiting(*me))
        return;
    OnMotion(me, kMotionCharge, false, 0.0f);
    // CallWeaponChargeEnd subtracts this time to get the length of the charge.
    me->fChargeStartTime = Cloud::GameData::GetGameTime();
    const pf::Float3 direction = CameraForward();
    UtilCharSprite::ApplyRotation(me, direction);
    CloseGameUserInfo();
    CloseSlotInventory(*me);
    if (InGameCrosshairUI* crosshair = Crosshair())
        crosshair->StartChargeSpriteAni();
    if (!Quiet(this))
        SystemPacketSend::WeaponChargeStart(direction, *me);
}

void GameScene::CallWeaponChargeEnd(bool fire)
{
    // Without a running charge there is nothing to end, so a release after a refused press does
    // nothing.
    UserInfor* me = ArmedPlayer();
    if (!me || !UtilChar::IsInState(*me, kMotionCharge))
        return;
    OffMotion(me, kMotionCharge);
    // Stored before the packet and the shot, which are both handed this user. A charge begun at
    // 12.0 and released at 13.5 gives 1.5.
    me->fWeaponCharge = Cloud::GameData::GetGameTime() - me->fChargeStartTime;
    if (InGameCrosshairUI* crosshair = Crosshair())
        crosshair->StopChargeSpriteAni();
    if (!Quiet(this))
        SystemPacketSend::WeaponChargeEnd(*me);
    // With fire set the shot always follows; without it, only when auto fire is off.
    if (fire || !Common::GetMyClientData()->bAutoFire)
    {
        CallShootStart();
        Shoot(me);
    }
}

void GameScene::touchReloadEvent(pf::SceneNode*, TouchEventType type)
{
    if (type == TouchEventType::Ended)
        CallReload();
}

// Does not go through ArmedPlayer, so neither the attack flag, the camera nor the electric debuff
// holds back a reload.
void GameScene::CallReload()
{
    UserInfor* me = UserInfoManager::MyClient;
    if (!me || !me->pCharModel)
        return;
    const bool tutorial = Cloud::GameData::GetIsTutorial();
    if (tutorial && !g_TutorialMgr.m_bEnableReload &&
        !(g_TutorialMgr.m_bEnableMove && !g_TutorialMgr.HasWaitTouchTarget()))
        return;
    const StWeaponData* weapon = UtilWeapon::GetEquipped(*me);
    if ((weapon && UtilWeapon::IsMeleeWeapon(*weapon)) || UtilChar::IsInState(*me, kNoReloadOrJumpStates))
        return;
    // Reloading leaves the zoom, and the flag records that it was the reload that ended it.
    if (Cloud::InputData::GetIsZoom())
    {
        CallZoom(false);
        Cloud::InputData::SetIsReloadZoom(true);
    }
    const unsigned char slot = me->btCurWeaponSlot;
    if (slot >= 2)
        return;
    // Slot 0 holds btWeapon1 and slot 1 btWeapon2; a weapon number of 0 means the slot is empty.
    const unsigned char gun = slot == 0 ? me->btWeapon1 : me->btWeapon2;
    if (gun == 0 || me->btSpareAmmo[slot] == 0)
        return;
    OnMotion(me, kMotionReload, false, 0.0f);
    // The tutorial notes the step as done, single training does neither, and any other mode
    // reports the reload.
    if (tutorial)
        g_TutorialMgr.m_bReloaded = true;
    else if (!Mode::SingleTraining::IsIn(this))
        SystemPacketSend::Reload();
    CloseGameUserInfo();
}

void GameScene::touchJumpEvent(pf::SceneNode*, TouchEventType type)
{
    if (type == TouchEventType::Ended)
        CallJump();
}

void GameScene::CallJump()
{
    UserInfor* me = UserInfoManager::MyClient;
    if (!me || !me->pCharModel || UtilChar::IsInState(*me, kMotionEndsOthers))
        return;
    const bool tutorial = Cloud::GameData::GetIsTutorial();
    if (tutorial && !g_TutorialMgr.m_bEnableJump)
        return;
    // Shot is not in the mask tested further down, so it is handled here: it blocks the jump
    // unless the shot's cancel has been reserved.
    if (UtilChar::IsInState(*me, kMotionShot) && !me->bReservedShotCancel)
        return;
    // Must come before the wider mask, which also contains dead and would return without closing
    // the user info.
    if (UtilChar::IsInState(*me, kMotionDead))
    {
        CloseGameUserInfo();
        return;
    }
    if (UtilChar::IsInState(*me, kNoReloadOrJumpStates))
        return;
    // A player who is still being pushed cannot jump; the velocity has to be exactly zero.
    if (!(me->vPushVelocity == pf::Float3{}) || !Cloud::CharData::GetEnableJump())
        return;
    OnMotion(me, kMotionJumpReady, false, 0.0f);
    // The jump follows the model's own axis and not the camera's, unlike the shots.
    const pf::Float3 direction = me->pCharModel->getNodeToWorldTransform().back();
    if (tutorial)
    {
        g_TutorialMgr.m_bJumped = true;
        if (g_TutorialMgr.m_pPointer)
            g_TutorialMgr.m_pPointer->setVisible(false);
    }
    else if (!Mode::SingleTraining::IsIn(this))
    {
        SystemPacketSend::Jump(direction, *me);
    }
    CloseGameUserInfo();
}
