/*
 * Writes small binary tables of items and their side records, loads them before each test, and
 * checks what CItemRef's lookups return for hits, ties, misses and emptied tables. SetUp builds
 * one data set for the whole fixture, so an expected value traces back to the records written
 * there, and changing one record can move results in several tests. The tests read through the
 * const Ref(), which leads to the single ReferenceManager::Item; the last test calls Release on
 * that object directly, because Ref() gives no write access.
 */
#include "ReferenceFixture.h"

#include "pf/Device.h"

#include <set>

using reftest::MakeItem;
using reftest::ReferenceTest;
using reftest::SetText;

namespace
{

// The record starts zeroed, so slots past the given list keep key 0 and count 0 and read as empty.
// The list must fit the record's 22 slots, because the loop sets no bound of its own.
StClassPackageRewardItemData Package(std::int32_t key, std::uint8_t number, std::uint8_t grade,
                                     std::uint8_t max,
                                     std::vector<std::pair<std::int32_t, std::uint8_t>> slots)
{
    StClassPackageRewardItemData p{};
    p.m_nKey = key;
    p.m_byPackageNumber = number;
    p.m_byStartGrade = grade;
    p.m_byMaxCount = max;
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        p.m_aSlots[i].m_nItemKey = slots[i].first;
        p.m_aSlots[i].m_byCount = slots[i].second;
    }
    return p;
}

Table_Item_Etc Etc(std::int32_t key, std::uint8_t type)
{
    Table_Item_Etc e{};
    e.m_nKey = key;
    e.m_byEtcType = type;
    SetText(e.m_szModelName, "br_item");
    return e;
}

class ItemSideTablesTest : public ReferenceTest
{
protected:
    // The files have to be written before LoadItems runs at the end; a record added after that
    // call would not be seen by the lookups.
    void SetUp() override
    {
        ReferenceTest::SetUp();
        // Arguments are the key, the number that the bot equipment lookup returns, and the item
        // type: 100 and 101 have type 0, 200 and 201 type 2, 300 type 3. Key 100 must stay first,
        // since empty package slots resolve to the first item record.
        Write<StItemData>("item.dat", {MakeItem(100, 1, 0), MakeItem(101, 2, 0), MakeItem(200, 1, 2),
                                       MakeItem(201, 2, 2), MakeItem(300, 1, 3)});
        Write<stItemTownToy>(
            "item_town_toy.dat",
            {stItemTownToy{7, 2, 7001, 40}, stItemTownToy{8, 2, 7002, 55}, stItemTownToy{9, 0, 7003, 70}});
        // 999 names no item; 200 and 201 are heads, 100 and 101 primaries.
        Write<StAIItemData>("ai_item.dat", {StAIItemData{999}, StAIItemData{200}, StAIItemData{100},
                                            StAIItemData{201}, StAIItemData{101}});
        // Key 201 is written before 200 on purpose, so that a result in ascending key order can be
        // told from one in file order.
        StLeagueCostumeData lc1{201, 3, 2, {0}, 1};
        StLeagueCostumeData lc2{200, 0, 0, {0}, 2};
        Write<StLeagueCostumeData>("league_costume.dat", {lc1, lc2});
        Write<StNickNameData>("nickname.dat",
                              {StNickNameData{1, 1, 2, 3, {0}}, StNickNameData{2, 2, 2, 2, {0}}});
        StItemOptionData opt{};
        opt.m_nItemKey = 300;
        opt.m_byOptionCount = 4;
        opt.m_nPrice = 300;
        Write<StItemOptionData>("option_info.dat", {opt});
        Write<Table_Item_Etc>("item_etc.dat", {Etc(1, 14), Etc(2, 14), Etc(3, 10)});
        // Number 10 appears in two records, to separate lookups that take the first record from
        // the reward list, which merges both. Keys 777 and 778 match no item.
        Write<StClassPackageRewardItemData>(
            "ClassPackage.dat",
            {Package(1, 10, 5, 1, {{100, 1}, {0, 0}, {200, 3}, {777, 1}, {300, 2}}),
             Package(2, 20, 12, 2, {{101, 4}, {300, 0}}), Package(3, 10, 99, 9, {{201, 1}}),
             Package(4, 30, 1, 1, {{777, 1}, {778, 2}})});
        LoadItems();
    }
    const CItemRef& Ref() { return ReferenceManager::Item; }
};

TEST_F(ItemSideTablesTest, TownToys)
{
    ASSERT_NE(Ref().GetTownToyItem(2), nullptr);
    EXPECT_EQ(+Ref().GetTownToyItem(2)->m_nKey, 7); // first of the shared toy number
    ASSERT_NE(Ref().GetTownToyItem(0), nullptr);
    EXPECT_EQ(+Ref().GetTownToyItem(0)->m_nKey, 9);
    EXPECT_EQ(Ref().GetTownToyItem(5), nullptr);
    // 258 would become 2 if the argument were narrowed to a byte, and toy 7 would be found by
    // mistake.
    EXPECT_EQ(Ref().GetTownToyItem(256 + 2), nullptr);
    ASSERT_NE(Ref().GetTownToyItemByKey(8), nullptr);
    EXPECT_EQ(+Ref().GetTownToyItemByKey(8)->m_nPrice, 55);
    EXPECT_EQ(Ref().GetTownToyItemByKey(1), nullptr);
    // Four null entries go in and three records come out, so the call replaces the old content
    // instead of appending to it.
    std::vector<const stItemTownToy*> all = {nullptr, nullptr, nullptr, nullptr};
    const StBinaryFileHeader h = Ref().GetDataAll_ItemToy(all);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(+all[2]->m_nKey, 9);
    EXPECT_EQ(h.m_nRecordCount, 3u);
    // 13 bytes is 4 + 1 + 4 + 4 without padding, so the record is packed. The unary plus in these
    // checks makes a temporary value, because the macros take references and a packed field cannot
    // be bound to one.
    EXPECT_EQ(h.m_nRecordSize, 13u);
}

TEST_F(ItemSideTablesTest, BotEquipmentPicksAmongTheItemsOfThatType)
{
    std::set<std::int32_t> heads, primaries;
    // The pick varies between calls, so results are gathered in sets. With two equally likely
    // candidates, 64 draws miss one of them with a chance of about 1 in 2^63.
    for (int i = 0; i < 64; ++i)
    {
        heads.insert(Ref().GetAIEquipItemNumByItemType(2));
        primaries.insert(Ref().GetAIEquipItemNumByItemType(0));
    }
    EXPECT_EQ(heads, (std::set<std::int32_t>{1, 2}));
    EXPECT_EQ(primaries, (std::set<std::int32_t>{1, 2}));
    // Item 300 has type 3 but is not listed in ai_item.dat, so it does not count as a candidate.
    EXPECT_EQ(Ref().GetAIEquipItemNumByItemType(3), 0); // no AI item of that type
    EXPECT_EQ(Ref().GetAIEquipItemNumByItemType(51), 0);
}

TEST_F(ItemSideTablesTest, LeagueCostumesNicknamesOptionsAndEtcItems)
{
    std::vector<const StLeagueCostumeData*> lc;
    Ref().GetLeagueCostumeItems(lc, [](const StLeagueCostumeData& c) { return c.m_bySeason >= 1; });
    ASSERT_EQ(lc.size(), 2u);
    EXPECT_EQ(+lc[0]->m_nItemKey, 200); // ascending key
    ASSERT_NE(Ref().LeagueCostumes().GetData(201), nullptr);
    EXPECT_EQ(+Ref().LeagueCostumes().GetData(201)->m_byMedalRow, 3);
    ASSERT_NE(Ref().NickNames().GetData(2), nullptr);
    EXPECT_EQ(+Ref().NickNames().GetData(2)->m_byPlate, 2);
    EXPECT_EQ(Ref().NickNames().GetDataCount(), 2);

    std::vector<const StItemOptionData*> opts;
    EXPECT_EQ(Ref().GetDataAll_ItemOption(opts).m_nRecordCount, 1u);
    ASSERT_NE(Ref().ItemOptions().GetData(300), nullptr);
    EXPECT_EQ(+Ref().ItemOptions().GetData(300)->m_byOptionCount, 4);

    std::vector<const Table_Item_Etc*> etc = {nullptr};
    Ref().GetDataAll_ItemEtc(etc);
    ASSERT_EQ(etc.size(), 3u); // emptied first
    EXPECT_EQ(+etc[0]->m_nKey, 1);
    EXPECT_EQ(Ref().GetItemEtcCntByItemType(14), 2);
    EXPECT_EQ(Ref().GetItemEtcCntByItemType(10), 1);
    EXPECT_EQ(Ref().GetItemEtcCntByItemType(11), 0);
}

TEST_F(ItemSideTablesTest, ClassPackages)
{
    EXPECT_EQ(Ref().GetStartGradeClassPackage(10), 5); // first record of the number
    EXPECT_EQ(Ref().GetMaxCountClassPackage(20), 2);
    EXPECT_EQ(Ref().GetStartGradeClassPackage(40), 0);
    EXPECT_EQ(Ref().GetMaxCountClassPackage(40), 0);
    // Slot 2 of the first record with number 10 holds {200, 3}; the second record with that number
    // has an empty slot 2 and does not change the answer.
    EXPECT_EQ(Ref().GetRewardCountClassPackageItem(10, 2), 3);
    EXPECT_EQ(Ref().GetRewardCountClassPackageItem(40, 0), 1);  // unknown package: 1
    EXPECT_EQ(Ref().GetRewardCountClassPackageItem(10, 22), 1); // no such slot
    // The slot exists and its stored count is 0, so 0 is returned; the fallback of 1 is for an
    // unknown package or slot.
    EXPECT_EQ(Ref().GetRewardCountClassPackageItem(20, 1), 0);

    // The second argument is how many slots to read from each record, counted from slot 0.
    CItemRef::ClassPackageRewards rewards;
    Ref().GetItemsByClassPackageReward(rewards, 5);
    // Turns the item pointers into keys for a readable comparison, with -1 for a null pointer so
    // that a hole shows up as a mismatch instead of a crash.
    auto keys = [](const std::vector<const StItemData*>& v)
    {
        std::vector<std::int32_t> k;
        for (const auto* i : v)
            k.push_back(i == nullptr ? -1 : i->m_nKey);
        return k;
    };
    EXPECT_EQ(rewards.size(), 3u);
    // Package 10 from two records: the empty slot holds the first item record; the unknown key 777 takes
    // no place, so slot 4's item moves up. Record 3 adds its slot 0 and four empty slots.
    EXPECT_EQ(keys(rewards[10]), (std::vector<std::int32_t>{100, 100, 200, 300, 201, 100, 100, 100, 100}));
    // A slot that names an item with a count of 0 is an empty slot too.
    EXPECT_EQ(keys(rewards[20]), (std::vector<std::int32_t>{101, 100, 100, 100, 100}));
    // Package 30 names only unknown items: of its five slots only the three empty ones take a place.
    EXPECT_EQ(keys(rewards[30]), (std::vector<std::int32_t>{100, 100, 100}));
    // Two slots per record leave package 10 with four items from its two records and package 20
    // with two, hence two entries. count() is used because operator[] would insert the missing
    // package 30.
    CItemRef::ClassPackageRewards two;
    Ref().GetItemsByClassPackageReward(two, 2);
    EXPECT_EQ(two.count(30), 0u); // both of its first two slots name unknown items: no entry at all
    EXPECT_EQ(two.size(), 2u);

    CItemRef::ClassPackageRewards none;
    Ref().GetItemsByClassPackageReward(none, 0);
    EXPECT_TRUE(none.empty());
    CItemRef::ClassPackageRewards all;
    Ref().GetItemsByClassPackageReward(all, 40); // no more than the record's 22 slots
    EXPECT_EQ(all[20].size(), 22u);
}

TEST_F(ItemSideTablesTest, EmptySideTablesGiveTheirNoneValues)
{
    ReferenceManager::Item.Release();
    EXPECT_EQ(Ref().GetTownToyItem(2), nullptr);
    EXPECT_EQ(Ref().GetAIEquipItemNumByItemType(0), 0);
    EXPECT_EQ(Ref().GetItemEtcCntByItemType(14), 0);
    EXPECT_EQ(Ref().GetStartGradeClassPackage(10), 0);
    EXPECT_EQ(Ref().GetRewardCountClassPackageItem(10, 0), 1);
    // The map already holds package 1. With no package records the call adds nothing, and it does
    // not clear what the caller passed in.
    CItemRef::ClassPackageRewards rewards = {{1, {}}};
    Ref().GetItemsByClassPackageReward(rewards, 22);
    EXPECT_EQ(rewards.size(), 1u);
}

} // namespace
