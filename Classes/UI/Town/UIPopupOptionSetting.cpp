/*
 * Builds the settings popup in code and ties its controls to the client data shared with the rest
 * of the game. Initialize lays out a 600 by 500 background and registers controls under keys; the
 * groups come before the toggles, which measure the slider, and the help popup is set up after
 * both, since it looks controls up by key. A toggle handler flips its field in the client data,
 * redraws the X mark and saves the value. The camera slider changes only memory; the close button
 * saves it and Hide hands it to the town camera.
 */
#include "UI/Town/UIPopupOptionSetting.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Cloud/CameraData.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Network/SystemPacketSend.h"
#include "Ranking/LeagueMatchUtil.h"
#include "Reference/ReferenceManager.h"
#include "Reference/UrlBank.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Help/UIPopupHelpOption.h"
#include "UI/Lobby/UIPopupMenu.h"
#include "UI/Lobby/UIPopupSelectCountry.h"
#include "UI/Town/LobbyKeyUserSettingUI.h"
#include "UI/Town/UIDeveloperCredit.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Device.h"
#include "pf/Prefs.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
using Key = UIPopupOptionSetting::Key;

constexpr const char* kAtlas = "ui_a8.pvr.ccz";
constexpr const char* kFlagAtlas = "basic1_a4.pvr.ccz";
constexpr int kAimAssistEvent = 22;
constexpr int kKorean = 8;
// Highest country code that HasFlag accepts, inclusive.
constexpr int kLastCountry = 182;
// The knob counts from 0 while the shown speed counts from 1, so 99 here stands for a speed of
// 100, or 1.00.
constexpr int kKnobMax = 99;
constexpr unsigned char kUtilityTab = 5;
const pf::Rgba8 kDarkText(pf::Rgb8::TORMO, 255);
const pf::Rect2 kOffMarkRect(542, 70, 63, 65);
const pf::Rect2 kChangeIcon(910, 980, 40, 40);
const pf::Rect2 kRegionIcon(0, 0, 90, 90);

// Dereferences the pointer without a test, so the client data has to exist before the popup is
// built or any handler runs. The reference is to the live object: writes through it are seen by
// its other users at once.
MyClientData& Me()
{
    return *Common::GetMyClientData();
}

void Click()
{
    GameSoundMgr::s_inst.Play2D("button.ogg");
}

// Flushes after each write, so a toggle is handed to storage at the click and does not depend on
// how the popup is later closed.
void StoreBool(const char* key, bool value)
{
    pf::Prefs::Get().SetBool(key, value);
    pf::Prefs::Get().Flush();
}

// Kept apart from the slider handler, so dragging the knob does not flush the preferences at every
// step.
void StoreCameraSpeed()
{
    pf::Prefs::Get().SetFloat("CS", Me().fCameraSpeed);
    pf::Prefs::Get().Flush();
}

std::string Text(int id)
{
    return ReferenceManager::Language.GetString(id);
}

// A basic nine-slice button of the given size, anchored at anchor.
pf::Button* MakeButton(float width, float height, const pf::Float2& anchor, const pf::Float2& at)
{
    pf::Button* button = UtilGUI::GenerateBasicButton();
    button->setScale9Enabled(true);
    button->setContentSize(pf::Extent2(width, height));
    button->setAnchorPoint(anchor);
    button->setPosition(at);
    return button;
}

// The result is in the node's own coordinates, which is what a child's position needs. The node's
// size must be set first; a later resize does not move children already placed.
pf::Float2 Centre(const pf::SceneNode* node)
{
    const pf::Extent2 size = node->getContentSize();
    return pf::Float2(size.width * 0.5f, size.height * 0.5f);
}

// An icon at its button's centre; none when the atlas lacks it.
pf::SceneNode* AddIcon(pf::SceneNode* button, const char* file, const pf::Rect2& rect, float scale)
{
    // The caller gets null when the image cannot be made; AddOffMark accepts that and centres its
    // mark on the button instead.
    pf::ImageNode* icon = pf::ImageNode::create(file, rect);
    if (icon == nullptr)
        return nullptr;
    icon->setScale(scale);
    icon->setPosition(Centre(button));
    button->addChild(icon);
    return icon;
}

// A language text filling a button, in the style of the auto-fire and terms buttons.
pf::SceneNode* AddText(pf::SceneNode* button, int id)
{
    const pf::Extent2 size = button->getContentSize();
    // The text box is 4 units smaller than the button in each direction, leaving a margin of 2 per
    // side; a text too long for it shrinks to fit.
    pf::Label* label = pf::Label::createWithSystemFont(
        Text(id), "Arial", 20.0f, pf::Extent2(size.width - 4, size.height - 4), pf::TextHAlignment::Center,
        pf::TextVAlignment::Center);
    label->setLineSpacing(3.0f);
    label->setAdditionalKerning(2.0f);
    label->setOverflow(pf::Label::Overflow::Shrink);
    label->setTextColor(kDarkText);
    label->setPosition(Centre(button));
    button->addChild(label);
    return label;
}

// The X over a setting's icon, tagged on the button.
void AddOffMark(pf::SceneNode* button, const pf::SceneNode* icon, int tag)
{
    pf::ImageNode* mark = pf::ImageNode::create(kAtlas, kOffMarkRect);
    if (mark == nullptr)
        return;
    mark->setScale(0.8f);
    mark->setPosition(icon != nullptr ? icon->getPosition() : Centre(button));
    // Z-order 1 puts the mark above the icon or text, which was added with the default order. The
    // tag is how OffMark finds it again, so it has to match the one chosen there.
    button->addChild(mark, 1, tag);
}

// Gates only the visibility of the aim-assist button and its mark in Refresh; the stored
// aim-assist choice is left alone when the event is not available.
bool CanShowAimAssist()
{
    return EventMgr::getInstance()
        ->GetPlayerEventState(static_cast<eEVENT_NAME>(kAimAssistEvent))
        .IsState(PlayerEventState::kAvailable);
}

// Accepts 1 to 182. Code 0 and, for example, 183 are refused, and callers then hide the flag
// instead of asking for its atlas cell.
bool HasFlag(unsigned char country)
{
    return country != 0 && country <= kLastCountry;
}

int KnobOf(float speed)
{
    return static_cast<int>(std::lround(speed * 100.0f));
}

void SetNumber(pf::Label* label, int value)
{
    if (label == nullptr)
        return;
    // The longest 32-bit value, minus sign included, takes 11 characters plus the terminator, so
    // 16 bytes are enough for any int.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    label->setString(text);
}

// Without a town mediator the answer is false, so the terms button is not held back by a missing
// town.
bool TownMessageOn()
{
    return TownScene::mediator != nullptr && TownScene::mediator->IsMessageOn();
}

// Without a lobby scene the answer is false, and the help button then works as usual.
bool TitleMessageOn()
{
    const LobbyScene* title = Common::GetLobbyScene();
    return title != nullptr && title->IsMessageOn();
}

} // namespace

void UIPopupOptionSetting::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

// A second call after success returns false before anything is created, so the controls and the
// two child popups are not built twice. The base Initialize runs last, when the registered
// controls are already in place.
bool UIPopupOptionSetting::Initialize()
{
    if (m_bInitialized)
        return false;
    TownScene* town = Cloud::MapData::GetTownScene();
    // The help popup hangs on the town scene, not on this popup, so hiding this popup does not
    // take it along; Hide has to close it explicitly. The credits below are a child of this popup.
    m_pHelp = UIFactory::CreateUI<UIPopupHelpOption>();
    if (m_pHelp != nullptr && town != nullptr)
        town->addChild(m_pHelp, kZHelp, kTagHelp);
    m_pCredits = UIFactory::CreateUI<UIDeveloperCredit>();
    if (m_pCredits != nullptr)
        addChild(m_pCredits, kZCredits);

    const pf::Stage& stage = pf::Stage::Get();
    const pf::Extent2 visible = stage.getVisibleSize();
    pf::NineSliceImage* background = pf::NineSliceImage::create(kAtlas, pf::Rect2(32, 140, 32, 32));
    background->setContentSize(pf::Extent2(600, 500));
    background->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    // Adding the visible origin keeps the window centred in the part of the stage that is really
    // seen, even when that part does not start at 0, 0.
    background->setPosition(stage.getVisibleOrigin() +
                            pf::Float2(visible.width * 0.5f, visible.height * 0.5f));
    addChild(background);
    Register(Key::Background, background);

    // The order matters: BuildToggles reads the slider that BuildGroups registers, and
    // InitHelpPopup needs both the registered buttons and the m_bTerms value set by BuildButtons.
    BuildGroups(background);
    BuildToggles(background);
    BuildButtons(background);

    // The fields do not share one polarity. Music and effects store "off", so true shows the X;
    // auto-fire, auto-reload, aim assist and clan invite store "on" and are negated. The chat
    // filter is a number, and anything but 0 shows the X.
    const MyClientData& me = Me();
    SetOffMark(Key::AutoFireButton, !me.bAutoFire);
    SetOffMark(Key::AutoReloadButton, !me.bAutoReload);
    SetOffMark(Key::AimAssistButton, !me.bAimAssist);
    SetOffMark(Key::BgmButton, me.bMusicOff);
    SetOffMark(Key::SoundEffectButton, me.bEffectOff);
    SetOffMark(Key::ChatButton, me.iChatFilter != 0);
    SetOffMark(Key::ClanInviteButton, !me.bGuildInvite);

    InitHelpPopup();
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

// Creates the four setting groups and registers their controls. Each group is a bare node that
// gathers a setting's parts, so that the help popup can highlight them together. No group is given
// a position, so the coordinates below are effectively those of the background.
void UIPopupOptionSetting::BuildGroups(pf::SceneNode* background)
{
    pf::SceneNode** groups[] = {&m_pNicknameGroup, &m_pCountryGroup, &m_pRegionGroup, &m_pCameraGroup};
    for (pf::SceneNode** group : groups)
    {
        *group = pf::SceneNode::create();
        background->addChild(*group);
    }

    // Nickname: the bar with the filtered name, and the change button at its right end.
    pf::NineSliceImage* bar = pf::NineSliceImage::create(kAtlas, pf::Rect2(0, 35, 114, 35));
    bar->setContentSize(pf::Extent2(280, 40));
    bar->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    bar->setPosition(pf::Float2(300, 380));
    m_pNicknameGroup->addChild(bar);
    Register(Key::NameBar, bar);
    pf::Label* name =
        pf::Label::createWithSystemFont("", "Arial", 20.0f, pf::Extent2(280 * 0.95f, 40 * 0.95f),
                                        pf::TextHAlignment::Left, pf::TextVAlignment::Center);
    name->setTextColor(pf::Rgba8::WHITE);
    name->enableBold();
    // The filter is attached to the label itself, so the nickname that Refresh sets later goes
    // through it without further code there.
    name->setStringFilter(CommonUI::GetStringFilterImpl());
    name->setPosition(Centre(bar));
    // Only the bar is registered under a key; Refresh reaches this label through the bar by its
    // tag, and the region label below works the same way.
    bar->addChild(name, 0, kTagInnerLabel);
    // The bar is 280 wide around x = 300, so it ends at 440; a 55 wide button centred at 412.5
    // ends at 440 too. Changing the bar's width means changing this sum.
    pf::Button* nickname = MakeButton(55, 50, pf::Float2(0.5f, 0.5f), pf::Float2(300 + 140 - 27.5f, 380));
    nickname->setTag(1);
    AddIcon(nickname, kAtlas, kChangeIcon, 0.6f);
    nickname->addClickEventListener([this](pf::SceneNode* s) { OnClickedChangeButton_Nickname(s); });
    m_pNicknameGroup->addChild(nickname);
    Register(Key::NicknameButton, nickname);

    // Country: the flag and its change button one flag width to the right.
    const unsigned char country = Me().btCountry;
    // A code without a flag borrows the cell of country 1, because the sprite still needs a real
    // size to place the change button beside it; setVisible then hides the borrowed picture.
    pf::ImageNode* flag =
        pf::ImageNode::create(kFlagAtlas, UtilGUI::GetFlagRect(HasFlag(country) ? country : 1));
    flag->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    flag->setPosition(pf::Float2(150, 460));
    flag->setVisible(HasFlag(country));
    m_pCountryGroup->addChild(flag);
    Register(Key::CountryFlag, flag);
    pf::Button* countryButton =
        MakeButton(55, 50, pf::Float2(0.5f, 0.5f), pf::Float2(150 + flag->getContentSize().width, 460));
    countryButton->setTag(11);
    AddIcon(countryButton, kAtlas, kChangeIcon, 0.6f);
    countryButton->addClickEventListener([this](pf::SceneNode* s) { OnClickedChangeButton_Country(s); });
    m_pCountryGroup->addChild(countryButton);
    Register(Key::CountryButton, countryButton);

    // League region: the panel with the region's name and the change button after it.
    pf::NineSliceImage* panel = pf::NineSliceImage::create(kAtlas, pf::Rect2(0, 70, 114, 35));
    panel->setContentSize(pf::Extent2(150, 40));
    panel->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    panel->setPosition(pf::Float2(270, 460));
    m_pRegionGroup->addChild(panel);
    Register(Key::RegionPanel, panel);
    // The word "region" is only a placeholder until Refresh writes the translated region name.
    pf::Label* region =
        pf::Label::createWithSystemFont("region", "Arial", 16.0f, pf::Extent2(150, 40),
                                        pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    region->setTextColor(kDarkText);
    region->setPosition(Centre(panel) + pf::Float2(5, 0));
    panel->addChild(region, 0, kTagInnerLabel);
    // The globe is decoration: when its picture cannot be created, the panel is left without it
    // and nothing else depends on it.
    if (pf::ImageNode* globe = pf::ImageNode::create("ui4_a8.pvr.ccz", kRegionIcon))
    {
        globe->setScale(0.5f);
        globe->setPosition(pf::Float2(1, 20));
        panel->addChild(globe);
    }
    // The panel is anchored on its left edge at 270 and ends at 420; starting the button at 417
    // makes the two overlap by 3 and leaves no gap.
    pf::Button* regionButton = MakeButton(55, 50, pf::Float2(0.0f, 0.5f), pf::Float2(270 + 150 - 3, 460));
    AddIcon(regionButton, kAtlas, kChangeIcon, 0.6f);
    regionButton->addClickEventListener([this](pf::SceneNode* s)
                                        { OnClickedChangeButton_StarLeagueRegion(s); });
    m_pRegionGroup->addChild(regionButton);
    Register(Key::RegionButton, regionButton);

    // Camera: the speed slider (knob 0-99 for speeds 0.01-1.00), its icon and its value.
    pf::ValueSlider* slider = pf::ValueSlider::create();
    slider->loadBarTexture("slider_bg_a8.pvr.ccz");
    slider->loadSlidBallTextures("controller_n_a8.pvr.ccz", "controller_o_a8.pvr.ccz");
    slider->loadProgressBarTexture("slider_bar_a8.pvr.ccz");
    slider->setScale9Enabled(true);
    slider->setCapInsets(pf::Rect2(0, 0, 0, 0));
    slider->setContentSize(pf::Extent2(250, 22));
    slider->setMaxPercent(kKnobMax);
    slider->setAnchorPoint(pf::Float2(0.5f, 0.0f));
    // Centred at x = 220 with a width of 250, the slider runs from 95 to 345. Its bottom edge sits
    // at y = 185, because the vertical anchor is 0; BuildToggles derives its row from these
    // numbers.
    slider->setPosition(pf::Float2(300 - 80, 185));
    slider->addEventListener([this](pf::SceneNode* s, pf::ValueSlider::EventType type)
                             { OnClickedCameraRotationSpeedSlider(s, static_cast<int>(type)); });
    m_pCameraGroup->addChild(slider);
    Register(Key::CameraSpeedSlider, slider);
    pf::ImageNode* icon = pf::ImageNode::create(kAtlas, pf::Rect2(830, 660, 50, 50));
    icon->setPosition(slider->getPosition() - pf::Float2(155, 0));
    m_pCameraGroup->addChild(icon);
    Register(Key::CameraSpeedIcon, icon);
    pf::Label* value =
        pf::Label::createWithTTF("", "fonts/ArchivoBlack-Regular.ttf", 15.0f, pf::Extent2::ZERO,
                                 pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    // Falls back to a system font when the font file cannot be loaded, so the number is still
    // shown; the styling below then applies to whichever label was made.
    if (value == nullptr)
        value = pf::Label::createWithSystemFont("", "Arial", 15.0f, pf::Extent2::ZERO,
                                                pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    value->setTextColor(kDarkText);
    value->setAnchorPoint(pf::Float2(0.5f, 1.0f));
    // The number hangs under the icon: with a height of 50 at scale 1 around y = 185 the icon ends
    // at 160, and the label's top goes to 155.
    const float iconBottom = icon->getPositionY() - icon->getContentSize().height * icon->getScaleY() * 0.5f;
    value->setPosition(pf::Float2(icon->getPositionX(), iconBottom - 5));
    // A speed that rounds to 0 is shown as 1, the lowest number the slider can produce.
    SetNumber(value, std::max(1, KnobOf(Me().fCameraSpeed)));
    m_pCameraGroup->addChild(value);
    Register(Key::CameraSpeedLabel, value);
}

// Places the auto-fire, auto-reload and aim-assist buttons relative to the camera slider and the
// other buttons in a row along the bottom. The slider is used without a null test, so it has to be
// registered before this runs.
void UIPopupOptionSetting::BuildToggles(pf::SceneNode* background)
{
    const auto* slider = Get<pf::ValueSlider>(Key::CameraSpeedSlider);
    // The vertical middle of the slider: 185 + 22 / 2 = 196. The horizontal anchor is the centre,
    // so half the width is added below to get the right end, 220 + 125 = 345.
    const float row = slider->getPositionY() + slider->getContentSize().height * 0.5f;
    const float sliderRight = slider->getPositionX() + slider->getContentSize().width * 0.5f;

    // Starts 30 right of the slider, at 375, and ends at 495. The auto-reload button follows after
    // a gap of 10, from 505 to 580, still inside the 600 wide background.
    pf::Button* autoFire = MakeButton(120, 70, pf::Float2(0.0f, 0.5f), pf::Float2(sliderRight + 30, row));
    AddOffMark(autoFire, AddText(autoFire, 49), kTagOffMark);
    autoFire->addClickEventListener([this](pf::SceneNode* s) { OnClickedAutoFireButton(s); });
    background->addChild(autoFire);
    Register(Key::AutoFireButton, autoFire);

    const float reloadLeft = autoFire->getPositionX() + 120 + 10;
    pf::Button* reload = MakeButton(75, 70, pf::Float2(0.0f, 0.5f), pf::Float2(reloadLeft, row));
    AddOffMark(reload, AddIcon(reload, kAtlas, pf::Rect2(575, 330, 35, 40), 1.0f), kTagAutoReloadOffMark);
    reload->addClickEventListener([this](pf::SceneNode* s) { OnClickedAutoReloadButton(s); });
    background->addChild(reload);
    Register(Key::AutoReloadButton, reload);

    // Sits above the auto-reload button on the same centre line, x = 542.5. That button is 70 high
    // around 196 and so ends at 231; 10 more puts the bottom of this one at 241.
    pf::Button* aim =
        MakeButton(75, 70, pf::Float2(0.5f, 0.0f), pf::Float2(reloadLeft + 37.5f, row + 35 + 10));
    AddOffMark(aim, AddIcon(aim, "ui6_a8.pvr.ccz", pf::Rect2(290, 430, 130, 120), 0.4f),
               kTagAimAssistOffMark);
    aim->addClickEventListener([this](pf::SceneNode* s) { OnClickedToggle_EventAimAssist(s); });
    background->addChild(aim);
    Register(Key::AimAssistButton, aim);

    using Handler = void (UIPopupOptionSetting::*)(pf::SceneNode*);
    // One row per bottom button: its left edge, icon and handler, and whether it gets an X mark.
    // The UI position button has none, since it opens an editor and has no on or off state. A new
    // row also needs its own key, and a place in the help lists if help should cover it.
    const struct
    {
        Key key;
        float x;
        pf::Rect2 icon;
        float scale;
        Handler handler;
        bool mark;
    } bottom[] = {
        {Key::UIPositionButton, 20, pf::Rect2(190, 620, 40, 40), 0.9f,
         &UIPopupOptionSetting::OnClickedChangeButton_UIPosition, false},
        {Key::BgmButton, 110, pf::Rect2(470, 0, 42, 60), 0.7f, &UIPopupOptionSetting::OnClickedBgmButton,
         true},
        {Key::SoundEffectButton, 190, pf::Rect2(512, 0, 53, 60), 0.7f,
         &UIPopupOptionSetting::OnClickedSoundEffectButton, true},
        {Key::ChatButton, 280, pf::Rect2(441, 105, 47, 35), 0.8f,
         &UIPopupOptionSetting::OnClickedToggle_ChattingFilter, true},
        {Key::ClanInviteButton, 360, pf::Rect2(60, 920, 60, 60), 0.7f,
         &UIPopupOptionSetting::OnClickedToggle_EnableClanInvite, true},
    };
    for (const auto& entry : bottom)
    {
        pf::Button* button = MakeButton(75, 70, pf::Float2(0.0f, 0.0f), pf::Float2(entry.x, 20));
        pf::SceneNode* icon = AddIcon(button, kAtlas, entry.icon, entry.scale);
        if (entry.mark)
            AddOffMark(button, icon, kTagOffMark);
        // The handler is copied into a local that the lambda takes by value. Capturing the table
        // entry by reference would leave the click with a dangling reference, because the table is
        // gone once this function returns.
        const Handler handler = entry.handler;
        button->addClickEventListener([this, handler](pf::SceneNode* s) { (this->*handler)(s); });
        background->addChild(button);
        Register(entry.key, button);
    }
}

// Adds the buttons that open something or close the popup, plus the logout button from
// OptionDecorator. Close and help are not registered, so Get cannot find them and the help lists
// leave them out.
void UIPopupOptionSetting::BuildButtons(pf::SceneNode* background)
{
    pf::Button* credits = MakeButton(75, 70, pf::Float2(1.0f, 0.0f), pf::Float2(600 - 20, 20));
    AddIcon(credits, kAtlas, pf::Rect2(566, 8, 42, 42), 0.9f);
    credits->addClickEventListener([this](pf::SceneNode* s) { OnClickedDeveloperCreditButton(s); });
    background->addChild(credits);
    Register(Key::CreditsButton, credits);

    pf::Button* close = MakeButton(75, 70, pf::Float2(1.0f, 1.0f), pf::Float2(600 - 10, 500 - 10));
    AddIcon(close, kAtlas, pf::Rect2(708, 60, 32, 32), 0.9f);
    close->addClickEventListener([this](pf::SceneNode* s) { OnClickedCloseButton(s); });
    background->addChild(close);
    pf::Button* help = MakeButton(75, 70, pf::Float2(0.0f, 1.0f), pf::Float2(10, 500 - 10));
    AddIcon(help, kAtlas, pf::Rect2(800, 0, 35, 50), 0.8f);
    help->addClickEventListener([this](pf::SceneNode* s) { OnClickedHelpGuideButton(s); });
    background->addChild(help);

    OptionDecorator::AddLogoutButton(background);

    // Kept in a member because InitHelpPopup must make the same choice: the terms button is
    // registered only when this is true, and looking it up otherwise would find nothing.
    m_bTerms = pf::DeviceInfo::Get().Language() == kKorean;
    if (m_bTerms)
    {
        pf::Button* terms = MakeButton(75, 70, pf::Float2(0.0f, 1.0f), pf::Float2(10, 500 - 170));
        AddText(terms, 371);
        terms->addClickEventListener([this](pf::SceneNode* s) { ClickClauseButton(s); });
        background->addChild(terms);
        Register(Key::TermsButton, terms);
    }
}

// Tells the help popup which nodes to highlight, in what order, and which widgets to disable while
// it is open. The groups are highlighted whole, but the disable list takes the clickable control
// inside each one.
void UIPopupOptionSetting::InitHelpPopup()
{
    if (m_pHelp == nullptr)
        return;
    m_pHelp->DependsOn(this);
    auto* autoFire = Get<pf::Widget>(Key::AutoFireButton);
    auto* reload = Get<pf::Widget>(Key::AutoReloadButton);
    auto* position = Get<pf::Widget>(Key::UIPositionButton);
    auto* music = Get<pf::Widget>(Key::BgmButton);
    auto* effects = Get<pf::Widget>(Key::SoundEffectButton);
    auto* chat = Get<pf::Widget>(Key::ChatButton);
    auto* invite = Get<pf::Widget>(Key::ClanInviteButton);
    auto* credits = Get<pf::Widget>(Key::CreditsButton);
    auto* terms = m_bTerms ? Get<pf::Widget>(Key::TermsButton) : nullptr;
    auto* country = Get<pf::Widget>(Key::CountryButton);
    auto* nickname = Get<pf::Widget>(Key::NicknameButton);
    auto* region = Get<pf::Widget>(Key::RegionButton);
    auto* slider = Get<pf::Widget>(Key::CameraSpeedSlider);
    if (m_bTerms)
    {
        // The leading number counts the nodes after it: 13 with the terms button, 12 without.
        // Adding or removing a button means changing the number and the list together, in both
        // calls of both branches.
        m_pHelp->SetupHighlightNodesInOrder(13, m_pCountryGroup, m_pRegionGroup, m_pNicknameGroup,
                                            m_pCameraGroup, autoFire, reload, position, music, effects, chat,
                                            invite, terms, credits);
        m_pHelp->SetupDisableWidgetsWhileOpen(13, country, nickname, region, slider, autoFire, reload,
                                              position, music, effects, chat, invite, terms, credits);
    }
    else
    {
        m_pHelp->SetupHighlightNodesInOrder(12, m_pCountryGroup, m_pRegionGroup, m_pNicknameGroup,
                                            m_pCameraGroup, autoFire, reload, position, music, effects, chat,
                                            invite, credits);
        m_pHelp->SetupDisableWidgetsWhileOpen(12, country, nickname, region, slider, autoFire, reload,
                                              position, music, effects, chat, invite, credits);
    }
}

// Finds a button's X mark through its tag. Auto-reload and aim assist carry tags of their own and
// the other buttons share kTagOffMark; this choice has to mirror the tags passed when the marks
// were built. An unregistered button gives null.
pf::SceneNode* UIPopupOptionSetting::OffMark(Key button) const
{
    const auto* node = Get<pf::SceneNode>(button);
    if (node == nullptr)
        return nullptr;
    const int tag = button == Key::AutoReloadButton  ? kTagAutoReloadOffMark
                    : button == Key::AimAssistButton ? kTagAimAssistOffMark
                                                     : kTagOffMark;
    return node->getChildByTag(tag);
}

// Does nothing when the button or its mark is missing, so callers need not know whether the
// picture could be created.
void UIPopupOptionSetting::SetOffMark(Key button, bool visible)
{
    if (pf::SceneNode* mark = OffMark(button))
        mark->setVisible(visible);
}

// Copies the current client data into the controls, which picks up values changed elsewhere since
// the popup was built. The country flag is not touched here; RefreshCountry handles it separately.
void UIPopupOptionSetting::Refresh()
{
    MyClientData& me = Me();
    if (auto* bar = Get<pf::SceneNode>(Key::NameBar))
        if (auto* name = dynamic_cast<pf::Label*>(bar->getChildByTag(kTagInnerLabel)))
            name->setString(me.szNickname);
    SetOffMark(Key::BgmButton, me.bMusicOff);
    SetOffMark(Key::SoundEffectButton, me.bEffectOff);
    SetOffMark(Key::ChatButton, me.iChatFilter != 0);

    const int speed = KnobOf(me.fCameraSpeed);
    // The position is one less than the number: a speed of 0.50 gives 50, the knob goes to 49, and
    // the slider handler turns 49 back into 0.50.
    if (auto* slider = Get<pf::ValueSlider>(Key::CameraSpeedSlider))
        slider->setPercent(speed - 1);
    SetNumber(Get<pf::Label>(Key::CameraSpeedLabel), speed);

    SetOffMark(Key::AutoFireButton, !me.bAutoFire);
    SetOffMark(Key::AutoReloadButton, !me.bAutoReload);

    if (auto* panel = Get<pf::SceneNode>(Key::RegionPanel))
        if (auto* region = dynamic_cast<pf::Label*>(panel->getChildByTag(kTagInnerLabel)))
            region->setString(LeagueMatchUtil::RegionToLanguage(me.btStarRegion));
    if (auto* button = Get<pf::SceneNode>(Key::RegionButton))
        button->setVisible(true);

    // Checked at every refresh, so the button appears or disappears with the event's state. While
    // it is unavailable the mark is switched off as well, whatever the stored choice is.
    const bool aimAssist = CanShowAimAssist();
    if (auto* button = Get<pf::SceneNode>(Key::AimAssistButton))
        button->setVisible(aimAssist);
    SetOffMark(Key::AimAssistButton, aimAssist && !me.bAimAssist);
}

void UIPopupOptionSetting::RefreshCountry()
{
    auto* flag = Get<pf::ImageNode>(Key::CountryFlag);
    if (flag == nullptr)
        return;
    const unsigned char country = Me().btCountry;
    // Code 0 (a fresh install) and codes past the table have no cell in the atlas.
    flag->setVisible(HasFlag(country));
    if (HasFlag(country))
        flag->setTextureRect(UtilGUI::GetFlagRect(country));
}

// Passes the speed to the camera only when a town exists. The help popup is closed before the base
// hides this one, as it would otherwise stay open over the town.
void UIPopupOptionSetting::Hide()
{
    if (Cloud::MapData::GetTownScene() != nullptr)
        Cloud::CameraData::SetCameraSpeed(Me().fCameraSpeed);
    if (m_pHelp != nullptr && m_pHelp->IsDisplayed())
        m_pHelp->Hide();
    IUIPopupBase::Hide();
}

void UIPopupOptionSetting::OnClickedAutoFireButton(pf::SceneNode*)
{
    MyClientData& me = Me();
    me.bAutoFire = !me.bAutoFire;
    SetOffMark(Key::AutoFireButton, !me.bAutoFire);
    StoreBool("AF", me.bAutoFire);
    Click();
}

void UIPopupOptionSetting::OnClickedAutoReloadButton(pf::SceneNode*)
{
    MyClientData& me = Me();
    me.bAutoReload = !me.bAutoReload;
    SetOffMark(Key::AutoReloadButton, !me.bAutoReload);
    StoreBool("AR", me.bAutoReload);
    Click();
}

void UIPopupOptionSetting::OnClickedToggle_EventAimAssist(pf::SceneNode*)
{
    // The town keeps the choice to itself; the battle's options tell the server.
    MyClientData& me = Me();
    me.bAimAssist = !me.bAimAssist;
    SetOffMark(Key::AimAssistButton, !me.bAimAssist);
    StoreBool("AAS", me.bAimAssist);
    Click();
}

// The field means "off", so the flipped value goes to the mark and to the preferences without
// negation.
void UIPopupOptionSetting::OnClickedSoundEffectButton(pf::SceneNode*)
{
    MyClientData& me = Me();
    me.bEffectOff = !me.bEffectOff;
    // After the switch, so only turning effects on is heard.
    Click();
    SetOffMark(Key::SoundEffectButton, me.bEffectOff);
    StoreBool("SS", me.bEffectOff);
}

void UIPopupOptionSetting::OnClickedBgmButton(pf::SceneNode*)
{
    MyClientData& me = Me();
    me.bMusicOff = !me.bMusicOff;
    SetOffMark(Key::BgmButton, me.bMusicOff);
    StoreBool("SB", me.bMusicOff);
    Click();
    // Turning music back on starts a track from scratch, chosen by place: the park track when a
    // town scene exists, the intro track otherwise.
    if (me.bMusicOff)
        GameSoundMgr::s_inst.StopBGM();
    else
        GameSoundMgr::s_inst.PlayBGM(
            Cloud::MapData::GetTownScene() != nullptr ? "BGM_Park01.ogg" : "intro.mp3", true);
}

void UIPopupOptionSetting::OnClickedToggle_ChattingFilter(pf::SceneNode*)
{
    MyClientData& me = Me();
    // Any value other than 1 becomes 1, and 1 becomes 0, so the first click on an unfiltered chat
    // (0) turns the filter on and the next turns it off.
    me.iChatFilter = me.iChatFilter == 1 ? 0 : 1;
    SetOffMark(Key::ChatButton, me.iChatFilter == 1);
    pf::Prefs::Get().SetInt("CHFT", me.iChatFilter);
    pf::Prefs::Get().Flush();
    // The town HUD is told at once through an event; without a mediator the new value is only
    // stored.
    if (TownScene::mediator != nullptr)
        UIEvent::Notify(Cloud::MapData::GetTownScene(), TownScene::mediator, TownHUDEvent::ChatSettingChanged,
                        {});
    Click();
}

void UIPopupOptionSetting::OnClickedToggle_EnableClanInvite(pf::SceneNode*)
{
    MyClientData& me = Me();
    me.bGuildInvite = !me.bGuildInvite;
    SetOffMark(Key::ClanInviteButton, !me.bGuildInvite);
    StoreBool("GI", me.bGuildInvite);
    Click();
}

// Reacts to value changes only; the slider's other events are ignored. Positions 0 to 99 become
// speeds 0.01 to 1.00, so the speed cannot reach zero. The value goes to memory and to the number
// beside the slider, while the camera itself gets it in Hide.
void UIPopupOptionSetting::OnClickedCameraRotationSpeedSlider(pf::SceneNode* sender, int event)
{
    auto* slider = dynamic_cast<pf::ValueSlider*>(sender);
    if (slider == nullptr || event != static_cast<int>(pf::ValueSlider::EventType::PercentageChanged))
        return;
    const int percent = slider->getPercent();
    Me().fCameraSpeed = static_cast<float>(percent + 1) * 0.01f;
    SetNumber(Get<pf::Label>(Key::CameraSpeedLabel), percent + 1);
}

void UIPopupOptionSetting::OnClickedCloseButton(pf::SceneNode*)
{
    Click();
    StoreCameraSpeed();
    Hide();
}

// Hides the settings before opening the shop, so the two are not stacked. Without a town mediator
// the popup still closes, but no shop opens.
void UIPopupOptionSetting::OnClickedChangeButton_Nickname(pf::SceneNode*)
{
    Click();
    Hide();
    if (UIMediatorTown* mediator = TownScene::mediator)
    {
        mediator->ShowHUD();
        mediator->ShowCashShop(static_cast<ChargeIndex>(kUtilityTab));
    }
    Cloud::GUIData::SetSelectedChargeIndex(0);
}

// The settings are hidden first, even when no town or country list is found. The list is not
// created here: it has to be in the town already under its tag, and a child of another type is
// ignored.
void UIPopupOptionSetting::OnClickedChangeButton_Country(pf::SceneNode*)
{
    GameSoundMgr::s_inst.Play2D("popup01.ogg");
    Hide();
    TownScene* town = Cloud::MapData::GetTownScene();
    if (town == nullptr)
        return;
    if (auto* list = dynamic_cast<UIPopupSelectCountry*>(town->getChildByTag(kTagCountryList)))
        list->ShowSelectCountryPopup(UIPopupSelectCountry::CallerType::OptionSetting, kZCountryList);
}

void UIPopupOptionSetting::OnClickedChangeButton_StarLeagueRegion(pf::SceneNode*)
{
    MyClientData& me = Me();
    // Region 0 ends the click silently, with neither a sound nor an alert.
    if (me.btStarRegion == 0)
        return;
    Click();
    CommonScene* town = Cloud::MapData::GetTownScene();
    if (LeagueMatchUtil::CanChangeRegion(me))
    {
        AlertPopupUI::Confirm_param confirm;
        confirm.text = Text(281);
        confirm.image = pf::ImageNode::create("ui4_a8.pvr.ccz", pf::Rect2(730, 30, 60, 60));
        // Runs later, when the player confirms, and uses this popup through the captured pointer,
        // so the popup has to outlive the alert. The null sender is fine because the close handler
        // ignores its argument; going through that handler also saves the camera speed. The region
        // list is requested only when a lobby scene is there to show the loading popup.
        confirm.okCallback = [this](pf::RefCounted*)
        {
            OnClickedCloseButton(nullptr);
            if (LobbyScene* title = Common::GetLobbyScene())
            {
                title->ShowLoadingPopup();
                SystemPacketSend::RequestLeagueMatchRegionList();
            }
        };
        AlertPopupUI::openUI(town, confirm, 0, kZAlert);
        return;
    }
    // Reached when the region may not be changed now; this alert only informs and has no confirm
    // callback.
    AlertPopupUI::Alert_param alert;
    alert.text = Text(280);
    alert.image = pf::ImageNode::create("ui4_a8.pvr.ccz", pf::Rect2(790, 30, 60, 60));
    AlertPopupUI::openUI(town, alert, 0, kZAlert);
}

// Opens the key layout editor in the town while this popup stays displayed; without a town only
// the click is heard.
void UIPopupOptionSetting::OnClickedChangeButton_UIPosition(pf::SceneNode*)
{
    Click();
    TownScene* town = Cloud::MapData::GetTownScene();
    if (town == nullptr)
        return;
    if (LobbyKeyUserSettingUI* editor = LobbyKeyUserSettingUI::create(town))
        editor->openUISelf(town, 0, LobbyKeyUserSettingUI::kRegistZOrder);
}

void UIPopupOptionSetting::OnClickedDeveloperCreditButton(pf::SceneNode*)
{
    Click();
    if (m_pCredits != nullptr)
        m_pCredits->Show(true);
    TownScene* town = Cloud::MapData::GetTownScene();
    if (town == nullptr)
        return;
    auto* editor =
        dynamic_cast<LobbyKeyUserSettingUI*>(town->getChildByTag(LobbyKeyUserSettingUI::kRegistTag));
    // An editor left open by the UI position button is closed when the credits are shown. It is
    // looked up by tag in the town, so this also works when this popup holds no pointer to it.
    if (editor != nullptr && editor->isOpenedFlag())
        editor->closeUISelf(town);
}

void UIPopupOptionSetting::OnClickedHelpGuideButton(pf::SceneNode*)
{
    // Tested before the sound, so a blocked click gives no feedback at all; the terms button
    // follows the same order.
    if (TitleMessageOn())
        return;
    Click();
    if (m_pHelp != nullptr)
        m_pHelp->Show(true);
}

void UIPopupOptionSetting::ClickClauseButton(pf::SceneNode*)
{
    if (TownMessageOn())
        return;
    Click();
    const std::string link = UrlBank::m_Inst.GetCountryClause(pf::DeviceInfo::Get().Language());
    // An empty link means there is nothing to open for this language, and the click then ends with
    // just its sound.
    if (!link.empty())
        pf::Web::Get().OpenUrl(link);
}
