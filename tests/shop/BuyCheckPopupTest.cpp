// The purchase confirmation popup as the shops open it through the town registry: what each mode
// draws from its records, and what confirm, cancel and the back key do with the callback.
#include "EquipShopFixture.h"

#include "support/DatWriter.h"
#include "support/TempDir.h"

#include "Reference/PassRef.h"
#include "UI/Shop/UIBuyCheck.h"

#include "pf/Assets.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"

#include <string>
#include <vector>

using equipshop::Row;

namespace
{
using TouchType = pf::Widget::TouchEventType;

// The bottle rows of the first test follow from this number: four bottles cost the whole 400, two
// cost half of it, 200.
constexpr int kTierPrice = 400;
// Used twice on purpose of matching: the pass record carries this season and the reference table
// is told the server is in it. Change one use without the other and the record is no longer of the
// current season.
constexpr int kSeason = 7;
// Hero mode takes the hero's number in the count argument, with the index left at 0, so this
// constant appears as a count in the calls below.
constexpr unsigned char kPricedHero = 9;
constexpr const char* kCoinAtlas = "ui6_a8.pvr.ccz";
// Both coins are cut from the same atlas and the same row of it, one 130-wide cell apart. The x
// origin is therefore what tells gold from diamonds in the checks.
const pf::Rect2 kGoldCoin(260, 680, 130, 130);
const pf::Rect2 kDiaCoin(130, 680, 130, 130);

// Gives each case a popup over known records. The constructor loads a one-record pass table from a
// temporary directory, OpenWith fills the item and hero tables and opens the town, Read takes a
// snapshot of what the popup draws, and the destructor puts the shared tables and search roots
// back. OpenWith has to come first in a test, since popup is null until then.
class BuyCheckPopupTest : public EquipShopFixture
{
protected:
    BuyCheckPopupTest()
    {
        // Cleared before the pass table is loaded and again in the destructor, so a value set
        // during one test does not reach the next.
        isSeasonSetting = false;
        StPassData basic{};
        basic.m_nID = 1;
        basic.m_nSeason = kSeason;
        basic.m_nPassKind = 1;
        basic.m_nTierPrice = kTierPrice;
        // The pass table is read from a file of its own, searched before the game's content.
        testsupport::DatWriter pass;
        pass.Add(basic);
        pass.Header(sizeof basic, 1, sizeof basic);
        // Saved before anything is changed, and outside the condition below, because the
        // destructor rebuilds the roots from this copy even when the pass file could not be
        // written.
        m_roots = pf::Files::Get().SearchRoots();
        // If the directory or the write fails, the roots stay as they were and the pass table
        // stays unloaded. Fatal gtest assertions cannot be used in a constructor, so the case
        // still runs.
        if (m_dir.Ok() && pass.WriteTo(m_dir.File(PassRef::kFileName)))
        {
            // The list is emptied and built again with the temporary directory at its head and the
            // saved roots behind it in their old order. Adding the directory without clearing
            // would leave the existing roots ahead of it.
            pf::Files::Get().ClearSearchRoots();
            pf::Files::Get().AddSearchRoot(m_dir.Path());
            for (const std::string& root : m_roots)
                pf::Files::Get().AddSearchRoot(root);
            if (ReferenceManager::Pass.Initialize())
                ReferenceManager::Pass.SetServerSeason(kSeason);
        }
    }
    // The reference tables and the search roots outlive the test object, so they are undone here.
    // The body runs before the members are destroyed, which means the roots stop naming the
    // temporary directory while m_dir still exists.
    ~BuyCheckPopupTest() override
    {
        ReferenceManager::Pass.Release();
        ReferenceManager::Character.Release();
        isSeasonSetting = false;
        pf::Files::Get().ClearSearchRoots();
        for (const std::string& root : m_roots)
            pf::Files::Get().AddSearchRoot(root);
    }

    // Item rows and options are filled before the town opens, the hero table after it. The popup
    // can still show the hero's price because it reads the record when it is shown, not when the
    // town is built.
    void OpenWith(const std::vector<Row>& rows, const std::vector<StItemOptionData>& options = {})
    {
        Tables(rows);
        itemtables::Fill(options, &CItemRef::AllocItemOption);
        Open();
        popup = UI<UIBuyCheck>(Tag::UIBuyCheck);
        StCharacterData hero{};
        hero.m_nHeroNumber = kPricedHero;
        hero.m_nPrice = 12000;
        // Whatever the hero table held is dropped and replaced by one record. It sits in slot 0
        // but carries number 9, and it is the number that the Hero case passes.
        ReferenceManager::Character.Release();
        ReferenceManager::Character.AllocChar(sizeof hero, 1, sizeof hero);
        ReferenceManager::Character.InsertChar(0, hero);
    }

    // The case table fills this by position, so the order of the members matters: swapping two of
    // the bools would compile and silently change what the rows expect.
    struct Drawn
    {
        bool glow;
        bool picture;
        bool desc;
        std::string text;
        bool priceShown;
        std::string price;
        bool yellow;
        bool coin;
    };
    // Takes the texts whether or not their labels are visible. A hidden description can still hold
    // the words of an earlier show, so a caller should look at desc before comparing text.
    Drawn Read() const
    {
        auto shown = [this](const char* name) { return popup->Get<pf::SceneNode>(name)->isVisible(); };
        const auto* price = popup->Get<pf::Label>("PriceLabel");
        return {shown("BackEffect"),
                shown("ItemIcon"),
                shown("BuyDescLabel"),
                popup->Get<pf::Label>("BuyDescLabel")->getString(),
                price->isVisible(),
                price->getString(),
                price->getTextColor() == pf::Rgba8(pf::Rgb8::YELLOW, 255),
                shown("BuyCoinIcon")};
    }
    pf::ImageNode* Coin() const { return popup->Get<pf::ImageNode>("BuyCoinIcon"); }

    testsupport::TempDir m_dir{"sarntormo_buycheck_"};
    // The search roots as the constructor found them, in order.
    std::vector<std::string> m_roots;
    UIBuyCheck* popup = nullptr;
};

// The cases share one town and one popup, shown again and again in different modes. A part that a
// mode forgets to set would keep the state of the row before it and fail here.
TEST_F(BuyCheckPopupTest, EachModeDrawsItsRecord)
{
    StItemOptionData option{};
    option.m_nItemKey = 30;
    option.m_byOptionCount = 3;
    option.m_byCurrency = 1;
    option.m_nPrice = 50;
    // Matched against the cases, a row starts with the item's key and has its price fifth. Item
    // and ItemOption look a row up by its third number as index and its second as count: index 6,
    // count 3 reaches item 30.
    OpenWith({{10, 2, 0, 0, 500, 0, 0, 0, 0, 0, 1}, {20, 4, 5, 0, 100}, {30, 3, 6, 0, 800}}, {option});
    // What index and count mean depends on the mode. For a stack, index 4 is the second number of
    // item 20's row and count is how many are bought; for a hero, count is the hero's number.
    struct Case
    {
        const char* name;
        eBuyCheckType mode;
        unsigned index;
        int count;
        unsigned char bottles;
        int salePercent; // the general sale, -1 closed
        Drawn drawn;
    };
    // The amounts worked out: 76 and 78 bottles are 4 and 2 short of 80, hence 400 and 200. Three
    // grenades at 100 make 300, and 20 percent off leaves 240, drawn in yellow. The option costs
    // its own 50, not the 800 of its item. No row answers index 0 with count 9, so that popup
    // opens with an empty description, an empty hidden price and no coin.
    const Case cases[] = {
        {"bottles at 76",
         eBuyCheckType::Bottle,
         1,
         0,
         76,
         -1,
         {true, true, true, "Buy 4 bottles?", true, "400", false, true}},
        {"bottles at 78",
         eBuyCheckType::Bottle,
         1,
         0,
         78,
         -1,
         {true, true, true, "Buy 2 bottles?", true, "200", false, true}},
        {"grenades 3 x 100",
         eBuyCheckType::ItemStack,
         4,
         3,
         0,
         -1,
         {false, false, true, "Buy this item?", true, "300", false, true}},
        {"grenades on a 20 % sale",
         eBuyCheckType::ItemStack,
         4,
         3,
         0,
         20,
         {false, false, true, "Buy this item?", true, "240", true, true}},
        {"hero",
         eBuyCheckType::Hero,
         0,
         kPricedHero,
         0,
         -1,
         {true, true, false, "", true, "12000", false, true}},
        {"rifle with options",
         eBuyCheckType::Item,
         0,
         2,
         0,
         -1,
         {false, false, true, "Buy this item? Its look can be changed later with random options.", true,
          "500", false, true}},
        // The word is the option's currency (diamonds), not the helmet's (gold).
        {"option",
         eBuyCheckType::ItemOption,
         6,
         3,
         0,
         -1,
         {false, false, true, "Change the random option for 50 Dia?", true, "50", false, true}},
        {"missing item", eBuyCheckType::Item, 0, 9, 0, -1, {false, false, true, "", false, "", false, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Written for every case, with 0 where bottles play no part, so no count is carried over
        // from the row before.
        PassMgr::GetInstance()->GetUserPassInfo().btClearCount = c.bottles;
        // The sale must be closed explicitly: the hero row comes right after the grenade sale and
        // would otherwise run with it still open.
        if (c.salePercent >= 0)
            OpenEvent(23, c.salePercent);
        else
            CloseEvent(23);
        mediator->ShowBuyCheckPopup(c.mode, c.index, c.count, nullptr);
        ASSERT_TRUE(popup->IsDisplayed());
        const Drawn d = Read();
        EXPECT_EQ(d.glow, c.drawn.glow);
        EXPECT_EQ(d.picture, c.drawn.picture);
        EXPECT_EQ(d.desc, c.drawn.desc);
        if (c.drawn.desc)
        {
            EXPECT_EQ(d.text, c.drawn.text);
        }
        EXPECT_EQ(d.priceShown, c.drawn.priceShown);
        EXPECT_EQ(d.price, c.drawn.price);
        EXPECT_EQ(d.yellow, c.drawn.yellow);
        EXPECT_EQ(d.coin, c.drawn.coin);
        // Closes the popup between rows, so that the next IsDisplayed check proves the new call
        // opened it.
        popup->Hide();
    }
}

// The order of the three shows matters: gold, then diamonds, then gold again. The last step would
// fail if the popup changed the coin for diamonds and never set it back.
TEST_F(BuyCheckPopupTest, CoinsAndGlowFollowTheMode)
{
    StItemOptionData option{};
    option.m_nItemKey = 30;
    option.m_byOptionCount = 3;
    option.m_byCurrency = 1;
    option.m_nPrice = 50;
    OpenWith({{30, 3, 6, 0, 800}}, {option});
    mediator->ShowBuyCheckPopup(eBuyCheckType::Hero, 0, kPricedHero, nullptr);
    EXPECT_EQ(Coin()->getTexture()->getPath(), kCoinAtlas);
    EXPECT_EQ(Coin()->getTextureRect(), kGoldCoin);
    // Without a description the glow sits 10 points above the background's middle.
    const auto* back = popup->Get<pf::SceneNode>("BackGround");
    const auto* glow = popup->Get<pf::SceneNode>("BackEffect");
    EXPECT_FLOAT_EQ(glow->getPositionY() - back->getPositionY(), 10.0f);
    popup->Hide();

    mediator->ShowBuyCheckPopup(eBuyCheckType::ItemOption, 6, 3, nullptr);
    EXPECT_EQ(Coin()->getTextureRect(), kDiaCoin);
    popup->Hide();
    // Same item as the step before, index 6 and count 3; the mode alone decides between the
    // option's currency and the item's.
    mediator->ShowBuyCheckPopup(eBuyCheckType::Item, 6, 3, nullptr);
    EXPECT_EQ(Coin()->getTextureRect(), kGoldCoin);
}

// The popup is shown twice without being closed in between, so the second callback has to replace
// the first instead of joining it.
TEST_F(BuyCheckPopupTest, ConfirmHidesThenRunsTheLastCallbackWhichStays)
{
    OpenWith({{10, 2, 0, 0, 500}});
    std::vector<std::string> runs;
    mediator->ShowBuyCheckPopup(eBuyCheckType::Item, 0, 2, [&](pf::SceneNode*) { runs.push_back("first"); });
    mediator->ShowBuyCheckPopup(eBuyCheckType::Item, 0, 2,
                                [&](pf::SceneNode* sender)
                                {
                                    // Records the popup's state at the moment of the call. Were
                                    // the callback run before the hide, the entry would read
                                    // "second while shown" and the comparison below would fail.
                                    runs.push_back(popup->IsDisplayed() ? "second while shown" : "second");
                                    EXPECT_EQ(sender, popup);
                                });
    auto* purchase = popup->Get<pf::Button>("PurchaseButton");
    purchase->sendTouchEvent(TouchType::Began);
    purchase->sendTouchEvent(TouchType::Ended);
    EXPECT_EQ(runs, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(popup->IsDisplayed());

    // The callback stays stored: a second confirm runs it again.
    popup->Show(true);
    purchase->sendTouchEvent(TouchType::Began);
    purchase->sendTouchEvent(TouchType::Ended);
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(BuyCheckPopupTest, CancelAndBackKeyNeverRunTheCallback)
{
    OpenWith({{10, 2, 0, 0, 500}});
    int runs = 0;
    mediator->ShowBuyCheckPopup(eBuyCheckType::Item, 0, 2, [&](pf::SceneNode*) { ++runs; });
    auto* back = popup->Get<pf::Button>("BackButton");
    // The recorder already holds earlier effects, so the check is that the number grows across the
    // touch, not that it reaches a fixed value.
    const auto cancels = pf::AudioRecorder::Get().Events(pf::AudioRecorder::Op::PlayEffect).size();
    back->sendTouchEvent(TouchType::Began);
    back->sendTouchEvent(TouchType::Ended);
    EXPECT_FALSE(popup->IsDisplayed());
    EXPECT_GT(pf::AudioRecorder::Get().Events(pf::AudioRecorder::Op::PlayEffect).size(), cancels);

    mediator->ShowBuyCheckPopup(eBuyCheckType::Item, 0, 2, [&](pf::SceneNode*) { ++runs; });
    // The back key is delivered by calling the handler directly. Both shows count into the same
    // variable, so the final zero covers the button and the key together.
    popup->onBackKeyRelease(town);
    EXPECT_FALSE(popup->IsDisplayed());
    EXPECT_EQ(runs, 0);
}

TEST_F(BuyCheckPopupTest, AMessageBoxKeepsThePopupShut)
{
    OpenWith({{10, 2, 0, 0, 500}});
    town->realMessageBox = true;
    town->SetMessageOn("busy", 0, true, false, false);
    // Establishes the precondition. Without it, a popup that stayed shut for some other reason
    // would pass the test.
    ASSERT_TRUE(mediator->IsMessageOn());
    mediator->ShowBuyCheckPopup(eBuyCheckType::Item, 0, 2, nullptr);
    EXPECT_FALSE(popup->IsDisplayed());
}

} // namespace
