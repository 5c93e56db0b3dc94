// Which items the equipment shop lists in each mode and in which order, read from its grid.
#include "EquipShopFixture.h"

#include "Clan/GuildRecord.h"

using equipshop::Row;

namespace
{

constexpr std::uint8_t kCash = 1;

// Rifles: gold 1-7, cash 8-18, clan 19-20. Hero 3 owns 2, 7, 9, 13, 16 and 20.
std::vector<Row> Rifles()
{
    using equipshop::kEventA;
    using equipshop::kEventB;
    return {
        {1, 1, 0, 0},
        {2, 2, 0, 0},
        {3, 3, 0, 0, 100, 0, 1, kEventA},       // event item, its event closed: still listed
        {4, 4, 0, 0, 100, 0, 2, kEventA},       // listed only while its event is open
        {5, 5, 0, 0, 100, 0, 3, kEventB},       // gold sale item, its event closed
        {6, 6, 0, 0, 100, 2},                   // not on sale
        {7, 7, 0, 0, 100, 2},                   // not on sale, owned
        {8, 8, 0, kCash},                       //
        {9, 9, 0, kCash},                       // owned
        {10, 10, 0, kCash, 100, 0, 1, 0},       // event item
        {11, 11, 0, 5},                         // pass item of this season
        {12, 12, 0, 5},                         // pass item of an earlier season
        {13, 13, 0, 5},                         // pass item of an earlier season, owned
        {14, 14, 0, 6},                         // class-package item
        {15, 15, 0, 3},                         // event currency
        {16, 16, 0, 3},                         // event currency, owned
        {17, 17, 0, kCash, 100, 0, 3, kEventB}, // cash sale item, its event closed
        {18, 18, 0, 4},                         // stars
        {19, 19, 0, 0, 100, 1},                 // clan items
        {20, 20, 0, kCash, 100, 1},
    };
}

class EquipShopListsTest : public EquipShopFixture
{
public:
    void OpenRifles()
    {
        Tables(Rifles());
        for (int n : {2, 7, 9, 13, 16, 20})
            Own(0, n);
        OpenEvent(equipshop::kEventA);
        CloseEvent(equipshop::kEventB);
        PassMgr::GetInstance()->InsertRewardEquipList(0, 11);
        Open();
        shop->Refresh();
    }
};

TEST_F(EquipShopListsTest, AllItemsModeListsByOwnershipAttributeCurrencyEventAndSeason)
{
    OpenRifles();
    const std::vector<int> shown = Flat();
    struct Case
    {
        int number;
        bool listed;
        const char* why;
    } cases[] = {
        {1, true, "plain gold item"},
        {3, true, "event item of kind 1 with its event closed"},
        {4, true, "kind 2 with its event open"},
        {5, false, "gold item of kind 3 with its event closed"},
        {6, false, "not on sale, not owned"},
        {7, true, "not on sale but owned"},
        {11, true, "pass item of this season"},
        {12, false, "pass item of an earlier season"},
        {13, true, "pass item of an earlier season, owned"},
        {17, true, "cash item of kind 3 with its event closed"},
        {19, true, "clan item, no filter"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::count(shown.begin(), shown.end(), c.number), c.listed ? 1 : 0) << c.why;
}

TEST_F(EquipShopListsTest, GunOrdersInBothModes)
{
    OpenRifles();
    // Cash first: pass (owned first), package, event currency (owned first), diamonds (owned,
    // event, the rest in collected order), then the rest; gold: unowned event items, owned, others;
    // clan: owned first.
    const std::vector<std::vector<int>> all = {
        {13, 11, 14, 16, 15}, {9, 10, 8, 17, 18}, {3, 4, 2, 7, 1}, {20, 19}};
    EXPECT_EQ(Rows(), all);

    Mode(UIEquipShop::kModeOwn);
    const std::vector<std::vector<int>> own = {{9, 13, 16}, {2, 7}, {20}};
    EXPECT_EQ(Rows(), own);
}

TEST_F(EquipShopListsTest, ClosingAnEventTakesItsItemsOutAtTheNextRebuild)
{
    OpenRifles();
    CloseEvent(equipshop::kEventA);
    shop->RefreshTab(1);
    shop->RefreshTab(0);
    const std::vector<int> shown = Flat();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 4), 0);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 3), 1);
}

TEST_F(EquipShopListsTest, CostumeOrdersInBothModes)
{
    // Faces: gold 1-4 (4 not on sale and owned), cash 5-14.
    Tables({
        {1, 4, 2, 0, 100, 2}, // first in the file, but attribute 2 is collected after attribute 0
        {2, 1, 2, 0},
        {3, 2, 2, 0},
        {4, 3, 2, 0, 100, 0, 1, 0},
        {5, 5, 2, kCash},
        {6, 6, 2, kCash},
        {7, 7, 2, kCash},
        {8, 8, 2, kCash, 100, 0, 1, 0},
        {9, 9, 2, kCash, 100, 0, 2, equipshop::kEventA},
        {10, 10, 2, kCash, 100, 0, 1, 0},
        {11, 11, 2, 5},
        {12, 12, 2, 6},
        {13, 13, 2, 6},
        {14, 14, 2, 3},
    });
    for (int n : {2, 4, 7, 10, 12})
        Own(2, n);
    OpenEvent(equipshop::kEventA);
    PassMgr::GetInstance()->InsertRewardEquipList(2, 11);
    Open();
    shop->Refresh();
    shop->RefreshTab(2);
    // Pass, package (owned first), event currency, event items (owned first, ascending), then the
    // rest owned first and descending; gold in collected order.
    const std::vector<std::vector<int>> all = {{11, 12, 13, 14, 10}, {8, 9, 7, 6, 5}, {1, 2, 3, 4}};
    EXPECT_EQ(Rows(), all);

    Mode(UIEquipShop::kModeOwn);
    const std::vector<std::vector<int>> own = {{12, 10, 7}, {2, 4}};
    EXPECT_EQ(Rows(), own);
}

TEST_F(EquipShopListsTest, GrenadeListsKeepFileOrderAndTheBasicGrenadeLeadsTheOwnedList)
{
    Tables({
        {1, 1, 5, 0},
        {2, 5, 5, 0},
        {3, 2, 5, 0},
        {4, 3, 5, kCash},
        {5, 4, 5, 0, 100, 2},
    });
    Hero().usThrowCount[4] = 3; // number 5
    Hero().usThrowCount[2] = 2; // number 3
    Open();
    shop->Refresh();
    shop->RefreshTab(5);
    const std::vector<std::vector<int>> all = {{3}, {1, 5, 2}};
    EXPECT_EQ(Rows(), all);

    Mode(UIEquipShop::kModeOwn);
    // Number 1 is the hero's with a count of 0.
    const std::vector<std::vector<int>> own = {{3}, {1, 5}};
    EXPECT_EQ(Rows(), own);
}

// The owned pistol list reaches the last pistol; no list reads a number past its bit set, where
// the bit of 65 would be that of 1 again (and that of 129 the one of 65).
TEST_F(EquipShopListsTest, OwnedPistolsReachTheLastPistol)
{
    Tables({{1, 1, 1, 0}, {2, 2, 1, 0}, {3, 3, 1, 0}, {4, 4, 1, 0}});
    for (int n : {1, 2, 3, 4})
        Own(1, n);
    Open();
    shop->Refresh();
    shop->RefreshTab(1);
    Mode(UIEquipShop::kModeOwn);
    EXPECT_EQ(Flat(), (std::vector<int>{1, 2, 3, 4}));
}

// Past its bit set a number's bit is that of a lower one again (rifle 129 reads 65's, pistol 65 reads
// 1's): the owned lists stop at the set's end.
TEST_F(EquipShopListsTest, OwnedListsStopAtTheEndOfTheirBitSet)
{
    std::vector<Row> rows;
    for (int n = 1; n <= 130; ++n)
        rows.push_back({n, n, 0, 0});
    for (int n = 1; n <= 66; ++n)
        rows.push_back({1000 + n, n, 1, 0});
    Tables(rows);
    Own(0, 65);
    Own(1, 1);
    Open();
    shop->Refresh();
    Mode(UIEquipShop::kModeOwn);
    EXPECT_EQ(Flat(), (std::vector<int>{65}));
    shop->RefreshTab(1);
    EXPECT_EQ(Flat(), (std::vector<int>{1}));
}

TEST_F(EquipShopListsTest, LeagueCostumesOfTheSelectedHeroByMode)
{
    Tables(
        {
            {1, 1, 3, 4, 100, 3},                        // hero 3's, stars
            {2, 2, 3, 4, 100, 3},                        // another hero's
            {3, 3, 3, 4, 100, 3},                        // hero 3's, owned
            {4, 4, 3, 5, 100, 3},                        // pass item of this season
            {5, 5, 3, 5, 100, 3},                        // pass item of an earlier season
            {6, 6, 3, 5, 100, 3, 3, equipshop::kEventA}, // pass item sold while its event is open
            {7, 7, 3, 4, 100, 3, 2, equipshop::kEventB}, // event kind 2, closed
            {8, 8, 3, 4, 100, 3, 3, equipshop::kEventA}, // event kind 3, open
            {9, 9, 2, 4, 100, 3},                        // hero 3's, but a face
            {10, 10, 3, 4, 100, 0},                      // a league row over a shop item
        },
        {
            equipshop::League(1, kHero), equipshop::League(2, 7), equipshop::League(3, kHero),
            equipshop::League(4, kHero), equipshop::League(5, kHero), equipshop::League(6, kHero),
            equipshop::League(7, kHero), equipshop::League(8, kHero), equipshop::League(9, kHero),
            equipshop::League(10, kHero), equipshop::League(99, kHero), // no item row
        });
    Own(3, 3);
    OpenEvent(equipshop::kEventA);
    CloseEvent(equipshop::kEventB);
    PassMgr::GetInstance()->InsertRewardEquipList(3, 4);
    Open();
    shop->Refresh();
    shop->RefreshTab(3);
    // League costumes come first, in key order; the shop item 10 is in the cash group.
    const std::vector<std::vector<int>> all = {{1, 3, 4, 6, 8}, {10}};
    EXPECT_EQ(Rows(), all);

    Mode(UIEquipShop::kModeOwn);
    EXPECT_EQ(Rows(), (std::vector<std::vector<int>>{{3}}));
}

TEST_F(EquipShopListsTest, ClanItemCheck)
{
    Tables({{1, 1, 0, 0, 100, 1, 0, 0, 0, 500},
            {2, 2, 0, 0, 100, 1, 0, 0, 0, 0},
            {3, 3, 0, 0, 100, 1, 0, 0, 0, 700}});
    Open();
    struct Case
    {
        int key;
        unsigned int clan;
        bool unlocked;
        int result;
    } cases[] = {
        {2, 0, false, 0}, // no unlock needed, even without a clan
        {1, 0, false, 1}, {1, 77, false, 2}, {1, 77, true, 0}, {3, 77, true, 2}, // another item's unlock
    };
    for (const Case& c : cases)
    {
        MyGuildInfor& guild = Common::myClientData.stGuild;
        guild = MyGuildInfor{};
        guild.uGuildNo = c.clan;
        if (c.unlocked)
            guild.ulUnlock[0] |= UtilItem::GetItemBit(1);
        EXPECT_EQ(shop->CanBuyClanItem(ReferenceManager::Item.Items().GetData(c.key)), c.result)
            << "key " << c.key << " clan " << c.clan;
    }
}

} // namespace
