// The cash shop as the player reaches it: its tabs and lists, the detail panel, the buy button
// with what it sends, the rewarded ads, and the server's answers through the town's receiver.
#include "CashShopFixture.h"

#include "Common/MyClient.h"
#include "Reference/CChattingFilterRef.h"
#include "Reference/ChattingFilterData.h"
#include "Social/CMobileStringFilter.h"
#include "UI/Foundation/NotifyUI.h"
#include "support/DatWriter.h"

#include <cstring>

#include "pf/Sound.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;
using TouchType = pf::Widget::TouchEventType;

// Uses the sample rows as they are, with the spies in place of the confirmation, name input and
// alert.
class CashShopTest : public CashShopFixture
{
};

// Expectations go through the language table by id, so they follow a change in the wording.
std::string Lang(int id)
{
    return ReferenceManager::Language.GetString(id);
}

// ---- Tabs and lists ----

TEST_F(CashShopTest, EachTabShowsItsListPanelTitleAndPrice)
{
    Diamonds(500);
    Open(CHARGE_INDEX_HERO_PACKAGE);
    struct Case
    {
        int tab;
        int list;
        const char* layout;
        const char* title;
        std::string price;
        bool diaIcon;
        bool clanGold;
    };
    // Position 0 is selected throughout, so the prices are those of the first entries: 30 for
    // EXP_24 and 20 for CLAN_S. The last row passes a tab number that does not exist and expects
    // the hero tab.
    const Case cases[] = {
        {0, 0, "HeroLayOut", "HEROPACK", "", false, false},
        {1, 1, "ItemLayOut", "DIAMOND PACK", "", false, false},
        {2, 2, "ItemLayOut", "GOLD PACK", "", false, false}, // position 0 is the ad entry
        {3, 3, "ItemLayOut", "BOOST PACK", "30", true, false},
        {4, 4, "ItemLayOut", "CLANGOLD PACK", "20", true, true},
        {5, 5, "ItemLayOut", "CARD PACK", UICashShop::kFreeNickText, false, false},
        {6, 6, "PackageLayOut", "PREMIUM PACK", "", false, false},
        {9, 0, "HeroLayOut", "HEROPACK", "", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("tab " + std::to_string(c.tab));
        shop->ShowSelectedTabList(static_cast<ChargeIndex>(c.tab));
        EXPECT_EQ(shop->GetChargeIndexType(), c.list);
        EXPECT_EQ(VisibleList(), c.list);
        // Checks all three layouts for each tab, so a panel left over from the previous tab is
        // caught as well.
        for (const char* layout : {"HeroLayOut", "ItemLayOut", "PackageLayOut"})
            EXPECT_EQ(Visible(layout), std::string(layout) == c.layout) << layout;
        EXPECT_TRUE(Visible("ItemTabLabel"));
        EXPECT_EQ(Text("ItemTabLabel"), c.title);
        EXPECT_EQ(Text("PriceLabel"), c.price);
        EXPECT_EQ(Visible("DiaLabelIcon"), c.diaIcon);
        EXPECT_EQ(Visible("ClanGoldBackSprite"), c.clanGold);
    }
}

TEST_F(CashShopTest, FourEntriesMakeTwoRowsOfThreeAndOne)
{
    // Nothing is opened first: the lists are there once SetUp has run.
    pf::ListView* gold = List(CHARGE_INDEX_GOLD);
    ASSERT_NE(gold, nullptr);
    // Four gold entries at three to a row need two rows, and with the empty item in front that
    // makes three items. Real rows thus start at index 1.
    ASSERT_EQ(gold->getItemCount(), 3u) << "an empty first item, then two rows";
    EXPECT_EQ(gold->getItem(1)->getChildrenCount(), 3u);
    EXPECT_EQ(gold->getItem(2)->getChildrenCount(), 1u);
    // The second row holds one entry, GOLD_L, whose position is 3 as well.
    EXPECT_EQ(gold->getItem(2)->getTag(), 3);
    // Hero packages: one row per record.
    EXPECT_EQ(List(CHARGE_INDEX_HERO_PACKAGE)->getItemCount(), 5u);
}

TEST_F(CashShopTest, ATabTouchStartsAtTheFirstEntryAnotherWindowKeepsThePosition)
{
    Open(CHARGE_INDEX_HERO_PACKAGE);
    Tab("GoldButton");
    Select(2);
    ASSERT_EQ(shop->GetSelectedPosition(), 2);
    // This is the way other windows switch tabs. Position 2 survives and now means EXP_23, priced
    // 25, while the tab touch below goes back to 0.
    shop->ShowSelectedTabList(CHARGE_INDEX_BOOST);
    EXPECT_EQ(shop->GetSelectedPosition(), 2);
    EXPECT_EQ(Text("PriceLabel"), "25");
    Tab("BoostButton");
    EXPECT_EQ(shop->GetSelectedPosition(), 0);
    EXPECT_TRUE(shop->Get<pf::Button>("BoostButton")->isSelected());
    EXPECT_FALSE(shop->Get<pf::Button>("GoldButton")->isSelected());
    EXPECT_EQ(Calls().size(), 0u);
}

// Select and Tab call handlers directly; here the taps go through the rig's touch routing, so a
// button that is covered or misplaced would be noticed.
TEST_F(CashShopTest, TouchesThroughTheRouterReachTheTabsAndCells)
{
    mediator->ShowCashShop(CHARGE_INDEX_HERO_PACKAGE);
    // Gives the freshly shown shop one step before it is tapped.
    rig.Advance();
    rig.Tap(shop->Get<pf::Button>("GoldPlusButton"));
    EXPECT_EQ(shop->GetChargeIndexType(), CHARGE_INDEX_GOLD);
    rig.Tap(shop->Get<pf::Button>("BoostButton"));
    EXPECT_EQ(shop->GetChargeIndexType(), CHARGE_INDEX_BOOST);
    // Item 0 is the empty one, so item 1 is the first row; its child tagged 2 is the entry at
    // position 2, the 23-hour boost.
    rig.Tap(List(CHARGE_INDEX_BOOST)->getItem(1)->getChildByTag(2));
    EXPECT_EQ(shop->GetSelectedPosition(), 2);
    EXPECT_EQ(Text("PeriodLabel"), "23H");
}

TEST_F(CashShopTest, ShowCashShopOpensOnTheGoldTabWithTheWalletAndItsMusic)
{
    MyClientData* d = Common::GetMyClientData();
    // The wallet has to be computed: 40 + 5 - 3 = 42 diamonds and 900 - 100 = 800 gold.
    d->iDiaBase = 40;
    d->iDiaEarn = 5;
    d->iDiaSpend = 3;
    d->iGoldEarn = 900;
    d->iGoldSpend = 100;
    d->iGuildMoney = 12;
    // The HUD is shown first, otherwise its absence after opening the shop would prove nothing.
    mediator->ShowHUD();
    // Moves to another tab and entry beforehand, so that gold and position 0 below can come only
    // from ShowCashShop.
    shop->OnTouchTabButton(CHARGE_INDEX_BOOST, TouchType::Ended);
    Select(1);
    mediator->ShowCashShop(CHARGE_INDEX_GOLD);
    EXPECT_TRUE(shop->IsDisplayed());
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UILobbyHUD));
    EXPECT_EQ(shop->GetChargeIndexType(), CHARGE_INDEX_GOLD);
    EXPECT_EQ(shop->GetSelectedPosition(), 0);
    EXPECT_EQ(VisibleList(), 2);
    EXPECT_EQ(Text("DiaLabel"), "42");
    EXPECT_EQ(Text("GoldLabel"), "800");
    EXPECT_EQ(Text("ClanGoldLabel"), "12");
    // Opening the shop also writes the computed sum back into the stored total.
    EXPECT_EQ(d->iDia, 42);
    EXPECT_EQ(pf::AudioRecorder::Get().CurrentMusic(), "BGM_Hotel01.ogg");

    // The exit button gives the screen back to the HUD and the town music at half volume.
    shop->Get<pf::Button>("ExitButton")->sendTouchEvent(TouchType::Began);
    shop->Get<pf::Button>("ExitButton")->sendTouchEvent(TouchType::Ended);
    EXPECT_FALSE(shop->IsDisplayed());
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UILobbyHUD));
    EXPECT_EQ(pf::AudioRecorder::Get().CurrentMusic(), "BGM_Park01.ogg");
    EXPECT_FLOAT_EQ(pf::AudioRecorder::Get().MusicVolume(), 0.5f);
}

TEST_F(CashShopTest, EventLabelKeepsItsTextWithoutTheEventCurrency)
{
    Common::GetMyClientData()->iEventMoney = 77;
    // Taken before the refresh and compared after it, so the test does not depend on what the
    // label says, only on the 77 not appearing there.
    const std::string before = Text("EventLabel");
    shop->RefreshMoney();
    EXPECT_EQ(Text("EventLabel"), before);
    EXPECT_FALSE(Visible("EventBackSprite"));
}

// ---- Detail panel ----

TEST_F(CashShopTest, BoostsShowTheirPeriodMarkAndContents)
{
    Open(CHARGE_INDEX_BOOST);
    struct Case
    {
        int position;
        const char* period;
        const char* contents;
    };
    // Whole days begin at 24 hours: 24 reads 1D and 48 reads 2D, while 23 stays in hours. The
    // fourth entry has reward type 3, hence GOLD.
    for (const Case& c : {Case{0, "1D", "EXP + 100%"}, Case{1, "2D", "EXP + 100%"},
                          Case{2, "23H", "EXP + 100%"}, Case{3, "1D", "GOLD + 100%"}})
    {
        Select(c.position);
        EXPECT_EQ(Text("PeriodLabel"), c.period) << c.position;
        EXPECT_EQ(Text("ItemComponentLabel"), c.contents) << c.position;
        EXPECT_TRUE(Visible("SubItemIcon"));
        EXPECT_TRUE(Visible("PeriodIcon"));
    }
}

TEST_F(CashShopTest, PackageContentsFillFourRowsWithPeriodBadges)
{
    Open(CHARGE_INDEX_PACKAGE);
    pf::ListView* rows = shop->Get<pf::ListView>("PackageListView");
    ASSERT_EQ(rows->getItemCount(), 4u);
    // The parts of a row are found by tags that grow with the row number: the label at row + 5,
    // the badge at row + 9 and the badge's text at row + 13.
    auto label = [&](int row) { return static_cast<pf::Label*>(rows->getItem(row)->getChildByTag(row + 5)); };
    auto badge = [&](int row) { return rows->getItem(row)->getChildByTag(row + 9); };
    // Follows the badge without a null check, so it must not be called for row 0, which has none.
    auto badgeText = [&](int row)
    { return static_cast<pf::Label*>(badge(row)->getChildByTag(row + 13))->getString(); };

    // Diamonds, gold and a 24-hour gold boost.
    Select(0);
    EXPECT_TRUE(Visible("PackageListView"));
    EXPECT_EQ(label(0)->getString(), "100");
    EXPECT_EQ(label(1)->getString(), "5000");
    // The package has no third component, and the gold boost moves up into its row instead of
    // leaving a gap.
    EXPECT_EQ(label(2)->getString(), "GOLD + 100%");
    EXPECT_TRUE(badge(2)->isVisible());
    EXPECT_EQ(badgeText(2), "1D");
    EXPECT_FALSE(rows->getItem(3)->isVisible());

    // An EXP boost alone goes to row 0, which has no badge.
    Select(1);
    EXPECT_TRUE(rows->getItem(0)->isVisible());
    EXPECT_EQ(label(0)->getString(), "EXP + 100%");
    EXPECT_EQ(badge(0), nullptr);
    for (int row = 1; row < 4; ++row)
        EXPECT_FALSE(rows->getItem(row)->isVisible()) << row;

    // Five components: the first four, the gold boost of 23 hours is not shown.
    Select(2);
    EXPECT_EQ(label(2)->getString(), "10");
    EXPECT_EQ(label(3)->getString(), "EXP + 100%");
    EXPECT_EQ(badgeText(3), "2D");
    for (int row = 0; row < 4; ++row)
        EXPECT_TRUE(rows->getItem(row)->isVisible()) << row;

    // A 24-hour gold boost after diamonds: row 1's badge shows a day.
    Select(3);
    EXPECT_EQ(badgeText(1), "1D");
}

TEST_F(CashShopTest, PackageBadgeShowsHoursUpToTwentyThree)
{
    // One hour less than the sample's 24, which takes the badge from days to hours. The table has
    // to be filled again because SetUp has already read the vectors.
    packs[3] = {5, 0, 0, 0, 23};
    FillTables();
    // The panel reads the tables at each selection.
    Open(CHARGE_INDEX_PACKAGE);
    Select(3);
    pf::ListView* rows = shop->Get<pf::ListView>("PackageListView");
    // Tags for row 1: the badge is 1 + 9 = 10 and its text 1 + 13 = 14.
    EXPECT_EQ(static_cast<pf::Label*>(rows->getItem(1)->getChildByTag(10)->getChildByTag(14))->getString(),
              "23H");
}

TEST_F(CashShopTest, TheNicknameCardIsFreeUntilTheFirstChange)
{
    Open(CHARGE_INDEX_UTIL);
    pf::Label* cell = shop->Get<pf::Label>("NickChangeLabel");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getString(), UICashShop::kFreeNickText);
    EXPECT_FALSE(shop->Get<pf::SceneNode>("NickChangeDiaIcon")->isVisible());
    EXPECT_EQ(Text("PriceLabel"), UICashShop::kFreeNickText);
    EXPECT_FALSE(Visible("DiaLabelIcon"));
    // The free text is drawn without the diamond beside it, so the label's x must equal the
    // button's left edge plus half its width.
    const pf::Rect2 button = shop->Get<pf::SceneNode>("ItemPriceButton")->getBoundingBox();
    EXPECT_FLOAT_EQ(shop->Get<pf::SceneNode>("PriceLabel")->getPosition().x,
                    button.origin.x + button.size.width * 0.5f)
        << "centred without the shift";

    // A value of 1 means the free change has been used. Setting it redraws nothing by itself: the
    // cell and the panel each need their own refresh call.
    Common::GetMyClientData()->btFreeNicknameChange = 1;
    shop->RefreshFreeNickLabel();
    shop->RefreshPriceLabel(5);
    EXPECT_EQ(cell->getString(), "100");
    EXPECT_TRUE(shop->Get<pf::SceneNode>("NickChangeDiaIcon")->isVisible());
    EXPECT_EQ(Text("PriceLabel"), "100");
    EXPECT_TRUE(Visible("DiaLabelIcon"));

    Select(1);
    EXPECT_EQ(Text("PriceLabel"), "200");
}

TEST_F(CashShopTest, HeroPackagesPastTheFifthAndTheFirstDiamondPackHaveNoPicture)
{
    // Positions 5 and 6 now have records behind them, so the missing picture at 6 comes from the
    // shop and not from a missing row.
    heroPackages = 7;
    FillTables();
    Open(CHARGE_INDEX_HERO_PACKAGE);
    Select(4);
    EXPECT_TRUE(Visible("HeroIcon"));
    EXPECT_EQ(Text("HeroComponentLabel"), "COSTUMES");
    Select(6);
    EXPECT_FALSE(Visible("HeroIcon"));
    EXPECT_EQ(Text("HeroComponentLabel"), "");

    // Tab 1, position 1: the first diamond pack picture; position 0 is the ad entry.
    shop->OnTouchTabButton(CHARGE_INDEX_DIA, TouchType::Ended);
    Select(1);
    EXPECT_TRUE(Visible("ItemIcon"));
    EXPECT_EQ(shop->Get<pf::NineSliceImage>("ItemIcon")->getFile(), "ui7_a8.pvr.ccz");
    // Far past the three diamond packs of the sample: the picture goes away and the description
    // falls to text 222.
    Select(7);
    EXPECT_FALSE(Visible("ItemIcon"));
    EXPECT_EQ(Text("ItemDescLabel"), Lang(222));

    // A plain pack at position 0 has no picture of its own either.
    cashCodes[0] = "DIA_XS";
    FillTables();
    Select(0);
    EXPECT_FALSE(Visible("ItemIcon"));
    EXPECT_FALSE(Visible("AdItemIcon"));
    EXPECT_EQ(Text("ItemComponentLabel"), "5");
}

TEST_F(CashShopTest, AdEntriesCountViewsDownWaitAndSellOut)
{
    MyClientData* d = Common::GetMyClientData();
    const std::int64_t now = Ads().GetServerTime();
    // A slot holds the time of the last view and the number of views left. The first belongs to
    // the diamond ad, the second to the gold ad.
    d->stAd[AD_SLOT_SHOP_1] = AdSlot{now, 3};
    d->stAd[AD_SLOT_SHOP_2] = AdSlot{now, 5};

    // Kind 4 right after a view: ten minutes to wait, counting down each second of the town.
    Open(CHARGE_INDEX_DIA);
    EXPECT_TRUE(Visible("ADRemainCountLabel"));
    EXPECT_TRUE(Visible("ItemDescADIcon"));
    EXPECT_FALSE(Visible("PriceLabel"));
    EXPECT_FALSE(Visible("ItemComponentLabel"));
    EXPECT_TRUE(Visible("AdItemIcon"));
    EXPECT_FALSE(Visible("ItemIcon"));
    EXPECT_EQ(Text("ADRemainCountLabel"), "10:00");
    EXPECT_EQ(shop->GetAdCellCount(CHARGE_INDEX_DIA)->getString(), "10:00");
    // The town's tick comes about once a second.
    rig.AdvanceTime(2.5f);
    EXPECT_EQ(Text("ADRemainCountLabel"), "09:58");
    // In spite of its name the field is the time of the last view; the wait is over once 600
    // seconds have passed since, so exactly 600 is enough.
    d->stAd[AD_SLOT_SHOP_1].llNextTime = Ads().GetServerTime() - 600;
    EXPECT_TRUE(shop->RefreshAD());
    EXPECT_EQ(Text("ADRemainCountLabel"), "3/5");

    // Kind 5 has no wait: the views left at once.
    shop->OnTouchTabButton(CHARGE_INDEX_GOLD, TouchType::Ended);
    EXPECT_EQ(Text("ADRemainCountLabel"), "5/5");
    EXPECT_EQ(shop->GetAdCellCount(CHARGE_INDEX_GOLD)->getString(), "5/5");
    // Available and sold-out cells use different parts of the picture, at y 600 here and y 760
    // once the views are gone.
    EXPECT_EQ(shop->GetAdCellPicture(CHARGE_INDEX_GOLD)->getTextureRect().origin.y, 600.0f);

    // No views left: sold out in the cell and the panel.
    d->stAd[AD_SLOT_SHOP_2].btCount = 0;
    EXPECT_FALSE(shop->RefreshAD());
    EXPECT_EQ(Text("ADRemainCountLabel"), UICashShop::kSoldOutText);
    EXPECT_EQ(shop->GetAdCellCount(CHARGE_INDEX_GOLD)->getString(), UICashShop::kSoldOutText);
    EXPECT_EQ(shop->GetAdCellPicture(CHARGE_INDEX_GOLD)->getTextureRect().origin.y, 760.0f);

    // Another entry of the tab hides the count; another tab too.
    Select(1);
    EXPECT_FALSE(Visible("ADRemainCountLabel"));
    EXPECT_EQ(Text("PriceLabel"), "10");
    shop->OnTouchTabButton(CHARGE_INDEX_BOOST, TouchType::Ended);
    // The result is false on a tab with no ad as well as for a sold-out one, so it does not tell
    // the two apart.
    EXPECT_FALSE(shop->RefreshAD());
    EXPECT_FALSE(Visible("ADRemainCountLabel"));
}

// ---- Purchases ----

TEST_F(CashShopTest, GoldPackPricedAtTheBalanceAsksForConfirmationOneMoreAsksToBuyDiamonds)
{
    struct Case
    {
        int balance;
        bool confirms;
    };
    // GOLD_M at position 2 costs 30. An equal balance is enough and 29 is one short; -5 guards
    // against comparing as unsigned, where a debt would look like a fortune.
    for (const Case& c : {Case{30, true}, Case{29, false}, Case{-5, false}})
    {
        SCOPED_TRACE(c.balance);
        Diamonds(c.balance);
        Open(CHARGE_INDEX_GOLD);
        Select(2);
        Buy();
        if (c.confirms)
            EXPECT_EQ(Calls(), (std::vector<std::string>{"BuyCheck(0,2,2)"}));
        else
            EXPECT_EQ(Calls(), (std::vector<std::string>{"Alert(" + Lang(229) + ",BUY)"}));
        // Holds for the confirming case too: nothing goes to the server until the confirmation is
        // accepted.
        EXPECT_TRUE(sent.Take().empty());
        mediator->Hide(Tag::UIAlert);
    }
}

TEST_F(CashShopTest, BuyInTheShortAlertSwitchesToDiamondsKeepingThePosition)
{
    Diamonds(0);
    Open(CHARGE_INDEX_GOLD);
    Select(3);
    Buy();
    ASSERT_TRUE(Alert()->last.funcCallback);
    // Plays the press on the alert's BUY button by running the callback the spy kept.
    Alert()->last.funcCallback();
    EXPECT_EQ(shop->GetChargeIndexType(), CHARGE_INDEX_DIA);
    EXPECT_EQ(shop->GetSelectedPosition(), 3);
}

TEST_F(CashShopTest, ConfirmedPurchasesSendTheirOpcodeAndPosition)
{
    Diamonds(1000);
    // Clan gold needs a hero of grade 16 at the moment of confirming; the other two purchases do
    // not depend on it here.
    HeroOfGrade(4, 16);
    struct Case
    {
        ChargeIndex tab;
        int position;
        Bytes body;
    };
    // Each request is two bytes, the opcode and the selected position: {74, 3} is the gold pack at
    // position 3.
    for (const Case& c : {Case{CHARGE_INDEX_GOLD, 3, {74, 3}}, Case{CHARGE_INDEX_BOOST, 1, {75, 1}},
                          Case{CHARGE_INDEX_CLAN_GOLD, 0, {76, 0}}})
    {
        Open(c.tab);
        Select(c.position);
        Buy();
        ASSERT_TRUE(BuyCheck()->callback);
        BuyCheck()->callback(nullptr);
        EXPECT_EQ(sent.Take(), std::vector<Bytes>{c.body});
        // Cleared so that the assertion in the next round can pass only with a callback from its
        // own purchase.
        BuyCheck()->callback = nullptr;
    }
}

TEST_F(CashShopTest, ClanGoldBelowGradeSixteenShowsTheGradeAlertAndSendsNothing)
{
    Diamonds(1000);
    // One grade below the limit. The confirmation still opens, as the grade is looked at when the
    // player confirms and not when the buy button is touched.
    HeroOfGrade(4, 15);
    Open(CHARGE_INDEX_CLAN_GOLD);
    Buy();
    ASSERT_TRUE(BuyCheck()->callback);
    // Drops the entry of the confirmation itself, leaving just what the callback causes.
    Calls().clear();
    BuyCheck()->callback(nullptr);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Alert(" + Lang(230) + ",OK)"}));
    EXPECT_NE(Alert()->last.pMainIcon, nullptr);
    EXPECT_TRUE(sent.Take().empty());
}

TEST_F(CashShopTest, NicknameChangeOpensTheNameInputAndSendsAcceptedNames)
{
    std::strcpy(Common::GetMyClientData()->szNickname, "Old");
    Open(CHARGE_INDEX_UTIL);
    Buy();
    // The recorded values are the input kind, the present nickname, a limit of nine characters, no
    // cancel callback and the layer.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"InputName(0,Old,9,0,10200)", "InputName.Show"}));
    ASSERT_TRUE(InputName()->okCallback);

    InputName()->okCallback("Newname");
    // The packet is 40 bytes: two leading bytes, the name padded with zeros to 37, and a last byte
    // that is the free-rename flag, 0 here.
    Bytes body = {72, 1};
    std::string name = "Newname";
    name.resize(37, '\0');
    body.insert(body.end(), name.begin(), name.end());
    body.push_back(0);
    EXPECT_EQ(sent.Take(), std::vector<Bytes>{body});
}

TEST_F(CashShopTest, RefusedNicknamesShowTextSeventyOneAndSendNothing)
{
    StChattingFilterData word{};
    word.m_nID = 0;
    // The filter gets this one word, and "xbadwordx" below shows that a match inside a longer name
    // is refused too.
    std::strcpy(word.m_szWord, "badword");
    testsupport::DatWriter table;
    table.Add(word);
    const std::vector<std::uint8_t> bytes = table.Bytes();
    ASSERT_TRUE(rig.WriteFixture(CChattingFilterRef::kFileName, std::string(bytes.begin(), bytes.end())));
    ASSERT_TRUE(ReferenceManager::ChattingFilter.Initialize());
    Open(CHARGE_INDEX_UTIL);
    std::string tenWide;
    for (int i = 0; i < 10; ++i)
        tenWide += "\xF0\x9F\x98\x80"; // ten 4-byte characters: 40 bytes
    // The names fail for different reasons: a space, an ideographic space (U+3000), the filtered
    // word, a zero-width space (U+200B) and too many bytes. The literals are split before the b
    // because a hex escape takes in every hex digit that follows.
    for (const std::string& name : {std::string("two words"),
                                    std::string("a\xE3\x80\x80"
                                                "b"),
                                    std::string("xbadwordx"),
                                    std::string("a\xE2\x80\x8B"
                                                "b"),
                                    tenWide})
    {
        SCOPED_TRACE(name);
        Calls().clear();
        shop->CallbackInputRename(name);
        EXPECT_EQ(Calls(), (std::vector<std::string>{"Alert(" + Lang(71) + ",OK)"}));
        EXPECT_NE(Alert()->last.pTitleIcon, nullptr);
        EXPECT_TRUE(sent.Take().empty());
        mediator->Hide(Tag::UIAlert);
    }
    // Nine 4-byte characters fit the field.
    shop->CallbackInputRename(tenWide.substr(0, 36));
    // Nine characters of four bytes are 36, which leaves one byte of the 37 for the terminator;
    // the tenth would bring it to 40.
    EXPECT_EQ(sent.Take().size(), 1u);
    // The fixture's teardown does not release this table, so the test does.
    ReferenceManager::ChattingFilter.Release();
}

TEST_F(CashShopTest, KillDeathCardOpensThePickerOrAsksForDiamonds)
{
    // The card costs 200, so 199 is one short. The selection outlives the alert, which is why the
    // second Buy needs no new Select.
    Diamonds(199);
    Open(CHARGE_INDEX_UTIL);
    Select(1);
    Buy();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Alert(" + Lang(229) + ",BUY)"}));
    mediator->Hide(Tag::UIAlert);
    Diamonds(200);
    Buy();
    EXPECT_TRUE(Picker()->IsDisplayed());
    EXPECT_EQ(Picker()->GetPopUpMode(), UISelectHeroPackage::kModeResetKDA);
}

TEST_F(CashShopTest, ShopAdsAskTheServerOnlyWithALoadedAdAndViewsLeft)
{
    const std::int64_t now = Ads().GetServerTime();
    MyClientData* d = Common::GetMyClientData();
    // 601 seconds since the last view puts the diamond ad past its 600-second wait, so the refusal
    // further down is due to the unloaded ad and nothing else.
    d->stAd[AD_SLOT_SHOP_1] = AdSlot{now - 601, 2};
    d->stAd[AD_SLOT_SHOP_2] = AdSlot{now, 4};

    // The gold ad from its cell: the overlay and the request of kind 5.
    Open(CHARGE_INDEX_GOLD);
    Buy();
    EXPECT_TRUE(LoadingShown());
    // The last byte is the ad kind, 5 for gold. Its slot was viewed just now, which does not
    // matter, as this kind has no wait.
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{6, 2, 5}}));

    // The diamond ad without a loaded ad: overlay closed, notice 479.
    adLoaded = false;
    shop->OnTouchTabButton(CHARGE_INDEX_DIA, TouchType::Ended);
    Buy();
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(sent.Take().empty());
    // The notice is a child of the town, found by its tag, and not one of the registered windows.
    auto* notice = dynamic_cast<NotifyUI*>(town->getChildByTag(NotifyUI::kRegistTag));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isOpenedFlag());

    // Fewer than 600 s since the last diamond ad: nothing is asked.
    adLoaded = true;
    d->stAd[AD_SLOT_SHOP_1].llNextTime = now;
    Buy();
    EXPECT_TRUE(sent.Take().empty());
}

// ---- Answers through the town's receiver ----

TEST_F(CashShopTest, AGoldPackAnswerRedrawsTheWallet)
{
    Diamonds(100);
    Open(CHARGE_INDEX_GOLD);
    testsupport::PacketWriter w;
    // After the opcode and the position come the diamonds spent and the gold earned, both as
    // totals: 100 - 30 leaves 70.
    w.U8(74).U8(2).I32(30).I32(4000);
    Receive(w.Bytes());
    EXPECT_EQ(Text("DiaLabel"), "70");
    EXPECT_EQ(Text("GoldLabel"), "4000");
}

TEST_F(CashShopTest, BoostAndClanGoldAnswersHideTheConfirmationAndRedrawTheWallet)
{
    Diamonds(100);
    HeroOfGrade(2, 16);
    Open(CHARGE_INDEX_CLAN_GOLD);
    Buy();
    // Displayed explicitly, so the check after the answer can pass only if the answer hides it.
    mediator->Show(Tag::UIBuyCheck, true);
    testsupport::PacketWriter clan;
    // The answer's opcode is not that of the request: clan gold is asked with 76 and answered with
    // 212, boosts with 75 and 84.
    clan.U8(212).U8(0).I32(20).I32(500);
    Receive(clan.Bytes());
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIBuyCheck));
    EXPECT_EQ(Text("DiaLabel"), "80");
    EXPECT_EQ(Text("ClanGoldLabel"), "500");

    testsupport::PacketWriter boost;
    // The amount is the total spent so far, not the price of this purchase: 20 for the clan gold
    // and 50 for the boost make 70, and 100 - 70 leaves 30.
    boost.U8(84).U8(1).I32(70).U16(1).U16(0).U16(0);
    Receive(boost.Bytes());
    EXPECT_EQ(Text("DiaLabel"), "30");
}

TEST_F(CashShopTest, AnAdRewardShowsItsTabAndTheNewWallet)
{
    Diamonds(10);
    // Starts on a tab without ads, so the change to the diamond tab must come from the answer.
    Open(CHARGE_INDEX_BOOST);
    const std::int64_t now = Ads().GetServerTime();
    testsupport::PacketWriter w;
    // Carries kind 4, four diamonds earned and the time of the view. The wallet becomes 10 + 4 =
    // 14, and a view made now starts the full ten-minute wait.
    w.U8(77).U8(3).U8(4).I32(4).I64(now).U8(2);
    Receive(w.Bytes());
    EXPECT_EQ(shop->GetChargeIndexType(), CHARGE_INDEX_DIA);
    EXPECT_EQ(Text("DiaLabel"), "14");
    EXPECT_EQ(Text("ADRemainCountLabel"), "10:00");
    EXPECT_EQ(shop->GetAdCellCount(CHARGE_INDEX_DIA)->getString(), "10:00");
}

// The flag is set in the constructor because SetUp reads it when it decides whether to install the
// spy. BuyCheck() is not usable in these cases.
class CashShopConfirmTest : public CashShopFixture
{
public:
    CashShopConfirmTest() { realBuyCheck = true; }
};

TEST_F(CashShopConfirmTest, AGoldPackBoughtThroughTheConfirmationPopup)
{
    // Runs the whole purchase with the real popup: the buy button opens it, its own button sends
    // {74, 1}, and the answer brings the wallet to 100 - 10 = 90 diamonds and 1000 gold.
    Diamonds(100);
    Open(CHARGE_INDEX_GOLD);
    Select(1);
    Buy();
    ASSERT_TRUE(mediator->IsDisplayed(Tag::UIBuyCheck));
    auto* purchase = UI<UIBuyCheck>(Tag::UIBuyCheck)->Get<pf::Button>("PurchaseButton");
    purchase->sendTouchEvent(TouchType::Began);
    purchase->sendTouchEvent(TouchType::Ended);
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{74, 1}}));

    testsupport::PacketWriter w;
    w.U8(74).U8(1).I32(10).I32(1000);
    Receive(w.Bytes());
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIBuyCheck));
    EXPECT_EQ(Text("DiaLabel"), "90");
    EXPECT_EQ(Text("GoldLabel"), "1000");
}

// The rename sent and answered: what the reply charges, and the card and wallet redrawn.
void RenameAndAnswer(CashShopFixture& f, std::uint8_t changedBefore, bool freeFlag, int spent,
                     const std::string& cardPrice)
{
    // Resets the spent amount as well, so a second call in the same test starts again from 500 and
    // expects the charge of its own rename alone.
    CashShopFixture::Diamonds(500);
    Common::GetMyClientData()->btFreeNicknameChange = changedBefore;
    f.Open(CHARGE_INDEX_UTIL);
    f.shop->CallbackInputRename("Renamed");
    const auto bodies = f.sent.Take();
    // A failure here leaves this helper but not the test that called it, which goes on with its
    // next line.
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].back(), freeFlag ? 1 : 0) << "the free-rename flag";

    testsupport::PacketWriter w;
    // The answer repeats the name in its 37-byte field and has no price in it, so the charge
    // checked below is worked out by the client.
    w.U8(3).U8(1).U8(1).FixedText("Renamed", 37);
    f.Receive(w.Bytes());
    EXPECT_STREQ(Common::GetMyClientData()->szNickname, "Renamed");
    EXPECT_EQ(Common::GetMyClientData()->iDiaSpend, spent);
    EXPECT_EQ(Common::GetMyClientData()->btFreeNicknameChange, 1);
    EXPECT_EQ(f.Alert()->last.strText, Lang(528));
    EXPECT_EQ(f.Text("NickChangeLabel"), cardPrice);
    EXPECT_EQ(f.shop->Get<pf::SceneNode>("NickChangeDiaIcon")->isVisible(),
              cardPrice != UICashShop::kFreeNickText);
    EXPECT_EQ(f.Text("DiaLabel"), std::to_string(500 - spent));
}

TEST_F(CashShopTest, TheFirstNicknameChangeIsFreeTheSecondIsCharged)
{
    // The first change is free because of the counter, not the event, so the flag in the packet
    // stays 0. Afterwards the card shows the normal price of 100.
    RenameAndAnswer(*this, 0, false, 0, "100");
    RenameAndAnswer(*this, 1, false, 100, "100");
}

TEST_F(CashShopTest, ANicknamePricePastTheSignedRangeSpendsNothing)
{
    // Row 9 is the nickname card. Read as unsigned the price is 2147483648, one more than a signed
    // 32-bit number can hold; the card shows it in full and the diamonds stay at 500.
    dias[9].price = std::numeric_limits<std::int32_t>::min(); // 2^31 as the unsigned price
    FillTables();
    RenameAndAnswer(*this, 1, false, 0, "2147483648");
}

// Makes SetUp open event 19 before the town is built.
class CashShopFreeRenameTest : public CashShopFixture
{
public:
    CashShopFreeRenameTest() { freeRenameEvent = true; }
};

TEST_F(CashShopFreeRenameTest, TheFreeRenameEventSendsTheFlagAndChargesNothing)
{
    ASSERT_TRUE(shop->IsFreeRename());
    // Free while the flag holds: the card and the buy button say so, without the diamond.
    Open(CHARGE_INDEX_UTIL);
    // With the free change used up, the event is the one remaining reason for the card to be free.
    Common::GetMyClientData()->btFreeNicknameChange = 1;
    shop->ShowSelectedTabList(CHARGE_INDEX_UTIL);
    EXPECT_EQ(Text("PriceLabel"), UICashShop::kFreeNickText);
    EXPECT_FALSE(Visible("DiaLabelIcon"));
    // Differs from the ordinary free change in two ways: the packet's last byte is 1, and the card
    // still shows the free text after the answer.
    RenameAndAnswer(*this, 1, true, 0, UICashShop::kFreeNickText);
}

} // namespace
