// The equipment shop window itself: opening from the HUD, tabs and modes through their buttons, the
// wallet through the town's events, the clan step of a refresh, and the hero preview.
#include "EquipShopFixture.h"

#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Help/GrenadeShopHelpPopupUI.h"
#include "UI/Help/GunShopHelpPopupUI.h"
#include "UI/Lobby/UILobbyHUD.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UI/Preview/PreviewEquipItem.h"
#include "UI/Town/UICharacterChange.h"

#include "support/SentMessages.h"

#include "pf/Sound.h"
#include "pf/Visual2D.h"

#include <string>
#include <vector>

using equipshop::Row;

namespace
{
using TouchType = pf::Widget::TouchEventType;

// Walks the recorded effect events and counts those that name exactly this file. The tests read it
// before a press and compare against that reading plus n, so sounds from earlier steps do not
// matter.
int Played(const std::string& file)
{
    int n = 0;
    for (const auto& e : pf::AudioRecorder::Get().Events(pf::AudioRecorder::Op::PlayEffect))
        n += e.file == file ? 1 : 0;
    return n;
}

// A click is Began followed by Ended. With a null widget the ASSERT leaves this helper only; the
// calling test records the failure and goes on with its next line.
void Press(pf::Widget* widget)
{
    ASSERT_NE(widget, nullptr);
    widget->sendTouchEvent(TouchType::Began);
    widget->sendTouchEvent(TouchType::Ended);
}

// Items of every tab: two of each, number 2 of a part is the one the hero wears.
std::vector<Row> EveryTab()
{
    std::vector<Row> rows;
    for (std::uint8_t type = 0; type < 8; ++type)
    {
        // Type 0 gets keys 101 and 102, type 7 gets 171 and 172, so keys are unique over all tabs
        // while the numbers 1 and 2 repeat in each. The last value sets the second item of a pair
        // apart and puts it first in the grid.
        rows.push_back({100 + 10 * type + 1, 1, type, 0});
        rows.push_back({100 + 10 * type + 2, 2, type, 1});
    }
    return rows;
}

// The tests here fill the item tables first, then set the hero's record where it matters, then
// build the town and show the shop through the mediator. The helpers below read through shop, so
// they can be used only once it has been set, by Open or by the test itself.
class EquipShopWindowTest : public EquipShopFixture
{
protected:
    // A test may have pointed MyClient at a UserInfor on its own stack. That object is gone when
    // the fixture is destroyed, so the pointer is cleared before another test can read it.
    ~EquipShopWindowTest() override { UserInfoManager::MyClient = nullptr; }

    // Puts number 2 on in the three weapon parts and in all costume parts, and owns number 2 of
    // all eight types. It matches the second row of each pair in EveryTab.
    void Wear()
    {
        GameRecord& r = Hero();
        r.btWeapon1 = 2;
        r.btWeapon2 = 2;
        r.btThrow = 2;
        for (unsigned char& part : r.btCostume)
            part = 2;
        for (std::uint8_t type = 0; type < 8; ++type)
            Own(type, 2);
    }
    pf::Button* Button(const char* name) const { return shop->Get<pf::Button>(name); }
    pf::Label* Label(const char* name) const { return shop->Get<pf::Label>(name); }
    // The button of a mode entry in "ModeList".
    pf::Button* ModeEntry(int mode) const
    {
        // The mode value is used as the row index, so this relies on the list holding its entries
        // in the order of the mode values. The first direct child that is a button is returned;
        // without one the result is null, which Press reports.
        pf::SceneNode* entry = shop->Get<pf::ListView>("ModeList")->getItem(mode);
        for (pf::SceneNode* child : entry->getChildren())
            if (auto* button = dynamic_cast<pf::Button*>(child))
                return button;
        return nullptr;
    }
    bool ModeListShown() const { return shop->Get<pf::SceneNode>("ModeList")->isVisible(); }
    UILobbyHUD* HUD() { return UI<UILobbyHUD>(Tag::UILobbyHUD); }
};

TEST_F(EquipShopWindowTest, TheHUDOpensTheShopOnlyOnceItsCellsAreBuilt)
{
    Tables(EveryTab());
    Build();
    shop = UI<UIEquipShop>(Tag::UIEquipShop);
    // With this flag every hero is usable, which keeps the ownership of the selected hero out of
    // both presses below.
    Common::GetMyClientData()->bAllCharOpen = true;
    mediator->ShowHUD();
    // No frame has run since the build, so the cells do not exist yet and the press must leave the
    // HUD in place.
    Press(HUD()->Get<pf::Button>("HUDEquipButton"));
    EXPECT_FALSE(shop->IsDisplayed());

    // The cells are built as frames pass. One frame for each tab and one more is enough for the
    // same press to open the shop.
    rig.AdvanceFrames(UIEquipShop::kTabCount + 1);
    Press(HUD()->Get<pf::Button>("HUDEquipButton"));
    EXPECT_TRUE(shop->IsDisplayed());
    EXPECT_TRUE(shop->isVisible());
    EXPECT_FALSE(HUD()->IsDisplayed());
    EXPECT_EQ(shop->GetCurrentTab(), 0);

    // Read after the shop has opened, so the difference below belongs to the exit button alone.
    const int cancels = Played("cancel01.ogg");
    Button("ExitButton")->sendTouchEvent(TouchType::Began);
    Button("ExitButton")->sendTouchEvent(TouchType::Ended);
    EXPECT_FALSE(shop->IsDisplayed());
    EXPECT_TRUE(HUD()->IsDisplayed());
    EXPECT_EQ(Played("cancel01.ogg"), cancels + 1);
}

TEST_F(EquipShopWindowTest, TabButtonsSwitchToTheirPart)
{
    Tables(EveryTab());
    // With number 2 worn in all parts, one expectation, selected number 2, fits all eight tabs.
    Wear();
    Open();
    mediator->Show(Tag::UIEquipShop, true);
    ASSERT_TRUE(shop->IsDisplayed());
    // The shop opens on tab 0, so the rifle row stands last: each press in the loop is then a real
    // change of tab. Placed first, it would press the current tab's button, which plays no sound.
    const struct
    {
        const char* button;
        const char* background;
        std::uint8_t tab;
        const char* label;
        bool help;
    } tabs[] = {
        {"PistolButton", "PistolBack", 1, "SECONDARY W.", true},
        {"HeadButton", "HeadBack", 2, "FACE", false},
        {"BodyButton", "BodyBack", 3, "BODY", false},
        {"BackCostumeButton", "BackBack", 4, "BACK", false},
        {"GrenadeButton", "GrenadeBack", 5, "GRENADE", true},
        {"HelmetButton", "HelmetBack", 6, "HELMET", false},
        {"HairButton", "HairBack", 7, "WIG", false},
        {"RifleButton", "RifleBack", 0, "WEAPON", true},
    };
    // Tab 0 is current on opening, so the rifle background is the first that has to turn white
    // again. After each pass the tab just checked takes its place.
    const char* previous = "RifleBack";
    for (const auto& t : tabs)
    {
        SCOPED_TRACE(t.button);
        const int checks = Played("check01.ogg");
        Press(Button(t.button));
        EXPECT_EQ(shop->GetCurrentTab(), t.tab);
        // The tab index is held in GUIData as well as in the shop, and the two must agree after a
        // switch.
        EXPECT_EQ(Cloud::GUIData::GetSelectedEquipIndex(), t.tab);
        EXPECT_EQ(Label("TypeLabel")->getString(), t.label);
        EXPECT_EQ(Played("check01.ogg"), checks + 1);
        // The worn item of the part is selected and marked.
        EXPECT_EQ(shop->GetSelectedNumber(), 2);
        // Fatal on null, because the next lines read through the pointer.
        ASSERT_NE(shop->GetSelectedItem(), nullptr);
        EXPECT_EQ(shop->GetSelectedItem()->m_byItemType, t.tab);
        EXPECT_EQ(shop->GetEquippedMarker(), shop->GetSelectedItem());
        EXPECT_EQ(shop->Get<pf::SceneNode>("HelpButton")->isVisible(), t.help);
        // Only the current tab's background is tinted.
        EXPECT_NE(shop->Get<pf::SceneNode>(t.background)->getColor(), pf::Rgb8(255, 255, 255));
        EXPECT_EQ(shop->Get<pf::SceneNode>(previous)->getColor(), pf::Rgb8(255, 255, 255));
        previous = t.background;

        // The current tab's button again does nothing.
        const std::size_t rows = List()->getItemCount();
        Press(Button(t.button));
        EXPECT_EQ(Played("check01.ogg"), checks + 1);
        EXPECT_EQ(List()->getItemCount(), rows);
    }
}

TEST_F(EquipShopWindowTest, SwitchingTabClosesTheOpenModeList)
{
    Tables(EveryTab());
    Open();
    mediator->Show(Tag::UIEquipShop, true);
    EXPECT_FALSE(ModeListShown());
    int checks = Played("check01.ogg");
    Press(Button("SortingModeButton"));
    EXPECT_TRUE(ModeListShown());
    EXPECT_EQ(Played("check01.ogg"), checks + 1);

    checks = Played("check01.ogg");
    Press(Button("HeadButton"));
    EXPECT_FALSE(ModeListShown());
    // A tab switch with the list closed plays one check sound, as the tab test shows. Closing the
    // open list on the way adds the second.
    EXPECT_EQ(Played("check01.ogg"), checks + 2);

    // The list button toggles.
    Press(Button("SortingModeButton"));
    Press(Button("SortingModeButton"));
    EXPECT_FALSE(ModeListShown());
}

TEST_F(EquipShopWindowTest, TheModeIsKeptOverAClosing)
{
    std::vector<Row> rows;
    for (int n = 1; n <= 4; ++n)
        rows.push_back({n, n, 0, 0});
    Tables(rows);
    // Of the four rifles only number 3 is owned, so the grid has four entries in the mode for all
    // items and exactly {3} in the mode for owned ones.
    Own(0, 3);
    Hero().btWeapon1 = 3;
    Open();
    mediator->Show(Tag::UIEquipShop, true);
    EXPECT_EQ(Flat().size(), 4u);

    Press(Button("SortingModeButton"));
    Press(ModeEntry(UIEquipShop::kModeOwn));
    EXPECT_EQ(shop->GetMode(), UIEquipShop::kModeOwn);
    EXPECT_EQ(Label("ModeLabel")->getString(), ReferenceManager::Language.GetString(506));
    EXPECT_FALSE(ModeListShown());
    EXPECT_EQ(Flat(), std::vector<int>{3});

    // Leaving from another tab makes the reopening tell something: the tab has to go back to 0
    // while the mode stays. Closed on the rifle tab, the first of these would hold by itself.
    Press(Button("PistolButton"));
    Press(Button("ExitButton"));
    ASSERT_FALSE(shop->IsDisplayed());
    mediator->Show(Tag::UIEquipShop, true);
    // Reopened on the rifle tab, still in the owned-items mode.
    EXPECT_EQ(shop->GetCurrentTab(), 0);
    EXPECT_EQ(shop->GetMode(), UIEquipShop::kModeOwn);
    EXPECT_EQ(Label("ModeLabel")->getString(), ReferenceManager::Language.GetString(506));
    EXPECT_EQ(Flat(), std::vector<int>{3});

    Press(Button("SortingModeButton"));
    Press(ModeEntry(UIEquipShop::kModeAll));
    EXPECT_EQ(Label("ModeLabel")->getString(), ReferenceManager::Language.GetString(505));
    EXPECT_EQ(Flat().size(), 4u);
}

TEST_F(EquipShopWindowTest, TheWalletFollowsTheTownsWalletEvent)
{
    Tables(EveryTab());
    Open();
    EXPECT_FALSE(shop->Get<pf::SceneNode>("EventBackground")->isVisible());
    MyClientData& me = *Common::GetMyClientData();
    me.iGold = 1234;
    me.iDia = 56;
    me.iLeaguePointEarn = 40;
    me.iLeaguePointSpend = 43;
    me.iThirdMoney = 77;
    // The event currency is switched on before the notification, because the labels change when
    // the wallet event arrives and not when the numbers do.
    OpenEvent(16);
    UIEvent::Notify(town, mediator, TownUIEvent::WalletChanged, {});
    EXPECT_EQ(Label("GoldLabel")->getString(), "1234");
    EXPECT_EQ(Label("DiaLabel")->getString(), "56");
    // 40 earned less 43 spent gives -3; the difference is shown as it is and not held at zero.
    EXPECT_EQ(Label("StarLabel")->getString(), "-3");
    EXPECT_EQ(Label("EventLabel")->getString(), "77");

    // While the event currency is off its label keeps the last text.
    CloseEvent(16);
    me.iThirdMoney = 5;
    // The gold changes along with the event currency so that its label proves the notification
    // arrived. The unchanged 77 below is then not just a lost event.
    me.iGold = 0;
    UIEvent::Notify(town, mediator, TownUIEvent::WalletChanged, {});
    EXPECT_EQ(Label("GoldLabel")->getString(), "0");
    EXPECT_EQ(Label("EventLabel")->getString(), "77");
}

TEST_F(EquipShopWindowTest, AClanMemberWaitsForTheUnlockListBeforeTheGridIsBuilt)
{
    Tables(EveryTab());
    Open();
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open());
    MyClientData& me = *Common::GetMyClientData();
    me.iGold = 500;
    // Four different bytes make the byte order of the request visible: 0x01020304 has to go out as
    // 04 03 02 01, lowest byte first.
    me.stGuild.uGuildNo = 0x01020304;

    mediator->Show(Tag::UIEquipShop, true);
    ASSERT_TRUE(shop->IsDisplayed());
    // The request is looked for after a frame has run.
    rig.Advance();
    const auto asked = sent.TakeOpcode(230);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (std::vector<std::uint8_t>{230, 0x04, 0x03, 0x02, 0x01}));
    ASSERT_NE(town->GetLoadingPopup(), nullptr);
    EXPECT_TRUE(town->GetLoadingPopup()->isVisible());
    // While the answer is awaited the refresh stands still as a whole: the grid is empty and the
    // gold label still reads 0, although the wallet already holds 500.
    EXPECT_EQ(List()->getItemCount(), 0u);
    EXPECT_EQ(Label("GoldLabel")->getString(), "0");

    // Equipment event 2: the unlock list arrived.
    UIEvent::Notify(town, mediator, EquipUIEvent::ClanDataForEquipShop, {});
    EXPECT_EQ(Flat(), (std::vector<int>{2, 1})); // the cash item's group first
    EXPECT_EQ(Label("GoldLabel")->getString(), "500");

    // Without a clan the grid is built at once and nothing is asked.
    shop->Hide();
    me.stGuild.uGuildNo = 0;
    // A new amount tells this refresh from the last one; a label left over from before would still
    // read 500.
    me.iGold = 600;
    mediator->Show(Tag::UIEquipShop, true);
    rig.Advance();
    EXPECT_TRUE(sent.TakeOpcode(230).empty());
    EXPECT_EQ(Flat(), (std::vector<int>{2, 1})); // the cash item's group first
    EXPECT_EQ(Label("GoldLabel")->getString(), "600");
}

TEST_F(EquipShopWindowTest, DraggingThePreviewTurnsItByOneDegreeAPoint)
{
    Tables(EveryTab());
    Open();
    mediator->Show(Tag::UIEquipShop, true);
    PreviewCharacter* preview = shop->GetPreview();
    ASSERT_NE(preview, nullptr);
    pf::Button* area = nullptr;
    // The drag area is found by its type among the layout's children. If there were several
    // buttons, the last would be taken.
    for (pf::SceneNode* child : shop->Get<pf::SceneNode>("CharLayout")->getChildren())
        if (auto* button = dynamic_cast<pf::Button*>(child))
            area = button;
    ASSERT_NE(area, nullptr);
    // The zero point converted relative to the anchor gives the area's anchor point in world
    // coordinates, which is where the drags start and end.
    const pf::Float2 centre = area->convertToWorldSpaceAR(pf::Float2::ZERO);
    const pf::Float2 right(centre.x + 30.0f, centre.y);
    rig.Drag(1, centre, right);
    EXPECT_NEAR(preview->getRotation3D().y, 30.0f, 1e-3f);
    // A purely horizontal drag must leave the tilt at exactly zero, while the turn itself is
    // compared with a small tolerance for float rounding.
    EXPECT_EQ(preview->getRotation3D().x, 0.0f);
    rig.Drag(1, right, centre);
    EXPECT_NEAR(preview->getRotation3D().y, 0.0f, 1e-3f);

    // A refresh turns it back.
    rig.Drag(1, centre, right);
    shop->Refresh();
    // The refresh sets the angle rather than turning back by steps, so it is compared exactly.
    EXPECT_EQ(preview->getRotation3D().y, 0.0f);
}

TEST_F(EquipShopWindowTest, ALeagueCostumeOfAnotherHeroIsSelectedButNotWorn)
{
    // Faces 1 and 2 are league costumes, 1 made for this hero, 2 for hero 7; both have models.
    std::vector<StItemData> faces;
    for (const Row& r : {Row{201, 1, 2, 4, 100, 3}, Row{202, 2, 2, 4, 100, 3}})
    {
        faces.push_back(equipshop::MakeRow(r));
        itemtables::SetText(faces.back().m_szModelName, ("face" + std::to_string(r.key) + ".c3b").c_str());
    }
    itemtables::FillItems(faces);
    itemtables::Fill(
        std::vector<StLeagueCostumeData>{equipshop::League(201, kHero), equipshop::League(202, 7)},
        &CItemRef::AllocItemLeagueCostumes);
    Open();
    mediator->Show(Tag::UIEquipShop, true);
    Press(Button("HeadButton"));
    PreviewCharacter* preview = shop->GetPreview();
    // 202 comes twice on purpose: first on a hero that has not had 201 put on, then right after
    // 201 was, since another hero's costume must be kept off in both situations.
    const struct
    {
        int key;
        bool worn;
    } cases[] = {{202, false}, {201, true}, {202, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        EquipItemWidget* cell = CellOf(c.key);
        ASSERT_NE(cell, nullptr);
        Press(cell->GetButton());
        ASSERT_NE(shop->GetSelectedItem(), nullptr);
        const int key = shop->GetSelectedItem()->m_nKey;
        EXPECT_EQ(key, c.key);
        const PreviewEquipItem* face = preview->GetEquipped(PreviewCharacter::PART_HEAD);
        // Worn means that a face is there, is visible and has this key. For 202 a missing face, a
        // hidden one or a face with another key all count as not worn.
        EXPECT_EQ(face != nullptr && face->isVisible() && face->GetItemKey() == c.key, c.worn);
    }
}

TEST_F(EquipShopWindowTest, TheColourStartsFromThePlayersChoiceAndTwoChangesComeBack)
{
    Tables(EveryTab());
    Open();
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open());
    UserInfor mine;
    // Only the byte 1 selects the second colour; 0 and 7 both give colour 0. In the last case the
    // byte is 1 as well, but without a local record it is not reached and the colour is 0.
    const struct
    {
        const char* name;
        UserInfor* me;
        unsigned char choice;
        std::uint8_t colour;
    } cases[] = {
        {"second team's colours", &mine, 1, 1},
        {"first team's colours", &mine, 0, 0},
        {"another byte", &mine, 7, 0},
        {"no local record", nullptr, 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The choice and the record are in place before Show, because the colour is taken from
        // them on opening. The Hide at the end makes the next case a new opening.
        mine.btCharTeam[kHero] = c.choice;
        UserInfoManager::MyClient = c.me;
        mediator->Show(Tag::UIEquipShop, true);
        EXPECT_EQ(shop->GetColor(), c.colour);
        EXPECT_EQ(shop->GetPreview()->GetColor(), static_cast<GAME_TEAM>(c.colour));
        shop->Hide();
    }

    UserInfoManager::MyClient = &mine;
    mine.btCharTeam[kHero] = 1;
    Common::GetMyClientData()->btCurrentChar = kHero;
    // A value that can be recognised again in the fourth byte of the reservation checked below.
    Hero().btCostume[0] = 9;
    mediator->Show(Tag::UIEquipShop, true);
    Press(Button("ColorChangeButton"));
    EXPECT_EQ(shop->GetPreview()->GetColor(), GAME_TEAM_SARN);
    Press(Button("ColorChangeButton"));
    EXPECT_EQ(shop->GetColor(), 1);
    EXPECT_EQ(shop->GetPreview()->GetColor(), static_cast<GAME_TEAM>(1));
    // The colour is back at 1, yet the flag stays set: it records that something was changed, not
    // that the result differs from the start.
    EXPECT_TRUE(shop->GetChangeCharState());

    // Closing sends the reservation with the colour shown, at this and every later closing.
    rig.Advance();
    // Drops what was sent so far, so that each closing below is judged by its own messages.
    sent.Take();
    for (int closing = 0; closing < 2; ++closing)
    {
        Press(Button("ExitButton"));
        rig.Advance();
        const auto reserved = sent.TakeOpcode(245);
        ASSERT_EQ(reserved.size(), 1u) << closing;
        // After the opcode come the hero, the colour 1, the first costume value 9 and four zeros.
        EXPECT_EQ(reserved[0], (std::vector<std::uint8_t>{245, kHero, 1, 9, 0, 0, 0, 0})) << closing;
        mediator->Show(Tag::UIEquipShop, true);
    }
}

TEST_F(EquipShopWindowTest, HelpOpensTheOverlayOfTheTabsKind)
{
    Tables(EveryTab());
    Open();
    mediator->Show(Tag::UIEquipShop, true);
    const struct
    {
        const char* tab;
        int overlay; // scene child tag, 0 none
    } cases[] = {{"PistolButton", 54}, {"GrenadeButton", 55}, {"HelmetButton", 0}, {"RifleButton", 54}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tab);
        // The overlay opened in the last pass would still count as open, so both are closed before
        // the next tab is tried.
        for (int tag : {54, 55})
            if (auto* open = dynamic_cast<CommonUI*>(town->getChildByTag(tag)))
                open->closeUISelf(town);
        Press(Button(c.tab));
        Press(Button("HelpButton"));
        for (int tag : {54, 55})
        {
            auto* overlay = dynamic_cast<CommonUI*>(town->getChildByTag(tag));
            const bool opened = overlay != nullptr && overlay->isOpenedFlag();
            // Both tags are checked for each tab. An overlay value of 0 equals neither, so the
            // helmet tab has to leave both closed.
            EXPECT_EQ(opened, tag == c.overlay) << tag;
            if (opened)
            {
                EXPECT_EQ(overlay->getLocalZOrder(), 1110);
            }
        }
    }
    // Both overlays are still children of the town after being closed. These casts rely on the
    // loop above having opened each at least once.
    EXPECT_EQ(dynamic_cast<GunShopHelpPopupUI*>(town->getChildByTag(54))->GetShop(), shop);
    EXPECT_EQ(dynamic_cast<GrenadeShopHelpPopupUI*>(town->getChildByTag(55))->GetShop(), shop);

    // Nothing opens while a blocking message shows on the town.
    dynamic_cast<CommonUI*>(town->getChildByTag(54))->closeUISelf(town);
    pf::SceneNode* box = pf::SceneNode::create();
    // An empty node is enough here: what makes the town count as blocked is a child with this tag.
    town->addChild(box, 0, UIMediatorTown::kPartyBannerTag);
    // The rifle and pistol tabs both lead to overlay 54, so the check below holds whether or not
    // the tab button works under the box.
    Press(Button("PistolButton"));
    Press(Button("HelpButton"));
    EXPECT_FALSE(dynamic_cast<CommonUI*>(town->getChildByTag(54))->isOpenedFlag());
    box->removeFromParent();
}

TEST_F(EquipShopWindowTest, OpeningDuringTheGuidesEquipmentStepEndsTheStep)
{
    Tables(EveryTab());
    Open();
    Common::RedDotGuide::AddState(Common::RedDotGuide::EQUIP_BUTTON);
    // Checked first, because the expectation at the end would also hold if the state had not been
    // set at all.
    ASSERT_TRUE(Common::RedDotGuide::IsInState(Common::RedDotGuide::EQUIP_BUTTON));
    mediator->Show(Tag::UIEquipShop, true);
    EXPECT_FALSE(Common::RedDotGuide::IsInState(Common::RedDotGuide::EQUIP_BUTTON));
}

TEST_F(EquipShopWindowTest, TheHeroChangeRefreshesTheShopForThePickedHero)
{
    Tables(EveryTab());
    // Records are indexed by hero number minus one, so hero 5 is stRecord[4]. It is marked as
    // bought because the picker is limited to usable heroes.
    GameRecord& other = Common::myClientData.stRecord[5 - 1];
    other.btChar = 5;
    other.bBuy = 1;
    other.btWeapon1 = 2;
    // The two heroes wear different rifles, so the selected number 2 at the end can only come from
    // hero 5's record.
    Hero().btWeapon1 = 1;
    Open();
    mediator->Show(Tag::UIEquipShop, true);
    // Moves off the rifle tab, so that tab 0 after the pick shows that a refresh took place.
    // Switching tabs does not count as a change to reserve.
    Press(Button("HeadButton"));
    EXPECT_FALSE(shop->GetChangeCharState());

    Press(Button("HeroChangeButton"));
    auto* picker = UI<UICharacterChange>(Tag::UICharacterChange);
    ASSERT_TRUE(picker->IsDisplayed());
    EXPECT_TRUE(picker->IsShowUsableCharacterOnly());
    Press(picker->GetHeroButton(5));

    EXPECT_FALSE(picker->IsDisplayed());
    EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), 5);
    // Refreshed for hero 5: the rifle tab with that hero's rifle, shown on hero 5.
    EXPECT_EQ(shop->GetCurrentTab(), 0);
    EXPECT_EQ(shop->GetSelectedNumber(), 2);
    EXPECT_EQ(shop->GetPreview()->GetCharacter(), 5);
    EXPECT_EQ(shop->Get<pf::Label>("CharacterNameLabel")->getString(),
              ReferenceManager::Character.GetCharName(5));
    // Picking another hero sets the same flag as a colour change.
    EXPECT_TRUE(shop->GetChangeCharState());
    EXPECT_TRUE(shop->IsDisplayed());
}

} // namespace
