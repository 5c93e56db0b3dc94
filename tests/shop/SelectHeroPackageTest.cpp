// The kill/death reset picker as the cash shop's card opens it: covers, the first hero found, the
// ratio, the price and the buy button, and the server's answer.
#include "CashShopFixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;
using TouchType = pf::Widget::TouchEventType;

// Drives the kill/death reset picker inside the cash shop. Each test writes hero records into the
// client data, opens the picker, calls its touch and button handlers directly, then compares
// labels, bytes sent and recorded calls. Records are filled before the opening, because the covers
// and the first pick are checked against them right after it. The last test also feeds in a server
// answer and follows the new balance from the client data to the shop's label.
class SelectHeroPackageTest : public CashShopFixture
{
public:
    static void Counts(std::uint8_t hero, unsigned kills, unsigned deaths, unsigned assists,
                       bool usable = true)
    {
        // Hero numbers start at 1 and the record array at 0, so hero 27 lives in slot 26; a hero
        // of 0 would index before the array.
        GameRecord& r = Common::GetMyClientData()->stRecord[hero - 1];
        r.btChar = hero;
        r.bBuy = usable ? 1 : 0;
        r.uStatistic[0] = kills;
        r.uStatistic[1] = deaths;
        r.uStatistic[2] = assists;
    }
    // From the utility tab's second card, as the player opens it.
    void OpenPicker()
    {
        Open(CHARGE_INDEX_UTIL);
        Select(1);
        Buy();
        // A fatal assert returns from this helper only, so the calling test goes on after a
        // failure here.
        ASSERT_TRUE(Picker()->IsDisplayed());
        // Drops the calls recorded while opening, so a test's later look at Calls() sees only what
        // its own steps caused.
        Calls().clear();
    }
    bool Covered(std::uint8_t hero)
    {
        return Picker()->GetHeroCell(hero)->getChildByTag(UISelectHeroPackage::kCoverTag)->isVisible();
    }
    std::string Label(const char* name) { return Picker()->Get<pf::Label>(name)->getString(); }
    bool Shown(const char* name) { return Picker()->Get<pf::SceneNode>(name)->isVisible(); }
    void BuyReset() { Picker()->onClickedBuyButton(); }
};

TEST_F(SelectHeroPackageTest, CoversAndTheFirstHeroFoundFollowTheRecords)
{
    Diamonds(1000);
    struct Row
    {
        std::uint8_t hero;
        unsigned kills, deaths, assists;
        bool usable;
        bool covered;
    };
    // Hero 3 has no kills but 2 assists over 4 deaths, which gives the 0.50 expected below; hero 4
    // has 9 over 3, which gives 3.00.
    const Row rows[] = {
        {1, 0, 12, 0, true, true}, // deaths only
        {2, 3, 0, 0, false, true}, // not usable
        {3, 0, 4, 2, true, false}, // assists count: the first found
        {4, 9, 3, 0, true, false}, {5, 0, 0, 0, true, true},
    };
    for (const Row& r : rows)
        Counts(r.hero, r.kills, r.deaths, r.assists, r.usable);
    OpenPicker();
    for (const Row& r : rows)
    {
        EXPECT_EQ(Covered(r.hero), r.covered) << int(r.hero);
        EXPECT_EQ(Picker()->GetHeroCell(r.hero)->isTouchEnabled(), !r.covered) << int(r.hero);
    }
    // No row fills hero 27, so this checks a hero without any counts at the far end of the list.
    EXPECT_TRUE(Covered(27));
    // Heroes 3 and 4 are both uncovered; the lower number wins, after 1 and 2 are passed over.
    EXPECT_EQ(Picker()->GetPickedHero(), 3);
    EXPECT_TRUE(Shown("CharIcon"));
    EXPECT_TRUE(Shown("KDALabel"));
    EXPECT_EQ(Label("KDALabel"), "0.50");
    EXPECT_EQ(Label("PriceLabel"), "200");
    EXPECT_TRUE(Shown("DiaIcon"));
    EXPECT_EQ(Label("DescLabel"), ReferenceManager::Language.GetString(226));
    EXPECT_TRUE(Shown("KDALayout"));

    // A touch picks hero 4: kills over deaths.
    Picker()->OnTouchHeroCell(Picker()->GetHeroCell(4), TouchType::Ended);
    EXPECT_EQ(Picker()->GetPickedHero(), 4);
    EXPECT_EQ(Label("KDALabel"), "3.00");
}

TEST_F(SelectHeroPackageTest, NothingFoundLeavesTheBuyButtonInertUntilACellIsPicked)
{
    Diamonds(1000);
    Counts(1, 0, 12, 0);
    Counts(27, 0, 5, 0);
    OpenPicker();
    EXPECT_FALSE(Shown("CharIcon"));
    EXPECT_FALSE(Shown("KDALabel"));
    EXPECT_FALSE(Picker()->HasPick());
    BuyReset();
    EXPECT_TRUE(sent.Take().empty()) << "hero 27's deaths alone do not make a pick";
    EXPECT_TRUE(Picker()->IsDisplayed());

    // The buy step itself takes a hero with deaths only.
    Picker()->OnTouchHeroCell(Picker()->GetHeroCell(1), TouchType::Ended);
    BuyReset();
    // The request is two bytes, 98 and then the hero's number.
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{98, 1}}));
    EXPECT_FALSE(Picker()->IsDisplayed());
    EXPECT_TRUE(LoadingShown());
}

TEST_F(SelectHeroPackageTest, HeroTwentySevenWithKillsIsFoundAndReset)
{
    Diamonds(200);
    // With no deaths there is nothing to divide by: 2 kills and 0 deaths must read 2.00.
    Counts(27, 2, 0, 0);
    OpenPicker();
    EXPECT_TRUE(Picker()->HasPick());
    EXPECT_EQ(Picker()->GetPickedHero(), 27);
    EXPECT_EQ(Label("KDALabel"), "2.00");
    BuyReset();
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{98, 27}})) << "a balance equal to the price sends";
}

TEST_F(SelectHeroPackageTest, AShortBalanceOpensTheMessageBoxInModeFour)
{
    Diamonds(200);
    Counts(6, 1, 1, 1);
    OpenPicker();
    // The balance drops only after the picker is open, so the check has to happen at the press;
    // 199 is one short of the price of 200.
    Diamonds(199);
    BuyReset();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Town.SetMessageOn(,4,1,1,0)"}));
    EXPECT_TRUE(sent.Take().empty());
}

TEST_F(SelectHeroPackageTest, WithoutTheResetProductThePriceIsEmptyAndBuyDoesNothing)
{
    // Takes the last diamond row out and rebuilds the tables before the shop opens, which leaves
    // the picker no product to price.
    dias.pop_back();
    FillTables();
    Counts(6, 1, 1, 1);
    Open(CHARGE_INDEX_UTIL);
    // Opened through the mediator and not OpenPicker, so the recorded calls are not cleared here
    // and the empty check at the end covers the opening too.
    mediator->ShowHeroSelectPopup(UISelectHeroPackage::kModeResetKDA);
    EXPECT_EQ(Label("PriceLabel"), "");
    BuyReset();
    EXPECT_TRUE(sent.Take().empty());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(SelectHeroPackageTest, TheResetAnswerSpendsClearsAndRedrawsTheShopWallet)
{
    Diamonds(500);
    Counts(6, 4, 2, 1);
    OpenPicker();
    BuyReset();
    // Empties the record of sent packets, the buy request among them, before the answer arrives.
    sent.Take();
    testsupport::PacketWriter w;
    // The last byte names hero 6, whose record sits in slot 5.
    w.U8(122).U8(1).U8(6);
    Receive(w.Bytes());
    const GameRecord& r = Common::GetMyClientData()->stRecord[5];
    EXPECT_EQ(r.uStatistic[0] + r.uStatistic[1] + r.uStatistic[2], 0u);
    // 500 less the price of 200; the debit comes with the answer, and the shop's label has to
    // follow.
    EXPECT_EQ(Common::GetMyClientData()->iDia, 300);
    EXPECT_EQ(Text("DiaLabel"), "300");
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Alert()->last.strText, ReferenceManager::Language.GetString(543));

    // Closed by its button.
    OpenPicker();
    Picker()->onClickedCloseButton();
    EXPECT_FALSE(Picker()->IsDisplayed());
}

} // namespace
