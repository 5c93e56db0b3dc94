// The clan information window, the clan-match team lobby and the clan creation wizard, reached as
// the player reaches them: the clan's record from the server's information message, then touches.
#include "ClanFixture.h"

#include "Events/EventMgr.h"
#include "Reference/ChattingFilterData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Clan/UIClanInfo.h"
#include "UI/Clan/UIClanIntroEditBox.h"
#include "UI/Clan/UIPopupClanCreateStep.h"
#include "UI/Clan/UIPopupClanDefaultMarkEdit.h"
#include "UI/Clan/UIPopupClanMatch.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Help/GuildInfoHelpPopupUI.h"
#include "UI/Lobby/UIPopupInputName.h"

#include "support/DatWriter.h"
#include "support/LoginResultWriter.h"
#include "support/SentMessages.h"

#include "pf/Prefs.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <algorithm>

#include <cstring>

namespace
{
using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;
using Touch = pf::Widget::TouchEventType;

// The parts of message 208 that tests vary; SendInfo writes the rest as constants. The order of
// the fields matters, because the case table fills them by position: {3, 3, 1, 5, 1, 2} is level
// 3, 3 wins, 1 loss, 5 kills, 1 death and 2 assists.
struct Figures
{
    std::uint8_t level = 3;
    std::uint32_t wins = 0, losses = 0, kills = 0, deaths = 0, assists = 0;
    bool blocked = false;
    std::string intro = "hello";
    // Mark 2 is a built-in one. The report test uses 25 for a custom mark.
    std::uint8_t mark = 2;
    // A foreign clan's message tells a player without a clan about the own requests.
    bool requested = false;
    // The window allows three requests, so 2 leaves one and 3 leaves none.
    std::uint8_t requestsSent = 0;
};

// Brings the window up as the game does and presses its widgets by name. Results are read from the
// labels, the popups in the town, the spies' call list and the messages collected in sent.
class ClanInfoWindowTest : public ClanFixture
{
public:
    static constexpr unsigned int kOtherClan = 9;

    ClanInfoWindowTest()
    {
        EXPECT_TRUE(sent.Open());
        // These preferences remember that the help has been shown, "GJ" for members and "GC" for
        // managers. They are reset before and after a test because they are stored outside the
        // window.
        pf::Prefs::Get().SetBool("GC", false);
        pf::Prefs::Get().SetBool("GJ", false);
    }
    ~ClanInfoWindowTest() override
    {
        pf::Prefs::Get().SetBool("GC", false);
        pf::Prefs::Get().SetBool("GJ", false);
    }

    UIClanInfo& Info() { return *UI<UIClanInfo>(Tag::UIClanInfo); }
    std::string Label(const char* name) { return Info().Get<pf::Label>(name)->getString(); }
    bool Shown(const char* name) { return Info().Get<pf::SceneNode>(name)->isVisible(); }
    // Hands the end of a touch straight to the widget, so the button needs no place on the screen.
    void Press(const char* name) { Info().Get<pf::Widget>(name)->sendTouchEvent(Touch::Ended); }
    AlertPopupUI* Alert()
    {
        // The popup is looked up anew on each call and the result is null while the town has none,
        // so tests check AlertOpen() before using it.
        return dynamic_cast<AlertPopupUI*>(town->getChildByTag(AlertPopupUI::kRegistTag));
    }
    // A closed popup can still be a child of the town; finding it is therefore not enough, and it
    // must also be flagged open and be visible.
    bool AlertOpen() { return Alert() && Alert()->isOpenedFlag() && Alert()->isVisible(); }
    GuildInfoHelpPopupUI* Help()
    {
        return dynamic_cast<GuildInfoHelpPopupUI*>(town->getChildByTag(GuildInfoHelpPopupUI::kRegistTag));
    }
    bool HelpOpen() { return Help() && Help()->isOpenedFlag() && Help()->isVisible(); }

    // The player's clan and grade as the server gives them.
    void Member(std::uint8_t grade)
    {
        // Message 210 carries the grade but no clan number, so the number is set by hand first.
        Common::GetMyClientData()->stGuild.uGuildNo = kOwnClan;
        Send(PacketWriter().U8(210).U8(grade));
    }

    // Message 208 of a clan; the own clan's carries the player's own member block.
    void SendInfo(std::uint32_t clan, const Figures& f)
    {
        // The fields must stand in the order in which the receiver reads them. The two kinds of
        // text take 37 and 257 bytes whatever their length, so everything after them keeps its
        // place.
        PacketWriter w;
        w.U8(208).U32(clan);
        w.U8(f.level)
            .FixedText(clan == kOwnClan ? "Own" : "Other", 37)
            .U8(4)
            .U8(f.mark)
            .FixedText(f.intro, 257);
        // The window is expected to show 1234 as experience, 56 as LP and 900 as the clan's money.
        w.U32(1234).U32(56).U32(f.wins).U32(f.losses).U32(f.kills).U32(f.deaths).U32(f.assists).U32(900);
        for (int i = 0; i < 9; ++i)
            w.U64(0);
        w.U8(f.blocked ? 1 : 0);
        w.FixedText("Boss", 37).U8(6);
        // The end of the message depends on the player's clan at the time of sending: the own clan
        // brings the member block, a player without a clan gets two bytes about requests, and a
        // member of another clan gets neither. Set the clan before calling this.
        const unsigned int own = Common::GetMyClientData()->stGuild.uGuildNo;
        if (own != 0 && clan == own)
        {
            // Totals: 6W 2L, 9/3/3; this period: 1W 1L, 4/0/2.
            w.U8(6).U32(0).U32(0).FixedText("Me", 37);
            for (std::uint32_t v : {6u, 2u, 9u, 3u, 3u, 1u, 1u, 4u, 0u, 2u})
                w.U32(v);
        }
        else if (own == 0)
            w.U8(f.requested ? 1 : 0).U8(f.requestsSent);
        Send(w);
        // A message shorter than its reader expects is reported to the error spy, so a wrong
        // layout fails here and not later as a strange label. The assertion leaves this helper
        // only; the calling test runs on.
        ASSERT_TRUE(Errors().errors.empty());
    }

    // The window opens on a clan once its record has arrived.
    void Open(std::uint32_t clan, const Figures& f = Figures())
    {
        // The record must exist before the window is told its clan, since the lookup below hands
        // that record over. The call list is cleared last, so a later Saw() finds what the test
        // itself caused.
        SendInfo(clan, f);
        Info().SetClanInfo(clan, nullptr);
        Info().onRecvGuildInfor(Clans().findGuildRecord(clan));
        ASSERT_TRUE(Info().IsDisplayed());
        Calls().clear();
    }

    // TakeOpcode returns the collected messages of one kind and removes them, so a second call
    // shows what was sent since.
    testsupport::SentMessages sent;
};

// ---- Information window ----

TEST_F(ClanInfoWindowTest, FiguresAndButtonsByClanGradeLevelAndJoinBlock)
{
    // The win rate is wins by games: 3 of 4 gives 75.00%, while no games gives a plain 0%. The
    // other ratio is kills plus assists by deaths, (5 + 2) / 1 = 7.00, and without deaths the
    // divisor is 1, so it is 7.00 again. Upgrade needs grade 1 or 2 and a level below 12, which
    // the pair 11 and 12 pins down.
    const struct
    {
        const char* what;
        bool own;
        std::uint8_t grade, level;
        bool blocked;
        Figures f;
        const char* wl;
        const char* kda;
        bool upgrade, join, wait, manage;
    } cases[] = {
        {"foreign, no games", false, 0, 3, false, {}, "0W 0L 0%", "0.00", false, true, false, false},
        {"foreign 3-1",
         false,
         0,
         3,
         false,
         {3, 3, 1, 5, 1, 2},
         "3W 1L 75.00%",
         "7.00",
         false,
         true,
         false,
         false},
        {"foreign, no deaths",
         false,
         0,
         3,
         false,
         {3, 0, 0, 5, 0, 2},
         "0W 0L 0%",
         "7.00",
         false,
         true,
         false,
         false},
        {"foreign, blocked", false, 0, 3, true, {}, "0W 0L 0%", "0.00", false, false, false, false},
        {"own sub-master at 11", true, 1, 11, false, {}, "0W 0L 0%", "0.00", true, false, true, true},
        {"own sub-master at 12", true, 1, 12, false, {}, "0W 0L 0%", "0.00", false, false, true, true},
        {"own master at 0", true, 2, 0, false, {}, "0W 0L 0%", "0.00", true, false, true, true},
        {"own member at 5", true, 0, 5, false, {}, "0W 0L 0%", "0.00", false, false, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Every case starts without a clan. A foreign case stays that way, so its message carries
        // the request bytes and the Join button may show.
        Common::GetMyClientData()->stGuild = MyGuildInfor{};
        if (c.own)
            Member(c.grade);
        // The level and the block come from their own columns and overwrite whatever the figures
        // hold.
        Figures f = c.f;
        f.level = c.level;
        f.blocked = c.blocked;
        Open(c.own ? kOwnClan : kOtherClan, f);
        EXPECT_EQ(Label("WLLabel"), c.wl);
        EXPECT_EQ(Label("KDALabel"), c.kda);
        EXPECT_EQ(Label("LPLabel"), "56LP");
        EXPECT_EQ(Label("ExpLabel"), "1234");
        EXPECT_EQ(Label("ClanMoneyLabel"), "900");
        EXPECT_EQ(Shown("Upgrade"), c.upgrade);
        EXPECT_EQ(Shown("JoinButton"), c.join);
        EXPECT_EQ(Shown("WaitButton"), c.wait);
        // The editing and inviting buttons belong to grades 1 and 2, so one column answers for all
        // of them.
        for (const char* name :
             {"MarkEditButton", "ClanNameEdit", "CountryEdit", "IntroduceEdit", "InviteButton"})
            EXPECT_EQ(Shown(name), c.manage) << name;
        // These show for every grade in the own clan, down to the plain member.
        for (const char* name : {"ClanMatchButton", "DonationButton", "BreakUpButton", "MemberInfoBack"})
            EXPECT_EQ(Shown(name), c.own) << name;
        Info().Hide();
    }
}

TEST_F(ClanInfoWindowTest, ClanNumberIsGroupedAndOwnFiguresComeFromTheMemberBlock)
{
    Member(0);
    Common::GetMyClientData()->iGuildMoney = 42;
    // The player is still in clan 5 here, so this first message goes out without a member block.
    // The clan changes afterwards, and the second message, sent by Open, then carries the block.
    SendInfo(1234567, Figures());
    Common::GetMyClientData()->stGuild.uGuildNo = 1234567;
    Open(1234567);
    // The digits are grouped in threes from the right.
    EXPECT_EQ(Label("PhoneLabel"), "1-234-567");
    // SendInfo writes "Own" for clan 5 alone, so this clan is called "Other" although it is now
    // the player's.
    EXPECT_EQ(Label("ClanNameLabel"), "Other");
    // From the totals in the member block: 6 of 8 games won is 75%, and (9 + 3) / 3 is 4.00. For
    // the period, 1 of 2 is 50%, and (4 + 2) without a death is divided by 1, which gives 6.00.
    EXPECT_EQ(Label("TotalWLLabel"), "6W 2L 75.00%");
    EXPECT_EQ(Label("CurWLLabel"), "1W 1L 50.00%");
    EXPECT_EQ(Label("TotalMyKDALabel"), "4.00");
    EXPECT_EQ(Label("CurMyKDALabel"), "6.00");
    // The player's own clan money is taken from the client data and not from the message.
    EXPECT_EQ(Label("MyClanMoneyLabel"), "42");
}

TEST_F(ClanInfoWindowTest, JoinRequestsCountDownToTheLastAndStopAtThree)
{
    // Two sent: the third is still offered, as 1 of 3, and its OK asks to join.
    Figures f;
    f.requestsSent = 2;
    Open(kOtherClan, f);
    EXPECT_EQ(Info().GetJoinRequestCount(), 2);
    Press("JoinButton");
    ASSERT_TRUE(AlertOpen());
    char expected[256];
    // The text takes the requests left and the limit: 3 - 2 = 1, so it reads 1 of 3.
    std::snprintf(expected, sizeof expected, Text(24).c_str(), 1, 3);
    EXPECT_EQ(Alert()->GetMessageLabel()->getString(), expected);
    Alert()->OKCallback(nullptr, Touch::Ended);
    const std::vector<Bytes> joins = sent.TakeOpcode(219);
    ASSERT_EQ(joins.size(), 1u);
    std::uint32_t clan = 0;
    // The clan number follows the opcode byte at an odd offset, so it is copied out and not read
    // through a cast pointer.
    std::memcpy(&clan, joins[0].data() + 1, 4);
    EXPECT_EQ(clan, kOtherClan);
    Info().Hide();

    // Three sent: the message box says so and nothing goes out.
    f.requestsSent = 3;
    Open(kOtherClan, f);
    // The press before holds the button for half a second; a full second lets that run out.
    rig.AdvanceTime(1.0f);
    Press("JoinButton");
    // Saw() compares the whole recorded call, so the numbers behind the text have to match as
    // well.
    EXPECT_TRUE(Saw("Town.SetMessageOn(" + Text(27) + ",24,0,0,1)"));
    EXPECT_TRUE(sent.TakeOpcode(219).empty());
    Info().Hide();

    // An open request at this clan wins over the count.
    f.requestsSent = 0;
    // The count is 0, which alone would allow a request; the open request has to be checked before
    // the count.
    f.requested = true;
    Open(kOtherClan, f);
    rig.AdvanceTime(1.0f);
    Press("JoinButton");
    EXPECT_TRUE(Saw("Town.SetMessageOn(" + Text(25) + ",24,0,0,1)"));
    EXPECT_TRUE(sent.TakeOpcode(219).empty());
}

TEST_F(ClanInfoWindowTest, JoinButtonIsHeldHalfASecond)
{
    Open(kOtherClan);
    auto* join = Info().Get<pf::Widget>("JoinButton");
    Press("JoinButton");
    EXPECT_FALSE(join->isEnabled());
    // At 0.4 seconds the hold still runs; another 0.2 passes the half second.
    rig.AdvanceTime(0.4f);
    EXPECT_FALSE(join->isEnabled());
    rig.AdvanceTime(0.2f);
    EXPECT_TRUE(join->isEnabled());
}

// The help lifts the Join button while its hold runs: after the help the button is enabled again
// and a tap on it asks to join once more.
TEST_F(ClanInfoWindowTest, JoinButtonLiftedByTheHelpDuringItsHoldTakesATapAfterIt)
{
    Open(kOtherClan);
    auto* join = Info().Get<pf::Button>("JoinButton");
    // Remembered because the help moves the button under itself and has to give it back to this
    // parent.
    pf::SceneNode* home = join->getParent();
    rig.Click(join);
    ASSERT_TRUE(AlertOpen());
    // The question is closed but the hold goes on, so the button is still disabled when the help
    // opens.
    Alert()->CancelCallback(nullptr, Touch::Ended);
    ASSERT_FALSE(AlertOpen());
    ASSERT_FALSE(join->isEnabled());
    rig.Click(Info().Get<pf::Button>("HelpButton"));
    ASSERT_TRUE(HelpOpen());
    EXPECT_EQ(join->getParent(), Help());
    // The hold runs out while the button hangs under the help. That must not be lost, nor may the
    // help bring the button back disabled just because it was disabled when lifted.
    rig.AdvanceTime(1.0f);
    Help()->backButtonCallback();
    ASSERT_FALSE(HelpOpen());
    EXPECT_EQ(join->getParent(), home);
    EXPECT_TRUE(join->isEnabled());
    rig.Click(join);
    EXPECT_TRUE(AlertOpen()) << "the tap asks to join";
}

TEST_F(ClanInfoWindowTest, BreakUpOrLeaveByGradeAndMembers)
{
    // A master whose clan has other members gets text 16 and sends nothing. Grades 1 and 0 are
    // asked with text 32, and OK sends message 190 with 2 as its second byte, to leave.
    const struct
    {
        std::uint8_t grade;
        int text;
        int sub; // 0: nothing sent on OK
    } cases[] = {{2, 16, 0}, {1, 32, 2}, {0, 32, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.grade));
        Member(c.grade);
        Open(kOwnClan);
        Press("BreakUpButton");
        ASSERT_TRUE(AlertOpen());
        EXPECT_EQ(Alert()->GetMessageLabel()->getString(), Text(c.text));
        // A plain alert and a question are answered through different callbacks, so the kind of
        // popup decides which one stands for the player's tap.
        if (Alert()->GetKind() == AlertPopupUI::KIND_ALERT)
            Alert()->AlertCallback(nullptr, Touch::Ended);
        else
            Alert()->OKCallback(nullptr, Touch::Ended);
        const std::vector<Bytes> out = sent.TakeOpcode(190);
        if (c.sub == 0)
            EXPECT_TRUE(out.empty());
        else
        {
            ASSERT_EQ(out.size(), 1u);
            EXPECT_EQ(out[0].at(1), c.sub);
        }
        Info().Hide();
    }
    // The last member of a master's clan breaks it up.
    Member(2);
    Open(kOwnClan);
    // The record is changed after the window opened, so the button has to look at the count when
    // it is pressed. With one member left the master gets text 17, and the second byte is 3.
    Clans().findGuildRecord(kOwnClan)->btMemberCount = 1;
    Press("BreakUpButton");
    ASSERT_TRUE(AlertOpen());
    EXPECT_EQ(Alert()->GetMessageLabel()->getString(), Text(17));
    Alert()->OKCallback(nullptr, Touch::Ended);
    const std::vector<Bytes> out = sent.TakeOpcode(190);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].at(1), 3);
}

TEST_F(ClanInfoWindowTest, InvitationSendsTheNumberAndShowsTheToast)
{
    Member(1);
    Open(kOwnClan);
    Press("InviteButton");
    auto* search = UI<UIPopupPhoneSearch>(Tag::UIPopupPhoneSearch);
    ASSERT_TRUE(search->IsDisplayed());
    // The search has to lie one step above the window, or the window would cover it.
    EXPECT_EQ(search->getLocalZOrder(), Info().getLocalZOrder() + 1);
    ASSERT_TRUE(search->GetSearchCallback());
    // Calls what the search would call with the number the player typed; the search itself is not
    // run.
    search->GetSearchCallback()(nullptr, 4321);
    const std::vector<Bytes> out = sent.TakeOpcode(191);
    ASSERT_EQ(out.size(), 1u);
    std::uint32_t user = 0;
    // The number stands directly behind the opcode byte.
    std::memcpy(&user, out[0].data() + 1, 4);
    EXPECT_EQ(user, 4321u);
    ASSERT_TRUE(AlertOpen());
    EXPECT_EQ(Alert()->GetKind(), AlertPopupUI::KIND_TOAST);
}

// ---- Help overlay ----

TEST_F(ClanInfoWindowTest, HelpShowsOnceToWhoeverJoinsAfterLogin)
{
    // Sends a whole login result, because the help depends on whether the player already had a
    // clan when logging in.
    const auto login = [this](std::uint32_t clan, std::uint8_t grade, std::uint8_t flag)
    {
        testsupport::LoginSnapshot s;
        s.clanId = clan;
        s.clanGrade = grade;
        s.clanFlag = flag;
        Send(testsupport::LoginResultWriter::Write(s).Bytes());
        // Restores the fixture's player number after the login message, so the steps that follow
        // run as the same player.
        Common::GetMyClientData()->uUserSeq = kMe;
    };
    // Logged in with a clan: the login stored "GJ", so the help never opens.
    login(kOwnClan, 0, 0);
    ASSERT_EQ(Common::GetMyClientData()->stGuild.uGuildNo, kOwnClan);
    Open(kOwnClan);
    EXPECT_FALSE(HelpOpen());
    Info().Hide();

    // Joined after a login without a clan: once, and "GJ" is stored for the next login.
    pf::Prefs::Get().SetBool("GJ", false);
    login(0, 0, 0);
    Member(0);
    Open(kOwnClan);
    EXPECT_TRUE(HelpOpen());
    EXPECT_TRUE(pf::Prefs::Get().GetBool("GJ", false));
    // The members' help must not use up the managers' one, which is due after a promotion.
    EXPECT_FALSE(pf::Prefs::Get().GetBool("GC", false));
    Info().Hide();
    EXPECT_FALSE(HelpOpen());
    // Opening again without a new login must not repeat the help.
    Open(kOwnClan);
    EXPECT_FALSE(HelpOpen());
    Info().Hide();
    // After another login "GJ" alone has to keep the help closed, although the player again joins
    // after logging in.
    login(0, 0, 0);
    Member(0);
    Open(kOwnClan);
    EXPECT_FALSE(HelpOpen());
    Info().Hide();

    // Promoted after that login: the managers' help once, then "GC" stored too.
    Member(1);
    Open(kOwnClan);
    EXPECT_TRUE(HelpOpen());
    EXPECT_TRUE(pf::Prefs::Get().GetBool("GC", false));
    Info().Hide();
    login(0, 0, 0);
    Member(1);
    Open(kOwnClan);
    EXPECT_FALSE(HelpOpen());
    Info().Hide();

    // A foreign clan never opens it.
    pf::Prefs::Get().SetBool("GC", false);
    // With both preferences cleared, nothing but the foreign clan can keep the help closed.
    pf::Prefs::Get().SetBool("GJ", false);
    login(0, 0, 0);
    Open(kOtherClan);
    EXPECT_FALSE(HelpOpen());
}

// ---- Introduction ----

class ClanInfoIntroTest : public ClanInfoWindowTest
{
public:
    // Runs after the base constructor, so the town and its rig exist. Grade 1 is used because it
    // may edit the introduction.
    ClanInfoIntroTest()
    {
        testsupport::DatWriter table;
        StChattingFilterData word{};
        word.m_nID = 0;
        std::strcpy(word.m_szWord, "badword");
        table.Add(word);
        const std::vector<std::uint8_t> bytes = table.Bytes();
        // Initialize reads the table from this file, so the file has to be written first.
        EXPECT_TRUE(rig.WriteFixture(CChattingFilterRef::kFileName, std::string(bytes.begin(), bytes.end())));
        EXPECT_TRUE(ReferenceManager::ChattingFilter.Initialize());
        Member(1);
        Open(kOwnClan);
    }
    // The word filter is global and would otherwise go on rejecting "badword" in later tests.
    ~ClanInfoIntroTest() override { ReferenceManager::ChattingFilter.Release(); }

    // The player types a text into the introduction input and presses OK.
    void Enter(const std::string& text)
    {
        // The window sets the callback when the edit button is pressed. Calling it with a text
        // then stands for typing that text and pressing OK.
        Press("IntroduceEdit");
        auto* input = UI<UIClanIntroEditBox>(Tag::UIClanIntroEditBox);
        ASSERT_TRUE(input->GetOKCallback());
        input->GetOKCallback()(text.c_str());
    }
    std::vector<std::string> SentIntros()
    {
        std::vector<std::string> texts;
        for (const Bytes& m : sent.TakeOpcode(197))
        {
            // One opcode byte, four more bytes and a text field of 257 give 262. The text starts
            // at offset 5 and ends at its zero byte.
            EXPECT_EQ(m.size(), 1u + 4u + 257u);
            texts.emplace_back(reinterpret_cast<const char*>(m.data() + 5));
        }
        return texts;
    }
    // Reads the clan's record, so a test can tell the stored text from the one on the label.
    std::string Stored() { return Clans().findGuildRecord(kOwnClan)->szIntroduce; }
};

TEST_F(ClanInfoIntroTest, OnlyQuotesAndBackslashesBecomeAnEmptyIntroduction)
{
    // The five characters are three quotes and two backslashes. All of them are dropped, and the
    // empty text still counts as a change from "hello".
    Enter("'\\''\\");
    EXPECT_EQ(SentIntros(), std::vector<std::string>{""});
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(Label("IntroduceLabel"), "");
    // The same text again changes nothing.
    Enter("\\'");
    // This too becomes an empty text, which equals the stored one, so no message goes out.
    EXPECT_TRUE(SentIntros().empty());
    // Just the quote goes; the rest of the text stays as typed.
    Enter("it's ok");
    EXPECT_EQ(SentIntros(), std::vector<std::string>{"its ok"});
}

TEST_F(ClanInfoIntroTest, AForbiddenTextShowsTheToastAndIsKept)
{
    // The whole text is refused and not merely the word, so record and label keep the "hello" from
    // the information message.
    Enter("a badword here");
    EXPECT_TRUE(SentIntros().empty());
    EXPECT_EQ(Stored(), "hello");
    EXPECT_EQ(Label("IntroduceLabel"), "hello");
    ASSERT_TRUE(AlertOpen());
    EXPECT_EQ(Alert()->GetKind(), AlertPopupUI::KIND_TOAST);
}

TEST_F(ClanInfoIntroTest, ALongIntroductionIsCutBeforeACharacterItWouldSplit)
{
    // 255 bytes, then a three-byte character across byte 256.
    const std::string text = std::string(255, 'a') + "\xE2\x82\xAC" + "tail";
    // The field of 257 bytes holds 256 and a zero. The character would fill bytes 256 to 258, so a
    // plain cut at 256 would leave its first byte alone; the cut has to fall back to 255, and
    // "tail" is lost with it.
    Enter(text);
    const std::vector<std::string> out = SentIntros();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], std::string(255, 'a'));
    EXPECT_EQ(Stored(), std::string(255, 'a'));
}

// ---- Clan events of the window ----

TEST_F(ClanInfoWindowTest, DonationAndUpgradeEventsFloatTheirAmounts)
{
    Member(0);
    Open(kOwnClan);
    // A floating amount is a child of the label it rises from, so counting children counts the
    // amounts in flight.
    const auto floats = [this](const char* name) { return Info().Get<pf::Label>(name)->getChildrenCount(); };
    // A donation floats on three labels: the clan's money, the player's own and the donation's.
    UIEvent::Notify(town, mediator, ClanUIEvent::ClanDonationMade, {pf::Variant(std::int32_t{30})});
    EXPECT_EQ(floats("ClanMoneyLabel"), 1u);
    EXPECT_EQ(floats("MyClanMoneyLabel"), 1u);
    EXPECT_EQ(floats("DonationLabel"), 1u);
    UIEvent::Notify(town, mediator, ClanUIEvent::ClanUpgradeSpent, {pf::Variant(std::int32_t{500})});
    // The donation is still rising here, so the upgrade makes it two, and the newer amount is the
    // last child.
    EXPECT_EQ(floats("ClanMoneyLabel"), 2u);
    const auto* amount =
        dynamic_cast<pf::Label*>(Info().Get<pf::Label>("ClanMoneyLabel")->getChildren().back());
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getString(), "- 500");
    // They rise for a second and go.
    rig.AdvanceTime(1.2f);
    EXPECT_EQ(floats("ClanMoneyLabel"), 0u);
    EXPECT_EQ(floats("DonationLabel"), 0u);

    UIEvent::Notify(town, mediator, ClanUIEvent::ClanIntroduceChanged,
                    {pf::Variant(std::string("new words"))});
    EXPECT_EQ(Label("IntroduceLabel"), "new words");
}

TEST_F(ClanInfoWindowTest, OnlyTheShownClansMarkReplacesTheMark)
{
    // A mark kept in the preferences by an earlier run could show up here, so both clans' entries
    // are removed before and after.
    for (const char* key : {"GM9", "GV9", "GM12", "GV12"})
        pf::Prefs::Get().Remove(key);
    Open(kOtherClan);
    auto* mark = Info().Get<pf::ImageNode>("MarkSprite");
    pf::Texture* before = mark->getTexture();
    // Builds message 203 with an image of 4096 equal bytes. The fill differs between the two
    // clans, so their images differ too.
    const auto markImage = [](std::uint32_t clan, std::uint8_t fill)
    {
        PacketWriter w;
        w.U8(203).U32(clan).U8(25).U32(4096).Raw(std::vector<std::uint8_t>(4096, fill));
        return w;
    };
    // Another clan's mark, met in the town, leaves the window alone.
    Send(markImage(12, 1));
    // Clan 12's image must really have arrived, or the unchanged mark below would prove nothing.
    ASSERT_NE(Clans().GetGuildMark(12), nullptr);
    EXPECT_EQ(mark->getTexture(), before);
    Send(markImage(kOtherClan, 2));
    ASSERT_NE(Clans().GetGuildMark(kOtherClan), nullptr);
    // The window has to show the manager's own texture object, so comparing the pointers is
    // enough.
    EXPECT_EQ(mark->getTexture(), Clans().GetGuildMark(kOtherClan));
    for (const char* key : {"GM9", "GV9", "GM12", "GV12"})
        pf::Prefs::Get().Remove(key);
}

TEST_F(ClanInfoWindowTest, ReportingACustomMarkShowsTheDefaultMarkAndTellsTheServer)
{
    // The report is remembered in the preferences, so a leftover entry would suppress the one
    // tested here.
    pf::Prefs::Get().Remove(GuildMgr::GetReportedGuildIDforCache(kOtherClan));
    // A second image of the clan outside the window, which has to change along with it. It has no
    // parent, so the reference keeps it alive.
    pf::Ref<pf::ImageNode> elsewhere(pf::ImageNode::create());
    mediator->ClanInfoMarkNode(elsewhere.get());
    // A built-in mark is not reported.
    Open(kOtherClan);
    // The window was opened with mark 2 from the default figures.
    Info().callbackReport(nullptr, Touch::Ended);
    EXPECT_FALSE(AlertOpen());

    Figures f;
    f.mark = 25;
    Open(kOtherClan, f);
    // Drops what opening the window sent, so the report is looked for among later messages.
    sent.Take();
    Info().callbackReport(nullptr, Touch::Ended);
    ASSERT_TRUE(AlertOpen());
    EXPECT_EQ(Alert()->GetMessageLabel()->getString(), Text(20001));
    Alert()->AlertCallback(nullptr, Touch::Ended);
    // Both images must fall back to the rectangle of default mark 1; comparing its origin tells it
    // from the other marks.
    const pf::Rect2 first = getDefaultGuildMarkImageRect(1);
    for (pf::ImageNode* image : {elsewhere.get(), Info().Get<pf::ImageNode>("MarkSprite")})
    {
        EXPECT_EQ(image->getTextureRect().origin.x, first.origin.x);
        EXPECT_EQ(image->getTextureRect().origin.y, first.origin.y);
    }
    const std::vector<Bytes> out = sent.TakeOpcode(3);
    ASSERT_EQ(out.size(), 1u);
    // From now on the clan counts as having a bad mark, and that is what stops the second report.
    EXPECT_TRUE(GuildMgr::IsBadMarkClan(kOtherClan));
    // Once per clan.
    town->CloseLoadingPopup();
    Info().callbackReport(nullptr, Touch::Ended);
    EXPECT_FALSE(AlertOpen());
    pf::Prefs::Get().Remove(GuildMgr::GetReportedGuildIDforCache(kOtherClan));
    // Takes the image back from the mediator before the reference lets it go, so no dead pointer
    // stays there.
    mediator->ClanInfoMarkNode(nullptr);
}

TEST_F(ClanInfoWindowTest, ClanMatchButtonOpensTheLobbyAndHidingClosesIt)
{
    Member(0);
    Open(kOwnClan);
    Press("ClanMatchButton");
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIPopupClanMatch));
    // Closing the window has to take the lobby with it, though the button belongs to the window
    // alone.
    Press("BackButton");
    EXPECT_FALSE(Info().IsDisplayed());
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIPopupClanMatch));
}

// ---- Team lobby ----

class ClanMatchLobbyTest : public ClanInfoWindowTest
{
public:
    // Puts the player into a clan of seven members and shows the lobby. Members are needed because
    // a team holds user numbers, and the lobby finds the names in the clan's record.
    ClanMatchLobbyTest()
    {
        JoinOwnClan();
        // JoinOwnClan has just added this record, so the lookup finds it.
        GuildRecord* own = Clans().findGuildRecord(kOwnClan);
        for (std::uint32_t user : {kMe, 41u, 42u, 43u, 44u, 45u, 46u})
        {
            auto* m = new GuildMemberRecord();
            m->uUserSeq = user;
            m->strNickname = "U" + std::to_string(user);
            m->btCountry = 3;
            // The member is handed over to the clan's record and is not deleted here.
            Clans().addGuildMemberRecord(own, m);
        }
        mediator->Show(Tag::UIPopupClanMatch, true);
        // Showing the lobby asks for the teams at once; that request is dropped so tests start
        // with nothing sent.
        sent.Take();
    }
    UIPopupClanMatch& Lobby() { return *UI<UIPopupClanMatch>(Tag::UIPopupClanMatch); }
    pf::ListView& List() { return *Lobby().Get<pf::ListView>("ListView"); }
    // A panel is tagged with its team's number, and a placeholder with 1000 plus its position, so
    // the tags show the order of the list.
    std::vector<int> Tags()
    {
        std::vector<int> tags;
        for (pf::SceneNode* item : List().getItems())
            tags.push_back(item->getTag());
        return tags;
    }
    // A team as the clan manager knows it.
    GuildMatchTeam* Team(std::uint8_t number, std::initializer_list<std::uint32_t> slots)
    {
        GuildMatchTeam team;
        team.btTeam = number;
        int i = 0;
        for (std::uint32_t user : slots)
            team.uMember[i++] = user;
        team.uLeader = team.uMember[0];
        Clans().GetGuildMatchTeams().push_back(team);
        return &Clans().GetGuildMatchTeams().back();
    }
    // Team 0 means in no team, and slot 0 is the leader's.
    void Seat(std::uint8_t team, std::uint8_t slot)
    {
        Common::GetMyClientData()->stGuild.btMatchTeam = team;
        Common::GetMyClientData()->stGuild.btMatchSlot = slot;
    }
    // The answers arrived: the feeder clears the busy flag.
    void Ready()
    {
        // Without this a press in the lobby is ignored, because showing it or sending a request
        // leaves it waiting.
        Lobby().SetTeamRequestPending(false);
        Lobby().SetTeamSlotTouchable(true);
    }
    void PressLobby(const char* name) { Lobby().Get<pf::Widget>(name)->sendTouchEvent(Touch::Ended); }
};

TEST_F(ClanMatchLobbyTest, ShowingAsksForTheTeamsAndLaysOutThreePlaceholders)
{
    // The constructor has already shown the lobby, so it is hidden first to watch a fresh opening.
    mediator->Hide(Tag::UIPopupClanMatch);
    sent.Take();
    mediator->Show(Tag::UIPopupClanMatch, true);
    EXPECT_EQ(Tags(), (std::vector<int>{1000, 1001, 1002}));
    EXPECT_EQ(sent.TakeOpcode(201).size(), 1u);
    // The lobby counts as busy and its slots take no touch until the answer is in.
    EXPECT_TRUE(Lobby().IsTeamRequestPending());
    EXPECT_FALSE(Lobby().IsTeamSlotTouchable());
}

TEST_F(ClanMatchLobbyTest, TeamsFillThePlaceholdersAndRemovalTurnsThemBack)
{
    Lobby().addTeam(Team(4, {41}));
    Lobby().addTeam(Team(5, {42}));
    Lobby().addTeam(Team(6, {43}));
    EXPECT_EQ(Tags(), (std::vector<int>{4, 5, 6}));
    Lobby().addTeam(Team(7, {44}));
    EXPECT_EQ(Tags(), (std::vector<int>{4, 5, 6, 7}));
    // Placeholders do not count: with 7, 8 and 1002 in the list, the count below is 2.
    EXPECT_EQ(Lobby().GetPanelCount(), 4);

    // One of four goes with its panel.
    Lobby().removeTeam(5);
    // Three rows are the least the list keeps. With four, the row itself goes.
    EXPECT_EQ(Tags(), (std::vector<int>{4, 6, 7}));
    // One of three turns back into the last placeholder.
    Lobby().removeTeam(4);
    // Now the row may not disappear, so the others move up and the freed one becomes the
    // placeholder of the third position, 1002.
    EXPECT_EQ(Tags(), (std::vector<int>{6, 7, 1002}));
    Lobby().removeTeam(6);
    EXPECT_EQ(Tags(), (std::vector<int>{7, 1001, 1002}));
    // The next team takes the first placeholder.
    Lobby().addTeam(Team(8, {45}));
    EXPECT_EQ(Tags(), (std::vector<int>{7, 8, 1002}));
    // A team without a panel changes nothing.
    Lobby().removeTeam(99);
    EXPECT_EQ(Tags(), (std::vector<int>{7, 8, 1002}));
    EXPECT_EQ(Lobby().GetPanelCount(), 2);
}

TEST_F(ClanMatchLobbyTest, LeadersOwnEmptySlotsAreClosedOthersOpen)
{
    // The seat has to be set before the panel is made, since it decides whether the empty slots
    // are closed.
    Seat(1, 0);
    // Slot 1 is left empty in the middle, and slots 3 and 4 are empty because the list ends.
    Lobby().addTeam(Team(1, {kMe, 0, 42}));
    Lobby().addTeam(Team(2, {43}));
    pf::Panel* mine = Lobby().FindPanel(1);
    pf::Panel* other = Lobby().FindPanel(2);
    ASSERT_TRUE(mine && other);
    for (int slot : {1, 3, 4})
    {
        EXPECT_FALSE(UIPopupClanMatch::SlotButton(mine, slot)->isEnabled()) << slot;
        EXPECT_TRUE(UIPopupClanMatch::SlotButton(mine, slot)->isVisible()) << slot;
    }
    // A taken slot hides its button and shows the member's name in the label with tag 6.
    EXPECT_FALSE(UIPopupClanMatch::SlotButton(mine, 2)->isVisible());
    auto* name = dynamic_cast<pf::Label*>(UIPopupClanMatch::Slot(mine, 2)->getChildByTag(6));
    EXPECT_EQ(name->getString(), "U42");
    for (int slot : {1, 2, 3, 4})
        EXPECT_TRUE(UIPopupClanMatch::SlotButton(other, slot)->isEnabled()) << slot;

    // A slot of another team sends a move, once ready and not busy.
    Ready();
    UIPopupClanMatch::SlotButton(other, 3)->sendTouchEvent(Touch::Ended);
    std::vector<Bytes> out = sent.TakeOpcode(202);
    ASSERT_EQ(out.size(), 1u);
    // The request is 202, then 3 for a move, then team 2 and slot 3.
    EXPECT_EQ(out[0], (Bytes{202, 3, 2, 3}));
    UIPopupClanMatch::SlotButton(other, 4)->sendTouchEvent(Touch::Ended);
    // The first move has not been answered yet, so the second press is dropped.
    EXPECT_TRUE(sent.TakeOpcode(202).empty());

    // Matching closes every empty slot of that team.
    Lobby().teamMatchState(2, true);
    EXPECT_FALSE(UIPopupClanMatch::SlotButton(other, 1)->isEnabled());
    Lobby().teamMatchState(2, false);
    EXPECT_TRUE(UIPopupClanMatch::SlotButton(other, 1)->isEnabled());
    // The leader's empty slots are closed to touch, yet they are still found as empty; slot 1 is
    // the first of them.
    EXPECT_EQ(Lobby().getEmptySlotButton(1), UIPopupClanMatch::SlotButton(mine, 1));
}

TEST_F(ClanMatchLobbyTest, StartByTheNumberOfMembers)
{
    const struct
    {
        const char* what;
        std::initializer_list<std::uint32_t> slots;
        bool confirm;
        bool sentAtOnce;
    } cases[] = {
        {"two members", {kMe, 41}, false, false},
        {"leader and two", {kMe, 41, 42}, true, false},
        {"full team", {kMe, 41, 42, 43, 44}, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clears the manager's teams before a case; the panels are cleared at its end, so team 1
        // can be made anew.
        Clans().removeAllGuildMatchTeam();
        Seat(1, 0);
        Lobby().addTeam(Team(1, c.slots));
        Ready();
        PressLobby("StartButton");
        EXPECT_EQ(AlertOpen(), c.confirm);
        if (c.confirm)
        {
            EXPECT_EQ(Alert()->GetMessageLabel()->getString(), Text(221));
            // Nothing may go out before the player has agreed.
            EXPECT_TRUE(sent.TakeOpcode(202).empty());
            Alert()->OKCallback(nullptr, Touch::Ended);
        }
        const std::vector<Bytes> out = sent.TakeOpcode(202);
        if (c.confirm || c.sentAtOnce)
        {
            ASSERT_EQ(out.size(), 1u);
            EXPECT_EQ(out[0], (Bytes{202, 4}));
            // The lobby is busy again after sending, so a second press would not start twice.
            EXPECT_TRUE(Lobby().IsTeamRequestPending());
        }
        else
            EXPECT_TRUE(out.empty());
        Lobby().removeAllTeam();
    }
}

TEST_F(ClanMatchLobbyTest, FunctionButtonsByTheSeatAndTheTeamsSize)
{
    const struct
    {
        const char* what;
        std::uint8_t team, slot;
        std::initializer_list<std::uint32_t> slots;
        bool create, start, startEnabled;
    } cases[] = {
        {"in no team", 0, 0, {41}, true, false, false},
        {"member, not leader", 1, 1, {41, kMe}, true, false, false},
        {"leader alone", 1, 0, {kMe}, false, true, false},
        {"leader and one", 1, 0, {kMe, 0, 41}, false, true, false},
        {"leader and two", 1, 0, {kMe, 41, 0, 42}, false, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The team and the seat are set while the lobby is hidden, so showing it has to work out
        // the buttons from what the manager already holds.
        mediator->Hide(Tag::UIPopupClanMatch);
        Team(1, c.slots);
        Seat(c.team, c.slot);
        mediator->Show(Tag::UIPopupClanMatch, true);
        EXPECT_EQ(Lobby().Get<pf::Widget>("CreateButton")->isVisible(), c.create);
        EXPECT_EQ(Lobby().Get<pf::Widget>("StartButton")->isVisible(), c.start);
        EXPECT_EQ(Lobby().Get<pf::Widget>("StartButton")->isEnabled(), c.startEnabled);
    }
}

TEST_F(ClanMatchLobbyTest, MembersMoveBetweenSlotsAndTheCountersShow)
{
    Lobby().addTeam(Team(1, {41, 42}));
    Lobby().addTeam(Team(2, {43}));
    GuildRecord* own = Clans().findGuildRecord(kOwnClan);
    // Taken after both teams were added, so neither pointer is disturbed by a growing list.
    GuildMatchTeam* first = Clans().findGuildMatchTeamByIdx(1);
    GuildMatchTeam* second = Clans().findGuildMatchTeamByIdx(2);
    // The manager moves member 42 from team 1 slot 1 to team 2 slot 3, then tells the lobby.
    first->uMember[1] = 0;
    second->uMember[3] = 42;
    // The arguments are the old team and slot, the new team and slot, and the member.
    Lobby().teamMove(1, 1, 2, 3, Clans().findGuildMemberRecord(own, 42));
    EXPECT_TRUE(UIPopupClanMatch::SlotButton(Lobby().FindPanel(1), 1)->isVisible());
    EXPECT_FALSE(UIPopupClanMatch::SlotButton(Lobby().FindPanel(2), 3)->isVisible());
    // The label is kept for the checks below, since leaving hides it and does not remove it.
    auto* name = dynamic_cast<pf::Label*>(UIPopupClanMatch::Slot(Lobby().FindPanel(2), 3)->getChildByTag(6));
    EXPECT_EQ(name->getString(), "U42");
    EXPECT_TRUE(name->isVisible());
    second->uMember[3] = 0;
    // The slot is cleared by team and position, so it works without a member.
    Lobby().teamOut(2, 3, nullptr);
    EXPECT_FALSE(name->isVisible());
    second->uMember[2] = 44;
    Lobby().teamIn(2, 2, Clans().findGuildMemberRecord(own, 44));
    EXPECT_FALSE(UIPopupClanMatch::SlotButton(Lobby().FindPanel(2), 2)->isVisible());
    // Without a team number all teams are searched in order. Team 1 has 41 in slot 0, so its slot
    // 1 comes first.
    EXPECT_EQ(Lobby().getEmptySlotButton(), UIPopupClanMatch::SlotButton(Lobby().FindPanel(1), 1));

    Lobby().setMatchUserCount(12);
    Lobby().setMatchingUserCount(3);
    EXPECT_EQ(Lobby().Get<pf::Label>("MatchNumLabel")->getString(), "12");
    EXPECT_EQ(Lobby().Get<pf::Label>("WaitNumLabel")->getString(), "3");
}

TEST_F(ClanMatchLobbyTest, CloseDoesNothingWhileBusyThenLeavesOrHides)
{
    // Straight after showing the popup waits for its teams.
    PressLobby("CloseButton");
    EXPECT_TRUE(sent.TakeOpcode(202).empty());
    EXPECT_TRUE(Lobby().IsDisplayed());
    // Creating is blocked by the same waiting state as closing.
    PressLobby("CreateButton");
    EXPECT_TRUE(sent.TakeOpcode(202).empty());

    // In a team: only the leave request.
    Seat(2, 1);
    Lobby().addTeam(Team(2, {41, kMe}));
    Ready();
    PressLobby("CloseButton");
    // The popup stays open after the leave request and goes back to waiting for the answer.
    EXPECT_EQ(sent.TakeOpcode(202), (std::vector<Bytes>{{202, 2}}));
    EXPECT_TRUE(Lobby().IsDisplayed());
    EXPECT_TRUE(Lobby().IsTeamRequestPending());

    // Outside a team: the request and the popup hides, forgetting every team.
    Seat(0, 0);
    // The leave request above made the lobby busy, so it is freed again before the second press.
    Ready();
    PressLobby("CloseButton");
    EXPECT_EQ(sent.TakeOpcode(202), (std::vector<Bytes>{{202, 2}}));
    EXPECT_FALSE(Lobby().IsDisplayed());
    EXPECT_TRUE(Clans().GetGuildMatchTeams().empty());
    // Hiding empties the list completely, placeholders included.
    EXPECT_TRUE(Tags().empty());
}

TEST_F(ClanMatchLobbyTest, EnemyCancelAndNoRewardQuestionComeThroughTheClanEvents)
{
    // The event goes through the town, so this also covers its way from the manager to the popup.
    UIEvent::Notify(town, mediator, ClanUIEvent::ClanMatchCancelledByEnemy, {});
    ASSERT_TRUE(AlertOpen());
    EXPECT_EQ(Alert()->GetMessageLabel()->getString(), Text(228));
    Alert()->AlertCallback(nullptr, Touch::Ended);

    for (const bool accept : {true, false})
    {
        UIEvent::Notify(town, mediator, ClanUIEvent::AskClanMatchWithoutReward,
                        {pf::Variant(std::uint8_t{7})});
        ASSERT_TRUE(AlertOpen());
        EXPECT_EQ(Alert()->GetMessageLabel()->getString(), Text(227));
        if (accept)
            Alert()->OKCallback(nullptr, Touch::Ended);
        else
            Alert()->CancelCallback(nullptr, Touch::Ended);
        // The 7 from the event has to come back as the last byte, behind 1 for yes or 0 for no. A
        // refusal is sent as well and not just dropped.
        EXPECT_EQ(sent.TakeOpcode(202), (std::vector<Bytes>{{202, 12, std::uint8_t(accept ? 1 : 0), 7}}));
    }
}

// ---- Creation wizard ----

class ClanCreateWizardTest : public ClanInfoWindowTest
{
public:
    UIPopupClanCreateStep& Wizard() { return *UI<UIPopupClanCreateStep>(Tag::UIPopupClanCreateStep); }
    std::string Title()
    {
        return Wizard().Get<pf::Label>(UIPopupClanCreateStep::KEY_TITLE_LABEL)->getString();
    }
    UIPopupClanDefaultMarkEdit& Marks()
    {
        return *UI<UIPopupClanDefaultMarkEdit>(Tag::UIPopupClanDefaultMarkEdit);
    }
    UIPopupInputName& NameInput() { return *UI<UIPopupInputName>(Tag::UIPopupInputName); }
    // Walks to the confirm box: mark 6, country 11, name "Wolves".
    void ToConfirm()
    {
        mediator->Show(Tag::UIPopupClanCreateStep, true);
        // The order is that of the steps; each choice moves the wizard on, and the name leads to
        // the confirm box.
        Wizard().onSelectMark(6);
        Wizard().onSelectCountry(11);
        Wizard().onSelectName("Wolves");
        ASSERT_EQ(Wizard().GetStep(), UIPopupClanCreateStep::STEP_CONFIRM);
        ASSERT_TRUE(AlertOpen());
    }
};

TEST_F(ClanCreateWizardTest, TitleCountsTheStepsAndBackOutOfTheMarksCloses)
{
    mediator->Show(Tag::UIPopupClanCreateStep, true);
    EXPECT_EQ(Title(), Text(134) + " (1/4)");
    EXPECT_TRUE(Marks().IsDisplayed());
    // There is no step before the marks, so going back closes the wizard.
    Wizard().onPrev();
    EXPECT_FALSE(Wizard().IsDisplayed());
}

TEST_F(ClanCreateWizardTest, CancellingTheConfirmReturnsToTheNameInput)
{
    ToConfirm();
    EXPECT_EQ(Title(), Text(134) + " (4/4)");
    EXPECT_EQ(Clans().GetSelectedCountry(), 11);
    // Hidden by hand, so that finding it shown below proves that cancelling brought it back.
    NameInput().Hide();
    Alert()->CancelCallback(nullptr, Touch::Ended);
    EXPECT_EQ(Wizard().GetStep(), UIPopupClanCreateStep::STEP_NAME);
    EXPECT_EQ(Title(), Text(134) + " (3/4)");
    EXPECT_TRUE(NameInput().IsDisplayed());
    // Cancelling must not ask the server for a clan.
    EXPECT_TRUE(sent.TakeOpcode(189).empty());
}

TEST_F(ClanCreateWizardTest, ThePriceFollowsTheCreationDiscount)
{
    for (const bool open : {true, false})
    {
        SCOPED_TRACE(open);
        EventInfor event;
        event.iEvent = 24;
        // The open event runs from 0 to 2 to the power of 40, which includes the present; the
        // closed one ended at -1, before any real time. The price is 1000 during the event and
        // 5000 outside it.
        event.llStartTime = open ? 0 : -2;
        event.llEndTime = open ? std::int64_t(1) << 40 : -1;
        EventMgr::getInstance()->SetEventInfor(event);
        ToConfirm();
        EXPECT_EQ(Alert()->GetMessageLabel()->getString(), Text(135));
        EXPECT_EQ(Alert()->GetAmountLabel()->getString(), open ? "1000" : "5000");
        Alert()->CancelCallback(nullptr, Touch::Ended);
        // The cancelled wizard is back at the name step, so both windows are closed before the
        // next round starts from the marks.
        Wizard().Hide();
        NameInput().Hide();
    }
}

TEST_F(ClanCreateWizardTest, OKAsksForTheClanAndCloses)
{
    ToConfirm();
    Alert()->OKCallback(nullptr, Touch::Ended);
    const std::vector<Bytes> out = sent.TakeOpcode(189);
    ASSERT_EQ(out.size(), 1u);
    // The opcode, a name field of 37 bytes, an introduction of 257 and two single bytes make 297.
    // The name therefore starts at 1, the introduction at 38, the mark is at 295 and the country
    // at 296.
    ASSERT_EQ(out[0].size(), 1u + 37u + 257u + 2u);
    EXPECT_STREQ(reinterpret_cast<const char*>(out[0].data() + 1), "Wolves");
    EXPECT_EQ(out[0][1 + 37], 0); // no introduction
    EXPECT_EQ(out[0][1 + 37 + 257], 6);
    EXPECT_EQ(out[0][1 + 37 + 257 + 1], 11);
    EXPECT_FALSE(Wizard().IsDisplayed());
}

// The help numbers what shows when it opens: a hidden button gets neither marker nor text, and
// the others count on without a gap.
TEST_F(ClanInfoWindowTest, HelpNumbersOnlyTheButtonsThatShow)
{
    // Member() is not called, so the player is not put into a clan here and the test opens the
    // help itself.
    Open(kOwnClan);
    GuildInfoHelpPopupUI* help = Help();
    ASSERT_NE(help, nullptr);
    ASSERT_EQ(help->GetTargets().size(), 8u);
    // Both arrays follow the order of the help's targets, so index i means the same button in all
    // lists.
    const char* const names[] = {"MemberInfo", "WeaponButton",   "JoinButton",      "BreakUpButton",
                                 "WaitButton", "DonationButton", "ClanMatchButton", "InviteButton"};
    const int texts[] = {30070, 30071, 30072, 30075, 30077, 30074, 30073, 30076};
    struct Case
    {
        std::vector<std::string> hidden;
        std::vector<int> numbers; // per target, 0 for none
    };
    // The numbers run on over the gaps: with the first, fifth and eighth button hidden, the
    // remaining five get 1 to 5. The last case repeats the first, so numbers left over from the
    // case between would show.
    const Case cases[] = {
        {{"JoinButton"}, {1, 2, 0, 3, 4, 5, 6, 7}},
        {{}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {{"MemberInfo", "WaitButton", "InviteButton"}, {0, 1, 2, 3, 0, 4, 5, 0}},
        {{"JoinButton"}, {1, 2, 0, 3, 4, 5, 6, 7}}, // unchanged again: the same numbers
    };
    // The first text stands 80 below the top edge and the following ones 40 lower each, so number
    // 3 is at top - 80.
    const float top = pf::Stage::Get().getVisibleSize().height - 80.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.hidden.size());
        // Visibility is set by hand here, whatever the player's clan and grade would show.
        for (const char* name : names)
            Info().Get<pf::SceneNode>(name)->setVisible(std::find(c.hidden.begin(), c.hidden.end(), name) ==
                                                        c.hidden.end());
        std::vector<pf::SceneNode*> parents;
        std::vector<bool> touch;
        for (const char* name : names)
        {
            // Parent and touch state are noted before opening, because the help changes the parent
            // and has to restore both.
            parents.push_back(Info().Get<pf::SceneNode>(name)->getParent());
            touch.push_back(Info().Get<pf::Button>(name)->isTouchEnabled());
        }
        help->openUISelf(town, 0, 910);
        for (std::size_t i = 0; i < 8; ++i)
        {
            SCOPED_TRACE(names[i]);
            pf::SceneNode* button = Info().Get<pf::SceneNode>(names[i]);
            EXPECT_EQ(help->GetTargets()[i].get(), button);
            EXPECT_EQ(button->getParent(), help) << "lifted, shown or not";
            const bool numbered = c.numbers[i] != 0;
            EXPECT_EQ(help->GetMarkers()[i]->isVisible(), numbered);
            EXPECT_EQ(help->GetDescs()[i]->isVisible(), numbered);
            // The marker hangs on the button and so moves with it into the help.
            EXPECT_EQ(help->GetMarkers()[i]->getParent(), button);
            if (!numbered)
                continue;
            const std::string number = std::to_string(c.numbers[i]);
            EXPECT_EQ(help->GetMarkerLabels()[i]->getString(), number);
            EXPECT_EQ(help->GetDescLabels()[i]->getString(), number);
            // The row follows the number and not the target's index, so a hidden button leaves no
            // empty row.
            EXPECT_FLOAT_EQ(help->GetDescs()[i]->getPositionY(), top - 40.0f * (c.numbers[i] - 1));
            const auto& children = help->GetDescs()[i]->getChildren();
            ASSERT_EQ(children.size(), 2u);
            // The explaining text is the second of the two children.
            EXPECT_EQ(static_cast<pf::Label*>(children[1])->getString(), Text(texts[i]));
        }
        EXPECT_TRUE(help->GetNumSprites().empty()) << "the base's own marker list stays empty";
        help->backButtonCallback();
        EXPECT_FALSE(help->isOpenedFlag());
        for (std::size_t i = 0; i < 8; ++i)
        {
            EXPECT_EQ(Info().Get<pf::SceneNode>(names[i])->getParent(), parents[i]);
            EXPECT_FALSE(help->GetMarkers()[i]->isVisible());
            EXPECT_FALSE(help->GetDescs()[i]->isVisible());
            EXPECT_EQ(Info().Get<pf::Button>(names[i])->isTouchEnabled(), touch[i]);
        }
    }
}

// Made on demand, without the window, the help opens empty and closes cleanly.
TEST_F(ClanInfoWindowTest, HelpMadeOnDemandOpensEmpty)
{
    Open(kOwnClan);
    // Removes the help the window brought along, so the one created below is the only one under
    // that tag.
    town->removeChild(Help(), true);
    GuildInfoHelpPopupUI* help = GuildInfoHelpPopupUI::create(nullptr);
    ASSERT_NE(help, nullptr);
    town->addChild(help, 910, GuildInfoHelpPopupUI::kRegistTag);
    help->openUISelf(town, 0, 910);
    EXPECT_TRUE(help->GetTargets().empty());
    // Without targets nothing may be lifted, so the window keeps its own buttons.
    EXPECT_NE(Info().Get<pf::SceneNode>("MemberInfo")->getParent(), help);
    help->closeUISelf(town);
    EXPECT_FALSE(help->isOpenedFlag());
}

} // namespace
