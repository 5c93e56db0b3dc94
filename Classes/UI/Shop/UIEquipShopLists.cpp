// Which items the equipment shop lists for the current tab in each mode, and in which order.
#include "UI/Shop/UIEquipShop.h"

#include "Cloud/GUIData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Events/PassMgr.h"
#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilItem.h"

#include <algorithm>
#include <tuple>

namespace
{

// Decides what each group of the shop grid contains and in which order, for the selected hero and
// the current tab. The mode that shows everything collects by attribute, then filters and sorts;
// the owned mode walks item numbers against the hero's record, so its sorting step only orders.
// Orders are written as tuple keys compared from left to right, and the sort is stable, so equal
// keys keep their collected order. League costumes are chosen by predicates that the grid code
// passes to the reference table.
constexpr std::size_t kReserve = 80;
constexpr unsigned char kAttributeShop = 0;
constexpr unsigned char kAttributeClan = 1;
constexpr unsigned char kAttributeHidden = 2;
constexpr unsigned char kAttributeLeague = 3;
constexpr unsigned char kCurrencyPass = 5;
constexpr unsigned char kSaleKindEvent2 = 2;
constexpr unsigned char kSaleKindDiscount = 3;
constexpr unsigned char kTypeGrenade = 5;

// Highest item number that each type's bit set holds: two words of rifles, one of pistols, four of
// each costume part, nine grenade counters.
int LastNumberOfBitSet(unsigned char type)
{
    switch (type)
    {
    case 0:
        // A type's limit is its word count times 64, so two words give 128 and four give 256. A
        // type with no costume slot gets 0, which makes the owned lists come out empty.
        return 128;
    case 1:
        return 64;
    case kTypeGrenade:
        return 9;
    default:
        return UtilItem::CostumeSlot(type) >= 0 ? 256 : 0;
    }
}

// The first row in file order of every number 1 to last of the type (of that attribute only, when
// one is given), from one walk of the table rather than one per number.
std::vector<const StItemData*> RowsByNumber(unsigned char type, int last, int attribute = -1)
{
    // Slot 0 stays null so that an item number can be used directly as the index; a negative limit
    // still yields that one slot.
    std::vector<const StItemData*> rows(static_cast<std::size_t>(std::max(last, 0)) + 1, nullptr);
    for (const StItemData* item : ReferenceManager::Item.GetItemsByType(type))
    {
        const int n = item->m_nItemNumber;
        if (n < 1 || n > last || rows[static_cast<std::size_t>(n)] != nullptr)
            continue;
        // A row of another attribute does not take the slot. If number 7 appears first with
        // attribute 0 and later with attribute 1, asking for 1 returns the later row, and asking
        // for none returns the first.
        if (attribute >= 0 && item->m_byAttribute != attribute)
            continue;
        rows[static_cast<std::size_t>(n)] = item;
    }
    return rows;
}

const GameRecord& SelectedRecord()
{
    static const GameRecord kNobody{};
    const unsigned char hero = Cloud::GUIData::GetSelectedCharacterIndex();
    // Without a valid hero the ownership checks run against a blank record instead of reading
    // outside stRecord.
    if (hero < 1 || hero > 28)
        return kNobody;
    return Common::GetMyClientData()->stRecord[hero - 1];
}

bool Owned(const StItemData* item)
{
    return UtilItem::CheckHaveItem(item, SelectedRecord());
}

bool IsEventItem(const StItemData* item)
{
    return item->m_bySaleKind == 1 || item->m_bySaleKind == kSaleKindEvent2;
}

bool IsOpen(unsigned char event)
{
    return EventMgr::getInstance()->IsOpen(static_cast<eEVENT_NAME>(event));
}

bool IsCurrentPassItem(const StItemData* item)
{
    return PassMgr::GetInstance()->IsCurrentSeasonItem(item->m_byItemType,
                                                       static_cast<std::uint8_t>(item->m_nItemNumber));
}

// Rank of the currency groups that lead the cash orders: pass, class package, event currency.
int LeadingCurrencyRank(unsigned char currency)
{
    // The ranks 0 to 2 stay below the 3 and 4 that the cash keys give to their other groups. The
    // -1 tells those keys to go on to their own rules.
    switch (currency)
    {
    case 5:
        return 0;
    case 6:
        return 1;
    case 3:
        return 2;
    default:
        return -1;
    }
}

using Key = std::tuple<int, int, int>;

// By value: the rows are packed, and a tuple binds references.
int Number(const StItemData* item)
{
    return item->m_nItemNumber;
}

template <class KeyOf> void StableSortBy(UIEquipShop::ItemList& list, KeyOf keyOf)
{
    // Keys are worked out anew for every comparison, so whatever they read, such as ownership,
    // must not change during the sort.
    std::stable_sort(list.begin(), list.end(),
                     [&](const StItemData* a, const StItemData* b) { return keyOf(a) < keyOf(b); });
}

Key GunGoldKey(const StItemData* item)
{
    const bool owned = Owned(item);
    // Event items not yet owned lead, then owned items, then the rest. An unowned event item 30,
    // an owned 12 and an unowned 3 get (0, 30), (1, 12) and (2, 3), and so stay in that order.
    const int group = !owned && IsEventItem(item) ? 0 : owned ? 1 : 2;
    return Key(group, Number(item), 0);
}

Key GunCashKey(const StItemData* item)
{
    const bool owned = Owned(item);
    const int lead = LeadingCurrencyRank(item->m_byCurrency);
    if (lead >= 0)
        return Key(lead, owned ? 0 : 1, Number(item));
    if (item->m_byCurrency == 1)
    {
        if (owned)
            return Key(3, 0, Number(item));
        if (IsEventItem(item))
            return Key(3, 1, Number(item));
        // The constant 0 makes these items tie, so unowned items outside events keep the order
        // they were collected in, unlike the two groups before them.
        return Key(3, 2, 0);
    }
    // Among the remaining currencies only unowned event items move ahead; owned and other unowned
    // items share one run by number.
    return Key(4, !owned && IsEventItem(item) ? 0 : 1, Number(item));
}

Key CostumeCashKey(const StItemData* item)
{
    const int owned = Owned(item) ? 0 : 1;
    const int lead = LeadingCurrencyRank(item->m_byCurrency);
    if (lead >= 0)
        return Key(lead, owned, Number(item));
    if (IsEventItem(item))
        return Key(3, owned, Number(item));
    // The minus sign puts high numbers first: 40 and 12 become -40 and -12, so 40 leads. Owned
    // items still come before unowned ones.
    return Key(4, owned, -Number(item));
}

Key OwnedFirstKey(const StItemData* item)
{
    return Key(Owned(item) ? 0 : 1, Number(item), 0);
}

Key NumberKey(const StItemData* item)
{
    return Key(Number(item), 0, 0);
}

Key DescendingNumberKey(const StItemData* item)
{
    return Key(-Number(item), 0, 0);
}

// The first rule that applies decides; a gold item sold at a discount needs its event open too.
void FilterAllItems(UIEquipShop::ItemList& list, bool goldList)
{
    auto listed = [goldList](const StItemData* item)
    {
        // Ownership is tested first, so an owned item stays listed even if it is hidden or its
        // event or season is over.
        if (Owned(item))
            return true;
        if (item->m_byAttribute == kAttributeHidden)
            return false;
        // Pass items are settled here by season alone and never reach the event test below.
        if (item->m_byCurrency == kCurrencyPass)
            return IsCurrentPassItem(item);
        if (item->m_bySaleKind == kSaleKindEvent2 || (goldList && item->m_bySaleKind == kSaleKindDiscount))
            return IsOpen(item->m_byEvent);
        return true;
    };
    // The stable partition keeps the collected order, which still decides between equal sort keys
    // and in lists that are not sorted at all.
    list.erase(std::stable_partition(list.begin(), list.end(), listed), list.end());
}

} // namespace

void UIEquipShop::CollectAllItems(ItemList& cash, ItemList& gold) const
{
    if (m_byCurrentTab > 7)
        return;
    ReferenceManager::Item.GetItemsByCashType(gold, cash, m_byCurrentTab, kAttributeShop);
    // Hidden items are collected too because the hero may own some; FilterAllItems then drops the
    // others.
    ReferenceManager::Item.GetItemsByCashType(gold, cash, m_byCurrentTab, kAttributeHidden);
}

void UIEquipShop::SortingAllItems(ItemList& cash, ItemList& gold) const
{
    cash.reserve(kReserve);
    gold.reserve(kReserve);
    // Filtering applies to every tab, while the sorting below covers guns and the cash list of
    // costumes. Gold costumes and grenades stay as collected.
    FilterAllItems(cash, false);
    FilterAllItems(gold, true);
    if (m_byCurrentTab == 0 || m_byCurrentTab == 1)
    {
        StableSortBy(gold, GunGoldKey);
        StableSortBy(cash, GunCashKey);
    }
    else if (UtilItem::CostumeSlot(m_byCurrentTab) >= 0)
    {
        StableSortBy(cash, CostumeCashKey);
    }
}

void UIEquipShop::SortingAllClanItems(ItemList& clan) const
{
    StableSortBy(clan, OwnedFirstKey);
}

void UIEquipShop::CollectOwnItems(ItemList& cash, ItemList& gold) const
{
    cash.reserve(kReserve);
    gold.reserve(kReserve);
    const unsigned char tab = m_byCurrentTab;
    if (tab > 7)
        return;
    // Gathers in ascending number order, with currency 0 going to gold and any other to cash.
    // Outside the grenade tab, clan and league items are passed over because they have groups of
    // their own in the grid.
    const GameRecord record = SelectedRecord();
    if (tab == kTypeGrenade)
    {
        const std::vector<const StItemData*> byNumber = RowsByNumber(tab, 9);
        for (int n = 1; n <= 9; ++n)
        {
            const StItemData* item = byNumber[static_cast<std::size_t>(n)];
            if (item == nullptr)
                continue;
            // The basic grenade is always the hero's.
            if (n == 1)
            {
                gold.push_back(item);
                continue;
            }
            // Grenades are owned by count, so one that has run out drops off the list.
            if (UtilItem::GetGrenadeCount(record, n) == 0 || item->m_byAttribute == kAttributeClan)
                continue;
            (item->m_byCurrency != 0 ? cash : gold).push_back(item);
        }
        return;
    }
    // The smaller limit wins: a count of 150 for type 0 is cut to 128, the last number its bit set
    // holds.
    const int last = std::min(ReferenceManager::Item.GetItemCntByType(tab), LastNumberOfBitSet(tab));
    const std::vector<const StItemData*> byNumber = RowsByNumber(tab, last);
    for (int n = 1; n <= last; ++n)
    {
        const StItemData* item = byNumber[static_cast<std::size_t>(n)];
        // RowsByNumber kept the first row of each number whatever its attribute, so if that row is
        // a clan or league one, the number is skipped here altogether.
        if (item == nullptr || item->m_byAttribute == kAttributeClan ||
            item->m_byAttribute == kAttributeLeague)
            continue;
        if (!UtilItem::CheckHaveItem(item, record))
            continue;
        (item->m_byCurrency != 0 ? cash : gold).push_back(item);
    }
}

void UIEquipShop::SortingOwnItems(ItemList& cash, ItemList& gold) const
{
    if (m_byCurrentTab == 0 || m_byCurrentTab == 1)
    {
        StableSortBy(gold, NumberKey);
        StableSortBy(cash, NumberKey);
    }
    else if (UtilItem::CostumeSlot(m_byCurrentTab) >= 0)
    {
        // The list arrives in ascending order, so for costumes this turns the cash items round,
        // while gold stays ascending.
        StableSortBy(cash, DescendingNumberKey);
    }
}

void UIEquipShop::CollectClanOwnItems(ItemList& clan) const
{
    const unsigned char tab = m_byCurrentTab;
    if (tab > 7)
        return;
    const GameRecord record = SelectedRecord();
    int last = LastNumberOfBitSet(tab);
    // Only type 1 is also capped by the table's count; the others are walked to the end of their
    // bit set.
    if (tab == 1)
        last = std::min(last, ReferenceManager::Item.GetItemCntByType(tab));
    // Asking for the clan attribute finds a clan row even when another row with the same number
    // comes before it in the table.
    const std::vector<const StItemData*> byNumber = RowsByNumber(tab, last, kAttributeClan);
    for (int n = 1; n <= last; ++n)
    {
        const StItemData* item = byNumber[static_cast<std::size_t>(n)];
        if (item == nullptr)
            continue;
        // Grenade 1 has no exception here, unlike in CollectOwnItems: a clan grenade needs a count
        // above zero.
        const bool owned = tab == kTypeGrenade ? UtilItem::GetGrenadeCount(record, n) != 0
                                               : UtilItem::CheckHaveItem(item, record);
        if (owned)
            clan.push_back(item);
    }
}

void UIEquipShop::SortingOwnClanItems(ItemList& clan) const
{
    StableSortBy(clan, NumberKey);
}

bool UIEquipShop::IsListedLeagueCostume(const StLeagueCostumeData& costume) const
{
    const StItemData* item = ReferenceManager::Item.Items().GetData(costume.m_nItemKey);
    if (item == nullptr)
        return false;
    if (costume.GetHero() != Cloud::GUIData::GetSelectedCharacterIndex())
        return false;
    const bool ofTab = item->m_byAttribute == kAttributeLeague && item->m_byItemType == m_byCurrentTab;
    // An owned costume of this tab is listed at once, so the offer checks below affect only those
    // still to be had.
    if (ofTab && Owned(item))
        return true;
    if (item->m_byCurrency == kCurrencyPass)
    {
        // For pass currency, a discount follows its event and every other sale kind follows the
        // current season. Other currencies need an open event for sale kinds 2 and 3, and no check
        // otherwise.
        const bool offered =
            item->m_bySaleKind == kSaleKindDiscount ? IsOpen(item->m_byEvent) : IsCurrentPassItem(item);
        if (!offered)
            return false;
    }
    else if (item->m_bySaleKind == kSaleKindEvent2 || item->m_bySaleKind == kSaleKindDiscount)
    {
        if (!IsOpen(item->m_byEvent))
            return false;
    }
    return ofTab;
}

bool UIEquipShop::IsOwnedLeagueCostume(const StLeagueCostumeData& costume) const
{
    const StItemData* item = ReferenceManager::Item.Items().GetData(costume.m_nItemKey);
    // No offer is checked here: once owned, a costume stays in the list whatever its event or
    // season.
    if (item == nullptr || !Owned(item))
        return false;
    return costume.GetHero() == Cloud::GUIData::GetSelectedCharacterIndex() &&
           item->m_byAttribute == kAttributeLeague && item->m_byItemType == m_byCurrentTab;
}

std::uint8_t UIEquipShop::CanBuyClanItem(const StItemData* item) const
{
    // The order of the tests sets the answer: an item without a clan price gives 0 even for a
    // player with no guild. With a price, no guild gives 1, a guild that has yet to unlock the
    // item gives 2, and one that has unlocked it gives 0.
    if (item == nullptr || item->m_nClanPrice == 0)
        return 0;
    const MyGuildInfor& guild = Common::GetMyClientData()->stGuild;
    if (guild.uGuildNo == 0)
        return 1;
    return UtilItem::CheckAlreadyUnlockedItem(item, guild) ? 0 : 2;
}
