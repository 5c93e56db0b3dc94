// The toy purchase popup as the local player reaches it: the pogo button of a hero without the pogo
// stick opens it, OK asks the game server to sell the toy (or opens the message box when diamonds are
// short), cancel closes it.
#include "town/TownMoveFixture.h"

#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Town/UIPopupToyBuy.h"

#include "pf/Device.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <string>
#include <vector>

namespace
{

constexpr TAG_TOY kPogo = static_cast<TAG_TOY>(3);
constexpr unsigned int kMe = 1001;
constexpr unsigned char kHero = 3;
constexpr std::int32_t kPrice = 40;
constexpr std::int32_t kDescription = 7003;

class TownToyBuyTest : public TownMoveFixture
{
protected:
    void SetUp() override
    {
        TownMoveFixture::SetUp();
        ASSERT_TRUE(ReferenceManager::Language.LoadLanguage(0));
        ReferenceManager::Item.AllocItemToy(sizeof(stItemTownToy), 1, sizeof(stItemTownToy));
        ReferenceManager::Item.InsertItem(0, stItemTownToy{603, 3, kDescription, kPrice});
        me = AddLocalPlayer(kMe);
        MyClientData& account = *Common::GetMyClientData();
        account.btCurrentChar = kHero;
        account.btHeroState[kHero] = 0; // no pogo stick for this hero
        popup = UI<UIPopupToyBuy>(Tag::UIPopupToyBuy);
        ASSERT_NE(popup, nullptr);
        sent.Take();
        Calls().clear();
    }
    void TearDown() override
    {
        ReferenceManager::Item.Release();
        ReferenceManager::Language.Release();
        TownMoveFixture::TearDown();
    }
    // The local player's pogo button, pressed.
    void PressPogo()
    {
        pf::Button* button = Toy(*me, kPogo)->GetButton();
        ASSERT_NE(button, nullptr);
        button->sendTouchEvent(pf::Widget::TouchEventType::Began);
        button->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
    pf::Button* Button(const char* name) { return popup->Get<pf::Button>(name); }
    std::string Text(const char* name) { return popup->Get<pf::Label>(name)->getString(); }
    bool Shown() { return mediator->IsDisplayed(Tag::UIPopupToyBuy); }

    UserInfor* me = nullptr;
    UIPopupToyBuy* popup = nullptr;
};

// A balance equal to the price sends the purchase (the popup waits for the answer); one diamond less
// opens the message box in mode 4 and sends nothing.
TEST_F(TownToyBuyTest, OkWeighsTheBalanceAgainstThePrice)
{
    const struct
    {
        std::int32_t diamonds;
        bool sends;
    } cases[] = {{kPrice, true}, {kPrice - 1, false}, {kPrice + 500, true}, {0, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.diamonds);
        Common::GetMyClientData()->iDia = c.diamonds;
        Calls().clear();
        PressPogo();
        ASSERT_TRUE(Shown());
        EXPECT_TRUE(town->isPopupOpened());
        EXPECT_EQ(Text("DescLabel"), ReferenceManager::Language.GetString(kDescription));
        EXPECT_NE(Text("DescLabel"), "Empty String");
        EXPECT_EQ(Text("ToyPriceLabel"), "40");
        rig.Click(Button("ToyBuyOKButton"));
        const std::vector<Bytes> messages = sent.TakeOpcode(247);
        if (c.sends)
        {
            const Bytes expected{247, 0, 0xE9, 0x03, 0x00, 0x00, kHero, 3, 0, 0, 0};
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], expected);
            EXPECT_TRUE(Calls().empty());
            EXPECT_TRUE(Shown()) << "until the server answers";
        }
        else
        {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(Calls(), (std::vector<std::string>{"Town.SetMessageOn(,4,1,1,0)"}));
        }
        EXPECT_EQ(Common::GetMyClientData()->iDia, c.diamonds) << "nothing is spent here";
        mediator->Hide(Tag::UIPopupToyBuy);
    }
}

// Cancel closes the offer; the pogo button then offers the stick again with a fresh description and
// price. A Show without an offer shows nothing.
TEST_F(TownToyBuyTest, CancelThenThePogoButtonAgain)
{
    PressPogo();
    ASSERT_TRUE(Shown());
    rig.Click(Button("ToyBuyCancelButton"));
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(town->isPopupOpened());
    EXPECT_EQ(popup->GetToyType(), UIPopupToyBuy::kNoToy);
    popup->Show(true);
    EXPECT_FALSE(Shown()) << "nothing on offer";

    popup->Get<pf::Label>("DescLabel")->setString("stale");
    popup->Get<pf::Label>("ToyPriceLabel")->setString("stale");
    PressPogo();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(popup->GetToyType(), kPogo);
    EXPECT_EQ(Text("DescLabel"), ReferenceManager::Language.GetString(kDescription));
    EXPECT_EQ(Text("ToyPriceLabel"), "40");
    Common::GetMyClientData()->iDia = kPrice;
    rig.Click(Button("ToyBuyOKButton"));
    EXPECT_EQ(sent.TakeOpcode(247).size(), 1u);
}

// With the message box or the party panel in the way, neither button acts.
TEST_F(TownToyBuyTest, ButtonsWaitWhileAMessageIsOn)
{
    Common::GetMyClientData()->iDia = kPrice;
    PressPogo();
    ASSERT_TRUE(Shown());
    auto* panel = pf::NineSliceImage::create();
    town->addChild(panel, 20000, UIMediatorTown::kPartyBannerTag);
    Button("ToyBuyOKButton")->sendTouchEvent(pf::Widget::TouchEventType::Began);
    Button("ToyBuyOKButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    Button("ToyBuyCancelButton")->sendTouchEvent(pf::Widget::TouchEventType::Began);
    Button("ToyBuyCancelButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_TRUE(sent.TakeOpcode(247).empty());
    EXPECT_TRUE(Shown());
    panel->removeFromParent();
    rig.Click(Button("ToyBuyOKButton"));
    EXPECT_EQ(sent.TakeOpcode(247).size(), 1u);
}

// A toy kind without a town-toy row: empty labels, and OK sends nothing (logged).
TEST_F(TownToyBuyTest, AKindWithoutARowOffersNothingToBuy)
{
    ReferenceManager::Item.Release();
    Common::GetMyClientData()->iDia = 1000;
    rig.Log().Clear();
    PressPogo();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Text("DescLabel"), "");
    EXPECT_EQ(Text("ToyPriceLabel"), "");
    rig.Click(Button("ToyBuyOKButton"));
    EXPECT_TRUE(sent.TakeOpcode(247).empty());
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(rig.Log().Lines(pf::LogPriority::Warn, "UIPopupToyBuy").empty());
}

} // namespace
