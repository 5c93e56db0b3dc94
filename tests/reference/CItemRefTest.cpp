/*
 * Checks item and weapon queries against an eleven-row item table and a three-row weapon table.
 * SetUp writes both files and LoadItems then loads them in the tests that query the shared
 * ReferenceManager::Item; the filling test uses its own CItemRef. A weapon is found in two steps:
 * number and type pick an item row, and the weapon record at the same row position answers. The
 * order of the rows is therefore part of the data.
 */
#include "ReferenceFixture.h"

#include <algorithm>

using reftest::MakeItem;
using reftest::MakeWeapon;
using reftest::ReferenceTest;

namespace
{

// A null entry becomes -1, so a list with a placeholder in it can still be compared as plain
// numbers.
std::vector<std::int32_t> Keys(const std::vector<const StItemData*>& items)
{
    std::vector<std::int32_t> keys;
    for (const auto* i : items)
        keys.push_back(i == nullptr ? -1 : i->m_nKey);
    return keys;
}

class CItemRefTest : public ReferenceTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs before the first Write. Nothing is loaded here, so a test has to
        // call LoadItems before it uses Ref() to query these rows.
        ReferenceTest::SetUp();
        // Three weapons lead the item table, parallel to the weapon table; then costumes and toys.
        Write<StItemData>("item.dat", {
                                          MakeItem(30, 1, 0),        // 0 primary 1
                                          MakeItem(31, 1, 1),        // 1 secondary 1
                                          MakeItem(32, 2, 0, 1, 1),  // 2 primary 2, clan, diamonds
                                          MakeItem(10, 1, 2),        // 3 head
                                          MakeItem(11, 2, 2, 0, 4),  // 4 head, league points
                                          MakeItem(12, 2, 2, 1),     // 5 head 2 again, clan
                                          MakeItem(13, 3, 2, 0, 5),  // 6 head, pass item
                                          MakeItem(14, 1, 3),        // 7 body
                                          MakeItem(15, 1, 51, 0, 1), // 8 merchant toy
                                          MakeItem(16, 1, 7),        // 9 hair
                                          MakeItem(17, 4, 2, 0, 1),  // 10 head, diamonds
                                      });
        // Weapon keys 1 to 3 differ from item keys 30 to 32 on purpose of the lookup rule: the
        // tables are joined by row, not by key. Moving a weapon away from the front of the item
        // table would break the join.
        Write<StWeaponData>("weapon.dat",
                            {MakeWeapon(1, 1, 0, 20), MakeWeapon(2, 1, 1, 12), MakeWeapon(3, 2, 0, 90)});
    }
    // The const reference limits tests to queries; the one test that changes the shared tables
    // names ReferenceManager::Item directly.
    const CItemRef& Ref() { return ReferenceManager::Item; }
};

TEST_F(CItemRefTest, ScansByNumberTypeAndAttribute)
{
    LoadItems();
    ASSERT_EQ(Ref().Items().GetDataCount(), 11);
    ASSERT_NE(Ref().GetItemByNumType(2, 2), nullptr);
    EXPECT_EQ(+Ref().GetItemByNumType(2, 2)->m_nKey, 11); // first in file order
    // Keys 11 and 12 share number 2 and type 2, so only the attribute tells them apart. Asking for
    // 1 skips row 4 and reaches row 5.
    ASSERT_NE(Ref().GetItemByNumTypeAttr(2, 2, 1), nullptr);
    EXPECT_EQ(+Ref().GetItemByNumTypeAttr(2, 2, 1)->m_nKey, 12);
    EXPECT_EQ(Ref().GetItemByNumTypeAttr(2, 2, 3), nullptr);
    EXPECT_EQ(Ref().GetItemByNumType(9, 0), nullptr);
    EXPECT_TRUE(Ref().IsGuildItem(2, 2));
    // This is key 32, a primary weapon with attribute 1: the clan check is not limited to
    // costumes.
    EXPECT_TRUE(Ref().IsGuildItem(2, 0));
    EXPECT_FALSE(Ref().IsGuildItem(1, 2));

    EXPECT_EQ(Keys(Ref().GetItemsByType(2)), (std::vector<int>{10, 11, 12, 13, 17}));
    EXPECT_EQ(Keys(Ref().GetItemsByType(51)), (std::vector<int>{15}));
    // The null entry marks what was in the vector before the call; it must survive in front of the
    // new match. This is also why v is cleared between the later queries.
    std::vector<const StItemData*> v = {nullptr};
    Ref().GetItemsByType(v, 3); // appends
    EXPECT_EQ(Keys(v), (std::vector<int>{-1, 14}));
    v.clear();
    Ref().GetNormalItemsByItemType(v, 2);
    EXPECT_EQ(Keys(v), (std::vector<int>{10, 11, 13, 17}));
    v.clear();
    Ref().GetGuildItemsByItemType(v, 2);
    EXPECT_EQ(Keys(v), (std::vector<int>{12}));

    // The query is limited to type 2 with attribute 0, so clan item 12 lands in neither list. Key
    // 10 has no special price kind and is the one plain item.
    std::vector<const StItemData*> plain, cash;
    Ref().GetItemsByCashType(plain, cash, 2, 0);
    EXPECT_EQ(Keys(plain), (std::vector<int>{10}));
    EXPECT_EQ(Keys(cash), (std::vector<int>{11, 13, 17})); // diamonds, league points and pass items

    v.clear();
    // The weapons lead the file, yet 30 and 32 come last here: this query follows the key order,
    // not the row order.
    Ref().GetItems(v, [](const StItemData& r) { return r.m_byItemType == 0 || r.m_byItemType == 2; });
    EXPECT_EQ(Keys(v), (std::vector<int>{10, 11, 12, 13, 17, 30, 32})); // ascending key

    EXPECT_EQ(Ref().GetItemCntByType(2), 5);
    EXPECT_EQ(Ref().GetItemCntByTypeAttr(2, 1), 1);
    EXPECT_EQ(Ref().GetNormalItemCntByItemType(2), 4);
    EXPECT_EQ(Ref().GetGuildItemCntByItemType(0), 1);
    EXPECT_EQ(Ref().GetItemCntByType(6), 0);
}

TEST_F(CItemRefTest, TypePredicatesReadOnlyTheRecord)
{
    // The expected split is 0, 1 and 5 for weapons, 2, 3, 4, 6 and 7 for costumes, and 51 for the
    // toy. Type 8 belongs to no group, so the predicates may all be false.
    struct Case
    {
        std::uint8_t type;
        bool weapon, costume, toy;
    };
    const Case cases[] = {{0, true, false, false}, {1, true, false, false}, {5, true, false, false},
                          {2, false, true, false}, {3, false, true, false}, {4, false, true, false},
                          {6, false, true, false}, {7, false, true, false}, {51, false, false, true},
                          {8, false, false, false}};
    for (const auto& c : cases)
    {
        // Cast to int because a byte-sized type would be streamed as a character and make the
        // trace unreadable.
        SCOPED_TRACE(int(c.type));
        // A free-standing record in no table: the answer has to come from its type field, without
        // a lookup.
        const StItemData r = MakeItem(1, 1, c.type);
        EXPECT_EQ(Ref().IsWeaponItem(&r), c.weapon);
        EXPECT_EQ(Ref().IsCostumeItem(&r), c.costume);
        EXPECT_EQ(CItemRef::IsMerchantToyItem(&r), c.toy);
    }
    EXPECT_FALSE(Ref().IsWeaponItem(nullptr));
    EXPECT_FALSE(CItemRef::IsMerchantToyItem(nullptr));
}

TEST_F(CItemRefTest, WeaponsByItemPosition)
{
    LoadItems();
    ASSERT_EQ(Ref().Weapons().GetDataCount(), 3);
    ASSERT_NE(Ref().GetWeaponByNumType(1, 0), nullptr);
    EXPECT_EQ(+Ref().GetWeaponByNumType(1, 0)->m_nDamage, 20);
    ASSERT_NE(Ref().GetWeaponByNumType(1, 1), nullptr);
    EXPECT_EQ(+Ref().GetWeaponByNumType(1, 1)->m_nDamage, 12);
    ASSERT_NE(Ref().GetWeaponByNumType(2, 0), nullptr);
    EXPECT_EQ(+Ref().GetWeaponByNumType(2, 0)->m_nDamage, 90);
    // Number 1 of type 2 is item row 3, while the weapon rows end at 2.
    EXPECT_EQ(Ref().GetWeaponByNumType(1, 2), nullptr); // an item beyond the weapon records
    EXPECT_EQ(Ref().GetWeaponByNumType(7, 0), nullptr);

    // The server's copy of the weapon table answers at the same positions at once.
    const std::vector<StWeaponData> fresh = {MakeWeapon(1, 1, 0, 25), MakeWeapon(2, 1, 1, 15)};
    // Two records replace three. The item table is untouched, so number 2 of type 0 still resolves
    // to row 2, but no weapon record exists there any more and the last lookup returns null.
    ASSERT_TRUE(ReferenceManager::Item.Weapons().Replace(reinterpret_cast<const std::uint8_t*>(fresh.data()),
                                                         fresh.size() * sizeof(StWeaponData), fresh.size()));
    ASSERT_NE(Ref().GetWeaponByNumType(1, 0), nullptr);
    EXPECT_EQ(+Ref().GetWeaponByNumType(1, 0)->m_nDamage, 25);
    ASSERT_NE(Ref().GetWeaponByNumType(1, 1), nullptr);
    EXPECT_EQ(+Ref().GetWeaponByNumType(1, 1)->m_nDamage, 15);
    EXPECT_EQ(Ref().GetWeaponByNumType(2, 0), nullptr);
}

TEST_F(CItemRefTest, FillingInterfaceBuildsTheTables)
{
    CItemRef ref;
    // The arguments are record size, record count and total data size. The table must be allocated
    // before the inserts, which write into existing slots.
    ASSERT_NE(ref.AllocItem(sizeof(StItemData), 2, 2 * sizeof(StItemData)), nullptr);
    ref.InsertItem(0, MakeItem(5, 1, 0));
    ref.InsertItem(1, MakeItem(6, 1, 1));
    ASSERT_NE(ref.AllocItemWeapon(sizeof(StWeaponData), 1, sizeof(StWeaponData)), nullptr);
    // InsertItem is overloaded on the record type, so index 0 here is slot 0 of the weapon table
    // and leaves the item in slot 0 alone.
    ref.InsertItem(0, MakeWeapon(1, 1, 0, 33));
    ref.InsertItem(5, MakeWeapon(2, 1, 1, 44)); // no such slot
    ASSERT_NE(ref.GetWeaponByNumType(1, 0), nullptr);
    EXPECT_EQ(+ref.GetWeaponByNumType(1, 0)->m_nDamage, 33);
    // The item with number 1 and type 1 exists in row 1, but the weapon table has one slot and the
    // insert at 5 was dropped.
    EXPECT_EQ(ref.GetWeaponByNumType(1, 1), nullptr);
    ASSERT_NE(ref.Items().GetData(6), nullptr);
    EXPECT_EQ(+ref.Items().GetData(6)->m_byItemType, 1);
    ASSERT_NE(ref.AllocItemGrenade(sizeof(StGrenadeData), 1, sizeof(StGrenadeData)), nullptr);
    StGrenadeData g{};
    g.m_nGrenadeNumber = 2;
    g.m_fFuseTime = 1.5f;
    ref.InsertItem(0, g);
    // Grenades are looked up by m_nGrenadeNumber, here 2, and not by the slot they were inserted
    // in.
    ASSERT_NE(ref.Grenades().GetData(2), nullptr);
    EXPECT_FLOAT_EQ(+ref.Grenades().GetData(2)->m_fFuseTime, 1.5f);
    ref.Release();
    EXPECT_EQ(ref.Items().GetDataCount(), 0);
    EXPECT_EQ(ref.Grenades().GetDataCount(), 0);
}

} // namespace
