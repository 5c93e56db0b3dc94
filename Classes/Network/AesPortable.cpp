// The portable AES-128: one table lookup per state byte and round, with the tables built at compile
// time from the S-box. Columns are held as little-endian words (row r in bits 8r..8r+7).
#include "Network/AesOps.h"

#include <cstring>

namespace
{

constexpr std::uint8_t XTime(std::uint8_t x)
{
    return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0x00));
}

constexpr std::uint8_t GMul(std::uint8_t a, std::uint8_t b)
{
    std::uint8_t r = 0;
    while (b)
    {
        if (b & 1)
            r ^= a;
        a = XTime(a);
        b >>= 1;
    }
    return r;
}

constexpr std::uint8_t GInverse(std::uint8_t a)
{
    // a^254 is the multiplicative inverse in GF(2^8); 0 maps to 0.
    std::uint8_t result = 1;
    std::uint8_t base = a;
    int e = 254;
    while (e)
    {
        if (e & 1)
            result = GMul(result, base);
        base = GMul(base, base);
        e >>= 1;
    }
    return a == 0 ? 0 : result;
}

constexpr std::uint8_t Rotl8(std::uint8_t x, int s)
{
    return static_cast<std::uint8_t>((x << s) | (x >> (8 - s)));
}

constexpr std::array<std::uint8_t, 256> MakeSBox()
{
    std::array<std::uint8_t, 256> s{};
    for (int i = 0; i < 256; ++i)
    {
        const std::uint8_t b = GInverse(static_cast<std::uint8_t>(i));
        s[i] = static_cast<std::uint8_t>(b ^ Rotl8(b, 1) ^ Rotl8(b, 2) ^ Rotl8(b, 3) ^ Rotl8(b, 4) ^ 0x63);
    }
    return s;
}

constexpr std::array<std::uint8_t, 256> MakeInvSBox(const std::array<std::uint8_t, 256>& s)
{
    std::array<std::uint8_t, 256> inv{};
    for (int i = 0; i < 256; ++i)
        inv[s[i]] = static_cast<std::uint8_t>(i);
    return inv;
}

constexpr std::uint32_t Rotl32(std::uint32_t w, int n)
{
    return n == 0 ? w : (w << n) | (w >> (32 - n));
}

constexpr std::uint32_t Column(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3)
{
    return std::uint32_t(b0) | (std::uint32_t(b1) << 8) | (std::uint32_t(b2) << 16) |
           (std::uint32_t(b3) << 24);
}

using Table = std::array<std::uint32_t, 256>;

// The MixColumns contribution of an S-box output in row `row`, as a whole column.
constexpr Table MakeEncTable(const std::array<std::uint8_t, 256>& s, int row)
{
    Table t{};
    for (int i = 0; i < 256; ++i)
        t[i] = Rotl32(Column(GMul(s[i], 2), s[i], s[i], GMul(s[i], 3)), 8 * row);
    return t;
}

// The InvMixColumns contribution of an inverse S-box output in row `row`.
constexpr Table MakeDecTable(const std::array<std::uint8_t, 256>& inv, int row)
{
    Table t{};
    for (int i = 0; i < 256; ++i)
        t[i] = Rotl32(Column(GMul(inv[i], 14), GMul(inv[i], 9), GMul(inv[i], 13), GMul(inv[i], 11)), 8 * row);
    return t;
}

constexpr std::array<std::uint8_t, 256> kSBoxTable = MakeSBox();
constexpr std::array<std::uint8_t, 256> kInvSBox = MakeInvSBox(kSBoxTable);
// The four row tables of one direction and the S-box of its last round, side by side so that one
// base register reaches them all.
struct alignas(64) RoundTables
{
    Table row[4];
    std::array<std::uint8_t, 256> last;
};

constexpr RoundTables kEnc = {{MakeEncTable(kSBoxTable, 0), MakeEncTable(kSBoxTable, 1),
                               MakeEncTable(kSBoxTable, 2), MakeEncTable(kSBoxTable, 3)},
                              kSBoxTable};
constexpr RoundTables kDec = {{MakeDecTable(kInvSBox, 0), MakeDecTable(kInvSBox, 1),
                               MakeDecTable(kInvSBox, 2), MakeDecTable(kInvSBox, 3)},
                              kInvSBox};

static_assert(kSBoxTable[0x00] == 0x63 && kSBoxTable[0x53] == 0xED && kSBoxTable[0xFF] == 0x16,
              "S-box differs from FIPS 197");
static_assert(kInvSBox[0x63] == 0x00, "inverse S-box differs from FIPS 197");
static_assert(kEnc.row[0][0x00] == 0xA56363C6u, "encryption table misbuilt");

constexpr int kRounds = 10;

inline std::uint32_t Load(const std::uint8_t* p)
{
    return Column(p[0], p[1], p[2], p[3]);
}

inline void Store(std::uint8_t* p, std::uint32_t w)
{
    p[0] = static_cast<std::uint8_t>(w);
    p[1] = static_cast<std::uint8_t>(w >> 8);
    p[2] = static_cast<std::uint8_t>(w >> 16);
    p[3] = static_cast<std::uint8_t>(w >> 24);
}

inline unsigned B0(std::uint32_t w)
{
    return w & 0xFF;
}
inline unsigned B1(std::uint32_t w)
{
    return (w >> 8) & 0xFF;
}
inline unsigned B2(std::uint32_t w)
{
    return (w >> 16) & 0xFF;
}
inline unsigned B3(std::uint32_t w)
{
    return w >> 24;
}

struct State
{
    std::uint32_t c0, c1, c2, c3;
};

inline State LoadState(const std::uint8_t* p)
{
    return {Load(p), Load(p + 4), Load(p + 8), Load(p + 12)};
}

inline void StoreState(std::uint8_t* p, const State& s)
{
    Store(p, s.c0);
    Store(p + 4, s.c1);
    Store(p + 8, s.c2);
    Store(p + 12, s.c3);
}

// Round keys as column words: 11 round keys of 4 columns.
struct KeyWords
{
    std::uint32_t w[4 * (kRounds + 1)];
};

inline void LoadKeys(const std::uint8_t* roundKeys, KeyWords& keys)
{
    for (int i = 0; i < 4 * (kRounds + 1); ++i)
        keys.w[i] = Load(roundKeys + 4 * i);
}

// The equivalent inverse cipher's keys: rounds 1 to 9 pass through InvMixColumns.
inline void LoadDecryptionKeys(const std::uint8_t* roundKeys, KeyWords& keys)
{
    LoadKeys(roundKeys, keys);
    for (int i = 4; i < 4 * kRounds; ++i)
    {
        const std::uint32_t w = keys.w[i];
        const RoundTables& T = kDec;
        keys.w[i] = T.row[0][kSBoxTable[B0(w)]] ^ T.row[1][kSBoxTable[B1(w)]] ^ T.row[2][kSBoxTable[B2(w)]] ^
                    T.row[3][kSBoxTable[B3(w)]];
    }
}

inline State Xor(const State& a, const std::uint32_t* k)
{
    return {a.c0 ^ k[0], a.c1 ^ k[1], a.c2 ^ k[2], a.c3 ^ k[3]};
}

inline State Xor(const State& a, const State& b)
{
    return {a.c0 ^ b.c0, a.c1 ^ b.c1, a.c2 ^ b.c2, a.c3 ^ b.c3};
}

inline State EncryptState(State s, const std::uint32_t* k, const RoundTables& T)
{
    s = Xor(s, k);
    for (int round = 1; round < kRounds; ++round)
    {
        k += 4;
        const State t = {
            T.row[0][B0(s.c0)] ^ T.row[1][B1(s.c1)] ^ T.row[2][B2(s.c2)] ^ T.row[3][B3(s.c3)] ^ k[0],
            T.row[0][B0(s.c1)] ^ T.row[1][B1(s.c2)] ^ T.row[2][B2(s.c3)] ^ T.row[3][B3(s.c0)] ^ k[1],
            T.row[0][B0(s.c2)] ^ T.row[1][B1(s.c3)] ^ T.row[2][B2(s.c0)] ^ T.row[3][B3(s.c1)] ^ k[2],
            T.row[0][B0(s.c3)] ^ T.row[1][B1(s.c0)] ^ T.row[2][B2(s.c1)] ^ T.row[3][B3(s.c2)] ^ k[3],
        };
        s = t;
    }
    k += 4;
    const auto& S = T.last;
    return {
        Column(S[B0(s.c0)], S[B1(s.c1)], S[B2(s.c2)], S[B3(s.c3)]) ^ k[0],
        Column(S[B0(s.c1)], S[B1(s.c2)], S[B2(s.c3)], S[B3(s.c0)]) ^ k[1],
        Column(S[B0(s.c2)], S[B1(s.c3)], S[B2(s.c0)], S[B3(s.c1)]) ^ k[2],
        Column(S[B0(s.c3)], S[B1(s.c0)], S[B2(s.c1)], S[B3(s.c2)]) ^ k[3],
    };
}

inline State InvRound(const State& s, const std::uint32_t* k, const RoundTables& T)
{
    return {
        T.row[0][B0(s.c0)] ^ T.row[1][B1(s.c3)] ^ T.row[2][B2(s.c2)] ^ T.row[3][B3(s.c1)] ^ k[0],
        T.row[0][B0(s.c1)] ^ T.row[1][B1(s.c0)] ^ T.row[2][B2(s.c3)] ^ T.row[3][B3(s.c2)] ^ k[1],
        T.row[0][B0(s.c2)] ^ T.row[1][B1(s.c1)] ^ T.row[2][B2(s.c0)] ^ T.row[3][B3(s.c3)] ^ k[2],
        T.row[0][B0(s.c3)] ^ T.row[1][B1(s.c2)] ^ T.row[2][B2(s.c1)] ^ T.row[3][B3(s.c0)] ^ k[3],
    };
}

inline State InvLastRound(const State& s, const std::uint32_t* k, const RoundTables& T)
{
    const auto& S = T.last;
    return {
        Column(S[B0(s.c0)], S[B1(s.c3)], S[B2(s.c2)], S[B3(s.c1)]) ^ k[0],
        Column(S[B0(s.c1)], S[B1(s.c0)], S[B2(s.c3)], S[B3(s.c2)]) ^ k[1],
        Column(S[B0(s.c2)], S[B1(s.c1)], S[B2(s.c0)], S[B3(s.c3)]) ^ k[2],
        Column(S[B0(s.c3)], S[B1(s.c2)], S[B2(s.c1)], S[B3(s.c0)]) ^ k[3],
    };
}

inline State DecryptState(State s, const std::uint32_t* dk, const RoundTables& T)
{
    s = Xor(s, dk + 4 * kRounds);
    for (int round = kRounds - 1; round > 0; --round)
        s = InvRound(s, dk + 4 * round, T);
    return InvLastRound(s, dk, T);
}

// Two blocks at once: their lookups are independent, so each waits less on the other's loads.
inline void DecryptTwo(State& a, State& b, const std::uint32_t* dk, const RoundTables& T)
{
    a = Xor(a, dk + 4 * kRounds);
    b = Xor(b, dk + 4 * kRounds);
    for (int round = kRounds - 1; round > 0; --round)
    {
        a = InvRound(a, dk + 4 * round, T);
        b = InvRound(b, dk + 4 * round, T);
    }
    a = InvLastRound(a, dk, T);
    b = InvLastRound(b, dk, T);
}

void Encrypt(const std::uint8_t* roundKeys, std::uint8_t* blocks, std::size_t count)
{
    KeyWords keys;
    LoadKeys(roundKeys, keys);
    for (std::size_t i = 0; i < count; ++i, blocks += 16)
        StoreState(blocks, EncryptState(LoadState(blocks), keys.w, kEnc));
}

void Decrypt(const std::uint8_t* roundKeys, std::uint8_t* blocks, std::size_t count)
{
    KeyWords keys;
    LoadDecryptionKeys(roundKeys, keys);
    for (; count >= 2; count -= 2, blocks += 32)
    {
        State a = LoadState(blocks), b = LoadState(blocks + 16);
        DecryptTwo(a, b, keys.w, kDec);
        StoreState(blocks, a);
        StoreState(blocks + 16, b);
    }
    if (count > 0)
        StoreState(blocks, DecryptState(LoadState(blocks), keys.w, kDec));
}

void CbcEncrypt(const std::uint8_t* roundKeys, std::uint8_t* iv, std::uint8_t* buf, std::size_t count)
{
    KeyWords keys;
    LoadKeys(roundKeys, keys);
    State chain = LoadState(iv);
    for (std::size_t i = 0; i < count; ++i, buf += 16)
    {
        chain = EncryptState(Xor(LoadState(buf), chain), keys.w, kEnc);
        StoreState(buf, chain);
    }
    StoreState(iv, chain);
}

void CbcDecrypt(const std::uint8_t* roundKeys, std::uint8_t* iv, std::uint8_t* buf, std::size_t count)
{
    KeyWords keys;
    LoadDecryptionKeys(roundKeys, keys);
    State chain = LoadState(iv);
    for (; count >= 2; count -= 2, buf += 32)
    {
        const State c0 = LoadState(buf), c1 = LoadState(buf + 16);
        State a = c0, b = c1;
        DecryptTwo(a, b, keys.w, kDec);
        StoreState(buf, Xor(a, chain));
        StoreState(buf + 16, Xor(b, c0));
        chain = c1;
    }
    if (count > 0)
    {
        const State cipher = LoadState(buf);
        StoreState(buf, Xor(DecryptState(cipher, keys.w, kDec), chain));
        chain = cipher;
    }
    StoreState(iv, chain);
}

constexpr AesOps kPortable = {"portable", &Encrypt, &Decrypt, &CbcEncrypt, &CbcDecrypt};

} // namespace

namespace AesImpl
{

const std::array<std::uint8_t, 256> kSBox = kSBoxTable;

const AesOps& Portable()
{
    return kPortable;
}

} // namespace AesImpl
