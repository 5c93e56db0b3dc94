/*
 * Checks how the server list is filled from a message, sorted, and searched for the server to
 * join. The list is static state shared by the tests, so the fixture empties it before and after
 * each one. Some tests feed raw bytes through ReadServerListBlock, which moves a read position
 * forward and reports errors to a receiver; the others add records directly. The lookups answer
 * with an index into the list, so the order of the AddServer calls decides the expected numbers.
 */
#include "Network/ServerListMgr.h"
#include "Network/PacketReceiver.h"

#include "support/PacketWriter.h"

#include "pf/Device.h"
#include "pf/Runtime.h"

#include <gtest/gtest.h>

namespace
{

// Takes no packets and keeps the latest error code; 0 means that no error was reported.
class NullReceiver : public PacketReceiver
{
public:
    bool onRecvPacket(int, const char*, int, std::uint8_t, int) override { return false; }
    void OnError(std::uint64_t code, int) override { last = code; }
    std::uint64_t last = 0;
};

// Kind 3 is an open server, and the lookups pass over kind 2. The address is built from the id, so
// no two ids share one.
ServerInfo Server(std::uint8_t id, std::uint8_t region, std::uint16_t users, std::uint8_t kind = 3)
{
    ServerInfo s;
    s.btKind = kind;
    s.btId = id;
    s.btRegion = region;
    s.wUsers = users;
    s.dwAddress = 0x0A000000u + id;
    return s;
}

class ServerListMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pf::Runtime::ResetForTest();
        ServerListMgr::ResetServerList();
    }
    void TearDown() override { ServerListMgr::ResetServerList(); }
};

// Writes the 12 bytes that follow a server's id and kind; the caller writes those two first.
void WriteServer(testsupport::PacketWriter& w, std::uint16_t users, std::uint32_t addr, std::uint16_t port,
                 std::uint8_t region)
{
    w.U16(users).U16(40).U32(addr).U16(port).U8(region).U8(1);
}

TEST_F(ServerListMgrTest, BlockFillsEmptySlotsAndSorts)
{
    // Slot count 4, two servers with ids 2 and 4.
    testsupport::PacketWriter w;
    // In order: message number, world state 0, four slots, two servers, then id 2 and kind 3 of
    // the first. Slots 1 and 3 are not in the message and have to be filled with records of kind
    // 2.
    w.U8(1).U8(0).U8(4).U8(2).U8(2).U8(3);
    WriteServer(w, 100, 0x7F000001, 17001, 8);
    w.U8(4).U8(3);
    WriteServer(w, 50, 0x7F000002, 17002, 5);
    w.U8(0xEE); // the rest of the message
    const auto& bytes = w.Bytes();
    NullReceiver r;
    // Starts behind the message number, which the block reader does not expect to see.
    int pos = 1;
    ASSERT_TRUE(ServerListMgr::ReadServerListBlock(r, reinterpret_cast<const char*>(bytes.data()), pos,
                                                   static_cast<int>(bytes.size())));
    // The block ends at byte 32 of 33: 4 + 2 * (2 + 12). The position must stop on the 0xEE so
    // that the caller can read on from there.
    EXPECT_EQ(pos, static_cast<int>(bytes.size()) - 1);
    ASSERT_EQ(ServerListMgr::GetServerCount(), 4u);
    // Sorted by region: the two empty records (region 0) first, then region 5, then region 8.
    EXPECT_EQ(ServerListMgr::GetServerInfo(0).btKind, 2);
    EXPECT_EQ(ServerListMgr::GetServerInfo(1).btKind, 2);
    EXPECT_EQ(ServerListMgr::GetServerInfo(2).btId, 4);
    EXPECT_EQ(ServerListMgr::GetServerInfo(2).dwAddress, 0x7F000002u);
    EXPECT_EQ(ServerListMgr::GetServerInfo(3).btId, 2);
    EXPECT_EQ(ServerListMgr::GetServerInfo(3).wPort, 17001);
    // The addresses keep the sorted order, and empty slots stay in as 0, so positions here match
    // the list's indexes.
    EXPECT_EQ(ServerListMgr::GetServerIPList(true),
              (std::vector<std::uint32_t>{0, 0, 0x7F000002, 0x7F000001}));
}

TEST_F(ServerListMgrTest, WorldStateOneOrNoServersLeaveTheListAlone)
{
    ServerListMgr::AddServer(Server(1, 3, 10));
    // The first message has world state 1 and the second has no servers. Both count as read
    // without error, yet neither may clear the list or fill it up to four slots.
    for (const auto& bytes : {testsupport::PacketWriter().U8(1).U8(1).U8(4).U8(1).Bytes(),
                              testsupport::PacketWriter().U8(1).U8(0).U8(4).U8(0).Bytes()})
    {
        NullReceiver r;
        int pos = 1;
        EXPECT_TRUE(ServerListMgr::ReadServerListBlock(r, reinterpret_cast<const char*>(bytes.data()), pos,
                                                       static_cast<int>(bytes.size())));
        ASSERT_EQ(ServerListMgr::GetServerCount(), 1u);
        EXPECT_EQ(ServerListMgr::GetServerInfo(0).btId, 1);
    }
}

TEST_F(ServerListMgrTest, CutShortBlockKeepsWhatWasRead)
{
    testsupport::PacketWriter w;
    // Slot 1 is added as soon as id 2 shows that it was skipped. Server 2 ends after its user
    // count and is not added, which leaves one record and error 21.
    w.U8(1).U8(0).U8(3).U8(2).U8(2).U8(3).U16(100); // slot 1 empty, server 2 cut short
    NullReceiver r;
    int pos = 1;
    EXPECT_FALSE(ServerListMgr::ReadServerListBlock(r, reinterpret_cast<const char*>(w.Bytes().data()), pos,
                                                    static_cast<int>(w.Size())));
    EXPECT_EQ(r.last, 21u);
    EXPECT_EQ(ServerListMgr::GetServerCount(), 1u);
}

TEST_F(ServerListMgrTest, LeastLoadedChoice)
{
    ServerListMgr::AddServer(Server(1, 4, 10, 2)); // not open
    ServerListMgr::AddServer(Server(2, 8, 500));
    // As many users as the server before it: on a tie the earlier index has to win.
    ServerListMgr::AddServer(Server(3, 8, 500));
    ServerListMgr::AddServer(Server(4, 9, 20000)); // full: never chosen
    ServerListMgr::AddServer(Server(5, 13, 300));
    ServerListMgr::AddServer(Server(6, 14, 200));
    EXPECT_EQ(ServerListMgr::GetMinUserServerIndexByRegion(8), 1); // first of equals
    // Index 0 is also the answer when no server fits. Region 9 has just the full one, and yet 0
    // comes back, which is a record of region 4.
    EXPECT_EQ(ServerListMgr::GetMinUserServerIndexByRegion(9), 0);
    EXPECT_EQ(ServerListMgr::GetMinUserServerIndexByRegion(4), 0);
    // Regions 13 and 14 are compared together: 200 users beat 300, so index 5. In the next call
    // the 0 ends the list before 14 is reached, which leaves index 4.
    EXPECT_EQ(ServerListMgr::GetMinUserServerIndexByMultiRegion(13, 14, 0), 5);
    EXPECT_EQ(ServerListMgr::GetMinUserServerIndexByMultiRegion(13, 0, 14), 4); // the list ends at 0
}

TEST_F(ServerListMgrTest, IndexIsClampedAndEmptyListGivesEmptyRecord)
{
    EXPECT_EQ(ServerListMgr::GetServerInfo(0).btKind, 0);
    ServerListMgr::AddServer(Server(1, 1, 1));
    ServerListMgr::AddServer(Server(2, 1, 1));
    // An index below the range gives the first record and one above it the last, so a stale index
    // still gets a record.
    EXPECT_EQ(ServerListMgr::GetServerInfo(-3).btId, 1);
    EXPECT_EQ(ServerListMgr::GetServerInfo(1000).btId, 2);
    // Starts with one record: a result of 2 and not 3 shows that the copy replaces what was there.
    std::vector<ServerInfo> copy{Server(9, 9, 9)};
    ServerListMgr::CopyServerList(copy);
    EXPECT_EQ(copy.size(), 2u);
}

TEST_F(ServerListMgrTest, DeviceLanguagePicksTheRegions)
{
    ServerListMgr::AddServer(Server(1, 4, 900));
    ServerListMgr::AddServer(Server(2, 6, 100));
    ServerListMgr::AddServer(Server(3, 13, 50));
    // Same region as the first server but with fewer users, so a region 4 pick gives 3. The 0 for
    // languages 0, 22 and 5 is thus not the least loaded of region 4 but the same 0 the region
    // lookups give when nothing fits.
    ServerListMgr::AddServer(Server(4, 4, 800));
    const struct
    {
        int language;
        int index;
    } cases[] = {{0, 0}, {22, 0}, {9, 1}, {20, 2}, {2, 3}, {18, 3}, {5, 0}};
    for (const auto& c : cases)
    {
        pf::DeviceInfo::Get().SetLanguage(c.language);
        EXPECT_EQ(ServerListMgr::GetFirstUserServerIndex(), c.index) << "language " << c.language;
    }
}

} // namespace
