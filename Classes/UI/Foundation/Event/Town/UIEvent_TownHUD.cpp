// The town HUD with its profile and ads panels, and the windows that follow its timers.
#include "App/CommonFunc.h"
#include "Common/AssertLog.h"
#include "Town/TownScene.h"
#include "UI/Events/UIMailBox.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/Event/UIEventValues.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Lobby/UILobbyAds.h"
#include "UI/Lobby/UILobbyHUD.h"
#include "UI/Lobby/UILobbyUserProfile.h"
#include "UI/Lobby/UIPopupMenu.h"
#include "UI/Shop/UICashShop.h"
#include "UI/Shop/UILimitedPackage.h"
#include "UI/Town/UIPopupSelectGameMode.h"

#include "pf/Widgets.h"

#include <cstring>
#include <string>

namespace
{
using Tag = UITag::Town;
constexpr UIEventValues::Where kWhere{"jni/../../../Classes/UI/Foundation/Event/Town/UIEvent_TownHUD.cpp",
                                      "Notify<TownHUDEvent>"};
constexpr int kChatInputTag = 1009;
// The button is looked up as a child of the HUD, but the wait mark below as a child of the scene,
// so the two tags belong to different parents.
constexpr int kJumpButtonTag = 65;
constexpr int kJumpWaitTag = 66;

// A panel of the HUD, or null after a line when the HUD has none.
template <class T> T* Panel(T* panel, int line)
{
    // The line is passed in by the caller, since __LINE__ in here would be the same for each
    // event. The panel is handed back unchanged, so callers test it in the same if that fetches
    // it.
    if (!panel)
        AssertLog::Line(kWhere.source, kWhere.function, line, "the HUD has no such panel");
    return panel;
}

// Reads one bool and hands it on; nothing (after a line) without one.
template <class Fn> void WithFlag(const pf::VariantList& values, int line, Fn&& fn)
{
    // The callback runs at most once and before this helper returns, which is why the callers'
    // lambdas can capture the HUD pointer directly. The line again comes from the caller, so that
    // a report points at the event.
    UIEventValues::CheckCount(values, 1, kWhere, line);
    bool on = false;
    if (UIEventValues::ReadAll(values, kWhere, line, on))
        fn(on);
}

// Sets the HUD, the menu and the friend tab together, whether or not those windows are displayed.
// Both mail mark events go through here so that the three marks agree.
void MailMark(UIMediatorTown* mediator, UILobbyHUD* hud, bool on)
{
    hud->MailRedDotVisible(on);
    mediator->GetValidUI<UIPopupMenu>(Tag::UIPopupMenu)->MailRedDotVisible(on);
    mediator->GetValidUI<UIMailBox>(Tag::UIMailBox)->SetVisibleRedDot("FriendTab", on);
}

} // namespace

namespace UIEvent
{

// Turns each event into calls on the HUD, on its panels or on windows that show the same data. The
// panels can be absent and are fetched through Panel; the HUD itself is used without a test.
template <>
void Notify<TownHUDEvent>(TownScene* scene, UIMediatorTown* mediator, TownHUDEvent event,
                          pf::VariantList&& values)
{
    auto* hud = mediator->GetValidUI<UILobbyHUD>(Tag::UILobbyHUD);
    switch (event)
    {
    case TownHUDEvent::OpenChatInput:
        // The cast gives null both when no child has the tag and when the child is not a text
        // input; in either case nothing is opened.
        if (auto* input = dynamic_cast<pf::TextInput*>(hud->getChildByTag(kChatInputTag)))
        {
            // The input is enabled first and then sent the end of a touch, as if the player had
            // tapped it.
            input->setEnabled(true);
            input->sendTouchEvent(pf::Widget::TouchEventType::Ended);
        }
        break;
    case TownHUDEvent::SendChatInput:
        // With the mail box displayed the chat line is not sent; the event ends before the input
        // is even looked up.
        if (mediator->IsDisplayed(Tag::UIMailBox))
            return;
        if (auto* input = dynamic_cast<pf::TextInput*>(hud->getChildByTag(kChatInputTag)))
        {
            // The mark must be on the input before editBoxReturn gets it, so that the call already
            // finds it there.
            input->setUserData(TownScene::kSendRequestedMark);
            scene->editBoxReturn(input);
        }
        break;
    case TownHUDEvent::JumpPossible:
        // The two lookups are independent: a missing button does not keep the wait mark from being
        // hidden, nor the other way round.
        if (auto* jump = dynamic_cast<pf::Widget*>(hud->getChildByTag(kJumpButtonTag)))
            jump->setEnabled(true);
        if (pf::SceneNode* wait = scene->getChildByTag(kJumpWaitTag))
            wait->setVisible(false);
        break;
    case TownHUDEvent::CountryChanged:
        hud->RefreshUserCountry();
        hud->OpenOptionSettingUI();
        break;
    case TownHUDEvent::TownEntered:
        mediator->ShowHUD();
        if (auto* ads = Panel(hud->GetLobbyAds(), __LINE__))
            ads->StartAnimation();
        // Calls this same function with an empty list, which works because BoostersChanged reads
        // no values. Entering the town thus refreshes the boosters along the same path as a change
        // to them.
        Notify<TownHUDEvent>(scene, mediator, TownHUDEvent::BoostersChanged, {});
        break;
    case TownHUDEvent::ChatSettingChanged:
        hud->UpdateSettingUI();
        break;
    case TownHUDEvent::ProfileShown:
        hud->ShowProfile();
        break;
    case TownHUDEvent::ProfileHidden:
        hud->HideProfile();
        break;
    case TownHUDEvent::PingMeasured:
    {
        std::uint32_t ping = 0;
        // A missing or unreadable ping leaves the label as it was instead of showing the initial
        // zero.
        if (UIEventValues::ReadAll(values, kWhere, __LINE__, ping))
            hud->RefreshPingLabel(ping);
        break;
    }
    case TownHUDEvent::FoldToyList:
        hud->OffToyList();
        break;
    case TownHUDEvent::OpenOptions:
        hud->OpenOptionSettingUI();
        break;
    case TownHUDEvent::CameraMode:
        WithFlag(values, __LINE__, [hud](bool on) { hud->SetCameraMode(on); });
        break;
    case TownHUDEvent::BalloonMode:
        WithFlag(values, __LINE__, [hud](bool on) { hud->SetBalloonMode(on); });
        break;
    case TownHUDEvent::BalloonOff:
        hud->OffBalloonIcon();
        break;
    case TownHUDEvent::JumpingStickIcon:
        WithFlag(values, __LINE__, [hud](bool on) { hud->SetJumpingStickIcon(on); });
        break;
    case TownHUDEvent::AdsEventChanged:
        if (auto* ads = Panel(hud->GetLobbyAds(), __LINE__))
            ads->ChangeAdsEventState();
        break;
    case TownHUDEvent::SecondTick:
    {
        // The ads and the profile are updated on each tick without asking whether they are
        // displayed, while the limited package and cash shop windows are skipped when hidden. A
        // missing panel writes a log line per tick but does not stop the rest.
        if (auto* ads = Panel(hud->GetLobbyAds(), __LINE__))
            ads->Refresh();
        if (auto* profile = Panel(hud->GetUserProfile(), __LINE__))
            profile->UpdateLimitedPackageRemainTime();
        auto* limited = mediator->GetValidUI<UILimitedPackage>(Tag::UILimitedPackage);
        if (limited->IsDisplayed())
            limited->UpdateRemainTime();
        auto* shop = mediator->GetValidUI<UICashShop>(Tag::UICashShop);
        if (shop->IsDisplayed())
            shop->RefreshAD();
        break;
    }
    case TownHUDEvent::ProfileChanged:
        hud->RefreshProfile();
        break;
    case TownHUDEvent::BoostersChanged:
    {
        if (auto* profile = Panel(hud->GetUserProfile(), __LINE__))
            profile->RefreshBoostTime();
        hud->RefreshExpBoosterEvent();
        auto* modes = mediator->GetValidUI<UIPopupSelectGameMode>(Tag::UIPopupSelectGameMode);
        // A hidden mode window is passed over, but the menu after it is refreshed either way.
        if (modes->IsDisplayed())
            modes->UpdateLeagueMatchButtonRemainTime();
        mediator->GetValidUI<UIPopupMenu>(Tag::UIPopupMenu)->Refresh();
        break;
    }
    case TownHUDEvent::NickNameChanged:
        if (auto* profile = Panel(hud->GetUserProfile(), __LINE__))
        {
            const char* name = Common::GetMyClientData()->szNickname;
            // The array size is taken from the class member because name is a plain pointer here:
            // sizeof(name) would give 8 on a 64-bit target, whatever the field's length. The cap
            // also covers a nickname that fills the array without a terminator.
            profile->SetNickName(std::string(name, strnlen(name, sizeof(MyClientData::szNickname))));
        }
        break;
    case TownHUDEvent::MailMarkOn:
        MailMark(mediator, hud, true);
        break;
    case TownHUDEvent::MailMarkOff:
        MailMark(mediator, hud, false);
        break;
    case TownHUDEvent::EnableHUDTouch:
        hud->OnTouchEnabledAllUI();
        break;
    case TownHUDEvent::DisableHUDTouch:
        hud->OffTouchEnabledAllUI();
        break;
    case TownHUDEvent::RandomBoxUsed:
        hud->HideRandomBoxButton();
        break;
    case TownHUDEvent::ControlLayoutChanged:
        hud->RefreshUserSettingUI();
        break;
    case TownHUDEvent::HUDChildVisible:
    {
        UIEventValues::CheckCount(values, 2, kWhere, __LINE__);
        std::int32_t tag = 0;
        bool visible = false;
        if (!UIEventValues::ReadAll(values, kWhere, __LINE__, tag, visible))
            return;
        // The tag comes from the sender and may match no child; the event then has no effect.
        if (pf::SceneNode* child = hud->getChildByTag(tag))
            child->setVisible(visible);
        break;
    }
    case TownHUDEvent::LimitedPackagesShown:
        if (auto* profile = Panel(hud->GetUserProfile(), __LINE__))
            profile->ShowLimitedPackages();
        break;
    }
}

} // namespace UIEvent
