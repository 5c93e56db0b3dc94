// The setting room's hero list, weapon tabs and weapon list.
#include "UI/Ranking/League/SettingRoomUI.h"

#include "App/GameSoundMgr.h"
#include "Cloud/GUIData.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "UI/Ranking/League/SettingRoomData.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilItem.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstring>

#include <algorithm>

namespace LeagueMatch
{
namespace SettingRoom
{

namespace
{
// Fills the hero list, the weapon tabs and the weapon list, and turns clicks on them into packets.
// Button tags carry the data: a hero number, an item type or an item number, which the click
// handlers read back. A hero click only sends, and UpdateSelectCharacters later draws the picks
// held in the team's data. A weapon click writes the player's slot at once, redraws and then
// sends. The chosen weapon tab is stored nowhere but in the tabs themselves, as the disabled one,
// so ChangeWeaponTab must set them before the weapon list is rebuilt.
constexpr const char* kUiAtlas = "ui_a8.pvr.ccz";
constexpr const char* kUi4Atlas = "ui4_a8.pvr.ccz";
constexpr const char* kHeroIconAtlas = "basic5_a8.pvr.ccz";
constexpr const char* kButtonNormal = "button_w_a8.pvr.ccz";
constexpr const char* kButtonPressed = "button_bg_w_a8.pvr.ccz";
constexpr const char* kButtonDisabled = "button_bg_b_a8.pvr.ccz";
constexpr const char* kWeaponLabelName = "WeaponLabel";
constexpr const char* kNameFont = "fonts/ArchivoBlack-Regular.ttf";
// The last hero number tried, inclusive. The small icon table ends at 26, so hero 27 gets an empty
// rectangle from GetSmallCharIconRect.
constexpr int kLastHero = 27;
// The list items: the layout constant (1, 0, 90, 90) scaled, plus a margin of 6.
constexpr float kHeroItemSide = 90.0f * 0.75f + 6.0f;
// Comes to 58.5 + 6 = 64.5, exactly the height of the weapon list (panel 84.5 less 20). Change one
// and the other must follow, or the cells no longer fit.
constexpr float kWeaponItemSide = 90.0f * 0.65f + 6.0f;

void CentreIn(pf::SceneNode* node, pf::SceneNode* parent)
{
    node->setPosition(
        UtilGUI::CalcRelativeMovePos(node, parent, {0.5f, 0.5f}, pf::Float2::ZERO, {0.5f, 0.5f}, true));
}

pf::ListView* HorizontalList(const pf::Extent2& size, const pf::Float2& position)
{
    pf::ListView* list = pf::ListView::create();
    list->setDirection(pf::ListView::Direction::Horizontal);
    list->setBounceEnabled(true);
    list->setContentSize(size);
    list->setPosition(position);
    list->setScrollBarPositionFromCorner(pf::Float2(7.0f, 7.0f));
    return list;
}

pf::Panel* ListItem(float side)
{
    pf::Panel* item = pf::Panel::create();
    item->setContentSize(pf::Extent2(side, side));
    item->setAnchorPoint({0.5f, 0.5f});
    return item;
}

// The button copies the item's size, so the item must be sized first. The tag is what the click
// handler gets to know the entry by.
pf::Button* ListButton(pf::Panel* item, int tag)
{
    pf::Button* button = pf::Button::create(kButtonNormal, kButtonPressed, kButtonDisabled);
    button->setScale9Enabled(true);
    button->setContentSize(item->getContentSize());
    button->setTag(tag);
    item->addChild(button);
    CentreIn(button, item);
    return button;
}

// Finds the label by the name RefreshSelectWeaponListView gave it; a button without such a label
// is left as it is.
void SetWeaponLabelColour(pf::SceneNode* button, const pf::Rgb8& colour)
{
    if (auto* label = dynamic_cast<pf::Label*>(button->getChildByName(kWeaponLabelName)))
        label->setTextColor(pf::Rgba8(colour));
}
} // namespace

pf::Rect2 GetSmallCharIconRect(int hero)
{
    // Left and top corners, indexed by hero - 1; each icon is 50 by 50. Hero 8 reads entry 7 and
    // gives (50, 620, 50, 50).
    static const float kRects[26][2] = {
        {680, 610}, {730, 610}, {780, 610}, {830, 610}, {680, 660}, {730, 660}, {0, 620},
        {50, 620},  {100, 620}, {890, 610}, {880, 660}, {840, 920}, {890, 920}, {0, 670},
        {50, 670},  {100, 670}, {0, 720},   {50, 720},  {100, 720}, {440, 810}, {150, 670},
        {150, 720}, {170, 825}, {610, 325}, {960, 610}, {350, 0},
    };
    if (hero < 1 || hero > 26)
        return pf::Rect2();
    return pf::Rect2(kRects[hero - 1][0], kRects[hero - 1][1], 50.0f, 50.0f);
}

void SortWeaponItems(std::vector<const StItemData*>& items)
{
    const auto& weapons = ReferenceManager::Item.Weapons();
    // For example, items of (type, number) (2, 5), (1, 9) and (1, 3) come out as (1, 3), (1, 9),
    // (2, 5). Being stable, the sort leaves items that compare equal in their incoming order.
    std::stable_sort(items.begin(), items.end(),
                     [&weapons](const StItemData* a, const StItemData* b)
                     {
                         const StWeaponData* wa = weapons.GetData(a->m_nKey);
                         const StWeaponData* wb = weapons.GetData(b->m_nKey);
                         // Exactly one of the two has a weapon record, and that one goes first.
                         // When neither has one, both checks fall through and the item number
                         // decides, which keeps the order consistent for the sort.
                         if ((wa == nullptr) != (wb == nullptr))
                             return wb == nullptr;
                         if (wa != nullptr && wa->m_byWeaponType != wb->m_byWeaponType)
                             return wa->m_byWeaponType < wb->m_byWeaponType;
                         return a->m_nItemNumber < b->m_nItemNumber;
                     });
}

std::string GetReloadSoundName(const StWeaponData* weapon)
{
    // A missing record still gets the common reload sound; only an unlisted cartridge type gives
    // an empty name, which OnClickWeapon takes as silence.
    if (weapon == nullptr)
        return "rifle_reload.ogg";
    switch (ReferenceManager::Item.GetWeaponCartridgeType(weapon))
    {
    case 1:
    case 4:
        return "rifle_reload_water.ogg";
    case 0:
    case 2:
    case 3:
    case 5:
        return "rifle_reload.ogg";
    default:
        return std::string();
    }
}

pf::ListView* CreateSelectCharacterLayer(pf::SceneNode* roomLayer)
{
    const float w = roomLayer->getContentSize().width;
    pf::SceneNode* holder = pf::SceneNode::create();
    holder->setContentSize(pf::Extent2(w, 97.5f));
    holder->setOpacity(128);
    roomLayer->addChild(holder, 0, UI::kTagCharacterList);
    // Uses the same centre and offset as the weapon panel, so the two cover each other if both are
    // visible.
    holder->setPosition(
        UtilGUI::CalcRelativeMovePos(holder, roomLayer, {0.5f, 0.5f}, {0.0f, -70.0f}, {0.5f, 0.5f}, true));
    // Leaves 10 free at the left and right and 5 above and below: 97.5 - 2 * 5 = 87.5.
    pf::ListView* list = HorizontalList(pf::Extent2(w - 20.0f, 87.5f), pf::Float2(10.0f, 5.0f));
    holder->addChild(list);
    return list;
}

std::vector<pf::Button*> CreateWeaponSelectLayer(pf::SceneNode* roomLayer)
{
    const float w = roomLayer->getContentSize().width;
    pf::NineSliceImage* panel = pf::NineSliceImage::create(kUiAtlas, pf::Rect2(0, 70, 114, 35));
    if (panel == nullptr)
        panel = pf::NineSliceImage::create();
    panel->setContentSize(pf::Extent2(w, 84.5f));
    panel->setOpacity(128);
    roomLayer->addChild(panel, 0, UI::kTagWeaponPanel);
    panel->setPosition(
        UtilGUI::CalcRelativeMovePos(panel, roomLayer, {0.5f, 0.5f}, {0.0f, -70.0f}, {0.5f, 0.5f}, true));
    struct Tab
    {
        int tag;
        pf::Rect2 icon;
    };
    // The tags are the item types themselves, passed on to MyWeaponSlot and GetItemsByType, so
    // they are not a running index: the third tab is 5, not 2.
    const Tab tabs[3] = {
        {0, pf::Rect2(275, 143, 50, 50)},
        {1, pf::Rect2(232, 143, 43, 50)},
        {5, pf::Rect2(120, 920, 40, 50)},
    };
    std::vector<pf::Button*> buttons;
    for (int k = 0; k < 3; ++k)
    {
        // The pressed picture also serves as the disabled one: the chosen tab is the disabled tab,
        // so it goes on looking pressed.
        pf::Button* tab = pf::Button::create(kButtonNormal, kButtonPressed, kButtonPressed);
        tab->setScale9Enabled(true);
        tab->setContentSize(pf::Extent2(45.0f, 45.0f));
        tab->setTag(tabs[k].tag);
        panel->addChild(tab);
        // The step equals the tab's width of 45, so the tabs stand edge to edge at 45, 90 and 135
        // from the panel's left.
        tab->setPosition(UtilGUI::CalcRelativeMovePos(
            tab, panel, {0.0f, 1.0f}, {45.0f + 45.0f * static_cast<float>(k), -7.0f}, {0.0f, 0.0f}, true));
        if (pf::ImageNode* icon = pf::ImageNode::create(kUiAtlas, tabs[k].icon))
        {
            icon->setScale(0.75f);
            tab->addChild(icon);
            CentreIn(icon, tab);
        }
        buttons.push_back(tab);
    }
    return buttons;
}

pf::ListView* DecorateWeaponSelectLayer(pf::SceneNode* weaponPanel)
{
    if (weaponPanel == nullptr)
        return nullptr;
    const pf::Extent2 size = weaponPanel->getContentSize();
    pf::ListView* list =
        HorizontalList(pf::Extent2(size.width - 20.0f, size.height - 20.0f), pf::Float2(10.0f, 10.0f));
    weaponPanel->addChild(list);
    return list;
}

// Returns the tag of the first disabled tab, which is how the selection is kept. With none
// disabled, or no tabs at all, the answer is 0, the same as for the first tab.
int GetSelectWeaponTabTag(const std::vector<pf::Button*>& tabs)
{
    for (const pf::Button* tab : tabs)
        if (!tab->isEnabled())
            return tab->getTag();
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Heroes

void UI::RefreshSelectCharacterListView()
{
    if (m_pCharListView == nullptr)
        return;
    // List and vector are emptied together, since the vector holds plain pointers to buttons
    // inside the list's items. The new buttons start enabled and unmarked, so
    // UpdateSelectCharacters has to run afterwards to show the picks.
    m_pCharListView->removeAllItems();
    m_vecCharButtons.clear();
    const int lobbyHero = Cloud::GUIData::GetSelectedCharacterIndex();
    for (int hero = 1; hero <= kLastHero; ++hero)
    {
        if (!UtilChar::IsUsableCharacter(static_cast<Char>(hero)))
            continue;
        pf::Panel* item = ListItem(kHeroItemSide);
        pf::Button* button = ListButton(item, hero);
        // The listener keeps a plain pointer to this window, so the button must not outlive it.
        button->addClickEventListener([this](pf::SceneNode* sender) { OnClickCharacter(sender); });
        if (pf::ImageNode* icon = pf::ImageNode::create(
                kHeroIconAtlas, UtilGUI::GetNormalCharIconRect(static_cast<unsigned char>(hero))))
        {
            icon->setScale(0.75f);
            button->addChild(icon);
            CentreIn(icon, button);
        }
        pf::ImageNode* mark = pf::ImageNode::create(kUi4Atlas, pf::Rect2(920, 0, 50, 50));
        // UpdateSelectCharacters skips a button without a mark, its enabled state included, so an
        // empty node takes the place of a picture that cannot be made.
        if (mark == nullptr)
            mark = pf::ImageNode::create();
        mark->setScale(0.5f);
        mark->setVisible(false);
        button->addChild(mark, 1, kTagTakenMark);
        mark->setPosition(
            UtilGUI::CalcRelativeMovePos(mark, button, {0.5f, 1.0f}, {0.0f, -5.0f}, {0.5f, 0.5f}, true));
        if (pf::ImageNode* check = pf::ImageNode::create(kUiAtlas, pf::Rect2(180, 300, 35, 35)))
        {
            mark->addChild(check);
            CentreIn(check, mark);
        }
        // The lobby's hero leads the list.
        if (hero == lobbyHero)
        {
            // Both containers get the entry at the front, so they keep the same order. With lobby
            // hero 3 and heroes 1 to 4 usable, the order becomes 3, 1, 2, 4.
            m_pCharListView->insertCustomItem(item, 0);
            m_vecCharButtons.insert(m_vecCharButtons.begin(), button);
        }
        else
        {
            m_pCharListView->pushBackCustomItem(item);
            m_vecCharButtons.push_back(button);
        }
    }
    RefreshSelectCharacterListViewUseController();
}

void UI::UpdateSelectCharacters()
{
    const TeamInfo& mine = MyTeam();
    for (pf::Button* button : m_vecCharButtons)
    {
        pf::SceneNode* mark = button->getChildByTag(kTagTakenMark);
        if (mark == nullptr)
            continue;
        const int hero = button->getTag();
        // Entry 0 is the player's own pick: its button is disabled instead of marked. With own
        // hero 5 and a mate on 8, button 5 is disabled without a mark, while button 8 is marked
        // but can still be clicked.
        if (hero == mine.btChar[0])
        {
            button->setEnabled(false);
            mark->setVisible(false);
            continue;
        }
        button->setEnabled(true);
        bool taken = false;
        for (int i = 1; i < kMemberCount; ++i)
            taken = taken || mine.btChar[i] == hero;
        mark->setVisible(taken);
    }
    // Bounded by both counts, as the member panels may be fewer than the members or not built yet.
    // Panel i shows the hero of member i.
    for (int i = 0; i < kMemberCount && i < static_cast<int>(m_vecCharSelectData.size()); ++i)
        if (pf::ImageNode* icon = m_vecCharSelectData[i].pChar)
        {
            icon->setTextureRect(GetSmallCharIconRect(mine.btChar[i]));
            // The icon fills 0.9 of its holder, whatever the rectangle's size.
            if (const pf::SceneNode* holder = icon->getParent())
                icon->setContentSize(pf::Extent2(0.9f * holder->getContentSize().width,
                                                 0.9f * holder->getContentSize().height));
        }
    UpdateMyWeaponSprites();
}

void UI::OnClickCharacter(pf::SceneNode* button)
{
    if (button == nullptr)
        return;
    GameSoundMgr::s_inst.Play2D("button.ogg");
    // Shown only when the server's next hero-pick message brings it back.
    SystemPacketSend::LeagueMatchSettingRoomSelectCharacter(g_index, g_team, MySequence(),
                                                            static_cast<unsigned char>(button->getTag()));
}

// ---------------------------------------------------------------------------------------------
// Weapons

void UI::OnClickWeaponTab(pf::SceneNode* tab)
{
    if (tab == nullptr)
        return;
    GameSoundMgr::s_inst.Play2D("button.ogg");
    ChangeWeaponTab(tab->getTag());
}

void UI::ChangeWeaponTab(int tag)
{
    // Disables the tab with this tag and enables the others, so at most one type is chosen. It
    // must come before the refresh, which reads the choice back from the tabs; a tag that no tab
    // has would leave them all enabled and list type 0.
    for (pf::Button* tab : m_vecWeaponTabs)
        tab->setEnabled(tab->getTag() != tag);
    RefreshSelectWeaponListView();
}

void UI::RefreshSelectWeaponListView()
{
    if (m_pWeaponListView == nullptr)
        return;
    m_pWeaponListView->removeAllItems();
    m_vecWeaponButtons.clear();
    const int itemType = GetSelectWeaponTabTag(m_vecWeaponTabs);
    const std::uint8_t* slot = MyWeaponSlot(itemType);
    // A type without a slot, or a slot holding 0, leaves the list empty; the old entries are
    // already gone by now.
    if (slot == nullptr || *slot == 0)
        return;
    const std::uint8_t current = *slot;
    // The items offered depend on the player's hero at this moment, so the list must be rebuilt
    // when that hero changes.
    const Char hero = MyTeam().btChar[0];
    std::vector<const StItemData*> items;
    for (const StItemData* item : ReferenceManager::Item.GetItemsByType(static_cast<std::uint8_t>(itemType)))
        if (item != nullptr && UtilChar::IsUsableWeapon(hero, *item))
            items.push_back(item);
    SortWeaponItems(items);
    for (const StItemData* item : items)
    {
        pf::Panel* cell = ListItem(kWeaponItemSide);
        pf::Button* button = ListButton(cell, item->m_nItemNumber);
        button->addClickEventListener([this](pf::SceneNode* sender) { OnClickWeapon(sender); });
        // The length is capped by the field's size, so a name that fills the field without a
        // terminator is still read correctly.
        const std::string name(item->m_szName, strnlen(item->m_szName, sizeof item->m_szName));
        pf::Label* label = pf::Label::createWithTTF(name, kNameFont, 11.0f, pf::Extent2::ZERO,
                                                    pf::TextHAlignment::Center, pf::TextVAlignment::Center);
        // The system font steps in when the font file cannot be used, so the label is there for
        // the colour and position calls below.
        if (label == nullptr)
            label = pf::Label::createWithSystemFont(name, "Arial", 11.0f, pf::Extent2::ZERO,
                                                    pf::TextHAlignment::Center, pf::TextVAlignment::Center);
        label->setTextColor(pf::Rgba8(pf::Color3B::TORMO));
        label->setName(kWeaponLabelName);
        button->addChild(label);
        label->setPosition(
            UtilGUI::CalcRelativeMovePos(label, button, {0.5f, 0.0f}, {0.0f, 5.0f}, {0.5f, 0.0f}, true));
        // The weapon already in the slot starts disabled and in the other colour, the same state
        // OnClickWeapon gives to a clicked button.
        if (item->m_nItemNumber == current)
        {
            button->setEnabled(false);
            label->setTextColor(pf::Rgba8(pf::Color3B::SARN));
        }
        const std::string iconFile(item->m_szIconTexture,
                                   strnlen(item->m_szIconTexture, sizeof item->m_szIconTexture));
        if (pf::ImageNode* icon = pf::ImageNode::create(iconFile, UtilItem::GetItemSpriteRect(*item)))
        {
            icon->setScale(0.65f);
            button->addChild(icon);
            CentreIn(icon, button);
        }
        m_pWeaponListView->pushBackCustomItem(cell);
        m_vecWeaponButtons.push_back(button);
    }
    RefreshSelectWeaponListViewUseController();
}

void UI::OnClickWeapon(pf::SceneNode* button)
{
    // 0 in a slot means no weapon to RefreshSelectWeaponListView, so a button with that number is
    // not accepted.
    if (button == nullptr || button->getTag() == 0)
        return;
    const int number = button->getTag();
    // Going over the whole list frees the earlier choice in the same pass, so just the clicked
    // weapon ends up disabled. The list is not rebuilt, which also keeps the clicked button alive
    // during its own event.
    for (pf::Button* other : m_vecWeaponButtons)
    {
        const bool clicked = other == button;
        other->setEnabled(!clicked);
        SetWeaponLabelColour(other, clicked ? pf::Color3B::SARN : pf::Color3B::TORMO);
    }
    // Unlike a hero pick, the choice is stored here without waiting for an answer. It must be
    // written before the sprites are redrawn and the packet is filled.
    if (std::uint8_t* slot = MyWeaponSlot(GetSelectWeaponTabTag(m_vecWeaponTabs)))
        *slot = static_cast<std::uint8_t>(number);
    UpdateMyWeaponSprites();
    const TeamInfo& mine = MyTeam();
    // The packet carries the player's weapons of all three types, not just the one that changed.
    SystemPacketSend::LeagueMatchSettingRoomSelectWeapon(g_index, g_team, MySequence(), mine.btWeapon0[0],
                                                         mine.btWeapon1[0], mine.btWeapon5[0]);
    // The sound follows the type 0 weapon whichever tab is open, so choosing a type 1 or type 5
    // item plays the reload of the current type 0 weapon.
    const std::string reload =
        GetReloadSoundName(ReferenceManager::Item.GetWeaponByNumType(mine.btWeapon0[0], 0));
    if (!reload.empty())
        GameSoundMgr::s_inst.Play2D(reload);
}

} // namespace SettingRoom
} // namespace LeagueMatch
