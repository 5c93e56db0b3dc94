// SHA-256 rounds in hardware. Each function carries its own target attribute, so the rest of the
// library keeps the baseline instruction set and the path is chosen at run time.
#include "Common/CryptoCpu.h"
#include "Reference/Sha256Ops.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define SARNTORMO_SHA_X86 1
#elif defined(__aarch64__) &&                                                                                \
    (defined(__ARM_FEATURE_SHA2) || defined(__ARM_FEATURE_CRYPTO) || !defined(__clang__))
// GCC declares the crypto intrinsics for functions with the target attribute below; clang only when
// the build targets the extension (-march=armv8-a+crypto), so without it clang builds keep the
// portable path alone.
#include <arm_neon.h>
#define SARNTORMO_SHA_ARM 1
#endif

namespace
{

#ifdef SARNTORMO_SHA_X86

#define SHANI_TARGET __attribute__((target("sha,sse4.1,ssse3")))

SHANI_TARGET inline __m128i RoundConstants(int group)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(Sha256Impl::kRoundConstants + 4 * group));
}

// The instructions keep the state as the pairs ABEF and CDGH; the message in groups of four words.
SHANI_TARGET void ShaNiCompress(std::uint32_t* state, const unsigned char* data, std::size_t blocks)
{
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
    __m128i tmp = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0xB1);
    __m128i cdgh = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4)), 0x1B);
    __m128i abef = _mm_alignr_epi8(tmp, cdgh, 8);
    cdgh = _mm_blend_epi16(cdgh, tmp, 0xF0);

    for (; blocks > 0; --blocks, data += 64)
    {
        const __m128i abefSaved = abef;
        const __m128i cdghSaved = cdgh;
        __m128i m[4];
        for (int i = 0; i < 4; ++i)
            m[i] =
                _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * i)), byteSwap);
#pragma GCC unroll 16
        for (int g = 0; g < 16; ++g)
        {
            __m128i& cur = m[g & 3];
            __m128i msg = _mm_add_epi32(cur, RoundConstants(g));
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, msg);
            // Words 16 + 4(g - 3) onwards: the next group from the last four.
            if (g >= 3 && g <= 14)
            {
                __m128i& next = m[(g + 1) & 3];
                next = _mm_add_epi32(next, _mm_alignr_epi8(cur, m[(g + 3) & 3], 4));
                next = _mm_sha256msg2_epu32(next, cur);
            }
            msg = _mm_shuffle_epi32(msg, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, msg);
            if (g >= 1 && g <= 12)
            {
                __m128i& prev = m[(g + 3) & 3];
                prev = _mm_sha256msg1_epu32(prev, cur);
            }
        }
        abef = _mm_add_epi32(abef, abefSaved);
        cdgh = _mm_add_epi32(cdgh, cdghSaved);
    }

    tmp = _mm_shuffle_epi32(abef, 0x1B);
    cdgh = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_blend_epi16(tmp, cdgh, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), _mm_alignr_epi8(cdgh, tmp, 8));
}

constexpr Sha256Ops kShaNi = {"shani", &ShaNiCompress};

#endif // SARNTORMO_SHA_X86

#ifdef SARNTORMO_SHA_ARM

#if defined(__clang__)
#define ARMV8_SHA_TARGET __attribute__((target("sha2")))
#else
#define ARMV8_SHA_TARGET __attribute__((target("+crypto")))
#endif

ARMV8_SHA_TARGET void ArmCompress(std::uint32_t* state, const unsigned char* data, std::size_t blocks)
{
    uint32x4_t abcd = vld1q_u32(state);
    uint32x4_t efgh = vld1q_u32(state + 4);
    for (; blocks > 0; --blocks, data += 64)
    {
        const uint32x4_t abcdSaved = abcd;
        const uint32x4_t efghSaved = efgh;
        uint32x4_t m[4];
        for (int i = 0; i < 4; ++i)
            m[i] = vreinterpretq_u32_u8(vrev32q_u8(vld1q_u8(data + 16 * i)));
#pragma GCC unroll 16
        for (int g = 0; g < 16; ++g)
        {
            const uint32x4_t wk = vaddq_u32(m[g & 3], vld1q_u32(Sha256Impl::kRoundConstants + 4 * g));
            // The group four ahead takes this group's place.
            if (g < 12)
                m[g & 3] = vsha256su1q_u32(vsha256su0q_u32(m[g & 3], m[(g + 1) & 3]), m[(g + 2) & 3],
                                           m[(g + 3) & 3]);
            const uint32x4_t before = abcd;
            abcd = vsha256hq_u32(abcd, efgh, wk);
            efgh = vsha256h2q_u32(efgh, before, wk);
        }
        abcd = vaddq_u32(abcd, abcdSaved);
        efgh = vaddq_u32(efgh, efghSaved);
    }
    vst1q_u32(state, abcd);
    vst1q_u32(state + 4, efgh);
}

constexpr Sha256Ops kArmv8 = {"armv8", &ArmCompress};

#endif // SARNTORMO_SHA_ARM

} // namespace

const Sha256Ops* Sha256Impl::ShaNi()
{
#ifdef SARNTORMO_SHA_X86
    return CryptoCpu::HasSha256() ? &kShaNi : nullptr;
#else
    return nullptr;
#endif
}

const Sha256Ops* Sha256Impl::Armv8()
{
#ifdef SARNTORMO_SHA_ARM
    return CryptoCpu::HasSha256() ? &kArmv8 : nullptr;
#else
    return nullptr;
#endif
}
