// The town's own modal message box and what its three buttons do by the stored message mode.
#include "Town/TownScene.h"

#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "Network/TCPSocketManager.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace
{
constexpr const char* kLogTag = "TownMessageBox";
constexpr const char* kAtlas = "ui_a8.pvr.ccz";
constexpr const char* kItemAtlas = "ui6_a8.pvr.ccz";
constexpr const char* kBlockerImage = "button_b_a8.pvr.ccz";
constexpr const char* kButtonImage = "button_w_a8.pvr.ccz";
constexpr const char* kButtonPressedImage = "button_bg_w_a8.pvr.ccz";
constexpr const char* kCountdownFont = "fonts/ArchivoBlack-Regular.ttf";

// Children of the blocker, then of the panel.
constexpr int kTagPanel = 1;
constexpr int kTagText = 0;
// These tags are looked up on the panel and kTagPanel on the blocker, so the shared value 1 does
// not clash. Within one parent the tags must stay distinct, because SetMessageOn finds every part
// again by tag when it reuses the box.
constexpr int kTagFirstLine = 1;
constexpr int kTagSecondLine = 2;
constexpr int kTagIcon = 3;
constexpr int kTagItem = 4;
constexpr int kTagOK = 5;
constexpr int kTagCancel = 6;
constexpr int kTagConfirm = 7;
constexpr int kTagCountdown = 8;

constexpr std::uint8_t kBlockerOpacity = 170;
const pf::Extent2 kPanelSize{400.0f, 240.0f};
const pf::Extent2 kButtonSize{112.0f, 44.0f};
constexpr float kFontSize = 18.0f;
constexpr float kCountdownFontSize = 38.0f;
// The delay between two calls of ResetText, each of which lowers the count by one. It must stay at
// one second for the shown number to mean seconds.
constexpr float kTick = 1.0f;

const pf::Rect2 kPanelRect{32.0f, 140.0f, 32.0f, 32.0f};
const pf::Rect2 kDefaultIcon{740.0f, 345.0f, 54.0f, 55.0f};
const pf::Rect2 kOKIcon{424.0f, 208.0f, 30.0f, 30.0f};
const pf::Rect2 kCancelIcon{454.0f, 208.0f, 28.0f, 30.0f};
const pf::Float2 kIconPosition{200.0f, 144.0f};
const pf::Float2 kItemOffset{3.0f, 30.0f};
constexpr float kItemScaleDefault = 0.5f;
constexpr float kItemScaleShown = 0.25f;

// Modes whose handling differs from the default.
constexpr int kModeQuit = 1;
constexpr int kModeNoDiamonds = 4;
constexpr int kModeNoGold = 5;
constexpr int kModeDisconnect = 6;
constexpr int kModeCountdown = 7;
constexpr int kModeClanBreakup = 12;
constexpr int kModeClanLeave = 13;
constexpr int kModeClanKick = 14;
constexpr int kModeClanJoined = 15;
constexpr int kModeNoClanGold = 19;
constexpr int kModeClanLeft = 20;
constexpr int kModeClanJoinRequest = 22;
constexpr int kModeKeepIcon = 25;
constexpr int kModeGoldOffer = 27;
constexpr int kModeQuitNoIcon = 28;
// Keys of the language table, not message modes, although 22 is also the value of
// kModeClanJoinRequest.
constexpr int kLangClanJoined = 21;
constexpr int kLangClanLeft = 22;

// How the reused icon node is to look for one message. With bChange false the other fields are
// ignored and the node keeps the picture, tint and visibility the previous message gave it.
struct IconChoice
{
    bool bChange = true;
    bool bShown = true;
    pf::Rect2 rect;
    bool bTinted = false;
};

// Picks the icon by mode without touching any node; SetMessageOn applies the result. A mode
// without its own case gets the default picture, so a new mode needs an entry here only if it
// should look different.
IconChoice IconFor(int mode)
{
    switch (mode)
    {
    case 4:
    case 5:
    case 19:
    case 26:
    case 27:
        return {true, true, {452.0f, 273.0f, 52.0f, 52.0f}, false};
    case 7:
        return {true, true, {940.0f, 930.0f, 80.0f, 55.0f}, false};
    case 9:
    case 10:
        return {true, true, {960.0f, 160.0f, 55.0f, 50.0f}, false};
    case 11:
    case 12:
    case 13:
        // The one group with a tint. The colour stays on the node between messages, which is why
        // SetMessageOn writes plain white for the untinted choices instead of leaving the colour
        // alone.
        return {true, true, {960.0f, 210.0f, 55.0f, 50.0f}, true};
    case 14:
        return {true, true, {520.0f, 860.0f, 50.0f, 50.0f}, false};
    case 15:
    case 20:
    case 21:
        return {true, true, {60.0f, 920.0f, 60.0f, 60.0f}, false};
    case 18:
    case 29:
        return {true, true, {570.0f, 860.0f, 60.0f, 60.0f}, false};
    case 22:
    case 23:
    case 24:
        return {true, true, {650.0f, 380.0f, 60.0f, 40.0f}, false};
    case kModeKeepIcon:
        // Leaves the icon as it is. If this is the first message, that is the default picture the
        // box was built with.
        return {false, true, kDefaultIcon, false};
    case kModeQuitNoIcon:
        return {true, false, kDefaultIcon, false};
    default:
        return {true, true, kDefaultIcon, false};
    }
}

// The small second picture laid over or beside the icon. The default value means no item, and the
// remaining fields then have no effect.
struct ItemChoice
{
    bool bShown = false;
    const char* file = kItemAtlas;
    pf::Rect2 rect;
    float fScale = kItemScaleShown;
    // Placed by its centre at the icon's bottom-right corner plus this, instead of above the icon.
    bool bAtCorner = false;
    pf::Float2 cornerOffset;
};

// Picks the item by mode. Each mode listed here also has its own case in IconFor, and the two
// pictures are meant to be seen together, so change them as a pair. The large item pictures are
// scaled down: 130 units at 0.25 give 32.5, about the size of the 35-unit pictures used unscaled
// for 23, 24 and 29.
ItemChoice ItemFor(int mode)
{
    switch (mode)
    {
    case 4:
    case 26:
        return {true, kItemAtlas, {130.0f, 680.0f, 130.0f, 130.0f}, kItemScaleShown, false, {}};
    case 5:
        return {true, kItemAtlas, {260.0f, 680.0f, 130.0f, 130.0f}, kItemScaleShown, false, {}};
    case 19:
        return {true, kItemAtlas, {520.0f, 680.0f, 130.0f, 130.0f}, kItemScaleShown, false, {}};
    case 27:
        return {true, kItemAtlas, {510.0f, 550.0f, 130.0f, 130.0f}, kItemScaleShown, false, {}};
    case 23:
        return {true, kAtlas, {180.0f, 300.0f, 35.0f, 35.0f}, 1.0f, true, {-10.0f, 10.0f}};
    case 24:
        return {true, kAtlas, {490.0f, 90.0f, 35.0f, 35.0f}, 1.0f, true, {-10.0f, 10.0f}};
    case 29:
        return {true, kAtlas, {490.0f, 90.0f, 35.0f, 35.0f}, 1.0f, true, {-15.0f, 13.0f}};
    default:
        // A value-initialised choice has bShown false, so the item of an earlier message gets
        // hidden.
        return {};
    }
}

pf::Label* BoxLabel(const std::string& font, float size, const pf::Extent2& dimensions, pf::TextHAlignment h,
                    pf::TextVAlignment v)
{
    // A missing font file yields null here. The system font then takes over with the same size,
    // box and alignment, so the layout holds and the message can still be read.
    pf::Label* label = pf::Label::createWithTTF("", font, size, dimensions, h, v);
    if (label == nullptr)
    {
        pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag,
                                "font " + font + " missing, system font used");
        label = pf::Label::createWithSystemFont("", pf::Label::kDefaultSystemFont, size, dimensions, h, v);
    }
    label->setTextColor(pf::Rgba8(pf::Color3B::TORMO));
    return label;
}

pf::Button* BoxButton(const pf::Float2& centre, const pf::Rect2& iconRect, pf::Widget::TouchCallback handler)
{
    pf::Button* button = pf::Button::create(kButtonImage, kButtonPressedImage, kButtonPressedImage);
    button->setScale9Enabled(true);
    button->setContentSize(kButtonSize);
    button->setPosition(centre);
    button->addTouchEventListener(std::move(handler));
    // The icon is a child of the button and is placed in the button's own coordinates, at half its
    // size: (56, 22) for a 112 by 44 button. Without the picture the button still works, just
    // blank.
    if (pf::ImageNode* icon = pf::ImageNode::create(kAtlas, iconRect))
    {
        icon->setPosition(kButtonSize.width * 0.5f, kButtonSize.height * 0.5f);
        button->addChild(icon);
    }
    return button;
}

// A whole decimal number, or false (no digits, trailing text, out of range).
bool ReadCount(const std::string& text, long& value)
{
    // An empty text leaves value untouched; the other failures may already have written to it.
    // Callers must therefore look at the result before using the number.
    if (text.empty())
        return false;
    // strtol reports overflow through errno but never resets it on success, so an old error would
    // make a good number look out of range.
    errno = 0;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    // "12" passes, with end on the terminator. "12s" fails because end stops at the s, and "abc"
    // fails because end never moved. The int limits matter where long is wider than int:
    // 3000000000 fits a 64-bit long but is refused here.
    return end != text.c_str() && *end == '\0' && errno == 0 && value <= INT_MAX && value >= INT_MIN;
}

// The shared start of the three buttons: only the touch end acts; the click, and the box hidden
// through the pressed button's grandparent.
bool StartButton(pf::SceneNode* sender, pf::Widget::TouchEventType type)
{
    // A button reports several touch phases for one press. Returning false for the others keeps
    // the callers from acting more than once or before the finger is lifted.
    if (type != pf::Widget::TouchEventType::Ended)
        return false;
    GameSoundMgr::s_inst.Play2D("button.ogg");
    // The parent of a button is the panel and the panel's parent is the blocker, so hiding the
    // grandparent hides the whole box. This happens before the caller acts on the mode, which lets
    // a handler open a new message that stays visible. Putting another node between button and
    // blocker would break the chain.
    if (sender != nullptr && sender->getParent() != nullptr && sender->getParent()->getParent() != nullptr)
        sender->getParent()->getParent()->setVisible(false);
    return true;
}

} // namespace

bool TownScene::IsMessageBoxShown() const
{
    // The box is created by the first message and afterwards hidden rather than removed. A missing
    // node therefore means that no message has been shown yet, and an existing one has to be asked
    // whether it is visible.
    const pf::SceneNode* box = getChildByTag(kTagMessageBox);
    return box != nullptr && box->isVisible();
}

void TownScene::SetMessageOn(const char* text, int mode, bool showOK, bool showCancel, bool showConfirm)
{
    // The buttons carry no mode of their own: their handlers read this stored value when pressed.
    // A later message overwrites it, so it has to be set on every show, including when the box is
    // reused.
    Cloud::NetData::SetTownMessageMode(mode);

    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
    const pf::Float2 centre{origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f};
    auto* box = dynamic_cast<pf::Button*>(getChildByTag(kTagMessageBox));
    if (box != nullptr)
    {
        // A repeated message is a new show.
        if (box->isVisible())
            box->setVisible(false);
        box->setVisible(true);
    }
    else
    {
        // Built once, on the first message. What is set in this branch must suit every mode or be
        // written again below, since later messages skip it. The blocker takes the size of the
        // visible area and is itself a button, so it lies over the scene behind the panel.
        box = pf::Button::create(kBlockerImage);
        box->setScale9Enabled(true);
        box->setContentSize(visible);
        box->setPosition(centre);
        box->setOpacity(kBlockerOpacity);
        addChild(box, kZMessageBox, kTagMessageBox);

        pf::NineSliceImage* panel = pf::NineSliceImage::create(kAtlas, kPanelRect);
        if (panel == nullptr)
            panel = pf::NineSliceImage::create();
        panel->setContentSize(kPanelSize);
        panel->setPosition(centre);
        box->addChild(panel, 0, kTagPanel);

        pf::Label* main = BoxLabel(defaultFontName, kFontSize, pf::Extent2{360.0f, 76.0f},
                                   pf::TextHAlignment::Left, pf::TextVAlignment::Top);
        // Anchored at its top left corner, the text block runs from x 25 to 385 and from y 215
        // down to 139 on the 400 by 240 panel. Longer text shrinks to stay inside it instead of
        // running into the buttons.
        main->setAnchorPoint(pf::Float2{0.0f, 1.0f});
        main->setPosition(25.0f, 215.0f);
        main->setLineSpacing(3.0f);
        main->setAdditionalKerning(2.0f);
        main->setOverflow(pf::Label::Overflow::Shrink);
        panel->addChild(main, 0, kTagText);

        pf::Label* first = BoxLabel(defaultFontName, kFontSize, pf::Extent2{360.0f, 24.0f},
                                    pf::TextHAlignment::Center, pf::TextVAlignment::Top);
        first->setAnchorPoint(pf::Float2{0.5f, 1.0f});
        first->setPosition(kPanelSize.width * 0.5f, kPanelSize.height - 20.0f);
        panel->addChild(first, 0, kTagFirstLine);

        pf::Label* second = BoxLabel(defaultFontName, kFontSize, pf::Extent2{360.0f, 76.0f},
                                     pf::TextHAlignment::Center, pf::TextVAlignment::Top);
        second->setAnchorPoint(pf::Float2{0.5f, 1.0f});
        // The first line has its top at 240 - 20 = 220. Taking off its height of 24 and a gap of
        // 46 puts the top of the second line at 150.
        second->setPosition(kPanelSize.width * 0.5f, first->getPosition().y - 24.0f - 46.0f);
        panel->addChild(second, 0, kTagSecondLine);

        pf::Label* countdown = BoxLabel(kCountdownFont, kCountdownFontSize, pf::Extent2::ZERO,
                                        pf::TextHAlignment::Center, pf::TextVAlignment::Center);
        // A starting text only; countdown mode writes the real count before it shows the label,
        // and the other modes hide the label.
        countdown->setString("10");
        countdown->setPosition(200.0f, 190.0f);
        panel->addChild(countdown, 0, kTagCountdown);

        pf::ImageNode* icon = pf::ImageNode::create(kAtlas, kDefaultIcon);
        if (icon == nullptr)
            icon = pf::ImageNode::create();
        icon->setPosition(kIconPosition);
        panel->addChild(icon, 0, kTagIcon);

        pf::ImageNode* item = pf::ImageNode::create(kItemAtlas, pf::Rect2{130.0f, 680.0f, 130.0f, 130.0f});
        if (item == nullptr)
            item = pf::ImageNode::create();
        item->setScale(kItemScaleShown);
        item->setPosition(kIconPosition + kItemOffset);
        panel->addChild(item, 0, kTagItem);

        // Half a button plus 10 gives 66, so OK is centred at x 134 and Cancel at 266. Their edges
        // lie at 190 and 210, which leaves a gap of 20.
        const float side = kButtonSize.width * 0.5f + 10.0f;
        const float buttonY = kButtonSize.height * 0.5f + 20.0f;
        using std::placeholders::_1;
        using std::placeholders::_2;
        panel->addChild(BoxButton({200.0f - side, buttonY}, kOKIcon,
                                  std::bind(&TownScene::menuNoticeOKCallback, this, _1, _2)),
                        0, kTagOK);
        panel->addChild(BoxButton({200.0f + side, buttonY}, kCancelIcon,
                                  std::bind(&TownScene::menuNoticeCancelCallback, this, _1, _2)),
                        0, kTagCancel);
        // Confirm sits in the middle, from x 144 to 256, and so overlaps both other buttons.
        // Callers should show either Confirm alone or the OK and Cancel pair.
        panel->addChild(BoxButton({200.0f, buttonY}, kOKIcon,
                                  std::bind(&TownScene::menuNoticeConfirmCallback, this, _1, _2)),
                        0, kTagConfirm);
    }

    // From here on a new box and a reused one are treated alike, so each property a mode may
    // change has to be set again for every message.
    pf::SceneNode* panel = box->getChildByTag(kTagPanel);
    if (panel == nullptr)
        return;
    auto* main = dynamic_cast<pf::Label*>(panel->getChildByTag(kTagText));
    auto* first = dynamic_cast<pf::Label*>(panel->getChildByTag(kTagFirstLine));
    auto* second = dynamic_cast<pf::Label*>(panel->getChildByTag(kTagSecondLine));
    auto* countdown = dynamic_cast<pf::Label*>(panel->getChildByTag(kTagCountdown));
    auto* icon = dynamic_cast<pf::ImageNode*>(panel->getChildByTag(kTagIcon));
    auto* item = dynamic_cast<pf::ImageNode*>(panel->getChildByTag(kTagItem));
    // These six parts are needed together, and the message is not filled in if one is missing. By
    // then the mode is already stored and the box already visible. The buttons are checked one by
    // one at the end instead.
    if (!main || !first || !second || !countdown || !icon || !item)
        return;
    // The ticks of an earlier countdown would close this message when their count ran out.
    countdown->stopAllActions();
    const std::string shown = text != nullptr ? text : "";

    main->setString(shown);
    // A null text hides the main label, while an empty one leaves it visible with nothing to draw.
    // The countdown and clan layouts below hide it again and use their own labels.
    main->setVisible(text != nullptr);

    const IconChoice iconChoice = IconFor(mode);
    if (iconChoice.bChange)
    {
        icon->setTextureRect(iconChoice.rect);
        icon->setColor(iconChoice.bTinted ? pf::Rgb8::TORMO_CREC_BG : pf::Rgb8{255, 255, 255});
        icon->setVisible(iconChoice.bShown);
    }
    // Puts the item back at its usual place, (203, 174) for the icon at (200, 144), because an
    // earlier message may have moved it to the icon's corner.
    item->setPosition(icon->getPosition() + kItemOffset);
    item->setColor(pf::Rgb8{255, 255, 255});
    item->setScale(kItemScaleDefault);
    const ItemChoice itemChoice = ItemFor(mode);
    item->setVisible(itemChoice.bShown);
    if (itemChoice.bShown)
    {
        item->setTexture(itemChoice.file);
        item->setTextureRect(itemChoice.rect);
        item->setScale(itemChoice.fScale);
        if (itemChoice.bAtCorner)
        {
            // Read after the icon has received its new rectangle, since the corner depends on the
            // icon's size. For mode 23 the icon is 60 by 40; centred on (200, 144), its bottom
            // right corner is (230, 124), and the offset (-10, 10) puts the item at (220, 134).
            const pf::Rect2 bounds = icon->getBoundingBox();
            item->setPosition(pf::Float2{bounds.origin.x + bounds.size.width, bounds.origin.y} +
                              itemChoice.cornerOffset);
        }
    }

    // Hidden for every message first, so that only the clan joined and clan left layout has to
    // show them.
    first->setVisible(false);
    second->setVisible(false);
    if (mode == kModeCountdown)
    {
        main->setVisible(false);
        countdown->setString(shown);
        countdown->setScale(1.0f);
        countdown->setVisible(true);
        // Only a count of one second or more runs down; anything else waits for the confirm button.
        long seconds = 0;
        // A text of "3" closes the box after three seconds: ResetText turns it into 2 and then 1,
        // and the third call hides the box. The label holds the count itself, so no separate
        // counter can drift away from what is shown.
        if (ReadCount(shown, seconds) && seconds >= 1)
            countdown->runAction(pf::Sequence::create(
                {pf::Delay::create(kTick), pf::Call::create([this, countdown]() { ResetText(countdown); })}));
        else
            pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag,
                                    "countdown without a count: \"" + shown + "\"");
    }
    else if (mode == kModeClanJoined || mode == kModeClanLeft)
    {
        // The text passed in, a nickname when the confirm handler calls, goes on the first line,
        // and the fixed sentence for joining or leaving goes below it. A missing language entry
        // leaves the second line empty.
        first->setString(shown);
        const char* line =
            ReferenceManager::Language.GetString(mode == kModeClanJoined ? kLangClanJoined : kLangClanLeft);
        second->setString(line != nullptr ? line : "");
        first->setVisible(true);
        second->setVisible(true);
        main->setVisible(false);
        countdown->setVisible(false);
    }
    else
    {
        countdown->setVisible(false);
    }

    if (pf::SceneNode* ok = panel->getChildByTag(kTagOK))
        ok->setVisible(showOK);
    if (pf::SceneNode* cancel = panel->getChildByTag(kTagCancel))
        cancel->setVisible(showCancel);
    if (pf::SceneNode* confirm = panel->getChildByTag(kTagConfirm))
        confirm->setVisible(showConfirm);
}

void TownScene::ResetText(pf::Label* label)
{
    if (label == nullptr)
        return;
    long n = 0;
    // A count that is no number, or already ran out, closes the box as the last tick does.
    if (!ReadCount(label->getString(), n) || n <= 1)
    {
        if (pf::SceneNode* box = getChildByTag(kTagMessageBox))
            box->setVisible(false);
        return;
    }
    // Each call writes the new number and schedules just one further call, so a single
    // stopAllActions on the label ends the whole chain.
    label->setString(std::to_string(n - 1));
    label->setScale(1.0f);
    label->runAction(pf::Sequence::create(
        {pf::Delay::create(kTick), pf::Call::create([this, label]() { ResetText(label); })}));
}

void TownScene::menuNoticeOKCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type)
{
    if (!StartButton(sender, type))
        return;
    // The box is already hidden at this point. Modes without a case need nothing more, so OK
    // merely closes their message.
    switch (Cloud::NetData::GetTownMessageMode())
    {
    case kModeQuit:
    case kModeQuitNoIcon:
        QuitGame();
        break;
    case kModeNoDiamonds:
    case kModeGoldOffer:
        if (mediator)
            mediator->ShowCashShop(CHARGE_INDEX_DIA);
        break;
    case kModeNoGold:
        if (mediator)
            mediator->ShowCashShop(CHARGE_INDEX_GOLD);
        break;
    case kModeNoClanGold:
        if (mediator)
            mediator->ShowCashShop(CHARGE_INDEX_CLAN_GOLD);
        break;
    case kModeClanBreakup:
        SystemPacketSend::ClanBreakup();
        break;
    case kModeClanLeave:
        SystemPacketSend::ClanLeave();
        break;
    case kModeClanKick:
    {
        if (!mediator)
            break;
        GuildMgr* clans = GuildMgr::getInstance();
        const GuildRecord* clan = clans->findGuildRecord(Common::GetMyClientData()->stGuild.uGuildNo);
        const std::uint32_t member = mediator->GetClanMemberUserSeq();
        // The clan and the member are looked up at the time of the press, because either may have
        // gone while the question was open. The clan is tested first, since the member is searched
        // for within it.
        if (clan == nullptr || clans->findGuildMemberRecord(clan, member) == nullptr)
            break;
        SystemPacketSend::ClanKickMember(member);
        UIEvent::Notify(this, mediator, TownUIEvent::ClanMemberEdited, {});
        break;
    }
    case kModeClanJoinRequest:
        SystemPacketSend::ClanRequestJoin();
        break;
    default:
        break;
    }
}

void TownScene::menuNoticeCancelCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type)
{
    // The result is not needed: Cancel plays the click and hides the box, whatever the mode.
    StartButton(sender, type);
}

void TownScene::menuNoticeConfirmCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type)
{
    if (!StartButton(sender, type))
        return;
    const int mode = Cloud::NetData::GetTownMessageMode();
    switch (mode)
    {
    case kModeDisconnect:
        if (TCPSocketManager* sockets = Cloud::NetData::GetTCPSocketManager())
            sockets->disconnect(Cloud::NetData::GetSelectedNetTag());
        break;
    case kModeCountdown:
        // The label is found through the pressed button's parent, the panel. Without this stop the
        // ticks would go on in the hidden box.
        if (sender != nullptr && sender->getParent() != nullptr)
            if (pf::SceneNode* countdown = sender->getParent()->getChildByTag(kTagCountdown))
                countdown->stopAllActions();
        break;
    case kModeClanJoined:
    {
        std::list<std::string>& names = GuildMgr::getInstance()->GetJoinedNickNames();
        if (names.empty())
            break;
        // The front name is the one just confirmed, so it is removed before the next is shown.
        // With the names A and B waiting, the first press drops A and shows B, and the second
        // drops B and leaves the box closed.
        names.pop_front();
        if (!names.empty())
        {
            // Copied: the message may be shown while the list changes.
            const std::string next = names.front();
            SetMessageOn(next.c_str(), kModeClanJoined, false, false, true);
        }
        break;
    }
    // These modes have nothing to do after closing. A new mode that should merely close on Confirm
    // must be added to this list, because an unlisted one falls to the default and quits the game.
    case 9:
    case 10:
    case 11:
    case 14:
    case 17:
    case 18:
    case 20:
    case 21:
    case 23:
    case 24:
    case 25:
    case 26:
    case 29:
        break;
    default:
        // 8, 12, 13, 16, 19, 22, 27, 28 and every mode outside 6-29.
        QuitGame();
        break;
    }
}
