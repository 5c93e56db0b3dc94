/*
 * Reports whether the processor has AES and SHA-256 instructions: by CPUID on x86, and on arm64 by
 * the compile target or the Linux kernel's capability bits. Elsewhere the answer is no.
 * ForcePortable is a separate switch that these queries do not consult; PathTable applies it when
 * choosing its path.
 */
#include "Common/CryptoCpu.h"

#include <cstdlib>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#elif defined(__aarch64__) && defined(__linux__)
#include <asm/hwcap.h>
#include <sys/auxv.h>
#endif

namespace CryptoCpu
{

namespace
{

#if defined(__x86_64__) || defined(__i386__)
struct X86Features
{
    bool aes = false;
    bool sha = false;

    X86Features()
    {
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (__get_cpuid(1, &a, &b, &c, &d))
        {
            // Taken now because the leaf 7 call below overwrites c.
            const bool ssse3 = (c & bit_SSSE3) != 0;
            const bool sse41 = (c & bit_SSE4_1) != 0;
            aes = (c & bit_AES) != 0 && sse41;
            if (__get_cpuid_count(7, 0, &a, &b, &c, &d))
                sha = (b & bit_SHA) != 0 && ssse3 && sse41;
        }
    }
};
const X86Features& Features()
{
    // Built on the first call and reused, so CPUID is queried once per process.
    static const X86Features features;
    return features;
}
#endif

} // namespace

bool HasAes()
{
#if defined(__x86_64__) || defined(__i386__)
    return Features().aes;
#elif defined(__aarch64__) && (defined(__ARM_FEATURE_AES) || defined(__ARM_FEATURE_CRYPTO))
    // The build already targets processors with these instructions, so no run-time test is needed.
    return true;
#elif defined(__aarch64__) && defined(__linux__)
    return (getauxval(AT_HWCAP) & HWCAP_AES) != 0;
#else
    return false;
#endif
}

bool HasSha256()
{
#if defined(__x86_64__) || defined(__i386__)
    return Features().sha;
#elif defined(__aarch64__) && (defined(__ARM_FEATURE_SHA2) || defined(__ARM_FEATURE_CRYPTO))
    return true;
#elif defined(__aarch64__) && defined(__linux__)
    return (getauxval(AT_HWCAP) & HWCAP_SHA2) != 0;
#else
    return false;
#endif
}

bool ForcePortable()
{
#ifdef SARNTORMO_FORCE_PORTABLE_CRYPTO
    return true;
#else
    static const bool forced = []
    {
        const char* value = std::getenv("SARNTORMO_FORCE_PORTABLE_CRYPTO");
        // Unset, empty and "0" mean no; other text, "false" included, means yes.
        return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
    }();
    return forced;
#endif
}

} // namespace CryptoCpu
