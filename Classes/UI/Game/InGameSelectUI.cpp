/*
 * Shows the window in which a player picks the hero and weapons for the next respawn. openUI finds
 * or builds the window and opens it, and onOpenUI then selects the stored hero and tab 0. A tap
 * runs a handler that reads the number in the button's tag and passes it to a Select method, which
 * restyles the buttons, writes the choice to the shared Cloud state and reserves it on the server
 * where CanReserve allows. A disabled button marks the current choice. The hero must be in
 * Cloud::GUIData before the weapon list is rebuilt, because the rebuild reads the hero from there.
 */
#include "UI/Game/InGameSelectUI.h"

#include "App/CommonScene.h"
#include "Battle/GameScene.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilItem.h"

#include "pf/Device.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{

constexpr const char* kLogTag = "InGameSelectUI";
constexpr const char* kUiAtlas = "ui_a8.pvr.ccz";
constexpr const char* kHeroIconAtlas = "basic5_a8.pvr.ccz";
constexpr const char* kButtonNormal = "button_w_a8.pvr.ccz";
constexpr const char* kButtonPressed = "button_bg_w_a8.pvr.ccz";
constexpr const char* kButtonDisabled = "button_bg_b_a8.pvr.ccz";
constexpr const char* kToggleImage = "button_skill_a8.pvr.ccz";
constexpr const char* kNameFont = "fonts/ArchivoBlack-Regular.ttf";
// Rows end at hero 27, while ResetSelectedWeapon accepts stored records up to hero 28, so the two
// limits are kept apart.
constexpr int kLastListedHero = 27;
constexpr int kHeroRecords = 28;
// Space between panel and list on all four sides, leaving 97.5 - 20 = 77.5 units of list height.
// The hero rows of 73.5 and the weapon rows of 64.5 both have to fit in it.
constexpr float kListInset = 10.0f;
constexpr float kHeroMargin = 7.5f;
constexpr float kWeaponMargin = 6.5f;
// The list rows: the 90-unit icon cell scaled, plus 6 each way.
constexpr float kHeroRowSide = 90.0f * 0.75f + 6.0f;
// 58.5 + 6 = 64.5; the 0.65 here and the 0.75 above match the icon scales set when the rows are
// built, so change them together.
constexpr float kWeaponRowSide = 90.0f * 0.65f + 6.0f;
constexpr float kTabSide = 45.0f;
constexpr float kToggleRise = 50.0f;
// Taken off the toggle's position inside the window, in addition to the window's own move down to
// kCollapsedY.
constexpr float kCollapsedToggleDrop = 100.0f;
constexpr float kArrowRotation = 90.0f;
const pf::Rect2 kPanelRect(0, 70, 114, 35);
const pf::Rect2 kArrowRect(343, 62, 45, 41);

// The tab number serves three purposes: the button's tag, the selected equipment slot and the item
// type asked of the reference table.
struct TabInfo
{
    signed char tab;
    pf::Rect2 icon;
};
// The table order is the left-to-right order and also the order of m_vecTabs. The numbers have a
// gap, so a tab's number is not its index: tab 5 is at index 2.
const TabInfo kTabs[] = {
    {0, pf::Rect2(275, 143, 50, 50)},
    {1, pf::Rect2(232, 143, 43, 50)},
    {5, pf::Rect2(120, 920, 40, 50)},
};

// Works from the sizes of both nodes, so the parent needs its content size before this is called.
void CentreIn(pf::SceneNode* node, const pf::SceneNode* parent)
{
    node->setPosition(
        UtilGUI::CalcRelativeMovePos(node, parent, {0.5f, 0.5f}, pf::Float2::ZERO, {0.5f, 0.5f}, true));
}

// Anchored at the lower left, so a panel's y is its bottom edge and panels can be stacked by
// adding heights.
pf::NineSliceImage* MakePanel(float width)
{
    pf::NineSliceImage* panel = pf::NineSliceImage::create(kUiAtlas, kPanelRect);
    // An empty image takes the place of a missing atlas piece, so that the list, the tabs and the
    // height sums still have a panel to work with.
    if (panel == nullptr)
        panel = pf::NineSliceImage::create();
    panel->setAnchorPoint({0.0f, 0.0f});
    panel->setContentSize(pf::Extent2(width, InGameSelectUI::kPanelHeight));
    panel->setOpacity(128);
    return panel;
}

// The list takes its size from the panel, which must already have its own.
pf::ListView* MakeList(pf::SceneNode* panel)
{
    const pf::Extent2 size = panel->getContentSize();
    pf::ListView* list = pf::ListView::create();
    list->setDirection(pf::ListView::Direction::Horizontal);
    list->setBounceEnabled(true);
    list->setAnchorPoint({0.0f, 0.0f});
    list->setContentSize(pf::Extent2(size.width - 2 * kListInset, size.height - 2 * kListInset));
    list->setPosition(pf::Float2(kListInset, kListInset));
    list->setScrollBarPositionFromCorner(pf::Float2(7.0f, 7.0f));
    panel->addChild(list);
    return list;
}

// The tag is the hero or item number that the click handlers read back. The button copies the
// row's size, so the row must be sized first.
pf::Button* MakeRowButton(pf::Panel* row, int tag)
{
    pf::Button* button = pf::Button::create(kButtonNormal, kButtonPressed, kButtonDisabled);
    button->setScale9Enabled(true);
    button->setContentSize(row->getContentSize());
    button->setTag(tag);
    row->addChild(button);
    CentreIn(button, row);
    return button;
}

void SetNameColour(pf::SceneNode* button, const pf::Rgb8& colour)
{
    // A button without a label under this tag is left alone, because the cast then gives null.
    if (auto* label = dynamic_cast<pf::Label*>(button->getChildByTag(InGameSelectUI::kTagWeaponName)))
        label->setTextColor(pf::Rgba8(colour));
}

// The tab's next-respawn value.
unsigned char NextOfTab(unsigned char tab)
{
    // Guns are kept by slot, 0 and 1, while the grenade of tab 5 has a value of its own.
    switch (tab)
    {
    case 0:
    case 1:
        return Cloud::CharData::GetNextGunIndex(tab);
    case 5:
        return Cloud::CharData::GetNextGrenadeIndex();
    default:
        return 0;
    }
}

bool IsRange(const CommonScene* scene)
{
    // A scene that is not a battle scene reaches IsIn as null.
    return Mode::SingleTraining::IsIn(dynamic_cast<const GameScene*>(scene));
}

// Weapon type, then the weapon record's number; items without a weapon record keep their table order
// after the rest.
void SortByWeapon(std::vector<const StItemData*>& items)
{
    const auto& weapons = ReferenceManager::Item.Weapons();
    // The sort is stable, so items that compare equal stay in table order. For example, type 2
    // number 5, an item without a record and type 1 number 9 come out as type 1, type 2, then the
    // item without a record.
    std::stable_sort(items.begin(), items.end(),
                     [&weapons](const StItemData* a, const StItemData* b)
                     {
                         const StWeaponData* wa = weapons.GetData(a->m_nKey);
                         const StWeaponData* wb = weapons.GetData(b->m_nKey);
                         // An item with a record goes before one without, and two without are
                         // equal. Answering true both ways for such a pair would break the
                         // ordering the sort relies on.
                         if (wa == nullptr || wb == nullptr)
                             return wa != nullptr && wb == nullptr;
                         if (wa->m_byWeaponType != wb->m_byWeaponType)
                             return wa->m_byWeaponType < wb->m_byWeaponType;
                         return wa->m_nItemNumber < wb->m_nItemNumber;
                     });
}

} // namespace

InGameSelectUI* InGameSelectUI::openUI(CommonScene* scene, int parentTag, int zOrder, const char* layoutFile)
{
    if (scene == nullptr)
        return nullptr;
    auto* ui = dynamic_cast<InGameSelectUI*>(scene->getChildByTag(kRegistTag));
    if (ui == nullptr)
    {
        // Tag 28 is held by a node of another class. Giving up here avoids a second child with the
        // same tag, which the lookup above could not tell apart.
        if (scene->getChildByTag(kRegistTag) != nullptr)
            return nullptr;
        ui = static_cast<InGameSelectUI*>(Construct([] { return new InGameSelectUI(); }, layoutFile));
        if (ui == nullptr)
            return nullptr;
        // The window joins the scene before it is opened, because the reservations made while
        // opening look for the battle through getScene.
        scene->addChild(ui);
    }
    ui->openUISelf(scene, parentTag, zOrder);
    return ui;
}

InGameSelectUI::~InGameSelectUI()
{
    // Balances the one retain made for each tab in CreateWeaponTab.
    for (pf::Button* tab : m_vecTabs)
        tab->release();
}

// Stacks the parts upwards from the bottom edge. With heroes, the hero panel is at 0, the weapon
// panel at 97.5 and the toggle is given 195; on the league server the weapon panel is at 0 and the
// toggle is given 97.5.
bool InGameSelectUI::createUIByProgramer()
{
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    m_fWidth = visible.width;
    m_fHeight = visible.height;
    float y = 0.0f;
    // On the league server the hero panel and list stay null, so code using them has to allow for
    // that.
    if (!Cloud::NetData::IsLeagueServer())
    {
        CreateCharacterPart(y);
        y += m_pCharPanel->getContentSize().height;
    }
    CreateWeaponPart(y);
    y += m_pWeaponPanel->getContentSize().height;
    CreatePopupBtn(y);
    return true;
}

void InGameSelectUI::CreateCharacterPart(float y)
{
    m_pCharPanel = MakePanel(m_fWidth);
    m_pCharPanel->setPosition(pf::Float2(0.0f, y));
    addChild(m_pCharPanel);
    m_pCharList = MakeList(m_pCharPanel);
    m_pCharList->setItemsMargin(kHeroMargin);
    // Hero 28 has no row.
    for (int hero = 1; hero <= kLastListedHero; ++hero)
        if (UtilChar::IsUsableCharacter(static_cast<Char>(hero)))
            AddHeroRow(hero);
}

void InGameSelectUI::AddHeroRow(int hero)
{
    pf::Panel* row = pf::Panel::create();
    row->setAnchorPoint({0.0f, 0.0f});
    row->setContentSize(pf::Extent2(kHeroRowSide, kHeroRowSide));
    pf::Button* button = MakeRowButton(row, hero);
    button->addClickEventListener([this](pf::SceneNode* sender) { OnClickCharacter(sender); });
    // The hero already selected starts disabled, the same state SelectCharacter gives it later.
    button->setEnabled(hero != Cloud::GUIData::GetSelectedCharacterIndex());
    // The icon is optional: without it the row still works, as the hero number is in the button's
    // tag.
    if (pf::ImageNode* icon = pf::ImageNode::create(
            kHeroIconAtlas, UtilGUI::GetNormalCharIconRect(static_cast<unsigned char>(hero))))
    {
        icon->setScale(0.75f);
        button->addChild(icon);
        CentreIn(icon, button);
    }
    m_pCharList->pushBackCustomItem(row);
}

void InGameSelectUI::CreateWeaponPart(float y)
{
    m_pWeaponPanel = MakePanel(m_fWidth);
    m_pWeaponPanel->setPosition(pf::Float2(0.0f, y));
    addChild(m_pWeaponPanel);
    m_pWeaponList = MakeList(m_pWeaponPanel);
    CreateWeaponTab();
}

void InGameSelectUI::CreateWeaponTab()
{
    // The tabs start at 10, 55 and 100: the inset plus one tab width for each tab before.
    float offset = kListInset;
    for (const TabInfo& info : kTabs)
    {
        // The pressed image doubles as the disabled one, so the current tab, which is disabled,
        // looks held down.
        pf::Button* tab = pf::Button::create(kButtonNormal, kButtonPressed, kButtonPressed);
        tab->setScale9Enabled(true);
        tab->setContentSize(pf::Extent2(kTabSide, kTabSide));
        tab->setTag(info.tab);
        tab->addClickEventListener([this](pf::SceneNode* sender) { ChangeWeaponTabCallback(sender); });
        m_pWeaponPanel->addChild(tab);
        tab->setPosition(UtilGUI::CalcRelativeMovePos(tab, m_pWeaponPanel, {0.0f, 1.0f}, {offset, -8.0f},
                                                      {0.0f, 0.0f}, true));
        if (pf::ImageNode* icon = pf::ImageNode::create(kUiAtlas, info.icon))
        {
            icon->setScale(0.75f);
            tab->addChild(icon);
            CentreIn(icon, tab);
        }
        // The vector keeps plain pointers, so each tab gets a counted reference of its own. The
        // destructor gives it back, and a tab added without this retain would be released once too
        // often.
        tab->retain();
        m_vecTabs.push_back(tab);
        offset += kTabSide;
    }
}

void InGameSelectUI::CreatePopupBtn(float y)
{
    // The toggle's height while expanded, 195 + 50 = 245 with both panels or 147.5 with the weapon
    // panel alone. Later moves are worked out from this value and not from the current position,
    // so repeated toggling cannot drift.
    m_fToggleHeight = y + kToggleRise;
    m_pToggleButton = pf::Button::create(kToggleImage);
    m_pToggleButton->setPosition(pf::Float2(m_fWidth * 0.5f, m_fToggleHeight));
    m_pToggleButton->setScale(0.8f);
    // A touch listener is used here, not a click listener, and onOpenUI sends it touch events to
    // collapse the window by program.
    m_pToggleButton->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                           { OnTouchPopupButtonChangeChar(sender, type); });
    addChild(m_pToggleButton);
    CreateButtonSprite(m_pArrow, kUiAtlas, kArrowRect);
    // Built before it joins the scene: the battle scene in the shared state tells the range.
    if (Mode::SingleTraining::IsIn(Cloud::MapData::GetGameScene()))
    {
        if (m_pArrow)
            m_pArrow->setVisible(false);
        // The range shows this second arrow. The first one is hidden but still needed, since the
        // touch handler does nothing while m_pArrow is null.
        CreateButtonSprite(m_pArrow2, kUiAtlas, kArrowRect);
        setPosition(pf::Float2::ZERO);
        m_pToggleButton->setPosition(pf::Float2(m_fWidth * 0.5f, m_fToggleHeight));
    }
}

// The slot is the caller's member, passed by reference. It can be called again at each opening
// without adding a second arrow, and a failed creation leaves the slot null for a later try.
void InGameSelectUI::CreateButtonSprite(pf::ImageNode*& slot, const char* atlas, const pf::Rect2& rect)
{
    if (slot != nullptr || m_pToggleButton == nullptr)
        return;
    slot = pf::ImageNode::create(atlas, rect);
    if (slot == nullptr)
        return;
    slot->setRotation(kArrowRotation);
    m_pToggleButton->addChild(slot);
    CentreIn(slot, m_pToggleButton);
}

// Selects the hero first and the tab second, so the weapon list is built for the right hero. After
// that the window is collapsed in battle or kept expanded in the range.
void InGameSelectUI::onOpenUI(CommonScene* scene)
{
    const bool range = IsRange(scene);
    if (m_pCharPanel != nullptr)
    {
        m_pCharPanel->setVisible(true);
        // Selecting the current hero again brings the button states in line with the shared state
        // and, in a battle outside the range, reserves that hero on opening.
        SelectCharacter(Cloud::GUIData::GetSelectedCharacterIndex());
    }
    if (m_pWeaponPanel != nullptr)
    {
        // Outside the range the panel starts hidden, and the collapse below then decides whether
        // it is shown.
        m_pWeaponPanel->setVisible(range);
        SelectWeaponTab(0);
    }
    // The toggle flips the current state, so the tap is sent only while the window is expanded; on
    // a collapsed window it would expand it.
    if (getPosition().y >= 0.0f && m_pToggleButton != nullptr && !range)
    {
        if (m_pArrow)
            m_pArrow->setVisible(true);
        if (m_pArrow2)
            m_pArrow2->setVisible(false);
        // A tap by program: it collapses the window.
        m_pToggleButton->sendTouchEvent(pf::Widget::TouchEventType::Began);
        m_pToggleButton->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
    else if (range)
    {
        CreateButtonSprite(m_pArrow2, kUiAtlas, kArrowRect);
        if (m_pArrow)
            m_pArrow->setVisible(false);
        if (m_pArrow2)
            m_pArrow2->setVisible(true);
        if (m_pToggleButton)
            m_pToggleButton->setPosition(pf::Float2(m_fWidth * 0.5f, m_fToggleHeight));
        // The range works with the expanded window, so the height goes back to 0 while x is kept.
        setPosition(pf::Float2(getPosition().x, 0.0f));
    }
}

void InGameSelectUI::onCloseUI(CommonScene*)
{
    // The hero rows stay, as they are built once with the window. The weapon rows are made anew by
    // SelectWeaponTab at the next opening.
    if (m_pWeaponList != nullptr)
        m_pWeaponList->removeAllItems();
}

// Gives one button per row, the first found among the row's children. A null list gives an empty
// result, so callers need no check on the league server. The pointers hold only until the list is
// emptied.
std::vector<pf::Button*> InGameSelectUI::RowButtons(const pf::ListView* list)
{
    std::vector<pf::Button*> buttons;
    if (list == nullptr)
        return buttons;
    for (pf::SceneNode* row : list->getItems())
        for (pf::SceneNode* child : row->getChildren())
            if (auto* button = dynamic_cast<pf::Button*>(child))
            {
                buttons.push_back(button);
                break;
            }
    return buttons;
}

void InGameSelectUI::OnClickCharacter(pf::SceneNode* sender)
{
    if (sender == nullptr || !Cloud::InputData::GetIsEnableTouch())
        return;
    auto* button = dynamic_cast<pf::Button*>(sender);
    if (button == nullptr)
        return;
    const int hero = button->getTag();
    // Must come before the list is rebuilt: this stores the hero in Cloud::GUIData, from which the
    // rebuild takes the stored equipment and the usable weapons.
    SelectCharacter(hero);
    ResetWeaponListOnWeaponChange(Cloud::GUIData::GetSelectedEquipIndex());
    OnChangedRespawnChar(static_cast<unsigned char>(hero));
}

// Does not touch the weapon list; both callers rebuild it afterwards.
void InGameSelectUI::SelectCharacter(int hero)
{
    for (pf::Button* button : RowButtons(m_pCharList))
        button->setEnabled(button->getTag() != hero);
    Cloud::GUIData::SetSelectedCharacterIndex(static_cast<unsigned char>(hero));
    OnCharChangeToReserve(static_cast<unsigned char>(hero));
}

void InGameSelectUI::ChangeWeaponTabCallback(pf::SceneNode* sender)
{
    if (sender == nullptr || !Cloud::InputData::GetIsEnableTouch())
        return;
    // Step 0 asks for the tapped tab itself, so a tag that is not in m_vecTabs gives null and
    // changes nothing.
    if (pf::Button* tab = MoveOnTabIndex(static_cast<signed char>(sender->getTag()), 0))
        SelectWeaponTab(static_cast<signed char>(tab->getTag()));
}

pf::Button* InGameSelectUI::MoveOnTabIndex(signed char tab, signed char step)
{
    for (std::size_t i = 0; i < m_vecTabs.size(); ++i)
    {
        if (m_vecTabs[i]->getTag() != tab)
            continue;
        // Signed arithmetic lets a step before the first tab become -1 and be refused. From tab 1
        // a step of 1 reaches index 2, which is tab 5; another step gives index 3 and returns
        // null.
        const long at = static_cast<long>(i) + step;
        if (at < 0 || at >= static_cast<long>(m_vecTabs.size()))
            return nullptr;
        return m_vecTabs[static_cast<std::size_t>(at)];
    }
    return nullptr;
}

void InGameSelectUI::SelectWeaponTab(signed char tab)
{
    Cloud::GUIData::SetSelectedEquipIndex(static_cast<unsigned char>(tab));
    for (pf::Button* button : m_vecTabs)
    {
        const bool current = button->getTag() == tab;
        if (current)
            m_cCurrentTab = tab;
        button->setEnabled(!current);
    }
    // Runs after the loop because the loop is what updates m_cCurrentTab.
    ResetWeaponListOnWeaponChange(static_cast<unsigned char>(m_cCurrentTab));
}

void InGameSelectUI::ResetSelectedWeapon()
{
    const unsigned char hero = Cloud::GUIData::GetSelectedCharacterIndex();
    const MyClientData* account = Common::GetMyClientData();
    // Heroes count from 1 and records from 0, so hero 0 would read in front of the array. In the
    // refused cases the next-respawn values stay as they were.
    if (account == nullptr || hero < 1 || hero > kHeroRecords)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "no stored equipment for hero %d; kept",
                                 static_cast<int>(hero));
        return;
    }
    // Hero 1 uses record 0 and hero 28 the last one, record 27.
    const GameRecord& stored = account->stRecord[hero - 1];
    Cloud::CharData::SetNextGunIndex(0, stored.btWeapon1);
    Cloud::CharData::SetNextGunIndex(1, stored.btWeapon2);
    Cloud::CharData::SetNextGrenadeIndex(stored.btThrow);
    for (unsigned char part = 0; part < 3; ++part)
        Cloud::CharData::SetNextCostumeIndex(part, stored.btCostume[part]);
}

// Loads the stored equipment first, then fills the list, so the row disabled below is the item
// just loaded. The loading happens even when there is no list to fill.
void InGameSelectUI::ResetWeaponListOnWeaponChange(unsigned char tab)
{
    ResetSelectedWeapon();
    if (m_pWeaponList == nullptr)
        return;
    m_pWeaponList->removeAllItems();
    m_pWeaponList->setItemsMargin(kWeaponMargin);
    const Char hero = Cloud::GUIData::GetSelectedCharacterIndex();
    std::vector<const StItemData*> items;
    // The tab number is used as the item type. Empty table entries and items the hero cannot use
    // are left out before sorting.
    for (const StItemData* item : ReferenceManager::Item.GetItemsByType(tab))
        if (item != nullptr && UtilChar::IsUsableWeapon(hero, *item))
            items.push_back(item);
    SortByWeapon(items);
    const unsigned char next = NextOfTab(tab);
    int position = 0;
    for (const StItemData* item : items)
    {
        pf::Panel* row = pf::Panel::create();
        row->setContentSize(pf::Extent2(kWeaponRowSide, kWeaponRowSide));
        row->setAnchorPoint({0.5f, 0.5f});
        // The item number goes into the tag, where SelectWeapon looks for it.
        pf::Button* button = MakeRowButton(row, item->m_nItemNumber);
        button->addClickEventListener([this](pf::SceneNode* sender) { ChangeWeaponCallback(sender); });
        // The length is bounded by the array, so a name that fills the whole field without a
        // closing zero is still read correctly.
        const std::string name(item->m_szName, strnlen(item->m_szName, sizeof item->m_szName));
        pf::Label* label = pf::Label::createWithTTF(name, kNameFont, 11.0f, pf::Extent2::ZERO,
                                                    pf::TextHAlignment::Center, pf::TextVAlignment::Center);
        // If the font file gives no label, the system font is used, so the code below always works
        // on a label it tried to make twice.
        if (label == nullptr)
            label =
                pf::Label::createWithSystemFont(name, pf::Label::kDefaultSystemFont, 11.0f, pf::Extent2::ZERO,
                                                pf::TextHAlignment::Center, pf::TextVAlignment::Center);
        label->setTextColor(pf::Rgba8(pf::Color3B::TORMO));
        // The tag is what lets SetNameColour find the label among the button's children.
        button->addChild(label, 0, kTagWeaponName);
        label->setPosition(
            UtilGUI::CalcRelativeMovePos(label, button, {0.5f, 0.0f}, {0.0f, 5.0f}, {0.5f, 0.0f}, true));
        const std::string atlas(item->m_szIconTexture,
                                strnlen(item->m_szIconTexture, sizeof item->m_szIconTexture));
        if (pf::ImageNode* icon = pf::ImageNode::create(atlas, UtilItem::GetItemSpriteRect(*item)))
        {
            icon->setScale(0.65f);
            button->addChild(icon);
            CentreIn(icon, button);
        }
        // The item already set for the next respawn cannot be tapped again.
        button->setEnabled(item->m_nItemNumber != next);
        m_pWeaponList->insertCustomItem(row, position++);
    }
    // Comes last because the name colours are taken from the enabled states set in the loop.
    FocusWeapon();
}

void InGameSelectUI::FocusWeapon()
{
    for (pf::Button* button : RowButtons(m_pWeaponList))
        SetNameColour(button, button->isEnabled() ? pf::Color3B::TORMO : pf::Color3B::SARN);
}

void InGameSelectUI::ChangeWeaponCallback(pf::SceneNode* sender)
{
    if (sender == nullptr || !Cloud::InputData::GetIsEnableTouch())
        return;
    SelectWeapon(sender->getTag());
}

// Restyles the existing rows and does not rebuild the list, so the tapped button stays in place
// while its handler runs.
void InGameSelectUI::SelectWeapon(int item)
{
    for (pf::Button* button : RowButtons(m_pWeaponList))
    {
        const bool chosen = button->getTag() == item;
        SetNameColour(button, chosen ? pf::Color3B::SARN : pf::Color3B::TORMO);
        button->setEnabled(!chosen);
    }
    // The slot comes from the shared state, which SelectWeaponTab sets, and not from
    // m_cCurrentTab. The two differ when a tab number without a button was selected.
    const unsigned char slot = Cloud::GUIData::GetSelectedEquipIndex();
    const auto value = static_cast<unsigned char>(item);
    switch (slot)
    {
    case 0:
    case 1:
        Cloud::CharData::SetNextGunIndex(slot, value);
        break;
    case 5:
        Cloud::CharData::SetNextGrenadeIndex(value);
        break;
    default:
        return;
    }
    // Reached for slots 0, 1 and 5 alone, after the local value is set.
    OnEquipChangeToReserve(Cloud::GUIData::GetSelectedCharacterIndex(), slot, item);
}

void InGameSelectUI::OnTouchPopupButtonChangeChar(pf::SceneNode* sender, pf::Widget::TouchEventType type)
{
    // Only the end of a touch counts, so a Began and Ended pair flips the window once. The arrow
    // is required because both branches below rotate it.
    if (type != pf::Widget::TouchEventType::Ended || sender == nullptr || sender != m_pToggleButton ||
        m_pArrow == nullptr)
        return;
    if (IsRange(getScene()))
    {
        // In the range the toggle applies the selected hero at once and the window does not move.
        // The cast relies on IsRange holding for battle scenes only.
        if (Mode::SingleTraining* range = Mode::Mgr::GetSingleTraining())
            range->CharacterChange(*static_cast<GameScene*>(getScene()),
                                   Cloud::GUIData::GetSelectedCharacterIndex());
        return;
    }
    // The window's height is the only record of its state: below 0 means collapsed, and no
    // separate flag is kept.
    if (getPosition().y < 0.0f)
    {
        setPosition(pf::Float2::ZERO);
        if (m_pWeaponPanel)
            m_pWeaponPanel->setVisible(true);
        m_pArrow->setRotation(kArrowRotation);
        m_pToggleButton->setPosition(pf::Float2(m_fWidth * 0.5f, m_fToggleHeight));
        return;
    }
    setPosition(pf::Float2(0.0f, kCollapsedY));
    // With heroes shown, the weapon panel is hidden and the hero panel remains as the collapsed
    // view. On the league server the weapon panel is the only one, so it stays visible.
    if (m_pWeaponPanel)
        m_pWeaponPanel->setVisible(!IsCharVisible());
    m_pArrow->setRotation(-kArrowRotation);
    // With both panels the toggle goes from 245 to 145 inside the window, following the hidden
    // weapon panel. On the league server no panel is hidden, so it keeps its place and moves only
    // with the window.
    const float drop = Cloud::NetData::IsLeagueServer() ? 0.0f : kCollapsedToggleDrop;
    m_pToggleButton->setPosition(pf::Float2(m_fWidth * 0.5f, m_fToggleHeight - drop));
}

bool InGameSelectUI::CanReserve() const
{
    // The cast gives null before the window is in a scene and on scenes other than a battle, and
    // nothing is sent then.
    const auto* battle = dynamic_cast<const GameScene*>(getScene());
    return battle != nullptr && !Mode::SingleTraining::IsIn(battle);
}

void InGameSelectUI::OnCharChangeToReserve(unsigned char hero)
{
    if (CanReserve())
        SystemPacketSend::ReserveChangeCharacter(hero);
}

void InGameSelectUI::OnChangedRespawnChar(unsigned char hero)
{
    if (CanReserve())
        SystemPacketSend::ReserveChangeCharacter(hero);
}

void InGameSelectUI::OnEquipChangeToReserve(unsigned char hero, unsigned char slot, int item)
{
    // The item number is cut to one byte for the packet, as it is for the local value in
    // SelectWeapon.
    if (CanReserve())
        SystemPacketSend::ReserveChangeEquip(hero, slot, static_cast<unsigned char>(item));
}

bool InGameSelectUI::IsCharVisible() const
{
    // False on the league server, where no hero panel is made.
    return m_pCharPanel != nullptr && m_pCharPanel->isVisible();
}
