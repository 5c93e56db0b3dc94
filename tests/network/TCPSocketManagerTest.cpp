/*
 * Runs the client's connection manager against a loopback server and checks framing, sequence
 * numbers, encryption, keep-alives, name lookup and the notices that tell of connects and losses.
 * A test opens a connection or queues a request, pushes raw bytes from the server side or sends
 * through the manager, then pumps updates until a condition holds. What the callbacks report is
 * gathered in the lists connected, refused, disconnected and received, and the assertions compare
 * these. Later tests swap entries in the shared pf::SockApi table to force failures or delays that
 * a real socket would not give on demand.
 */
#include "ConnectionFixture.h"

#include "Network/EncryptionMsg.h"

#include "pf/Device.h"
#include "pf/Net.h"

#include <arpa/inet.h>
#include <cerrno>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <string>
#include <thread>

#include <cstring>

namespace
{

using servercodec::Bytes;
using servercodec::MakeFrame;

// Byte i is (31 * i + 7 * seed) mod 256, so seed 3 begins 21, 52, 83. Since 31 is odd, the values
// repeat only after 256 bytes, and nearby seeds start at different values: a shifted, lost or
// swapped piece shows up in a plain comparison.
Bytes Pattern(std::size_t n, int seed)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>((i * 31 + static_cast<std::size_t>(seed) * 7) & 0xFF);
    return b;
}

class TCPSocketManagerTest : public ConnectionFixture
{
protected:
    // The body goes into the manager's one send buffer, which is not tied to a tag; the tag only
    // matters when SendPacket picks the connection. The result is SendPacket's, so false means the
    // message did not go out.
    bool SendMessage(int tag, const Bytes& body)
    {
        manager->GetSendManager().Add(body.data(), static_cast<int>(body.size()));
        return manager->SendPacket(tag);
    }
};

TEST_F(TCPSocketManagerTest, BodyLengthHandedOnExcludesTheHeader)
{
    ASSERT_TRUE(Connect());
    ASSERT_EQ(connected, std::vector<int>{2});
    ASSERT_TRUE(Send(MakeFrame(Bytes{40, 1, 2, 3, 4}, 1)));
    ASSERT_TRUE(PumpUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received[0].tag, 2);
    EXPECT_EQ(received[0].body, (Bytes{40, 1, 2, 3, 4})); // length 5, not 13
}

// A 12-byte body makes a 20-byte frame, so the cuts 1 to 19 fall inside the 8-byte header (1 to
// 7), right after it (8) and inside the body (9 to 19). All rounds share one connection, and the
// cut doubles as a rising sequence number.
TEST_F(TCPSocketManagerTest, FrameSplitAtEveryByteIsDeliveredWholeOnce)
{
    ASSERT_TRUE(Connect());
    const Bytes body = Pattern(12, 3);
    for (int cut = 1; cut < 20; ++cut)
    {
        SCOPED_TRACE(cut);
        const Bytes frame = MakeFrame(body, static_cast<std::uint8_t>(cut));
        const std::size_t before = received.size();
        ASSERT_TRUE(Send(Bytes(frame.begin(), frame.begin() + cut)));
        // Waiting until exactly the first part lies in the ring keeps the two sends from merging
        // into one read, which would leave the split untested.
        ASSERT_TRUE(PumpUntil([&] { return RingCount() == cut; }));
        EXPECT_EQ(received.size(), before);
        ASSERT_TRUE(Send(Bytes(frame.begin() + cut, frame.end())));
        ASSERT_TRUE(PumpUntil([&] { return received.size() == before + 1; }));
        EXPECT_EQ(received.back().body, body);
        EXPECT_EQ(RingCount(), 0);
    }
    EXPECT_TRUE(disconnected.empty());
}

// Bodies of 5, 10 and 15 bytes become frames of 13, 18 and 23, sent as one run of 54 bytes.
TEST_F(TCPSocketManagerTest, SeveralFramesInOneReadComeInTheSameUpdate)
{
    ASSERT_TRUE(Connect());
    Bytes stream;
    for (int i = 1; i <= 3; ++i)
    {
        const Bytes f = MakeFrame(Pattern(static_cast<std::size_t>(i * 5), i), static_cast<std::uint8_t>(i));
        stream.insert(stream.end(), f.begin(), f.end());
    }
    ASSERT_TRUE(Send(stream));
    // The wait ends at the first delivery, so the count of 3 right after it fails if one update
    // hands on only the first frame and leaves the others for later.
    ASSERT_TRUE(PumpUntil([&] { return !received.empty(); }));
    ASSERT_EQ(received.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(received[static_cast<std::size_t>(i)].body,
                  Pattern(static_cast<std::size_t>((i + 1) * 5), i + 1));
        EXPECT_EQ(received[static_cast<std::size_t>(i)].update, received[0].update);
    }
}

TEST_F(TCPSocketManagerTest, FramesAcrossTheRingsEnd)
{
    // Traced: 4 * 65,535 = 262,140 leaves 4 bytes, so the 108-byte frame has half its header at
    // the end and half at the start, and ends at offset 104. Four frames of 65,499 then reach
    // 262,100, leaving 44 bytes: the last frame's header and 36 body bytes fit, and its other 64
    // body bytes wrap.
    ASSERT_TRUE(Connect());
    // Four frames of 65,535 bytes leave the next header straddling the end of the 262,144-byte ring;
    // four of 65,499 after it put the following frame's body across the end on the second lap.
    std::vector<int> wire = {65535, 65535, 65535, 65535, 108, 65499, 65499, 65499, 65499, 108};
    std::vector<Bytes> bodies;
    int seq = 0;
    for (int size : wire)
    {
        // The sizes in wire count the 8-byte header, so the body is 8 shorter. A seed of its own
        // for each frame makes a mix-up between frames of equal size visible.
        bodies.push_back(Pattern(static_cast<std::size_t>(size - 8), ++seq));
        ASSERT_TRUE(Send(MakeFrame(bodies.back(), static_cast<std::uint8_t>(seq))));
    }
    ASSERT_TRUE(PumpUntil([&] { return received.size() == wire.size(); }));
    for (std::size_t i = 0; i < wire.size(); ++i)
        EXPECT_EQ(received[i].body, bodies[i]) << "frame " << i;
    EXPECT_TRUE(disconnected.empty());
}

// A header with length 0 and padding 0 gives no way to find the next frame, so everything buffered
// is thrown away, including the good frame behind it. The connection stays open, and the frame
// with sequence 3 is accepted although 2 was lost.
TEST_F(TCPSocketManagerTest, ZeroSizeHeaderEmptiesTheRing)
{
    ASSERT_TRUE(Connect());
    Bytes stream = servercodec::RawHeader(0, 0, 1);
    const Bytes lost = MakeFrame(Bytes{1, 2}, 2);
    stream.insert(stream.end(), lost.begin(), lost.end());
    ASSERT_TRUE(Send(stream));
    ASSERT_TRUE(
        PumpUntil([&] { return manager->FindSocket(2)->GetLastError() == TCPSocket::kErrFrameSizeZero; }));
    for (int i = 0; i < 5; ++i)
        Update();
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(disconnected.empty());
    EXPECT_EQ(RingCount(), 0);
    ASSERT_TRUE(Send(MakeFrame(Bytes{3}, 3)));
    ASSERT_TRUE(PumpUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received[0].body, Bytes{3});
}

// The two size fields of a header that must be refused. They count together: 65,536 with padding 1
// makes 65,537, and 0 with padding 3 is a bad size, not the all-zero header that merely empties
// the ring.
struct BadHeader
{
    std::uint32_t length;
    int padding;
};

class BadHeaderTest : public TCPSocketManagerTest, public ::testing::WithParamInterface<BadHeader>
{
};

// Each bad size must close the connection with kErrFrameSizeBad, and the loss must be told once.
// Unlike the all-zero header, these leave no usable connection behind.
TEST_P(BadHeaderTest, ClosesTheConnectionWithItsOwnCodeAndOneNotice)
{
    const BadHeader h = GetParam();
    ASSERT_TRUE(Connect());
    Bytes stream = servercodec::RawHeader(h.length, h.padding, 1);
    // Pads the header out to 64 bytes. For the large sizes the announced frame never arrives in
    // full, so the refusal has to come from the header alone; waiting for the rest would stall the
    // test.
    stream.resize(64, 0xAA);
    ASSERT_TRUE(Send(stream));
    // The wait accepts a missing socket too, so that the lambda never dereferences null; the
    // assertion after it then tells a closed but listed socket from one already removed.
    ASSERT_TRUE(PumpUntil([&] { return !manager->FindSocket(2) || !manager->FindSocket(2)->IsOpen(); }));
    ASSERT_NE(manager->FindSocket(2), nullptr); // still listed until the next poll
    EXPECT_EQ(manager->FindSocket(2)->GetLastError(), TCPSocket::kErrFrameSizeBad);
    ASSERT_TRUE(PumpUntil([&] { return !disconnected.empty(); }));
    // The extra updates give a repeated notice the chance to appear before the list is compared
    // with a single entry.
    for (int i = 0; i < 5; ++i)
        Update();
    EXPECT_EQ(disconnected, std::vector<int>{2});
    EXPECT_EQ(manager->FindSocket(2), nullptr);
    EXPECT_TRUE(received.empty());
}

// The generated names, such as Length65536_Padding1, use only letters, digits and underscores and
// differ for each pair, as GoogleTest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(Sizes, BadHeaderTest,
                         ::testing::Values(BadHeader{5, 0}, BadHeader{0, 3}, BadHeader{8, 0},
                                           BadHeader{70000, 0},   // beyond the 64 KB hand-on buffer
                                           BadHeader{65536, 1},   // one byte beyond it
                                           BadHeader{200000, 0}), // beyond any frame
                         [](const ::testing::TestParamInfo<BadHeader>& info) {
                             return "Length" + std::to_string(info.param.length) + "_Padding" +
                                    std::to_string(info.param.padding);
                         });

// Of the 38-byte frame, 17 bytes arrive: the header and 9 of 30 body bytes. The fragment must not
// be handed on, and the close must be told once and take the socket off the list.
TEST_F(TCPSocketManagerTest, PeerCloseMidFrameGivesOneNotice)
{
    ASSERT_TRUE(Connect());
    const Bytes frame = MakeFrame(Pattern(30, 1), 1);
    ASSERT_TRUE(Send(Bytes(frame.begin(), frame.begin() + 17)));
    ASSERT_TRUE(PumpUntil([&] { return RingCount() == 17; }));
    server.Close(0);
    ASSERT_TRUE(PumpUntil([&] { return !disconnected.empty(); }));
    for (int i = 0; i < 5; ++i)
        Update();
    EXPECT_EQ(disconnected, std::vector<int>{2});
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(manager->GetSocketCount(), 0u);
}

TEST_F(TCPSocketManagerTest, PeerResetMidFrameGivesOneNotice)
{
    ASSERT_TRUE(Connect());
    const Bytes frame = MakeFrame(Pattern(30, 1), 1);
    ASSERT_TRUE(Send(Bytes(frame.begin(), frame.begin() + 5)));
    // The 5 bytes, less than a header, must be in the ring before the reset, because a reset can
    // discard data the client has not read yet.
    ASSERT_TRUE(PumpUntil([&] { return RingCount() == 5; }));
    server.Reset(0);
    ASSERT_TRUE(PumpUntil([&] { return !disconnected.empty(); }));
    for (int i = 0; i < 5; ++i)
        Update();
    EXPECT_EQ(disconnected, std::vector<int>{2});
    EXPECT_TRUE(received.empty());
}

// The interval runs on the fake clock from the connect: 20 + 9.5 = 29.5 s sends nothing, and
// another 0.5 s reaches 30. Had the frame received at 20 s restarted it, nothing would be due
// before 50 s.
TEST_F(TCPSocketManagerTest, KeepAliveThirtySecondsAfterTheLastFlush)
{
    pf::Clock::Get().SetFake(true);
    ASSERT_TRUE(Connect(2, 30.0f, 79));
    pf::Clock::Get().Advance(20);
    ASSERT_TRUE(Send(MakeFrame(Bytes{7}, 1))); // incoming traffic does not count
    ASSERT_TRUE(PumpUntil([&] { return !received.empty(); }));
    pf::Clock::Get().Advance(9.5);
    for (int i = 0; i < 5; ++i)
        Update();
    EXPECT_TRUE(server.Received(0).empty());
    pf::Clock::Get().Advance(0.5);
    // Nine bytes are the 8-byte header and the one-byte body 79, the value given to Connect. The
    // keep-alive takes sequence number 1, so it counts like any other frame sent.
    ASSERT_TRUE(PumpUntil([&] { return server.Received(0).size() >= 9; }));
    EXPECT_EQ(server.Received(0).size(), 9u);
    auto frames = servercodec::DecodeStream(server.Received(0));
    ASSERT_TRUE(frames.has_value());
    ASSERT_EQ(frames->size(), 1u);
    EXPECT_EQ((*frames)[0].body, Bytes{79});
    EXPECT_EQ((*frames)[0].seq, 1);

    // The next one waits another 30 s.
    pf::Clock::Get().Advance(29);
    for (int i = 0; i < 5; ++i)
        Update();
    EXPECT_EQ(server.Received(0).size(), 9u);
}

// Encryption rounds the one-byte body up to 16 bytes, and with the 8-byte header that makes 24.
// The key agreement comes before SetAlwaysEncode, so a key exists by the time the keep-alive is
// due.
TEST_F(TCPSocketManagerTest, EncryptedKeepAliveIs24Bytes)
{
    pf::Clock::Get().SetFake(true);
    ASSERT_TRUE(Connect(2, 30.0f, 79));
    servercodec::KeyOffer offer;
    std::string pub;
    // Fills pub with the client's public value; KeyFrom(pub) later derives the same key on the
    // server's side, which lets DecodeStream open the frame.
    manager->setCodeKey(2, pub, offer.generator, offer.modulus, offer.Public());
    ASSERT_EQ(pub.size(), 32u);
    manager->SetAlwaysEncode(2, true);
    pf::Clock::Get().Advance(30);
    ASSERT_TRUE(PumpUntil([&] { return server.Received(0).size() >= 24; }));
    EXPECT_EQ(server.Received(0).size(), 24u);
    const Bytes key = offer.KeyFrom(pub);
    auto frames = servercodec::DecodeStream(server.Received(0), key.data());
    ASSERT_TRUE(frames.has_value());
    EXPECT_TRUE((*frames)[0].encrypted);
    EXPECT_EQ((*frames)[0].body, Bytes{79});
}

// An interval of 0 turns keep-alives off: 120 s, four times the interval used elsewhere, pass
// without a byte sent.
TEST_F(TCPSocketManagerTest, VersionStyleConnectionsSendNoKeepAlive)
{
    pf::Clock::Get().SetFake(true);
    ASSERT_TRUE(Connect(7, 0.0f, 0));
    pf::Clock::Get().Advance(120);
    for (int i = 0; i < 5; ++i)
        Update();
    EXPECT_TRUE(server.Received(0).empty());
}

// Agreeing on a key does not start encryption by itself; SetAlwaysEncode does. The client's
// sequence runs on across that switch, 1 for the plain login and 2 for the encrypted message,
// while the server's answer starts at 1 on its own count.
TEST_F(TCPSocketManagerTest, RoundTripPlainLoginThenEncrypted)
{
    ASSERT_TRUE(Connect());
    servercodec::KeyOffer offer;
    std::string pub;
    manager->setCodeKey(2, pub, offer.generator, offer.modulus, offer.Public());
    const Bytes key = offer.KeyFrom(pub);

    const Bytes login = {1, 32, 'k', 'e', 'y'};
    ASSERT_TRUE(SendMessage(2, login)); // the login goes out only scrambled
    manager->SetAlwaysEncode(2, true);
    const Bytes chat = Pattern(40, 9);
    ASSERT_TRUE(SendMessage(2, chat));
    // The login takes 8 + 5 = 13 bytes. The 40-byte body is rounded up to 48 by encryption and has
    // an 8-byte header, so both frames are there at 69 bytes.
    ASSERT_TRUE(PumpUntil([&] { return server.Received(0).size() >= 13 + 8 + 48; }));
    auto frames = servercodec::DecodeStream(server.Received(0), key.data());
    ASSERT_TRUE(frames.has_value());
    ASSERT_EQ(frames->size(), 2u);
    EXPECT_FALSE((*frames)[0].encrypted);
    EXPECT_EQ((*frames)[0].body, login);
    EXPECT_EQ((*frames)[0].seq, 1);
    EXPECT_TRUE((*frames)[1].encrypted);
    EXPECT_EQ((*frames)[1].body, chat);
    EXPECT_EQ((*frames)[1].seq, 2);

    // And the server's encrypted answer reaches the receiver decrypted.
    ASSERT_TRUE(Send(MakeFrame(Bytes{2, 1, 0, 0, 0}, 1, key.data())));
    ASSERT_TRUE(PumpUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received[0].body, (Bytes{2, 1, 0, 0, 0}));
}

// The notice is given inside disconnect itself, since it is checked before any update. Repeating
// the call, disconnecting all, polling on or naming an unknown tag must not add a second one.
TEST_F(TCPSocketManagerTest, DisconnectGivesExactlyOneNotice)
{
    ASSERT_TRUE(Connect());
    manager->disconnect(2);
    EXPECT_EQ(disconnected, std::vector<int>{2});
    manager->disconnect(2);
    manager->disconnectAll();
    for (int i = 0; i < 5; ++i)
        Update();
    EXPECT_EQ(disconnected, std::vector<int>{2});
    EXPECT_EQ(manager->GetSocketCount(), 0u);
    manager->disconnect(3); // no such tag
    EXPECT_EQ(disconnected.size(), 1u);
}

// Notices arrive before disconnectAll returns, in the order the connections were made, and the
// next update does not repeat them.
TEST_F(TCPSocketManagerTest, DisconnectAllNotifiesEachOpenConnection)
{
    ASSERT_TRUE(Connect(2));
    ASSERT_TRUE(Connect(4));
    manager->disconnectAll();
    EXPECT_EQ(disconnected, (std::vector<int>{2, 4}));
    Update();
    EXPECT_EQ(disconnected.size(), 2u);
}

// Tags need not be unique. Sending and disconnecting both act on the connection made first, which
// is client 0 on the server; the second becomes reachable by that tag only once the first is gone.
TEST_F(TCPSocketManagerTest, TwoConnectionsWithOneTagActOnTheOlder)
{
    ASSERT_TRUE(Connect(2));
    ASSERT_TRUE(Connect(2));
    ASSERT_TRUE(SendMessage(2, Bytes{11}));
    ASSERT_TRUE(PumpUntil([&] { return !server.Received(0).empty(); }));
    EXPECT_TRUE(server.Received(1).empty());

    manager->disconnect(2);
    ASSERT_TRUE(PumpUntil([&] { return server.PeerClosed(0); }));
    EXPECT_FALSE(server.PeerClosed(1));
    EXPECT_EQ(manager->GetSocketCount(), 1u);

    // Removing closes the socket, as the server sees, but unlike disconnect it reports nothing to
    // the callback. The second call returns false because no socket with the tag is left.
    EXPECT_TRUE(manager->removeSocket(2));
    EXPECT_EQ(manager->GetSocketCount(), 0u);
    EXPECT_FALSE(manager->removeSocket(2));
    ASSERT_TRUE(PumpUntil([&] { return server.PeerClosed(1); }));
    EXPECT_EQ(disconnected, std::vector<int>{2}); // removal gives no notice
}

TEST_F(TCPSocketManagerTest, ConnectToAClosedPort)
{
    // The port is read before listening stops, which gives a number that was just in use by this
    // server and now has no listener.
    const int port = server.Port();
    server.StopListening();
    manager->createSocket(testsupport::LoopbackServer::kAddress, port, 2, 30.0f, 79);
    // Either refused at once (a false notice in every frame it is tried) or refused in progress
    // (a true notice, then one disconnect notice).
    ASSERT_TRUE(PumpUntil([&] { return refused.size() >= 3 || !disconnected.empty(); }));
    // Which branch applies depends on how the system reports the refusal. Refused at once, the
    // request stays queued and is tried again; refused in progress, the request was already used
    // up by the connect notice, so only a loss can follow.
    if (connected.empty())
    {
        EXPECT_TRUE(disconnected.empty());
        EXPECT_EQ(manager->GetRequestCount(), 1u);
    }
    else
    {
        EXPECT_EQ(disconnected, std::vector<int>{2});
        EXPECT_EQ(manager->GetRequestCount(), 0u);
    }
}

// The request for tag 9 fails and stays queued, yet the connection for tag 2 must still be read in
// the updates that retry it.
TEST_F(TCPSocketManagerTest, FailingRequestDoesNotHoldBackLiveConnections)
{
    ASSERT_TRUE(Connect());
    manager->createSocket(std::string(), 5000, 9, 0.0f, 0); // neither host nor address: fails each time
    ASSERT_TRUE(Send(MakeFrame(Bytes{8, 8}, 1)));
    ASSERT_TRUE(PumpUntil([&] { return !received.empty(); }, 200));
    EXPECT_GE(refused.size(), 1u);
    EXPECT_EQ(refused[0], 9);
    EXPECT_EQ(manager->GetRequestCount(), 1u);
}

// The buffer is emptied even when nothing could be sent; otherwise these 3 bytes would sit in
// front of the next message.
TEST_F(TCPSocketManagerTest, SendWithoutConnectionClearsTheBuffer)
{
    const Bytes body{1, 2, 3};
    EXPECT_FALSE(SendMessage(5, body));
    EXPECT_EQ(manager->GetSendManager().GetLength(), 0u);
}

// A message with a part missing must be refused as a whole, not sent short. The refusal also
// clears the overflow state and uses no sequence number: the next message goes out as 8 + 2 = 10
// bytes with sequence 1.
TEST_F(TCPSocketManagerTest, MessageThatOverflowedTheBufferIsNotSent)
{
    ASSERT_TRUE(Connect());
    CSendManager& buf = manager->GetSendManager();
    std::vector<std::uint8_t> big(131060, 0x44);
    buf.Add(big.data(), static_cast<int>(big.size()));
    buf.AddValue<std::uint32_t>(1); // does not fit
    EXPECT_FALSE(manager->SendPacket(2));
    EXPECT_EQ(buf.GetLength(), 0u);
    EXPECT_TRUE(pf::SysLog::Get().Contains("did not fit"));

    ASSERT_TRUE(SendMessage(2, Bytes{12, 0}));
    ASSERT_TRUE(PumpUntil([&] { return server.Received(0).size() >= 10; }));
    auto frames = servercodec::DecodeStream(server.Received(0));
    ASSERT_TRUE(frames.has_value());
    ASSERT_EQ(frames->size(), 1u);
    EXPECT_EQ((*frames)[0].body, (Bytes{12, 0}));
    EXPECT_EQ((*frames)[0].seq, 1);
}

TEST_F(TCPSocketManagerTest, AMessageThatFillsTheBufferIsSentAndALargerOneClosesTheConnection)
{
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(SendMessage(2, Pattern(16376, 2))); // 8 + 16,376: exactly fills the buffer
    ASSERT_TRUE(PumpUntil([&] { return server.Received(0).size() >= 16384; }));
    auto frames = servercodec::DecodeStream(server.Received(0));
    ASSERT_TRUE(frames.has_value());
    ASSERT_EQ(frames->size(), 1u);
    EXPECT_EQ((*frames)[0].seq, 1);
    EXPECT_TRUE(disconnected.empty());

    EXPECT_FALSE(SendMessage(2, Pattern(16377, 1))); // 8 + 16,377 > 16,384
    EXPECT_TRUE(pf::SysLog::Get().Contains("does not fit the send buffer"));
    auto* socket = manager->FindSocket(2);
    // By now the socket may be gone from the list or still listed but closed; both count as
    // closed.
    EXPECT_TRUE(socket == nullptr || !socket->IsOpen());
}

// Without a connection for the tag, the caller's string is left as it was, so its content does not
// tell that the agreement took place.
TEST_F(TCPSocketManagerTest, KeyAgreementOnAMissingTagChangesNothing)
{
    std::string pub = "unchanged";
    servercodec::KeyOffer offer;
    manager->setCodeKey(4, pub, offer.generator, offer.modulus, offer.Public());
    EXPECT_EQ(pub, "unchanged");
}

// Both frames are sent together, and the callback closes the connection while the first is being
// handled. The manager must then stop reading that connection: the second frame is not delivered,
// and the loss is told once.
TEST_F(TCPSocketManagerTest, CallbackMayDisconnectTheConnectionBeingRead)
{
    ASSERT_TRUE(Connect());
    manager->m_fnReceive = [this](int tag, const char*, int)
    {
        received.push_back({tag, {}, updates});
        manager->disconnect(tag);
    };
    Bytes stream = MakeFrame(Bytes{1}, 1);
    const Bytes second = MakeFrame(Bytes{2}, 2);
    stream.insert(stream.end(), second.begin(), second.end());
    ASSERT_TRUE(Send(stream));
    ASSERT_TRUE(PumpUntil([&] { return !received.empty(); }));
    for (int i = 0; i < 3; ++i)
        Update();
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(disconnected, std::vector<int>{2});
}

TEST_F(TCPSocketManagerTest, RejectedFramesAreDroppedSilently)
{
    ASSERT_TRUE(Connect());
    Bytes bad = MakeFrame(Bytes{1, 2, 3}, 1);
    // Flips one bit in the header, which makes the frame fail its check. It is dropped without a
    // notice, but its sequence number is spent, so the intact frame that reuses 1 is dropped as
    // well and only 2 gets through.
    bad[5] ^= 0x10;
    ASSERT_TRUE(Send(bad));
    ASSERT_TRUE(Send(MakeFrame(Bytes{4}, 1))); // same sequence: rejected too
    ASSERT_TRUE(Send(MakeFrame(Bytes{5}, 2)));
    ASSERT_TRUE(PumpUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].body, Bytes{5});
    EXPECT_TRUE(disconnected.empty());
}

} // namespace

namespace
{

// Stands in for errno. FakeErrno hands out its address through the socket table, so the code under
// test reads exactly what the fake calls below stored, whatever real calls do to errno in between.
int g_fakeErrno = 0;
int* FakeErrno()
{
    return &g_fakeErrno;
}
int FailedLookup(const char*, const char*, const struct addrinfo*, struct addrinfo** res)
{
    *res = nullptr;
    return EAI_NONAME;
}
// Answers as a non-blocking connect does while the handshake is under way: -1 with EINPROGRESS,
// which is not yet a failure.
int ConnectInProgress(int, const struct sockaddr*, socklen_t)
{
    g_fakeErrno = EINPROGRESS;
    return -1;
}
// Reports the refusal on the first read, the point where a failed handshake shows after an
// in-progress connect.
ssize_t PeekRefused(int, void*, size_t, int)
{
    g_fakeErrno = ECONNREFUSED;
    return -1;
}

// A round takes two updates, one that hands the name to the lookup worker and one that hears its
// answer. WaitUntilIdle between them makes sure the answer is ready, so the count grows by exactly
// one a round, and the request stays queued.
TEST_F(TCPSocketManagerTest, FailedNameLookupIsRefusedOnceForEveryLookup)
{
    pf::SockApi::Get().getaddrinfo = &FailedLookup;
    manager->createSocket("game.example.invalid", 17001, 2, 30.0f, 79);
    for (int i = 0; i < 3; ++i)
    {
        Update(); // asks
        EXPECT_EQ(refused.size(), static_cast<std::size_t>(i));
        pf::NameLookup::Get().WaitUntilIdle();
        Update(); // hears the answer; the next frame asks again
    }
    EXPECT_EQ(refused, (std::vector<int>{2, 2, 2}));
    EXPECT_TRUE(connected.empty());
    EXPECT_EQ(manager->GetRequestCount(), 1u);
}

// A lookup that takes as long as the test likes: it ends when the test lets it.
struct SlowLookup
{
    // Guards started, released and calls, which the test's thread and the lookup worker share.
    static std::mutex mutex;
    // Serves both directions, the worker telling that it has begun and the test telling it to go
    // on. Each waiter checks its own flag, so a wake-up meant for the other does no harm.
    static std::condition_variable changed;
    static bool started;
    static bool released;
    static int calls;
    // The fields are static and outlive a test, so this has to run before Call is installed; a
    // released flag left over from an earlier test would let the lookup through at once.
    static void Reset()
    {
        std::lock_guard<std::mutex> lock(mutex);
        started = released = false;
        calls = 0;
    }
    // Runs on the lookup worker. The wait gives up the mutex while it blocks, so WaitStarted and
    // Release can take it. Because released is a flag, a Release that comes before the wait is not
    // lost.
    static int Call(const char*, const char*, const struct addrinfo* hints, struct addrinfo** res)
    {
        std::unique_lock<std::mutex> lock(mutex);
        ++calls;
        started = true;
        changed.notify_all();
        changed.wait(lock, [] { return released; });
        // The loopback address, as the resolver would give it.
        return ::getaddrinfo("127.0.0.1", nullptr, hints, res);
    }
    static void WaitStarted()
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [] { return started; });
    }
    static void Release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }
};
std::mutex SlowLookup::mutex;
std::condition_variable SlowLookup::changed;
bool SlowLookup::started = false;
bool SlowLookup::released = false;
int SlowLookup::calls = 0;

TEST_F(TCPSocketManagerTest, ALookupThatTakesLongHoldsUpNoFrame)
{
    SlowLookup::Reset();
    pf::SockApi::Get().getaddrinfo = &SlowLookup::Call;
    manager->createSocket("game.example.test", server.Port(), 2, 0.0f, 0);
    // A numeric request queued behind it is not held up either.
    manager->createSocket(testsupport::LoopbackServer::kAddress, server.Port(), 4, 0.0f, 0);
    // If the lookup ran inside Update, this call would never return, since Release comes only
    // further down.
    Update();
    SlowLookup::WaitStarted();
    for (int i = 0; i < 100; ++i)
        Update(); // each returns while the lookup is still under way
    EXPECT_EQ(connected, std::vector<int>{4});
    EXPECT_TRUE(refused.empty());
    EXPECT_EQ(manager->GetRequestCount(), 1u);

    SlowLookup::Release();
    pf::NameLookup::Get().WaitUntilIdle();
    Update();
    // Tag 4 comes first although it was queued second: it needed no lookup and connected while tag
    // 2 was still waiting.
    EXPECT_EQ(connected, (std::vector<int>{4, 2}));
    EXPECT_EQ(SlowLookup::calls, 1); // one lookup, not one a frame
    EXPECT_EQ(manager->GetRequestCount(), 0u);
    EXPECT_TRUE(PumpUntil([&] { return server.ClientCount() == 2; }));
}

// Reads the count from the "Threads:" line of the process status. substr(8) skips that label, and
// stoi skips the blank after it. Gives -1 if the file cannot be read or has no such line.
int ThreadsOfTheProcess()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Threads:", 0) == 0)
            return std::stoi(line.substr(8));
    return -1;
}

TEST_F(TCPSocketManagerTest, TheLookupWorkerEndsWithThePlatform)
{
    // Taken before the request starts the worker, so the count must come back to this value once
    // the worker has ended.
    const int before = ThreadsOfTheProcess();
    ASSERT_GT(before, 0);
    SlowLookup::Reset();
    pf::SockApi::Get().getaddrinfo = &SlowLookup::Call;
    manager->createSocket("game.example.test", server.Port(), 2, 0.0f, 0);
    Update();
    SlowLookup::WaitStarted();
    EXPECT_TRUE(pf::NameLookup::Get().WorkerStarted());
    manager.reset();
    // The platform goes while the lookup is still under way: it waits for it, and the worker must
    // touch nothing of the service once it has gone.
    SlowLookup::Release();
    // Has to follow Release: the reset waits for the lookup, which would otherwise stay blocked
    // for good.
    pf::Runtime::ResetForTest();
    // The kernel drops a joined thread from the count a moment after the join returns (slower still
    // under an emulator), so the count is read again until it settles; a worker left running never does.
    int after = ThreadsOfTheProcess();
    for (int i = 0; i < 20000 && after != before; ++i)
    {
        std::this_thread::yield();
        after = ThreadsOfTheProcess();
    }
    EXPECT_EQ(after, before);
}

// An in-progress connect is already told as connected. The same update then reads the refusal, so
// the callbacks see a connect followed by a loss, and refused plays no part. Both calls are faked,
// so port 1 is not contacted.
TEST_F(TCPSocketManagerTest, RefusalAfterAnInProgressConnectIsALoss)
{
    pf::SockApi& api = pf::SockApi::Get();
    api.connect = &ConnectInProgress;
    api.recv = &PeekRefused;
    api.errno_location = &FakeErrno;
    manager->createSocket(testsupport::LoopbackServer::kAddress, 1, 2, 0.0f, 0);
    Update();
    EXPECT_EQ(connected, std::vector<int>{2});
    EXPECT_EQ(disconnected, std::vector<int>{2});
    EXPECT_EQ(manager->GetSocketCount(), 0u);
}

} // namespace

namespace
{

// A phone without a network, while a server listens on this machine: whatever the request names,
// each frame's attempt fails at once with a false notice, nothing reaches the server, and the
// failure is logged once, not once a frame.
TEST_F(TCPSocketManagerTest, WithoutANetworkEveryAttemptFailsAtOnceAndIsToldOnce)
{
    struct Case
    {
        const char* name;
        std::string host; // empty: the numeric address
        const char* told; // the one warning
    };
    const Case cases[] = {
        {"numeric address", "", "version connection (tag 7): connect failed (101)"},
        {"dotted address", "127.0.0.1", "version connection (tag 7): connect failed (101)"},
        {"host name", "localhost", "tag 7: host lookup failed"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A request that fails stays queued, so each case gets a new manager, or the earlier
        // requests would add to its counts. The new manager needs its connect callback set again.
        manager.reset(new TCPSocketManager());
        manager->m_fnConnect = [this](int tag, bool ok) { (ok ? connected : refused).push_back(tag); };
        connected.clear();
        refused.clear();
        pf::SockApi::Get() = pf::SockApi::NoNetwork();
        pf::SysLog::Get().Clear();
        if (c.host.empty())
            manager->createSocket(testsupport::LoopbackServer::kAddress, server.Port(), 7, 0.0f, 0);
        else
            manager->createSocket(c.host, server.Port(), 7, 0.0f, 0);
        for (int frame = 1; frame <= 5; ++frame)
        {
            Update();
            // A name is answered by the lookup worker: the next frame hears the failure.
            pf::NameLookup::Get().WaitUntilIdle();
            Update();
            // Each pass updates twice. A numeric or dotted address fails in both, giving 10
            // refusals after 5 passes; the host name needs one update to ask and one to hear,
            // giving 5.
            EXPECT_EQ(refused.size(), static_cast<std::size_t>(c.host == "localhost" ? frame : 2 * frame));
        }
        EXPECT_TRUE(connected.empty());
        EXPECT_EQ(manager->GetRequestCount(), 1u);
        EXPECT_EQ(server.ClientCount(), 0u);
        // Collects everything logged at warning level or above, so comparing with a one-element
        // list shows both the wording and that the repeated failures were not logged again.
        std::vector<std::string> warnings;
        for (const auto& line : pf::SysLog::Get().All())
            if (line.priority >= pf::LogPriority::Warn)
                warnings.push_back(line.text);
        EXPECT_EQ(warnings, std::vector<std::string>{c.told});
    }
    // The real calls reach the same server.
    pf::SockApi::Get() = pf::SockApi::Real();
    EXPECT_TRUE(Connect(7));
}

// Datagrams, as the region ping sends them, find no route either.
TEST_F(TCPSocketManagerTest, WithoutANetworkADatagramFindsNoRoute)
{
    pf::SockApi& api = pf::SockApi::Get();
    // The socket is made and first used with the real calls, so the later failure can only come
    // from the swapped table.
    const int fd = api.socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(server.Port()));
    to.sin_addr.s_addr = htonl(static_cast<std::uint32_t>(testsupport::LoopbackServer::kAddress));
    const std::uint8_t byte = 8;
    const auto* address = reinterpret_cast<const sockaddr*>(&to);
    EXPECT_EQ(api.sendto(fd, &byte, 1, 0, address, sizeof to), 1); // the real call sends it

    // api is a reference to the shared table, so this assignment replaces every call at once. The
    // error is then read through the table's own errno_location, the place its calls report to.
    api = pf::SockApi::NoNetwork();
    EXPECT_EQ(api.sendto(fd, &byte, 1, 0, address, sizeof to), -1);
    EXPECT_EQ(*api.errno_location(), ENETUNREACH);
    api.close(fd);
}

} // namespace
