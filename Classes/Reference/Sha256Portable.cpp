// The portable SHA-256 compression: the 64 rounds unrolled in steps of 16 so that every index into
// the rolling 16-word message schedule is a constant.
#include "Reference/Sha256Ops.h"

namespace
{

// n must stay between 1 and 31: at 0 the left shift would be by 32, which is undefined for a
// 32-bit value. The callers here pass constants from 2 to 25.
inline std::uint32_t Rotr(std::uint32_t x, unsigned n)
{
    return (x >> n) | (x << (32 - n));
}

// Built byte by byte, so the result is the same on any host byte order and data needs no
// alignment. Each byte is widened first, because a plain unsigned char would promote to signed int
// and a value of 0x80 or more would reach the sign bit. Bytes 61 62 63 80 give 0x61626380.
inline std::uint32_t LoadBigEndian(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

inline std::uint32_t Sigma0(std::uint32_t x)
{
    return Rotr(x, 2) ^ Rotr(x, 13) ^ Rotr(x, 22);
}
inline std::uint32_t Sigma1(std::uint32_t x)
{
    return Rotr(x, 6) ^ Rotr(x, 11) ^ Rotr(x, 25);
}
// The last term is a plain shift, not a rotation, so the low 3 bits of x drop out of it.
inline std::uint32_t SmallSigma0(std::uint32_t x)
{
    return Rotr(x, 7) ^ Rotr(x, 18) ^ (x >> 3);
}
inline std::uint32_t SmallSigma1(std::uint32_t x)
{
    return Rotr(x, 17) ^ Rotr(x, 19) ^ (x >> 10);
}

// One round with the roles of the eight words passed in their rotated order: only d and h change.
#define SHA256_ROUND(a, b, c, d, e, f, g, h, k, w)                                                           \
    do                                                                                                       \
    {                                                                                                        \
        const std::uint32_t t1 = h + Sigma1(e) + (g ^ (e & (f ^ g))) + (k) + (w);                            \
        d += t1;                                                                                             \
        h = t1 + Sigma0(a) + ((a & b) ^ (c & (a ^ b)));                                                      \
    } while (0)

// The argument list turns by one place per round instead of the eight words being moved. After
// eight rounds each name has its first role again, so the macro can be repeated directly. W must
// be evaluated once per round, since the later schedule macro changes w as it is read.
#define SHA256_EIGHT(Kb, i, W)                                                                               \
    SHA256_ROUND(a, b, c, d, e, f, g, h, (Kb)[(i) + 0], W((i) + 0));                                         \
    SHA256_ROUND(h, a, b, c, d, e, f, g, (Kb)[(i) + 1], W((i) + 1));                                         \
    SHA256_ROUND(g, h, a, b, c, d, e, f, (Kb)[(i) + 2], W((i) + 2));                                         \
    SHA256_ROUND(f, g, h, a, b, c, d, e, (Kb)[(i) + 3], W((i) + 3));                                         \
    SHA256_ROUND(e, f, g, h, a, b, c, d, (Kb)[(i) + 4], W((i) + 4));                                         \
    SHA256_ROUND(d, e, f, g, h, a, b, c, (Kb)[(i) + 5], W((i) + 5));                                         \
    SHA256_ROUND(c, d, e, f, g, h, a, b, (Kb)[(i) + 6], W((i) + 6));                                         \
    SHA256_ROUND(b, c, d, e, f, g, h, a, (Kb)[(i) + 7], W((i) + 7))

// Updates the eight words of state in place from blocks * 64 bytes of data. It adds no padding, so
// the caller must supply whole blocks; zero blocks leave state as it was.
void Compress(std::uint32_t* state, const unsigned char* data, std::size_t blocks)
{
    const std::uint32_t* K = Sha256Impl::kRoundConstants;
    for (; blocks > 0; --blocks, data += 64)
    {
        std::uint32_t w[16];
        for (int i = 0; i < 16; ++i)
            w[i] = LoadBigEndian(data + 4 * i);
        // The rounds work on copies because the old state is added back at the end of the block.
        std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
        std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];

#define SHA256_W_FIRST(i) w[i]
        SHA256_EIGHT(K, 0, SHA256_W_FIRST);
        SHA256_EIGHT(K, 8, SHA256_W_FIRST);
#undef SHA256_W_FIRST

        // Word i of the schedule replaces word i - 16 in place; j is a multiple of 16.
#define SHA256_W_NEXT(i)                                                                                     \
    (w[(i)&15] += SmallSigma1(w[((i)-2) & 15]) + w[((i)-7) & 15] + SmallSigma0(w[((i)-15) & 15]))
        // With i = 0 the masks pick w[14], w[9] and w[1], so w[0] becomes word 16 from words 14,
        // 9, 1 and 0. Words must be made in ascending order: word 18 already reads the new word 16
        // in w[0].
        for (int j = 16; j < 64; j += 16)
        {
            SHA256_EIGHT(K + j, 0, SHA256_W_NEXT);
            SHA256_EIGHT(K + j, 8, SHA256_W_NEXT);
        }
#undef SHA256_W_NEXT

        // The sums wrap modulo 2^32 and become the starting state of the next block.
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
        state[5] += f;
        state[6] += g;
        state[7] += h;
    }
}

#undef SHA256_EIGHT
#undef SHA256_ROUND

constexpr Sha256Ops kPortable = {"portable", &Compress};

} // namespace

// The returned reference is to a constant of static storage, so it stays valid for the whole run.
const Sha256Ops& Sha256Impl::Portable()
{
    return kPortable;
}
