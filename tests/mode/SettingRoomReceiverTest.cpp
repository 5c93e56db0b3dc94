// The league setting room's messages: what each sub-code stores, what it asks of the room, and what
// is ignored or dropped.
#include "SettingRoomFixture.h"

#include "Cloud/NetData.h"
#include "Network/TCPSocketManager.h"
#include "UI/Foundation/UITag.h"

#include "pf/Device.h"

namespace roomtest
{
namespace
{

// Each test builds a room message with a helper such as Opening or HeroPicks, or byte by byte with
// PacketWriter, and hands it to Feed. It then looks at the room globals, at the window that
// UI::Find or FindOpened returns, and at the sounds Played counts. SetUp builds the town first,
// because the opening makes the window only when a town scene is set. OpenRoom is the shortcut for
// tests that need an opened room before the message they check. The last test uses no fixture, so
// it sets up its own rig and resets the globals itself.
class SettingRoomReceiverTest : public SettingRoomFixture
{
protected:
    void SetUp() override { BuildTown(); }
};

TEST_F(SettingRoomReceiverTest, AnOpeningStoresTheRoomAndStartsTheHeroStep)
{
    // Every header field gets a different number, so two fields read in the wrong order cannot
    // pass. The 0xA0B0C0D0 index also has its top bit set, which a signed read would show.
    EXPECT_TRUE(Feed(Opening(25, 12, 0xA0B0C0D0, 3, 7, 1, FiveMembers(kMe, "Mate"))));

    EXPECT_EQ(room::g_selectCharTime, 25);
    EXPECT_EQ(room::g_selectWeaponTime, 12);
    EXPECT_EQ(room::g_index, 0xA0B0C0D0u);
    EXPECT_EQ(room::g_map, 3);
    EXPECT_EQ(room::g_mode, 7);
    EXPECT_EQ(room::g_team, 1);
    // The team byte is 1, so the five members must land in record 1, in message order: member i
    // has sequence kMe + i, name "Mate" plus i, and grade i + 1.
    const room::TeamInfo& mine = room::g_teamInfos[1];
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(mine.uUserSeq[i], kMe + static_cast<std::uint32_t>(i));
        EXPECT_STREQ(mine.szName[i], ("Mate" + std::to_string(i)).c_str());
        EXPECT_EQ(mine.btGrade[i], i + 1);
    }
    // Clan names are tied to their member: member 1 has none, member 2 has "Clan2". A block read
    // with a wrong stride would mix them.
    EXPECT_STREQ(mine.szClanName[1], "");
    EXPECT_STREQ(mine.szClanName[2], "Clan2");

    room::UI* window = room::UI::FindOpened();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getLocalZOrder(), 1330);
    // No time has been advanced, so the label must be set by the opening itself and not by the
    // first tick.
    EXPECT_EQ(window->GetRemainTimeLabel()->getString(), "25");
    EXPECT_EQ(pf::AudioRecorder::Get().CurrentMusic(), "BGM_Starleague01.ogg");
    EXPECT_EQ(Played("gogo.ogg"), 1);
}

// A name that fills its whole field arrives without its terminator: it is cut, never read past.
TEST_F(SettingRoomReceiverTest, AFullNameFieldIsTerminated)
{
    std::vector<Member> members = FiveMembers(kMe, "P");
    // A 40-letter name comes out as 36 letters plus the terminator. Member 3 is checked as well,
    // because its "P3" shows that the reading stayed aligned after the full field.
    members[2].name = std::string(40, 'x');
    Feed(Opening(30, 10, 1, 0, 0, 0, members));
    EXPECT_EQ(std::string(room::g_teamInfos[0].szName[2]), std::string(36, 'x'));
    EXPECT_STREQ(room::g_teamInfos[0].szName[3], "P3");
}

// Cut after the team byte: the header is stored, the old members stay, the room still opens.
TEST_F(SettingRoomReceiverTest, AnOpeningCutAfterTheTeamByteKeepsTheOldMembers)
{
    // The record is filled beforehand so that keeping it can be told apart from clearing it.
    std::strcpy(room::g_teamInfos[1].szName[0], "Old");
    room::g_teamInfos[1].uUserSeq[0] = 77;

    // No member list is passed, so the message ends right after the team byte.
    Feed(Opening(20, 9, 5, 4, 1, 1));

    EXPECT_EQ(room::g_selectCharTime, 20);
    EXPECT_EQ(room::g_index, 5u);
    EXPECT_EQ(room::g_team, 1);
    EXPECT_STREQ(room::g_teamInfos[1].szName[0], "Old");
    EXPECT_EQ(room::g_teamInfos[1].uUserSeq[0], 77u);
    room::UI* window = room::UI::FindOpened();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetRemainTimeLabel()->getString(), "20");
}

// A team byte past the two team records ends the decoding as a short field does.
TEST_F(SettingRoomReceiverTest, ATeamByteAboveOneEndsTheDecoding)
{
    // The team starts at 1 because a refused byte 2 must leave it alone; starting from 0 would not
    // tell that from a reset. The fields before the team byte are still stored, hence the time of
    // 15.
    room::g_team = 1;
    Feed(Opening(15, 8, 9, 2, 3, 2, FiveMembers(50, "Bad")));
    EXPECT_EQ(room::g_team, 1);
    EXPECT_EQ(room::g_selectCharTime, 15);
    EXPECT_STREQ(room::g_teamInfos[0].szName[0], "");
    EXPECT_STREQ(room::g_teamInfos[1].szName[0], "");
    ASSERT_NE(room::UI::FindOpened(), nullptr);

    // Sub-code 3: no block is read, yet the waiting-combat step runs.
    Feed(OtherTeam(7, FiveMembers(60, "Foe")));
    EXPECT_STREQ(room::g_teamInfos[0].szName[0], "");
    EXPECT_EQ(Played("weapon_end.ogg"), 1);
    // The hidden member bar shows that the window left the hero step, although neither team record
    // was filled.
    EXPECT_FALSE(room::UI::Find()->GetMemberBar()->isVisible());
}

TEST_F(SettingRoomReceiverTest, TheOtherTeamGoesToItsRecordAndLeadsToWaitingCombat)
{
    OpenRoom();
    // OpenRoom put the local team into record 0, so the others go to record 1 and "P4" in record 0
    // must survive.
    Feed(OtherTeam(1, FiveMembers(0, "Foe")));
    EXPECT_STREQ(room::g_teamInfos[1].szName[4], "Foe4");
    EXPECT_STREQ(room::g_teamInfos[1].szClanName[3], "Clan3");
    EXPECT_EQ(room::g_teamInfos[1].btGrade[0], 1);
    EXPECT_STREQ(room::g_teamInfos[0].szName[4], "P4");
    EXPECT_EQ(Played("weapon_end.ogg"), 1);

    // Cut inside the block: what arrived is stored and the step still runs.
    PacketWriter cut;
    // Sub-code 3, team 1 and a single 37-byte name field, then nothing: decoding ends inside the
    // first member.
    cut.U8(3).U8(1).FixedText("Short", 37);
    Feed(cut);
    EXPECT_STREQ(room::g_teamInfos[1].szName[0], "Short");
    // The sound count adds up over the test, so 2 means that the cut message ran the step once
    // more.
    EXPECT_EQ(Played("weapon_end.ogg"), 2);
}

TEST_F(SettingRoomReceiverTest, HeroPicksGiveTheLocalPlayerTheHerosWeapons)
{
    // Records are indexed by hero number minus one: hero 3 reads stRecord[2].
    GameRecord& record = Common::myClientData.stRecord[3 - 1];
    record.btWeapon1 = 4;
    record.btWeapon2 = 2;
    record.btThrow = 1;
    OpenRoom();
    room::TeamInfo& mine = room::g_teamInfos[0];
    // 7 differs from every weapon in the record, so it reveals whether the weapons were replaced.
    mine.btWeapon0[0] = 7;

    // Member 0's hero 0 keeps the weapons.
    Feed(HeroPicks({0, 5, 6, 0, 9}));
    EXPECT_EQ(mine.btChar[1], 5);
    EXPECT_EQ(mine.btChar[4], 9);
    EXPECT_EQ(mine.btWeapon0[0], 7);

    Feed(HeroPicks({3, 5, 6, 0, 9}));
    EXPECT_EQ(mine.btChar[0], 3);
    // Hero 3 copies its record to member 0: btWeapon1 goes to btWeapon0, btWeapon2 to btWeapon1
    // and btThrow to btWeapon5, giving 4, 2 and 1.
    EXPECT_EQ(mine.btWeapon0[0], 4);
    EXPECT_EQ(mine.btWeapon1[0], 2);
    EXPECT_EQ(mine.btWeapon5[0], 1);

    // A hero beyond 27 is stored, the weapons stay.
    record.btWeapon1 = 1;
    Feed(HeroPicks({28, 0, 0, 0, 0}));
    EXPECT_EQ(mine.btChar[0], 28);
    EXPECT_EQ(mine.btWeapon0[0], 4);
}

TEST_F(SettingRoomReceiverTest, WeaponMessagesChangeOnlyTeamMates)
{
    OpenRoom();
    room::TeamInfo& mine = room::g_teamInfos[0];
    mine.btWeapon0[0] = 3;

    Feed(WeaponPick(kMe, 9, 9, 9)); // the local player's own sequence
    Feed(WeaponPick(999, 8, 8, 8)); // a stranger's
    EXPECT_EQ(mine.btWeapon0[0], 3);
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(mine.btWeapon0[i], 0);

    // Sequence kMe + 2 is member 2. The second message overwrites the first, so 4, 5, 6 remain.
    Feed(WeaponPick(kMe + 2, 1, 2, 3));
    Feed(WeaponPick(kMe + 2, 4, 5, 6));
    EXPECT_EQ(mine.btWeapon0[2], 4);
    EXPECT_EQ(mine.btWeapon1[2], 5);
    EXPECT_EQ(mine.btWeapon5[2], 6);
}

// After the room closed, picks and chat are not read; the opening is always read.
TEST_F(SettingRoomReceiverTest, AClosedRoomIgnoresPicksAndChat)
{
    room::UI* window = OpenRoom();
    ASSERT_NE(window, nullptr);
    // Closing leaves the window object alive, so its list can still be counted through the same
    // pointer.
    window->closeUISelf(town);
    const std::size_t lines = window->GetChattingListView()->getItemCount();

    Feed(HeroPicks({4, 4, 4, 4, 4}));
    Feed(WeaponPick(kMe + 1, 1, 1, 1));
    Feed(Chat(kMe + 1, "hello"));

    EXPECT_EQ(room::g_teamInfos[0].btChar[0], 0);
    EXPECT_EQ(room::g_teamInfos[0].btWeapon0[1], 0);
    // The empty buffer shows that the chat text was not even copied, which is stricter than no
    // line being added.
    EXPECT_STREQ(room::g_chatBuffer, "");
    EXPECT_EQ(window->GetChattingListView()->getItemCount(), lines);
    EXPECT_FALSE(window->isOpened());
}

TEST_F(SettingRoomReceiverTest, ChatLinesOfStrangersAreNotShown)
{
    room::UI* window = OpenRoom();
    ASSERT_NE(window, nullptr);
    // 4242 matches no member's sequence, so no line is added. The line from kMe + 3 then proves
    // that the list does take lines.
    Feed(Chat(4242, "who am I"));
    EXPECT_EQ(window->GetChattingListView()->getItemCount(), 0u);
    Feed(Chat(kMe + 3, "go left"));
    EXPECT_EQ(window->GetChattingListView()->getItemCount(), 1u);
}

TEST_F(SettingRoomReceiverTest, AChatTextWithoutTerminatorKeepsSixtyBytes)
{
    OpenRoom();
    // 61 letters with no terminator: 60 are kept and the last place is needed for the terminator.
    Feed(Chat(kMe + 1, std::string(61, 'z')));
    EXPECT_EQ(std::string(room::g_chatBuffer), std::string(60, 'z'));
}

TEST_F(SettingRoomReceiverTest, TheBreakUpClosesTheLeagueConnectionWithoutARoom)
{
    // Only the league connection, socket 8, is opened. No opening is fed, so the break-up has to
    // work with no window present.
    OpenLeague();
    TCPSocketManager* sockets = Cloud::NetData::GetTCPSocketManager();
    ASSERT_NE(sockets->FindSocket(8), nullptr);
    PacketWriter breakup;
    breakup.U8(4).U8(0);

    EXPECT_FALSE(Feed(breakup));

    const TCPSocket* socket = sockets->FindSocket(8);
    // The socket may be gone from the manager or still be listed but closed; both count as a
    // closed connection.
    EXPECT_TRUE(socket == nullptr || !socket->IsOpen());
    EXPECT_EQ(room::UI::Find(), nullptr);
}

// Only the league server leads the room: the same message from a probe or the game server is dropped.
TEST_F(SettingRoomReceiverTest, RoomMessagesFromAnotherConnectionAreDropped)
{
    // The tag is the connection the message arrives on; the league server's is 8. An index still
    // at 0 shows that the message was dropped before decoding.
    for (int tag : {2, 11, 12})
    {
        SCOPED_TRACE(tag);
        Feed(Opening(20, 9, 5, 4, 1, 1, FiveMembers(kMe, "P")), tag);
        EXPECT_EQ(room::g_index, 0u);
        EXPECT_EQ(room::UI::Find(), nullptr);
    }
    bool logged = false;
    for (const auto& line : rig.Log().All())
        logged = logged || line.text.find("dropped") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(SettingRoomReceiverTest, UnknownValuesAreIgnored)
{
    room::UI* window = OpenRoom();
    ASSERT_NE(window, nullptr);
    PacketWriter unknown;
    unknown.U8(6).U8(1);
    EXPECT_FALSE(Feed(unknown));
    PacketWriter badStep;
    // Sub-code 1 with a step byte of 2 does nothing, yet Feed returns true, unlike the unknown
    // sub-code 6 above.
    badStep.U8(1).U8(2).U32(0).U8(3);
    EXPECT_TRUE(Feed(badStep));
    PacketWriter badNext;
    // Sub-code 2 moves to the weapon step when its byte is 1; with 0 the weapon panel must stay
    // hidden.
    badNext.U8(2).U8(0);
    Feed(badNext);
    EXPECT_FALSE(window->GetWeaponListView()->getParent()->isVisible());
    EXPECT_TRUE(Feed(PacketWriter())); // no sub-code at all
}

TEST_F(SettingRoomReceiverTest, TheOpeningHidesTheMatchingWait)
{
    TownScene::mediator->EnsureUI(UITag::Town::UILeagueMatchWaiting);
    TownScene::mediator->Show(UITag::Town::UILeagueMatchWaiting, false);
    // Asserted first, so that the hidden state afterwards can only come from the opening.
    ASSERT_TRUE(TownScene::mediator->IsDisplayed(UITag::Town::UILeagueMatchWaiting));
    OpenRoom();
    EXPECT_FALSE(TownScene::mediator->IsDisplayed(UITag::Town::UILeagueMatchWaiting));
}

// Without a town the opening is only decoded.
TEST(SettingRoomWithoutTownTest, AnOpeningIsOnlyDecoded)
{
    pf::test::Rig rig;
    room::ResetState();
    Cloud::MapData::SetTownScene(nullptr);
    // The receiver expects the opcode as first byte, and Opening's bytes start after it, so it is
    // put in front by hand.
    Bytes message{kOpRoom};
    const Bytes body = Opening(20, 9, 5, 4, 1, 1, FiveMembers(7, "P")).Bytes();
    message.insert(message.end(), body.begin(), body.end());
    room::g_leagueMatchSettingRoomReceiver.onRecvPacket(8, reinterpret_cast<const char*>(message.data()),
                                                        static_cast<int>(message.size()), kOpRoom, 1);
    EXPECT_EQ(room::g_index, 5u);
    EXPECT_EQ(room::UI::Find(), nullptr);
    // The room state is global and no fixture cleans up here; without this the index 5 would leak
    // into the next test.
    room::ResetState();
}

} // namespace
} // namespace roomtest
