// The equipment shop's cells as the grid leaves them: kind, ownership, sales and skins decide which
// children show, with which texts and colours.
#include "EquipShopFixture.h"

#include "Events/EventInfor.h"
#include "UtilFunction/UtilGUI.h"
#include "support/ParamNames.h"

#include <algorithm>

using equipshop::Row;

namespace
{

// Marks a case without a general sale. It has to lie outside the values under test, since 0 and
// -30 are cases of their own.
constexpr int kNoSale = -999;
constexpr std::uint8_t kOwnEvent = equipshop::kEventA;

// One shop item with its surroundings, followed by what its cell must show. Texts and colours are
// expected even where the label is hidden, because the cell fills them in regardless.
struct CellCase
{
    const char* name;
    Row row;
    bool owned;
    int generalSale;   // percent of event 23, or none
    // Kept apart from the row, which may name an event that is closed: the 30 percent of a closed
    // event leaves the price at 150.
    bool ownEventOpen; // the item's own event
    bool clanUnlocked;
    // What shows.
    bool money;
    // Matches the money icon except for the pass item, which keeps the icon and hides the price.
    // Owned items hide both, but grenade 2 shows them even when held, as it can be bought again.
    bool price;
    // The price after the sale: 150 less 30 percent is 105, 150 less 20 percent is 120, and 50
    // less 20 percent is 40.
    const char* priceText;
    // Yellow goes with a lowered price and white with the full one, so a sale of 0 stays white.
    bool yellow;
    // Not the same as having a discount: the owned basic grenade has its price cut to "40" and its
    // text set to "20%", yet shows no badge.
    bool sale;
    // The percent that was really applied, held between 0 and 100: -30 gives "0%" and 150 gives
    // "100%". A general sale goes before the item's own, so 20 wins over 50.
    const char* discount;
    bool event1;
    bool event2;
    // In these cases the time shows just when the item's own event is open, even if the general
    // sale sets the price or, for a grenade, the event's sale is not applied.
    bool time;
    // Shown for grenade 2 and for the clan items, but not for the basic grenade 1 or the skin
    // grenade 6.
    bool bundle;
    bool clanMark;
    // The lock goes once the clan has unlocked the item, while the clan mark stays, owned or not.
    bool lock;
};

// Lets the test framework print a failing case by its name instead of dumping the bytes of the
// struct.
std::ostream& operator<<(std::ostream& os, const CellCase& c)
{
    return os << c.name;
}

// Neighbouring cases mostly differ in one input, such as owned or not, event open or closed, clan
// item locked or unlocked, so a failure points to the rule that broke. The last flags in a case
// follow the order of the struct's fields and have to be kept in step with it.
const CellCase kCases[] = {
    {"owned shop gun",
     {1, 4, 0, 0, 150},
     true,
     kNoSale,
     false,
     false, //
     false,
     false,
     "150",
     false,
     false,
     "0%",
     false,
     false,
     false,
     false,
     false,
     false},
    {"owned gun on its own open sale",
     {1, 4, 0, 1, 150, 0, 3, kOwnEvent, 30},
     true,
     kNoSale,
     true,
     false, //
     false,
     false,
     "105",
     true,
     true,
     "30%",
     false,
     false,
     true,
     false,
     false,
     false},
    {"unowned gun on its own closed sale",
     {1, 4, 0, 1, 150, 0, 3, kOwnEvent, 30},
     false,
     kNoSale,
     false,
     false,
     true,
     true,
     "150",
     false,
     false,
     "0%",
     false,
     false,
     false,
     false,
     false,
     false},
    {"general sale of 20 on a gold gun of 150",
     {1, 4, 0, 0, 150},
     false,
     20,
     false,
     false, //
     true,
     true,
     "120",
     true,
     true,
     "20%",
     false,
     false,
     false,
     false,
     false,
     false},
    {"general sale before the item's own",
     {1, 4, 0, 1, 150, 0, 3, kOwnEvent, 50},
     false,
     20,
     true,
     false, //
     true,
     true,
     "120",
     true,
     true,
     "20%",
     false,
     false,
     true,
     false,
     false,
     false},
    {"general sale of 0 is no sale",
     {1, 4, 0, 0, 150},
     false,
     0,
     false,
     false, //
     true,
     true,
     "150",
     false,
     false,
     "0%",
     false,
     false,
     false,
     false,
     false,
     false},
    {"negative general sale held at 0",
     {1, 4, 0, 0, 150},
     false,
     -30,
     false,
     false, //
     true,
     true,
     "150",
     false,
     false,
     "0%",
     false,
     false,
     false,
     false,
     false,
     false},
    {"general sale past 100 held at 100",
     {1, 4, 0, 0, 150},
     false,
     150,
     false,
     false, //
     true,
     true,
     "0",
     true,
     true,
     "100%",
     false,
     false,
     false,
     false,
     false,
     false},
    {"unowned pass item",
     {1, 4, 2, 5, 150},
     false,
     kNoSale,
     false,
     false, //
     true,
     false,
     "150",
     false,
     false,
     "0%",
     false,
     false,
     false,
     false,
     false,
     false},
    {"unowned event item of kind 1",
     {1, 4, 2, 1, 150, 0, 1, 0},
     false,
     kNoSale,
     false,
     false, //
     true,
     true,
     "150",
     false,
     false,
     "0%",
     true,
     false,
     false,
     false,
     false,
     false},
    {"unowned event item of kind 2, open",
     {1, 4, 0, 0, 150, 0, 2, kOwnEvent},
     false,
     kNoSale,
     true,
     false, //
     true,
     true,
     "150",
     false,
     false,
     "0%",
     false,
     true,
     true,
     false,
     false,
     false},
    {"owned basic grenade, general sale",
     {1, 1, 5, 0, 50},
     true,
     20,
     false,
     false, //
     false,
     false,
     "40",
     true,
     false,
     "20%",
     false,
     false,
     false,
     false,
     false,
     false},
    {"owned grenade, general sale",
     {1, 2, 5, 0, 50},
     true,
     20,
     false,
     false, //
     true,
     true,
     "40",
     true,
     true,
     "20%",
     false,
     false,
     false,
     true,
     false,
     false},
    {"grenade on its own sale is sold at full price",
     {1, 2, 5, 0, 50, 0, 3, kOwnEvent, 50},
     false,
     kNoSale,
     true,
     false,
     true,
     true,
     "50",
     false,
     false,
     "0%",
     false,
     false,
     true,
     true,
     false,
     false},
    {"skin grenade not held",
     {1, 6, 5, 1, 80},
     false,
     kNoSale,
     false,
     false, //
     true,
     true,
     "80",
     false,
     false,
     "0%",
     false,
     false,
     false,
     false,
     false,
     false},
    {"skin grenade held",
     {1, 6, 5, 1, 80},
     true,
     kNoSale,
     false,
     false, //
     false,
     false,
     "80",
     false,
     false,
     "0%",
     false,
     false,
     false,
     false,
     false,
     false},
    {"clan item, locked",
     {1, 4, 0, 0, 150, 1, 0, 0, 0, 500},
     false,
     kNoSale,
     false,
     false, //
     true,
     true,
     "150",
     false,
     false,
     "0%",
     false,
     false,
     false,
     true,
     true,
     true},
    {"clan item, unlocked",
     {1, 4, 0, 0, 150, 1, 0, 0, 0, 500},
     false,
     kNoSale,
     false,
     true, //
     true,
     true,
     "150",
     false,
     false,
     "0%",
     false,
     false,
     false,
     true,
     true,
     false},
    {"owned clan item, unlocked",
     {1, 4, 0, 0, 150, 1, 0, 0, 0, 500},
     true,
     kNoSale,
     false,
     true, //
     false,
     false,
     "150",
     false,
     false,
     "0%",
     false,
     false,
     false,
     true,
     true,
     false},
    {"owned league costume",
     {1, 4, 2, 4, 150, 3},
     true,
     kNoSale,
     false,
     false, //
     false,
     false,
     "150",
     false,
     false,
     "0%",
     false,
     false,
     false,
     false,
     false,
     false},
    {"unowned league costume",
     {1, 4, 2, 4, 150, 3},
     false,
     kNoSale,
     false,
     false, //
     true,
     true,
     "150",
     false,
     false,
     "0%",
     false,
     false,
     false,
     false,
     false,
     false},
};

class EquipItemCellTest : public EquipShopFixture, public ::testing::WithParamInterface<CellCase>
{
};

TEST_P(EquipItemCellTest, ShowsWhatItsKindOwnershipAndSalesAsk)
{
    const CellCase& c = GetParam();
    // Records for numbers 1 to 9 cover each grenade used by the cases, and also the filler row,
    // which takes number 9 in the tab under test.
    std::vector<StGrenadeData> grenades;
    for (int n = 1; n <= 9; ++n)
        grenades.push_back(equipshop::Grenade(n, 5));
    std::vector<Row> rows = {c.row};
    // Filler so that the item is not alone in its tab (numbers stay low for the owned lists).
    rows.push_back({2, 9, c.row.type, 0});
    Tables(rows, {equipshop::League(1, kHero)}, grenades);
    // Done for each case, not just for the pass item: being on the reward list must not by itself
    // hide the price of an ordinary item.
    PassMgr::GetInstance()->InsertRewardEquipList(c.row.type, static_cast<std::uint8_t>(c.row.number));
    if (c.owned)
    {
        // Grenades are owned by count, not through the owned lists: any held piece counts, and the
        // array starts at 0 while numbers start at 1.
        if (c.row.type == 5)
            Hero().usThrowCount[c.row.number - 1] = 3;
        else
            Own(c.row.type, c.row.number);
    }
    if (c.generalSale != kNoSale)
        OpenEvent(EVENT_GENERAL_SALE, c.generalSale);
    // The item's own event is set either way, so no case depends on the state it would have by
    // default.
    if (c.ownEventOpen)
        OpenEvent(kOwnEvent);
    else
        CloseEvent(kOwnEvent);
    if (c.clanUnlocked)
    {
        // The unlock needs a clan to belong to, so a clan number is set along with the item's bit.
        Common::myClientData.stGuild.uGuildNo = 9;
        Common::myClientData.stGuild.ulUnlock[0] |= UtilItem::GetItemBit(c.row.number);
    }
    // Events, ownership and clan are all in place before the shop opens, and the tab of the item's
    // type is refreshed before its cell is read.
    Open();
    shop->Refresh();
    shop->RefreshTab(c.row.type);

    EquipItemWidget* cell = CellOf(1);
    ASSERT_NE(cell, nullptr);
    // A cell can exist without being placed, so its parent is checked before its children are
    // trusted to be on screen.
    ASSERT_NE(cell->getParent(), nullptr) << "the cell is in the grid";
    EXPECT_EQ(cell->GetMoneyIcon()->isVisible(), c.money);
    EXPECT_EQ(cell->GetPriceLabel()->isVisible(), c.price);
    EXPECT_EQ(cell->GetPriceLabel()->getString(), c.priceText);
    EXPECT_EQ(cell->GetPriceLabel()->getTextColor(),
              pf::Rgba8(c.yellow ? pf::Rgb8::YELLOW : pf::Rgb8::WHITE, 255));
    EXPECT_EQ(cell->GetSaleBadge()->isVisible(), c.sale);
    // The discount label follows the sale badge, while its text is compared in every case, hidden
    // or not.
    EXPECT_EQ(cell->GetDiscountLabel()->isVisible(), c.sale);
    EXPECT_EQ(cell->GetDiscountLabel()->getString(), c.discount);
    EXPECT_EQ(cell->GetEvent1Badge()->isVisible(), c.event1);
    EXPECT_EQ(cell->GetEvent2Badge()->isVisible(), c.event2);
    EXPECT_EQ(cell->GetTimeLabel()->isVisible(), c.time);
    EXPECT_EQ(cell->GetBundleLabel()->isVisible(), c.bundle);
    EXPECT_EQ(cell->GetClanMark()->isVisible(), c.clanMark);
    EXPECT_EQ(cell->GetLockMark()->isVisible(), c.lock);
}

INSTANTIATE_TEST_SUITE_P(Cases, EquipItemCellTest, ::testing::ValuesIn(kCases), testsupport::CaseName());

class EquipItemCellFixture : public EquipShopFixture
{
};

// Rows 1 and 4 are both costumes of kind 0 and differ in the sixth value, 1 against 0. Their
// different tints show that this value goes before the kind when the frame is coloured.
TEST_F(EquipItemCellFixture, KindsTintTheFrameAndPassItemsRaiseTheirIcon)
{
    Tables({{1, 1, 2, 0, 100, 1},
            {2, 2, 2, 4, 100, 3},
            {3, 3, 2, 1},
            {4, 4, 2, 0},
            {5, 5, 2, 5},
            {6, 6, 2, 6},
            {7, 1, 0, 0}});
    // Type 2, number 5: the pass item of the fifth row is entered as a pass reward before the shop
    // opens.
    PassMgr::GetInstance()->InsertRewardEquipList(2, 5);
    Open();
    const struct
    {
        int key;
        pf::Rgb8 tint;
    } tints[] = {{1, {230, 255, 163}}, {2, {184, 76, 237}}, {3, {1, 255, 255}}, {4, {255, 255, 1}}};
    for (const auto& t : tints)
        EXPECT_EQ(CellOf(t.key)->GetFrame()->getColor(), t.tint) << t.key;
    EXPECT_EQ(CellOf(1)->GetFrame()->getOpacity(), 127);
    // The gun in row 7 lies tilted, the costume in row 4 stands straight.
    EXPECT_EQ(CellOf(7)->GetItemSprite()->getRotation(), -30.0f);
    EXPECT_EQ(CellOf(4)->GetItemSprite()->getRotation(), 0.0f);

    // Refreshed so that the costume tab is laid out before the boxes are measured.
    shop->Refresh();
    shop->RefreshTab(2);
    // Item key and the height of the money icon above the background's lower edge: 12 for kind 5
    // and 7 for kind 6. Without a price beside it the icon is also centred.
    for (const auto& raise : {std::pair<int, float>{5, 12.0f}, {6, 7.0f}})
    {
        EquipItemWidget* cell = CellOf(raise.first);
        const pf::Rect2 icon = cell->GetMoneyIcon()->getBoundingBox();
        const pf::Rect2 back = cell->GetBackground()->getBoundingBox();
        // Compared with a small tolerance, since the boxes are worked out in floating point.
        EXPECT_NEAR(icon.minY(), back.minY() + raise.second, 0.01f) << raise.first;
        EXPECT_NEAR(icon.midX(), back.midX(), 0.01f) << raise.first;
        EXPECT_FALSE(cell->GetPriceLabel()->isVisible());
    }
}

// Time left from the device clock to the event's end, in days, hours and minutes; an event without a
// schedule record names itself.
TEST_F(EquipItemCellFixture, EventItemsShowTheTimeLeftInTheirEvent)
{
    // The first item names an event that gets a schedule below; the second names event 44, which
    // gets none.
    Tables({{1, 1, 2, 0, 100, 0, 2, equipshop::kEventA}, {2, 2, 2, 0, 100, 0, 1, 44}});
    EventInfor info;
    info.iEvent = equipshop::kEventA;
    const std::int64_t now = pf::Clock::Get().WallSeconds();
    info.llStartTime = now - 60;
    // One day, two hours, three minutes and four seconds. The seconds are not shown, and these
    // four keep the text at "02:03" if the clock moves on slightly before the label is read.
    info.llEndTime = now + 86400 + 2 * 3600 + 3 * 60 + 4;
    EventMgr::getInstance()->SetEventInfor(info);
    Open();
    shop->Refresh();
    shop->RefreshTab(2);
    EXPECT_TRUE(CellOf(1)->GetTimeLabel()->isVisible());
    EXPECT_EQ(CellOf(1)->GetTimeLabel()->getString(), "1D 02:03");
    EXPECT_EQ(CellOf(1)->GetTimeLabel()->getTextColor(), pf::Rgba8(pf::Rgb8::ORANGE, 255));
    EXPECT_EQ(CellOf(2)->GetTimeLabel()->getString(), "Wrong Event: 44");

    // One hour later the label must have lost exactly that hour, which shows that the text is
    // worked out again from the clock and not kept from the first opening.
    rig.AdvanceTime(3600, 600.0f);
    // Goes to another tab and back, so the costume tab is refreshed before its label is read
    // again.
    shop->RefreshTab(0);
    shop->RefreshTab(2);
    EXPECT_EQ(CellOf(1)->GetTimeLabel()->getString(), "1D 01:03");
}

// Kinds 1-12 and grades 0-6 have pictures; anything else shows the fixed one, as kind 0 does.
TEST_F(EquipItemCellFixture, MedalPictureOfAStarCostume)
{
    // Four league costumes with, in order, kind 0, kind 13 (one past the range), a valid kind 2
    // with grade 3, and kind 2 with grade 7 (one past the range).
    Tables({{1, 1, 2, 4, 100, 3}, {2, 2, 2, 4, 100, 3}, {3, 3, 2, 4, 100, 3}, {4, 4, 2, 4, 100, 3}},
           {equipshop::League(1, kHero, 0, 2), equipshop::League(2, kHero, 13, 1),
            equipshop::League(3, kHero, 2, 3), equipshop::League(4, kHero, 2, 7)});
    Open();
    // Kind 0 supplies the fixed picture, so the two out-of-range medals can be compared with it
    // without naming its place in the texture.
    const pf::Rect2 fixed = CellOf(1)->GetMedalIcon()->getTextureRect();
    EXPECT_EQ(CellOf(2)->GetMedalIcon()->getTextureRect(), fixed);
    EXPECT_EQ(CellOf(4)->GetMedalIcon()->getTextureRect(), fixed);
    // Picture 10 fits seven grades to a kind: (2 - 1) x 7 + 3 = 10.
    EXPECT_EQ(CellOf(3)->GetMedalIcon()->getTextureRect(), UtilGUI::GetStarLeagueMedalRect(10));
    const auto lines = rig.Log().Lines(pf::LogPriority::Warn, "EquipItemWidget");
    // Exactly two warnings, for the bad kind and the bad grade. Kind 0 takes the fixed picture
    // without one, as it is an expected value.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("no picture") != std::string::npos; }),
              2);
}

} // namespace
