/*
 * Lets the player change sound, chat, camera, reload, fire and aim-assist settings during a
 * battle. Initialize wires the layout's buttons and adds the two sliders, and Refresh brings the
 * widgets in line with the client data. Most handlers change the client data and write the
 * preference at once. Aim assist differs: its button changes only m_bAimAssist, and Hide stores
 * that choice and sends it to the server. The zoom speed belongs to the gun in hand, so code
 * touching it first asks CurrentGunIndex and treats 0 as no gun.
 */
#include "UI/Game/UIPopupIngameOptionSetting.h"

#include "App/CommonFunc.h"
#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Events/EventMgr.h"
#include "Mode/IceBangMode.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemPacketSend.h"
#include "UI/Foundation/WidgetTouch.h"
#include "UI/Game/UIWeapon.h"
#include "UtilFunction/UtilModeCommon.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Prefs.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
constexpr unsigned char kModeFreeze = 9;
constexpr unsigned char kStageTypeAimAssist = 6;
constexpr int kAimAssistEvent = 22;
constexpr int kKnobMax = 99;

// Returns the client data itself, not a copy, so a change made through the reference is at once
// visible to the menu and the battle.
MyClientData& Me()
{
    return *Common::GetMyClientData();
}

// The popup's click: the audio engine itself, silent while effects are off at that moment.
void Click()
{
    if (!Me().bEffectOff)
        pf::AudioRecorder::Get().PlayEffect("button.ogg", false, 1.0f, 0.0f, 1.0f);
}

void StoreBool(const char* key, bool value)
{
    pf::Prefs::Get().SetBool(key, value);
    pf::Prefs::Get().Flush();
}

// Takes the gun number counted from 1 and builds a key counted from 0: gun 1 is stored under
// "CZS0". The buffer holds the three letters, the longest int and the terminator.
std::string ZoomKey(int gun)
{
    char key[16];
    std::snprintf(key, sizeof key, "%s%d", "CZS", gun - 1);
    return key;
}

// A speed of 0.01-1.00 as the knob that shows it, halves away from zero.
int Knob(float speed)
{
    // Hundredths such as 0.29 have no exact float, so a plain cast could turn a product just below
    // a whole number into the next lower knob.
    return static_cast<int>(std::lround(speed * 100.0f));
}

void SetNumber(pf::Label* label, int value)
{
    if (label != nullptr)
        label->setString(std::to_string(value));
}

using WidgetTouch::OnTouchEnded;
} // namespace

void UIPopupIngameOptionSetting::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_GAME;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

pf::ValueSlider* UIPopupIngameOptionSetting::GetSlider(UKey key) const
{
    return Get<pf::ValueSlider>(key);
}

void UIPopupIngameOptionSetting::SetShown(const char* name, bool visible)
{
    // A widget the layout does not have is skipped, so callers need not check for it.
    if (!IsRegistered(name))
        return;
    if (auto* node = Get<pf::SceneNode>(name))
        node->setVisible(visible);
}

bool UIPopupIngameOptionSetting::CanShowAimAssist()
{
    return EventMgr::getInstance()
        ->GetPlayerEventState(static_cast<eEVENT_NAME>(kAimAssistEvent))
        .IsState(PlayerEventState::kAvailable);
}

// The local player's gun number counted from 1, or 0 when there is no player, no gun or a number
// beyond the zoom table. Callers must rule out 0 before using the result minus 1 as a table index;
// the highest number accepted equals the table size and gives its last slot.
int UIPopupIngameOptionSetting::CurrentGunIndex()
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr)
        return 0;
    // The index comes from the server; past the zoom table there is no speed to keep.
    const int gun = me->btWeapon1;
    return gun > Cloud::CameraData::kZoomSpeedCount ? 0 : gun;
}

bool UIPopupIngameOptionSetting::IsBattleRoyaleMode() const
{
    return Cloud::MapData::GetGameScene() != nullptr && UtilModeCommon::IsBattleRoyal();
}

bool UIPopupIngameOptionSetting::Initialize()
{
    if (m_bInitialized)
        return false;
    OnTouchEnded(Get<pf::Button>("BackButton"), [this] { CallbackClose(); });
    OnTouchEnded(Get<pf::Button>("BGMButton"), [this] { CallbackBGM(); });
    OnTouchEnded(Get<pf::Button>("SFXButton"), [this] { CallbackSFX(); });
    OnTouchEnded(Get<pf::Button>("ChatButton"), [this] { CallbackChat(); });
    OnTouchEnded(Get<pf::Button>("ReloadButton"), [this] { CallbackAutoReload(); });

    // One table drives both sliders, as they differ only in holder, key and handler. A holder
    // missing from the layout drops its slider, which is why GetSlider results are checked for
    // null elsewhere.
    const struct
    {
        const char* holder;
        UKey key;
        void (UIPopupIngameOptionSetting::*handler)(pf::SceneNode*, int);
    } sliders[] = {
        {"CameraDPIButton", UKEY_CAMERA_SPEED, &UIPopupIngameOptionSetting::CallbackCameraSpeed},
        {"ZoomDPIButton", UKEY_ZOOM_SPEED, &UIPopupIngameOptionSetting::CallbackZoomSpeed},
    };
    for (const auto& entry : sliders)
    {
        auto* holder = Get<pf::SceneNode>(entry.holder);
        if (holder == nullptr)
            continue;
        pf::ValueSlider* slider = pf::ValueSlider::create();
        slider->loadBarTexture("slider_bg_a8.pvr.ccz");
        slider->loadSlidBallTextures("controller_n_a8.pvr.ccz", "controller_o_a8.pvr.ccz");
        slider->loadProgressBarTexture("slider_bar_a8.pvr.ccz");
        slider->setScale9Enabled(true);
        slider->setCapInsets(pf::Rect2(0.0f, 0.0f, 0.0f, 0.0f));
        slider->setContentSize(pf::Extent2(250.0f, 22.0f));
        // The knob runs from 0 to 99 and the handlers add 1, so a dragged speed lies between 0.01
        // and 1.00 and can never reach zero.
        slider->setMaxPercent(kKnobMax);
        const pf::Extent2 size = holder->getContentSize();
        slider->setPosition(pf::Float2(size.width * 0.5f, size.height * 0.5f));
        // Copied out of the table and captured by value, because the listener outlives this
        // function and its local array.
        const auto handler = entry.handler;
        slider->addEventListener([this, handler](pf::SceneNode* sender, pf::ValueSlider::EventType type)
                                 { (this->*handler)(sender, static_cast<int>(type)); });
        holder->addChild(slider);
        Register(entry.key, slider);
    }

    OnTouchEnded(Get<pf::Button>("AutoShotButton"), [this] { CallbackAutoFire(); });

    // Only the event is asked here. ResetOption also wants the right stage type and may show the
    // button later, so the touch handler is attached even when the button starts hidden.
    const bool aimAssist = CanShowAimAssist();
    SetShown("AimAssistButton", aimAssist);
    OnTouchEnded(Get<pf::Button>("AimAssistButton"), [this] { CallbackAimAssist(); });
    SetShown("AimAssistXIcon", aimAssist && !Me().bAimAssist);

    setLocalZOrder(kZOrder);
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupIngameOptionSetting::Refresh()
{
    ResetOption();
    // The pending choice starts from the stored one, which drops whatever an earlier opening left
    // in it.
    m_bAimAssist = Me().bAimAssist;
}

void UIPopupIngameOptionSetting::ResetOption()
{
    MyClientData& me = Me();
    pf::Prefs& prefs = pf::Prefs::Get();
    SetShown("BGMXIcon", me.bMusicOff);
    SetShown("SFXXIcon", me.bEffectOff);

    const bool battleRoyale = IsBattleRoyaleMode();
    SetShown("ChatButton", !battleRoyale);
    if (!battleRoyale)
        SetShown("ChatXIcon", me.iChatFilter == 1);

    // Label and preference both take the rounded value: a speed of 0.337 gives 34, so the label
    // reads 34 and 0.34 is saved, while the client data keeps 0.337.
    const int cameraKnob = Knob(me.fCameraSpeed);
    if (pf::ValueSlider* slider = GetSlider(UKEY_CAMERA_SPEED))
        slider->setPercent(cameraKnob);
    SetNumber(Get<pf::Label>("CameraDPILabel"), cameraKnob);
    prefs.SetFloat("CS", static_cast<float>(cameraKnob) / 100.0f);

    const int gun = CurrentGunIndex();
    // Without a gun there is no speed to read; the slider and label get a fixed value, and no zoom
    // preference is written.
    const int zoomKnob = gun != 0 ? Knob(me.fCameraZoomSpeed[gun - 1]) : kNoGunKnob;
    if (pf::ValueSlider* slider = GetSlider(UKEY_ZOOM_SPEED))
        slider->setPercent(zoomKnob);
    SetNumber(Get<pf::Label>("ZoomDPILabel"), zoomKnob);
    if (gun != 0)
        prefs.SetFloat(ZoomKey(gun), static_cast<float>(zoomKnob) / 100.0f);
    prefs.Flush();

    // These two flags mean on, unlike the sound flags, which mean off, so the cross is shown for
    // the opposite value.
    SetShown("AutoShotXIcon", !me.bAutoFire);
    SetShown("ReloadXIcon", !me.bAutoReload);

    // The stage type can differ from battle to battle, so visibility and touch are settled again
    // on each refresh.
    const bool aimAssist = Cloud::MapData::GetStageType() == kStageTypeAimAssist && CanShowAimAssist();
    SetShown("AimAssistButton", aimAssist);
    if (IsRegistered("AimAssistButton"))
        if (auto* button = Get<pf::Widget>("AimAssistButton"))
            button->setTouchEnabled(aimAssist);
    if (aimAssist)
        SetShown("AimAssistXIcon", !me.bAimAssist);
}

void UIPopupIngameOptionSetting::Hide()
{
    MyClientData& me = Me();
    // The camera and the battle's own UI are updated only while a battle exists; the aim-assist
    // choice below is settled either way.
    if (GameScene* scene = Cloud::MapData::GetGameScene())
    {
        Cloud::CameraData::SetCameraSpeed(me.fCameraSpeed);
        const int gun = CurrentGunIndex();
        pf::ValueSlider* zoom = GetSlider(UKEY_ZOOM_SPEED);
        if (gun != 0 && zoom != nullptr)
            Cloud::CameraData::SetCameraZoomSpeed(gun - 1,
                                                  static_cast<float>(zoom->getPercent() + 1) * 0.01f);
        scene->UpdateSettingUI();
    }
    // Compared with the stored value, so switching aim assist twice in one visit sends and saves
    // nothing. A real change goes to the client data, the server and the preferences together.
    if (m_bAimAssist != me.bAimAssist)
    {
        me.bAimAssist = m_bAimAssist;
        SystemPacketSend::SendAimAssistOption(m_bAimAssist);
        StoreBool("AAS", m_bAimAssist);
    }
    IUIPopupBase::Hide();
}

void UIPopupIngameOptionSetting::CallbackClose()
{
    Hide();
}

void UIPopupIngameOptionSetting::CallbackBGM()
{
    MyClientData& me = Me();
    Click();
    me.bMusicOff = !me.bMusicOff;
    SetShown("BGMXIcon", me.bMusicOff);
    StoreBool("SB", me.bMusicOff);
}

void UIPopupIngameOptionSetting::CallbackSFX()
{
    MyClientData& me = Me();
    me.bEffectOff = !me.bEffectOff;
    // Runs after the flag has flipped, and only in mode 9 with both a battle and a local player
    // present.
    if (Cloud::MapData::GetMode() == kModeFreeze && Cloud::MapData::GetGameScene() != nullptr)
        if (UserInfor* mine = UserInfoManager::MyClient)
            Mode::Mgr::GetIceBang()->WarningEffectProcess(*mine);
    // After the switch: turning effects off is silent, turning them on clicks.
    Click();
    SetShown("SFXXIcon", me.bEffectOff);
    StoreBool("SS", me.bEffectOff);
}

void UIPopupIngameOptionSetting::CallbackChat()
{
    if (IsBattleRoyaleMode())
        return;
    MyClientData& me = Me();
    Click();
    // Any value other than 0 goes back to 0, so a stored 2 becomes 0 and not 1.
    me.iChatFilter = me.iChatFilter == 0 ? 1 : 0;
    SetShown("ChatXIcon", me.iChatFilter == 1);
    pf::Prefs::Get().SetInt("CHFT", me.iChatFilter);
    pf::Prefs::Get().Flush();
}

void UIPopupIngameOptionSetting::CallbackAutoReload()
{
    // Without its cross icon in the layout the switch could not show its state, so the touch does
    // nothing.
    if (!IsRegistered("ReloadXIcon"))
        return;
    MyClientData& me = Me();
    Click();
    me.bAutoReload = !me.bAutoReload;
    if (GameScene* scene = Cloud::MapData::GetGameScene())
    {
        if (UIWeapon* weapon = Cloud::GUIData::GetWeaponUI())
            weapon->SetReloadCoolSpr();
        const UserInfor* mine = UserInfoManager::MyClient;
        // Applies only when the switch has just gone on and the bullet check fails: the end of a
        // touch on the reload button is then imitated, so the player need not press it.
        if (me.bAutoReload && mine != nullptr && !UtilWeapon::CheckRemainedBullet(*mine))
            scene->touchReloadEvent(nullptr, pf::Widget::TouchEventType::Ended);
    }
    SetShown("ReloadXIcon", !me.bAutoReload);
    StoreBool("AR", me.bAutoReload);
}

void UIPopupIngameOptionSetting::CallbackAutoFire()
{
    if (!IsRegistered("AutoShotXIcon"))
        return;
    MyClientData& me = Me();
    Click();
    // The battle gets no call here; the new value is only left in the client data and the
    // preferences.
    me.bAutoFire = !me.bAutoFire;
    SetShown("AutoShotXIcon", !me.bAutoFire);
    StoreBool("AF", me.bAutoFire);
}

void UIPopupIngameOptionSetting::CallbackAimAssist()
{
    if (!IsRegistered("AimAssistXIcon"))
        return;
    GameSoundMgr::s_inst.Play2D("button.ogg");
    // Only the pending choice changes; the client data keeps the old value until Hide, which
    // compares the two.
    m_bAimAssist = !m_bAimAssist;
    SetShown("AimAssistXIcon", !m_bAimAssist);
}

void UIPopupIngameOptionSetting::CallbackCameraSpeed(pf::SceneNode* sender, int event)
{
    auto* slider = dynamic_cast<pf::ValueSlider*>(sender);
    if (slider == nullptr || event != static_cast<int>(pf::ValueSlider::EventType::PercentageChanged))
        return;
    const int knob = slider->getPercent();
    // Knob 49 means 0.50 and is shown as 50. The client data and the preference change during the
    // drag, but the battle camera gets the general speed only when this popup or the menu hides.
    const float speed = static_cast<float>(knob + 1) * 0.01f;
    Me().fCameraSpeed = speed;
    SetNumber(Get<pf::Label>("CameraDPILabel"), knob + 1);
    pf::Prefs::Get().SetFloat("CS", speed);
    pf::Prefs::Get().Flush();
}

void UIPopupIngameOptionSetting::CallbackZoomSpeed(pf::SceneNode* sender, int event)
{
    auto* slider = dynamic_cast<pf::ValueSlider*>(sender);
    if (slider == nullptr || UserInfoManager::MyClient == nullptr)
        return;
    const int gun = CurrentGunIndex();
    // Tested before the event type, so whatever the slider reports, it is put back to the fixed
    // position while there is no gun to set.
    if (gun == 0)
    {
        slider->setPercent(kNoGunKnob);
        return;
    }
    if (event != static_cast<int>(pf::ValueSlider::EventType::PercentageChanged))
        return;
    const int knob = slider->getPercent();
    const float speed = static_cast<float>(knob + 1) / 100.0f;
    SetNumber(Get<pf::Label>("ZoomDPILabel"), knob + 1);
    Me().fCameraZoomSpeed[gun - 1] = speed;
    // Unlike the general speed, the zoom speed reaches the battle camera during the drag, in this
    // gun's slot alone.
    Cloud::CameraData::SetCameraZoomSpeed(gun - 1, speed);
    pf::Prefs::Get().SetFloat(ZoomKey(gun), speed);
    pf::Prefs::Get().Flush();
}
