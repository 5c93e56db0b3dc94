/*
 * Checks the Diffie-Hellman agreement that gives a connection its AES key. The client gets a
 * generator, a modulus and the server's public value, the last two as hex text, writes its own
 * public value into a string and keys its AES context with the first 16 characters of the shared
 * value's text. Tests with a chosen exponent compare both sides exactly, while the others go
 * through InitAES, which draws its own. The tables at the end probe the edges of the accepted
 * range, where a refusal must clear the public text and leave no key.
 */
#include "Network/CEncodeMan.h"
#include "Network/EncryptionMsg.h"
#include "Network/ProtocolConstants.h"
#include "support/ServerCodec.h"

#include "pf/Device.h"
#include "pf/Runtime.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

namespace
{

using servercodec::Bytes;

// The form of a public value on the wire: exactly 32 digits, with A to F in upper case and leading
// zeros kept.
bool IsUpperHex32(const std::string& s)
{
    if (s.size() != 32)
        return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'A' && c <= 'F'))
            return false;
    return true;
}

class KeyAgreementTest : public ::testing::Test
{
protected:
    // The tests replace the device's random source and search the system log, so each starts from
    // a reset runtime.
    void SetUp() override { pf::Runtime::ResetForTest(); }
};

TEST_F(KeyAgreementTest, SmallNumbersWorkedOutByHand)
{
    // p = 13, g = 2, B = 3, a = 5: A = 32 mod 13 = 6, K = 243 mod 13 = 9.
    const std::string p = "0000000000000000000000000000000D";
    const std::string b = "00000000000000000000000000000003";
    // Starts with text in it to show that the result replaces the string and is not appended.
    std::string pub = "left over";
    AES_ctx ctx;
    ASSERT_TRUE(EncryptionMsg::InitAESWithExponent(pub, 2, p, b, 5, ctx));
    EXPECT_EQ(pub, "00000000000000000000000000000006");
    const std::string shared = EncryptionMsg::SharedValueText(5, p, b);
    EXPECT_EQ(shared, "00000000000000000000000000000009");

    // The key is the first 16 characters, leading zero digits included, as character codes.
    AES_ctx expect;
    AES_init_ctx_iv(&expect, reinterpret_cast<const std::uint8_t*>("0000000000000000"),
                    ProtocolConstants::kFrameIv);
    // The round keys are expanded from the key, so comparing them compares the keys the two
    // contexts were given.
    EXPECT_EQ(0, std::memcmp(ctx.RoundKey, expect.RoundKey, sizeof ctx.RoundKey));
    EXPECT_EQ(0, std::memcmp(ctx.Iv, ProtocolConstants::kFrameIv, 16));
}

TEST_F(KeyAgreementTest, FullSizeAgreementMatchesTheServer)
{
    servercodec::KeyOffer server;
    CEncodeMan client;
    std::string pub;
    ASSERT_TRUE(client.InitAESWithExponent(pub, server.generator, server.modulus, server.Public(),
                                           0xFEDCBA9876543210ull));
    EXPECT_TRUE(IsUpperHex32(pub)) << pub;
    const Bytes key = server.KeyFrom(pub);
    // The same secret computed from the client's side, with its own exponent and the server's
    // public value, while the key above came from the client's public value.
    const std::string shared =
        EncryptionMsg::SharedValueText(0xFEDCBA9876543210ull, server.modulus, server.Public());
    EXPECT_EQ(std::string(key.begin(), key.end()), shared.substr(0, 16));

    // Frames encrypted by the server under that key pass the client's check.
    Bytes frame = servercodec::MakeFrame(Bytes{90, 1, 2}, 1, key.data());
    EXPECT_NE(client.GetHeader(frame.data()), nullptr);
}

TEST_F(KeyAgreementTest, HexTextsAreReadInSixteenDigitChunks)
{
    // With exponent 1 the result is the server value itself modulo p, so the output shows directly
    // how the text was read. In the first case the 16 leading digits give 1, which becomes the
    // upper half, and the 4 digits left over are dropped.
    const std::string p = servercodec::KeyOffer::kPrime;
    // 20 digits: only the first 16 count, shifted up by 64 bits.
    EXPECT_EQ(EncryptionMsg::SharedValueText(1, p, "00000000000000010000"),
              "00000000000000010000000000000000");
    // Lower-case digits read as the C library reads them.
    EXPECT_EQ(EncryptionMsg::SharedValueText(1, p, "0000000000000000000000000000abcd"),
              "0000000000000000000000000000ABCD");
    // Fewer than 16 digits read as 0.
    EXPECT_EQ(EncryptionMsg::SharedValueText(1, p, "ABCDEF"), std::string(32, '0'));
}

TEST_F(KeyAgreementTest, ModulusReadingAsZeroIsRefused)
{
    CEncodeMan codec;
    std::string pub = "stale";
    // "123" has fewer than 16 digits, so it reads as a modulus of 0.
    EXPECT_FALSE(codec.InitAES(pub, 2, "123", "00000000000000000000000000000003"));
    EXPECT_TRUE(pub.empty());
    EXPECT_EQ(codec.GetAES(), nullptr);
}

TEST_F(KeyAgreementTest, EachAgreementDrawsAFreshExponentFromTheSystem)
{
    // The replaceable device source is not what the exponent comes from.
    pf::Random::Get().SetDeviceSource([] { return 4u; });
    servercodec::KeyOffer server;
    // Both codecs get the same offer, so their public values can differ only through the exponent.
    // Drawn from the constant source above, the two would be equal.
    CEncodeMan a, b;
    std::string pubA, pubB;
    ASSERT_TRUE(a.InitAES(pubA, server.generator, server.modulus, server.Public()));
    ASSERT_TRUE(b.InitAES(pubB, server.generator, server.modulus, server.Public()));
    EXPECT_TRUE(IsUpperHex32(pubA));
    EXPECT_NE(pubA, pubB);
}

TEST_F(KeyAgreementTest, NothingOfTheAgreementIsLogged)
{
    servercodec::KeyOffer server;
    CEncodeMan codec;
    std::string pub;
    ASSERT_TRUE(codec.InitAESWithExponent(pub, server.generator, server.modulus, server.Public(), 77));
    // The first 16 characters of this text are the AES key, so they must not appear in the log any
    // more than the public value.
    const std::string shared = EncryptionMsg::SharedValueText(77, server.modulus, server.Public());
    EXPECT_FALSE(pf::SysLog::Get().Contains(pub));
    EXPECT_FALSE(pf::SysLog::Get().Contains(shared.substr(0, 16)));
}

} // namespace

struct OfferCase
{
    const char* name;
    std::uint64_t generator;
    std::string modulus;
    std::string serverPublic;
};

class KeyOfferRefusalTest : public ::testing::TestWithParam<OfferCase>
{
};

TEST_P(KeyOfferRefusalTest, OfferOutsideTheGroupIsRefused)
{
    const OfferCase& c = GetParam();
    CEncodeMan codec;
    // Filled beforehand, so that an empty string afterwards proves the refusal cleared it.
    std::string pub = "stale";
    EXPECT_FALSE(codec.InitAES(pub, c.generator, c.modulus, c.serverPublic)) << c.name;
    EXPECT_TRUE(pub.empty());
    EXPECT_EQ(codec.GetAES(), nullptr);
}

namespace
{
using Big = servercodec::KeyOffer::BigInt;
const Big kP = servercodec::KeyOffer::Parse(servercodec::KeyOffer::kPrime);
// A valid server value for the large modulus, so the g0 and g1 rows are refused for their
// generator alone.
const std::string kGoodB = servercodec::KeyOffer().Public();
std::string HexOf(const Big& v)
{
    return servercodec::KeyOffer::Hex(v);
}
// The generator is passed as a 64-bit number; the mask keeps the low 64 bits so that the
// conversion fits.
std::uint64_t Low64(const Big& v)
{
    return static_cast<std::uint64_t>(v & Big(0xFFFFFFFFFFFFFFFFull));
}
// A 64-bit modulus, so that p - 1 fits the generator field.
const Big kSmallP = Big(0xFFFFFFFFFFFFFFC5ull); // 2^64 - 59, prime
} // namespace

// Generator and server value must lie between 2 and p - 2. The values 0, 1 and p - 1 are shut out
// because their powers hardly vary: modulo 13, 12 squared is 144, which is 1 again, so 12 only
// ever gives 12 or 1. The gPMinus1 row uses the small modulus because p - 1 of the large one does
// not fit a 64-bit generator.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyOfferRefusalTest,
    ::testing::Values(OfferCase{"p0", 2, HexOf(0), kGoodB}, OfferCase{"p1", 2, HexOf(1), kGoodB},
                      OfferCase{"p2", 2, HexOf(2), kGoodB}, OfferCase{"g0", 0, HexOf(kP), kGoodB},
                      OfferCase{"g1", 1, HexOf(kP), kGoodB},
                      OfferCase{"gPMinus1", Low64(kSmallP - 1), HexOf(kSmallP), HexOf(5)},
                      OfferCase{"b0", 2, HexOf(kP), HexOf(0)}, OfferCase{"b1", 2, HexOf(kP), HexOf(1)},
                      OfferCase{"bPMinus1", 2, HexOf(kP), HexOf(kP - 1)},
                      OfferCase{"bP", 2, HexOf(kP), HexOf(kP)}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

TEST(KeyOfferBoundsTest, GeneratorAndServerValueJustInsideAreAccepted)
{
    CEncodeMan codec;
    std::string pub;
    // p - 2 is the upper edge for both values and 2 is the lower one, tried by the second call,
    // which also runs a new agreement on a codec that already has a key.
    EXPECT_TRUE(codec.InitAES(pub, Low64(kSmallP - 2), HexOf(kSmallP), HexOf(kSmallP - 2)));
    EXPECT_EQ(pub.size(), 32u);
    EXPECT_TRUE(codec.InitAES(pub, 2, HexOf(kSmallP), HexOf(2)));
}
