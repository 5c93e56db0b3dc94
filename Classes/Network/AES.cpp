#include "Network/AES.h"

#include "BuildSettings.h"

#include <array>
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

constexpr std::array<std::uint8_t, 256> MakeMulTable(std::uint8_t factor)
{
    std::array<std::uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = GMul(static_cast<std::uint8_t>(i), factor);
    return t;
}

constexpr std::array<std::uint8_t, 256> kSBox = MakeSBox();
constexpr std::array<std::uint8_t, 256> kInvSBox = MakeInvSBox(kSBox);
constexpr std::array<std::uint8_t, 256> kMul9 = MakeMulTable(9);
constexpr std::array<std::uint8_t, 256> kMul11 = MakeMulTable(11);
constexpr std::array<std::uint8_t, 256> kMul13 = MakeMulTable(13);
constexpr std::array<std::uint8_t, 256> kMul14 = MakeMulTable(14);
constexpr std::uint8_t kRcon[11] = {0x8D, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x1B, 0x36};

static_assert(kSBox[0x00] == 0x63 && kSBox[0x53] == 0xED && kSBox[0xFF] == 0x16,
              "S-box differs from FIPS 197");
static_assert(kInvSBox[0x63] == 0x00, "inverse S-box differs from FIPS 197");

constexpr int kRounds = 10;

void KeyExpansion(std::uint8_t* roundKey, const std::uint8_t* key)
{
    std::memcpy(roundKey, key, AES_KEYLEN);
    std::uint8_t temp[4];
    for (int i = 4; i < 4 * (kRounds + 1); ++i)
    {
        std::memcpy(temp, roundKey + (i - 1) * 4, 4);
        if (i % 4 == 0)
        {
            const std::uint8_t t0 = temp[0];
            temp[0] = static_cast<std::uint8_t>(kSBox[temp[1]] ^ kRcon[i / 4]);
            temp[1] = kSBox[temp[2]];
            temp[2] = kSBox[temp[3]];
            temp[3] = kSBox[t0];
        }
        for (int j = 0; j < 4; ++j)
            roundKey[i * 4 + j] = static_cast<std::uint8_t>(roundKey[(i - 4) * 4 + j] ^ temp[j]);
    }
}

inline void AddRoundKey(std::uint8_t* s, const std::uint8_t* rk)
{
    for (int i = 0; i < 16; ++i)
        s[i] ^= rk[i];
}

inline std::uint32_t Rotr(std::uint32_t w, int n)
{
    return (w >> n) | (w << (32 - n));
}

// Doubling of the four bytes of a word at once.
inline std::uint32_t XTime4(std::uint32_t w)
{
    return ((w & 0x7F7F7F7Fu) << 1) ^ (((w >> 7) & 0x01010101u) * 0x1Bu);
}

// State bytes are column-major: s[row + 4 * column]. One full round: SubBytes and ShiftRows read
// straight into MixColumns, which works on a whole column packed little-endian in a word.
inline void Round(std::uint8_t* s, const std::uint8_t* rk)
{
    std::uint8_t t[16];
    for (int c = 0; c < 4; ++c)
    {
        const std::uint32_t w = static_cast<std::uint32_t>(kSBox[s[4 * c]]) |
                                (static_cast<std::uint32_t>(kSBox[s[1 + 4 * ((c + 1) & 3)]]) << 8) |
                                (static_cast<std::uint32_t>(kSBox[s[2 + 4 * ((c + 2) & 3)]]) << 16) |
                                (static_cast<std::uint32_t>(kSBox[s[3 + 4 * ((c + 3) & 3)]]) << 24);
        const std::uint32_t r1 = Rotr(w, 8);
        const std::uint32_t out = XTime4(w ^ r1) ^ r1 ^ Rotr(w, 16) ^ Rotr(w, 24);
        for (int r = 0; r < 4; ++r)
            t[4 * c + r] = static_cast<std::uint8_t>((out >> (8 * r)) ^ rk[4 * c + r]);
    }
    std::memcpy(s, t, 16);
}

inline void FinalRound(std::uint8_t* s, const std::uint8_t* rk)
{
    std::uint8_t t[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            t[r + 4 * c] = static_cast<std::uint8_t>(kSBox[s[r + 4 * ((c + r) & 3)]] ^ rk[r + 4 * c]);
    std::memcpy(s, t, 16);
}

// Inverse round: InvShiftRows and InvSubBytes, the round key, then InvMixColumns.
inline void InvRound(std::uint8_t* s, const std::uint8_t* rk)
{
    std::uint8_t t[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            t[r + 4 * ((c + r) & 3)] = kInvSBox[s[r + 4 * c]];
    for (int i = 0; i < 16; ++i)
        t[i] ^= rk[i];
    for (int c = 0; c < 4; ++c)
    {
        const std::uint8_t a0 = t[4 * c], a1 = t[4 * c + 1], a2 = t[4 * c + 2], a3 = t[4 * c + 3];
        s[4 * c] = static_cast<std::uint8_t>(kMul14[a0] ^ kMul11[a1] ^ kMul13[a2] ^ kMul9[a3]);
        s[4 * c + 1] = static_cast<std::uint8_t>(kMul9[a0] ^ kMul14[a1] ^ kMul11[a2] ^ kMul13[a3]);
        s[4 * c + 2] = static_cast<std::uint8_t>(kMul13[a0] ^ kMul9[a1] ^ kMul14[a2] ^ kMul11[a3]);
        s[4 * c + 3] = static_cast<std::uint8_t>(kMul11[a0] ^ kMul13[a1] ^ kMul9[a2] ^ kMul14[a3]);
    }
}

inline void InvFinalRound(std::uint8_t* s, const std::uint8_t* rk)
{
    std::uint8_t t[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            t[r + 4 * ((c + r) & 3)] = kInvSBox[s[r + 4 * c]];
    for (int i = 0; i < 16; ++i)
        s[i] = static_cast<std::uint8_t>(t[i] ^ rk[i]);
}

void Cipher(std::uint8_t* s, const std::uint8_t* rk)
{
    AddRoundKey(s, rk);
    for (int round = 1; round < kRounds; ++round)
        Round(s, rk + round * 16);
    FinalRound(s, rk + kRounds * 16);
}

void InvCipher(std::uint8_t* s, const std::uint8_t* rk)
{
    AddRoundKey(s, rk + kRounds * 16);
    for (int round = kRounds - 1; round > 0; --round)
        InvRound(s, rk + round * 16);
    InvFinalRound(s, rk);
}

inline void XorBlock(std::uint8_t* dst, const std::uint8_t* src)
{
    for (int i = 0; i < AES_BLOCKLEN; ++i)
        dst[i] ^= src[i];
}

// Any value works; it is compared as a whole byte, so it stays below 256.
constexpr std::uint32_t kBufferChip = 0xA7;

} // namespace

void AES_init_ctx(AES_ctx* ctx, const std::uint8_t* key)
{
    KeyExpansion(ctx->RoundKey, key);
}

void AES_init_ctx_iv(AES_ctx* ctx, const std::uint8_t* key, const std::uint8_t* iv)
{
    KeyExpansion(ctx->RoundKey, key);
    std::memcpy(ctx->Iv, iv, AES_BLOCKLEN);
}

void AES_ctx_set_iv(AES_ctx* ctx, const std::uint8_t* iv)
{
    std::memcpy(ctx->Iv, iv, AES_BLOCKLEN);
}

void AES_ECB_encrypt(const AES_ctx* ctx, std::uint8_t* block)
{
    Cipher(block, ctx->RoundKey);
}

void AES_ECB_decrypt(const AES_ctx* ctx, std::uint8_t* block)
{
    InvCipher(block, ctx->RoundKey);
}

void AES_CBC_encrypt_buffer(AES_ctx* ctx, std::uint8_t* buf, std::uint32_t length)
{
    const std::uint8_t* chain = ctx->Iv;
    std::uint32_t i = 0;
    for (; i + AES_BLOCKLEN <= length; i += AES_BLOCKLEN)
    {
        XorBlock(buf + i, chain);
        Cipher(buf + i, ctx->RoundKey);
        chain = buf + i;
    }
    if (chain != ctx->Iv)
        std::memcpy(ctx->Iv, chain, AES_BLOCKLEN);
}

void AES_CBC_decrypt_buffer(AES_ctx* ctx, std::uint8_t* buf, std::uint32_t length)
{
    std::uint8_t kept[AES_BLOCKLEN];
    for (std::uint32_t i = 0; i + AES_BLOCKLEN <= length; i += AES_BLOCKLEN)
    {
        std::memcpy(kept, buf + i, AES_BLOCKLEN);
        InvCipher(buf + i, ctx->RoundKey);
        XorBlock(buf + i, ctx->Iv);
        std::memcpy(ctx->Iv, kept, AES_BLOCKLEN);
    }
}

void AES_CTR_xcrypt_buffer(AES_ctx* ctx, std::uint8_t* buf, std::uint32_t length)
{
    std::uint8_t stream[AES_BLOCKLEN];
    int pos = AES_BLOCKLEN;
    for (std::uint32_t i = 0; i < length; ++i)
    {
        if (pos == AES_BLOCKLEN)
        {
            std::memcpy(stream, ctx->Iv, AES_BLOCKLEN);
            Cipher(stream, ctx->RoundKey);
            for (int b = AES_BLOCKLEN - 1; b >= 0; --b)
            {
                if (++ctx->Iv[b] != 0)
                    break;
            }
            pos = 0;
        }
        buf[i] ^= stream[pos++];
    }
}

AES_ctx AES::g_ctx = {};

bool AES::Initialize()
{
    // The first 16 characters of the key text are the key bytes, taken as they stand.
    std::uint8_t key[AES_KEYLEN] = {};
    const char* text = BuildSettings::kAesStaticKey;
    const std::size_t n = std::strlen(text);
    std::memcpy(key, text, n < sizeof key ? n : sizeof key);
    AES_init_ctx(&g_ctx, key);
    return true;
}

bool AES::Encryption(unsigned char* data, unsigned int length)
{
    const unsigned int blocks = length / AES_BLOCKLEN;
    for (unsigned int b = 0; b < blocks; ++b)
        AES_ECB_encrypt(&g_ctx, data + b * AES_BLOCKLEN);
    return blocks > 0;
}

bool AES::Decryption(unsigned char* data, unsigned int length)
{
    const unsigned int blocks = length / AES_BLOCKLEN;
    for (unsigned int b = 0; b < blocks; ++b)
        AES_ECB_decrypt(&g_ctx, data + b * AES_BLOCKLEN);
    return blocks > 0;
}

std::uint32_t AES::GetBufferChip()
{
    return kBufferChip;
}

bool AES::IsCheckBufferChip(const std::vector<unsigned char>& buffer, unsigned int& position)
{
    if (position >= buffer.size())
        return false;
    const std::uint32_t value = buffer[position];
    ++position;
    return value == kBufferChip;
}
