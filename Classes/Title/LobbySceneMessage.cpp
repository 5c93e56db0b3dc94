// The title's message box and the maintenance countdown.
#include "Title/LobbyScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Map/LayoutConstants.h"
#include "Network/TCPSocketManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Lobby/LobbyWidgets.h"
#include "UI/Lobby/ServerMaintenancePopupUI.h"

#include "pf/Device.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstdio>
#include <ctime>

namespace
{
constexpr const char* kAtlas = LobbyWidgets::kAtlas;
constexpr const char* kItemAtlas = "ui6_a8.pvr.ccz";
const pf::Extent2 kPanelSize{400.0f, 280.0f};
const pf::Extent2 kButtonSize{112.0f, 44.0f};
constexpr std::uint8_t kBackdropOpacity = 204;
// The modes the box knows.
constexpr int kModeQuit = 1;
// The mode given to SetMessageOn picks the picture of the box and, when a button is pressed later,
// what that button does.
constexpr int kModeChargeShop = 4;
constexpr int kModeChannelList = 6;
constexpr int kModeLostDataServer = 17;
constexpr int kModeQuitNoIcon = 28;

const pf::Rect2& kDefaultIconRect = LayoutConstants::TitleMessage::kDefaultIcon;
const pf::Rect2& kChargeIconRect = LayoutConstants::TitleMessage::kChargeIcon;
const pf::Rect2& kItemRect = LayoutConstants::TitleMessage::kItem;

const pf::Float2 kItemOffset{3.0f, 30.0f};
constexpr float kItemScaleShown = 0.25f;
constexpr float kItemScaleHidden = 0.5f;

// Takes six separate digits rather than three numbers, so 2 hours, 5 minutes and 9 seconds come
// out as 02 : 05 : 09.
constexpr const char* kOpenTimeFormat = "%d%d : %d%d : %d%d";
// The same key starts and stops the countdown, so both calls have to use it.
constexpr const char* kOpenTimeLoopKey = "ServerOpenTimeLoop";
// The opening hour arrives nine hours ahead of UTC, while the device clock is read in UTC: an
// opening at 15 becomes 6.
constexpr int kServerHourOffset = 9;

pf::Button* BoxButton(int tag, float x,
                      const std::function<void(pf::SceneNode*, pf::Widget::TouchEventType)>& fn)
{
    // The three buttons differ in tag, x and handler only. They must be direct children of the
    // box, because the handlers hide the parent of the pressed button.
    pf::Button* button = LobbyWidgets::PictureButton(kButtonSize);
    button->setPosition(x, kButtonSize.height / 2.0f + 20.0f);
    button->setTag(tag);
    button->addTouchEventListener(fn);
    return button;
}
} // namespace

// ---- Message box ----

pf::SceneNode* LobbyScene::BuildMessageBox()
{
    // Built once, on the first message, and from then on shown and hidden. Text, picture and
    // button choice are left to SetMessageOn, which finds the parts by their tags.
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    pf::NineSliceImage* box = LobbyWidgets::CentredPanel(kPanelSize);
    box->setTag(kTagMessageBox);
    addChild(box, kZMessageBox);

    // Reaches ten units past the visible area on each side when centred. As a child of the box it
    // appears and goes with it, and its order of -10 keeps it below the other parts.
    pf::NineSliceImage* backdrop =
        LobbyWidgets::Panel(pf::Extent2(visible.width + 20.0f, visible.height + 20.0f));
    backdrop->setPosition(kPanelSize.width / 2.0f, kPanelSize.height / 2.0f);
    backdrop->setOpacity(kBackdropOpacity);
    box->addChild(backdrop, -10);

    pf::Label* label = pf::Label::createWithSystemFont("", "Arial", 20.0f);
    label->setFontSize(18.0f);
    label->setTextColor(pf::Rgba8(pf::Color3B::TORMO));
    label->setAnchorPoint(pf::Float2{0.0f, 1.0f});
    label->setPosition(20.0f, kPanelSize.height - 20.0f);
    // The text area is 360 by 100, with 20 units free at both sides. Longer text is shrunk to fit
    // instead of running into the icon.
    label->setDimensions(kPanelSize.width - 40.0f, 100.0f);
    label->setLineSpacing(3.0f);
    label->setAdditionalKerning(2.0f);
    label->setAlignment(pf::TextHAlignment::Left, pf::TextVAlignment::Top);
    label->setOverflow(pf::Label::Overflow::Shrink);
    label->setTag(kTagMessageLabel);
    box->addChild(label);

    pf::ImageNode* icon = pf::ImageNode::create(kAtlas, kDefaultIconRect);
    // An empty image takes the place of one that could not be made, so the tag exists and the
    // later steps need no special case.
    if (icon == nullptr)
        icon = pf::ImageNode::create();
    icon->setPosition(kPanelSize.width * 0.5f, kPanelSize.height * 0.51f);
    icon->setTag(kTagMessageIcon);
    box->addChild(icon);

    pf::ImageNode* item = pf::ImageNode::create(kItemAtlas, kItemRect);
    if (item == nullptr)
        item = pf::ImageNode::create();
    item->setScale(kItemScaleShown);
    item->setTag(kTagMessageItem);
    box->addChild(item);

    // OK and Cancel sit evenly about the middle, at 200 - 66 = 134 and 200 + 66 = 266. Confirm
    // takes the middle itself and so overlaps both, which is why SetMessageOn shows either the
    // pair or Confirm.
    const float middle = kPanelSize.width * 0.5f;
    const float side = kButtonSize.width * 0.5f + 10.0f;
    box->addChild(BoxButton(kTagMessageOk, middle - side,
                            [this](pf::SceneNode* s, pf::Widget::TouchEventType t)
                            { menuNoticeOKCallback(s, t); }));
    box->addChild(BoxButton(kTagMessageCancel, middle + side,
                            [this](pf::SceneNode* s, pf::Widget::TouchEventType t)
                            { menuNoticeCancelCallback(s, t); }));
    box->addChild(BoxButton(kTagMessageConfirm, middle,
                            [this](pf::SceneNode* s, pf::Widget::TouchEventType t)
                            { menuNoticeConfirmCallback(s, t); }));
    return box;
}

void LobbyScene::SetMessageOn(const char* text, int mode, bool twoButtons, bool, bool)
{
    // The mode is kept outside the box because the button handlers read it when pressed. A second
    // message while the box is open replaces both the text and the mode.
    Cloud::NetData::SetLobbyMessageMode(mode);
    pf::SceneNode* box = getChildByTag(kTagMessageBox);
    if (box != nullptr)
        box->setVisible(true);
    else
        box = BuildMessageBox();

    // The box is reused, so colour, picture and visibility are set anew each time; otherwise the
    // look of the previous mode would remain.
    if (auto* icon = dynamic_cast<pf::ImageNode*>(box->getChildByTag(kTagMessageIcon)))
    {
        icon->setColor(pf::Rgb8{255, 255, 255});
        icon->setTextureRect(mode == kModeChargeShop ? kChargeIconRect : kDefaultIconRect);
        icon->setVisible(mode != kModeQuitNoIcon);
        if (auto* item = dynamic_cast<pf::ImageNode*>(box->getChildByTag(kTagMessageItem)))
        {
            // Placed from the icon's position, so it follows when the icon is moved: 200 and 142.8
            // give 203 and 172.8.
            item->setPosition(icon->getPosition().x + kItemOffset.x, icon->getPosition().y + kItemOffset.y);
            item->setColor(pf::Rgb8{255, 255, 255});
            const bool shown = mode == kModeChargeShop;
            item->setVisible(shown);
            item->setScale(shown ? kItemScaleShown : kItemScaleHidden);
            if (shown)
                item->setTextureRect(kItemRect);
        }
    }
    if (auto* label = dynamic_cast<pf::Label*>(box->getChildByTag(kTagMessageLabel)))
    {
        label->setVisible(true);
        label->setString(text != nullptr ? text : "");
    }
    if (pf::SceneNode* ok = box->getChildByTag(kTagMessageOk))
        ok->setVisible(twoButtons);
    if (pf::SceneNode* cancel = box->getChildByTag(kTagMessageCancel))
        cancel->setVisible(twoButtons);
    if (pf::SceneNode* confirm = box->getChildByTag(kTagMessageConfirm))
        confirm->setVisible(!twoButtons);
}

bool LobbyScene::IsMessageOn() const
{
    // A hidden box of the title leaves the answer to the town.
    if (pf::SceneNode* box = getChildByTag(kTagMessageBox); box != nullptr && box->isVisible())
        return true;
    // The town may exist before or after its mediator does, so both are checked before asking.
    if (Cloud::MapData::GetTownScene() != nullptr && TownScene::mediator != nullptr)
        return TownScene::mediator->IsMessageOn();
    return false;
}

namespace
{
// The shared start of every box button: the sound and the box closed. False for any other phase.
bool CloseBoxOnTouchEnd(pf::SceneNode* sender, pf::Widget::TouchEventType type)
{
    // A touch sends several phases; acting on the last one alone gives one sound and one action
    // for each press.
    if (type != pf::Widget::TouchEventType::Ended)
        return false;
    GameSoundMgr::s_inst.Play2D("button.ogg");
    // The parent is the message box. It is hidden, not removed, and so is ready for the next
    // message.
    if (sender != nullptr && sender->getParent() != nullptr)
        sender->getParent()->setVisible(false);
    return true;
}
} // namespace

void LobbyScene::menuNoticeOKCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type)
{
    if (!CloseBoxOnTouchEnd(sender, type))
        return;
    // Outside the charge-shop mode OK only closes the box.
    if (Cloud::NetData::GetLobbyMessageMode() == kModeChargeShop)
        Cloud::GUIData::SetSelectedChargeTabIndex(1);
}

void LobbyScene::menuNoticeCancelCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type)
{
    CloseBoxOnTouchEnd(sender, type);
}

void LobbyScene::menuNoticeConfirmCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type)
{
    if (!CloseBoxOnTouchEnd(sender, type))
        return;
    switch (Cloud::NetData::GetLobbyMessageMode())
    {
    case kModeChannelList:
        // The connection of the selected channel is closed before the choice of a channel starts
        // again.
        if (TCPSocketManager* manager = Cloud::NetData::GetTCPSocketManager())
            manager->disconnect(Cloud::NetData::GetSelectedNetTag());
        SelectChannel();
        break;
    // Needs its own case although it does nothing more than close the box, as the default would
    // quit the game.
    case kModeLostDataServer:
        break;
    case kModeQuit:
    case kModeQuitNoIcon:
    // Any mode without a case above quits on Confirm. A new one-button mode that should not do so
    // needs its own case.
    default:
        QuitGame();
        break;
    }
}

// ---- Maintenance countdown ----
// Bytes of the time information: 0 days, 1 seconds, 2 minutes, 3 hours, 4-6 opening day, hour, minute.

void LobbyScene::ShowRemainedServerOpenTime()
{
    // The bytes are shared with the tick functions and changed in place. The opening hour is
    // shifted on every call, so the time information has to be filled afresh before this runs
    // again.
    std::int8_t* t = Cloud::NetData::GetTimeInformation();
    t[5] = static_cast<std::int8_t>(t[5] - kServerHourOffset);

    const std::time_t now = static_cast<std::time_t>(pf::Clock::Get().WallSeconds());
    std::tm utc{};
    gmtime_r(&now, &utc);

    // An opening on the 1st is a smaller day number than today's at the end of a month, so it is
    // recognised separately from the 28th on.
    const bool nextMonth = t[4] == 1 && utc.tm_mday >= 28;
    // An opening on a later day adds 24 hours, which also puts right an hour the shift made
    // negative. Opening at 05:30 on the 12th, seen at 18:10 UTC on the 11th: 5 - 9 = -4, then 20,
    // which leaves 2 hours.
    if (t[4] > utc.tm_mday || nextMonth)
        t[5] = static_cast<std::int8_t>(t[5] + 24);
    t[0] = static_cast<std::int8_t>(nextMonth ? 1 : t[4] - utc.tm_mday);
    t[3] = static_cast<std::int8_t>(t[5] - utc.tm_hour);
    // One minute is taken off here and given back as the 60 in the seconds. From 04:10:20 to 06:30
    // this gives 2 hours, 19 minutes and 40 seconds. Minutes may start out negative; the first
    // tick borrows an hour for them.
    t[2] = static_cast<std::int8_t>(t[6] - 1 - utc.tm_min);
    t[1] = static_cast<std::int8_t>(60 - utc.tm_sec);

    schedule([this](float dt) { ServerOpenTimeLoop(dt); }, 1.0f, kOpenTimeLoopKey);
}

void LobbyScene::ServerOpenTimeLoop(float)
{
    // Counts down before the test and the display, so the first label, a second after the start,
    // already matches the clock.
    UpdateOpenTime();
    char text[32];
    if (IsServerOpenTimeOver())
    {
        // The final label is written as zeros because the bytes have gone below zero by now.
        std::snprintf(text, sizeof text, kOpenTimeFormat, 0, 0, 0, 0, 0, 0);
        ShowOpenTimeLabel(text);
        unschedule(kOpenTimeLoopKey);
        return;
    }
    char d[6];
    ConvertOpenTimeLabel(d);
    std::snprintf(text, sizeof text, kOpenTimeFormat, d[0], d[1], d[2], d[3], d[4], d[5]);
    ShowOpenTimeLabel(text);
}

void LobbyScene::UpdateOpenTime() const
{
    std::int8_t* t = Cloud::NetData::GetTimeInformation();
    t[1] = static_cast<std::int8_t>(t[1] - 1);
    // Borrows from the minutes first, so that a minute count made negative by it is caught by the
    // next test: 2:00:00 becomes 1:59:59 in one tick.
    if (t[1] < 0)
    {
        t[1] = static_cast<std::int8_t>(t[1] + 60);
        t[2] = static_cast<std::int8_t>(t[2] - 1);
    }
    if (t[2] < 0)
    {
        t[2] = static_cast<std::int8_t>(t[2] + 60);
        t[3] = static_cast<std::int8_t>(t[3] - 1);
    }
}

bool LobbyScene::IsServerOpenTimeOver() const
{
    const std::int8_t* t = Cloud::NetData::GetTimeInformation();
    // Since the minutes borrow from the hours, the end shows as a negative hour: the tick after
    // 0:00:00 gives -1:59:59. The day byte is not counted down and matters only if the opening day
    // was already past at the start.
    return t[0] < 0 || t[3] < 0 || (t[3] == 0 && t[2] < 0);
}

void LobbyScene::ConvertOpenTimeLabel(char* digits) const
{
    const std::int8_t* t = Cloud::NetData::GetTimeInformation();
    const int values[3] = {t[3], t[2], t[1]};
    for (int i = 0; i < 3; ++i)
    {
        // The digits are stored as the numbers 0 to 9, not as characters, which is what the %d
        // fields expect. The array needs room for six.
        digits[i * 2] = static_cast<char>(values[i] / 10);
        digits[i * 2 + 1] = static_cast<char>(values[i] % 10);
    }
}

void LobbyScene::ShowOpenTimeLabel(const char* text) const
{
    ServerInspectPopupUI* popup = Cloud::GUIData::GetServerInspectorPopupUI();
    if (popup == nullptr)
        return;
    // Each tick makes a new label under tag 0, so the old one has to go first or the times would
    // pile up on top of each other.
    if (pf::SceneNode* old = popup->getChildByTag(0))
    {
        old->stopAllActions();
        old->unscheduleAllCallbacks();
        old->removeFromParent();
    }
    pf::Label* label =
        pf::Label::createWithTTF(text, "fonts/NotoSans-Black.ttf", 30.0f, pf::Extent2(500.0f, 100.0f),
                                 pf::TextHAlignment::Center, pf::TextVAlignment::Top);
    // Falls back to a system font of the same size and area when the font file gives no label.
    if (label == nullptr)
        label = pf::Label::createWithSystemFont(text, "Arial", 30.0f, pf::Extent2(500.0f, 100.0f),
                                                pf::TextHAlignment::Center, pf::TextVAlignment::Top);
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
    label->setContentSize(visible);
    label->enableOutline(pf::Rgba8::BLACK, 1);
    label->enableShadow(pf::Rgba8::BLACK, pf::Extent2(0.0f, -2.0f), 0);
    // The tag by which the next tick finds this label and replaces it.
    label->setTag(0);
    label->setPosition(origin.x + visible.width * 0.5f + 10.0f, origin.y + 110.0f);
    popup->addChild(label);
}
