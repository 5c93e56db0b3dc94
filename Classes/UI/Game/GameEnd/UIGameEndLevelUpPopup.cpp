/*
 * Runs one rank or grade popup from setup to close. PostInit must come after Initialize, which
 * finds the nodes, and before Refresh: it fixes the type and slot count and builds the slots.
 * Refresh renumbers rank slots, starts the hero's animation and launches two timed sequences, one
 * scrolling the list and one controlling closing. m_bCanClose ties the timer to Hide, which passes
 * control on through the callback given to PostInit. Old values come from GameSessionData, new
 * ones from the player's current record.
 */
#include "UI/Game/GameEnd/UIGameEndLevelUpPopup.h"

#include "App/CommonScene.h"
#include "Cloud/CharData.h"
#include "Common/AssertLog.h"
#include "Common/GameSessionData.h"
#include "Common/MyClientData.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{

constexpr int kSceneKindBattle = 7;
// Tags are looked up per node: kActionTag and kMoveOnTag are used on the popup and kListActionTag
// on the slot list, so the two tags of value 1 do not collide.
constexpr int kActionTag = 1;
constexpr int kMoveOnTag = 2;
constexpr int kListActionTag = 1;
// Delay and scroll take 3.5 s together, which fits inside the first popup's 4 s wait. Later popups
// may be closed after 2 s, while the strip is still moving.
constexpr float kScrollDelay = 0.5f;
constexpr float kScrollSeconds = 3.0f;
constexpr float kFirstPopupWait = 4.0f;
constexpr float kLaterPopupWait = 2.0f;
constexpr float kSelfCloseWait = 2.0f;
constexpr float kMoveOnDelay = 0.2f;
constexpr float kGradeScale = 0.9f;
constexpr float kRankFontSize = 50.0f;
constexpr float kSlotInset = 8.0f;
constexpr int kRankingKey = 150;
constexpr int kLoseKey = 151;
constexpr int kLevelUpKey = 152;

const pf::Rect2 kGradeBackground(0.0f, 680.0f, 470.0f, 340.0f);
const pf::Rect2 kRankBackground(470.0f, 680.0f, 470.0f, 340.0f);
const pf::Rgb8 kSlotGradientEnd(157, 148, 133);
const pf::Float2 kCentre(0.5f, 0.5f);

// The hero icons, 50 x 50, of heroes 1-26; heroes 27 and 28 have none.
const pf::Float2 kHeroIconOrigin[26] = {
    {680, 610}, {730, 610}, {780, 610}, {830, 610}, {680, 660}, {730, 660}, {0, 620},   {50, 620}, {100, 620},
    {890, 610}, {880, 660}, {840, 920}, {890, 920}, {0, 670},   {50, 670},  {100, 670}, {0, 720},  {50, 720},
    {100, 720}, {440, 810}, {150, 670}, {150, 720}, {170, 825}, {610, 325}, {960, 610}, {350, 0},
};

// Heroes count from 1 and the table from 0, so hero 7 uses entry 6, at (0, 620). A hero without an
// icon gets a default rectangle.
pf::Rect2 HeroIconRect(unsigned char hero)
{
    if (hero < 1 || hero > 26)
        return pf::Rect2();
    const pf::Float2& at = kHeroIconOrigin[hero - 1];
    return pf::Rect2(at.x, at.y, 50.0f, 50.0f);
}

// Null when the current hero is outside 1-28, which keeps the index into stRecord in range;
// callers treat null as rank or grade 0.
const GameRecord* CurrentHeroRecord()
{
    const MyClientData& account = *Common::GetMyClientData();
    if (account.btCurrentChar < 1 || account.btCurrentChar > 28)
        return nullptr;
    return &account.stRecord[account.btCurrentChar - 1];
}

std::string Number(unsigned int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    return text;
}

} // namespace

// Never returns 0, and InitRankSlotNumber relies on that when it subtracts 1 from the unsigned
// rank.
unsigned int UIGameEndLevelUpPopup::CurrentTotalRank()
{
    const GameRecord* record = CurrentHeroRecord();
    const unsigned int rank = record != nullptr ? record->uTotalRank : 0;
    return rank == 0 ? kUnrankedTotal : rank;
}

unsigned int UIGameEndLevelUpPopup::CurrentHeroRank()
{
    const GameRecord* record = CurrentHeroRecord();
    const unsigned int rank = record != nullptr ? record->uCharRank : 0;
    return rank == 0 ? kUnrankedHero : rank;
}

bool UIGameEndLevelUpPopup::Initialize()
{
    // A repeated call returns false without touching the nodes. If the base class fails, the flag
    // stays false and a later call can try again.
    if (m_bInitialized)
        return false;
    m_pBackground = Get<pf::ImageNode>("Background");
    m_pCharIcon = Get<pf::SceneNode>("CharIcon");
    if (m_pCharIcon != nullptr)
        m_pCharIcon->setVisible(false);
    m_pSlotList = Get<pf::ListView>("SlotList");
    if (m_pSlotList != nullptr)
    {
        // Touch is off so that only the timed scroll moves the strip.
        m_pSlotList->setTouchEnabled(false);
        m_pSlotList->setScrollBarOpacity(0);
    }
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIGameEndLevelUpPopup::FillDefaultPopupInfo()
{
    m_iSceneKind = kSceneKindBattle;
    m_bCloseByOutsideTouch = true;
    m_bDimBackground = true;
}

// Meant to run once per popup, because CreateSlots appends to m_vecSlots and does not clear it.
// The type has to be stored first: the type checks and the slot creation below read it.
void UIGameEndLevelUpPopup::PostInit(GameEndPopupType type, CloseCallback onClose)
{
    m_eType = type;
    m_funcClose = std::move(onClose);
    if (m_pCharIcon != nullptr)
        m_pCharIcon->setVisible(type == GAMEEND_POPUP_CHAR_RANK);
    switch (type)
    {
    case GAMEEND_POPUP_TOTAL_RANK:
    case GAMEEND_POPUP_CHAR_RANK:
        m_iSlotCount = kRankSlotCount;
        break;
    case GAMEEND_POPUP_NORMAL_GRADE:
        m_iSlotCount = kNormalGradeSlotCount;
        break;
    case GAMEEND_POPUP_LEAGUE_GRADE_UP:
    case GAMEEND_POPUP_LEAGUE_GRADE_DOWN:
        m_iSlotCount = kLeagueGradeSlotCount;
        break;
    default:
        m_iSlotCount = 0;
        break;
    }
    if (m_pBackground != nullptr)
        m_pBackground->setTextureRect(type == GAMEEND_POPUP_NORMAL_GRADE ? kGradeBackground
                                                                         : kRankBackground);
    if (IsRankType())
        if (auto* icon = dynamic_cast<pf::ImageNode*>(m_pCharIcon))
            icon->setTextureRect(HeroIconRect(Common::GetMyClientData()->btCurrentChar));
    CreateSlots();
}

// For ranks the strip starts one number below the new rank, so the rank itself is item 1. For
// grades the item index equals the grade, as CreateSlots adds the icons from 0 upwards.
int UIGameEndLevelUpPopup::GetScrollingDestIndex() const
{
    if (IsRankType())
        return 1;
    if (m_eType == GAMEEND_POPUP_NORMAL_GRADE)
    {
        const GameRecord* record = CurrentHeroRecord();
        return ClampToStrip(record != nullptr ? record->btNormalGrade : 0);
    }
    if (m_eType == GAMEEND_POPUP_LEAGUE_GRADE_UP || m_eType == GAMEEND_POPUP_LEAGUE_GRADE_DOWN)
        return ClampToStrip(Common::GetMyClientData()->btLeagueGrade);
    return 0;
}

int UIGameEndLevelUpPopup::ClampToStrip(int index) const
{
    // The inner max keeps the upper bound from dropping below 0 when there are no slots, as
    // std::clamp needs ordered bounds. With 21 slots, grade 25 becomes 20 and a negative one
    // becomes 0.
    return std::clamp(index, 0, std::max(0, m_iSlotCount - 1));
}

void UIGameEndLevelUpPopup::CreateSlots()
{
    m_vecSlots.reserve(static_cast<std::size_t>(m_iSlotCount));
    for (int i = 0; i < m_iSlotCount; ++i)
    {
        pf::Panel* panel = CreateSlotBG();
        const pf::Extent2 size = panel->getContentSize();
        const pf::Float2 centre(size.width * 0.5f, size.height * 0.5f);
        if (IsGradeType())
        {
            const auto grade = static_cast<unsigned char>(i);
            const pf::Rect2 rect = m_eType == GAMEEND_POPUP_NORMAL_GRADE
                                       ? UtilGUI::GetNormalGradeRect(grade)
                                       : UtilGUI::GetStarLeagueGradeRect(grade);
            if (pf::ImageNode* icon = pf::ImageNode::create(kGradeAtlas, rect))
            {
                icon->setScale(kGradeScale);
                icon->setAnchorPoint(kCentre);
                icon->setPosition(centre);
                panel->addChild(icon);
            }
        }
        else if (pf::Label* label =
                     pf::Label::createWithTTF(Number(static_cast<unsigned int>(i)), kSlotFont, kRankFontSize))
        {
            // The numbers 0 to 29 are placeholders for rank popups; InitRankSlotNumber later finds
            // each label by its tag and writes the real rank.
            label->setTextColor(pf::Rgba8(pf::Color3B::TORMO, 255));
            label->setTag(kSlotLabelTag);
            label->setAnchorPoint(kCentre);
            label->setPosition(centre);
            panel->addChild(label);
        }
        if (m_pSlotList != nullptr)
            m_pSlotList->pushBackCustomItem(panel);
    }
}

pf::Panel* UIGameEndLevelUpPopup::CreateSlotBG()
{
    pf::Panel* panel = pf::Panel::create();
    panel->setTouchEnabled(false);
    panel->setBackGroundColorType(pf::Panel::BackgroundColorType::Gradient);
    panel->setBackGroundColor(pf::Color3B::SARN, kSlotGradientEnd);
    const float width = m_pSlotList != nullptr ? m_pSlotList->getContentSize().width : 0.0f;
    // The max keeps the width from going negative when there is no list: 0 - 8 becomes 0, while a
    // list 300 wide gives 292.
    panel->setContentSize(pf::Extent2(std::max(0.0f, width - kSlotInset), kSlotHeight));
    // The vector keeps a reference of its own besides the list, so InitRankSlotNumber can empty
    // the list and add the same panels again.
    m_vecSlots.emplace_back(panel);
    return panel;
}

void UIGameEndLevelUpPopup::Refresh()
{
    // The strip has to be rebuilt before RunAnimation, which scrolls by item index.
    if (IsRankType())
        InitRankSlotNumber();
    InitPreviewCharAnimation();
    RunAnimation();
}

void UIGameEndLevelUpPopup::InitRankSlotNumber()
{
    if (m_pSlotList == nullptr)
        return;
    m_pSlotList->removeAllItems();
    const bool total = m_eType == GAMEEND_POPUP_TOTAL_RANK;
    const unsigned int rank = total ? CurrentTotalRank() : CurrentHeroRank();
    const auto previous =
        static_cast<unsigned int>(total ? GameSessionData::prevTotalRank : GameSessionData::prevCharRank);
    // Shows the ranks from one below the new rank up to the old one, at most 30. Going from 8 to 5
    // gives 4, 5, 6, 7, 8; going from 100 to 5 stops at 33.
    const unsigned int first = rank - 1;
    const unsigned int last = std::min(previous, first + (kRankSlotCount - 1));
    for (unsigned int k = 0; first + k <= last && k < m_vecSlots.size(); ++k)
    {
        pf::Panel* slot = m_vecSlots[k].get();
        if (auto* label = dynamic_cast<pf::Label*>(slot->getChildByTag(kSlotLabelTag)))
            label->setString(Number(first + k));
        m_pSlotList->pushBackCustomItem(slot);
    }
    // The layout is forced so the jump sees the new items. The bottom holds the highest number, so
    // the later scroll to item 1 runs upwards to the better rank.
    m_pSlotList->forceDoLayout();
    m_pSlotList->jumpToBottom();
}

// The render target must already be a child of this popup, and the preview a child of that target,
// both under the tags of UIGameEndPopupTrail. If either is missing, it is logged and the strip
// still runs without the animation.
void UIGameEndLevelUpPopup::InitPreviewCharAnimation()
{
    pf::SceneNode* target = getChildByTag(UIGameEndPopupTrail::kRenderTargetTag);
    if (target == nullptr)
    {
        AssertLog::Line(kSource, "InitPreviewCharAnimation", 340);
        return;
    }
    auto* preview = dynamic_cast<PreviewCharacter*>(target->getChildByTag(UIGameEndPopupTrail::kPreviewTag));
    if (preview == nullptr)
    {
        AssertLog::Line(kSource, "InitPreviewCharAnimation", 343);
        return;
    }
    if (IsRankType())
        preview->RepeatAnimation(Cloud::CharData::GetRankingAnimation(), kRankingKey);
    else if (m_eType == GAMEEND_POPUP_LEAGUE_GRADE_DOWN)
        preview->RepeatAnimation(Cloud::CharData::GetLoseAnimation(), kLoseKey);
    else
        preview->RepeatAnimation(Cloud::CharData::GetLevelUpAnimation(), kLevelUpKey);
}

void UIGameEndLevelUpPopup::RunAnimation()
{
    if (m_pSlotList != nullptr)
    {
        if (IsGradeType())
        {
            const int previous = m_eType == GAMEEND_POPUP_NORMAL_GRADE ? GameSessionData::prevNormalGrade
                                                                       : GameSessionData::prevLeagueGrade;
            // Zero duration puts the old grade in the centre at once, as the starting point of the
            // timed scroll. Rank strips were already placed by InitRankSlotNumber.
            m_pSlotList->scrollToItem(ClampToStrip(previous), kCentre, kCentre, 0.0f);
        }
        pf::ListView* list = m_pSlotList;
        const int destination = GetScrollingDestIndex();
        // A second Refresh replaces the pending scroll instead of adding another. The sequence
        // runs on the list itself, the same node its callback uses.
        m_pSlotList->stopActionByTag(kListActionTag);
        pf::Sequence* scroll = pf::Sequence::create({
            pf::Delay::create(kScrollDelay),
            pf::Call::create([list, destination]
                             { list->scrollToItem(destination, kCentre, kCentre, kScrollSeconds); }),
        });
        scroll->setTag(kListActionTag);
        m_pSlotList->runAction(scroll);
    }
    // Read before it is cleared, so only the first popup of the chain gets the longer wait.
    const bool first = UIGameEndPopupTrail::IsFirstPopup();
    UIGameEndPopupTrail::SetFirstPopup(false);
    stopActionByTag(kActionTag);
    // The first popup may close at 4 s and closes itself at 6 s, later ones at 2 s and 4 s. The
    // flag has to be set before the final Hide, which would otherwise return at once. If the popup
    // was closed earlier, that Hide finds the flag cleared and does nothing.
    pf::Sequence* wait = pf::Sequence::create({
        pf::Delay::create(first ? kFirstPopupWait : kLaterPopupWait),
        pf::Call::create([this] { m_bCanClose = true; }),
        pf::Delay::create(kSelfCloseWait),
        pf::Call::create([this] { Hide(); }),
    });
    wait->setTag(kActionTag);
    runAction(wait);
}

void UIGameEndLevelUpPopup::Hide()
{
    if (!m_bCanClose || !IsDisplayed())
        return;
    // Cleared first, so a second call cannot schedule the callback again.
    m_bCanClose = false;
    // The sequence holds its own copy of the callback, so it does not depend on m_funcClose when
    // it fires. A tag different from kActionTag keeps RunAnimation from cancelling it.
    CloseCallback onClose = m_funcClose;
    pf::Sequence* next = pf::Sequence::create({
        pf::Delay::create(kMoveOnDelay),
        pf::Call::create(
            [onClose]
            {
                if (onClose)
                    onClose();
            }),
    });
    next->setTag(kMoveOnTag);
    runAction(next);
    IUIPopupBase::Hide();
}
