// One price per purchase: what every label shows is what the wallet check and the debit use.
#include "EquipShopFixture.h"

#include "Events/EventInfor.h"
#include "support/ParamNames.h"

using equipshop::Row;

namespace
{

// Runs a table of items and sale events through the shop's price function and then through its
// wallet check, and demands that the two agree. A balance equal to the price must be enough, and
// one less must not be. Events are opened before the price is asked for, since the sale percent
// comes from them.
constexpr int kNoSale = -999;

struct PriceCase
{
    const char* name;
    Row row;
    int generalSale;
    bool ownOpen;
    unsigned units;
    int price;
};

// Lets googletest print a failing case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const PriceCase& c)
{
    return os << c.name;
}

// 20 percent off 150 is 120, and 30 percent off is 105. Sales do not stack: with a general 20 and
// an own 50 both open, the price is 120, not 75 or 60. Units multiply, so 3 grenades at 50 cost
// 150, or 120 under the general sale.
const PriceCase kPrices[] = {
    {"full price", {1, 1, 0, 0, 150}, kNoSale, false, 1, 150},
    {"general sale on a gold gun", {1, 1, 0, 0, 150}, 20, false, 1, 120},
    {"general sale on a diamond pistol", {1, 1, 1, 1, 150}, 20, false, 1, 120},
    {"general sale skips star items", {1, 1, 0, 4, 150}, 20, false, 1, 150},
    {"general sale skips costumes", {1, 1, 2, 0, 150}, 20, false, 1, 150},
    {"general sale skips clan items", {1, 1, 0, 0, 150, 1}, 20, false, 1, 150},
    {"own sale while open", {1, 1, 2, 1, 150, 0, 3, equipshop::kEventA, 30}, kNoSale, true, 1, 105},
    {"own sale closed", {1, 1, 2, 1, 150, 0, 3, equipshop::kEventA, 30}, kNoSale, false, 1, 150},
    {"general sale first", {1, 1, 0, 1, 150, 0, 3, equipshop::kEventA, 50}, 20, true, 1, 120},
    {"grenades take no own sale", {1, 2, 5, 0, 50, 0, 3, equipshop::kEventA, 50}, kNoSale, true, 3, 150},
    {"skins take no own sale", {1, 6, 5, 1, 80, 0, 3, equipshop::kEventA, 50}, kNoSale, true, 1, 80},
    {"grenade units under the general sale", {1, 2, 5, 0, 50}, 20, false, 3, 120},
    {"negative percent held at 0", {1, 1, 0, 0, 150}, -40, false, 1, 150},
    {"percent past 100 held at 100", {1, 1, 0, 0, 150}, 250, false, 1, 0},
    {"negative own percent held at 0",
     {1, 1, 2, 1, 150, 0, 3, equipshop::kEventA, -50},
     kNoSale,
     true,
     1,
     150},
};

class ShopPriceTest : public EquipShopFixture, public ::testing::WithParamInterface<PriceCase>
{
};

TEST_P(ShopPriceTest, PriceAndWalletCheckAgree)
{
    const PriceCase& c = GetParam();
    const StItemData item = equipshop::MakeRow(c.row);
    // The marker for no sale has to differ from the negative percents in the table, which are real
    // cases.
    if (c.generalSale != kNoSale)
        OpenEvent(EVENT_GENERAL_SALE, c.generalSale);
    if (c.ownOpen)
        OpenEvent(equipshop::kEventA);
    const int price = UtilItem::ShopPrice(&item, c.units);
    EXPECT_EQ(price, c.price);
    EXPECT_GE(price, 0);

    // Grenades are checked against the total handed in, everything else against its own price.
    const unsigned amount = item.m_byItemType == 5 ? static_cast<unsigned>(price) : 0u;
    MyClientData& data = Common::myClientData;
    // Gives every currency the same balance, so the outcome does not depend on which one the item
    // is paid in.
    auto setBalance = [&](int n)
    {
        data.iGold = n;
        data.iDia = n;
        data.iLeaguePointEarn = n;
        data.iLeaguePointSpend = 0;
    };
    setBalance(price);
    EXPECT_FALSE(UtilItem::CheckNeedCharge(&item, amount));
    // A free item has no smaller balance to test; price - 1 would be -1.
    if (price > 0)
    {
        setBalance(price - 1);
        EXPECT_TRUE(UtilItem::CheckNeedCharge(&item, amount));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopPriceTest, ::testing::ValuesIn(kPrices), testsupport::CaseName());

TEST(ShopPrice, NoItemCostsNothing)
{
    EXPECT_EQ(UtilItem::ShopPrice(nullptr), 0);
    // Without an item nothing is owed, even when an amount is passed in.
    EXPECT_FALSE(UtilItem::CheckNeedCharge(nullptr, 10));
}

} // namespace
