/*
 * Feeds hand-built server messages about joining a clan into the client and checks what follows:
 * stored clan state, window rows and labels, alerts and replies. The builders write a message
 * field by field, the fixture's Send delivers it, and the call log behind Calls and Saw tells
 * which alerts and popup methods ran. That log, the client data and the recorder of sent messages
 * carry over from step to step within a test. So a step that must prove silence first clears the
 * log or drains the recorder, and steps cannot be reordered freely.
 */
#include "ClanFixture.h"

#include "UI/Clan/UIClanJoin_Renewal.h"
#include "UI/Clan/UIClanLayout.h"
#include "UI/Clan/UIPopupClanJoinWaitList.h"
#include "support/SentMessages.h"

namespace
{
using testsupport::PacketWriter;

// Stands in for the join-request window and writes each call to the log instead of drawing rows,
// so a test can check which calls came and in what order.
class SpyJoinWaitList : public UIPopupClanJoinWaitList
{
public:
    void AddRecord(GuildJoinWaitRecord&& record) override
    {
        // Four fields are enough to tell rows apart and to catch a shifted read: user 40 from
        // JoinRequest becomes "WaitList.Add(40,Ann,7,28)".
        Rec("WaitList.Add(" + Str(int(record.uUserSeq)) + "," + record.strNickname + "," +
            Str(int(record.uKill)) + "," + Str(int(record.stRequestTime.wDay)) + ")");
    }
    void clearJoinWaitList() override { Rec("WaitList.Clear"); }
    void removeJoinWaitLayoutByUserSeq(std::uint32_t userSeq) override
    {
        Rec("WaitList.Remove(" + Str(int(userSeq)) + ")");
    }
};

// One clan of message 171, 340 bytes whatever the name's length, since texts fill fixed fields of
// 37 and 257 bytes. The tests read 21 back as the mark version and 12 as the member count.
void JoinEntry(PacketWriter& w, std::uint32_t clan, const std::string& name)
{
    w.U32(clan)
        .U8(4)
        .FixedText(name, 37)
        .U8(6)
        .U8(21)
        .FixedText("Intro", 257)
        .FixedText("Boss", 37)
        .U8(9)
        .U8(12);
}

// Message 171 holds two groups, each led by its own 32-bit count, which is written even when the
// group is empty. Clans are named after their ids, so clan 5 is "C5".
PacketWriter JoinList(const std::vector<std::uint32_t>& same, const std::vector<std::uint32_t>& others)
{
    PacketWriter w;
    w.U8(171).U32(static_cast<std::uint32_t>(same.size()));
    for (std::uint32_t clan : same)
        JoinEntry(w, clan, "C" + std::to_string(clan));
    w.U32(static_cast<std::uint32_t>(others.size()));
    for (std::uint32_t clan : others)
        JoinEntry(w, clan, "C" + std::to_string(clan));
    return w;
}

// Message 205. Version 1 and name "A" for clan 5 reach the popup as "Invite.set(5,1,A,Boss,4,2)".
PacketWriter Invitation(std::uint32_t clan, std::uint8_t version, const std::string& name)
{
    PacketWriter w;
    w.U8(205).U32(clan).U8(version).FixedText(name, 37).FixedText("Boss", 37).U8(4).U8(2);
    return w;
}

// One row of message 232. The 7 is what the spy prints as uKill. In the date, 1 is the weekday and
// 28 the day, so a mix-up of the two would show in the log.
void JoinRequest(PacketWriter& w, std::uint32_t userSeq, const std::string& nickname)
{
    w.U32(userSeq).U8(3).U32(1000).U8(0).FixedText(nickname, 37).U32(7).U32(8).U32(9);
    w.Date(2026, 12, 1, 28, 10, 20, 30, 0);
}

class ClanJoinMsgTest : public ClanFixture
{
public:
    ClanJoinMsgTest()
    {
        // With this flag off an invitation is declined at once and never stored, as
        // InvitationsWaitTheirTurn checks.
        Common::GetMyClientData()->bGuildInvite = true;
        mediator->EnsureUI(Tag::UIPopupClanInvite);
    }
    UIClanJoin_Renewal* JoinWindow() { return UI<UIClanJoin_Renewal>(Tag::UIClanJoin_Renewal); }
    // The clans the join window's recommended page shows, top to bottom.
    std::vector<std::uint32_t> JoinRows()
    {
        std::vector<std::uint32_t> ids;
        // The cast is unchecked, so the list may hold nothing but UIClanLayout items.
        for (pf::SceneNode* item : JoinWindow()->Get<pf::ListView>("Join_ClanListView")->getItems())
            ids.push_back(static_cast<UIClanLayout*>(item)->m_uClanSeq);
        return ids;
    }
    // Records nothing until a test calls Open on it; the tests that look at outgoing messages do
    // so first.
    testsupport::SentMessages sent;
};

TEST_F(ClanJoinMsgTest, JoinListFillsTheJoinWindowOnceAClan)
{
    town->ShowLoadingPopup();
    Send(JoinList({3, 8}, {5}));
    EXPECT_EQ(JoinRows(), (std::vector<std::uint32_t>{3, 8, 5})) << "the whole list in arrival order";
    // The page keeps the order of arrival (3, 8, 5), while this container sorts by id from high to
    // low, so its first key is 8 and not 3.
    EXPECT_EQ(Clans().GetSameCountryJoinRecords().begin()->first, 8u)
        << "same-country clans by descending id";
    ASSERT_NE(Clans().findClanJoinRecord(5), nullptr);
    EXPECT_STREQ(Clans().findClanJoinRecord(5)->szName, "C5");
    EXPECT_STREQ(Clans().findClanJoinRecord(5)->szMasterName, "Boss");
    EXPECT_EQ(Clans().findClanJoinRecord(5)->btMemberCount, 12);
    EXPECT_EQ(Clans().findClanJoinRecord(5)->btMarkVersion, 21);

    // A new list replaces the old one, and a window's current record of it is forgotten.
    Clans().SetCurrentGuild(Clans().findClanJoinRecord(5));
    Send(JoinList({}, {4}));
    EXPECT_EQ(Clans().GetCurrentGuild(), nullptr);
    EXPECT_EQ(Clans().findClanJoinRecord(5), nullptr);
    EXPECT_EQ(JoinRows(), (std::vector<std::uint32_t>{4}));

    // Counts that promise more entries than came change nothing.
    PacketWriter cut = JoinList({}, {6, 7});
    std::vector<std::uint8_t> bytes = cut.Bytes();
    // The missing byte is the last one of clan 7. Clan 6 is complete, yet it must not be stored
    // either: the list is taken whole or not at all.
    bytes.resize(bytes.size() - 1);
    Send(bytes);
    EXPECT_EQ(Errors().errors.size(), 1u);
    EXPECT_NE(Clans().findClanJoinRecord(4), nullptr);
    EXPECT_EQ(Clans().findClanJoinRecord(6), nullptr);

    // An empty reply leaves the page as it was: the window asks again at its next opening.
    Send(JoinList({}, {}));
    EXPECT_EQ(JoinRows(), (std::vector<std::uint32_t>{4}));
}

TEST_F(ClanJoinMsgTest, JoinRequestResults)
{
    Send(JoinList({}, {9}));
    Send(PacketWriter().U8(172).U8(1));
    EXPECT_EQ(Clans().GetJoinRequestCount(), 1);
    // Reply 234 carries a result but no clan number, so the client marks the clan remembered here.
    // Two requests used of three leave "( 1 / 3 )".
    Clans().SetJoinRequestGuildNo(9);
    Send(PacketWriter().U8(234).U8(0));
    EXPECT_EQ(Clans().GetJoinRequestCount(), 2);
    EXPECT_EQ(JoinWindow()->Get<pf::Label>("ClanJoinReqCount")->getString(), "( 1 / 3 )");
    EXPECT_TRUE(Clans().findClanJoinRecord(9)->bJoinRequested);
    EXPECT_TRUE(Saw("Alert(" + Text(30) + ")"));

    const struct
    {
        std::uint8_t result;
        int text;
    } refused[] = {{2, 29}, {3, 26}, {4, 28}, {5, 339}};
    // Each refusal has its own text and leaves the count at 2, which the last check of the test
    // confirms.
    for (const auto& r : refused)
    {
        Calls().clear();
        Send(PacketWriter().U8(234).U8(r.result));
        EXPECT_TRUE(Saw("Alert(" + Text(r.text) + ")")) << int(r.result);
    }
    Calls().clear();
    Send(PacketWriter().U8(234).U8(1));
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Clans().GetJoinRequestCount(), 2);
}

TEST_F(ClanJoinMsgTest, InvitationsWaitTheirTurn)
{
    ASSERT_TRUE(sent.Open());
    // While invitations are switched off, the client answers with message 192 itself and keeps
    // nothing.
    Common::GetMyClientData()->bGuildInvite = false;
    Send(Invitation(5, 1, "A"));
    EXPECT_TRUE(Clans().GetInvitations().empty());
    ASSERT_EQ(sent.TakeOpcode(192).size(), 1u) << "declined at once";

    Common::GetMyClientData()->bGuildInvite = true;
    Send(Invitation(5, 1, "A"));
    Send(Invitation(7, 22, "B"));
    // Both invitations are stored, but only the first reaches the popup; the second waits until
    // the first is answered.
    EXPECT_TRUE(Saw("Invite.set(5,1,A,Boss,4,2)"));
    EXPECT_FALSE(Saw("Invite.set(7,22,B,Boss,4,2)"));
    ASSERT_EQ(Clans().GetInvitations().size(), 2u);

    // A refusal shows the next; the one accepted in the popup is the one joined.
    Send(PacketWriter().U8(205).U8(0)); // cut: one report, nothing stored
    EXPECT_EQ(Clans().GetInvitations().size(), 2u);
    Send(PacketWriter().U8(206).U8(205).U32(0).FixedText("", 37));
    EXPECT_TRUE(Saw("Invite.set(7,22,B,Boss,4,2)"));
    // The answer below names no clan to join, so clan 7 and mark 22 must come from this remembered
    // pair. The number 0x10001 in the answer does not become the clan number.
    Clans().SetAcceptedInvitation(7, 22);
    Send(PacketWriter().U8(206).U8(200).U32(0x10001).FixedText("Hi", 37));
    EXPECT_EQ(Common::GetMyClientData()->stGuild.uGuildNo, 7u);
    EXPECT_EQ(Common::GetMyClientData()->stGuild.btMarkVersion, 22);
    EXPECT_TRUE(Clans().GetInvitations().empty());
    EXPECT_TRUE(Saw("Alert(Hi\n" + Text(22) + ")"));

    // Results of an invitation the player sent: 101 has no name and shows nothing.
    Calls().clear();
    Send(PacketWriter().U8(206).U8(101));
    EXPECT_TRUE(Calls().empty());
    // Errors add up over the whole test, so one entry here also proves that the short result 101
    // was not reported as cut.
    EXPECT_TRUE(Errors().errors.size() == 1u) << "only the cut invitation reported";
    Send(PacketWriter().U8(206).U8(100).FixedText("", 37));
    EXPECT_EQ(Clans().GetJoinedNickNames().size(), 1u);
    EXPECT_FALSE(Clans().GetJoinedNickNames().front().empty()) << "the default nickname";
}

TEST_F(ClanJoinMsgTest, PendingJoinRequestsAndTheirManagement)
{
    // The town again, with the join-request window a spy.
    Put<SpyJoinWaitList>(Tag::UIPopupClanJoinWaitList);
    Build();
    ASSERT_TRUE(sent.Open());
    JoinOwnClan();
    PacketWriter list;
    // The count of this list is a single byte, unlike the 32-bit counts of message 171.
    list.U8(232).U8(2);
    JoinRequest(list, 40, "Ann");
    JoinRequest(list, 41, "");
    Send(list);
    EXPECT_TRUE(Calls().empty()) << "the window is closed: nothing is read";

    Display(Tag::UIPopupClanJoinWaitList);
    // Cleared after the window is displayed, so the log holds only what the messages cause.
    Calls().clear();
    std::vector<std::uint8_t> cut = list.Bytes();
    cut.pop_back();
    Send(cut);
    EXPECT_TRUE(Calls().empty()) << "a short list leaves the rows shown";
    Send(list);
    ASSERT_EQ(Calls().size(), 3u);
    EXPECT_EQ(Calls()[0], "WaitList.Clear");
    EXPECT_EQ(Calls()[1], "WaitList.Add(40,Ann,7,28)");
    EXPECT_NE(Calls()[2], "WaitList.Add(41,,7,28)") << "an empty nickname takes the default";

    // Only the first member accepted in the manager's life is announced and refreshes the list.
    Clans().findGuildRecord(kOwnClan)->btMemberCount = 3;
    Calls().clear();
    Send(PacketWriter().U8(233).U32(kOwnClan).U8(120).U32(40).FixedText("Ann", 37));
    EXPECT_TRUE(Saw("Alert(Ann\n" + Text(21) + ")"));
    EXPECT_TRUE(Saw("WaitList.Remove(40)"));
    EXPECT_EQ(sent.TakeOpcode(196).size(), 1u);
    Calls().clear();
    // The second member still raises the member count and adds a nickname; only the alert and
    // message 196 are left out. TakeOpcode above drained the first 196, so an empty result here
    // speaks for this message alone.
    Send(PacketWriter().U8(233).U32(kOwnClan).U8(120).U32(41).FixedText("Bob", 37));
    EXPECT_FALSE(Saw("Alert(Bob\n" + Text(21) + ")"));
    EXPECT_TRUE(sent.TakeOpcode(196).empty());
    EXPECT_EQ(Clans().findGuildRecord(kOwnClan)->btMemberCount, 5);
    EXPECT_EQ(Clans().GetJoinedNickNames().size(), 2u);

    // Results 110 and 121 drop the row of user 40, while 113 and 111 raise an alert. The four
    // share one message layout.
    const struct
    {
        std::uint8_t sub;
        std::string expect;
    } results[] = {{110, "WaitList.Remove(40)"},
                   {113, "Alert(" + Text(340) + ")"},
                   {111, "Alert(" + Text(23) + ")"},
                   {121, "WaitList.Remove(40)"}};
    for (const auto& r : results)
    {
        Calls().clear();
        Send(PacketWriter().U8(233).U32(kOwnClan).U8(r.sub).U32(40));
        EXPECT_TRUE(Saw(r.expect)) << int(r.sub);
    }
    Calls().clear();
    Send(PacketWriter().U8(233).U32(kOwnClan).U8(112));
    EXPECT_TRUE(Saw("Alert(" + Text(351) + ")"));
    Send(PacketWriter().U8(233).U32(kOwnClan).U8(210).FixedText("Cy", 37));
    EXPECT_TRUE(Saw("Alert(Cy\n" + Text(352) + ")"));

    // The player's own request was accepted: a member of that clan, invitations gone.
    Common::GetMyClientData()->stGuild = MyGuildInfor{};
    // Puts one invitation in place, as otherwise the check that the list is emptied would pass
    // without any work done.
    Clans().GetInvitations().push_back(GuildMgr::sGuildInvateInfo{});
    Send(PacketWriter().U8(233).U32(12).U8(220).FixedText("Owls", 37).U8(24));
    EXPECT_EQ(Common::GetMyClientData()->stGuild.uGuildNo, 12u);
    EXPECT_EQ(Common::GetMyClientData()->stGuild.btMarkVersion, 24);
    EXPECT_TRUE(Clans().GetInvitations().empty());
    EXPECT_TRUE(Saw("Alert(Owls\n" + Text(22) + ")"));
}

} // namespace
