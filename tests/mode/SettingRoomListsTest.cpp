// The setting room's hero and weapon lists: order, taken marks, what a click sends, the weapon sort
// and the reload sound.
#include "SettingRoomFixture.h"

#include "Cloud/GUIData.h"
#include "common/ItemTableFixture.h"

namespace roomtest
{
namespace
{

struct WeaponRow
{
    std::int32_t key;
    std::int32_t number;
    std::uint8_t type;
    int kind; // -1: no weapon record
};

// Weapon records run parallel to the leading items; the item without one comes after them.
const WeaponRow kRows[] = {
    {11, 1, 0, 2}, {12, 2, 0, 1}, {13, 3, 0, 1}, {15, 5, 0, 0}, {21, 1, 1, 3}, {31, 1, 5, 0}, {14, 4, 0, -1},
};

class SettingRoomListsTest : public SettingRoomFixture
{
protected:
    void SetUp() override
    {
        std::vector<StItemData> items;
        std::vector<StWeaponData> weapons;
        for (const WeaponRow& row : kRows)
        {
            StItemData item = itemtables::MakeItem(row.key, row.number, row.type);
            itemtables::SetText(item.m_szName, ("W" + std::to_string(row.key)).c_str());
            itemtables::SetText(item.m_szIconTexture, "icon_weapon.png");
            item.m_anIconRect[2] = 64;
            item.m_anIconRect[3] = 64;
            items.push_back(item);
            if (row.kind >= 0)
            {
                StWeaponData weapon{};
                weapon.m_nKey = row.key;
                weapon.m_nItemNumber = row.number;
                weapon.m_byItemType = row.type;
                weapon.m_byWeaponType = static_cast<std::uint8_t>(row.kind);
                weapons.push_back(weapon);
            }
        }
        itemtables::FillItems(items);
        itemtables::Fill(weapons, &CItemRef::AllocItemWeapon);
        SetCartridge(0);
        for (Char hero : {2, 5, 9})
            Own(hero);
        Cloud::GUIData::SetSelectedCharacterIndex(9);
        BuildTown();
    }
    void TearDown() override { ReferenceManager::Item.Release(); }

    static void Own(Char hero)
    {
        GameRecord& record = Common::myClientData.stRecord[hero - 1];
        record.btChar = hero;
        record.bBuy = 1;
        record.ulWeapon1[0] = ~0ULL;
        record.ulWeapon2 = ~0ULL;
        record.btWeapon1 = 1;
        record.btWeapon2 = 1;
        record.btThrow = 1;
    }
    // The cartridge type of the weapon with key 11 (primary weapon 1).
    static void SetCartridge(std::uint8_t type)
    {
        StWeaponEffect effect{};
        effect.m_nItemKey = 11;
        effect.m_byCartridgeType = type;
        itemtables::Fill(std::vector<StWeaponEffect>{effect}, &CItemRef::AllocItemWeaponEffect);
    }

    static std::vector<int> Tags(const std::vector<pf::Button*>& buttons)
    {
        std::vector<int> tags;
        for (const pf::Button* b : buttons)
            tags.push_back(b->getTag());
        return tags;
    }
    pf::Button* Button(const std::vector<pf::Button*>& buttons, int tag)
    {
        for (pf::Button* b : buttons)
            if (b->getTag() == tag)
                return b;
        return nullptr;
    }
    // The room in the weapon step with member 0 on hero 2 and the weapons 1, 1, 1.
    room::UI* WeaponStep()
    {
        room::UI* window = OpenRoom();
        Feed(HeroPicks({2, 0, 0, 0, 0}));
        PacketWriter next;
        next.U8(2).U8(1);
        Feed(next);
        return window;
    }
};

TEST_F(SettingRoomListsTest, TheLobbyHeroLeadsTheUsableHeroes)
{
    room::UI* window = OpenRoom();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Tags(window->GetCharacterButtons()), (std::vector<int>{9, 2, 5}));
    EXPECT_EQ(window->GetCharacterListView()->getItemCount(), 3u);
    EXPECT_EQ(window->GetCharacterListView()->getItem(0)->getChildren()[0], window->GetCharacterButtons()[0]);

    // A lobby hero the player may not use is absent.
    Cloud::GUIData::SetSelectedCharacterIndex(7);
    OpenRoom();
    EXPECT_EQ(Tags(window->GetCharacterButtons()), (std::vector<int>{2, 5, 9}));
}

TEST_F(SettingRoomListsTest, TakenMarksAndTheOwnPick)
{
    room::UI* window = OpenRoom();
    ASSERT_NE(window, nullptr);
    Feed(HeroPicks({2, 5, 0, 5, 26}));
    const auto& buttons = window->GetCharacterButtons();
    pf::Button* own = Button(buttons, 2);
    pf::Button* mate = Button(buttons, 5);
    pf::Button* free = Button(buttons, 9);
    EXPECT_FALSE(own->isEnabled());
    EXPECT_FALSE(own->getChildByTag(room::UI::kTagTakenMark)->isVisible());
    EXPECT_TRUE(mate->isEnabled());
    EXPECT_TRUE(mate->getChildByTag(room::UI::kTagTakenMark)->isVisible());
    EXPECT_TRUE(free->isEnabled());
    EXPECT_FALSE(free->getChildByTag(room::UI::kTagTakenMark)->isVisible());

    const auto& members = window->GetCharSelectDatas();
    EXPECT_EQ(members[0].pChar->getTextureRect(), pf::Rect2(730, 610, 50, 50));
    EXPECT_EQ(members[1].pChar->getTextureRect(), pf::Rect2(680, 660, 50, 50));
    EXPECT_EQ(members[2].pChar->getTextureRect(), pf::Rect2());
    EXPECT_EQ(members[4].pChar->getTextureRect(), pf::Rect2(350, 0, 50, 50));
    EXPECT_EQ(room::GetSmallCharIconRect(27), pf::Rect2());
    // Member 0 has a hero: its own weapon boxes show weapon 1 of each type.
    EXPECT_GT(window->GetWeaponSelectDatas()[0].pWeapon[0]->getTextureRect().size.width, 0.0f);
}

// A hero click only asks (13 bytes); the pick shows when the server sends it back.
TEST_F(SettingRoomListsTest, AHeroClickSendsThePickOnly)
{
    OpenLeague();
    room::UI* window = OpenRoom();
    ASSERT_NE(window, nullptr);
    Sent();
    window->OnClickCharacter(Button(window->GetCharacterButtons(), 5));
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Bytes{111, 1, 0, 0x04, 0x03, 0x02, 0x01, 0, 0xE8, 0x03, 0, 0, 5}));
    EXPECT_EQ(Played("button.ogg"), 1);
    EXPECT_EQ(room::g_teamInfos[0].btChar[0], 0);
    EXPECT_TRUE(Button(window->GetCharacterButtons(), 5)->isEnabled());
}

// By weapon kind, then item number; the item without a weapon record last; the current one marked.
TEST_F(SettingRoomListsTest, TheWeaponListIsSortedAndMarksTheCurrentWeapon)
{
    room::UI* window = WeaponStep();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(room::GetSelectWeaponTabTag(window->GetWeaponTabs()), 0);
    EXPECT_EQ(Tags(window->GetWeaponButtons()), (std::vector<int>{5, 2, 3, 1, 4}));
    pf::Button* current = Button(window->GetWeaponButtons(), 1);
    EXPECT_FALSE(current->isEnabled());
    auto* label = dynamic_cast<pf::Label*>(current->getChildByName("WeaponLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "W11");
    EXPECT_EQ(label->getTextColor(), pf::Rgba8(pf::Color3B::SARN));
    EXPECT_TRUE(Button(window->GetWeaponButtons(), 2)->isEnabled());

    window->OnClickWeaponTab(window->GetWeaponTabs()[2]);
    EXPECT_EQ(room::GetSelectWeaponTabTag(window->GetWeaponTabs()), 5);
    EXPECT_EQ(Tags(window->GetWeaponButtons()), (std::vector<int>{1}));

    // No weapon in the selected slot: an empty list.
    room::g_teamInfos[0].btWeapon1[0] = 0;
    window->ChangeWeaponTab(1);
    EXPECT_TRUE(window->GetWeaponButtons().empty());
    EXPECT_EQ(window->GetWeaponListView()->getItemCount(), 0u);
}

// A weapon is stored at once and sent with the other two (15 bytes).
TEST_F(SettingRoomListsTest, AWeaponClickStoresAndSends)
{
    OpenLeague();
    room::UI* window = WeaponStep();
    ASSERT_NE(window, nullptr);
    Sent();
    pf::Button* pick = Button(window->GetWeaponButtons(), 3);
    window->OnClickWeapon(pick);

    EXPECT_EQ(room::g_teamInfos[0].btWeapon0[0], 3);
    EXPECT_FALSE(pick->isEnabled());
    EXPECT_TRUE(Button(window->GetWeaponButtons(), 1)->isEnabled());
    auto* old =
        dynamic_cast<pf::Label*>(Button(window->GetWeaponButtons(), 1)->getChildByName("WeaponLabel"));
    EXPECT_EQ(old->getTextColor(), pf::Rgba8(pf::Color3B::TORMO));
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Bytes{111, 1, 1, 0x04, 0x03, 0x02, 0x01, 0, 0xE8, 0x03, 0, 0, 3, 1, 1}));
}

TEST_F(SettingRoomListsTest, TheReloadSoundFollowsTheCartridgeType)
{
    struct Case
    {
        std::uint8_t cartridge;
        const char* sound;
    };
    const Case cases[] = {
        {0, "rifle_reload.ogg"},
        {1, "rifle_reload_water.ogg"},
        {2, "rifle_reload.ogg"},
        {3, "rifle_reload.ogg"},
        {4, "rifle_reload_water.ogg"},
        {5, "rifle_reload.ogg"},
        {6, ""},
        {9, ""},
    };
    room::UI* window = WeaponStep();
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.cartridge));
        SetCartridge(c.cartridge);
        window->ChangeWeaponTab(0);
        const int before = Played("rifle_reload.ogg") + Played("rifle_reload_water.ogg");
        const int water = Played("rifle_reload_water.ogg");
        // Pick weapon 2, then back to weapon 1, whose cartridge is the case's.
        window->OnClickWeapon(Button(window->GetWeaponButtons(), 2));
        window->OnClickWeapon(Button(window->GetWeaponButtons(), 1));
        const int after = Played("rifle_reload.ogg") + Played("rifle_reload_water.ogg");
        // Weapon 2 has cartridge 0 (no effect record): one plain reload for it.
        EXPECT_EQ(after - before, std::string(c.sound).empty() ? 1 : 2);
        EXPECT_EQ(Played("rifle_reload_water.ogg") - water,
                  std::string(c.sound) == "rifle_reload_water.ogg" ? 1 : 0);
    }
    // Without a weapon record the plain reload plays.
    EXPECT_EQ(room::GetReloadSoundName(nullptr), "rifle_reload.ogg");
}

} // namespace
} // namespace roomtest
