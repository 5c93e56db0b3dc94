/*
 * Builds and updates one row of a friend list. createFriend allocates the row, runs Init to build
 * the node tree, then SetOnline to colour it and choose what shows; createTeam goes the same way
 * in party mode. The mode given to Init decides which optional parts exist or can be seen. A
 * system-mail row ends Init early, so its later part pointers stay null and the setters test for
 * that. Touches on the follow button and the accept and reject handlers only send packets.
 */
#include "UI/Social/PlayWithUserLayout.h"

#include "BuildSettings.h"
#include "Clan/GuildMgr.h"
#include "Network/SystemPacketSend.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Visual2D.h"

#include <boost/format.hpp>

namespace
{

constexpr const char* kRowAtlas = "ui6_a8.pvr.ccz";
constexpr const char* kIconAtlas = "ui13_a8.pvr.ccz";
constexpr const char* kFlagAtlas = "basic1_a4.pvr.ccz";
constexpr const char* kSystemFont = "arial";
constexpr const char* kSystemMailFont = "fonts/NotoSans-Black.ttf";
constexpr float kRowHeight = 65.0f;
constexpr float kTextSize = 23.0f;
constexpr float kTextScale = 0.8f;
// The flag a row shows before it knows the user's country.
constexpr unsigned char kUnknownCountry = 151;
// Answer codes sent by OnAcceptButton and OnRejectButton along with the requester's number.
constexpr unsigned char kAcceptRequest = 1;
constexpr unsigned char kRejectRequest = 2;
// Tag of the row's blink, so that a new blink replaces one still running.
constexpr int kBlinkAction = 0x424C;

// The stretchable middle of a nine-slice. On the 80 wide row piece it leaves 30 fixed on each side
// (30 + 20 + 30), so the corners keep their shape at any row width.
const pf::Rect2 kCapInsets(30, 30, 20, 20);
const pf::Rgb8 kSystemMailColor(85, 67, 67);
const pf::Rgb8 kOnlineColor(0, 210, 255);
const pf::Rgb8 kOfflineColor(0, 125, 153);
const pf::Rgba8 kOnColor(31, 187, 126, 255);
const pf::Rgba8 kRemainColor(211, 41, 202, 255);
const pf::Rgba8 kUserSeqColor(253, 210, 1, 255);

const pf::Float2 kMiddle(0.5f, 0.5f);
const pf::Float2 kMiddleLeft(0.0f, 0.5f);
const pf::Float2 kMiddleRight(1.0f, 0.5f);
const pf::Float2 kBottomLeft(0.0f, 0.0f);
const pf::Float2 kBottomRight(1.0f, 0.0f);
const pf::Float2 kTopLeft(0.0f, 1.0f);

// Inside base: base is the node's parent.
void PlaceIn(pf::SceneNode* node, const pf::SceneNode* base, const pf::Float2& baseAnchor,
             const pf::Float2& offset, const pf::Float2& nodeAnchor)
{
    node->setPosition(UtilGUI::CalcRelativeMovePos(node, base, baseAnchor, offset, nodeAnchor, true));
}

// Beside base: both share a parent.
void PlaceBy(pf::SceneNode* node, const pf::SceneNode* base, const pf::Float2& baseAnchor,
             const pf::Float2& offset, const pf::Float2& nodeAnchor)
{
    node->setPosition(UtilGUI::CalcRelativeMovePos(node, base, baseAnchor, offset, nodeAnchor, false));
}

// Falls back to an empty image when the atlas piece cannot be made, because callers use the result
// without a null check.
pf::ImageNode* MakeImage(const char* file, const pf::Rect2& rect, float scale)
{
    pf::ImageNode* image = pf::ImageNode::create(file, rect);
    if (image == nullptr)
        image = pf::ImageNode::create();
    image->setAnchorPoint(kMiddle);
    image->setScale(scale);
    return image;
}

// Same fallback as MakeImage. The cap insets are set again after creation because the empty
// fallback was made without them.
pf::NineSliceImage* MakeNineSlice(const char* file, const pf::Rect2& rect)
{
    pf::NineSliceImage* image = pf::NineSliceImage::create(file, rect, kCapInsets);
    if (image == nullptr)
        image = pf::NineSliceImage::create();
    image->setCapInsets(kCapInsets);
    image->setAnchorPoint(kMiddle);
    return image;
}

// Styles the label it is given and returns the same pointer, so a creation call can be wrapped in
// it. The label must not be null.
pf::Label* OutlinedLabel(pf::Label* label, const pf::Rgba8& color)
{
    label->setAnchorPoint(kMiddle);
    label->setHorizontalAlignment(pf::TextHAlignment::Center);
    label->setVerticalAlignment(pf::TextVAlignment::Center);
    label->setTextColor(color);
    label->enableOutline(pf::Rgba8::BLACK, 1);
    label->setScale(kTextScale);
    return label;
}

pf::Label* SystemLabel(const std::string& text, const pf::Rgba8& color)
{
    return OutlinedLabel(pf::Label::createWithSystemFont(text, kSystemFont, kTextSize), color);
}

// A font file that fails to load gives a null label, so the text is then made with the default
// system font and still appears.
pf::Label* TtfLabel(const std::string& text, const char* font, const pf::Rgba8& color)
{
    pf::Label* label = pf::Label::createWithTTF(text, font, kTextSize);
    if (label == nullptr)
        label = pf::Label::createWithSystemFont(text, pf::Label::kDefaultSystemFont, kTextSize);
    return OutlinedLabel(label, color);
}

} // namespace

PlayWithUserLayout* PlayWithUserLayout::createFriend(float width, std::uint32_t userSeq, const char* name,
                                                     bool online, Mode mode, bool flag1, bool flag2,
                                                     std::uint8_t country, std::uint32_t clanId,
                                                     std::uint8_t markVersion)
{
    auto* row = new PlayWithUserLayout();
    if (!row->Init(userSeq, name, width, mode, flag1, flag2))
    {
        // The row is not in the autorelease pool yet, so it has to be deleted here by hand.
        delete row;
        return nullptr;
    }
    // Must follow Init, since it reads the stored user and mode and writes to the parts Init made.
    row->SetOnline(online, country, clanId, markVersion);
    // From here the pool holds the row, so a caller that keeps it must add it to a parent or
    // retain it.
    row->autorelease();
    return row;
}

PlayWithUserLayout* PlayWithUserLayout::createTeam(float width, std::uint32_t userSeq, const char* name,
                                                   bool online, std::uint8_t country, std::uint32_t clanId,
                                                   std::uint8_t markVersion)
{
    // Party mode shows neither the ON/OFF label nor the follow button; online state is then seen
    // from the background colour, name and flag.
    return createFriend(width, userSeq, name, online, MODE_PARTY, false, false, country, clanId, markVersion);
}

bool PlayWithUserLayout::Init(std::uint32_t userSeq, const char* name, float width, Mode mode, bool, bool)
{
    if (!init())
        return false;
    m_uUserSeq = userSeq;
    m_eMode = mode;
    const pf::Extent2 size(width, kRowHeight);
    setContentSize(size);
    setBackGroundColorType(BackgroundColorType::Solid);
    setBackGroundColor(pf::Rgb8(0, 0, 0));
    // The panel's own fill is fully transparent; the colour seen is that of m_pBackground.
    setBackGroundColorOpacity(0);
    setTouchEnabled(true);
    setAnchorPoint(kMiddle);

    m_pButton = UtilGUI::GenerateDownScaleButton();
    // A negative zoom makes the row shrink by 5 percent while pressed. The other parts hang below
    // this button, so they shrink with it.
    m_pButton->setZoomScale(-0.05f);
    m_pButton->setContentSize(size);
    m_pButton->setAnchorPoint(kMiddle);
    addChild(m_pButton);
    PlaceIn(m_pButton, this, kMiddle, {}, kMiddle);

    const bool systemMail = userSeq == kSystemMailUser;
    m_pBackground = MakeNineSlice(kRowAtlas, pf::Rect2(620, 350, 80, 80));
    m_pBackground->setContentSize(size);
    m_pBackground->setColor(systemMail ? kSystemMailColor : kOnlineColor);
    m_pButton->addChild(m_pBackground);
    PlaceIn(m_pBackground, m_pButton, kMiddle, {}, kMiddle);

    m_pRedDot = UtilGUI::AttachRedDotIfNotCreated(m_pBackground, 0.25f);
    if (m_pRedDot)
    {
        m_pRedDot->setLocalZOrder(10);
        m_pRedDot->setVisible(false);
    }

    m_pSelect = MakeImage(kRowAtlas, pf::Rect2(470, 935, 80, 84), 0.5f);
    // Order 10 keeps the mark above the icon, flag and labels, which are added later at the
    // default order.
    m_pBackground->addChild(m_pSelect, 10);
    PlaceIn(m_pSelect, m_pBackground, kMiddleLeft, {10.0f, 0.0f}, kMiddle);
    m_pSelect->setVisible(false);

    m_pName = SystemLabel("name", pf::Rgba8::WHITE);
    m_pBackground->addChild(m_pName);

    // The system-mail row has only an icon and a fixed title. It returns before the follow button,
    // status, clan mark, flag and number are made, so the getters of those parts give null for it.
    if (systemMail)
    {
        pf::ImageNode* icon = MakeImage(kIconAtlas, pf::Rect2(160, 480, 80, 80), 0.5f);
        m_pBackground->addChild(icon);
        PlaceIn(icon, m_pBackground, kMiddleLeft, {10.0f, 0.0f}, kMiddleLeft);
        m_pName->setString("TEAM SARNTORMO");
        m_pName->setTTFFontFile(kSystemMailFont);
        m_pName->setFontSize(kTextSize);
        m_pName->setTextColor(pf::Rgba8::WHITE);
        m_pName->enableOutline(pf::Rgba8::BLACK, 1);
        m_pName->setScale(kTextScale);
        PlaceIn(m_pName, m_pBackground, kMiddle, {}, kMiddle);
        return true;
    }

    m_pFollowTown = UtilGUI::GenerateDownScaleButton();
    m_pFollowTown->setContentSize(pf::Extent2(50.0f, 50.0f));
    m_pFollowTown->setAnchorPoint(kMiddle);
    m_pBackground->addChild(m_pFollowTown);
    PlaceIn(m_pFollowTown, m_pBackground, kMiddleRight, {-13.0f, 0.0f}, kMiddleRight);
    m_pFollowTown->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                         { OnFollowTownButton(sender, type); });
    m_pFollowTown->setVisible(mode == MODE_MAILBOX_FRIEND);
    pf::NineSliceImage* frame = MakeNineSlice(kIconAtlas, pf::Rect2(540, 400, 100, 100));
    frame->setContentSize(pf::Extent2(100.0f, 100.0f));
    // The frame is laid out at its full 100 and halved, giving 50, the side of the follow button.
    frame->setScale(0.5f);
    m_pFollowTown->addChild(frame);
    PlaceIn(frame, m_pFollowTown, kMiddle, {}, kMiddle);
    pf::ImageNode* followIcon = MakeImage(kIconAtlas, pf::Rect2(80, 480, 80, 80), 0.5f);
    m_pFollowTown->addChild(followIcon);
    PlaceIn(followIcon, m_pFollowTown, kMiddle, {}, kMiddle);

    m_pStatus = SystemLabel("ON", kOnColor);
    m_pBackground->addChild(m_pStatus);
    PlaceIn(m_pStatus, m_pBackground, kMiddle, {57.0f, 0.0f}, kMiddle);
    // Status label, remaining time and sent icon share nearly the same spot right of the centre
    // (57 or 60). No mode shows more than one of them: friends have the status, received requests
    // the time, sent requests the icon.
    m_pStatus->setVisible(mode == MODE_MAILBOX_FRIEND || mode == MODE_PLAY_FRIEND);

    if (mode == MODE_RECEIVED_REQUEST)
    {
        m_pRemainTime = TtfLabel("0Day", BuildSettings::kDefaultTtf, kRemainColor);
        m_pBackground->addChild(m_pRemainTime);
        PlaceIn(m_pRemainTime, m_pBackground, kMiddle, {60.0f, 0.0f}, kMiddle);
    }
    else if (mode == MODE_SENT_REQUEST)
    {
        m_pSentIcon = MakeImage(kIconAtlas, pf::Rect2(0, 480, 80, 80), 0.5f);
        m_pBackground->addChild(m_pSentIcon);
        PlaceIn(m_pSentIcon, m_pBackground, kMiddle, {60.0f, 0.0f}, kMiddle);
    }

    const bool request = mode == MODE_SENT_REQUEST || mode == MODE_RECEIVED_REQUEST;
    // The null test must come before the look at the first character. Request rows start without a
    // name even if one is passed.
    const bool named = !request && name != nullptr && name[0] != '\0';
    if (named)
        m_pName->setString(name);
    m_pName->setVisible(named);

    // m_pClanMark is still null here; the call has to fill it in, as the next lines use it
    // unchecked.
    GuildMgr::getInstance()->setGuildMarkSprite(0, 0, m_pClanMark);
    m_pClanMark->setScale(1.2f);
    m_pBackground->addChild(m_pClanMark);
    PlaceIn(m_pClanMark, m_pBackground, kMiddleLeft, {11.0f, 0.0f}, kMiddleLeft);
    // Hidden, but its position still counts: the flag is placed from the mark, the number from the
    // flag and the name from the number. This order of creation must be kept.
    m_pClanMark->setVisible(false);

    m_pFlag = MakeImage(kFlagAtlas, UtilGUI::GetFlagRect(kUnknownCountry), 0.7f);
    m_pBackground->addChild(m_pFlag);
    PlaceBy(m_pFlag, m_pClanMark, kBottomRight, {15.0f, 0.0f}, kBottomLeft);

    m_pUserSeq = TtfLabel((boost::format("%u") % userSeq).str(), BuildSettings::kDefaultTtf, kUserSeqColor);
    m_pBackground->addChild(m_pUserSeq);
    PlaceBy(m_pUserSeq, m_pFlag, kMiddleRight, {5.0f, 0.0f}, kMiddleLeft);

    PlaceBy(m_pName, m_pUserSeq, kTopLeft, {0.0f, -1.0f}, kBottomLeft);
    return true;
}

void PlayWithUserLayout::SetUsername(const char* name)
{
    if (m_pName)
        m_pName->setString(name ? name : "");
}

void PlayWithUserLayout::SetRemainTime(const char* text)
{
    if (m_pRemainTime)
        m_pRemainTime->setString(text ? text : "");
}

// Applies the online state, and can be called again when it changes. Rows without a status label
// are left alone, so GetOnline stays false for system mail. Going online with clan 0 or country 0
// leaves the mark or flag as it was: a fresh row with both 0 shows the unknown flag and no mark.
void PlayWithUserLayout::SetOnline(bool online, std::uint8_t country, std::uint32_t clanId,
                                   std::uint8_t markVersion)
{
    if (m_uUserSeq == kSystemMailUser || m_pStatus == nullptr)
        return;
    m_bOnline = online;
    if (online)
    {
        if (clanId != 0)
        {
            GuildMgr::getInstance()->setGuildMarkSprite(clanId, markVersion, m_pClanMark);
            m_pClanMark->setVisible(true);
        }
        if (country != 0)
            m_pFlag->setTextureRect(UtilGUI::GetFlagRect(country));
        m_pBackground->setColor(kOnlineColor);
        m_pStatus->setString("ON");
        m_pStatus->setTextColor(kOnColor);
        // Init shows the button in this mode only, and going offline hides it, so it is brought
        // back here for that mode alone.
        if (m_eMode == MODE_MAILBOX_FRIEND)
            m_pFollowTown->setVisible(true);
        m_pFlag->setVisible(true);
        m_pName->setVisible(true);
        return;
    }
    m_pBackground->setColor(kOfflineColor);
    m_pStatus->setString("OFF");
    m_pStatus->setTextColor(pf::Rgba8::WHITE);
    m_pFollowTown->setVisible(false);
    m_pFlag->setVisible(false);
    m_pName->setVisible(false);
    m_pClanMark->setVisible(false);
}

void PlayWithUserLayout::SetSelect(bool selected)
{
    if (m_pSelect)
        m_pSelect->setVisible(selected);
}

void PlayWithUserLayout::Blink()
{
    // A blink begun while another has the row hidden would keep it hidden when both are stopped
    // (a help overlay lifting the list does so): each starts from a shown row.
    stopActionByTag(kBlinkAction);
    setVisible(true);
    // Three blinks of half a second each. Show comes last so that the row ends visible.
    pf::Action* blink = pf::Sequence::create({pf::Blink::create(1.5f, 3), pf::Show::create()});
    blink->setTag(kBlinkAction);
    runAction(blink);
}

void PlayWithUserLayout::SetVisibleRedDot(bool visible)
{
    // Finds the dot through the background it was attached to, not through m_pRedDot.
    UtilGUI::SetVisibleRedDot(m_pBackground, visible);
}

// Gives the label's text even while the label is hidden, and an empty string before Init.
std::string PlayWithUserLayout::GetUserName() const
{
    return m_pName ? m_pName->getString() : std::string();
}

void PlayWithUserLayout::OnAcceptButton(pf::SceneNode*)
{
    // Only sends the answer; the row itself does not change here.
    SystemPacketSend::FriendRequestResult(m_uUserSeq, kAcceptRequest);
}

void PlayWithUserLayout::OnRejectButton(pf::SceneNode*)
{
    SystemPacketSend::FriendRequestResult(m_uUserSeq, kRejectRequest);
}

void PlayWithUserLayout::OnFollowTownButton(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    // Acts on release only, so one tap sends one packet, and skips a row whose user number is 0.
    if (type == pf::Widget::TouchEventType::Ended && m_uUserSeq != 0)
        SystemPacketSend::FriendFollowTown(m_uUserSeq);
}
