// Load time of a 100,000-record item table against reading the same file's bytes.
#include "Reference/CSV_DATA.h"
#include "Reference/DatFile.h"
#include "Reference/ItemData.h"
#include "pf/Assets.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

constexpr int kRecords = 100000;

const std::string& TableDir()
{
    static const std::string dir = []
    {
        char tmpl[] = "/tmp/refbenchXXXXXX";
        std::string d = ::mkdtemp(tmpl);
        std::vector<std::uint8_t> bytes(DatFile::kHeaderSize + kRecords * sizeof(StItemData));
        StBinaryFileHeader h;
        h.m_nRecordSize = sizeof(StItemData);
        h.m_nRecordCount = kRecords;
        h.m_nDataSize = kRecords * sizeof(StItemData);
        DatFile::WriteHeader(h, bytes.data());
        for (int i = 0; i < kRecords; ++i)
        {
            StItemData r{};
            r.m_nKey = i + 1;
            r.m_nItemNumber = i % 500 + 1;
            r.m_byItemType = static_cast<std::uint8_t>(i % 8);
            r.m_nPrice = i;
            std::snprintf(r.m_szName, sizeof r.m_szName, "item %d", i);
            std::memcpy(bytes.data() + DatFile::kHeaderSize + i * sizeof r, &r, sizeof r);
        }
        std::FILE* f = std::fopen((d + "/item.dat").c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        pf::Files::Get().AddSearchRoot(d);
        return d;
    }();
    return dir;
}

void BM_ReadItemFileBytes(benchmark::State& state)
{
    TableDir();
    for (auto _ : state)
    {
        auto bytes = pf::Files::Get().ReadAll("item.dat");
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadItemFileBytes)->Unit(benchmark::kMillisecond);

void BM_LoadItemTable(benchmark::State& state)
{
    TableDir();
    for (auto _ : state)
    {
        CSV_DATA<std::int32_t, StItemData> table;
        const bool ok = table.LoadCSV("item.dat");
        benchmark::DoNotOptimize(ok);
        if (table.GetDataCount() != kRecords)
            state.SkipWithError("table did not load");
    }
}
BENCHMARK(BM_LoadItemTable)->Unit(benchmark::kMillisecond);

// Both in turn, so that the ratio compares like with like; reported as the counter "load/read".
void BM_LoadToReadRatio(benchmark::State& state)
{
    TableDir();
    using Clock = std::chrono::steady_clock;
    double readNs = 0, loadNs = 0;
    for (auto _ : state)
    {
        auto t0 = Clock::now();
        auto bytes = pf::Files::Get().ReadAll("item.dat");
        benchmark::DoNotOptimize(bytes);
        auto t1 = Clock::now();
        CSV_DATA<std::int32_t, StItemData> table;
        benchmark::DoNotOptimize(table.LoadCSV("item.dat"));
        auto t2 = Clock::now();
        readNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        loadNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    state.counters["load/read"] = readNs > 0 ? loadNs / readNs : 0;
}
BENCHMARK(BM_LoadToReadRatio)->Unit(benchmark::kMillisecond);

} // namespace
