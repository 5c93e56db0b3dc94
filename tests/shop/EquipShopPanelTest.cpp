// The equipment shop's item panel after a selection: buttons, equip texts, shade, option button,
// price, the own-grenade box and the units to buy with their 999 limit.
#include "EquipShopFixture.h"

#include "Events/EventInfor.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilLanguage.h"
#include "support/ParamNames.h"

using equipshop::Row;

namespace
{

// Puts the shop into a known state, selects an item and reads back which widgets show and with
// what text. The parameterised test takes each case through the same steps: tables, hero record,
// events, opening the shop, choosing the tab, touching the cell. Data and events come before the
// opening because the panel is read straight after the selection. The later tests press plus and
// minus on a selected grenade, or change events and wallet while the shop is open, and so depend
// on which call makes the panel write its widgets again.
constexpr int kNoSale = -999;
// The event named in an item's own row, opened and closed independently of the general sale so
// that the two can be tested against each other.
constexpr std::uint8_t kOwnEvent = equipshop::kEventA;

void Touch(EquipItemWidget* cell)
{
    cell->GetButton()->sendTouchEvent(pf::Widget::TouchEventType::Began);
    cell->GetButton()->sendTouchEvent(pf::Widget::TouchEventType::Ended);
}

std::string Text(int id)
{
    // Expected texts come from the language table by id, so the cases do not depend on the
    // wording.
    return ReferenceManager::Language.GetString(id);
}

// The cases fill this by position: the set-up fields come first, then the expected panel, so a new
// field has to be added at the same place in each case.
struct PanelCase
{
    const char* name;
    Row row;
    int held; // owned (guns, costumes) or the grenade count
    bool worn;
    // A percentage to open the general sale with, or kNoSale to leave that event alone.
    int generalSale;
    bool ownEventOpen;
    // What shows.
    bool buy;
    // The touch state and the shade are compared only when this is true; in cases without an equip
    // button their values claim nothing.
    bool equip;
    bool equipTouchable;
    int equipText; // 0: not looked at
    bool shade;
    bool option;
    const char* price; // nullptr: the price label hidden
    // This and ownCount are compared for grenades (type 5) only.
    bool unlimited;
    const char* ownCount; // nullptr: hidden
};

// Lets a failing case be printed by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const PanelCase& c)
{
    return os << c.name;
}

// Prices show which sale wins. The rifle at 150 with both sales open costs 150 less 20 percent =
// 120, and with only its own sale of 50 it costs 75. Grenades take the general sale, 50 less 20
// percent = 40, but not their own, so the skin grenade stays at 80.
const PanelCase kCases[] = {
    {"owned rifle",
     {1, 4, 0, 0, 150},
     1,
     false,
     kNoSale,
     false, //
     false,
     true,
     true,
     504,
     false,
     false,
     nullptr,
     false,
     nullptr},
    {"worn rifle",
     {1, 4, 0, 0, 150},
     1,
     true,
     kNoSale,
     false, //
     false,
     true,
     false,
     503,
     true,
     false,
     nullptr,
     false,
     nullptr},
    {"rifle for sale",
     {1, 4, 0, 1, 150},
     0,
     false,
     kNoSale,
     false, //
     true,
     false,
     false,
     0,
     false,
     false,
     "150",
     false,
     nullptr},
    {"general sale before the rifle's own",
     {1, 4, 0, 1, 150, 0, 3, kOwnEvent, 50},
     0,
     false,
     20,
     true, //
     true,
     false,
     false,
     0,
     false,
     false,
     "120",
     false,
     nullptr},
    {"rifle on its own sale",
     {1, 4, 0, 1, 150, 0, 3, kOwnEvent, 50},
     0,
     false,
     kNoSale,
     true, //
     true,
     false,
     false,
     0,
     false,
     false,
     "75",
     false,
     nullptr},
    {"worn costume with options",
     {1, 4, 2, 1, 150, 0, 0, 0, 0, 0, 1},
     1,
     true,
     kNoSale,
     false, //
     false,
     true,
     true,
     503,
     true,
     true,
     nullptr,
     false,
     nullptr},
    {"owned costume with options",
     {1, 4, 2, 1, 150, 0, 0, 0, 0, 0, 1},
     1,
     false,
     kNoSale,
     false, //
     false,
     true,
     true,
     504,
     false,
     false,
     nullptr,
     false,
     nullptr},
    {"basic grenade with a count of 0",
     {1, 1, 5, 0, 50},
     0,
     false,
     kNoSale,
     false, //
     false,
     true,
     true,
     504,
     false,
     false,
     nullptr,
     true,
     nullptr},
    {"held skin grenade",
     {1, 6, 5, 1, 80},
     2,
     false,
     kNoSale,
     false, //
     false,
     true,
     true,
     504,
     false,
     false,
     "80",
     true,
     nullptr},
    {"skin grenade not held",
     {1, 6, 5, 1, 80},
     0,
     false,
     kNoSale,
     false, //
     true,
     true,
     false,
     504,
     true,
     false,
     "80",
     false,
     "0"},
    {"skin grenade on its own sale keeps its price",
     {1, 6, 5, 1, 80, 0, 3, kOwnEvent, 50},
     0,
     false,
     kNoSale,
     true,
     true,
     true,
     false,
     504,
     true,
     false,
     "80",
     false,
     "0"},
    {"grenade for sale",
     {1, 2, 5, 0, 50},
     7,
     false,
     20,
     false, //
     true,
     true,
     true,
     504,
     false,
     false,
     "40",
     false,
     "7"},
};

class EquipShopPanelCaseTest : public EquipShopFixture, public ::testing::WithParamInterface<PanelCase>
{
};

TEST_P(EquipShopPanelCaseTest, ShowsTheSelectedItem)
{
    const PanelCase& c = GetParam();
    std::vector<StGrenadeData> grenades;
    // Each number from 1 to 9 gets grenade data, so a case may use any of them.
    for (int n = 1; n <= 9; ++n)
        grenades.push_back(equipshop::Grenade(n, 1));
    // The second item has the same type, so the selection has to tell two items of one tab apart.
    Tables({c.row, {2, 9, c.row.type, 0}}, {}, grenades);
    GameRecord& hero = Hero();
    // Grenades are held as counts, with number n at index n - 1; for the other types a non-zero
    // held only means owned.
    if (c.row.type == 5)
        hero.usThrowCount[c.row.number - 1] = static_cast<unsigned short>(c.held);
    else if (c.held != 0)
        Own(c.row.type, c.row.number);
    if (c.worn)
    {
        // The costume array is indexed by the slot that CostumeSlot gives for the type, not by the
        // type itself.
        if (c.row.type == 0)
            hero.btWeapon1 = static_cast<unsigned char>(c.row.number);
        else
            hero.btCostume[UtilItem::CostumeSlot(c.row.type)] = static_cast<unsigned char>(c.row.number);
    }
    if (c.generalSale != kNoSale)
        OpenEvent(EVENT_GENERAL_SALE, c.generalSale);
    if (c.ownEventOpen)
        OpenEvent(kOwnEvent);
    else
        CloseEvent(kOwnEvent);
    Open();
    shop->Refresh();
    // The shop starts on the rifle tab, type 0, so only the other types need a change of tab.
    if (c.row.type != 0)
        shop->RefreshTab(c.row.type);
    // A worn item is already selected when its tab opens, so it is not touched; the assert below
    // confirms the selection either way.
    if (!c.worn)
        Touch(CellOf(1));
    ASSERT_EQ(shop->GetSelectedItem(), ReferenceManager::Item.Items().GetData(1));

    auto shown = [this](const char* name) { return shop->Get<pf::SceneNode>(name)->isVisible(); };
    EXPECT_EQ(shown("ItemBuyButton"), c.buy);
    EXPECT_EQ(shown("ItemEquipButton"), c.equip);
    if (c.equip)
    {
        EXPECT_EQ(shop->Get<pf::Button>("ItemEquipButton")->isTouchEnabled(), c.equipTouchable);
        EXPECT_EQ(shown("ShadingIcon"), c.shade);
    }
    if (c.equipText != 0)
    {
        EXPECT_EQ(shop->Get<pf::Label>("EquipLabel")->getString(), Text(c.equipText));
    }
    EXPECT_EQ(shown("OptionButton"), c.option);
    auto* price = shop->Get<pf::Label>("EquipPriceLabel");
    if (c.price == nullptr)
    {
        // A label that is itself still visible passes as long as the buy button is hidden.
        EXPECT_TRUE(!price->isVisible() || !shown("ItemBuyButton"));
    }
    else
    {
        // The text is compared whether or not the price shows: the held skin grenade expects "80"
        // although its buy button is hidden.
        EXPECT_EQ(price->getString(), c.price);
    }
    if (c.row.type == 5)
    {
        EXPECT_EQ(shown("UnLimitedOwnIcon"), c.unlimited);
        auto* own = shop->Get<pf::Label>("OwnGrenadeCount");
        // In the cases the count and the unlimited icon exclude each other: where one is expected,
        // the other is hidden.
        EXPECT_EQ(own->isVisible(), c.ownCount != nullptr);
        if (c.ownCount != nullptr)
        {
            EXPECT_EQ(own->getString(), c.ownCount);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EquipShopPanelCaseTest, ::testing::ValuesIn(kCases), testsupport::CaseName());

class EquipShopPanelTest : public EquipShopFixture
{
public:
    // Leaves grenade number 2 selected with one unit of bundle grenades to buy. Its row also
    // carries an own sale of 50, which counts as running only if the test opens kOwnEvent.
    void OpenGrenade(std::uint8_t bundle, int price, unsigned short held)
    {
        Tables({{1, 1, 5, 0}, {2, 2, 5, 0, price, 0, 3, kOwnEvent, 50}}, {},
               {equipshop::Grenade(1, 2), equipshop::Grenade(2, bundle, 1)});
        // Index 1 is the counter of grenade number 2.
        Hero().usThrowCount[1] = held;
        Open();
        shop->Refresh();
        shop->RefreshTab(5);
        Touch(CellOf(2));
    }
    // Calls the handler directly, one unit for each call. The count starts at 1, so Plus(2) ends
    // at 3 units.
    void Plus(int times)
    {
        for (int i = 0; i < times; ++i)
            shop->OnGrenadePlusButton(shop->Get<pf::Button>("GrenadePlusButton"),
                                      pf::Widget::TouchEventType::Ended);
    }
    UIAlert* Alert() { return UI<UIAlert>(Tag::UIAlert); }
};

TEST_F(EquipShopPanelTest, UnitsStopBeforeTheHeroWouldHoldMoreThan999)
{
    // 163 units of 5 are 815 grenades, which with the 180 held makes 995. One more unit would make
    // 1000, so the next press is refused, the count stays and the alert appears.
    OpenGrenade(5, 10, 180);
    Plus(162);
    EXPECT_EQ(shop->GetGrenadeUnits(), 163);
    EXPECT_EQ(shop->Get<pf::Label>("GrenadeCount")->getString(), "815");
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIAlert));
    Plus(1);
    EXPECT_EQ(shop->GetGrenadeUnits(), 163);
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIAlert));
    EXPECT_EQ(Alert()->Get<pf::Label>("TextLabel")->getString(), UtilLanguage::Format(Text(12), 999));
    // The price is per unit, 163 * 10, and the refused press has not changed it.
    EXPECT_EQ(shop->Get<pf::Label>("EquipPriceLabel")->getString(), "1630");

    // The sender is null here, so the handler must work without it.
    shop->OnGrenadeMinusButton(nullptr, pf::Widget::TouchEventType::Ended);
    EXPECT_EQ(shop->GetGrenadeUnits(), 162);
}

// The hero's record counts grenades 1-9 only; another number has no counter and counts 0.
TEST_F(EquipShopPanelTest, AGrenadeNumberPastTheCountersCountsZero)
{
    Tables({{1, 1, 5, 0}, {2, 12, 5, 0, 40}}, {}, {equipshop::Grenade(1, 2), equipshop::Grenade(12, 3)});
    // Both 16-bit halves are 7, so a counter read that ran into this field would show 7 instead of
    // 0.
    Hero().uExp = 0x00070007; // lies beside the nine counters
    Open();
    shop->Refresh();
    shop->RefreshTab(5);
    EquipItemWidget* cell = CellOf(2);
    // The item must still be listed in the grid although the hero's record has no counter for it.
    ASSERT_NE(cell->getParent(), nullptr);
    EXPECT_TRUE(cell->GetPriceLabel()->isVisible());
    Touch(cell);
    EXPECT_EQ(shop->Get<pf::Label>("OwnGrenadeCount")->getString(), "0");
    EXPECT_TRUE(shop->Get<pf::SceneNode>("ShadingIcon")->isVisible());
    Plus(1);
    // Two units of 3 grenades make 6, while the price counts units: 2 * 40 = 80.
    EXPECT_EQ(shop->Get<pf::Label>("GrenadeCount")->getString(), "6");
    EXPECT_EQ(shop->Get<pf::Label>("EquipPriceLabel")->getString(), "80");
}

// An 8-bit counter: with one grenade a unit it would wrap to 0 before the 999 limit.
TEST_F(EquipShopPanelTest, UnitsStopAt255)
{
    OpenGrenade(1, 10, 0);
    // From 1, 300 presses would lead to 301, which eight bits would hold as 45.
    Plus(300);
    EXPECT_EQ(shop->GetGrenadeUnits(), 255);
    EXPECT_EQ(shop->Get<pf::Label>("GrenadeCount")->getString(), "255");
    // Unlike the 999 limit, this stop gives no message.
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIAlert));
}

TEST_F(EquipShopPanelTest, UnitPriceTakesTheGeneralSaleOnly)
{
    OpenEvent(kOwnEvent); // the grenade's own sale of 50: never applied to grenades
    OpenGrenade(2, 50, 0);
    Plus(2);
    // Three units at 50; with the grenade's own sale it would be 75.
    EXPECT_EQ(shop->Get<pf::Label>("EquipPriceLabel")->getString(), "150");
    EXPECT_EQ(shop->GetGrenadeTotalPrice(), 150u);
    // The purchase checks the wallet against that same total.
    Common::myClientData.iGold = 149;
    // True means the wallet is too small: 149 does not cover 150, while exactly 150 does.
    EXPECT_TRUE(UtilItem::CheckNeedCharge(shop->GetSelectedItem(), shop->GetGrenadeTotalPrice()));
    Common::myClientData.iGold = 150;
    EXPECT_FALSE(UtilItem::CheckNeedCharge(shop->GetSelectedItem(), shop->GetGrenadeTotalPrice()));

    OpenEvent(EVENT_GENERAL_SALE, 20);
    // Minus and plus bring the count back to 3 and let the handlers work out the price again under
    // the sale: 3 * 40 = 120.
    shop->OnGrenadeMinusButton(nullptr, pf::Widget::TouchEventType::Ended);
    Plus(1);
    EXPECT_EQ(shop->Get<pf::Label>("EquipPriceLabel")->getString(), "120");
    EXPECT_EQ(shop->GetGrenadeTotalPrice(), 120u);
}

// Listed while its event runs; once it ends, the next refresh takes price and buy button away.
TEST_F(EquipShopPanelTest, AnEventItemOfKind2OutsideItsEventShowsNoPriceAndNoBuyButton)
{
    Tables({{1, 4, 0, 1, 150, 0, 2, kOwnEvent}, {2, 1, 0, 0}});
    OpenEvent(kOwnEvent);
    Open();
    shop->Refresh();
    Touch(CellOf(1));
    EXPECT_TRUE(shop->Get<pf::SceneNode>("ItemBuyButton")->isVisible());
    EXPECT_TRUE(shop->Get<pf::SceneNode>("EquipPriceLabel")->isVisible());
    CloseEvent(kOwnEvent);
    // The item stays selected after its event has closed; this call makes the panel look at the
    // event again, without rebuilding the list.
    shop->ResetInvenStat();
    EXPECT_FALSE(shop->Get<pf::SceneNode>("ItemBuyButton")->isVisible());
    EXPECT_FALSE(shop->Get<pf::SceneNode>("EquipPriceLabel")->isVisible());
}

TEST_F(EquipShopPanelTest, NoSelectedItemOnACostumeTabHidesTheStats)
{
    // The costume tab does have an item, but the hero does not wear it, so opening the tab selects
    // nothing.
    Tables({{1, 1, 2, 0}, {2, 1, 0, 0}});
    Open();
    shop->Refresh();
    shop->RefreshTab(2); // nothing worn
    ASSERT_EQ(shop->GetSelectedItem(), nullptr);
    for (const char* name : {"ItemIcon", "ItemBuyButton", "ItemEquipButton", "ItemNameLabel", "ScopeIcon",
                             "GrenadeInfo", "UnLimitedIcon", "GrenadeEffectLabel", "OptionButton"})
        EXPECT_FALSE(shop->Get<pf::SceneNode>(name)->isVisible()) << name;
}

TEST_F(EquipShopPanelTest, ScopeMarkByTheRiflesScopeKind)
{
    std::vector<StWeaponData> weapons;
    std::vector<Row> rows;
    for (int i = 1; i <= 5; ++i)
    {
        rows.push_back({i, i, 0, 0});
        StWeaponData w{};
        w.m_nKey = i;
        w.m_nItemNumber = i;
        // Items 1 to 5 get the kinds 0 to 4, and the mark is expected for kinds 1 to 3 only.
        w.m_byZoom = static_cast<std::uint8_t>(i - 1); // 0-4
        weapons.push_back(w);
    }
    Tables(rows, {}, {}, weapons);
    Open();
    shop->Refresh();
    auto* scope = shop->Get<pf::ImageNode>("ScopeIcon");
    for (int i = 1; i <= 5; ++i)
    {
        // The items are touched in turn in one open shop, so the mark must also go away again when
        // item 5 follows item 4.
        Touch(CellOf(i));
        EXPECT_EQ(scope->isVisible(), i >= 2 && i <= 4) << i;
    }
}

} // namespace
