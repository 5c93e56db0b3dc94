// Load time of a 100,000-record item table against a raw read of the same file's bytes into a buffer
// sized from its length (the least any loader must do). The table folder is removed at exit.
#include "Reference/CSV_DATA.h"
#include "Reference/DatFile.h"
#include "Reference/ItemData.h"
#include "SideBySide.h"
#include "pf/Assets.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

constexpr int kRecords = 100000;

bool WriteTable(const testsupport::TempDir& d)
{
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
    pf::Files::Get().AddSearchRoot(d.Path());
    return d.Write("item.dat", bytes);
}

const testsupport::TempDir& TableDir()
{
    static const testsupport::TempDir dir("refbench");
    static const bool written = WriteTable(dir);
    (void)written;
    return dir;
}

// The file's length, then one read into a buffer of that size.
std::vector<std::uint8_t> RawSizedRead(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    const int fd = ::open(path.c_str(), O_RDONLY);
    struct stat st
    {
    };
    if (fd >= 0 && ::fstat(fd, &st) == 0)
    {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        if (::read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            bytes.clear();
    }
    if (fd >= 0)
        ::close(fd);
    return bytes;
}

void BM_RawSizedRead(benchmark::State& state)
{
    const std::string path = TableDir().File("item.dat");
    for (auto _ : state)
    {
        auto bytes = RawSizedRead(path);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_RawSizedRead)->Unit(benchmark::kMillisecond);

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

// Both in turn, so that the ratio compares like with like; reported as the counter "load/read"
// (the goal is at most 1.5).
void BM_LoadToReadRatio(benchmark::State& state)
{
    const std::string path = TableDir().File("item.dat");
    bool loaded = true;
    benchsupport::SideBySide(
        state, "load/read",
        [&]
        {
            CSV_DATA<std::int32_t, StItemData> table;
            loaded = table.LoadCSV("item.dat") && table.GetDataCount() == kRecords && loaded;
        },
        [&]
        {
            auto bytes = RawSizedRead(path);
            benchmark::DoNotOptimize(bytes);
        });
    if (!loaded)
        state.SkipWithError("table did not load");
}
BENCHMARK(BM_LoadToReadRatio)->Unit(benchmark::kMillisecond);

} // namespace
