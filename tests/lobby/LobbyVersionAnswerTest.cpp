// The version answer: maintenance, update demand, or the notice, the server list and the choice.
#include "Title/LobbyScene.h"

#include "App/FrameworkScene.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/NetData.h"
#include "Cloud/WorldInfor.h"
#include "Network/ServerListMgr.h"
#include "Network/SystemOfflinePacket.h"
#include "UI/Lobby/LobbyPopups.h"
#include "UI/Lobby/ServerMaintenancePopupUI.h"
#include "UI/Lobby/UIPopupChannelList.h"
#include "support/PacketWriter.h"

#include "pf/Device.h"
#include "pf/Host.h"
#include "pf/Net.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using testsupport::PacketWriter;

// Hands version answers, built byte by byte, straight to the title's OnReceive and checks what it
// makes of them: a popup, the notice text, the server list and the chosen server. No connection is
// involved; the title is created offline and is not run on the stage. Head writes the fixed start
// of an answer, a test appends the rest with Record for each server, and Send delivers the bytes,
// whole or cut short. The results land in global state, so the server list is emptied before each
// scene is made and the rest is put back afterwards.
class VersionAnswerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rig = std::make_unique<pf::test::Rig>();
        ServerListMgr::ResetServerList();
        host = LobbyScene::createScene(true);
        ASSERT_NE(host, nullptr);
        title = dynamic_cast<LobbyScene*>(host->getChildByTag(0));
        ASSERT_NE(title, nullptr);
    }
    void TearDown() override
    {
        rig.reset();
        SystemOfflinePacket::SetReceiveFunction(nullptr);
        ServerListMgr::ResetServerList();
        Cloud::NetData::ResetForTest();
        // Some answers set these two flags, for example state 237 the first and a required build
        // of 239 the second. They are global and would otherwise carry over into the next test.
        Cloud::GameData::SetIsTest(false);
        Cloud::GameData::SetIsLobbyNeedUpdate(false);
    }
    // Thirteen bytes: one byte, then six 16-bit fields, of which the tests vary the first (state)
    // and the third (required build). What follows depends on the state: opening time for
    // maintenance, otherwise notice and server list.
    static PacketWriter Head(std::uint16_t state, std::uint16_t required)
    {
        PacketWriter w;
        w.U8(1).U16(state).U16(0).U16(required).U16(0).U16(0).U16(0);
        return w;
    }
    // The announcement of a pickable server in the slot, then its record.
    static void Record(PacketWriter& w, std::uint8_t slot, std::uint16_t users, std::uint8_t region)
    {
        w.U8(slot).U8(3);
        w.U16(users).U16(10).U32(0x7F000001u).U16(16001).U8(region).U8(0);
    }
    // A cut of 0 sends everything. Any other value shortens only the length passed on; the buffer
    // behind it stays whole, so a parser that ignored the length would find the missing bytes and
    // the test would notice.
    void Send(const std::vector<std::uint8_t>& body, std::size_t cut = 0)
    {
        const int length = static_cast<int>(cut ? cut : body.size());
        title->OnReceive(7, reinterpret_cast<const char*>(body.data()), length);
    }
    bool ChannelListShown() const
    {
        // The popup may not have been made yet, which counts as not shown.
        return title->GetChannelListPopup() != nullptr && title->GetChannelListPopup()->isVisible();
    }

    std::unique_ptr<pf::test::Rig> rig;
    FrameworkScene* host = nullptr;
    LobbyScene* title = nullptr;
};

TEST_F(VersionAnswerTest, MaintenanceOpensThePopupOnceAndKeepsTheOpeningTime)
{
    // The required build of 239 would demand an update in an ordinary answer. Here it must not:
    // maintenance is decided first.
    PacketWriter w = Head(30001, 239);
    w.I8(12).I8(9).I8(30);
    Send(w.Bytes());
    auto* popup = Cloud::GUIData::GetServerInspectorPopupUI();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(title->getChildByTag(10), popup);
    EXPECT_TRUE(title->IsInspectShown());
    EXPECT_FALSE(Cloud::GameData::GetIsLobbyNeedUpdate());
    EXPECT_FALSE(ChannelListShown());
    // The same answer again must find the open popup and keep it; a second one would show up as a
    // different pointer.
    Send(w.Bytes());
    EXPECT_EQ(Cloud::GUIData::GetServerInspectorPopupUI(), popup);
}

// The opening time lands in bytes 4-6 of the time information in the order it comes: day, hour,
// minute. The bytes are left at zero beforehand so that only the answer can fill them; the countdown
// then takes the hour from server time (UTC+9) to UTC, on the day of the opening.
TEST_F(VersionAnswerTest, MaintenanceOpeningTimeIsDayHourMinute)
{
    pf::Clock::Get().SetWallSeconds(1769472000); // 2026-01-27 00:00:00 UTC
    std::int8_t* time = Cloud::NetData::GetTimeInformation();
    for (int i = 4; i <= 6; ++i)
        time[i] = 0;
    PacketWriter w = Head(30001, 0);
    w.I8(27).I8(14).I8(45);
    Send(w.Bytes());
    EXPECT_EQ(time[4], 27) << "day";
    // 14:45 in server time is 05:45 UTC. As 14 is not below 9, the shift stays within day 27, the
    // day the clock was set to.
    EXPECT_EQ(time[5], 14 - 9) << "hour";
    EXPECT_EQ(time[6], 45) << "minute";
}

TEST_F(VersionAnswerTest, MaintenanceCutShortOpensNothing)
{
    // Day and hour are there but the minute is missing. An incomplete time must not open the popup
    // at all.
    PacketWriter w = Head(30001, 0);
    w.I8(12).I8(9);
    Send(w.Bytes());
    EXPECT_EQ(title->getChildByTag(10), nullptr);
    EXPECT_FALSE(title->IsInspectShown());
}

TEST_F(VersionAnswerTest, BuildAbove238DemandsAnUpdateWithoutTheChannelList)
{
    // The answer ends after its head, so the demand rests on the required build alone; no notice
    // or list is needed for it.
    Send(Head(500, 239).Bytes());
    EXPECT_TRUE(Cloud::GameData::GetIsLobbyNeedUpdate());
    EXPECT_NE(dynamic_cast<UpdatePopupUI*>(title->getChildByTag(58)), nullptr);
    EXPECT_FALSE(ChannelListShown());
    EXPECT_EQ(ServerListMgr::GetServerCount(), 0u);
}

// One ordinary answer: the state and required build it carries, and whether the title must then
// count the service as a test service.
struct StateCase
{
    std::uint16_t state;
    std::uint16_t required;
    bool test;
};

class VersionStateTest : public VersionAnswerTest, public ::testing::WithParamInterface<StateCase>
{
};

TEST_P(VersionStateTest, NormalAnswerMarksTestServicesAndListsChannels)
{
    const StateCase c = GetParam();
    PacketWriter w = Head(c.state, c.required);
    // The notice has a two-byte length before it, then come world state 1, one slot and no
    // records. The slot count alone does not put an entry in the list, so the server count below
    // is 0.
    w.LenText("Hello", 2).U8(1).U8(1).U8(0);
    Send(w.Bytes());
    EXPECT_EQ(Cloud::GameData::GetIsTest(), c.test);
    EXPECT_FALSE(Cloud::GameData::GetIsLobbyNeedUpdate());
    EXPECT_TRUE(Cloud::GameData::GetIsOptimizeTest());
    EXPECT_EQ(Cloud::NetData::GetWorldInformation()->btWorldState, 1);
    EXPECT_EQ(ServerListMgr::GetServerCount(), 0u);
    const std::string& notice = Cloud::NetData::GetNoticeString();
    // The notice is kept at a fixed 484 bytes, padded with zeros, so its size says nothing about
    // the text; the comparison goes through c_str, which stops at the first zero.
    EXPECT_EQ(notice.size(), 484u);
    EXPECT_STREQ(notice.c_str(), "Hello");
    EXPECT_TRUE(ChannelListShown());
}

// The values sit on the borders: state 237 is a test service and 238 is not, and 238 is the
// highest required build that still demands no update, as 239 does.
INSTANTIATE_TEST_SUITE_P(States, VersionStateTest,
                         ::testing::Values(StateCase{30000, 238, false}, StateCase{237, 0, true},
                                           StateCase{238, 238, false}),
                         [](const ::testing::TestParamInfo<StateCase>& info) {
                             return "State" + std::to_string(info.param.state) + "_Required" +
                                    std::to_string(info.param.required);
                         });

TEST_F(VersionAnswerTest, FiveSlotsWithTwoRecordsYieldPlaceholdersAroundTheServers)
{
    PacketWriter w = Head(500, 0);
    // An empty notice still writes its length. World state 0, five slots and two records follow,
    // so slots 1, 3 and 5 have no server of their own.
    w.LenText("", 2).U8(0).U8(5).U8(2);
    Record(w, 2, 40, 2);
    Record(w, 4, 10, 2);
    w.U8(0).U8(1); // cross-platform: the list is not narrowed
    Send(w.Bytes());
    ASSERT_EQ(ServerListMgr::GetServerCount(), 5u);
    // Sorted by region, then number: the three placeholders (region 0) before servers 2 and 4.
    struct Expected
    {
        std::uint8_t state, number;
        std::uint16_t users;
        std::uint8_t region;
    };
    // In slot order the list would be placeholder, 2, placeholder, 4, placeholder. Sorting by
    // region moves the three with region 0 to the front; servers 2 and 4 share region 2 and keep
    // the order of their numbers, although 4 has fewer users.
    const Expected expected[5] = {{2, 0, 0, 0}, {2, 0, 0, 0}, {2, 0, 0, 0}, {3, 2, 40, 2}, {3, 4, 10, 2}};
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        const ServerInfo s = ServerListMgr::GetServerInfo(i);
        EXPECT_EQ(s.btKind, expected[i].state);
        EXPECT_EQ(s.btId, expected[i].number);
        EXPECT_EQ(s.wUsers, expected[i].users);
        EXPECT_EQ(s.btRegion, expected[i].region);
        EXPECT_EQ(s.wPort, expected[i].number != 0 ? 16001 : 0);
    }
    EXPECT_EQ(Cloud::NetData::GetWorldInformation()->btSlotCount, 5);
    EXPECT_EQ(Cloud::NetData::GetWorldInformation()->btRecordCount, 2);
    EXPECT_TRUE(ChannelListShown());
}

TEST_F(VersionAnswerTest, CutInsideTheListKeepsTheServersReadAndOpensNothing)
{
    PacketWriter w = Head(500, 0);
    w.LenText("", 2).U8(0).U8(5).U8(2);
    Record(w, 2, 40, 2);
    Record(w, 4, 10, 2);
    // The last two bytes follow the list, so cutting three also takes the final byte of server 4's
    // record. That server is dropped, and slot 5 is never reached.
    Send(w.Bytes(), w.Size() - 3);
    EXPECT_EQ(ServerListMgr::GetServerCount(), 3u); // placeholder, server 2, placeholder
    EXPECT_FALSE(ChannelListShown());
}

TEST_F(VersionAnswerTest, LongNoticeIsCutOnACharacterBoundary)
{
    // The text has 482 + 4 = 486 bytes. With one byte kept for the closing zero, 483 of the 484
    // are usable; a plain cut there would leave half of the first two-byte character, so the text
    // must end at 482.
    std::string text(482, 'a');
    text += "\xC3\xA9\xC3\xA9"; // the first two-byte character would end past the buffer
    PacketWriter w = Head(500, 0);
    w.LenText(text, 2).U8(1).U8(0).U8(0);
    Send(w.Bytes());
    const std::string& notice = Cloud::NetData::GetNoticeString();
    EXPECT_EQ(notice.size(), 484u);
    EXPECT_EQ(std::string(notice.c_str()), std::string(482, 'a'));
}

TEST_F(VersionAnswerTest, SignedInServiceIsAskedForTheVictoryScore)
{
    // Signed in before the answer arrives, because handling the answer is what triggers the
    // request; it must be made exactly once.
    pf::GameServiceKit::Get().SetSignedIn(true);
    PacketWriter w = Head(500, 0);
    w.LenText("", 2).U8(1).U8(0).U8(0);
    Send(w.Bytes());
    EXPECT_EQ(pf::GameServiceKit::Get().CallCount("GetMyScore"), 1);
}

// The choice among the listed servers: the stored region, else the device language's regions, else
// the fastest server's region (no ping answer: the first server).
TEST_F(VersionAnswerTest, TheServerIsChosenByStoredRegionLanguageOrFastestServer)
{
    struct Row
    {
        // The users of the chosen server identify it, as 50, 10 and 5 each occur once among the
        // three servers below.
        const char* name;
        std::uint8_t previousRegion;
        int language;
        int users; // of the chosen server; -1: index 0
    };
    const std::vector<Row> rows = {
        {"stored region 8", 8, 0, 5},
        {"stored region 2", 2, 0, 10},
        {"stored region without servers", 7, 0, -1},
        {"language of region 8", 0, 5, 5},
        {"no ping answer: region of the first server", 0, 0, 10},
    };
    pf::SockApi& api = pf::SockApi::Get();
    const auto socketBefore = api.socket;
    // No socket can be opened, so no ping is answered and the fastest server falls back to the
    // first in the list. The table is global, hence the old entry is put back after the loop.
    api.socket = [](int, int, int) { return -1; };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ServerListMgr::ResetServerList();
        Cloud::NetData::SetPreviousRegion(row.previousRegion);
        pf::DeviceInfo::Get().SetLanguage(row.language);
        // 99 lies outside the list of three, so an index left over from the row before cannot pass
        // for a fresh choice.
        Cloud::NetData::SetSelectServerIndex(99);
        PacketWriter w = Head(500, 0);
        w.LenText("", 2).U8(0).U8(3).U8(3);
        Record(w, 1, 50, 2);
        Record(w, 2, 10, 2);
        Record(w, 3, 5, 8);
        w.U8(0).U8(1);
        Send(w.Bytes());
        ASSERT_EQ(ServerListMgr::GetServerCount(), 3u);
        // Within a region the server with the fewest users wins: region 2 holds 50 and 10, so the
        // second is taken, even in the last row where the region comes from the first server.
        // Region 7 has no server and leaves index 0.
        const int chosen = Cloud::NetData::GetSelectServerIndex();
        if (row.users < 0)
            EXPECT_EQ(chosen, 0);
        else
            EXPECT_EQ(ServerListMgr::GetServerInfo(chosen).wUsers, row.users);
    }
    api.socket = socketBefore;
}

// Without a stored region or a language region the fastest server (no ping answer: the first of the
// sorted list) decides: its region is searched when its state is 3 or its region is not 0. Each row
// lets one part of that condition alone decide.
TEST_F(VersionAnswerTest, TheFastestServersStateOrRegionChoosesItsRegion)
{
    struct Server
    {
        std::uint8_t state;
        std::uint16_t users;
        std::uint8_t region;
    };
    struct Row
    {
        const char* name;
        Server first, second;
        int users; // of the chosen server
    };
    // Row one passes by its state and takes 10 over 50; row two passes by its region and takes 7
    // over 50. In row three neither part holds, so there is no search and the first server stays,
    // although the other has only 7 users.
    const Row rows[] = {
        {"state 3 in region 0: the region's fewest users", {3, 50, 0}, {3, 10, 0}, 10},
        {"state 2 in region 5: the region's fewest users", {2, 50, 5}, {3, 7, 5}, 7},
        {"state 2 in region 0: index 0", {2, 50, 0}, {3, 7, 0}, 50},
    };
    pf::SockApi& api = pf::SockApi::Get();
    const auto socketBefore = api.socket;
    api.socket = [](int, int, int) { return -1; };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ServerListMgr::ResetServerList();
        Cloud::NetData::SetPreviousRegion(0);
        pf::DeviceInfo::Get().SetLanguage(0);
        Cloud::NetData::SetSelectServerIndex(99);
        PacketWriter w = Head(500, 0);
        w.LenText("", 2).U8(0).U8(2).U8(2);
        int slot = 1;
        for (const Server& s : {row.first, row.second})
        {
            // Written out here because Record always sends state 3, and these rows need state 2 as
            // well.
            w.U8(static_cast<std::uint8_t>(slot++)).U8(s.state);
            w.U16(s.users).U16(10).U32(0x7F000001u).U16(16001).U8(s.region).U8(0);
        }
        w.U8(0).U8(1);
        Send(w.Bytes());
        ASSERT_EQ(ServerListMgr::GetServerCount(), 2u);
        // Both servers of a row share a region, so the slot numbers 1 and 2 keep them in order. If
        // the sort swapped them, the row would test the wrong server's state and region.
        ASSERT_EQ(ServerListMgr::GetServerInfo(0).wUsers, row.first.users) << "the first of the list";
        EXPECT_EQ(ServerListMgr::GetServerInfo(Cloud::NetData::GetSelectServerIndex()).wUsers, row.users);
    }
    api.socket = socketBefore;
}

} // namespace
