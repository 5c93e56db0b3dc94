// Buying and equipping in the equipment shop, as the player reaches it: the buy button's checks
// and the confirmation they open, the confirmed purchase on the wire, the server's reply through
// the town's dispatcher, equipping and taking off, random options and the costume reservation.
#include "EquipShopFixture.h"

#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "App/FrameworkScene.h"
#include "Title/LobbyScene.h"

#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Shop/UIBuyCheck.h"
#include "UI/Town/UIAlert.h"

#include "pf/Device.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <functional>
#include <string>
#include <vector>

using equipshop::Row;

namespace
{
using TouchType = pf::Widget::TouchEventType;
using Bytes = testsupport::SentMessages::Bytes;

// Drives the equipment shop as a player would and checks four results of each step: the alerts
// raised, the confirmation popup, the bytes sent and the hero's record. A typical case fills the
// wallet, selects a cell, presses buy, confirms, and then feeds the server's answer back in,
// because ownership, wearing and spending change on the reply and not on the request. Alerts are
// caught by a spy window that writes to one static list, so tests clear that list before the step
// they measure. OpenShop has to run first, since it fills the item tables before the shop builds
// its cells from them.
struct AlertSeen
{
    std::string text;
    std::string button;
    std::function<void()> callback;
    bool picture = false;
};
// A function-local static, so the spy window and the tests reach the same list without passing it
// around. It outlives a single test, which is why the test class empties it when it is constructed
// and again when it is destroyed.
std::vector<AlertSeen>& Alerts()
{
    static std::vector<AlertSeen> alerts;
    return alerts;
}

// Copies the alert's text, button label, callback and whether it has a picture, then hands the
// alert on to the real window, so the alert still behaves as it does in the game.
class SpyAlert : public UIAlert
{
public:
    void SetInfo(const stAlert& alert) override
    {
        Alerts().push_back(
            {alert.strText, alert.strButtonLabel, alert.funcCallback, alert.pMainIcon != nullptr});
        UIAlert::SetInfo(alert);
    }
};

// Counts the plays recorded so far, including those from earlier steps. Callers therefore take the
// number before an action and compare it with the number after.
int Played(const std::string& file)
{
    int n = 0;
    for (const auto& e : pf::AudioRecorder::Get().Events(pf::AudioRecorder::Op::PlayEffect))
        n += e.file == file ? 1 : 0;
    return n;
}

// Sends a full touch, Began and then Ended, so the widget's own listener runs. A failed ASSERT
// leaves this helper but not the calling test, which goes on with its next line.
void Press(pf::Widget* widget)
{
    ASSERT_NE(widget, nullptr);
    widget->sendTouchEvent(TouchType::Began);
    widget->sendTouchEvent(TouchType::Ended);
}

// Expected texts are read from the language table by id, so a reworded string does not break the
// tests.
std::string Text(int id)
{
    return ReferenceManager::Language.GetString(id);
}

// Keys of the shop's rows: rifles 2-10, a body costume, grenades, helmets and hair.
enum Key
{
    kGoldRifle = 1,
    kDiaRifle,
    kEventRifle,
    kMedalBody,
    kPassRifle,
    kPackageRifle,
    kClanRifle,
    kClosedEventRifle,
    kGrenade,
    kStarRifle,
    kOwnedRifle,
    kGrenadeOne,
    kGrenadeThree,
    kHelmet,
    kHair,
    kFlatHelmet,
    kOneHelmet,
};

// The columns follow Row: key, number, type, currency, price, attribute, sale kind, event,
// percent, clan price, options. Messages carry type and number, not the key: the gold rifle has
// key 1 but travels as type 0, number 2. Number 2 is also used by a grenade, a helmet and a hair,
// so the type is needed to tell them apart.
std::vector<Row> ShopRows()
{
    return {
        {kGoldRifle, 2, 0, 0, 500},
        {kDiaRifle, 3, 0, 1, 300},
        {kEventRifle, 4, 0, 3, 200},
        {kMedalBody, 5, 3, 4, 100},
        {kPassRifle, 6, 0, 5, 0},
        {kPackageRifle, 7, 0, 6, 0},
        {kClanRifle, 8, 0, 0, 100, 0, 0, 0, 0, 50},
        {kClosedEventRifle, 9, 0, 0, 100, 0, 2, equipshop::kEventA},
        {kGrenade, 2, 5, 0, 10},
        {kStarRifle, 10, 0, 4, 100},
        {kOwnedRifle, 11, 0, 0, 100},
        {kGrenadeOne, 1, 5, 0, 0},
        {kGrenadeThree, 3, 5, 0, 10},
        {kHelmet, 2, 6, 0, 100, 0, 0, 0, 0, 0, 1},
        {kHair, 2, 7, 0, 100, 0, 0, 0, 0, 0, 1},
        {kFlatHelmet, 3, 6, 0, 100, 0, 0, 0, 0, 0, 1},
        {kOneHelmet, 4, 6, 0, 100, 0, 0, 0, 0, 0, 1},
    };
}

// One option row for a costume item. The highest value bounds the draw, so 3 allows 1 to 3 and 0
// leaves nothing to draw.
StItemOptionData Option(int key, std::uint8_t highest, std::uint8_t currency, int price)
{
    StItemOptionData row{};
    row.m_nItemKey = key;
    row.m_byOptionCount = highest;
    row.m_byCurrency = currency;
    row.m_nPrice = price;
    return row;
}

class EquipShopBuyTest : public EquipShopFixture
{
protected:
    EquipShopBuyTest() { Alerts().clear(); }
    ~EquipShopBuyTest() override { Alerts().clear(); }

    // Prepares everything in the order the shop needs: the spy alert and the tables before Open,
    // which builds the town and the shop's cells, and the capture before the shop is shown. Pass
    // false when a test opens its own capture of the connection.
    void OpenShop(bool capture = true)
    {
        Put<SpyAlert>(Tag::UIAlert);
        // The medal costume asks for medal row 2 at grade 3, while the star rifle leaves both at
        // 0. The grenade rows set how many pieces one unit holds: 1 for grenade 1, and 5 each for
        // grenades 2 and 3.
        Tables(ShopRows(), {equipshop::League(kMedalBody, kHero, 2, 3), equipshop::League(kStarRifle, kHero)},
               {equipshop::Grenade(1, 1), equipshop::Grenade(2, 5), equipshop::Grenade(3, 5)});
        // The highest option values are 3, 2, 0 and 1, so the draw can be tested with several
        // choices, with one other choice and with none. Each draw costs 40 in currency 1, which is
        // diamonds.
        itemtables::Fill(std::vector<StItemOptionData>{Option(kHelmet, 3, 1, 40), Option(kHair, 2, 1, 40),
                                                       Option(kFlatHelmet, 0, 1, 40),
                                                       Option(kOneHelmet, 1, 1, 40)},
                         &CItemRef::AllocItemOption);
        // The hero wears rifle 11 and owns it too, so the shop opens on an item that none of the
        // purchases below touch.
        Hero().btWeapon1 = 11;
        Own(0, 11);
        Open();
        if (capture)
        {
            ASSERT_TRUE(sent.Open());
        }
        mediator->Show(Tag::UIEquipShop, true);
        ASSERT_TRUE(shop->IsDisplayed());
        popup = UI<UIBuyCheck>(Tag::UIBuyCheck);
        // Drops whatever was sent while the shop was being shown, so a test starts with an empty
        // record.
        if (capture)
            sent.Take();
    }

    // Selects an item through its cell's button, changing the tab first if needed. The closing
    // check makes sure the touch reached the intended row before a test relies on it.
    void Select(int key)
    {
        const StItemData* item = ReferenceManager::Item.Items().GetData(key);
        ASSERT_NE(item, nullptr);
        // The tab is rebuilt only when it differs from the current one. A rebuild moves the
        // selection to the worn item, and staying on the tab leaves the touch below as the single
        // change.
        if (item->m_byItemType != shop->GetCurrentTab())
            shop->RefreshTab(item->m_byItemType);
        EquipItemWidget* cell = CellOf(key);
        ASSERT_NE(cell, nullptr) << key;
        Press(cell->GetButton());
        ASSERT_EQ(shop->GetSelectedItem(), item);
    }
    // Sets the totals together with the earned, spent and base parts they are made of, so both
    // views of the balance agree. For 1000 gold, earned is 1000, spent 0 and the total 1000. Stars
    // have no total here, so tests read them as earned minus spent.
    void Wallet(int gold, int dia = 0, int event = 0, int stars = 0)
    {
        MyClientData& me = Common::myClientData;
        me.iGoldEarn = gold;
        me.iGoldSpend = 0;
        me.iGold = gold;
        me.iDiaBase = dia;
        me.iDiaEarn = 0;
        me.iDiaSpend = 0;
        me.iDia = dia;
        me.iThirdMoney = event;
        me.iLeaguePointEarn = stars;
        me.iLeaguePointSpend = 0;
    }
    // Looks a button up by its layout name. Press checks the result for null, so a wrong name
    // shows up as a test failure.
    pf::Button* Button(const char* name) const { return shop->Get<pf::Button>(name); }
    void Buy() { Press(Button("ItemBuyButton")); }
    // Presses the popup's own button, so the way from the confirmation back to the request is
    // covered as well. The popup has to be open already.
    void Confirm() { Press(popup->Get<pf::Button>("PurchaseButton")); }
    // The town's dispatcher, as the game server's message arrives.
    void Receive(const std::vector<std::uint8_t>& body)
    {
        // The opcode is passed on its own as well as in the body, so body must hold at least one
        // byte.
        town->PacketReceiveProcess(2, reinterpret_cast<const char*>(body.data()),
                                   static_cast<int>(body.size()), body[0], 1);
    }

    // Holds what the client sends. Taking an opcode removes its messages, so a later check sees
    // just what was sent since.
    testsupport::SentMessages sent;
    // Null until OpenShop has run, since the window is looked up from the built town.
    UIBuyCheck* popup = nullptr;
};

// Walks the refusals one condition at a time. Each case sets its wallet, held grenades and clan
// anew, so nothing carries over from the case before, and an unconfirmed purchase must not send a
// request.
TEST_F(EquipShopBuyTest, TheBuyButtonChecksInOrder)
{
    OpenShop();
    constexpr int kNoAlert = 0;
    constexpr int kNoTab = -1;
    constexpr int kNoPopup = -1;
    struct Case
    {
        const char* name;
        int key;
        int gold, dia, event, stars;
        int units;       // grenade units chosen with the plus button
        int heldGrenade; // the hero's count of grenade 2
        bool clan;       // in a clan that unlocked nothing
        int alert;
        const char* button;
        int buyTab; // the cash shop's tab that "BUY" opens
        int mode;   // the confirmation's mode, index and count
        int index, count;
    };
    // In mode 5 the popup's count holds the item number, 2 for the gold rifle and 10 for the star
    // rifle. In mode 6 the index holds the grenade number and the count holds the units. Three
    // units at 10 gold cost 30, so 29 is one short. A unit adds five grenades: 995 + 5 passes 999
    // and is refused, while 994 + 5 and 984 + 15 land exactly on it. The medal and clan cases can
    // afford the price, so the refusal comes from the other condition.
    const Case cases[] = {
        {"gold 10 short", kGoldRifle, 490, 0, 0, 0, 1, 0, false, 231, "BUY", CHARGE_INDEX_GOLD, kNoPopup, 0,
         0},
        {"gold enough", kGoldRifle, 500, 0, 0, 0, 1, 0, false, kNoAlert, "", kNoTab, 5, 0, 2},
        {"diamonds short", kDiaRifle, 0, 299, 0, 0, 1, 0, false, 229, "BUY", CHARGE_INDEX_DIA, kNoPopup, 0,
         0},
        {"event coins short", kEventRifle, 0, 0, 199, 0, 1, 0, false, 507, "BUY", CHARGE_INDEX_DIA, kNoPopup,
         0, 0},
        {"stars short", kStarRifle, 0, 0, 0, 99, 1, 0, false, 333, "OK", kNoTab, kNoPopup, 0, 0},
        {"stars enough", kStarRifle, 0, 0, 0, 100, 1, 0, false, kNoAlert, "", kNoTab, 5, 0, 10},
        {"medal missing", kMedalBody, 0, 0, 0, 100, 1, 0, false, 332, "OK", kNoTab, kNoPopup, 0, 0},
        {"no clan", kClanRifle, 500, 0, 0, 0, 1, 0, false, 331, "OK", kNoTab, kNoPopup, 0, 0},
        {"clan has not unlocked it", kClanRifle, 500, 0, 0, 0, 1, 0, true, 334, "OK", kNoTab, kNoPopup, 0, 0},
        {"grenades 3 units", kGrenade, 30, 0, 0, 0, 3, 0, false, kNoAlert, "", kNoTab, 6, 2, 3},
        {"grenades 1 short", kGrenade, 29, 0, 0, 0, 3, 0, false, 231, "BUY", CHARGE_INDEX_GOLD, kNoPopup, 0,
         0},
        {"grenade limit", kGrenade, 500, 0, 0, 0, 1, 995, false, 12, "OK", kNoTab, kNoPopup, 0, 0},
        {"grenades to exactly 999", kGrenade, 500, 0, 0, 0, 1, 994, false, kNoAlert, "", kNoTab, 6, 2, 1},
        {"3 units to exactly 999", kGrenade, 500, 0, 0, 0, 3, 984, false, kNoAlert, "", kNoTab, 6, 2, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Wallet(c.gold, c.dia, c.event, c.stars);
        Hero().usThrowCount[1] = static_cast<unsigned short>(c.heldGrenade);
        // Any nonzero number puts the hero in a clan. Nothing is unlocked for it, which separates
        // alert 334 from alert 331 for having no clan.
        Common::myClientData.stGuild.uGuildNo = c.clan ? 77 : 0;
        Select(c.key);
        // A fresh selection already stands at one unit, so three units take two presses.
        for (int u = 1; u < c.units; ++u)
            shop->OnGrenadePlusButton(nullptr, TouchType::Ended);
        ASSERT_EQ(shop->GetGrenadeUnits(), c.units);
        // Cleared after the selection and the plus button, so the count below covers the buy
        // button alone.
        Alerts().clear();
        Buy();
        if (c.alert == kNoAlert)
        {
            EXPECT_TRUE(Alerts().empty());
        }
        else
        {
            ASSERT_EQ(Alerts().size(), 1u);
            // Text 12 has a place for the limit, so the expected string is formatted with 999. The
            // other texts are compared as they stand.
            const std::string expected = c.alert == 12 ? UtilLanguage::Format(Text(12), 999) : Text(c.alert);
            EXPECT_EQ(Alerts()[0].text, expected);
            EXPECT_EQ(Alerts()[0].button, c.button);
            EXPECT_EQ(Alerts()[0].picture, c.alert == 332 || c.alert == 333 || c.alert == 12);
            // An alert carries a callback exactly when its button leads to the cash shop; the OK
            // alerts have none.
            EXPECT_EQ(static_cast<bool>(Alerts()[0].callback), c.buyTab != kNoTab);
            if (c.buyTab != kNoTab)
            {
                // The callback is run directly in place of a press on the alert's button, and must
                // open the cash shop on the tab for the missing currency.
                Alerts()[0].callback();
                EXPECT_TRUE(mediator->IsDisplayed(Tag::UICashShop));
                EXPECT_EQ(mediator->GetCashShopIndex(), c.buyTab);
                mediator->Hide(Tag::UICashShop);
            }
        }
        EXPECT_EQ(popup->IsDisplayed(), c.mode != kNoPopup);
        if (c.mode != kNoPopup)
        {
            EXPECT_EQ(int{popup->GetMode()}, c.mode);
            EXPECT_EQ(int{popup->GetIndex()}, c.index);
            EXPECT_EQ(popup->GetCount(), c.count);
            popup->Hide();
        }
        mediator->Hide(Tag::UIAlert);
        // Grenade units go back to one on the next grenade.
        shop->RefreshTab(0);
        // Opening the confirmation alone sends nothing; request 11 waits for the purchase button.
        EXPECT_TRUE(sent.TakeOpcode(11).empty());
    }
}

// Currencies 5 and 6 are not paid in the shop. The buy button closes it and opens the pass or the
// package window instead.
TEST_F(EquipShopBuyTest, PassAndPackageItemsLeadToTheirWindowsWithoutAConfirmation)
{
    OpenShop();
    for (auto [key, tag] :
         {std::pair{kPassRifle, Tag::UISarTorPass}, std::pair{kPackageRifle, Tag::UIClassPackage}})
    {
        SCOPED_TRACE(key);
        // Shown again on each pass because the buy button of the pass before has closed the shop.
        mediator->Show(Tag::UIEquipShop, true);
        Select(key);
        shop->OnBuyButton(nullptr, TouchType::Ended);
        EXPECT_FALSE(shop->IsDisplayed());
        EXPECT_TRUE(mediator->IsDisplayed(tag));
        EXPECT_FALSE(popup->IsDisplayed());
        mediator->Hide(tag);
    }
}

// Follows one purchase from the tap to the reply. The request leaves the wallet alone; the reply
// records ownership, puts the rifle on and takes the price.
TEST_F(EquipShopBuyTest, AConfirmedPurchaseIsSentAndItsReplyOwnsWearsAndSpends)
{
    OpenShop();
    Wallet(1000);
    Select(kGoldRifle);
    Buy();
    ASSERT_TRUE(popup->IsDisplayed());
    Confirm();
    // The request is opcode, hero, item type, item number and units: one unit of rifle 2, which is
    // type 0.
    EXPECT_EQ(sent.TakeOpcode(11), (std::vector<Bytes>{{11, kHero, 0, 2, 1}}));
    EXPECT_EQ(Common::myClientData.iGold, 1000) << "nothing is spent before the reply";

    const int buys = Played("cash_buy.ogg");
    // The reply adds a flag after the opcode and then repeats hero, type, number and units. Flag 0
    // means the price is taken here.
    Receive({24, 0, kHero, 0, 2, 1});
    EXPECT_TRUE(UtilItem::CheckHaveItem(ReferenceManager::Item.Items().GetData(kGoldRifle), Hero()));
    EXPECT_EQ(Hero().btWeapon1, 2);
    // The rifle is still selected when the reply arrives, so it is put on at once, and the server
    // hears of that in a separate message 13.
    EXPECT_EQ(sent.TakeOpcode(13), (std::vector<Bytes>{{13, kHero, 0, 2}}));
    EXPECT_EQ(Common::myClientData.iGold, 500);
    EXPECT_EQ(shop->Get<pf::Label>("GoldLabel")->getString(), "500");
    EXPECT_EQ(shop->Get<pf::Label>("EquipLabel")->getString(), Text(503));
    EXPECT_EQ(Played("cash_buy.ogg"), buys + 1);
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIRewardNotify));
    // The rising figure is a label placed straight under the shop with the price as its text, so
    // just the direct children are searched.
    bool figure = false;
    for (pf::SceneNode* child : shop->getChildren())
        if (auto* label = dynamic_cast<pf::Label*>(child); label != nullptr && label->getString() == "500")
            figure = true;
    EXPECT_TRUE(figure) << "the spent price rises from the wallet";
}

// With the flag set, gold and diamonds keep their balance, while event coins and stars are still
// spent: 1000 - 200 leaves 800 coins and 1000 - 100 leaves 900 stars. With the flag clear, gold
// pays its 500.
TEST_F(EquipShopBuyTest, TheReplysFlagAndCurrencyDecideWhatIsSpent)
{
    OpenShop();
    struct Case
    {
        const char* name;
        int key;
        std::uint8_t number;
        std::uint8_t flag;
        bool muted;
        int gold, dia, event, stars; // after the reply, from 1000 of each
        int sounds;
    };
    const Case cases[] = {
        {"gold, paid", kGoldRifle, 2, 0, false, 500, 1000, 1000, 1000, 1},
        {"gold, flag set", kGoldRifle, 2, 1, false, 1000, 1000, 1000, 1000, 1},
        {"diamonds, flag set", kDiaRifle, 3, 1, true, 1000, 1000, 1000, 1000, 0},
        {"event coins, flag set", kEventRifle, 4, 1, false, 1000, 1000, 800, 1000, 1},
        {"stars, flag set", kStarRifle, 10, 1, false, 1000, 1000, 1000, 900, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Wallet(1000, 1000, 1000, 1000);
        // Set for each case, so the muted one does not silence the next. Muting drops the purchase
        // sound and leaves the balances as they would be.
        Common::myClientData.bEffectOff = c.muted;
        const int buys = Played("cash_buy.ogg");
        Receive({24, c.flag, kHero, 0, c.number, 1});
        const MyClientData& me = Common::myClientData;
        EXPECT_EQ(me.iGold, c.gold);
        EXPECT_EQ(me.iDia, c.dia);
        EXPECT_EQ(me.iThirdMoney, c.event);
        // Stars are kept as earned and spent, so the balance is their difference.
        EXPECT_EQ(me.iLeaguePointEarn - me.iLeaguePointSpend, c.stars);
        EXPECT_EQ(Played("cash_buy.ogg"), buys + c.sounds);
        // Nothing of these was on show: none is put on.
        EXPECT_EQ(Hero().btWeapon1, 11);
    }
    // Nothing was put on, so no wear message may have gone out in any of the cases.
    EXPECT_TRUE(sent.TakeOpcode(13).empty());
}

// Units, not grenades, travel in the request and the reply. The bundle size is applied when the
// reply is stocked.
TEST_F(EquipShopBuyTest, GrenadeUnitsCarryIntoTheCountAndTheReplySpendsThem)
{
    OpenShop();
    Wallet(1000);
    Select(kGrenade);
    shop->OnGrenadePlusButton(nullptr, TouchType::Ended);
    shop->OnGrenadePlusButton(nullptr, TouchType::Ended);
    Buy();
    Confirm();
    EXPECT_EQ(sent.TakeOpcode(11), (std::vector<Bytes>{{11, kHero, 5, 2, 3}}));
    Receive({24, 0, kHero, 5, 2, 3});
    // Three units of five grenades make 15, and three times 10 gold takes the wallet from 1000 to
    // 970.
    EXPECT_EQ(UtilItem::GetGrenadeCount(Hero(), 2), 15);
    EXPECT_EQ(Common::myClientData.iGold, 970);
    EXPECT_EQ(Hero().btThrow, 2);

    // The units stay for a rifle bought next: its count byte carries them.
    Select(kGoldRifle);
    Buy();
    Confirm();
    EXPECT_EQ(sent.TakeOpcode(11), (std::vector<Bytes>{{11, kHero, 0, 2, 3}}));
}

// 999 grenades of a kind is the most a hero holds: a purchase that lands on it is confirmed, sent and
// stocked; from there every further unit is refused, at the plus button and at the buy button.
TEST_F(EquipShopBuyTest, APurchaseMayFillTheGrenadeStockTo999AndNoFurther)
{
    OpenShop();
    Wallet(1000);
    // Counts are indexed by grenade number minus one, so slot 1 is grenade 2.
    Hero().usThrowCount[1] = 984;
    Select(kGrenade);
    shop->OnGrenadePlusButton(nullptr, TouchType::Ended);
    shop->OnGrenadePlusButton(nullptr, TouchType::Ended);
    EXPECT_TRUE(Alerts().empty());
    ASSERT_EQ(shop->GetGrenadeUnits(), 3) << "15 more make 999";
    Buy();
    EXPECT_TRUE(Alerts().empty());
    ASSERT_TRUE(popup->IsDisplayed());
    EXPECT_EQ(popup->GetCount(), 3);
    Confirm();
    EXPECT_EQ(sent.TakeOpcode(11), (std::vector<Bytes>{{11, kHero, 5, 2, 3}}));
    Receive({24, 0, kHero, 5, 2, 3});
    EXPECT_EQ(UtilItem::GetGrenadeCount(Hero(), 2), 999);
    EXPECT_EQ(Common::myClientData.iGold, 970);
    mediator->Hide(Tag::UIAlert);

    // Back on the grenade, worn now, and down to one unit.
    shop->RefreshTab(0);
    Select(kGrenade);
    // The worn grenade is selected as soon as its tab opens, and touching a selected cell again
    // changes nothing, so the units may still stand at 3 and are counted down here.
    while (shop->GetGrenadeUnits() > 1)
        shop->OnGrenadeMinusButton(nullptr, TouchType::Ended);
    ASSERT_EQ(shop->GetGrenadeUnits(), 1);
    Alerts().clear();
    // With 999 held, even a single unit would make 1004, so the buy button answers with the limit
    // alert and no popup.
    Buy();
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].text, UtilLanguage::Format(Text(12), 999));
    EXPECT_FALSE(popup->IsDisplayed());
    mediator->Hide(Tag::UIAlert);
    Alerts().clear();
    // The plus button checks the same limit on its own: it raises an alert and leaves the units at
    // 1.
    shop->OnGrenadePlusButton(nullptr, TouchType::Ended);
    EXPECT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(shop->GetGrenadeUnits(), 1);
    EXPECT_TRUE(sent.TakeOpcode(11).empty());
}

// Each press of the equip button must change the hero's record and send the matching message 13,
// or do neither. The cases run in order on one hero, and a later one can rely on what an earlier
// one left worn.
TEST_F(EquipShopBuyTest, EquippingWritesTheRecordAndTellsTheServer)
{
    OpenShop();
    Own(0, 2);
    Own(6, 2);
    Own(5, 3);
    Hero().btCostume[3] = 2; // the helmet is worn
    Hero().usThrowCount[2] = 0;
    struct Case
    {
        const char* name;
        int key;
        std::vector<Bytes> sent;
        // Read through a function so that the value is taken after the press, not when the table
        // is built.
        std::function<int()> worn;
        int expected;
        bool costumeChanged;
    };
    // Grenade 1 can be worn with a count of zero, but grenade 3 cannot: nothing is sent and
    // grenade 1 stays on from the case before. Pressing equip on the worn helmet takes it off,
    // which is sent as number 0. Only the costume change marks the character as changed.
    const Case cases[] = {
        {"a gun", kGoldRifle, {{13, kHero, 0, 2}}, [this] { return int{Hero().btWeapon1}; }, 2, false},
        {"grenade 1 with none",
         kGrenadeOne,
         {{13, kHero, 5, 1}},
         [this] { return int{Hero().btThrow}; },
         1,
         false},
        {"grenade 3 with none", kGrenadeThree, {}, [this] { return int{Hero().btThrow}; }, 1, false},
        {"the worn helmet comes off",
         kHelmet,
         {{13, kHero, 6, 0}},
         [this] { return int{Hero().btCostume[3]}; },
         0,
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Select(c.key);
        shop->OnEquipButton(Button("ItemEquipButton"), TouchType::Ended);
        EXPECT_EQ(sent.TakeOpcode(13), c.sent);
        EXPECT_EQ(c.worn(), c.expected);
        EXPECT_EQ(shop->GetChangeCharState(), c.costumeChanged);
    }
    EXPECT_EQ(Common::myClientData.btEquipChanged, 1);
}

// The draw picks from 1 to the item's highest value, leaving out the one already held. If no other
// value exists, the button still plays its sound but no confirmation opens.
TEST_F(EquipShopBuyTest, ARandomOptionDrawsAnotherValue)
{
    OpenShop();
    for (int n : {2, 3, 4})
        Own(6, n);
    Own(7, 2);
    Wallet(0, 1000);
    Hero().btCostume[3] = 2;
    Hero().btCostume[4] = 2;
    Hero().btCostumeOption[3] = 2; // the helmet holds 2
    Hero().btCostumeOption[4] = 1; // the hair holds 1
    struct Case
    {
        const char* name;
        int key;
        int worn; // the number the tab's part wears for the case
        bool opens;
        std::vector<int> allowed;
    };
    const Case cases[] = {
        {"highest 3 holding 2", kHelmet, 2, true, {1, 3}},
        // Hair compares its own slot: 2 is the only other value.
        {"hair", kHair, 2, true, {2}},
        {"highest 0", kFlatHelmet, 3, false, {}},
        {"highest 1 holding 1", kOneHelmet, 4, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const StItemData* item = ReferenceManager::Item.Items().GetData(c.key);
        // Wearing the case's number makes the tab refresh below select that item, so no cell has
        // to be touched.
        Hero().btCostume[UtilItem::CostumeSlot(item->m_byItemType)] = static_cast<unsigned char>(c.worn);
        // The option value belongs to the costume slot and not to the helmet, so it is set to 1
        // here to match the item whose highest value is 1.
        if (c.key == kOneHelmet)
            Hero().btCostumeOption[3] = 1;
        shop->RefreshTab(item->m_byItemType);
        ASSERT_EQ(shop->GetSelectedItem(), item);
        const int pops = Played("popup01.ogg");
        shop->OnOptionChangeButton(Button("OptionButton"), TouchType::Ended);
        EXPECT_EQ(Played("popup01.ogg"), pops + 1);
        ASSERT_EQ(popup->IsDisplayed(), c.opens);
        if (!c.opens)
            continue;
        EXPECT_EQ(int{popup->GetMode()}, 7);
        // Fixed seeds keep the draws repeatable, and six of them give the held value several
        // chances to turn up if it were not left out.
        for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u})
        {
            pf::Random::Get().SeedShared(seed);
            // Called directly, so the popup stays open and the draw can be repeated for the next
            // seed.
            shop->OnOptionConfirm();
            const auto messages = sent.TakeOpcode(21);
            ASSERT_EQ(messages.size(), 1u);
            const Bytes& m = messages[0];
            ASSERT_EQ(m.size(), 5u);
            EXPECT_EQ(m[1], kHero);
            // The part is sent as the item type minus 2: a helmet of type 6 goes out as 4, hair of
            // type 7 as 5.
            EXPECT_EQ(m[2], item->m_byItemType - 2);
            EXPECT_EQ(m[3], c.worn);
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), int{m[4]}), c.allowed.end()) << int{m[4]};
        }
        popup->Hide();
    }
}

TEST_F(EquipShopBuyTest, TheOptionReplySpendsAndSaysSo)
{
    OpenShop();
    Own(6, 2);
    Hero().btCostume[3] = 2;
    Wallet(0, 1000);
    // Selects the worn helmet, whose option row has the price of 40 diamonds.
    shop->RefreshTab(6);
    // The values are the hero, the part (4 for helmet type 6), the item number 2 and the new
    // option 3. Taking 40 from 1000 leaves 960.
    UIEvent::Notify(town, mediator, EquipUIEvent::EquipOptionBought,
                    {pf::Variant(int{kHero}), pf::Variant(4), pf::Variant(2), pf::Variant(3)});
    EXPECT_EQ(Common::myClientData.iDia, 960);
    EXPECT_EQ(shop->Get<pf::Label>("DiaLabel")->getString(), "960");
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].text, Text(517));

    // Another player's hero number: nothing.
    UIEvent::Notify(town, mediator, EquipUIEvent::EquipOptionBought,
                    {pf::Variant(28), pf::Variant(4), pf::Variant(2), pf::Variant(3)});
    EXPECT_EQ(Common::myClientData.iDia, 960);
}

TEST_F(EquipShopBuyTest, AColourChangeReservesTheCostumeAtEveryClosing)
{
    OpenShop();
    Common::myClientData.btCurrentChar = kHero;
    // Different values in the first and last slot show that the slots are sent in order: the
    // message ends with the five costume slots, 4, 0, 0, 0, 9.
    Hero().btCostume[0] = 4;
    Hero().btCostume[4] = 9;
    Press(Button("ColorChangeButton"));
    mediator->Hide(Tag::UIEquipShop);
    const Bytes expected{245, kHero, 1, 4, 0, 0, 0, 9};
    EXPECT_EQ(sent.TakeOpcode(245), (std::vector<Bytes>{expected}));
    mediator->Show(Tag::UIEquipShop, true);
    // Two presses before one closing still give a single message, since it is sent on closing and
    // not on each press.
    Press(Button("ColorChangeButton"));
    Press(Button("ColorChangeButton"));
    mediator->Hide(Tag::UIEquipShop);
    EXPECT_EQ(sent.TakeOpcode(245).size(), 1u);
}

TEST_F(EquipShopBuyTest, PlusButtonsCloseTheShopForTheirCashShopTab)
{
    OpenShop();
    for (auto [name, tab] : {std::pair{"EquipGoldPlusButton", CHARGE_INDEX_GOLD},
                             std::pair{"EquipDiaPlusButton", CHARGE_INDEX_DIA}})
    {
        SCOPED_TRACE(name);
        // The button pressed on the pass before has closed the shop, so it is opened again.
        mediator->Show(Tag::UIEquipShop, true);
        Press(Button(name));
        EXPECT_FALSE(shop->IsDisplayed());
        EXPECT_TRUE(mediator->IsDisplayed(Tag::UICashShop));
        EXPECT_EQ(mediator->GetCashShopIndex(), tab);
        mediator->Hide(Tag::UICashShop);
    }
}

// Rifle 2 is tapped but never bought. Reset returns the selection to worn rifle 11, and since this
// only undoes a preview, no message of any opcode may leave.
TEST_F(EquipShopBuyTest, ResetBringsTheSelectionBackToWhatIsWorn)
{
    OpenShop();
    Select(kGoldRifle);
    Press(Button("ResetCostumeButton"));
    EXPECT_EQ(shop->GetSelectedNumber(), 11);
    EXPECT_EQ(shop->GetSelectedItem(), ReferenceManager::Item.Items().GetData(kOwnedRifle));
    EXPECT_TRUE(sent.Take().empty());
}

// The whole road: the player taps a rifle and buys it, the server's reply comes in through the
// title's receiver beneath the town, and the rifle is owned, worn and paid for.
TEST_F(EquipShopBuyTest, ThePurchaseRoadThroughTheTitlesReceiver)
{
    // The title first: its initialisation forgets any town.
    pf::Ref<FrameworkScene> titleHost(LobbyScene::createScene(false));
    ASSERT_NE(titleHost.get(), nullptr);
    auto* title = dynamic_cast<LobbyScene*>(titleHost->getChildByTag(0));
    ASSERT_NE(title, nullptr);
    // Set again now that the title has been created, and before the town is built for this hero.
    Cloud::GUIData::SetSelectedCharacterIndex(kHero);
    // No capture here: the test opens its own below, with a shorter life than the fixture's
    // member.
    OpenShop(false);
    {
        // Gone before the title, which lets go of the connection it finds.
        testsupport::SentMessages wire;
        ASSERT_TRUE(wire.Open());
        // Holds the town's scene while the title replaces it on the stage, so that it can be
        // pushed back on top.
        pf::Ref<pf::ScreenRoot> townHost(pf::Stage::Get().getRunningScene());
        pf::Stage::Get().replaceScene(titleHost.get());
        pf::Stage::Get().pushScene(townHost.get());
        rig.Advance();

        Wallet(1000);
        Select(kGoldRifle);
        Buy();
        Confirm();
        EXPECT_EQ(wire.TakeOpcode(11), (std::vector<Bytes>{{11, kHero, 0, 2, 1}}));
        testsupport::PacketWriter w;
        w.U8(24).U8(0).U8(kHero).U8(0).U8(2).U8(1);
        const std::vector<std::uint8_t> reply = w.Bytes();
        // Enters at the title's receiver and not at the town's dispatcher, so the handing on from
        // the lower scene to the town is part of what is checked.
        title->OnReceive(2, reinterpret_cast<const char*>(reply.data()), static_cast<int>(reply.size()));
        EXPECT_TRUE(UtilItem::CheckHaveItem(ReferenceManager::Item.Items().GetData(kGoldRifle), Hero()));
        EXPECT_EQ(Hero().btWeapon1, 2);
        EXPECT_EQ(Common::myClientData.iGold, 500);
        EXPECT_EQ(shop->Get<pf::Label>("GoldLabel")->getString(), "500");
        EXPECT_EQ(shop->Get<pf::Label>("EquipLabel")->getString(), Text(503));
        EXPECT_EQ(wire.TakeOpcode(13), (std::vector<Bytes>{{13, kHero, 0, 2}}));
    }
    // The same order as the fixture's TearDown, done by hand because two scenes are stacked: first
    // the shop's cells, then the town, while the item rows they point at still exist.
    shop->ReleaseItemPool();
    Cloud::MapData::SetTownScene(nullptr);
    pf::Stage::Get().emptyStack();
    pf::Stage::Get().runWithScene(pf::ScreenRoot::create());
    rig.Advance();
    // Tells TearDown that the town is already gone, so it skips its own removal and just releases
    // the item tables.
    town = nullptr;
    titleHost = pf::Ref<FrameworkScene>();
}

} // namespace
