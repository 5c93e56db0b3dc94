// The equipment shop's grid: a pool of rows and cells for every tab, built a tab a frame, and
// rebuilds that only move pooled cells between rows.
#include "UI/Shop/UIEquipShop.h"

#include "App/GameSoundMgr.h"
#include "Cloud/GUIData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Shop/EquipItemWidget.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilItem.h"

#include "pf/Device.h"
#include "pf/Scheduler.h"
#include "pf/Visual2D.h"

#include <cstdint>

namespace
{

// Fills the equipment list from widgets made ahead of time. CreateWeaponItem starts a scheduled
// task that gives every tab its row panels and its gold and cash cells. After that, a rebuild
// empties the rows, gathers and sorts the item lists, and hangs the existing cells back into rows.
// The maps and pools hold references to cells and rows, so both outlive their removal from the
// list. A pooled row's tag is its pool index and also its list position, which is what scrolling
// to the selected item reads.
constexpr const char* kLogTag = "UIEquipShop";
constexpr float kRowHeight = 115.0f;
const pf::Extent2 kCellSize(98.0f, 110.0f);
constexpr unsigned char kAttributeShop = 0;
constexpr unsigned char kAttributeHidden = 2;
constexpr unsigned char kAttributeLeague = 3;
constexpr unsigned char kTypeGrenade = 5;

// Rows that n cells fill, as the pool counts them (n x 0.2 in single precision).
int RowsFor(std::size_t n)
{
    // A part row counts as a full one: 7 items give 1 + 1 = 2 rows, 10 give 0 + 2, and none give
    // 0. PlaceGridGroups breaks rows at kCellsPerRow, so that constant has to agree with the five
    // used here.
    return (n % 5 != 0 ? 1 : 0) + static_cast<int>(static_cast<float>(n) * 0.2f);
}

// Heroes count from 1 and stRecord from 0, so hero 28 reads entry 27. An index outside 1 to 28
// gets a blank static record, which keeps the returned reference valid.
const GameRecord& SelectedRecord()
{
    static const GameRecord kNobody{};
    const unsigned char hero = Cloud::GUIData::GetSelectedCharacterIndex();
    if (hero < 1 || hero > 28)
        return kNobody;
    return Common::GetMyClientData()->stRecord[hero - 1];
}

// Does nothing when either node is null, so RefreshListView can pass on layout nodes it did not
// find.
void Place(pf::SceneNode* node, const pf::SceneNode* base, const pf::Float2& baseAnchor,
           const pf::Float2& offset, const pf::Float2& nodeAnchor)
{
    if (node != nullptr && base != nullptr)
        node->setPosition(UtilGUI::CalcRelativeMovePos(node, base, baseAnchor, offset, nodeAnchor, false));
}

EquipItemWidget* CellOf(const UIEquipShop::CellMap& map, const StItemData* item)
{
    // The key is the address of the item row, so a lookup needs the same StItemData pointer that
    // was pooled. The cast holds because CreateWeaponItemTask puts only EquipItemWidget objects
    // into the maps.
    const auto it = map.find(item);
    return it == map.end() ? nullptr : static_cast<EquipItemWidget*>(it->second.get());
}

} // namespace

void UIEquipShop::CreateWeaponItem()
{
    m_byPoolTab = 0;
    pf::Scheduler::Get().schedule(
        this, kPoolTaskKey, [this](float dt) { CreateWeaponItemTask(dt); }, 0.0f,
        pf::Scheduler::kRepeatForever, 0.0f, false);
}

void UIEquipShop::CreateWeaponItemTask(float /*dt*/)
{
    // The call after the last tab ends the task, so m_bCellsReady turns true only once every tab
    // has been through the pooling below.
    if (m_byPoolTab >= kTabCount)
    {
        pf::Scheduler::Get().unschedule(this, kPoolTaskKey);
        m_bCellsReady = true;
        return;
    }
    const std::uint8_t tab = m_byPoolTab;
    ItemList league;
    ItemList gold;
    ItemList cash;
    ItemList clan;
    ReferenceManager::Item.GetItemsByTypeAttr(league, tab, kAttributeLeague);
    ReferenceManager::Item.GetItemsByCashType(gold, cash, tab, kAttributeShop);
    ReferenceManager::Item.GetItemsByCashType(gold, cash, tab, kAttributeHidden);
    ReferenceManager::Item.GetGuildItemsByItemType(clan, tab);

    // Rows are counted per group because each group starts on a new row: 6 gold and 3 cash items
    // need 2 + 1 = 3 rows, although 9 cells would fit in 2.
    const int rows =
        RowsFor(league.size()) + RowsFor(gold.size()) + RowsFor(cash.size()) + RowsFor(clan.size());
    std::vector<pf::Ref<pf::Panel>>& pool = m_vecRowPool[tab];
    pool.reserve(pool.size() + static_cast<std::size_t>(rows));
    const float width = m_pItemListView != nullptr ? m_pItemListView->getContentSize().width : 0.0f;
    for (int i = 0; i < rows; ++i)
    {
        pf::Panel* row = pf::Panel::create();
        row->init();
        row->setContentSize(pf::Extent2(width, kRowHeight));
        // The tag is the index the row is about to take in the pool. PlaceGridGroups inserts rows
        // in pool order, so RefreshListScroll can use the tag as a list position.
        row->setTag(static_cast<int>(pool.size()));
        pool.emplace_back(row);
    }

    auto add = [this, tab](const StItemData* item, bool gold)
    {
        CellMap& map = gold ? m_mapGoldCells[tab] : m_mapCashCells[tab];
        // An item met twice keeps its first cell, so a map never has two cells for one row of the
        // table.
        if (map.count(item) != 0)
            return;
        EquipItemWidget* cell = EquipItemWidget::create(
            item, kCellSize, [this](pf::SceneNode* sender) { OnClickEquipItemButton(sender); });
        if (cell != nullptr)
            map.emplace(item, pf::Ref<pf::Panel>(cell));
    };
    // League and clan items go to a map by currency, 0 being gold. The byCurrency lookup in
    // PlaceGridGroups and the one in RefreshListScroll split the same way and would miss the cell
    // if this changed alone.
    for (const StItemData* item : league)
        add(item, item->m_byCurrency == 0);
    for (const StItemData* item : gold)
        add(item, true);
    for (const StItemData* item : cash)
        add(item, false);
    for (const StItemData* item : clan)
        add(item, item->m_byCurrency == 0);
    ++m_byPoolTab;
}

void UIEquipShop::ReleaseItemPool()
{
    // The task goes first, or a later frame could refill pools that are emptied here.
    pf::Scheduler::Get().unschedule(this, kPoolTaskKey);
    for (std::uint8_t tab = 0; tab < kTabCount; ++tab)
    {
        for (CellMap* map : {&m_mapGoldCells[tab], &m_mapCashCells[tab]})
        {
            // Each cell's button holds the cell; emptying the cell lets both go.
            for (auto& entry : *map)
            {
                entry.second->stopAllActions();
                entry.second->removeAllChildren();
            }
            map->clear();
        }
        for (auto& row : m_vecRowPool[tab])
            row->removeAllChildren(false);
        m_vecRowPool[tab].clear();
    }
}

// Empties every pooled row and the list; the cells live on in the maps. The cells leave their rows
// first, so that the list's clean-up of its rows reaches only the rows.
void UIEquipShop::DetachGridCells()
{
    // Every tab's pool is emptied, not just the current one, because the rows filled last may
    // belong to a tab that has since been left.
    for (auto& pool : m_vecRowPool)
        for (auto& row : pool)
            row->removeAllChildren(false);
    if (m_pItemListView != nullptr)
        m_pItemListView->removeAllItems();
}

// Stacks the groups as league, cash, gold, clan, taking rows from the front of the tab's pool.
// Callers run DetachGridCells first, since a cell still hanging in an old row cannot be added to a
// new one.
void UIEquipShop::PlaceGridGroups(const LeagueCostumeList& league, const ItemList& cash, const ItemList& gold,
                                  const ItemList& clan)
{
    const std::uint8_t tab = m_byCurrentTab;
    if (tab >= kTabCount || m_pItemListView == nullptr)
        return;
    const std::vector<pf::Ref<pf::Panel>>& pool = m_vecRowPool[tab];
    const CellMap& goldCells = m_mapGoldCells[tab];
    const CellMap& cashCells = m_mapCashCells[tab];
    const GameRecord& record = SelectedRecord();
    const MyGuildInfor& guild = Common::GetMyClientData()->stGuild;
    int inserted = 0;

    auto placeGroup = [&](const ItemList& items, const char* group, auto cellOf, bool clanGroup)
    {
        const int needed = RowsFor(items.size());
        // A group that does not fit is left out whole, and later groups still get their chance.
        // With 6 pooled rows and 4 used, 11 items need 3 and are skipped, while a following group
        // of 7 needs 2 and takes rows 4 and 5.
        if (inserted + needed > static_cast<int>(pool.size()))
        {
            pf::SysLog::Get().Printf(
                pf::LogPriority::Warn, kLogTag,
                "tab %d: %s group of %d items needs rows %d-%d, the pool has %d; not placed", tab, group,
                static_cast<int>(items.size()), inserted, inserted + needed - 1,
                static_cast<int>(pool.size()));
            return;
        }
        pf::Panel* row = nullptr;
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            const int column = static_cast<int>(i % kCellsPerRow);
            if (column == 0)
                row = pool[static_cast<std::size_t>(inserted)].get();
            // A null item or one without a pooled cell leaves a gap: its column stays empty and
            // the items after it keep their places. The null test must come before cellOf, because
            // byCurrency reads the item.
            if (EquipItemWidget* cell = items[i] != nullptr ? cellOf(items[i]) : nullptr)
            {
                const pf::Extent2& size = cell->getContentSize();
                // For a cell of 98 x 110 in column 2, x is 196 + 49 = 245 and y is 55 + 2.5 =
                // 57.5, half of the row height of 115.
                cell->setPosition(kCellSize.width * static_cast<float>(column) + size.width * 0.5f,
                                  size.height * 0.5f + 2.5f);
                const bool owned = UtilItem::CheckHaveItem(items[i], record);
                const bool unlocked = clanGroup && UtilItem::CheckAlreadyUnlockedItem(items[i], guild);
                // Cells are reused between rebuilds, so their state is set again from the current
                // record and guild on each placement.
                cell->ResetByItemState(owned, unlocked);
                cell->setTag(column);
                row->addChild(cell);
            }
            // The row enters the list when its fifth column is reached or the items run out, so a
            // short last row is not lost.
            if (column == kCellsPerRow - 1 || i + 1 == items.size())
            {
                row->setAnchorPoint(pf::Float2(0.5f, 0.5f));
                m_pItemListView->insertCustomItem(row, inserted);
                ++inserted;
            }
        }
    };
    auto byCurrency = [&](const StItemData* item)
    { return CellOf(item->m_byCurrency == 0 ? goldCells : cashCells, item); };

    ItemList leagueItems;
    leagueItems.reserve(league.size());
    for (const StLeagueCostumeData* costume : league)
        leagueItems.push_back(ReferenceManager::Item.Items().GetData(costume->m_nItemKey));
    placeGroup(leagueItems, "league", byCurrency, false);
    placeGroup(
        cash, "cash", [&](const StItemData* item) { return CellOf(cashCells, item); }, false);
    placeGroup(
        gold, "gold", [&](const StItemData* item) { return CellOf(goldCells, item); }, false);
    placeGroup(clan, "clan", byCurrency, true);
    m_pItemListView->forceDoLayout();
}

void UIEquipShop::ResetInvenAllItemSlot()
{
    // Detaching comes before anything is placed, and SortingAllItems also drops the rows that must
    // not be listed, so it has to run before PlaceGridGroups. Clan items are taken unfiltered
    // here, owned or not.
    DetachGridCells();
    ItemList cash;
    ItemList gold;
    ItemList clan;
    LeagueCostumeList league;
    CollectAllItems(cash, gold);
    SortingAllItems(cash, gold);
    if (m_byCurrentTab < kTabCount)
    {
        ReferenceManager::Item.GetLeagueCostumeItems(league, [this](const StLeagueCostumeData& row)
                                                     { return IsListedLeagueCostume(row); });
        ReferenceManager::Item.GetGuildItemsByItemType(clan, m_byCurrentTab);
    }
    SortingAllClanItems(clan);
    PlaceGridGroups(league, cash, gold, clan);
}

void UIEquipShop::ResetInvenOwnItemSlot()
{
    // Same path as ResetInvenAllItemSlot, but the collecting step itself keeps to owned items, so
    // the sorting step filters nothing.
    DetachGridCells();
    ItemList cash;
    ItemList gold;
    ItemList clan;
    LeagueCostumeList league;
    CollectOwnItems(cash, gold);
    SortingOwnItems(cash, gold);
    if (m_byCurrentTab < kTabCount)
        ReferenceManager::Item.GetLeagueCostumeItems(league, [this](const StLeagueCostumeData& row)
                                                     { return IsOwnedLeagueCostume(row); });
    CollectClanOwnItems(clan);
    SortingOwnClanItems(clan);
    PlaceGridGroups(league, cash, gold, clan);
}

void UIEquipShop::RefreshListScroll()
{
    if (m_pItemListView == nullptr)
        return;
    if (m_pSelectedItem == nullptr)
    {
        m_pItemListView->scrollToItem(0, pf::ListView::ItemEdge::Top);
        return;
    }
    // The modulo keeps the array index in range. A cell with no parent was not placed by the last
    // rebuild, and the scroll position is then left alone.
    const std::uint8_t tab = m_byCurrentTab % kTabCount;
    const CellMap& map = m_pSelectedItem->m_byCurrency == 0 ? m_mapGoldCells[tab] : m_mapCashCells[tab];
    const EquipItemWidget* cell = CellOf(map, m_pSelectedItem);
    if (cell == nullptr || cell->getParent() == nullptr)
        return;
    // The parent is the pooled row: with 3 rows of earlier groups, the item at index 12 of the
    // next group sits in row 3 + 2 = 5.
    m_pItemListView->scrollToItem(cell->getParent()->getTag(), pf::ListView::ItemEdge::Top);
}

void UIEquipShop::RefreshListView()
{
    const std::uint8_t tab = m_byCurrentTab;
    const bool gun = tab == 0 || tab == 1;
    const bool grenade = tab == kTypeGrenade;
    const bool tall = !gun && !grenade;

    auto* back = Get<pf::SceneNode>("BackLayer");
    auto* frame = Get<pf::NineSliceImage>("ListBackground");
    auto* list = Get<pf::ListView>("ItemListView");
    auto* itemBack = Get<pf::SceneNode>("ItemBackground");
    auto* grenadeBack = Get<pf::SceneNode>("GrenadeBackground");
    auto* equip = Get<pf::Button>("ItemEquipButton");
    auto* help = Get<pf::Button>("HelpButton");
    auto* sorting = Get<pf::Button>("SortingModeButton");
    auto* modes = Get<pf::ListView>("ModeList");

    if (frame != nullptr)
    {
        // The taller frame is 100 higher and its centre 50 lower, so the top edge stays put: -70 +
        // 195 and -20 + 145 both give 125. Size and place are set here before the list and sorting
        // button are placed against the frame.
        frame->setContentSize(tall ? pf::Extent2(515, 390) : pf::Extent2(515, 290));
        Place(frame, back, pf::Float2(0.5f, 0.5f), pf::Float2(0, tall ? -70.0f : -20.0f),
              pf::Float2(0.5f, 0.5f));
    }
    if (list != nullptr)
    {
        list->setContentSize(tall ? pf::Extent2(490, 340) : pf::Extent2(490, 240));
        Place(list, frame, pf::Float2(0.5f, 0.0f), pf::Float2(0, 10), pf::Float2(0.5f, 0.0f));
    }
    if (auto* stats = Get<pf::SceneNode>("StatLayout"))
    {
        if (pf::SceneNode* gunStat = stats->getChildByTag(kGunStatTag))
            gunStat->setVisible(gun);
        if (pf::SceneNode* grenadeStat = stats->getChildByTag(kGrenadeStatTag))
            grenadeStat->setVisible(grenade);
    }
    if (grenadeBack != nullptr)
        grenadeBack->setVisible(grenade);
    // The equip button moves to the middle of the grenade panel on the grenade tab, and back to
    // the foot of the item panel on the others.
    if (grenade)
        Place(equip, grenadeBack, pf::Float2(0.5f, 0.5f), pf::Float2::ZERO, pf::Float2(0.5f, 0.5f));
    else
        Place(equip, itemBack, pf::Float2(0.5f, 0.0f), pf::Float2(0, 10), pf::Float2(0.5f, 0.0f));
    if (help != nullptr)
        help->setVisible(!tall);
    // The order matters: the button hangs on the frame and the mode list on the button, so each
    // base must already be in place.
    Place(sorting, frame, pf::Float2(1.0f, 1.0f), pf::Float2(-10, -6), pf::Float2(1.0f, 1.0f));
    Place(modes, sorting, pf::Float2(0.5f, 0.0f), pf::Float2(0, -2), pf::Float2(0.5f, 1.0f));
}

void UIEquipShop::OnClickEquipItemButton(pf::SceneNode* sender)
{
    auto* button = dynamic_cast<pf::Button*>(sender);
    if (button == nullptr)
        return;
    // The user data carries a number in the pointer value itself, not an address to read. It is
    // stored before the cell is checked, so it changes even when the click ends early.
    m_bySelectedNumber = static_cast<std::uint8_t>(reinterpret_cast<std::intptr_t>(button->getUserData()));
    auto* cell = dynamic_cast<EquipItemWidget*>(button->getUserObject());
    if (cell == nullptr || cell->GetItemData() == nullptr)
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    const StItemData* item = cell->GetItemData();
    // A click on the item already selected plays the sound but leaves the stats, the character and
    // the chosen grenade units as they are.
    if (m_pSelectedItem != nullptr && m_pSelectedItem->m_nItemNumber == item->m_nItemNumber)
        return;
    m_pSelectedItem = item;
    if (item->m_byItemType == kTypeGrenade)
    {
        m_pGrenadeData = ReferenceManager::Item.Grenades().GetData(item->m_nItemNumber);
        m_byGrenadeUnits = 1;
    }
    ResetInvenStat();
    UpdateChar(Cloud::GUIData::GetSelectedCharacterIndex());
}
