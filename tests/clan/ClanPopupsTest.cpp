// The clan popups as the player reaches them: the member list and its edit buttons, the member grade
// popup, invitations, donations, the default mark picker and the clan-match waiting window, fed by
// the clan messages the server sends and answered through the messages they send.
#include "ui/TownFixture.h"
#include "ui/TownSpies.h"

#include "Clan/GuildMgr.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "UI/Clan/GuildMatchWaitUI.h"
#include "UI/Clan/UIClanMain.h"
#include "UI/Clan/UIPopupClanDefaultMarkEdit.h"
#include "UI/Clan/UIPopupClanDonation.h"
#include "UI/Clan/UIPopupClanIntroduce.h"
#include "UI/Clan/UIPopupClanInvite.h"
#include "UI/Clan/UIPopupClanMemberEdit.h"
#include "UI/Clan/UIPopupClanMemberInfo.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Help/GuildMainHelpPopupUI.h"
#include "UI/Town/UIAlert.h"
#include "UI/Town/UIPopupPhoneSearch.h"
#include "UtilFunction/UtilManager.h"
#include "pf/Stage.h"

#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;

constexpr unsigned int kOwnClan = 5;
constexpr unsigned int kOtherClan = 9;
constexpr std::uint32_t kMe = 77;

// One member as a test describes it. The counts default to zero, so a row may stop after the
// grade.
struct MemberRow
{
    std::uint32_t userSeq;
    std::string nickname;
    std::uint8_t grade;
    std::uint32_t kill = 0, death = 0, assist = 0, win = 0, lose = 0, figureF = 0, donation = 0;
};

// Writes one member in the order the client reads it. The zeros and the date are fields these
// tests do not vary; the counts go in the order kill, death, assist, win, lose.
void Member(PacketWriter& w, const MemberRow& m)
{
    w.U32(m.userSeq).FixedText(m.nickname, 37).U8(3).U8(m.grade);
    w.U32(0).U32(0).U32(m.kill).U32(m.death).U32(m.assist).U32(m.win).U32(m.lose).U32(0).U32(0).U32(0);
    w.U32(m.figureF).U32(m.donation).Date(2026, 12, 1, 28, 10, 20, 30, 0).U8(1);
}

// The number of members is a single byte, so a list can hold at most 255.
PacketWriter MemberList(unsigned int clan, const std::vector<MemberRow>& members)
{
    PacketWriter w;
    w.U8(209).U32(clan).U8(static_cast<std::uint8_t>(members.size()));
    for (const MemberRow& m : members)
        Member(w, m);
    return w;
}

PacketWriter Invitation(std::uint32_t clan, const std::string& name, std::uint8_t members, std::uint8_t level)
{
    PacketWriter w;
    w.U8(205).U32(clan).U8(1).FixedText(name, 37).FixedText("Boss", 37).U8(members).U8(level);
    return w;
}

// Reads four bytes, lowest first. A message too short gives 0, so a check fails with a plain
// mismatch rather than reading past the end. The casts come before the shifts, since a byte
// shifted by 24 as a signed int could overflow.
std::uint32_t U32At(const Bytes& b, std::size_t at)
{
    return b.size() < at + 4 ? 0
                             : std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 |
                                   std::uint32_t(b[at + 2]) << 16 | std::uint32_t(b[at + 3]) << 24;
}

// The two large clan windows are spies that record calls, while the popups under test are real.
// Server messages enter through the title scene, and the player's answers are read back from the
// sent messages.
class ClanPopupsTest : public TownFixture
{
public:
    ClanPopupsTest()
    {
        Put<SpyClanMain>(Tag::UIClanMain_Renewal);
        Put<SpyClanJoin>(Tag::UIClanJoin_Renewal);
        // The scene that receives messages is a child of the created host. The plain pointer title
        // stays usable only while keepTitle holds that host.
        FrameworkScene* host = LobbyScene::createScene(false);
        keepTitle = pf::Ref<FrameworkScene>(host);
        title = dynamic_cast<LobbyScene*>(host->getChildByTag(0));
        Build();
        MyClientData& me = *Common::GetMyClientData();
        me.uUserSeq = kMe;
        me.bGuildInvite = true;
        EXPECT_TRUE(sent.Open());
    }
    ~ClanPopupsTest() override
    {
        Common::SetLobbyScene(Common::PeekLobbyScene());
        UtilManager::ReleaseAllManagers();
    }

    static GuildMgr& Clans() { return *GuildMgr::getInstance(); }
    // Delivers the bytes as if they came from connection 2, so parsing and dispatch run too, not
    // just the popup code.
    void Send(const PacketWriter& w)
    {
        const Bytes bytes = w.Bytes();
        title->OnReceive(2, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    // The player in the own clan with that grade; the other clan known too.
    void JoinOwnClan(std::uint8_t grade)
    {
        MyClientData& me = *Common::GetMyClientData();
        me.stGuild.uGuildNo = kOwnClan;
        me.stGuild.btGrade = grade;
        Clans().findOrAddGuildRecord(kOwnClan);
        Clans().findOrAddGuildRecord(kOtherClan);
    }
    // The own clan: the player as master 77, sub-masters 20 and 21, members 30 and 31.
    std::vector<MemberRow> OwnMembers()
    {
        return {{kMe, "Me", 2}, {20, "SubA", 1}, {21, "SubB", 1}, {30, "MemA", 0}, {31, "MemB", 0}};
    }
    static void Press(IUserInterface* ui, const char* name)
    {
        ui->Get<pf::Button>(name)->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
    static void Press(pf::Button* button) { button->sendTouchEvent(pf::Widget::TouchEventType::Ended); }
    // The party banner on screen counts as a town message.
    void ShowMessage(bool on)
    {
        pf::SceneNode* banner = town->getChildByTag(UIMediatorTown::kPartyBannerTag);
        if (!banner)
        {
            banner = pf::NineSliceImage::create();
            town->addChild(banner, 20000, UIMediatorTown::kPartyBannerTag);
        }
        banner->setVisible(on);
    }
    static std::string Text(int id) { return ReferenceManager::Language.GetString(id); }
    static std::string LabelOf(IUserInterface* ui, const char* name)
    {
        return ui->Get<pf::Label>(name)->getString();
    }

    UIPopupClanMemberInfo* MemberInfo() { return UI<UIPopupClanMemberInfo>(Tag::UIPopupClanMemberInfo); }
    UIPopupClanMemberEdit* MemberEdit() { return UI<UIPopupClanMemberEdit>(Tag::UIPopupClanMemberEdit); }
    UIPopupClanInvite* Invite() { return UI<UIPopupClanInvite>(Tag::UIPopupClanInvite); }
    UIPopupClanDonation* Donation() { return UI<UIPopupClanDonation>(Tag::UIPopupClanDonation); }
    UIPopupClanDefaultMarkEdit* MarkPicker()
    {
        return UI<UIPopupClanDefaultMarkEdit>(Tag::UIPopupClanDefaultMarkEdit);
    }
    UIAlert* Alert() { return UI<UIAlert>(Tag::UIAlert); }

    pf::Ref<FrameworkScene> keepTitle;
    LobbyScene* title = nullptr;
    testsupport::SentMessages sent;
};

// ---- Member list ----

TEST_F(ClanPopupsTest, MemberListSizesByViewerAndPutsEditButtonsBelowTheViewersGrade)
{
    // An edit button needs a row graded below the viewer in the viewer's own clan. The master gets
    // rows 1 to 4, a sub-master only the members in rows 3 and 4. A master looking at another clan
    // gets none, and the list is narrower by 40 where no button can appear.
    const struct
    {
        const char* viewer;
        std::uint8_t grade;
        unsigned int shown;
        float width;
        std::vector<int> editRows; // rows in member order: 77, 20, 21, 30, 31
    } rows[] = {
        {"master", 2, kOwnClan, 886.0f, {1, 2, 3, 4}},
        {"sub-master", 1, kOwnClan, 886.0f, {3, 4}},
        {"member", 0, kOwnClan, 846.0f, {}},
        {"other clan", 2, kOtherClan, 846.0f, {}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.viewer);
        JoinOwnClan(row.grade);
        Clans().SetCurrentGuild(Clans().findGuildRecord(row.shown));
        // Empties what was sent before, so exactly the one request made by opening is counted. It
        // carries the clan number from byte 1.
        sent.Take();
        mediator->Show(Tag::UIPopupClanMemberInfo, true);
        const std::vector<Bytes> asked = sent.TakeOpcode(196);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(U32At(asked[0], 1), row.shown);
        EXPECT_EQ(MemberInfo()->getContentSize().width, row.width);
        Send(MemberList(row.shown, OwnMembers()));
        for (int n = 0; n < 5; ++n)
        {
            const bool edit = std::find(row.editRows.begin(), row.editRows.end(), n) != row.editRows.end();
            // Looks the button up by key plus row number. A row without the right to edit has no
            // such button at all, so the lookup gives null.
            EXPECT_EQ(MemberInfo()->Get<pf::Button>(UIPopupClanMemberInfo::KEY_EDIT_BUTTON + n) != nullptr,
                      edit)
                << "row " << n;
        }
        MemberInfo()->Hide();
    }
}

TEST_F(ClanPopupsTest, MemberRowsShowOrderCountsAndRatios)
{
    JoinOwnClan(2);
    GuildRecord* own = Clans().findGuildRecord(kOwnClan);
    // Level 3 sets the limit of 30 that the count label shows as "5/30".
    own->btLevel = 3;
    Clans().SetCurrentGuild(own);
    mediator->Show(Tag::UIPopupClanMemberInfo, true);
    EXPECT_EQ(MemberInfo()->Get<pf::ListView>(UIPopupClanMemberInfo::KEY_MEMBER_LIST)->getItemCount(), 4u)
        << "four empty rows until the members come";

    // The ratio is kills plus assists over deaths, with no deaths counted as one: (5+3)/1 is 8.00
    // for the player and (5+3)/4 is 2.00 for Donor. Three wins in four matches make 75%, and no
    // matches make 0% instead of a division by zero.
    std::vector<MemberRow> members = {
        {kMe, "Me", 2, 5, 0, 3, 0, 0, 0, 0},
        {40, "Donor", 0, 5, 4, 3, 3, 1, 0, 100},
        {41, "Figure", 0, 0, 0, 0, 0, 0, 60, 50},
        {42, "", 0},
        {43, "Late", 0},
    };
    Send(MemberList(kOwnClan, members));
    EXPECT_EQ(MemberInfo()->Get<pf::Label>(UIPopupClanMemberInfo::KEY_COUNT_LABEL)->getString(), "5/30");
    EXPECT_EQ(MemberInfo()->Get<pf::ListView>(UIPopupClanMemberInfo::KEY_MEMBER_LIST)->getItemCount(), 5u);
    // rank, nickname, donation, wins/losses, ratio
    EXPECT_EQ(MemberInfo()->GetRowTexts(0), (std::vector<std::string>{"1", "Me", "0", "0W/0L(0%)", "8.00"}));
    EXPECT_EQ(MemberInfo()->GetRowTexts(1),
              (std::vector<std::string>{"2", "Figure", "50", "0W/0L(0%)", "0.00"}))
        << "donation 50 with figure 60 before donation 100 with figure 0";
    EXPECT_EQ(MemberInfo()->GetRowTexts(2),
              (std::vector<std::string>{"3", "Donor", "100", "3W/1L(75%)", "2.00"}));
    EXPECT_EQ(MemberInfo()->GetRowTexts(3)[1], "no name");
    // The replacement name is stored in the member record and not only drawn in the row.
    EXPECT_EQ(Clans().findGuildMemberRecord(own, 42)->strNickname, "no name");
    EXPECT_EQ(MemberInfo()->GetRowTexts(4)[0], "5") << "the fifth row is appended";

    // An edit button opens the grade popup for its member.
    Press(MemberInfo()->Get<pf::Button>(UIPopupClanMemberInfo::KEY_EDIT_BUTTON + 2));
    EXPECT_TRUE(MemberEdit()->IsDisplayed());
    EXPECT_EQ(mediator->GetClanMemberUserSeq(), 40u);

    // Members of another clan leave the list alone.
    Send(MemberList(kOtherClan, {{90, "Stranger", 2}}));
    EXPECT_EQ(MemberInfo()->GetRowTexts(0)[1], "Me");
    Press(MemberInfo()->Get<pf::Button>(UIPopupClanMemberInfo::KEY_CLOSE_BUTTON));
    EXPECT_FALSE(MemberInfo()->IsDisplayed());
}

TEST_F(ClanPopupsTest, MemberListShowsAtMostAHundredRows)
{
    JoinOwnClan(2);
    Clans().SetCurrentGuild(Clans().findGuildRecord(kOwnClan));
    mediator->Show(Tag::UIPopupClanMemberInfo, true);
    // The label counts the full 101 members while the rows stop at 100, so 99 is the last row key.
    // The limit of 15 is that of a clan whose level was not set.
    std::vector<MemberRow> members;
    for (std::uint32_t i = 0; i < 101; ++i)
        members.push_back({1000 + i, "M" + std::to_string(i), 0});
    Send(MemberList(kOwnClan, members));
    EXPECT_EQ(MemberInfo()->Get<pf::Label>(UIPopupClanMemberInfo::KEY_COUNT_LABEL)->getString(), "101/15");
    EXPECT_EQ(MemberInfo()->Get<pf::ListView>(UIPopupClanMemberInfo::KEY_MEMBER_LIST)->getItemCount(), 100u);
    EXPECT_EQ(MemberInfo()->Get<pf::Button>(UIPopupClanMemberInfo::KEY_EDIT_BUTTON + 99) != nullptr, true);
    EXPECT_EQ(MemberInfo()->Get<pf::NineSliceImage>(UIPopupClanMemberInfo::KEY_ROW_BACKGROUND + 99) !=
                  nullptr,
              true);
}

// ---- Member grade popup ----

TEST_F(ClanPopupsTest, GradeDecisionsAskBeforeTheySend)
{
    // One decision per row. The popup closes when a grade change goes on to its question, but
    // stays open behind the expulsion question. Two sub-masters are the limit, so a third
    // promotion asks nothing and stays. Choosing the grade the member already has just closes the
    // popup.
    const struct
    {
        const char* what;
        std::uint8_t myGrade;
        std::uint32_t target;
        const char* choice; // none: no choice made
        int subMasters;     // sub-masters in the clan besides the target
        bool popupStays;
        int question; // 0: no confirmation
        int gradeName;
        std::uint8_t sentOpcode; // 0: nothing sent
        std::uint8_t sentGrade;
    } rows[] = {
        {"promote with one sub-master", 2, 30, "EditSubMasterButton", 1, false, 90048, 90046, 199, 1},
        {"promote with none", 2, 30, "EditSubMasterButton", 0, false, 90048, 90046, 199, 1},
        {"promote with two", 2, 30, "EditSubMasterButton", 2, true, 0, 0, 0, 0},
        {"make master", 2, 30, "EditMasterButton", 0, false, 90048, 90045, 199, 2},
        {"the current grade", 2, 30, "EditMemberButton", 0, false, 0, 0, 0, 0},
        {"no choice", 2, 30, nullptr, 0, true, 0, 0, 0, 0},
        {"expel by a sub-master", 1, 30, "KickButton", 0, true, 90049, 0, 190, 0},
        {"expel by a member", 0, 30, "KickButton", 0, true, 0, 0, 0, 0},
        {"a stranger", 2, 999, "EditMasterButton", 0, true, 0, 0, 0, 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        JoinOwnClan(row.myGrade);
        // The member list replaces that of the previous row. User 999 is never in it, which makes
        // the stranger case.
        std::vector<MemberRow> members = {{kMe, "Me", row.myGrade}, {30, "MemA", 0}};
        for (int i = 0; i < row.subMasters; ++i)
            members.push_back({std::uint32_t(20 + i), "Sub", 1});
        Send(MemberList(kOwnClan, members));
        // An alert or message left from the previous row would be taken for the result of this
        // one.
        mediator->Hide(Tag::UIAlert);
        sent.Take();
        Calls().clear();
        // Opens the popup the way an edit button does, with the member's number as the event's
        // argument.
        UIEvent::Notify(town, mediator, ClanUIEvent::EditClanMember, {pf::Variant(row.target)});
        ASSERT_TRUE(MemberEdit()->IsDisplayed());
        if (row.choice)
            Press(MemberEdit(), row.choice);
        Press(MemberEdit(), "DecisionButton");
        EXPECT_EQ(MemberEdit()->IsDisplayed(), row.popupStays);
        EXPECT_EQ(Alert()->IsDisplayed(), row.question != 0);
        if (row.question)
        {
            std::string expected = Text(row.question);
            // The question has a placeholder for the grade, and the expected text is built the
            // same way, with the grade's name in place of its two characters.
            if (row.gradeName)
                expected.replace(expected.find("%s"), 2, Text(row.gradeName));
            EXPECT_EQ(Alert()->Get<pf::Label>("TextLabel")->getString(), expected);
            Press(Alert(), "BuyButton");
        }
        // Takes all messages rather than one opcode, so an extra or early one fails the row as
        // well.
        const std::vector<Bytes> out = sent.Take();
        if (row.sentOpcode == 0)
        {
            EXPECT_TRUE(out.empty());
            continue;
        }
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0][0], row.sentOpcode);
        // A grade change has the member from byte 1 and the new grade as its last byte. For an
        // expulsion the popup is checked instead: it stayed open during the question and closes on
        // the answer.
        if (row.sentOpcode == 199)
        {
            EXPECT_EQ(U32At(out[0], 1), row.target);
            EXPECT_EQ(out[0].back(), row.sentGrade);
        }
        else
            EXPECT_FALSE(MemberEdit()->IsDisplayed()) << "the expulsion closes the popup";
        MemberEdit()->Hide();
    }
}

TEST_F(ClanPopupsTest, GradeChoicesFollowThePlayersGrade)
{
    JoinOwnClan(2);
    Send(MemberList(kOwnClan, {{kMe, "Me", 2}, {20, "SubA", 1}, {21, "SubB", 1}, {30, "MemA", 0}}));
    UIEvent::Notify(town, mediator, ClanUIEvent::EditClanMember, {pf::Variant(std::uint32_t{30})});
    EXPECT_TRUE(MemberEdit()->Get<pf::Button>("EditMasterButton")->isEnabled());
    EXPECT_FALSE(MemberEdit()->Get<pf::SceneNode>("EditMasterButtonPanel")->isVisible());
    EXPECT_EQ(LabelOf(MemberEdit(), "SubMasterCountLabel"), "( 2 / 2 )");
    // Two sub-masters already: the count blinks once at a time and nothing is sent.
    Press(MemberEdit(), "EditSubMasterButton");
    // A second press while the label blinks must not start another blink, so one action is running
    // after both.
    Press(MemberEdit(), "DecisionButton");
    Press(MemberEdit(), "DecisionButton");
    EXPECT_EQ(MemberEdit()->Get<pf::Label>("SubMasterCountLabel")->getRunningActionCount(), 1u);
    MemberEdit()->Hide();

    Common::GetMyClientData()->stGuild.btGrade = 1;
    // A marker text shows whether the popup writes the label. For a sub-master, who cannot
    // promote, it leaves the old text alone.
    MemberEdit()->Get<pf::Label>("SubMasterCountLabel")->setString("kept");
    UIEvent::Notify(town, mediator, ClanUIEvent::EditClanMember, {pf::Variant(std::uint32_t{30})});
    for (const char* choice : {"EditMasterButton", "EditSubMasterButton", "EditMemberButton"})
    {
        // The three grade choices are disabled and covered by their panels, while expelling a
        // lower grade stays possible.
        EXPECT_FALSE(MemberEdit()->Get<pf::Button>(choice)->isEnabled()) << choice;
        EXPECT_TRUE(MemberEdit()->Get<pf::SceneNode>(std::string(choice) + "Panel")->isVisible()) << choice;
    }
    EXPECT_TRUE(MemberEdit()->Get<pf::Button>("KickButton")->isEnabled());
    EXPECT_EQ(LabelOf(MemberEdit(), "SubMasterCountLabel"), "kept");
    EXPECT_TRUE(sent.Take().empty());
}

// ---- Invitation ----

TEST_F(ClanPopupsTest, InvitationShowsTheClanAndItsLimit)
{
    // The member limit follows from the level and is not in the message: level 3 gives 30, and
    // levels 12 and 13 both give 100.
    const struct
    {
        std::uint8_t members, level;
        const char* count;
        const char* shownLevel;
    } rows[] = {{12, 3, "12 / 30", "LV.3"}, {40, 12, "40 / 100", "LV.12"}, {40, 13, "40 / 100", "LV.13"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.count);
        Send(Invitation(8, "Tigers", row.members, row.level));
        ASSERT_TRUE(Invite()->IsDisplayed());
        EXPECT_EQ(LabelOf(Invite(), "ClanName"), "Tigers");
        EXPECT_EQ(LabelOf(Invite(), "ClanMasterName"), "Boss");
        EXPECT_EQ(LabelOf(Invite(), "ClanMemberCount"), row.count);
        EXPECT_EQ(LabelOf(Invite(), "ClanLevel"), row.shownLevel);
        Press(Invite(), "RefuseButton");
        EXPECT_FALSE(Invite()->IsDisplayed());
    }
}

TEST_F(ClanPopupsTest, InvitationSlidesDownIntoPlace)
{
    Send(Invitation(8, "Tigers", 1, 0));
    // The popup starts 86 above its final place and must have arrived after half a second. The
    // target is worked out before time moves on.
    const float place = Invite()->getPositionY() - 86.0f;
    rig.AdvanceTime(0.5f);
    EXPECT_FLOAT_EQ(Invite()->getPositionY(), place);
}

TEST_F(ClanPopupsTest, RefusingMovesOnAndAcceptingSendsOnce)
{
    // Invitations queue up. The second arrives while the first is shown and waits until that one
    // is answered.
    Send(Invitation(5, "A", 4, 2));
    Send(Invitation(7, "B", 4, 2));
    EXPECT_EQ(LabelOf(Invite(), "ClanName"), "A");
    Press(Invite(), "RefuseButton");
    std::vector<Bytes> out = sent.TakeOpcode(192);
    ASSERT_EQ(out.size(), 1u);
    // Byte 1 is the answer, 6 for refusing and 0 for accepting, and the clan number follows from
    // byte 2.
    EXPECT_EQ(out[0][1], 6);
    EXPECT_EQ(U32At(out[0], 2), 5u);
    EXPECT_TRUE(Invite()->IsDisplayed()) << "the second invitation slides in";
    EXPECT_EQ(LabelOf(Invite(), "ClanName"), "B");

    // Under the town's message box accepting does nothing.
    ShowMessage(true);
    Press(Invite(), "AcceptButton");
    EXPECT_TRUE(sent.TakeOpcode(192).empty());
    ShowMessage(false);

    // Two presses send one message. The first leaves the popup waiting for the server, and until
    // then further accepts are ignored.
    Press(Invite(), "AcceptButton");
    Press(Invite(), "AcceptButton");
    out = sent.TakeOpcode(192);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0][1], 0);
    EXPECT_EQ(U32At(out[0], 2), 7u);
    EXPECT_TRUE(Invite()->IsAcceptPending());

    // Refusing still works and still answers the first pending invitation.
    Send(Invitation(9, "C", 4, 2));
    Press(Invite(), "RefuseButton");
    out = sent.TakeOpcode(192);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0][1], 6);
    EXPECT_EQ(U32At(out[0], 2), 7u);
    EXPECT_EQ(LabelOf(Invite(), "ClanName"), "C");
    // The back key answers the invitation like a refusal does, so one more message goes out as the
    // popup closes.
    Invite()->onBackKeyRelease(town);
    EXPECT_FALSE(Invite()->IsDisplayed());
    EXPECT_EQ(sent.TakeOpcode(192).size(), 1u);
}

// ---- Donation ----

TEST_F(ClanPopupsTest, DonationAcceptsAmountsUpToTheCoins)
{
    JoinOwnClan(0);
    Clans().SetCurrentGuild(Clans().findGuildRecord(kOwnClan));
    Common::GetMyClientData()->iGuildMoney = 500;
    mediator->Show(Tag::UIPopupClanDonation, true);
    ASSERT_TRUE(Donation()->IsDisplayed());
    pf::TextInput* input = Donation()->Get<pf::TextInput>("EditBox");
    EXPECT_EQ(input->getText(), "0");
    // 501 is lowered to the 500 coins the player has, and "12abc" keeps its leading digits.
    // "99999999999" does not fit a 32-bit number, so the 12 of the row before stays; the order of
    // the rows therefore matters. "-5" is shown but, like 0, not sent.
    const struct
    {
        const char* typed;
        const char* shown;
        const char* price;
        bool sends;
    } rows[] = {
        {"500", "500", "500", true},       {"501", "500", "500", true}, {"12abc", "12", "12", true},
        {"99999999999", "12", "12", true}, {"abc", "0", "0", false},    {"-5", "-5", "-5", false},
        {"0012", "12", "12", true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.typed);
        input->sendTouchEvent(pf::Widget::TouchEventType::Ended);
        input->keyboardTyped(row.typed);
        input->closeKeyboard();
        EXPECT_EQ(input->getText(), row.shown);
        EXPECT_EQ(LabelOf(Donation(), "PriceLabel"), row.price);
        Press(Donation(), "OKButton");
        const std::vector<Bytes> out = sent.TakeOpcode(213);
        ASSERT_EQ(out.size(), row.sends ? 1u : 0u);
        if (row.sends)
        {
            EXPECT_EQ(U32At(out[0], 1), kOwnClan);
            // The amount is a signed number from byte 5, after the clan, and must match what the
            // box shows.
            EXPECT_EQ(std::to_string(std::int32_t(U32At(out[0], 5))), row.shown);
        }
    }
    EXPECT_TRUE(Donation()->IsDisplayed()) << "open until the server answers";
}

TEST_F(ClanPopupsTest, DonationClosesButNotUnderAMessage)
{
    JoinOwnClan(0);
    mediator->Show(Tag::UIPopupClanDonation, true);
    pf::TextInput* input = Donation()->Get<pf::TextInput>("EditBox");
    input->keyboardTyped("10");
    input->closeKeyboard();
    EXPECT_EQ(input->getText(), "0") << "no clan record: nothing accepted";
    // The close button gives way to a town message, whereas the back key does not look at it.
    ShowMessage(true);
    Press(Donation(), "CloseButton");
    EXPECT_TRUE(Donation()->IsDisplayed());
    Donation()->onBackKeyRelease(town);
    EXPECT_FALSE(Donation()->IsDisplayed()) << "the back key closes regardless";
    ShowMessage(false);
    mediator->Show(Tag::UIPopupClanDonation, true);
    Press(Donation(), "CloseButton");
    EXPECT_FALSE(Donation()->IsDisplayed());
}

// ---- Default mark picker ----

TEST_F(ClanPopupsTest, MarkPickerHandsTheClickedMarkOn)
{
    std::vector<int> picks;
    int closes = 0;
    // Both callbacks write to local variables, so the test can tell a confirmed pick from a close.
    const auto open = [&] {
        mediator->ShowClanEditMark([&](std::uint8_t mark) { picks.push_back(mark); }, [&] { ++closes; },
                                   1500);
    };
    open();
    ASSERT_TRUE(MarkPicker()->IsDisplayed());
    EXPECT_EQ(MarkPicker()->getLocalZOrder(), 1500);
    auto* list = MarkPicker()->Get<pf::ListView>("MarkList");
    ASSERT_EQ(list->getItemCount(), 5u) << "a spacer and four rows";
    // Row 2, column 3 and row 3, column 4, as the player finds them in the list.
    auto button = [&](int row, int column)
    { return dynamic_cast<pf::Button*>(list->getItem(1 + row)->getChildren().at(column)); };
    Press(button(2, 3));
    Press(MarkPicker(), "OKButton");
    open();
    Press(button(3, 4));
    Press(MarkPicker(), "OKButton");
    EXPECT_EQ(picks, (std::vector<int>{13, 19}));
    EXPECT_EQ(Clans().GetSelectedDefaultMark(), 19);
    EXPECT_FALSE(MarkPicker()->IsDisplayed());

    // A new opening shows no check but confirms the earlier mark.
    open();
    EXPECT_EQ(MarkPicker()->GetMarkedButton(), nullptr);
    ShowMessage(true);
    Press(MarkPicker(), "OKButton");
    EXPECT_TRUE(MarkPicker()->IsDisplayed()) << "not under a message";
    ShowMessage(false);
    Press(MarkPicker(), "OKButton");
    EXPECT_EQ(picks.back(), 19);
    EXPECT_EQ(closes, 0);

    open();
    Press(MarkPicker(), "CloseButton");
    EXPECT_EQ(closes, 1);
    // The callbacks of the opening before must not be kept: with empty ones the back key hides the
    // picker and the close count stays at 1.
    mediator->ShowClanEditMark({}, {}, 10);
    MarkPicker()->onBackKeyRelease(town);
    EXPECT_FALSE(MarkPicker()->IsDisplayed()) << "an empty close callback only hides";
    EXPECT_EQ(closes, 1);
}

// ---- Clan-match waiting window ----

class WaitFixture : public ClanPopupsTest
{
public:
    GuildMatchWaitUI* Open(std::uint32_t leader)
    {
        // The window finds the leader through the player's team number, so the team is put into
        // the list under that number before it opens. The player is always in it, in slot 0 as
        // leader and otherwise in slot 1.
        Common::GetMyClientData()->stGuild.btMatchTeam = 2;
        GuildMatchTeam team;
        team.btTeam = 2;
        team.uLeader = leader;
        team.uMember[0] = leader;
        team.uMember[1] = leader == kMe ? 50 : kMe;
        Clans().GetGuildMatchTeams().push_back(team);
        return GuildMatchWaitUI::openUI(town);
    }
    static pf::Label* Label(GuildMatchWaitUI* w, int tag)
    {
        return dynamic_cast<pf::Label*>(w->getChildByCachedTag(tag));
    }
};

TEST_F(WaitFixture, StepsCountDownFromEightWithTheirMessages)
{
    GuildMatchWaitUI* wait = Open(kMe);
    EXPECT_TRUE(wait->getChildByCachedTag(GuildMatchWaitUI::TAG_CANCEL_BUTTON)->isVisible());
    EXPECT_FALSE(Label(wait, GuildMatchWaitUI::TAG_COUNT_LABEL)->isVisible());
    // A text of -1 means an empty message. Steps 4 and 5 share one text, and each change sets the
    // count back to 8.
    const struct
    {
        std::uint8_t step;
        int text;
    } rows[] = {{0, -1}, {1, 34}, {2, 35}, {3, 36}, {4, 37}, {5, 37}, {6, 38}, {7, -1}};
    for (const auto& row : rows)
    {
        wait->changeMatchStep(row.step);
        EXPECT_EQ(Label(wait, GuildMatchWaitUI::TAG_MESSAGE_LABEL)->getString(),
                  row.text < 0 ? std::string() : Text(row.text))
            << int(row.step);
        EXPECT_EQ(Label(wait, GuildMatchWaitUI::TAG_COUNT_LABEL)->getString(), "8");
    }
    // The extra 0.05 seconds puts the check safely after the third tick, where 8 has become 5. Ten
    // more seconds would lead below zero, but the count ends at 0.
    rig.AdvanceTime(3.05f);
    EXPECT_EQ(Label(wait, GuildMatchWaitUI::TAG_COUNT_LABEL)->getString(), "5");
    rig.AdvanceTime(10.0f);
    EXPECT_EQ(Label(wait, GuildMatchWaitUI::TAG_COUNT_LABEL)->getString(), "0") << "stays at 0";
    // The new step restarts at 8 and one tick makes it 7. After stopCountAction three more seconds
    // change nothing.
    wait->changeMatchStep(2);
    rig.AdvanceTime(1.05f);
    wait->stopCountAction();
    rig.AdvanceTime(3.0f);
    EXPECT_EQ(Label(wait, GuildMatchWaitUI::TAG_COUNT_LABEL)->getString(), "7");

    // Button and back key both ask for the cancel, and the second request is dropped.
    Press(dynamic_cast<pf::Button*>(wait->getChildByCachedTag(GuildMatchWaitUI::TAG_CANCEL_BUTTON)));
    wait->onBackKeyRelease(town);
    const std::vector<Bytes> out = sent.TakeOpcode(202);
    ASSERT_EQ(out.size(), 1u) << "one cancel";
    EXPECT_EQ(out[0], (Bytes{202, 5}));
}

TEST_F(WaitFixture, OnlyTheLeaderCanCancel)
{
    GuildMatchWaitUI* wait = Open(60);
    EXPECT_FALSE(wait->getChildByCachedTag(GuildMatchWaitUI::TAG_CANCEL_BUTTON)->isVisible());
}

} // namespace

// ---- The older clan screen ----

namespace
{
// One clan of a ranking reply. The value sorted by comes last, and the entry carries no rank of
// its own.
void RankEntry(PacketWriter& w, std::uint32_t clan, std::uint32_t value)
{
    w.U32(clan).U8(1).U8(21).U8(4).FixedText("Clan" + std::to_string(clan), 37).U32(value);
}

// Opens the older clan screen directly in the town, outside the mediator, and reads its ranking
// rows back as text.
class ClanMainFixture : public ClanPopupsTest
{
public:
    // Puts an empty record in place of event 24, so an event opened by a test does not lower the
    // creation terms in a later one.
    ~ClanMainFixture() override
    {
        EventInfor closed;
        closed.iEvent = 24;
        EventMgr::getInstance()->SetEventInfor(closed);
    }
    // Builds another screen on each call, so a test that loops has to remove the old one itself.
    UIClanMain* Open()
    {
        UIClanMain* screen = UIFactory::CreateUI<UIClanMain>();
        town->addChild(screen, 100);
        screen->Show(true);
        return screen;
    }
    // Collects the labels in child order and skips the rest, such as the button that each row has
    // as its first child.
    static std::vector<std::string> RowTexts(UIClanMain* screen, int row)
    {
        std::vector<std::string> texts;
        const pf::SceneNode* item = screen->Get<pf::ListView>(UIClanMain::KEY_RANK_LIST)->getItem(row);
        for (const pf::SceneNode* child : item->getChildren())
            if (const auto* label = dynamic_cast<const pf::Label*>(child))
                texts.push_back(label->getString());
        return texts;
    }
    static std::size_t Rows(UIClanMain* screen)
    {
        return screen->Get<pf::ListView>(UIClanMain::KEY_RANK_LIST)->getItemCount();
    }
};

TEST_F(ClanMainFixture, RankingRowsComeFromARequestOrTheCachedList)
{
    UIClanMain* screen = Open();
    // Opening asks for the first sort at once, and no rows appear until a reply comes.
    std::vector<Bytes> asked = sent.TakeOpcode(200);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (Bytes{200, 0}));
    EXPECT_EQ(Rows(screen), 0u);

    // The reply to sort 2: the own clan ranked 4th first, then the list.
    PacketWriter w;
    // The player's clan comes first with its rank 4 from the message. The clans after it are
    // ranked by their position, so they show 1 and 2.
    w.U8(215).U8(2).U8(2).I32(4);
    RankEntry(w, kOwnClan, 5);
    RankEntry(w, 1234567, 9876);
    RankEntry(w, 12, 2500);
    Send(w);
    // The reply came before its tab was opened and was kept, so pressing the tab fills the rows
    // without a request. The chosen tab is disabled and the others stay usable.
    Press(screen->Get<pf::Button>(UIClanMain::KEY_SORT_TAB + 2));
    EXPECT_TRUE(sent.TakeOpcode(200).empty()) << "a loaded sort is not asked again";
    EXPECT_FALSE(screen->Get<pf::Button>(UIClanMain::KEY_SORT_TAB + 2)->isEnabled());
    EXPECT_TRUE(screen->Get<pf::Button>(UIClanMain::KEY_SORT_TAB + 0)->isEnabled());
    ASSERT_EQ(Rows(screen), 3u);
    EXPECT_EQ(RowTexts(screen, 0), (std::vector<std::string>{"4", "Clan5", "5", "0.05%"}));
    // The clan number is split into groups of three from the right, and the value is in hundredths
    // of a percent: 9876 shows as 98.76%, and 5 as 0.05%.
    EXPECT_EQ(RowTexts(screen, 1), (std::vector<std::string>{"1", "Clan1234567", "1-234-567", "98.76%"}));
    EXPECT_EQ(RowTexts(screen, 2)[0], "2");

    // Tapping a row opens that clan's information (the join window's, without a clan of one's own).
    Calls().clear();
    Press(dynamic_cast<pf::Button*>(
        screen->Get<pf::ListView>(UIClanMain::KEY_RANK_LIST)->getItem(2)->getChildren()[0]));
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "ClanJoin.ShowInteractionClanInfo(12)"), 1);
    screen->Hide();

    // A new opening forgets what was loaded.
    sent.Take();
    // Showing the screen again asks anew, so a cached ranking lasts only as long as one opening.
    screen->Show(true);
    EXPECT_EQ(sent.TakeOpcode(200).size(), 1u);
}

TEST_F(ClanMainFixture, CreationNeedsAHeroGradeAndGoldThatTheEventLowers)
{
    // Without the event, creating needs hero grade 22 and 5000 gold, with it grade 7 and 1000.
    // Each pair is tried once exactly met and once with either value one too low.
    const struct
    {
        bool eventOpen;
        std::uint8_t heroGrade;
        int gold;
        bool wizard;
    } rows[] = {
        {false, 22, 5000, true}, {false, 21, 5000, false}, {false, 22, 4999, false},
        {true, 7, 1000, true},   {true, 6, 1000, false},   {true, 7, 999, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.eventOpen << " " << int(row.heroGrade) << " " << row.gold);
        EventInfor event;
        event.iEvent = 24;
        // The closed event ended before time zero; the open one began at zero and ends far ahead.
        event.llStartTime = row.eventOpen ? 0 : -2;
        event.llEndTime = row.eventOpen ? std::int64_t(1) << 40 : -1;
        EventMgr::getInstance()->SetEventInfor(event);
        MyClientData& me = *Common::GetMyClientData();
        // A single bought hero carries the grade, so no other hero can meet the requirement in its
        // place.
        me.stRecord[3].btChar = 4;
        me.stRecord[3].bBuy = 1;
        me.stRecord[3].btNormalGrade = row.heroGrade;
        me.iGold = row.gold;
        UIClanMain* screen = Open();
        EXPECT_EQ(screen->GetRequiredGold(), row.eventOpen ? 1000 : 5000);
        Press(screen->Get<pf::Button>(UIClanMain::KEY_CREATE_BUTTON));
        EXPECT_EQ(mediator->IsDisplayed(Tag::UIPopupClanCreateStep), row.wizard);
        auto* alert = dynamic_cast<AlertPopupUI*>(town->getChildByTag(AlertPopupUI::kRegistTag));
        // The player gets either the wizard or a refusal, never both and never neither.
        EXPECT_EQ(alert && alert->isOpenedFlag(), !row.wizard);
        if (alert && alert->isOpenedFlag())
            alert->closeUISelf(town);
        screen->Hide();
        // A screen left in the town would pile up with that of the next row.
        screen->removeFromParent();
    }
}
} // namespace

namespace
{
TEST_F(ClanPopupsTest, IntroductionPopupHandsItsTextOn)
{
    auto* popup = UIFactory::CreateUI<UIPopupClanIntroduce>();
    ASSERT_NE(popup, nullptr);
    town->addChild(popup, popup->getLocalZOrder());
    EXPECT_EQ(popup->getLocalZOrder(), 100000);
    std::vector<std::string> texts;
    // The callback returns true to accept the text, and the popup then closes.
    popup->OpenIntroducePopup(
        [&](const std::string& text)
        {
            texts.push_back(text);
            return true;
        });
    ASSERT_TRUE(popup->IsDisplayed());
    EXPECT_TRUE(popup->Get<pf::SceneNode>(UIPopupClanIntroduce::KEY_PANEL)->isVisible());
    pf::TextInput* input = popup->Get<pf::TextInput>(UIPopupClanIntroduce::KEY_INPUT);
    // Of 70 typed characters the input keeps 64, and that shortened text is what the callback
    // gets.
    input->keyboardTyped(std::string(70, 'a'));
    Press(popup->Get<pf::Button>(UIPopupClanIntroduce::KEY_OK_BUTTON));
    EXPECT_FALSE(popup->IsDisplayed());
    EXPECT_EQ(texts, (std::vector<std::string>{std::string(64, 'a')}));

    // With no callback, pressing OK must not reach the one given before, so the collected texts
    // stay at one.
    popup->OpenIntroducePopup({});
    EXPECT_EQ(input->getText(), "") << "each opening starts empty";
    input->keyboardTyped("kept out");
    Press(popup->Get<pf::Button>(UIPopupClanIntroduce::KEY_OK_BUTTON));
    Press(popup->Get<pf::Button>(UIPopupClanIntroduce::KEY_CANCEL_BUTTON));
    EXPECT_EQ(texts.size(), 1u);
    popup->removeFromParent();
}
} // namespace

namespace
{
TEST_F(ClanMainFixture, SearchHelpAndTheOwnClanButton)
{
    UIClanMain* screen = Open();
    EXPECT_TRUE(screen->Get<pf::SceneNode>(UIClanMain::KEY_CREATE_BUTTON)->isVisible());
    EXPECT_FALSE(screen->Get<pf::SceneNode>(UIClanMain::KEY_MY_CLAN_BUTTON)->isVisible());

    // The number search in clan mode shows the clan of the typed number.
    Press(screen->Get<pf::Button>(UIClanMain::KEY_SEARCH_BUTTON));
    // The search popup is shared, and the clan screen opens it in clan mode. Without a clan of
    // one's own the result goes to the join window, whose spy records the number.
    auto* search = UI<UIPopupPhoneSearch>(Tag::UIPopupPhoneSearch);
    ASSERT_TRUE(search->IsDisplayed());
    EXPECT_EQ(search->GetMode(), UIPopupPhoneSearch::MODE_CLAN_SEARCH);
    Calls().clear();
    search->GetInput()->keyboardTyped("4321");
    Press(search, "OKButton");
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "ClanJoin.ShowInteractionClanInfo(4321)"), 1);

    // The help overlay opens over the screen and closes with it.
    auto* help = dynamic_cast<GuildMainHelpPopupUI*>(town->getChildByTag(UIClanMain::kHelpTag));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->GetScreen(), screen);
    screen->onHelpButton();
    EXPECT_TRUE(help->isOpenedFlag());
    screen->Hide();
    EXPECT_FALSE(help->isOpenedFlag());

    JoinOwnClan(0);
    // Which button shows is decided at each opening, so the screen must be shown again to notice
    // the clan joined meanwhile.
    screen->Show(true);
    EXPECT_FALSE(screen->Get<pf::SceneNode>(UIClanMain::KEY_CREATE_BUTTON)->isVisible());
    EXPECT_TRUE(screen->Get<pf::SceneNode>(UIClanMain::KEY_MY_CLAN_BUTTON)->isVisible());
}
// The ranking screen's help follows the screen between two openings: the create button gives its
// number to the own-clan button once the player has a clan.
TEST_F(ClanMainFixture, HelpRenumbersWhenAButtonShowsOrHidesBetweenOpenings)
{
    UIClanMain* screen = Open();
    auto* help = dynamic_cast<GuildMainHelpPopupUI*>(town->getChildByTag(UIClanMain::kHelpTag));
    ASSERT_NE(help, nullptr);
    ASSERT_EQ(help->GetTargets().size(), 8u);
    // Gives one text per help target, with "-" where the marker is hidden, so a gap in the
    // numbering is visible in its place.
    const auto numbers = [help]
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < help->GetTargets().size(); ++i)
            out.push_back(help->GetMarkers()[i]->isVisible() ? help->GetMarkerLabels()[i]->getString() : "-");
        return out;
    };
    const float top = pf::Stage::Get().getVisibleSize().height - 100.0f;
    screen->onHelpButton();
    ASSERT_TRUE(help->isOpenedFlag());
    // The hidden own-clan button at index 6 is skipped, and the numbers close up, so target 7 gets
    // number 7.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "-", "7"}));
    // Descriptions are stacked 60 apart by number, not by target index: number 7 is the seventh
    // line, six steps below the top.
    EXPECT_FLOAT_EQ(help->GetDescs()[7]->getPositionY(), top - 60.0f * 6);
    // While the help is open, the explained control is moved from its column into the overlay.
    // Closing has to give it back, or the screen would lose its tabs.
    EXPECT_EQ(screen->Get<pf::SceneNode>(UIClanMain::KEY_SORT_TAB)->getParent(), help);
    help->backButtonCallback();
    EXPECT_EQ(screen->Get<pf::SceneNode>(UIClanMain::KEY_SORT_TAB)->getParent(),
              screen->Get<pf::SceneNode>(UIClanMain::KEY_SORT_COLUMN));

    JoinOwnClan(0);
    screen->Show(true);
    screen->onHelpButton();
    // Now index 5, the create button, is hidden and index 6 takes over number 6, so its
    // description moves up to the sixth line, five steps down.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1", "2", "3", "4", "5", "-", "6", "7"}));
    EXPECT_FALSE(help->GetDescs()[5]->isVisible());
    EXPECT_FLOAT_EQ(help->GetDescs()[6]->getPositionY(), top - 60.0f * 5);
    screen->Hide();
    EXPECT_FALSE(help->isOpenedFlag());
    // Closing hides all eight markers, so nothing of the old numbering is left for the next
    // opening.
    EXPECT_EQ(numbers(), std::vector<std::string>(8, "-"));
}
} // namespace
