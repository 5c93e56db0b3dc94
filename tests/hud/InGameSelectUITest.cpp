// The respawn selection: which heroes and weapons it lists and in what order, what it reserves on the
// game connection, collapsing and expanding, and its league and shooting-range variants.
#include "UI/Game/InGameSelectUI.h"

#include "Battle/GameScene.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Reference/ReferenceManager.h"
#include "support/BattleStatics.h"
#include "support/ItemTableFiles.h"
#include "support/SentMessages.h"

#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

using Bytes = testsupport::SentMessages::Bytes;
using Touch = pf::Widget::TouchEventType;

// Hero numbers start at 1, so hero 3 has its record at index 2.
constexpr unsigned char kHeroA = 3;
constexpr unsigned char kHeroB = 5;

StItemData Item(int key, int number, unsigned char type, const char* name)
{
    StItemData item;
    // Zeroing the record gives every field not set below a known value, and it also supplies the
    // end of both strings: strncpy writes at most size - 1 bytes and adds no terminator when the
    // text fills them.
    std::memset(static_cast<void*>(&item), 0, sizeof item);
    item.m_nKey = key;
    item.m_nItemNumber = number;
    item.m_byItemType = type;
    std::strncpy(item.m_szName, name, sizeof item.m_szName - 1);
    std::strncpy(item.m_szIconTexture, "icon_weapon.png", sizeof item.m_szIconTexture - 1);
    // Elements 2 and 3 are set to 64 while 0 and 1 stay zero from the memset.
    item.m_anIconRect[2] = 64;
    item.m_anIconRect[3] = 64;
    return item;
}

StWeaponData Weapon(int key, int number, unsigned char weaponType)
{
    StWeaponData weapon;
    // As with the items, the fields a test does not care about are zero instead of undefined.
    std::memset(static_cast<void*>(&weapon), 0, sizeof weapon);
    weapon.m_nKey = key;
    weapon.m_nItemNumber = number;
    weapon.m_byWeaponType = weaponType;
    return weapon;
}

// Runs the selection window on a battle scene with its own item tables and account, so the
// expected lists follow from the numbers in LoadItems and MakeAccount. A test connects first if it
// wants to see messages, then opens the window, taps its buttons and takes what was sent.
class InGameSelectUITest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before MakeAccount clears every record in the program-wide account.
        m_savedAccount = Common::myClientData;
        Manager::Initialize();
        root = pf::ScreenRoot::create();
        rig.Stage().runWithScene(root);
        rig.Advance();
        scene = new GameScene();
        root->addChild(scene, 0, 0);
        scene->release();
        Cloud::MapData::SetGameScene(scene);
        Cloud::MapData::SetMode(1);
        // Clicks are ignored while touch input is off, so it is switched on for every test.
        Cloud::InputData::SetIsEnableTouch(true);
        LoadItems();
        MakeAccount();
        // The window reads the selected hero when it opens, so this must be set before Open is
        // called.
        Cloud::GUIData::SetSelectedCharacterIndex(kHeroA);
    }

    void TearDown() override
    {
        testsupport::BattleStatics::Reset();
        // The item tables were loaded by this fixture, so they are released here and do not reach
        // the next test.
        ReferenceManager::Item.Release();
        Manager::Finalize();
        Common::myClientData = m_savedAccount;
    }

    // Main guns of weapon types 3, 1, 1, one without a weapon record and one nobody owns; a sub gun;
    // two grenades.
    void LoadItems()
    {
        // Keys and item numbers deliberately run in different orders: keys 202 and 203 have
        // numbers 3 and 2. A list sorted by key would therefore differ from one sorted by number.
        const std::vector<StItemData> items{
            Item(201, 1, 0, "Type3"),    Item(202, 3, 0, "Type1High"), Item(203, 2, 0, "Type1Low"),
            Item(204, 4, 0, "NoRecord"), Item(205, 5, 0, "NotOwned"),  Item(211, 1, 1, "Pistol"),
            Item(212, 2, 1, "Bat"),      Item(251, 1, 5, "Balloon"),   Item(252, 2, 5, "Rocket")};
        // Item 204 is left out so that one owned gun has no weapon type, and the grenades 251 and
        // 252 have no record either.
        const std::vector<StWeaponData> weapons{Weapon(201, 1, 3), Weapon(202, 3, 1), Weapon(203, 2, 1),
                                                Weapon(205, 5, 0), Weapon(211, 1, 2), Weapon(212, 2, 2)};
        ASSERT_TRUE(testsupport::WriteItemTableFiles(rig.FixtureDir(), items, weapons));
        ASSERT_TRUE(ReferenceManager::Item.Initialize());
    }

    // The hero number must be at least 1, as the record is found at hero - 1; hero 28 uses index
    // 27.
    static GameRecord& Owned(unsigned char hero)
    {
        GameRecord& record = Common::myClientData.stRecord[hero - 1];
        record.btChar = hero;
        record.bBuy = 1;
        return record;
    }

    // Heroes 3 and 5 owned (and 28, which is never listed). Hero 3 owns main guns 1-4, both sub guns and
    // both grenades; hero 5 owns main guns 1 and 2 only and no second grenade.
    static void MakeAccount()
    {
        // The account outlives a single test, so each record is reset before a few of them are
        // filled.
        for (GameRecord& record : Common::myClientData.stRecord)
            record = GameRecord{};
        Common::myClientData.bAllCharOpen = false;
        GameRecord& a = Owned(kHeroA);
        // Ownership is one bit per item number, starting with number 1 at bit 0: 0xF covers
        // numbers 1 to 4, which leaves number 5 not owned.
        a.ulWeapon1[0] = 0xF;
        a.ulWeapon2 = 0x3;
        // Index 1 stands for grenade 2, so three of them are held.
        a.usThrowCount[1] = 3;
        // This is the stored equipment a tab change goes back to: main gun 2, sub gun 1 and
        // grenade 2.
        a.btWeapon1 = 2;
        a.btWeapon2 = 1;
        a.btThrow = 2;
        a.btCostume[0] = 7;
        GameRecord& b = Owned(kHeroB);
        // Bits 0 and 1 give main guns 1 and 2. The sub gun mask stays zero from the reset, which
        // is why this hero's sub gun list is empty.
        b.ulWeapon1[0] = 0x3;
        b.btWeapon1 = 1;
        b.btWeapon2 = 0;
        b.btThrow = 1;
        Owned(28);
    }

    InGameSelectUI* Open()
    {
        InGameSelectUI* ui = InGameSelectUI::openUI(scene, 0, InGameSelectUI::kRegistZOrder, nullptr);
        // A helper that returns a value cannot use ASSERT, so a failed opening is only recorded
        // here and the pointer is still handed back.
        EXPECT_NE(ui, nullptr);
        return ui;
    }

    // Selects the connection and starts recording on it. This has to happen before Open, or the
    // reservation made while opening would be missed; the result is for the caller to assert.
    bool Connect(int tag)
    {
        Cloud::NetData::SetSelectedNetTag(tag);
        return sent.Open(tag);
    }

    static std::vector<int> Tags(const std::vector<pf::Button*>& buttons)
    {
        std::vector<int> tags;
        for (const pf::Button* button : buttons)
            tags.push_back(button->getTag());
        return tags;
    }

    // Each list row wraps its button as the first child, and the result keeps the list's order, so
    // it can be compared with an expected sequence of tags.
    static std::vector<pf::Button*> Buttons(const pf::ListView* list)
    {
        std::vector<pf::Button*> buttons;
        for (pf::SceneNode* row : list->getItems())
            buttons.push_back(dynamic_cast<pf::Button*>(row->getChildren().at(0)));
        return buttons;
    }

    // Returns null when no button has the tag; Tap reports that as a failure, while the other
    // callers rely on the button being listed.
    static pf::Button* ButtonOf(const pf::ListView* list, int tag)
    {
        for (pf::Button* button : Buttons(list))
            if (button->getTag() == tag)
                return button;
        return nullptr;
    }

    static void Tap(pf::Button* button)
    {
        ASSERT_NE(button, nullptr);
        // A click needs both the press and the release, in this order. A failed assertion above
        // leaves only this helper, and the test itself goes on.
        button->sendTouchEvent(Touch::Began);
        button->sendTouchEvent(Touch::Ended);
    }

    static pf::Rgb8 NameColour(pf::Button* button)
    {
        auto* label = dynamic_cast<pf::Label*>(button->getChildByTag(InGameSelectUI::kTagWeaponName));
        // White stands for a button without a name label, so a missing label shows up as a wrong
        // colour instead of a null access.
        return label ? label->getTextColor().rgb() : pf::Rgb8::WHITE;
    }

    pf::test::Rig rig;
    testsupport::BattleStatics statics;
    testsupport::SentMessages sent;
    pf::ScreenRoot* root = nullptr;
    GameScene* scene = nullptr;

private:
    MyClientData m_savedAccount;
};

TEST_F(InGameSelectUITest, ListsTheUsableHeroesUpTo27WithTheSelectedOneDisabled)
{
    InGameSelectUI* ui = Open();
    ASSERT_NE(ui->GetHeroList(), nullptr);
    const std::vector<pf::Button*> heroes = Buttons(ui->GetHeroList());
    EXPECT_EQ(Tags(heroes), (std::vector<int>{kHeroA, kHeroB})) << "hero 28 is never listed";
    // The selected hero is the one button that cannot be pressed again; SetUp chose hero 3.
    EXPECT_FALSE(heroes[0]->isEnabled());
    EXPECT_TRUE(heroes[1]->isEnabled());
    EXPECT_FLOAT_EQ(ui->GetHeroPanel()->getPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(ui->GetWeaponPanel()->getPosition().y, InGameSelectUI::kPanelHeight);
    EXPECT_FLOAT_EQ(ui->GetToggleHeight(), 2 * InGameSelectUI::kPanelHeight + 50.0f);
    // The tags are equipment slots, not positions: the third tab, at index 2, is slot 5 for
    // grenades.
    EXPECT_EQ(Tags(ui->GetTabButtons()), (std::vector<int>{0, 1, 5}));
}

TEST_F(InGameSelectUITest, OpeningReservesTheHeroOnceAndAlwaysEndsCollapsed)
{
    ASSERT_TRUE(Connect(2));
    InGameSelectUI* ui = Open();
    // The message is the opcode 43 followed by the hero number. Taking it also empties the record,
    // so the count at the end starts after this opening.
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{43, kHeroA}})) << "one reservation, no equipment";
    const float toggle = ui->GetToggleHeight();
    EXPECT_FLOAT_EQ(ui->getPosition().y, InGameSelectUI::kCollapsedY);
    // The window moves down when collapsed, and the button's place within it changes from the
    // toggle height to 100 below it.
    EXPECT_FLOAT_EQ(ui->GetToggleButton()->getPosition().y, toggle - 100.0f);
    EXPECT_FLOAT_EQ(ui->GetFirstArrow()->getRotation(), -90.0f);
    EXPECT_TRUE(ui->GetHeroPanel()->isVisible());
    EXPECT_FALSE(ui->GetWeaponPanel()->isVisible());
    EXPECT_EQ(ui->GetCurrentTab(), 0);

    // The window is left expanded on purpose, so the next opening has something to collapse.
    Tap(ui->GetToggleButton());
    EXPECT_FLOAT_EQ(ui->getPosition().y, 0.0f) << "expanded";
    EXPECT_TRUE(ui->GetWeaponPanel()->isVisible());
    EXPECT_FLOAT_EQ(ui->GetToggleButton()->getPosition().y, toggle);
    EXPECT_FLOAT_EQ(ui->GetFirstArrow()->getRotation(), 90.0f);

    // Opened expanded: it collapses again; opened collapsed: it stays so.
    ui->closeUISelf(scene);
    EXPECT_TRUE(ui->GetWeaponList()->getItems().empty()) << "closing empties the weapon list";
    Open();
    EXPECT_FLOAT_EQ(ui->getPosition().y, InGameSelectUI::kCollapsedY);
    ui->closeUISelf(scene);
    Open();
    EXPECT_FLOAT_EQ(ui->getPosition().y, InGameSelectUI::kCollapsedY);
    // The first reservation was taken above, so two remain for the two later openings.
    EXPECT_EQ(sent.TakeOpcode(43).size(), 2u) << "one reservation per opening";
}

TEST_F(InGameSelectUITest, NothingIsReservedBeforeTheWindowOpensOnABattleScene)
{
    ASSERT_TRUE(Connect(2));
    // This window is built directly and never passes through openUI, so it has no battle scene to
    // act for even though a connection is open.
    InGameSelectUI ui;
    ASSERT_TRUE(ui.createUIByProgramer());
    ui.SelectCharacter(kHeroB);
    ui.OnEquipChangeToReserve(kHeroB, 0, 1);
    EXPECT_TRUE(sent.Take().empty());
    EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), kHeroB) << "the choice itself is kept";
}

TEST_F(InGameSelectUITest, AHeroClickReservesTwiceAndListsThatHerosStoredWeapon)
{
    ASSERT_TRUE(Connect(2));
    InGameSelectUI* ui = Open();
    // Drops the reservation made by opening, so the next check sees only what the clicks send.
    sent.Take();

    Cloud::InputData::SetIsEnableTouch(false);
    Tap(ButtonOf(ui->GetHeroList(), kHeroB));
    EXPECT_TRUE(sent.Take().empty()) << "ignored while touch input is off";
    EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), kHeroA);

    Cloud::InputData::SetIsEnableTouch(true);
    Tap(ButtonOf(ui->GetHeroList(), kHeroB));
    // One click sends the same reservation twice, and the exact comparison fixes both the number
    // and the order.
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{43, kHeroB}, {43, kHeroB}}));
    EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), kHeroB);
    EXPECT_TRUE(ButtonOf(ui->GetHeroList(), kHeroA)->isEnabled());
    EXPECT_FALSE(ButtonOf(ui->GetHeroList(), kHeroB)->isEnabled());
    const std::vector<pf::Button*> weapons = Buttons(ui->GetWeaponList());
    // Gun 2 has weapon type 1 and gun 1 has type 3, so 2 comes first despite its higher number.
    EXPECT_EQ(Tags(weapons), (std::vector<int>{2, 1})) << "hero 5's own main guns";
    EXPECT_TRUE(weapons[0]->isEnabled());
    // Hero 5 has main gun 1 stored, so that button starts out disabled and in the colour of the
    // chosen weapon.
    EXPECT_FALSE(weapons[1]->isEnabled()) << "its stored main gun";
    EXPECT_EQ(NameColour(weapons[0]), pf::Color3B::TORMO);
    EXPECT_EQ(NameColour(weapons[1]), pf::Color3B::SARN);
    EXPECT_EQ(Cloud::CharData::GetNextGunIndex(0), 1);
}

TEST_F(InGameSelectUITest, AWeaponClickStoresAndReservesItAndATabChangeStartsFromTheStoredEquipment)
{
    ASSERT_TRUE(Connect(2));
    InGameSelectUI* ui = Open();
    sent.Take();
    // Hero 3 starts with main gun 2, so tapping gun 1 is a real change.
    Tap(ButtonOf(ui->GetWeaponList(), 1));
    // The bytes are the opcode 44, the hero, the equipment slot and the item number.
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{44, kHeroA, 0, 1}}));
    EXPECT_EQ(Cloud::CharData::GetNextGunIndex(0), 1);
    EXPECT_FALSE(ButtonOf(ui->GetWeaponList(), 1)->isEnabled());
    EXPECT_EQ(NameColour(ButtonOf(ui->GetWeaponList(), 1)), pf::Color3B::SARN);
    EXPECT_EQ(NameColour(ButtonOf(ui->GetWeaponList(), 2)), pf::Color3B::TORMO);

    Tap(ui->GetTabButtons()[1]);
    EXPECT_EQ(ui->GetCurrentTab(), 1);
    EXPECT_FALSE(ui->GetTabButtons()[1]->isEnabled());
    EXPECT_TRUE(ui->GetTabButtons()[0]->isEnabled());
    // The click on gun 1 changed only the next choice, not the account, so the tab change reads 2
    // from the account again.
    EXPECT_EQ(Cloud::CharData::GetNextGunIndex(0), 2) << "the main gun choice went back to the stored one";
    Tap(ButtonOf(ui->GetWeaponList(), 2));
    // The tab change came between the last take and this one, so a single message here also shows
    // that the change sent nothing.
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{44, kHeroA, 1, 2}}));
    EXPECT_EQ(Cloud::CharData::GetNextGunIndex(1), 2);

    Tap(ui->GetTabButtons()[0]);
    EXPECT_EQ(Cloud::CharData::GetNextGunIndex(1), 1) << "the sub gun back to the stored one";
    EXPECT_EQ(Cloud::CharData::GetNextCostumeIndex(0), 7);
    Tap(ui->GetTabButtons()[2]);
    Tap(ButtonOf(ui->GetWeaponList(), 1));
    // The third byte is the slot number 5, not the tab's index 2.
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{44, kHeroA, 5, 1}}));
    EXPECT_EQ(Cloud::CharData::GetNextGrenadeIndex(), 1);
    EXPECT_TRUE(sent.Take().empty()) << "tab changes send nothing";
}

TEST_F(InGameSelectUITest, ASlotWithoutATabNeitherStoresNorSendsAndKeepsTheCurrentTab)
{
    ASSERT_TRUE(Connect(2));
    InGameSelectUI* ui = Open();
    sent.Take();
    ui->SelectWeaponTab(1);
    // No tab exists for slot 3: the selected equipment index takes the value, but the highlighted
    // tab remains the sub gun's.
    ui->SelectWeaponTab(3);
    EXPECT_EQ(ui->GetCurrentTab(), 1);
    EXPECT_EQ(Cloud::GUIData::GetSelectedEquipIndex(), 3);
    // The three choices are kept for comparison, because a weapon chosen while slot 3 is selected
    // must not end up in one of the real slots.
    const unsigned char before[] = {Cloud::CharData::GetNextGunIndex(0), Cloud::CharData::GetNextGunIndex(1),
                                    Cloud::CharData::GetNextGrenadeIndex()};
    ui->SelectWeapon(2);
    EXPECT_EQ(Cloud::CharData::GetNextGunIndex(0), before[0]);
    EXPECT_EQ(Cloud::CharData::GetNextGunIndex(1), before[1]);
    EXPECT_EQ(Cloud::CharData::GetNextGrenadeIndex(), before[2]);
    EXPECT_TRUE(sent.Take().empty());
}

TEST_F(InGameSelectUITest, WeaponListsFilterByOwnershipAndSortByWeaponTypeThenNumber)
{
    // For hero 3's main guns, number 5 is dropped as not owned. Numbers 2 and 3 are of type 1 and
    // come in that order, number 1 is of type 3, and number 4 has no weapon record and goes last,
    // giving 2, 3, 1, 4.
    const struct
    {
        const char* label;
        unsigned char hero;
        signed char tab;
        std::vector<int> listed;
    } cases[] = {
        {"types 1 before 3, low number first, no record last", kHeroA, 0, {2, 3, 1, 4}},
        {"only owned sub guns", kHeroA, 1, {1, 2}},
        {"grenade 1 always, 2 when held", kHeroA, 5, {1, 2}},
        {"another hero's main guns", kHeroB, 0, {2, 1}},
        {"no usable item: an empty list", kHeroB, 1, {}},
        {"no second grenade held", kHeroB, 5, {1}},
    };
    InGameSelectUI* ui = Open();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The hero is set directly, without a click, so the tab selection that follows has to
        // rebuild the list from the newly selected hero's record.
        Cloud::GUIData::SetSelectedCharacterIndex(c.hero);
        ui->SelectWeaponTab(c.tab);
        EXPECT_EQ(Tags(Buttons(ui->GetWeaponList())), c.listed);
    }
}

TEST_F(InGameSelectUITest, OnTheLeagueServerOnlyWeaponsAreOfferedAndTheToggleStays)
{
    // Connection tag 8 selects the league variant; the other tests connect with tag 2.
    ASSERT_TRUE(Connect(8));
    InGameSelectUI* ui = Open();
    // The hero panel is not merely hidden but never made, so code that uses it has to allow for
    // null in this variant.
    EXPECT_EQ(ui->GetHeroPanel(), nullptr);
    EXPECT_EQ(ui->GetHeroList(), nullptr);
    EXPECT_FALSE(ui->IsCharVisible());
    EXPECT_TRUE(sent.Take().empty()) << "no hero reservation without a hero list";
    // Without the hero panel below it, the weapon panel takes the bottom place.
    EXPECT_FLOAT_EQ(ui->GetWeaponPanel()->getPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(ui->GetToggleHeight(), 147.5f);
    EXPECT_FLOAT_EQ(ui->getPosition().y, InGameSelectUI::kCollapsedY);
    EXPECT_TRUE(ui->GetWeaponPanel()->isVisible()) << "collapsed, the weapons stay";
    EXPECT_FLOAT_EQ(ui->GetToggleButton()->getPosition().y, 147.5f);
    Tap(ui->GetToggleButton());
    EXPECT_FLOAT_EQ(ui->getPosition().y, 0.0f);
    // The button stays at the same height in both states here, unlike with a hero panel, where it
    // moves by 100.
    EXPECT_FLOAT_EQ(ui->GetToggleButton()->getPosition().y, 147.5f);
    // The hero cannot be chosen here, so the message carries the one selected before the window
    // opened.
    Tap(ButtonOf(ui->GetWeaponList(), 3));
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{44, kHeroA, 0, 3}}));
}

TEST_F(InGameSelectUITest, InTheShootingRangeNothingIsSentAndTheToggleChangesTheHero)
{
    // A connection is open on purpose, so the absence of messages comes from the mode and not from
    // a missing connection.
    ASSERT_TRUE(Connect(2));
    // The mode must be set before opening, because the window chooses its expanded form and second
    // arrow while it opens.
    Cloud::MapData::SetMode(Mode::SingleTraining::kMode);
    InGameSelectUI* ui = Open();
    EXPECT_FLOAT_EQ(ui->getPosition().y, 0.0f) << "always expanded";
    EXPECT_TRUE(ui->GetWeaponPanel()->isVisible());
    EXPECT_FALSE(ui->GetFirstArrow()->isVisible());
    ASSERT_NE(ui->GetSecondArrow(), nullptr);
    EXPECT_TRUE(ui->GetSecondArrow()->isVisible());
    EXPECT_FLOAT_EQ(ui->GetToggleButton()->getPosition().y, ui->GetToggleHeight());

    Tap(ButtonOf(ui->GetHeroList(), kHeroB));
    Tap(ButtonOf(ui->GetWeaponList(), 2));
    // The choice is still stored as the next gun although nothing is sent.
    EXPECT_EQ(Cloud::CharData::GetNextGunIndex(0), 2);
    EXPECT_TRUE(sent.Take().empty());

    Tap(ui->GetToggleButton());
    // The hero tapped earlier reaches the training mode only with this press of the toggle, which
    // does not collapse the window.
    EXPECT_EQ(Mode::Mgr::GetSingleTraining()->GetChangedHero(), kHeroB);
    EXPECT_FLOAT_EQ(ui->getPosition().y, 0.0f) << "the toggle only applies the choice";
}

} // namespace
