// The equipment shop's grid: the pool built a tab a frame, rebuilds that only move pooled cells,
// placement, the list's geometry, scrolling, the selection marks and a touch on a cell.
#include "EquipShopFixture.h"

#include "pf/Sound.h"

#include <algorithm>
#include <set>

using equipshop::Row;

namespace
{

// Checks how the shop lays out its cells: the pool that is filled over several frames, the
// grouping into rows of five, the geometry of each tab, scrolling and touches. A test fills the
// tables, opens the town, refreshes the shop and reads the grid back through the fixture. The
// tables have to come first, because cells and rows are made once from them and later rebuilds
// just move those nodes about. What is worn is read at a refresh, so tests set it beforehand.
void Touch(EquipItemWidget* cell)
{
    cell->GetButton()->sendTouchEvent(pf::Widget::TouchEventType::Began);
    cell->GetButton()->sendTouchEvent(pf::Widget::TouchEventType::Ended);
}

// Counts from the recorder's whole history, so callers compare the number before and after a
// touch.
int Played(const std::string& file)
{
    int n = 0;
    for (const auto& e : pf::AudioRecorder::Get().Events(pf::AudioRecorder::Op::PlayEffect))
        n += e.file == file ? 1 : 0;
    return n;
}

// One gold item in every tab, so that each frame of the pool task shows.
std::vector<Row> OnePerTab()
{
    std::vector<Row> rows;
    // Keys 100 to 107 keep the items apart while each has number 1 in its own tab. Currency 0 puts
    // them among the gold cells, which is where the pool test counts.
    for (std::uint8_t type = 0; type < 8; ++type)
        rows.push_back({100 + type, 1, type, 0});
    return rows;
}

class EquipShopGridTest : public EquipShopFixture
{
};

TEST_F(EquipShopGridTest, PoolBuildsATabAFrameAndTheShopRefusesToShowBeforeTheNinth)
{
    Tables(OnePerTab());
    // Build is used in place of Open, which would run through the pool frames before they could be
    // watched.
    Build();
    shop = UI<UIEquipShop>(Tag::UIEquipShop);
    // Counts the tabs that have cells; with one gold item in each tab, this is the number of tabs
    // built so far.
    auto built = [this]()
    {
        int tabs = 0;
        for (std::uint8_t tab = 0; tab < 8; ++tab)
            tabs += shop->GetGoldCells(tab).empty() ? 0 : 1;
        return tabs;
    };
    // Build ran the first frame after the window's creation.
    int frames = 1;
    // The limit of 20 frames ends the loop if the pool never becomes ready, and the check on the
    // frame count then fails.
    while (!shop->IsCellsReady() && frames < 20)
    {
        // One tab is added per frame up to eight. At frame 8 all the cells exist, but the shop
        // still counts as not ready until frame 9 closes the task.
        EXPECT_EQ(built(), std::min(frames, 8)) << "frame " << frames;
        // Asking early must be refused, not remembered: the shop is still hidden when asked at the
        // next frame.
        shop->Show(true);
        EXPECT_FALSE(shop->IsDisplayed()) << "frame " << frames;
        rig.Advance();
        ++frames;
    }
    EXPECT_EQ(frames, 9);
    EXPECT_EQ(built(), 8);
    shop->Show(true);
    EXPECT_TRUE(shop->IsDisplayed());
}

// Three groups share the tab: 7 league items, 12 cash items and 3 gold items. Each starts its own
// row, giving 5 + 2, 5 + 5 + 2 and 3, so six rows. Packed without breaks, the 22 items would fit
// in five.
TEST_F(EquipShopGridTest, GroupsStartOnFreshRowsOfFive)
{
    std::vector<Row> rows;
    std::vector<StLeagueCostumeData> league;
    for (int i = 1; i <= 7; ++i)
    {
        rows.push_back({i, i, 2, 4, 100, 3});
        league.push_back(equipshop::League(i, kHero));
    }
    for (int i = 8; i <= 19; ++i)
        rows.push_back({i, i, 2, 1});
    for (int i = 20; i <= 22; ++i)
        rows.push_back({i, i, 2, 0});
    Tables(rows, league);
    Open();
    shop->Refresh();
    shop->RefreshTab(2);

    std::vector<std::size_t> sizes;
    for (const auto& row : Rows())
        sizes.push_back(row.size());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{5, 2, 5, 5, 2, 3}));
    // The pool holds as many rows as this full layout needs, counted with the breaks between
    // groups.
    EXPECT_EQ(shop->GetRowPool(2).size(), 6u);

    // Column c of a row: centre at 98 c + half a cell across, half a cell + 2.5 up; tag c.
    pf::SceneNode* second = List()->getItem(1);
    for (pf::SceneNode* child : second->getChildren())
    {
        const int c = child->getTag();
        // For column 1 this gives 98 + 49 = 147.
        EXPECT_FLOAT_EQ(child->getPositionX(), 98.0f * c + 49.0f);
        EXPECT_FLOAT_EQ(child->getPositionY(), 57.5f);
    }
    EXPECT_EQ(second->getTag(), 1);
    EXPECT_EQ(second->getAnchorPoint(), pf::Float2(0.5f, 0.5f));
}

TEST_F(EquipShopGridTest, RebuildsMovePooledCellsAndMakeNoNode)
{
    std::vector<Row> rows;
    // Odd numbers are cash items and even ones gold, six of each, so both cell maps take part in
    // the rebuilds.
    for (int i = 1; i <= 12; ++i)
        rows.push_back({i, i, 0, static_cast<std::uint8_t>(i % 2)});
    Tables(rows);
    for (int n : {3, 4, 8})
        Own(0, n);
    Open();
    shop->Refresh();

    // The addresses of the pooled cells, taken before any change of mode. A cell made later would
    // not be among them.
    std::set<const pf::SceneNode*> pooled;
    for (std::uint8_t tab = 0; tab < 8; ++tab)
        for (const auto* map : {&shop->GetGoldCells(tab), &shop->GetCashCells(tab)})
            for (const auto& entry : *map)
                pooled.insert(entry.second.get());
    const std::size_t pool = shop->GetRowPool(0).size();
    // The child count of each gold cell, so that a rebuild which adds a mark or label to a cell
    // again is noticed even though the cell itself is the same.
    std::vector<std::size_t> children;
    for (const auto& entry : shop->GetGoldCells(0))
        children.push_back(entry.second->getChildrenCount());

    // Run after each change of mode: the rows shown must come from the pool, their cells must be
    // among the recorded ones, and neither the pool nor the cells may have grown.
    auto check = [&](const char* step)
    {
        for (pf::SceneNode* row : List()->getItems())
        {
            const auto& rowPool = shop->GetRowPool(0);
            EXPECT_TRUE(
                std::any_of(rowPool.begin(), rowPool.end(), [&](const auto& r) { return r.get() == row; }))
                << step;
            for (pf::SceneNode* cell : row->getChildren())
                EXPECT_EQ(pooled.count(cell), 1u) << step;
        }
        EXPECT_EQ(shop->GetRowPool(0).size(), pool) << step;
        std::vector<std::size_t> now;
        for (const auto& entry : shop->GetGoldCells(0))
            now.push_back(entry.second->getChildrenCount());
        EXPECT_EQ(now, children) << step;
    };
    check("all items");
    Mode(UIEquipShop::kModeOwn);
    check("owned items");
    EXPECT_EQ(Flat().size(), 3u);
    Mode(UIEquipShop::kModeAll);
    check("all items again");
    EXPECT_EQ(Flat().size(), 12u);
    // Rows of other tabs hold nothing after a rebuild.
    shop->RefreshTab(1);
    for (const auto& row : shop->GetRowPool(0))
        EXPECT_EQ(row->getChildrenCount(), 0u);
}

// Owned rows of attribute 4 have no cells and no rows in the pool, yet the owned lists take them.
TEST_F(EquipShopGridTest, AGroupPastItsTabsRowPoolIsNotPlaced)
{
    std::vector<Row> rows = {{1, 1, 2, 0}, {2, 2, 2, 1}};
    for (int i = 3; i <= 8; ++i)
        rows.push_back({i, i, 2, 0, 100, 4});
    Tables(rows);
    for (int n = 1; n <= 8; ++n)
        Own(2, n);
    Open();
    shop->Refresh();
    shop->RefreshTab(2);
    // One row for the single gold item and one for the single cash item; the six items of
    // attribute 4 added none.
    ASSERT_EQ(shop->GetRowPool(2).size(), 2u);
    Mode(UIEquipShop::kModeOwn);
    // The cash group fits; the gold group of seven would need two rows more.
    EXPECT_EQ(Rows(), (std::vector<std::vector<int>>{{2}}));
    // The left-out group is reported in the log, which is the one trace of why owned items are
    // absent from the grid.
    const auto lines = rig.Log().Lines(pf::LogPriority::Warn, "UIEquipShop");
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("not placed") != std::string::npos; }));
}

// Tabs 0, 1 and 5 show a stat panel and get a frame 290 high; tabs 2 and 7 have none and use 390.
// The list is 25 narrower and 50 lower than its frame in both. Running the tabs one after another
// on the same shop also shows that each refresh undoes the layout of the tab before.
TEST_F(EquipShopGridTest, ListGeometryByTab)
{
    Tables(OnePerTab());
    Open();
    shop->Refresh();
    struct Case
    {
        std::uint8_t tab;
        pf::Extent2 frame;
        pf::Extent2 list;
        bool gunStat;
        bool grenadeStat;
        bool help;
    } cases[] = {
        {0, {515, 290}, {490, 240}, true, false, true},   {1, {515, 290}, {490, 240}, true, false, true},
        {5, {515, 290}, {490, 240}, false, true, true},   {2, {515, 390}, {490, 340}, false, false, false},
        {7, {515, 390}, {490, 340}, false, false, false},
    };
    for (const Case& c : cases)
    {
        shop->RefreshTab(c.tab);
        auto* frame = shop->Get<pf::SceneNode>("ListBackground");
        EXPECT_EQ(frame->getContentSize(), c.frame) << int(c.tab);
        EXPECT_EQ(List()->getContentSize(), c.list) << int(c.tab);
        auto* stats = shop->Get<pf::SceneNode>("StatLayout");
        EXPECT_EQ(stats->getChildByTag(UIEquipShop::kGunStatTag)->isVisible(), c.gunStat) << int(c.tab);
        EXPECT_EQ(stats->getChildByTag(UIEquipShop::kGrenadeStatTag)->isVisible(), c.grenadeStat)
            << int(c.tab);
        EXPECT_EQ(shop->Get<pf::SceneNode>("GrenadeBackground")->isVisible(), c.tab == 5) << int(c.tab);
        EXPECT_EQ(shop->Get<pf::SceneNode>("HelpButton")->isVisible(), c.help) << int(c.tab);
        // The list's bottom middle 10 points above the frame's.
        const pf::Rect2 f = frame->getBoundingBox();
        const pf::Rect2 l = List()->getBoundingBox();
        EXPECT_NEAR(l.midX(), f.midX(), 0.01f) << int(c.tab);
        EXPECT_NEAR(l.minY(), f.minY() + 10.0f, 0.01f) << int(c.tab);
        // The equip button under the item panel, or on the grenade box; the mode button in the
        // frame's top-right corner, its list hanging below it.
        const pf::Rect2 equip = shop->Get<pf::SceneNode>("ItemEquipButton")->getBoundingBox();
        // The grenade tab is the exception: the equip button is centred on the grenade box there,
        // and elsewhere it sits 10 points above the bottom of the item panel.
        if (c.tab == 5)
        {
            const pf::Rect2 box = shop->Get<pf::SceneNode>("GrenadeBackground")->getBoundingBox();
            EXPECT_NEAR(equip.midX(), box.midX(), 0.01f);
            EXPECT_NEAR(equip.midY(), box.midY(), 0.01f);
        }
        else
        {
            const pf::Rect2 panel = shop->Get<pf::SceneNode>("ItemBackground")->getBoundingBox();
            EXPECT_NEAR(equip.midX(), panel.midX(), 0.01f) << int(c.tab);
            EXPECT_NEAR(equip.minY(), panel.minY() + 10.0f, 0.01f) << int(c.tab);
        }
        const pf::Rect2 sorting = shop->Get<pf::SceneNode>("SortingModeButton")->getBoundingBox();
        EXPECT_NEAR(sorting.maxX(), f.maxX() - 10.0f, 0.01f) << int(c.tab);
        EXPECT_NEAR(sorting.maxY(), f.maxY() - 6.0f, 0.01f) << int(c.tab);
        const pf::Rect2 modes = shop->Get<pf::SceneNode>("ModeList")->getBoundingBox();
        EXPECT_NEAR(modes.midX(), sorting.midX(), 0.01f) << int(c.tab);
        EXPECT_NEAR(modes.maxY(), sorting.minY() - 2.0f, 0.01f) << int(c.tab);
    }
}

TEST_F(EquipShopGridTest, ScrollsToTheRowOfTheSelectedItemOrToTheFirstRow)
{
    std::vector<Row> rows;
    for (int i = 1; i <= 50; ++i)
        rows.push_back({i, i, 0, 0});
    Tables(rows);
    Own(0, 28);
    // Rows hold five, so item 28 has row index (28 - 1) / 5 = 5.
    Hero().btWeapon1 = 28; // in the sixth row
    Open();
    shop->Refresh();
    // The list scrolls over time, so the scroll is run to its end before positions are read.
    rig.FinishAutoScroll(List());
    const EquipItemWidget* cell = CellOf(28);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->getParent(), nullptr);
    // Row and list have different parents, so both are compared in world coordinates. The selected
    // row's top edge must meet the top of the view.
    const pf::Rect2 view = List()->getWorldContentRect();
    const pf::Rect2 row = cell->getParent()->getWorldContentRect();
    EXPECT_NEAR(row.maxY(), view.maxY(), 0.5f);

    // With nothing worn there is no row to look for, and the list must go back to its start and
    // not stay where it was.
    Hero().btWeapon1 = 0;
    shop->Refresh();
    rig.FinishAutoScroll(List());
    EXPECT_NEAR(List()->getItem(0)->getWorldContentRect().maxY(), List()->getWorldContentRect().maxY(), 0.5f);
}

// Selection and mark are separate: touching item 3 makes it the selected item, while the mark
// stays on item 2, because that is the one worn.
TEST_F(EquipShopGridTest, TheWornItemCarriesTheSelectionMark)
{
    Tables({{1, 1, 0, 0}, {2, 2, 0, 0}, {3, 3, 0, 0}});
    Own(0, 2);
    Own(0, 3);
    Hero().btWeapon1 = 2;
    Open();
    shop->Refresh();
    EXPECT_TRUE(CellOf(2)->IsSelect());
    EXPECT_FALSE(CellOf(3)->IsSelect());
    Touch(CellOf(3));
    EXPECT_EQ(shop->GetSelectedItem(), ReferenceManager::Item.Items().GetData(3));
    EXPECT_TRUE(CellOf(2)->IsSelect());
    EXPECT_FALSE(CellOf(3)->IsSelect());
}

TEST_F(EquipShopGridTest, TouchingTheSelectedCellAgainOnlyPlaysTheSound)
{
    Tables({{1, 1, 0, 0}, {2, 2, 0, 0}});
    Open();
    shop->Refresh();
    const int before = Played("check01.ogg");
    Touch(CellOf(2));
    EXPECT_EQ(Played("check01.ogg"), before + 1);
    EXPECT_EQ(shop->GetSelectedItem(), ReferenceManager::Item.Items().GetData(2));
    auto* name = shop->Get<pf::Label>("ItemNameLabel");
    EXPECT_EQ(name->getString(), "item 2");

    name->setString("kept");
    Touch(CellOf(2));
    EXPECT_EQ(Played("check01.ogg"), before + 2);
    EXPECT_EQ(name->getString(), "kept");
    EXPECT_EQ(shop->GetSelectedNumber(), 2);
}

TEST_F(EquipShopGridTest, TouchingAGrenadeCellStartsAtOneUnit)
{
    Tables({{1, 1, 5, 0}, {2, 2, 5, 0, 50}, {3, 3, 5, 0, 30}}, {},
           {equipshop::Grenade(1, 2), equipshop::Grenade(2, 5), equipshop::Grenade(3, 4)});
    Open();
    shop->Refresh();
    shop->RefreshTab(5);
    Touch(CellOf(2));
    auto* plus = shop->Get<pf::Button>("GrenadePlusButton");
    // Two presses bring grenade 2 from one unit to three, so the drop back to one on the next cell
    // can be seen.
    shop->OnGrenadePlusButton(plus, pf::Widget::TouchEventType::Ended);
    shop->OnGrenadePlusButton(plus, pf::Widget::TouchEventType::Ended);
    EXPECT_EQ(shop->GetGrenadeUnits(), 3);
    Touch(CellOf(3));
    EXPECT_EQ(shop->GetGrenadeUnits(), 1);
    ASSERT_NE(shop->GetGrenadeData(), nullptr);
    EXPECT_EQ(shop->GetGrenadeData()->m_nGrenadeNumber, 3);
    // The label shows grenades and not units: one unit of grenade 3 holds four.
    EXPECT_EQ(shop->Get<pf::Label>("GrenadeCount")->getString(), "4");
}

} // namespace
