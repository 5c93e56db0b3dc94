/*
 * Runs the shared ReferenceManager owners against a temporary folder and checks what loads, what
 * is left after a failure and what Release empties. One fixture writes the item owner's files from
 * typed records; the other builds a one-record file for each table from the registered layouts.
 * Initialize reports only the result of the owner loaded last, so the tests also look at table
 * counts or ask owners directly. Since the owners are static, state carries over between calls,
 * and chat words and heroes have to be released separately.
 */
#include "ReferenceFixture.h"

#include "Reference/DatLayoutRegistry.h"
#include "pf/Device.h"

#include <algorithm>
#include <filesystem>

using reftest::MakeItem;
using reftest::MakeWeapon;
using reftest::ReferenceTest;

namespace
{

class ReferenceManagerTest : public ReferenceTest
{
protected:
    void WriteAllItemFiles()
    {
        // Item 101, the AI entry and the weapon fit together: the AI entry names key 101, and the
        // weapon repeats number 1 and type 0. The tables that matter only by their count get a
        // single zeroed record.
        Write<StItemData>("item.dat", {MakeItem(101, 1, 0)});
        Write<stItemTownToy>("item_town_toy.dat", {stItemTownToy{1, 0, 7001, 40}});
        Write<StAIItemData>("ai_item.dat", {StAIItemData{101}});
        Write<StLeagueCostumeData>("league_costume.dat", {StLeagueCostumeData{}});
        Write<StWeaponData>("weapon.dat", {MakeWeapon(1, 1, 0, 20)});
        Write<StGrenadeData>("grenade.dat", {StGrenadeData{}});
        Write<Table_Item_Etc>("item_etc.dat", {Table_Item_Etc{}});
        Write<StNickNameData>("nickname.dat", {StNickNameData{}});
        Write<StItemOptionData>("option_info.dat", {StItemOptionData{}});
        Write<StGrenadeExtraData>("grenade_extra.dat", {StGrenadeExtraData{}});
        Write<StClassPackageRewardItemData>("ClassPackage.dat", {StClassPackageRewardItemData{}});
        Write<StBlendingInfo>("blending_info.dat", {StBlendingInfo{}});
        Write<StWeaponEffect>("weapon_effect.dat", {StWeaponEffect{}});
    }
};

TEST_F(ReferenceManagerTest, AnOwnerStopsAtItsFirstFailureAndTheManagerGoesOn)
{
    WriteAllItemFiles();
    // weapon.dat is fifth in the load order, so four tables are filled before the failure and the
    // eight after it are never reached.
    std::remove(m_dir.File("weapon.dat").c_str());
    Write<StBuffData>("buff.dat", {StBuffData{6, 8, 1.25f, 0}});
    // DailyBonusItem.dat is read before this file, so its absence must keep this table empty even
    // though the file itself is fine.
    Write<StDailyBonusData>("DailyBonus.dat", {StDailyBonusData{1, 1, 0}}); // its item file is missing
    StCharacterData hero{};
    hero.m_nHeroNumber = 3;
    hero.m_nMaxHP = 200;
    Write<StCharacterData>("character.dat", {hero});

    Write<StGiftData>("Gift.dat", {}); // the gift owner loads last and gives the result
    Write<StDailyEventGiftData>("DailyEventGift.dat", {});
    // True despite the failures in the item and daily-bonus owners, so this result must not be
    // taken to mean that every table was loaded.
    EXPECT_TRUE(ReferenceManager::Initialize()); // the last owner's result

    const CItemRef& item = ReferenceManager::Item;
    EXPECT_EQ(item.Items().GetDataCount(), 1);
    EXPECT_EQ(item.TownToys().GetDataCount(), 1);
    EXPECT_EQ(item.AIItems().GetDataCount(), 1);
    EXPECT_EQ(item.LeagueCostumes().GetDataCount(), 1);
    EXPECT_EQ(item.Weapons().GetDataCount(), 0);
    EXPECT_EQ(item.Grenades().GetDataCount(), 0); // after the failure: not loaded although present
    EXPECT_EQ(item.ItemEtcs().GetDataCount(), 0);
    EXPECT_EQ(item.WeaponEffects().GetDataCount(), 0);
    // The buff and hero owners load after the item owner failed, which shows that one owner's
    // failure doesn't stop the others.
    EXPECT_TRUE(ReferenceManager::Buff.IsLoad());
    EXPECT_EQ(ReferenceManager::DailyBonus.BonusItems().GetDataCount(), 0);
    EXPECT_EQ(ReferenceManager::DailyBonus.Days().GetDataCount(), 0); // second file not tried
    EXPECT_EQ(ReferenceManager::Character.GetMaxHP(3), 200);
}

TEST_F(ReferenceManagerTest, AFullSetLoadsAndReleaseLeavesOnlyTheHeroes)
{
    WriteAllItemFiles();
    StCharacterData hero{};
    hero.m_nHeroNumber = 1;
    hero.m_nPrice = 3000;
    Write<StCharacterData>("character.dat", {hero});
    Write<StGiftData>("Gift.dat", {}); // the gift owner loads last and gives the result
    Write<StDailyEventGiftData>("DailyEventGift.dat", {});
    EXPECT_TRUE(ReferenceManager::Initialize());
    // Asked directly because the manager's result says nothing about this owner. It returns true
    // only if none of the thirteen files failed.
    EXPECT_TRUE(ReferenceManager::Item.Initialize()); // every file of the item owner is there
    EXPECT_EQ(ReferenceManager::Item.WeaponEffects().GetDataCount(), 1);
    EXPECT_EQ(ReferenceManager::Character.GetPrice(1), 3000);

    ReferenceManager::Release();
    EXPECT_EQ(ReferenceManager::Item.Items().GetDataCount(), 0);
    EXPECT_EQ(ReferenceManager::Item.WeaponEffects().GetDataCount(), 0);
    // A lookup by number and type must find nothing either. An index left behind by Release would
    // still lead to records that are gone.
    EXPECT_EQ(ReferenceManager::Item.GetItemByNumType(1, 0), nullptr);
    EXPECT_EQ(ReferenceManager::Character.GetPrice(1), 3000);
}

// Without files the getters must still be callable and give a neutral answer: null, 0, a zero
// vector or empty text. Callers can then ask for data even when loading failed.
TEST_F(ReferenceManagerTest, NothingToLoadGivesNoneEverywhere)
{
    EXPECT_FALSE(ReferenceManager::Initialize());
    EXPECT_EQ(ReferenceManager::Item.GetItemByNumType(1, 0), nullptr);
    EXPECT_EQ(ReferenceManager::Item.GetWeaponByNumType(1, 0), nullptr);
    EXPECT_EQ(ReferenceManager::Item.GetItemCntByType(0), 0);
    EXPECT_TRUE(ReferenceManager::Item.GetWeaponShotPoint(101).IsZero());
    EXPECT_EQ(ReferenceManager::Item.RecursiveFindBaseWeaponSound(101), "");
    EXPECT_FALSE(ReferenceManager::Buff.IsLoad());
    EXPECT_EQ(ReferenceManager::Buff.GetfBuffDuration(6), 0.0f);
    EXPECT_EQ(ReferenceManager::Character.GetCharName(1), "");
    EXPECT_EQ(ReferenceManager::DailyBonus.Days().GetDataCount(), 0);
}

// Every file that start-up reads, by its name as it ships, in load order.
const char* const kAllTableFiles[] = {
    "item.dat",
    "item_town_toy.dat",
    "ai_item.dat",
    "league_costume.dat",
    "weapon.dat",
    "grenade.dat",
    "item_etc.dat",
    "nickname.dat",
    "option_info.dat",
    "grenade_extra.dat",
    "ClassPackage.dat",
    "blending_info.dat",
    "weapon_effect.dat",
    "itemfield_map.dat",
    "itemfield_tile.dat",
    "tile_map1.dat",
    "tile_map2.dat",
    "tile_map3.dat",
    "tile_map4.dat",
    "tile_map5.dat",
    "tile_map6.dat",
    "ChattingFilters.dat",
    "package_product.dat",
    "Shop_Cash.dat",
    "Shop_Dia.dat",
    "Shop_Package.dat",
    "mission.dat",
    "pass.dat",
    "UnlockModeReward.dat",
    "UnlockMode.dat",
    "buff.dat",
    "DailyBonusItem.dat",
    "DailyBonus.dat",
    "character.dat",
    "Gift.dat",
    "DailyEventGift.dat",
};

class FullTableSetTest : public ReferenceTest
{
protected:
    // One record with key 1 in every file, and the English language file.
    void WriteEveryFile()
    {
        for (const char* name : kAllTableFiles)
        {
            // The record size comes from the layout registry, so the loop needs no struct type. A
            // file name that isn't registered stops the helper here with that name in the message.
            const DatLayoutInfo* layout = DatLayoutRegistry::FindByFile(name);
            ASSERT_NE(layout, nullptr) << name;
            std::vector<std::uint8_t> record(layout->fields.recordSize, 0);
            // The key is a little-endian integer at the start of the record, so setting the first
            // byte to 1 gives key 1, and all other fields stay zero.
            record[0] = 1;
            testsupport::DatWriter w;
            w.AddBytes(record.data(), record.size());
            ASSERT_TRUE(w.WriteTo(m_dir.File(name))) << name;
        }
        ASSERT_TRUE(std::filesystem::create_directories(m_dir.File("language")));
        StLanguage text{};
        text.m_nID = 1;
        reftest::SetText(text.m_szText, "hello");
        testsupport::DatWriter lang;
        lang.Add(text);
        ASSERT_TRUE(lang.WriteTo(m_dir.File("language/language_en.dat")));
        // Language.Initialize takes no argument and goes by the device setting. Index 0 selects
        // language_en.dat, the only language file written here.
        pf::DeviceInfo::Get().SetLanguage(0);
    }
    void TearDown() override
    {
        // The manager's Release leaves the chat words loaded, so they are dropped here before the
        // base class clears the rest. Otherwise they would remain for later tests.
        ReferenceManager::ChattingFilter.Release();
        ReferenceTest::TearDown();
    }
};

TEST_F(FullTableSetTest, EveryOwnerLoadsItsFilesByTheirShippedNames)
{
    WriteEveryFile();
    // The manager's result is only the last owner's: ask each owner itself.
    EXPECT_TRUE(ReferenceManager::Item.Initialize());
    EXPECT_TRUE(ReferenceManager::ItemDrop.Initialize());
    EXPECT_TRUE(ReferenceManager::Map.Initialize());
    EXPECT_TRUE(ReferenceManager::Language.Initialize());
    EXPECT_TRUE(ReferenceManager::ChattingFilter.Initialize());
    EXPECT_TRUE(ReferenceManager::ShopTable.Initialize());
    EXPECT_TRUE(ReferenceManager::Mission.Initialize());
    EXPECT_TRUE(ReferenceManager::Pass.Initialize());
    EXPECT_TRUE(ReferenceManager::UnlockMode.Initialize());
    EXPECT_TRUE(ReferenceManager::Buff.Initialize());
    EXPECT_TRUE(ReferenceManager::DailyBonus.Initialize());
    EXPECT_TRUE(ReferenceManager::Character.Initialize());
    EXPECT_TRUE(ReferenceManager::Event.Initialize());
    // A true result alone wouldn't show which language file was read; the text does.
    EXPECT_STREQ(ReferenceManager::Language.GetString(1), "hello");
}

// Distinct-key counts of every table, in owner order; 1 for a loaded table of this fixture.
std::vector<int> TableCounts()
{
    // The item owner's thirteen tables must stay at the front in this order, because the release
    // test below sets exactly the first 13 expected entries to 0.
    const CItemRef& i = ReferenceManager::Item;
    const CShopTableRef& s = ReferenceManager::ShopTable;
    std::vector<int> counts = {i.Items().GetDataCount(),
                               i.TownToys().GetDataCount(),
                               i.AIItems().GetDataCount(),
                               i.LeagueCostumes().GetDataCount(),
                               i.Weapons().GetDataCount(),
                               i.Grenades().GetDataCount(),
                               i.ItemEtcs().GetDataCount(),
                               i.NickNames().GetDataCount(),
                               i.ItemOptions().GetDataCount(),
                               i.GrenadeExtras().GetDataCount(),
                               i.ClassPackages().GetDataCount(),
                               i.Blendings().GetDataCount(),
                               i.WeaponEffects().GetDataCount(),
                               ReferenceManager::ItemDrop.GetMapTable().GetDataCount(),
                               ReferenceManager::ItemDrop.GetTileTable().GetDataCount()};
    for (int index = 1; index <= 6; ++index)
    {
        const MapDataRef::TileTable* tiles = ReferenceManager::Map.GetTableDataByDataIndex(index);
        // A missing tile table counts as -1, which matches neither the 1 expected after loading
        // nor the 0 expected after Release, so it can't pass as an empty table.
        counts.push_back(tiles == nullptr ? -1 : tiles->GetDataCount());
    }
    // The language owner is checked through its text instead of a record count: 1 while "hello" is
    // found under id 1, and 0 once it is gone.
    counts.push_back(std::string(ReferenceManager::Language.GetString(1)) == "hello" ? 1 : 0);
    counts.push_back(s.GetShopHeroPackageOriginalDataSize());
    counts.push_back(s.GetShopCashOriginalDataSize());
    counts.push_back(s.GetShopDiaOriginalDataSize());
    counts.push_back(s.GetShopPackageOriginalDataSize());
    counts.push_back(ReferenceManager::Mission.GetMissionData().GetDataCount());
    counts.push_back(ReferenceManager::Pass.GetPassTable().GetDataCount());
    counts.push_back(ReferenceManager::UnlockMode.GetUnlockModeRewardTable().GetDataCount());
    counts.push_back(ReferenceManager::UnlockMode.GetUnlockModeTable().GetDataCount());
    // The buff owner is asked whether it is loaded, and the answer is turned into 1 or 0 to fit
    // the other entries.
    counts.push_back(ReferenceManager::Buff.IsLoad() ? 1 : 0);
    counts.push_back(ReferenceManager::DailyBonus.BonusItems().GetDataCount());
    counts.push_back(ReferenceManager::DailyBonus.Days().GetDataCount());
    counts.push_back(ReferenceManager::Event.GetGiftTable().GetDataCount());
    counts.push_back(ReferenceManager::Event.GetDailyGiftTable().GetDataCount());
    return counts;
}

TEST_F(FullTableSetTest, ReleaseEmptiesEveryTableButTheChatWordsAndTheHeroes)
{
    WriteEveryFile();
    ReferenceManager::Initialize();
    const std::vector<int> loaded = TableCounts();
    // The expected vector takes its length from the actual one, so a new table added to
    // TableCounts is covered here without a change.
    EXPECT_EQ(loaded, std::vector<int>(loaded.size(), 1));
    // Chat words and heroes aren't part of TableCounts. They are asserted as loaded first, since
    // finding them after Release would otherwise prove nothing.
    ASSERT_EQ(ReferenceManager::ChattingFilter.GetFilterNum(), 1);
    ASSERT_EQ(ReferenceManager::Character.Characters().GetDataCount(), 1);

    ReferenceManager::Release();
    const std::vector<int> released = TableCounts();
    EXPECT_EQ(released, std::vector<int>(released.size(), 0));
    // Emptied only by their owners' destructors at exit.
    EXPECT_EQ(ReferenceManager::ChattingFilter.GetFilterNum(), 1);
    EXPECT_EQ(ReferenceManager::Character.Characters().GetDataCount(), 1);

    // Everything is loaded again so that the release of a single owner starts from full tables;
    // the ones outside the item owner must then keep their count of 1.
    ReferenceManager::Initialize();
    ReferenceManager::Item.Release(); // the item owner alone empties all thirteen of its tables
    const std::vector<int> items = TableCounts();
    std::vector<int> itemsEmptied(items.size(), 1);
    // Entries 0 to 12 are the item tables and become 0, the rest stay 1. An item table added to
    // TableCounts needs this 13 raised as well.
    std::fill_n(itemsEmptied.begin(), 13, 0);
    EXPECT_EQ(items, itemsEmptied);
}

} // namespace
