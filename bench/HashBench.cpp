// SHA-256 throughput over the sizes the digests see: a small message and a whole table file.
#include "Reference/CHashCodeMgr.h"

#include <benchmark/benchmark.h>

#include <string>

#ifdef SARNTORMO_HAVE_OPENSSL
#include <openssl/sha.h>
#endif

namespace
{

void BM_CHashCodeMgr(benchmark::State& state)
{
    const std::string data(static_cast<std::size_t>(state.range(0)), 'x');
    CHashCodeMgr mgr;
    std::string out;
    for (auto _ : state)
    {
        mgr.GenerateHashCode(data.data(), static_cast<unsigned int>(data.size()), out);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_CHashCodeMgr)->Arg(64)->Arg(4096)->Arg(1 << 20);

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
}
BENCHMARK(BM_OpenSslSha256)->Arg(64)->Arg(4096)->Arg(1 << 20);
#endif

} // namespace
