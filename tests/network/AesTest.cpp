/*
 * Checks AES with a 16-byte key in ECB, CBC and CTR mode against fixed vectors, then compares each
 * selectable implementation with the portable one on pseudo-random data. The chosen path is state
 * shared by the whole process, so the fixture selects one before a parameterised test body and
 * puts the former one back afterwards. Each such body sets up its own context after that selection
 * and works on its buffers in place. Chaining state lives in the context's Iv, which has to be set
 * again before a buffer is processed a second time from the start. The last two tests use the
 * static AES class on whichever path is then active.
 */
#include "Network/AES.h"
#include "Common/CryptoCpu.h"
#include "Network/AesPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;

// Turns each pair of hex digits into one byte, so "2b7e" gives 0x2b, 0x7e. The i + 1 bound copes
// with an empty string and drops an odd last digit; std::stoul throws if a pair does not start
// with a number.
Bytes Hex(const std::string& s)
{
    Bytes out;
    for (std::size_t i = 0; i + 1 < s.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoul(s.substr(i, 2), nullptr, 16)));
    return out;
}

const Bytes kKey = Hex("2b7e151628aed2a6abf7158809cf4f3c");
// Four blocks (64 bytes), so chaining and counter steps are exercised beyond the first block.
const Bytes kPlain = Hex("6bc1bee22e409f96e93d7e117393172a"
                         "ae2d8a571e03ac9c9eb76fac45af8e51"
                         "30c81c46a35ce411e5fbc1191a0a52ef"
                         "f69f2445df4f9b17ad2b417be66c3710");

// Every vector runs on every implementation this processor has; the path name ends the test's name.
class AesPathTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        // Read before Select changes it. GoogleTest still runs TearDown when an ASSERT here fails,
        // so the former path is restored in that case too.
        m_previous = AesPath::Active();
        ASSERT_TRUE(AesPath::Select(GetParam()));
        ASSERT_EQ(std::string(AesPath::Active()), GetParam());
    }
    void TearDown() override { AesPath::Select(m_previous); }

private:
    std::string m_previous;
};

// GoogleTest accepts only letters, digits and underscores in these suffixes, and they must be
// unique, so path names have to keep to that.
INSTANTIATE_TEST_SUITE_P(Paths, AesPathTest, ::testing::ValuesIn(AesPath::Available()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(AesPathList, PortableIsAlwaysThereAndLast)
{
    const auto paths = AesPath::Available();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.back(), "portable");
    // A refused name must also leave the selection alone, since the check of Active() at the end
    // of this test relies on it.
    EXPECT_FALSE(AesPath::Select("no-such-path"));
    // Unless forced to the portable path, the first (fastest) one is in use.
    const char* forced = std::getenv("SARNTORMO_FORCE_PORTABLE_CRYPTO");
    // Unset, empty and exactly "0" do not count as forcing; any other value does, even "00".
    if (forced != nullptr && *forced != '\0' && std::string(forced) != "0")
    {
        EXPECT_TRUE(CryptoCpu::ForcePortable());
    }
    EXPECT_EQ(AesPath::Active(), CryptoCpu::ForcePortable() ? "portable" : paths.front());
}

TEST_P(AesPathTest, Fips197ExampleEncryptsAndDecrypts)
{
    AES_ctx ctx;
    AES_init_ctx(&ctx, Hex("000102030405060708090a0b0c0d0e0f").data());
    Bytes block = Hex("00112233445566778899aabbccddeeff");
    AES_ECB_encrypt(&ctx, block.data());
    EXPECT_EQ(block, Hex("69c4e0d86a7b0430d8cdb78070b4c55a"));
    AES_ECB_decrypt(&ctx, block.data());
    EXPECT_EQ(block, Hex("00112233445566778899aabbccddeeff"));
}

TEST_P(AesPathTest, Sp80038aEcb)
{
    AES_ctx ctx;
    AES_init_ctx(&ctx, kKey.data());
    Bytes data = kPlain;
    // Each ECB call handles one 16-byte block, so the caller does the stepping: offsets 0, 16, 32
    // and 48.
    for (std::size_t i = 0; i < data.size(); i += 16)
        AES_ECB_encrypt(&ctx, data.data() + i);
    EXPECT_EQ(data, Hex("3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"
                        "43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4"));
    for (std::size_t i = 0; i < data.size(); i += 16)
        AES_ECB_decrypt(&ctx, data.data() + i);
    EXPECT_EQ(data, kPlain);
}

const Bytes kCbcIv = Hex("000102030405060708090a0b0c0d0e0f");
// Each block depends only on the blocks before it, so a prefix of whole blocks is also the right
// answer for the same prefix of kPlain.
const Bytes kCbcCipher = Hex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
                             "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");

TEST_P(AesPathTest, Sp80038aCbcBothWaysAndIvCarriesTheChain)
{
    AES_ctx ctx;
    AES_init_ctx_iv(&ctx, kKey.data(), kCbcIv.data());
    Bytes data = kPlain;
    AES_CBC_encrypt_buffer(&ctx, data.data(), static_cast<std::uint32_t>(data.size()));
    EXPECT_EQ(data, kCbcCipher);
    EXPECT_EQ(Bytes(ctx.Iv, ctx.Iv + 16), Bytes(kCbcCipher.end() - 16, kCbcCipher.end()));

    // Iv now holds the last ciphertext block; without this reset the first decrypted block would
    // come out wrong.
    AES_ctx_set_iv(&ctx, kCbcIv.data());
    AES_CBC_decrypt_buffer(&ctx, data.data(), static_cast<std::uint32_t>(data.size()));
    EXPECT_EQ(data, kPlain);
    // Decryption leaves the last ciphertext block in Iv as well, although the buffer that held it
    // has been overwritten with plaintext.
    EXPECT_EQ(Bytes(ctx.Iv, ctx.Iv + 16), Bytes(kCbcCipher.end() - 16, kCbcCipher.end()));
}

TEST_P(AesPathTest, CbcSplitCallsContinueTheChainAndSetIvRestartsIt)
{
    AES_ctx ctx;
    AES_init_ctx_iv(&ctx, kKey.data(), kCbcIv.data());
    Bytes data(kPlain.begin(), kPlain.begin() + 48);
    AES_CBC_encrypt_buffer(&ctx, data.data(), 32);
    // Continues from the Iv left by the 32-byte call; starting again from kCbcIv would change
    // bytes 32 to 47.
    AES_CBC_encrypt_buffer(&ctx, data.data() + 32, 16);
    EXPECT_EQ(data, Bytes(kCbcCipher.begin(), kCbcCipher.begin() + 48));

    AES_ctx_set_iv(&ctx, kCbcIv.data());
    Bytes again(kPlain.begin(), kPlain.begin() + 16);
    AES_CBC_encrypt_buffer(&ctx, again.data(), 16);
    EXPECT_EQ(again, Bytes(kCbcCipher.begin(), kCbcCipher.begin() + 16));
}

TEST_P(AesPathTest, Sp80038aCtrAndPartialCalls)
{
    // Ends in fe ff, so the first increment gives ff 00 and the vector covers a carry between
    // bytes.
    const Bytes counter = Hex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");
    const Bytes cipher = Hex("874d6191b620e3261bef6864990db6ce9806f66b7970fdff8617187bb9fffdff"
                             "5ae4df3edbd5d35e5b4f09020db03eab1e031dda2fbe03d1792170a0f3009cee");
    AES_ctx ctx;
    AES_init_ctx_iv(&ctx, kKey.data(), counter.data());
    Bytes data = kPlain;
    AES_CTR_xcrypt_buffer(&ctx, data.data(), static_cast<std::uint32_t>(data.size()));
    EXPECT_EQ(data, cipher);
    AES_ctx_set_iv(&ctx, counter.data());
    AES_CTR_xcrypt_buffer(&ctx, data.data(), static_cast<std::uint32_t>(data.size()));
    EXPECT_EQ(data, kPlain);

    // Leftover keystream is dropped: a 16-byte call after a 5-byte one starts at the next counter block.
    AES_ctx_set_iv(&ctx, counter.data());
    Bytes a(kPlain.begin(), kPlain.begin() + 5);
    AES_CTR_xcrypt_buffer(&ctx, a.data(), 5);
    EXPECT_EQ(a, Bytes(cipher.begin(), cipher.begin() + 5));
    // Taken from offset 16, not 5, because the short call used up the first counter block and its
    // other 11 keystream bytes.
    Bytes b(kPlain.begin() + 16, kPlain.begin() + 32);
    AES_CTR_xcrypt_buffer(&ctx, b.data(), 16);
    EXPECT_EQ(b, Bytes(cipher.begin() + 16, cipher.begin() + 32));
}

TEST_P(AesPathTest, CtrCounterWrapsToZero)
{
    AES_ctx ctx;
    // One increment has to carry through all 16 bytes, and the carry out of the top byte is lost.
    const Bytes allOnes(16, 0xFF);
    AES_init_ctx_iv(&ctx, kKey.data(), allOnes.data());
    Bytes data(16, 0);
    AES_CTR_xcrypt_buffer(&ctx, data.data(), 16);
    EXPECT_EQ(Bytes(ctx.Iv, ctx.Iv + 16), Bytes(16, 0));
}

// Against the portable path on random keys, IVs and lengths: one block, the tails after groups of
// blocks worked on together, and long buffers; a trailing partial block is left as it is.
TEST_P(AesPathTest, AgreesWithThePortablePathOnRandomLengths)
{
    // The fixed seed gives the same keys, IVs and data for every path and every run, so a failure
    // can be repeated.
    std::mt19937 rng(12345);
    auto randomBytes = [&rng](std::size_t n)
    {
        Bytes out(n);
        for (auto& b : out)
            b = static_cast<std::uint8_t>(rng());
        return out;
    };
    // 112, 128 and 144 are 7, 8 and 9 blocks. 255 leaves a tail of 15 bytes, and 4096 + 16 * 7 + 9
    // = 4217 is 263 blocks and 9 bytes.
    const std::uint32_t lengths[] = {16, 32, 48, 112, 128, 144, 255, 256, 4000, 4096 + 16 * 7 + 9, 65536};
    for (const std::uint32_t length : lengths)
    {
        const Bytes key = randomBytes(16), iv = randomBytes(16), plain = randomBytes(length);
        struct Result
        {
            Bytes ecb, ecbBack, cbc, cbcIv, cbcBack, cbcBackIv, ctr, ctrIv;
        };
        auto run = [&](const std::string& path)
        {
            // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void
            // and this lambda returns a Result.
            EXPECT_TRUE(AesPath::Select(path));
            Result r;
            AES_ctx ctx;
            AES_init_ctx_iv(&ctx, key.data(), iv.data());
            r.ecb = plain;
            // Stops before a partial block: for length 255 the last offset is 224, and bytes 240
            // to 254 stay plaintext.
            for (std::uint32_t at = 0; at + 16 <= length; at += 16)
                AES_ECB_encrypt(&ctx, r.ecb.data() + at);
            r.ecbBack = r.ecb;
            for (std::uint32_t at = 0; at + 16 <= length; at += 16)
                AES_ECB_decrypt(&ctx, r.ecbBack.data() + at);
            r.cbc = plain;
            AES_CBC_encrypt_buffer(&ctx, r.cbc.data(), length);
            r.cbcIv.assign(ctx.Iv, ctx.Iv + 16);
            AES_ctx_set_iv(&ctx, iv.data());
            r.cbcBack = r.cbc;
            AES_CBC_decrypt_buffer(&ctx, r.cbcBack.data(), length);
            r.cbcBackIv.assign(ctx.Iv, ctx.Iv + 16);
            AES_ctx_set_iv(&ctx, iv.data());
            r.ctr = plain;
            AES_CTR_xcrypt_buffer(&ctx, r.ctr.data(), length);
            r.ctrIv.assign(ctx.Iv, ctx.Iv + 16);
            return r;
        };
        // The portable run goes first, so the path under test is the one left selected for the
        // rest of the loop body.
        const Result expected = run("portable");
        const Result got = run(GetParam());
        SCOPED_TRACE("length " + std::to_string(length));
        EXPECT_EQ(got.ecb, expected.ecb);
        // Compared with the input rather than the portable result, which makes this a round-trip
        // check even when the path under test is the portable one.
        EXPECT_EQ(got.ecbBack, plain);
        EXPECT_EQ(got.cbc, expected.cbc);
        EXPECT_EQ(got.cbcIv, expected.cbcIv);
        EXPECT_EQ(got.cbcBack, plain);
        EXPECT_EQ(got.cbcBackIv, expected.cbcBackIv);
        EXPECT_EQ(got.ctr, expected.ctr);
        EXPECT_EQ(got.ctrIv, expected.ctrIv);
        // Zero for whole-block lengths, where both ranges are empty and compare equal. CTR is left
        // out because it also transforms a partial block.
        const std::uint32_t tail = length % 16;
        EXPECT_EQ(Bytes(got.cbc.end() - tail, got.cbc.end()), Bytes(plain.end() - tail, plain.end()));
    }
}

TEST(AesTest, StaticClassWorksOnWholeBlocksOnly)
{
    ASSERT_TRUE(AES::Initialize());
    Bytes twenty(20, 0x5A);
    // Succeeds although only the first 16 of the 20 bytes are encrypted; a true result does not
    // mean the whole buffer was changed.
    EXPECT_TRUE(AES::Encryption(twenty.data(), 20));
    EXPECT_NE(Bytes(twenty.begin(), twenty.begin() + 16), Bytes(16, 0x5A));
    EXPECT_EQ(Bytes(twenty.begin() + 16, twenty.end()), Bytes(4, 0x5A));
    EXPECT_TRUE(AES::Decryption(twenty.data(), 20));
    EXPECT_EQ(twenty, Bytes(20, 0x5A));

    Bytes fifteen(15, 0x11);
    // Less than one block is refused, and the buffer must stay untouched.
    EXPECT_FALSE(AES::Encryption(fifteen.data(), 15));
    EXPECT_EQ(fifteen, Bytes(15, 0x11));
}

TEST(AesTest, BufferChipComparesOneByteAndAdvances)
{
    // The 0x00 byte serves as the mismatch, which works only while GetBufferChip() is not zero.
    const std::vector<unsigned char> buffer{static_cast<unsigned char>(AES::GetBufferChip()), 0x00};
    unsigned int position = 0;
    EXPECT_TRUE(AES::IsCheckBufferChip(buffer, position));
    EXPECT_EQ(position, 1u);
    // A mismatch uses up its byte too, so position moves from 1 to 2 just as it does on a match.
    EXPECT_FALSE(AES::IsCheckBufferChip(buffer, position));
    EXPECT_EQ(position, 2u);
    EXPECT_FALSE(AES::IsCheckBufferChip(buffer, position)); // past the end: no read
    EXPECT_EQ(position, 2u);
}

} // namespace
