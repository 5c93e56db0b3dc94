/*
 * Runs the town's ad button: its drop-in, its alternating reward icons, its count or waiting time,
 * and the request that leads to an ad. The button and a tap flag are shared through
 * Cloud::PurchaseData, and static callbacks find the panel again as the button's parent. Refresh
 * keeps the display in step with the ad manager. A tap goes from onClickedAdsButton to the
 * manager, then to OnVerdict and showVideoAdsFunc. Initialize must build the button before its
 * animations, and both before the first icon state is set.
 */
#include "UI/Lobby/UILobbyAds.h"

#include "Ads/AdManager.h"
#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Cloud/PurchaseData.h"
#include "Common/AssertLog.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/NotifyUI.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Lobby/LobbyADRewardUI.h"
#include "UI/Lobby/UILobbyHUD.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <string>
#include <utility>

namespace
{
constexpr const char* kFont = "fonts/ArchivoBlack-Regular.ttf";
constexpr const char* kRewardAtlas = "ui6_a8.pvr.ccz";
constexpr const char* kMarkAtlas = "ui3_a8.pvr.ccz";
const pf::Extent2 kButtonSize{70.0f, 100.0f};

// Dereferences without a check, so the ad manager has to exist before any method that calls this
// runs.
Korvanta::AdManager& Ads()
{
    return *Cloud::PurchaseData::GetAdManager();
}

float VisibleHeight()
{
    return pf::Stage::Get().getVisibleSize().height;
}

// The reward window of the town when it is open.
LobbyADRewardUI* OpenRewardWindow()
{
    TownScene* town = Cloud::MapData::GetTownScene();
    // The cast gives null both for a missing child and for a child of another type under the same
    // tag; a window that is present but closed counts as none too.
    auto* window =
        town ? dynamic_cast<LobbyADRewardUI*>(town->getChildByTag(LobbyADRewardUI::kRegistTag)) : nullptr;
    return window && window->isOpened() ? window : nullptr;
}

// A hidden icon of an atlas cell at scale 0.7.
pf::ImageNode* Icon(const char* atlas, const pf::Rect2& rect, const pf::Float2& position)
{
    pf::ImageNode* icon = pf::ImageNode::create(atlas, rect);
    if (icon == nullptr)
        return nullptr;
    // setEnableRepeatAction and refreshAdsLimitState decide later which icon appears.
    icon->setVisible(false);
    icon->setScale(0.7f);
    icon->setPosition(position);
    return icon;
}

// The reward caption over an icon: its middle-bottom on the icon's middle-top, moved by dx.
void Caption(pf::ImageNode* icon, const char* text, float scale, float dx)
{
    if (icon == nullptr)
        return;
    pf::Label* label = pf::Label::createWithTTF(text, kFont, 30.0f);
    if (label == nullptr)
        return;
    label->setScale(scale);
    label->enableOutline(pf::Rgba8::BLACK, 1);
    label->setAnchorPoint({0.5f, 0.0f});
    label->setPosition(
        UtilGUI::CalcRelativeMovePos(label, icon, {0.5f, 1.0f}, {dx, 0.0f}, {0.5f, 0.0f}, true));
    // As a child of the icon, the caption appears and disappears with it and also takes on its
    // scale: gold's 1.4 on an icon at 0.3 comes out at 0.42.
    icon->addChild(label, 10);
}

void SetShown(pf::SceneNode* node, bool shown)
{
    if (node != nullptr)
        node->setVisible(shown);
}
} // namespace

UILobbyAds::~UILobbyAds()
{
    // The shared pointer is cleared only while it still names this panel's button, so a button
    // registered later by another panel is left alone.
    if (m_pButton != nullptr && Cloud::PurchaseData::GetAdsButton() == m_pButton)
        Cloud::PurchaseData::SetAdsButton(nullptr);
    // Balances the retain in initButtonAnimations; the same goes for the toggle below.
    if (m_pDropAction)
        m_pDropAction->release();
    if (m_pToggleAction)
        m_pToggleAction->release();
}

// Works because initAdsButton adds the button directly to the panel. Since the destructor clears
// the shared pointer, a late callback gets null here instead of a panel that is gone.
UILobbyAds* UILobbyAds::Current()
{
    pf::Button* button = Cloud::PurchaseData::GetAdsButton();
    return button ? dynamic_cast<UILobbyAds*>(button->getParent()) : nullptr;
}

bool UILobbyAds::Initialize()
{
    if (m_bInitialized)
        return false;
    initAdsButton();
    initButtonAnimations();
    // Needs the registered button and the kept toggle action from the two calls above.
    setEnableRepeatAction(!Ads().IsEventSection());
    m_bInitialized = true;
    // No one shows the panel itself: it is displayed from the start, and its button shows and hides.
    Show(false);
    return true;
}

void UILobbyAds::initAdsButton()
{
    // 1
    m_pButton = UtilGUI::GenerateLobbyButton();
    if (m_pButton == nullptr)
        return;
    m_pButton->setScale9Enabled(true);
    m_pButton->setContentSize(kButtonSize);
    m_pButton->setAnchorPoint({0.5f, 1.0f});
    // The x is 1.5 * 70 + 45 = 150, and the top edge rests 5 units above the visible height.
    // initButtonAnimations ends its drop at the same height.
    m_pButton->setPosition(1.5f * kButtonSize.width + 45.0f, VisibleHeight() + 5.0f);
    addChild(m_pButton);
    Register(KEY_ADS_BUTTON, m_pButton);

    // 2
    const float w = kButtonSize.width;
    const float h = kButtonSize.height;
    pf::ImageNode* gold = Icon(kRewardAtlas, pf::Rect2(260, 680, 130, 130), {w / 2.0f, h / 2.0f + 3.0f});
    pf::ImageNode* diamond = Icon(kRewardAtlas, pf::Rect2(130, 680, 130, 130), {w / 2.0f, h / 2.0f + 3.0f});
    pf::ImageNode* event = Icon(kMarkAtlas, pf::Rect2(360, 540, 60, 60), {w / 2.0f, h / 2.0f + 3.0f});
    pf::ImageNode* noAd = Icon(kMarkAtlas, pf::Rect2(610, 540, 70, 60), {w / 2.0f, h / 2.0f - 15.0f});
    const std::pair<eKey, pf::ImageNode*> icons[] = {
        {KEY_GOLD_ICON, gold}, {KEY_DIAMOND_ICON, diamond}, {KEY_EVENT_ICON, event}, {KEY_NO_AD_MARK, noAd}};
    for (const auto& [key, icon] : icons)
    {
        // An icon that failed to load is neither attached nor registered, which is why later
        // lookups test for null.
        if (icon == nullptr)
            continue;
        // Replaces the 0.7 from Icon because these cells are larger: 130 * 0.3 = 39 units wide,
        // close to the event icon's 60 * 0.7 = 42.
        if (key == KEY_GOLD_ICON || key == KEY_DIAMOND_ICON)
            icon->setScale(0.3f);
        m_pButton->addChild(icon);
        Register(key, icon);
    }

    // 3
    Caption(gold, "10/30/50", 1.4f, 7.0f);
    Caption(diamond, "1/2", 1.5f, 0.0f);

    // 4
    if (pf::Label* count = pf::Label::createWithTTF("0/0", kFont, 12.0f))
    {
        count->setTextColor(pf::Rgba8(pf::Color3B::SHOP_PRICE));
        count->setPosition(w / 2.0f, h / 2.0f - 25.0f);
        m_pButton->addChild(count);
        Register(KEY_COUNT_LABEL, count);
    }

    // 5
    if (pf::ImageNode* badge = pf::ImageNode::create("ui_a8.pvr.ccz", pf::Rect2(435, 976, 37, 38)))
    {
        badge->setScale(0.7f);
        badge->setAnchorPoint({0.5f, 1.0f});
        badge->setPosition(
            UtilGUI::CalcRelativeMovePos(badge, m_pButton, {0.0f, 1.0f}, {0.0f, -5.0f}, {0.5f, 1.0f}, true));
        m_pButton->addChild(badge);
        Register(KEY_BADGE, badge);
    }

    // 6
    m_pButton->addClickEventListener([this](pf::SceneNode*) { onClickedAdsButton(); });
    // From here on the other methods reach the button through PurchaseData. If creating it failed,
    // nothing is registered and they take their null paths.
    Cloud::PurchaseData::SetAdsButton(m_pButton);
}

void UILobbyAds::initButtonAnimations()
{
    auto* button = Get<pf::Button>(KEY_ADS_BUTTON);
    if (button == nullptr)
        return;
    auto* gold = Get<pf::SceneNode>(KEY_GOLD_ICON);
    auto* diamond = Get<pf::SceneNode>(KEY_DIAMOND_ICON);

    // Ends at the resting height; showAdsButton starts it 145 units higher, at +150 against +5.
    m_pDropAction = pf::Eased::create(
        pf::MoveTo::create(kDropSeconds, pf::Float2{button->getPosition().x, VisibleHeight() + 5.0f}),
        pf::Ease::BounceOut);
    m_pDropAction->setTag(kDropAction);

    // Each icon is inverted on its own, so they alternate only if exactly one is visible at the
    // start. setEnableRepeatAction sets that up with gold shown and diamond hidden.
    auto flip = [gold, diamond]
    {
        if (gold)
            gold->setVisible(!gold->isVisible());
        if (diamond)
            diamond->setVisible(!diamond->isVisible());
    };
    m_pToggleAction = pf::RepeatForever::create(
        pf::Sequence::create({pf::Delay::create(kToggleSeconds), pf::Call::create(flip)}));
    m_pToggleAction->setTag(kToggleAction);

    // The retain keeps both actions alive while they are not running, so they can be stopped and
    // run again. Each is stored as user data on an empty child node whose tag equals the action's
    // tag, and KeptAction reads it back by that tag.
    for (pf::Action* action : {m_pDropAction, m_pToggleAction})
    {
        action->retain();
        pf::SceneNode* keeper = pf::SceneNode::create();
        keeper->setUserData(action);
        button->addChild(keeper, 0, action->getTag());
    }
}

pf::Action* UILobbyAds::KeptAction(int tag) const
{
    pf::SceneNode* keeper = m_pButton ? m_pButton->getChildByTag(tag) : nullptr;
    return keeper ? static_cast<pf::Action*>(keeper->getUserData()) : nullptr;
}

// With true, the gold and diamond icons take turns; with false, the event icon stands alone.
// Either way the no-ad mark is taken down.
void UILobbyAds::setEnableRepeatAction(bool repeat)
{
    pf::Button* button = Cloud::PurchaseData::GetAdsButton();
    if (button == nullptr)
    {
        AssertLog::Line(kSource, "setEnableRepeatAction", 474);
        return;
    }
    button->setEnabled(true);
    // Stopped first, because the same action object is run again below and must not already be
    // running.
    button->stopActionByTag(kToggleAction);
    auto* gold = Get<pf::SceneNode>(KEY_GOLD_ICON);
    auto* diamond = Get<pf::SceneNode>(KEY_DIAMOND_ICON);
    auto* event = Get<pf::SceneNode>(KEY_EVENT_ICON);
    auto* noAd = Get<pf::SceneNode>(KEY_NO_AD_MARK);
    SetShown(event, !repeat);
    SetShown(gold, repeat);
    SetShown(diamond, false);
    SetShown(noAd, false);
    if (!repeat)
        return;
    // hideAdsButton pauses the button, so it has to be resumed for the toggle to advance.
    button->resume();
    if (pf::Action* toggle = KeptAction(kToggleAction))
        button->runAction(toggle);
}

void UILobbyAds::StartAnimation()
{
    if (Ads().IsAvailableInitCycle() || Ads().IsAvailableCount())
        showAdsButton();
    else
        hideAdsButton();
}

void UILobbyAds::ChangeAdsEventState()
{
    setEnableRepeatAction(!Ads().IsEventSection());
}

void UILobbyAds::showAdsButton()
{
    pf::Button* button = Cloud::PurchaseData::GetAdsButton();
    pf::Action* drop = button ? KeptAction(kDropAction) : nullptr;
    if (drop == nullptr)
    {
        AssertLog::Line(kSource, "showAdsButton", 379);
        return;
    }
    // A drop still under way is stopped before the button is lifted above the screen and the same
    // action starts over.
    button->stopActionByTag(kDropAction);
    button->setPositionY(VisibleHeight() + 150.0f);
    button->resume();
    button->setVisible(true);
    button->runAction(drop);
    refreshAdsLabel();
    ChangeAdsEventState();
}

void UILobbyAds::hideAdsButton()
{
    pf::Button* button = Cloud::PurchaseData::GetAdsButton();
    if (button == nullptr)
        return;
    // Pausing also halts the icon toggle while the button is out of sight; showAdsButton resumes
    // it.
    button->stopActionByTag(kDropAction);
    button->pause();
    button->setVisible(false);
}

void UILobbyAds::refreshAdsLabel()
{
    if (Cloud::PurchaseData::GetAdsButton() == nullptr)
    {
        AssertLog::Line(kSource, "refreshAdsLabel", 411);
        return;
    }
    auto* label = Get<pf::Label>(KEY_COUNT_LABEL);
    if (label == nullptr)
        return;
    label->setVisible(true);
    // The manager receives this string and changes it in place: the remaining count when an ad can
    // be watched now, otherwise the time until the next one.
    std::string text = label->getString();
    if (Ads().IsAvailableTime())
        Ads().GetADsRemainCounString(text, Korvanta::AdManager::AD_KIND_LOBBY);
    else
        Ads().GetADsNextRemainTimeString(text, Korvanta::AdManager::AD_KIND_LOBBY);
    label->setString(text);
}

void UILobbyAds::refreshAdsLimitState(bool available)
{
    auto* noAd = Get<pf::SceneNode>(KEY_NO_AD_MARK);
    pf::Button* button = Cloud::PurchaseData::GetAdsButton();
    // Acts only on a change. With ads available and the mark hidden, or ads unavailable and the
    // mark shown, the display already agrees and nothing is touched.
    if (noAd == nullptr || button == nullptr || noAd->isVisible() != available)
        return;
    if (available)
    {
        button->setEnabled(true);
        ChangeAdsEventState();
        return;
    }
    // The toggle must stop before the icons are hidden, or its next flip would bring them back
    // over the mark.
    button->stopActionByTag(kToggleAction);
    for (eKey key : {KEY_COUNT_LABEL, KEY_GOLD_ICON, KEY_DIAMOND_ICON, KEY_EVENT_ICON})
        SetShown(Get<pf::SceneNode>(key), false);
    noAd->setVisible(true);
    // Stays enabled so that a tap can still open the no-ad notice in onClickedAdsButton.
    button->setEnabled(true);
}

// Passed to the manager's cycle update in Refresh. A hidden button drops in again, a visible one
// is left alone, and an open reward window gets its boxes and count reset.
void UILobbyAds::OnNewServerDay()
{
    pf::Button* button = Cloud::PurchaseData::GetAdsButton();
    if (button != nullptr && !button->isVisible())
        if (UILobbyAds* panel = Current())
            panel->showAdsButton();
    if (LobbyADRewardUI* window = OpenRewardWindow())
    {
        window->ResetADsRewardInfoBox();
        window->ResetADsCount();
    }
}

// Besides updating the display, each pass that finds the tap flag set schedules its clearing after
// kTapClearSeconds, which is what lets the button be tapped again after a refusal.
void UILobbyAds::Refresh()
{
    // 1
    if (LobbyADRewardUI* window = OpenRewardWindow())
        window->UpdateADsInitRemainTime();
    // 2
    pf::Button* button = Cloud::PurchaseData::GetAdsButton();
    if (button == nullptr)
    {
        AssertLog::Line(kSource, "Refresh", 198);
        return;
    }
    // 3
    const bool available = Ads().IsAvailableAds();
    // 4
    Ads().UpdateADsInitCycle([](bool) { OnNewServerDay(); });
    // 5
    refreshAdsLimitState(available);
    // 6
    if (available)
    {
        // The label is refreshed while a new cycle or a remaining count is available; with
        // neither, the button goes away until StartAnimation or OnNewServerDay shows it again.
        if (Ads().IsAvailableInitCycle() || Ads().IsAvailableCount())
            refreshAdsLabel();
        else if (button->isVisible())
            hideAdsButton();
    }
    // 7
    if (Cloud::PurchaseData::GetIsAdsButtonClick())
        button->runAction(pf::Sequence::create(
            {pf::Delay::create(kTapClearSeconds),
             pf::Call::create([] { Cloud::PurchaseData::SetIsAdsButtonClick(false); })}));
}

void UILobbyAds::onClickedAdsButton()
{
    // 1
    TownScene* town = Cloud::MapData::GetTownScene();
    UIMediatorTown* mediator = TownScene::mediator;
    // The tap flag is among these checks, so a second tap is ignored while the first is still
    // being handled.
    if (town == nullptr || (mediator != nullptr && mediator->IsMessageOn()) ||
        UtilGUI::IsVisibleReconnectUI(town) || Cloud::PurchaseData::GetIsAdsButtonClick())
        return;
    // 2
    if (UILobbyHUD::MatchmakingGuard())
        return;
    // 3
    auto* noAd = Get<pf::SceneNode>(KEY_NO_AD_MARK);
    // Returns before the tap flag is set, so the notice can be opened again at once.
    if (noAd != nullptr && noAd->isVisible())
    {
        if (NotifyUI* notice = NotifyUI::openUI(town, 0, kNoticeZOrder))
            notice->beginNotify(3.0f, ReferenceManager::Language.GetString(kNoAdText), pf::Rgba8::WHITE);
        return;
    }
    // 4
    Cloud::PurchaseData::SetIsAdsButtonClick(true);
    // 5
    if (Ads().IsAvailableTime())
    {
        town->DEBUGLOG("[TownScene]Request to show ADS", true);
        // The callback is static and holds no panel pointer, so the panel may be destroyed while
        // the answer is pending.
        Ads().RequestAds(&UILobbyAds::OnVerdict);
    }
    else
    {
        // While the waiting time runs, the tap opens the reward window instead of requesting an
        // ad.
        LobbyADRewardUI::openUI(town, 0, LobbyADRewardUI::kRegistZOrder);
    }
}

void UILobbyAds::OnVerdict(bool accepted)
{
    // A refusal leaves the button; the tap flag clears one second after the next refresh.
    if (!accepted)
        return;
    // When the panel is gone or declines to show the ad, the loading popup is closed so it cannot
    // stay over the town.
    UILobbyAds* panel = Current();
    if (panel != nullptr && panel->showVideoAdsFunc())
        return;
    if (TownScene* town = Cloud::MapData::GetTownScene())
        town->CloseLoadingPopup();
}

bool UILobbyAds::showVideoAdsFunc()
{
    // 1
    TownScene* town = Cloud::MapData::GetTownScene();
    // Checked again here because the player may have entered a game or lost the connection between
    // the tap and the answer.
    if (Cloud::MapData::GetGameScene() != nullptr || town == nullptr || UtilGUI::IsVisibleReconnectUI(town))
        return false;
    // 2
    GameSoundMgr::s_inst.Play2D("button.ogg", 1.0f, false, 1.0f, 0.0f);
    // 3: the day's ordinal in the event section, else the reward the player tapped on
    std::uint32_t reward = 0;
    if (Ads().IsEventSection())
    {
        // With 2 lobby ads counted today, the reward number is 3.
        reward = static_cast<std::uint32_t>(Ads().GetTodayLobbyCount() + 1);
    }
    else
    {
        auto* diamond = Get<pf::SceneNode>(KEY_DIAMOND_ICON);
        // A visible diamond gives 1; gold, or a diamond icon that was never created, gives 0.
        reward = diamond != nullptr && diamond->isVisible() ? 1 : 0;
    }
    // 4
    Ads().RequestAds_Cancel([](bool) { Cloud::PurchaseData::SetIsAdsButtonClick(false); });
    // 5
    if (!Ads().ShowAds(reward, town, Korvanta::AdManager::AD_KIND_LOBBY))
        return false;
    // 6
    town->ShowLoadingPopup();
    // Tells OnVerdict to leave the loading popup open, since the ad is now on its way.
    return true;
}
