/*
 * Drives the login, keep-alive, digest and raw append functions through a connection to the
 * loopback server and compares the decoded bodies with bytes written by hand. Each test starts
 * with tag 2 open and a filled account record, and opens further tags itself. One() and Sent()
 * clear what they return, so a check covers just the messages since the previous one on that tag.
 * Refused messages are followed by a look at the shared send buffer, since bytes left there would
 * end up in front of the next message.
 */
#include "SendFixture.h"

#include "Network/SystemPacketSendWriter.h"
#include "Reference/CHashCodeMgr.h"

#include "pf/Device.h"

#include <gtest/gtest.h>

#include <cstring>

using testsupport::PacketWriter;

namespace
{

class SendHousekeepingTest : public SendFixture
{
protected:
    // The base SetUp has to run first: it replaces the client record with a default one and would
    // wipe the account fields filled in below.
    void SetUp() override
    {
        SendFixture::SetUp();
        MyClientData& me = *Common::GetMyClientData();
        me.btPlatform[0] = 1;
        me.btPlatform[1] = 2;
        me.btCountry = 82;
        me.uUserSeq = 0x01020304;
        std::strcpy(me.szPlatformID, "g:12345");
        std::strcpy(me.szNickname, "Rook");
        // The log is shared by the whole process, and one test counts its error lines exactly, so
        // lines of earlier tests must be gone.
        pf::SysLog::Get().Clear();
    }
    static std::string Key() { return std::string(32, 'A'); }
};

// With this empty cookie the message has 129 bytes: 1 + 2 + 4 + 51 + 37 + 1, then a length byte
// and the 32 characters of the key. The two texts fill their whole fields however short they are,
// so the country stays at offset 95.
TEST_F(SendHousekeepingTest, LoginOnTheGameServerCarriesTheAccountAndAnEmptyCookie)
{
    ASSERT_TRUE(SystemPacketSend::RequestLogin(2, "", Key()));
    PacketWriter w;
    w.U8(1).U8(1).U8(2).U32(0).FixedText("g:12345", 51).FixedText("Rook", 37).U8(82).LenText(Key(), 1);
    EXPECT_EQ(One(), w.Bytes());
}

// The cookie is passed but must not appear: away from tag 2 the body is just opcode, sequence and
// key, 1 + 4 + 33 = 38 bytes. The look at tag 2 shows that the login went to the tag it was given
// and not to the game server as well.
TEST_F(SendHousekeepingTest, LoginOnOtherServersPutsTheOwnUserSequenceBeforeTheKey)
{
    for (int tag : {4, 5, 8})
    {
        SCOPED_TRACE(tag);
        ASSERT_TRUE(Open(tag));
        ASSERT_TRUE(SystemPacketSend::RequestLogin(tag, "cookie", Key()));
        PacketWriter w;
        w.U8(1).U32(0x01020304).LenText(Key(), 1);
        EXPECT_EQ(One(tag), w.Bytes());
        EXPECT_TRUE(Sent(2).empty());
    }
}

TEST_F(SendHousekeepingTest, AFieldThatDoesNotFitSendsNothingAndLogsOnlyTheOpcode)
{
    // A public key a str8 cannot carry, then a cookie larger than the whole buffer.
    EXPECT_FALSE(SystemPacketSend::RequestLogin(2, "secret-cookie", std::string(256, 'K')));
    // The first call fails on the key, the last field of the layout, with one character more than
    // the 255 a length byte can count. This one fails on a length no buffer space can meet. In
    // both cases the fields that did fit have to be dropped too.
    const std::string cookie = "secret-cookie" + std::string(140000, 'c');
    EXPECT_FALSE(SystemPacketSend::RequestLogin(2, cookie, Key()));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(BufferEmpty());

    const auto lines = pf::SysLog::Get().Lines(pf::LogPriority::Error, "SystemPacketSend");
    ASSERT_EQ(lines.size(), 2u);
    // The space after the 1 matters: without it the search would also accept opcodes such as 15.
    EXPECT_NE(lines[0].find("message 1 "), std::string::npos) << lines[0];
    EXPECT_FALSE(pf::SysLog::Get().Contains("secret"));
    EXPECT_FALSE(pf::SysLog::Get().Contains("KKKK"));
    EXPECT_FALSE(pf::SysLog::Get().Contains("g:12345"));

    // The next message is whole.
    ASSERT_TRUE(SystemPacketSend::PingCheck());
    EXPECT_EQ(One(), Bytes{4});
}

// Tag 5 is not opened here. The ping shows that the dropped opcode 208 neither travels ahead of
// the next message nor becomes part of it.
TEST_F(SendHousekeepingTest, AMessageForAClosedTagIsDroppedAndLeavesTheBufferEmpty)
{
    EXPECT_FALSE(SystemPacketSend::SendCompleteGameData(5));
    EXPECT_TRUE(BufferEmpty());
    ASSERT_TRUE(SystemPacketSend::PingCheck());
    EXPECT_EQ(Sent(), std::vector<Bytes>{Bytes{4}});
}

// The builders find the manager through Cloud::NetData, so clearing that pointer cuts them off
// while the fixture's own manager and its connection live on. That is why the buffer and the
// server can still be examined at the end.
TEST_F(SendHousekeepingTest, WithoutAConnectionManagerEveryBuilderIsANoOp)
{
    Cloud::NetData::SetTCPSocketManager(nullptr);
    EXPECT_FALSE(SystemPacketSend::PingCheck());
    EXPECT_FALSE(SystemPacketSend::RequestLogin(2, "", Key()));
    EXPECT_FALSE(SystemPacketSend::AddPacketData<int>(7));
    Cloud::NetData::SetTCPSocketManager(manager.get());
    EXPECT_TRUE(BufferEmpty());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SendHousekeepingTest, PingIsOneByteOnlineAndNothingOffline)
{
    ASSERT_TRUE(SystemPacketSend::PingCheck());
    EXPECT_EQ(One(), Bytes{4});
    Cloud::NetData::SetIsOffline(true);
    EXPECT_FALSE(SystemPacketSend::PingCheck());
    EXPECT_TRUE(Sent().empty());
}

// The cut leaves room for a closing zero: 50 characters in the 51-byte account field and 36 in the
// 37-byte nickname field, the same widths as in the login message.
TEST_F(SendHousekeepingTest, GuestUpdateCutsItsTextsToTheirFields)
{
    const std::string nickname(40, 'n');
    const std::string account(60, 'a');
    ASSERT_TRUE(SystemPacketSend::GuestUpdate(account, nickname, 3));
    PacketWriter w;
    w.U8(15).Raw(account.data(), 50).U8(0).Raw(nickname.data(), 36).U8(0).U8(3);
    EXPECT_EQ(One(), w.Bytes());
}

// The conditions are taken away one at a time, so each refusal has a single cause: first no
// acknowledgement, then offline play, then a user sequence of 0. SendCompleteGameData is what
// raises hashCheckStart.
TEST_F(SendHousekeepingTest, DigestReportNeedsTheAcknowledgementOnlinePlayAndAnOwnUserSequence)
{
    ASSERT_TRUE(Open(4));
    Cloud::NetData::SetSelectedNetTag(4);
    EXPECT_FALSE(SystemPacketSend::HashCodeCheck()); // not acknowledged yet

    ASSERT_TRUE(SystemPacketSend::SendCompleteGameData(4));
    EXPECT_EQ(One(4), Bytes{208});
    EXPECT_TRUE(SystemPacketSend::hashCheckStart);

    Cloud::NetData::SetIsOffline(true);
    EXPECT_FALSE(SystemPacketSend::HashCodeCheck());
    Cloud::NetData::SetIsOffline(false);
    Common::GetMyClientData()->uUserSeq = 0;
    EXPECT_FALSE(SystemPacketSend::HashCodeCheck());
    EXPECT_TRUE(Sent(2).empty());

    Common::GetMyClientData()->uUserSeq = 9;
    ASSERT_TRUE(SystemPacketSend::HashCodeCheck());
    std::string digest;
    g_HashCodeMgr.GenerateWeaponCharacterHashCode(digest);
    ASSERT_EQ(digest.size(), 64u);
    PacketWriter w;
    // The digest has a four-byte length, unlike the login key with its single byte: 1 + 4 + 64 =
    // 69 bytes.
    w.U8(209).LenText(digest, 4);
    EXPECT_EQ(One(2), w.Bytes()); // on the game server although another connection is selected
    EXPECT_TRUE(Sent(4).empty());
}

// Raising hashCheckStart by hand stands for the acknowledgement, so no opcode 208 is counted among
// the reports. SetUp put the last report time back to 0, far behind the wall time set here.
TEST_F(SendHousekeepingTest, DigestReportRunsAtMostEveryFifteenSecondsOfTheRealTimeClock)
{
    SystemPacketSend::hashCheckStart = true;
    pf::Clock::Get().SetWallSeconds(1700000000);
    EXPECT_TRUE(SystemPacketSend::HashCodeCheckUpdate()); // the first call is always due
    EXPECT_FALSE(SystemPacketSend::HashCodeCheckUpdate());
    // At 14.5 s the report is still refused and at 15 s it is due, so the limit itself counts as
    // due.
    pf::Clock::Get().Advance(14.5);
    EXPECT_FALSE(SystemPacketSend::HashCodeCheckUpdate());
    EXPECT_EQ(Sent().size(), 1u);

    pf::Clock::Get().Advance(0.5); // exactly 15 s after the first report
    EXPECT_TRUE(SystemPacketSend::HashCodeCheckUpdate());
    EXPECT_EQ(Sent().size(), 1u);

    // A due time is spent even when nothing can be sent.
    pf::Clock::Get().Advance(15.0);
    // The attempt at 30 s fails offline but restarts the interval. One second later, online again,
    // the call is therefore refused instead of catching up.
    Cloud::NetData::SetIsOffline(true);
    EXPECT_FALSE(SystemPacketSend::HashCodeCheckUpdate());
    Cloud::NetData::SetIsOffline(false);
    pf::Clock::Get().Advance(1.0);
    EXPECT_FALSE(SystemPacketSend::HashCodeCheckUpdate());
    EXPECT_TRUE(Sent().empty());
}

// The seconds add up until the reset: 1.5 + 0.5 = 2.0 is still stable, 2.25 is not. These values
// are exact in binary, so the test at the limit does not depend on rounding.
TEST_F(SendHousekeepingTest, TheNetworkIsStableWhileAtMostTwoSecondsAreCounted)
{
    EXPECT_TRUE(SystemPacketSend::IsNetworkStable());
    SystemPacketSend::UpdatePacketReceiveTime(1.5f);
    SystemPacketSend::UpdatePacketReceiveTime(0.5f);
    EXPECT_TRUE(SystemPacketSend::IsNetworkStable());
    SystemPacketSend::UpdatePacketReceiveTime(0.25f);
    EXPECT_FALSE(SystemPacketSend::IsNetworkStable());
    SystemPacketSend::ResetPacketReceiveTime();
    EXPECT_TRUE(SystemPacketSend::IsNetworkStable());
}

// Nothing leaves before SendPacket, and the five values arrive as one body of 1 + 2 + 8 + 4 + 1 =
// 16 bytes. The width comes from the template type, so unsigned long has to be 64 bits wide for
// this layout.
TEST_F(SendHousekeepingTest, AppendedValuesAreLittleEndianAndFlushAsOneFrame)
{
    EXPECT_TRUE(SystemPacketSend::AddPacketData<unsigned char>(250));
    EXPECT_TRUE(SystemPacketSend::AddPacketData<short>(-2));
    EXPECT_TRUE(SystemPacketSend::AddPacketData<unsigned long>(0x0102030405060708ul));
    EXPECT_TRUE(SystemPacketSend::AddPacketData<float>(1.0f));
    EXPECT_TRUE(SystemPacketSend::AddPacketData<bool>(true));
    ASSERT_TRUE(SystemPacketSend::SendPacket());
    PacketWriter w;
    w.U8(250).I16(-2).U64(0x0102030405060708ull).F32(1.0f).U8(1);
    EXPECT_EQ(One(), w.Bytes());
}

} // namespace
