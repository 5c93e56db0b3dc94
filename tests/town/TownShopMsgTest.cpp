// The answers to the town's purchases as the game server sends them through the title's receiver:
// nickname changes, items and communication items, heroes, gold, boosters and clan gold bought
// with diamonds, record resets, class-package rewards and the clan's unlocked equipment.
#include "town/TownRewardFixture.h"

#include "support/PacketWriter.h"

#include "App/CommonFunc.h"
#include "Cloud/GUIData.h"
#include "Reference/ReferenceManager.h"
#include "Social/Communication.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Shop/UIEquipShop.h"
#include "UI/Social/UIPopupCommunicationBox.h"
#include "UtilFunction/UtilItem.h"
#include "UtilFunction/UtilLanguage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using testsupport::PacketWriter;

// Feeds the town hand-built server answers and checks what they do to the account, the windows and
// the loading overlay. PacketWriter lays out the bytes, opcode first, and Receive delivers them,
// optionally with a number of bytes cut off the end. Spy windows write their calls as text into
// one shared log, which the cases read through Calls, Has and CallCount; it has to be cleared
// before a step whose calls are to be judged alone. Many cases raise the overlay first to see
// whether the answer closes it, and compare two Snapshot results to show that nothing was granted
// or spent.
class SpyEquipShop : public UIEquipShop
{
public:
    void RefreshUserWallet() const override { Rec("Equip.RefreshUserWallet"); }
    void RefreshReqClanInfo() override { Rec("Equip.RefreshReqClanInfo"); }
    // Shown without its item cells, which these tests do not build.
    void Show(bool refresh) override { IUserInterface::Show(refresh); }
    // Records the arguments in order, with the flag as a number, and applies nothing:
    // "Equip.Bought(2,0,3,6,1)" is hero 2, type 0, number 3, count 6, flag true. The account
    // therefore stays as the message handler left it.
    void OnBuyItemRecvedFromServer(std::uint8_t hero, std::uint8_t type, std::uint8_t number,
                                   std::uint8_t count, bool flag) override
    {
        Rec("Equip.Bought(" + Str(hero) + "," + Str(type) + "," + Str(number) + "," + Str(count) + "," +
            Str(flag) + ")");
    }
};

// Stands in for the communication box and replaces just its refresh. The item case creates it
// itself and hangs it on the town under kTownTag.
class SpyCommunicationBox : public UIPopupCommunicationBox
{
public:
    void RefreshItem() override { Rec("Box.RefreshItem"); }
};

StItemData Item(int key, int number, std::uint8_t type, std::uint8_t currency, int price)
{
    // The braces zero every field that is not set below, so a row carries no leftover values.
    StItemData item{};
    item.m_nKey = key;
    item.m_nItemNumber = number;
    item.m_byItemType = type;
    item.m_byCurrency = currency;
    item.m_nPrice = price;
    return item;
}

// The item table of these tests: a primary weapon for gold, an emoticon for diamonds, a costume
// for stars and one in the event currency.
const StItemData kItems[] = {
    Item(11, 3, 0, 0, 100),
    Item(21, 5, 101, 1, 7),
    Item(31, 2, 2, 4, 9),
    Item(41, 4, 1, 3, 1),
};
// The first row of kItems, and it must stay in step with it. Most messages name an item by type
// and number, but step 3 of the class package sends the key.
constexpr int kWeaponKey = 11, kWeaponNumber = 3;

// Gives each case an account that owns heroes 2 and 3, a four-row item table, no communication
// items and an empty call log.
class TownShopMsgTest : public TownRewardFixture
{
public:
    void SetUp() override
    {
        Put<SpyEquipShop>(Tag::UIEquipShop);
        TownRewardFixture::SetUp();
        // The table is sized for all rows before InsertItem fills them by index.
        ReferenceManager::Item.AllocItem(sizeof(StItemData), std::size(kItems), sizeof(kItems));
        for (std::size_t i = 0; i < std::size(kItems); ++i)
            ReferenceManager::Item.InsertItem(static_cast<int>(i), kItems[i]);
        // The owned emoticons and motions live in a singleton, so they would carry over from one
        // case to the next. TearDown drops them for the same reason.
        Communication::Release();
        // Heroes 2 and 3 are owned.
        for (unsigned char hero : {2, 3})
        {
            Account().stRecord[hero - 1].btChar = hero;
            Account().stRecord[hero - 1].bBuy = 1;
        }
        // Kept by hand in step with the two records above; the hero cases expect 3 after a new
        // hero and 2 after a refused one.
        Account().btCharCount = 2;
        // Last, so that calls logged during the set-up do not break the cases that expect an empty
        // log.
        Calls().clear();
    }
    void TearDown() override
    {
        Communication::Release();
        TownRewardFixture::TearDown();
    }

    SpyAlertWindow* AlertWindow() { return UI<SpyAlertWindow>(Tag::UIAlert); }
    bool Has(const std::string& call) const { return CallCount(call) > 0; }
    // Every record and wallet field these messages may touch, to see that a message changed nothing.
    static std::vector<std::uint64_t> Snapshot()
    {
        const MyClientData& a = Account();
        // The order matters: the item case overwrites index 4, the last item number, in its
        // expected values. The hero count and btChar are not in the list, so the hero cases check
        // those separately.
        std::vector<std::uint64_t> v = {
            static_cast<std::uint64_t>(a.iDiaSpend), static_cast<std::uint64_t>(a.iGoldSpend),
            static_cast<std::uint64_t>(a.iDiaEarn), static_cast<std::uint64_t>(a.iGoldEarn),
            static_cast<std::uint64_t>(a.iLastItemNumber)};
        for (const GameRecord& r : a.stRecord)
        {
            v.insert(v.end(), {r.ulWeapon1[0], r.ulWeapon1[1], r.ulWeapon2});
            for (const auto& group : r.ulCostume)
                v.insert(v.end(), std::begin(group), std::end(group));
        }
        for (const auto& sets : a.ulCPackageReward)
            v.insert(v.end(), std::begin(sets), std::end(sets));
        // Goes one past the heroes on both sides, 0 and 29, so that an item stored for a hero that
        // does not exist would show up too.
        for (unsigned char hero = 0; hero <= 29; ++hero)
            for (unsigned char type : {100, 101, 102})
                v.push_back(Communication::GetInstance()->GetUserCommunicationBits(hero, type));
        return v;
    }
};

// ---- Nickname (3) ----

TEST_F(TownShopMsgTest, ARefusedNicknameShowsTheAlertAndKeepsTheName)
{
    std::strcpy(Account().szNickname, "Before");
    // Result 0 is the refusal. The third byte is 1 here, yet btFreeNicknameChange stays 0, so a
    // refused answer does not store it.
    Receive(PacketWriter().U8(3).U8(0).U8(1));
    EXPECT_EQ(AlertText(), Text(71));
    EXPECT_STREQ(Account().szNickname, "Before");
    EXPECT_EQ(Account().btFreeNicknameChange, 0);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(TownShopMsgTest, AChangedNicknameGoesToTheAccountThePartyAndTheWindows)
{
    // Starts at 1 so that the drop to 0 after the change can be seen.
    Account().btFreeNicknameChange = 1;
    // Thirty-seven bytes without a terminator: the last is dropped.
    Receive(PacketWriter().U8(3).U8(1).U8(0).FixedText(std::string(37, 'n'), 37));
    EXPECT_EQ(std::string(Account().szNickname), std::string(36, 'n'));
    EXPECT_EQ(std::string(Account().stParty[0].szNickname), std::string(36, 'n'));
    EXPECT_EQ(Account().btFreeNicknameChange, 0);
    const std::vector<std::string> expected = {
        "Cash.UseNickNameMoney", "Profile.SetNickName(" + std::string(36, 'n') + ")",
        "Cash.RefreshFreeNickLabel", "Cash.RefreshMoney", "Alert.SetInfo(" + Text(528) + ",OK,no icon)"};
    // Other calls may come in between and are filtered out. What remains must match in order and
    // number, so a repeated refresh from the list would fail as well.
    std::vector<std::string> seen;
    for (const std::string& call : Calls())
        if (std::find(expected.begin(), expected.end(), call) != expected.end())
            seen.push_back(call);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(EffectsPlayed("popup01.ogg"), 1);
}

// ---- Items (24) ----

TEST_F(TownShopMsgTest, AnObtainedItemGoesIntoTheInventoryOrTheCommunicationItems)
{
    auto* box = UIFactory::CreateUI<SpyCommunicationBox>();
    ASSERT_NE(box, nullptr);
    town->addChild(box, 0, UIPopupCommunicationBox::kTownTag);
    // The balance is the base plus what was earned minus what was spent, so the emoticon's price
    // of 7 leaves 43 further down.
    Account().iDiaBase = 50;

    // Equipment while the equipment shop is closed: into the inventory, whatever the success flag.
    town->ShowLoadingPopup();
    // After the opcode come the result, hero, type, number and count. Hero 2 lands in stRecord[1],
    // since records are indexed by hero minus one.
    Receive(PacketWriter().U8(24).U8(0).U8(2).U8(0).U8(kWeaponNumber).U8(0));
    EXPECT_FALSE(Loading());
    EXPECT_EQ(Account().stRecord[1].ulWeapon1[0], UtilItem::GetItemBit(kWeaponNumber));
    // With result 0 the last item number is not stored, and the weapon's price of 100 gold is not
    // charged on this path.
    EXPECT_EQ(Account().iLastItemNumber, 0);
    EXPECT_EQ(Account().iGoldSpend, 0);

    // An emoticon: owned, paid in its currency, and the box shows it.
    Receive(PacketWriter().U8(24).U8(1).U8(2).U8(101).U8(5).U8(0));
    EXPECT_EQ(Account().iLastItemNumber, 5);
    // Communication items use bit number minus one: emoticon 5 is bit 4, and motion 9 below is bit
    // 8.
    EXPECT_EQ(Communication::GetInstance()->GetUserCommunicationBits(2, 101), std::uint64_t{1} << 4);
    EXPECT_EQ(Account().iDiaSpend, 7);
    EXPECT_EQ(Account().iDia, 43);
    EXPECT_EQ(CallCount("Box.RefreshItem"), 1);

    // A motion the table does not know: owned, nothing to pay.
    Receive(PacketWriter().U8(24).U8(1).U8(2).U8(102).U8(9).U8(0));
    EXPECT_EQ(Communication::GetInstance()->GetUserCommunicationBits(2, 102), std::uint64_t{1} << 8);
    EXPECT_EQ(Account().iDiaSpend, 7);
    EXPECT_EQ(Account().iGoldSpend, 0);

    // Another type: only the last item number.
    auto expected = Snapshot();
    Receive(PacketWriter().U8(24).U8(1).U8(2).U8(50).U8(5).U8(0));
    expected[4] = 5; // the last item number
    EXPECT_EQ(Snapshot(), expected);
    EXPECT_TRUE(town->errors.empty());
}

TEST_F(TownShopMsgTest, EquipmentWhileTheEquipmentShopIsOpenIsTheShopsToApply)
{
    // A real Show is needed, because the handler's choice between inventory and shop depends on
    // whether the shop is displayed.
    UI<SpyEquipShop>(Tag::UIEquipShop)->Show(false);
    ASSERT_TRUE(mediator->IsDisplayed(Tag::UIEquipShop));
    Receive(PacketWriter().U8(24).U8(1).U8(2).U8(0).U8(kWeaponNumber).U8(6));
    EXPECT_TRUE(Has("Equip.Bought(2,0,3,6,1)"));
    // The handler passes equipment to the open shop and leaves the inventory alone. The spy
    // applies nothing, so the weapon bits stay 0, while the last item number is still set by the
    // handler.
    EXPECT_EQ(Account().stRecord[1].ulWeapon1[0], 0u);
    EXPECT_EQ(Account().iLastItemNumber, kWeaponNumber);
}

TEST_F(TownShopMsgTest, AnItemForAHeroOutsideTheHeroesChangesAndSpendsNothing)
{
    // Both edges and a far value, each with equipment and with an emoticon, as the two types are
    // stored in different places. Hero 0 would index the records at -1.
    for (const std::uint8_t hero : {std::uint8_t{0}, std::uint8_t{29}, std::uint8_t{200}})
        for (const std::uint8_t type : {std::uint8_t{0}, std::uint8_t{101}})
        {
            SCOPED_TRACE("hero " + std::to_string(hero) + " type " + std::to_string(type));
            const auto before = Snapshot();
            // Cleared in every round, so the warning found below belongs to this hero and type.
            rig.Log().Clear();
            town->ShowLoadingPopup();
            Receive(PacketWriter().U8(24).U8(1).U8(hero).U8(type).U8(type == 0 ? kWeaponNumber : 5).U8(0));
            EXPECT_EQ(Snapshot(), before);
            EXPECT_FALSE(Loading());
            EXPECT_FALSE(rig.Log().Lines(pf::LogPriority::Warn, "TownScene").empty());
        }
}

// ---- Not enough currency (26) ----

TEST_F(TownShopMsgTest, TooLittleCurrencyOffersTheShopTabOfTheItemsCurrency)
{
    struct Case
    {
        std::string name;
        std::uint8_t result, type, number;
        std::string alert;
        int tab; // -1: the alert's button opens nothing
    };
    // The item is looked up by type and number to find its currency. Type 101 number 5 costs
    // diamonds and leads to tab 1; type 0 number 3 costs gold and leads to tab 2. Stars get a
    // plain OK alert, and the last three cases show nothing.
    const Case cases[] = {
        {"diamonds", 0, 101, 5, "Alert.SetInfo(" + Text(229) + ",BUY,no icon)", 1},
        {"gold", 0, 0, 3, "Alert.SetInfo(" + Text(231) + ",BUY,no icon)", 2},
        {"stars", 0, 2, 2, "Alert.SetInfo(" + Text(333) + ",OK,icon)", -1},
        {"event currency", 0, 1, 4, "", -1},
        {"unknown item", 0, 0, 60, "", -1},
        {"result 1", 1, 101, 5, "", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Closes what the previous case opened, or its alert would still count as displayed here.
        mediator->Hide(Tag::UIAlert);
        mediator->Hide(Tag::UICashShop);
        town->ShowLoadingPopup();
        Calls().clear();
        Receive(PacketWriter().U8(26).U8(c.result).U8(c.type).U8(c.number));
        EXPECT_FALSE(Loading());
        if (c.alert.empty())
        {
            EXPECT_TRUE(Calls().empty());
            continue;
        }
        EXPECT_EQ(Calls().front(), c.alert);
        EXPECT_TRUE(mediator->IsDisplayed(Tag::UIAlert));
        Calls().clear();
        // Runs the button's action by hand. The log was emptied just before, so what it holds
        // afterwards comes from the button and not from showing the alert.
        if (AlertWindow()->last.funcCallback)
            AlertWindow()->last.funcCallback();
        if (c.tab < 0)
            EXPECT_TRUE(Calls().empty());
        else
            EXPECT_TRUE(Has("Cash.ShowSelectedTabList(" + std::to_string(c.tab) + ")"));
    }
}

// ---- Heroes (28) ----

TEST_F(TownShopMsgTest, ABoughtHeroGetsItsFirstRecordOrOnlyItsRank)
{
    // Never owned: a fresh record and one more hero.
    town->ShowLoadingPopup();
    // Result, hero and a four-byte rank. Hero 5 uses stRecord[4], which is empty at this point.
    Receive(PacketWriter().U8(28).U8(1).U8(5).U32(77));
    const GameRecord& fresh = Account().stRecord[4];
    EXPECT_EQ(fresh.btChar, 5);
    EXPECT_EQ(fresh.bBuy, 1);
    EXPECT_EQ(fresh.btWeapon1, 1);
    EXPECT_EQ(fresh.btWeapon2, 2);
    // The starting weapons are both equipped and owned, with weapon n at bit n minus one: weapon 1
    // gives 1 and weapon 2 gives 2.
    EXPECT_EQ(fresh.ulWeapon1[0], 1u);
    EXPECT_EQ(fresh.ulWeapon1[1], 0u);
    EXPECT_EQ(fresh.ulWeapon2, 2u);
    EXPECT_EQ(fresh.btThrow, 1);
    EXPECT_EQ(fresh.uCharRank, 77u);
    EXPECT_EQ(Account().btCharCount, 3);
    EXPECT_FALSE(Loading());
    EXPECT_FALSE(Has("HeroShop.OnPurchasedHero(5)"));

    // Owned already: the rank only. With the hero shop open it hears of it and selects the hero.
    Account().stRecord[2].ulWeapon1[0] = 0xF0;
    UI<SpyHeroShop>(Tag::UILobbyHeroShop)->Show(false);
    // Building a fresh record again would replace the 0xF0 with 1 and raise the count to 4, so
    // both values prove that an owned hero keeps its record.
    Receive(PacketWriter().U8(28).U8(1).U8(3).U32(12));
    EXPECT_EQ(Account().stRecord[2].ulWeapon1[0], 0xF0u);
    EXPECT_EQ(Account().stRecord[2].uCharRank, 12u);
    EXPECT_EQ(Account().btCharCount, 3);
    EXPECT_TRUE(Has("HeroShop.OnPurchasedHero(3)"));
    EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), 3);
}

TEST_F(TownShopMsgTest, AHeroNotBoughtOrOutsideTheHeroesChangesNoRecord)
{
    const auto before = Snapshot();
    town->ShowLoadingPopup();
    Receive(PacketWriter().U8(28).U8(0).U8(5).U32(1));
    EXPECT_FALSE(Loading());
    for (const std::uint8_t hero : {std::uint8_t{0}, std::uint8_t{29}})
    {
        town->ShowLoadingPopup();
        Receive(PacketWriter().U8(28).U8(1).U8(hero).U32(1));
        // The purchase was answered, though with no hero it sells.
        EXPECT_FALSE(Loading());
    }
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Account().btCharCount, 2);
    EXPECT_EQ(Account().stRecord[4].btChar, 0);
}

TEST_F(TownShopMsgTest, ACutHeroPurchaseGrantsNothingAndClosesTheOverlay)
{
    // Seven bytes in all. Dropping 6, 5, 4 or 1 leaves 1, 2, 3 or 6 of them; in the last case the
    // hero is known but its rank is incomplete, and still nothing may be granted.
    const PacketWriter whole = PacketWriter().U8(28).U8(1).U8(5).U32(77);
    const auto before = Snapshot();
    // Cut after the opcode, the result, the hero and inside the rank (bytes dropped).
    for (const std::size_t drop : {std::size_t{6}, std::size_t{5}, std::size_t{4}, std::size_t{1}})
    {
        SCOPED_TRACE(drop);
        town->ShowLoadingPopup();
        Receive(whole, drop);
        EXPECT_FALSE(Loading());
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(Account().stRecord[4].btChar, 0);
        EXPECT_EQ(Account().btCharCount, 2);
    }
}

// ---- Gold, boosters and clan gold for diamonds (74, 84, 212) ----

TEST_F(TownShopMsgTest, GoldBoughtWithDiamondsStoresBothTotalsAndShowsTheGain)
{
    Account().iDiaBase = 100;
    Account().iGoldEarn = 100;
    Account().iGoldSpend = 40;
    // Must agree with 100 earned minus 40 spent, because the gain shown is measured from this old
    // balance.
    Account().iGold = 60;
    // The two numbers are new totals, not amounts to add. Earned gold becomes 500, so the balance
    // is 500 - 40 = 460 and the gain 460 - 60 = 400. Diamonds go to 100 - 30 = 70.
    Receive(PacketWriter().U8(74).U8(2).I32(30).I32(500));
    EXPECT_EQ(Account().iDiaSpend, 30);
    EXPECT_EQ(Account().iDia, 70);
    EXPECT_EQ(Account().iGold, 460);
    EXPECT_TRUE(Has("Cash.RefreshMoney"));
    EXPECT_TRUE(Has("HeroShop.RefreshUserWallet"));
    EXPECT_TRUE(Has("Reward.SetRewardImageNormal(8,400)"));
}

TEST_F(TownShopMsgTest, ABoosterReportsItsGainInDaysOrElseInHours)
{
    struct Case
    {
        std::string name;
        std::uint8_t kind;
        std::uint16_t before[3], after[3];
        std::string notice;
    };
    // The first word counts days and the second hours. In the first case the days rise from 2 to
    // 4, so the gain is 2 although the hours fall. In the second the days stay at 3, so the hours
    // count: 10 - 4 = 6.
    const Case cases[] = {
        {"experience by days", 1, {2, 5, 0}, {4, 1, 30}, "Reward.SetRewardImageNormal(13,2)"},
        {"gold by hours", 3, {3, 4, 0}, {3, 10, 0}, "Reward.SetRewardImageNormal(15,6)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Account() = MyClientData{};
        Account().iDiaBase = 20;
        // Kinds 1 and 2 go to the experience booster, the others used here to the gold booster;
        // the sweep below sends kind 4.
        unsigned short* booster = c.kind <= 2 ? Account().usExpBooster : Account().usGoldBooster;
        std::copy(std::begin(c.before), std::end(c.before), booster);
        Calls().clear();
        Receive(PacketWriter().U8(84).U8(c.kind).I32(5).U16(c.after[0]).U16(c.after[1]).U16(c.after[2]));
        EXPECT_EQ(std::vector<unsigned short>(booster, booster + 3),
                  std::vector<unsigned short>(std::begin(c.after), std::end(c.after)));
        EXPECT_EQ(Account().iDia, 15);
        EXPECT_TRUE(Has(c.notice));
        EXPECT_TRUE(Has("Cash.RefreshMoney"));
    }
}

TEST_F(TownShopMsgTest, ClanGoldBoughtWithDiamondsShowsTheClanGoldGained)
{
    Account().iDiaBase = 100;
    Account().iGuildMoneyBase = 10;
    Account().iGuildMoneySpend = 5;
    Account().iGuildMoney = 5;
    // The last number replaces the clan gold base: 310 - 5 = 305 is the new balance, and 305 - 5 =
    // 300 is the gain shown.
    Receive(PacketWriter().U8(212).U8(1).I32(60).I32(310));
    EXPECT_EQ(Account().iDia, 40);
    EXPECT_EQ(Account().iGuildMoney, 305);
    EXPECT_TRUE(Has("Reward.SetRewardImageNormal(19,300)"));
}

TEST_F(TownShopMsgTest, ShortWalletAnswersKeepTheTotalsThatArrived)
{
    // Starts from 100 diamonds and nothing spent, so that a cut message shows exactly which totals
    // it stored.
    const auto reset = [](towntest::TownDispatchFixture&)
    {
        Account() = MyClientData{};
        Account().iDiaBase = 100;
        Account().iDia = 100;
    };
    const std::vector<towntest::SweepCase> cases = {
        {"gold", PacketWriter().U8(74).U8(0).I32(30).I32(500).Bytes(), reset,
         [](towntest::TownDispatchFixture&, std::size_t cut)
         {
             // The opcode, one byte and the diamond total make 6 bytes, and the gold total ends at
             // 10. The first total is kept as soon as it is complete, even if the second never
             // arrives.
             EXPECT_EQ(Account().iDiaSpend, cut >= 6 ? 30 : 0);
             EXPECT_EQ(Account().iGoldEarn, cut == 10 ? 500 : 0);
             // The balance is worked out after both totals are in, so between 6 and 9 bytes it
             // still reads 100 although the spending is already stored.
             EXPECT_EQ(Account().iDia, cut == 10 ? 70 : 100);
         }},
        {"clan gold", PacketWriter().U8(212).U8(0).I32(30).I32(500).Bytes(), reset,
         [](towntest::TownDispatchFixture&, std::size_t cut)
         {
             EXPECT_EQ(Account().iDiaSpend, cut >= 6 ? 30 : 0);
             EXPECT_EQ(Account().iGuildMoney, cut == 10 ? 500 : 0);
         }},
        {"booster", PacketWriter().U8(84).U8(4).I32(30).U16(1).U16(2).U16(3).Bytes(), reset,
         [](towntest::TownDispatchFixture&, std::size_t cut)
         {
             EXPECT_EQ(Account().iDiaSpend, cut >= 6 ? 30 : 0);
             // The three booster words are taken as a set. After 8 bytes the first word has
             // arrived whole, yet the booster stays 0 until all 12 are there.
             EXPECT_EQ(Account().usGoldBooster[0], cut == 12 ? 1 : 0);
         }},
    };
    for (const auto& c : cases)
        RunSweep(c);
}

// ---- Record reset (122) ----

TEST_F(TownShopMsgTest, ARecordResetClearsTheHerosCountsAndPaysTheUtilityPrice)
{
    StBinaryFileHeader header;
    header.m_nRecordSize = sizeof(StShopDiaData);
    header.m_nRecordCount = 2;
    header.m_nDataSize = 2 * sizeof(StShopDiaData);
    ASSERT_NE(ReferenceManager::ShopTable.AllocShopDiaData(header), nullptr);
    for (int id : {1, 2})
    {
        StShopDiaData product{};
        product.m_nID = id;
        product.m_byShopCategory = SHOP_CATEGORY_UTIL;
        // The prices differ so that the 40 paid below shows the second utility product to be the
        // one charged.
        product.m_nPrice = id == 1 ? 10 : 40;
        product.m_byShown = 1;
        product.m_nSortOrder = id;
        ReferenceManager::ShopTable.InsertShopDiaData(id - 1, product);
    }
    ReferenceManager::ShopTable.SortShopDiaOriginalData();
    Account().iDiaBase = 100;
    GameRecord& record = Account().stRecord[2];
    record.uStatistic[0] = 5;
    record.uStatistic[1] = 6;
    record.uStatistic[2] = 7;
    record.uStatistic[3] = 8;

    town->ShowLoadingPopup();
    Receive(PacketWriter().U8(122).U8(1).U8(3));
    // The first three counts are cleared; the fourth, 8, must survive.
    EXPECT_EQ(record.uStatistic[0] + record.uStatistic[1] + record.uStatistic[2], 0u);
    EXPECT_EQ(record.uStatistic[3], 8u);
    EXPECT_EQ(Account().iDiaSpend, 40);
    EXPECT_EQ(Account().iDia, 60);
    EXPECT_TRUE(Has("HeroShop.RefreshUserWallet"));
    EXPECT_FALSE(Loading());

    // Outside the heroes: the popup stays and nothing is paid; another step only closes it.
    town->ShowLoadingPopup();
    // Unlike a hero purchase with an invalid hero, this answer leaves the overlay up, so the next
    // message has something to close.
    Receive(PacketWriter().U8(122).U8(1).U8(0));
    EXPECT_TRUE(Loading());
    EXPECT_EQ(Account().iDiaSpend, 40);
    // This step carries no hero byte and just ends the wait.
    Receive(PacketWriter().U8(122).U8(2));
    EXPECT_FALSE(Loading());
}

// ---- Class packages (146) ----

TEST_F(TownShopMsgTest, ClassPackageRewardsGoToTheHeroAndTheWindow)
{
    // Step 2 sends the hero, the two reward words and one item as type, number and count. Hero 3
    // is index 2 both in the reward getter and in the records, and the window receives the item's
    // three bytes.
    Receive(PacketWriter().U8(146).U8(2).U8(3).U64(0x11).U64(0x22).U8(0).U8(kWeaponNumber).U8(1));
    EXPECT_EQ(Common::ClassPackage::GetGetCPackageRewardForEachChar(0, 2), 0x11u);
    EXPECT_EQ(Common::ClassPackage::GetGetCPackageRewardForEachChar(1, 2), 0x22u);
    EXPECT_EQ(Account().stRecord[2].ulWeapon1[0], UtilItem::GetItemBit(kWeaponNumber));
    EXPECT_TRUE(Has("Package.Reward(0,3,1)"));

    Account().stRecord[1].ulWeapon1[0] = 0;
    // Step 3 names the item by its table key. Key 11 is looked up and sets the bit of item number
    // 3, the same bit that step 2 set for the other hero.
    Receive(PacketWriter().U8(146).U8(3).U8(2).I32(kWeaponKey));
    EXPECT_EQ(Account().stRecord[1].ulWeapon1[0], UtilItem::GetItemBit(kWeaponNumber));
    EXPECT_TRUE(Has("Package.Costume(2,11)"));

    // Step 4 carries the reward words and money in place of an item. Currency 1 is diamonds here,
    // so the 25 is added to the diamonds earned.
    Receive(PacketWriter().U8(146).U8(4).U8(2).U64(0x33).U64(0x44).U8(1).I32(25));
    EXPECT_EQ(Common::ClassPackage::GetGetCPackageRewardForEachChar(0, 1), 0x33u);
    EXPECT_EQ(Account().iDiaEarn, 25);
    EXPECT_TRUE(Has("Package.Money(1,25)"));
}

TEST_F(TownShopMsgTest, ClassPackageRewardsForAHeroOutsideTheHeroesChangeNothing)
{
    for (const std::uint8_t hero : {std::uint8_t{0}, std::uint8_t{29}})
    {
        SCOPED_TRACE("hero " + std::to_string(hero));
        const auto before = Snapshot();
        Calls().clear();
        // The same three steps as in the case above, complete and well formed, so the hero number
        // is the sole reason for them to be ignored.
        Receive(PacketWriter().U8(146).U8(2).U8(hero).U64(0x11).U64(0x22).U8(0).U8(kWeaponNumber).U8(1));
        Receive(PacketWriter().U8(146).U8(3).U8(hero).I32(kWeaponKey));
        Receive(PacketWriter().U8(146).U8(4).U8(hero).U64(0x33).U64(0x44).U8(1).I32(25));
        EXPECT_EQ(Snapshot(), before);
        EXPECT_TRUE(Calls().empty());
        EXPECT_TRUE(town->errors.empty());
    }
}

TEST_F(TownShopMsgTest, ClassPackageErrorsShowTheirCodeExceptCodeZero)
{
    town->ShowLoadingPopup();
    // Code 0 is passed over altogether: no alert, and the overlay stays for the next message to
    // close.
    Receive(PacketWriter().U8(146).U8(5).U8(0));
    EXPECT_TRUE(Loading());
    EXPECT_EQ(AlertText(), "");
    Receive(PacketWriter().U8(146).U8(5).U8(3));
    EXPECT_FALSE(Loading());
    // The text is looked up under 5000 plus the code sent, so code 3 gives 5003.
    EXPECT_EQ(AlertText(), UtilLanguage::GetErrorCodeString(5003));
}

// ---- Clan unlocks (235) ----

TEST_F(TownShopMsgTest, ClanUnlocksFillTheirWordsInTheMessagesOrder)
{
    // A clan number other than 0 is what makes the handler read the words at all; the last case
    // leaves it at 0.
    Account().stGuild.uGuildNo = 12;
    PacketWriter w;
    w.U8(235);
    for (std::uint64_t v = 1; v <= 9; ++v)
        w.U64(v);
    town->ShowLoadingPopup();
    Receive(w);
    const std::uint64_t* words = Account().stGuild.ulUnlock;
    const std::vector<std::uint64_t> got(words, words + 13);
    // The message does not follow the array. Words 1 to 3 go to indices 0 to 2, then 5 and 7 to 3
    // and 4, then 4, 6 and 8 to 7 to 9, and 9 to index 12. Indices 5, 6, 10 and 11 are not sent
    // and stay 0.
    EXPECT_EQ(got, (std::vector<std::uint64_t>{1, 2, 3, 5, 7, 0, 0, 4, 6, 8, 0, 0, 9}));
    EXPECT_TRUE(Has("Equip.RefreshReqClanInfo"));
    EXPECT_FALSE(Loading());

    // Cut anywhere inside the words: the unlocks stay as they were, the shop hears and the overlay
    // closes.
    for (const std::size_t drop : {std::size_t{1}, std::size_t{10}, std::size_t{72}})
    {
        // Of the 73 bytes, a drop of 1 cuts the last word, 10 cuts inside the eighth, and 72
        // leaves the opcode alone.
        SCOPED_TRACE(drop);
        Account().stGuild = MyGuildInfor{};
        // Set again after the reset, or the words would be skipped for want of a clan and the cut
        // would not be tested.
        Account().stGuild.uGuildNo = 12;
        Account().stGuild.ulUnlock[0] = 0xAB;
        Calls().clear();
        town->ShowLoadingPopup();
        Receive(w, drop);
        // The 0xAB was there before the message. Seven whole words arrive when 10 bytes are
        // dropped, but none may be stored unless all nine are there.
        EXPECT_EQ(Account().stGuild.ulUnlock[0], 0xABu);
        for (int word = 1; word < 13; ++word)
            EXPECT_EQ(Account().stGuild.ulUnlock[word], 0u) << word;
        EXPECT_TRUE(Has("Equip.RefreshReqClanInfo"));
        EXPECT_FALSE(Loading());
    }
}

TEST_F(TownShopMsgTest, ClanUnlocksWithoutAClanReadNothingButRefreshTheShop)
{
    town->ShowLoadingPopup();
    // The opcode alone is a complete message when there is no clan, so the missing words must not
    // count as a read error.
    Receive(PacketWriter().U8(235));
    EXPECT_TRUE(town->errors.empty());
    EXPECT_TRUE(Has("Equip.RefreshReqClanInfo"));
    EXPECT_FALSE(Loading());
    for (const std::uint64_t word : Account().stGuild.ulUnlock)
        EXPECT_EQ(word, 0u);
}

} // namespace
