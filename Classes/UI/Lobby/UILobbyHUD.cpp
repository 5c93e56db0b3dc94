/*
 * Builds and runs the main HUD of the town. Initialize runs once: it looks up the layout's widgets
 * by name, wires their handlers, and adds the child panels and the nodes made in code. Refresh and
 * the smaller refresh methods then bring those nodes into line with the account record, the saved
 * settings and the event states. Most button handlers pass MatchmakingGuard first and then ask the
 * town's mediator for a window, the town itself or the server. The chat nodes and joystick sprites
 * are shared through the Cloud classes, so their pointers must be cleared when the HUD dies.
 */
#include "UI/Lobby/UILobbyHUD.h"

#include "BuildSettings.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Cloud/PurchaseData.h"
#include "Cloud/ScreenNodes.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Events/EventMgr.h"
#include "Events/PassMgr.h"
#include "Guide/GuideSystem.h"
#include "Network/ServerListMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "System/InteractionSystem.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "Town/TownToyObject.h"
#include "UI/Events/DailyGiftEventPopupUI.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Help/TownHUDHelpPopupUI.h"
#include "UI/Lobby/UILobbyAds.h"
#include "UI/Lobby/UILobbyUserProfile.h"
#include "UI/Lobby/UIPopupChannelList.h"
#include "UI/Social/UIPopupCommunicationBox.h"
#include "UI/Town/UITownBanner.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
using Tag = UITag::Town;
using TouchType = pf::Widget::TouchEventType;

// One town HUD at a time: the toy list state is the module's.
bool s_bToyListOpen = false;
// The height the up/down button takes while the list is open. InitToyList measures it, so it is 0
// until then.
float s_fToyListOpenHeight = 0.0f;

constexpr int kLeagueSettingRoomTag = 62;
constexpr int kChatViewTag = 1013;
constexpr int kToyNodeTag = 2004;
// Tags of the HUD's own repeating actions, so that a restart replaces them.
constexpr int kShopIconSwapAction = 0x4855;
constexpr int kNewIconPulseAction = 0x4856;
constexpr eEVENT_NAME kEventCommunicationOff = static_cast<eEVENT_NAME>(200);

// Takes a plain number, so callers can pass ids such as 0, 17 or 22 without a cast. Only
// kAvailable counts as ready; in any other state the event's button or icon stays off.
bool EventReady(int event)
{
    return EventMgr::getInstance()
        ->GetPlayerEventState(static_cast<eEVENT_NAME>(event))
        .IsState(PlayerEventState::kAvailable);
}

void Sound(const char* file)
{
    GameSoundMgr::s_inst.Play2D(file);
}

std::string AddressText(std::uint32_t address)
{
    char text[32];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", (address >> 24) & 0xFF, (address >> 16) & 0xFF,
                  (address >> 8) & 0xFF, address & 0xFF);
    return text;
}

// Accepts null, so callers can hand over a lookup result or a shared pointer without testing it
// first.
void SetShown(pf::SceneNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

void SetTouch(pf::Widget* widget, bool on)
{
    if (widget)
        widget->setTouchEnabled(on);
}

bool CommunicationOff()
{
    return EventMgr::getInstance()->IsOpen(kEventCommunicationOff);
}

// The saved chat point. The chat layer sits exactly on it and the chat buttons are offset from it,
// so InitChat and RefreshUserSettingUI both start here.
pf::Float2 ChatPosition()
{
    const stKeyUserSetting& chat = Common::GetMyClientData()->stChatInfoChange;
    return {chat.fX, chat.fY};
}

// The town for a completed touch of a town button; a touch that begins switches on the button's
// per-frame update. None without a town or for any other phase.
TownScene* EndedTownTouch(pf::SceneNode* sender, pf::Widget::TouchEventType type)
{
    TownScene* town = Cloud::MapData::GetTownScene();
    if (!town)
        return nullptr;
    if (type == pf::Widget::TouchEventType::Began && sender)
        sender->scheduleUpdate();
    return type == pf::Widget::TouchEventType::Ended ? town : nullptr;
}

// The local player's model node, when the local player has one.
pf::SceneNode* MyModel()
{
    UserInfor* me = UserInfoManager::MyClient;
    return me ? me->pCharModel : nullptr;
}
} // namespace

UILobbyHUD::~UILobbyHUD()
{
    // Gives back the reference that BuildAttention took with retain().
    if (m_pMenuAttention)
        m_pMenuAttention->release();
    if (m_pPassAttention)
        m_pPassAttention->release();
    // The shared pointers to this HUD's nodes (chat, joystick, ads button) would outlive them.
    Cloud::ForgetNodesOf(this);
}

// True means that the click is used up: a league or bomb mode wait is on display, its icon has
// been told to shake, and the caller must stop. Without a town or a mediator the answer is false,
// so callers still need their own null checks before using either.
bool UILobbyHUD::MatchmakingGuard()
{
    TownScene* town = Cloud::MapData::GetTownScene();
    UIMediatorTown* mediator = TownScene::mediator;
    if (!town || !mediator)
        return false;
    // The league wait is tested first, so if both waits were displayed only the league icon would
    // shake.
    if (mediator->IsDisplayed(Tag::UILeagueMatchWaiting))
    {
        UIEvent::Notify(town, mediator, LeagueMatchEvent::ShakeLeagueWaitingIcon, {});
        return true;
    }
    if (mediator->IsDisplayed(Tag::UIBombModeWaiting))
    {
        UIEvent::Notify(town, mediator, BombModeWaitingEvent::ShakeBombWaitingIcon, {});
        return true;
    }
    return false;
}

bool UILobbyHUD::IsToyListOpen()
{
    return s_bToyListOpen;
}

bool UILobbyHUD::Initialize()
{
    // A second call must not get past this point, or the child panels and handlers would be added
    // again.
    if (m_bInitialized)
        return false;
    // 1
    m_pPingLabel = Get<pf::Label>("PingLabel");
    m_pUserProfile = UIFactory::CreateUI<UILobbyUserProfile>();
    if (m_pUserProfile)
        addChild(m_pUserProfile);
    m_pLobbyAds = UIFactory::CreateUI<UILobbyAds>();
    if (m_pLobbyAds)
        addChild(m_pLobbyAds);
    // 2
    if (auto* play = Get<pf::Button>("PlayButton"))
        play->addClickEventListener([this](pf::SceneNode*) { ClickPlay(); });
    InitShopButton();
    // 3
    if (auto* exitButton = Get<pf::Button>("ExitButton"))
        exitButton->addClickEventListener([this](pf::SceneNode*) { ClickExit(); });
    if (auto* jump = Get<pf::Button>("JumpButton"))
        jump->addTouchEventListener([this](pf::SceneNode* s, TouchType t) { TouchJump(s, t); });
    // InitChat has to come before InitChatInput, which takes its height and position from the chat
    // button that InitChat stores in Cloud::InputData.
    InitChat();
    InitChatInput();
    // 4
    if (auto* menu = Get<pf::Button>("MenuButton"))
    {
        menu->addClickEventListener([this](pf::SceneNode*) { ClickMenu(); });
        // The resting place is read before any shake has run. RefreshMenuMark puts the button back
        // here when it stops a shake that may be in mid-swing.
        m_menuHome = menu->getPosition();
        m_pMenuAttention = BuildAttention(m_menuHome);
        menu->setUserData(m_pMenuAttention);
    }
    if (auto* hero = Get<pf::Button>("HeroButton"))
        hero->addClickEventListener([this](pf::SceneNode*) { ClickHero(); });
    if (auto* pass = Get<pf::Button>("PassButton"))
    {
        m_passHome = pass->getPosition();
        m_pPassAttention = BuildAttention(m_passHome);
        // RefreshPassMark compares this user data with m_pPassAttention and leaves the button
        // alone when the two differ.
        pass->setUserData(m_pPassAttention);
        pass->addClickEventListener([this](pf::SceneNode*) { ClickPass(); });
    }
    if (auto* equip = Get<pf::Button>("HUDEquipButton"))
        equip->addClickEventListener([this](pf::SceneNode*) { ClickEquip(); });
    // 5
    InitToyList();
    InitJoystick();
    // While this event is open, both the communication button and the pass button are hidden.
    if (CommunicationOff())
    {
        SetShown(Get<pf::SceneNode>("CommunicationButton"), false);
        SetShown(Get<pf::SceneNode>("PassButton"), false);
    }
    // 6
    InitTownNumber();
    m_pServerLabel = Get<pf::Label>("ServerName");
    if (m_pServerLabel)
        m_pServerLabel->setString(ServerLabelText());
    // 7
    if (auto* daily = Get<pf::Button>("DailyEventButton"))
    {
        // Shown only if event 17 is available at this moment; OnSelfMode and OffSelfMode ask again
        // later.
        daily->setVisible(EventReady(17));
        daily->addClickEventListener([this](pf::SceneNode*) { ClickDailyGift(); });
    }
    if (auto* box = Get<pf::Button>("RandomBoxButton"))
    {
        box->setVisible(EventReady(0));
        box->addClickEventListener([this](pf::SceneNode*) { ClickRandomBox(); });
    }
    // 8
    StartNewIconPulse();
    // 9
    m_pBanner = UIFactory::CreateUI<UITownBanner>();
    if (m_pBanner)
        addChild(m_pBanner);
    // 10
    InitHelpOverlay();
    // 11
    InitEventModeButton();
    // 12
    m_bInitialized = true;
    // The flag just set also lets RefreshExpBoosterEvent notify the town; before that it only
    // updates its icon and label.
    return true;
}

// Makes an endless sideways shake around one resting place. For a home x of 100 the button goes to
// 110, 90, 110, 90, 110 and back to 100 in 1.5 seconds, then rests for 2. The targets are
// absolute, so each button needs an action of its own, and a cycle started from any position still
// ends at home.
pf::Action* UILobbyHUD::BuildAttention(const pf::Float2& home)
{
    const float x = home.x;
    const float y = home.y;
    auto* moves = pf::Sequence::create({
        pf::MoveTo::create(0.25f, pf::Float2{x + 10.0f, y}),
        pf::MoveTo::create(0.25f, pf::Float2{x - 10.0f, y}),
        pf::MoveTo::create(0.25f, pf::Float2{x + 10.0f, y}),
        pf::MoveTo::create(0.25f, pf::Float2{x - 10.0f, y}),
        pf::MoveTo::create(0.25f, pf::Float2{x + 10.0f, y}),
        pf::MoveTo::create(0.25f, pf::Float2{x, y}),
        pf::Delay::create(2.0f),
    });
    pf::Action* action = pf::RepeatForever::create(moves);
    // The extra reference keeps the action alive while no node runs it, so the mark refreshes can
    // stop it and run it again later. It passes to the caller, and the destructor releases it.
    action->retain();
    return action;
}

void UILobbyHUD::InitShopButton()
{
    auto* shop = Get<pf::Button>("ShopButton");
    if (!shop)
        return;
    StartShopIconSwap();
    shop->addClickEventListener([this](pf::SceneNode*) { ClickShop(); });
}

// Alternates the two shop icons every half second. It replaces its own former action, so
// RestartAnimations can call it again.
void UILobbyHUD::StartShopIconSwap()
{
    auto* shop = Get<pf::Button>("ShopButton");
    if (!shop)
        return;
    pf::SceneNode* house = Get<pf::SceneNode>("ShopButtonIcon_House");
    pf::SceneNode* cart = Get<pf::SceneNode>("ShopButtonIcon_Cart");
    // Holds the two icon pointers rather than looking them up on each tick, so both nodes must
    // live as long as the action runs on the shop button.
    auto swap = [house, cart]
    {
        if (!house)
            return;
        // The cart takes the state the house had before the flip, so from the first tick on just
        // one of them shows. A visible house becomes hidden and the cart appears; half a second
        // later they change back.
        const bool wasShown = house->isVisible();
        house->setVisible(!wasShown);
        if (cart)
            cart->setVisible(wasShown);
    };
    pf::Action* action =
        pf::RepeatForever::create(pf::Sequence::create({pf::Delay::create(0.5f), pf::Call::create(swap)}));
    action->setTag(kShopIconSwapAction);
    // Without this stop each restart would leave one more swap running on the button, and their
    // flips would work against each other.
    shop->stopActionByTag(kShopIconSwapAction);
    shop->runAction(action);
}

// Grows the mark to 1.5 times its size and back to 1.0, half a second per cycle. It starts whether
// or not the mark is visible, since MailRedDotVisible changes only the visibility.
void UILobbyHUD::StartNewIconPulse()
{
    auto* mark = Get<pf::SceneNode>("NewIcon");
    if (!mark)
        return;
    pf::Action* action = pf::RepeatForever::create(
        pf::Sequence::create({pf::ScaleTo::create(0.25f, 1.5f), pf::ScaleTo::create(0.25f, 1.0f)}));
    action->setTag(kNewIconPulseAction);
    mark->stopActionByTag(kNewIconPulseAction);
    mark->runAction(action);
}

// May be called repeatedly: each of these steps stops the running action on its node before it
// starts one again.
void UILobbyHUD::RestartAnimations()
{
    StartShopIconSwap();
    StartNewIconPulse();
    RefreshMenuMark();
    RefreshPassMark();
}

// Creates the chat layer and places the layout's chat buttons around the saved chat point. The
// layer, the button and the off icon are handed to the Cloud classes, from which the later refresh
// and touch methods fetch them.
void UILobbyHUD::InitChat()
{
    const MyClientData* me = Common::GetMyClientData();
    const pf::Float2 chat = ChatPosition();
    auto* layer = pf::LayerNode::create();
    layer->setIgnoreAnchor(false);
    layer->setContentSize(Cloud::GUIData::GetMainChatLayerSize());
    layer->setPosition(chat);
    layer->setScale(me->stChatInfoChange.fScale);
    addChild(layer, kZControls);
    Cloud::GUIData::SetMainChattingLayer(layer);

    auto* button = Get<pf::Button>("ChattingButton");
    Cloud::InputData::SetChattingButton(button);
    if (button)
    {
        const pf::Extent2 size = Cloud::GUIData::GetChatOpenBtnSize();
        button->setContentSize(size);
        // The button stands half its width less 8 to the left of the chat point: with a width of
        // 80, x is chat.x - 32. RefreshUserSettingUI repeats this sum, so a change here must be
        // made there too.
        button->setPosition({chat.x - (size.width / 2.0f - 8.0f), chat.y});
        button->addTouchEventListener([this](pf::SceneNode* s, TouchType t) { TouchChat(s, t); });
        const pf::Float2 centre{size.width / 2.0f, size.height / 2.0f};
        if (auto* icon = Get<pf::SceneNode>("ChatIcon"))
            icon->setPosition(centre);
        auto* off = Get<pf::ImageNode>("ChatOffIcon");
        if (off)
            off->setPosition(centre);
        Cloud::GUIData::SetChattingXSprite(off);
    }
    // With communication off, the second button gets no size, position or handler; Initialize
    // hides it afterwards.
    if (CommunicationOff())
        return;
    auto* comm = Get<pf::Button>("CommunicationButton");
    if (!comm || !button)
        return;
    const pf::Extent2 size = Cloud::GUIData::GetChatOpenBtnSize();
    comm->setContentSize(size);
    // With a chat button 80 wide, this one lands at chat.x + 72.
    comm->setPosition({chat.x + button->getContentSize().width - 8.0f, chat.y});
    comm->addTouchEventListener([this](pf::SceneNode* s, TouchType t) { TouchCommunication(s, t); });
    if (auto* icon = Get<pf::SceneNode>("CommunicationIcon"))
        icon->setPosition({size.width / 2.0f, size.height / 2.0f});
}

// Creates the one-line field for typing chat, 20 characters at most. Without its background image
// no field is made, and RefreshUserSettingUI copes with finding none under the tag.
void UILobbyHUD::InitChatInput()
{
    pf::Button* button = Cloud::InputData::GetChattingButton();
    // Without a chat button the nominal button height is used, so the field still gets a usable
    // size.
    const float height =
        button ? button->getContentSize().height : Cloud::GUIData::GetChatOpenBtnSize().height;
    auto* background = pf::NineSliceImage::create("ui_a8.pvr.ccz", pf::Rect2(0, 140, 32, 32));
    auto* input = background ? pf::TextInput::create({700.0f, height}, background) : nullptr;
    if (!input)
        return;
    // The field is anchored at its left edge and starts half a button width to the right of the
    // button's position: a button at x 200 with a width of 80 puts it at 240.
    if (button)
        input->setPosition(
            {button->getPosition().x + button->getContentSize().width / 2.0f, button->getPosition().y});
    input->setAnchorPoint({0.0f, 0.5f});
    input->setFont("Arial", 36.0f);
    input->setFontColor(pf::Rgba8::SARN);
    input->setMaxLength(20);
    input->setReturnType(pf::TextInput::ReturnKind::Send);
    input->setInputMode(pf::TextInput::InputMode::SingleLine);
    // The town becomes the field's delegate only if it exists already; the town scene must
    // therefore be registered before the HUD is initialized.
    if (TownScene* town = Cloud::MapData::GetTownScene())
        input->setDelegate(town);
    // RefreshUserSettingUI finds the field again by this tag, as no member keeps it.
    input->setTag(kTagChatInput);
    // Starts fully transparent and disabled, so it neither shows nor takes input until it is
    // switched on.
    input->setOpacity(0);
    input->setEnabled(false);
    addChild(input, kZControls);
}

void UILobbyHUD::InitJoystick()
{
    auto* ring = pf::ImageNode::create("basic9_a8.pvr.ccz", pf::Rect2(0, 0, 144, 144));
    auto* knob = pf::ImageNode::create("basic9_a8.pvr.ccz", pf::Rect2(150, 0, 64, 64));
    for (pf::ImageNode* sprite : {ring, knob})
        if (sprite)
        {
            sprite->setOpacity(100);
            addChild(sprite, kZControls);
        }
    // Either image may have failed to load. The null is then stored as it is, and PlaceJoystick
    // and SetShown skip it.
    Cloud::GUIData::SetDirectionBackgroundSprite(ring);
    Cloud::GUIData::SetDirectionSprite(knob);
    PlaceJoystick();
}

// Puts ring and knob on the same point, on the side the player chose. The saved x is a distance
// from the left edge or, mirrored, from the right: with a visible width of 1280 and a saved x of
// 150 the result is 150 or 1130.
void UILobbyHUD::PlaceJoystick()
{
    pf::ImageNode* ring = Cloud::GUIData::GetDirectionBackgroundSprite();
    pf::ImageNode* knob = Cloud::GUIData::GetDirectionSprite();
    const pf::Float2 key = Cloud::GUIData::GetMoveKeyPos();
    const pf::Float2 at = Common::GetMyClientData()->bMoveKeyDirectionLeft
                              ? key
                              : pf::Float2{pf::Stage::Get().getVisibleSize().width - key.x, key.y};
    if (ring)
        ring->setPosition(at);
    if (knob)
        knob->setPosition(at);
}

void UILobbyHUD::InitToyList()
{
    auto* list = Get<pf::ListView>("ToyListView");
    if (!list)
        return;
    // A list 300 high gives an open position of 310 for the up/down button; the closed position is
    // always 10.
    s_fToyListOpenHeight = list->getContentSize().height + 10.0f;
    // This state belongs to the module and outlives a HUD, so each new one has to begin closed, in
    // step with the icon's 270 degrees.
    s_bToyListOpen = false;
    list->setGravity(pf::ListView::Gravity::CenterHorizontal);
    if (auto* updown = Get<pf::Button>("UpDownButton"))
        updown->addTouchEventListener([this](pf::SceneNode* s, TouchType t) { TouchUpDown(s, t); });
    if (auto* icon = Get<pf::SceneNode>("UpDownIcon"))
        icon->setRotation(270.0f);
    // Only the width is forced. The height must stay as measured above, or the open position would
    // no longer match the list.
    list->setContentSize({190.0f, list->getContentSize().height});
}

void UILobbyHUD::InitTownNumber()
{
    m_pTownNumberLabel = Get<pf::Label>("CustomTownNumber");
    if (!m_pTownNumberLabel)
        return;
    // The town entry messages write both numbers into the account record; byte 0 of the per-hero
    // state bytes is the number of the current town.
    const MyClientData* me = Common::GetMyClientData();
    // A nonzero first byte selects the custom town number. With that byte at 1 and a number of
    // 1234 the label reads "1234"; with it at 0 and a state byte of 7 it reads "7".
    const unsigned int number = me->btCustomTown[0] != 0 ? me->uCustomTownNo : me->btHeroState[0];
    m_pTownNumberLabel->setString(std::to_string(number));
}

std::string UILobbyHUD::ServerLabelText()
{
    return ServerLabelText(BuildSettings::kDevServerA, BuildSettings::kDevServerB);
}

// Picks the label in a fixed order. The loopback address wins over everything else and gives
// "#Local". A test session or a match with one of the two given addresses comes next and skips the
// region name. Any other server shows its region and number. An empty given address never matches.
std::string UILobbyHUD::ServerLabelText(const std::string& devA, const std::string& devB)
{
    const ServerInfo server = ServerListMgr::GetServerInfo(Cloud::NetData::GetSelectServerIndex());
    std::string text;
    if (server.btKind == 3)
        text = "#Invalid";
    const std::string address = AddressText(server.dwAddress);
    if (address == "127.0.0.1")
        return "#Local";
    const bool developer = (!devA.empty() && address == devA) || (!devB.empty() && address == devB);
    if (Cloud::GameData::GetIsTest() || developer)
        return text;
    char buffer[128];
    // A region text of "Asia" and an id of 3 give "Asia #3". A longer text is cut to fit the
    // buffer, with its terminator kept.
    std::snprintf(buffer, sizeof buffer, "%s #%d",
                  ReferenceManager::Language.GetString(UIPopupChannelList::RegionTextId(server.btRegion)),
                  static_cast<int>(server.btId));
    return buffer;
}

// The overlay becomes a child of the town, not of this HUD, and uses its own z-order there. It is
// given this HUD to work with and starts hidden.
void UILobbyHUD::InitHelpOverlay()
{
    TownScene* town = Cloud::MapData::GetTownScene();
    if (!town)
        return;
    TownHUDHelpPopupUI* help = TownHUDHelpPopupUI::create();
    if (!help)
        return;
    help->InitWith(this);
    help->setVisible(false);
    town->addChild(help, help->getRegistZOrder());
}

// Builds the event mode button in code. Its picture and caption are optional: if either cannot be
// created the method stops there, and the button, already added and wired, still works.
void UILobbyHUD::InitEventModeButton()
{
    pf::Button* button = UtilGUI::GenerateDownScaleButton();
    if (!button)
        return;
    button->setScale9Enabled(true);
    button->setContentSize({60.0f, 60.0f});
    button->setVisible(EventReady(22));
    if (auto* play = Get<pf::SceneNode>("PlayButton"))
    {
        // Asks for the button's bottom centre to sit 10 above the top centre of the Play button.
        // Without a Play button it keeps its default position.
        button->setAnchorPoint({0.5f, 0.0f});
        button->setPosition(
            UtilGUI::CalcRelativeMovePos(button, play, {0.5f, 1.0f}, {0.0f, 10.0f}, {0.5f, 0.0f}, false));
    }
    button->addClickEventListener([this](pf::SceneNode*) { ClickEventMode(); });
    button->setTag(kTagEventModeButton);
    Register("EventModeButton", button);
    addChild(button);
    auto* sprite = pf::ImageNode::create("ui6_a8.pvr.ccz", pf::Rect2(290, 430, 130, 120));
    if (!sprite)
        return;
    sprite->setScale(0.5f);
    // The centre of the 60 by 60 button.
    sprite->setPosition({30.0f, 30.0f});
    button->addChild(sprite);
    auto* label = pf::Label::createWithTTF("EVENT", "fonts/NotoSans-Black.ttf", 14.0f);
    if (!label)
        return;
    label->setTextColor(pf::Rgba8{255, 255, 255, 255});
    label->enableOutline(pf::Rgba8{0, 0, 0, 255}, 1);
    label->enableShadow(pf::Rgba8{0, 0, 0, 255}, pf::Extent2(0.0f, -2.0f), 0);
    label->setAnchorPoint({0.5f, 0.0f});
    label->setPosition(
        UtilGUI::CalcRelativeMovePos(label, sprite, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.0f}, false));
    button->addChild(label, 1);
}

void UILobbyHUD::Refresh()
{
    if (m_pUserProfile)
        m_pUserProfile->Refresh();
    if (m_pLobbyAds)
        m_pLobbyAds->Refresh();
    // The order matters: this switches touch on for every listed button, the chat button included,
    // and UpdateSettingUI below then switches chat off again if the player's filter asks for it.
    // The other way round, a filtered chat would stay touchable.
    OnTouchEnabledAllUI();
    RefreshAllEvent();
    UpdateSettingUI();
    LineUpLabels();
    RefreshPassMark();
}

// Chains the labels from right to left: the server name goes 20 to the left of the town number,
// then the ping 40 to the left of the server name. The server label must be placed first because
// the ping is measured from it. Both are anchored at their right edge, so a longer text grows away
// from its neighbour.
void UILobbyHUD::LineUpLabels()
{
    if (m_pServerLabel && m_pTownNumberLabel)
    {
        m_pServerLabel->setAnchorPoint({1.0f, 0.5f});
        m_pServerLabel->setPosition(UtilGUI::CalcRelativeMovePos(
            m_pServerLabel, m_pTownNumberLabel, {0.0f, 0.5f}, {-20.0f, 0.0f}, {1.0f, 0.5f}, false));
    }
    if (m_pPingLabel && m_pServerLabel)
    {
        m_pPingLabel->setAnchorPoint({1.0f, 0.5f});
        m_pPingLabel->setPosition(UtilGUI::CalcRelativeMovePos(m_pPingLabel, m_pServerLabel, {0.0f, 0.5f},
                                                               {-40.0f, 0.0f}, {1.0f, 0.5f}, false));
    }
}

void UILobbyHUD::RefreshPassMark()
{
    auto* pass = IsRegistered("PassButton") ? Get<pf::Button>("PassButton") : nullptr;
    // Covers a missing button, a missing action, and a button whose user data is not this HUD's
    // action.
    if (!pass || pass->getUserData() != m_pPassAttention || !m_pPassAttention)
        return;
    const bool unclaimed = PassMgr::GetInstance()->IsGetItem();
    SetShown(Get<pf::SceneNode>("PassNewIcon"), unclaimed);
    // Ends the former run before the action is started again. It may stop in mid-swing, which is
    // why the quiet branch sets the home position itself.
    pass->stopAllActions();
    if (unclaimed)
        pass->runAction(m_pPassAttention);
    else
        pass->setPosition(m_passHome);
}

void UILobbyHUD::RefreshUserCountry()
{
    if (m_pUserProfile)
        m_pUserProfile->RefreshCountry();
    if (TownScene::mediator)
        UIEvent::Notify(Cloud::MapData::GetTownScene(), TownScene::mediator,
                        TownUIEvent::RefreshOptionCountry, {});
}

void UILobbyHUD::OpenOptionSettingUI()
{
    if (TownScene::mediator)
        UIEvent::Notify(Cloud::MapData::GetTownScene(), TownScene::mediator, TownUIEvent::ShowOptions, {});
}

// Refuses during an interaction. OffSelfMode comes through here as well, so the same rule holds
// when the camera mode ends.
void UILobbyHUD::ShowProfile()
{
    if (m_pUserProfile && !InteractionSystem::IsOnInteraction())
        m_pUserProfile->Show(true);
}

void UILobbyHUD::HideProfile()
{
    if (m_pUserProfile)
        m_pUserProfile->Hide();
}

void UILobbyHUD::RefreshProfile()
{
    if (m_pUserProfile)
        m_pUserProfile->Refresh();
}

// Any nonzero chat filter counts as chat off: the button stops taking touches and the cross is
// shown over it.
void UILobbyHUD::UpdateSettingUI()
{
    const bool chatOff = Common::GetMyClientData()->iChatFilter != 0;
    SetTouch(Cloud::InputData::GetChattingButton(), !chatOff);
    SetShown(Cloud::GUIData::GetChattingXSprite(), chatOff);
}

// Applies changed settings to nodes that already exist, with the same formulas as InitChat,
// InitChatInput and PlaceJoystick. Each node is fetched and checked separately, so one that is
// absent does not keep the others from moving.
void UILobbyHUD::RefreshUserSettingUI()
{
    const MyClientData* me = Common::GetMyClientData();
    const pf::Float2 chat = ChatPosition();
    if (pf::LayerNode* layer = Cloud::GUIData::GetMainChattingLayer())
    {
        layer->setPosition(chat);
        layer->setScale(me->stChatInfoChange.fScale);
    }
    pf::Button* button = Cloud::InputData::GetChattingButton();
    if (button)
        button->setPosition({chat.x - (button->getContentSize().width / 2.0f - 8.0f), chat.y});
    PlaceJoystick();
    if (pf::SceneNode* input = getChildByTag(kTagChatInput); input && button)
        input->setPosition(
            {button->getPosition().x + button->getContentSize().width / 2.0f, button->getPosition().y});
    // The town chat view comes with the town's chat.
    if (TownScene* town = Cloud::MapData::GetTownScene())
        if (pf::SceneNode* view = town->getChildByTag(kChatViewTag))
        {
            const stKeyUserSetting& at = me->stChatViewChange;
            const pf::Extent2 size = view->getContentSize();
            // Moves the view left by half its width and up by half its height less 15. A saved
            // point of (300, 100) and a size of 400 by 200 give (100, 185).
            view->setPosition({at.fX - size.width / 2.0f, at.fY + size.height / 2.0f - 15.0f});
        }
}

void UILobbyHUD::RefreshPingLabel(std::uint32_t ms)
{
    if (!m_pPingLabel)
        return;
    m_pPingLabel->setString("Ping = " + std::to_string(ms) + " ms");
    const pf::Rgb8 colour = UtilGUI::GetPingTextColor(ms);
    m_pPingLabel->setTextColor(pf::Rgba8{colour.r, colour.g, colour.b, 255});
}

// Sets the closed state: flag, button height and icon angle together. If either widget is missing
// nothing changes, so the flag does not drift from what is on screen.
void UILobbyHUD::OffToyList()
{
    auto* button = IsRegistered("UpDownButton") ? Get<pf::SceneNode>("UpDownButton") : nullptr;
    auto* icon = IsRegistered("UpDownIcon") ? Get<pf::SceneNode>("UpDownIcon") : nullptr;
    if (!button || !icon)
        return;
    s_bToyListOpen = false;
    button->setPositionY(10.0f);
    icon->setRotation(270.0f);
}

void UILobbyHUD::TouchUpDown(pf::SceneNode*, TouchType type)
{
    if (type != TouchType::Ended)
        return;
    auto* list = Get<pf::ListView>("ToyListView");
    auto* button = Get<pf::SceneNode>("UpDownButton");
    auto* icon = Get<pf::SceneNode>("UpDownIcon");
    if (!list || !button || !icon)
        return;
    // Flipped only after all three widgets were found, so the flag, the button's place and the
    // arrow always change together.
    s_bToyListOpen = !s_bToyListOpen;
    button->setPositionY(s_bToyListOpen ? s_fToyListOpenHeight : 10.0f);
    icon->setRotation(s_bToyListOpen ? 90.0f : 270.0f);
    UserInfor* me = UserInfoManager::MyClient;
    pf::SceneNode* model = MyModel();
    // The camera sliders follow the list, but only while the local player is in the camera toy
    // state and his model really carries the toy node.
    if (me && model && UtilChar::IsToyState(*me, TAG_TOY_CAMERA))
        if (auto* toy = dynamic_cast<TownToyObject*>(model->getChildByTag(kToyNodeTag)))
            toy->SetSliderVisible(s_bToyListOpen);
}

void UILobbyHUD::CreateToyListButton(TownToyObject* toy)
{
    auto* list = Get<pf::ListView>("ToyListView");
    if (!toy || !list)
        return;
    // The local player listed again brings his toys again: each kind's button and the camera's
    // sliders replace those of his former model.
    const int buttonTag = TownToyObject::kButtonTagBase + toy->GetToyType();
    // Runs from the last item to the first, because removing an item shifts the ones behind it and
    // a forward loop would skip some.
    for (int i = static_cast<int>(list->getItems().size()) - 1; i >= 0; --i)
        if (list->getItem(i) != nullptr && list->getItem(i)->getTag() == buttonTag)
            list->removeItem(i);
    if (pf::Button* button = toy->CreateToyButton(toy->GetToyType()))
        list->pushBackCustomItem(button);
    // Only the camera toy has sliders; for the other kinds the list button is all there is to
    // make.
    if (toy->GetToyType() != TAG_TOY_CAMERA)
        return;
    const float width = pf::Stage::Get().getVisibleSize().width;
    for (int tag : {kTagPositionSlider, kTagZoomSlider})
    {
        // The old sliders are collected first and removed in a second loop, as removing a child
        // while walking the child list would disturb the walk. The type check spares any other
        // node that happens to carry the same tag.
        std::vector<pf::SceneNode*> former;
        for (pf::SceneNode* child : getChildren())
            if (child->getTag() == tag && dynamic_cast<pf::ValueSlider*>(child) != nullptr)
                former.push_back(child);
        for (pf::SceneNode* child : former)
            child->removeFromParent();
        auto* slider = pf::ValueSlider::create();
        slider->loadBarTexture("slider_bg_a8.pvr.ccz");
        slider->loadSlidBallTextures("controller_n_a8.pvr.ccz", "controller_o_a8.pvr.ccz", "");
        slider->loadProgressBarTexture("slider_bar_a8.pvr.ccz");
        slider->setScale9Enabled(true);
        slider->setCapInsets(pf::Rect2(0, 0, 0, 0));
        slider->setContentSize({250.0f, 22.0f});
        slider->setAnchorPoint({0.5f, 0.0f});
        slider->setPercent(50);
        slider->setTag(tag);
        // Hidden until the toy shows it, which TouchUpDown requests when the list is opened.
        slider->setVisible(false);
        const bool position = tag == kTagPositionSlider;
        // The two sliders mirror each other about the middle of the screen: with a visible width
        // of 1280 they stand at x 310 and 970.
        slider->setPosition({position ? width * 0.25f - 10.0f : width * 0.75f + 10.0f, 80.0f});
        auto* icon = pf::ImageNode::create("ui4_a8.pvr.ccz",
                                           position ? pf::Rect2(50, 865, 50, 50) : pf::Rect2(0, 865, 50, 50));
        if (icon)
        {
            icon->setScale(0.6f);
            icon->setAnchorPoint(position ? pf::Float2{0.0f, 0.5f} : pf::Float2{1.0f, 0.5f});
            const pf::Extent2 size = slider->getContentSize();
            // Each icon goes on the side facing the middle of the screen. On a slider 250 wide,
            // the position icon starts at 260, past the right end, and the zoom icon ends at -10,
            // before the left end.
            icon->setPosition(position ? pf::Float2{size.width + 10.0f, size.height / 2.0f}
                                       : pf::Float2{-10.0f, size.height / 2.0f});
            slider->addChild(icon);
        }
        // Captures only which slider this is. The local player is looked up on each event, so the
        // listener never holds on to a former player record or toy.
        slider->addEventListener(
            [position](pf::SceneNode* sender, pf::ValueSlider::EventType type)
            {
                auto* s = dynamic_cast<pf::ValueSlider*>(sender);
                UserInfor* me = UserInfoManager::MyClient;
                if (type != pf::ValueSlider::EventType::PercentageChanged || !s || !me)
                    return;
                (position ? me->fCameraToyHeight : me->fCameraToyZoom) = SliderValue(s->getPercent());
            });
        addChild(slider);
    }
}

void UILobbyHUD::SetCameraMode(bool on)
{
    if (on)
        OnSelfMode();
    else
        OffSelfMode();
}

// Covers the HUD's constant controls, including the shared ones fetched through the Cloud classes.
// The random box and daily gift buttons are left out because they also depend on events, so
// OnSelfMode and OffSelfMode handle them.
void UILobbyHUD::SetSelfModeVisible(bool visible)
{
    if (pf::Button* ads = Cloud::PurchaseData::GetAdsButton())
        ads->setVisible(visible);
    for (const char* name : {"ExitButton", "JumpButton", "PlayButton", "PassButton", "HeroButton",
                             "MenuButton", "ShopButton", "HUDEquipButton"})
        SetShown(Get<pf::SceneNode>(name), visible);
    SetShown(Cloud::InputData::GetChattingButton(), visible);
    SetShown(Cloud::GUIData::GetDirectionBackgroundSprite(), visible);
    SetShown(Cloud::GUIData::GetDirectionSprite(), visible);
    SetShown(m_pPingLabel, visible);
    SetShown(m_pServerLabel, visible);
    SetShown(m_pTownNumberLabel, visible);
}

void UILobbyHUD::OnSelfMode()
{
    if (m_pUserProfile)
        m_pUserProfile->Hide();
    if (m_pBanner)
        m_pBanner->Hide();
    SetSelfModeVisible(false);
    InteractionSystem::FinishInteraction();
    SetShown(Get<pf::SceneNode>("RandomBoxButton"), false);
    if (EventReady(17))
        SetShown(Get<pf::SceneNode>("DailyEventButton"), false);
}

void UILobbyHUD::OffSelfMode()
{
    ShowProfile();
    if (m_pBanner)
        m_pBanner->Show(true);
    SetSelfModeVisible(true);
    // The event buttons return only if their event is available now, so one that ended during the
    // camera mode stays hidden.
    if (EventReady(0))
        SetShown(Get<pf::SceneNode>("RandomBoxButton"), true);
    if (EventReady(17))
        SetShown(Get<pf::SceneNode>("DailyEventButton"), true);
    if (TownScene* town = Cloud::MapData::GetTownScene())
        town->MyRotation(pf::Float2{0.0f, 0.0f});
}

// Selects one of the 80 by 80 pictures that lie side by side in the texture: x 0 for balloon mode,
// 80 for the jumping stick, 160 for the plain jump. There is just one icon, so the last call
// decides, whichever mode it came from.
void UILobbyHUD::SetJumpCell(float x)
{
    auto* icon = Get<pf::ImageNode>("JumpIcon");
    if (!icon)
        return;
    icon->setTextureRect(pf::Rect2(x, 780, 80, 80));
    // Draws the chosen picture at half its size in the texture.
    icon->setContentSize({40.0f, 40.0f});
}

void UILobbyHUD::SetBalloonMode(bool on)
{
    SetJumpCell(on ? 0.0f : 160.0f);
}

void UILobbyHUD::OffBalloonIcon()
{
    SetJumpCell(160.0f);
}

void UILobbyHUD::SetJumpingStickIcon(bool on)
{
    SetJumpCell(on ? 80.0f : 160.0f);
}

void UILobbyHUD::MailRedDotVisible(bool on)
{
    // An unchanged state returns early, so repeated notices do not restart the menu button's
    // shake.
    if (on == m_bMailMark)
        return;
    m_bMailMark = on;
    SetShown(Get<pf::SceneNode>("NewIcon"), on);
    RefreshMenuMark();
}

void UILobbyHUD::RefreshMenuMark()
{
    auto* menu = Get<pf::SceneNode>("MenuButton");
    if (!menu)
        return;
    // Clears the running shake first, so that it is never started twice and the button can be put
    // back at its home position.
    menu->stopAllActions();
    if (m_bMailMark && m_pMenuAttention)
        menu->runAction(m_pMenuAttention);
    else
        menu->setPosition(m_menuHome);
}

void UILobbyHUD::OnTouchEnabledAllUI()
{
    SetAllTouch(true);
}

void UILobbyHUD::OffTouchEnabledAllUI()
{
    SetAllTouch(false);
}

// Sets touch for the profile, the ads button and the named controls in one go. It takes no account
// of the chat filter; a caller that switches touch on needs UpdateSettingUI afterwards, as Refresh
// does.
void UILobbyHUD::SetAllTouch(bool on)
{
    if (m_pUserProfile)
        m_pUserProfile->setTouchEnabled(on);
    SetTouch(Cloud::PurchaseData::GetAdsButton(), on);
    for (const char* name : {"PlayButton", "ShopButton", "ExitButton", "JumpButton", "MenuButton",
                             "HeroButton", "PassButton", "HUDEquipButton"})
        SetTouch(Get<pf::Widget>(name), on);
    SetTouch(Cloud::InputData::GetChattingButton(), on);
}

void UILobbyHUD::HideRandomBoxButton()
{
    SetShown(Get<pf::SceneNode>("RandomBoxButton"), false);
}

void UILobbyHUD::RefreshExpBoosterEvent()
{
    auto* icon = Get<pf::SceneNode>("PlayExpBoosterIcon");
    auto* label = Get<pf::Label>("PlayExpBoosterTimeLabel");
    bool shown = false;
    // The first available event in this order wins: with 11 and 12 both available, the time of 11
    // is shown and 12 is not asked. With none, icon and label are both hidden.
    for (int event : {10, 11, 12})
    {
        if (!EventReady(event))
            continue;
        char buffer[64] = {};
        EventMgr::getInstance()->GetRemainTimeToString(buffer, sizeof buffer, static_cast<eEVENT_NAME>(event),
                                                       false);
        if (label)
            label->setString(buffer);
        shown = true;
        break;
    }
    SetShown(icon, shown);
    SetShown(label, shown);
    // Told only once Initialize has finished, whether or not a booster was found, so listeners
    // also learn that one has ended.
    if (m_bInitialized && TownScene::mediator)
        UIEvent::Notify(Cloud::MapData::GetTownScene(), TownScene::mediator, TownUIEvent::ExpBoostChanged,
                        {});
}

// ---- Buttons ----

void UILobbyHUD::ClickPlay()
{
    if (MatchmakingGuard())
        return;
    Sound("button.ogg");
    if (TownScene::mediator)
        TownScene::mediator->Show(Tag::UIPopupSelectGameMode, true);
    // Reached only by a click that the guard let through, so a click during a matchmaking wait
    // does not advance the guide.
    GuideSystem::ProceedStep();
}

void UILobbyHUD::ClickShop()
{
    if (MatchmakingGuard())
        return;
    Sound("button.ogg");
    if (TownScene::mediator)
        TownScene::mediator->ShowCashShop(CHARGE_INDEX_HERO_PACKAGE);
}

void UILobbyHUD::ClickExit()
{
    LobbyScene* title = Common::GetLobbyScene();
    // This button does not ask MatchmakingGuard; what blocks it is a message on the title scene,
    // or having no such scene.
    if (!title || title->IsMessageOn())
        return;
    LobbyScene::mailMapReleaseFree = false;
    Sound("button.ogg");
    title->BackToIntro(nullptr);
}

void UILobbyHUD::ClickMenu()
{
    if (MatchmakingGuard())
        return;
    if (!Cloud::MapData::GetTownScene() || !TownScene::mediator)
        return;
    Sound("button.ogg");
    TownScene::mediator->Show(Tag::UIPopupMenu, true);
}

// The guarded buttons that only open one town window.
void UILobbyHUD::ClickHero()
{
    GuardedShow(Tag::UILobbyHeroShop);
}

void UILobbyHUD::ClickPass()
{
    GuardedShow(Tag::UISarTorPass);
}

// Shared path of the hero and pass buttons: guard, sound, window. A click stopped by the guard
// makes no sound.
void UILobbyHUD::GuardedShow(UITag::Town tag)
{
    if (MatchmakingGuard())
        return;
    Sound("button.ogg");
    if (TownScene::mediator)
        TownScene::mediator->Show(tag, true);
}

void UILobbyHUD::ClickEquip()
{
    if (MatchmakingGuard())
        return;
    UIMediatorTown* mediator = TownScene::mediator;
    // All conditions are tested before the sound, so a refused click stays silent. An open message
    // or an unusable selected character is enough to refuse.
    if (!UtilChar::IsUsableCharacter(Cloud::GUIData::GetSelectedCharacterIndex()) ||
        !Cloud::MapData::GetTownScene() || !mediator || mediator->IsMessageOn())
        return;
    Sound("button.ogg");
    // The shop hides the HUD as it opens. It refuses until its cells are built, in the first frames
    // in the town, and the HUD must then stay rather than leave the player with neither.
    mediator->Show(Tag::UIEquipShop, true);
}

void UILobbyHUD::ClickDailyGift()
{
    if (MatchmakingGuard())
        return;
    TownScene* town = Cloud::MapData::GetTownScene();
    if (!town)
        return;
    Sound("button.ogg");
    // The popup stays the town's child and is reopened; touching today's gift asks the server for it.
    DailyGiftEventPopupUI* popup =
        DailyGiftEventPopupUI::Open(town,
                                    [](DailyGiftEventPopupUI*, int)
                                    {
                                        // Looks the town up again instead of capturing it, since
                                        // this runs at a later touch, when the town may have gone.
                                        if (TownScene* scene = Cloud::MapData::GetTownScene())
                                            scene->ShowLoadingPopup();
                                        SystemPacketSend::EventRequestDailyGift();
                                    });
    if (!popup)
        return;
    const MyClientData* me = Common::GetMyClientData();
    popup->SetDailyProgress(me->btDailyGiftCount, me->bDailyGift);
    // The wait is shown only if the gift flag is set and the table still has entries left: a count
    // of 5 out of 7 shows the time to the next gift, 7 out of 7 shows none. The time is the stored
    // moment less the current clock, in seconds.
    if (me->bDailyGift && me->btDailyGiftCount < ReferenceManager::Event.GetDailyGiftTable().GetDataCount())
        popup->ShowTimeLabelToNextGift(me->llNextDailyGift - pf::Clock::Get().WallSeconds());
}

void UILobbyHUD::ClickRandomBox()
{
    if (MatchmakingGuard())
        return;
    UIMediatorTown* mediator = TownScene::mediator;
    if (!mediator || mediator->IsMessageOn())
        return;
    // An available event 0 is activated. If neither 0 nor 7 is available, the HUD is refreshed
    // instead; if only 7 is, the click does nothing.
    if (EventReady(0))
        EventMgr::getInstance()->EventActive(static_cast<eEVENT_NAME>(0), true);
    else if (!EventReady(7))
        mediator->Refresh(Tag::UILobbyHUD);
}

void UILobbyHUD::ClickEventMode()
{
    if (MatchmakingGuard())
        return;
    TownScene* town = Cloud::MapData::GetTownScene();
    if (!town)
        return;
    Sound("button.ogg");
    // Covers the screen before the request goes out. The join is sent directly with the selected
    // character and the aim assist setting, without the mode window that ClickPlay opens.
    town->ShowLoadingPopup();
    SystemPacketSend::JoinMatch(Cloud::GUIData::GetSelectedCharacterIndex(), 6, 0,
                                Common::GetMyClientData()->bAimAssist);
}

void UILobbyHUD::TouchChat(pf::SceneNode* sender, TouchType type)
{
    TownScene* town = EndedTownTouch(sender, type);
    if (!town)
        return;
    // Chat input does not open while the node with this tag is visible in the town.
    pf::SceneNode* room = town->getChildByTag(kLeagueSettingRoomTag);
    if (room && room->isVisible())
        return;
    Sound("button.ogg");
    if (TownScene::mediator)
        UIEvent::Notify(town, TownScene::mediator, TownHUDEvent::OpenChatInput, {});
}

void UILobbyHUD::TouchJump(pf::SceneNode* sender, TouchType type)
{
    // The town only ever receives the completed touch from here, because the helper returns null
    // for the other phases.
    if (TownScene* town = EndedTownTouch(sender, type))
        town->touchJumpEvent(sender, type);
}

void UILobbyHUD::TouchCommunication(pf::SceneNode*, TouchType type)
{
    // The event is asked again at each touch, as it may have opened after InitChat wired the
    // button.
    if (CommunicationOff() || type != TouchType::Ended)
        return;
    // The town builds its communication box with its communication; nothing to toggle without it.
    TownScene* town = Cloud::MapData::GetTownScene();
    if (!town)
        return;
    if (auto* box =
            dynamic_cast<UIPopupCommunicationBox*>(town->getChildByTag(UIPopupCommunicationBox::kTownTag)))
    {
        if (box->IsDisplayed())
            box->Hide();
        else
            box->Show(true);
    }
}
