/*
 * Tests the local player's account data: wallet, inventory bits, equipment, the offline account
 * and the stored settings. The functions in Common::MyClient work on one global MyClientData,
 * which the fixture resets before and after each test. Inventory tests first fill the item tables
 * and mark a hero's record as owned, because adding an item looks up both. Settings tests go
 * through pf::Prefs, with files written to a temporary directory. Expected values are worked out
 * by hand, with attention to the ends of the integer ranges.
 */
#include "Common/MyClientData.h"
#include "Cloud/GameData.h"
#include "Common/MyClient.h"
#include "Events/EventMgr.h"
#include "Reference/ReferenceManager.h"
#include "Social/Communication.h"

#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Prefs.h"
#include "pf/Stage.h"
#include "support/Managers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <limits>

#include <cstring>
#include <string>

namespace
{

// The visible size of the design space, as start-up leaves it for that screen.
void SetVisibleSize(float width, float height)
{
    // Frame and design size are equal, so the scale is 1 and a position in the design space is the
    // same number on the screen.
    pf::Stage::Get().setFrameSize({width, height});
    pf::Stage::Get().setDesignResolutionSize({width, height}, pf::ResolutionPolicy::ExactFit);
}

class MyClientDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Ok());
        // Files written by a test land in its own temporary directory, so no settings carry over
        // from a previous run.
        pf::Files::Get().SetWritableDir(m_dir.Path());
        SetVisibleSize(960.0f, 540.0f);
        *Common::GetMyClientData() = MyClientData{};
    }
    void TearDown() override
    {
        *Common::GetMyClientData() = MyClientData{};
        // The tutorial flag, item tables, communication box and event manager are all global and
        // live outside MyClientData, so resetting the data alone would leak them into the next
        // test.
        Cloud::GameData::SetIsTutorial(false);
        ReferenceManager::Item.Release();
        Communication::Release();
        testsupport::DeleteManager(EventMgr::getInstance());
    }

    static MyClientData& Data() { return *Common::GetMyClientData(); }

    // An item table of the given (key, number, type) rows and a grenade table of (number, per-item count).
    static void FillItems(std::initializer_list<std::array<int, 3>> items,
                          std::initializer_list<std::array<int, 2>> grenades = {})
    {
        // The table is sized before any insert, since InsertItem writes to an index of the
        // allocated table.
        ReferenceManager::Item.AllocItem(sizeof(StItemData), items.size(), items.size() * sizeof(StItemData));
        int i = 0;
        for (const auto& row : items)
        {
            StItemData rec{};
            rec.m_nKey = row[0];
            rec.m_nItemNumber = row[1];
            rec.m_byItemType = static_cast<std::uint8_t>(row[2]);
            ReferenceManager::Item.InsertItem(i++, rec);
        }
        // Without grenade rows the grenade table is not allocated at all.
        if (grenades.size() == 0)
            return;
        ReferenceManager::Item.AllocItemGrenade(sizeof(StGrenadeData), grenades.size(),
                                                grenades.size() * sizeof(StGrenadeData));
        // The index restarts because grenades have a table of their own; the record's type selects
        // the InsertItem overload.
        i = 0;
        for (const auto& row : grenades)
        {
            StGrenadeData rec{};
            rec.m_nGrenadeNumber = row[0];
            rec.m_byPerItemCount = static_cast<std::uint8_t>(row[1]);
            ReferenceManager::Item.InsertItem(i++, rec);
        }
    }

    // Hero n lives at index n - 1, so hero 3 is stRecord[2]. Writing the hero number into btChar
    // is what makes the record count as owned; a zero there means an empty record, and adding
    // items to it is refused.
    static GameRecord& OwnedRecord(unsigned char hero)
    {
        GameRecord& record = Data().stRecord[hero - 1];
        record.btChar = hero;
        return record;
    }

    // Declared before m_runtime, so the directory is created first and removed last, after the
    // runtime is gone.
    testsupport::TempDir m_dir{"myclient"};
    testsupport::FreshRuntime m_runtime;
};

// Wallet.

TEST_F(MyClientDataTest, WalletArithmeticByCurrencyType)
{
    using namespace Common::MyClient;
    AddMoney(0, 300);
    SpendMoney(0, 100);
    // 300 earned less 100 spent leaves 200. The earned and spent totals are kept apart from the
    // balance and both only grow here.
    EXPECT_EQ(Data().iGold, 200);
    EXPECT_EQ(Data().iGoldEarn, 300);
    EXPECT_EQ(Data().iGoldSpend, 100);

    // The diamond balance starts from a base that is neither earned nor spent: 50 + 20 - 5 = 65.
    // The base is set directly, and the next AddMoney picks it up.
    Data().iDiaBase = 50;
    AddMoney(1, 20);
    SpendMoney(1, 5);
    EXPECT_EQ(Data().iDia, 65);
    EXPECT_EQ(Data().iDiaEarn, 20);
    EXPECT_EQ(Data().iDiaSpend, 5);

    AddMoney(3, 40);
    SpendMoney(3, 15);
    EXPECT_EQ(Data().iThirdMoney, 25);

    AddMoney(4, 9);
    SpendMoney(4, 4);
    EXPECT_EQ(Data().iLeaguePointEarn, 9);
    EXPECT_EQ(Data().iLeaguePointSpend, 4);

    const MyClientData before = Data();
    // Neither type 2 on adding nor type 5 on spending touches the wallet. The comparison covers 13
    // consecutive ints starting at iDia, so it depends on the wallet fields staying together in
    // that order in MyClientData.
    AddMoney(2, 1000);
    SpendMoney(5, 1000);
    EXPECT_EQ(std::memcmp(&before.iDia, &Data().iDia, sizeof(int) * 13), 0);
}

TEST_F(MyClientDataTest, UpdateMoneyRecomputesTheBalances)
{
    Data().iDiaBase = 10;
    Data().iDiaEarn = 5;
    Data().iDiaSpend = 3;
    Data().iGoldEarn = 100;
    Data().iGoldSpend = 30;
    Data().iGuildMoneyBase = 7;
    Data().iGuildMoneyEarn = 8;
    Data().iGuildMoneySpend = 9;
    Common::MyClient::UpdateMoney();
    // Base + earned - spent: 10 + 5 - 3 = 12 for diamonds and 7 + 8 - 9 = 6 for guild money. Gold
    // has no base here, so 100 - 30 = 70.
    EXPECT_EQ(Data().iDia, 12);
    EXPECT_EQ(Data().iGold, 70);
    EXPECT_EQ(Data().iGuildMoney, 6);
}

// The server's numbers may be anything: balances stop at the ends of the range, never wrap.
TEST_F(MyClientDataTest, BalancesStopAtTheEndsOfTheRange)
{
    using namespace Common::MyClient;
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Twice 1179010630 is 2358021260, above the int maximum of 2147483647, so the sum must be cut
    // to kMax. Guild money goes five below kMin, and gold subtracts kMin from kMax, which would
    // also overflow; here one is held at each end.
    Data().iDiaBase = 1179010630;
    Data().iDiaEarn = 1179010630;
    Data().iGuildMoneyBase = kMin;
    Data().iGuildMoneySpend = 5;
    Data().iGoldEarn = kMax;
    Data().iGoldSpend = kMin;
    UpdateMoney();
    EXPECT_EQ(Data().iDia, kMax);
    EXPECT_EQ(Data().iGuildMoney, kMin);
    EXPECT_EQ(Data().iGold, kMax);

    Data() = MyClientData();
    // The second call would overflow the earned total itself, so that total has to saturate as
    // well as the balance.
    AddMoney(0, kMax);
    AddMoney(0, kMax);
    EXPECT_EQ(Data().iGoldEarn, kMax);
    EXPECT_EQ(Data().iGold, kMax);
    SpendMoney(1, kMax);
    SpendMoney(1, kMax);
    EXPECT_EQ(Data().iDiaSpend, kMax);
    // The spent total stops at kMax and the balance is computed from it, giving 0 - kMax, which is
    // one above kMin.
    EXPECT_EQ(Data().iDia, -kMax);
    SpendMoney(3, kMax);
    SpendMoney(3, kMax);
    // The third currency is reduced directly by each call, so two steps of kMax pass the lower end
    // and stop at kMin, unlike the diamonds above.
    EXPECT_EQ(Data().iThirdMoney, kMin);
    AddMoney(4, kMax);
    AddMoney(4, 1);
    EXPECT_EQ(Data().iLeaguePointEarn, kMax);
}

// Inventory.

struct BitCase
{
    // One inventory case: an item's type and number, and the word and bit expected to be set.
    // Numbers start at 1, so the bit is (number - 1) % 64. For type 0, word picks one of two
    // 64-bit words; for type 1 it is unused, as there is a single word.
    int type;
    int number;
    int word; // costume: group * 5 + slot
    int bit;
};

// Inherits the data fixture too, so each parameter runs with a reset account and its own item
// table.
class InventoryBitTest : public MyClientDataTest, public ::testing::WithParamInterface<BitCase>
{
};

TEST_P(InventoryBitTest, SetsTheBitOfTheNumberInItsWord)
{
    const BitCase c = GetParam();
    FillItems({{1, c.number, c.type}});
    GameRecord& record = OwnedRecord(3);
    ASSERT_TRUE(Common::MyClient::AddItemToInventory(3, 1, 1));
    std::uint64_t word = 0;
    if (c.type == 0)
        word = record.ulWeapon1[c.word];
    else if (c.type == 1)
        word = record.ulWeapon2;
    else
        word = record.ulCostume[c.word / 5][c.word % 5];
    EXPECT_EQ(word, std::uint64_t{1} << c.bit);
}

// Costume types 2, 3, 4, 6 and 7 use slots 0 to 4; type 5 is the throwables. Type 6, number 130:
// 129 / 64 gives group 2, slot 3, so word 2 * 5 + 3 = 13 and bit 129 % 64 = 1. For type 0, number
// 200 lies past the second word: it stays in word 1 and its bit wraps to 199 % 64 = 7.
INSTANTIATE_TEST_SUITE_P(Numbers, InventoryBitTest,
                         ::testing::Values(BitCase{0, 1, 0, 0}, BitCase{0, 64, 0, 63}, BitCase{0, 65, 1, 0},
                                           BitCase{0, 128, 1, 63}, BitCase{0, 200, 1, 7},
                                           BitCase{1, 70, 0, 5}, BitCase{2, 3, 0, 2}, BitCase{3, 64, 1, 63},
                                           BitCase{4, 65, 7, 0}, BitCase{6, 130, 13, 1},
                                           BitCase{7, 256, 19, 63}),
                         [](const ::testing::TestParamInfo<BitCase>& info) {
                             // googletest needs unique names of letters, digits and underscores;
                             // type and number together are unique in this list.
                             return "Type" + std::to_string(info.param.type) + "_Number" +
                                    std::to_string(info.param.number);
                         });

TEST_F(MyClientDataTest, InventoryRefusesHeroesOutsideOneToTwentySevenAndEmptyRecords)
{
    FillItems({{1, 5, 0}});
    // Record 28 is marked as owned on purpose, so the refusal below can come only from the hero
    // range, not from an empty record.
    OwnedRecord(28);
    EXPECT_FALSE(Common::MyClient::AddItemToInventory(28, 1, 1));
    EXPECT_FALSE(Common::MyClient::AddItemToInventory(0, 1, 1));
    EXPECT_FALSE(Common::MyClient::AddItemToInventory(2, 1, 1)); // record 2 holds no hero
    OwnedRecord(2);
    EXPECT_FALSE(Common::MyClient::AddItemToInventory(2, 99, 1));   // no such key
    // With four arguments the item is found by number and type instead of by key; the last
    // argument is the count.
    EXPECT_FALSE(Common::MyClient::AddItemToInventory(2, 6, 0, 1)); // no such (number, type)
    EXPECT_TRUE(Common::MyClient::AddItemToInventory(2, 5, 0, 1));
    EXPECT_EQ(Data().stRecord[1].ulWeapon1[0], std::uint64_t{1} << 4);
    EXPECT_EQ(Data().stRecord[27].ulWeapon1[0], 0u);
}

TEST_F(MyClientDataTest, CostumeGroupAboveThreeIsRefused)
{
    // Number 257 is the first past the four groups of 64: 256 / 64 = 4, while the groups are 0 to
    // 3.
    FillItems({{1, 257, 3}});
    OwnedRecord(1);
    EXPECT_FALSE(Common::MyClient::AddItemToInventory(1, 1, 1));
}

TEST_F(MyClientDataTest, ThrowableCountersGrowByThePerItemCountUpTo999)
{
    // Items are looked up by key, then the grenade row by the item's number. Number 4 gives 3 per
    // item, number 3 has no grenade row, and number 12 has a row but no counter.
    FillItems({{1, 4, 5}, {2, 3, 5}, {3, 12, 5}}, {{4, 3}, {12, 1}});
    GameRecord& record = OwnedRecord(1);
    record.usThrowCount[3] = 990;
    EXPECT_TRUE(Common::MyClient::AddItemToInventory(1, 1, 5));
    // Number 4 uses counter index 3. Five items of 3 each would make 990 + 15 = 1005, which is cut
    // to 999; below, 10 + 2 * 3 = 16 fits.
    EXPECT_EQ(record.usThrowCount[3], 999);
    record.usThrowCount[3] = 10;
    EXPECT_TRUE(Common::MyClient::AddItemToInventory(1, 1, 2));
    EXPECT_EQ(record.usThrowCount[3], 16);
    // No grenade record: accepted without change.
    EXPECT_TRUE(Common::MyClient::AddItemToInventory(1, 2, 5));
    EXPECT_EQ(record.usThrowCount[2], 0);
    // A grenade number without a counter is ignored.
    const GameRecord before = record;
    EXPECT_TRUE(Common::MyClient::AddItemToInventory(1, 3, 5));
    EXPECT_EQ(std::memcmp(&before, &record, sizeof(GameRecord)), 0);
}

TEST_F(MyClientDataTest, CommunicationItemsGoToTheCommunicationBox)
{
    FillItems({{1, 3, 101}, {2, 65, 100}, {3, 2, 102}});
    OwnedRecord(6);
    EXPECT_TRUE(Common::MyClient::AddItemToInventory(6, 1, 1));
    EXPECT_TRUE(Common::MyClient::AddItemToInventory(6, 2, 1));
    EXPECT_TRUE(Common::MyClient::AddItemToInventory(6, 3, 1));
    Communication* box = Communication::GetInstance();
    EXPECT_EQ(box->GetUserCommunicationBits(6, 101), std::uint64_t{1} << 2);
    // Number 65 wraps to bit 64 % 64 = 0. The bits are kept by hero and type, so hero 5 has none
    // of hero 6's.
    EXPECT_EQ(box->GetUserCommunicationBits(6, 100), std::uint64_t{1} << 0);
    EXPECT_EQ(box->GetUserCommunicationBits(6, 102), std::uint64_t{1} << 1);
    EXPECT_EQ(box->GetUserCommunicationBits(5, 101), 0u);
}

TEST_F(MyClientDataTest, EquipItemByType)
{
    FillItems({{1, 9, 0}, {2, 4, 1}, {3, 2, 5}, {4, 11, 6}, {5, 77, 8}, {6, 12, 5}});
    GameRecord& record = OwnedRecord(4);
    using Common::MyClient::EquipItem;
    // EquipItem takes the item's key, and the record receives its number: key 1 gives weapon 9. A
    // count of 0 is fine for weapons and costumes, since it matters only for throwables.
    EquipItem(4, 1, 0);
    EquipItem(4, 2, 0);
    EquipItem(4, 4, 0);
    EXPECT_EQ(record.btWeapon1, 9);
    EXPECT_EQ(record.btWeapon2, 4);
    EXPECT_EQ(record.btCostume[3], 11);

    EquipItem(4, 3, 5);
    EXPECT_EQ(record.usThrowCount[1], 5);
    // A zero or negative count leaves a throwable's counter as it was, so it stays at 5.
    EquipItem(4, 3, 0);
    EquipItem(4, 3, -3);
    EXPECT_EQ(record.usThrowCount[1], 5);
    // Saturates instead of wrapping.
    EquipItem(4, 3, 70000);
    EXPECT_EQ(record.usThrowCount[1], 65535);

    // The byte comparison covers the whole record of hero 4, so a stray write to any field of it
    // by the calls below is caught.
    const GameRecord before = record;
    EquipItem(4, 5, 1);  // type 8
    EquipItem(4, 6, 1);  // throwable without a counter
    EquipItem(4, 99, 1); // unknown key
    EquipItem(0, 1, 1);  // no such hero
    EquipItem(29, 1, 1);
    EXPECT_EQ(std::memcmp(&before, &record, sizeof(GameRecord)), 0);
}

// The offline account and the fixed operations.

TEST_F(MyClientDataTest, OfflineAccountOwnsEveryWeaponOfHeroesOneToTwentySeven)
{
    Data().stRecord[27].btChar = 0;
    // Both costume words are preset to the same value, so the checks at the end show which groups
    // the call clears: group 0 does not keep its 5, group 2 does.
    Data().stRecord[0].ulCostume[2][0] = 5;
    Data().stRecord[0].ulCostume[0][1] = 5;
    Common::MyClient::initOfflineData();
    EXPECT_EQ(Data().uUserSeq, 1u);
    EXPECT_EQ(Data().btCurrentChar, 1);
    EXPECT_EQ(Data().btPlatform[1], 2);
    // The count is 28 although the loop below covers 27 heroes; the 28th record keeps btChar 0.
    EXPECT_EQ(Data().btCharCount, 28);
    for (int hero = 1; hero <= 27; ++hero)
    {
        const GameRecord& record = Data().stRecord[hero - 1];
        EXPECT_EQ(record.btChar, hero);
        EXPECT_EQ(record.bBuy, 1);
        EXPECT_EQ(record.btWeapon1, 1);
        EXPECT_EQ(record.btWeapon2, 2);
        EXPECT_EQ(record.ulWeapon1[0], ~std::uint64_t{0});
        EXPECT_EQ(record.ulWeapon1[1], ~std::uint64_t{0});
        EXPECT_EQ(record.ulWeapon2, ~std::uint64_t{0});
        EXPECT_EQ(record.btThrow, 1);
        // 65535 is the largest value a 16-bit counter can hold, above the 999 at which adding
        // items stops.
        EXPECT_EQ(record.usThrowCount[8], 65535);
    }
    EXPECT_EQ(Data().stRecord[0].ulCostume[0][1], 0u);
    EXPECT_EQ(Data().stRecord[0].ulCostume[2][0], 5u); // the later groups stay
    EXPECT_EQ(Data().stRecord[27].btChar, 0);
}

TEST_F(MyClientDataTest, ResetWeaponDataAndEncodeName)
{
    // Hero 28's record is changed first because this reset runs over the entire array, unlike the
    // offline setup, which leaves that record without a hero.
    Data().stRecord[27].btWeapon1 = 9;
    Common::MyClient::ResetWeaponData();
    for (const GameRecord& record : Data().stRecord)
    {
        EXPECT_EQ(record.btWeapon1, 1);
        EXPECT_EQ(record.btWeapon2, 2);
        EXPECT_EQ(record.btThrow, 1);
    }
    Common::MyClient::ResetEncodeName();
    EXPECT_STREQ(Data().szNickname, "tester");
}

TEST_F(MyClientDataTest, NewAccountForSevenDaysByTheServerClock)
{
    // The clock is frozen so that the account's age cannot change between setting the creation
    // time and asking. Server time is the wall clock plus the offset: 1700000000 + 100.
    pf::Clock::Get().SetFake(true);
    pf::Clock::Get().SetWallSeconds(1'700'000'000);
    EventMgr::getInstance()->SetServerTimeOffset(100);
    const std::int64_t server = 1'700'000'100;
    // 604800 is 7 * 86400 seconds. An account exactly that old still counts as new; one second
    // more ends it.
    Data().llCreateTime = server - 604800;
    EXPECT_TRUE(Common::MyClient::IsNewAccount());
    Data().llCreateTime = server - 604801;
    EXPECT_FALSE(Common::MyClient::IsNewAccount());
}

// Stored settings.

TEST_F(MyClientDataTest, LoadConfigDefaultsFromAnEmptyStore)
{
    // Nonzero values are put in first, so the zeros expected below prove that loading writes the
    // defaults rather than skipping absent keys.
    Data().btCountry = 9;
    Data().btRedDotGuide = 3;
    Common::MyClient::LoadConfig();
    EXPECT_FALSE(Data().bMusicOff);
    EXPECT_FALSE(Data().bEffectOff);
    EXPECT_FLOAT_EQ(Data().fCameraSpeed, 0.49f);
    for (float speed : Data().fCameraZoomSpeed)
        EXPECT_FLOAT_EQ(speed, 0.49f);
    EXPECT_TRUE(Data().bAutoFire);
    EXPECT_TRUE(Data().bAutoReload);
    EXPECT_TRUE(Data().bGuildInvite);
    EXPECT_TRUE(Data().bAimAssist);
    EXPECT_EQ(Data().iChatFilter, 0);
    EXPECT_EQ(Data().btCountry, 0);
    EXPECT_TRUE(Data().bPlayGuide);
    EXPECT_TRUE(Data().bPlayGuideBR);
    EXPECT_EQ(Data().btRedDotGuide, 0);
    EXPECT_FLOAT_EQ(Data().stShoot.fX, 780.0f); // the control layout is loaded too
    // Loading from an empty store must not write the defaults back to disk.
    EXPECT_EQ(pf::Prefs::Get().FlushCount(), 0);
}

TEST_F(MyClientDataTest, StoredSettingsSurviveTheFileUnderTheirKeys)
{
    pf::Prefs& prefs = pf::Prefs::Get();
    prefs.SetBool("SB", true);
    prefs.SetBool("SS", true);
    prefs.SetFloat("CS", 0.8f);
    // The zoom speeds have one key per index, CZS0 to CZS127. Only the two ends are stored, so
    // index 1 must fall back to 0.49 on its own.
    prefs.SetFloat("CZS0", 0.1f);
    prefs.SetFloat("CZS127", 0.7f);
    prefs.SetBool("AF", false);
    prefs.SetInt("Ctr", 82);
    prefs.SetBool("AR", false);
    prefs.SetBool("GI", false);
    prefs.SetInt("CHFT", 1);
    prefs.SetBool("AAS", false);
    prefs.SetBool("PG", false);
    prefs.SetBool("PBR", false);
    prefs.SetInt("BRD", 14);
    prefs.SetBool("KeyUser_SKILL_Setting", true);
    prefs.SetFloat("BTSKX", 640.0f);
    prefs.SetFloat("BTSKY", 120.0f);
    ASSERT_TRUE(prefs.Flush());
    // Flush writes the file and the reload replaces the values in memory, so what LoadConfig reads
    // has really been through the disk.
    prefs.ReloadFromDisk();

    Common::MyClient::LoadConfig();
    EXPECT_TRUE(Data().bMusicOff);
    EXPECT_TRUE(Data().bEffectOff);
    EXPECT_FLOAT_EQ(Data().fCameraSpeed, 0.8f);
    EXPECT_FLOAT_EQ(Data().fCameraZoomSpeed[0], 0.1f);
    EXPECT_FLOAT_EQ(Data().fCameraZoomSpeed[1], 0.49f);
    EXPECT_FLOAT_EQ(Data().fCameraZoomSpeed[127], 0.7f);
    EXPECT_FALSE(Data().bAutoFire);
    EXPECT_EQ(Data().btCountry, 82);
    EXPECT_FALSE(Data().bAutoReload);
    EXPECT_FALSE(Data().bGuildInvite);
    EXPECT_EQ(Data().iChatFilter, 1);
    EXPECT_FALSE(Data().bAimAssist);
    EXPECT_FALSE(Data().bPlayGuide);
    EXPECT_FALSE(Data().bPlayGuideBR);
    EXPECT_EQ(Data().btRedDotGuide, 14);
    EXPECT_FLOAT_EQ(Data().stSkill.fX, 640.0f);
    EXPECT_FLOAT_EQ(Data().stSkill.fY, 120.0f);
}

TEST_F(MyClientDataTest, TheTutorialConsumesBothHelps)
{
    // The stored true would normally show the guide; in the tutorial it is overridden and both
    // flags load as false.
    pf::Prefs::Get().SetBool("PG", true);
    Cloud::GameData::SetIsTutorial(true);
    Common::MyClient::LoadConfig();
    EXPECT_FALSE(Data().bPlayGuide);
    EXPECT_FALSE(Data().bPlayGuideBR);
    EXPECT_TRUE(pf::Prefs::Get().Has("PBR"));
    // The default passed is true, so a false result can only come from a stored value, which means
    // LoadConfig wrote it.
    EXPECT_FALSE(pf::Prefs::Get().GetBool("PBR", true));
}

} // namespace
