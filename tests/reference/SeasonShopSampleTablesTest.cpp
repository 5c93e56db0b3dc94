// The sample set of the pass, mission, drop, tile-map, unlock, gift, shop and chat-filter tables loads
// through the reference manager and is self-consistent.
#include "BuildSettings.h"
#include "DatLayoutChecks.h"
#include "Reference/DatLayoutRegistry.h"
#include "Reference/ReferenceManager.h"
#include "UI/Shop/EquipItemWidget.h"
#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Runtime.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{

// 2026-12-26 12:00 in UTC+9: inside the sample's season 12 (December and January).
constexpr std::int64_t kSampleNow = 1798210800 + 12 * 3600;

// Each test starts from a freshly loaded table set. The tables live in the static members of
// ReferenceManager, so whatever one test leaves loaded would be visible to the next one in the
// same process.
class SeasonShopSampleTablesTest : public ::testing::Test
{
protected:
    // The search root has to be added before Initialize, which loads the tables through it. A
    // failed ASSERT here makes gtest skip the test body, so the tests can take the tables as
    // loaded; TearDown still runs.
    void SetUp() override
    {
        pf::Runtime::ResetForTest();
        isSeasonSetting = false;
        pf::Files::Get().AddSearchRoot(std::string(BuildSettings::kBuildResourcesDir) + "/tables");
        ASSERT_TRUE(ReferenceManager::Initialize());
    }
    // Release alone does not empty everything: the chat filter stays loaded after it, as
    // ReleaseKeepsOnlyTheChatFilterAndTheHeroes checks. That is why Character and ChattingFilter
    // are released one by one here.
    void TearDown() override
    {
        ReferenceManager::Release();
        ReferenceManager::Character.Release();
        ReferenceManager::ChattingFilter.Release();
        isSeasonSetting = false;
        pf::Runtime::ResetForTest();
    }
};

TEST_F(SeasonShopSampleTablesTest, CurrentPassSeasonHasEveryTrack)
{
    PassRef& pass = ReferenceManager::Pass;
    ASSERT_TRUE(pass.IsLoad());
    // The season is chosen from the time passed in, not from the machine's clock, so the expected
    // 12 holds on whatever day the test runs.
    ASSERT_TRUE(pass.SettingCurrentSeason(kSampleNow));
    EXPECT_EQ(pass.GetCurrentSeason(), 12);
    EXPECT_EQ(pass.CheckEndTime(kSampleNow), 0);
    for (ePassType type : {PASS_TYPE_BASIC, PASS_TYPE_VIP, PASS_TYPE_HERO})
    {
        const StPassData* p = pass.GetCurrentSeasonData(type);
        ASSERT_NE(p, nullptr) << int(type);
        // The table counts pass kinds one above the enum value. The unary plus hands gtest a
        // promoted copy, so a byte field prints as a number and no reference to the record's field
        // is taken.
        EXPECT_EQ(+p->m_nPassKind, type + 1);
        // The count is checked before it serves as the loop's limit for m_astReward. Twenty steps
        // of 12 bytes come to 240 bytes, within the 280 of a pass.dat record.
        ASSERT_GT(+p->m_nRewardCount, 0);
        ASSERT_LE(+p->m_nRewardCount, 20);
        for (int j = 0; j < p->m_nRewardCount; ++j)
        {
            const StPassRewardData& step = p->m_astReward[j];
            const auto rewardType = static_cast<KVPassRewardType>(step.m_byRewardType);
            // For types up to 7 the reward type doubles as the item type, and the value is the
            // item's number within that type, so the pair has to find an item.
            if (rewardType <= 7)
            {
                EXPECT_NE(ReferenceManager::Item.GetItemByNumType(step.m_nRewardValue, step.m_byRewardType),
                          nullptr)
                    << int(type) << " step " << j;
            }
            // For money the value is an amount, so it only has to be above zero. A type that is
            // neither money nor 7 or below gets no check.
            if (PassRef::IsRewardMoney(rewardType))
            {
                EXPECT_GT(+step.m_nRewardValue, 0);
            }
        }
    }
    // This comes last because it replaces the season picked from the time: the same object now
    // answers 11 instead of 12.
    EXPECT_TRUE(pass.SetServerSeason(11));
    EXPECT_EQ(pass.GetCurrentSeason(), 11);
}

TEST_F(SeasonShopSampleTablesTest, EveryShopTabHasOffers)
{
    const CShopTableRef& shop = ReferenceManager::ShopTable;
    for (int k = 1; k <= 4; ++k)
        EXPECT_NE(shop.GetShopHeroPackageOriginalData(k), nullptr) << k;
    ASSERT_GT(shop.GetSortShopCashDataSize(), 1);
    ASSERT_NE(shop.GetShopCashData(0), nullptr);
    EXPECT_STREQ(shop.GetShopCashData(0)->m_szCode, "AD_DIA");
    for (ChargeIndex tab : {CHARGE_INDEX_GOLD, CHARGE_INDEX_BOOST, CHARGE_INDEX_CLAN_GOLD, CHARGE_INDEX_UTIL})
        EXPECT_NE(shop.GetShopDiaData(tab, 0), nullptr) << int(tab);
    // The loop above only records a null and goes on, so the pointer is asserted again before
    // m_szCode is read through it.
    ASSERT_NE(shop.GetShopDiaData(CHARGE_INDEX_GOLD, 0), nullptr);
    EXPECT_STREQ(shop.GetShopDiaData(CHARGE_INDEX_GOLD, 0)->m_szCode, "AD_GOLD");
    ASSERT_NE(shop.GetShopDiaData(CHARGE_INDEX_UTIL, 0), nullptr);
    EXPECT_STREQ(shop.GetShopDiaData(CHARGE_INDEX_UTIL, 0)->m_szCode, "NICK_CHANGE");
    ASSERT_NE(shop.GetShopDiaData(CHARGE_INDEX_UTIL, 1), nullptr);
    EXPECT_STREQ(shop.GetShopDiaData(CHARGE_INDEX_UTIL, 1)->m_szCode, "KD_RESET");
    EXPECT_EQ(shop.GetBoosterRewardType(0), "Exp +100%");
    ASSERT_GT(shop.GetSortShopPackageDataSize(), 1);
    EXPECT_EQ(CShopTableRef::GetShopPackageType(shop.GetShopPackageData(0)), 1);
    EXPECT_NE(shop.GetShopCashDataMostPopularProduct(), nullptr);
    EXPECT_NE(shop.GetShopCashDataBestProduct(), nullptr);
}

TEST_F(SeasonShopSampleTablesTest, DropPointsTilesUnlocksGiftsMissionsAndWords)
{
    const CItemDropRef& drop = ReferenceManager::ItemDrop;
    const MapDataRef& map = ReferenceManager::Map;
    ASSERT_TRUE(drop.IsLoad());
    ASSERT_TRUE(map.IsLoad());
    CItemDropRef::MapList mapPoints;
    EXPECT_GT(drop.GetItemFieldInfo_Map(mapPoints, 1, 1), 0);
    CItemDropRef::TileList tilePoints;
    EXPECT_GT(drop.GetItemFieldInfo_Tile(tilePoints, 1), 0);

    // Every jump target of the first battle-royale map names a zone that a tile carries.
    MapDataRef::TileList tiles;
    map.GetTileMapInfo(9, tiles);
    ASSERT_FALSE(tiles.empty());
    for (const Table_Tile_Map* t : tiles)
        for (std::uint8_t zone : {t->m_byJumpZone1, t->m_byJumpZone2})
            if (zone != 0)
            {
                // Zone 0 means no jump target and is skipped. Any other value must lead to a tile
                // of the same map, 9.
                EXPECT_NE(map.GetTableTileMapByZone(9, zone), nullptr) << +t->m_nID;
            }
    EXPECT_EQ(map.GetTileMapCount(18), 5);

    const UnlockModeRef& unlock = ReferenceManager::UnlockMode;
    ASSERT_GT(unlock.GetUnlockModeCount(), 0);
    // Steps are keyed from 1 up to the count without gaps: with a count of 3, keys 1, 2 and 3 must
    // all exist.
    for (int k = 1; k <= unlock.GetUnlockModeCount(); ++k)
    {
        const StUnlockModeData* step = unlock.GetUnlockModeData(k);
        ASSERT_NE(step, nullptr) << k;
        // Looking up by game count must give this step's own reward key, so two steps with the
        // same game count cannot carry different keys.
        EXPECT_EQ(unlock.GetRewardKey(step->m_byGameCount), static_cast<std::uint32_t>(step->m_nRewardKey));
        // A step at game count 0 needs no reward row, so only its key is compared.
        if (step->m_byGameCount == 0)
            continue;
        const StUnlockModeRewardData* reward = unlock.GetUnlockModeRewardData(step->m_byGameCount);
        ASSERT_NE(reward, nullptr) << k;
        // A reward row has four item slots, and an id of 0 marks an empty one.
        for (int i = 0; i < 4; ++i)
            if (reward->m_anItemID[i] != 0)
            {
                EXPECT_NE(ReferenceManager::Item.Items().GetData(reward->m_anItemID[i]), nullptr) << k;
            }
    }

    const EventRef& event = ReferenceManager::Event;
    EXPECT_GT(event.GetRandomBoxCount(), 0);
    for (const auto& day : event.GetDailyGiftTable().GetMap())
        EXPECT_NE(event.GetGiftData(day.second->m_nGiftID), nullptr) << day.first;

    EXPECT_TRUE(ReferenceManager::Mission.IsLoad());
    for (const auto& m : ReferenceManager::Mission.GetMissionData().GetMap())
    {
        EXPECT_GE(+m.second->m_byType, 1);
        EXPECT_LE(+m.second->m_byType, 6);
        EXPECT_LE(+m.second->m_byPeriod, 3);
    }

    const CChattingFilterRef& filter = ReferenceManager::ChattingFilter;
    ASSERT_GT(filter.GetFilterNum(), 0);
    // Filter ids start at 0, unlike the unlock steps, and run without gaps to one below the count.
    for (int id = 0; id < filter.GetFilterNum(); ++id)
        EXPECT_NE(filter.GetFilterData(id), nullptr) << id;
}

// Every league costume of the sample asks for a medal row and grade that have a picture.
TEST_F(SeasonShopSampleTablesTest, EveryLeagueCostumeMedalHasAPicture)
{
    std::vector<const StLeagueCostumeData*> costumes;
    ReferenceManager::Item.GetLeagueCostumeItems(costumes, [](const StLeagueCostumeData&) { return true; });
    ASSERT_FALSE(costumes.empty());
    // A missing picture shows up only as a warning, so the lines logged before the calls are
    // counted first. Warnings from loading then do not matter, and MedalRect's result can be
    // ignored.
    const std::size_t warnings = pf::SysLog::Get().Lines(pf::LogPriority::Warn, "EquipItemWidget").size();
    for (const StLeagueCostumeData* costume : costumes)
        EquipItemWidget::MedalRect(*costume);
    EXPECT_EQ(pf::SysLog::Get().Lines(pf::LogPriority::Warn, "EquipItemWidget").size(), warnings);
}

TEST_F(SeasonShopSampleTablesTest, ReleaseKeepsOnlyTheChatFilterAndTheHeroes)
{
    // TearDown calls Release again after this test, so Release must also work on a set that is
    // already released.
    ReferenceManager::Release();
    EXPECT_GT(ReferenceManager::ChattingFilter.GetFilterNum(), 0);
    EXPECT_FALSE(ReferenceManager::Pass.IsLoad());
    EXPECT_FALSE(ReferenceManager::Mission.IsLoad());
    EXPECT_FALSE(ReferenceManager::ItemDrop.IsLoad());
    EXPECT_FALSE(ReferenceManager::Map.IsLoad());
    EXPECT_EQ(ReferenceManager::UnlockMode.GetUnlockModeCount(), 0);
    EXPECT_EQ(ReferenceManager::Event.GetRandomBoxCount(), 0);
    EXPECT_EQ(ReferenceManager::ShopTable.GetShopHeroPackageOriginalDataSize(), 0);
    EXPECT_EQ(ReferenceManager::ShopTable.GetSortShopCashDataSize(), 0);
}

// Record sizes of these table files as the file format fixes them; datc and the loader take them from
// the same declarations.
TEST(SeasonShopLayoutTest, EveryTableFileHasItsRecordSize)
{
    // This test does not use the fixture: it checks declared layouts and needs no loaded tables.
    reftest::ExpectRecordSizes({
        {"itemfield_map.dat", 46},    {"itemfield_tile.dat", 48}, {"tile_map1.dat", 48},
        {"tile_map2.dat", 48},        {"tile_map3.dat", 48},      {"tile_map4.dat", 48},
        {"tile_map5.dat", 48},        {"tile_map6.dat", 48},      {"ChattingFilters.dat", 68},
        {"package_product.dat", 149}, {"Shop_Cash.dat", 163},     {"Shop_Dia.dat", 69},
        {"Shop_Package.dat", 195},    {"mission.dat", 16},        {"pass.dat", 280},
        {"UnlockModeReward.dat", 40}, {"UnlockMode.dat", 11},     {"Gift.dat", 16},
        {"DailyEventGift.dat", 8},
    });
    // A reward step is a record nested in the pass rows rather than a file, so it is looked up by
    // its type name.
    const DatLayoutInfo* step = DatLayoutRegistry::FindByName("StPassRewardData");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->fields.recordSize, 12u);
}

} // namespace
