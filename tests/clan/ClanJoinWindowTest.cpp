// The clan search and join window of a player without a clan, from the server's join list, clan
// information and request counts through its tabs, rows and buttons to the messages it sends.
#include "ClanFixture.h"

#include "Cloud/GUIData.h"
#include "Events/EventMgr.h"
#include "UI/Clan/UIClanJoin_Renewal.h"
#include "UI/Clan/UIClanLayout.h"
#include "UI/Shop/UIEquipShop.h"
#include "UI/Town/UIPopupPhoneSearch.h"
#include "UtilFunction/UtilGrade.h"

#include "support/SentMessages.h"

#include <cstring>

namespace
{
using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;

// The defaults describe a clan that can be joined: 5 members are below the 15 that fill level 0.
// Range relies on them by giving the id alone.
struct ListClan
{
    std::uint32_t id;
    std::uint8_t level = 0;
    std::uint8_t members = 5;
};

// Writes one clan in the layout that message 171 expects. Name and introduction are built from the
// id, so two clans never share their texts.
void Entry(PacketWriter& w, const ListClan& c)
{
    w.U32(c.id)
        .U8(c.level)
        .FixedText("C" + std::to_string(c.id), 37)
        .U8(3)
        .U8(2)
        .FixedText("Intro " + std::to_string(c.id), 257)
        .FixedText("Boss", 37)
        .U8(0)
        .U8(c.members);
}

// Message 171: the player's country's clans, then the others.
PacketWriter JoinList(const std::vector<ListClan>& same, const std::vector<ListClan>& others)
{
    PacketWriter w;
    // Both counts are written even for empty groups. A list without clans is therefore nine bytes:
    // 171 and two 32-bit zeros.
    w.U8(171).U32(static_cast<std::uint32_t>(same.size()));
    for (const ListClan& c : same)
        Entry(w, c);
    w.U32(static_cast<std::uint32_t>(others.size()));
    for (const ListClan& c : others)
        Entry(w, c);
    return w;
}

// Both ends are included: Range(1, 3) gives clans 1, 2 and 3, and a first above last gives none.
// The loop ends only if last is below the largest 32-bit value.
std::vector<ListClan> Range(std::uint32_t first, std::uint32_t last)
{
    std::vector<ListClan> clans;
    for (std::uint32_t id = first; id <= last; ++id)
        clans.push_back({id});
    return clans;
}

// The ids Range would produce for the same bounds, to compare with the rows a page shows.
std::vector<std::uint32_t> Ids(std::uint32_t first, std::uint32_t last)
{
    std::vector<std::uint32_t> ids;
    for (std::uint32_t id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

// Joins two runs of ids so that a page that wraps can be written as it reads: Ids(11, 12) + Ids(1,
// 8) is 11, 12, 1 to 8. The left side is taken by value, so the caller's vector stays as it was.
std::vector<std::uint32_t> operator+(std::vector<std::uint32_t> a, const std::vector<std::uint32_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The shop needs its item tables to open; here its opening is what counts.
class SpyEquipShop : public UIEquipShop
{
public:
    void Show(bool) override { Rec("EquipShop.Show"); }
};

// Puts the real join window into the town and replaces only the equipment shop by a spy. Tests
// press named widgets, feed server messages through Send, then read rows, labels and the messages
// sent. The constructor gives every test the same player: no clan, no heroes and no gold.
class ClanJoinWindowTest : public ClanFixture
{
public:
    ClanJoinWindowTest()
    {
        EXPECT_TRUE(sent.Open());
        // Both windows are registered before Build, and the pointer to the join window is fetched
        // after it. Win depends on that order.
        Put<UIClanJoin_Renewal>(Tag::UIClanJoin_Renewal);
        Put<SpyEquipShop>(Tag::UIEquipShop);
        Build();
        keep = pf::Ref<UIClanJoin_Renewal>(UI<UIClanJoin_Renewal>(Tag::UIClanJoin_Renewal));
        MyClientData& me = *Common::GetMyClientData();
        me.stGuild.uGuildNo = 0;
        // The client data outlives a single test, so heroes and gold are wiped here. Otherwise a
        // grade 22 hero of one test could allow creation in the next.
        for (GameRecord& hero : me.stRecord)
            hero = GameRecord();
        me.iGold = 0;
        // The join request checked further down ends in the byte 4, which matches this index.
        Cloud::GUIData::SetSelectedCharacterIndex(4);
        // Comes last so that calls logged during setup do not count as results of a test.
        Calls().clear();
    }
    // The event manager is a single shared instance; an event left in it would change price and
    // required grade for later tests.
    ~ClanJoinWindowTest() override { EventMgr::getInstance()->ClearEvents(); }

    UIClanJoin_Renewal& Win() { return *keep; }
    // Sends the touch phase that ends a press straight to the named widget. The name must exist in
    // the window, because the pointer is used unchecked.
    void Press(const char* name)
    {
        Win().Get<pf::Widget>(name)->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
    // The alert has one confirming button for questions and purchases alike, so this means "yes"
    // to joining, to creating a clan and to buying gold. It must follow the step that raised the
    // alert.
    void PressAlertOk()
    {
        UI<UIAlert>(Tag::UIAlert)
            ->Get<pf::Button>("BuyButton")
            ->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
    // Reads the clan numbers of a list from top to bottom, by default those of the join page; the
    // search page needs "Search_ClanListView". The cast is unchecked, so the list may hold only
    // UIClanLayout items.
    std::vector<std::uint32_t> Rows(const char* list = "Join_ClanListView")
    {
        std::vector<std::uint32_t> ids;
        for (pf::SceneNode* item : Win().Get<pf::ListView>(list)->getItems())
            ids.push_back(static_cast<UIClanLayout*>(item)->m_uClanSeq);
        return ids;
    }
    std::string Label(const char* name) { return Win().Get<pf::Label>(name)->getString(); }
    bool Shown(const char* name) { return Win().Get<pf::SceneNode>(name)->isVisible(); }
    bool Enabled(const char* name) { return Win().Get<pf::Widget>(name)->isEnabled(); }
    // The window as the HUD's clan button opens it.
    void Open()
    {
        mediator->ShowClan();
        // A failed ASSERT leaves just this helper, and the calling test goes on. It also requires
        // the helper to return void.
        ASSERT_TRUE(Win().IsDisplayed());
    }
    // Message 208 of another clan, as a search answer brings it.
    void SendInfo(std::uint32_t clan, std::uint8_t level, std::uint8_t members, bool blocked,
                  bool requested = false, std::uint8_t used = 0)
    {
        PacketWriter w;
        w.U8(208).U32(clan).U8(level).FixedText("Found", 37).U8(6).U8(1).FixedText("Hi", 257);
        // These eight 32-bit and nine 64-bit numbers are never looked at by the tests. They take
        // up 104 bytes that must be there, or the blocked flag, master name and member count after
        // them would be read from the wrong place.
        for (int i = 0; i < 8; ++i)
            w.U32(10);
        for (int i = 0; i < 9; ++i)
            w.U64(0);
        w.U8(blocked ? 1 : 0).FixedText("Boss", 37).U8(members);
        // What a player without a clan learns with it: asked already, and requests used today.
        w.U8(requested ? 1 : 0).U8(used);
        Send(w);
    }
    // Gives the player a hero in a slot counted from 0. A btChar other than 0 is what makes it
    // count as owned, hence slot + 1. The grade is not set directly but follows from the total
    // experience.
    void OwnHero(int slot, unsigned char grade)
    {
        GameRecord& hero = Common::GetMyClientData()->stRecord[slot];
        hero.btChar = static_cast<unsigned char>(slot + 1);
        hero.bBuy = 1;
        hero.uExp = UtilGrade::GetNextGradeToNeededTotalExp(grade);
    }
    void OpenCreationEvent()
    {
        EventInfor info;
        // Creation looks for an event of this number. It runs from time 0 until 86400 seconds, one
        // day, after the current server time, so it is open for the whole test.
        info.iEvent = 24;
        info.llStartTime = 0;
        info.llEndTime = EventMgr::getInstance()->GetServerTime() + 86400;
        EventMgr::getInstance()->SetEventInfor(info);
    }

    // Lets Win reach the window without looking it up by tag each time, also while it is hidden.
    pf::Ref<UIClanJoin_Renewal> keep;
    testsupport::SentMessages sent;
};

TEST_F(ClanJoinWindowTest, OpeningAsksForTheListOnceItIsEmptyAndShowsTheFirstPage)
{
    Open();
    EXPECT_EQ(sent.TakeOpcode(124).size(), 1u);
    EXPECT_FALSE(mediator->IsDisplayed(static_cast<Tag>(0))) << "the HUD hides under the window";
    // The modes in these tests are 1 for the join tab, 2 for the create tab and 3 for the search
    // tab.
    EXPECT_EQ(Win().GetViewMode(), 1);
    EXPECT_TRUE(Shown("JoinTabBackground"));
    EXPECT_FALSE(Shown("CreateTabBackground"));

    Send(JoinList({}, Range(1, 3)));
    EXPECT_EQ(Rows(), Ids(1, 3));
    Win().Hide();
    EXPECT_TRUE(mediator->IsDisplayed(static_cast<Tag>(0)));
    // Drains what was sent so far, so the next check sees only messages of the second opening.
    sent.Take();
    Open();
    EXPECT_TRUE(sent.TakeOpcode(124).empty()) << "a held list is paged, not asked for again";
    EXPECT_EQ(Rows(), Ids(1, 3));

    // A reply without clans leaves nothing held, so the next opening asks again.
    Win().Hide();
    Send(JoinList({}, {}));
    Open();
    EXPECT_EQ(sent.TakeOpcode(124).size(), 1u);
}

// A page starts after the last clan shown and wraps at the end of the list. With 12 clans the
// first page ends at 10, the second shows 11, 12 and 1 to 8, the third goes on at 9. A page never
// repeats a clan, so a list of 7 gives 7 rows each time, and a list of exactly 10 gives the same
// page again.
TEST_F(ClanJoinWindowTest, RefreshPagesTenAtATimeAndWraps)
{
    const struct
    {
        std::uint32_t clans;
        std::vector<std::vector<std::uint32_t>> pages;
    } cases[] = {
        {12, {Ids(1, 10), Ids(11, 12) + Ids(1, 8), Ids(9, 12) + Ids(1, 6), Ids(7, 12) + Ids(1, 4)}},
        {7, {Ids(1, 7), Ids(1, 7), Ids(1, 7)}},
        {10, {Ids(1, 10), Ids(1, 10)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.clans);
        Open();
        Send(JoinList({}, Range(1, c.clans)));
        // The filter's button starts the list at its first clan, whatever the last case left.
        Press("Join_SameCountryButton");
        // The first press switches the filter on and the second switches it off again, which
        // brings back the full list from its start.
        Press("Join_SameCountryButton");
        EXPECT_EQ(Rows(), c.pages[0]);
        for (std::size_t page = 1; page < c.pages.size(); ++page)
        {
            Press("Join_RefreshButton");
            EXPECT_EQ(Rows(), c.pages[page]) << "page " << page;
        }
        // The page goes on where it ended when the window opens again.
        Win().Hide();
        Open();
        // The fourth page ended at clan 4, so the next one is 5 to 12 followed by 1 and 2, ten
        // rows again. For the shorter lists every page is the same, so there is nothing to tell
        // apart.
        if (c.clans == 12)
        {
            EXPECT_EQ(Rows(), Ids(5, 12) + Ids(1, 2));
        }
        Win().Hide();
    }
}

TEST_F(ClanJoinWindowTest, TheSameCountryFilterWalksTheCountrysClansByDescendingId)
{
    Open();
    // Twelve clans of the player's country make one page and a bit, and the two others must not
    // appear while the filter is on.
    Send(JoinList(Range(1, 12), Range(20, 21)));
    Press("Join_SameCountryButton");
    EXPECT_TRUE(Win().IsSameCountryFilter());
    EXPECT_FALSE(Shown("Join_SameCountrySprite"));
    EXPECT_TRUE(Shown("Join_SameCountryCheckSprite"));
    EXPECT_EQ(Rows(), (std::vector<std::uint32_t>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
    Press("Join_RefreshButton");
    // The first page ended at clan 3. This one takes the remaining 2 and 1, then wraps to the
    // highest id and fills up to ten with 12 down to 5.
    EXPECT_EQ(Rows(), (std::vector<std::uint32_t>{2, 1, 12, 11, 10, 9, 8, 7, 6, 5}));

    // A new list without the last clan shown: the page starts from the first same-country clan.
    std::vector<ListClan> same = Range(1, 12);
    same.erase(same.begin() + 4); // clan 5
    Send(JoinList(same, {}));
    // Clan 5 was the last one shown and is gone, so there is no place to go on from. Ten rows from
    // the top, without 5, end at clan 2.
    EXPECT_EQ(Rows(), (std::vector<std::uint32_t>{12, 11, 10, 9, 8, 7, 6, 4, 3, 2}));

    // Fewer than a page: what follows the last clan shown (2), then the whole country each time.
    Send(JoinList(Range(1, 3), Range(20, 30)));
    EXPECT_EQ(Rows(), (std::vector<std::uint32_t>{1}));
    // Clan 1 is the lowest id, so nothing follows it and the page starts over at 3.
    Press("Join_RefreshButton");
    EXPECT_EQ(Rows(), (std::vector<std::uint32_t>{3, 2, 1}));
    Press("Join_RefreshButton");
    EXPECT_EQ(Rows(), (std::vector<std::uint32_t>{3, 2, 1}));

    // No clan of the country: an empty list and the hint.
    Send(JoinList({}, Range(20, 22)));
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Shown("ClanInfoNotice"));
    EXPECT_FALSE(Shown("ClanInfoLayout"));

    // Off again: the whole list from its start.
    Press("Join_SameCountryButton");
    EXPECT_TRUE(Shown("Join_SameCountrySprite"));
    EXPECT_EQ(Rows(), Ids(20, 22));
}

TEST_F(ClanJoinWindowTest, ReopeningForgetsTheFilterTheMarkAndTheEntries)
{
    // The country the window must fall back to. It differs from the 9 chosen below, so a leftover
    // choice would show.
    Common::GetMyClientData()->btCountry = 7;
    Open();
    Send(JoinList(Range(1, 2), Range(3, 4)));
    Press("Join_SameCountryButton");
    Win().ChangeMark(5);
    Win().ChangeCountrySprite(9);
    Win().ChangeClanName("Wolves");
    Win().ChangeIntroduce("Hi all");
    EXPECT_FALSE(Shown("Create_ClanNameRequiredLabel"));
    Win().Hide();
    Open();
    EXPECT_FALSE(Win().IsSameCountryFilter());
    EXPECT_TRUE(Shown("Join_SameCountrySprite"));
    EXPECT_FALSE(Shown("Join_SameCountryCheckSprite"));
    EXPECT_EQ(Win().GetChosenMark(), 0);
    EXPECT_EQ(Win().GetChosenCountry(), 7);
    EXPECT_EQ(Label("Create_ClanNameDescLabel"), "");
    EXPECT_EQ(Label("Create_ClanIntroDescLabel"), "");
    EXPECT_TRUE(Shown("Create_ClanNameRequiredLabel"));
    EXPECT_TRUE(Shown("Create_ClanIntroRequiredLabel"));
    // With the filter the page held clans 2 and 1 only. All four in order show that the full list
    // is back and starts at its first clan.
    EXPECT_EQ(Rows(), Ids(1, 4));
}

TEST_F(ClanJoinWindowTest, ASearchedClanIsJoinableWhenOpenAndBelowItsLevelsMaximum)
{
    // The member limit depends on the level. Level 0 is full at 15, so 14 can still join; level 13
    // is full at 100, so 99 can. The pairs sit on both sides of each limit, and "blocked" shows
    // that a clan with room can still be closed.
    const struct
    {
        const char* what;
        std::uint8_t level, members;
        bool blocked, joinable;
    } cases[] = {
        {"open", 2, 10, false, true},
        {"blocked", 2, 10, true, false},
        {"full at level 0", 0, 15, false, false},
        {"one below level 0's maximum", 0, 14, false, true},
        {"level 13 with 99", 13, 99, false, true},
        {"level 13 with 100", 13, 100, false, false},
    };
    Open();
    std::uint32_t clan = 100;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Every case takes a new number, 101 to 106, because only a clan the client does not hold
        // yet is sure to be asked for.
        ++clan;
        sent.Take();
        mediator->ShowClanInfo(clan, "");
        EXPECT_EQ(Win().GetViewMode(), 3);
        EXPECT_EQ(sent.TakeOpcode(195).size(), 1u) << "an unknown clan is asked for";
        SendInfo(clan, c.level, c.members, c.blocked);
        EXPECT_EQ(Rows("Search_ClanListView"), std::vector<std::uint32_t>{clan});
        EXPECT_TRUE(Shown("ClanInfoLayout"));
        EXPECT_FALSE(Shown("ClanInfoNotice"));
        EXPECT_EQ(Label("ClanSequenceDesc"), std::to_string(clan));
        EXPECT_EQ(Label("ClanNameLabel"), "Found");
        // Button, count and label appear together for a joinable clan; for any other, the blocked
        // label and the panel take their place.
        EXPECT_EQ(Enabled("ClanJoinButton"), c.joinable);
        EXPECT_EQ(Shown("ClanJoinReqCount"), c.joinable);
        EXPECT_EQ(Shown("ClanJoinLabel"), c.joinable);
        EXPECT_EQ(Shown("ClanBlockJoinLabel"), !c.joinable);
        EXPECT_EQ(Shown("ClanJoinButtonPanel"), !c.joinable);
    }

    // A held clan is asked for again once the refresh time has passed, and within it shown as held.
    sent.Take();
    // At this point clan is 106, the last number of the loop. Its lookup sends a request, while
    // the lookup of 101 right after it is answered from the record already held.
    Win().FindOrReqClanInformation(clan);
    EXPECT_EQ(sent.TakeOpcode(195).size(), 1u);
    Win().FindOrReqClanInformation(101);
    EXPECT_TRUE(sent.TakeOpcode(195).empty());
    EXPECT_EQ(Rows("Search_ClanListView"), std::vector<std::uint32_t>{101});

    // A found clan the player has asked already: the answer says so, and joining says so too.
    mediator->ShowClanInfo(300, "");
    // The last two arguments say that the player has asked this clan before and has used one
    // request today. The clan is otherwise open, so only the earlier request can stop the join.
    SendInfo(300, 1, 5, false, true, 1);
    ASSERT_EQ(Rows("Search_ClanListView"), std::vector<std::uint32_t>{300});
    Calls().clear();
    sent.Take();
    Press("ClanJoinButton");
    EXPECT_TRUE(Saw("Alert(" + Text(25) + ")"));
    UI<UIAlert>(Tag::UIAlert)
        ->Get<pf::Button>("BuyButton")
        ->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_TRUE(sent.TakeOpcode(219).empty());
}

TEST_F(ClanJoinWindowTest, JoiningAsksWithTheRequestsLeftAndSendsTheChosenClan)
{
    Open();
    Send(JoinList({}, Range(1, 3)));
    Press("ClanJoinButton");
    EXPECT_FALSE(Saw("Alert(" + Text(24) + ")"));

    // What is left is three minus the requests used and never goes below zero, so 4 used still
    // shows "( 0 / 3 )". With something left the alert is the question, text 24; with nothing left
    // it is text 27, and its button sends nothing.
    const struct
    {
        std::uint8_t used;
        int text;
        std::string count;
    } cases[] = {{0, 24, "( 3 / 3 )"},
                 {1, 24, "( 2 / 3 )"},
                 {2, 24, "( 1 / 3 )"},
                 {3, 27, "( 0 / 3 )"},
                 {4, 27, "( 0 / 3 )"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.used));
        Send(PacketWriter().U8(172).U8(c.used));
        // Rows count from 0, so index 1 is the second row, clan 2. The label check below confirms
        // that choice before the button is pressed.
        Win().Get<pf::ListView>("Join_ClanListView")->setCurSelectedIndex(1);
        EXPECT_EQ(Label("ClanJoinReqCount"), c.count);
        EXPECT_EQ(Label("ClanSequenceDesc"), "2");
        Calls().clear();
        sent.Take();
        Press("ClanJoinButton");
        if (c.text == 24)
        {
            char text[256];
            // Text 24 is itself a format with two numbers, requests left and the daily limit: one
            // request used fills in 2 and 3. The alert must match the filled text, not the raw
            // one.
            std::snprintf(text, sizeof text, Text(24).c_str(), 3 - c.used, 3);
            EXPECT_TRUE(Saw(std::string("Alert(") + text + ")"));
        }
        else
            EXPECT_TRUE(Saw("Alert(" + Text(27) + ")"));
        PressAlertOk();
        const std::vector<Bytes> out = sent.TakeOpcode(219);
        if (c.text == 24)
        {
            ASSERT_EQ(out.size(), 1u);
            // Opcode 219, then clan 2 as a 32-bit number with its lowest byte first, then one more
            // byte.
            EXPECT_EQ(out[0], (Bytes{219, 2, 0, 0, 0, 4}));
        }
        else
            EXPECT_TRUE(out.empty());
    }

    // The server took the request: the row's clan says so at the next press, and nothing is sent.
    Send(PacketWriter().U8(172).U8(0));
    Win().Get<pf::ListView>("Join_ClanListView")->setCurSelectedIndex(1);
    Press("ClanJoinButton");
    PressAlertOk();
    // This reply names no clan. The client must link it to clan 2, whose request was confirmed
    // just before, and raise the used count from 0 to 1.
    Send(PacketWriter().U8(234).U8(0));
    EXPECT_EQ(Label("ClanJoinReqCount"), "( 2 / 3 )");
    sent.Take();
    Calls().clear();
    Press("ClanJoinButton");
    EXPECT_TRUE(Saw("Alert(" + Text(25) + ")"));
    PressAlertOk();
    EXPECT_TRUE(sent.TakeOpcode(219).empty());
}

TEST_F(ClanJoinWindowTest, CreationNeedsTheGradeAndPriceOfTheCreationEvent)
{
    // Grade 7 is enough while the event runs and too low without it, so one hero serves both
    // cases.
    OwnHero(3, 7);
    const struct
    {
        bool event;
        bool allowed;
        std::string price;
    } cases[] = {{true, true, "1000"}, {false, false, "5000"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.event);
        // Each case starts without events. The last case adds none, so the grade 22 checks after
        // the loop also run without an event.
        EventMgr::getInstance()->ClearEvents();
        if (c.event)
            OpenCreationEvent();
        Open();
        Press("CreateTabButton");
        EXPECT_EQ(Win().GetViewMode(), 2);
        EXPECT_TRUE(Shown("CreateTabBackground"));
        EXPECT_EQ(Win().IsCreationAllowed(), c.allowed);
        EXPECT_EQ(Enabled("Create_ClanCreateButton"), c.allowed);
        EXPECT_EQ(Shown("ClanCreateButtonPanel"), !c.allowed);
        EXPECT_EQ(Label("RequireMoneyLabel"), c.price);
        // Hidden so that the next case goes through a full opening with its own event state.
        Win().Hide();
    }
    // A grade 22 hero creates without the event; one that is not owned counts for nothing.
    OwnHero(5, 22);
    // The record keeps its experience and its bBuy flag; with btChar at 0 alone it must no longer
    // count as a hero of the player.
    Common::GetMyClientData()->stRecord[5].btChar = 0;
    Open();
    Press("CreateTabButton");
    EXPECT_FALSE(Win().IsCreationAllowed());
    Win().Hide();
    OwnHero(5, 22);
    Open();
    Press("CreateTabButton");
    EXPECT_TRUE(Win().IsCreationAllowed());
}

TEST_F(ClanJoinWindowTest, CreatingChecksNameIntroductionAndGoldThenSendsTheClan)
{
    OwnHero(0, 22);
    // One below the price of 5000 that applies without the event.
    Common::GetMyClientData()->iGold = 4999;
    Open();
    Press("CreateTabButton");
    Win().ChangeMark(6);
    Win().ChangeCountrySprite(11);
    sent.Take();

    // The checks run in the order name, introduction, gold, and the first that fails decides the
    // alert. Gold is short in the first step as well, yet its alert is 90043 for the missing name.
    // At exactly 5000 the gold is enough and text 135 asks for confirmation.
    const struct
    {
        const char* name;
        const char* intro;
        int gold;
        int text;
    } steps[] = {
        {"", "", 4999, 90043},          {"", "Hello", 4999, 90043},     {"Wolves", "", 4999, 90044},
        {"Wolves", "Hello", 4999, 231}, {"Wolves", "Hello", 5000, 135},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.text);
        Win().ChangeClanName(s.name);
        Win().ChangeIntroduce(s.intro);
        EXPECT_EQ(Shown("Create_ClanNameRequiredLabel"), std::string(s.name).empty());
        Common::GetMyClientData()->iGold = s.gold;
        Calls().clear();
        Press("Create_ClanCreateButton");
        EXPECT_TRUE(Saw("Alert(" + Text(s.text) + ")"));
        // Confirming 231 would open the cash shop and confirming 135 would send the clan, so both
        // are left for the steps after the loop. The other alerts must close without a message.
        if (s.text != 231 && s.text != 135)
        {
            PressAlertOk();
            EXPECT_TRUE(sent.Take().empty());
        }
    }
    // The gold alert's BUY opens the gold tab of the cash shop.
    Win().ChangeClanName("Wolves");
    Common::GetMyClientData()->iGold = 10;
    Press("Create_ClanCreateButton");
    PressAlertOk();
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UICashShop));
    // ShowsTheShop alone would not be enough; the index proves that it opened at the gold tab.
    EXPECT_EQ(mediator->GetCashShopIndex(), static_cast<ChargeIndex>(2));
    mediator->Hide(Tag::UICashShop);

    Common::GetMyClientData()->iGold = 5000;
    Press("Create_ClanCreateButton");
    PressAlertOk();
    const std::vector<Bytes> out = sent.TakeOpcode(189);
    ASSERT_EQ(out.size(), 1u);
    Bytes expected{189};
    std::string name = "Wolves";
    // Texts travel in fixed fields filled up with zeros: "Wolves" is 6 letters and 31 zeros,
    // "Hello" 5 letters and 252 zeros. With the opcode, mark 6 and country 11 the message has 1 +
    // 37 + 257 + 1 + 1 = 297 bytes.
    name.resize(37, '\0');
    std::string intro = "Hello";
    intro.resize(257, '\0');
    expected.insert(expected.end(), name.begin(), name.end());
    expected.insert(expected.end(), intro.begin(), intro.end());
    expected.push_back(6);
    expected.push_back(11);
    EXPECT_EQ(out[0], expected);
}

TEST_F(ClanJoinWindowTest, TheCreateButtonDoesNothingWhileCreationIsNotAllowed)
{
    // Gold, name and introduction are all sufficient here, so the missing hero is the one reason
    // left for creation to be refused.
    Common::GetMyClientData()->iGold = 100000;
    Open();
    Press("CreateTabButton");
    ASSERT_FALSE(Win().IsCreationAllowed());
    Win().ChangeClanName("Wolves");
    Win().ChangeIntroduce("Hello");
    Calls().clear();
    // Calls the handler directly instead of touching the button. That way its own check of the
    // permission is tested, not just the disabled state of the widget.
    Win().OnClickCreateButton();
    EXPECT_TRUE(Calls().empty());
}
} // namespace

namespace
{
TEST_F(ClanJoinWindowTest, TheNumberSearchFindsAClanAndShowsItsAnswer)
{
    Open();
    Press("SearchTabButton");
    ASSERT_EQ(Win().GetViewMode(), 3);
    Press("Search_ClanSearchButton");
    auto* search = UI<UIPopupPhoneSearch>(Tag::UIPopupPhoneSearch);
    ASSERT_TRUE(search->IsDisplayed());
    EXPECT_EQ(search->GetMode(), UIPopupPhoneSearch::MODE_CLAN_SEARCH);
    sent.Take();
    search->Get<pf::TextInput>("SearchEditBox")->setText("4321");
    search->Get<pf::Button>("OKButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    // 4321 is 0x10E1, sent as a 32-bit number with its lowest byte first: E1, 10, 0, 0. Comparing
    // the whole vector also proves that a single request went out.
    EXPECT_EQ(sent.TakeOpcode(195), (std::vector<Bytes>{{195, 0xE1, 0x10, 0, 0}}));
    SendInfo(4321, 4, 20, false);
    EXPECT_EQ(Rows("Search_ClanListView"), std::vector<std::uint32_t>{4321});
    EXPECT_EQ(Label("ClanSequenceDesc"), "4321");
    EXPECT_TRUE(Enabled("ClanJoinButton"));

    // Another tab forgets the chosen row and shows the hint again.
    Press("JoinTabButton");
    // The selection has to be dropped with the tab, or the join button could still act on a clan
    // that is no longer in view.
    EXPECT_EQ(Win().GetSelectedRow(), nullptr);
    EXPECT_TRUE(Shown("ClanInfoNotice"));
    EXPECT_FALSE(Shown("ClanInfoLayout"));
}

TEST_F(ClanJoinWindowTest, TheShopButtonsOpenTheirShopAndCloseTheWindow)
{
    const struct
    {
        const char* button;
        int tab; // -1: not the cash shop
        bool equipShop;
    } cases[] = {{"GoldPlusButton", 2, false},
                 {"ClanCoinPlusButton", 4, false},
                 {"EquipShopButton", -1, true},
                 {"BackButton", -1, false}};
    // Every button closes the window and brings the HUD back, and the table tells what opens
    // instead. BackButton opens neither shop, which shows that closing does not depend on one.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.button);
        Open();
        // Cleared after the window opens, so a logged EquipShop.Show can only come from the press.
        Calls().clear();
        Press(c.button);
        EXPECT_FALSE(Win().IsDisplayed());
        EXPECT_TRUE(mediator->IsDisplayed(static_cast<Tag>(0))) << "the HUD is back";
        EXPECT_EQ(mediator->IsDisplayed(Tag::UICashShop), c.tab >= 0);
        if (c.tab >= 0)
        {
            EXPECT_EQ(mediator->GetCashShopIndex(), static_cast<ChargeIndex>(c.tab));
        }
        EXPECT_EQ(Saw("EquipShop.Show"), c.equipShop);
        // A cash shop left open would make the next case, such as EquipShopButton, fail its check
        // that the shop is not displayed.
        mediator->Hide(Tag::UICashShop);
    }
}
} // namespace
