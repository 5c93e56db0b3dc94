// The clan equipment shop in a running town under a title: the clan records come from the clan
// manager, the unlock answer arrives through the title's receiver, and the alerts, the purchase
// confirmation and the cash shop are the town's own windows or spies.
#include "shop/EquipShopFixture.h"
#include "ui/TownSpies.h"

#include "Clan/GuildMgr.h"
#include "Clan/GuildRecord.h"
#include "Cloud/GUIData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Title/LobbyScene.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UI/Preview/PreviewEquipItem.h"
#include "UI/Shop/GrenadeStatWidget.h"
#include "UI/Shop/GunStatWidget.h"
#include "UI/Shop/UIBuyCheck.h"
#include "UI/Shop/UIClanEquipShop.h"
#include "UI/Town/UIAlert.h"
#include "UI/Town/UICharacterChange.h"
#include "UtilFunction/UtilManager.h"

#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "pf/Sound.h"

#include <gtest/gtest.h>

namespace
{
using TouchType = pf::Widget::TouchEventType;
using Bytes = testsupport::SentMessages::Bytes;
using testsupport::PacketWriter;

// Expected packets write this as one byte followed by three zero bytes, so the value has to stay
// below 256.
constexpr unsigned int kOwnClan = 5;
constexpr unsigned int kOtherClan = 9;

// Shared between the alert spy and the test bodies. It outlives a single test, which is why the
// fixture's constructor empties it.
std::vector<std::string>& AlertTexts()
{
    static std::vector<std::string> texts;
    return texts;
}
// Keeps what the last alert would run on its button, so a test can call it without touching the
// alert window.
std::function<void()>& LastAlertCallback()
{
    static std::function<void()> callback;
    return callback;
}

// Stands in for the town's alert and notes each text as "text|button label", then hands the alert
// on to the real window so its own behaviour stays in play.
class ClanShopAlert : public UIAlert
{
public:
    void SetInfo(const stAlert& alert) override
    {
        AlertTexts().push_back(alert.strText + "|" + alert.strButtonLabel);
        LastAlertCallback() = alert.funcCallback;
        UIAlert::SetInfo(alert);
    }
};

// A fatal assertion in a helper leaves only the helper: with a null widget the test is marked
// failed, nothing is touched, and the caller runs on unless it checks for that.
void Press(pf::Widget* widget)
{
    ASSERT_NE(widget, nullptr);
    widget->sendTouchEvent(TouchType::Began);
    widget->sendTouchEvent(TouchType::Ended);
}

// Counts every matching effect the recorder holds, including those played while the shop opened.
// Tests therefore take the count beforehand and compare against that, as in buys + 1.
int Played(const std::string& file)
{
    int n = 0;
    for (const auto& e : pf::AudioRecorder::Get().Events(pf::AudioRecorder::Op::PlayEffect))
        n += e.file == file ? 1 : 0;
    return n;
}

std::string Text(int id)
{
    return ReferenceManager::Language.GetString(id);
}

// Pairs a table row with the clan level it requires; ClanTables joins the two. Currency 2 makes
// the confirmation compare the price with the clan's money, while a row whose currency is set to 0
// skips that comparison.
std::pair<equipshop::Row, int> Clan(int key, int number, std::uint8_t type, int price, int level)
{
    equipshop::Row r;
    r.key = key;
    r.number = number;
    r.type = type;
    r.currency = 2;
    r.attribute = 1;
    r.clanPrice = price;
    return {r, level};
}

// These are table keys, not the item numbers that cells and packets carry. Numbers repeat across
// types: number 1 is kRifleL4 in type 0, kPistol in type 1 and kBody in type 3, so a number needs
// its type to name an item.
enum Key
{
    kRifleL4 = 1,
    kRifleL1 = 2,
    kRifleL9 = 3,
    kPlainRifle = 4,
    kBody = 5,
    kPistol = 6,
};
} // namespace

class ClanEquipShopTest : public EquipShopFixture
{
public:
    ClanEquipShopTest()
    {
        // Both statics may still hold what an earlier test left, so they are reset before any
        // window can raise an alert.
        AlertTexts().clear();
        LastAlertCallback() = nullptr;
        Put<ClanShopAlert>(Tag::UIAlert);
        Put<SpyCashShop>(Tag::UICashShop);
        FrameworkScene* host = LobbyScene::createScene(false);
        // The title is not the running scene, so this reference is what keeps it, and the plain
        // pointer taken from it below, alive for the whole test.
        keepTitle = pf::Ref<FrameworkScene>(host);
        // The receiver is not the scene itself but its child with tag 0.
        title = dynamic_cast<LobbyScene*>(host->getChildByTag(0));
        // The title's start forgets the hero chosen.
        Cloud::GUIData::SetSelectedCharacterIndex(kHero);
    }
    ~ClanEquipShopTest() override
    {
        Common::SetLobbyScene(Common::PeekLobbyScene());
        UtilManager::ReleaseAllManagers();
        // The callback is static and would otherwise outlast the windows of this test that it may
        // refer to.
        LastAlertCallback() = nullptr;
    }

    // Rows with the required level in the clan shop order column.
    void ClanTables(std::vector<std::pair<equipshop::Row, int>> rows,
                    const std::vector<StWeaponData>& weapons = {})
    {
        std::vector<StItemData> items;
        for (const auto& [r, level] : rows)
        {
            StItemData item = equipshop::MakeRow(r);
            // The level is stored counting from zero and shown one higher: 4 here reads "LV.5" in
            // a cell.
            item.m_nClanShopOrder = level;
            items.push_back(item);
        }
        itemtables::FillItems(items);
        itemtables::Fill(weapons, &CItemRef::AllocItemWeapon);
    }
    // With nothing unlocked the rifle tab lists numbers 2, 1, 3, for levels 1, 4, 9. Type 2 has no
    // rows at all, and the plain rifle is there to be left out. Many tests rely on these prices
    // and levels, so a change here moves their expected figures.
    void DefaultTables()
    {
        ClanTables({Clan(kRifleL4, 1, 0, 999, 4),
                    Clan(kRifleL1, 2, 0, 300, 1),
                    Clan(kRifleL9, 3, 0, 200, 9),
                    {equipshop::Row{kPlainRifle, 4, 0}, 0},
                    Clan(kBody, 1, 3, 500, 0),
                    Clan(kPistol, 1, 1, 100, 0)});
    }

    // A second call for the same clan changes the existing record instead of adding one. The
    // manager owns the record; tests keep the pointer to alter level or money while the shop is
    // open, which holds only until the clan is dissolved.
    GuildRecord* Record(unsigned int clan, std::uint8_t level, std::uint32_t money)
    {
        GuildRecord* r = GuildMgr::getInstance()->findOrAddGuildRecord(clan);
        r->btLevel = level;
        r->uMoney = money;
        return r;
    }
    // Puts the player in kOwnClan whichever clan's shop is shown. Grades 1 and 2 may unlock, grade
    // 0 may not.
    void Member(std::uint8_t grade)
    {
        Common::GetMyClientData()->stGuild.uGuildNo = kOwnClan;
        Common::GetMyClientData()->stGuild.btGrade = grade;
    }
    // Marks the item directly in the clan's record, without a server message. The record has to
    // exist already, because the lookup result is dereferenced.
    void Unlock(unsigned int clan, int key)
    {
        UtilItem::SetUnlockedItem(ReferenceManager::Item.Items().GetData(key),
                                  *GuildMgr::getInstance()->findGuildRecord(clan));
    }

    // The shop opened from a clan's page.
    void OpenShop(unsigned int shown)
    {
        // The clan to show is chosen before the window is displayed, because showing it fills the
        // money label and the grid from the current clan. Tables and records therefore have to be
        // set up before this call.
        GuildMgr::getInstance()->SetCurrentGuild(GuildMgr::getInstance()->findGuildRecord(shown));
        Build();
        shop = nullptr;
        clan = UI<UIClanEquipShop>(Tag::UIClanEquipShop);
        popup = UI<UIBuyCheck>(Tag::UIBuyCheck);
        mediator->Show(Tag::UIClanEquipShop, true);
        ASSERT_TRUE(clan->IsDisplayed());
    }

    // The grid as the player sees it: item numbers by row, and the cells.
    std::vector<std::vector<int>> Grid() const
    {
        std::vector<std::vector<int>> rows;
        for (pf::SceneNode* row : clan->Get<pf::ListView>("ItemListView")->getItems())
        {
            rows.emplace_back();
            // A cell's user data holds the item number itself cast to a pointer, so it is
            // converted back and must not be followed.
            for (pf::SceneNode* cell : row->getChildren())
                rows.back().push_back(static_cast<int>(reinterpret_cast<std::intptr_t>(cell->getUserData())));
        }
        return rows;
    }
    // Gives null when no cell on the current tab has the number. Tests look a cell up again after
    // a server answer, since the answer can reorder the grid.
    pf::Button* Cell(int number) const
    {
        for (pf::SceneNode* row : clan->Get<pf::ListView>("ItemListView")->getItems())
            for (pf::SceneNode* cell : row->getChildren())
                if (reinterpret_cast<std::intptr_t>(cell->getUserData()) == number)
                    return dynamic_cast<pf::Button*>(cell);
        return nullptr;
    }
    // Looks at direct children only and keeps their order, so a locked cell reads as level first,
    // then price.
    static std::vector<std::string> Labels(pf::SceneNode* cell)
    {
        std::vector<std::string> out;
        for (pf::SceneNode* child : cell->getChildren())
            if (auto* label = dynamic_cast<pf::Label*>(child))
                out.push_back(label->getString());
        return out;
    }
    // Matches the whole text and gives null when there is none, which also lets a test prove that
    // a price is absent.
    static pf::Label* LabelOf(pf::SceneNode* cell, const std::string& text)
    {
        for (pf::SceneNode* child : cell->getChildren())
            if (auto* label = dynamic_cast<pf::Label*>(child); label && label->getString() == text)
                return label;
        return nullptr;
    }
    // Calls the tab handler with a throwaway button, because the handler reads the wanted type
    // from the sender's tag.
    void Tab(int type)
    {
        pf::Button* button = pf::Button::create();
        button->setTag(type);
        clan->OnTabButton(button, TouchType::Ended);
    }
    // Goes through real touch events on the cell, so the item has to be on the tab now shown.
    void Click(int number)
    {
        pf::Button* cell = Cell(number);
        ASSERT_NE(cell, nullptr) << number;
        cell->sendTouchEvent(TouchType::Began);
        cell->sendTouchEvent(TouchType::Ended);
    }
    bool Visible(const char* name) const { return clan->Get<pf::SceneNode>(name)->isVisible(); }
    void Buy() { Press(clan->Get<pf::Button>("ItemBuyButton")); }
    void Confirm() { Press(popup->Get<pf::Button>("PurchaseButton")); }
    void Send(const PacketWriter& w)
    {
        // The receiver gets a bare pointer and a length, so the bytes stay in a local until the
        // call returns.
        const std::vector<std::uint8_t> bytes = w.Bytes();
        title->OnReceive(2, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    }

    pf::Ref<FrameworkScene> keepTitle;
    LobbyScene* title = nullptr;
    // Null until a test opens the shop; the same goes for the confirmation below.
    UIClanEquipShop* clan = nullptr;
    UIBuyCheck* popup = nullptr;
    // Messages are looked at only after a test has called Open on it. Taking messages removes
    // them, so each check sees what was sent since the last one.
    testsupport::SentMessages sent;
};

TEST_F(ClanEquipShopTest, RefreshShowsTheMoneyAndTheBuyButtonOnlyToTheOwnClansOfficers)
{
    struct Case
    {
        std::uint8_t grade;
        unsigned int shown; // 0: no record
        bool mayUnlock;
        const char* money;
    };
    // Both conditions have to hold: grade 1 or 2, and the player's own clan on show. A master
    // looking at another clan sees that clan's 40 but cannot buy, and with no current clan the
    // money reads "0".
    const Case cases[] = {
        {0, kOwnClan, false, "700"},  {1, kOwnClan, true, "700"},   {2, kOwnClan, true, "700"},
        {2, kOtherClan, false, "40"}, {1, kOtherClan, false, "40"}, {2, 0, false, "0"},
    };
    DefaultTables();
    Record(kOwnClan, 5, 700);
    Record(kOtherClan, 5, 40);
    // Opened by hand instead of through OpenShop, because one town serves all the cases and the
    // last one has no record to show.
    Build();
    clan = UI<UIClanEquipShop>(Tag::UIClanEquipShop);
    for (const Case& c : cases)
    {
        Member(c.grade);
        GuildMgr::getInstance()->SetCurrentGuild(c.shown ? GuildMgr::getInstance()->findGuildRecord(c.shown)
                                                         : nullptr);
        mediator->Show(Tag::UIClanEquipShop, true);
        EXPECT_EQ(clan->MayUnlock(), c.mayUnlock) << int(c.grade) << " " << c.shown;
        EXPECT_EQ(Visible("ClanGoldBackground"), c.mayUnlock) << int(c.grade) << " " << c.shown;
        EXPECT_EQ(clan->Get<pf::Label>("ClanGoldLabel")->getString(), c.money);
        EXPECT_EQ(clan->GetCurrentType(), 0);
        // The buy button depends on a selection. Number 2 needs level 1 and both clans have level
        // 5, so level cannot be what hides the button here.
        Click(2);
        EXPECT_EQ(Visible("ItemBuyButton"), c.mayUnlock) << int(c.grade) << " " << c.shown;
        mediator->Hide(Tag::UIClanEquipShop);
    }
}

TEST_F(ClanEquipShopTest, TheGridListsUnlockedFirstThenByLevelFiveToARow)
{
    DefaultTables();
    Record(kOwnClan, 2, 1000);
    Member(2);
    // Unlocked before opening, so the very first grid already has to move the level 9 rifle to the
    // front.
    Unlock(kOwnClan, kRifleL9);
    OpenShop(kOwnClan);
    // Unlocked level 9, then locked levels 1 and 4; the plain rifle is no clan item.
    EXPECT_EQ(Grid(), (std::vector<std::vector<int>>{{3, 2, 1}}));
    pf::Button* unlocked = Cell(3);
    EXPECT_FALSE(unlocked->getChildByTag(UIClanEquipShop::kLockTag)->isVisible());
    EXPECT_EQ(Labels(unlocked), (std::vector<std::string>{"LV.10"})) << "no price on an unlocked cell";
    EXPECT_TRUE(Cell(1)->getChildByTag(UIClanEquipShop::kLockTag)->isVisible());
    EXPECT_EQ(Labels(Cell(1)), (std::vector<std::string>{"LV.5", "999"}));
    // Level 1 needs stored level 1 (shown LV.2): reached at clan level 2; level 4 is not.
    EXPECT_EQ(LabelOf(Cell(2), "LV.2")->getTextColor(), pf::Rgba8::WHITE);
    // White marks a level the clan has reached and this orange one it has not: stored level 4
    // against clan level 2.
    EXPECT_EQ(LabelOf(Cell(1), "LV.5")->getTextColor(), pf::Rgba8(239, 157, 1, 255));

    // Leaving for an empty tab also has to clear the item panel, not just the grid.
    Tab(2);
    EXPECT_TRUE(Grid().empty()) << "a type without clan items";
    EXPECT_FALSE(Visible("ItemIcon"));
    EXPECT_FALSE(Visible("ItemBuyButton"));
}

TEST_F(ClanEquipShopTest, FiveItemsFillARowAndASixthStartsAnother)
{
    for (int count : {5, 6})
    {
        std::vector<std::pair<equipshop::Row, int>> rows;
        // The level rises with the number and nothing is unlocked, so the sorted order is simply
        // 1, 2, 3 and so on, and only the row break is under test.
        for (int n = 1; n <= count; ++n)
            rows.push_back(Clan(n, n, 0, 10 * n, n));
        // Drops the rows of the previous turn, so that the second turn starts from an empty item
        // table.
        ReferenceManager::Item.Release();
        ClanTables(rows);
        Record(kOwnClan, 0, 0);
        Member(2);
        OpenShop(kOwnClan);
        std::vector<std::vector<int>> expected{{1, 2, 3, 4, 5}};
        if (count == 6)
            expected.push_back({6});
        EXPECT_EQ(Grid(), expected) << count;
        // The town is taken down inside the loop so the next turn can build a new one: the scene
        // is replaced, the stored town pointer cleared, a frame run, and the window table reset.
        // That reset is why the alert spy has to be put in again.
        pf::Stage::Get().replaceScene(pf::ScreenRoot::create());
        Cloud::MapData::SetTownScene(nullptr);
        rig.Advance();
        UIMediatorTown::ResetTable();
        Put<ClanShopAlert>(Tag::UIAlert);
    }
    // The loop has already replaced the town's scene, so the inherited pointer is cleared instead
    // of being left on it.
    town = nullptr;
}

TEST_F(ClanEquipShopTest, TheClanSaleLowersCellPanelAndConfirmationAlike)
{
    DefaultTables();
    // Event 27 is the clan sale, here at 15 percent: 999 * 85 / 100 = 849.15, which becomes 849.
    OpenEvent(27, 15);
    // Exactly the sale price. Were the buy check still using the full 999, it would raise the
    // money alert.
    Record(kOwnClan, 9, 849);
    Member(2);
    OpenShop(kOwnClan);
    pf::Button* cell = Cell(1);
    pf::Label* price = LabelOf(cell, "849");
    ASSERT_NE(price, nullptr) << "999 less 15 percent, truncated";
    EXPECT_EQ(price->getTextColor(), pf::Rgba8(pf::Rgb8::YELLOW, 255));
    EXPECT_NE(LabelOf(cell, "15%"), nullptr);
    Click(1);
    EXPECT_EQ(clan->Get<pf::Label>("EquipPriceLabel")->getString(), "849");
    // The money equals the sale price: the confirmation opens.
    Buy();
    EXPECT_TRUE(AlertTexts().empty());
    EXPECT_TRUE(popup->IsDisplayed());
}

TEST_F(ClanEquipShopTest, TheBuyButtonChecksLevelAndMoneyThenTheConfirmSends210)
{
    struct Case
    {
        std::uint8_t level;
        std::uint32_t money;
        std::string alert; // empty: the confirmation
    };
    DefaultTables();
    // The checks run in order, level before money. Level 0 against 4 gives text 230 although 5000
    // would be enough; 998 is one short of 999 and gives text 231; level 4 with 999 meets both
    // limits exactly and passes.
    const Case cases[] = {
        {0, 5000, Text(230) + "|OK"},
        {4, 998, Text(231) + "|BUY"},
        {4, 999, ""},
    };
    GuildRecord* own = Record(kOwnClan, 0, 0);
    Member(2);
    OpenShop(kOwnClan);
    ASSERT_TRUE(sent.Open());
    for (const Case& c : cases)
    {
        AlertTexts().clear();
        // The record changes under the open shop without a refresh, so the buy check has to read
        // the current values and not those from opening.
        own->btLevel = c.level;
        own->uMoney = c.money;
        Click(1);
        // The handler is called directly because the button itself is hidden while the clan's
        // level is too low, which would leave the level alert out of reach.
        clan->OnBuyButton(nullptr, TouchType::Ended);
        if (c.alert.empty())
        {
            EXPECT_TRUE(AlertTexts().empty());
            ASSERT_TRUE(popup->IsDisplayed());
            Confirm();
        }
        else
        {
            EXPECT_EQ(AlertTexts(), (std::vector<std::string>{c.alert}));
            EXPECT_FALSE(popup->IsDisplayed());
        }
    }
    // Taken once after all cases, so a single message also proves the two refused ones sent
    // nothing. The bytes are the opcode, the clan number in four bytes with the lowest first, the
    // item number 1 and the type 0.
    EXPECT_EQ(sent.TakeOpcode(210), (std::vector<Bytes>{{210, kOwnClan, 0, 0, 0, 1, 0}}));

    // The money alert's BUY opens the cash shop's clan-gold tab.
    AlertTexts().clear();
    own->uMoney = 1;
    clan->OnBuyButton(nullptr, TouchType::Ended);
    ASSERT_TRUE(LastAlertCallback());
    // Cleared so that the cash shop call found below can only come from the alert's callback.
    Calls().clear();
    LastAlertCallback()();
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "Cash.ShowSelectedTabList(4)"), Calls().end());
}

TEST_F(ClanEquipShopTest, TheConfirmChecksAgainAndSendsNothingWhenTheyFail)
{
    DefaultTables();
    GuildRecord* own = Record(kOwnClan, 9, 999);
    Member(2);
    OpenShop(kOwnClan);
    ASSERT_TRUE(sent.Open());
    Click(1);

    // Demoted while the confirmation is open.
    Buy();
    ASSERT_TRUE(popup->IsDisplayed());
    // The rank was good when the confirmation opened, so this shows that confirming asks for it
    // again. A lost rank is refused silently: no message goes out and no box appears.
    Common::GetMyClientData()->stGuild.btGrade = 0;
    Calls().clear();
    Confirm();
    EXPECT_TRUE(sent.TakeOpcode(210).empty());
    EXPECT_TRUE(Calls().empty());

    // The money falls below the price meanwhile: the town message box in mode 5.
    Common::GetMyClientData()->stGuild.btGrade = 1;
    Buy();
    ASSERT_TRUE(popup->IsDisplayed());
    // One below the price of 999, after the buy button had already accepted it.
    own->uMoney = 998;
    Confirm();
    EXPECT_TRUE(sent.TakeOpcode(210).empty());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Town.SetMessageOn(,5,1,1,0)"}));

    // An item paid otherwise skips the money check.
    const_cast<StItemData*>(ReferenceManager::Item.Items().GetData(kRifleL4))->m_byCurrency = 0;
    // Calls the confirmation's callback without the window; item 1 is still the selected one.
    clan->UnlockButtonCallback(nullptr);
    EXPECT_EQ(sent.TakeOpcode(210).size(), 1u);
}

TEST_F(ClanEquipShopTest, TheUnlockAnswerMarksTheOwnClanAndRefreshesTheShop)
{
    DefaultTables();
    GuildRecord* own = Record(kOwnClan, 9, 2000);
    Member(2);
    OpenShop(kOwnClan);
    Click(2);
    const int buys = Played("cash_buy.ogg");

    // An item of another tab: marked, money shown, no figure (the selection is another item).
    Send(PacketWriter().U8(211).U32(kOwnClan).U8(1).U8(3).U32(1500));
    EXPECT_TRUE(UtilItem::CheckAlreadyUnlockedItem(ReferenceManager::Item.Items().GetData(kBody), *own));
    EXPECT_EQ(clan->Get<pf::Label>("ClanGoldLabel")->getString(), "1500");
    // The rifles keep their order by level, since the unlocked item belongs to another tab.
    EXPECT_EQ(Grid(), (std::vector<std::vector<int>>{{2, 1, 3}}));
    EXPECT_EQ(Played("cash_buy.ogg"), buys + 1);
    EXPECT_EQ(clan->getChildByName("SpentFigure"), nullptr);

    // The selected item itself: unlocked to the front, its buy button gone.
    Send(PacketWriter().U8(211).U32(kOwnClan).U8(2).U8(0).U32(1200));
    EXPECT_EQ(Grid(), (std::vector<std::vector<int>>{{2, 1, 3}}));
    EXPECT_FALSE(Cell(2)->getChildByTag(UIClanEquipShop::kLockTag)->isVisible());
    EXPECT_FALSE(Visible("ItemBuyButton"));
    EXPECT_FALSE(Visible("LevelLabel"));
    auto* figure = dynamic_cast<pf::Label*>(clan->getChildByName("SpentFigure"));
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getString(), "300");

    // Sound effects off: nothing played.
    Common::GetMyClientData()->bEffectOff = true;
    Send(PacketWriter().U8(211).U32(kOwnClan).U8(3).U8(0).U32(1000));
    EXPECT_EQ(Played("cash_buy.ogg"), buys + 2);
    // The unlock still takes effect with the sound off: number 3 at level 9 now stands before the
    // locked number 1 at level 4, and among the unlocked the level decides.
    EXPECT_EQ(Grid(), (std::vector<std::vector<int>>{{2, 3, 1}}));
}

TEST_F(ClanEquipShopTest, WithAnotherClansShopOpenTheAnswerMarksOnlyTheOwnClan)
{
    DefaultTables();
    GuildRecord* own = Record(kOwnClan, 9, 2000);
    GuildRecord* other = Record(kOtherClan, 9, 50);
    Member(2);
    // The player belongs to kOwnClan but looks at the other clan, so the clan named in the answer
    // and the clan on show differ.
    OpenShop(kOtherClan);
    Send(PacketWriter().U8(211).U32(kOwnClan).U8(1).U8(0).U32(1000));
    const StItemData* item = ReferenceManager::Item.Items().GetData(kRifleL4);
    EXPECT_TRUE(UtilItem::CheckAlreadyUnlockedItem(item, *own));
    EXPECT_FALSE(UtilItem::CheckAlreadyUnlockedItem(item, *other));
    // The label keeps the shown clan's money and does not take the 1000 from the answer.
    EXPECT_EQ(clan->Get<pf::Label>("ClanGoldLabel")->getString(), "50");
}

TEST_F(ClanEquipShopTest, AFreedRecordReadsAsNoneWhileTheShopIsOpen)
{
    DefaultTables();
    // The returned pointer is deliberately not kept, because the record is freed halfway through
    // the test.
    Record(kOwnClan, 9, 2000);
    Member(2);
    OpenShop(kOwnClan);
    Click(1);
    // The clan is dissolved: its record goes.
    Send(PacketWriter().U8(207).U8(3));
    ASSERT_EQ(GuildMgr::getInstance()->findGuildRecord(kOwnClan), nullptr);
    AlertTexts().clear();
    // Tried both by touch and through the handler, so the result does not depend on whether the
    // button is still visible.
    Buy();
    clan->OnBuyButton(nullptr, TouchType::Ended);
    EXPECT_FALSE(popup->IsDisplayed());
    EXPECT_TRUE(AlertTexts().empty());
    // An answer for a clan without a record has nothing to mark: the money reads "0" and not the
    // 10 sent, and the cell stays locked.
    Send(PacketWriter().U8(211).U32(kOwnClan).U8(1).U8(0).U32(10));
    EXPECT_EQ(clan->Get<pf::Label>("ClanGoldLabel")->getString(), "0");
    EXPECT_TRUE(Cell(1)->getChildByTag(UIClanEquipShop::kLockTag)->isVisible());
}

TEST_F(ClanEquipShopTest, TabsColourAndClosingWithTheReservation)
{
    DefaultTables();
    Record(kOwnClan, 9, 2000);
    Member(2);
    Common::GetMyClientData()->btCurrentChar = kHero;
    // Slot 1 gives the 4 at index 4 of the reservation message below.
    Hero().btCostume[1] = 4;
    OpenShop(kOwnClan);
    // The HUD is brought up with the shop closed, so that opening the shop can be seen to hide it.
    mediator->Hide(Tag::UIClanEquipShop);
    mediator->ShowHUD();
    ASSERT_TRUE(mediator->IsDisplayed(Tag::UILobbyHUD));
    mediator->Show(Tag::UIClanEquipShop, true);
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UILobbyHUD));
    EXPECT_EQ(clan->Get<pf::Label>("TypeLabel")->getString(), "WEAPON");

    // The current tab: nothing, not even a sound.
    Click(1);
    const int checks = Played("check01.ogg");
    Tab(0);
    EXPECT_EQ(Played("check01.ogg"), checks);
    EXPECT_NE(clan->GetSelectedItem(), nullptr);

    Tab(1);
    EXPECT_EQ(clan->GetCurrentType(), 1);
    EXPECT_EQ(clan->GetSelectedItem(), nullptr);
    EXPECT_EQ(clan->Get<pf::Label>("TypeLabel")->getString(), "SECONDARY W.");
    EXPECT_EQ(Grid(), (std::vector<std::vector<int>>{{1}}));
    EXPECT_TRUE(clan->GetGunStatWidget()->isVisible());
    Tab(3);
    EXPECT_FALSE(clan->GetGunStatWidget()->isVisible());
    EXPECT_FALSE(clan->GetGrenadeStatWidget()->isVisible());

    // Two flips show the first colours again, yet closing reserves the costume, every time.
    ASSERT_TRUE(sent.Open());
    Press(clan->Get<pf::Button>("ColorChangeButton"));
    Press(clan->Get<pf::Button>("ColorChangeButton"));
    EXPECT_EQ(clan->GetColor(), 0);
    for (int closing = 0; closing < 2; ++closing)
    {
        rig.Advance();
        // Throws away what was sent so far, so the check after closing sees that closing's
        // messages alone.
        sent.Take();
        Press(clan->Get<pf::Button>("ExitButton"));
        rig.Advance();
        // The bytes are the opcode, the hero, the colour and then the five costume slots from 0 to
        // 4.
        EXPECT_EQ(sent.TakeOpcode(245), (std::vector<Bytes>{{245, kHero, 0, 0, 4, 0, 0, 0}})) << closing;
        EXPECT_FALSE(clan->IsDisplayed());
        EXPECT_TRUE(mediator->IsDisplayed(Tag::UILobbyHUD));
        // Reopened so the second turn can close it again, showing that the reservation is not sent
        // just once.
        mediator->Show(Tag::UIClanEquipShop, true);
        EXPECT_EQ(clan->GetCurrentType(), 0) << "every opening starts on the first tab";
    }
}

TEST_F(ClanEquipShopTest, ACellClickFillsThePanelWithScopeLevelAndStats)
{
    std::vector<StWeaponData> weapons;
    std::vector<std::pair<equipshop::Row, int>> rows;
    for (int i = 1; i <= 5; ++i)
    {
        rows.push_back(Clan(i, i, 0, 100, 3));
        StWeaponData w{};
        w.m_nKey = i;
        w.m_nItemNumber = i;
        w.m_byZoom = static_cast<std::uint8_t>(i - 1); // 0-4
        weapons.push_back(w);
    }
    // Key 9 has item number 6, so the name "item 9" shows that the panel looks up the row and does
    // not reuse the number. Without a weapon record the panel is still filled, but has no scope.
    rows.push_back(Clan(9, 6, 0, 100, 3)); // no weapon record
    ClanTables(rows, weapons);
    Record(kOwnClan, 2, 1000);
    Member(2);
    OpenShop(kOwnClan);
    EXPECT_EQ(Grid(), (std::vector<std::vector<int>>{{1, 2, 3, 4, 5}, {6}}))
        << "equal items keep the table's order";
    for (int i = 1; i <= 6; ++i)
    {
        Click(i);
        EXPECT_EQ(clan->GetSelectedNumber(), i);
        EXPECT_TRUE(Cell(i)->getChildByTag(UIClanEquipShop::kArrowTag)->isVisible());
        // Zoom is i - 1, so the icon shows for zoom 1 to 3 and is hidden for 0 and 4.
        EXPECT_EQ(Visible("ScopeIcon"), i >= 2 && i <= 4) << i;
        EXPECT_TRUE(Visible("ItemIcon"));
        EXPECT_TRUE(Visible("LevelLabel"));
        EXPECT_EQ(clan->Get<pf::Label>("LevelLabel")->getString(), "LV.4");
        EXPECT_EQ(clan->Get<pf::Label>("ItemNameLabel")->getString(),
                  "item " + std::to_string(i == 6 ? 9 : i));
        EXPECT_FALSE(Visible("ItemBuyButton")) << "level 3 is beyond the clan's level 2, even for the master";
        // The arrow moves with the selection: the cell clicked just before has to lose its own.
        if (i > 1)
        {
            EXPECT_FALSE(Cell(i - 1)->getChildByTag(UIClanEquipShop::kArrowTag)->isVisible());
        }
    }
}

// What the preview wears on its body: the item key, or 0.
int WornBody(const UIClanEquipShop* shop)
{
    const PreviewEquipItem* body = shop->GetPreview()->GetEquipped(PreviewCharacter::PART_BODY);
    // A body that exists but is hidden counts as nothing worn.
    return body != nullptr && body->isVisible() ? body->GetItemKey() : 0;
}

TEST_F(ClanEquipShopTest, TheResetTakesOffATriedOnItemButLeavesTheWornOne)
{
    // Two clan bodies with models; the hero wears the second.
    std::vector<StItemData> items;
    for (const auto& [r, level] : {Clan(51, 1, 3, 100, 0), Clan(52, 2, 3, 100, 0)})
    {
        items.push_back(equipshop::MakeRow(r));
        items.back().m_nClanShopOrder = level;
        itemtables::SetText(items.back().m_szModelName, ("body" + std::to_string(r.key) + ".c3b").c_str());
    }
    itemtables::FillItems(items);
    // The hero's record stores the item number, not the key: number 2 of type 3 is key 52.
    Hero().btCostume[UtilItem::CostumeSlot(3)] = 2;
    Record(kOwnClan, 9, 2000);
    Member(2);
    OpenShop(kOwnClan);
    Tab(3);
    ASSERT_EQ(WornBody(clan), 52) << "dressed from the hero's record";

    // Nothing selected: only the sound.
    const int checks = Played("check01.ogg");
    Press(clan->Get<pf::Button>("ResetCostumeButton"));
    EXPECT_EQ(Played("check01.ogg"), checks + 1);
    EXPECT_EQ(WornBody(clan), 52);

    // A tried-on body comes off again; the panel keeps the selection.
    Click(1);
    // Selecting a cell is enough to put the item on the preview; no purchase is involved.
    ASSERT_EQ(WornBody(clan), 51);
    Press(clan->Get<pf::Button>("ResetCostumeButton"));
    EXPECT_EQ(WornBody(clan), 52);
    EXPECT_EQ(clan->GetSelectedNumber(), 1);
    EXPECT_TRUE(Visible("ItemIcon"));

    // The worn one selected: the reset changes nothing.
    Click(2);
    Press(clan->Get<pf::Button>("ResetCostumeButton"));
    EXPECT_EQ(WornBody(clan), 52);
    EXPECT_EQ(clan->GetSelectedNumber(), 2);
}

TEST_F(ClanEquipShopTest, TheHeroPickRefreshesTheShopForThePickedHeroInItsColours)
{
    DefaultTables();
    // Hero records are indexed from zero, so hero 5 sits at index 4, while the colour table below
    // is indexed by the hero number itself.
    GameRecord& other = Common::myClientData.stRecord[5 - 1];
    other.btChar = 5;
    other.bBuy = 1;
    UserInfor mine;
    mine.btCharTeam[5] = 1;
    // Remembered so it can be put back at the end, since the replacement is a local of this test.
    UserInfor* const before = UserInfoManager::MyClient;
    UserInfoManager::MyClient = &mine;
    Record(kOwnClan, 9, 2000);
    Member(2);
    OpenShop(kOwnClan);
    EXPECT_EQ(clan->GetColor(), 0);
    // Moves off the first tab and selects something, so the refresh after the pick has visible
    // state to undo.
    Tab(3);
    Click(1);
    ASSERT_FALSE(clan->GetChangeCharState());

    Press(clan->Get<pf::Button>("HeroChangeButton"));
    auto* picker = UI<UICharacterChange>(Tag::UICharacterChange);
    ASSERT_TRUE(picker->IsDisplayed());
    EXPECT_TRUE(picker->IsShowUsableCharacterOnly());
    Press(picker->GetHeroButton(5));

    EXPECT_FALSE(picker->IsDisplayed());
    EXPECT_TRUE(clan->IsDisplayed());
    EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), 5);
    // Refreshed: the first tab, nothing selected, hero 5 in the colours stored for it.
    EXPECT_EQ(clan->GetCurrentType(), 0);
    EXPECT_EQ(clan->GetSelectedItem(), nullptr);
    EXPECT_FALSE(Visible("ItemIcon"));
    EXPECT_EQ(clan->GetPreview()->GetCharacter(), 5);
    EXPECT_EQ(clan->GetColor(), 1);
    EXPECT_EQ(clan->GetPreview()->GetColor(), static_cast<GAME_TEAM>(1));
    EXPECT_EQ(clan->Get<pf::Label>("CharacterNameLabel")->getString(),
              ReferenceManager::Character.GetCharName(5));
    EXPECT_TRUE(clan->GetChangeCharState());

    // Closing reserves hero 5's costume in those colours.
    Common::GetMyClientData()->btCurrentChar = 5;
    // Set after the pick and sent on closing: the 7 from slot 0 follows the hero 5 and the colour
    // 1 in the message.
    other.btCostume[0] = 7;
    ASSERT_TRUE(sent.Open());
    rig.Advance();
    sent.Take();
    Press(clan->Get<pf::Button>("ExitButton"));
    rig.Advance();
    EXPECT_EQ(sent.TakeOpcode(245), (std::vector<Bytes>{{245, 5, 1, 7, 0, 0, 0, 0}}));
    UserInfoManager::MyClient = before;
}

TEST_F(ClanEquipShopTest, DraggingThePreviewTurnsItAndARefreshTurnsItBack)
{
    DefaultTables();
    Record(kOwnClan, 9, 2000);
    Member(2);
    OpenShop(kOwnClan);
    PreviewCharacter* preview = clan->GetPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_FLOAT_EQ(preview->getScaleX(), 10.0f);
    pf::Button* area = nullptr;
    // The touch area is found by its type among the layout's children; if there were several
    // buttons, the last would be taken.
    for (pf::SceneNode* child : clan->Get<pf::SceneNode>("CharLayout")->getChildren())
        if (auto* button = dynamic_cast<pf::Button*>(child))
            area = button;
    ASSERT_NE(area, nullptr);
    const pf::Float2 centre = area->convertToWorldSpaceAR(pf::Float2::ZERO);
    // 45 units to the left should turn the preview by -45 degrees, so one unit is one degree.
    const pf::Float2 left(centre.x - 45.0f, centre.y);
    rig.Drag(1, centre, left);
    EXPECT_NEAR(preview->getRotation3D().y, -45.0f, 1e-3f);
    EXPECT_EQ(preview->getRotation3D().x, 0.0f);
    // Showing the window while it is already open acts as a refresh, which resets the turn.
    mediator->Show(Tag::UIClanEquipShop, true);
    EXPECT_EQ(preview->getRotation3D().y, 0.0f);
}

// The whole unlock as the master plays it: a touch on a locked rifle, the buy button, the
// confirmation's button, message 210 on the wire, and the server's 211 through the title's receiver
// (clan event 47) unlocking it in the grid and the panel.
TEST_F(ClanEquipShopTest, TheUnlockRoadFromTheCellToTheServersAnswer)
{
    DefaultTables();
    OpenEvent(27, 10);
    // Both values sit exactly on the limit: level 1 for an item of stored level 1, and 270 for a
    // price of 300 less 10 percent.
    GuildRecord* own = Record(kOwnClan, 1, 270);
    Member(1);
    OpenShop(kOwnClan);
    ASSERT_TRUE(sent.Open());
    EXPECT_EQ(Grid(), (std::vector<std::vector<int>>{{2, 1, 3}}));

    Click(2);
    ASSERT_TRUE(Visible("ItemBuyButton"));
    EXPECT_EQ(clan->Get<pf::Label>("EquipPriceLabel")->getString(), "270") << "300 less 10 percent";
    Buy();
    ASSERT_TRUE(popup->IsDisplayed());
    Confirm();
    const std::vector<Bytes> asked = sent.TakeOpcode(210);
    ASSERT_EQ(asked, (std::vector<Bytes>{{210, kOwnClan, 0, 0, 0, 2, 0}}));
    EXPECT_TRUE(Cell(2)->getChildByTag(UIClanEquipShop::kLockTag)->isVisible())
        << "nothing before the answer";

    // Bytes 5 and 6 of the captured request are the item number and type, so the answer repeats
    // what the shop really asked for. The money left is 0, as the whole 270 was spent.
    Send(PacketWriter().U8(211).U32(kOwnClan).U8(asked[0][5]).U8(asked[0][6]).U32(0));
    EXPECT_TRUE(UtilItem::CheckAlreadyUnlockedItem(ReferenceManager::Item.Items().GetData(kRifleL1), *own));
    EXPECT_EQ(clan->Get<pf::Label>("ClanGoldLabel")->getString(), "0");
    EXPECT_EQ(Grid(), (std::vector<std::vector<int>>{{2, 1, 3}}));
    EXPECT_FALSE(Cell(2)->getChildByTag(UIClanEquipShop::kLockTag)->isVisible());
    EXPECT_EQ(LabelOf(Cell(2), "270"), nullptr) << "no price once unlocked";
    EXPECT_FALSE(Visible("ItemBuyButton"));
    EXPECT_FALSE(Visible("GradeIcon"));
    auto* figure = dynamic_cast<pf::Label*>(clan->getChildByName("SpentFigure"));
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getString(), "270");
    // The figure rises and goes.
    rig.AdvanceTime(1.1f);
    EXPECT_EQ(clan->getChildByName("SpentFigure"), nullptr);

    // A second touch on the unlocked rifle offers nothing to buy.
    Click(2);
    EXPECT_FALSE(Visible("ItemBuyButton"));
}
