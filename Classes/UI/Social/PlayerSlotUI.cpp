/*
 * Builds and fills one player row of a room. init makes every part once; later fills only change
 * texts, textures, colours and visibility. Each fill stores the status, clears the clan parts,
 * runs SetColorByStatus and then ApplyButtons, which shows the master's buttons or hides them by
 * m_bMasterMode. Clan data is added afterwards with SetClanInfo, since every fill wipes it.
 * Touches go out through three listeners that receive the slot itself as sender.
 */
#include "UI/Social/PlayerSlotUI.h"

#include "Clan/GuildMgr.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Visual2D.h"

namespace
{
constexpr const char* kAtlas = "ui_a8.pvr.ccz";
constexpr const char* kMedalAtlas = "basic6_a4.pvr.ccz";
constexpr const char* kButtonNormal = "button_w_a8.pvr.ccz";
constexpr const char* kButtonPressed = "button_bg_w_a8.pvr.ccz";
const pf::Rect2 kBackEmpty(0, 70, 114, 35);
const pf::Rect2 kBackTaken(0, 35, 114, 35);
const pf::Rect2 kIconTaken(708, 60, 32, 32);
const pf::Rect2 kIconLock(25, 575, 25, 30);
const pf::Rect2 kIconEmpty(0, 575, 25, 30);
const pf::Rect2 kMedalBlank(0, 0, 80, 80);
const pf::Rgba8 kTormo(47, 22, 22, 255);
const pf::Rgba8 kSarn(236, 228, 207, 255);
const pf::Rgba8 kYellow(255, 255, 0, 255);
constexpr float kRowWidth = 340.0f;
constexpr float kRowHeight = 45.0f;
constexpr float kBackWidth = 295.0f;
constexpr float kButtonSide = 35.0f;

// Without images the button draws nothing and serves only as a touch area. Scale-9 mode lets it
// take the given size instead of its texture's.
pf::Button* MakeButton(float width, float height, bool images)
{
    pf::Button* button =
        images ? pf::Button::create(kButtonNormal, kButtonPressed, kButtonPressed) : pf::Button::create();
    button->setScale9Enabled(true);
    button->setContentSize(pf::Extent2(width, height));
    return button;
}

pf::Label* MakeLabel(float size)
{
    pf::Label* label = UtilGUI::CreateHighQualitySystemFont(
        "", size, true, pf::Extent2(145.0f, 40.0f), pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    // Long names are shrunk to fit the 145 by 40 box instead of running into the neighbouring
    // parts.
    label->setOverflow(pf::Label::Overflow::Shrink);
    return label;
}

pf::ImageNode* MakeImage(const char* file, const pf::Rect2& rect, float scale)
{
    pf::ImageNode* image = pf::ImageNode::create(file, rect);
    if (image == nullptr)
        image = pf::ImageNode::create();
    image->setScale(scale);
    return image;
}

void SetColour(pf::Label* label, const pf::Rgba8& colour)
{
    if (label != nullptr)
        label->setTextColor(colour);
}
} // namespace

const char* const PlayerSlotUI::strBot = "BOT";
const char* const PlayerSlotUI::strLock = "Locked";
const char* const PlayerSlotUI::strEmpty = "";

PlayerSlotUI* PlayerSlotUI::create()
{
    auto* slot = pf::Create<PlayerSlotUI>();
    if (!slot->init())
        return nullptr;
    return slot;
}

bool PlayerSlotUI::init()
{
    setContentSize(pf::Extent2(kRowWidth, kRowHeight));
    setAnchorPoint(pf::Float2{0.0f, 0.0f});

    m_pBackground = pf::NineSliceImage::create(kAtlas, kBackEmpty);
    if (m_pBackground == nullptr)
        m_pBackground = pf::NineSliceImage::create();
    // Kept in a member because SetColorByStatus must restore it after each change of texture.
    m_sizeBackground = pf::Extent2(kBackWidth, kRowHeight);
    m_pBackground->setContentSize(m_sizeBackground);
    m_pBackground->setAnchorPoint(pf::Float2{1.0f, 0.5f});
    // Anchored at its right edge, the 295 wide background covers x 45 to 340 of the row. The parts
    // below are placed in the background's own coordinates.
    m_pBackground->setPosition(kRowWidth, kRowHeight * 0.5f);
    addChild(m_pBackground);

    m_pBotButton = MakeButton(kButtonSide, kButtonSide, true);
    m_pBotButton->setAnchorPoint(pf::Float2{1.0f, 0.5f});
    // Covers x 5 to 40, the same place as the medal (5 to about 39). They do not meet: plain fills
    // hide the medal, and the bot button is not shown for players.
    m_pBotButton->setPosition(40.0f, 22.5f);
    m_pBotButton->addTouchEventListener(
        [this](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            // Only a finished tap counts. The listener is tested first because calling an empty
            // std::function throws.
            if (type == pf::Widget::TouchEventType::Ended && m_onSwitch)
                m_onSwitch(this, type);
        });
    m_pBackground->addChild(m_pBotButton);
    const pf::Float2 buttonCentre{kButtonSide * 0.5f, kButtonSide * 0.5f};
    m_pBotIcon = MakeImage(kAtlas, pf::Rect2(840, 420, 35, 40), 0.7f);
    m_pBotIcon->setPosition(buttonCentre);
    m_pBotButton->addChild(m_pBotIcon);
    m_pBotMark = MakeImage(kAtlas, pf::Rect2(542, 70, 63, 65), 0.7f);
    m_pBotMark->setPosition(buttonCentre);
    m_pBotButton->addChild(m_pBotMark);

    m_pMedal = MakeImage(kMedalAtlas, kMedalBlank, 0.43f);
    m_pMedal->setAnchorPoint(pf::Float2{0.0f, 0.5f});
    m_pMedal->setPosition(5.0f, 23.5f);
    m_pBackground->addChild(m_pMedal);
    m_pClanMark = MakeImage(kMedalAtlas, kMedalBlank, 1.0f);
    m_pClanMark->setAnchorPoint(pf::Float2{0.0f, 0.5f});
    m_pClanMark->setPosition(40.0f, 23.5f);
    m_pBackground->addChild(m_pClanMark);

    m_pNameArea = MakeButton(kBackWidth - 140.0f, 40.0f, false);
    m_pNameArea->setAnchorPoint(pf::Float2{0.0f, 0.5f});
    m_pNameArea->setPosition(85.0f, 22.5f);
    // Every touch event goes on, so the room can tell a tap from a drag.
    m_pNameArea->addTouchEventListener(
        [this](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            if (m_onSlot)
                m_onSlot(this, type);
        });
    m_pBackground->addChild(m_pNameArea);
    const pf::Extent2 area = m_pNameArea->getContentSize();
    m_pNameLabel = MakeLabel(19.0f);
    m_pNameLabel->setPosition(area.width * 0.5f, area.height * 0.5f + 8.0f);
    m_pNameArea->addChild(m_pNameLabel);
    m_pClanNameLabel = MakeLabel(19.0f);
    // Same place as m_pNameLabel; SetClanInfo and ClearClanInfo show one and hide the other.
    // Despite its name this label carries the player's name, and the clan's name goes into the tag
    // label below.
    m_pClanNameLabel->setPosition(area.width * 0.5f, area.height * 0.5f + 8.0f);
    m_pNameArea->addChild(m_pClanNameLabel);
    m_pClanTagLabel = MakeLabel(15.0f);
    m_pClanTagLabel->setPosition(area.width * 0.5f, area.height * 0.5f - 8.0f);
    m_pNameArea->addChild(m_pClanTagLabel);

    m_pActionButton = MakeButton(kButtonSide, kButtonSide, true);
    m_pActionButton->setAnchorPoint(pf::Float2{1.0f, 0.5f});
    m_pActionButton->setPosition(290.0f, 22.5f);
    m_pActionButton->addTouchEventListener(
        [this](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            if (type == pf::Widget::TouchEventType::Ended && m_onButton)
                m_onButton(this, type);
        });
    m_pBackground->addChild(m_pActionButton);
    m_pActionIcon = MakeImage(kAtlas, kIconEmpty, 1.0f);
    m_pActionIcon->setPosition(buttonCentre);
    m_pActionButton->addChild(m_pActionIcon);

    m_pCrown = MakeImage("clan1_a0.pvr.ccz", pf::Rect2(576, 99, 32, 32), 1.0f);
    m_pCrown->setAnchorPoint(pf::Float2{1.0f, 0.5f});
    // Lies over the action button (x 255 to 290). The crown shows only for the master, whose row
    // has no action button.
    m_pCrown->setPosition(287.5f, 23.5f);
    m_pBackground->addChild(m_pCrown);

    // Runs last because it writes to almost all the parts made above.
    ClearSlot();
    return true;
}

bool PlayerSlotUI::SetSlotByPlayer(const char* name, int medal, bool isMaster, bool isMe)
{
    const std::string text = name != nullptr ? name : "";
    m_pNameLabel->setString(text);
    // The name goes into both labels, so that a later SetClanInfo can switch to the second without
    // being given the name.
    m_pClanNameLabel->setString(text);
    ClearClanInfo();
    m_pActionIcon->setTextureRect(kIconTaken);
    m_pActionIcon->setScale(0.4f);
    if (medal != 0)
    {
        // Medal numbers start at 1 and the picture index at 0: medal 1 takes picture 0, and 0
        // means no medal.
        m_pMedal->setTextureRect(UtilGUI::GetMedalRect(static_cast<unsigned char>(medal - 1)));
        m_pMedal->setVisible(true);
    }
    else
    {
        m_pMedal->setVisible(false);
    }
    m_eStatus = isMaster ? SLOT_MASTER : SLOT_PLAYER;
    SetColorByStatus();
    // Must come after SetColorByStatus, which would paint the labels in the common colour again.
    if (isMe)
    {
        SetColour(m_pNameLabel, kYellow);
        SetColour(m_pClanNameLabel, kYellow);
        SetColour(m_pClanTagLabel, kYellow);
    }
    ApplyButtons();
    return true;
}

// Must come after init has made the parts. Text must not be null here; the callers pass the
// class's own strings.
bool PlayerSlotUI::FillPlain(eSlotType status, const char* text, const pf::Rect2& icon, float iconScale)
{
    m_eStatus = status;
    m_pNameLabel->setString(text);
    ClearClanInfo();
    m_pActionIcon->setTextureRect(icon);
    m_pActionIcon->setScale(iconScale);
    m_pMedal->setVisible(false);
    SetColorByStatus();
    // Has to follow SetColorByStatus, which shows the action button for any status but master. For
    // a bot seen by a non-master, the button is switched on there and off again here.
    ApplyButtons();
    return true;
}

bool PlayerSlotUI::SetSlotByBot()
{
    return FillPlain(SLOT_BOT, strBot, kIconTaken, 0.4f);
}

bool PlayerSlotUI::LockSlot()
{
    return FillPlain(SLOT_LOCK, strLock, kIconLock, 1.0f);
}

bool PlayerSlotUI::ClearSlot()
{
    return FillPlain(SLOT_EMPTY, strEmpty, kIconEmpty, 1.0f);
}

void PlayerSlotUI::ApplyButtons()
{
    if (m_bMasterMode)
        SetMasterUI(m_eStatus);
    else
        SetClearUI();
}

void PlayerSlotUI::SetColorByStatus()
{
    if (m_eStatus == SLOT_EMPTY)
    {
        m_pBackground->setTexture(kAtlas, kBackEmpty);
        // The size is set again after the texture, so the row stays 295 by 45 whatever the size of
        // the new piece.
        m_pBackground->setContentSize(m_sizeBackground);
        SetColour(m_pNameLabel, kTormo);
    }
    else
    {
        m_pBackground->setTexture(kAtlas, kBackTaken);
        m_pBackground->setContentSize(m_sizeBackground);
        SetColour(m_pNameLabel, kSarn);
        SetColour(m_pClanNameLabel, kSarn);
        SetColour(m_pClanTagLabel, kSarn);
    }
    const bool master = m_eStatus == SLOT_MASTER;
    m_pCrown->setVisible(master);
    m_pActionButton->setVisible(!master);
}

void PlayerSlotUI::SetClearUI()
{
    m_pActionButton->setVisible(false);
    m_pBotMark->setVisible(false);
    m_pBotButton->setVisible(false);
}

void PlayerSlotUI::SetMasterUI(int status)
{
    // Starting from all hidden, each case names only what it shows, and nothing remains from the
    // status before. The master's own row falls to the default and shows no buttons.
    SetClearUI();
    switch (status)
    {
    case SLOT_EMPTY:
    case SLOT_LOCK:
        m_pActionButton->setVisible(true);
        m_pBotButton->setVisible(true);
        break;
    case SLOT_PLAYER:
        m_pActionButton->setVisible(true);
        break;
    case SLOT_BOT:
        m_pActionButton->setVisible(true);
        m_pBotButton->setVisible(true);
        m_pBotMark->setVisible(true);
        break;
    default:
        break;
    }
}

void PlayerSlotUI::SetClanInfo(const char* clanName, std::uint32_t clanId, std::uint8_t markVersion)
{
    m_pNameLabel->setVisible(false);
    m_pClanNameLabel->setVisible(true);
    m_pClanTagLabel->setVisible(true);
    // A clan "ABC" reads "[ABC]"; a null name gives "[]".
    m_pClanTagLabel->setString(std::string("[") + (clanName != nullptr ? clanName : "") + "]");
    m_pClanMark->setVisible(true);
    GuildMgr::getInstance()->setGuildMarkSprite(clanId, markVersion, m_pClanMark);
}

void PlayerSlotUI::ClearClanInfo()
{
    m_pNameLabel->setVisible(true);
    m_pClanNameLabel->setVisible(false);
    m_pClanTagLabel->setVisible(false);
    m_pClanMark->setVisible(false);
}

namespace
{
// World position near the middle of a button anchored at its right edge, as both callers' buttons
// are. With width 35 and the anchor at (300, 200) it gives (283.7, 199): 17.5 less 1.2 to the
// left, and 1 down.
pf::Float2 ButtonCentre(const pf::Button* button)
{
    const pf::Float2 anchor = button->convertToWorldSpace(button->getAnchorPointInPoints());
    return pf::Float2{anchor.x - (button->getContentSize().width * 0.5f - 1.2f), anchor.y - 1.0f};
}
} // namespace

pf::Float2 PlayerSlotUI::GetBotButtonPos() const
{
    return ButtonCentre(m_pBotButton);
}

pf::Float2 PlayerSlotUI::GetLockButtonPos() const
{
    return ButtonCentre(m_pActionButton);
}
