/*
 * Checks how the client builds and reads frames by setting CEncodeMan against the server-side
 * codec of the test support. A frame is an 8-byte header followed by the body; the header holds
 * the length, an encryption flag, the sequence number in byte 3 and the checksum, and an encrypted
 * frame adds padding after the body. Sending goes through ClientFrame, which sets the header,
 * copies the body in and encodes the buffer in place. Reading goes through GetHeader, which
 * returns the body or null. A codec keeps its own sequence state, so the order of calls on one
 * object matters.
 */
#include "Network/CEncodeMan.h"
#include "Network/EncryptionMsg.h"
#include "support/ServerCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

using servercodec::Bytes;

// Builds one outgoing frame through the client codec, the way a connection does.
Bytes ClientFrame(CEncodeMan& codec, const Bytes& body)
{
    // Room for the header, the body and the largest padding of 16 bytes; the surplus is cut off
    // below once the real padding is known.
    Bytes buf(8 + body.size() + 16, 0);
    std::uint8_t* at = codec.SetHeader(buf.data(), static_cast<int>(body.size()));
    std::memcpy(at, body.data(), body.size());
    codec.Encryption(buf.data(), codec.GetAES());
    // The length field counts header and body only, so the padding has to be added to get the size
    // on the wire.
    buf.resize(static_cast<std::size_t>(EncryptionMsg::GetLength(buf.data()) +
                                        EncryptionMsg::GetPadding(buf.data())));
    return buf;
}

TEST(FrameCodecTest, HeaderScramblingAndChecksumAsWorkedOut)
{
    // Worked out by hand from the scramble table: seq 1, body 41 FF.
    Bytes frame{0, 0, 0, 0, 0, 0, 0, 0, 0x41, 0xFF};
    // A new codec numbers its first frame 1, which is the last of the four header bytes; the first
    // is the length, 8 + 2 = 10.
    CEncodeMan codec;
    codec.SetHeader(frame.data(), 2);
    EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 4), (Bytes{10, 0, 0, 1}));
    EncryptionMsg::EncodebyArray(frame.data());
    EXPECT_EQ(EncryptionMsg::GetChecksum(frame.data()), 0x200u);
    EXPECT_EQ(frame[8], 0x52);
    EXPECT_EQ(frame[9], 0xEC);
    EXPECT_TRUE(EncryptionMsg::DecodebyArray(frame.data()));
    EXPECT_EQ(frame[8], 0x41);
    EXPECT_EQ(frame[9], 0xFF);
}

TEST(FrameCodecTest, ChecksumKeepsTo28BitsAndCountsOnlyMaskedBits)
{
    // The two bodies differ only in their top bit, which the checksum does not count, so both
    // frames carry the same sum.
    Bytes a = servercodec::MakeFrame(Bytes{0x80}, 200);
    Bytes b = servercodec::MakeFrame(Bytes{0x00}, 200);
    EXPECT_EQ(EncryptionMsg::GetChecksum(a.data()), 0x135u);
    EXPECT_EQ(EncryptionMsg::GetChecksum(a.data()), EncryptionMsg::GetChecksum(b.data()));
    EXPECT_EQ(a[8], 0x2A);

    // The largest accepted body still sums below 2^28; the top four bits stay clear.
    Bytes big(131063, 0xFF);
    // 131063 body bytes and the 8 of the header make a length of 131071, one below the 131072 that
    // LengthBounds sees refused.
    Bytes frame = servercodec::MakeFrame(big, 7);
    EXPECT_EQ(EncryptionMsg::GetChecksum(frame.data()) & 0xF0000000u, 0u);
    CEncodeMan codec;
    EXPECT_NE(codec.GetHeader(frame.data()), nullptr);
}

TEST(FrameCodecTest, ClientFramesMatchTheServersReading)
{
    CEncodeMan codec;
    const Bytes body{1, 2, 3, 250, 99};
    const Bytes frame = ClientFrame(codec, body);
    // The expected frame is given sequence 1 because this is the first one the codec sends.
    EXPECT_EQ(frame, servercodec::MakeFrame(body, 1));
    // The same body and sequence scramble to the same bytes.
    CEncodeMan other;
    EXPECT_EQ(ClientFrame(other, body), frame);
}

TEST(FrameCodecTest, SendSequenceWrapsAfter255)
{
    CEncodeMan codec;
    std::vector<int> seqs;
    // Byte 3 is the sequence. Counting starts at 1, so frame 255 carries 255, frame 256 wraps to 0
    // and frame 257 carries 1 again.
    for (int i = 0; i < 257; ++i)
        seqs.push_back(ClientFrame(codec, Bytes{9})[3]);
    EXPECT_EQ(seqs[0], 1);
    EXPECT_EQ(seqs[254], 255);
    EXPECT_EQ(seqs[255], 0);
    EXPECT_EQ(seqs[256], 1);
}

struct SequenceCase
{
    std::vector<int> sent;      // sequences of the frames, in order
    std::vector<bool> accepted; // expected outcome of each
};

class SequenceRuleTest : public ::testing::TestWithParam<SequenceCase>
{
};

// One codec reads the whole list, so each outcome depends on the frames before it. With 255, 7, 3
// the 7 passes because it follows 255, and the 3 is refused because the ordinary rule applies
// again after 7.
TEST_P(SequenceRuleTest, AcceptsOnlyForwardOrAfter255)
{
    const SequenceCase& c = GetParam();
    CEncodeMan codec;
    for (std::size_t i = 0; i < c.sent.size(); ++i)
    {
        Bytes frame = servercodec::MakeFrame(Bytes{42}, static_cast<std::uint8_t>(c.sent[i]));
        EXPECT_EQ(codec.GetHeader(frame.data()) != nullptr, c.accepted[i]) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SequenceRuleTest,
    ::testing::Values(SequenceCase{{0}, {false}},                             // 0 is not above the start
                      SequenceCase{{1, 2, 3}, {true, true, true}},            //
                      SequenceCase{{5, 5, 4, 6}, {true, false, false, true}}, // repeats and steps back
                      SequenceCase{{255, 0, 1}, {true, true, true}},          // any number after 255
                      SequenceCase{{255, 7, 3}, {true, true, false}},         //
                      SequenceCase{{10, 200, 11}, {true, true, false}}),      // jumps forward are fine
    [](const ::testing::TestParamInfo<SequenceCase>& info)
    {
        // Test names must be unique and may hold only letters, digits and underscores, so the list
        // 5, 5, 4, 6 becomes Sent_5_5_4_6.
        std::string name = "Sent";
        for (int sequence : info.param.sent)
            name += "_" + std::to_string(sequence);
        return name;
    });

TEST(FrameCodecTest, BadChecksumStillMovesTheSequenceOn)
{
    CEncodeMan codec;
    Bytes frame = servercodec::MakeFrame(Bytes{1, 2, 3}, 5);
    Bytes broken = frame;
    // Byte 4 belongs to the checksum, so the sequence and the body stay intact and only the sum
    // fails. The sequence is taken over before that check, which is why the undamaged copy then
    // counts as a repeat of 5.
    broken[4] ^= 1;
    EXPECT_EQ(codec.GetHeader(broken.data()), nullptr);
    EXPECT_EQ(codec.GetLastRecvSequence(), 5);
    EXPECT_EQ(codec.GetHeader(frame.data()), nullptr); // the good copy comes too late
}

TEST(FrameCodecTest, LengthBounds)
{
    CEncodeMan codec;
    Bytes one = servercodec::MakeFrame(Bytes{7}, 1);
    EXPECT_NE(codec.GetHeader(one.data()), nullptr);
    // A length of 8 is a header without a body. The smallest frame that passes has length 9, like
    // the one above.
    Bytes eight = servercodec::RawHeader(8, 0, 2);
    EXPECT_EQ(codec.GetHeader(eight.data()), nullptr);
    EXPECT_EQ(codec.GetLastRecvSequence(), 1); // rejected before the sequence check
    Bytes tooLong = servercodec::RawHeader(131072, 0, 3);
    // The buffer is really made this long, so the refusal is tested on the length value alone and
    // not on missing memory.
    tooLong.resize(131072 + 16, 0);
    EXPECT_EQ(codec.GetHeader(tooLong.data()), nullptr);
}

// A body size and the total bytes its encrypted frame takes on the wire. The body is filled up to
// the next multiple of 16, with a whole extra block when it already is one: 15 gives 8 + 16 = 24,
// and 16 gives 8 + 32 = 40.
struct PaddingCase
{
    int body;
    int wire;
};

class PaddingTest : public ::testing::TestWithParam<PaddingCase>
{
};

TEST_P(PaddingTest, EncryptedFramesCarryOneToSixteenBytesOfPadding)
{
    const PaddingCase c = GetParam();
    servercodec::KeyOffer server;
    CEncodeMan codec;
    std::string clientPublic;
    ASSERT_TRUE(codec.InitAES(clientPublic, server.generator, server.modulus, server.Public()));
    codec.SetAlwaysEncode(true);
    Bytes body(static_cast<std::size_t>(c.body));
    // The pattern gives 1, 8, 15 and so on without a repeat within 32 bytes, so a shifted or
    // swapped block would show.
    for (int i = 0; i < c.body; ++i)
        body[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7 + 1);
    const Bytes frame = ClientFrame(codec, body);
    EXPECT_EQ(static_cast<int>(frame.size()), c.wire);
    EXPECT_TRUE(EncryptionMsg::IsEncrypted(frame.data()));
    EXPECT_EQ(EncryptionMsg::GetLength(frame.data()), 8 + c.body);

    // The server derives its key from the client's public text alone, so a correct decode also
    // proves that both sides agreed.
    const Bytes key = server.KeyFrom(clientPublic);
    auto decoded = servercodec::DecodeStream(frame, key.data());
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->size(), 1u);
    EXPECT_EQ((*decoded)[0].body, body);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PaddingTest,
                         ::testing::Values(PaddingCase{1, 24}, PaddingCase{15, 24}, PaddingCase{16, 40},
                                           PaddingCase{17, 40}, PaddingCase{32, 56}),
                         [](const ::testing::TestParamInfo<PaddingCase>& info)
                         { return "Body" + std::to_string(info.param.body); });

TEST(FrameCodecTest, EncryptedFramesAreDeterministicAndDecodeOnTheClient)
{
    servercodec::KeyOffer server;
    CEncodeMan client;
    std::string clientPublic;
    ASSERT_TRUE(client.InitAES(clientPublic, server.generator, server.modulus, server.Public()));
    const Bytes key = server.KeyFrom(clientPublic);

    const Bytes body{3, 1, 4, 1, 5, 9, 2, 6};
    Bytes a = servercodec::MakeFrame(body, 9, key.data());
    Bytes b = servercodec::MakeFrame(body, 9, key.data());
    EXPECT_EQ(a, b); // fixed initialisation vector

    // Decoding happens inside the buffer and the result points at the body in it. The 8 body bytes
    // end at offset 16, and the rest of the 24 bytes is padding.
    std::uint8_t* got = client.GetHeader(a.data());
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(Bytes(got, got + body.size()), body);
    // Padding is zeroed after a successful check byte.
    EXPECT_EQ(Bytes(a.begin() + 16, a.end()), Bytes(a.size() - 16, 0));
}

TEST(FrameCodecTest, EncryptedFrameWithoutKeyOrWithWrongKeyIsRejected)
{
    servercodec::KeyOffer server;
    std::string clientPublic;
    CEncodeMan keyed;
    ASSERT_TRUE(keyed.InitAES(clientPublic, server.generator, server.modulus, server.Public()));
    Bytes wrongKey(16, 'A');
    Bytes frame = servercodec::MakeFrame(Bytes{1, 2, 3}, 1, wrongKey.data());
    EXPECT_EQ(keyed.GetHeader(frame.data()), nullptr);

    CEncodeMan noKey;
    // Encrypted under the properly agreed key, so what is missing is only the key on the reading
    // side.
    Bytes frame2 = servercodec::MakeFrame(Bytes{1, 2, 3}, 1, server.KeyFrom(clientPublic).data());
    EXPECT_EQ(noKey.GetHeader(frame2.data()), nullptr);

    // A flagged frame without padding has no check byte: it is not read past its end.
    Bytes flagged = servercodec::MakeFrame(Bytes{1, 2, 3}, 2);
    // The top bit of byte 2 is the encryption flag; setting it by hand leaves a plain frame of 11
    // bytes that claims to be encrypted.
    flagged[2] |= 0x80;
    EXPECT_FALSE(EncryptionMsg::Decode(flagged.data(), keyed.GetAES()));
}

TEST(FrameCodecTest, OutgoingEncryptionNeedsBothKeyAndSwitch)
{
    CEncodeMan codec;
    codec.SetAlwaysEncode(true);
    // 9 bytes are the header and one body byte. Encrypted, the same body takes 8 + 16 = 24.
    EXPECT_EQ(ClientFrame(codec, Bytes{5}).size(), 9u); // no key yet: plain
    servercodec::KeyOffer server;
    std::string pub;
    ASSERT_TRUE(codec.InitAES(pub, server.generator, server.modulus, server.Public()));
    codec.SetAlwaysEncode(false);
    EXPECT_EQ(ClientFrame(codec, Bytes{5}).size(), 9u); // key, switch off: plain
    codec.SetAlwaysEncode(true);
    EXPECT_EQ(ClientFrame(codec, Bytes{5}).size(), 24u);
}

} // namespace
