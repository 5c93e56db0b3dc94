/*
 * Shows a hero's medals in a town popup, lets the player pick the one to wear, and lists the
 * league medals the player owns below them. Initialize builds the widgets once, with all rows of
 * ordinary medals first and the league rows after them. Refresh then chooses the hero and paints
 * which medals are owned and worn, so it has to run before touches mean anything. A touch changes
 * only m_btPendingMedal; Hide compares that with the hero's record, and stores and sends it if it
 * differs. Worn and pending medals are held as index plus one, with 0 for none, while widgets and
 * tables use the plain index.
 */
#include "UI/Ranking/UIPopupLobbyMedal.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "BuildSettings.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/Bit64Helper.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilLanguage.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <array>

namespace
{
using TouchType = pf::Widget::TouchEventType;
using Tag = UITag::Town;

constexpr const char* kFrameAtlas = "ui6_a8.pvr.ccz";
constexpr const char* kMedalAtlas = "basic6_a4.pvr.ccz";
constexpr const char* kLeagueMedalAtlas = "basic23_a4.pvr.ccz";
constexpr const char* kGoldFont = "fonts/NotoSans-Black.ttf";
const pf::Rect2 kFrameRect(760, 160, 80, 80);
const pf::Rect2 kLeagueFrameRect(840, 160, 80, 80);
const pf::Rect2 kSelectRect(680, 160, 80, 80);
const pf::Rect2 kCoverRect(400, 160, 80, 80);
const pf::Rect2 kGoldIconRect(400, 0, 100, 100);
const pf::Float2 kMiddle(0.5f, 0.5f);
constexpr int kLeagueSeasons = 12;
constexpr int kLeagueKinds = 7;
// Seven kinds in each of six seasons make 42, so the pictures of seasons 7 to 12 start there.
constexpr unsigned int kSecondHalfSheet = 42;
// Name texts are numbered from this base by medal index: medal 5 has text 40006.
constexpr int kMedalNameText = 40001;
constexpr int kLeagueMedalNameText = 49001;

// Indexed by medal, in the same order as the conditions below, so a new medal needs its entry at
// the same position in both tables.
constexpr std::array<std::uint16_t, MedalWidget::kMedalCount> kGoldBonus = {
    90, 10,  20,  80, 5,  20, 40, 90, 15, 40, 90, 30, 20, 40, 100, 20, 40, 100, 40, 100,
    20, 40,  25,  60, 25, 60, 25, 60, 10, 40, 40, 40, 90, 30, 70,  40, 60, 150, 25, 60,
    60, 100, 100, 30, 70, 35, 80, 30, 30, 30, 60, 40, 80, 80, 80,  80, 80, 80,
};
// An empty string means the medal has no condition label. Every medal needs an entry: a left-out
// one would be a null pointer, and Init reads the first character.
constexpr std::array<const char*, MedalWidget::kMedalCount> kCondition = {
    "",  "2",  "3",  "5",  "",   "3",  "5",  "10", "5",  "10", "20", "",   "50%", "80%", "100%",
    "3", "5",  "10", "10", "20", "10", "20", "10", "20", "10", "20", "10", "20",  "20",  "40",
    "",  "10", "20", "5",  "10", "",   "",   "",   "10", "20", "",   "",   "",    "8",   "16",
    "8", "16", "10", "10", "20", "40", "5",  "10", "20", "15", "15", "20", "25",
};

// Carries a number in a node's user data pointer. The result is not an address and must only be
// turned back by FromUserData.
void* AsUserData(unsigned long value)
{
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(value));
}

unsigned long FromUserData(const pf::SceneNode* node)
{
    return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(node->getUserData()));
}

// The record of hero 1-28; none for any other number.
GameRecord* Record(std::uint8_t hero)
{
    // Heroes count from 1 and records from 0, so hero 28 uses stRecord[27]. Hero 0, which the
    // popup uses for "none shown", gets null here, and callers rely on that.
    if (hero < 1 || hero > 28)
        return nullptr;
    return &Common::GetMyClientData()->stRecord[hero - 1];
}

// A hero without a record owns nothing. The medal index is not checked here, so callers must keep
// it below the medal count.
bool Owns(std::uint8_t hero, unsigned int medal)
{
    const GameRecord* record = Record(hero);
    return record && (record->ulMedal[0] & Bit64Helper::m_Inst[medal]) != 0;
}

pf::Label* DefaultText(const std::string& text, float size)
{
    // Falls back to the system font when the TTF file cannot be loaded, since the label is used
    // straight away.
    pf::Label* label = pf::Label::createWithTTF(text, BuildSettings::kDefaultTtf, size);
    if (!label)
        label = pf::Label::createWithSystemFont(text, pf::Label::kDefaultSystemFont, size);
    label->enableOutline(pf::Rgba8::BLACK, 1);
    return label;
}

// Gives the middle of the node's bottom edge in its parent's coordinates, counting anchor and
// scale but not rotation. A node at y 85 with a middle anchor, height 80 and scale 0.8 has its
// bottom at 85 - 0.5 * 80 * 0.8 = 53.
pf::Float2 BottomMiddle(const pf::SceneNode* node)
{
    const pf::Extent2 size = node->getContentSize();
    const pf::Float2 anchor = node->getAnchorPoint();
    return pf::Float2(node->getPositionX() + (0.5f - anchor.x) * size.width * node->getScaleX(),
                      node->getPositionY() - anchor.y * size.height * node->getScaleY());
}

// The button, frame, medal image and name both medal widgets share; returns the medal image.
pf::NineSliceImage* BuildFace(pf::Panel& panel, const pf::Extent2& size, const pf::Rect2& frameRect,
                              const char* medalAtlas, const pf::Rect2& medalRect, const std::string& name,
                              const pf::Widget::ClickCallback& handler, pf::Button*& button)
{
    panel.setContentSize(size);
    button = UtilGUI::GenerateDownScaleButton();
    button->setContentSize(size);
    button->setAnchorPoint(pf::Float2::ZERO);
    button->setPosition(pf::Float2::ZERO);
    // The handler may be empty; the button is then made without a click listener.
    if (handler)
        button->addClickEventListener(handler);
    panel.addChild(button);
    const pf::Float2 centre(size.width * 0.5f, size.height * 0.5f);
    // The frame is decoration, so a missing picture is passed over. A missing medal picture
    // further down makes the whole face fail.
    if (pf::NineSliceImage* frame = pf::NineSliceImage::create(kFrameAtlas, frameRect))
    {
        frame->setContentSize(size);
        frame->setAnchorPoint(kMiddle);
        frame->setPosition(centre);
        button->addChild(frame);
    }
    pf::NineSliceImage* medal = pf::NineSliceImage::create(medalAtlas, medalRect);
    // The button is already in the panel at this point. Both callers treat null as a failed Init
    // and delete the widget, and its children go with it.
    if (!medal)
        return nullptr;
    medal->setContentSize(medalRect.size);
    medal->setScale(0.8f);
    medal->setAnchorPoint(kMiddle);
    medal->setPosition(pf::Float2(centre.x, centre.y + 25.0f));
    button->addChild(medal);
    pf::Label* label = DefaultText(name, 10.0f);
    label->setHorizontalAlignment(pf::TextHAlignment::Center);
    label->setAnchorPoint(pf::Float2(0.5f, 1.0f));
    // Taken after the medal is scaled and placed, because the name hangs 2 below the medal's
    // visible edge.
    const pf::Float2 below = BottomMiddle(medal);
    label->setPosition(pf::Float2(below.x, below.y - 2.0f));
    label->setName("Name");
    button->addChild(label);
    return medal;
}
} // namespace

// ---- MedalWidget ----

std::uint32_t MedalWidget::GetGoldBonus(MEDAL_INDEX index)
{
    // An index past the table gives 0 instead of reading beyond it.
    return index < kMedalCount ? kGoldBonus[index] : 0;
}

const char* MedalWidget::GetConditionText(MEDAL_INDEX index)
{
    return index < kMedalCount ? kCondition[index] : "";
}

// Returns null if Init fails. On success the widget is autoreleased, so the caller has to add it
// to a parent or retain it to keep it.
MedalWidget* MedalWidget::create(MEDAL_INDEX index, bool notOwned, const pf::Widget::ClickCallback& handler)
{
    auto* widget = new MedalWidget();
    if (!widget->Init(index, notOwned, handler))
    {
        delete widget;
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

bool MedalWidget::Init(MEDAL_INDEX index, bool notOwned, const pf::Widget::ClickCallback& handler)
{
    if (index >= kMedalCount)
        return false;
    m_index = index;
    const pf::Extent2 size(kWidth, kHeight);
    // Also sets m_pButton, the parent of everything added below.
    pf::NineSliceImage* medal =
        BuildFace(*this, size, kFrameRect, kMedalAtlas, UtilGUI::GetMedalRect(index),
                  ReferenceManager::Language.GetString(kMedalNameText + index), handler, m_pButton);
    if (!medal)
        return false;

    // The selection mark, cover and gold icon are optional: if a picture is missing, its pointer
    // is not set here and the setters pass over it. They start hidden, and the mark's order of 10
    // keeps it above the cover.
    if (pf::NineSliceImage* mark = pf::NineSliceImage::create(kFrameAtlas, kSelectRect))
    {
        mark->setContentSize(kSelectRect.size);
        mark->setScale(0.5f);
        mark->setAnchorPoint(kMiddle);
        mark->setPosition(BottomMiddle(medal));
        mark->setVisible(false);
        m_pButton->addChild(mark, 10);
        m_pSelect = mark;
    }
    if (pf::NineSliceImage* cover = pf::NineSliceImage::create(kFrameAtlas, kCoverRect))
    {
        cover->setContentSize(size);
        cover->setAnchorPoint(kMiddle);
        cover->setPosition(pf::Float2(kWidth * 0.5f, kHeight * 0.5f));
        // 127 of 255 is about half, so the medal still shows through the cover.
        cover->setOpacity(127);
        cover->setVisible(false);
        m_pButton->addChild(cover);
        m_pCover = cover;
    }
    if (pf::ImageNode* gold = pf::ImageNode::create(kFrameAtlas, kGoldIconRect))
    {
        gold->setScale(0.15f);
        gold->setAnchorPoint(kMiddle);
        gold->setPosition(pf::Float2(25.0f, 18.0f));
        gold->setVisible(false);
        m_pButton->addChild(gold, 1);
        m_pGoldIcon = gold;
    }
    const std::string bonus = UtilLanguage::Format("+%d", static_cast<int>(kGoldBonus[index]));
    pf::Label* goldText = pf::Label::createWithTTF(bonus, kGoldFont, 16.0f);
    if (!goldText)
        goldText = pf::Label::createWithSystemFont(bonus, pf::Label::kDefaultSystemFont, 16.0f);
    goldText->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    goldText->enableOutline(pf::Rgba8::BLACK, 1);
    goldText->enableShadow(pf::Rgba8::BLACK, pf::Extent2(0.0f, -2.0f));
    // The icon is 100 * 0.15 = 15 wide around x 25 and ends at 32.5, so text starting at 40 leaves
    // a gap of 7.5.
    goldText->setPosition(pf::Float2(25.0f + 15.0f, 18.0f));
    goldText->setVisible(false);
    m_pButton->addChild(goldText);
    m_pGoldText = goldText;

    if (*kCondition[index])
    {
        pf::Label* condition = DefaultText(kCondition[index], 24.0f);
        condition->setAnchorPoint(pf::Float2(0.0f, 1.0f));
        // A child of the medal, so it is placed in the medal's unscaled coordinates and shrinks
        // with it: size 24 shows as about 19.
        condition->setPosition(pf::Float2(3.0f, medal->getContentSize().height + 3.0f));
        condition->setName("Condition");
        medal->addChild(condition);
    }
    // Comes last because it shows or hides the cover, icon and bonus text made above.
    SetHaveMedal(!notOwned);
    return true;
}

// A medal not owned is shown covered, with the gold bonus it would bring; an owned one shows
// neither.
void MedalWidget::SetHaveMedal(bool owned)
{
    m_bHave = owned;
    for (pf::SceneNode* node : {m_pCover, m_pGoldIcon, m_pGoldText})
        if (node)
            node->setVisible(!owned);
}

void MedalWidget::SetSelect(bool on)
{
    if (m_pSelect)
        m_pSelect->setVisible(on);
}

void MedalWidget::SetEnabled(bool on)
{
    m_pButton->setEnabled(on);
}

// Reports the button's own state, not the mark that SetSelect shows.
bool MedalWidget::IsSelect() const
{
    return m_pButton->isSelected();
}

// ---- LeagueMatchMedalWidget ----

LeagueMatchMedalWidget* LeagueMatchMedalWidget::create(unsigned int season, unsigned char place,
                                                       unsigned int id,
                                                       const pf::Widget::ClickCallback& handler)
{
    auto* widget = new LeagueMatchMedalWidget();
    if (!widget->Init(season, place, id, handler))
    {
        delete widget;
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

bool LeagueMatchMedalWidget::Init(unsigned int season, unsigned char place, unsigned int id,
                                  const pf::Widget::ClickCallback& handler)
{
    // The id is 0 to 41 within its six seasons. Season 8, kind 3 has id 7 * 1 + 3 = 10 and sheet
    // index 10 + 42 = 52.
    m_uSheetIndex = id + (season > 6 ? kSecondHalfSheet : 0);
    m_btPlace = place;
    // Both 42 and the season's part of the id are multiples of 7, so the remainder is the kind: 52
    // % 7 = 3 gives text 49004. The season number is then put into that text.
    m_name = UtilLanguage::Format(std::string(ReferenceManager::Language.GetString(
                                      kLeagueMedalNameText + static_cast<int>(m_uSheetIndex % 7))),
                                  static_cast<int>(season));
    return BuildFace(*this, pf::Extent2(kWidth, kHeight), kLeagueFrameRect, kLeagueMedalAtlas,
                     UtilGUI::GetStarLeagueMedalRect(static_cast<unsigned char>(m_uSheetIndex)), m_name,
                     handler, m_pButton) != nullptr;
}

void LeagueMatchMedalWidget::SetSelectBtn(bool on)
{
    m_pButton->setSelected(on);
}

void LeagueMatchMedalWidget::SetEnableBtn(bool on)
{
    m_pButton->setEnabled(on);
}

// ---- UIPopupLobbyMedal ----

void UIPopupLobbyMedal::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    // A touch beside the popup does not close it.
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UIPopupLobbyMedal::Initialize()
{
    // A second call after a successful one returns false and builds nothing, which keeps the rows
    // from being added twice.
    if (m_bInitialized)
        return false;
    setContentSize(pf::Stage::Get().getVisibleSize());
    setPosition(pf::Stage::Get().getVisibleOrigin());
    SetUICapInsets();
    if (pf::Button* back = Get<pf::Button>("BackButton"))
        back->addClickEventListener(
            [](pf::SceneNode*)
            {
                // The handler can fire while the town is not there, so scene and mediator are both
                // checked before use.
                if (!Cloud::MapData::GetTownScene() || !TownScene::mediator)
                    return;
                GameSoundMgr::s_inst.Play2D("cancel01.ogg");
                TownScene::mediator->Hide(Tag::UIPopupLobbyMedal);
            });
    if (pf::Button* achieve = Get<pf::Button>("AchieveButton"))
        achieve->addTouchEventListener([this](pf::SceneNode* sender, TouchType type)
                                       { OnMedalGameServiceButton(sender, type); });
    m_pList = Get<pf::ListView>("MedalList");
    if (m_pList)
    {
        m_pList->setScrollBarOpacity(0);
        // These rows must come first: the league rows are appended after them, and
        // GetStarLeagueRowCount takes the first kRows items to be ordinary ones.
        for (int row = 0; row < kRows; ++row)
            CreateListViewLayout(row);
        CreateStarLeagueListView(*m_pList);
        // The rows need their places before the list can jump to the top.
        m_pList->doLayout();
        m_pList->jumpToTop();
    }
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupLobbyMedal::SetUICapInsets()
{
    if (auto* title = Get<pf::NineSliceImage>("TitleIcon"))
    {
        // Only the strip from x 60 to 65 stretches sideways; the parts left and right of it keep
        // their width.
        title->setCapInsets(pf::Rect2(60, 0, 5, 60));
        title->setContentSize(title->getContentSize());
    }
}

void UIPopupLobbyMedal::CreateListViewLayout(int row)
{
    pf::Panel* panel = pf::Panel::create();
    panel->setContentSize(pf::Extent2(kRowWidth, kRowHeight));
    m_pList->insertCustomItem(panel, row);
    for (int column = 0; column < kPerRow; ++column)
    {
        // Medals fill the rows from left to right. The last row may be only partly filled, so the
        // loop stops at the medal count.
        const int index = row * kPerRow + column;
        if (index >= MedalWidget::kMedalCount)
            break;
        // A medal that could not be made leaves a gap; the others keep their columns.
        if (MedalWidget* widget = CreateNormalMedalWidget(static_cast<unsigned long>(index), column))
            panel->addChild(widget);
    }
}

MedalWidget* UIPopupLobbyMedal::CreateNormalMedalWidget(unsigned long index, int column)
{
    // The widget's own click changes nothing: the pick goes through the touch handler.
    MedalWidget* widget = MedalWidget::create(static_cast<MEDAL_INDEX>(index), true, [](pf::SceneNode*) {});
    if (!widget)
        return nullptr;
    widget->setAnchorPoint(kMiddle);
    // The widget is anchored at its middle, so half its size is added to put its left edge at
    // column times kColumnStep.
    widget->setPosition(
        pf::Float2(kColumnStep * column + MedalWidget::kWidth * 0.5f, MedalWidget::kHeight * 0.5f));
    // The touch handler gets only the button, so the button carries the medal index.
    widget->GetButton()->setUserData(AsUserData(index));
    widget->GetButton()->addTouchEventListener([this](pf::SceneNode* sender, TouchType type)
                                               { TouchMedalItemCallback(sender, type); });
    // Not checked here: the index must be below the medal count, as the loop in
    // CreateListViewLayout ensures.
    m_aMedals[index] = widget;
    return widget;
}

void UIPopupLobbyMedal::CreateStarLeagueListView(pf::ListView&)
{
    const MyClientData& me = *Common::GetMyClientData();
    // Counts the league medals shown so far and so gives the next one its row and column.
    int place = 0;
    for (int season = 1; season <= kLeagueSeasons; ++season)
    {
        // Seasons 7-12 give the ids of seasons 1-6 again, in their own set.
        const std::uint64_t owned = me.ulStarLeagueMedal[season <= 6 ? 0 : 1];
        for (int kind = 0; kind < kLeagueKinds; ++kind)
        {
            // Season 9, kind 2 gives 7 * (8 % 6) + 2 = 16, looked up in the second set. Season 3,
            // kind 2 also gives 16, but in the first.
            const unsigned long id = static_cast<unsigned long>(kLeagueKinds * ((season - 1) % 6) + kind);
            // Medals not owned are left out altogether, unlike the ordinary ones, which are shown
            // covered.
            if (!(owned & Bit64Helper::m_Inst[static_cast<unsigned>(id)]))
                continue;
            LeagueMatchMedalWidget* widget = CreateStarLeagueMedalWidget(
                static_cast<unsigned int>(season), static_cast<unsigned char>(place), id, place % kPerRow);
            if (!widget)
                continue;
            AddStarLeagueWidgetInListView(*widget, place);
            // Moves on only after a widget was added, so a failed one leaves no gap.
            ++place;
        }
    }
}

LeagueMatchMedalWidget* UIPopupLobbyMedal::CreateStarLeagueMedalWidget(unsigned int season,
                                                                       unsigned char place, unsigned long id,
                                                                       int column)
{
    LeagueMatchMedalWidget* widget = LeagueMatchMedalWidget::create(
        season, place, static_cast<unsigned int>(id),
        [this](pf::SceneNode* sender) { OnClickStarLeagueMedalItemButton(sender); });
    if (!widget)
        return nullptr;
    widget->setAnchorPoint(kMiddle);
    widget->setPosition(pf::Float2(kColumnStep * column + LeagueMatchMedalWidget::kWidth * 0.5f,
                                   LeagueMatchMedalWidget::kHeight * 0.5f));
    // The id within its six seasons, 0 to 41, and not the sheet index that chooses the picture.
    widget->GetButton()->setUserData(AsUserData(id));
    widget->GetButton()->addTouchEventListener([this](pf::SceneNode* sender, TouchType type)
                                               { TouchStarLeagueMedalItemCallback(sender, type); });
    return widget;
}

void UIPopupLobbyMedal::AddStarLeagueListViewLayout(int index)
{
    pf::Panel* panel = pf::Panel::create();
    panel->setContentSize(pf::Extent2(kRowWidth, kRowHeight));
    m_pList->insertCustomItem(panel, index);
}

void UIPopupLobbyMedal::AddStarLeagueWidgetInListView(LeagueMatchMedalWidget& widget, int place)
{
    // Places must come in order from 0. Place 0 and each later multiple of kPerRow open a new row
    // at the end; the widget then goes into the last row, which would be an ordinary one if no
    // league row had been opened.
    if (place % kPerRow == 0)
        AddStarLeagueListViewLayout(static_cast<int>(m_pList->getItemCount()));
    m_pList->getItem(static_cast<int>(m_pList->getItemCount()) - 1)->addChild(&widget);
}

int UIPopupLobbyMedal::GetStarLeagueRowCount() const
{
    return m_pList ? static_cast<int>(m_pList->getItemCount()) - kRows : 0;
}

MedalWidget* UIPopupLobbyMedal::GetMedalWidget(int index) const
{
    // Null can mean an index out of range or a medal whose widget could not be made.
    return index >= 0 && index < MedalWidget::kMedalCount ? m_aMedals[static_cast<std::size_t>(index)]
                                                          : nullptr;
}

template <class F> void UIPopupLobbyMedal::ForEachMedal(F&& f) const
{
    for (MedalWidget* widget : m_aMedals)
        if (widget)
            f(*widget);
}

// Loads the hero to show. With m_btCharNum at 0 this is the hero selected in the town. A pick not
// yet stored is dropped, since the pending medal is read from the record again.
void UIPopupLobbyMedal::Refresh()
{
    if (m_btCharNum == 0)
        m_btCharNum = Cloud::GUIData::GetSelectedCharacterIndex();
    // Hide stores the pick for this hero, even if another one has been selected by then.
    m_btShownHero = m_btCharNum;
    const GameRecord* record = Record(m_btShownHero);
    m_btPendingMedal = record ? record->btMedal : 0;
    ResetMedalStat();
}

void UIPopupLobbyMedal::ResetMedalStat()
{
    const GameRecord* record = Record(m_btShownHero);
    ForEachMedal(
        [&](MedalWidget& widget)
        {
            const unsigned int index = widget.GetMedalIndex();
            const bool owned = Owns(m_btShownHero, index);
            // The record counts medals from 1, so btMedal 5 marks index 4. A worn medal is marked
            // only if the hero also owns it.
            widget.SetSelect(owned && record && record->btMedal == index + 1);
            widget.SetHaveMedal(owned);
        });
}

void UIPopupLobbyMedal::TouchMedalItemCallback(pf::SceneNode* sender, TouchType type)
{
    if (type != TouchType::Ended || !sender)
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    // The sound has already played by now, so a tap on a medal not owned is heard too.
    const unsigned long index = FromUserData(sender);
    if (index >= static_cast<unsigned long>(MedalWidget::kMedalCount))
        return;
    const auto value = static_cast<std::uint8_t>(index + 1);
    if (Owns(m_btShownHero, static_cast<unsigned int>(index)))
    {
        // Tapping the pending medal again takes it off: index 4 sets the pending value to 5 on the
        // first tap and to 0 on the second. Nothing is sent until the popup hides.
        if (m_btPendingMedal == value)
        {
            m_btPendingMedal = 0;
            if (MedalWidget* widget = GetMedalWidget(static_cast<int>(index)))
                widget->SetSelect(false);
            return;
        }
        m_btPendingMedal = value;
    }
    // Also reached for a medal not owned, where the pending value is unchanged and the old mark
    // stays. With 0 pending no widget matches, since index plus one is at least 1.
    ForEachMedal([this](MedalWidget& widget)
                 { widget.SetSelect(m_btPendingMedal == widget.GetMedalIndex() + 1); });
}

void UIPopupLobbyMedal::OnMedalGameServiceButton(pf::SceneNode*, TouchType type)
{
    if (type != TouchType::Ended)
        return;
    LobbyScene* lobby = Common::GetLobbyScene();
    // Does nothing while the lobby is showing a message.
    if (!lobby || lobby->IsMessageOn())
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    lobby->ShowAchievements();
}

void UIPopupLobbyMedal::Hide()
{
    // The pick belongs to the hero whose medals were shown, not to whichever hero the town has
    // selected now; a popup that showed no hero has nothing to store.
    const std::uint8_t hero = m_btShownHero;
    GameRecord* record = Record(hero);
    // An unchanged pick is neither stored nor sent.
    if (record && m_btPendingMedal != record->btMedal)
    {
        // Written before the hero shop is refreshed, so that the record already holds the new
        // medal by then.
        record->btMedal = m_btPendingMedal;
        // The town's selected medal belongs to its selected hero, so it is updated only when that
        // is the hero shown here.
        if (hero == Cloud::GUIData::GetSelectedCharacterIndex())
            Cloud::GUIData::SetSelectedMedal(m_btPendingMedal);
        // A value of 0 is sent when the medal was taken off.
        SystemPacketSend::SelectMedal(hero, m_btPendingMedal);
        if (TownScene::mediator)
            TownScene::mediator->Refresh(Tag::UILobbyHeroShop);
    }
    // Clearing both makes the next Refresh start from the selected hero again, and a second Hide
    // finds no record and stores nothing.
    m_btCharNum = 0;
    m_btShownHero = 0;
    IUIPopupBase::Hide();
}
