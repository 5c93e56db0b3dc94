// Two pieces of work timed in turn within one benchmark, so that a ratio between them compares like
// with like (same moment, same caches, same clock). The counter is first's time over second's.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace benchsupport
{

template <class First, class Second>
void SideBySide(benchmark::State& state, const char* counter, First&& first, Second&& second)
{
    using Clock = std::chrono::steady_clock;
    double firstNs = 0, secondNs = 0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        first();
        const auto t1 = Clock::now();
        second();
        const auto t2 = Clock::now();
        firstNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        secondNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    state.counters[counter] = secondNs > 0 ? firstNs / secondNs : 0;
}

// What OpenSSL was told to leave out, for the benchmark's label.
inline std::string OpenSslMask()
{
    const char* mask = std::getenv("OPENSSL_ia32cap");
    return mask != nullptr ? std::string("OPENSSL_ia32cap=") + mask : std::string("OpenSSL unmasked");
}

} // namespace benchsupport
