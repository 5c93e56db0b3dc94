/*
 * Checks SHA-256 digests against known answers and against the portable implementation. Sha goes
 * through CHashCodeMgr and returns hex text, while Digest drives Hash_Init, Hash_Update and
 * Hash_Final itself and returns the raw bytes. The implementation in use is shared state behind
 * Sha256Path, so the parameterised fixture selects one for each test and puts the previous one
 * back afterwards.
 */
#include "Reference/CHash.h"
#include "Common/CryptoCpu.h"
#include "Reference/CHashCodeMgr.h"
#include "Reference/Sha256Path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

namespace
{

std::string Sha(const std::string& message)
{
    // Receives the digest as lowercase hex text, the form the expected strings below are written
    // in.
    std::string out;
    CHashCodeMgr mgr;
    EXPECT_TRUE(mgr.GenerateHashCode(message.data(), static_cast<unsigned int>(message.size()), out));
    return out;
}

// Every case runs on every implementation this processor has; the path name ends the test's name.
class CHashPathTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        // Read before Select: afterwards the earlier choice could no longer be learned, and
        // TearDown would have nothing to restore.
        m_previous = Sha256Path::Active();
        ASSERT_TRUE(Sha256Path::Select(GetParam()));
        // Select reporting success is not enough; the active name must match too, or a case could
        // pass while running on another implementation.
        ASSERT_EQ(std::string(Sha256Path::Active()), GetParam());
    }
    void TearDown() override { Sha256Path::Select(m_previous); }

private:
    std::string m_previous;
};

// The generator returns the path name unchanged, so googletest needs each name to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Paths, CHashPathTest, ::testing::ValuesIn(Sha256Path::Available()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(Sha256PathList, PortableIsAlwaysThereAndLast)
{
    const auto paths = Sha256Path::Available();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.back(), "portable");
    EXPECT_FALSE(Sha256Path::Select("no-such-path"));
    // Unless forced to the portable path, the first (fastest) one is in use.
    const char* forced = std::getenv("SARNTORMO_FORCE_PORTABLE_CRYPTO");
    // An unset variable, an empty one and "0" do not count as forcing. Only the set case is
    // asserted, and the check below follows whatever ForcePortable reports.
    if (forced != nullptr && *forced != '\0' && std::string(forced) != "0")
    {
        EXPECT_TRUE(CryptoCpu::ForcePortable());
    }
    EXPECT_EQ(Sha256Path::Active(), CryptoCpu::ForcePortable() ? "portable" : paths.front());
}

std::string Digest(const unsigned char* data, std::size_t length, std::size_t step)
{
    CHash hash;
    Hash_Init(&hash);
    // The last piece is cut to what is left: length 127 with step 100 gives updates of 100 and 27
    // bytes. A step above the length gives a single update, and a step of zero would never end.
    for (std::size_t at = 0; at < length; at += step)
        Hash_Update(&hash, data + at, std::min(step, length - at));
    unsigned char digest[CHash::kDigestSize];
    Hash_Final(&hash, digest);
    return std::string(digest, digest + CHash::kDigestSize);
}

struct Vector
{
    std::string message;
    const char* digest;
};

TEST_P(CHashPathTest, Fips180Vectors)
{
    const Vector vectors[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmno"
         "pqrstnopq"
         "rstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& v : vectors)
        EXPECT_EQ(Sha(v.message), v.digest) << "length " << v.message.size();
}

// Lengths around the padding boundaries: the length field fits after 55 bytes but not after 56.
TEST_P(CHashPathTest, PaddingBoundaries)
{
    // Padding adds one marker byte and eight length bytes: 55 + 1 + 8 = 64 fills one block
    // exactly, while 56 spills into a second. 119 and 120 are the same pair one block later, since
    // 64 + 55 = 119.
    const std::pair<size_t, const char*> cases[] = {
        {55, "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {56, "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {63, "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {64, "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {65, "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
        {119, "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {120, "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
    };
    for (const auto& [n, digest] : cases)
        EXPECT_EQ(Sha(std::string(n, 'a')), digest) << n;
}

TEST_P(CHashPathTest, PiecesGiveTheSameDigestAsOneUpdate)
{
    // Reduced to a byte, i * 37 + 11 takes 256 different values before repeating because 37 is
    // odd, so misplaced or swapped pieces change the digest.
    std::string message;
    for (int i = 0; i < 300; ++i)
        message += static_cast<char>(i * 37 + 11);
    unsigned char whole[CHash::kDigestSize];
    CHash one;
    Hash_Init(&one);
    Hash_Update(&one, reinterpret_cast<const unsigned char*>(message.data()), message.size());
    Hash_Final(&one, whole);
    // 63, 64 and 65 straddle the block size. With 63, the second update has to supply one byte to
    // complete the first block before its remaining bytes are buffered.
    for (size_t step : {1u, 3u, 63u, 64u, 65u, 200u})
    {
        CHash pieces;
        Hash_Init(&pieces);
        for (size_t at = 0; at < message.size(); at += step)
        {
            const size_t n = std::min(step, message.size() - at);
            Hash_Update(&pieces, reinterpret_cast<const unsigned char*>(message.data()) + at, n);
            Hash_Update(&pieces, nullptr, 0); // an empty update changes nothing
        }
        unsigned char digest[CHash::kDigestSize];
        Hash_Final(&pieces, digest);
        EXPECT_EQ(std::string(digest, digest + 32), std::string(whole, whole + 32)) << "step " << step;
    }
}

// Against the portable path on random data, from unaligned starts and in pieces that leave part of a
// block in the buffer before whole blocks are read from the input.
TEST_P(CHashPathTest, AgreesWithThePortablePathOnRandomLengths)
{
    // The fixed seed gives the same bytes on every run, so a failing length, offset and step can
    // be reproduced.
    std::mt19937 rng(2024);
    // Large enough for the longest read: 65539 bytes from offset 5 end at 65544.
    std::vector<unsigned char> data(70000);
    for (auto& b : data)
        b = static_cast<unsigned char>(rng());
    const std::size_t lengths[] = {1, 64, 127, 128, 1000, 4096, 65536 + 3};
    const std::size_t steps[] = {7, 64, 100, 4096, 1u << 20};
    for (const std::size_t length : lengths)
        for (const std::size_t offset : {std::size_t{0}, std::size_t{1}, std::size_t{5}})
            for (const std::size_t step : steps)
            {
                // The expected digest is computed entirely on the portable path before the tested
                // path is selected. Each Digest call has its own state, so no hash is begun on one
                // path and finished on another.
                Sha256Path::Select("portable");
                const std::string expected = Digest(data.data() + offset, length, step);
                Sha256Path::Select(GetParam());
                EXPECT_EQ(Digest(data.data() + offset, length, step), expected)
                    << "length " << length << " offset " << offset << " step " << step;
            }
}

} // namespace
