/*
 * Tests the clan main window from the outside: server messages go in as bytes, widgets are
 * touched, and the labels, lists, popups and outgoing messages are compared. The fixture builds a
 * town with the real window and two spies, and apart from the test of the single rows the tests
 * then load a clan with OwnClan, choose a tab with SetViewMode or a button, and act on it. Sent
 * messages and recorded calls pile up in two shared records, so a test empties them before the
 * step it checks. Setting a tab that is already open does nothing, which is why loops go through
 * mode 0 first.
 */
#include "ClanFixture.h"

#include "Events/EventMgr.h"
#include "UI/Clan/UIClanInfo.h"
#include "UI/Clan/UIClanJoinWaitLayout.h"
#include "UI/Clan/UIClanLayout.h"
#include "UI/Clan/UIClanMain_Renewal.h"
#include "UI/Clan/UIClanMatchWait.h"
#include "UI/Clan/UIClanMemberLayout.h"
#include "UI/Clan/UIClanRankLayout.h"
#include "UI/Lobby/UIPopupSelectCountry.h"
#include "UI/Town/UIPopupPhoneSearch.h"

#include "UI/Foundation/CommonUI.h"
#include "UI/Foundation/UIFactory.h"

#include "UtilFunction/UtilGUI.h"

#include "support/SentMessages.h"

#include <cstring>

namespace
{
using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;
// The size given to both lists of the window and to the rows that are created directly.
const pf::Extent2 kListSize(500.0f, 300.0f);

// What the clan detail block of the information message carries.
struct ClanFigures
{
    // Stored from 0, so 3 is shown as level 4.
    std::uint8_t level = 3;
    std::uint32_t exp = 100, wins = 0, losses = 0, kills = 0, deaths = 0, assists = 0;
    // Matches the six members that OwnClan lists; a test may send another count to make the player
    // look alone.
    std::uint8_t members = 6;
    std::uint8_t country = 4;
    std::string intro = "hello";
};

// Writes the part that starts with the clan's level, in the order the client reads it. A field
// added, dropped or resized here shifts everything behind it, so the order and the widths 37 and
// 257 must hold. The last of the eight numbers is the clan's gold, here 900.
void Detail(PacketWriter& w, const std::string& name, const ClanFigures& f)
{
    w.U8(f.level).FixedText(name, 37).U8(f.country).U8(2).FixedText(f.intro, 257);
    w.U32(f.exp).U32(200).U32(f.wins).U32(f.losses).U32(f.kills).U32(f.deaths).U32(f.assists).U32(900);
    for (int i = 0; i < 9; ++i)
        w.U64(0);
    w.U8(0);
}

// Records the shake instead of playing it, so that a test can compare the call record exactly.
class SpyMatchWait : public UIClanMatchWait
{
public:
    void Shake() override { Rec("MatchWait.Shake"); }
};

// Turns the flag's rectangle into one line of text, with whole numbers, so that it can be compared
// with the rectangle of the expected country.
class SpyClanInfo : public UIClanInfo
{
public:
    void SetCountryRect(const pf::Rect2& r) override
    {
        Rec("ClanInfo.SetCountryRect(" + Str(int(r.origin.x)) + "," + Str(int(r.origin.y)) + "," +
            Str(int(r.size.width)) + "," + Str(int(r.size.height)) + ")");
    }
};

// Holds the real window in a town of its own. OwnClan and SendInfo feed it, Press and Win operate
// it, and RankRow, MemberRows, Label and Shown read back what it displays.
class ClanMainWindowTest : public ClanFixture
{
public:
    // A second clan, loaded next to the own one so that the manager does not hold the own clan
    // alone.
    static constexpr unsigned int kOtherClan = 9;

    ClanMainWindowTest()
    {
        EXPECT_TRUE(sent.Open());
        // The town again, with the real window from its sample layout where the clan events reach it.
        Put<UIClanMain_Renewal>(Tag::UIClanMain_Renewal);
        Put<SpyMatchWait>(Tag::UIClanMatchWait);
        Put<SpyClanInfo>(Tag::UIClanInfo);
        // The three windows are put in place first, so that the town is built with them.
        Build();
        // Keeps a reference for the life of the fixture, so Win() need not look the window up
        // again.
        keep = pf::Ref<UIClanMain_Renewal>(UI<UIClanMain_Renewal>(Tag::UIClanMain_Renewal));
        // The experience bar's full width is taken from here: the expected widths of 200 and 100
        // in the information test are a full and a half bar.
        Win().Get<pf::SceneNode>("CI_ClanExpBarBack")->setContentSize(pf::Extent2(200.0f, 35.0f));
        for (const char* name : {"M_MemberList", "R_ClanList"})
            Win().Get<pf::SceneNode>(name)->setContentSize(kListSize);
    }

    UIClanMain_Renewal& Win() { return *keep; }
    void Press(const char* name)
    {
        Win().Get<pf::Widget>(name)->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
    // The cast is unchecked: the list must hold rank rows, and i must be below RankRows().
    UIClanRankLayout* RankRow(std::size_t i)
    {
        return static_cast<UIClanRankLayout*>(Win().Get<pf::ListView>("R_ClanList")->getItem(i));
    }
    std::size_t RankRows() { return Win().Get<pf::ListView>("R_ClanList")->getItemCount(); }
    // The own clan's row is told apart by the colour of the panel that holds the rank number.
    static bool Highlighted(UIClanRankLayout* row)
    {
        return row->m_pRankNumber->getParent()->getColor() == pf::Rgb8(242, 238, 227);
    }
    std::string Label(const char* name) { return Win().Get<pf::Label>(name)->getString(); }
    bool Shown(const char* name) { return Win().Get<pf::SceneNode>(name)->isVisible(); }

    // The own clan as the server sends it: master 40, sub-masters 41 and 42, members 43, 44 and the
    // player; the information message last, so that its member count holds.
    GuildRecord& OwnClan(std::uint8_t myGrade, const ClanFigures& f = ClanFigures())
    {
        // Set before the messages, so that the client knows kOwnClan as its own clan when the
        // first one arrives.
        Common::GetMyClientData()->stGuild.uGuildNo = kOwnClan;
        Send(PacketWriter().U8(210).U8(myGrade));
        // Sent a first time so that the clan's record exists when the member list comes in.
        SendInfo(kOwnClan, "Own", f);
        const struct
        {
            std::uint32_t user;
            std::uint8_t grade;
            // The rows are deliberately out of order, so that the members tab has to sort them.
            std::uint32_t donation, second;
        } members[] = {{43, 0, 10, 0},        {41, 1, 5, 5},  {40, 2, 0, 0},
                       {kMe, myGrade, 50, 0}, {42, 1, 10, 0}, {44, 0, 70, 1}};
        PacketWriter list;
        list.U8(209).U32(kOwnClan).U8(6);
        for (const auto& m : members)
        {
            list.U32(m.user).FixedText("U" + std::to_string(m.user), 37).U8(9).U8(m.grade);
            for (int i = 0; i < 10; ++i)
                list.U32(i + 1);
            // The second figure goes out before the donation, the reverse of the table's columns.
            list.U32(m.second).U32(m.donation).Date(2026, 12, 1, 28, 10, 20, 30, 0).U8(1);
        }
        Send(list);
        SendInfo(kOwnClan, "Own", f);
        SendInfo(kOtherClan, "Other", ClanFigures());
        EXPECT_TRUE(Errors().errors.empty());
        Calls().clear();
        GuildRecord* clan = Clans().findGuildRecord(kOwnClan);
        // The function returns a reference, so ASSERT, which returns nothing, cannot be used; a
        // missing record is reported here and the next line then has nothing valid to return.
        EXPECT_NE(clan, nullptr);
        return *clan;
    }

    // Message 208 of a clan; for the own clan with the member count, the player's two membership
    // figures and the player's own member block.
    void SendInfo(std::uint32_t clan, const std::string& name, const ClanFigures& f)
    {
        PacketWriter w;
        w.U8(208).U32(clan);
        Detail(w, name, f);
        w.FixedText("Boss", 37).U8(f.members);
        // The tail belongs to the own clan's message alone; for another clan the message ends with
        // the member count.
        if (clan == kOwnClan)
        {
            w.U8(f.members).U32(0).U32(0).FixedText("Me", 37);
            for (int i = 0; i < 10; ++i)
                w.U32(0);
        }
        Send(w);
    }

    // The user numbers in the order in which the rows stand, which makes the sorting comparable in
    // one step.
    std::vector<std::uint32_t> MemberRows()
    {
        std::vector<std::uint32_t> users;
        for (pf::SceneNode* item : Win().Get<pf::ListView>("M_MemberList")->getItems())
            users.push_back(static_cast<UIClanMemberLayout*>(item)->m_uUserSeq);
        return users;
    }

    // Declared as a reference holder and filled by the constructor once the town is built.
    pf::Ref<UIClanMain_Renewal> keep;
    testsupport::SentMessages sent;
};

// ---- Rows ----

TEST_F(ClanMainWindowTest, RowsShowWhatTheirSettersGive)
{
    // The rows are created without a window, so their setters are tested on their own.
    pf::Ref<UIClanJoinWaitLayout> wait(UIClanJoinWaitLayout::create(kListSize));
    ASSERT_TRUE(wait.get());
    // The row is 20 narrower than the list's 500.
    EXPECT_EQ(wait->getContentSize().width, 480.0f);
    EXPECT_FALSE(wait->m_pReqTime->isVisible());
    const struct
    {
        unsigned k, d, a;
        // Kills plus assists, divided by deaths, with no deaths counted as one: (3 + 1) / 1 =
        // 4.00, (3 + 1) / 2 = 2.00 and (1 + 0) / 3 = 0.33.
        const char* text;
    } kdas[] = {{3, 0, 1, "KDA 4.00"}, {3, 2, 1, "KDA 2.00"}, {1, 3, 0, "KDA 0.33"}};
    for (const auto& c : kdas)
    {
        wait->SetKDA(c.k, c.d, c.a);
        EXPECT_EQ(wait->m_pKDA->getString(), c.text);
    }

    pf::Ref<UIClanMemberLayout> member(UIClanMemberLayout::create(kListSize));
    const struct
    {
        long seconds;
        // Time is cut down to the largest full unit and not rounded: 3599 s is 59 minutes, and
        // 200000 s, about 2.3 days, reads 2 Day. 0 hides the label.
        const char* text; // null: hidden
    } times[] = {{0, nullptr},       {59, "0 Min"},    {3599, "59 Min"}, {3600, "1 Hour"},
                 {86399, "23 Hour"}, {86400, "1 Day"}, {200000, "2 Day"}};
    for (const auto& t : times)
    {
        SCOPED_TRACE(t.seconds);
        member->SetLastLogout(t.seconds);
        wait->SetJoinReqTime(t.seconds);
        // Both kinds of row must word the same time alike.
        for (pf::Label* label : {member->m_pLastLogout, wait->m_pReqTime})
        {
            EXPECT_EQ(label->isVisible(), t.text != nullptr);
            if (t.text)
            {
                EXPECT_EQ(label->getString(), t.text);
            }
        }
    }
    member->SetRank("");
    EXPECT_FALSE(member->m_pGrade->isVisible());
    member->SetRank("Master");
    EXPECT_TRUE(member->m_pGrade->isVisible());

    pf::Ref<UIClanRankLayout> rank(UIClanRankLayout::create(kListSize, true));
    const struct
    {
        unsigned rank;
        bool medal;
        // Rank 0 means unranked and shows a dash. A row with a medal hides the number, so null
        // skips the comparison of its text.
        const char* number;
    } ranks[] = {{0, false, "-"}, {3, true, nullptr}, {4, false, "4."}};
    for (const auto& r : ranks)
    {
        rank->SetClanRankNumber(r.rank);
        EXPECT_EQ(rank->m_pRankMedal->isVisible(), r.medal);
        EXPECT_EQ(rank->m_pRankNumber->isVisible(), !r.medal);
        if (r.number)
        {
            EXPECT_EQ(rank->m_pRankNumber->getString(), r.number);
        }
    }
    rank->SetClanSortType(TOP_CLAN_SORT_3);
    EXPECT_EQ(rank->m_pSortName->getString(), "KDA");
    // A sort without a name must clear the label; otherwise KDA would remain from the step before.
    rank->SetClanSortType(static_cast<TopClanSort>(5));
    EXPECT_EQ(rank->m_pSortName->getString(), "");

    pf::Ref<UIClanLayout> clan(UIClanLayout::create(kListSize));
    clan->SetClanLevel(0);
    EXPECT_EQ(clan->m_pLevel->getString(), "Lv.1");
    const struct
    {
        unsigned count;
        unsigned char level;
        // The limit follows the stored level: 15 members at level 0 and 100 at level 12, where it
        // stays for levels past the table.
        const char* text;
    } counts[] = {{12, 0, "12/15"}, {100, 12, "100/100"}, {100, 15, "100/100"}};
    for (const auto& c : counts)
    {
        clan->SetMemberCount(c.count, c.level);
        EXPECT_EQ(clan->m_pMemberCount->getString(), c.text);
    }
}

// ---- Information tab ----

TEST_F(ClanMainWindowTest, InformationTabByGradeAndLevel)
{
    // A worked row: the sub-master's clan has 750 of the 1500 experience that stored level 0
    // needs, so the bar is half of 200. Its 3 wins in 4 games give 75.00%, and (1 + 1) over no
    // deaths, counted as one, gives 2.00. At the top level the bar is full whatever the
    // experience, and the level-up button is hidden even from the master.
    const struct
    {
        const char* name;
        std::uint8_t grade, level;
        std::uint32_t exp, wins, losses, kills, deaths, assists;
        const char* lv;
        float barWidth;
        bool levelUp, changes;
        const char* winRate;
        const char* kda;
    } rows[] = {
        {"master at the top", 2, 12, 5, 1, 1, 4, 2, 0, "LV.13", 200.0f, false, true, "1W 1L 50.00%", "2.00"},
        {"level past the table", 2, 13, 5, 0, 0, 3, 0, 1, "LV.14", 200.0f, false, true, "0W 0L 0%", "4.00"},
        {"sub-master", 1, 0, 750, 3, 1, 1, 0, 1, "LV.1", 100.0f, true, true, "3W 1L 75.00%", "2.00"},
        {"member", 0, 1, 6000, 0, 0, 0, 0, 0, "LV.2", 200.0f, false, false, "0W 0L 0%", "0.00"},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.name);
        ClanFigures f;
        f.level = r.level;
        f.exp = r.exp;
        f.wins = r.wins;
        f.losses = r.losses;
        f.kills = r.kills;
        f.deaths = r.deaths;
        f.assists = r.assists;
        GuildRecord& clan = OwnClan(r.grade, f);
        // Leaving the tab first makes the next call fill it anew; staying on tab 1 would keep the
        // figures of the previous row.
        Win().SetViewMode(0);
        Win().SetViewMode(1);
        EXPECT_EQ(Label("CI_ClanLvLabel"), r.lv);
        const pf::Rect2 icon = getGuildGradeImageRect(r.level); // the stored level, past the table too
        EXPECT_EQ(Win().Get<pf::ImageNode>("CI_ClanLvSprite")->getTextureRect().origin.x, icon.origin.x);
        EXPECT_EQ(Win().Get<pf::ImageNode>("CI_ClanLvSprite")->getTextureRect().origin.y, icon.origin.y);
        // The bar is shortened by cutting its texture, so the texture's width is what is measured.
        EXPECT_FLOAT_EQ(Win().Get<pf::ImageNode>("CI_ClanExpBar")->getTextureRect().size.width, r.barWidth);
        EXPECT_EQ(Shown("CI_ClanLvUpButton"), r.levelUp);
        // Both change buttons go by the grade alone: they show for master and sub-master, whatever
        // the level.
        EXPECT_EQ(Shown("ClanCountryChangeButton"), r.changes);
        EXPECT_EQ(Shown("ClanIntroChangeButton"), r.changes);
        EXPECT_EQ(Label("CI_ClanWinRateDescLabel"), r.winRate);
        EXPECT_EQ(Label("CI_ClanKDADescLabel"), r.kda);
        // The address is compared, so the window must show the manager's own record and not a
        // copy.
        EXPECT_EQ(Clans().GetCurrentGuild(), &clan);
    }
}

// The own figures as the member list sends them: totals first, then the current period's.
TEST_F(ClanMainWindowTest, OwnFiguresSplitTheCurrentPeriodFromTheTotals)
{
    OwnClan(0);
    PacketWriter list;
    // The list names just the player, with figures of its own in place of the counting values from
    // OwnClan.
    list.U8(209).U32(kOwnClan).U8(1);
    list.U32(kMe).FixedText("Me", 37).U8(9).U8(0);
    // total wins, losses, kills, deaths, assists; current wins, losses, kills, deaths, assists
    for (std::uint32_t figure : {1u, 3u, 10u, 2u, 0u, 3u, 1u, 2u, 1u, 1u})
        list.U32(figure);
    list.U32(0).U32(50).Date(2026, 12, 1, 28, 10, 20, 30, 0).U8(1);
    Send(list);
    Win().SetViewMode(1);
    Press("MyInfoTabButton");
    ASSERT_TRUE(Shown("MyInfoLayout"));
    // The current period has 3 wins in 4 games, 75%, and the totals 1 in 4, 25%. On this tab the
    // percentage has no decimals, unlike on the information tab.
    EXPECT_EQ(Label("ClanWinRateDescLabel"), "3W 1L 75%");
    EXPECT_EQ(Label("ClanTotalWinRateDescLabel"), "1W 3L 25%");
    // Current: (2 + 1) / 1 = 3.00. Totals: (10 + 0) / 2 = 5.00.
    EXPECT_EQ(Label("ClanKDADescLabel"), "3.00");
    EXPECT_EQ(Label("ClanTotalKDADescLabel"), "5.00");
}

// The first switch to the members tab sends message 196 once. The repeated switch must not ask the
// server again.
TEST_F(ClanMainWindowTest, TheSameTabAgainSendsNothing)
{
    OwnClan(2);
    Win().SetViewMode(3);
    EXPECT_EQ(sent.TakeOpcode(196).size(), 1u);
    Win().SetViewMode(3);
    EXPECT_TRUE(sent.TakeOpcode(196).empty());
}

// A master with other members gets text 16, and its OK sends nothing. A master alone gets text 17
// and sends sub-command 3, while sub-masters and members get text 32 and send 2.
TEST_F(ClanMainWindowTest, BreakUpAsksByGradeAndMembers)
{
    const struct
    {
        std::uint8_t grade;
        bool alone;
        int text;
        int okSends; // the sub-command of 190 that OK sends; -1: none
    } rows[] = {{2, false, 16, -1}, {2, true, 17, 3}, {1, false, 32, 2}, {0, false, 32, 2}};
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.text);
        ClanFigures f;
        // The member list still carries six entries. The count of 1 holds because OwnClan sends
        // the information message after the list.
        f.members = r.alone ? 1 : 6;
        OwnClan(r.grade, f);
        Calls().clear();
        Win().Get<pf::Button>("ClanBreakUpButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
        EXPECT_TRUE(Saw("Alert(" + Text(r.text) + ")"));
        // Drops whatever came before, so that the message found below must have been sent by the
        // alert's OK.
        sent.Take();
        UI<UIAlert>(Tag::UIAlert)
            ->Get<pf::Button>("BuyButton")
            ->sendTouchEvent(pf::Widget::TouchEventType::Ended);
        const std::vector<Bytes> out = sent.TakeOpcode(190);
        if (r.okSends < 0)
        {
            EXPECT_TRUE(out.empty());
        }
        else
        {
            ASSERT_EQ(out.size(), 1u);
            // The cast is needed because an int would not be accepted in the braces of a byte
            // vector.
            EXPECT_EQ(out[0], (Bytes{190, std::uint8_t(r.okSends)}));
        }
    }
}

TEST_F(ClanMainWindowTest, CountryAndIntroductionChangesAreSentOnlyWhenNew)
{
    GuildRecord& clan = OwnClan(2); // of country 4
    sent.Take();
    // The clan already has country 4, so choosing it again must not send.
    Win().OnSelectCountry(4);
    EXPECT_TRUE(sent.TakeOpcode(198).empty());
    Win().OnSelectCountry(7);
    const std::vector<Bytes> country = sent.TakeOpcode(198);
    ASSERT_EQ(country.size(), 1u);
    EXPECT_EQ(country[0], (Bytes{198, kOwnClan, 0, 0, 0, 7}));
    // The record changes at once, without waiting for an answer from the server.
    EXPECT_EQ(clan.btCountry, 7);
    EXPECT_EQ(Clans().GetSelectedCountry(), 7);

    // The message's introduction is "hello".
    EXPECT_FALSE(Win().OnChangeIntroduce("hello"));
    EXPECT_TRUE(sent.TakeOpcode(197).empty());
    // The result tells the caller whether the text was new. A new one is put into the record and
    // the label and is sent, in that order of checks here.
    EXPECT_TRUE(Win().OnChangeIntroduce("welcome"));
    EXPECT_STREQ(clan.szIntroduce, "welcome");
    EXPECT_EQ(Label("ClanNoticeDesc"), "welcome");
    const std::vector<Bytes> intro = sent.TakeOpcode(197);
    ASSERT_EQ(intro.size(), 1u);
    Bytes expected{197, kOwnClan, 0, 0, 0};
    const std::string text = "welcome";
    expected.insert(expected.end(), text.begin(), text.end());
    // Five bytes of opcode and clan number, then the text filled up with zeros to 257.
    expected.resize(5 + 257, 0);
    EXPECT_EQ(intro[0], expected);
}

TEST_F(ClanMainWindowTest, WhileInATeamTheBackButtonOnlyLeavesTheTeam)
{
    OwnClan(0);
    // Marks the player as being in a match team, which changes what the back button does.
    Common::GetMyClientData()->stGuild.btMatchTeam = 1;
    Win().Show(false);
    sent.Take();
    Win().OnClickCloseButton();
    // The second press comes while the first request is still unanswered, so it must neither send
    // again nor close the window.
    Win().OnClickCloseButton();
    const std::vector<Bytes> out = sent.TakeOpcode(202);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].at(1), 2);
    EXPECT_TRUE(Win().IsTeamRequestPending());
    EXPECT_TRUE(Win().IsDisplayed());
    // The client data is global, so the flag is put back for whatever runs next.
    Common::GetMyClientData()->stGuild.btMatchTeam = 0;
}

// ---- Members tab ----

TEST_F(ClanMainWindowTest, MembersAreSortedAndTheFirstIsSelected)
{
    OwnClan(1);
    Win().SetViewMode(3);
    // Grade first, then donation plus the second figure; 41 and 42 tie on 10 and keep user order.
    EXPECT_EQ(MemberRows(), (std::vector<std::uint32_t>{40, kMe, 41, 42, 44, 43}));
    EXPECT_EQ(Win().GetSelectedMemberRow(), 40u);
    auto* first = static_cast<UIClanMemberLayout*>(Win().Get<pf::ListView>("M_MemberList")->getItem(0));
    EXPECT_FALSE(first->m_pLastLogout->isVisible()); // online
    Win().Get<pf::ListView>("M_MemberList")->setCurSelectedIndex(2);
    EXPECT_EQ(Win().GetSelectedMemberRow(), 41u);
    // Rebuilding the list does not keep the selection: it returns to the first row.
    Win().UpdateMemberList();
    EXPECT_EQ(Win().GetSelectedMemberRow(), 40u);
}

// The master may manage the others but not himself. A sub-master may manage members and the other
// sub-master but not the master, and a member nobody.
TEST_F(ClanMainWindowTest, WhoMayManageWhom)
{
    const struct
    {
        std::uint8_t grade;
        std::uint32_t selected;
        bool shown;
    } rows[] = {{2, 41, true}, {2, 43, true}, {2, kMe, false}, {1, 40, false},
                {1, 42, true}, {1, 44, true}, {0, 43, false}};
    for (const auto& r : rows)
    {
        SCOPED_TRACE(std::to_string(r.grade) + " selects " + std::to_string(r.selected));
        OwnClan(r.grade);
        // The tab is left and opened again so that list and buttons are built for this row's
        // grade.
        Win().SetViewMode(0);
        Win().SetViewMode(3);
        const std::vector<std::uint32_t> users = MemberRows();
        // The position is looked up because the order depends on the player's grade. A user
        // missing from the list would give an index one past the end.
        const auto at = std::find(users.begin(), users.end(), r.selected) - users.begin();
        Win().Get<pf::ListView>("M_MemberList")->setCurSelectedIndex(static_cast<int>(at));
        EXPECT_EQ(Shown("M_ManageButton"), r.shown);
        // The invite button depends on the player's grade and not on the selected row.
        EXPECT_EQ(Shown("M_InviteButton"), r.grade != 0);
    }
}

TEST_F(ClanMainWindowTest, InvitingTypesANumberAndSends191)
{
    OwnClan(1);
    Win().Show(false);
    Win().SetViewMode(3);
    // An alert left open by the steps above would get in the way of the one expected at the end.
    mediator->Hide(Tag::UIAlert);
    Press("M_InviteButton");
    auto* search = UI<UIPopupPhoneSearch>(Tag::UIPopupPhoneSearch);
    ASSERT_TRUE(search->IsDisplayed());
    EXPECT_EQ(search->GetMode(), UIPopupPhoneSearch::MODE_USER_NUMBER);
    // One step above the window, so that the popup is drawn over it.
    EXPECT_EQ(search->getLocalZOrder(), Win().getLocalZOrder() + 1);
    sent.Take();
    Calls().clear();
    search->Get<pf::TextInput>("SearchEditBox")->setText("4321");
    search->Get<pf::Button>("OKButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    // 4321 is 0x10E1, sent as four bytes with the lowest first: E1, 10, 0, 0.
    EXPECT_EQ(sent.TakeOpcode(191), (std::vector<Bytes>{{191, 0xE1, 0x10, 0, 0}}));
    EXPECT_TRUE(Saw("Alert(" + Text(510) + ")"));
}

// ---- Ranking tab ----

void RankEntry(PacketWriter& w, std::uint32_t clan, std::uint32_t value)
{
    w.U32(clan).U8(1).U8(21).U8(4).FixedText("Clan" + std::to_string(clan), 37).U32(value);
}

TEST_F(ClanMainWindowTest, RankingRowsFormatTheirSortAndSearch)
{
    OwnClan(2);
    const struct
    {
        std::uint8_t sort;
        std::uint32_t value;
        // Sorts 2 and 3 send hundredths: 5234 becomes 52.34% and 150 becomes 1.50. Sort 0 sends
        // the plain number. It comes last so that it is the loaded sort in the steps after the
        // loop.
        const char* text;
    } rows[] = {{2, 5234, "52.34%"}, {3, 150, "1.50"}, {0, 1200, "1200"}};
    Win().Show(false);
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.text);
        PacketWriter w;
        // The 2 counts the top clans that follow, and -1 says that the own clan is not ranked, so
        // no own entry is sent.
        w.U8(215).U8(r.sort).U8(2).I32(-1);
        RankEntry(w, 11, r.value);
        RankEntry(w, 12, 1);
        Send(w); // the shown window rebuilds its list from the arrived one
        pf::ListView* list = Win().Get<pf::ListView>("R_ClanList");
        ASSERT_EQ(list->getItemCount(), 2u);
        auto* first = static_cast<UIClanRankLayout*>(list->getItem(0));
        EXPECT_EQ(first->m_pSortValue->getString(), r.text);
        EXPECT_TRUE(first->m_pRankMedal->isVisible()); // unranked own clan: the top clan is number 1
        EXPECT_EQ(Win().GetSelectedRankClan(), 11u);
    }

    // Sort 0 is loaded: the tab shows it from the cache and the same sort again asks nothing.
    Win().SetViewMode(4);
    Win().RankSort(0);
    EXPECT_TRUE(sent.TakeOpcode(200).empty());
    // Clan 12 is in the loaded list, so its row alone remains; an unranked own clan adds none.
    Win().FindOrReqClanRank(12);
    EXPECT_EQ(Win().Get<pf::ListView>("R_ClanList")->getItemCount(), 1u);
    EXPECT_EQ(Win().GetSelectedRankClan(), 12u);
    sent.Take();
    // Clan 99 is neither in the list nor known, so the server has to be asked for it.
    Win().FindOrReqClanRank(99);
    EXPECT_EQ(sent.TakeOpcode(195).size(), 1u);
    EXPECT_TRUE(Win().IsSearchPending());
}

TEST_F(ClanMainWindowTest, RankedOwnClanLeadsHighlightedAndSearchesShowTwoRows)
{
    OwnClan(2);
    Win().Show(false);
    sent.Take();
    Win().SetViewMode(4);
    ASSERT_EQ(sent.TakeOpcode(200).size(), 1u) << "a fresh opening loads sort 0";

    // The own clan is 7th; the top clans follow from 1.
    PacketWriter w;
    // The own clan's entry comes in front and is not part of the count: 2 is sent, but three
    // entries follow.
    w.U8(215).U8(0).U8(2).I32(7);
    RankEntry(w, kOwnClan, 300);
    RankEntry(w, 11, 1200);
    RankEntry(w, 12, 900);
    Send(w);
    // The answer must also take away the overlay that was shown while loading.
    EXPECT_EQ(town->GetLoadingPopup(), nullptr);
    ASSERT_EQ(RankRows(), 3u);
    EXPECT_TRUE(Highlighted(RankRow(0)));
    EXPECT_EQ(RankRow(0)->m_pRankNumber->getString(), "7.");
    EXPECT_EQ(RankRow(0)->m_pSortValue->getString(), "300");
    // The own row in front does not count for the ranks, so rows 1 and 2 are the clans ranked
    // first and second.
    for (std::size_t i : {1u, 2u})
    {
        EXPECT_FALSE(Highlighted(RankRow(i)));
        EXPECT_TRUE(RankRow(i)->m_pRankMedal->isVisible()) << "ranks 1 and 2 wear medals";
    }
    EXPECT_EQ(Win().GetSelectedRankClan(), kOwnClan);
    EXPECT_EQ(Label("ClanNameLabel"), "Own");

    // In the list: the own row and the found one with its rank.
    Win().FindOrReqClanRank(12);
    ASSERT_EQ(RankRows(), 2u);
    EXPECT_TRUE(Highlighted(RankRow(0)));
    EXPECT_EQ(RankRow(1)->m_uClanSeq, 12u);
    EXPECT_EQ(RankRow(1)->m_pSortValue->getString(), "900");
    EXPECT_EQ(Win().GetSelectedRankClan(), 12u);
    EXPECT_EQ(sent.TakeOpcode(195), (std::vector<Bytes>{{195, 12, 0, 0, 0}}))
        << "only the panel asks for the clan";
    EXPECT_TRUE(sent.TakeOpcode(200).empty());

    // Outside the list and not cached: asked for, under the overlay, until its information arrives.
    Win().FindOrReqClanRank(99);
    const std::vector<Bytes> asked = sent.TakeOpcode(195);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (Bytes{195, 99, 0, 0, 0}));
    EXPECT_TRUE(Win().IsSearchPending());
    EXPECT_NE(town->GetLoadingPopup(), nullptr);
    EXPECT_EQ(RankRows(), 2u) << "the list waits";
    // The clan's information is the answer that the search waits for. It ends the waiting and
    // rebuilds the list.
    SendInfo(99, "Far", ClanFigures());
    EXPECT_FALSE(Win().IsSearchPending());
    EXPECT_EQ(town->GetLoadingPopup(), nullptr);
    ASSERT_EQ(RankRows(), 2u);
    EXPECT_TRUE(Highlighted(RankRow(0)));
    EXPECT_FALSE(Highlighted(RankRow(1)));
    EXPECT_EQ(RankRow(1)->m_uClanSeq, 99u);
    // The clan is not in the ranking, so neither its rank nor its value is known and both show a
    // dash.
    EXPECT_EQ(RankRow(1)->m_pRankNumber->getString(), "-");
    EXPECT_EQ(RankRow(1)->m_pSortValue->getString(), "-");
    EXPECT_EQ(Label("ClanNameLabel"), "Far");
}

TEST_F(ClanMainWindowTest, ACachedClanIsSearchedWithoutAskingFor30Seconds)
{
    OwnClan(2);
    Win().Show(false);
    Win().SetViewMode(4);
    // An empty ranking without the own clan, so a row that appears later can come from the search
    // alone.
    Send(PacketWriter().U8(215).U8(0).U8(0).I32(-1));
    // The record alone is not enough: no search has stamped the clock yet, so the first one still
    // asks.
    SendInfo(99, "Far", ClanFigures());
    sent.Take();

    // The first search stamps the clock and asks; the next ones within 30 s use the record.
    Win().FindOrReqClanRank(99);
    EXPECT_EQ(sent.TakeOpcode(195).size(), 1u);
    // Answers the first search, so that the next one does not start while it is pending.
    SendInfo(99, "Far", ClanFigures());
    rig.AdvanceTime(29.0f, 1.0f);
    Win().FindOrReqClanRank(99);
    EXPECT_TRUE(sent.TakeOpcode(195).empty());
    EXPECT_FALSE(Win().IsSearchPending());
    ASSERT_EQ(RankRows(), 1u) << "unranked: no own row";
    EXPECT_EQ(RankRow(0)->m_uClanSeq, 99u);
    EXPECT_EQ(Win().GetSelectedRankClan(), 99u);

    // 29 + 2 = 31 seconds since the request. The search at 29 seconds was served from the record
    // and did not renew the stamp, or this one would not ask.
    rig.AdvanceTime(2.0f, 1.0f);
    Win().FindOrReqClanRank(99);
    EXPECT_EQ(sent.TakeOpcode(195).size(), 1u);
    EXPECT_TRUE(Win().IsSearchPending());
}

TEST_F(ClanMainWindowTest, AClanMetElsewhereIsSearchedAFifthOfASecondLater)
{
    OwnClan(2);
    sent.Take();
    // Opens the window on the ranking tab and leaves the search for clan 12 to run later, which
    // gives the ranking time to arrive.
    mediator->ShowClanInfo(12, std::string());
    EXPECT_TRUE(Win().IsDisplayed());
    EXPECT_EQ(Win().GetViewMode(), 4);
    EXPECT_EQ(sent.TakeOpcode(200).size(), 1u);

    // The ranking arrives before the search runs.
    PacketWriter w;
    w.U8(215).U8(0).U8(2).I32(-1);
    RankEntry(w, 11, 1200);
    RankEntry(w, 12, 900);
    Send(w);
    // 0.1 s is short of the fifth of a second, so the full list still stands with its first row
    // selected.
    rig.AdvanceTime(0.1f);
    EXPECT_EQ(RankRows(), 2u);
    EXPECT_EQ(Win().GetSelectedRankClan(), 11u);
    sent.Take();

    // 0.1 + 0.15 = 0.25 s, so the search has run. It finds clan 12 in the list and keeps its rank.
    rig.AdvanceTime(0.15f);
    ASSERT_EQ(RankRows(), 1u);
    EXPECT_EQ(RankRow(0)->m_uClanSeq, 12u);
    EXPECT_TRUE(RankRow(0)->m_pRankMedal->isVisible()) << "second place";
    EXPECT_EQ(Win().GetSelectedRankClan(), 12u);
    // Only the panel asks for the found clan's information.
    EXPECT_EQ(sent.TakeOpcode(195), (std::vector<Bytes>{{195, 12, 0, 0, 0}}));
}

// While the match wait is on screen, a press on one of the listed buttons must do nothing but
// shake it: no message, no popup, and the window stays open.
TEST_F(ClanMainWindowTest, WhileTheMatchWaitShowsEveryButtonOnlyShakesIt)
{
    OwnClan(1);
    Win().Show(false);
    Win().SetViewMode(3);
    Win().Get<pf::ListView>("M_MemberList")->setCurSelectedIndex(3); // member 42, whom a sub-master manages
    Display(Tag::UIClanMatchWait);
    // The country popup and the alert are closed first, because the loop requires both to be
    // hidden after every press.
    title->GetCountryPopup()->Hide();
    mediator->Hide(Tag::UIAlert);
    const char* const buttons[] = {"GoldPlusButton",          "ClanCoinPlusButton",    "BackButton",
                                   "EquipShopButton",         "ClanMarkChangeButton",  "ClanNameChangeButton",
                                   "ClanCountryChangeButton", "ClanIntroChangeButton", "ClanBreakUpButton",
                                   "CI_ClanLvUpButton",       "CI_UnlockEquipButton",  "CI_DonationButton",
                                   "M_JoinListButton",        "M_InviteButton",        "M_ManageButton",
                                   "R_SearchButton"};
    // The windows that must stay closed. The country popup belongs to the title scene and not to
    // the mediator, so it is checked apart.
    const Tag opened[] = {Tag::UIPopupPhoneSearch,    Tag::UIPopupClanNameEdit,     Tag::UIPopupClanDonation,
                          Tag::UIPopupClanUpgrade,    Tag::UIPopupClanJoinWaitList, Tag::UIPopupClanMarkEdit,
                          Tag::UIPopupClanMemberEdit, Tag::UIClanIntroEditBox,      Tag::UICashShop,
                          Tag::UIEquipShop,           Tag::UIClanEquipShop,         Tag::UIAlert};
    sent.Take();
    for (const char* name : buttons)
    {
        SCOPED_TRACE(name);
        Calls().clear();
        Press(name);
        // The whole record is compared, so one extra recorded call would fail the test.
        EXPECT_EQ(Calls(), (std::vector<std::string>{"MatchWait.Shake"}));
        EXPECT_TRUE(sent.Take().empty());
        EXPECT_TRUE(Win().IsDisplayed());
        for (Tag tag : opened)
            EXPECT_FALSE(mediator->IsDisplayed(tag)) << int(tag);
        EXPECT_FALSE(title->GetCountryPopup()->IsDisplayed());
    }

    // The tabs still switch.
    Press("RankTabButton");
    EXPECT_EQ(Win().GetViewMode(), 4);
    EXPECT_EQ(sent.TakeOpcode(200).size(), 1u);
    Press("ClanInfoTabButton");
    EXPECT_EQ(Win().GetViewMode(), 1);
}

// One country list serves two callers: the main window's own button and the clan information
// window. A choice made for the latter has to reach the spy window, the manager, the shown record
// and the server.
TEST_F(ClanMainWindowTest, TheCountryListForTheClanInformationWindowChangesTheShownClan)
{
    OwnClan(2);
    Win().Show(false); // the own clan becomes the shown record
    UIPopupSelectCountry* list = title->GetCountryPopup();
    ASSERT_NE(list, nullptr);
    list->Hide();

    // The main window's own country button: nothing under a message, else the list over the window.
    town->realMessageBox = true;
    town->SetMessageOn("busy", 17, true, false, false);
    Press("ClanCountryChangeButton");
    EXPECT_FALSE(list->IsDisplayed());
    town->realMessageBox = false;
    // The box is hidden by hand so that the same button can open the list on the second press.
    town->getChildByTag(TownScene::kTagMessageBox)->setVisible(false);
    Press("ClanCountryChangeButton");
    EXPECT_TRUE(list->IsDisplayed());
    EXPECT_EQ(list->GetCountry(), 4) << "the own clan's country is marked";
    // The distance of 100 keeps the list above the window's other layers.
    EXPECT_EQ(list->getLocalZOrder(), Win().getLocalZOrder() + 100);
    list->Hide();

    // The clan information window's list: a row, then the select button.
    const auto choose = [&](std::uint8_t country)
    {
        list->ShowSelectCountryPopup(UIPopupSelectCountry::CallerType::ClanInfo, 10100);
        ASSERT_TRUE(list->IsDisplayed());
        // Countries count from 1 and the rows from 0, so country 7 is row 6.
        list->Get<pf::ListView>("CountryListView")->setCurSelectedIndex(country - 1);
        auto* select = list->Get<pf::Widget>("SelectButton");
        select->sendTouchEvent(pf::Widget::TouchEventType::Began);
        select->sendTouchEvent(pf::Widget::TouchEventType::Ended);
        EXPECT_FALSE(list->IsDisplayed());
    };
    sent.Take();
    Calls().clear();
    choose(7);
    const pf::Rect2 flag = UtilGUI::GetFlagRect(7);
    // The information window gets the rectangle of the new flag once, and no other recorded call
    // is made.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ClanInfo.SetCountryRect(" + Str(int(flag.origin.x)) + "," +
                                                 Str(int(flag.origin.y)) + "," + Str(int(flag.size.width)) +
                                                 "," + Str(int(flag.size.height)) + ")"}));
    EXPECT_EQ(Clans().GetSelectedCountry(), 7);
    EXPECT_EQ(Clans().findGuildRecord(kOwnClan)->btCountry, 7);
    EXPECT_EQ(sent.TakeOpcode(198), (std::vector<Bytes>{{198, kOwnClan, 0, 0, 0, 7}}));

    // The same choice again changes nothing.
    Calls().clear();
    // Country 7 is already set, so neither the window nor the server hears of it.
    choose(7);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(sent.Take().empty());

    // With no clan shown the manager keeps the choice, but nothing is sent.
    Clans().SetCurrentGuild(nullptr);
    choose(8);
    EXPECT_EQ(Clans().GetSelectedCountry(), 8);
    EXPECT_TRUE(sent.Take().empty());
    // The choice without a clan leaves exactly one warning in the log.
    EXPECT_EQ(rig.Log().Lines(pf::LogPriority::Warn, "UIPopupSelectCountry").size(), 1u);
}
} // namespace

namespace
{
// ---- Routed events ----

TEST_F(ClanMainWindowTest, RoutedEventsReachTheWindow)
{
    OwnClan(2);
    auto* main = UI<UIClanMain_Renewal>(Tag::UIClanMain_Renewal);

    // 42: an uncached clan's panel asks for the clan.
    sent.Take();
    UIEvent::Notify(town, mediator, ClanUIEvent::UpdateClanPanel, {pf::Variant(std::uint32_t(123))});
    const std::vector<Bytes> asked = sent.TakeOpcode(195);
    ASSERT_EQ(asked.size(), 1u);
    // The byte after the opcode is the lowest of the clan number, and 123 fits into it.
    EXPECT_EQ(asked[0].at(1), 123);

    // 17: the busy flag follows the value.
    UIEvent::Notify(town, mediator, ClanUIEvent::ClanMatchRequestPending, {pf::Variant(true)});
    EXPECT_TRUE(main->IsTeamRequestPending());

    // 0: back from a clan match, the window opens on the information tab.
    Calls().clear();
    UIEvent::Notify(town, mediator, ClanUIEvent::ShowClanAfterMatch, {});
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIClanMain_Renewal));
    EXPECT_EQ(main->GetViewMode(), 1);
    // Coming back from a match also ends the waiting for a team request, set in the step before.
    EXPECT_FALSE(main->IsTeamRequestPending());

    // 4: an alert of text 40, then the window hides.
    Calls().clear();
    UIEvent::Notify(town, mediator, ClanUIEvent::ClanMainClosedWithAlert, {});
    EXPECT_TRUE(Saw("Alert(" + Text(40) + ")"));
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIClanMain_Renewal));
    // A hidden window is in mode 0, so the next opening on a tab counts as a change and fills it
    // again.
    EXPECT_EQ(main->GetViewMode(), 0);
}
} // namespace
