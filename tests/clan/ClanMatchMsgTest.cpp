/*
 * Feeds clan-match messages to the clan code and checks what they do to the teams, the player's
 * own place in a team and the town windows. Messages are built byte by byte and go in through
 * Send, or through Offer where it matters whether the message was consumed or left to later
 * receivers. A spy stands in for the clan main window and writes its calls into a shared log that
 * Saw searches, so a test clears that log just before the message whose calls it wants to see.
 * Other tests open a real local connection, or replay messages cut short at every length.
 */
#include "ClanFixture.h"

#include "Cloud/GameData.h"
#include "Cloud/NetData.h"
#include "Network/SystemPacketReceive.h"
#include "Network/TCPSocketManager.h"
#include "UI/Clan/UIClanMatchWait.h"
#include "support/LoopbackServer.h"
#include "support/SentMessages.h"

namespace
{
using testsupport::PacketWriter;

// Adds the team calls of the clan-match screen to the calls SpyClanMain already records. Entries
// from here start with "War.", inherited ones with "ClanMain.". Apart from
// ResultLeaveTeamMyClient, the overrides only record, so the real window code behind them does not
// run.
class SpyClanWar : public SpyClanMain
{
public:
    void AddTeam(GuildMatchTeam* team) override { Rec("War.AddTeam(" + Str(team->btTeam) + ")"); }
    void RemoveTeam(std::uint8_t team) override { Rec("War.RemoveTeam(" + Str(team) + ")"); }
    void TeamOut(std::uint8_t team, std::uint8_t slot) override
    {
        Rec("War.TeamOut(" + Str(team) + "," + Str(slot) + ")");
    }
    void TeamMove(std::uint8_t fromTeam, std::uint8_t fromSlot, std::uint8_t toTeam, std::uint8_t toSlot,
                  const GuildMemberRecord* member) override
    {
        // Reads the nickname straight from the member, so the caller has to pass a record for the
        // user who moved.
        Rec("War.TeamMove(" + Str(fromTeam) + "," + Str(fromSlot) + "," + Str(toTeam) + "," + Str(toSlot) +
            "," + member->strNickname + ")");
    }
    void UpdateStartMatchingButton() override { Rec("War.StartButton"); }
    void ResultLeaveTeamMyClient() override
    {
        Rec("War.LeftTeam");
        // Calls the real window's handling directly, past SpyClanMain, so leaving a team has its
        // true effect as well as a log entry.
        UIClanMain_Renewal::ResultLeaveTeamMyClient();
    }
};

class ClanMatchMsgTest : public ClanFixture
{
public:
    // The spy is placed under its tag before Build. The log is emptied last, so calls made while
    // building and joining do not count in a test.
    ClanMatchMsgTest()
    {
        Put<SpyClanWar>(Tag::UIClanMain_Renewal);
        Build();
        JoinOwnClan();
        Cloud::NetData::SetSelectedNetTag(2);
        Calls().clear();
    }
    // Test mode, the developer host and the selected connection are static and would carry over
    // into the next test.
    ~ClanMatchMsgTest() override
    {
        Cloud::GameData::SetIsTest(false);
        SystemPacketReceive::SetDevHostForTest(nullptr);
        Cloud::NetData::SetSelectedNetTag(2);
    }
    static MyGuildInfor& Mine() { return Common::GetMyClientData()->stGuild; }
    // Starts a clan-match notice: opcode 217, the kind of notice, then a result code. In these
    // tests 100 answers the player's own request, 101 refuses it and 200 reports what another
    // member did. The caller appends the fields of that kind.
    static PacketWriter Notice(std::uint8_t sub, std::uint8_t code)
    {
        PacketWriter w;
        w.U8(217).U8(sub).U8(code);
        return w;
    }
    // Team created by another member (result of someone else's action).
    void Create(std::uint8_t team, std::uint32_t leader, const std::string& name)
    {
        // The two zeros after the leader are the former team and slot, here none. The name takes a
        // fixed 37 bytes.
        Send(Notice(0, 200).U8(team).U32(leader).U8(0).U8(0).U8(4).FixedText(name, 37));
    }
    void JoinSlot(std::uint8_t team, std::uint8_t slot, std::uint32_t user, const std::string& name)
    {
        Send(Notice(1, 200).U8(team).U8(slot).U32(user).U8(4).FixedText(name, 37));
    }
    const GuildMatchTeam* Team(std::uint8_t index) { return Clans().findGuildMatchTeamByIdx(index); }
    SpyClanWar* War() { return UI<SpyClanWar>(Tag::UIClanMain_Renewal); }
};

TEST_F(ClanMatchMsgTest, TeamsFormAndTheLeadPassesOn)
{
    Display(Tag::UIClanMain_Renewal);
    // The pending flag is set by hand, as no request was really sent. Even a refusal must clear
    // it, or the player could not ask again.
    War()->SetTeamRequestPending(true);
    Send(Notice(0, 101).U8(1).U32(kMe).U8(0).U8(0));
    EXPECT_EQ(Team(1), nullptr) << "a refused request adds nothing";
    EXPECT_FALSE(War()->IsTeamRequestPending());

    // The creator goes into slot 0, the leader's place, and the player's own team and slot are set
    // to match.
    Send(Notice(0, 100).U8(1).U32(kMe).U8(0).U8(0));
    ASSERT_NE(Team(1), nullptr);
    EXPECT_EQ(Team(1)->uMember[0], kMe);
    EXPECT_EQ(Mine().btMatchTeam, 1);
    EXPECT_EQ(Mine().btMatchSlot, 0);
    EXPECT_TRUE(Saw("War.AddTeam(1)"));
    EXPECT_TRUE(Saw("War.StartButton"));

    JoinSlot(1, 2, 30, "Cat");
    JoinSlot(1, 4, 40, "Dog");
    EXPECT_TRUE(Saw("ClanMain.TeamIn(1,2,Cat)"));
    EXPECT_EQ(Team(1)->uMember[4], 40u);

    // The leader leaves: slot 2 leads.
    Calls().clear();
    // Slots 2 and 4 are still taken, and the lower one takes over. Cat, user 30, becomes leader
    // and moves into slot 0, leaving slot 2 empty, and the window is told of it as a move within
    // team 1.
    Send(Notice(2, 100).U8(1).U8(0));
    EXPECT_TRUE(Saw("War.LeftTeam"));
    EXPECT_EQ(Team(1)->uLeader, 30u);
    EXPECT_EQ(Team(1)->uMember[0], 30u);
    EXPECT_EQ(Team(1)->uMember[2], 0u);
    EXPECT_TRUE(Saw("War.TeamMove(1,2,1,0,Cat)"));

    // A move out of slot 0 hands the lead on as well; the emptied team goes, the handling goes on.
    Create(2, 50, "Eel");
    Calls().clear();
    // Fields are from-team, from-slot, to-team, to-slot: user 50 goes from slot 0 of team 2 to
    // slot 3 of team 1. Nobody is left to lead team 2, so it is removed.
    Send(Notice(3, 200).U8(2).U8(0).U8(1).U8(3));
    EXPECT_EQ(Team(1)->uMember[3], 50u);
    EXPECT_EQ(Team(2), nullptr);
    EXPECT_TRUE(Saw("War.RemoveTeam(2)"));
    EXPECT_TRUE(Saw("War.StartButton"));

    // The last member leaves slot 0: the team goes, without a start-button check.
    Create(3, 60, "Fox");
    Calls().clear();
    Send(Notice(2, 200).U8(3).U8(0));
    EXPECT_EQ(Team(3), nullptr);
    EXPECT_TRUE(Saw("War.RemoveTeam(3)"));
    EXPECT_FALSE(Saw("War.StartButton"));
}

TEST_F(ClanMatchMsgTest, SlotsOutsideTheTeamAndRepeatedTeams)
{
    Display(Tag::UIClanMain_Renewal);
    Create(1, 30, "Cat");
    // Slots run from 0 to 4. The loop looks through every slot of every team, so user 40 landing
    // in a wrong place would show too.
    JoinSlot(1, 5, 40, "Dog");
    for (const GuildMatchTeam& team : Clans().GetGuildMatchTeams())
        for (std::uint32_t member : team.uMember)
            EXPECT_NE(member, 40u);
    // A leave from slot 7 and a move to slot 9 both name the leader's team, yet the leader must
    // stay in slot 0.
    Send(Notice(2, 200).U8(1).U8(7));
    Send(Notice(3, 200).U8(1).U8(0).U8(1).U8(9));
    EXPECT_EQ(Team(1)->uMember[0], 30u);
    Send(Notice(0, 200).U8(2).U32(30).U8(1).U8(6).U8(4).FixedText("Cat", 37));
    EXPECT_EQ(Team(2), nullptr) << "a former slot above 4 drops the notice before a team is added";

    // A team announced twice is one team.
    Create(1, 31, "Cub");
    EXPECT_EQ(Clans().GetGuildMatchTeams().size(), 1u);
    EXPECT_EQ(Team(1)->uLeader, 31u);
}

// Slot 5 is the first past a team's five: each notice naming it is dropped with its line and leaves
// every team, the player's place and the window as they were; slot 4, the last, still counts.
TEST_F(ClanMatchMsgTest, ANoticeNamingSlotFiveIsDroppedAndChangesNoTeam)
{
    struct Case
    {
        const char* name;
        PacketWriter notice;
        std::uint8_t sub;
        std::uint8_t slot;
    } cases[] = {
        {"team created, former slot 5", Notice(0, 200).U8(3).U32(90).U8(1).U8(5).U8(4).FixedText("Gnu", 37),
         0, 5},
        {"another joins slot 5", Notice(1, 200).U8(1).U8(5).U32(40).U8(4).FixedText("Dog", 37), 1, 5},
        {"the player joins slot 5", Notice(1, 100).U8(2).U8(5).U32(kMe), 1, 5},
        {"slot 5 left", Notice(2, 200).U8(1).U8(5), 2, 5},
        {"moved from slot 5", Notice(3, 200).U8(1).U8(5).U8(2).U8(3), 3, 5},
        {"moved to slot 5", Notice(3, 200).U8(1).U8(1).U8(2).U8(5), 3, 5},
    };
    Display(Tag::UIClanMain_Renewal);
    Create(1, 30, "Cat");
    JoinSlot(1, 1, 31, "Cub");
    JoinSlot(1, 4, 34, "Kit");
    Create(2, 50, "Eel");
    ASSERT_EQ(Team(1)->uMember[4], 34u) << "slot 4 is the team's last";
    // Starting from zero makes any write to the player's place visible, above all by the case
    // where the player joins slot 5.
    Mine().btMatchTeam = 0;
    Mine().btMatchSlot = 0;
    // Flattens each team to its number, its leader and its members, so one comparison covers both
    // a lost or added team and a changed slot.
    auto snapshot = [this]
    {
        std::vector<std::uint32_t> all;
        for (const GuildMatchTeam& team : Clans().GetGuildMatchTeams())
        {
            all.push_back(team.btTeam);
            all.push_back(team.uLeader);
            all.insert(all.end(), std::begin(team.uMember), std::end(team.uMember));
        }
        return all;
    };
    const std::vector<std::uint32_t> before = snapshot();
    GuildRecord* own = Clans().findGuildRecord(kOwnClan);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        rig.Log().Clear();
        Calls().clear();
        Send(c.notice);
        const std::string line = "clan-match notice " + Str(c.sub) + ": slot " + Str(c.slot) + " dropped";
        const auto lines = rig.Log().Lines(pf::LogPriority::Warn, "GuildMgr");
        // The count is an EXPECT with a guard around the access, so a missing log line does not
        // stop the remaining checks of the case.
        EXPECT_EQ(lines.size(), 1u);
        if (!lines.empty())
        {
            EXPECT_NE(lines[0].find(line), std::string::npos) << lines[0];
        }
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(Team(3), nullptr);
        EXPECT_EQ(Mine().btMatchTeam, 0);
        EXPECT_EQ(Mine().btMatchSlot, 0);
        // The dropped join names user 40. The slot has to be checked before a member record is
        // made, or the clan would gain a member from a refused notice.
        EXPECT_EQ(Clans().findGuildMemberRecord(own, 40), nullptr);
        EXPECT_TRUE(Calls().empty()) << (Calls().empty() ? "" : Calls().front());
    }
}

TEST_F(ClanMatchMsgTest, TeamListReplacesTheTeams)
{
    Create(9, 30, "Old");
    // This list holds no teams, so handling it would remove team 9. The team's survival shows that
    // the message was ignored.
    Send(PacketWriter().U8(216).U8(0).U16(1).U16(2).U8(0));
    EXPECT_NE(Team(9), nullptr) << "ignored while the clan main window is closed";

    Display(Tag::UIClanMain_Renewal);
    PacketWriter list;
    list.U8(216).U8(0).U16(3).U16(4).U8(2);
    // After the team's head come five places. A taken one has the user, a byte and a name, an
    // empty one only a zero user. Here the player is in slot 0 and user 30 in slot 2. The byte
    // after the leader is 1 for team 1 and 0 for team 2, and only team 1 gets TeamMatchState with
    // 1.
    list.U8(1)
        .U32(kMe)
        .U8(1)
        .U32(kMe)
        .U8(3)
        .FixedText("Me", 37)
        .U32(0)
        .U32(30)
        .U8(2)
        .FixedText("Cat", 37)
        .U32(0)
        .U32(0);
    list.U8(2).U32(40).U8(0).U32(40).U8(5).FixedText("Dog", 37).U32(0).U32(0).U32(0).U32(0);
    std::vector<std::uint8_t> cut = list.Bytes();
    // Three bytes less leaves one byte of the very last user number. The error thus comes after
    // everything else was readable, and team 9 survives only if the list is read to its end before
    // the old teams are dropped.
    cut.resize(cut.size() - 3);
    Send(cut);
    EXPECT_NE(Team(9), nullptr) << "a short list changes no team";
    EXPECT_EQ(Errors().errors.size(), 1u);

    Calls().clear();
    Send(list);
    EXPECT_EQ(Team(9), nullptr);
    ASSERT_NE(Team(2), nullptr);
    EXPECT_EQ(Team(1)->uMember[2], 30u);
    EXPECT_EQ(Mine().btMatchTeam, 1);
    EXPECT_EQ(Mine().btMatchSlot, 0);
    // User 40 was not a known member. The list itself creates the record, with its name, in the
    // player's clan.
    EXPECT_EQ(Clans().findGuildMemberRecord(Clans().findGuildRecord(kOwnClan), 40)->strNickname, "Dog");
    EXPECT_TRUE(Saw("War.AddTeam(1)"));
    EXPECT_TRUE(Saw("ClanMain.TeamMatchState(1,1)"));
    EXPECT_FALSE(Saw("ClanMain.TeamMatchState(2,1)"));

    // The close flag hides the popup, which forgets the teams.
    Send(PacketWriter().U8(216).U8(1));
    EXPECT_EQ(Team(2), nullptr);
    EXPECT_EQ(Mine().btMatchTeam, 0);
}

TEST_F(ClanMatchMsgTest, MatchingStepsCancellationsAndTheEnd)
{
    Display(Tag::UIClanMain_Renewal);
    Send(Notice(0, 100).U8(1).U32(kMe).U8(0).U8(0));
    Calls().clear();
    Send(Notice(4, 100).U8(1).U16(3).U16(4));
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIClanMatchWait));
    EXPECT_TRUE(War()->IsTeamRequestPending());
    EXPECT_TRUE(Saw("ClanMain.TeamMatchState(1,1)"));

    // The byte after the team number is the step the waiting window takes on.
    Send(Notice(10, 200).U8(1).U8(3).U16(0).U16(0));
    EXPECT_EQ(UI<UIClanMatchWait>(Tag::UIClanMatchWait)->GetMatchStep(), 3);

    // A refused cancel is left to the later receivers; an accepted one ends the waiting.
    EXPECT_FALSE(Offer(Notice(5, 101).U8(1).U16(0).U16(0).U8(0).U8(0).Bytes()));
    EXPECT_FALSE(War()->IsTeamRequestPending());
    // The match connection is selected by hand, so that the return to connection 2 can be seen.
    Cloud::NetData::SetSelectedNetTag(4);
    Calls().clear();
    EXPECT_TRUE(Offer(Notice(5, 200).U8(1).U16(0).U16(0).U8(0).U8(1).Bytes()));
    EXPECT_EQ(Cloud::NetData::GetSelectedNetTag(), 2);
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIClanMatchWait));
    EXPECT_TRUE(Saw("Alert(" + Text(266) + ")"));
    EXPECT_TRUE(Saw("Town.SetMessageOn(" + Text(5) + ",17,0,0,1)"));

    // The match ended: the clan match is over.
    Clans().SetIsGuildMatch(true);
    Cloud::NetData::SetSelectedNetTag(4);
    Send(Notice(8, 0).U8(1).U16(0).U16(0));
    EXPECT_FALSE(Clans().GetIsGuildMatch());
    EXPECT_EQ(Cloud::NetData::GetSelectedNetTag(), 2);

    // Chat, the leader's reminder, and the reward question for every team.
    Calls().clear();
    Send(Notice(13, 0).U32(30).FixedText("hello", 61));
    EXPECT_TRUE(Saw("ClanMain.UpdateChatting(30,hello)"));
    Send(Notice(14, 0));
    EXPECT_TRUE(Saw("Alert(" + Text(90054) + ")"));
    Send(Notice(11, 200).U16(0).U16(0).U8(1).U8(0));
    EXPECT_TRUE(Saw("ClanMain.TeamMatchState(1,0)"));
}

TEST_F(ClanMatchMsgTest, TheClanMatchConnection)
{
    testsupport::SentMessages game;
    ASSERT_TRUE(game.Open());
    TCPSocketManager* net = Cloud::NetData::GetTCPSocketManager();
    testsupport::LoopbackServer server;
    ASSERT_TRUE(server.IsListening());
    // Connecting completes in the background, so the network is updated and the server asked in
    // turn until a connection arrives. After 5000 rounds it gives up with false instead of
    // hanging.
    const auto connects = [&]
    {
        for (int i = 0; i < 5000; ++i)
        {
            net->update(1.0f / 30.0f);
            if (server.Accept())
                return true;
        }
        return false;
    };
    // Carries the address as a number and the port. The new connection is registered under tag 4,
    // next to the game connection 2.
    Send(PacketWriter()
             .U8(218)
             .U32(static_cast<std::uint32_t>(testsupport::LoopbackServer::kAddress))
             .U16(static_cast<std::uint16_t>(server.Port())));
    EXPECT_TRUE(connects()) << "to the address sent";
    ASSERT_NE(net->FindSocket(4), nullptr);

    Send(PacketWriter().U8(219).I8(1));
    EXPECT_EQ(Cloud::NetData::GetSelectedNetTag(), 4);
    Send(PacketWriter().U8(219).I8(-1));
    EXPECT_EQ(Cloud::NetData::GetSelectedNetTag(), 2);

    // In test mode the developer host stands in for the address, with the port sent.
    net->removeSocket(4);
    Cloud::GameData::SetIsTest(true);
    SystemPacketReceive::SetDevHostForTest("127.0.0.1");
    Send(PacketWriter().U8(218).U32(0x0A000001).U16(static_cast<std::uint16_t>(server.Port())));
    EXPECT_TRUE(connects()) << "to the developer host";

    // Back to the town, the custom town or the one by number.
    Send(PacketWriter().U8(220).U32(0).U8(6).U32(99));
    Common::GetMyClientData()->btCustomTown[0] = 1;
    Common::GetMyClientData()->uCustomTownNo = 4242;
    Send(PacketWriter().U8(220).U32(0).U8(6).U32(99));
    Common::GetMyClientData()->btCustomTown[0] = 0;
    std::vector<std::uint8_t> opcodes;
    for (const auto& body : game.Take())
        opcodes.push_back(body.at(0));
    EXPECT_EQ(opcodes, (std::vector<std::uint8_t>{243, 244}));
}

TEST_F(ClanMatchMsgTest, CancelledMatchesAndTheReturnRule)
{
    Display(Tag::UIClanMain_Renewal);
    Calls().clear();
    // Both 223 and 231 close the clan window, but only 223 is consumed; 231 passes on to later
    // receivers.
    EXPECT_TRUE(Offer({223}));
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIClanMain_Renewal));
    Display(Tag::UIClanMain_Renewal);
    EXPECT_FALSE(Offer({231}));
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIClanMain_Renewal));
}

TEST_F(ClanMatchMsgTest, TruncationSweep)
{
    // Complete messages, each of which must be readable without an error at full length. The
    // cancel notice, kind 5, ends one byte earlier than in the matching test and still counts as
    // complete.
    std::vector<std::vector<std::uint8_t>> whole = {
        Notice(0, 200).U8(2).U32(30).U8(1).U8(0).U8(4).FixedText("Cat", 37).Bytes(),
        Notice(1, 200).U8(1).U8(1).U32(40).U8(4).FixedText("Dog", 37).Bytes(),
        Notice(4, 200).U8(1).U16(1).U16(2).Bytes(),
        Notice(10, 200).U8(1).U8(2).U16(1).U16(2).Bytes(),
        Notice(13, 0).U32(30).FixedText("hi", 61).Bytes(),
        PacketWriter().U8(218).U32(0).U16(1).Bytes(),
        PacketWriter().U8(219).I8(0).Bytes(),
        PacketWriter().U8(220).U32(0).U8(1).U32(2).Bytes(),
        PacketWriter().U8(171).U32(0).U32(0).Bytes(),
        PacketWriter().U8(172).U8(1).Bytes(),
        PacketWriter().U8(205).U32(5).U8(1).FixedText("A", 37).FixedText("B", 37).U8(1).U8(1).Bytes(),
        PacketWriter().U8(206).U8(203).U32(0).FixedText("", 37).Bytes(),
        PacketWriter().U8(233).U32(5).U8(120).U32(40).FixedText("Ann", 37).Bytes(),
        PacketWriter().U8(234).U8(3).Bytes(),
        PacketWriter().U8(203).U32(5).U8(25).U32(0).Bytes(),
        PacketWriter().U8(10).U8(1).Bytes(),
        PacketWriter().U8(204).U8(2).U32(kOwnClan).U8(25).U32(0).U32(5).U32(0).Bytes(),
        Notice(2, 200).U8(1).U8(0).Bytes(),
        Notice(5, 200).U8(1).U16(0).U16(0).U8(0).Bytes(),
        PacketWriter()
            .U8(216)
            .U8(0)
            .U16(1)
            .U16(2)
            .U8(1)
            .U8(3)
            .U32(30)
            .U8(0)
            .U32(30)
            .U8(1)
            .FixedText("Cat", 37)
            .U32(0)
            .U32(0)
            .U32(0)
            .U32(0)
            .Bytes(),
    };
    Display(Tag::UIClanMain_Renewal);
    // Cuts each message from its full length down to the opcode alone. The full one gives no
    // error, and any shorter one exactly one error that names its opcode.
    for (const auto& bytes : whole)
        for (std::size_t size = bytes.size(); size >= 1; --size)
        {
            SCOPED_TRACE(std::to_string(bytes[0]) + " of " + std::to_string(size) + " bytes");
            // Team 1 is built anew in each round, since several messages refer to it. The errors
            // are cleared after that, so only the message under test is counted.
            Create(1, 30, "Cat");
            Errors().errors.clear();
            Send(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(size)));
            EXPECT_EQ(Errors().errors.size(), size == bytes.size() ? 0u : 1u);
            if (!Errors().errors.empty())
            {
                EXPECT_EQ(Errors().errors.front().second, bytes[0]);
            }
            if (bytes[0] == 216 && size < bytes.size())
            {
                EXPECT_NE(Team(1), nullptr) << "a cut team list keeps the teams";
            }
            // Teams and invitations left from this length would change what the next one meets.
            Clans().removeAllGuildMatchTeam();
            Clans().GetInvitations().clear();
        }
    EXPECT_EQ(Offer({212}), false) << "not a clan message";
}

} // namespace
