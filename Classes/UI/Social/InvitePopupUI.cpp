/*
 * Shows the player's friends in a scrolling list with an invite button on each row.
 * createUIByProgramer builds the fixed frame in code: the background, the list, the count and the
 * exit button. Opening the popup runs ResetFriend, which empties the list, adds a row per friend
 * from the client data and then writes the count from the rows present. A row carries its friend's
 * number, and its button reads the number from there to send the invitation.
 */
#include "UI/Social/InvitePopupUI.h"

#include "App/CommonFunc.h"
#include "App/CommonScene.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstdio>

namespace
{
constexpr const char* kAtlas = "ui_a8.pvr.ccz";
constexpr const char* kButtonNormal = "button_w_a8.pvr.ccz";
constexpr const char* kButtonPressed = "button_bg_w_a8.pvr.ccz";
const pf::Rgba8 kTormoText(47, 22, 22, 255);
const pf::Rgb8 kSarn(236, 228, 207);

// Stays silent while the player has sound effects turned off.
void PlayButton()
{
    if (!Common::GetMyClientData()->bEffectOff)
        pf::AudioRecorder::Get().PlayEffect("button.ogg", false, 1.0f, 0.0f, 1.0f);
}

// Falls back to an empty image when the atlas part cannot be made, so callers use the result
// without a test.
pf::ImageNode* AtlasImage(const char* file, const pf::Rect2& rect, float scale)
{
    pf::ImageNode* image = pf::ImageNode::create(file, rect);
    if (image == nullptr)
        image = pf::ImageNode::create();
    image->setScale(scale);
    return image;
}
} // namespace

// Gives null when no popup could be found or made, so a caller has to test the result.
InvitePopupUI* InvitePopupUI::openUI(CommonScene* scene, int parentTag, int zOrder, const char* layoutFile)
{
    InvitePopupUI* popup = FindOrCreate<InvitePopupUI>(scene, layoutFile);
    if (popup)
        popup->openUISelf(scene, parentTag, zOrder);
    return popup;
}

// Returns false if the background cannot be made, before the list and the count exist. The methods
// that use those two test them for null.
bool InvitePopupUI::createUIByProgramer()
{
    const pf::Stage& stage = pf::Stage::Get();
    const pf::Extent2 visible = stage.getVisibleSize();
    const pf::Extent2 size(300.0f, 395.0f);
    setContentSize(size);
    setAnchorPoint(pf::Float2{0.5f, 1.0f});
    // The anchor is the top middle, so half the height is added to centre the popup. On a visible
    // area 640 high with its origin at 0 the top edge is at 517.5 and the bottom edge at 122.5.
    setPosition(stage.getVisibleOrigin() +
                pf::Float2(visible.width * 0.5f, visible.height * 0.5f + size.height * 0.5f));

    pf::NineSliceImage* back = pf::NineSliceImage::create(kAtlas, pf::Rect2(0, 105, 114, 35));
    if (back == nullptr)
        return false;
    back->setOpacity(180);
    const pf::Extent2 backSize(240.0f, 285.0f);
    back->setContentSize(backSize);
    back->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(back);

    m_pListView = pf::ListView::create();
    m_pListView->setDirection(pf::ListView::Direction::Vertical);
    m_pListView->setScrollBarOpacity(0); // no scroll bar
    m_pListView->setTouchEnabled(true);
    m_pListView->setBounceEnabled(true);
    m_pListView->setItemsMargin(2.0f);
    // The list measures 232 x 240. Its top is 40 below the background's upper edge, which leaves a
    // strip for the title and the count, and 5 remain free at the bottom.
    m_pListView->setContentSize(pf::Extent2(backSize.width - 8.0f, backSize.height - 45.0f));
    m_pListView->setAnchorPoint(pf::Float2{0.5f, 1.0f});
    m_pListView->setPosition(backSize.width * 0.5f, backSize.height - 40.0f);
    back->addChild(m_pListView);

    pf::ImageNode* title = AtlasImage(kAtlas, pf::Rect2(565, 505, 50, 50), 0.8f);
    title->setAnchorPoint(pf::Float2{1.0f, 1.0f});
    // The icon's right edge lies on the middle line and the count starts 10 to the right of it, so
    // the two read as one heading.
    title->setPosition(backSize.width * 0.5f, backSize.height);
    back->addChild(title);

    // This text is a placeholder until ResetFriend writes the real numbers.
    m_pCountLabel = pf::Label::createWithSystemFont("0/20", "fonts/ArchivoBlack-Regular.ttf", 14.0f);
    m_pCountLabel->setTextColor(kTormoText);
    m_pCountLabel->setAnchorPoint(pf::Float2{0.0f, 0.5f});
    // The content size does not include the scale, so 0.8 is applied again: 50 * 0.8 * 0.5 is 20,
    // which puts the count level with the icon's middle.
    const float titleHalf = title->getContentSize().height * 0.8f * 0.5f;
    m_pCountLabel->setPosition(backSize.width * 0.5f + 10.0f, backSize.height - titleHalf);
    back->addChild(m_pCountLabel);

    // The button has no image of its own and is centred on the background's upper right corner.
    // Its 58 x 58 touch area is larger than the icon, which is drawn at 36 x 36.
    m_pExitButton = pf::Button::create();
    m_pExitButton->setScale9Enabled(true);
    m_pExitButton->setContentSize(pf::Extent2(58.0f, 58.0f));
    m_pExitButton->setPosition(backSize.width, backSize.height);
    // Order 1 keeps the button above the list and the title, which have order 0.
    m_pExitButton->setLocalZOrder(1);
    pf::ImageNode* exitIcon = AtlasImage("ui3_a8.pvr.ccz", pf::Rect2(920, 140, 45, 45), 0.8f);
    exitIcon->setPosition(29.0f, 29.0f);
    m_pExitButton->addChild(exitIcon);
    m_pExitButton->addTouchEventListener(
        [this](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            if (type != pf::Widget::TouchEventType::Ended)
                return;
            PlayButton();
            CommonScene* scene = getScene();
            if (scene == nullptr)
                return;
            // The popup is looked up in the scene by its tag and closed only while it is flagged
            // open, so a further touch after closing does nothing but play the sound.
            if (auto* open = dynamic_cast<CommonUI*>(scene->getChildByTag(kRegistTag)))
                if (open->isOpenedFlag())
                    open->closeUISelf(scene);
        });
    back->addChild(m_pExitButton);
    return true;
}

// Rebuilding at each opening picks up friends and online states that changed since the last one.
void InvitePopupUI::onOpenUI(CommonScene*)
{
    ResetFriend();
}

// The rows are cleared first, or friends would appear twice. The count comes from the list and not
// from the friend data, so it matches what is shown: 7 rows with a limit of 20 give "7/20".
void InvitePopupUI::ResetFriend()
{
    ClearFriends();
    const MyClientData* me = Common::GetMyClientData();
    for (const FriendInfo& info : me->vecFriends)
        AddFriend(info.uUserSeq, info.szNickname, info.bOnline);
    if (m_pCountLabel == nullptr || m_pListView == nullptr)
        return;
    // Two 32-bit numbers of up to ten digits, the slash and the end mark need 22 characters, so 32
    // are enough.
    char text[32];
    std::snprintf(text, sizeof text, "%u/%u", static_cast<unsigned>(m_pListView->getItemCount()),
                  static_cast<unsigned>(me->btFriendMax));
    m_pCountLabel->setString(text);
}

void InvitePopupUI::ClearFriends()
{
    if (m_pListView != nullptr)
        m_pListView->removeAllItems();
}

// Adds one row, from left to right the icon with its offline mark, the name and the invite button.
// It does not look for an existing row with the same number, so ResetFriend clears the list
// beforehand.
void InvitePopupUI::AddFriend(std::uint32_t userSeq, const char* name, bool online)
{
    if (m_pListView == nullptr)
        return;
    const float w = m_pListView->getContentSize().width;
    pf::Panel* row = pf::Panel::create();
    row->setBackGroundColorType(pf::Panel::BackgroundColorType::Solid);
    row->setBackGroundColor(kSarn);
    row->setBackGroundColorOpacity(180);
    row->setContentSize(pf::Extent2(w, 44.0f));
    row->setTouchEnabled(true);
    // The number rides on the row itself: no storage to free when the rows go.
    row->setUserData(reinterpret_cast<void*>(static_cast<std::uintptr_t>(userSeq)));

    pf::ImageNode* icon = AtlasImage(kAtlas, pf::Rect2(190, 0, 40, 70), 0.65f);
    icon->setPosition(16.0f, 22.0f);
    row->addChild(icon);

    pf::ImageNode* offline = AtlasImage(kAtlas, pf::Rect2(490, 90, 35, 35), 0.45f);
    offline->setPosition(20.0f, 12.0f);
    offline->setTag(kTagOfflineMark);
    // The player's own entry is not marked offline, whatever its online flag says.
    offline->setVisible(!online && userSeq != Common::GetMyClientData()->uUserSeq);
    row->addChild(offline);

    char number[16];
    std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(userSeq));
    // A missing or empty name is replaced by the number, so the row can still be told apart:
    // number 12345 shows as "12345".
    const std::string text = name != nullptr && name[0] != '\0' ? std::string(name) : std::string(number);
    pf::Label* label =
        pf::Label::createWithSystemFont(text, "Arial", 18.0f, pf::Extent2(w - 90.0f, 40.0f),
                                        pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    label->setAnchorPoint(pf::Float2{0.5f, 0.5f});
    label->setPosition(w * 0.5f - 5.0f, 22.0f);
    label->setTextColor(kTormoText);
    label->setTag(kTagNameLabel);
    row->addChild(label);

    pf::Button* invite = pf::Button::create(kButtonNormal, kButtonPressed, kButtonPressed);
    invite->setScale9Enabled(true);
    invite->setContentSize(pf::Extent2(36.0f, 36.0f));
    invite->setPosition(w - 20.0f, 22.0f);
    invite->setTag(kTagInviteButton);
    pf::ImageNode* inviteIcon = AtlasImage(kAtlas, pf::Rect2(490, 60, 45, 30), 0.6f);
    inviteIcon->setPosition(18.0f, 18.0f);
    invite->addChild(inviteIcon);
    // The listener keeps a plain pointer to the row. That holds because the button is the row's
    // child and goes away with it. The number is turned back from the pointer value the same way
    // it was stored.
    invite->addTouchEventListener(
        [row](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            if (type == pf::Widget::TouchEventType::Ended)
                SystemPacketSend::InviteUser(
                    static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(row->getUserData())));
        });
    row->addChild(invite);

    m_pListView->pushBackCustomItem(row);
    // Places the new row at once instead of leaving it to a later layout pass.
    m_pListView->doLayout();
}
