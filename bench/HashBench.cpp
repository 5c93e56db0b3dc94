// SHA-256 throughput over the sizes the digests see: a small message, one piece and a whole table
// file, on every implementation this processor has. The "vs OpenSSL" benchmarks run ours and OpenSSL's
// in turn on the same 1 MiB and report OpenSSL's time over ours (above 1: ours is faster). Run once as
// is and once with
//   OPENSSL_ia32cap="~0x200000200000000:~0x20000000"
// which masks AES-NI and SSSE3 in the first word and the SHA extensions (bit 29) in the second,
// to compare our portable path against OpenSSL without SHA-NI. The label names the mask in force.
#include "Reference/CHash.h"
#include "Reference/CHashCodeMgr.h"
#include "Reference/Sha256Path.h"
#include "SideBySide.h"

#include <benchmark/benchmark.h>

#include <string>

#ifdef SARNTORMO_HAVE_OPENSSL
#include <openssl/sha.h>
#endif

namespace
{

void OursDigest(benchmark::State& state, const std::string& path)
{
    if (!Sha256Path::Select(path))
        return state.SkipWithError("path not available");
    const std::string data(static_cast<std::size_t>(state.range(0)), 'x');
    CHashCodeMgr mgr;
    std::string out;
    for (auto _ : state)
    {
        mgr.GenerateHashCode(data.data(), static_cast<unsigned int>(data.size()), out);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.SetLabel(Sha256Path::Active());
}

#ifdef SARNTORMO_HAVE_OPENSSL
// The system library for comparison only; the game uses its own.
void BM_OpenSslSha256(benchmark::State& state)
{
    const std::string data(static_cast<std::size_t>(state.range(0)), 'x');
    unsigned char digest[SHA256_DIGEST_LENGTH];
    for (auto _ : state)
    {
        SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.SetLabel(benchsupport::OpenSslMask());
}
BENCHMARK(BM_OpenSslSha256)->Arg(64)->Arg(4096)->Arg(1 << 20);

// CHash fed whole, as OpenSSL's one-shot call is.
void VsOpenSsl(benchmark::State& state, const std::string& path)
{
    if (!Sha256Path::Select(path))
        return state.SkipWithError("path not available");
    const std::string data(static_cast<std::size_t>(state.range(0)), 'x');
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    unsigned char ours[CHash::kDigestSize], theirs[SHA256_DIGEST_LENGTH];
    benchsupport::SideBySide(
        state, "speed vs OpenSSL",
        [&]
        {
            SHA256(bytes, data.size(), theirs);
            benchmark::DoNotOptimize(theirs);
        },
        [&]
        {
            CHash hash;
            Hash_Init(&hash);
            Hash_Update(&hash, bytes, data.size());
            Hash_Final(&hash, ours);
            benchmark::DoNotOptimize(ours);
        });
    if (std::string(ours, ours + 32) != std::string(theirs, theirs + 32))
        state.SkipWithError("ours and OpenSSL's differ");
    state.SetLabel(std::string(Sha256Path::Active()) + ", " + benchsupport::OpenSslMask());
}
#endif

const int kRegistered = []
{
    for (const std::string& path : Sha256Path::Available())
    {
        benchmark::RegisterBenchmark(("BM_CHashCodeMgr/" + path).c_str(), OursDigest, path)
            ->Arg(64)
            ->Arg(4096)
            ->Arg(1 << 20);
#ifdef SARNTORMO_HAVE_OPENSSL
        benchmark::RegisterBenchmark(("BM_Sha256_VsOpenSsl/" + path).c_str(), VsOpenSsl, path)->Arg(1 << 20);
#endif
    }
    return 0;
}();

} // namespace
