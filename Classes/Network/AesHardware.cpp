// AES-128 rounds in hardware. Each function carries its own target attribute, so the rest of the
// library keeps the baseline instruction set and the path is chosen at run time.
#include "Common/CryptoCpu.h"
#include "Network/AesOps.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define SARNTORMO_AES_X86 1
#elif defined(__aarch64__) &&                                                                                \
    (defined(__ARM_FEATURE_AES) || defined(__ARM_FEATURE_CRYPTO) || !defined(__clang__))
// GCC declares the crypto intrinsics for functions with the target attribute below; clang only when
// the build targets the extension (-march=armv8-a+crypto), so without it clang builds keep the
// portable path alone.
#include <arm_neon.h>
#define SARNTORMO_AES_ARM 1
#endif

namespace
{

#ifdef SARNTORMO_AES_X86

#define AESNI_TARGET __attribute__((target("aes,sse4.1")))

struct AesNiKeys
{
    __m128i k[11];
};

AESNI_TARGET inline void LoadEncKeys(const std::uint8_t* roundKeys, AesNiKeys& keys)
{
    for (int i = 0; i < 11; ++i)
        keys.k[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(roundKeys + 16 * i));
}

// The equivalent inverse cipher's keys, in the order they are used.
AESNI_TARGET inline void LoadDecKeys(const std::uint8_t* roundKeys, AesNiKeys& keys)
{
    keys.k[0] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(roundKeys + 160));
    for (int i = 1; i < 10; ++i)
        keys.k[i] =
            _mm_aesimc_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(roundKeys + 160 - 16 * i)));
    keys.k[10] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(roundKeys));
}

AESNI_TARGET inline __m128i EncryptOne(__m128i x, const AesNiKeys& keys)
{
    x = _mm_xor_si128(x, keys.k[0]);
    for (int r = 1; r < 10; ++r)
        x = _mm_aesenc_si128(x, keys.k[r]);
    return _mm_aesenclast_si128(x, keys.k[10]);
}

AESNI_TARGET inline __m128i DecryptOne(__m128i x, const AesNiKeys& keys)
{
    x = _mm_xor_si128(x, keys.k[0]);
    for (int r = 1; r < 10; ++r)
        x = _mm_aesdec_si128(x, keys.k[r]);
    return _mm_aesdeclast_si128(x, keys.k[10]);
}

constexpr std::size_t kLanes = 8;

// Eight independent blocks in flight hide the latency of the round instruction.
AESNI_TARGET inline void DecryptEight(__m128i* x, const AesNiKeys& keys)
{
    for (std::size_t j = 0; j < kLanes; ++j)
        x[j] = _mm_xor_si128(x[j], keys.k[0]);
    for (int r = 1; r < 10; ++r)
        for (std::size_t j = 0; j < kLanes; ++j)
            x[j] = _mm_aesdec_si128(x[j], keys.k[r]);
    for (std::size_t j = 0; j < kLanes; ++j)
        x[j] = _mm_aesdeclast_si128(x[j], keys.k[10]);
}

AESNI_TARGET inline void EncryptEight(__m128i* x, const AesNiKeys& keys)
{
    for (std::size_t j = 0; j < kLanes; ++j)
        x[j] = _mm_xor_si128(x[j], keys.k[0]);
    for (int r = 1; r < 10; ++r)
        for (std::size_t j = 0; j < kLanes; ++j)
            x[j] = _mm_aesenc_si128(x[j], keys.k[r]);
    for (std::size_t j = 0; j < kLanes; ++j)
        x[j] = _mm_aesenclast_si128(x[j], keys.k[10]);
}

AESNI_TARGET inline __m128i Load(const std::uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

AESNI_TARGET inline void Store(std::uint8_t* p, __m128i x)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), x);
}

AESNI_TARGET void NiEncrypt(const std::uint8_t* roundKeys, std::uint8_t* blocks, std::size_t count)
{
    AesNiKeys keys;
    LoadEncKeys(roundKeys, keys);
    for (; count >= kLanes; count -= kLanes, blocks += 16 * kLanes)
    {
        __m128i x[kLanes];
        for (std::size_t j = 0; j < kLanes; ++j)
            x[j] = Load(blocks + 16 * j);
        EncryptEight(x, keys);
        for (std::size_t j = 0; j < kLanes; ++j)
            Store(blocks + 16 * j, x[j]);
    }
    for (; count > 0; --count, blocks += 16)
        Store(blocks, EncryptOne(Load(blocks), keys));
}

AESNI_TARGET void NiDecrypt(const std::uint8_t* roundKeys, std::uint8_t* blocks, std::size_t count)
{
    AesNiKeys keys;
    LoadDecKeys(roundKeys, keys);
    for (; count >= kLanes; count -= kLanes, blocks += 16 * kLanes)
    {
        __m128i x[kLanes];
        for (std::size_t j = 0; j < kLanes; ++j)
            x[j] = Load(blocks + 16 * j);
        DecryptEight(x, keys);
        for (std::size_t j = 0; j < kLanes; ++j)
            Store(blocks + 16 * j, x[j]);
    }
    for (; count > 0; --count, blocks += 16)
        Store(blocks, DecryptOne(Load(blocks), keys));
}

AESNI_TARGET void NiCbcEncrypt(const std::uint8_t* roundKeys, std::uint8_t* iv, std::uint8_t* buf,
                               std::size_t count)
{
    AesNiKeys keys;
    LoadEncKeys(roundKeys, keys);
    __m128i chain = Load(iv);
    for (; count > 0; --count, buf += 16)
    {
        // The first key goes in before the chain value, keeping one XOR off the serial path.
        __m128i x = _mm_xor_si128(_mm_xor_si128(Load(buf), keys.k[0]), chain);
        for (int r = 1; r < 10; ++r)
            x = _mm_aesenc_si128(x, keys.k[r]);
        chain = _mm_aesenclast_si128(x, keys.k[10]);
        Store(buf, chain);
    }
    Store(iv, chain);
}

AESNI_TARGET void NiCbcDecrypt(const std::uint8_t* roundKeys, std::uint8_t* iv, std::uint8_t* buf,
                               std::size_t count)
{
    AesNiKeys keys;
    LoadDecKeys(roundKeys, keys);
    __m128i chain = Load(iv);
    for (; count >= kLanes; count -= kLanes, buf += 16 * kLanes)
    {
        __m128i cipher[kLanes], x[kLanes];
        for (std::size_t j = 0; j < kLanes; ++j)
            x[j] = cipher[j] = Load(buf + 16 * j);
        DecryptEight(x, keys);
        Store(buf, _mm_xor_si128(x[0], chain));
        for (std::size_t j = 1; j < kLanes; ++j)
            Store(buf + 16 * j, _mm_xor_si128(x[j], cipher[j - 1]));
        chain = cipher[kLanes - 1];
    }
    for (; count > 0; --count, buf += 16)
    {
        const __m128i cipher = Load(buf);
        Store(buf, _mm_xor_si128(DecryptOne(cipher, keys), chain));
        chain = cipher;
    }
    Store(iv, chain);
}

constexpr AesOps kAesNi = {"aesni", &NiEncrypt, &NiDecrypt, &NiCbcEncrypt, &NiCbcDecrypt};

#endif // SARNTORMO_AES_X86

#ifdef SARNTORMO_AES_ARM

#if defined(__clang__)
#define ARMV8_AES_TARGET __attribute__((target("aes")))
#else
#define ARMV8_AES_TARGET __attribute__((target("+crypto")))
#endif

struct ArmKeys
{
    uint8x16_t k[11];
};

ARMV8_AES_TARGET inline void ArmEncKeys(const std::uint8_t* roundKeys, ArmKeys& keys)
{
    for (int i = 0; i < 11; ++i)
        keys.k[i] = vld1q_u8(roundKeys + 16 * i);
}

// AESD adds the key before the inverse rounds, so the middle keys go through InvMixColumns and the
// order is reversed; the last one is added plainly.
ARMV8_AES_TARGET inline void ArmDecKeys(const std::uint8_t* roundKeys, ArmKeys& keys)
{
    keys.k[0] = vld1q_u8(roundKeys + 160);
    for (int i = 1; i < 10; ++i)
        keys.k[i] = vaesimcq_u8(vld1q_u8(roundKeys + 160 - 16 * i));
    keys.k[10] = vld1q_u8(roundKeys);
}

// AESE is AddRoundKey, SubBytes and ShiftRows; AESMC is MixColumns.
ARMV8_AES_TARGET inline uint8x16_t ArmEncryptOne(uint8x16_t x, const ArmKeys& keys)
{
    for (int r = 0; r < 9; ++r)
        x = vaesmcq_u8(vaeseq_u8(x, keys.k[r]));
    return veorq_u8(vaeseq_u8(x, keys.k[9]), keys.k[10]);
}

ARMV8_AES_TARGET inline uint8x16_t ArmDecryptOne(uint8x16_t x, const ArmKeys& keys)
{
    for (int r = 0; r < 9; ++r)
        x = vaesimcq_u8(vaesdq_u8(x, keys.k[r]));
    return veorq_u8(vaesdq_u8(x, keys.k[9]), keys.k[10]);
}

constexpr std::size_t kArmLanes = 4;

ARMV8_AES_TARGET inline void ArmDecryptFour(uint8x16_t* x, const ArmKeys& keys)
{
    for (int r = 0; r < 9; ++r)
        for (std::size_t j = 0; j < kArmLanes; ++j)
            x[j] = vaesimcq_u8(vaesdq_u8(x[j], keys.k[r]));
    for (std::size_t j = 0; j < kArmLanes; ++j)
        x[j] = veorq_u8(vaesdq_u8(x[j], keys.k[9]), keys.k[10]);
}

ARMV8_AES_TARGET void ArmEncrypt(const std::uint8_t* roundKeys, std::uint8_t* blocks, std::size_t count)
{
    ArmKeys keys;
    ArmEncKeys(roundKeys, keys);
    for (; count > 0; --count, blocks += 16)
        vst1q_u8(blocks, ArmEncryptOne(vld1q_u8(blocks), keys));
}

ARMV8_AES_TARGET void ArmDecrypt(const std::uint8_t* roundKeys, std::uint8_t* blocks, std::size_t count)
{
    ArmKeys keys;
    ArmDecKeys(roundKeys, keys);
    for (; count >= kArmLanes; count -= kArmLanes, blocks += 16 * kArmLanes)
    {
        uint8x16_t x[kArmLanes];
        for (std::size_t j = 0; j < kArmLanes; ++j)
            x[j] = vld1q_u8(blocks + 16 * j);
        ArmDecryptFour(x, keys);
        for (std::size_t j = 0; j < kArmLanes; ++j)
            vst1q_u8(blocks + 16 * j, x[j]);
    }
    for (; count > 0; --count, blocks += 16)
        vst1q_u8(blocks, ArmDecryptOne(vld1q_u8(blocks), keys));
}

ARMV8_AES_TARGET void ArmCbcEncrypt(const std::uint8_t* roundKeys, std::uint8_t* iv, std::uint8_t* buf,
                                    std::size_t count)
{
    ArmKeys keys;
    ArmEncKeys(roundKeys, keys);
    uint8x16_t chain = vld1q_u8(iv);
    for (; count > 0; --count, buf += 16)
    {
        chain = ArmEncryptOne(veorq_u8(vld1q_u8(buf), chain), keys);
        vst1q_u8(buf, chain);
    }
    vst1q_u8(iv, chain);
}

ARMV8_AES_TARGET void ArmCbcDecrypt(const std::uint8_t* roundKeys, std::uint8_t* iv, std::uint8_t* buf,
                                    std::size_t count)
{
    ArmKeys keys;
    ArmDecKeys(roundKeys, keys);
    uint8x16_t chain = vld1q_u8(iv);
    for (; count >= kArmLanes; count -= kArmLanes, buf += 16 * kArmLanes)
    {
        uint8x16_t cipher[kArmLanes], x[kArmLanes];
        for (std::size_t j = 0; j < kArmLanes; ++j)
            x[j] = cipher[j] = vld1q_u8(buf + 16 * j);
        ArmDecryptFour(x, keys);
        vst1q_u8(buf, veorq_u8(x[0], chain));
        for (std::size_t j = 1; j < kArmLanes; ++j)
            vst1q_u8(buf + 16 * j, veorq_u8(x[j], cipher[j - 1]));
        chain = cipher[kArmLanes - 1];
    }
    for (; count > 0; --count, buf += 16)
    {
        const uint8x16_t cipher = vld1q_u8(buf);
        vst1q_u8(buf, veorq_u8(ArmDecryptOne(cipher, keys), chain));
        chain = cipher;
    }
    vst1q_u8(iv, chain);
}

constexpr AesOps kArmv8 = {"armv8", &ArmEncrypt, &ArmDecrypt, &ArmCbcEncrypt, &ArmCbcDecrypt};

#endif // SARNTORMO_AES_ARM

} // namespace

namespace AesImpl
{

const AesOps* AesNi()
{
#ifdef SARNTORMO_AES_X86
    return CryptoCpu::HasAes() ? &kAesNi : nullptr;
#else
    return nullptr;
#endif
}

const AesOps* Armv8()
{
#ifdef SARNTORMO_AES_ARM
    return CryptoCpu::HasAes() ? &kArmv8 : nullptr;
#else
    return nullptr;
#endif
}

} // namespace AesImpl
