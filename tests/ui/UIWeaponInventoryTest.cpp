// The battle-royale inventory cells of the weapon HUD, the carried-weapon counts, the belt, the tabs
// and the consumable item slot.
#include "UI/Game/UIWeapon.h"

#include "battle/BattleHudFixture.h"

#include "Common/ItemInfo.h"
#include "Reference/ItemData.h"
#include "Reference/ItemSideData.h"
#include "Reference/ReferenceManager.h"

#include "pf/Device.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kRows = 6; // item numbers 1-6 of each slot kind
// Goes into every weapon row as the most a weapon may have loaded: 30 is accepted below, and 31
// stops an opening.
constexpr int kMagazine = 30;

// Fills the item tables with six weapons for each of two slots and one consumable, then makes a
// UIWeapon on the fixture's scene. Tests create carried items with Weapon or Kit, open a slot's
// cells through Open, and read the result back with CellState, CellPart, SlotPart and SlotCount.
// The account's list place and direction are overwritten for the test and put back in TearDown,
// because the account object is shared beyond this fixture.
class UIWeaponInventoryTest : public battletest::BattleHudFixture
{
protected:
    void SetUp() override
    {
        BattleHudFixture::SetUp();
        MyClientData& account = *Common::GetMyClientData();
        m_savedPlace = account.stGameItemList;
        m_savedDown = account.bGameItemListDirection;
        // A fixed place and direction keep the positions expected below independent of whatever
        // the account held before.
        account.stGameItemList = stKeyUserSetting{0.0f, 0.0f, 1.0f};
        account.bGameItemListDirection = false;
        ReferenceManager::Item.AllocItem(sizeof(StItemData), 2 * kRows, sizeof(StItemData));
        ReferenceManager::Item.AllocItemWeapon(sizeof(StWeaponData), 2 * kRows, sizeof(StWeaponData));
        for (int slot = 0; slot < 2; ++slot)
            for (int number = 1; number <= kRows; ++number)
            {
                // Slot 1 takes the indexes after slot 0. Slot 1, number 2 is 1 * 6 + 2 - 1 = 7, so
                // its key is 507 and its icon is weapon7.png.
                const int index = slot * kRows + number - 1;
                StItemData row;
                // Zeroing gives every field not set below a known value; the cast to void* avoids
                // the compiler's warning about clearing a class type.
                std::memset(static_cast<void*>(&row), 0, sizeof row);
                row.m_nKey = 500 + index;
                row.m_nItemNumber = number;
                row.m_byItemType = static_cast<std::uint8_t>(slot);
                std::snprintf(row.m_szIconTexture, sizeof row.m_szIconTexture, "weapon%d.png", index);
                // The left edge differs by number, so a test can tell whose icon is shown: number
                // 2 gives 20, 0, 110, 60.
                const std::int32_t rect[4] = {10 * number, 0, 110, 60};
                std::memcpy(row.m_anIconRect, rect, sizeof rect);
                ReferenceManager::Item.InsertItem(index, row);
                StWeaponData weapon;
                std::memset(static_cast<void*>(&weapon), 0, sizeof weapon);
                // Sharing the key and the index ties the magazine size to its item row.
                weapon.m_nKey = row.m_nKey;
                weapon.m_nMagazine = kMagazine;
                ReferenceManager::Item.InsertItem(index, weapon);
            }
        Table_Item_Etc kit;
        std::memset(static_cast<void*>(&kit), 0, sizeof kit);
        kit.m_nKey = 1;
        std::strcpy(kit.m_szIconTexture, "kit.png");
        const std::int32_t rect[4] = {0, 80, 80, 80};
        std::memcpy(kit.m_anIconRect, rect, sizeof rect);
        ReferenceManager::Item.AllocItemEtc(sizeof kit, 1, sizeof kit);
        ReferenceManager::Item.InsertItem(0, kit);
        // Made last, once the account settings and the tables it works with are in place.
        weapons = std::make_unique<UIWeapon>(scene, scene);
    }

    void TearDown() override
    {
        // Torn down in reverse: the widget goes while its scene and the item tables still exist,
        // then the tables, the settings and finally the base fixture.
        weapons.reset();
        ReferenceManager::Item.Release();
        MyClientData& account = *Common::GetMyClientData();
        account.stGameItemList = m_savedPlace;
        account.bGameItemListDirection = m_savedDown;
        BattleHudFixture::TearDown();
    }

    // A carried weapon of the slot kind with that item number.
    ITEM::ItemInfo& Weapon(unsigned short seq, int slot, int number, unsigned char loaded = 10,
                           unsigned char reserve = 20)
    {
        ITEM::ItemInfo item;
        item.usSeq = seq;
        item.btType = static_cast<unsigned char>(slot);
        item.iIndex = number;
        item.btCount1 = loaded;
        item.btCount2 = reserve;
        // Each item has its own heap block, so the references returned here and the pointers
        // passed to the widget stay valid when the vector grows.
        m_items.push_back(std::make_unique<ITEM::ItemInfo>(item));
        return *m_items.back();
    }

    // A consumable uses slot kind 14 and keeps its count in btCount1, the byte that holds the
    // loaded rounds of a weapon.
    ITEM::ItemInfo& Kit(unsigned short seq, unsigned char count)
    {
        ITEM::ItemInfo& item = Weapon(seq, 14, 1, count, 0);
        return item;
    }

    // Looks up one table row for each item, in the same order, so both lists line up by position;
    // a null item gets a null row. The equipped argument is an item number, not a sequence or a
    // position in the list.
    void Open(int slot, unsigned char equipped, const std::vector<const ITEM::ItemInfo*>& items)
    {
        std::vector<const StItemData*> rows;
        for (const ITEM::ItemInfo* item : items)
            rows.push_back(
                item ? ReferenceManager::Item.GetItemByNumType(item->iIndex, static_cast<std::uint8_t>(slot))
                     : nullptr);
        weapons->OpenInven(slot, equipped, items, rows);
    }

    // -1 hidden (or not made), 0 shown empty, else the sequence the shown cell holds.
    int CellState(int slot, int row) const
    {
        const pf::Button* cell = weapons->GetInvenCell(slot, row);
        if (cell == nullptr || !cell->isVisible())
            return -1;
        // The sequence is stored as the value of the user-data pointer itself, not behind it. A
        // shown cell without an item holds null, which reads as 0.
        return static_cast<int>(reinterpret_cast<std::uintptr_t>(cell->getUserData()));
    }

    pf::SceneNode* CellPart(int slot, int row, int tag) const
    {
        // Gives null both when the cell has not been made and when it has no such child.
        pf::Button* cell = weapons->GetInvenCell(slot, row);
        return cell ? cell->getChildByTag(tag) : nullptr;
    }

    pf::SceneNode* SlotPart(int tag) const
    {
        pf::Button* slot = weapons->GetUseTypeItemSlot();
        return slot ? slot->getChildByTag(tag) : nullptr;
    }

    std::string SlotCount() const
    {
        // dynamic_cast passes null through, so a missing slot, a missing child and a child that is
        // no label all give an empty text.
        auto* label = dynamic_cast<pf::Label*>(SlotPart(UIWeapon::kTagUseTypeItemCount));
        return label ? label->getString() : "";
    }

    std::unique_ptr<UIWeapon> weapons;
    // Looks the row up by its key 1, not by the index 0 it was inserted at.
    const Table_Item_Etc* kitRow() const { return ReferenceManager::Item.ItemEtcs().GetData(1); }

private:
    std::vector<std::unique_ptr<ITEM::ItemInfo>> m_items;
    stKeyUserSetting m_savedPlace;
    bool m_savedDown = false;
};

TEST_F(UIWeaponInventoryTest, RowsPutTheEquippedWeaponFirstAndEmptyTheRest)
{
    const struct
    {
        const char* label;
        int slot;
        // If no carried item has this number, row 0 stays hidden and the items start at row 1, as
        // with 6 against numbers 1 and 2. With nothing carried at all, row 0 is shown empty
        // instead.
        unsigned char equipped;
        std::vector<int> numbers; // item numbers carried, in list order (sequences 11, 12, ...)
        // Matters only for an empty last row, which is hidden without the belt. A last row that
        // holds an item shows either way, as with the five weapons in slot 1.
        bool belt;
        // In the first case numbers 1 and 2 get sequences 11 and 12. Number 2 is equipped, so 12
        // goes to row 0 and 11 to row 1; row 2 is shown empty, and the last row is hidden for want
        // of a belt.
        std::vector<int> expect; // per row: -1 hidden, 0 empty, else the sequence
    } cases[] = {
        {"equipped second", 0, 2, {1, 2}, false, {12, 11, 0, -1}},
        {"with a belt the last row shows", 0, 2, {1, 2}, true, {12, 11, 0, 0}},
        {"five in slot 1 show three", 1, 1, {1, 2, 3, 4, 5}, false, {11, 12, 13}},
        {"nothing carried", 1, 1, {}, false, {0, 0, -1}},
        {"two with the equipped number: the first takes row 0", 0, 3, {3, 3}, false, {11, 12, 0, -1}},
        {"the equipped one not carried", 0, 6, {1, 2}, false, {-1, 11, 12, -1}},
        {"no free row for the last", 0, 6, {1, 2, 3, 4}, true, {-1, 11, 12, 13}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A new widget for each case, so the belt and cells of the case before cannot carry over.
        weapons = std::make_unique<UIWeapon>(scene, scene);
        if (c.belt)
            weapons->setBeltItem();
        std::vector<const ITEM::ItemInfo*> items;
        // Starting at 11 keeps the sequences apart from the -1 and 0 of CellState and from the
        // item numbers.
        unsigned short seq = 11;
        for (int number : c.numbers)
            items.push_back(&Weapon(seq++, c.slot, number));
        Open(c.slot, c.equipped, items);
        // Slot 0 has four rows and slot 1 three, so each expect list needs exactly that many
        // entries.
        for (int row = 0; row < UIWeapon::kInvenRows[c.slot]; ++row)
        {
            SCOPED_TRACE("row " + std::to_string(row));
            EXPECT_EQ(CellState(c.slot, row), c.expect[static_cast<std::size_t>(row)]);
            if (c.expect[static_cast<std::size_t>(row)] == 0)
            {
                for (pf::SceneNode* child : weapons->GetInvenCell(c.slot, row)->getChildren())
                    EXPECT_FALSE(child->isVisible()) << "an empty cell shows nothing";
            }
        }
        // The open cells take the place of the slot's button, the reload button goes too, and the
        // opened slot becomes the current tab.
        EXPECT_FALSE(weapons->GetSlotButton(c.slot)->isVisible());
        EXPECT_FALSE(weapons->GetReloadButton()->isVisible());
        EXPECT_EQ(weapons->GetBattleRoyalWeaponTab(), c.slot);
    }
}

TEST_F(UIWeaponInventoryTest, CellsStackUpOrDownFromTheSlotAndShowTheIconAndCounts)
{
    for (const bool down : {false, true})
    {
        SCOPED_TRACE(down ? "down" : "up");
        // Changed before the widget is rebuilt, so that the new one is laid out in this direction.
        Common::GetMyClientData()->bGameItemListDirection = down;
        weapons = std::make_unique<UIWeapon>(scene, scene);
        Open(1, 1, {&Weapon(11, 1, 1), &Weapon(12, 1, 2)});
        for (int row = 0; row < 3; ++row)
        {
            pf::Button* cell = weapons->CreateInvenUI(1, row);
            ASSERT_NE(cell, nullptr);
            // Row 0 is level with the slot and each further row is 88 away: row 2 sits at 176 when
            // stacking up and at -176 when stacking down.
            EXPECT_EQ(cell->getPosition(), (pf::Float2{-156.0f, (down ? -88.0f : 88.0f) * row}));
            EXPECT_EQ(cell->getOpacity(), 180);
            EXPECT_EQ(cell->getAnchorPoint(), (pf::Float2{1.0f, 1.0f}));
        }
        EXPECT_EQ(weapons->CreateInvenUI(1, 3), nullptr) << "slot 1 has three rows";
    }
    // Uses the widget of the last pass. Number 1 is equipped and takes row 0, so row 1 holds
    // number 2 of slot 1: index 7 for the file name and 20 for the left edge.
    auto* icon = dynamic_cast<pf::ImageNode*>(CellPart(1, 1, UIWeapon::kTagIcon));
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->getTexture(), nullptr);
    EXPECT_EQ(icon->getTexture()->getPath(), "weapon7.png");
    EXPECT_EQ(icon->getTextureRect(), pf::Rect2(20, 0, 110, 60));
    auto* loaded = dynamic_cast<pf::Label*>(CellPart(1, 1, UIWeapon::kTagLoaded));
    auto* reserve = dynamic_cast<pf::Label*>(CellPart(1, 1, UIWeapon::kTagReserve));
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(reserve, nullptr);
    EXPECT_EQ(loaded->getString(), "10");
    EXPECT_EQ(reserve->getString(), "20");
    EXPECT_EQ(loaded->getTextColor(), pf::Rgba8(pf::Rgb8::SARN));
}

TEST_F(UIWeaponInventoryTest, CountsFollowTheLoadedAndReserveBytes)
{
    const struct
    {
        unsigned char loaded;
        // 250 is shown as MAX, while 255, the highest value of the byte, stands for unlimited and
        // hides the label. The value at which the text turns to MAX is not pinned by these cases.
        unsigned char reserve;
        const char* loadedText;
        const char* reserveText; // nullptr: hidden, the unlimited mark shown
        // Depends on the loaded rounds alone: the first case is marked empty although 20 are in
        // reserve.
        bool empty;
    } cases[] = {{0, 20, "0", "20", true}, {30, 250, "30", "MAX", false}, {5, 255, "5", nullptr, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.loaded) + "/" + std::to_string(c.reserve));
        // The item has the equipped number 1, so it lands in row 0, where the checks below look.
        Open(0, 1, {&Weapon(11, 0, 1, c.loaded, c.reserve)});
        EXPECT_EQ(dynamic_cast<pf::Label*>(CellPart(0, 0, UIWeapon::kTagLoaded))->getString(), c.loadedText);
        pf::SceneNode* reserve = CellPart(0, 0, UIWeapon::kTagReserve);
        EXPECT_EQ(reserve->isVisible(), c.reserveText != nullptr);
        if (c.reserveText)
        {
            EXPECT_EQ(dynamic_cast<pf::Label*>(reserve)->getString(), c.reserveText);
        }
        EXPECT_EQ(CellPart(0, 0, UIWeapon::kTagUnlimited)->isVisible(), c.reserveText == nullptr);
        EXPECT_EQ(CellPart(0, 0, UIWeapon::kTagEmptyMark)->isVisible(), c.empty);
        // Closed so that each case opens the cells anew with its own counts.
        weapons->CloseInven(0);
    }
}

TEST_F(UIWeaponInventoryTest, AnOverfullMagazineStopsTheOpeningAtThatItem)
{
    // Cleared first, so the message found at the end must come from this opening.
    pf::SysLog::Get().Clear();
    // Number 2 is equipped, so the bad item with 31 rounds was due for row 0. Sequence 11 comes
    // before it in the list and has already been put in row 1 when the opening stops; 13 is never
    // reached.
    Open(0, 2, {&Weapon(11, 0, 1), &Weapon(12, 0, 2, kMagazine + 1), &Weapon(13, 0, 3)});
    EXPECT_EQ(CellState(0, 1), 11);
    EXPECT_EQ(CellState(0, 0), -1) << "the bad item is not shown";
    EXPECT_EQ(CellState(0, 2), -1) << "nor anything after it";
    EXPECT_TRUE(weapons->GetSlotButton(0)->isVisible()) << "the slot keeps its button";
    EXPECT_TRUE(pf::SysLog::Get().Contains("magazine"));
}

TEST_F(UIWeaponInventoryTest, ClosingGivesTheSlotBackAndFocusLeavingClosesIt)
{
    ITEM::ItemInfo& a = Weapon(11, 0, 1);
    ITEM::ItemInfo& b = Weapon(12, 0, 2);
    weapons->CloseInven(0);
    EXPECT_TRUE(weapons->GetSlotButton(0)->isVisible()) << "nothing open: nothing happens";

    // Brings up the reload button, so that closing the cells later has something to restore;
    // opening hides it in between.
    weapons->UpdateBullet(0, ReferenceManager::Item.GetWeaponByNumType(1, 0), 0, 20, false);
    ASSERT_TRUE(weapons->IsReloadButtonShown());
    Open(0, 1, {&a, &b});
    ASSERT_TRUE(weapons->IsOpenInven(0));
    // Opening moves the focus to the first cell. The cells close when focus leaves them, so it has
    // to start inside.
    EXPECT_TRUE(weapons->GetInvenCell(0, 0)->isFocused());
    weapons->CloseInven(0);
    EXPECT_FALSE(weapons->IsOpenInven(0));
    EXPECT_EQ(CellState(0, 1), -1);
    // CellState gives -1 for a hidden cell whatever it holds, so the cleared sequence is checked
    // separately.
    EXPECT_EQ(weapons->GetInvenCell(0, 1)->getUserData(), nullptr);
    EXPECT_TRUE(weapons->GetSlotButton(0)->isVisible());
    EXPECT_TRUE(weapons->GetSlotButton(0)->isFocused());
    EXPECT_TRUE(weapons->GetReloadButton()->isVisible()) << "it was shown before";

    Open(0, 1, {&a, &b});
    // Moving from one cell to another also takes focus from a cell, so closing has to depend on
    // where the focus goes, not just on losing it.
    weapons->GetInvenCell(0, 1)->requestFocus();
    EXPECT_TRUE(weapons->IsOpenInven(0)) << "focus moved within the cells";
    EXPECT_TRUE(weapons->GetInvenCell(0, 1)->isFocused());
    // A button in the scene but outside the cells; giving it the focus is what closes them, with
    // no call to CloseInven.
    pf::Button* other = pf::Button::create("button_b_a8.pvr.ccz");
    scene->addChild(other);
    weapons->GetInvenCell(0, 0)->requestFocus();
    other->requestFocus();
    EXPECT_FALSE(weapons->IsOpenInven(0)) << "focus left the cells";
    EXPECT_TRUE(weapons->GetSlotButton(0)->isVisible());

    // Opened again so that UpdateWeapon meets open cells; they may show items that no longer match
    // the slot's new weapon.
    Open(0, 1, {&a, &b});
    weapons->UpdateWeapon(0, ReferenceManager::Item.GetWeaponByNumType(2, 0), 0, 20);
    EXPECT_FALSE(weapons->IsOpenInven(0)) << "a new weapon in the slot clears its cells";
    EXPECT_TRUE(weapons->GetSlotButton(0)->isVisible());
}

TEST_F(UIWeaponInventoryTest, OpeningOneSlotGivesTheOtherItsButtonBack)
{
    Open(0, 1, {&Weapon(11, 0, 1)});
    // No CloseInven in between: the second opening must itself close slot 0, since only one slot's
    // cells may be open at a time.
    Open(1, 1, {&Weapon(12, 1, 1)});
    EXPECT_TRUE(weapons->IsOpenInven(1));
    EXPECT_FALSE(weapons->IsOpenInven(0));
    EXPECT_TRUE(weapons->GetSlotButton(0)->isVisible());
    EXPECT_FALSE(weapons->GetSlotButton(1)->isVisible());
    EXPECT_TRUE(weapons->GetInvenCell(1, 0)->isFocused());
}

TEST_F(UIWeaponInventoryTest, WeaponCountsBeltAndTabs)
{
    const struct
    {
        int slot;
        int count;
        // A count is taken from 0 up to the slot's number of rows: 4 for slot 0 and 3 for slot 1.
        // Anything else, and slot 2, leaves the counts as they were.
        bool taken;
    } counts[] = {{0, 0, true}, {0, 4, true},  {0, 5, false}, {0, -1, false},
                  {1, 3, true}, {1, 4, false}, {2, 1, false}};
    for (const auto& c : counts)
    {
        SCOPED_TRACE(std::to_string(c.slot) + ": " + std::to_string(c.count));
        // Both slots go back to 2 before each case, so a refused count shows as a 2 that stayed.
        weapons->setLabelWeaponCount(0, 2);
        weapons->setLabelWeaponCount(1, 2);
        weapons->setLabelWeaponCount(c.slot, c.count);
        // Slot 2 has no count of its own to read, so for that case slot 0 is checked and must
        // still hold 2.
        const int slot = c.slot < 2 ? c.slot : 0;
        EXPECT_EQ(weapons->GetLabelWeaponCount(slot), c.taken ? c.count : 2);
        auto* label =
            dynamic_cast<pf::Label*>(weapons->GetSlotButton(slot)->getChildByTag(UIWeapon::kTagWeaponCount));
        ASSERT_NE(label, nullptr);
        // The plus sign is there for zero too: a count of 0 reads +0.
        EXPECT_EQ(label->getString(), "+" + std::to_string(c.taken ? c.count : 2));
    }

    // The labels already hold their text but stay hidden until showLabelWeaponCount; the belt
    // marks likewise wait for setBeltItem.
    for (int slot = 0; slot < 2; ++slot)
    {
        EXPECT_FALSE(weapons->GetSlotButton(slot)->getChildByTag(UIWeapon::kTagWeaponCount)->isVisible());
        EXPECT_FALSE(weapons->GetSlotButton(slot)->getChildByTag(UIWeapon::kTagBeltMark)->isVisible());
    }
    weapons->showLabelWeaponCount();
    weapons->setBeltItem();
    for (int slot = 0; slot < 2; ++slot)
    {
        EXPECT_TRUE(weapons->GetSlotButton(slot)->getChildByTag(UIWeapon::kTagWeaponCount)->isVisible());
        EXPECT_TRUE(weapons->GetSlotButton(slot)->getChildByTag(UIWeapon::kTagBeltMark)->isVisible());
    }
    EXPECT_TRUE(weapons->IsBeltItemShown());

    // Tab 2 is the consumable slot, which has to exist before the loop reads its opacity.
    weapons->CreateUseTypeItemSlot();
    for (int tab = 0; tab < 3; ++tab)
    {
        SCOPED_TRACE("tab " + std::to_string(tab));
        weapons->SetBattleRoyalWeaponTab(tab);
        // Opacities are checked only after both calls: one chooses the tab, the other refreshes
        // the buttons.
        weapons->UpdateBattleRoyalWeaponTabImg();
        for (int slot = 0; slot < 2; ++slot)
        {
            pf::Button* button = weapons->GetSlotButton(slot);
            // The chosen button gets 180 and its parts 255, everything else 100. On tab 2 neither
            // weapon button is the bright one.
            EXPECT_EQ(button->getOpacity(), slot == tab ? 180 : 100);
            EXPECT_EQ(button->getChildByTag(UIWeapon::kTagLoaded)->getOpacity(), slot == tab ? 255 : 100);
        }
        pf::Button* item = weapons->GetUseTypeItemSlot();
        EXPECT_EQ(item->getOpacity(), tab == 2 ? 180 : 100);
        for (pf::SceneNode* child : item->getChildren())
            EXPECT_EQ(child->getOpacity(), tab == 2 ? 255 : 100);
    }
}

TEST_F(UIWeaponInventoryTest, TheItemSlotSitsBesideSlotOneHiddenAtFirst)
{
    for (const bool down : {false, true})
    {
        SCOPED_TRACE(down ? "down" : "up");
        Common::GetMyClientData()->bGameItemListDirection = down;
        weapons = std::make_unique<UIWeapon>(scene, scene);
        // 0 means that no consumable is in the slot.
        EXPECT_EQ(weapons->GetEquipUseTypeItemSeq(), 0);
        weapons->CreateUseTypeItemSlot();
        pf::Button* slot = weapons->GetUseTypeItemSlot();
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->getParent(), weapons->GetListLayer());
        EXPECT_EQ(slot->getPosition(), (pf::Float2{-302.0f, 0.0f}));
        EXPECT_EQ(slot->getContentSize(), (pf::Extent2{80.0f, 90.0f}));
        EXPECT_FALSE(slot->isVisible());
        pf::SceneNode* next = SlotPart(UIWeapon::kTagNextUseTypeItemButton);
        ASSERT_NE(next, nullptr);
        // The button's position lies a quarter of its height beyond the slot's edge, on the side
        // the cells stack towards: above the top at 90 when stacking up, below the bottom at 0
        // when stacking down. Its x of 40 is half the slot's width.
        const float quarter = next->getContentSize().height * 0.25f;
        EXPECT_FLOAT_EQ(next->getPositionY(), down ? -quarter : 90.0f + quarter);
        EXPECT_FLOAT_EQ(next->getPositionX(), 40.0f);
        auto* count = dynamic_cast<pf::Label*>(SlotPart(UIWeapon::kTagUseTypeItemCount));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->getTextColor(), pf::Rgba8(pf::Rgb8::TORMO));
    }
}

TEST_F(UIWeaponInventoryTest, TheNextConsumableCyclesAndWraps)
{
    // All three share one table row, so only their sequences and their different counts tell them
    // apart.
    ITEM::ItemInfo& a = Kit(21, 1);
    ITEM::ItemInfo& b = Kit(22, 2);
    ITEM::ItemInfo& c = Kit(23, 3);
    const Table_Item_Etc* row = kitRow();
    // Nothing is equipped yet, so the first item in the list is taken.
    weapons->ChangeNextUseTypeItem({&a}, {row});
    EXPECT_EQ(weapons->GetEquipUseTypeItemSeq(), 21);
    weapons->ChangeNextUseTypeItem({&a}, {row});
    EXPECT_EQ(weapons->GetEquipUseTypeItemSeq(), 21) << "a single one is kept";
    EXPECT_TRUE(weapons->GetUseTypeItemSlot()->isVisible());
    // With a single item there is nothing to switch to, so the next-item button stays hidden.
    EXPECT_FALSE(SlotPart(UIWeapon::kTagNextUseTypeItemButton)->isVisible());

    const std::vector<const ITEM::ItemInfo*> three{&a, &b, &c};
    const std::vector<const Table_Item_Etc*> rows{row, row, row};
    // The walk starts from 21, equipped above: 22, then 23, and past the end of the list back to
    // 21.
    for (const auto& [seq, count] : {std::pair{22, "2"}, std::pair{23, "3"}, std::pair{21, "1"}})
    {
        weapons->ChangeNextUseTypeItem(three, rows);
        EXPECT_EQ(weapons->GetEquipUseTypeItemSeq(), seq);
        EXPECT_EQ(SlotCount(), count);
        EXPECT_TRUE(SlotPart(UIWeapon::kTagNextUseTypeItemButton)->isVisible());
    }
    EXPECT_EQ(weapons->GetUseTypeItemSlot()->getUserData(), reinterpret_cast<void*>(std::uintptr_t{21}))
        << "the touch handler reads the slot's own value";
    auto* icon = dynamic_cast<pf::ImageNode*>(SlotPart(UIWeapon::kTagUseTypeItemIcon));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getTexture()->getPath(), "kit.png");
    EXPECT_EQ(icon->getTextureRect(), pf::Rect2(0, 80, 80, 80));

    // The slot still holds 21, which is not among 22 and 24, so there is no place to go on from
    // and the list starts over.
    ITEM::ItemInfo& d = Kit(24, 1);
    weapons->ChangeNextUseTypeItem({&b, &d}, {row, row});
    EXPECT_EQ(weapons->GetEquipUseTypeItemSeq(), 22) << "one no longer carried: the first";

    // From 22 the next is 24, whose row is null. The slot is emptied then; it neither keeps 22 nor
    // skips ahead.
    weapons->ChangeNextUseTypeItem({&b, &d}, {row, nullptr});
    EXPECT_EQ(weapons->GetEquipUseTypeItemSeq(), 0) << "a missing row empties the slot";
    EXPECT_FALSE(weapons->GetUseTypeItemSlot()->isVisible());
    // Fills the slot again, so that the empty list on the following call has an item to remove.
    weapons->ChangeNextUseTypeItem({&b}, {row});
    weapons->ChangeNextUseTypeItem({}, {});
    EXPECT_EQ(weapons->GetEquipUseTypeItemSeq(), 0);
    EXPECT_FALSE(weapons->GetUseTypeItemSlot()->isVisible());
}

TEST_F(UIWeaponInventoryTest, UpdatesAfterAPickUpOrAUse)
{
    ITEM::ItemInfo& a = Kit(21, 2);
    ITEM::ItemInfo& b = Kit(22, 1);
    const Table_Item_Etc* row = kitRow();
    // Each of the three calls below lacks one thing that is needed: a sequence, a count or a table
    // row.
    ITEM::ItemInfo& none = Kit(0, 1);
    ITEM::ItemInfo& zero = Kit(25, 0);
    weapons->UpdateUseTypeItemSlot(&none, row);
    weapons->UpdateUseTypeItemSlot(&zero, row);
    weapons->UpdateUseTypeItemSlot(&a, nullptr);
    ASSERT_NE(weapons->GetUseTypeItemSlot(), nullptr) << "made on the first call";
    EXPECT_FALSE(weapons->GetUseTypeItemSlot()->isVisible()) << "nothing to show";

    weapons->UpdateUseTypeItemSlot(&a, row);
    EXPECT_TRUE(weapons->GetUseTypeItemSlot()->isVisible());
    EXPECT_EQ(weapons->GetEquipUseTypeItemSeq(), 21);
    EXPECT_EQ(SlotCount(), "2");
    EXPECT_FALSE(SlotPart(UIWeapon::kTagNextUseTypeItemButton)->isVisible());

    // Changed in place, as the item keeps its sequence 21; the call that follows therefore
    // refreshes the count and nothing else.
    a.btCount1 = 1;
    weapons->UpdateUseTypeItemSlot(&a, row);
    EXPECT_EQ(SlotCount(), "1") << "the same item: its count";
    // Sequence 22 differs from the 21 in the slot, so the slot keeps its item and only offers the
    // switch.
    weapons->UpdateUseTypeItemSlot(&b, row);
    EXPECT_EQ(weapons->GetEquipUseTypeItemSeq(), 21) << "another: only the next-item button";
    EXPECT_TRUE(SlotPart(UIWeapon::kTagNextUseTypeItemButton)->isVisible());

    // Makes a slot that is visible but holds no item. The next update hides it instead of putting
    // the offered item in.
    weapons->GetUseTypeItemSlot()->setUserData(nullptr);
    weapons->UpdateUseTypeItemSlot(&b, row);
    EXPECT_FALSE(weapons->GetUseTypeItemSlot()->isVisible()) << "shown without an item";

    weapons->UpdateUseTypeItemSlot(&b, row);
    // Whatever the update before it left in the slot, the reset must end with sequence 0 and the
    // slot hidden.
    weapons->InitUseTypeItemSlot();
    EXPECT_EQ(weapons->GetEquipUseTypeItemSeq(), 0);
    EXPECT_FALSE(weapons->GetUseTypeItemSlot()->isVisible());
}

} // namespace
