/*
 * Tests the item helpers: ownership, equipment and clan-unlock bits, sale prices and charges,
 * star-league medal conditions, icons and sprites, toys and inventory additions. Most tests build
 * an item with MakeItem or Priced, put matching bits or balances into a record or the global
 * client data, and compare the helper's answer with a table of cases. The fixture fixes the clock
 * and resets the shared client data, events and item tables around each test, so no case depends
 * on an earlier test. Tests that look up records must fill the item tables first, and tests of
 * sales must open an event first.
 */
#include "UtilFunction/UtilItem.h"

#include "Clan/GuildRecord.h"
#include "Common/ItemInfo.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "ItemTableFixture.h"
#include "support/Managers.h"

#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Runtime.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

using itemtables::MakeItem;

namespace
{

// The faked wall time in seconds; event windows are built around it.
constexpr std::int64_t kNow = 1800000000;

// Gives each test fresh global state and a clock that stands at kNow, so an event opened for kNow
// - 10 to kNow + 10 covers the present.
class UtilItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pf::Runtime::ResetForTest();
        pf::Clock::Get().SetFake(true);
        pf::Clock::Get().SetWallSeconds(kNow);
        Common::myClientData = MyClientData();
    }
    void TearDown() override
    {
        // The event manager and the item tables outlive a single test; without this, an open sale
        // or a filled table would carry over into the next one.
        testsupport::DeleteManager(EventMgr::getInstance());
        ReferenceManager::Item.Release();
        Common::myClientData = MyClientData();
        pf::Runtime::ResetForTest();
    }

    // Opens an event whose window contains the faked time. The discount percentage travels in
    // iParam[0], which the general sale reads.
    static void OpenEvent(int event, int discount)
    {
        EventInfor info;
        info.iEvent = event;
        info.llStartTime = kNow - 10;
        info.llEndTime = kNow + 10;
        info.iParam[0] = discount;
        EventMgr::getInstance()->SetEventInfor(info);
    }

    // Builds an item with key 1 and number 2. Currency 0 is paid from iGold, 1 from iDia, 3 from
    // iThirdMoney and 4 from league points; 5 never asks for a charge in these tests.
    static StItemData Priced(std::uint8_t type, std::uint8_t currency, int price)
    {
        StItemData item = MakeItem(1, 2, type);
        item.m_byCurrency = currency;
        item.m_nPrice = price;
        return item;
    }

    MyClientData& Data() { return *Common::GetMyClientData(); }
};

TEST_F(UtilItemTest, ItemBits)
{
    // Numbers count from 1 and wrap every 64: the bit is (number - 1) % 64. So 65 gives bit 0
    // again, and 130 gives 129 % 64 = 1, value 2.
    EXPECT_EQ(UtilItem::GetItemBit(1), 1u);
    EXPECT_EQ(UtilItem::GetItemBit(64), std::uint64_t{1} << 63);
    EXPECT_EQ(UtilItem::GetItemBit(65), 1u);
    EXPECT_EQ(UtilItem::GetItemBit(130), 2u);
    // Zero and negative numbers have no bit and yield an empty code.
    EXPECT_EQ(UtilItem::Generate64BitCode(0), 0u);
    EXPECT_EQ(UtilItem::Generate64BitCode(-3), 0u);
    EXPECT_EQ(UtilItem::Generate64BitCode(70), std::uint64_t{1} << 5);
}

// First-weapon numbers spread over two words, second-weapon numbers share one, grenades use
// counts, and costumes use a word chosen by number and slot.
TEST_F(UtilItemTest, OwnershipByTypeAndNumberRange)
{
    GameRecord record;
    record.ulWeapon1[0] = UtilItem::GetItemBit(3);
    record.ulWeapon1[1] = UtilItem::GetItemBit(66);
    record.ulWeapon2 = UtilItem::GetItemBit(4);
    record.usThrowCount[2] = 5;                       // grenade 3
    record.ulCostume[1][3] = std::uint64_t{1} << 5;   // helmet 70
    record.ulCostume[0][0] = UtilItem::GetItemBit(9); // head 9

    // Grenade 1 is owned although no count is set for it, unlike grenade 2. Helmet 6 has the same
    // bit 5 as helmet 70 but sits in the first word group, so it is not owned.
    const struct
    {
        std::int32_t number;
        std::uint8_t type;
        bool owned;
    } cases[] = {
        {3, 0, true},  {4, 0, false},   {66, 0, true}, {2, 0, false},  {130, 0, true}, // 130 shares 66's bit
        {4, 1, true},  {3, 1, false},   {68, 1, true},                                 // one word for all
        {1, 5, true},  {3, 5, true},    {2, 5, false}, {12, 5, false}, {70, 6, true},  {70, 2, false},
        {6, 6, false}, {300, 6, false}, {9, 2, true},  {9, 3, false},  {0, 0, false},  {9, 8, false},
    };
    for (const auto& c : cases)
    {
        const StItemData item = MakeItem(1, c.number, c.type);
        EXPECT_EQ(UtilItem::CheckHaveItem(&item, record), c.owned) << c.number << " type " << int(c.type);
    }
    EXPECT_FALSE(UtilItem::CheckHaveItem(nullptr, record));
}

// Checks that the group is (number - 1) / 64 and the bit (number - 1) % 64, so 64 is the last bit
// of group 0 and 65 the first of group 1.
TEST_F(UtilItemTest, CostumeWordsSplitAtMultiplesOf64)
{
    // Costume number -> (word group, bit) in the slot's words; helmets use slot 3.
    const struct
    {
        std::int32_t number;
        int group;
        int bit;
    } cases[] = {{1, 0, 0},   {64, 0, 63},  {65, 1, 0},  {128, 1, 63},
                 {129, 2, 0}, {192, 2, 63}, {193, 3, 0}, {256, 3, 63}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.number);
        GameRecord record;
        record.ulCostume[c.group][3] = std::uint64_t{1} << c.bit;
        const StItemData helmet = MakeItem(1, c.number, 6);
        // The neighbours catch an index that is off by one. For number 1 the lower neighbour is 0,
        // which is never owned.
        const StItemData before = MakeItem(1, c.number - 1, 6);
        const StItemData after = MakeItem(1, c.number + 1, 6);
        const StItemData head = MakeItem(1, c.number, 2);
        EXPECT_TRUE(UtilItem::CheckHaveItem(&helmet, record));
        EXPECT_FALSE(UtilItem::CheckHaveItem(&before, record));
        EXPECT_FALSE(UtilItem::CheckHaveItem(&after, record));
        EXPECT_FALSE(UtilItem::CheckHaveItem(&head, record)); // another slot's word
    }
    // With every bit set, 257 must still be refused: four groups of 64 end at 256, and a fifth
    // would lie outside the array.
    GameRecord all;
    for (auto& group : all.ulCostume)
        for (auto& word : group)
            word = ~std::uint64_t{0};
    const StItemData beyond = MakeItem(1, 257, 6);
    EXPECT_FALSE(UtilItem::CheckHaveItem(&beyond, all));
}

// An item is equipped when its number equals the one stored for its type. Hair and head share
// number 11 here, so a match in the wrong costume slot would show.
TEST_F(UtilItemTest, EquipmentByTypeAndSlot)
{
    GameRecord record;
    record.btWeapon1 = 7;
    record.btWeapon2 = 8;
    record.btThrow = 3;
    record.btCostume[4] = 11; // hair
    const StItemData first = MakeItem(1, 7, 0);
    const StItemData second = MakeItem(1, 8, 1);
    const StItemData grenade = MakeItem(1, 3, 5);
    const StItemData hair = MakeItem(1, 11, 7);
    const StItemData head = MakeItem(1, 11, 2);
    // Carries the same number as the first weapon, but type 9 has no equipment slot.
    const StItemData other = MakeItem(1, 7, 9);
    EXPECT_TRUE(UtilItem::CheckEquipItem(&first, record));
    EXPECT_TRUE(UtilItem::CheckEquipItem(&second, record));
    EXPECT_TRUE(UtilItem::CheckEquipItem(&grenade, record));
    EXPECT_TRUE(UtilItem::CheckEquipItem(&hair, record));
    EXPECT_FALSE(UtilItem::CheckEquipItem(&head, record));
    EXPECT_FALSE(UtilItem::CheckEquipItem(&other, record));
    EXPECT_FALSE(UtilItem::CheckEquipItem(nullptr, record));
}

// The thirteen words hold types 0 to 4 in words 0 to 4, types 6 and 7 in words 5 and 6, costumes
// numbered 65 to 128 five words further on, and grenades in word 12. For example, type 7 number 66
// goes to word 6 + 5 = 11, bit value 2.
TEST_F(UtilItemTest, ClanUnlockWords)
{
    GuildRecord guild;
    guild.uGuildNo = 9;
    const struct
    {
        std::int32_t number;
        std::uint8_t type;
        int word;
        std::uint64_t bit;
    } cases[] = {
        {2, 0, 0, 2}, {66, 0, 0, 2}, {5, 1, 1, 16}, {3, 2, 2, 4},   {3, 3, 3, 4},  {3, 4, 4, 4},
        {3, 6, 5, 4}, {3, 7, 6, 4},  {65, 2, 7, 1}, {66, 7, 11, 2}, {4, 5, 12, 8},
    };
    for (const auto& c : cases)
    {
        // A new record per case lets the loop demand that exactly one word changed. It needs a
        // clan number, since without one nothing is set.
        GuildRecord fresh(guild.uGuildNo);
        const StItemData item = MakeItem(1, c.number, c.type);
        UtilItem::SetUnlockedItem(&item, fresh);
        for (int w = 0; w < 13; ++w)
            EXPECT_EQ(fresh.ulUnlock[w], w == c.word ? c.bit : 0u) << c.number << " type " << int(c.type);
        EXPECT_TRUE(UtilItem::CheckAlreadyUnlockedItem(&item, fresh));
        // The outer guild record stays empty through the loop; the zero checks at the end rely on
        // that.
        EXPECT_FALSE(UtilItem::CheckAlreadyUnlockedItem(&item, guild));
    }
    // No clan, no costume word past 128, no other type: nothing is set.
    GuildRecord none;
    const StItemData knife = MakeItem(1, 2, 0);
    UtilItem::SetUnlockedItem(&knife, none);
    const StItemData far = MakeItem(1, 129, 2);
    const StItemData toy = MakeItem(1, 1, 51);
    UtilItem::SetUnlockedItem(&far, guild);
    UtilItem::SetUnlockedItem(&toy, guild);
    UtilItem::SetUnlockedItem(nullptr, guild);
    for (int w = 0; w < 13; ++w)
    {
        EXPECT_EQ(none.ulUnlock[w], 0u);
        EXPECT_EQ(guild.ulUnlock[w], 0u);
    }
}

TEST_F(UtilItemTest, PlayerClanInfoUnlocksAndReset)
{
    MyGuildInfor& mine = Data().stGuild;
    const StItemData rifle = MakeItem(1, 2, 0);
    // Weapon number 2 has bit value 2, so the unlock is present before the clan number is. This
    // shows the missing clan number alone causes the refusal.
    mine.ulUnlock[0] = 2;
    EXPECT_FALSE(UtilItem::CheckAlreadyUnlockedItem(&rifle, mine)); // no clan
    mine.uGuildNo = 4;
    EXPECT_TRUE(UtilItem::CheckAlreadyUnlockedItem(&rifle, mine));
    EXPECT_FALSE(UtilItem::CheckAlreadyUnlockedItem(nullptr, mine));
    // Every word is filled first, so a word the reset forgets would show up. The clan number must
    // survive the reset.
    for (auto& word : mine.ulUnlock)
        word = ~std::uint64_t{0};
    UtilItem::ResetUnlockedGuildItems(mine);
    EXPECT_EQ(mine.uGuildNo, 4u);
    for (auto word : mine.ulUnlock)
        EXPECT_EQ(word, 0u);
}

// The cost is price * (100 - percent) / 100 with the fraction dropped: 999 at 33 percent is
// 669.33, so 669, and 3 at 50 percent is 1.5, so 1.
TEST_F(UtilItemTest, GeneralSaleTruncatesTheDiscountedPrice)
{
    const struct
    {
        int price;
        int percent;
        int cost;
    } cases[] = {{1000, 15, 850}, {999, 33, 669}, {3, 50, 1}, {100, 0, 100}, {5, 100, 0}};
    for (const auto& c : cases)
    {
        // Drops the event of the previous case, so just one general sale with this case's
        // percentage is open.
        testsupport::DeleteManager(EventMgr::getInstance());
        OpenEvent(EVENT_GENERAL_SALE, c.percent);
        const StItemData item = Priced(0, 0, c.price);
        ASSERT_TRUE(UtilItem::CheckDiscountEventNormalItem(&item));
        // Exactly the cost suffices and one less does not, which pins the price from both sides.
        // In the free case the balance becomes -1 and still counts as short of 0.
        Data().iGold = c.cost;
        EXPECT_FALSE(UtilItem::CheckNeedCharge(&item, 1)) << c.price << " at " << c.percent;
        Data().iGold = c.cost - 1;
        EXPECT_TRUE(UtilItem::CheckNeedCharge(&item, 1)) << c.price << " at " << c.percent;
    }
}

// Sale kind 3 ties the discount to the item's own event number. The percentage comes from the
// item, so the event is opened with 0 and 999 still drops to 669.
TEST_F(UtilItemTest, ItemsOwnSaleEventUsesTheItemsDiscount)
{
    StItemData item = Priced(2, 1, 999);
    item.m_bySaleKind = 3;
    item.m_byEvent = 40;
    item.m_nDiscountPercent = 33;
    Data().iDia = 669;
    EXPECT_FALSE(UtilItem::CheckDiscountNormalItem(&item));
    EXPECT_TRUE(UtilItem::CheckNeedCharge(&item, 1)); // full price while its event is closed
    OpenEvent(40, 0);
    EXPECT_TRUE(UtilItem::CheckDiscountNormalItem(&item));
    EXPECT_FALSE(UtilItem::CheckNeedCharge(&item, 1));
    // The event is still open; changing the sale kind alone removes the discount.
    item.m_bySaleKind = 2;
    EXPECT_FALSE(UtilItem::CheckDiscountNormalItem(&item));
}

// The general sale takes weapons but not costumes, league-point grenades or clan items. Clan
// items, marked by attribute 1, need the guild sale instead.
TEST_F(UtilItemTest, WhichItemsTheSalesCover)
{
    OpenEvent(EVENT_GENERAL_SALE, 20);
    StItemData weapon = Priced(1, 1, 10);
    EXPECT_TRUE(UtilItem::CheckDiscountEventNormalItem(&weapon));
    StItemData costume = Priced(3, 1, 10);
    EXPECT_FALSE(UtilItem::CheckDiscountEventNormalItem(&costume));
    StItemData league = Priced(5, 4, 10);
    EXPECT_FALSE(UtilItem::CheckDiscountEventNormalItem(&league));
    StItemData clan = Priced(0, 0, 10);
    clan.m_byAttribute = 1;
    EXPECT_FALSE(UtilItem::CheckDiscountEventNormalItem(&clan));
    EXPECT_FALSE(UtilItem::CheckDiscountClanItem(&clan));
    OpenEvent(EVENT_GUILD_SALE, 0);
    EXPECT_TRUE(UtilItem::CheckDiscountClanItem(&clan));
    EXPECT_FALSE(UtilItem::CheckDiscountClanItem(&weapon));
    EXPECT_FALSE(UtilItem::CheckDiscountEventNormalItem(nullptr));
    EXPECT_FALSE(UtilItem::CheckDiscountClanItem(nullptr));
}

// With 20 percent off, a price of 100 falls to 80, the amount put in each balance. A covered
// currency can therefore pay, while currencies 3 and 4 still face the full 100 and fall short.
TEST_F(UtilItemTest, GeneralSaleCoversWeaponsPricedInGoldOrDiamonds)
{
    OpenEvent(EVENT_GENERAL_SALE, 20);
    const struct
    {
        std::uint8_t currency;
        bool discounted;
    } cases[] = {{0, true}, {1, true}, {3, false}, {4, false}, {5, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.currency));
        const StItemData weapon = Priced(0, c.currency, 100);
        EXPECT_EQ(UtilItem::CheckDiscountEventNormalItem(&weapon), c.discounted);
        Data().iGold = Data().iDia = Data().iThirdMoney = Data().iLeaguePointEarn = 80;
        EXPECT_EQ(UtilItem::CheckNeedCharge(&weapon, 1), c.currency != 5 && !c.discounted);
    }
}

TEST_F(UtilItemTest, ChargeByCurrencyAndGrenadeAmount)
{
    // The price is 0, so a charge can come solely from the amount: 3 grenades against 2 gold.
    StItemData grenade = Priced(5, 0, 0);
    Data().iGold = 2;
    EXPECT_TRUE(UtilItem::CheckNeedCharge(&grenade, 3)); // the amount counts, not the price
    EXPECT_FALSE(UtilItem::CheckNeedCharge(&grenade, 2));

    StItemData third = Priced(2, 3, 50);
    Data().iThirdMoney = 49;
    EXPECT_TRUE(UtilItem::CheckNeedCharge(&third, 1));
    Data().iThirdMoney = 50;
    EXPECT_FALSE(UtilItem::CheckNeedCharge(&third, 1));

    // The league balance is earned minus spent: 100 - 71 = 29 is too little for 30, and 100 - 70 =
    // 30 is just enough.
    StItemData league = Priced(2, 4, 30);
    Data().iLeaguePointEarn = 100;
    Data().iLeaguePointSpend = 71;
    EXPECT_TRUE(UtilItem::CheckNeedCharge(&league, 1));
    Data().iLeaguePointSpend = 70;
    EXPECT_FALSE(UtilItem::CheckNeedCharge(&league, 1));

    StItemData pass = Priced(2, 5, 1000000);
    EXPECT_FALSE(UtilItem::CheckNeedCharge(&pass, 1));
    EXPECT_FALSE(UtilItem::CheckNeedCharge(nullptr, 1));
}

// Builds a league-costume record. The braces zero the remaining fields, so the further limits are
// off unless a test sets them.
StLeagueCostumeData Costume(std::int32_t key, std::uint8_t row, std::uint8_t grade, std::uint8_t season = 0)
{
    StLeagueCostumeData c{};
    c.m_nItemKey = key;
    c.m_byMedalRow = row;
    c.m_byMedalGrade = grade;
    c.m_bySeason = season;
    return c;
}

// The medal bit of (row 1-12, grade 0-6) set in the account's star-league words.
void GiveMedal(MyClientData& data, int row, int grade)
{
    // Six rows of seven grades fill 42 bits of a word. Row 9 grade 4 is bit 7 * 2 + 4 = 18 of the
    // second word, and row 3 grade 4 is bit 18 of the first.
    data.ulStarLeagueMedal[row <= 6 ? 0 : 1] |= std::uint64_t{1} << (7 * ((row - 1) % 6) + grade);
}

// Row 0 means any row. A required grade of 4 or more is checked from grade 6 downwards, a lower
// one from grade 3 downwards, and the first medal found decides the result.
TEST_F(UtilItemTest, StarLeagueMedalRows)
{
    StLeagueCostumeData further = Costume(106, 0, 0);
    // Row and grade are both 0 here, so this one byte is what turns the record from unrestricted
    // into one that asks for a medal.
    further.m_abyFurtherLimits[6] = 1;
    itemtables::Fill<StLeagueCostumeData>({Costume(101, 2, 5), Costume(102, 2, 2), Costume(103, 0, 0),
                                           Costume(104, 0, 5), Costume(105, 9, 4), further,
                                           Costume(107, 2, 3)},
                                          &CItemRef::AllocItemLeagueCostumes);
    // Currency 4 matters: an item priced otherwise passes without looking at medals, as the gold
    // copy of costume 101 shows further down.
    auto item = [](std::int32_t key)
    {
        StItemData i = MakeItem(key, 1, 3);
        i.m_byCurrency = 4;
        return i;
    };
    const struct
    {
        std::int32_t key;
        // Pairs of row and grade handed to GiveMedal; an empty list means an account without
        // medals.
        std::vector<std::pair<int, int>> medals;
        bool result;
    } cases[] = {
        {101, {{2, 6}}, true},         // grade 6 of row 2 meets grade 5
        {101, {{2, 4}}, false},        // the highest examined medal decides: 4 < 5
        {101, {{2, 4}, {2, 5}}, true}, // 5 is examined before 4
        {101, {{3, 6}}, false},        // another row
        {102, {{2, 5}}, false},        // a low requirement looks only at grades 3-0
        {102, {{2, 3}}, true},
        {102, {{2, 1}, {2, 2}}, true},
        {102, {{2, 1}}, false},
        {103, {}, true},        // no requirement
        {104, {{11, 5}}, true}, // any row, grade 6 down to 5
        {104, {{11, 4}}, false},
        {105, {{9, 4}}, true},  // rows 7-12 use the second word
        {105, {{3, 4}}, false}, // row 3 lies at row 9's place in the first word
        {106, {{1, 0}}, true},  // a further byte sets a requirement of grade 0 in any row
        {106, {}, false},
        {107, {{2, 3}}, true},  // a requirement of grade 3 examines grades 3-0
        {107, {{2, 4}}, false}, // so a higher medal does not meet it
        {107, {{2, 2}}, false},
        {999, {}, false}, // no league-costume record
    };
    for (const auto& c : cases)
    {
        // Fresh data per case, because GiveMedal adds bits and medals of earlier cases would
        // otherwise stay set.
        MyClientData data;
        for (const auto& m : c.medals)
            GiveMedal(data, m.first, m.second);
        EXPECT_EQ(UtilItem::HaveStarLeagueMadal(item(c.key), data), c.result) << "costume " << c.key;
    }
    MyClientData none;
    StItemData gold = item(101);
    gold.m_byCurrency = 0;
    EXPECT_TRUE(UtilItem::HaveStarLeagueMadal(gold, none));
    EXPECT_FALSE(UtilItem::HaveStarLeagueMedalLimit(Costume(1, 0, 0)));
    EXPECT_TRUE(UtilItem::HaveStarLeagueMedalLimit(Costume(1, 0, 1)));
    EXPECT_TRUE(UtilItem::HaveStarLeagueMedalLimit(further));
}

// A type 3 costume with attribute 3 is shown when the season in its league-costume record equals
// the one asked for. Without the attribute or the record it is refused.
TEST_F(UtilItemTest, SeasonRewardCostumesShowInTheirSeason)
{
    itemtables::Fill<StLeagueCostumeData>({Costume(201, 0, 0, 3)}, &CItemRef::AllocItemLeagueCostumes);
    StItemData reward = MakeItem(201, 5, 3);
    reward.m_byAttribute = 3;
    EXPECT_TRUE(UtilItem::CanBeShowLeagueMatchSeasonRewardCostume(reward, 3));
    EXPECT_FALSE(UtilItem::CanBeShowLeagueMatchSeasonRewardCostume(reward, 4));
    StItemData plain = reward;
    plain.m_byAttribute = 0;
    EXPECT_FALSE(UtilItem::CanBeShowLeagueMatchSeasonRewardCostume(plain, 3));
    StItemData unlisted = MakeItem(202, 5, 3);
    unlisted.m_byAttribute = 3;
    EXPECT_FALSE(UtilItem::CanBeShowLeagueMatchSeasonRewardCostume(unlisted, 3));
    // Type 5 is not a costume, so the season rule does not apply: it is shown for season 9
    // although no record exists for key 203.
    EXPECT_TRUE(UtilItem::CanBeShowLeagueMatchSeasonRewardCostume(MakeItem(203, 1, 5), 9));
}

// Info type 6 reads the icon from the item table and type 11 from the etc table. The index is the
// table key, so the hat is found by 31 and not by its number 4.
TEST_F(UtilItemTest, IconsFromTheItemAndEtcTables)
{
    StItemData hat = MakeItem(31, 4, 6);
    itemtables::SetText(hat.m_szIconTexture, "icons_costume.png");
    hat.m_anIconRect[0] = 10;
    hat.m_anIconRect[1] = 20;
    hat.m_anIconRect[2] = 64;
    hat.m_anIconRect[3] = 48;
    itemtables::FillItems({hat});
    Table_Item_Etc kit{};
    kit.m_nKey = 7;
    itemtables::SetText(kit.m_szIconTexture, "icons_etc.png");
    kit.m_anIconRect[2] = 32;
    kit.m_anIconRect[3] = 32;
    itemtables::Fill<Table_Item_Etc>({kit}, &CItemRef::AllocItemEtc);

    ITEM::ItemInfo info;
    info.btType = 6;
    info.iIndex = 31;
    EXPECT_EQ(UtilItem::GetItemFileName(info), "icons_costume.png");
    EXPECT_EQ(UtilItem::GetItemSpriteRect(info), pf::Rect2(10, 20, 64, 48));
    EXPECT_FLOAT_EQ(UtilItem::GetItemSpriteScale(info), 1.0f);
    info.btType = 11;
    info.iIndex = 7;
    EXPECT_EQ(UtilItem::GetItemFileName(info), "icons_etc.png");
    EXPECT_EQ(UtilItem::GetItemSpriteRect(info), pf::Rect2(0, 0, 32, 32));
    EXPECT_FLOAT_EQ(UtilItem::GetItemSpriteScale(info), 0.7f);
    // Checked before the bad lookups, so it proves that the valid ones above raised no warning.
    EXPECT_FALSE(pf::SysLog::Get().Contains("[!!WAR!!]"));

    for (ITEM::ItemInfo bad : {ITEM::ItemInfo{0, 9, 7}, ITEM::ItemInfo{0, 3, 99}})
    {
        // Cleared for each bad info, so the two expected lines belong to this pass: its file-name
        // and rectangle lookups.
        pf::SysLog::Get().Clear();
        EXPECT_EQ(UtilItem::GetItemFileName(bad), "");
        EXPECT_EQ(UtilItem::GetItemSpriteRect(bad), pf::Rect2::ZERO);
        EXPECT_EQ(pf::SysLog::Get().Lines(pf::LogPriority::Warn, "UtilItem"),
                  (std::vector<std::string>(2, "[!!WAR!!]Invalid item information type!!!!!")));
    }
}

TEST_F(UtilItemTest, ItemSpriteOfInfoType15IsNoneWithoutALogLine)
{
    pf::SceneNode* parent = pf::SceneNode::create();
    ITEM::ItemInfo info;
    info.btType = 15;
    // Removes anything logged earlier, since the test demands a completely empty log after the
    // call.
    pf::SysLog::Get().Clear();
    EXPECT_EQ(UtilItem::GenerateItemSprite(parent, info), nullptr);
    EXPECT_TRUE(pf::SysLog::Get().All().empty());
    EXPECT_TRUE(parent->getChildren().empty());
}

// The sprite becomes a child of the given parent, is anchored at its middle and placed 30 units
// above the centre of the visible area. Its 0.7 scale is that of etc icons.
TEST_F(UtilItemTest, ItemSpriteSitsAboveTheMiddleOfTheScreen)
{
    pf::test::Rig rig;
    Table_Item_Etc kit{};
    kit.m_nKey = 7;
    itemtables::SetText(kit.m_szIconTexture, "icons_etc.png");
    kit.m_anIconRect[0] = 64;
    kit.m_anIconRect[2] = 32;
    kit.m_anIconRect[3] = 16;
    itemtables::Fill<Table_Item_Etc>({kit}, &CItemRef::AllocItemEtc);
    pf::SceneNode* parent = pf::SceneNode::create();
    ITEM::ItemInfo info;
    info.btType = 11;
    info.iIndex = 7;
    pf::ImageNode* sprite = UtilItem::GenerateItemSprite(parent, info);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), parent);
    EXPECT_EQ(sprite->getTextureRect(), pf::Rect2(64, 0, 32, 16));
    const pf::Extent2 visible = rig.Stage().getVisibleSize();
    EXPECT_EQ(sprite->getPosition(), (pf::Float2{visible.width * 0.5f, visible.height * 0.5f + 30.0f}));
    EXPECT_EQ(sprite->getAnchorPoint(), (pf::Float2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 0.7f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 0.7f);
    // Releases the tables while the rig still exists. The rig is a local object and is gone by the
    // time TearDown runs its own Release.
    ReferenceManager::Item.Release();
}

// Two ways to fail give the same result, a null pointer and an untouched parent: a known item
// whose texture is missing, and an index without a record.
TEST_F(UtilItemTest, ItemSpriteThatCannotBeMadeLogsItsFileAndRectangle)
{
    pf::test::Rig rig;
    StItemData hat = MakeItem(31, 4, 6);
    itemtables::SetText(hat.m_szIconTexture, "gone.png");
    hat.m_anIconRect[2] = 64;
    hat.m_anIconRect[3] = 48;
    itemtables::FillItems({hat});
    pf::AssetRules::Get().MarkMissing("gone.png");
    pf::SceneNode* parent = pf::SceneNode::create();
    ITEM::ItemInfo info;
    info.btType = 6;
    info.iIndex = 31;
    EXPECT_EQ(UtilItem::GenerateItemSprite(parent, info), nullptr);
    info.iIndex = 404; // no record: no file name at all
    EXPECT_EQ(UtilItem::GenerateItemSprite(parent, info), nullptr);
    // Floats print with six decimals. The second line has an empty file name and a zero rectangle
    // because the lookup found no record.
    EXPECT_EQ(pf::SysLog::Get().Lines(pf::LogPriority::Error, "UtilItem"),
              (std::vector<std::string>{
                  "[!!ERR!!]Generate item sprite failed : gone.png, 0.000000, 0.000000, 64.000000, 48.000000",
                  "[!!ERR!!]Generate item sprite failed : , 0.000000, 0.000000, 0.000000, 0.000000"}));
    EXPECT_TRUE(parent->getChildren().empty());
    ReferenceManager::Item.Release();
}

// A toy is owned when the bit given by its second field is set in the byte: 3 means 0x08, and 0xF7
// has every bit except that one.
TEST_F(UtilItemTest, TownToysAndKnives)
{
    itemtables::Fill<stItemTownToy>({stItemTownToy{501, 3, 0, 0}, stItemTownToy{502, 9, 0, 0}},
                                    &CItemRef::AllocItemToy);
    EXPECT_TRUE(UtilItem::HaveToy(501, 0x08));
    EXPECT_FALSE(UtilItem::HaveToy(501, 0xF7));
    EXPECT_FALSE(UtilItem::HaveToy(502, 0xFF)); // no bit 9 in a byte
    EXPECT_FALSE(UtilItem::HaveToy(503, 0xFF));
    // The typed null selects the pointer overload; the calls above pass a toy key.
    EXPECT_FALSE(UtilItem::HaveToy(static_cast<const stItemTownToy*>(nullptr), 0xFF));
    // Both items are type 0, so the number alone separates them: 8 needs the knife animation and 9
    // does not.
    const StItemData knife = MakeItem(1, 8, 0);
    const StItemData rifle = MakeItem(1, 9, 0);
    EXPECT_TRUE(UtilItem::NeedKnifeAnimation(&knife));
    EXPECT_FALSE(UtilItem::NeedKnifeAnimation(&rifle));
    EXPECT_FALSE(UtilItem::NeedKnifeAnimation(nullptr));
}

// Pairs are (number, type) and go to the record whose btChar is the given hero, here index 4 for
// hero 5.
TEST_F(UtilItemTest, GetItemAddsEveryPairToTheHerosInventory)
{
    itemtables::FillItems({MakeItem(11, 70, 0), MakeItem(12, 5, 1), MakeItem(13, 3, 2)});
    GameRecord& record = Data().stRecord[4];
    record.btChar = 5;
    UtilItem::GetItem(5, {{70, 0}, {5, 1}, {3, 2}, {99, 0}});
    // Exact equality also shows that 99 was skipped for want of a table entry: its bit, 98 % 64 =
    // 34, would fall in this same word.
    EXPECT_EQ(record.ulWeapon1[1], UtilItem::GetItemBit(70));
    EXPECT_EQ(record.ulWeapon2, UtilItem::GetItemBit(5));
    EXPECT_EQ(record.ulCostume[0][0], UtilItem::GetItemBit(3));
}

} // namespace
