/*
 * Tests the shop tables for hero packages, cash, dia products and packages, from their byte layout
 * up to the reward figures of a shop tab. Builders make records, WriteAll stores the four files,
 * and Initialize loads them and derives sorted lists of the shown records. Queries then either
 * read those lists by position or reach the original records, hidden ones included. The derived
 * lists depend on the tables, so the later tests check that they are rebuilt, emptied or released
 * along with them.
 */
#include "Reference/CShopTableRef.h"
#include "TempDatDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <set>
#include <vector>

namespace
{

// The order argument may run against the id, which lets a test tell sorting from file order.
// Fields not set here are zero, so no product carries a popular or best-value mark unless a test
// sets it.
StShopDiaData Dia(int id, int category, int order, bool shown = true, int reward = 0, int bonus = 0,
                  int type = 0)
{
    StShopDiaData d{};
    d.m_nID = id;
    d.m_byShopCategory = static_cast<std::uint8_t>(category);
    d.m_nSortOrder = order;
    d.m_byShown = shown ? 1 : 0;
    d.m_nRewardAmount = reward;
    d.m_nBonusAmount = bonus;
    d.m_byRewardType = static_cast<std::uint8_t>(type);
    d.m_nPrice = 10 * id;
    return d;
}

// The two amounts default to zero, since most tests look only at listing and order.
StShopCashData Cash(int id, int order, bool shown = true, int dia = 0, int bonus = 0)
{
    StShopCashData c{};
    c.m_nID = id;
    c.m_nSortOrder = order;
    c.m_byShown = shown ? 1 : 0;
    c.m_nDiaAmount = dia;
    c.m_nBonusDiaAmount = bonus;
    return c;
}

StShopPackageData Package(int id, int order, const char* type = "package", bool shown = true)
{
    StShopPackageData p{};
    p.m_nID = id;
    p.m_nSortOrder = order;
    p.m_byShown = shown ? 1 : 0;
    // strncpy fills the rest of the field with zeros. A type text as long as the field would be
    // left without a terminator; the texts passed in here are meant to be shorter.
    std::strncpy(p.m_szPackageType, type, sizeof p.m_szPackageType);
    return p;
}

// Hero packages are looked up by id in these tests, so there is no sort order or shown flag to
// set.
StShopHeroPackageData HeroPackage(int id)
{
    StShopHeroPackageData h{};
    h.m_nID = id;
    h.m_nGoldAmount = 100 * id;
    return h;
}

class CShopTableRefTest : public ::testing::Test
{
protected:
    // The files are written in the order in which they are loaded. A failed ASSERT leaves only
    // this helper and not the calling test, so callers still assert the result of Initialize.
    void WriteAll(const std::vector<StShopCashData>& cash, const std::vector<StShopDiaData>& dia,
                  const std::vector<StShopPackageData>& packages)
    {
        // The hero packages are fixed because the tests that use this helper do not query them,
        // yet Initialize needs their file before it goes on to the others.
        ASSERT_TRUE(m_dir.WriteRecords(CShopTableRef::kHeroPackageFileName,
                                       std::vector<StShopHeroPackageData>{HeroPackage(1), HeroPackage(2)}));
        ASSERT_TRUE(m_dir.WriteRecords(CShopTableRef::kCashFileName, cash));
        ASSERT_TRUE(m_dir.WriteRecords(CShopTableRef::kDiaFileName, dia));
        ASSERT_TRUE(m_dir.WriteRecords(CShopTableRef::kPackageFileName, packages));
    }

    reftest::TempDatDir m_dir;
    CShopTableRef m_shop;
};

TEST_F(CShopTableRefTest, RecordFieldsSitAtTheirFileOffsets)
{
    // Byte 40 is the category, 2 for clan gold, and byte 58 is the shown flag, without which the
    // record would not be listed. The id has to be 1: with a single record, the category lists
    // take no other id. The last field starts at 65 and ends at 69, the record size.
    reftest::ByteRecord dia(69);
    dia.I32(0, 1).Text(8, "AD_GOLD").U8(40, 2).I32(41, 150).U8(45, 3).I32(46, 24).I32(50, 6).U8(58, 1);
    dia.I32(59, -4).U8(63, 1).U8(64, 1).U32(65, 0x80000001u);
    // Id 7 is fine here although the table has one record, because the cash list has no limit on
    // ids. The last field written is at 91.
    reftest::ByteRecord cash(163);
    cash.I32(0, 7).Text(4, "AD_DIA").I32(68, 500).I32(72, 50).I32(76, 25).U8(84, 1).I32(85, 3).U8(89, 1);
    cash.U8(90, 1).U32(91, 1234);
    reftest::ByteRecord package(195);
    package.I32(0, 9).Text(36, "startpackage").I32(68, 1).I32(72, 2).I32(76, 3).I32(88, 4).I32(92, 5);
    package.I32(104, 6).I32(108, 7).I32(112, 8).U8(116, 1).I32(117, 11).U8(121, 1).U8(122, 1).U32(123, 4321);
    // Offsets that are not multiples of four, such as 41 and 57, show that the fields follow each
    // other without alignment gaps.
    reftest::ByteRecord hero(149);
    hero.I32(0, 3).U32(41, 77).I32(57, 1000).I32(61, 20).I32(65, 2).I32(69, 3).I32(73, 1).U32(77, 88);
    ASSERT_TRUE(m_dir.WriteBytes(CShopTableRef::kHeroPackageFileName, {hero}));
    ASSERT_TRUE(m_dir.WriteBytes(CShopTableRef::kCashFileName, {cash}));
    ASSERT_TRUE(m_dir.WriteBytes(CShopTableRef::kDiaFileName, {dia}));
    ASSERT_TRUE(m_dir.WriteBytes(CShopTableRef::kPackageFileName, {package}));
    ASSERT_TRUE(m_shop.Initialize());

    // Reading through the sorted list and not by id also proves that the category and the shown
    // flag were read from the right bytes.
    const StShopDiaData* d = m_shop.GetShopDiaData(SHOP_CATEGORY_CLAN_GOLD, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->m_szCode, "AD_GOLD");
    EXPECT_EQ(+d->m_nPrice, 150);
    EXPECT_EQ(+d->m_byRewardType, 3);
    EXPECT_EQ(+d->m_nRewardAmount, 24);
    EXPECT_EQ(+d->m_nBonusAmount, 6);
    EXPECT_EQ(+d->m_nSortOrder, -4);
    EXPECT_EQ(+d->m_byMostPopular, 1);
    EXPECT_EQ(+d->m_byBestValue, 1);
    // The top bit is set, so the value survives only if the field is unsigned and its four bytes
    // are read whole.
    EXPECT_EQ(+d->m_nDescTextID, 0x80000001u);

    const StShopCashData* c = m_shop.GetShopCashData(0);
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->m_szCode, "AD_DIA");
    EXPECT_EQ(+c->m_nDiaAmount, 500);
    EXPECT_EQ(+c->m_nBonusDiaAmount, 50);
    EXPECT_EQ(+c->m_nEventBonus, 25);
    EXPECT_EQ(+c->m_nSortOrder, 3);
    EXPECT_EQ(+c->m_nDescTextID, 1234u);

    const StShopPackageData* p = m_shop.GetShopPackageData(0);
    ASSERT_NE(p, nullptr);
    // The type is stored as text in the file and turned into a number on request: "startpackage"
    // gives 1.
    EXPECT_EQ(CShopTableRef::GetShopPackageType(p), 1);
    EXPECT_EQ(+p->m_nDiaAmount, 1);
    EXPECT_EQ(+p->m_nGoldAmount, 2);
    EXPECT_EQ(+p->m_nThirdAmount, 3);
    EXPECT_EQ(+p->m_nGoldBoostHours, 4);
    EXPECT_EQ(+p->m_nExpBoostHours, 5);
    EXPECT_EQ(+p->m_nPurchaseLimit, 6);
    EXPECT_EQ(+p->m_nLimitPeriodHours, 7);
    EXPECT_EQ(+p->m_nSaleHours, 8);
    EXPECT_EQ(+p->m_nSortOrder, 11);
    EXPECT_EQ(+p->m_nDescTextID, 4321u);

    // Looked up by id 3 and not by position; position 3 would not exist in a table of one record.
    const StShopHeroPackageData* h = m_shop.GetShopHeroPackageOriginalData(3);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(+h->m_nTitleTextID, 77u);
    EXPECT_EQ(+h->m_nGoldAmount, 1000);
    EXPECT_EQ(+h->m_nDiaAmount, 20);
    EXPECT_EQ(+h->m_nExpBoostHours, 2);
    EXPECT_EQ(+h->m_nGoldBoostHours, 3);
    EXPECT_EQ(+h->m_nPurchaseLimit, 1);
    EXPECT_EQ(+h->m_nDescTextID, 88u);
}

TEST_F(CShopTableRefTest, SortedListsHoldShownRecordsInSortOrder)
{
    // By sort order the cash records run 4 (-5), 2 (10), 3 (20), 1 (30). Record 2 is hidden, so
    // the list is 4, 3, 1. The negative order checks that the comparison is signed.
    WriteAll({Cash(1, 30), Cash(2, 10, false), Cash(3, 20), Cash(4, -5)}, {Dia(1, 0, 1)},
             {Package(5, 2), Package(6, 1), Package(7, 0, "package", false)});
    ASSERT_TRUE(m_shop.Initialize());

    // The original size counts hidden records and the sorted size does not, so a loop over list
    // positions must use the latter.
    EXPECT_EQ(m_shop.GetShopCashOriginalDataSize(), 4);
    ASSERT_EQ(m_shop.GetSortShopCashDataSize(), 3);
    ASSERT_NE(m_shop.GetShopCashData(0), nullptr);
    EXPECT_EQ(+m_shop.GetShopCashData(0)->m_nID, 4);
    ASSERT_NE(m_shop.GetShopCashData(1), nullptr);
    EXPECT_EQ(+m_shop.GetShopCashData(1)->m_nID, 3);
    ASSERT_NE(m_shop.GetShopCashData(2), nullptr);
    EXPECT_EQ(+m_shop.GetShopCashData(2)->m_nID, 1);
    EXPECT_EQ(m_shop.GetShopCashData(3), nullptr);
    EXPECT_EQ(m_shop.GetShopCashData(-1), nullptr);
    ASSERT_NE(m_shop.GetShopCashOriginaData(2), nullptr);
    EXPECT_EQ(+m_shop.GetShopCashOriginaData(2)->m_nID, 2); // hidden, still found by id

    // Despite its name, the call returns the position in the sorted list and not the stored order:
    // record 1 has order 30 and is at position 2.
    EXPECT_EQ(m_shop.GetShopCashSortOrderValue(1), 2);
    EXPECT_EQ(m_shop.GetShopCashSortOrderValue(3), 1);
    EXPECT_EQ(m_shop.GetShopCashSortOrderValue(2), 0); // not listed: as for the first entry

    ASSERT_EQ(m_shop.GetSortShopPackageDataSize(), 2);
    ASSERT_NE(m_shop.GetShopPackageData(0), nullptr);
    EXPECT_EQ(+m_shop.GetShopPackageData(0)->m_nID, 6);
    ASSERT_NE(m_shop.GetShopPackageData(1), nullptr);
    EXPECT_EQ(+m_shop.GetShopPackageData(1)->m_nID, 5);
    EXPECT_EQ(m_shop.GetShopPackageSortOrderValue(5), 1);
    // This lookup searches the shown packages only. Package 7 is hidden, so it returns null there,
    // while the original-data lookup still finds it.
    ASSERT_NE(m_shop.GetShopPackageDataFromIDNum(5), nullptr);
    EXPECT_EQ(+m_shop.GetShopPackageDataFromIDNum(5)->m_nID, 5);
    EXPECT_EQ(m_shop.GetShopPackageDataFromIDNum(7), nullptr);
    EXPECT_NE(m_shop.GetShopPackageOriginalData(7), nullptr);
}

TEST_F(CShopTableRefTest, SortingAgainRebuildsTheListsWithoutDuplicates)
{
    // In each table the record with the lower sort order comes later in the file or its category,
    // so unsorted lists would give the wrong first id.
    WriteAll({Cash(1, 3), Cash(2, 1)}, {Dia(1, 0, 2), Dia(2, 0, 1), Dia(3, 1, 1)},
             {Package(5, 2), Package(6, 1)});
    ASSERT_TRUE(m_shop.Initialize());
    // Initialize has sorted once already, so even the first round sorts again. A list that was
    // extended and not rebuilt would show doubled sizes.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        m_shop.SortShopCashOriginalData();
        m_shop.SortShopDiaOriginalData();
        m_shop.SortShopPackageOriginalData();
        ASSERT_EQ(m_shop.GetSortShopCashDataSize(), 2);
        ASSERT_EQ(m_shop.GetSortShopDiaDataSize(SHOP_CATEGORY_GOLD), 2);
        ASSERT_EQ(m_shop.GetSortShopDiaDataSize(SHOP_CATEGORY_BOOST), 1);
        ASSERT_EQ(m_shop.GetSortShopPackageDataSize(), 2);
        // Fetched after the sorting calls, since each round rebuilds the lists.
        const StShopCashData* cash = m_shop.GetShopCashData(0);
        const StShopDiaData* gold = m_shop.GetShopDiaData(SHOP_CATEGORY_GOLD, 0);
        const StShopPackageData* package = m_shop.GetShopPackageData(0);
        ASSERT_NE(cash, nullptr);
        ASSERT_NE(gold, nullptr);
        ASSERT_NE(package, nullptr);
        EXPECT_EQ(+cash->m_nID, 2);
        EXPECT_EQ(+gold->m_nID, 2);
        EXPECT_EQ(+package->m_nID, 6);
    }
}

TEST_F(CShopTableRefTest, EqualSortOrdersAllAppear)
{
    // Records 1 and 2 share order 5. A container keyed by sort order alone would lose one of them
    // and give a size of 2.
    WriteAll({Cash(1, 5), Cash(2, 5), Cash(3, 1)}, {Dia(1, 0, 1)}, {Package(1, 1)});
    ASSERT_TRUE(m_shop.Initialize());
    ASSERT_EQ(m_shop.GetSortShopCashDataSize(), 3);
    ASSERT_NE(m_shop.GetShopCashData(0), nullptr);
    EXPECT_EQ(+m_shop.GetShopCashData(0)->m_nID, 3);
    ASSERT_NE(m_shop.GetShopCashData(1), nullptr);
    ASSERT_NE(m_shop.GetShopCashData(2), nullptr);
    // Compared as a set because the order between equal sort values is left open; callers should
    // not depend on it.
    std::set<int> tied = {m_shop.GetShopCashData(1)->m_nID, m_shop.GetShopCashData(2)->m_nID};
    EXPECT_EQ(tied, (std::set<int>{1, 2}));
}

TEST_F(CShopTableRefTest, CategoryListsTakeOnlyShownIdsOneToN)
{
    // Three records with ids 1, 2 and 5: N is 3, so id 5 is never offered.
    WriteAll({Cash(1, 1)}, {Dia(5, 0, 0), Dia(2, 0, 9), Dia(1, 0, 3)}, {Package(1, 1)});
    // Product 5 has the lowest sort order and would come first if it were listed. Its absence
    // leaves product 1 with order 3 ahead of product 2 with order 9.
    ASSERT_TRUE(m_shop.Initialize());
    ASSERT_EQ(m_shop.GetSortShopDiaDataSize(SHOP_CATEGORY_GOLD), 2);
    ASSERT_NE(m_shop.GetShopDiaData(SHOP_CATEGORY_GOLD, 0), nullptr);
    EXPECT_EQ(+m_shop.GetShopDiaData(SHOP_CATEGORY_GOLD, 0)->m_nID, 1);
    ASSERT_NE(m_shop.GetShopDiaData(SHOP_CATEGORY_GOLD, 1), nullptr);
    EXPECT_EQ(+m_shop.GetShopDiaData(SHOP_CATEGORY_GOLD, 1)->m_nID, 2);
    ASSERT_NE(m_shop.GetShopDiaOriginaData(0), nullptr);
    EXPECT_EQ(+m_shop.GetShopDiaOriginaData(0)->m_nID, 5); // reachable by position
    EXPECT_EQ(m_shop.GetShopDiaOriginaData(3), nullptr);
    EXPECT_EQ(m_shop.GetShopDiaOriginaData(-1), nullptr);
}

TEST_F(CShopTableRefTest, CategoriesAndTabs)
{
    // Categories 0 to 3 are gold, boost, clan gold and util. The eight dia ids run from 1 to 8
    // without a gap, so none is lost to the id limit and product 8 is left out purely because it
    // is hidden.
    WriteAll({Cash(1, 2, true, 100, 10), Cash(2, 1, true, 50, 0)},
             {Dia(1, 0, 2, true, 1000, 100), Dia(2, 0, 1, true, 500, 0), Dia(3, 1, 1, true, 24, 0, 2),
              Dia(4, 1, 2, true, 12, 0, 3), Dia(5, 1, 3, true, 1, 0, 9), Dia(6, 3, 1, true),
              Dia(7, 3, 2, true), Dia(8, 2, 1, false)},
             {Package(1, 1)});
    ASSERT_TRUE(m_shop.Initialize());

    EXPECT_EQ(m_shop.GetSortShopDiaDataSize(SHOP_CATEGORY_GOLD), 2);
    EXPECT_EQ(m_shop.GetSortShopDiaDataSize(SHOP_CATEGORY_BOOST), 3);
    EXPECT_EQ(m_shop.GetSortShopDiaDataSize(SHOP_CATEGORY_CLAN_GOLD), 0); // its only product is hidden
    EXPECT_EQ(m_shop.GetSortShopDiaDataSize(SHOP_CATEGORY_UTIL), 2);
    EXPECT_EQ(m_shop.GetShopDiaData(SHOP_CATEGORY_CLAN_GOLD, 0), nullptr);
    EXPECT_EQ(m_shop.GetShopDiaData(SHOP_CATEGORY_GOLD, -1), nullptr);
    EXPECT_EQ(m_shop.GetShopDiaData(SHOP_CATEGORY_GOLD, 2), nullptr);

    // A shop tab and a product category are separate enums with their own numbering. These cases
    // check the mapping from one to the other by the id found at a position.
    struct TabCase
    {
        ChargeIndex tab;
        int index;
        int id; // 0: none
    };
    // Gold position 0 is product 2, whose order 1 precedes product 1. The hero package, dia and
    // package tabs have no category of dia products, so they give null at position 0 while their
    // own tables hold records.
    const TabCase tabs[] = {{CHARGE_INDEX_HERO_PACKAGE, 0, 0}, {CHARGE_INDEX_DIA, 0, 0},
                            {CHARGE_INDEX_GOLD, 0, 2},         {CHARGE_INDEX_BOOST, 0, 3},
                            {CHARGE_INDEX_BOOST, 2, 5},        {CHARGE_INDEX_CLAN_GOLD, 0, 0},
                            {CHARGE_INDEX_UTIL, 1, 7},         {CHARGE_INDEX_PACKAGE, 0, 0}};
    for (const TabCase& c : tabs)
    {
        const StShopDiaData* d = m_shop.GetShopDiaData(c.tab, c.index);
        // Null is turned into 0, which none of these products uses as its id.
        EXPECT_EQ(+d == nullptr ? 0 : d->m_nID, c.id) << int(c.tab) << "/" << c.index;
    }

    struct RewardCase
    {
        ChargeIndex tab;
        int index;
        int reward;
        int type;
    };
    // The dia tab reads the cash list: position 0 is record 2 with 50 + 0, position 1 is record 1
    // with 100 + 10 = 110. Gold position 1 is product 1 with 1000 + 100. A position past the end
    // and a tab without such rewards both give 0 for amount and type.
    const RewardCase rewards[] = {{CHARGE_INDEX_HERO_PACKAGE, 0, 0, 0}, {CHARGE_INDEX_DIA, 0, 50, 0},
                                  {CHARGE_INDEX_DIA, 1, 110, 0},        {CHARGE_INDEX_DIA, 2, 0, 0},
                                  {CHARGE_INDEX_GOLD, 1, 1100, 0},      {CHARGE_INDEX_BOOST, 1, 12, 3},
                                  {CHARGE_INDEX_BOOST, 9, 0, 0},        {CHARGE_INDEX_PACKAGE, 0, 0, 0}};
    for (const RewardCase& c : rewards)
    {
        EXPECT_EQ(m_shop.GetProductPurchaseReward(c.tab, c.index), c.reward) << int(c.tab) << "/" << c.index;
        EXPECT_EQ(m_shop.GetRewardType(c.tab, c.index), c.type) << int(c.tab) << "/" << c.index;
    }

    // Boost positions 0, 1 and 2 have reward types 2, 3 and 9. The first two have a text and 9 has
    // none; position 3 is past the end and gives the same empty text.
    EXPECT_EQ(m_shop.GetBoosterRewardType(0), "Exp +100%");
    EXPECT_EQ(m_shop.GetBoosterRewardType(1), "Gold +100%");
    EXPECT_EQ(m_shop.GetBoosterRewardType(2), "");
    EXPECT_EQ(m_shop.GetBoosterRewardType(3), "");
    EXPECT_TRUE(
        CShopTableRef::IsRewardType(m_shop.GetShopDiaData(SHOP_CATEGORY_BOOST, 0), SHOP_PRODUCT_EXP_BOOST));
    // A null product is answered with false, so the result of a failed position lookup can be
    // passed on directly.
    EXPECT_FALSE(CShopTableRef::IsRewardType(nullptr, SHOP_PRODUCT_EXP_BOOST));
}

// A table's amounts may be anything: a reward and its bonus add up to at most the range's end.
TEST_F(CShopTableRefTest, ARewardAndItsBonusStopAtTheEndOfTheRange)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // The first cash sum is 3714983847, beyond the int limit of 2147483647, and the second would
    // be one below the minimum. The dia products repeat both directions with the extreme values,
    // since the gold tab reads another table.
    WriteAll({Cash(1, 1, true, 1761657416, 1953326431), Cash(2, 2, true, kMin, -1)},
             {Dia(1, 0, 1, true, kMax, kMax), Dia(2, 0, 2, true, kMin, kMin)}, {Package(1, 1)});
    ASSERT_TRUE(m_shop.Initialize());
    EXPECT_EQ(m_shop.GetProductPurchaseReward(CHARGE_INDEX_DIA, 0), kMax);
    EXPECT_EQ(m_shop.GetProductPurchaseReward(CHARGE_INDEX_DIA, 1), kMin);
    EXPECT_EQ(m_shop.GetProductPurchaseReward(CHARGE_INDEX_GOLD, 0), kMax);
    EXPECT_EQ(m_shop.GetProductPurchaseReward(CHARGE_INDEX_GOLD, 1), kMin);
}

TEST_F(CShopTableRefTest, MarksPickTheFirstListedRecord)
{
    // Sorted, the shown records are 2, 3, 1. Both 1 and 3 are marked popular, so the answer is 3,
    // the first in list order, although 1 comes first in the file.
    std::vector<StShopCashData> cash = {Cash(1, 3), Cash(2, 1), Cash(3, 2), Cash(4, 0, false)};
    cash[0].m_byMostPopular = 1;
    cash[2].m_byMostPopular = 1;
    cash[3].m_byBestValue = 1; // hidden: never chosen
    std::vector<StShopDiaData> dia = {Dia(1, 0, 2), Dia(2, 0, 1), Dia(3, 1, 1)};
    dia[0].m_byBestValue = 1;
    dia[2].m_byMostPopular = 1;
    WriteAll(cash, dia, {Package(1, 1)});
    ASSERT_TRUE(m_shop.Initialize());

    ASSERT_NE(m_shop.GetShopCashDataMostPopularProduct(), nullptr);
    EXPECT_EQ(+m_shop.GetShopCashDataMostPopularProduct()->m_nID, 3);
    // The one best-value mark is on hidden record 4, so there is no best product at all and
    // callers have to expect null.
    EXPECT_EQ(m_shop.GetShopCashDataBestProduct(), nullptr);
    ASSERT_NE(m_shop.GetShopDiaDataBestProduct(SHOP_CATEGORY_GOLD), nullptr);
    EXPECT_EQ(+m_shop.GetShopDiaDataBestProduct(SHOP_CATEGORY_GOLD)->m_nID, 1);
    // A popular mark exists on product 3, but that is a boost product; a mark counts only within
    // its own category.
    EXPECT_EQ(m_shop.GetShopDiaDataMostPopularProduct(SHOP_CATEGORY_GOLD), nullptr);
    ASSERT_NE(m_shop.GetShopDiaDataMostPopularProduct(SHOP_CATEGORY_BOOST), nullptr);
    EXPECT_EQ(+m_shop.GetShopDiaDataMostPopularProduct(SHOP_CATEGORY_BOOST)->m_nID, 3);
    // The util category is empty here, which has to give null just like a list without marks.
    EXPECT_EQ(m_shop.GetShopDiaDataMostPopularProduct(SHOP_CATEGORY_UTIL), nullptr);
}

TEST_F(CShopTableRefTest, PackageType)
{
    StShopPackageData unterminated = Package(4, 1);
    // Fills the whole field so that it holds no terminator. Reading the type must stop at the
    // field's end and not run on into the next field.
    std::memset(unterminated.m_szPackageType, 'x', sizeof unterminated.m_szPackageType);
    struct Case
    {
        StShopPackageData package;
        int type;
    };
    // The text must match in full: "startpackage2" begins with the special type but still gives 0,
    // the same as an ordinary, empty or unterminated text.
    const Case cases[] = {{Package(1, 1, "startpackage"), 1},
                          {Package(2, 1, "package"), 0},
                          {Package(3, 1, ""), 0},
                          {Package(5, 1, "startpackage2"), 0},
                          {unterminated, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CShopTableRef::GetShopPackageType(&c.package), c.type) << c.package.m_nID;
    EXPECT_EQ(CShopTableRef::GetShopPackageType(nullptr), 0);
}

TEST_F(CShopTableRefTest, LoadingStopsAtTheFirstMissingOrShortFile)
{
    // Files are loaded in the order hero package, cash, dia, package. The short dia file is third,
    // so the valid package file after it is not loaded.
    ASSERT_TRUE(m_dir.WriteRecords(CShopTableRef::kHeroPackageFileName,
                                   std::vector<StShopHeroPackageData>{HeroPackage(1)}));
    ASSERT_TRUE(m_dir.WriteRecords(CShopTableRef::kCashFileName, std::vector<StShopCashData>{Cash(1, 1)}));
    ASSERT_TRUE(m_dir.WriteShort(CShopTableRef::kDiaFileName, std::vector<StShopDiaData>{Dia(1, 0, 1)}));
    ASSERT_TRUE(
        m_dir.WriteRecords(CShopTableRef::kPackageFileName, std::vector<StShopPackageData>{Package(1, 1)}));
    EXPECT_FALSE(m_shop.Initialize());
    EXPECT_EQ(m_shop.GetShopHeroPackageOriginalDataSize(), 1);
    // The cash list is already sorted at this point: it is derived before the dia file is tried,
    // so a failed Initialize leaves the earlier tables usable.
    EXPECT_EQ(m_shop.GetSortShopCashDataSize(), 1);
    EXPECT_EQ(m_shop.GetShopDiaOriginalDataSize(), 0);
    EXPECT_EQ(m_shop.GetSortShopDiaDataSize(SHOP_CATEGORY_GOLD), 0);
    EXPECT_EQ(m_shop.GetShopPackageOriginalDataSize(), 0);
    EXPECT_EQ(m_shop.GetShopPackageData(0), nullptr);

    // Release has to empty the derived lists as well as the tables, or a position lookup would
    // still lead to a record that is gone.
    m_shop.Release();
    EXPECT_EQ(m_shop.GetShopHeroPackageOriginalDataSize(), 0);
    EXPECT_EQ(m_shop.GetSortShopCashDataSize(), 0);
    EXPECT_EQ(m_shop.GetShopCashData(0), nullptr);
}

TEST_F(CShopTableRefTest, AllocDropsTheDerivedListUntilSortedAgain)
{
    WriteAll({Cash(1, 1), Cash(2, 2)}, {Dia(1, 0, 1)}, {Package(1, 1)});
    ASSERT_TRUE(m_shop.Initialize());
    ASSERT_EQ(m_shop.GetSortShopCashDataSize(), 2);

    StBinaryFileHeader header;
    // Two slots of the cash record's size. The same header is used again below for the dia table,
    // where the count gives two records.
    header.m_nRecordSize = sizeof(StShopCashData);
    header.m_nRecordCount = 2;
    header.m_nDataSize = 2 * sizeof(StShopCashData);
    // The new array replaces the loaded records, so the list derived from them must be dropped at
    // once, not at the next sort.
    ASSERT_NE(m_shop.AllocShopCashData(header), nullptr);
    EXPECT_EQ(m_shop.GetSortShopCashDataSize(), 0);
    EXPECT_EQ(m_shop.GetShopCashData(0), nullptr);

    // Inserting does not update the derived list. The new records become visible by position only
    // after the sort below, which puts 9 with order 1 ahead of 8 with order 2.
    m_shop.InsertShopCashData(0, Cash(8, 2));
    m_shop.InsertShopCashData(1, Cash(9, 1));
    m_shop.InsertShopCashData(2, Cash(10, 0)); // outside the array: ignored
    m_shop.SortShopCashOriginalData();
    ASSERT_EQ(m_shop.GetSortShopCashDataSize(), 2);
    ASSERT_NE(m_shop.GetShopCashData(0), nullptr);
    EXPECT_EQ(+m_shop.GetShopCashData(0)->m_nID, 9);
    ASSERT_NE(m_shop.GetShopCashData(1), nullptr);
    EXPECT_EQ(+m_shop.GetShopCashData(1)->m_nID, 8);
    // Record 10 had the lowest order and would have led the list; the lookup by id confirms that
    // it was not stored anywhere.
    EXPECT_EQ(m_shop.GetShopCashOriginaData(10), nullptr);

    ASSERT_NE(m_shop.AllocShopDiaData(header), nullptr);
    EXPECT_EQ(m_shop.GetSortShopDiaDataSize(SHOP_CATEGORY_GOLD), 0);
    // Position 1 is valid straight after the allocation although nothing was inserted. Its fields
    // must read as zero and not as leftover memory, because callers can reach the record before it
    // is filled.
    const StShopDiaData* fresh = m_shop.GetShopDiaOriginaData(1);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(+fresh->m_byShopCategory, 0);
    EXPECT_EQ(+fresh->m_byRewardType, 0);
}

} // namespace
