/*
 * Loads the shop's four tables and derives, for cash packs, packages and diamond-price products,
 * lists of the shown records in display order. The lists own nothing: they hold pointers into the
 * tables' record blocks, so a list has to be rebuilt whenever its block is replaced. Filling by
 * hand therefore runs Alloc, then Insert for the slots, then the matching Sort, while Initialize
 * does the same work from files. Lookups by index count within the sorted lists and give null, or
 * 0 for amounts, when nothing is there.
 */
#include "Reference/CShopTableRef.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{

bool compareShopCashOrder(const StShopCashData* a, const StShopCashData* b)
{
    return a->m_nSortOrder < b->m_nSortOrder;
}
bool compareShopPackageOrder(const StShopPackageData* a, const StShopPackageData* b)
{
    return a->m_nSortOrder < b->m_nSortOrder;
}
bool compareShopDiaOrder(const StShopDiaData* a, const StShopDiaData* b)
{
    return a->m_nSortOrder < b->m_nSortOrder;
}

// Shown records by position below the number of ids, then sorted by their order; ties keep file order.
template <class Table, class Rec, class Less>
void BuildSortedList(const Table& table, std::vector<const Rec*>& list, Less less)
{
    list.clear();
    table.ForEachIndexed(
        [&list](const Rec& rec)
        {
            // rec refers to the record inside the table's block, not to a copy, so its address
            // outlives this callback.
            if (rec.m_byShown != 0)
                list.push_back(&rec);
        });
    // File orders 20, 10, 10 come out as second, third, first record; a plain sort could swap the
    // two tens.
    std::stable_sort(list.begin(), list.end(), less);
}

template <class Rec> const Rec* Entry(const std::vector<const Rec*>& list, int index)
{
    // With 3 entries, indexes 0 to 2 pass while -1 and 3 give null; an empty list gives null for
    // every index.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return nullptr;
    return list[static_cast<std::size_t>(index)];
}

template <class Rec> int PositionOf(const std::vector<const Rec*>& list, int id)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->m_nID == id)
            return static_cast<int>(i);
    return 0;
}

template <class Rec> const Rec* FirstMostPopular(const std::vector<const Rec*>& list)
{
    // The list is already in display order, so among several flagged products the one shown
    // earliest wins.
    for (const Rec* rec : list)
        if (rec->m_byMostPopular != 0)
            return rec;
    return nullptr;
}

template <class Rec> const Rec* FirstBestValue(const std::vector<const Rec*>& list)
{
    for (const Rec* rec : list)
        if (rec->m_byBestValue != 0)
            return rec;
    return nullptr;
}

// Text fields need not be terminated within their width.
template <std::size_t N> bool TextEquals(const char (&field)[N], const char* text)
{
    const std::size_t len = std::strlen(text);
    // Comparing up to N characters includes the text's terminator, so a longer field such as
    // "startpackage2" does not match. The length test rejects a text that could only match a field
    // without a terminator.
    return len < N && std::strncmp(field, text, N) == 0;
}

} // namespace

// A failure rolls nothing back: tables loaded before it keep their records and lists. The hero
// packages have no derived list, so no sort follows their load.
bool CShopTableRef::Initialize()
{
    if (!m_csvHeroPackage.LoadCSV(kHeroPackageFileName))
        return false;
    if (!m_csvCash.LoadCSV(kCashFileName))
        return false;
    // The load has just freed any earlier block, so the list must be rebuilt before anyone reads
    // it.
    SortShopCashOriginalData();
    if (!m_csvDia.LoadCSV(kDiaFileName))
        return false;
    SortShopDiaOriginalData();
    if (!m_csvPackage.LoadCSV(kPackageFileName))
        return false;
    SortShopPackageOriginalData();
    return true;
}

void CShopTableRef::Release()
{
    m_csvHeroPackage.Clear();
    m_csvCash.Clear();
    m_csvDia.Clear();
    m_csvPackage.Clear();
    // Clearing lists of raw pointers never dereferences them, which is why the tables can be
    // emptied first.
    m_mapSortDia.clear();
    m_vecSortCash.clear();
    m_vecSortPackage.clear();
}

void CShopTableRef::SortShopCashOriginalData()
{
    BuildSortedList(m_csvCash, m_vecSortCash, compareShopCashOrder);
}

void CShopTableRef::SortShopPackageOriginalData()
{
    BuildSortedList(m_csvPackage, m_vecSortPackage, compareShopPackageOrder);
}

void CShopTableRef::SortShopDiaOriginalData()
{
    // Emptying the whole map, not just its lists, keeps the rule that a category has an entry only
    // if it has a shown product.
    m_mapSortDia.clear();
    // Products are listed by id 1..N only; a record with another id stays reachable by position.
    const int count = m_csvDia.GetDataCount();
    // With ids 1, 2 and 5 the count is 3, so ids 1 to 3 are tried and the lists receive 1 and 2.
    for (int id = 1; id <= count; ++id)
    {
        const StShopDiaData* product = m_csvDia.GetData(id);
        // The category byte is used as it stands; a value outside the four named ones gets a list
        // of its own that no tab reaches.
        if (product != nullptr && product->m_byShown != 0)
            m_mapSortDia[static_cast<ShopCategory>(product->m_byShopCategory)].push_back(product);
    }
    // Products were added by ascending id, so equal sort orders stay in id order here, not in file
    // order as in the other two lists.
    for (auto& entry : m_mapSortDia)
        std::stable_sort(entry.second.begin(), entry.second.end(), compareShopDiaOrder);
}

const std::vector<const StShopDiaData*>* CShopTableRef::CategoryList(ShopCategory category) const
{
    // The result points into the map and lasts until the next sort, Alloc or Release of the
    // diamond-price products. Using find keeps a lookup from adding an empty category.
    auto it = m_mapSortDia.find(category);
    return it == m_mapSortDia.end() ? nullptr : &it->second;
}

int CShopTableRef::GetSortShopDiaDataSize(ShopCategory category) const
{
    const auto* list = CategoryList(category);
    return list == nullptr ? 0 : static_cast<int>(list->size());
}

const StShopCashData* CShopTableRef::GetShopCashData(int index) const
{
    return Entry(m_vecSortCash, index);
}

const StShopPackageData* CShopTableRef::GetShopPackageData(int index) const
{
    return Entry(m_vecSortPackage, index);
}

const StShopDiaData* CShopTableRef::GetShopDiaData(ShopCategory category, int index) const
{
    const auto* list = CategoryList(category);
    return list == nullptr ? nullptr : Entry(*list, index);
}

const StShopDiaData* CShopTableRef::GetShopDiaData(ChargeIndex tab, int index) const
{
    switch (tab)
    {
    case CHARGE_INDEX_GOLD:
        return GetShopDiaData(SHOP_CATEGORY_GOLD, index);
    case CHARGE_INDEX_BOOST:
        return GetShopDiaData(SHOP_CATEGORY_BOOST, index);
    case CHARGE_INDEX_CLAN_GOLD:
        return GetShopDiaData(SHOP_CATEGORY_CLAN_GOLD, index);
    case CHARGE_INDEX_UTIL:
        return GetShopDiaData(SHOP_CATEGORY_UTIL, index);
    default:
        // The hero package, diamond and package tabs end here, and callers turn the null into a 0
        // reward or reward type.
        return nullptr;
    }
}

const StShopPackageData* CShopTableRef::GetShopPackageDataFromIDNum(int id) const
{
    // Searches the sorted list rather than the key map, so a hidden package is not found here
    // although GetShopPackageOriginalData still returns it.
    for (const StShopPackageData* package : m_vecSortPackage)
        if (package->m_nID == id)
            return package;
    return nullptr;
}

int CShopTableRef::GetShopCashSortOrderValue(int id) const
{
    return PositionOf(m_vecSortCash, id);
}

int CShopTableRef::GetShopPackageSortOrderValue(int id) const
{
    return PositionOf(m_vecSortPackage, id);
}

const StShopCashData* CShopTableRef::GetShopCashDataMostPopularProduct() const
{
    return FirstMostPopular(m_vecSortCash);
}

const StShopCashData* CShopTableRef::GetShopCashDataBestProduct() const
{
    return FirstBestValue(m_vecSortCash);
}

const StShopDiaData* CShopTableRef::GetShopDiaDataMostPopularProduct(ShopCategory category) const
{
    const auto* list = CategoryList(category);
    return list == nullptr ? nullptr : FirstMostPopular(*list);
}

const StShopDiaData* CShopTableRef::GetShopDiaDataBestProduct(ShopCategory category) const
{
    const auto* list = CategoryList(category);
    return list == nullptr ? nullptr : FirstBestValue(*list);
}

namespace
{
// An amount and its bonus from the file: their sum stops at the ends of the range.
int AmountWithBonus(std::int64_t amount, std::int64_t bonus)
{
    // Adding in 64 bits and clamping before the cast keeps the result from wrapping: 2,000,000,000
    // plus 500,000,000 gives 2,147,483,647.
    return static_cast<int>(std::clamp<std::int64_t>(amount + bonus, INT32_MIN, INT32_MAX));
}
} // namespace

int CShopTableRef::GetProductPurchaseReward(ChargeIndex tab, int index) const
{
    // Diamond packs live in the cash list and have their own amount fields, so this tab cannot go
    // through the category lookup below.
    if (tab == CHARGE_INDEX_DIA)
    {
        const StShopCashData* pack = GetShopCashData(index);
        return pack == nullptr ? 0 : AmountWithBonus(pack->m_nDiaAmount, pack->m_nBonusDiaAmount);
    }
    const StShopDiaData* product = GetShopDiaData(tab, index);
    return product == nullptr ? 0 : AmountWithBonus(product->m_nRewardAmount, product->m_nBonusAmount);
}

bool CShopTableRef::IsRewardType(const StShopDiaData* product, ShopProductType type)
{
    return product != nullptr && product->m_byRewardType == type;
}

std::uint8_t CShopTableRef::GetRewardType(ChargeIndex tab, int index) const
{
    const StShopDiaData* product = GetShopDiaData(tab, index);
    // A missing product and a stored type of 0 look the same to the caller.
    return product == nullptr ? 0 : product->m_byRewardType;
}

std::string CShopTableRef::GetBoosterRewardType(int index) const
{
    // A null product needs no check here, because IsRewardType answers false for it and the result
    // is the empty string.
    const StShopDiaData* product = GetShopDiaData(SHOP_CATEGORY_BOOST, index);
    if (IsRewardType(product, SHOP_PRODUCT_EXP_BOOST))
        return "Exp +100%";
    if (IsRewardType(product, SHOP_PRODUCT_GOLD_BOOST))
        return "Gold +100%";
    return std::string();
}

int CShopTableRef::GetShopPackageType(const StShopPackageData* package)
{
    return package != nullptr && TextEquals(package->m_szPackageType, "startpackage") ? 1 : 0;
}

// A new array would leave the derived list pointing into the freed one, so the list goes with it;
// the Sort operations rebuild it once the records are in.
StShopCashData* CShopTableRef::AllocShopCashData(const StBinaryFileHeader& header)
{
    m_vecSortCash.clear();
    // Alloc also empties the key map, and the sorts take their range from that map's size. Records
    // must therefore go in through Insert; writing them through the returned pointer alone would
    // leave the sorted list empty.
    return m_csvCash.Alloc(header.m_nRecordSize, header.m_nRecordCount, header.m_nDataSize);
}

StShopDiaData* CShopTableRef::AllocShopDiaData(const StBinaryFileHeader& header)
{
    m_mapSortDia.clear();
    return m_csvDia.Alloc(header.m_nRecordSize, header.m_nRecordCount, header.m_nDataSize);
}

StShopPackageData* CShopTableRef::AllocShopPackageData(const StBinaryFileHeader& header)
{
    m_vecSortPackage.clear();
    return m_csvPackage.Alloc(header.m_nRecordSize, header.m_nRecordCount, header.m_nDataSize);
}

StShopHeroPackageData* CShopTableRef::AllocShopHeroPackageData(const StBinaryFileHeader& header)
{
    // No list is derived from this table, so there are no pointers to drop first.
    return m_csvHeroPackage.Alloc(header.m_nRecordSize, header.m_nRecordCount, header.m_nDataSize);
}
