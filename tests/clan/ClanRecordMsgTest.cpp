/*
 * Builds clan messages byte by byte, sends them through the fixture and checks what they leave
 * behind in the clan records, the account's own clan data, the windows and the list of recorded
 * calls. The builders at the top write the blocks that several opcodes share, so a change in a
 * block's layout reaches each test that uses it. Some bodies have no fixed shape: what follows a
 * block can depend on whether the player is in that clan, so JoinOwnClan has to run before the
 * message is sent. The closing sweep cuts messages at each length and expects one report per cut.
 */
#include "ClanFixture.h"

#include "Events/EventMgr.h"

#include <cstring>
#include <functional>

namespace
{
using testsupport::PacketWriter;
using Tag = UITag::Town;

// The 402-byte clan detail block; unlock word i carries 0x11 * (i + 1).
void Detail(PacketWriter& w, const std::string& name = "Wolves")
{
    // Sizes add up as 1 + 37 + 1 + 1 + 257 = 297, then 8 * 4 = 32 for the words, 9 * 8 = 72 for
    // the unlocks and 1 for the last byte: 402. Text fields are padded to a fixed width, so a
    // longer name doesn't move what follows.
    w.U8(3).FixedText(name, 37).U8(7).U8(2).FixedText("Hello", 257);
    w.U32(100).U32(200).U32(4).U32(5).U32(6).U32(7).U32(8).U32(900);
    // Each word gets a different value, 0x11 up to 0x99, so a word that lands in the wrong unlock
    // slot shows up by its value.
    for (std::uint64_t i = 0; i < 9; ++i)
        w.U64(0x11 * (i + 1));
    // Comes back as bJoinBlocked on the record.
    w.U8(1);
}

// The 77-byte own member block.
void OwnMember(PacketWriter& w)
{
    // 37 + 10 * 4 = 77 bytes. No user number or country is sent, so the receiver has to take both
    // from the account.
    w.FixedText("Me2", 37);
    for (std::uint32_t v = 1; v <= 10; ++v)
        w.U32(v);
}

// One 108-byte member entry.
void Member(PacketWriter& w, std::uint32_t userSeq, const std::string& nickname, std::uint8_t grade)
{
    // 4 + 37 + 1 + 1 + 11 * 4 + 4 + 16 for the date + 1 = 108. Unlike the own member block, an
    // entry carries its user number and country.
    w.U32(userSeq).FixedText(nickname, 37).U8(9).U8(grade);
    for (std::uint32_t v = 1; v <= 11; ++v)
        w.U32(v * 10);
    w.U32(5000).Date(2026, 12, 1, 28, 10, 20, 30, 0).U8(1);
}

// One ranking entry of 48 bytes, or 44 without the value, which is how the player's own clan is
// sent at rank 0.
void RankEntry(PacketWriter& w, std::uint32_t clan, std::uint32_t value, bool withValue = true)
{
    w.U32(clan).U8(1).U8(21).U8(4).FixedText("Clan" + std::to_string(clan), 37);
    if (withValue)
        w.U32(value);
}

// The full 208 body as it looks when the player belongs to the clan: 5 + 402 + 37 + 2 + 8 + 77 =
// 531 bytes. The two member counts differ (10, then 12) to show which one is stored, and the
// figures come with index 1 before index 0.
PacketWriter OwnInfo()
{
    PacketWriter w;
    w.U8(208).U32(ClanFixture::kOwnClan);
    Detail(w);
    w.FixedText("Boss", 37).U8(10).U8(12).U32(222).U32(111);
    OwnMember(w);
    return w;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own, and googletest
// builds a new instance for each test.
class ClanRecordMsgTest : public ClanFixture
{
};

TEST_F(ClanRecordMsgTest, OnlyTheClanOpcodesAreTakenAnd231GoesOn)
{
    for (const std::uint8_t op : {10,  171, 172, 173, 181, 202, 203, 204, 205, 206, 207, 208, 209, 210,
                                  211, 213, 214, 215, 216, 218, 219, 220, 221, 223, 232, 233, 234, 236})
        EXPECT_TRUE(Offer({op})) << int(op);
    // Mostly the direct neighbours of accepted opcodes, such as 9 and 11 around 10, so a range
    // check that is one too wide fails here.
    for (const std::uint8_t op : {0, 9, 11, 170, 174, 201, 212, 222, 230, 231, 235, 237, 255})
        EXPECT_FALSE(Offer({op})) << int(op);
    // 212 reads nothing.
    Errors().errors.clear();
    // The log of errors was emptied just before because the one-byte messages above can leave
    // short-read reports; what is found now can come only from 212.
    Offer({212});
    EXPECT_TRUE(Errors().errors.empty());
}

TEST_F(ClanRecordMsgTest, InformationOfTheOwnClanFillsTheRecordTheAccountAndTheOwnMember)
{
    // Membership must exist before the send: it decides that the figures and the own member block
    // are read after the member count.
    JoinOwnClan();
    Send(OwnInfo());
    EXPECT_TRUE(Errors().errors.empty());
    const GuildRecord* r = Clans().findGuildRecord(kOwnClan);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->btLevel, 3);
    EXPECT_STREQ(r->szName, "Wolves");
    EXPECT_EQ(r->btCountry, 7);
    EXPECT_EQ(r->btMarkVersion, 2);
    EXPECT_STREQ(r->szIntroduce, "Hello");
    EXPECT_EQ(r->uExp, 100u);
    EXPECT_EQ(r->uLeaguePoint, 200u);
    EXPECT_EQ(r->uAssist, 8u);
    EXPECT_EQ(r->uMoney, 900u);
    // Wire words 0, 1, 2 lo, 2 hi, 3 lo, 3 hi, 4 lo, 4 hi, 5; types 6 and 7 keep their words.
    const std::uint64_t expected[13] = {0x11, 0x22, 0x33, 0x55, 0x77, 0, 0, 0x44, 0x66, 0x88, 0, 0, 0x99};
    // A split type keeps its two halves five slots apart: wire word 2 (0x33) goes to slot 2 and
    // word 3 (0x44) to slot 7. Slots 5, 6, 10 and 11 have no wire word and stay 0.
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(r->ulUnlock[i], expected[i]) << i;
    EXPECT_TRUE(r->bJoinBlocked);
    EXPECT_STREQ(r->szMasterName, "Boss");
    EXPECT_EQ(r->btMemberCount, 12) << "the later member count holds";
    const MyGuildInfor& own = Common::GetMyClientData()->stGuild;
    EXPECT_EQ(own.uFigure[1], 222u);
    EXPECT_EQ(own.uFigure[0], 111u);
    // The block named no user, so finding the entry under kMe shows that it was filed under the
    // account's own number.
    const GuildMemberRecord* me = Clans().findGuildMemberRecord(r, kMe);
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->strNickname, "Me2");
    EXPECT_EQ(me->btCountry, 3) << "made from the account";
    EXPECT_EQ(me->uKill, 3u);
    EXPECT_EQ(me->uFigureE, 10u);
    EXPECT_TRUE(Saw("ClanMain.UpdateInfos(5)"));
}

TEST_F(ClanRecordMsgTest, InformationWithoutAClanOrOfAnotherClan)
{
    // Without a clan: the join-requested flag and the request count for the information window.
    PacketWriter w;
    w.U8(208).U32(9);
    Detail(w, "Other");
    w.FixedText("Boss", 37).U8(10).U8(1).U8(2);
    Send(w);
    EXPECT_TRUE(Errors().errors.empty());
    ASSERT_NE(Clans().findGuildRecord(9), nullptr);
    EXPECT_TRUE(Clans().findGuildRecord(9)->bJoinRequested);
    EXPECT_EQ(Clans().findGuildRecord(9)->btMemberCount, 10);

    // In another clan nothing follows the member count.
    JoinOwnClan();
    PacketWriter other;
    other.U8(208).U32(9);
    Detail(other, "Renamed");
    // The body ends right at the member count, so a receiver that read on for a flag or figures
    // would leave a short-read error.
    other.FixedText("Boss", 37).U8(11);
    Send(other);
    EXPECT_TRUE(Errors().errors.empty());
    EXPECT_STREQ(Clans().findGuildRecord(9)->szName, "Renamed");

    // No such clan: an alert, no record.
    Calls().clear();
    Send(PacketWriter().U8(208).U32(0));
    EXPECT_EQ(Clans().findGuildRecord(0), nullptr);
    EXPECT_TRUE(Saw("Alert(" + Text(525) + ")"));
}

TEST_F(ClanRecordMsgTest, ClanWarInformationShowsTheClanMainWindow)
{
    JoinOwnClan();
    PacketWriter w;
    w.U8(221).U32(kOwnClan);
    Detail(w);
    // Here the master name is left out and only one member count is sent; the two figures and the
    // own member block follow as in 208.
    w.U8(14).U32(2).U32(1);
    OwnMember(w);
    Send(w);
    EXPECT_TRUE(Errors().errors.empty());
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIClanMain_Renewal));
    EXPECT_EQ(UI<UIClanMain_Renewal>(Tag::UIClanMain_Renewal)->GetViewMode(), 2) << "the clan-war tab";
    EXPECT_EQ(Clans().findGuildRecord(kOwnClan)->btMemberCount, 14);
    EXPECT_EQ(Common::GetMyClientData()->stGuild.uFigure[1], 2u);
    EXPECT_NE(Clans().findGuildMemberRecord(Clans().findGuildRecord(kOwnClan), kMe), nullptr);
    Calls().clear();
    // Clan number 0 is dropped silently, whereas 208 answers it with an alert.
    Send(PacketWriter().U8(221).U32(0));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(ClanRecordMsgTest, MemberListReplacesTheKnownMembers)
{
    JoinOwnClan();
    GuildRecord* r = Clans().findGuildRecord(kOwnClan);
    Clans().addGuildMemberRecord(r, new GuildMemberRecord{1, "Gone"});
    Clans().addGuildMemberRecord(r, new GuildMemberRecord{2, "Old"});
    // Held as a pointer so that the later comparison proves the record was updated in place, not
    // deleted and made again.
    const GuildMemberRecord* kept = Clans().findGuildMemberRecord(r, 2);

    // Count 0 and an unknown clan change nothing.
    Send(PacketWriter().U8(209).U32(kOwnClan).U8(0));
    // Announces one entry but carries none; the unknown clan has to be noticed before any entry is
    // read.
    Send(PacketWriter().U8(209).U32(44).U8(1));
    EXPECT_EQ(r->mapMember.size(), 2u);

    PacketWriter w;
    w.U8(209).U32(kOwnClan).U8(2);
    Member(w, 2, "New", 1);
    Member(w, 3, "Third", 2);
    Send(w);
    EXPECT_TRUE(Errors().errors.empty());
    EXPECT_EQ(r->btMemberCount, 2);
    // Member 1 isn't in the new list and goes away, so the message is a full replacement and not
    // an addition.
    EXPECT_EQ(Clans().findGuildMemberRecord(r, 1), nullptr);
    EXPECT_EQ(Clans().findGuildMemberRecord(r, 2), kept) << "a listed member keeps its record";
    EXPECT_EQ(kept->strNickname, "New");
    EXPECT_EQ(kept->btGrade, 1);
    const GuildMemberRecord* third = Clans().findGuildMemberRecord(r, 3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->btCountry, 9);
    EXPECT_EQ(third->uDonation, 5000u);
    EXPECT_EQ(third->stLastLogout.wYear, 2026);
    EXPECT_TRUE(third->bOnline);
}

TEST_F(ClanRecordMsgTest, LeavingCodes)
{
    // One leaving code with what survives it: the clan's record, the player's entry in that record
    // and the clan number on the account. An empty call means that no call is checked.
    struct Row
    {
        std::uint8_t code;
        bool recordKept, memberKept, clanKept;
        std::string call;
    };
    const std::vector<Row> rows = {
        {0, true, true, true, ""},
        {1, true, false, false, "Alert(" + Text(40) + ")"},
        {2, true, false, false, ""},
        {3, false, false, false, ""},
        {4, true, true, true, "Town.SetMessageOn(" + Text(16) + ",11,0,0,1)"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(int(row.code));
        // Code 3 removes the whole record, so each row starts from an empty set and a newly joined
        // clan.
        Clans().releaseAllGuildRecords();
        JoinOwnClan();
        GuildRecord* r = Clans().findGuildRecord(kOwnClan);
        Clans().addGuildMemberRecord(r, new GuildMemberRecord{kMe, "Me"});
        Clans().SetCurrentGuild(r);
        MyGuildInfor& own = Common::GetMyClientData()->stGuild;
        own.ulUnlock[0] = 1;
        own.btMarkVersion = 21;
        own.btGrade = 2;
        own.uFigure[0] = own.uFigure[1] = 9;
        own.btMatchTeam = 1;
        own.btMatchSlot = 2;
        Calls().clear();
        Send(PacketWriter().U8(207).U8(row.code));
        EXPECT_EQ(Clans().findGuildRecord(kOwnClan) != nullptr, row.recordKept);
        // After code 3 the pointer r refers to a freed record, so it may be used only in the other
        // branch.
        if (!row.recordKept)
        {
            EXPECT_EQ(Clans().GetCurrentGuild(), nullptr) << "no window keeps a freed record";
        }
        else
        {
            EXPECT_EQ(Clans().findGuildMemberRecord(r, kMe) != nullptr, row.memberKept);
        }
        EXPECT_EQ(own.uGuildNo, row.clanKept ? kOwnClan : 0u);
        EXPECT_EQ(own.btMarkVersion, row.clanKept ? 21 : 0);
        EXPECT_EQ(own.btMatchTeam, row.clanKept ? 1 : 0);
        EXPECT_EQ(own.uFigure[0], row.clanKept ? 9u : 0u);
        // Code 0 keeps the clan, mark and figures yet still clears the unlock words; only code 4
        // leaves them as they were.
        EXPECT_EQ(own.ulUnlock[0], row.code == 4 ? 1u : 0u);
        if (!row.call.empty())
        {
            EXPECT_TRUE(Saw(row.call));
        }
    }
}

// Leaving with the own clan's window open cleans the window up and hides it.
TEST_F(ClanRecordMsgTest, LeavingWithTheOwnClanShownClosesItsWindow)
{
    for (const std::uint8_t code : {1, 2, 3})
    {
        SCOPED_TRACE(int(code));
        // Joining again on each pass is needed because the previous code took the clan away from
        // the account, and code 3 also its record.
        JoinOwnClan();
        Clans().SetCurrentGuild(Clans().findGuildRecord(kOwnClan));
        auto* main = UI<UIClanMain_Renewal>(Tag::UIClanMain_Renewal);
        Display(Tag::UIClanMain_Renewal);
        // View mode and row are set to something other than 0, so the zeros found afterwards prove
        // that the cleanup ran.
        main->SetViewMode(2);
        main->SelectMemberRow(9);
        Send(PacketWriter().U8(207).U8(code));
        EXPECT_FALSE(mediator->IsDisplayed(Tag::UIClanMain_Renewal));
        EXPECT_EQ(main->GetViewMode(), 0);
        EXPECT_EQ(main->GetSelectedMemberRow(), 0u);
    }
    // Another clan's window stays as it is.
    JoinOwnClan();
    Clans().SetCurrentGuild(Clans().findOrAddGuildRecord(9));
    auto* main = UI<UIClanMain_Renewal>(Tag::UIClanMain_Renewal);
    Display(Tag::UIClanMain_Renewal);
    main->SetViewMode(2);
    main->SelectMemberRow(9);
    Send(PacketWriter().U8(207).U8(2));
    // Not cleaned up; the closing event only hides it.
    EXPECT_EQ(main->GetSelectedMemberRow(), 9u);
}

TEST_F(ClanRecordMsgTest, RankingLists)
{
    Display(Tag::UIClanMain_Renewal);
    struct Row
    {
        const char* name;
        std::int32_t rank;
        std::size_t entries;
        std::uint32_t firstValue;
    };
    for (const Row& row : std::vector<Row>{
             {"not listed", -1, 2, 1000}, {"rank 0 without value", 0, 3, 0}, {"ranked", 4, 3, 55}})
    {
        SCOPED_TRACE(row.name);
        PacketWriter w;
        // Sort, number of entries, then the player's own rank. The number leaves out the own
        // clan's entry: with 2 announced, a rank of -1 gives 2 entries and a rank of 0 or more
        // gives 3.
        w.U8(215).U8(1).U8(2).I32(row.rank);
        // The own entry comes first in the list. At rank 0 it lacks the value, and reading one
        // anyway would shift the next entries by four bytes and spoil the last name checked below.
        if (row.rank >= 0)
            RankEntry(w, kOwnClan, 55, row.rank != 0);
        RankEntry(w, 11, 1000);
        RankEntry(w, 12, 900);
        Calls().clear();
        Send(w);
        EXPECT_TRUE(Errors().errors.empty());
        const std::vector<TopClanInfor>& list = Clans().GetTopClanList(1);
        // The same sort is sent three times, so sizes of 2, 3 and 3 also show that a new list
        // replaces the old one.
        ASSERT_EQ(list.size(), row.entries);
        EXPECT_EQ(list.front().uValue, row.firstValue);
        EXPECT_STREQ(list.back().szName, "Clan12");
        EXPECT_EQ(Clans().GetMyClanRank(1), row.rank);
        EXPECT_TRUE(Clans().IsTopClanLoaded(1));
        EXPECT_TRUE(Saw("ClanMain.ResetRank(1)"));
    }
    // A sort outside the five lists is dropped with a line; 255 closes the clan windows.
    Calls().clear();
    Send(PacketWriter().U8(215).U8(7).U8(0).I32(-1));
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(Clans().IsTopClanLoaded(7));
    Send(PacketWriter().U8(215).U8(255));
    EXPECT_TRUE(Saw("Town.SetMessageOn(" + Text(5) + ",17,0,0,1)"));
    // Created clans make the lists stale.
    Clans().resetTopClanLoadedList();
    EXPECT_FALSE(Clans().IsTopClanLoaded(1));
}

TEST_F(ClanRecordMsgTest, RenameResult)
{
    JoinOwnClan();
    GuildRecord* r = Clans().findGuildRecord(kOwnClan);
    std::strcpy(r->szName, "Old");
    // The result message carries no name. The requested one waits in szNewName, moves to szName on
    // success and is then emptied.
    std::strcpy(r->szNewName, "Fresh");
    Send(PacketWriter().U8(181).U8(2).U32(9).U32(777).U32(0));
    EXPECT_STREQ(r->szName, "Old") << "another clan's result changes nothing";
    EXPECT_TRUE(Calls().empty());
    Send(PacketWriter().U8(181).U8(2).U32(kOwnClan).U32(777).U32(0));
    EXPECT_STREQ(r->szName, "Fresh");
    EXPECT_STREQ(r->szNewName, "");
    EXPECT_EQ(r->uMoney, 777u);
    Calls().clear();
    // A failed rename ends after the result byte, with no clan number or money behind it.
    Send(PacketWriter().U8(181).U8(0));
    EXPECT_TRUE(Saw("Alert(" + Text(41) + ")"));
}

TEST_F(ClanRecordMsgTest, CreationMakesThePlayerMasterWithTheChosenMark)
{
    MyClientData& me = *Common::GetMyClientData();
    me.iGoldEarn = 1000;
    // The mark isn't part of the answer either; it is taken from this earlier choice.
    Clans().SetSelectedDefaultMark(4);
    Clans().GetInvitations().push_back(GuildMgr::sGuildInvateInfo{});
    Send(PacketWriter().U8(202).U8(0).I32(300).U32(8));
    EXPECT_TRUE(Errors().errors.empty());
    EXPECT_EQ(me.stGuild.uGuildNo, 8u);
    EXPECT_EQ(me.iGoldSpend, 300);
    // 1000 earned less 300 spent.
    EXPECT_EQ(me.iGold, 700);
    EXPECT_EQ(me.stGuild.btMarkVersion, 4);
    EXPECT_EQ(me.stGuild.btGrade, 2);
    EXPECT_TRUE(Clans().GetInvitations().empty());
    for (const auto& [result, text] : std::vector<std::pair<std::uint8_t, int>>{{1, 41}, {2, 18}})
    {
        Calls().clear();
        Send(PacketWriter().U8(202).U8(result));
        EXPECT_TRUE(Saw("Alert(" + Text(text) + ")")) << int(result);
    }
}

TEST_F(ClanRecordMsgTest, GradeMoneyLevelDonationAndJoinBlock)
{
    JoinOwnClan();
    GuildRecord* r = Clans().findGuildRecord(kOwnClan);
    for (const auto& [grade, text] :
         std::vector<std::pair<std::uint8_t, int>>{{2, 90045}, {1, 90046}, {0, 90047}})
    {
        Calls().clear();
        Send(PacketWriter().U8(210).U8(grade));
        EXPECT_EQ(Common::GetMyClientData()->stGuild.btGrade, grade);
        // The alert text is a template whose %s is filled with the grade's own text, for example
        // 90045 for grade 2.
        std::string expected = Text(90050);
        expected.replace(expected.find("%s"), 2, Text(text));
        EXPECT_TRUE(Saw("Alert(" + expected + ")")) << int(grade);
    }
    Send(PacketWriter().U8(211).U32(kOwnClan).U8(3).U8(2).U32(450));
    EXPECT_EQ(r->uMoney, 450u);
    Send(PacketWriter().U8(213).U32(kOwnClan).U32(300).U8(6));
    EXPECT_EQ(r->uMoney, 300u);
    EXPECT_EQ(r->btLevel, 6);
    // Clan 9 isn't the player's, so its level 1 must not reach the own record.
    Send(PacketWriter().U8(213).U32(9).U32(1).U8(1));
    EXPECT_EQ(r->btLevel, 6);
    MyClientData& me = *Common::GetMyClientData();
    me.iGuildMoneyBase = 100;
    me.iGuildMoneyEarn = 50;
    Send(PacketWriter().U8(214).U32(kOwnClan).U32(800).I32(30).I32(70));
    EXPECT_EQ(r->uMoney, 800u);
    EXPECT_EQ(me.iGuildMoneySpend, 30);
    EXPECT_EQ(me.iGuildValue, 70);
    // Recomputed from its parts: base 100 + earned 50 - spent 30 = 120.
    EXPECT_EQ(me.iGuildMoney, 120);
    // Carries no clan number and applies to the player's own clan.
    Send(PacketWriter().U8(236).U8(1));
    EXPECT_TRUE(r->bJoinBlocked);
    EXPECT_TRUE(Errors().errors.empty());
}

// Every accepted message whole, then each shorter prefix: exactly one short-read report each, no
// fault, and the count-first lists as they were.
TEST_F(ClanRecordMsgTest, TruncationSweep)
{
    std::vector<std::vector<std::uint8_t>> whole;
    whole.push_back(PacketWriter().U8(173).U8(0).Bytes());
    whole.push_back(PacketWriter().U8(181).U8(2).U32(kOwnClan).U32(1).U32(0).Bytes());
    whole.push_back(PacketWriter().U8(202).U8(0).I32(1).U32(kOwnClan).Bytes());
    whole.push_back(PacketWriter().U8(207).U8(2).Bytes());
    whole.push_back(OwnInfo().Bytes());
    {
        PacketWriter w;
        w.U8(209).U32(kOwnClan).U8(2);
        Member(w, 2, "B", 0);
        Member(w, 3, "C", 0);
        whole.push_back(w.Bytes());
    }
    whole.push_back(PacketWriter().U8(210).U8(1).Bytes());
    whole.push_back(PacketWriter().U8(211).U32(kOwnClan).U8(1).U8(1).U32(3).Bytes());
    whole.push_back(PacketWriter().U8(213).U32(kOwnClan).U32(3).U8(2).Bytes());
    whole.push_back(PacketWriter().U8(214).U32(kOwnClan).U32(3).I32(1).I32(2).Bytes());
    {
        PacketWriter w;
        w.U8(215).U8(2).U8(1).I32(3);
        RankEntry(w, kOwnClan, 5);
        RankEntry(w, 11, 4);
        whole.push_back(w.Bytes());
    }
    {
        PacketWriter w;
        w.U8(221).U32(kOwnClan);
        Detail(w);
        w.U8(4).U32(2).U32(1);
        OwnMember(w);
        whole.push_back(w.Bytes());
    }
    whole.push_back(PacketWriter().U8(236).U8(1).Bytes());

    for (const auto& bytes : whole)
    {
        // Stops at 1 because an empty message has no opcode; with an unsigned size, a test for >=
        // 0 would never end.
        for (std::size_t size = bytes.size(); size >= 1; --size)
        {
            SCOPED_TRACE(std::to_string(bytes[0]) + " of " + std::to_string(size) + " bytes");
            Clans().releaseAllGuildRecords();
            // Runs before each send because the 208 and 221 bodies in the list are those of the
            // player's own clan, and messages such as 207 change the membership.
            JoinOwnClan();
            GuildRecord* r = Clans().findGuildRecord(kOwnClan);
            Clans().addGuildMemberRecord(r, new GuildMemberRecord{1, "Kept"});
            PacketWriter seed;
            // Puts a single known entry, clan 99, into the list of sort 2, the one that the 215
            // message under test would replace.
            seed.U8(215).U8(2).U8(1).I32(-1);
            RankEntry(seed, 99, 1);
            Send(seed);
            // Drops whatever the setup reported, so the first error found below belongs to the cut
            // message.
            Errors().errors.clear();
            // The log keeps growing over the whole sweep, so only the difference to this count is
            // compared.
            const std::size_t lines = rig.Log().Lines(pf::LogPriority::Warn, "CommonMgr").size();
            Send(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(size)));
            EXPECT_EQ(Errors().errors.size(), size == bytes.size() ? 0u : 1u);
            EXPECT_EQ(rig.Log().Lines(pf::LogPriority::Warn, "CommonMgr").size() - lines,
                      Errors().errors.size());
            if (size == bytes.size())
                continue;
            EXPECT_EQ(Errors().errors.front().second, bytes[0]);
            if (bytes[0] == 209)
            {
                // Holds even when the cut falls in the second entry and the first one is complete:
                // the entries must all be read before any known member is removed.
                EXPECT_NE(Clans().findGuildMemberRecord(Clans().findGuildRecord(kOwnClan), 1), nullptr);
            }
            // Opcode, sort, number and rank take 1 + 1 + 1 + 4 = 7 bytes, so beyond that the cut
            // falls inside the entries and the old list has to survive.
            if (bytes[0] == 215 && size > 7)
            {
                ASSERT_EQ(Clans().GetTopClanList(2).size(), 1u);
                EXPECT_EQ(Clans().GetTopClanList(2).front().uGuildNo, 99u);
            }
            Common::GetMyClientData()->stGuild = MyGuildInfor{};
        }
    }
}

} // namespace
