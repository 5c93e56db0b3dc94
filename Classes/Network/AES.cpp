/*
 * Provides AES-128 on the caller's buffers. The key schedule is computed here, while the block
 * work goes to the implementation that the path table has active. A context must be keyed before
 * use, and the CBC and CTR calls move its Iv forward, so successive calls continue one stream. The
 * AES class applies the single-block calls to a shared context that Initialize has to key first.
 */
#include "Network/AES.h"

#include "BuildSettings.h"
#include "Common/CryptoCpu.h"
#include "Network/AesOps.h"
#include "Network/AesPath.h"

#include <cstring>

namespace
{

constexpr int kRounds = 10;
// Indexed by i / 4, which runs from 1 to 10 in KeyExpansion, so the first entry is not read.
constexpr std::uint8_t kRcon[11] = {0x8D, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x1B, 0x36};

void KeyExpansion(std::uint8_t* roundKey, const std::uint8_t* key)
{
    const auto& sbox = AesImpl::kSBox;
    std::memcpy(roundKey, key, AES_KEYLEN);
    std::uint8_t temp[4];
    // Works in 4-byte words: the key fills words 0 to 3 and the loop adds 4 to 43, which makes 176
    // bytes.
    for (int i = 4; i < 4 * (kRounds + 1); ++i)
    {
        std::memcpy(temp, roundKey + (i - 1) * 4, 4);
        if (i % 4 == 0)
        {
            // Saved because temp[0] is overwritten first, yet its old value is needed for temp[3]
            // in the rotation.
            const std::uint8_t t0 = temp[0];
            temp[0] = static_cast<std::uint8_t>(sbox[temp[1]] ^ kRcon[i / 4]);
            temp[1] = sbox[temp[2]];
            temp[2] = sbox[temp[3]];
            temp[3] = sbox[t0];
        }
        for (int j = 0; j < 4; ++j)
            roundKey[i * 4 + j] = static_cast<std::uint8_t>(roundKey[(i - 4) * 4 + j] ^ temp[j]);
    }
}

CryptoCpu::PathTable<AesOps>& Paths()
{
    // Built on the first call and shared afterwards, so a choice made by Select holds for later
    // operations.
    static CryptoCpu::PathTable<AesOps> paths({AesImpl::AesNi(), AesImpl::Armv8()}, &AesImpl::Portable());
    return paths;
}

inline const AesOps& Ops()
{
    return Paths().Active();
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
    Ops().encrypt(ctx->RoundKey, block, 1);
}

void AES_ECB_decrypt(const AES_ctx* ctx, std::uint8_t* block)
{
    Ops().decrypt(ctx->RoundKey, block, 1);
}

void AES_CBC_encrypt_buffer(AES_ctx* ctx, std::uint8_t* buf, std::uint32_t length)
{
    // 40 bytes give two blocks and leave 8 bytes alone; under 16 bytes neither the buffer nor Iv
    // changes.
    if (const std::uint32_t blocks = length / AES_BLOCKLEN; blocks > 0)
        Ops().cbcEncrypt(ctx->RoundKey, ctx->Iv, buf, blocks);
}

void AES_CBC_decrypt_buffer(AES_ctx* ctx, std::uint8_t* buf, std::uint32_t length)
{
    if (const std::uint32_t blocks = length / AES_BLOCKLEN; blocks > 0)
        Ops().cbcDecrypt(ctx->RoundKey, ctx->Iv, buf, blocks);
}

void AES_CTR_xcrypt_buffer(AES_ctx* ctx, std::uint8_t* buf, std::uint32_t length)
{
    const AesOps& ops = Ops();
    std::uint8_t stream[AES_BLOCKLEN];
    // Marks the stream block as used up, so the first byte generates one. Leftover stream is
    // dropped when the call ends, so a message split over several calls must be cut at multiples
    // of 16 to match a single call.
    int pos = AES_BLOCKLEN;
    for (std::uint32_t i = 0; i < length; ++i)
    {
        if (pos == AES_BLOCKLEN)
        {
            std::memcpy(stream, ctx->Iv, AES_BLOCKLEN);
            ops.encrypt(ctx->RoundKey, stream, 1);
            // Adds one from the last byte upwards and stops once there is no carry: an Iv ending
            // in 00 FF then ends in 01 00.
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

namespace AesPath
{

const char* Active()
{
    return Ops().name;
}

std::vector<std::string> Available()
{
    return Paths().Names();
}

bool Select(const std::string& name)
{
    return Paths().Select(name);
}

} // namespace AesPath

AES_ctx AES::g_ctx = {};

bool AES::Initialize()
{
    // The first 16 characters of the key text are the key bytes, taken as they stand.
    std::uint8_t key[AES_KEYLEN] = {};
    const char* text = BuildSettings::kAesStaticKey;
    const std::size_t n = std::strlen(text);
    // A longer text is cut at 16 bytes; a shorter one leaves zeros at the end of the key.
    std::memcpy(key, text, n < sizeof key ? n : sizeof key);
    AES_init_ctx(&g_ctx, key);
    return true;
}

bool AES::Encryption(unsigned char* data, unsigned int length)
{
    const unsigned int blocks = length / AES_BLOCKLEN;
    for (unsigned int b = 0; b < blocks; ++b)
        AES_ECB_encrypt(&g_ctx, data + b * AES_BLOCKLEN);
    // False means that not even one whole block was present and the data is unchanged.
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
    // The position moves past the byte even when it does not match; at the end of the buffer it
    // stays put.
    ++position;
    return value == kBufferChip;
}
