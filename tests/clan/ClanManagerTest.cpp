/*
 * Exercises GuildMgr: its lifetime as a shared instance, the clan, member, join and team records
 * it holds, its refresh limit, and the answers to invitations. The cases call the result handlers
 * directly, without packets. An answer can show in three places: the pending list, the player's
 * own stGuild data, and the fixture's record of calls. That record grows until Calls().clear(), so
 * a case clears it before a step whose calls must be told from earlier ones.
 */
#include "ClanFixture.h"

#include "Events/EventMgr.h"
#include "Network/TCPSocketManager.h"

#include <cstring>

namespace
{
using Tag = UITag::Town;

// Master name, member count and level are fixed, so the three arguments are enough to predict the
// whole recorded call, such as Invite.set(7,22,B,Boss,4,2).
GuildMgr::sGuildInvateInfo Invitation(std::uint32_t clan, std::uint8_t version, const char* name)
{
    GuildMgr::sGuildInvateInfo info;
    info.uGuildNo = clan;
    info.btMarkVersion = version;
    std::snprintf(info.szName, sizeof info.szName, "%s", name);
    std::snprintf(info.szMasterName, sizeof info.szMasterName, "%s", "Boss");
    info.btMemberCount = 4;
    info.btLevel = 2;
    return info;
}

class ClanManagerTest : public ClanFixture
{
};

TEST_F(ClanManagerTest, OneManagerUntilTheTitleReleasesIt)
{
    GuildMgr* first = GuildMgr::getInstance();
    EXPECT_EQ(GuildMgr::getInstance(), first);
    // These entries tell the old manager from the next one. Addresses would not, since a new
    // object may be given the place of a freed one.
    first->findOrAddGuildRecord(12);
    first->GetJoinedNickNames().push_back("Ann");
    UtilManager::ReleaseAllManagers();
    UtilManager::RegisterAllManagers();
    GuildMgr* fresh = GuildMgr::getInstance();
    EXPECT_EQ(fresh->findGuildRecord(12), nullptr);
    EXPECT_TRUE(fresh->GetJoinedNickNames().empty());
    EXPECT_EQ(fresh->GetCurrentGuild(), nullptr);
}

TEST_F(ClanManagerTest, AddingUnderATakenKeyKeepsTheStoredRecord)
{
    GuildRecord* stored = Clans().findOrAddGuildRecord(3);
    std::strcpy(stored->szName, "First");
    auto* offered = new GuildRecord(3);
    // Key 3 is taken, so the stored record comes back instead of the offered one; a caller has to
    // go on with the returned pointer.
    EXPECT_EQ(Clans().addGuildRecord(offered), stored);
    EXPECT_STREQ(Clans().findGuildRecord(3)->szName, "First");

    auto* member = new GuildMemberRecord{8, "Kept"};
    Clans().addGuildMemberRecord(stored, member);
    Clans().addGuildMemberRecord(stored, new GuildMemberRecord{8, "Dropped"});
    EXPECT_EQ(Clans().findGuildMemberRecord(stored, 8), member);
    EXPECT_EQ(member->strNickname, "Kept");
    // An unknown id and a null record have to be tolerated; the third call is the one that takes
    // member 8 out.
    Clans().removeGuildMember(stored, 99);
    Clans().removeGuildMember(nullptr, 8);
    Clans().removeGuildMember(stored, 8);
    EXPECT_EQ(Clans().findGuildMemberRecord(stored, 8), nullptr);
    EXPECT_EQ(Clans().findGuildMemberRecord(nullptr, 8), nullptr);

    // A freed current record is forgotten.
    Clans().SetCurrentGuild(stored);
    Clans().removeGuildRecord(3);
    EXPECT_EQ(Clans().GetCurrentGuild(), nullptr);
    Clans().SetCurrentGuild(Clans().findOrAddGuildRecord(4));
    Clans().releaseAllGuildRecords();
    EXPECT_EQ(Clans().GetCurrentGuild(), nullptr);
    EXPECT_TRUE(Clans().GetGuildRecords().empty());
}

TEST_F(ClanManagerTest, JoinListAndTeams)
{
    auto* a = new GuildRecord(10);
    auto* b = new GuildRecord(20);
    // The same two pointers go into all three containers, which differ in order: 20 leads the
    // same-country records although 10 was added first, while 10 leads the join list.
    for (GuildRecord* r : {a, b})
    {
        Clans().addClanJoinListRecord(r);
        Clans().addClanJoinRecord(r);
        Clans().addClanSameCountryJoinRecord(r);
    }
    EXPECT_EQ(Clans().findClanJoinRecord(20), b);
    EXPECT_EQ(Clans().GetSameCountryJoinRecords().begin()->first, 20u) << "descending ids";
    EXPECT_EQ(Clans().GetClanJoinList().front().second, a) << "arrival order";
    Clans().SetCurrentGuild(b);
    // The current clan is b, one of the join records, so releasing them must also reset the
    // current pointer or it would dangle.
    Clans().releaseClanJoinRecords();
    EXPECT_EQ(Clans().findClanJoinRecord(20), nullptr);
    EXPECT_EQ(Clans().GetCurrentGuild(), nullptr);

    // The first value is the index that the find and remove calls look for, the second is uLeader:
    // index 3 finds the team led by 8.
    Clans().GetGuildMatchTeams().push_back(GuildMatchTeam{2, 7, {7, 0, 0, 0, 0}});
    Clans().GetGuildMatchTeams().push_back(GuildMatchTeam{3, 8, {8, 0, 0, 0, 0}});
    ASSERT_NE(Clans().findGuildMatchTeamByIdx(3), nullptr);
    EXPECT_EQ(Clans().findGuildMatchTeamByIdx(3)->uLeader, 8u);
    Clans().removeGuildMatchTeamByIdx(2);
    EXPECT_EQ(Clans().findGuildMatchTeamByIdx(2), nullptr);
    Clans().removeAllGuildMatchTeam();
    EXPECT_TRUE(Clans().GetGuildMatchTeams().empty());
}

TEST_F(ClanManagerTest, RefreshIsLimitedToOnceIn30Seconds)
{
    EventMgr* events = EventMgr::getInstance();
    // Wall seconds plus this offset make 1000000, whatever the clock reads: at 400 the offset is
    // 999600.
    const std::int64_t start = 1000000 - pf::Clock::Get().WallSeconds();
    events->SetServerTimeOffset(start);
    EXPECT_TRUE(Clans().NeedRefreshClanRecord());
    events->SetServerTimeOffset(start + 29);
    // A refused call must not restart the wait. If it did, the call at 30 would come one second
    // after it and be refused too.
    EXPECT_FALSE(Clans().NeedRefreshClanRecord());
    events->SetServerTimeOffset(start + 30);
    EXPECT_TRUE(Clans().NeedRefreshClanRecord());
    events->SetServerTimeOffset(0);
}

TEST_F(ClanManagerTest, PhoneNumbersAndOuterSpaces)
{
    for (const auto& [number, text] : std::vector<std::pair<std::uint32_t, std::string>>{
             {0, "0"}, {123, "123"}, {1234, "1-234"}, {1234567, "1-234-567"}, {4294967295u, "4-294-967-295"}})
    {
        char out[16];
        // The filler exposes a missing terminator: the string would run on into the x characters.
        // The longest text has 13 characters, so it fits in 16 bytes with its null.
        std::memset(out, 'x', sizeof out);
        GuildMgr::SetPhone(out, number);
        EXPECT_EQ(std::string(out), text);
    }
    for (const auto& [text, outer] : std::vector<std::pair<std::string, bool>>{
             {"", false}, {"Wolves", false}, {" Wolves", true}, {"Wolves ", true}, {"Red Wolves", false}})
        EXPECT_EQ(isHaveSpaceFrontEnd(text), outer) << '"' << text << '"';
}

TEST_F(ClanManagerTest, AnsweringInvitations)
{
    std::list<GuildMgr::sGuildInvateInfo>& pending = Clans().GetInvitations();
    mediator->EnsureUI(Tag::UIPopupClanInvite);
    Display(Tag::UIPopupClanInvite);

    // A refusal shows the next invitation, then hides the window.
    pending = {Invitation(5, 1, "A"), Invitation(7, 22, "B")};
    // The 5 is a result code, not clan 5. It drops the front invitation, so clan 7 is shown next;
    // the second refusal finds nothing left to show and hides the window.
    Clans().onGuildInviteJoinResult(5, 0, "");
    EXPECT_TRUE(Saw("Invite.set(7,22,B,Boss,4,2)"));
    ASSERT_EQ(pending.size(), 1u);
    Clans().onGuildInviteJoinResult(5, 0, "");
    EXPECT_TRUE(pending.empty());
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIPopupClanInvite));

    // Codes 8 and 9 discard them all.
    pending = {Invitation(5, 1, "A"), Invitation(7, 22, "B")};
    Clans().onGuildInviteJoinResult(8, 0, "");
    EXPECT_TRUE(pending.empty());

    // Joined: the oldest invitation's clan.
    pending = {Invitation(5, 1, "A"), Invitation(7, 22, "B")};
    Calls().clear();
    Clans().onGuildInviteJoinResult(0, 0, "Welcome");
    // A reference to the client's own data, so the checks further down see each later reset and
    // join through it.
    const MyGuildInfor& own = Common::GetMyClientData()->stGuild;
    EXPECT_EQ(own.uGuildNo, 5u);
    EXPECT_EQ(own.btMarkVersion, 1);
    EXPECT_EQ(own.btGrade, 0);
    EXPECT_TRUE(pending.empty());
    EXPECT_TRUE(Saw("Alert(Welcome\n" + Text(22) + ")"));

    // The accepted invitation wins over the oldest one, and each result clears it.
    Common::GetMyClientData()->stGuild = MyGuildInfor{};
    pending = {Invitation(5, 1, "A"), Invitation(7, 22, "B")};
    // Leaves only clan 7 pending. With the two additions below the list becomes 6, 7, 9, so taking
    // the front would wrongly join clan 6.
    Clans().onGuildInviteJoinResult(5, 0, "");
    Clans().SetAcceptedInvitation(7, 22);
    pending.push_back(Invitation(9, 3, "C"));
    pending.push_front(Invitation(6, 3, "Stale"));
    Clans().onGuildInviteJoinResult(0, 0, "");
    EXPECT_EQ(own.uGuildNo, 7u);
    EXPECT_EQ(own.btMarkVersion, 22);
    Common::GetMyClientData()->stGuild = MyGuildInfor{};
    // Clan 7 is accepted and then refused. Were it still remembered, the next join would give 7
    // instead of the pending 9.
    Clans().SetAcceptedInvitation(7, 22);
    Clans().onGuildInviteJoinResult(5, 0, "");
    pending = {Invitation(9, 3, "C")};
    Clans().onGuildInviteJoinResult(0, 0, "");
    EXPECT_EQ(own.uGuildNo, 9u) << "a refusal cleared the accepted invitation";
}

TEST_F(ClanManagerTest, AnInvitedPlayerJoins)
{
    JoinOwnClan();
    Clans().findGuildRecord(kOwnClan)->btMemberCount = 3;
    // Result 0 does three things: it raises the member count from 3 to 4, alerts with the name,
    // and adds the name to the joined list.
    Clans().onGuildInviteReqResult(0, "Zed");
    EXPECT_EQ(Clans().findGuildRecord(kOwnClan)->btMemberCount, 4);
    EXPECT_TRUE(Saw("Alert(Zed\n" + Text(21) + ")"));
    ASSERT_EQ(Clans().GetJoinedNickNames().size(), 1u);
    EXPECT_EQ(Clans().GetJoinedNickNames().front(), "Zed");
    Calls().clear();
    Clans().onGuildInviteReqResult(10, "Zed");
    EXPECT_TRUE(Saw("Alert(" + Text(340) + ")"));
    Calls().clear();
    // Result 3 is silent, unlike 10, which alerts. Neither adds a nickname, so the list still has
    // the one entry from result 0.
    Clans().onGuildInviteReqResult(3, "Zed");
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Clans().GetJoinedNickNames().size(), 1u);
}

} // namespace
